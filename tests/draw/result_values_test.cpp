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

// The tangent, normal and curvature lines print the formula's own values in double, pi as π, at
// the position the graph stores (a float), each to its seventh digit, exactly as mpmath rounds them
// (the 32-bit evaluator printed y=3.574431 and the slope 7.486271 for x^pi at 1.5). A value that is 0
// within the rounding of double prints 0, and a denominator that is 0 within it keeps a tangent
// vertical: r = 1/cos(a) is the line x = 1.
TEST_F(ResultValuesTest, TangentsNormalsAndCurvatureInDouble) {
    const auto normalAt = [](std::shared_ptr<Graph> g, float p) {
        g->ShowNml = true;
        g->NmlNum = 1;
        g->NmlX.set(1, p);
        return g;
    };
    const auto all = [&](std::shared_ptr<Graph> g, float p) {
        return curvatureAt(normalAt(tangentAt(g, p), p), p);
    };
    const auto polar = [](std::shared_ptr<Graph> g) {
        g->CoordType = 2;
        return g;
    };
    struct Row {
        const char* name;
        std::function<std::shared_ptr<Graph>()> make;
        std::vector<std::string> lines;  // after the header line
    };
    const std::vector<Row> rows = {
        {"y = x^pi at 1.5",
         [&] { return all(explicitCurve("x^pi", 0, 2, 20), 1.5f); },
         {"    切点位置: x=1.5, y=3.574432", "      斜率: 7.486272", "",
          "    与法线相交位置: x=1.5, y=3.574432", "      斜率: -0.1335778", "", "    曲率圆：",
          "      位置: x=1.5, y=3.574432", "        曲率: 0.02480808", "        曲率圆的半径: 40.30945",
          "        曲率圆的圆心: x=-38.45457, y=8.911476"}},
        {"r = a^pi at 2",
         [&] { return all(polar(explicitCurve("a^pi", 0, 3, 100)), 2); },
         {"    切点位置: a=2, r=8.824978", "      斜率: -0.6475928", "",
          "    与法线相交位置: a=2, r=8.824978", "      斜率: 1.54418", "", "    曲率圆：",
          "      位置: x=-3.672487, y=8.02453", "        曲率: 0.07463717", "        曲率圆的半径: 13.39815",
          "        曲率圆的圆心: x=-10.95528, y=-3.221418"}},
        {"x = u^pi, y = sin(pi u) at 1.3",
         [&] { return all(parametricCurve("u^pi", "sin(pi*u)", 0, 2, 100), 1.3f); },
         {"      斜率: -0.3351186", "", "      斜率: 2.984018", "", "    曲率圆：",
          "      位置: x=2.280151, y=-0.8090169", "        曲率: 0.3095778", "        曲率圆的半径: 3.230206",
          "        曲率圆的圆心: x=3.306551, y=2.253781"}},
        // The circle of a parametric polar curve reads a(u) and r(u) as Cartesian components.
        {"a = u^2, r = pi+u at 0.7",
         [&] { return curvatureAt(tangentAt(polar(parametricCurve("u^2", "pi+u", 0, 2, 100)), 0.7f), 0.7f); },
         {"      斜率: -3.16352", "", "    曲率圆：", "      位置: x=0.49, y=3.841593",
          "        曲率: 0.3927285", "        曲率圆的半径: 2.546288",
          "        曲率圆的圆心: x=1.97, y=1.769593"}},
        {"r = 1/cos(a) at 0.5: vertical, its normal horizontal",
         [&] { return normalAt(tangentAt(polar(explicitCurve("1/cos(a)", -1.2f, 1.2f, 240)), 0.5f), 0.5f); },
         {"    切点位置: a=0.5, r=1.139494", "      斜率: 不存在（切线垂直于x轴）", "",
          "    与法线相交位置: a=0.5, r=1.139494", "      斜率: 0", ""}},
        {"r = exp(0.2 a) at 0: the centre's x is 0",
         [&] { return curvatureAt(polar(explicitCurve("exp(0.2*a)", -3, 9, 400)), 0); },
         {"    曲率圆：", "      位置: x=1, y=0", "        曲率: 0.9805807", "        曲率圆的半径: 1.019804",
          "        曲率圆的圆心: x=0, y=0.2"}},
        {"y = x^3 at 0: a straight point",
         [&] { return all(explicitCurve("x^3", -1, 1, 100), 0); },
         {"    切点位置: x=0, y=0", "      斜率: 0", "", "    与法线相交位置: x=0, y=0", "      斜率: -1E+07",
          "", "    曲率圆：", "      位置: x=0, y=0", "        曲率: 0.0001", "        曲率圆的半径: 10000",
          "        曲率圆的圆心: x=0, y=10000"}},
        // Where double cancels (1 - 1, x - sin x), its rounding leaves the last digits in doubt and
        // 50 digits decide them: double printed the centre's y -2.620892E-11 here, and for x - sin x
        // the value 1.666673E-16 and the centre's x 4.999999E-06 (mpmath: 1.66666654E-16 and
        // 4.999999874E-06).
        {"y = sin(x) at 1.5708: the centre's y cancels 1 - 1",
         [&] { return all(explicitCurve("sin(x)", 0, 3.1416f, 200), 1.5708f); },
         {"    切点位置: x=1.5708, y=1", "      斜率: -3.61999E-06", "", "    与法线相交位置: x=1.5708, y=1",
          "      斜率: 276243.9", "", "    曲率圆：", "      位置: x=1.5708, y=1", "        曲率: 1",
          "        曲率圆的半径: 1", "        曲率圆的圆心: x=1.570796, y=-2.620866E-11"}},
        {"y = x - sin(x) at 0.00001: the value, the slope and the centre's x cancel",
         [&] { return all(explicitCurve("x-sin(x)", -1, 1, 200), 0.00001f); },
         {"    切点位置: x=1E-05, y=1.666667E-16", "      斜率: 5E-11", "",
          "    与法线相交位置: x=1E-05, y=1.666667E-16", "      斜率: -2E+10", "", "    曲率圆：",
          "      位置: x=1E-05, y=1.666667E-16", "        曲率: 1E-05", "        曲率圆的半径: 100000",
          "        曲率圆的圆心: x=5E-06, y=100000"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ResultBox().setText("");
        auto g = row.make();
        const std::vector<std::string> out = drawn(*g);
        ASSERT_FALSE(out.empty());
        EXPECT_EQ(std::vector<std::string>(out.begin() + 1, out.end()), row.lines);
    }

    EXPECT_TRUE(messages.messages().empty());
}

}  // namespace
}  // namespace result_values
