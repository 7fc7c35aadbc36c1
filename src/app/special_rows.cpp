// The list rows of the graphs that the Draw commands of the special families create.
#include "app/special_graph_commands.h"
#include "document/captions.h"
#include "expr/number_text.h"
#include "model/graph.h"

namespace app {

namespace {

// Only FunForm 2 is written as an equation. The other forms take document::fallbackCaption, and
// the family word is then not put in front. With the step family and ExpressZ "sin(x)" the row
// reads "阶梯图  y=sin(x)".
std::string explicitRow(const Graph& g, const char* family) {
    if (g.FunForm != 2) return document::fallbackCaption(g);
    return std::string(family) + "y=" + g.ExpressZ;
}

// A point's row after its family word: plane documents show ExpressY and ExpressZ, 3D documents
// all three expressions, each with the letters of the point's coordinate kind.
std::string pointCoordinates(const Graph& g, int32_t documentKind) {
    if (documentKind == 3) {
        // CoordType 4 and 5 have their own letters here; every other value falls to x, y, z.
        switch (g.CoordType) {
            case 4: return "a=" + g.ExpressX + ", r=" + g.ExpressY + ", z=" + g.ExpressZ;
            case 5: return "a=" + g.ExpressX + ", b=" + g.ExpressY + ", r=" + g.ExpressZ;
            default: return "x=" + g.ExpressX + ", y=" + g.ExpressY + ", z=" + g.ExpressZ;
        }
    }
    // Outside 3D documents ExpressX is left out of the row, and any CoordType but 2 is shown as x
    // and y.
    if (g.CoordType == 2) return "a=" + g.ExpressY + ", r=" + g.ExpressZ;
    return "x=" + g.ExpressY + ", y=" + g.ExpressZ;
}

// The caller's separator goes between the three parts, so "," gives "x=1,y=2,z=3" and ", " gives
// the same row with spaces.
std::string fieldRow(const Graph& g, const char* family, const char* separator) {
    return std::string(family) + "x=" + g.ExpressX + separator + "y=" + g.ExpressY + separator +
           "z=" + g.ExpressZ;
}

// The profile of a surface of revolution or extrusion: the plane's letters in Cartesian
// coordinates, "a" and "r" in polar ones.
std::string profileRow(const Graph& g, const char* family) {
    // The plane must be 0 to 2 because it indexes the letter table below. A graph that fails any
    // of these checks gets an empty row, without even the family word.
    if (g.FunForm != 3 || g.CoordPlane < 0 || g.CoordPlane > 2 || (g.CoordType != 1 && g.CoordType != 2))
        return "";
    static const char* const letters[3][2] = {{"x=", ", y="}, {"x=", ", z="}, {"y=", ", z="}};
    // A null pair stands for polar coordinates, where the letters are the same for each plane.
    const char* const* pair = g.CoordType == 2 ? nullptr : letters[g.CoordPlane];
    const std::string first = pair ? pair[0] : "a=";
    const std::string second = pair ? pair[1] : ", r=";
    // The profile is held in ExpressY and ExpressZ whatever the plane: in Cartesian plane 1, "t"
    // and "t^2" become "x=t, z=t^2".
    return std::string(family) + first + g.ExpressY + second + g.ExpressZ;
}

}  // namespace

std::string pointRowText(const Graph& g, int32_t documentKind) {
    return "点  " + pointCoordinates(g, documentKind);
}

std::string pointAnimationRowText(const Graph& g, int32_t documentKind) {
    return "点动画   " + pointCoordinates(g, documentKind);
}

std::string table2DRowText(const Graph& g, int32_t) {
    return "二维表数据图形  " + g.NameS;
}

std::string table25DRowText(const Graph& g, int32_t) {
    return "二维半表数据图形  " + g.NameS;
}

std::string table3DRowText(const Graph& g, int32_t) {
    return "三维表数据图形  " + g.NameS;
}

std::string stepRowText(const Graph& g, int32_t) {
    return explicitRow(g, "阶梯图  ");
}

std::string stemRowText(const Graph& g, int32_t) {
    return explicitRow(g, "火柴杆图  ");
}

// The stem row needs ShowStem set and ShowStep clear; with both set or both clear the step row is
// used.
std::string stepStemEditRowText(const Graph& g, int32_t kind) {
    return g.ShowStem && !g.ShowStep ? stemRowText(g, kind) : stepRowText(g, kind);
}

std::string doubleIntegralRowText(const Graph& g, int32_t) {
    if (g.FunForm != 2 || (g.CoordDir != 0 && g.CoordDir != 1) || (g.CoordType != 1 && g.CoordType != 2))
        return "";
    const bool polar = g.CoordType == 2;
    const std::string head = polar ? "二重积分  f(a,u)=" : "二重积分  f(x,y)=";
    const std::string first = polar ? "<a<" : "<x<";
    const std::string second = polar ? "<r<" : "<y<";
    // CoordDir 0 bounds the first variable by the numbers MinV and MaxV and the second by
    // expressions. With integrand "x*y", numbers 0 and 1 and expressions "0" and "x", the row ends
    // in "f(x,y)=x*y, 0<x<1, 0<y<x".
    if (g.CoordDir == 0)
        return head + g.ExpressZ + ", " + formatNumber(g.MinV) + first + formatNumber(g.MaxV) + ", " +
               g.IntExpMin1 + second + g.IntExpMax1;
    // CoordDir 1 swaps the roles: the expressions bound the first variable, and the numbers MinU
    // and MaxU the second. The first variable still comes first in the text.
    return head + g.ExpressZ + ", " + g.IntExpMin1 + first + g.IntExpMax1 + ", " + formatNumber(g.MinU) +
           second + formatNumber(g.MaxU);
}

std::string tripleIntegralRowText(const Graph& g, int32_t) {
    if (g.FunForm != 2 || g.CoordType < 3 || g.CoordType > 5) return "";
    static const char* const signs[3][3] = {
        {"<x<", "<y<", "<z<"}, {"<a<", "<r<", "<z<"}, {"<a<", "<b<", "<r<"}};
    // The check above keeps CoordType within 3 to 5, so the row index runs from 0 to 2; type 5,
    // for example, picks the letters a, b, r.
    const char* const* s = signs[g.CoordType - 3];
    // Only the outermost range is numeric; the two inner ones are copied as expression text.
    return "三重积分的值域  " + formatNumber(g.MinV) + s[0] + formatNumber(g.MaxV) + ", " + g.IntExpMin1 +
           s[1] + g.IntExpMax1 + ", " + g.IntExpMin2 + s[2] + g.IntExpMax2;
}

std::string colorMapRowText(const Graph& g, int32_t) {
    return fieldRow(g, "色谱图  ", ", ");
}

std::string contourRowText(const Graph& g, int32_t) {
    return fieldRow(g, "等值线图  ", ",");
}

std::string vectorFieldRowText(const Graph& g, int32_t) {
    return fieldRow(g, "矢量图  ", ",");
}

// Both curves are written as y=, the first from ExpressZ and the second from Exp2, which is why
// other forms than FunForm 2 take the fallback caption.
std::string intersectionRowText(const Graph& g, int32_t) {
    if (g.FunForm != 2) return document::fallbackCaption(g);
    return "曲线相交  y=" + g.ExpressZ + ", y=" + g.Exp2;
}

std::string revolutionRowText(const Graph& g, int32_t) {
    return profileRow(g, "旋转曲面  ");
}

std::string extrusionRowText(const Graph& g, int32_t) {
    return profileRow(g, "拉伸曲面  ");
}

std::string vectorRowText(const Graph&, int32_t) {
    return "向量";
}

std::string vectorOperationRowText(const Graph&, int32_t) {
    return "向量运算";
}

std::string limitRowText(const Graph& g, int32_t) {
    return explicitRow(g, "极限  ");
}

std::string seriesRowText(const Graph& g, int32_t) {
    return explicitRow(g, "级数  ");
}

// ExpressZ is taken as the right-hand side without looking at FunForm.
std::string odeRowText(const Graph& g, int32_t) {
    return "常微分方程  dy/dx=" + g.ExpressZ;
}

}  // namespace app
