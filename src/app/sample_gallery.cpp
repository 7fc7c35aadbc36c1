/*
 * Holds the sample menu as one flat, read-only table and answers two questions about it: which
 * item has a given name, and which file that item opens. Nesting is expressed only by the parent
 * name in each row, so the order and spelling of the rows carry the whole tree. The table is built
 * on the first call of sampleEntries() and shared by later callers, and findSampleItem() hands out
 * pointers into it. A caller goes from a menu name to an entry, then passes the entry's path to
 * sampleFilePath() with the application folder to get a usable file name.
 */
#include "app/sample_gallery.h"

#include <algorithm>

namespace app {

namespace {

// A null path is what marks the row as something that opens no document: isItem() is then false,
// and because the name is set isSeparator() is false too. An entry for which both tests fail is
// therefore a submenu. The name given here is the key that child rows repeat as their parent.
SampleEntry submenu(const char* parent, const char* name, const char* caption) {
    return SampleEntry{parent, name, caption, nullptr};
}
// The path must not be null, since isItem() looks at nothing else; with a null path the row would
// count as a submenu and findSampleItem() would pass over it. The pointers are stored as they
// come, without copying the text, so arguments have to outlive the table. String literals do, as
// they last for the whole program.
SampleEntry item(const char* parent, const char* name, const char* caption, const char* path) {
    return SampleEntry{parent, name, caption, path};
}
// Only the parent is kept, because a separator needs a place in the menu but is not looked up.
// Code that walks the table must test isSeparator() or isItem() before it reads the name or
// caption as text, since both are null here.
SampleEntry separator(const char* parent) {
    return SampleEntry{parent, nullptr, nullptr, nullptr};
}

// The numbers in the file names do not follow the menu order ("等值线 + 曲面" opens samp2), and
// items in different submenus share captions; each item opens its own document.
std::vector<SampleEntry> buildSampleEntries() {
    // Each row finds its place through its first argument, which must repeat the name of an
    // earlier submenu row letter for letter, or be "mnuDemo" itself. For example "mnuDemo3DVOAdd"
    // names "mnuDemo3DVO", whose row names "mnuDemoVectorAlg", whose row names "mnuDemo", so that
    // item lies two submenus deep. Rows with the same parent need not be adjacent:
    // "mnuDemo2DPiece" belongs to "mnuDemo2D" although the polar items stand between them. In the
    // paths "\\" is one backslash character, and each path starts with one because the folder is
    // put in front without a separator.
    return {
        submenu("mnuDemo", "mnuDemo2D", "初等函数"),
        submenu("mnuDemo2D", "mnuDemo2DCart", "直角坐标函数图形"),
        item("mnuDemo2DCart", "mnudemoarcsin", "反正弦和反余弦曲线", "\\samples\\2D\\asinacos.orv"),
        item("mnuDemo2DCart", "mnuDemoCompare", "函数比较", "\\samples\\2D\\compare.orv"),
        item("mnuDemo2DCart", "mnuDemoPara", "三次抛物线", "\\samples\\2D\\cubic parabola.orv"),
        item("mnuDemo2DCart", "mnuDemoEllipse", "椭圆", "\\samples\\2D\\ellipse.orv"),
        item("mnuDemo2DCart", "mnuDemoRational", "有理曲线", "\\samples\\2D\\rational.orv"),
        submenu("mnuDemo2D", "mnuDemo2DPolar", "极坐标函数图形"),
        item("mnuDemo2DPolar", "mnuDemoButterfly", "蝴蝶", "\\samples\\2D\\butterfly.orv"),
        item("mnuDemo2DPolar", "mnuDemoFlower", "花", "\\samples\\2D\\flower.orv"),
        item("mnuDemo2DPolar", "mnuDemoLogHelix", "对数螺旋线", "\\samples\\2D\\logarithm helix line.orv"),
        item("mnuDemo2DPolar", "mnuDemoRoseFour", "四叶玫瑰", "\\samples\\2D\\rose with four leaves.orv"),
        item("mnuDemo2DPolar", "mnuDemoRoseThree", "三叶玫瑰", "\\samples\\2D\\rose with three leaves.orv"),
        item("mnuDemo2D", "mnuDemo2DPiece", "分段函数的图形", "\\samples\\2D\\piecewise2.orv"),
        item("mnuDemo2D", "mnuDemo2DParity", "奇偶函数的图形", "\\samples\\2D\\parity.orv"),
        item("mnuDemo2D", "mnuDemo2DInverse", "反函数的图形", "\\samples\\2D\\inverse.orv"),
        item("mnuDemo2D", "mnuDemo2DPara", "参数函数的图形", "\\samples\\2D\\cycloid.orv"),
        item("mnuDemo2D", "mnuDemo2DImp", "隐函数的图形", "\\samples\\2D\\equation1.orv"),
        item("mnuDemo2D", "mnuDemo2DInequal", "不等式的图形", "\\samples\\2D\\inequation2.orv"),
        item("mnuDemo2D", "mnuDemo2DEA", "等式动画", "\\samples\\animation\\2D\\sinexp.orv"),
        item("mnuDemo2D", "mnuDemo2DIA", "不等式动画", "\\samples\\animation\\2D\\inequation.orv"),
        item("mnuDemo2D", "mnuDemo2DRoot", "解方程", "\\samples\\2D\\root.orv"),
        item("mnuDemo", "mnuDemo2DLimit", "极限", "\\samples\\2D\\limit.orv"),
        submenu("mnuDemo", "mnuDemoDev", "导数"),
        item("mnuDemoDev", "mnuDemo2DDer", "导函数的图形", "\\samples\\2D\\derivative.orv"),
        item("mnuDemoDev", "mnuDemo2DExtremum", "极大值，极小值和拐点", "\\samples\\2D\\extremum.orv"),
        item("mnuDemoDev", "mnuDemo2DTN", "切线和法线", "\\samples\\2D\\tangent and normal.orv"),
        submenu("mnuDemo", "mnuDemoIntegral", "积分"),
        item("mnuDemoIntegral", "mnuDemoInt", "求积分 - 直角坐标系", "\\samples\\2D\\integral.orv"),
        item("mnuDemoIntegral", "mnuDemoIntPolar", "求积分 - 极坐标系", "\\samples\\2D\\integral_polar.orv"),
        item("mnuDemoIntegral", "mnuDemoCurvature", "曲率", "\\samples\\2D\\curvature.orv"),
        item("mnuDemoIntegral", "mnuDemo2DInter", "图形相交区域的面积", "\\samples\\2D\\intersection.orv"),
        submenu("mnuDemo", "mnuDemo3D", "多元函数 - 三维图形"),
        submenu("mnuDemo3D", "mnuDemo3DCart", "直角坐标函数的图形"),
        item("mnuDemo3DCart", "mnuDemoDini", "Dini曲面", "\\samples\\3D\\dini's surface.orv"),
        item("mnuDemo3DCart", "mnuDemoMoon", "双月图", "\\samples\\3D\\double moon.orv"),
        item("mnuDemo3DCart", "mnuDemoHorn", "角", "\\samples\\3D\\horn.orv"),
        item("mnuDemo3DCart", "mnuDemoLeaf", "叶", "\\samples\\3D\\leaves.orv"),
        submenu("mnuDemo3D", "mnuDemo3DCyl", "柱面坐标函数的图形"),
        item("mnuDemo3DCyl", "mnuDemoBasin", "盆", "\\samples\\3D\\basin.orv"),
        item("mnuDemo3DCyl", "mnuDemoCone", "锥", "\\samples\\3D\\cone.orv"),
        item("mnuDemo3DCyl", "mnuDemoCylinder", "柱面", "\\samples\\3D\\cylinder.orv"),
        item("mnuDemo3DCyl", "mnuDemoRingPipe", "弹簧", "\\samples\\3D\\ring pipe.orv"),
        submenu("mnuDemo3D", "mnuDemo3DSph", "球面坐标函数的图形"),
        item("mnuDemo3DSph", "mnuDemoApple", "苹果", "\\samples\\3D\\apple.orv"),
        item("mnuDemo3DSph", "mnuDemoRose", "玫瑰", "\\samples\\3D\\rose.orv"),
        item("mnuDemo3DSph", "mnuDemoSphere", "球面", "\\samples\\3D\\sphere.orv"),
        submenu("mnuDemo3D", "mnuDeco3DImplicit", "三维隐函数"),
        item("mnuDeco3DImplicit", "mnuDeco3DImplicitSphere", "球面", "\\samples\\3D\\implicit-sphere.orv"),
        item("mnuDeco3DImplicit", "mnuDeco3DImplicitHyperboloid", "双曲面",
             "\\samples\\3D\\implicit-hyperboloid.orv"),
        item("mnuDeco3DImplicit", "mnuDeco3DImplicitAnisphere", "动画",
             "\\samples\\3D\\implicit-anisphere.orv"),
        item("mnuDemo3D", "mnuDemo3DCurve", "三维曲线", "\\samples\\3D\\ring line.orv"),
        item("mnuDemo3D", "mnuDemoInter", "图形相交", "\\samples\\3D\\intersection.orv"),
        separator("mnuDemo3D"),
        item("mnuDemo3D", "mnuDemo3DAnim2", "动画2", "\\samples\\animation\\3D\\horn.orv"),
        item("mnuDemo3D", "mnuDemo3DAnim3", "动画3", "\\samples\\animation\\3D\\wave.orv"),
        item("mnuDemo3D", "mnuDemo3DAnim4", "动画4", "\\samples\\animation\\3D\\twist.orv"),
        item("mnuDemo3D", "mnuDemoAnim5", "动画5", "\\samples\\animation\\3D\\amorphous.orv"),
        item("mnuDemo3D", "mnuDemoAnim6", "动画6", "\\samples\\animation\\3D\\lantern.orv"),
        item("mnuDemo3D", "mnuDemoAnim7", "动画7", "\\samples\\animation\\3D\\twistcurve.orv"),
        submenu("mnuDemo", "mnuDemoSurfByRot", "多元函数 - 旋转曲面"),
        item("mnuDemoSurfByRot", "mnuDemo3DSBR1", "二维曲线", "\\samples\\3D\\rot0.orv"),
        item("mnuDemoSurfByRot", "mnuDemo3DSBR2", "曲线绕X轴旋转", "\\samples\\3D\\rotx.orv"),
        item("mnuDemoSurfByRot", "mnuDemo3DSBR3", "曲线绕Y轴旋转", "\\samples\\3D\\roty.orv"),
        item("mnuDemo", "mnuDemoExtruded", "多元函数 - 拉伸曲面", "\\samples\\3D\\extruded01.orv"),
        submenu("mnuDemo", "mnuDemoPartialDev", "多元函数 - 偏导数"),
        item("mnuDemoPartialDev", "mnuDemo3DPD1", "原函数 z=f(x,y)", "\\samples\\3D\\pd0.orv"),
        item("mnuDemoPartialDev", "mnuDemo3DPD2", "DZ/DX", "\\samples\\3D\\pdx.orv"),
        item("mnuDemoPartialDev", "mnuDemo3DPD3", "DZ/DY", "\\samples\\3D\\pdy.orv"),
        submenu("mnuDemo", "mnuDemoTanNorm", "多元函数 - 切线和法线"),
        item("mnuDemoTanNorm", "mnuDemo3DCurveTN", "三维曲线的切线和法平面",
             "\\samples\\3D\\tangent and normal of 3d curve.orv"),
        item("mnuDemoTanNorm", "mnuDemo3DSurTN", "三维曲面的切平面和法线",
             "\\samples\\3D\\tangent and normal of 3d surface.orv"),
        submenu("mnuDemo", "mnuDemoDoubleInt", "多元函数 - 二重积分"),
        item("mnuDemoDoubleInt", "mnuDemoDICart", "直角坐标系", "\\samples\\3D\\int-double-cart.orv"),
        item("mnuDemoDoubleInt", "mnuDemoDIPolar", "极坐标系", "\\samples\\3D\\int-double-polar.orv"),
        submenu("mnuDemo", "mnuDemoTripleInt", "多元函数 - 三重积分的值域"),
        item("mnuDemoTripleInt", "mnuDemoTICart", "直角坐标系", "\\samples\\3D\\int-triple-cart.orv"),
        item("mnuDemoTripleInt", "mnuDemoTICyl", "柱面坐标系", "\\samples\\3D\\int-triple-cyl.orv"),
        item("mnuDemoTripleInt", "mnuDemoTISph", "球面坐标系", "\\samples\\3D\\int-triple-spherical.orv"),
        submenu("mnuDemo", "mnuDemoVectorAlg", "空间向量代数"),
        item("mnuDemoVectorAlg", "mnuDemo3DVect", "三维向量", "\\samples\\3D\\vector.orv"),
        item("mnuDemoVectorAlg", "mnuDemo3DSubvect", "子向量", "\\samples\\3D\\subvector.orv"),
        submenu("mnuDemoVectorAlg", "mnuDemo3DVO", "向量运算"),
        item("mnuDemo3DVO", "mnuDemo3DVOAdd", "向量的和", "\\samples\\3D\\vecadd.orv"),
        item("mnuDemo3DVO", "mnuDemo3DVOSub", "向量的差", "\\samples\\3D\\vecsub.orv"),
        item("mnuDemo3DVO", "mnuDemo3DVOConst", "向量乘以常数", "\\samples\\3D\\vecconst.orv"),
        item("mnuDemo3DVO", "mnuDemo3DVOSP", "向量点乘", "\\samples\\3D\\vecscalar.orv"),
        item("mnuDemo3DVO", "mnuDemo3DVOVP", "向量叉乘", "\\samples\\3D\\vecvecproduct.orv"),
        submenu("mnuDemo", "mnuDemoODE", "常微分方程"),
        item("mnuDemoODE", "mnuDemo2DODE", "向量梯度场", "\\samples\\2D\\ode.orv"),
        item("mnuDemoODE", "mnuDemo2DODEInit", "向量梯度场 + 等斜线", "\\samples\\2D\\odeinit.orv"),
        item("mnuDemo", "mnuDemo2DSeries", "级数", "\\samples\\2D\\series.orv"),
        separator("mnuDemo"),
        submenu("mnuDemo", "mnuDemoSpecial", "特殊图形"),
        item("mnuDemoSpecial", "mnuDemo2DStep", "阶梯图", "\\samples\\2D\\step.orv"),
        item("mnuDemoSpecial", "mnuDemoStem", "火柴杆图", "\\samples\\2D\\stem.orv"),
        submenu("mnuDemo", "mnuDemo25D", "二维半图形"),
        item("mnuDemo25D", "mnuDemo25DCart", "直角坐标", "\\samples\\25D\\sin.orv"),
        item("mnuDemo25D", "mnuDemo25DPolar", "极坐标", "\\samples\\25D\\heart.orv"),
        item("mnuDemo25D", "mnuDemo25DAnim", "动画", "\\samples\\animation\\2.5D\\sin.orv"),
        submenu("mnuDemo", "mnuDemoTab", "表数据的图形"),
        item("mnuDemoTab", "mnuDemoTabSca", "散点图", "\\samples\\Table\\2D_Scatter.orv"),
        item("mnuDemoTab", "mnuDemoTabLine", "线形图", "\\samples\\Table\\2D_line.orv"),
        item("mnuDemoTab", "mnuDemoTabCS", "曲线拟合", "\\samples\\Table\\2D_curve smoothing.orv"),
        item("mnuDemoTab", "mnuDemoTabRC", "二维半带形图", "\\samples\\Table\\25D_3.orv"),
        item("mnuDemoTab", "mnuDemoTabSur", "三维曲面", "\\samples\\Table\\3D_u2v2.orv"),
        submenu("mnuDemo", "mnuDemoAdv", "高级图形"),
        item("mnuDemoAdv", "mnuDemoAdvCS", "等值线 + 曲面", "\\samples\\Adv\\samp2.orv"),
        item("mnuDemoAdv", "mnuDemoAdvCC", "色谱图 + 等值线", "\\samples\\Adv\\samp1.orv"),
        item("mnuDemoAdv", "mnuDemoAdvCV", "等值线 + 矢量图", "\\samples\\Adv\\samp3.orv"),
    };
}

}  // namespace

// Returns the same vector on each call, so references to it and pointers to its entries stay valid
// until the program's static objects are destroyed. Callers get it as const, which keeps the
// vector from growing and moving its entries.
const std::vector<SampleEntry>& sampleEntries() {
    // A local static is initialised when control first reaches it, and the language makes that
    // happen once even if several threads arrive together. Using the table during the start-up of
    // other static objects therefore works as well.
    static const std::vector<SampleEntry> entries = buildSampleEntries();
    return entries;
}

// Searches from the top and returns the first item whose name matches exactly, including case.
// Names have to stay unique among the items, because a second item with the same name could not be
// reached from here. An empty or unknown name gives nullptr, so the caller must check the result
// before using its path.
const SampleEntry* findSampleItem(const std::string& name) {
    for (const SampleEntry& entry : sampleEntries()) {
        // The isItem() test has to come first. A separator has a null name, and comparing a
        // std::string with a null pointer is undefined behaviour; the short circuit keeps such
        // rows away from the comparison. It also drops submenus, whose names would compare without
        // trouble but which have no path.
        if (entry.isItem() && name == entry.name) return &entry;
    }
    return nullptr;
}

// Builds the name by plain joining and does not check that the file exists. With the folder
// "/opt/app" and the literal for "\samples\2D\ellipse.orv" the result is
// "/opt/app/samples/2D/ellipse.orv". A folder that already ends in "/" would give a double
// separator.
std::string sampleFilePath(const std::string& applicationFolder, const char* pathLiteral) {
    // A null path, as submenus and separators have, becomes empty text, because constructing a
    // std::string from a null pointer is undefined. The function then returns the application
    // folder alone, which is not a document, so callers should pass the path of an item.
    std::string relative = pathLiteral ? pathLiteral : "";
    // Works on the local copy, since the literal itself must not be written to. The folder is
    // added only afterwards, so a backslash in the folder name is left as it is.
    std::replace(relative.begin(), relative.end(), '\\', '/');
    return applicationFolder + relative;
}

}  // namespace app
