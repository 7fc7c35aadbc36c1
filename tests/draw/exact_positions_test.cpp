// Roots, extrema, inflections and intersections found between samples are placed on the formula:
// the result lines against exact values, to the seven digits they print. Double roots and curves
// that touch are listed; the second derivative's sign change across a pole is no inflection.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <utility>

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

class ExactPositionsTest : public DrawTest {
protected:
    // Samples each case as the program samples (values beyond the view volume have none), draws it
    // and checks its result lines, each number within the relative and absolute tolerance that
    // `tolerance` gives its line.
    void expectCases(const std::vector<Case>& cases,
                     const std::function<std::pair<double, double>(const Line&)>& tolerance) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            ResultBox().setText("");
            auto g = c.make();
            EXPECT_TRUE(g->GetPoints());
            g->Draw();
            const std::vector<std::string> out = lines();
            EXPECT_EQ(out.size(), c.lines.size() + 1) << testing::PrintToString(out);
            if (out.size() != c.lines.size() + 1) continue;
            for (size_t k = 0; k < c.lines.size(); ++k) {
                const auto [relative, absolute] = tolerance(c.lines[k]);
                expectLine(out[k + 1], c.lines[k].pattern, c.lines[k].values, relative, absolute);
            }
        }
        EXPECT_TRUE(messages.messages().empty());
    }
};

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
    expectCases(cases, [](const Line& line) { return std::make_pair(line.tolerance, line.tolerance); });
}

// Every point listed once, where the formula really is zero, and printed as placed: doubled,
// lost and invented points of ordinary inputs (each number to its seven digits, the last +-1).
TEST_F(ExactPositionsTest, EveryPointOnceAndOnlyWhereTheFormulaIsZero) {
    const auto roots = [](Graph& g) { g.ShowRoot = true; };
    const auto intersection = [](const char* second) {
        return [second](Graph& g) {
            g.GraphType = 20;
            g.Exp2 = second;
            g.ShowInter = g.ShowArea = true;
        };
    };
    const auto make = [](const char* z, float from, float to, int32_t steps,
                         const std::function<void(Graph&)>& set) {
        return [=] {
            auto g = explicitCurve(z, from, to, steps);
            set(*g);
            return g;
        };
    };
    const double twoPi = 2 * kPi;
    const std::vector<Case> cases = {
        {"x^2 and x: 0 and 1 once each, and the area between",
         make("x^2", -100, 100, 200, intersection("x")),
         {{"函数2 y=x", {}},
          {"    交点: x=0,y=0", {}},
          {"    交点: x=#,y=#", {1, 1}},
          {"    相交区域的面积为 #", {1.0 / 6}, kAreaTolerance},
          {"", {}}}},
        {"x^3 and x on six steps: each crossing on a sample once",
         make("x^3", -3, 3, 6, intersection("x")),
         {{"函数2 y=x", {}},
          {"    交点: x=#,y=#", {-1, -1}},
          {"    交点: x=0,y=0", {}},
          {"    交点: x=#,y=#", {1, 1}},
          {"    相交区域的面积为 #", {0.5}, kAreaTolerance},
          {"", {}}}},
        {"x^4 and x^2 on four steps: the touch at 0 between two crossings",
         make("x^4", -2, 2, 4, intersection("x^2")),
         {{"函数2 y=x^2", {}},
          {"    交点: x=#,y=#", {-1, 1}},
          {"    交点: x=0,y=0", {}},
          {"    交点: x=#,y=#", {1, 1}},
          {"    相交区域的面积为 #", {4.0 / 15}, kAreaTolerance},
          {"", {}}}},
        {"x^2 and -0.00001 never meet",
         make("x^2", -1000, 1000, 200, intersection("-0.00001")),
         {{"函数2 y=-0.00001", {}}}},
        {"x^2(x-0.001): the double root on a sample and the simple one next to it",
         make("x^2*(x-0.001)", -3, 3, 100, roots),
         {{"    根: x=0,y=0", {}}, {"    根: x=#,y=0", {0.001}}, {"", {}}}},
        {"x^3-x^2: the double root 0 prints as 0",
         make("x^3-x^2", -3, 3, 200, roots),
         {{"    根: x=0,y=0", {}}, {"    根: x=#,y=0", {1}}, {"", {}}}},
        {"x^2-0.000000001: two close roots, nothing between them",
         make("x^2-0.000000001", -3, 3, 200, roots),
         {{"    根: x=#,y=0", {-3.1622776601683795e-05}},
          {"    根: x=#,y=0", {3.1622776601683795e-05}},
          {"", {}}}},
        {"x^2-0.6x+0.09: the double root once",
         make("x^2-0.6x+0.09", -3, 3, 200, roots),
         {{"    根: x=#,y=0", {0.3}}, {"", {}}}},
        {"x^2+0.00001: no root, the minimum stays",
         make("x^2+0.00001", -1000, 1000, 200,
              [&](Graph& g) {
                  roots(g);
                  g.ShowMin = true;
              }),
         {{"", {}}, {"    极小值点: x=0, y=#", {1e-5}}, {"", {}}}},
        {"0.0000001*(x^2+1): no root, the minimum at 0",
         make("0.0000001*(x^2+1)", -3, 3, 200,
              [&](Graph& g) {
                  roots(g);
                  g.ShowMin = true;
              }),
         {{"", {}}, {"    极小值点: x=0, y=#", {1e-7}}, {"", {}}}},
        {"int(x)-0.5 jumps over 0 without a root", make("int(x)-0.5", -100, 100, 150, roots), {{"", {}}}},
        {"x on -2..0: the root at the last sample",
         make("x", -2, 0, 20, roots),
         {{"    根: x=0,y=0", {}}, {"", {}}}},
        {"x^2 on -2..0: the minimum at the last sample",
         make("x^2", -2, 0, 20, [](Graph& g) { g.ShowMin = true; }),
         {{"    极小值点: x=0, y=0", {}}, {"", {}}}},
        {"sin x: the roots to the last digit",
         make("sin(x)", -7, 7, 200, roots),
         {{"    根: x=#,y=0", {-twoPi}},
          {"    根: x=#,y=0", {-kPi}},
          {"    根: x=0,y=0", {}},
          {"    根: x=#,y=0", {kPi}},
          {"    根: x=#,y=0", {twoPi}},
          {"", {}}}},
        {"1/cos x: f'' changes sign at the poles only",
         make("1/cos(x)", -7, 7, 281, [](Graph& g) { g.ShowGuai = true; }),
         {{"", {}}}},
        {"the unit circle: its start and end are one point",
         [] {
             auto g = explicitCurve("sin(u)", 0, static_cast<float>(2 * kPi), 200);
             g->FunForm = 3;
             g->ExpressX = "u";
             g->ExpressY = "cos(u)";
             g->ShowRoot = true;
             return g;
         },
         {{"    根: x=1,y=0", {}}, {"    根: x=-1,y=0", {}}, {"", {}}}},
        {"r = cos 2a passes the pole four times: each point once, the pole as the origin",
         [] {
             auto g = explicitCurve("cos(2a)", 0, static_cast<float>(2 * kPi), 200);
             g->CoordType = 2;
             g->ShowRoot = true;
             return g;
         },
         {{"    根: x=1,y=0", {}}, {"    根: x=0,y=0", {}}, {"    根: x=-1,y=0", {}}, {"", {}}}},
        {"a series: the root of a0 + its terms, -1 + x + x^2/2 + x^3/3 (mpmath)",
         [] {
             auto g = explicitCurve("x^n/n", -2, 2, 100);
             g->GraphType = 38;
             g->SeriesN1 = 1;
             g->SeriesN2 = 3;
             g->SeriesA0 = -1;
             g->ShowRoot = true;
             return g;
         },
         {{"    根: x=#,y=0", {0.672495810784298922}}, {"", {}}}},
    };
    // Seven printed digits, the last +-1; areas to the integration's tolerance.
    expectCases(cases, [](const Line& line) {
        return std::make_pair(line.tolerance == kAreaTolerance ? kAreaTolerance : 1.5e-6, 1e-12);
    });
}

// A known zero of a generated curve: where, and how often the curve's factor repeats there.
struct KnownZero {
    double at;
    int multiplicity;
};

// The x of every result line that starts with `prefix`.
std::vector<double> listedPositions(const std::vector<std::string>& out, const std::string& prefix) {
    std::vector<double> xs;
    for (const std::string& line : out)
        if (line.rfind(prefix, 0) == 0) xs.push_back(std::stod(line.substr(prefix.size())));
    return xs;
}

// Curves built from known zeros in product form, s (x - r1)^m1 (x - r2)^m2 ...: simple and double
// zeros, zeros on a sample, at either end of the range and closer together than a step, scale
// factors from 1e-6 to 1e6; and pairs of curves g and g + s (x - c1)^m1 ... that cross and touch at
// the c. Every listed point must be a known one and every known one listed: a simple zero to 1e-6
// of its size, a double one to the square root of the float precision, both with a floor of a few
// floats of the range.
TEST_F(ExactPositionsTest, GeneratedCurvesListTheirKnownZerosOnce) {
    // The search is under test, not the view volume that leaves steep samples undrawn.
    runtime().ViewVolume = {-1e30f, 1e30f, -1e30f, 1e30f, -1e30f, 1e30f};
    std::mt19937 random(20261215);
    const auto uniform = [&](double a, double b) {
        return std::uniform_real_distribution<double>(a, b)(random);
    };
    const auto pick = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(random); };
    // Nine significant digits without an exponent, which formulas do not read.
    const auto number = [](double v) {
        const int decimals =
            v == 0 ? 0 : std::max(0, 8 - static_cast<int>(std::floor(std::log10(std::fabs(v)))));
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", decimals, v);
        return std::string(text);
    };
    int checked = 0;
    for (int n = 0; checked < 300 && n < 1000; ++n) {
        const bool pair = n % 3 == 2;
        const double size = std::vector<double>{1, 3, 10, 100}[pick(0, pair ? 2 : 3)];
        const float from = static_cast<float>(-size * uniform(0.5, 1.0));
        const float to = static_cast<float>(size * uniform(0.5, 1.0));
        const int32_t steps = pick(10, 300);
        const SampleGrid grid{from, to, steps};
        std::vector<KnownZero> zeros;
        const int count = pick(1, pair ? 3 : 4);
        for (int k = 0; k < count; ++k) {
            double r = uniform(from, to);
            switch (pick(0, 5)) {
                case 0: r = grid.at(pick(0, steps)); break;
                case 1: r = pick(0, 1) ? from : to; break;
                case 2:
                    if (!zeros.empty()) r = zeros.back().at + (to - from) / steps * uniform(0.2, 0.45);
                    break;
                default: break;
            }
            r = static_cast<float>(std::stod(number(r)));  // the constant as the formula holds it
            if (r < from || r > to) continue;
            bool apart = true;
            for (const KnownZero& z : zeros)
                apart = apart && std::fabs(z.at - r) > 1e-3 * (to - from) / steps;
            if (apart) zeros.push_back({r, pick(0, 2) == 0 ? 2 : 1});
        }
        const double scale = pair ? std::pow(10.0, uniform(-1, 1)) : std::pow(10.0, uniform(-6, 6));
        // Two crossings of a pair are two points only where the curves part by more than the
        // rounding of their values between them; closer ones are one point within rounding.
        std::sort(zeros.begin(), zeros.end(),
                  [](const KnownZero& a, const KnownZero& b) { return a.at < b.at; });
        bool resolvable = true;
        for (size_t k = 1; pair && k < zeros.size(); ++k) {
            double peak = 0;
            for (int j = 1; j < 50; ++j) {
                const double x = zeros[k - 1].at + (zeros[k].at - zeros[k - 1].at) * j / 50;
                double p = scale;
                for (const KnownZero& z : zeros) p *= std::pow(std::fabs(x - z.at), z.multiplicity);
                peak = std::max(peak, p);
            }
            resolvable = resolvable && peak > 0x1p-19 * (std::fabs(zeros[k].at / 3) + 1);
        }
        if (!resolvable) continue;
        std::string product = number(scale);
        for (const KnownZero& z : zeros)
            product += "*(x" + (z.at < 0 ? "+" + number(-z.at) : "-" + number(z.at)) + ")" +
                       (z.multiplicity == 2 ? "^2" : "");
        const std::string base = "x/3+1";
        auto g = explicitCurve("", from, to, steps);
        g->ExpressZ = pair ? base + "+" + product : product;
        if (pair) {
            g->GraphType = 20;
            g->Exp2 = base;
            g->ShowInter = true;
        } else {
            g->ShowRoot = true;
        }
        SCOPED_TRACE(g->ExpressZ + " over " + number(from) + ".." + number(to) + " in " +
                     std::to_string(steps));
        ResultBox().setText("");
        ASSERT_TRUE(g->GetPoints());
        g->Draw();
        const std::vector<double> found = listedPositions(lines(), pair ? "    交点: x=" : "    根: x=");
        // How far a zero may be placed: the rounding of the values around it over the slope there.
        const auto tolerance = [&](const KnownZero& z) {
            double rest = scale;
            for (const KnownZero& o : zeros)
                if (&o != &z) rest *= std::pow(std::fabs(z.at - o.at), o.multiplicity);
            const double noise = 0x1p-22 * (pair ? 2 * std::fabs(z.at / 3 + 1) + 1e-30 : 0.0);
            const double floor = 4 * 0x1p-23 * std::max(std::fabs(from), std::fabs(to));
            if (z.multiplicity == 2)
                return 1e-6 * std::fabs(z.at) + std::sqrt(0x1p-23) * (to - from) / steps +
                       std::sqrt(noise / rest) + floor;
            return 1e-6 * std::fabs(z.at) + noise / rest + floor;
        };
        EXPECT_EQ(found.size(), zeros.size()) << testing::PrintToString(found);
        for (const KnownZero& z : zeros) {
            const bool listed = std::any_of(found.begin(), found.end(),
                                            [&](double x) { return std::fabs(x - z.at) <= tolerance(z); });
            EXPECT_TRUE(listed) << number(z.at) << (z.multiplicity == 2 ? " (double)" : "") << " not among "
                                << testing::PrintToString(found);
        }
        ++checked;
        if (HasFailure()) break;
    }
    EXPECT_EQ(checked, 300);
}

}  // namespace
}  // namespace exact_positions
