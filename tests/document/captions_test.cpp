/*
 * Checks, string for string, the caption that graphCaption builds from a graph's type, function
 * form, coordinate type and document kind. A table of rows sets those selectors, while fill puts
 * the same marker text into the expression, bound and range fields, so an expected string shows
 * which field ended up in which place. Each row is asked for twice, once as read from a document
 * file and once as pasted from the clipboard. A second test covers empty pieces and the way
 * numbers are written.
 */
#include "document/captions.h"

#include <gtest/gtest.h>

#include "model/graph.h"

namespace document {
namespace {

// One expected caption. The rows below are positional aggregate initialisers, so a member added or
// moved here shifts the values in them. The trailing members have defaults, so rows that do not
// need them can stop after clipboard. kind is not a graph field: it goes to graphCaption as the
// document kind.
struct CaptionRow {
    const char* name;
    int32_t kind;
    int32_t graphType;
    int32_t funForm;
    int32_t coordType;
    std::string file;       // caption when read from a document file
    std::string clipboard;  // caption when pasted ("" = same as file)
    int32_t coordPlane = 0;
    int32_t coordDir = 0;
    bool showStep = false;
    bool showStem = false;
};

// X, Y, Z, Exp2 are "X", "Y", "Z", "E"; integral bounds "a1", "b1", "a2", "b2"; MinU 0, MaxU 2,
// MinV 0, MaxV 1.5; the name "数据".
void fill(Graph& g, const CaptionRow& row) {
    // The ID shows only in the fallback caption: a row that expects "图形 9" is a combination for
    // which no other caption applies.
    g.ID = 9;
    g.GraphType = row.graphType;
    g.FunForm = row.funForm;
    g.CoordType = row.coordType;
    g.CoordPlane = row.coordPlane;
    g.CoordDir = row.coordDir;
    g.ShowStep = row.showStep;
    g.ShowStem = row.showStem;
    // The markers differ from each other, so a swapped field changes the text: "x=Y,y=Z" means
    // that ExpressY stands after x and ExpressZ after y.
    g.ExpressX = "X";
    g.ExpressY = "Y";
    g.ExpressZ = "Z";
    g.Exp2 = "E";
    g.IntExpMin1 = "a1";
    g.IntExpMax1 = "b1";
    g.IntExpMin2 = "a2";
    g.IntExpMax2 = "b2";
    g.MinU = 0;
    // Differs from MaxV, which tells the two ranges apart: the double integral prints the v range
    // as 0<x<1.5, and with CoordDir 1 the u range as 0<y<2.
    g.MaxU = 2;
    g.MinV = 0;
    g.MaxV = 1.5f;
    g.NameS = "数据";
}

TEST(GraphCaption, EveryRowOfEveryKind) {
    // Spacing is part of the expectation: the parametric strip has "x=Y, y=Z", while its animation
    // has "x=Y,y=Z" without the space. The values after the two strings are coordPlane, coordDir,
    // showStep and showStem, in that order.
    const CaptionRow rows[] = {
        {"2D table in a 3D document", 3, 4, 0, 0, "二维表数据图形: 数据", ""},
        {"2.5D table", 1, 5, 0, 0, "二维半表数据图形: 数据", ""},
        {"3D table", 7, 6, 0, 0, "三维表数据图形: 数据", ""},
        {"2D implicit", 1, 0, 1, 1, "二维曲线  Z=0", ""},
        {"2D implicit polar", 1, 0, 1, 2, "二维曲线  Z=0", ""},
        {"2D implicit animation", 1, 9, 1, 2, "二维曲线动画  Z=0", ""},
        {"2D explicit", 1, 0, 2, 1, "二维曲线  y=Z", ""},
        {"2D explicit polar", 1, 0, 2, 2, "二维曲线  r=Z", ""},
        {"2D explicit animation", 1, 9, 2, 1, "二维曲线动画  y=Z", ""},
        {"2D explicit polar animation", 1, 9, 2, 2, "二维曲线动画  r=Z", ""},
        {"intersection", 1, 20, 2, 1, "曲线相交  y=Z, y=E", ""},
        {"step and stem", 1, 23, 2, 1, "阶梯图和火柴杆图  y=Z", "Step & Stem  y=Z", 0, 0, true, true},
        {"step", 1, 23, 2, 1, "阶梯图  y=Z", "", 0, 0, true, false},
        {"stem", 1, 23, 2, 1, "火柴杆图  y=Z", "", 0, 0, false, true},
        {"step and stem both off", 1, 23, 2, 1, "图形 9", "", 0, 0, false, false},
        {"2D parametric", 1, 0, 3, 1, "二维曲线  x=Y,y=Z", ""},
        {"2D parametric polar", 1, 0, 3, 2, "二维曲线  a=Y,r=Z", ""},
        {"2D parametric animation", 1, 9, 3, 1, "二维曲线动画  x=Y,y=Z", ""},
        {"2D parametric polar animation", 1, 9, 3, 2, "二维曲线动画  a=Y,r=Z", ""},
        {"inequality", 1, 0, 4, 2, "二维不等式  Z<=0", ""},
        {"inequality animation", 1, 9, 4, 1, "二维不等式动画  Z<=0", ""},
        {"2D point", 1, 7, 0, 1, "点  x=Y, y=Z", ""},
        {"2D polar point", 1, 7, 3, 2, "点  a=Y, r=Z", ""},
        {"2D point animation", 1, 8, 0, 1, "点动画  x=Y, y=Z", ""},
        {"2D polar point animation", 1, 8, 0, 2, "点动画  a=Y, r=Z", ""},
        {"point with a 3D coordinate type in 2D", 1, 7, 0, 3, "图形 9", ""},
        {"ODE", 1, 36, 0, 0, "常微分方程 dy/dx=Z", ""},
        {"limit", 1, 37, 2, 1, "极限 Z", ""},
        {"series", 1, 38, 2, 1, "级数 Z", ""},
        {"strip", 2, 3, 2, 1, "二维半带形图  y=Z", ""},
        {"strip polar", 2, 3, 2, 2, "二维半带形图  r=Z", ""},
        {"strip animation", 2, 10, 2, 1, "二维半带形图动画  y=Z", ""},
        {"strip polar animation", 2, 10, 2, 2, "二维半带形图动画  r=Z", ""},
        {"parametric strip", 2, 3, 3, 1, "二维半带形图  x=Y, y=Z", ""},
        {"parametric polar strip", 2, 3, 3, 2, "二维半带形图  a=Y, r=Z", ""},
        {"parametric strip animation", 2, 10, 3, 1, "二维半带形图动画  x=Y,y=Z", ""},
        {"parametric polar strip animation", 2, 10, 3, 2, "二维半带形图动画  a=Y, r=Z", ""},
        {"2.5D point", 2, 7, 0, 1, "点  x=Y, y=Z", ""},
        {"2.5D polar point animation", 2, 8, 0, 2, "点动画  a=Y, r=Z", ""},
        {"2D curve in a 2.5D document", 2, 0, 2, 1, "图形 9", ""},
        {"3D implicit curve", 3, 1, 1, 3, "三维曲面  X=0", ""},
        {"3D implicit surface animation", 3, 12, 1, 5, "三维曲面  X=0", ""},
        {"revolution implicit", 3, 21, 1, 1, "三维曲面  X=0", ""},
        {"explicit 2D Cartesian in 3D", 3, 2, 2, 1, "旋转曲面  y=Z", ""},
        {"revolution explicit", 3, 22, 2, 1, "旋转曲面  y=Z", ""},
        {"3D curve explicit", 3, 1, 2, 3, "三维曲线  z=Z", ""},
        {"surface explicit cylindrical", 3, 2, 2, 4, "三维曲面  z=Z", ""},
        {"curve animation spherical", 3, 11, 2, 5, "三维曲线动画  r=Z", ""},
        {"surface animation explicit", 3, 12, 2, 3, "三维曲面动画  z=Z", ""},
        {"revolution parametric", 3, 21, 3, 1, "旋转曲面  y=Z", "旋转曲面  x=Y, y=Z"},
        {"surface parametric 2D Cartesian", 3, 2, 3, 1, "旋转曲面  y=Z", "旋转曲面  x=Y, y=Z"},
        {"revolution parametric polar", 3, 22, 3, 2, "旋转曲面  a=Y, r=Z", ""},
        {"surface parametric", 3, 2, 3, 3, "三维曲面  x=X,y=Y,z=Z", ""},
        {"curve parametric cylindrical", 3, 1, 3, 4, "三维曲线  a=X,r=Y,z=Z", ""},
        {"surface animation parametric spherical", 3, 12, 3, 5, "三维曲面动画  a=X,b=Y,r=Z", ""},
        {"explicit polar 3D surface has no row", 3, 2, 2, 2, "图形 9", ""},
        {"revolution explicit cylindrical has no word", 3, 21, 2, 4, "图形 9", ""},
        {"3D point", 3, 7, 0, 3, "点  x=X, y=Y, z=Z", ""},
        {"3D point cylindrical", 3, 7, 0, 4, "点  a=X, r=Y, z=Z", ""},
        {"3D point spherical", 3, 7, 0, 5, "点  a=X, b=Y, r=Z", ""},
        {"3D point animation", 3, 8, 0, 3, "点动画  x=X, y=Y, z=Z", ""},
        {"3D point animation cylindrical", 3, 8, 0, 4, "点动画  a=X, r=Y, z=Z", ""},
        {"3D point animation spherical", 3, 8, 0, 5, "点动画  a=X, b=Y, r=Z", ""},
        {"vector", 3, 31, 0, 0, "向量 ", ""},
        {"vector operation", 3, 32, 0, 0, "向量运算 ", ""},
        {"extrusion XY", 3, 45, 2, 1, "拉伸曲面  x=Y, y=Z", "", 0},
        {"extrusion XZ", 3, 45, 2, 1, "拉伸曲面  x=Y, z=Z", "", 1},
        {"extrusion YZ", 3, 45, 0, 1, "拉伸曲面  y=Y, z=Z", "", 2},
        {"extrusion polar", 3, 45, 2, 2, "拉伸曲面  a=Y, r=Z", "", 2},
        {"extrusion in an unknown plane", 3, 45, 2, 1, "图形 9", "", 5},
        {"double integral", 3, 46, 0, 1, "二重积分  f(x,y)=Z, 0<x<1.5, a1<y<b1", "", 0, 0},
        {"double integral polar", 3, 46, 0, 2, "二重积分  f(a,u)=Z, 0<a<1.5, a1<r<b1", "", 0, 0},
        {"double integral turned", 3, 46, 0, 1, "二重积分  f(x,y)=Z, a1<x<b1, 0<y<2", "", 0, 1},
        {"double integral turned polar", 3, 46, 0, 2, "二重积分  f(a,u)=Z, a1<a<b1, 0<r<2", "", 0, 1},
        {"triple integral", 3, 47, 0, 3, "三重积分的值域  0<x<1.5, a1<y<b1, a2<z<b2", ""},
        {"triple integral cylindrical", 3, 47, 0, 4, "三重积分的值域  0<a<1.5, a1<r<b1, a2<z<b2", ""},
        {"triple integral spherical", 3, 47, 0, 5, "三重积分的值域  0<a<1.5, a1<b<b1, a2<r<b2", ""},
        {"colour map", 7, 13, 0, 2, "色谱图  x=X, y=Y, z=Z", ""},
        {"contour", 7, 14, 2, 3, "等值线图 Plot  x=X, y=Y, z=Z", ""},
        {"vector field", 7, 15, 0, 0, "矢量图  x=X, y=Y, z=Z", ""},
        {"surface in a special document", 7, 2, 2, 3, "图形 9", ""},
        {"unknown document kind", 0, 0, 2, 1, "图形 9", ""},
    };
    for (const CaptionRow& row : rows) {
        // A new graph for each row, so a field that fill does not set keeps its default and
        // nothing carries over from the row before.
        Graph g;
        fill(g, row);
        EXPECT_EQ(graphCaption(g, row.kind, CaptionSource::DocumentFile), row.file) << row.name;
        // An empty clipboard text stands for the file caption, so only rows where the two sources
        // differ spell out both, such as the step and stem graph with "阶梯图和火柴杆图" from a file and
        // "Step & Stem" when pasted.
        const std::string pasted = row.clipboard.empty() ? row.file : row.clipboard;
        EXPECT_EQ(graphCaption(g, row.kind, CaptionSource::Clipboard), pasted) << row.name;
    }
}

TEST(GraphCaption, EmptyPiecesAddNothingAndNumbersUseAPoint) {
    Graph g;
    // No name is set, so the expected caption stops after the prefix and keeps its trailing space.
    g.GraphType = 4;
    EXPECT_EQ(graphCaption(g, 1, CaptionSource::DocumentFile), "二维表数据图形: ");
    g.GraphType = 46;
    g.CoordType = 1;
    g.ExpressZ = "x*y";
    // -0.25 is written plainly, while 12345678 has more than seven significant digits and comes
    // out in exponent form, rounded from 1.2345678 to 1.234568E+07.
    g.MinV = -0.25f;
    g.MaxV = 12345678.0f;
    // An empty lower bound leaves nothing before its sign, hence "<y<x": the comma and both signs
    // stay.
    g.IntExpMin1 = "";
    g.IntExpMax1 = "x";
    EXPECT_EQ(graphCaption(g, 3, CaptionSource::DocumentFile),
              "二重积分  f(x,y)=x*y, -0.25<x<1.234568E+07, <y<x");
}

}  // namespace
}  // namespace document
