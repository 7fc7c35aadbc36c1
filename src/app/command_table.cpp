/*
 * Holds the fixed tables that describe the menus, the three toolbars and which controls are
 * enabled for each kind of graph, with lookups over them. Builder functions list the rows, and the
 * public accessors keep each result in a function-local static, built on first use and then shared
 * by reference. Names tie the tables together: a toolbar button carries the command it runs,
 * mostly a menu item's name, and a kind row names a button or a menu item. Toolbar rows are also
 * tied by number, since a button's index is its 1-based place in its table.
 */
#include "app/command_table.h"

#include <algorithm>
#include <cstring>

#include "app/sample_gallery.h"

namespace app {

namespace {

// Shorthands for the menu table: an item, a separator under a parent, a popup menu.
MenuEntry item(const char* parent, const char* name, const char* caption, const char* shortcut = nullptr) {
    // The last field is false for an item and a separator and true only for a popup menu. A null
    // parent puts the item at the top level, as with mnuFile; a null shortcut means it has none.
    return MenuEntry{parent, name, caption, shortcut, false};
}
MenuEntry separator(const char* parent) {
    // A separator has no name, so code that searches the table by name must test for null before
    // comparing.
    return MenuEntry{parent, nullptr, nullptr, nullptr, false};
}
// A popup has no parent, like a top-level menu, so only the last field tells the two apart. Its
// name fills the caption field too.
MenuEntry popupMenu(const char* name) {
    return MenuEntry{nullptr, name, name, nullptr, true};
}

// Lists the entries in reading order, with each parent ahead of its children, so a single pass can
// find the parent already made: mnuFile, then mnuFileNew, then mnuFileNew2D under it. Keep that
// order when adding rows. A parent is given by name, so a misspelt one still compiles. Captions
// repeat, for example the same one under mnuDrawFun2D and mnuDraw25d, so only the name identifies
// an item. The mnuDemo entry has no children here; withSampleGallery() puts them in directly after
// it.
std::vector<MenuEntry> buildMenuEntries() {
    return {
        // 文件
        item(nullptr, "mnuFile", "文件"),
        item("mnuFile", "mnuFileNew", "新建"),
        item("mnuFileNew", "mnuFileNew2D", "二维图形"),
        item("mnuFileNew", "mnuFileNew25D", "二维半图形"),
        item("mnuFileNew", "mnuFileNew3D", "三维图形"),
        item("mnuFileNew", "mnuFileSpe", "特殊图形"),
        item("mnuFile", "mnuFileOpen", "打开...", "Ctrl+O"),
        item("mnuFile", "mnuFileSave", "保存", "Ctrl+S"),
        item("mnuFile", "mnuFileSaveAs", "另存为..."),
        separator("mnuFile"),
        item("mnuFile", "mnuFileSaveAVI", "保存动画为AVI文件"),
        separator("mnuFile"),
        item("mnuFile", "mnuFilePrint", "打印...", "Ctrl+P"),
        separator("mnuFile"),
        item("mnuFile", "mnuFileExit", "退出", "Ctrl+X"),
        // 编辑
        item(nullptr, "mnuEdit", "编辑"),
        item("mnuEdit", "mnuEditCut", "剪切"),
        item("mnuEdit", "mnuEditCopy", "复制"),
        item("mnuEdit", "mnuEditCopyAs", "复制为BMP图像"),
        item("mnuEdit", "mnuEditPaste", "粘帖"),
        separator("mnuEdit"),
        item("mnuEdit", "mnuEditDelete", "删除"),
        item("mnuEdit", "mnuEditDelAll", "全部删除"),
        // 视图
        item(nullptr, "mnuView", "视图"),
        item("mnuView", "mnuViewMove", "平移", "F7"),
        item("mnuView", "mnuViewZoom", "缩放", "F8"),
        item("mnuView", "mnuViewFit", "合适大小"),
        separator("mnuView"),
        item("mnuView", "mnuViewRotX", "绕X轴旋转"),
        item("mnuView", "mnuViewRotY", "绕Y轴旋转"),
        item("mnuView", "mnuViewRotZ", "绕Z轴旋转"),
        item("mnuView", "mnuViewRotate", "跟踪球旋转"),
        separator("mnuView"),
        item("mnuView", "mnuViewFront", "前视图"),
        item("mnuView", "mnuViewRight", "右视图"),
        item("mnuView", "mnuViewTop", "俯视图"),
        item("mnuView", "mnuViewISO", "ISO视图"),
        separator("mnuView"),
        item("mnuView", "mnuViewSet", "设置..."),
        // 绘图
        item(nullptr, "mnuDraw", "绘图"),
        item("mnuDraw", "mnuDrawPoint", "点"),
        item("mnuDraw", "mnuDrawFun2D", "二维函数图形"),
        item("mnuDrawFun2D", "mnuDraw2DCart", "直角坐标"),
        item("mnuDrawFun2D", "mnuDraw2DPolar", "极坐标"),
        item("mnuDraw", "mnuDraw25d", "二维半函数图形"),
        item("mnuDraw25d", "mnuDraw25DCart", "直角坐标"),
        item("mnuDraw25d", "mnuDraw25DPolar", "极坐标"),
        item("mnuDraw", "mnuDrawFun3D", "三维函数图形"),
        item("mnuDrawFun3D", "mnuDraw3DCart", "直角坐标"),
        item("mnuDrawFun3D", "mnuDraw3DCyl", "柱面坐标"),
        item("mnuDrawFun3D", "mnuDraw3DSph", "球面坐标"),
        separator("mnuDraw"),
        item("mnuDraw", "mnuDrawTab", "表数据图形"),
        item("mnuDrawTab", "mnuDrawTab2D", "二维图形"),
        item("mnuDrawTab", "mnuDrawTab25D", "二维半图形"),
        item("mnuDrawTab", "mnuDrawTab3D", "三维图形"),
        item("mnuDraw", "mnuDrawAdv", "高级图"),
        item("mnuDrawAdv", "mnuDrawColor", "色谱图"),
        item("mnuDrawAdv", "mnuDrawCon", "等值线图"),
        item("mnuDrawAdv", "mnuDrawVector", "矢量图"),
        item("mnuDraw", "mnuDrawSpe", "特殊图形"),
        item("mnuDrawSpe", "mnuDrawStep", "阶梯图"),
        item("mnuDrawSpe", "mnuDrawHcg", "火柴杆图"),
        separator("mnuDraw"),
        item("mnuDraw", "mnuDrawIP", "图形相交"),
        item("mnuDraw", "mnuDrawLimit", "极限"),
        item("mnuDraw", "mnuDrawSeries", "级数"),
        item("mnuDraw", "mnuDrawODE", "常微分方程"),
        separator("mnuDraw"),
        item("mnuDraw", "mnuDrawRV", "旋转曲面"),
        item("mnuDraw", "mnuDrawExtruded", "拉伸曲面"),
        item("mnuDraw", "mnuDrawVec", "向量"),
        item("mnuDrawVec", "mnuDrawVecGraph", "向量及其属性"),
        item("mnuDrawVec", "mnuDrawVecOp", "向量运算"),
        item("mnuDraw", "mnuDrawDblInt", "二重积分"),
        item("mnuDraw", "mnuDrawTriInt", "三重积分"),
        separator("mnuDraw"),
        item("mnuDraw", "mnuDrawAxis", "坐标系..."),
        item("mnuDraw", "mnuDrawLight", "光照..."),
        // 动画: creation commands, then the player with separators before "开始", "正向播放", "选项..."
        item(nullptr, "mnuAni", "动画"),
        item("mnuAni", "mnuAniPoint", "点动画"),
        item("mnuAni", "mnuAni2DCur", "二维动画"),
        item("mnuAni2DCur", "mnuAniCur2DCart", "直角坐标"),
        item("mnuAni2DCur", "mnuAniCur2DPol", "极坐标"),
        item("mnuAni", "mnuAniCur25D", "二维半动画"),
        item("mnuAniCur25D", "mnuAni25DCurCart", "直角坐标"),
        item("mnuAniCur25D", "mnuAni25DCurPol", "极坐标"),
        item("mnuAni", "mnuAniSur", "三维动画"),
        item("mnuAniSur", "mnuAniSurCart", "直角坐标"),
        item("mnuAniSur", "mnuAniSurCyl", "柱面坐标"),
        item("mnuAniSur", "mnuAniSurSph", "球面坐标"),
        separator("mnuAni"),
        item("mnuAni", "mnuAniStartb", "开始"),
        item("mnuAni", "mnuAniPause", "暂停"),
        item("mnuAni", "mnuAniStop", "停止"),
        item("mnuAni", "mnuAniFirst", "第一帧"),
        item("mnuAni", "mnuAniPre", "上一帧"),
        item("mnuAni", "mnuAniNext", "下一帧"),
        item("mnuAni", "mnuAniLast", "最后一帧"),
        separator("mnuAni"),
        item("mnuAni", "mnuAniNormal", "正向播放"),
        item("mnuAni", "mnuAniRev", "反向播放"),
        item("mnuAni", "mnuAniRepeat", "正向循环"),
        item("mnuAni", "mnuAniRevRepeat", "反向循环"),
        separator("mnuAni"),
        item("mnuAni", "mnuAniOpt", "选项..."),
        // 工具
        item(nullptr, "mnuTool", "工具"),
        item("mnuTool", "mnuToolCal", "表达式计算器"),
        // 演示: the sample gallery fills this menu.
        item(nullptr, "mnuDemo", "演示"),
        // 帮助
        item(nullptr, "mnuHelp", "帮助"),
        item("mnuHelp", "mnuHelpCon", "内容..."),
        separator("mnuHelp"),
        item("mnuHelp", "mnuHelpHome", "主页"),
        item("mnuHelp", "mnuHelpCus", "客户支持"),
        item("mnuHelp", "mnuHelpVideo", "视频演示"),
        separator("mnuHelp"),
        item("mnuHelp", "mnuHelpAbout", "关于..."),
        // Popup of the graph list.
        popupMenu("FunEdit"),
        item("FunEdit", "mnuFunEdit", "编辑..."),
        item("FunEdit", "mnuFunCut", "剪切"),
        item("FunEdit", "mnuFunCopy", "复制"),
        item("FunEdit", "mnuFunDelete", "删除"),
        // Popup of the drawing area.
        popupMenu("GraphEdit"),
        item("GraphEdit", "mnuGraphPaste", "粘帖"),
        item("GraphEdit", "mnuGraphCopyAs", "复制为BMP图像"),
        item("GraphEdit", "mnuGraphDelAll", "全部删除"),
        separator("GraphEdit"),
        item("GraphEdit", "mnuGraphAxis", "坐标系..."),
        item("GraphEdit", "mnuGraphLight", "光照..."),
    };
}

// Toolbar shorthands: a push button (hint differs from the tooltip in places) and a separator.
ToolbarButton button(int index, const char* key, const char* tooltip, const char* hint, const char* command) {
    // The tooltip comes before the hint, and both are plain strings, so swapping them would go
    // unnoticed by the compiler. They differ for barSave and barCopyAs, for example. The command
    // is the name that toolbarCommand() returns for this button.
    return ToolbarButton{index, key, tooltip, hint, command};
}
// A separator takes up an index just as a button does, so the buttons after it count it. Its null
// command is what toolbarCommand() returns for that place. The key may be null as well, as in the
// first row of buildToolbar2().
ToolbarButton sep(int index, const char* key) {
    return ToolbarButton{index, key, nullptr, nullptr, nullptr};
}

// The indexes run from 1 to 43 without a gap, separators included, and must equal the row's place
// in the list because toolbarCommand() looks up by place. A row added in the middle means
// renumbering the rows after it and the matching T1 positions in buildKindControls(). Each command
// here is also the name of a menu item, so button and item stand for the same action.
std::vector<ToolbarButton> buildToolbar1() {
    return {
        sep(1, "barSep0"),
        button(2, "barNew2D", "新建二维图形", "新建二维图形", "mnuFileNew2D"),
        button(3, "barNew25D", "新建二维半图形", "新建二维半图形", "mnuFileNew25D"),
        button(4, "barNew3D", "新建三维图形", "新建三维图形", "mnuFileNew3D"),
        button(5, "barNewSpe", "新建特殊图形", "新建特殊图形", "mnuFileSpe"),
        sep(6, "barSep1"),
        button(7, "barOpen", "打开文件", "打开文件", "mnuFileOpen"),
        button(8, "barSave", "保存文件", "保存", "mnuFileSave"),
        button(9, "barSaveAs", "另存为", "另存为", "mnuFileSaveAs"),
        sep(10, "barSep2"),
        button(11, "barPrint", "打印", "打印", "mnuFilePrint"),
        sep(12, "barSep3"),
        button(13, "barCut", "剪切", "剪切", "mnuEditCut"),
        button(14, "barCopy", "复制", "复制", "mnuEditCopy"),
        button(15, "barCopyAs", "复制为BMP图像", "按位图复制", "mnuEditCopyAs"),
        button(16, "barPaste", "粘帖", "粘帖", "mnuEditPaste"),
        button(17, "varDel", "删除", "删除", "mnuEditDelete"),
        sep(18, "barSep4"),
        button(19, "barHelp", "帮助", "帮助", "mnuHelpCon"),
        sep(20, "barSep6"),
        sep(21, "barSep7"),
        button(22, "barAnimPoints", "点动画", "点动画", "mnuAniPoint"),
        button(23, "barAnim2DCart", "二维直角坐标函数动画", "二维直角坐标函数动画", "mnuAniCur2DCart"),
        button(24, "barAnim2DPolar", "二维极坐标函数动画", "二维极坐标函数动画", "mnuAniCur2DPol"),
        sep(25, "barSep8"),
        button(26, "barAnim25DCart", "二维半直角坐标函数动画", "二维半直角坐标函数动画", "mnuAni25DCurCart"),
        button(27, "barAnim25DPolar", "二维半极坐标函数动画", "二维半极坐标函数动画", "mnuAni25DCurPol"),
        sep(28, "barSep9"),
        button(29, "barAnim3DCart", "三维直角坐标函数动画", "三维直角坐标函数动画", "mnuAniSurCart"),
        button(30, "barAnim3DCyl", "三维柱面坐标函数动画", "三维柱面坐标函数动画", "mnuAniSurCyl"),
        button(31, "barAnim3DSph", "三维球面坐标函数动画", "三维球面坐标函数动画", "mnuAniSurSph"),
        sep(32, "barSep10"),
        button(33, "barAnimStart", "开始", "开始", "mnuAniStartb"),
        button(34, "barAnimPause", "暂停", "暂停", "mnuAniPause"),
        button(35, "barAnimStop", "停止", "停止", "mnuAniStop"),
        button(36, "barAnimFirst", "第一帧", "第一帧", "mnuAniFirst"),
        button(37, "barAnimPre", "上一帧", "上一帧", "mnuAniPre"),
        button(38, "barAnimNext", "下一帧", "下一帧", "mnuAniNext"),
        button(39, "barAnimLast", "最后一帧", "最后一帧", "mnuAniLast"),
        button(40, "barAnimNormal", "正向播放", "正向播放", "mnuAniNormal"),
        button(41, "barAnimRev", "反向播放", "反向播放", "mnuAniRev"),
        button(42, "barAnimNormalRepeat", "正向循环", "正向循环", "mnuAniRepeat"),
        button(43, "barAnimRevRepeat", "反向循环", "反向循环", "mnuAniRevRepeat"),
    };
}

// Indexes run from 1 to 34 under the same rule as in buildToolbar1(). Separator keys such as
// barSep6 occur in both toolbars, so a key identifies a row only together with its toolbar.
std::vector<ToolbarButton> buildToolbar2() {
    return {
        sep(1, nullptr),
        button(2, "barPoints", "点", "点", "mnuDrawPoint"),
        button(3, "barFun2DCart", "二维直角函数图形", "二维直角坐标函数图形", "mnuDraw2DCart"),
        button(4, "barFun2DPolar", "二维极坐标函数图形", "二维极坐标函数图形", "mnuDraw2DPolar"),
        sep(5, "barSep5"),
        button(6, "barFun25DCart", "二维半直角坐标函数图形", "二维半直角坐标函数图形", "mnuDraw25DCart"),
        button(7, "barFun25DPolar", "二维半极坐标函数图形", "二维半极坐标函数图形", "mnuDraw25DPolar"),
        sep(8, "barSep6"),
        button(9, "barFun3DCart", "三维直角坐标函数图形", "三维直角坐标函数图形", "mnuDraw3DCart"),
        button(10, "barFun3DCyl", "三维柱面坐标函数图形", "三维柱面坐标函数图形", "mnuDraw3DCyl"),
        button(11, "barFun3DSph", "三维球面坐标函数图形", "三维球面坐标函数图形", "mnuDraw3DSph"),
        sep(12, "barSep7"),
        button(13, "barColormap", "色谱图", "色谱图", "mnuDrawColor"),
        button(14, "barContour", "等值线图", "等值线图", "mnuDrawCon"),
        button(15, "barVectorPlot", "矢量图", "矢量图", "mnuDrawVector"),
        sep(16, "barSep8"),
        button(17, "barTab2", "二维表数据图形", "二维表数据图形", "mnuDrawTab2D"),
        button(18, "barTab25", "二维半表数据图形", "二维半表数据图形", "mnuDrawTab25D"),
        button(19, "barTab3", "三维表数据图形", "三维表数据图形", "mnuDrawTab3D"),
        sep(20, "barSep9"),
        button(21, "barInter", "图形相交", "曲线相交", "mnuDrawIP"),
        button(22, "barLimit", "极限", "极限的图形", "mnuDrawLimit"),
        button(23, "barODE", "常微分方程", "常微分方程的图形", "mnuDrawODE"),
        button(24, "barSeries", "级数", "级数的图形", "mnuDrawSeries"),
        sep(25, "barSep10"),
        button(26, "barStep", "阶梯图", "阶梯图", "mnuDrawStep"),
        button(27, "barStem", "火柴杆图", "火柴杆图", "mnuDrawHcg"),
        sep(28, "barSep11"),
        button(29, "barSurByRot", "旋转曲面", "旋转曲面", "mnuDrawRV"),
        button(30, "barVect", "三维向量", "三维向量", "mnuDrawVecGraph"),
        button(31, "barVectOp", "三维向量运算", "向量运算", "mnuDrawVecOp"),
        sep(32, "barSep12"),
        button(33, "barCoord", "坐标系设置", "坐标系", "mnuDrawAxis"),
        button(34, "barLight", "光照", "光照", "mnuDrawLight"),
    };
}

// View toolbar: the buttons with a View menu item run that item; the projection and display-model
// buttons have no menu item and run the command named by their key.
std::vector<ToolbarButton> buildToolbar3() {
    // Indexes run from 1 to 23. For the buttons without a menu item, key and command are the same
    // string, as with barViewOrtho, so renaming the key means changing both, along with the row in
    // buildKindControls() and the handler registered for that command.
    return {
        button(1, "barViewFront", "前视图", "前视图", "mnuViewFront"),
        button(2, "barViewRight", "右视图", "右视图", "mnuViewRight"),
        button(3, "barViewTop", "俯视图", "俯视图", "mnuViewTop"),
        button(4, "barViewISO", "ISO视图", "ISO视图", "mnuViewISO"),
        sep(5, "barSep1"),
        button(6, "barViewOrtho", "正交投影", "正交投影", "barViewOrtho"),
        button(7, "barViewPer", "透视投影", "透视投影", "barViewPer"),
        sep(8, "barSep2"),
        button(9, "barMove", "平移", "平移", "mnuViewMove"),
        button(10, "barZoom", "缩放", "缩放", "mnuViewZoom"),
        button(11, "barZoomAll", "合适大小", "合适大小", "mnuViewFit"),
        button(12, "barRotX", "绕X轴旋转", "绕X轴旋转", "mnuViewRotX"),
        button(13, "barRotY", "绕Y轴旋转", "绕Y轴旋转", "mnuViewRotY"),
        button(14, "barRotZ", "绕Z轴旋转", "绕Z轴旋转", "mnuViewRotZ"),
        button(15, "barTrackBall", "跟踪球旋转", "跟踪球旋转", "mnuViewRotate"),
        sep(16, "barSep3"),
        button(17, "barModelPoint", "散点模型", "散点模型", "barModelPoint"),
        button(18, "barModelGrid", "网格模型", "网格模型", "barModelGrid"),
        button(19, "barModelSur", "曲面模型", "曲面模型", "barModelSur"),
        sep(20, "barSep4"),
        button(21, "bar3DFlat", "刻面", "刻面模型", "bar3DFlat"),
        button(22, "bar3DSmooth", "平滑曲面", "平滑模型", "bar3DSmooth"),
        button(23, "bar3DSmoothest", "光滑曲面", "光滑模型", "bar3DSmoothest"),
    };
}

// The position repeats the button's index in its toolbar table and the key repeats its key: T1, 22
// and barAnimPoints match row 22 of buildToolbar1(). Nothing here compares the two tables, so they
// have to be changed together.
KindControl bar(Toolbar toolbar, int position, const char* key, bool a, bool b, bool c, bool d) {
    return KindControl{toolbar, position, key, a, b, c, d};
}
// A menu row has no toolbar, and that empty optional marks it as a menu item. Its position is 0,
// which no toolbar row uses since those count from 1, and the item's name goes where a button has
// its key.
KindControl menu(const char* name, bool a, bool b, bool c, bool d) {
    return KindControl{std::nullopt, 0, name, a, b, c, d};
}

// These two stand for true and false in the table below, so that each row reads as four switches.
constexpr bool on = true;
constexpr bool off = false;
constexpr Toolbar T1 = Toolbar::Toolbar1;
constexpr Toolbar T2 = Toolbar::Toolbar2;
constexpr Toolbar T3 = Toolbar::Toolbar3;

// Columns: 2D, 2.5D, 3D, special. Toolbar1, Toolbar2, Toolbar3, then the menu items.
std::vector<KindControl> buildKindControls() {
    // A button and its menu item have separate rows, so a change to one does not carry over to the
    // other. Some rows stand for a whole submenu: mnuDrawFun2D has one, while its children
    // mnuDraw2DCart and mnuDraw2DPolar have none. For the table data graphs it is the other way
    // round, with rows for the three children and none for mnuDrawTab. The player controls from
    // barAnimStart to barAnimRevRepeat, and their menu items, are off in all four columns, so the
    // kind alone never enables them. Controls without a row, such as barOpen, are not governed by
    // this table.
    return {
        bar(T1, 22, "barAnimPoints", on, on, on, off),
        bar(T1, 23, "barAnim2DCart", on, off, off, off),
        bar(T1, 24, "barAnim2DPolar", on, off, off, off),
        bar(T1, 26, "barAnim25DCart", off, on, off, off),
        bar(T1, 27, "barAnim25DPolar", off, on, off, off),
        bar(T1, 29, "barAnim3DCart", off, off, on, off),
        bar(T1, 30, "barAnim3DCyl", off, off, on, off),
        bar(T1, 31, "barAnim3DSph", off, off, on, off),
        bar(T1, 33, "barAnimStart", off, off, off, off),
        bar(T1, 34, "barAnimPause", off, off, off, off),
        bar(T1, 35, "barAnimStop", off, off, off, off),
        bar(T1, 36, "barAnimFirst", off, off, off, off),
        bar(T1, 37, "barAnimPre", off, off, off, off),
        bar(T1, 38, "barAnimNext", off, off, off, off),
        bar(T1, 39, "barAnimLast", off, off, off, off),
        bar(T1, 40, "barAnimNormal", off, off, off, off),
        bar(T1, 41, "barAnimRev", off, off, off, off),
        bar(T1, 42, "barAnimNormalRepeat", off, off, off, off),
        bar(T1, 43, "barAnimRevRepeat", off, off, off, off),
        bar(T2, 2, "barPoints", on, on, on, on),
        bar(T2, 3, "barFun2DCart", on, off, off, off),
        bar(T2, 4, "barFun2DPolar", on, off, off, off),
        bar(T2, 6, "barFun25DCart", off, on, off, off),
        bar(T2, 7, "barFun25DPolar", off, on, off, off),
        bar(T2, 9, "barFun3DCart", off, off, on, off),
        bar(T2, 10, "barFun3DCyl", off, off, on, off),
        bar(T2, 11, "barFun3DSph", off, off, on, off),
        bar(T2, 13, "barColormap", off, off, off, on),
        bar(T2, 14, "barContour", off, off, off, on),
        bar(T2, 15, "barVectorPlot", off, off, off, on),
        bar(T2, 17, "barTab2", on, off, off, off),
        bar(T2, 18, "barTab25", off, on, off, off),
        bar(T2, 19, "barTab3", off, off, on, off),
        bar(T2, 21, "barInter", on, off, off, off),
        bar(T2, 22, "barLimit", on, off, off, off),
        bar(T2, 23, "barODE", on, off, off, off),
        bar(T2, 24, "barSeries", on, off, off, off),
        bar(T2, 26, "barStep", on, off, off, off),
        bar(T2, 27, "barStem", on, off, off, off),
        bar(T2, 29, "barSurByRot", off, off, on, off),
        bar(T2, 30, "barVect", off, off, on, off),
        bar(T2, 31, "barVectOp", off, off, on, off),
        bar(T2, 33, "barCoord", on, on, on, on),
        bar(T2, 34, "barLight", off, on, on, off),
        bar(T3, 1, "barViewFront", off, off, on, off),
        bar(T3, 2, "barViewRight", off, off, on, off),
        bar(T3, 3, "barViewTop", off, off, on, off),
        bar(T3, 4, "barViewISO", off, on, on, off),
        bar(T3, 6, "barViewOrtho", off, off, on, off),
        bar(T3, 7, "barViewPer", off, off, on, off),
        bar(T3, 9, "barMove", on, on, on, on),
        bar(T3, 10, "barZoom", on, on, on, on),
        bar(T3, 11, "barZoomAll", on, on, on, on),
        bar(T3, 12, "barRotX", off, on, on, off),
        bar(T3, 13, "barRotY", off, on, on, off),
        bar(T3, 14, "barRotZ", off, on, on, off),
        bar(T3, 15, "barTrackBall", off, on, on, off),
        bar(T3, 17, "barModelPoint", off, on, on, off),
        bar(T3, 18, "barModelGrid", off, on, on, off),
        bar(T3, 19, "barModelSur", off, on, on, off),
        bar(T3, 21, "bar3DFlat", off, on, on, off),
        bar(T3, 22, "bar3DSmooth", off, on, on, off),
        bar(T3, 23, "bar3DSmoothest", off, on, on, off),
        menu("mnuViewRotX", off, on, on, off),
        menu("mnuViewRotY", off, on, on, off),
        menu("mnuViewRotZ", off, on, on, off),
        menu("mnuDrawTab2D", on, off, off, off),
        menu("mnuDrawTab25D", off, on, off, off),
        menu("mnuDrawTab3D", off, off, on, off),
        menu("mnuDrawAdv", off, off, off, on),
        menu("mnuDrawPoint", on, on, on, off),
        menu("mnuDrawFun2D", on, off, off, off),
        menu("mnuDraw25d", off, on, off, off),
        menu("mnuDrawFun3D", off, off, on, off),
        menu("mnuDrawAxis", on, on, on, on),
        menu("mnuDrawLight", off, on, on, off),
        menu("mnuDrawSpe", on, off, off, off),
        menu("mnuDrawIP", on, off, off, off),
        menu("mnuDrawRV", off, off, on, off),
        menu("mnuDrawVec", off, off, on, off),
        menu("mnuDrawODE", on, off, off, off),
        menu("mnuDrawLimit", on, off, off, off),
        menu("mnuDrawSeries", on, off, off, off),
        menu("mnuDrawDblInt", off, off, on, off),
        menu("mnuDrawTriInt", off, off, on, off),
        menu("mnuDrawExtruded", off, off, on, off),
        menu("mnuGraphAxis", off, on, on, off),
        menu("mnuGraphLight", off, on, on, off),
        menu("mnuAniPoint", on, on, on, on),
        menu("mnuAni2DCur", on, off, off, on),
        menu("mnuAniCur25D", off, on, off, off),
        menu("mnuAniSur", off, off, on, off),
        menu("mnuAniStartb", off, off, off, off),
        menu("mnuAniPause", off, off, off, off),
        menu("mnuAniStop", off, off, off, off),
        menu("mnuAniFirst", off, off, off, off),
        menu("mnuAniPre", off, off, off, off),
        menu("mnuAniNext", off, off, off, off),
        menu("mnuAniLast", off, off, off, off),
        menu("mnuAniNormal", off, off, off, off),
        menu("mnuAniRev", off, off, off, off),
        menu("mnuAniRepeat", off, off, off, off),
        menu("mnuAniRevRepeat", off, off, off, off),
        menu("mnuViewRotate", off, on, on, off),
        menu("mnuViewFront", off, off, on, off),
        menu("mnuViewRight", off, off, on, off),
        menu("mnuViewTop", off, off, on, off),
        menu("mnuViewISO", off, on, on, off),
        menu("mnuViewSet", on, on, on, on),
    };
}

// The gallery's entries follow their top menu mnuDemo, so the window builds them with every menu.
std::vector<MenuEntry> withSampleGallery(std::vector<MenuEntry> entries) {
    // Collected first and inserted as one block, which keeps the gallery in the order
    // sampleEntries() gives it.
    std::vector<MenuEntry> gallery;
    // Only the pointers are copied, not the text. The finished table lives until the program ends,
    // so the gallery's strings must last as long. Gallery entries get no shortcut and are never
    // popup menus.
    for (const SampleEntry& entry : sampleEntries())
        gallery.push_back(MenuEntry{entry.parent, entry.name, entry.caption, nullptr, false});
    const auto demo = std::find_if(entries.begin(), entries.end(), [](const MenuEntry& entry) {
        // Separators have a null name, and strcmp must not be given a null pointer, so the null
        // test has to come first.
        return entry.name != nullptr && std::strcmp(entry.name, "mnuDemo") == 0;
    });
    // Insertion goes before the given position, hence the step past mnuDemo: with three gallery
    // entries and mnuDemo at place i, they take i+1 to i+3 and mnuHelp moves to i+4. If mnuDemo
    // were absent, the entries would go at the end, because stepping past end() is not allowed.
    entries.insert(demo == entries.end() ? demo : demo + 1, gallery.begin(), gallery.end());
    return entries;
}

}  // namespace

// The table is built once, on the first call, with the gallery already merged in. It is const and
// lives until the program ends, so references to it and the pointers findMenuEntry() returns stay
// valid.
const std::vector<MenuEntry>& menuEntries() {
    static const std::vector<MenuEntry> entries = withSampleGallery(buildMenuEntries());
    return entries;
}

// Searches from the front and returns the first entry with exactly this name, letter case
// included, or null when there is none, so callers must test the result. Top-level menus, popups
// and gallery entries are found as well as plain items.
const MenuEntry* findMenuEntry(const std::string& name) {
    for (const MenuEntry& entry : menuEntries()) {
        // The null test skips separators; comparing a std::string with a null pointer is
        // undefined.
        if (entry.name != nullptr && name == entry.name) return &entry;
    }
    return nullptr;
}

// The first call builds all three tables, whichever toolbar is asked for, and later calls only
// pick one. The reference stays valid until the program ends.
const std::vector<ToolbarButton>& toolbarButtons(Toolbar toolbar) {
    static const std::vector<ToolbarButton> toolbar1 = buildToolbar1();
    static const std::vector<ToolbarButton> toolbar2 = buildToolbar2();
    static const std::vector<ToolbarButton> toolbar3 = buildToolbar3();
    switch (toolbar) {
        case Toolbar::Toolbar1: return toolbar1;
        case Toolbar::Toolbar2: return toolbar2;
        // Leaves the switch for the return below it, which gives the function a result on every
        // path; a value outside the enum would get the third toolbar too.
        case Toolbar::Toolbar3: break;
    }
    return toolbar3;
}

// Turns a 1-based button number into the command it runs. For Toolbar1, 2 gives mnuFileNew2D, 6 is
// a separator and gives null, and 44 is past the last row and also gives null. A caller therefore
// cannot tell a separator from a number out of range, and must test for null in either case.
const char* toolbarCommand(Toolbar toolbar, int index) {
    const std::vector<ToolbarButton>& buttons = toolbarButtons(toolbar);
    if (index < 1 || index > static_cast<int>(buttons.size())) return nullptr;
    // Reads by place and does not look at the stored index, which is why the tables must stay
    // numbered without gaps. The range check above keeps index - 1 from going below zero before
    // the cast to an unsigned type.
    return buttons[static_cast<size_t>(index - 1)].command;
}

// Built once on the first call and shared from then on, like the menu table. Button and menu rows
// come in the same list, so a caller has to look at the toolbar field to tell them apart.
const std::vector<KindControl>& kindControls() {
    static const std::vector<KindControl> controls = buildKindControls();
    return controls;
}

// Picks the column for the kind from one row of the table. The barViewISO row, for example, reads
// off, on, on, off, so the result is false for Kind2D and true for Kind25D.
bool enabledInKind(const KindControl& control, int kind) {
    switch (kind) {
        case Kind2D: return control.on2D;
        case Kind25D: return control.on25D;
        case Kind3D: return control.on3D;
        case KindSpecial: return control.onSpecial;
        default: break;
    }
    // Reached for a number that is none of the four kinds, so an unknown kind leaves the control
    // disabled.
    return false;
}

}  // namespace app
