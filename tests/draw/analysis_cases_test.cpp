// The analysis overlays against exact values, one row per case: integrals and arc lengths whose
// coarse sums agree by chance, poles (no value, no root, no segment across them), points that fall
// on a sample (listed once), parametric inflections and the curvature of a polar curve. Positions
// found between samples are checked to the precision the sampling allows.
#include <GL/gl.h>

#include <functional>

#include "draw_fixture.h"

namespace {

// The ranges take floats, while the expected values use the double 2 * kPi. The two differ by
// about 2E-7, well within the tolerance of 1e-3.
constexpr float kTwoPi = static_cast<float>(2 * kPi);

// One expected result line: a pattern whose "#" stand for the values.
struct Line {
    const char* pattern;
    // One value for each "#", in the order of the pattern.
    std::vector<double> values;
};

struct Case {
    const char* name;
    // Called inside the loop, so each graph is built only after the result box and the log have
    // been cleared.
    std::function<std::shared_ptr<Graph>()> make;
    std::vector<Line> lines;  // after the header line
    int drawnSegments = -1;   // main-curve segments drawn; -1: not checked
};

class AnalysisCasesTest : public DrawTest {};

// Changes the graph it is given and returns it, so that a row can stay one expression.
std::shared_ptr<Graph> withRoots(std::shared_ptr<Graph> g) {
    g->ShowRoot = true;
    return g;
}

TEST_F(AnalysisCasesTest, ExactValuesOrNone) {
    // The heights of x*exp(-x) at its maximum x=1 and at its inflection x=2, about 0.368 and
    // 0.271.
    const double e1 = std::exp(-1.0), e2 = 2 * std::exp(-2.0);
    // An empty pattern stands for an empty output line. Such a line closes an analysis even when
    // nothing was found, so the row for 1/(x-1) expects just that line after the header.
    const std::vector<Case> cases = {
        {"sin^2 over a period (its first two sums are both 0)",
         [] { return integral("sin(x)^2", 0, kTwoPi); },
         {{"    积分 从 0 到 #", {2 * kPi}}, {"    面积为 #", {kPi}}, {"", {}}}},
        {"x sin x over a period",
         [] { return integral("x*sin(x)", 0, kTwoPi); },
         {{"    积分 从 0 到 #", {2 * kPi}}, {"    面积为 #", {-2 * kPi}}, {"", {}}}},
        {"cos^2 over -pi..pi",
         [] { return integral("cos(x)^2", static_cast<float>(-kPi), static_cast<float>(kPi)); },
         {{"    积分 从 # 到 #", {-kPi, kPi}}, {"    面积为 #", {kPi}}, {"", {}}}},
        {"log x from 0: an integrable end point keeps its value",
         [] { return integral("log(x)", 0, 1); },
         {{"    积分 从 0 到 1", {}}, {"    面积为 #", {-1.0}}, {"", {}}}},
        {"1/x^2 across its pole: no value",
         [] { return integral("1/x^2", -1, 1); },
         {{"    积分 从 -1 到 1", {}}, {"    面积为 积分不收敛", {}}, {"", {}}}},
        {"1/x across its pole: no value although the sums cancel",
         [] { return integral("1/x", -1, 1); },
         {{"    积分 从 -1 到 1", {}}, {"    面积为 积分不收敛", {}}, {"", {}}}},
        {"arc length of sin x over a period",
         [] {
             auto g = explicitCurve("sin(x)", 0, kTwoPi, 100);
             g->ShowLen = true;
             g->LenTo = kTwoPi;
             return g;
         },
         {{"    曲线的弧长  从 0 到 #  长度为 #", {2 * kPi, 7.6403955780554240}}, {"", {}}}},
        {"ellipse: perimeter, and no inflection",
         [] {
             // The curve is sin(u) against 2*cos(u), an ellipse with half axes 1 and 2. Its
             // curvature never changes sign, so the inflection search adds only its empty closing
             // line.
             auto g = explicitCurve("sin(u)", 0, kTwoPi, 100);
             g->FunForm = 3;
             g->ExpressY = "2*cos(u)";
             g->ExpressX = "u";
             g->ShowLen = g->ShowGuai = true;
             g->LenTo = kTwoPi;
             return g;
         },
         {{"    曲线的弧长  从 0 到 #  长度为 #", {2 * kPi, 9.6884482205476762}}, {"", {}}, {"", {}}}},
        {"1/(x-1): no root at the pole, and no segment across it",
         [] { return withRoots(explicitCurve("1/(x-1)", -3, 3, 200)); },
         {{"", {}}},
         199},
        {"(x^2-1)/(x^2-4): the roots +-1 only",
         [] { return withRoots(explicitCurve("(x^2-1)/(x^2-4)", -3, 3, 200)); },
         {{"    根: x=#,y=#", {-1, 0}}, {"    根: x=#,y=#", {1, 0}}, {"", {}}},
         198},
        {"tan x: the roots -pi, 0, pi only",
         [] { return withRoots(explicitCurve("tan(x)", -4, 4, 200)); },
         {{"    根: x=#,y=#", {-kPi, 0}},
          {"    根: x=#,y=#", {0, 0}},
          {"    根: x=#,y=#", {kPi, 0}},
          {"", {}}},
         198},
        {"x e^-x: the maximum at 1 and the inflection at 2 fall on samples, listed once",
         [] {
             // The samples lie 0.1 apart, so x=1 is sample 10 and x=2 is sample 20. A point on a
             // sample belongs to two neighbouring segments and could be found from both.
             auto g = explicitCurve("x*exp(-x)", 0, 5, 50);
             g->ShowMax = g->ShowGuai = true;
             return g;
         },
         {{"    极大值点: x=#, y=#", {1, e1}}, {"", {}}, {"    拐点: x=#, y=#", {2, e2}}, {"", {}}}},
        {"x^2 around its minimum: drawn whole, the minimum once",
         [] {
             // The curve touches 0 at sample 10 without changing sign there, so a search for sign
             // changes alone would miss this root.
             auto g = explicitCurve("x^2", -1, 1, 20);
             g->ShowMin = g->ShowRoot = true;
             return g;
         },
         {{"    根: x=#,y=#", {0, 0}}, {"", {}}, {"    极小值点: x=#, y=#", {0, 0}}, {"", {}}},
         20},
        {"sin x around a peak: drawn whole, the maximum once",
         [] {
             // With 20 steps over 0..pi the peak at pi/2 is sample 10, where two segments meet.
             auto g = explicitCurve("sin(x)", 0, static_cast<float>(kPi), 20);
             g->ShowMax = true;
             return g;
         },
         {{"    极大值点: x=#, y=#", {kPi / 2, 1}}, {"", {}}},
         20},
        {"x^3 and x: each intersection once",
         [] { return intersection("x^3", "x", -2, 2, 40); },
         {{"函数2 y=x", {}},
          {"    交点: x=#,y=#", {-1, -1}},
          {"    交点: x=#,y=#", {0, 0}},
          {"    交点: x=#,y=#", {1, 1}},
          {"    相交区域的面积为 #", {0.5}},
          {"", {}}}},
        {"x and 1/x: no intersection at the pole, no area across it",
         [] { return intersection("x", "1/x", -3, 3, 201); },
         {{"函数2 y=1/x", {}},
          {"    交点: x=#,y=#", {-1, -1}},
          {"    交点: x=#,y=#", {1, 1}},
          {"    相交区域的面积为 面积不存在", {}},
          {"", {}}}},
        {"cardioid: the circle of curvature at a = pi/2",
         [] {
             // At a = pi/2 the radius is 1, its first derivative -1 and its second 0. The
             // curvature is (1 + 2*1 - 0) / (1 + 1)^1.5, about 1.061, and the centre (2/3, 1/3)
             // lies one radius of curvature, about 0.943, from the point (0, 1).
             auto g = explicitCurve("1+cos(a)", 0, kTwoPi, 100);
             g->CoordType = 2;
             g->ShowCurv = true;
             g->CurvNum = 1;
             // The list of positions counts from 1, and CurvNum says how many are used.
             g->CurvX.set(1, static_cast<float>(kPi / 2));
             return g;
         },
         {{"    曲率圆：", {}},
          {"      位置: x=#, y=#", {0, 1}},
          {"        曲率: #", {3 / std::pow(2.0, 1.5)}},
          {"        曲率圆的半径: #", {std::pow(2.0, 1.5) / 3}},
          {"        曲率圆的圆心: x=#, y=#", {2.0 / 3, 1.0 / 3}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Text and drawing calls left by the previous row would otherwise be counted for this one.
        ResultBox().setText("");
        recorder.clearLog();
        auto g = c.make();
        const std::vector<std::string> out = drawn(*g);
        EXPECT_EQ(out.size(), c.lines.size() + 1) << testing::PrintToString(out);
        // The mismatch has already been reported. Going on would index past the end of a short
        // result, and skipping just this row lets the others still run.
        if (out.size() != c.lines.size() + 1) continue;
        // out[0] is the header line, so expected line k is compared with out[k + 1].
        for (size_t k = 0; k < c.lines.size(); ++k)
            expectLine(out[k + 1], c.lines[k].pattern, c.lines[k].values, 1e-3);
        // Each pole inside the range costs the one segment that contains it. For 1/(x-1) over
        // -3..3 at 200 steps the spacing is 0.03, so x=1 falls inside the 134th segment and 199
        // remain; the two poles of (x^2-1)/(x^2-4) leave 198.
        if (c.drawnSegments >= 0) {
            EXPECT_EQ(primitives(GL_LINES, 255).size(), static_cast<size_t>(c.drawnSegments));
        }
    }
    // Checked once for all rows: even a divergent integral or a missing area is reported in the
    // result text and must not raise a message.
    EXPECT_TRUE(messages.messages().empty());
}

}  // namespace
