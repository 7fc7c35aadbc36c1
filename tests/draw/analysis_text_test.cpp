// The result box of five curves with every analysis switched on, line by line, against values
// worked out here by calculus: points found between samples are placed on the formula.
#include <cmath>
#include <functional>

#include "draw_fixture.h"

namespace {

// Simpson's rule with many panels: the reference for integrals.
double simpson(const std::function<double(double)>& f, double a, double b, int n = 2000) {
    const double h = (b - a) / n;
    double sum = f(a) + f(b);
    for (int i = 1; i < n; ++i) sum += f(a + i * h) * (i % 2 ? 4 : 2);
    return sum * h / 3;
}

void enableAll(Graph& g) {
    g.ShowInt = g.ShowRoot = g.ShowMax = g.ShowMin = g.ShowLen = g.ShowQie = g.ShowNml = g.ShowGuai =
        g.ShowCurv = true;
}

class AnalysisTextTest : public DrawTest {};

TEST_F(AnalysisTextTest, ParabolaEveryOverlay) {
    auto g = curve(1, 2, "", "x^2", -2, 2, 41);
    enableAll(*g);
    g->IntFrom = 0;
    g->IntTo = 1;
    g->LenFrom = 0;
    g->LenTo = 1;
    g->QieNum = 1;
    g->QieX.set(1, 1);
    g->NmlNum = 2;
    g->NmlX.set(1, 1);
    g->NmlX.set(2, 0);
    g->CurvNum = 2;
    g->CurvX.set(1, 0);
    g->CurvX.set(2, 1);
    const auto out = drawn(*g);

    const double arc = simpson([](double x) { return std::sqrt(1 + 4 * x * x); }, 0, 1);
    const double k1 = 2, w1 = 2, n1 = k1 * k1 + 1;

    size_t n = 0;
    ASSERT_EQ(out.size(), 28u);
    EXPECT_EQ(out[n++], "函数 y=x^2");
    EXPECT_EQ(out[n++], "    积分 从 0 到 1");
    expectLine(out[n++], "    面积为 #", {1.0 / 3}, 1e-3);
    EXPECT_EQ(out[n++], "");
    // y = x^2 only touches the axis between two samples: its minimum is the root.
    expectLine(out[n++], "    根: x=#,y=0", {0.0}, 1e-6);
    EXPECT_EQ(out[n++], "");
    expectLine(out[n++], "    极小值点: x=#, y=#", {0.0, 0.0}, 1e-6);
    EXPECT_EQ(out[n++], "");
    expectLine(out[n++], "    曲线的弧长  从 0 到 1  长度为 #", {arc}, 1e-3);
    EXPECT_EQ(out[n++], "");
    EXPECT_EQ(out[n++], "    切点位置: x=1, y=1");
    EXPECT_EQ(out[n++], "      斜率: 2");
    EXPECT_EQ(out[n++], "");
    EXPECT_EQ(out[n++], "    与法线相交位置: x=1, y=1");
    EXPECT_EQ(out[n++], "      斜率: -0.5");
    EXPECT_EQ(out[n++], "    与法线相交位置: x=0, y=0");
    EXPECT_EQ(out[n++], "      斜率: -1E+07");
    EXPECT_EQ(out[n++], "");
    EXPECT_EQ(out[n++], "");  // no inflection point
    EXPECT_EQ(out[n++], "    曲率圆：");
    EXPECT_EQ(out[n++], "      位置: x=0, y=0");
    EXPECT_EQ(out[n++], "        曲率: 2");
    EXPECT_EQ(out[n++], "        曲率圆的半径: 0.5");
    EXPECT_EQ(out[n++], "        曲率圆的圆心: x=0, y=0.5");
    EXPECT_EQ(out[n++], "      位置: x=1, y=1");
    expectLine(out[n++], "        曲率: #", {w1 / std::pow(n1, 1.5)});
    expectLine(out[n++], "        曲率圆的半径: #", {std::pow(n1, 1.5) / w1});
    expectLine(out[n++], "        曲率圆的圆心: x=#, y=#", {1 - n1 * k1 / w1, 1 + n1 / w1});
    EXPECT_EQ(n, out.size());
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(AnalysisTextTest, CubicExtremaInflectionAndRoots) {
    auto g = curve(1, 2, "", "x^3-3x", -3, 3, 61);
    g->ShowRoot = g->ShowMax = g->ShowMin = g->ShowGuai = true;
    const auto out = drawn(*g);

    // Found between samples, every point is placed on the formula: the exact values.
    const double r3 = std::sqrt(3.0);
    size_t n = 0;
    EXPECT_EQ(out.at(n++), "函数 y=x^3-3x");
    for (double r : {-r3, 0.0, r3}) {
        // The root lines carry the crossing's ordinate (0 up to rounding).
        expectLine(out.at(n++), "    根: x=#,y=#", {r, 0.0}, 1e-6);
    }
    EXPECT_EQ(out.at(n++), "");
    expectLine(out.at(n++), "    极大值点: x=#, y=#", {-1.0, 2.0}, 1e-6);
    expectLine(out.at(n++), "    极小值点: x=#, y=#", {1.0, -2.0}, 1e-6);
    EXPECT_EQ(out.at(n++), "");
    expectLine(out.at(n++), "    拐点: x=#, y=#", {0.0, 0.0}, 1e-6);
    EXPECT_EQ(out.at(n++), "");
    EXPECT_EQ(n, out.size());
}

TEST_F(AnalysisTextTest, SineIntegralExtremaTangentAndCurvature) {
    auto g = curve(1, 2, "", "sin(x)", -1, 7, 79);
    g->ShowInt = g->ShowMax = g->ShowMin = g->ShowGuai = g->ShowQie = g->ShowCurv = true;
    g->IntFrom = 0;
    g->IntTo = static_cast<float>(kPi);
    g->QieNum = 1;
    g->QieX.set(1, 0);
    g->CurvNum = 1;
    g->CurvX.set(1, static_cast<float>(kPi / 2));
    const auto out = drawn(*g);

    const std::vector<double> maxima = {kPi / 2, 3 * kPi / 2};  // a maximum, then a minimum
    const std::vector<double> bends = {0, kPi, 2 * kPi};
    const float half = static_cast<float>(kPi / 2);

    size_t n = 0;
    EXPECT_EQ(out.at(n++), "函数 y=sin(x)");
    expectLine(out.at(n++), "    积分 从 0 到 #", {kPi});
    expectLine(out.at(n++), "    面积为 #", {2.0}, 1e-3);
    EXPECT_EQ(out.at(n++), "");
    expectLine(out.at(n++), "    极大值点: x=#, y=#", {maxima[0], std::sin(maxima[0])}, 1e-6);
    expectLine(out.at(n++), "    极小值点: x=#, y=#", {maxima[1], std::sin(maxima[1])}, 1e-6);
    EXPECT_EQ(out.at(n++), "");
    EXPECT_EQ(out.at(n++), "    切点位置: x=0, y=0");
    EXPECT_EQ(out.at(n++), "      斜率: 1");
    EXPECT_EQ(out.at(n++), "");
    for (double b : bends) expectLine(out.at(n++), "    拐点: x=#, y=#", {b, std::sin(b)}, 1e-6);
    EXPECT_EQ(out.at(n++), "");
    EXPECT_EQ(out.at(n++), "    曲率圆：");
    expectLine(out.at(n++), "      位置: x=#, y=#", {half, 1.0});
    expectLine(out.at(n++), "        曲率: #", {1.0}, 1e-5);
    expectLine(out.at(n++), "        曲率圆的半径: #", {1.0}, 1e-5);
    expectLine(out.at(n++), "        曲率圆的圆心: x=#, y=#", {half, 0.0}, 1e-5);
    EXPECT_EQ(n, out.size());
}

TEST_F(AnalysisTextTest, PolarRoseAreaArcLengthAndTangents) {
    auto g = curve(2, 2, "", "sin(2a)", 0, static_cast<float>(2 * kPi), 200);
    g->ShowInt = g->ShowLen = g->ShowQie = g->ShowNml = g->ShowMax = true;
    g->IntFrom = 0;
    g->IntTo = static_cast<float>(kPi / 2);
    g->LenFrom = 0;
    g->LenTo = static_cast<float>(kPi / 2);
    g->QieNum = 1;
    g->QieX.set(1, static_cast<float>(kPi / 4));
    g->NmlNum = 1;
    g->NmlX.set(1, static_cast<float>(kPi / 4));
    const auto out = drawn(*g);

    const double petal = kPi / 8;
    const double arc =
        simpson([](double a) { return std::hypot(std::sin(2 * a), 2 * std::cos(2 * a)); }, 0, kPi / 2);
    // At the tip of the petal r = 1 and r' = 0: the tangent slope is r / (-r tan a) = -1.
    const double a = static_cast<float>(kPi / 4);
    const double r = std::sin(2 * a), dr = 2 * std::cos(2 * a);
    const double k = (dr * std::tan(a) + r) / (dr - r * std::tan(a));

    size_t n = 0;
    EXPECT_EQ(out.at(n++), "函数 r=sin(2a)");
    expectLine(out.at(n++), "    积分 从 0 到 #", {kPi / 2});
    expectLine(out.at(n++), "    面积为 #", {petal}, 1e-3);
    EXPECT_EQ(out.at(n++), "");
    // The ordinate y = r sin a = 2 sin^2 a cos a is greatest where tan^2 a = 2 with cos a > 0, at
    // x = +-2 sqrt(2/3) / 3, y = 4 / (3 sqrt 3), and has a maximum 0 at the pole (a = pi), where the
    // curve runs as y = -x^2 / 2. The ends of the range are no extrema.
    const double tipX = 2 * std::sqrt(2.0 / 3.0) / 3, tipY = 4 / (3 * std::sqrt(3.0));
    expectLine(out.at(n++), "    极大值点: x=#, y=#", {tipX, tipY});
    EXPECT_EQ(out.at(n++), "    极大值点: x=0, y=0");
    expectLine(out.at(n++), "    极大值点: x=#, y=#", {-tipX, tipY});
    EXPECT_EQ(out.at(n++), "");
    expectLine(out.at(n++), "    曲线的弧长  从 0 到 #  长度为 #", {kPi / 2, arc}, 1e-3);
    EXPECT_EQ(out.at(n++), "");
    expectLine(out.at(n++), "    切点位置: a=#, r=#", {a, r});
    expectLine(out.at(n++), "      斜率: #", {k}, 1e-4);
    EXPECT_EQ(out.at(n++), "");
    expectLine(out.at(n++), "    与法线相交位置: a=#, r=#", {a, r});
    expectLine(out.at(n++), "      斜率: #", {-1 / k}, 1e-4);
    EXPECT_EQ(out.at(n++), "");
    EXPECT_EQ(n, out.size());
}

TEST_F(AnalysisTextTest, ParametricCircle) {
    auto g = curve(1, 3, "cos(u)", "sin(u)", 0, static_cast<float>(2 * kPi), 101);
    g->ExpressX = "u";  // the parameter itself, as the 2D dialog writes it
    g->ShowLen = g->ShowQie = g->ShowNml = g->ShowCurv = g->ShowMax = g->ShowMin = true;
    g->LenFrom = 0;
    g->LenTo = static_cast<float>(2 * kPi);
    g->QieNum = 2;
    g->QieX.set(1, static_cast<float>(kPi / 4));
    g->QieX.set(2, 0);
    g->NmlNum = 1;
    g->NmlX.set(1, static_cast<float>(kPi / 4));
    g->CurvNum = 2;
    g->CurvX.set(1, static_cast<float>(kPi / 2));
    g->CurvX.set(2, 0);
    const auto out = drawn(*g);
    EXPECT_TRUE(messages.messages().empty());

    size_t n = 0;
    EXPECT_EQ(out.at(n++), "函数 x=cos(u), y=sin(u)");
    // The highest point (0, 1) and the lowest (0, -1), found at the parameter where y' = cos u
    // changes sign.
    expectLine(out.at(n++), "    极大值点: x=#, y=#", {0.0, 1.0}, 1e-3);
    expectLine(out.at(n++), "    极小值点: x=#, y=#", {0.0, -1.0}, 1e-3);
    EXPECT_EQ(out.at(n++), "");
    expectLine(out.at(n++), "    曲线的弧长  从 0 到 #  长度为 #", {2 * kPi, 2 * kPi}, 1e-3);
    EXPECT_EQ(out.at(n++), "");
    expectLine(out.at(n++), "      斜率: #", {-1.0}, 1e-5);
    EXPECT_EQ(out.at(n++), "      斜率: 不存在（切线垂直于x轴）");
    EXPECT_EQ(out.at(n++), "");
    expectLine(out.at(n++), "      斜率: #", {1.0}, 1e-5);
    EXPECT_EQ(out.at(n++), "");
    EXPECT_EQ(out.at(n++), "    曲率圆：");
    expectLine(out.at(n++), "      位置: x=#, y=#", {0.0, 1.0}, 1e-6);
    expectLine(out.at(n++), "        曲率: #", {1.0}, 1e-5);
    expectLine(out.at(n++), "        曲率圆的半径: #", {1.0}, 1e-5);
    expectLine(out.at(n++), "        曲率圆的圆心: x=#, y=#", {0.0, 0.0}, 1e-5);
    // At u = 0 the tangent is vertical (x' = 0): the circle is the curve itself all the same.
    expectLine(out.at(n++), "      位置: x=#, y=#", {1.0, 0.0}, 1e-6);
    expectLine(out.at(n++), "        曲率: #", {1.0}, 1e-5);
    expectLine(out.at(n++), "        曲率圆的半径: #", {1.0}, 1e-5);
    expectLine(out.at(n++), "        曲率圆的圆心: x=#, y=#", {0.0, 0.0}, 1e-5);
    EXPECT_EQ(n, out.size());
}

}  // namespace
