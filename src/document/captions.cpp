/*
 * Picks a graph's list caption from tables of rules, one table per supported document kind. A rule
 * names the graph types, formula forms and coordinate types it covers and carries a function that
 * builds the text; the first rule that fits wins. Table graphs are answered before the search, and
 * a graph no rule fits gets the fallback text. The tables are function-local statics, built on
 * first use and then kept.
 */
#include "document/captions.h"

#include <functional>
#include <vector>

#include "document/number_text.h"
#include "expr/number_text.h"
#include "model/graph.h"

namespace document {

namespace {

using Builder = std::function<std::string(const Graph&)>;

// One caption rule: the values it applies to (empty lists mean "any") and how the text is built.
struct CaptionRule {
    std::vector<int32_t> graphTypes;
    std::vector<int32_t> funForms;
    std::vector<int32_t> coordTypes;
    Builder build;
    // Extra test, run only after the three lists match; left null when the lists alone decide.
    std::function<bool(const Graph&, CaptionSource)> when = nullptr;
};

// The empty list is accepted before the search, so a point row such as {7}, {}, {1} fits whatever
// FunForm holds, while a list {1, 2} refuses 3.
bool among(const std::vector<int32_t>& values, int32_t value) {
    if (values.empty()) return true;
    for (int32_t v : values)
        if (v == value) return true;
    return false;
}

// The number pieces, as the program shows numbers ("." as the decimal separator whatever the locale).
std::string num(float value) {
    return formatNumber(value);
}

// Builders for the recurring shapes: literal + X/Y/Z pieces.
Builder z(std::string head, std::string tail = "") {
    // The pieces are captured by value because the builder stays in a static table long after this
    // call returns. With the head "二维曲线  ", the tail "=0" and ExpressZ "x+y" it gives "二维曲线
    // x+y=0".
    return [head, tail](const Graph& g) { return head + g.ExpressZ + tail; };
}
Builder yz(std::string head, std::string middle) {
    return [head, middle](const Graph& g) { return head + g.ExpressY + middle + g.ExpressZ; };
}
// The pieces come in the fixed order ExpressX, ExpressY, ExpressZ; a row only chooses the words
// around them.
Builder xyz(std::string head, std::string first, std::string second) {
    return [head, first, second](const Graph& g) {
        return head + g.ExpressX + first + g.ExpressY + second + g.ExpressZ;
    };
}

// This and fromClipboard ignore the graph but keep the signature of CaptionRule::when, so a row
// can name them directly.
bool fromFile(const Graph&, CaptionSource s) {
    return s == CaptionSource::DocumentFile;
}
bool fromClipboard(const Graph&, CaptionSource s) {
    return s == CaptionSource::Clipboard;
}

// Type 23 is split by its two flags: with both set the wording depends on the source, with one set
// it names that one, and with neither set no row fits and the fallback is used.
const std::vector<CaptionRule>& rules2D() {
    static const std::vector<CaptionRule> rules = {
        {{0}, {1}, {1, 2}, z("二维曲线  ", "=0")},
        {{9}, {1}, {1, 2}, z("二维曲线动画  ", "=0")},
        {{0}, {2}, {1}, z("二维曲线  y=")},
        {{0}, {2}, {2}, z("二维曲线  r=")},
        {{9}, {2}, {1}, z("二维曲线动画  y=")},
        {{9}, {2}, {2}, z("二维曲线动画  r=")},
        {{20}, {2}, {1}, [](const Graph& g) { return "曲线相交  y=" + g.ExpressZ + ", y=" + g.Exp2; }},
        {{23},
         {2},
         {1},
         z("阶梯图和火柴杆图  y="),
         [](const Graph& g, CaptionSource s) { return g.ShowStep && g.ShowStem && fromFile(g, s); }},
        {{23},
         {2},
         {1},
         z("Step & Stem  y="),
         [](const Graph& g, CaptionSource s) { return g.ShowStep && g.ShowStem && fromClipboard(g, s); }},
        {{23},
         {2},
         {1},
         z("阶梯图  y="),
         [](const Graph& g, CaptionSource) { return g.ShowStep && !g.ShowStem; }},
        {{23},
         {2},
         {1},
         z("火柴杆图  y="),
         [](const Graph& g, CaptionSource) { return !g.ShowStep && g.ShowStem; }},
        {{0}, {3}, {1}, yz("二维曲线  x=", ",y=")},
        {{0}, {3}, {2}, yz("二维曲线  a=", ",r=")},
        {{9}, {3}, {1}, yz("二维曲线动画  x=", ",y=")},
        {{9}, {3}, {2}, yz("二维曲线动画  a=", ",r=")},
        {{0}, {4}, {1, 2}, z("二维不等式  ", "<=0")},
        {{9}, {4}, {1, 2}, z("二维不等式动画  ", "<=0")},
        {{7}, {}, {1}, yz("点  x=", ", y=")},
        {{7}, {}, {2}, yz("点  a=", ", r=")},
        {{8}, {}, {1}, yz("点动画  x=", ", y=")},
        {{8}, {}, {2}, yz("点动画  a=", ", r=")},
        {{36}, {}, {}, z("常微分方程 dy/dx=")},
        {{37}, {}, {}, z("极限 ")},
        {{38}, {}, {}, z("级数 ")},
    };
    return rules;
}

// The point rows for types 7 and 8 are repeated here because a search looks only into the table of
// its own document kind.
const std::vector<CaptionRule>& rules25D() {
    static const std::vector<CaptionRule> rules = {
        {{3}, {2}, {1}, z("二维半带形图  y=")},
        {{3}, {2}, {2}, z("二维半带形图  r=")},
        {{10}, {2}, {1}, z("二维半带形图动画  y=")},
        {{10}, {2}, {2}, z("二维半带形图动画  r=")},
        {{3}, {3}, {1}, yz("二维半带形图  x=", ", y=")},
        {{3}, {3}, {2}, yz("二维半带形图  a=", ", r=")},
        {{10}, {3}, {1}, yz("二维半带形图动画  x=", ",y=")},
        {{10}, {3}, {2}, yz("二维半带形图动画  a=", ", r=")},
        {{7}, {}, {1}, yz("点  x=", ", y=")},
        {{7}, {}, {2}, yz("点  a=", ", r=")},
        {{8}, {}, {1}, yz("点动画  x=", ", y=")},
        {{8}, {}, {2}, yz("点动画  a=", ", r=")},
    };
    return rules;
}

// The family word of the 3D curve and surface rows.
std::string familyWord(int32_t graphType) {
    // The words end in their own two blanks, so the formula can be appended directly. Another type
    // gives an empty word, which is why the rows using w list only 1, 2, 11 and 12.
    switch (graphType) {
        case 1: return "三维曲线  ";
        case 2: return "三维曲面  ";
        case 11: return "三维曲线动画  ";
        case 12: return "三维曲面动画  ";
        default: return {};
    }
}

// The family word is looked up when the caption is built, not when the table is, so one row serves
// four graph types. GraphType 11 with FunForm 2, CoordType 5 and ExpressZ "2" gives "三维曲线动画  r=2".
Builder w(std::function<std::string(const Graph&)> rest) {
    return [rest](const Graph& g) { return familyWord(g.GraphType) + rest(g); };
}

std::string doubleIntegral(const Graph& g) {
    const bool polar = g.CoordType == 2;
    const std::string head = polar ? "二重积分  f(a,u)=" : "二重积分  f(x,y)=";
    const std::string first = polar ? "a" : "x";
    const std::string second = polar ? "r" : "y";
    // CoordDir decides which variable has numeric limits. At 0 the first variable runs between the
    // numbers MinV and MaxV and the second between expressions: IntExpMin1 "0" and IntExpMax1 "x"
    // read "0<y<x" when not polar.
    if (g.CoordDir == 0)
        return head + g.ExpressZ + ", " + num(g.MinV) + "<" + first + "<" + num(g.MaxV) + ", " +
               g.IntExpMin1 + "<" + second + "<" + g.IntExpMax1;
    // Here the roles are swapped: the expressions bound the first variable and the numbers MinU
    // and MaxU the second. The rule's condition lets only CoordDir 1 get this far.
    return head + g.ExpressZ + ", " + g.IntExpMin1 + "<" + first + "<" + g.IntExpMax1 + ", " + num(g.MinU) +
           "<" + second + "<" + num(g.MaxU);
}

// The first variable has numeric limits and the other two have expressions, in the order a, b, c.
// The row supplies the names that suit its coordinate type; the text holds the region only, not a
// formula from the graph.
std::string tripleIntegral(const Graph& g, const char* a, const char* b, const char* c) {
    return "三重积分的值域  " + num(g.MinV) + "<" + a + "<" + num(g.MaxV) + ", " + g.IntExpMin1 + "<" + b +
           "<" + g.IntExpMax1 + ", " + g.IntExpMin2 + "<" + c + "<" + g.IntExpMax2;
}

std::string extrusion(const Graph& g) {
    if (g.CoordType == 2) return "拉伸曲面  a=" + g.ExpressY + ", r=" + g.ExpressZ;
    // CoordPlane indexes both arrays unchecked and relies on the rule's condition, which admits 0
    // to 2. Plane 1 gives "x=" before ExpressY and ", z=" before ExpressZ. The condition also
    // applies to polar graphs, although their text does not use the plane.
    static const char* const firsts[] = {"x=", "x=", "y="};
    static const char* const seconds[] = {", y=", ", z=", ", z="};
    return std::string("拉伸曲面  ") + firsts[g.CoordPlane] + g.ExpressY + seconds[g.CoordPlane] + g.ExpressZ;
}

// Types 21 and 22 appear only in rows with a fixed word, since familyWord has none for them. For
// FunForm 3 with CoordType 1 the source matters: from a file only the y formula is shown, from the
// clipboard x and y.
const std::vector<CaptionRule>& rules3D() {
    static const std::vector<CaptionRule> rules = {
        {{1, 2, 11, 12, 21, 22}, {1}, {}, [](const Graph& g) { return "三维曲面  " + g.ExpressX + "=0"; }},
        {{1, 2, 11, 12, 21, 22}, {2}, {1}, z("旋转曲面  y=")},
        {{1, 2, 11, 12}, {2}, {3, 4}, w([](const Graph& g) { return "z=" + g.ExpressZ; })},
        {{1, 2, 11, 12}, {2}, {5}, w([](const Graph& g) { return "r=" + g.ExpressZ; })},
        {{1, 2, 11, 12, 21, 22}, {3}, {1}, z("旋转曲面  y="), fromFile},
        {{1, 2, 11, 12, 21, 22}, {3}, {1}, yz("旋转曲面  x=", ", y="), fromClipboard},
        {{1, 2, 11, 12, 21, 22}, {3}, {2}, yz("旋转曲面  a=", ", r=")},
        {{1, 2, 11, 12}, {3}, {3}, w([](const Graph& g) { return xyz("x=", ",y=", ",z=")(g); })},
        {{1, 2, 11, 12}, {3}, {4}, w([](const Graph& g) { return xyz("a=", ",r=", ",z=")(g); })},
        {{1, 2, 11, 12}, {3}, {5}, w([](const Graph& g) { return xyz("a=", ",b=", ",r=")(g); })},
        {{7}, {}, {3}, xyz("点  x=", ", y=", ", z=")},
        {{7}, {}, {4}, xyz("点  a=", ", r=", ", z=")},
        {{7}, {}, {5}, xyz("点  a=", ", b=", ", r=")},
        {{8}, {}, {3}, xyz("点动画  x=", ", y=", ", z=")},
        {{8}, {}, {4}, xyz("点动画  a=", ", r=", ", z=")},
        {{8}, {}, {5}, xyz("点动画  a=", ", b=", ", r=")},
        {{31}, {}, {}, [](const Graph&) { return std::string("向量 "); }},
        {{32}, {}, {}, [](const Graph&) { return std::string("向量运算 "); }},
        {{45},
         {},
         {1, 2},
         extrusion,
         [](const Graph& g, CaptionSource) { return g.CoordPlane >= 0 && g.CoordPlane <= 2; }},
        {{46},
         {},
         {1, 2},
         doubleIntegral,
         [](const Graph& g, CaptionSource) { return g.CoordDir == 0 || g.CoordDir == 1; }},
        {{47}, {}, {3}, [](const Graph& g) { return tripleIntegral(g, "x", "y", "z"); }},
        {{47}, {}, {4}, [](const Graph& g) { return tripleIntegral(g, "a", "r", "z"); }},
        {{47}, {}, {5}, [](const Graph& g) { return tripleIntegral(g, "a", "b", "r"); }},
    };
    return rules;
}

const std::vector<CaptionRule>& rulesSpecial() {
    static const std::vector<CaptionRule> rules = {
        {{13}, {}, {}, xyz("色谱图  x=", ", y=", ", z=")},
        {{14}, {}, {}, xyz("等值线图 Plot  x=", ", y=", ", z=")},
        {{15}, {}, {}, xyz("矢量图  x=", ", y=", ", z=")},
    };
    return rules;
}

const std::vector<CaptionRule>* rulesOfKind(int32_t documentKind) {
    switch (documentKind) {
        case 1: return &rules2D();
        case 2: return &rules25D();
        case 3: return &rules3D();
        case 7: return &rulesSpecial();
        // Null means there is no table for this kind; the caller then goes straight to the
        // fallback.
        default: return nullptr;
    }
}

}  // namespace

std::string fallbackCaption(const Graph& graph) {
    return "图形 " + formatLong(graph.ID);
}

std::string graphCaption(const Graph& graph, int32_t documentKind, CaptionSource source) {
    // These types are named by their table, so they are settled before the kind is looked at and
    // read the same in any document.
    switch (graph.GraphType) {
        case 4: return "二维表数据图形: " + graph.NameS;
        case 5: return "二维半表数据图形: " + graph.NameS;
        case 6: return "三维表数据图形: " + graph.NameS;
        default: break;
    }
    if (const auto* rules = rulesOfKind(documentKind)) {
        // Order matters where rows overlap, as the first fit returns. For kind 1, GraphType 0,
        // FunForm 2 and CoordType 2, the first row fails on FunForm, the second on GraphType, the
        // third on CoordType, and the fourth gives "二维曲线  r=" and ExpressZ.
        for (const CaptionRule& rule : *rules) {
            if (!among(rule.graphTypes, graph.GraphType) || !among(rule.funForms, graph.FunForm) ||
                !among(rule.coordTypes, graph.CoordType))
                continue;
            // Has to come before build, because some builders depend on the range this condition
            // checks.
            if (rule.when && !rule.when(graph, source)) continue;
            return rule.build(graph);
        }
    }
    return fallbackCaption(graph);
}

}  // namespace document
