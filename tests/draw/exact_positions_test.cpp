// Roots, extrema, inflections and intersections found between samples are placed on the formula:
// the result lines against exact values, to the seven digits they print. Double roots and curves
// that touch are listed; the second derivative's sign change across a pole is no inflection.
#include <cmath>
#include <functional>

#include "draw_fixture.h"

// Named, since the tests of the folder are compiled together and share the anonymous namespace.
namespace exact_positions {
namespace {

// One expected result line: a pattern whose "#" stand for the values, each within `tolerance`
// relative to its size (at least 1).
struct Line {
    const char* pattern;
    std::vector<double> values;
    double tolerance = 1e-6;
};

struct Case {
    const char* name;
    std::function<std::shared_ptr<Graph>()> make;
    std::vector<Line> lines;  // after the header line
};

// An area is an integral, good to the integration's tolerance.
constexpr double kAreaTolerance = 1e-3;

class ExactPositionsTest : public DrawTest {};

const double kSqrt2 = std::sqrt(2.0), kSqrt3 = std::sqrt(3.0), kSqrt5 = std::sqrt(5.0);

TEST_F(ExactPositionsTest, ResultLinesHoldTheExactPlaces) {
    const auto roots = [](Graph& g) { g.ShowRoot = true; };
    const auto extrema = [](Graph& g) { g.ShowMax = g.ShowMin = true; };
    const auto inflections = [](Graph& g) { g.ShowGuai = true; };
    const auto intersection = [](const char* second) {
        return [second](Graph& g) {
            g.GraphType = 20;
            g.Exp2 = second;
            g.ShowInter = g.ShowArea = true;
        };
    };
    const std::vector<Case> cases = {
        {"x^3-3x with 200 steps: the roots",
         [&] {
             auto g = explicitCurve("x^3-3x", -3, 3, 200);
             roots(*g);
             return g;
         },
         {{"    根: x=#,y=0", {-kSqrt3}},
          {"    根: x=#,y=#", {0, 0}},
          {"    根: x=#,y=0", {kSqrt3}},
          {"", {}}}},
        {"x^3-3x+1 (the equation sample)",
         [&] {
             auto g = explicitCurve("x^3-3*x+1", -2.5f, 2.5f, 250);
             roots(*g);
             return g;
         },
         {{"    根: x=#,y=0", {-1.8793852415718168}},
          {"    根: x=#,y=0", {0.34729635533386070}},
          {"    根: x=#,y=0", {1.5320888862379561}},
          {"", {}}}},
        {"x^2-2 with 20 steps",
         [&] {
             auto g = explicitCurve("x^2-2", -2, 2, 20);
             roots(*g);
             return g;
         },
         {{"    根: x=#,y=0", {-kSqrt2}}, {"    根: x=#,y=0", {kSqrt2}}, {"", {}}}},
        {"x^3-3x+2: the double root 1 is listed with the root -2",
         [&] {
             auto g = explicitCurve("x^3-3x+2", -3, 3, 200);
             roots(*g);
             extrema(*g);
             return g;
         },
         {{"    根: x=#,y=0", {-2}},
          {"    根: x=#,y=0", {1}},
          {"", {}},
          {"    极大值点: x=#, y=#", {-1, 4}},
          {"    极小值点: x=#, y=#", {1, 0}},
          {"", {}}}},
        {"x^2 touches the axis between samples",
         [&] {
             auto g = explicitCurve("x^2", -2, 2, 41);
             roots(*g);
             return g;
         },
         {{"    根: x=#,y=0", {0}}, {"", {}}}},
        {"x^2+0.01 stays above the axis",
         [&] {
             auto g = explicitCurve("x^2+0.01", -2, 2, 41);
             roots(*g);
             return g;
         },
         {{"", {}}}},
        {"1/x^2 has no root at its pole",
         [&] {
             auto g = explicitCurve("1/x^2", -1, 1, 201);
             roots(*g);
             return g;
         },
         {{"", {}}}},
        {"x^3-3x: extrema and inflection",
         [&] {
             auto g = explicitCurve("x^3-3x", -3, 3, 61);
             extrema(*g);
             inflections(*g);
             return g;
         },
         {{"    极大值点: x=#, y=#", {-1, 2}},
          {"    极小值点: x=#, y=#", {1, -2}},
          {"", {}},
          {"    拐点: x=#, y=#", {0, 0}},
          {"", {}}}},
        {"1/(x^2-4): f'' changes sign only at the poles",
         [&] {
             auto g = explicitCurve("1/(x^2-4)", -3, 3, 199);
             inflections(*g);
             return g;
         },
         {{"", {}}}},
        {"a steep bell: its inflections lie where f'' is beyond the view volume around them",
         [&] {
             auto g = explicitCurve("100*exp(-100*x^2)", -1, 1, 200);
             inflections(*g);
             return g;
         },
         {{"    拐点: x=#, y=#", {-0.070710678118654752, 60.653065971263342}},
          {"    拐点: x=#, y=#", {0.070710678118654752, 60.653065971263342}},
          {"", {}}}},
        {"the same bell written with a small divisor, as a user types it",
         [&] {
             auto g = explicitCurve("100*exp(-x^2/0.01)", -1, 1, 200);
             inflections(*g);
             return g;
         },
         {{"    拐点: x=#, y=#", {-0.070710678118654752, 60.653065971263342}},
          {"    拐点: x=#, y=#", {0.070710678118654752, 60.653065971263342}},
          {"", {}}}},
        {"x^3/0.02: the inflection of a cubic over a small divisor",
         [&] {
             auto g = explicitCurve("x^3/0.02", -1, 1, 200);
             inflections(*g);
             return g;
         },
         {{"    拐点: x=#, y=#", {0, 0}}, {"", {}}}},
        {"parametric: x = u^3, y = u^2-2 crosses at u = -+sqrt 2, lowest at u = 0",
         [&] {
             auto g = explicitCurve("u^2-2", -2, 2, 30);
             g->FunForm = 3;
             g->ExpressX = "u";  // as the 2D dialog writes it
             g->ExpressY = "u^3";
             roots(*g);
             g->ShowMin = true;
             return g;
         },
         {{"    根: x=#,y=0", {-2 * kSqrt2}},
          {"    根: x=#,y=0", {2 * kSqrt2}},
          {"", {}},
          {"    极小值点: x=#, y=#", {0, -2}},
          {"", {}}}},
        {"polar: r = 1 + cos(a)/2 meets the axis at a = 0 and pi",
         [&] {
             auto g = explicitCurve("1+cos(a)/2", -1, 6, 100);
             g->CoordType = 2;
             roots(*g);
             return g;
         },
         {{"    根: x=#,y=#", {1.5, 0}}, {"    根: x=#,y=#", {-0.5, 0}}, {"", {}}}},
        {"x^2 and x+1 cross",
         [&] {
             auto g = explicitCurve("x^2", -1, 2, 60);
             intersection("x+1")(*g);
             return g;
         },
         {{"函数2 y=x+1", {}},
          {"    交点: x=#,y=#", {(1 - kSqrt5) / 2, (3 - kSqrt5) / 2}},
          {"    交点: x=#,y=#", {(1 + kSqrt5) / 2, (3 + kSqrt5) / 2}},
          {"    相交区域的面积为 #", {5 * kSqrt5 / 6}, kAreaTolerance},
          {"", {}}}},
        {"x^2 and 2x-1 touch at 1",
         [&] {
             auto g = explicitCurve("x^2", -3, 3, 200);
             intersection("2x-1")(*g);
             return g;
         },
         {{"函数2 y=2x-1", {}}, {"    交点: x=#,y=#", {1, 1}}}},
        {"x^3 and 3x-2 touch at 1 and cross at -2",
         [&] {
             auto g = explicitCurve("x^3", -3, 3, 200);
             intersection("3x-2")(*g);
             return g;
         },
         {{"函数2 y=3x-2", {}},
          {"    交点: x=#,y=#", {-2, -8}},
          {"    交点: x=#,y=#", {1, 1}},
          {"    相交区域的面积为 #", {6.75}, kAreaTolerance},
          {"", {}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResultBox().setText("");
        auto g = c.make();
        // Sampled as the program samples (values beyond the view volume have none), then drawn.
        EXPECT_TRUE(g->GetPoints());
        g->Draw();
        const std::vector<std::string> out = lines();
        EXPECT_EQ(out.size(), c.lines.size() + 1) << testing::PrintToString(out);
        if (out.size() != c.lines.size() + 1) continue;
        for (size_t k = 0; k < c.lines.size(); ++k)
            expectLine(out[k + 1], c.lines[k].pattern, c.lines[k].values, c.lines[k].tolerance);
    }
    EXPECT_TRUE(messages.messages().empty());
}

}  // namespace
}  // namespace exact_positions
