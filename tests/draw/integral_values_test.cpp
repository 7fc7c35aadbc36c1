// Integrals, areas and arc lengths as the result box prints them, against exact values (mpmath)
// rounded to the seven significant digits shown: integrands with a kink, a cusp, a removable hole or
// an integrable singularity at an end or inside, where the speed of a curve reaches 0 (the square
// root of its square has no value just above 0), and integrals that do not exist.
#include <algorithm>
#include <functional>

#include "draw_fixture.h"

// Named apart: the test files are compiled in batches, where their own helpers would meet.
namespace integral_values {
namespace {

constexpr float kTwoPi = static_cast<float>(2 * kPi);

struct Case {
    const char* name;
    std::function<std::shared_ptr<Graph>()> make;
    const char* pattern;  // the line that holds the value, "#" standing for the numbers
    std::vector<double> values;
};


std::shared_ptr<Graph> arcLength(std::shared_ptr<Graph> g, float from, float to) {
    g->ShowLen = true;
    g->LenFrom = from;
    g->LenTo = to;
    return g;
}

std::shared_ptr<Graph> polar(std::shared_ptr<Graph> g) {
    g->CoordType = 2;
    return g;
}

std::shared_ptr<Graph> parametric(const char* x, const char* y, float from, float to) {
    auto g = explicitCurve(y, from, to, 100);
    g->FunForm = 3;
    g->ExpressY = x;
    g->ExpressX = "u";
    return g;
}

// Half a unit in the seventh significant digit of v, and the one digit either way it may be off.
double lastDigits(double v) {
    if (v == 0) return 1e-7;
    return 1.5 * std::pow(10.0, std::floor(std::log10(std::fabs(v))) - 6);
}

class IntegralValuesTest : public DrawTest {
protected:
    // Draws the case's graph and checks the result line whose text before the first number
    // matches: the value to its printed digits, the bounds (printed from floats) as closely; a
    // case without values prints its pattern as it stands.
    void expectCase(const Case& c) {
        SCOPED_TRACE(c.name);
        ResultBox().setText("");
        auto g = c.make();
        const std::vector<std::string> out = drawn(*g);
        const std::string pattern = c.pattern;
        const std::string head = pattern.substr(0, pattern.find('#'));
        const auto line =
            std::find_if(out.begin(), out.end(), [&](const std::string& l) { return l.rfind(head, 0) == 0; });
        ASSERT_NE(line, out.end()) << testing::PrintToString(out);
        if (c.values.empty()) {
            EXPECT_EQ(*line, pattern);
        } else {
            expectLine(*line, pattern, c.values, 0.0, lastDigits(c.values.back()));
        }
    }
};

TEST_F(IntegralValuesTest, PrintedToTheirSevenDigitsOrNone) {
    const float pi = static_cast<float>(kPi);
    const std::vector<Case> cases = {
        // Integrals.
        {"half disc", [] { return integral("sqr(1-x^2)", -1, 1); }, "    面积为 #", {kPi / 2}},
        {"1/sqrt|x|: a pole inside, integrable",
         [] { return integral("1/sqr(abs(x))", -1, 1); },
         "    面积为 #",
         {4}},
        {"sin(x)/x: a removable hole inside",
         [&] { return integral("sin(x)/x", -pi, pi); },
         "    面积为 #",
         {3.7038741039649323}},
        {"sin(x)/x: a removable hole at an end",
         [&] { return integral("sin(x)/x", 0, pi); },
         "    面积为 #",
         {1.8519370519824662}},
        {"(x^2-1)/(x-1)", [] { return integral("(x^2-1)/(x-1)", 0, 2); }, "    面积为 #", {4}},
        {"log x: no value at 0", [] { return integral("log(x)", 0, 1); }, "    面积为 #", {-1}},
        {"1/sqrt x: a pole at an end", [] { return integral("1/sqr(x)", 0, 1); }, "    面积为 #", {2}},
        {"sin^2 over a period", [] { return integral("sin(x)^2", 0, kTwoPi); }, "    面积为 #", {kPi}},
        {"sin x + 1.5 over 0..5",
         [] { return integral("sin(x)+1.5", 0, 5); },
         "    面积为 #",
         {8.2163378145367737}},
        {"polar area of 2(1+cos a) over 0..2",
         [] { return polar(integral("2*(1+cos(a))", 0, 2)); },
         "    面积为 #",
         {9.2587884596487627}},
        {"1/x from 0: no value", [] { return integral("1/x", 0, 1); }, "    面积为 积分不收敛", {}},
        {"1/(x-1)^2 across its pole: no value",
         [] { return integral("1/(x-1)^2", 0, 2); },
         "    面积为 积分不收敛",
         {}},
        {"1/x across its pole: no value", [] { return integral("1/x", -1, 1); }, "    面积为 积分不收敛", {}},
        {"x^-0.7: a power at an end", [] { return integral("x^(-0.7)", 0, 1); }, "    面积为 #", {10.0 / 3}},
        {"x^-0.9: a power at an end", [] { return integral("x^(-0.9)", 0, 1); }, "    面积为 #", {10}},
        {"int(x): a thousand jumps", [] { return integral("int(x)", 0, 1000); }, "    面积为 #", {499500}},
        {"abs(sin(x)): kinks",
         [] { return integral("abs(sin(x))", 0, 100); },
         "    面积为 #",
         {63.862318872287684}},
        {"sin(1/x): a bounded oscillation at an end",
         [] { return integral("sin(1/x)", 0, 1); },
         "    面积为 #",
         {0.50406706190692837}},
        {"1/sqrt|x+1|: a pole inside",
         [] { return integral("1/sqr(abs(x+1))", -2, 2); },
         "    面积为 #",
         {5.4641016151377546}},
        {"1/sqrt(sin x) to the stored pi",
         [] { return integral("1/sqr(sin(x))", 0, 3.141592503f); },
         "    面积为 #",
         {5.2433379450259127}},
        {"sin x to the stored 40 pi: below 1e-8 of the integral of |f|",
         [] { return integral("sin(x)", 0, 125.6636963f); },
         "    面积为 0",
         {}},
        {"tan x: poles inside", [] { return integral("tan(x)", -100, 100); }, "    面积为 积分不收敛", {}},
        {"sin(1/x)/x^2: neither a power nor bounded",
         [] { return integral("sin(1/x)/x^2", 0, 1); },
         "    面积为 积分不收敛",
         {}},
        {"x^1000: beyond the float range",
         [] { return integral("x^1000", -2, 2); },
         "    面积为 结果超出范围。",
         {}},
        // Arc lengths.
        {"cardioid",
         [] { return arcLength(polar(explicitCurve("1+cos(a)", 0, kTwoPi, 100)), 0, kTwoPi); },
         "    曲线的弧长  从 0 到 #  长度为 #",
         {2 * kPi, 8}},
        {"cusp u^2, u^3",
         [] { return arcLength(parametric("u^2", "u^3", -1, 1), -1, 1); },
         "    曲线的弧长  从 # 到 #  长度为 #",
         {-1, 1, 2.8794197467431008}},
        {"r = a^4: its speed has a root of order three at 0",
         [] { return arcLength(polar(explicitCurve("a^4", 0, 1, 100)), 0, 1); },
         "    曲线的弧长  从 0 到 1  长度为 #",
         {1.0205951046995566}},
        {"astroid",
         [] { return arcLength(parametric("cos(u)^3", "sin(u)^3", 0, kTwoPi), 0, kTwoPi); },
         "    曲线的弧长  从 0 到 #  长度为 #",
         {2 * kPi, 6}},
        {"sin x over 0..pi",
         [&] { return arcLength(explicitCurve("sin(x)", -1, 7, 200), 0, pi); },
         "    曲线的弧长  从 0 到 #  长度为 #",
         {kPi, 3.8201977890277120}},
        {"ellipse",
         [] { return arcLength(parametric("2*cos(u)", "sin(u)", 0, kTwoPi), 0, kTwoPi); },
         "    曲线的弧长  从 0 到 #  长度为 #",
         {2 * kPi, 9.6884482205476762}},
        {"x^2/0.0005 over 0..0.1",
         [] { return arcLength(explicitCurve("x^2/0.0005", -1, 1, 201), 0, 0.1f); },
         "    曲线的弧长  从 0 到 #  长度为 #",
         {0.1, 20.000898076563617}},
        {"semicircle",
         [] { return arcLength(explicitCurve("sqr(1-x^2)", -1, 1, 100), -1, 1); },
         "    曲线的弧长  从 # 到 #  长度为 #",
         {-1, 1, kPi}},
        {"1E+20 x: its slope squared is beyond a float",
         [] { return arcLength(explicitCurve("100000000000000000000*x", -1, 1, 100), -1, 1); },
         "    曲线的弧长  从 # 到 #  长度为 #",
         {-1, 1, 2e20}},
        {"sqr(x) over -1..1: the length of the half where it has values",
         [] { return arcLength(explicitCurve("sqr(x)", 0, 1, 100), -1, 1); },
         "    曲线的弧长  从 # 到 #  长度为 #",
         {-1, 1, 1.4789428575445974}},
        {"x^2-2 from 3 to -3: a length is never negative",
         [] { return arcLength(explicitCurve("x^2-2", -3, 3, 100), 3, -3); },
         "    曲线的弧长  从 # 到 #  长度为 #",
         {3, -3, 19.494177517217115}},
        // Areas between curves.
        {"x^2-2 and x",
         [] { return intersection("x^2-2", "x", -3, 3, 200); },
         "    相交区域的面积为 #",
         {4.5}},
        {"x^3 and x", [] { return intersection("x^3", "x", -2, 2, 200); }, "    相交区域的面积为 #", {0.5}},
    };
    for (const Case& c : cases) expectCase(c);
    // No box but the curve's own (abs and int have no derivative for the curve's overlays).
    for (const platform::Message& m : messages.messages())
        EXPECT_TRUE(m.text == "无法求导： ABS" || m.text == "无法求导： INT") << m.text;
}

// An animation's frame integrates at its own t: x^2-t over 0..1 at t = 0.8 (frame 8 of 10 over
// 0..1) is 1/3-0.8. A series integrates a0 over the range and each term at its own n: -1 plus x^n/n
// over 0..1 for n = 1..3 is -1 + 1/2 + 1/6 + 1/12 = -0.25.
TEST_F(IntegralValuesTest, FramesAtTheirTAndSeriesTermsAtTheirN) {
    runtime().AnimationFrameCount = 10;
    auto frame = integral("x^2-t", 0, 1);
    frame->GraphType = 9, frame->Animation = true, frame->MinT = 0, frame->MaxT = 1;
    frame->GetPoints();
    ResultBox().setText("");
    frame->Draw(8);
    const std::vector<std::string> framed = lines();
    EXPECT_NE(std::find(framed.begin(), framed.end(), "    面积为 -0.4666667"), framed.end())
        << testing::PrintToString(framed);

    auto series = integral("x^n/n", 0, 1);
    series->GraphType = 38, series->SeriesN1 = 1, series->SeriesN2 = 3, series->SeriesA0 = -1;
    ResultBox().setText("");
    const std::vector<std::string> summed = drawn(*series);
    EXPECT_NE(std::find(summed.begin(), summed.end(), "    面积为 -0.25"), summed.end())
        << testing::PrintToString(summed);
}

// A series' area and arc length are those of its curve, a0 plus each term at its own n (mpmath):
// the polar area of r = 1 + cos(a) + cos(2a)/2 over 0..1, the length of the spiral r = 1 + a + 2a
// over 0..1, and the length of y = -1 + sin(x) + sin(2x)/2 + sin(3x)/3 over 0..1 (the n of "sin" is
// no index). Taken at one n alone (n = 0 has no value for cos(n*a)/n) or with a0 left out, each is
// far off.
TEST_F(IntegralValuesTest, SeriesAreasAndLengthsAlongTheirCurve) {
    const auto series = [](std::shared_ptr<Graph> g, float a0, int32_t n1, int32_t n2) {
        g->GraphType = 38, g->SeriesA0 = a0, g->SeriesN1 = n1, g->SeriesN2 = n2;
        return g;
    };
    const std::vector<Case> cases = {
        {"polar area", [&] { return series(polar(integral("cos(n*a)/n", 0, 1)), 1, 1, 2); }, "    面积为 #",
         {2.2052602277519705}},
        {"polar arc length",
         [&] { return series(arcLength(polar(explicitCurve("n*a", 0, 1, 100)), 0, 1), 1, 1, 2); },
         "    曲线的弧长  从 0 到 1  长度为 #",
         {3.9630302642848803}},
        {"Cartesian arc length",
         [&] { return series(arcLength(explicitCurve("sin(n*x)/n", 0, 1, 100), 0, 1), -1, 1, 3); },
         "    曲线的弧长  从 0 到 1  长度为 #",
         {1.9439643120926786}},
    };
    for (const Case& c : cases) expectCase(c);
}

}  // namespace
}  // namespace integral_values
