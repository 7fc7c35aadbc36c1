// The numbers of the result box against exact values, or the words that say there is none: slopes,
// curvatures and arc lengths of curves whose derivatives divide by a small number, areas between
// curves whose midpoint between intersections has no value, the curvature where a parametric
// curve runs vertically, and positions where the curve or its derivative has no value.
#include <functional>

#include "draw_fixture.h"

// Named apart: the test files are compiled in batches, where their own helpers would meet.
namespace result_values {
namespace {

// One expected result line: a pattern whose "#" stand for the values, each to `relative` of its
// size (absolute `absolute` for values near 0).
struct Line {
    const char* pattern;
    std::vector<double> values;
    double relative = 1e-6;
    double absolute = 1e-6;
};

struct Case {
    const char* name;
    std::function<std::shared_ptr<Graph>()> make;
    std::vector<Line> lines;  // after the header line
};

class ResultValuesTest : public DrawTest {};

std::shared_ptr<Graph> parametricCurve(const char* x, const char* y, float from, float to, int32_t steps) {
    auto g = explicitCurve(y, from, to, steps);
    g->FunForm = 3;
    g->ExpressY = x;
    g->ExpressX = "u";
    return g;
}

std::shared_ptr<Graph> tangentAt(std::shared_ptr<Graph> g, float p) {
    g->ShowQie = true;
    g->QieNum = 1;
    g->QieX.set(1, p);
    return g;
}

std::shared_ptr<Graph> curvatureAt(std::shared_ptr<Graph> g, float p) {
    g->ShowCurv = true;
    g->CurvNum = 1;
    g->CurvX.set(1, p);
    return g;
}

std::shared_ptr<Graph> arcLength(std::shared_ptr<Graph> g, float from, float to) {
    g->ShowLen = true;
    g->LenFrom = from;
    g->LenTo = to;
    return g;
}

TEST_F(ResultValuesTest, ExactValuesOrWordsForNone) {
    // Exact values (mpmath): the arc length of x^2/0.0005 over 0..0.1, the intersections of
    // sin(x)/x with 0.5 and the area between them, the area between sin(x)/x and 0.2.
    const double arc = 20.000898076563617, cut = 1.8954942670339809, area = 1.2155594009478096;
    const double cut2 = 2.5957390796497993, area2 = 2.5607962749383925;
    const std::vector<Case> cases = {
        {"x^2/0.0005: the minimum, and the tangent at 0.1 with slope 400",
         [] {
             auto g = tangentAt(explicitCurve("x^2/0.0005", -1, 1, 201), 0.1f);
             g->ShowMin = true;
             return g;
         },
         {{"    极小值点: x=#, y=#", {0, 0}},
          {"", {}},
          {"    切点位置: x=#, y=#", {0.1, 20}},
          {"      斜率: #", {400}},
          {"", {}}}},
        {"x^2/0.0005: the arc length over 0..0.1",
         [] { return arcLength(explicitCurve("x^2/0.0005", -1, 1, 201), 0, 0.1f); },
         {{"    曲线的弧长  从 0 到 #  长度为 #", {0.1, arc}}, {"", {}}}},
        {"x^3/0.02: the inflection at 0",
         [] {
             auto g = explicitCurve("x^3/0.02", -1, 1, 201);
             g->ShowGuai = true;
             return g;
         },
         {{"    拐点: x=#, y=#", {0, 0}}, {"", {}}}},
        {"100 exp(-x^2/0.01): the circle of curvature at the peak",
         [] { return curvatureAt(explicitCurve("100*exp(-x^2/0.01)", -1, 1, 200), 0); },
         {{"    曲率圆：", {}},
          {"      位置: x=#, y=#", {0, 100}},
          {"        曲率: #", {20000}},
          {"        曲率圆的半径: #", {5e-5}, 1e-6, 0},
          {"        曲率圆的圆心: x=#, y=#", {0, 99.99995}}}},
        {"ellipse 3 cos u, sin u: the circle of curvature where x' = 0",
         [] { return curvatureAt(parametricCurve("3*cos(u)", "sin(u)", 0, 6.283185f, 100), 0); },
         {{"    曲率圆：", {}},
          {"      位置: x=#, y=#", {3, 0}},
          {"        曲率: #", {3}},
          {"        曲率圆的半径: #", {1.0 / 3}},
          {"        曲率圆的圆心: x=#, y=#", {8.0 / 3, 0}}}},
        {"u^2, u^3: no circle at the cusp, where x' = y' = 0",
         [] { return curvatureAt(parametricCurve("u^2", "u^3", -1, 1, 100), 0); },
         {{"    曲率圆：", {}}, {"      位置: x=#, y=#  此处曲率不存在（x'=y'=0）", {0, 0}}}},
        {"x^(1/3) at 0: the point, without a derivative",
         [] { return curvatureAt(tangentAt(explicitCurve("x^(1/3)", -1, 1, 100), 0), 0); },
         {{"    切点位置: x=#, y=#", {0, 0}},
          {"      斜率: 此处导数不存在", {}},
          {"", {}},
          {"    曲率圆：", {}},
          {"      位置: x=#, y=#  此处导数不存在", {0, 0}}}},
        {"sqr(x) at -1: no point",
         [] { return tangentAt(explicitCurve("sqr(x)", 0, 1, 100), -1); },
         {{"    切点位置: x=#, y=不存在", {-1}}, {"", {}}}},
        {"sqr(x) over -1..1: the arc length of the half where the curve has values",
         [] { return arcLength(explicitCurve("sqr(x)", 0, 1, 100), -1, 1); },
         {{"    曲线的弧长  从 # 到 #  长度为 #", {-1, 1, 1.4789428575445974}}, {"", {}}}},
        {"0.5 and sin(x)/x: the area between the intersections is positive",
         [] { return intersection("0.5", "sin(x)/x", -3, 3, 200); },
         {{"函数2 y=sin(x)/x", {}},
          {"    交点: x=#,y=#", {-cut, 0.5}},
          {"    交点: x=#,y=#", {cut, 0.5}},
          {"    相交区域的面积为 #", {area}},
          {"", {}}}},
        {"sin(x)/x and 0.2",
         [] { return intersection("sin(x)/x", "0.2", -6, 6, 200); },
         {{"函数2 y=0.2", {}},
          {"    交点: x=#,y=#", {-cut2, 0.2}},
          {"    交点: x=#,y=#", {cut2, 0.2}},
          {"    相交区域的面积为 #", {area2}},
          {"", {}}}},
        // Isolated points without a value are skipped: the hole of sin(x)/x at 0 and of
        // (x^2-1)/(x-1) at 1 (2 Si(pi) and 4).
        {"sin(x)/x over -pi..pi",
         [] { return integral("sin(x)/x", -3.1415927f, 3.1415927f); },
         {{"    积分 从 # 到 #", {-3.1415927, 3.1415927}}, {"    面积为 #", {3.7038741039921861}}, {"", {}}}},
        {"(x^2-1)/(x-1) over 0..2",
         [] { return integral("(x^2-1)/(x-1)", 0, 2); },
         {{"    积分 从 0 到 2", {}}, {"    面积为 #", {4}}, {"", {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResultBox().setText("");
        auto g = c.make();
        const std::vector<std::string> out = drawn(*g);
        ASSERT_EQ(out.size(), c.lines.size() + 1) << testing::PrintToString(out);
        for (size_t k = 0; k < c.lines.size(); ++k)
            expectLine(out[k + 1], c.lines[k].pattern, c.lines[k].values, c.lines[k].relative,
                       c.lines[k].absolute);
        // The marker of a missing value never shows as a number.
        EXPECT_EQ(ResultBox().text().find("0.12345"), std::string::npos);
    }
    EXPECT_TRUE(messages.messages().empty());
}

}  // namespace
}  // namespace result_values
