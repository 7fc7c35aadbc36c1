// The rounding bound of the double evaluation against the float evaluator, and the zero search on
// functions whose sign changes are no zeros (a jump, a pole).
#include "draw/zero_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "expr/derivative.h"
#include "expr/expression.h"
#include "expr/globals.h"
#include "expr/number_text.h"
#include "expr/precise_formula.h"

namespace zero_search {
namespace {

// The double evaluation's bound against the same formulas computed in long double: the bound covers
// the double's own rounding, and it is of the size of that rounding (a few units of the last place
// of the terms), not of a 32-bit evaluator's.
TEST(PreciseFormulaTest, BoundCoversTheDoubleRounding) {
    struct Row {
        const char* text;
        long double (*exact)(long double);
        double terms;  // the size of the largest term, for the tightness check
    };
    const std::vector<Row> rows = {
        {"x^2-0.6*x+0.09", [](long double x) { return x * x - 0.6L * x + 0.09L; }, 10},
        {"sin(x)/x", [](long double x) { return sinl(x) / x; }, 2},
        {"100*exp(-x^2/0.01)", [](long double x) { return 100 * expl(-x * x / 0.01L); }, 200},
        {"(x-0.1)^5", [](long double x) { return powl(x - 0.1L, 5); }, 400},
        {"log(x+5)*sqr(x+5)", [](long double x) { return logl(x + 5) * sqrtl(x + 5); }, 10},
    };
    std::mt19937 random(7);
    std::uniform_real_distribution<double> position(-3.0, 3.0);
    Formula compiler;
    compiler.ShowSyntaxErrors = false;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        CompiledFormula compiled;
        ASSERT_TRUE(compiled.compile(compiler, row.text));
        const precise_formula::PreciseFormula precise(compiled.text());
        for (int k = 0; k < 400; ++k) {
            const double x = position(random);
            const auto estimate = precise.at(x, precise_formula::Variable::X);
            if (!estimate) continue;
            const long double exact = row.exact(x);
            if (std::fabs(exact) < std::numeric_limits<double>::min()) {
                // Below the normal doubles a value keeps the sign of the exact one, not its size.
                EXPECT_EQ(estimate->value < 0.0, exact < 0.0L) << "at x=" << x;
                EXPECT_FALSE(precise_formula::withinRounding(*estimate)) << "at x=" << x;
                continue;
            }
            EXPECT_LE(std::fabs(static_cast<long double>(estimate->value) - exact), estimate->bound)
                << "at x=" << x;
            EXPECT_LE(estimate->bound, 1e-13 * row.terms) << "at x=" << x;
        }
    }
    // Nothing for what the double evaluation cannot stand for: a random number.
    EXPECT_FALSE(precise_formula::PreciseFormula("RND ").at(0.0, precise_formula::Variable::X));
}

// A value that underflows is no zero: it keeps the sign of the exact value.
TEST(PreciseFormulaTest, UnderflowKeepsTheSign) {
    Formula compiler;
    compiler.ShowSyntaxErrors = false;
    CompiledFormula compiled;
    ASSERT_TRUE(compiled.compile(compiler, "x^1001"));
    const precise_formula::PreciseFormula precise(compiled.text());
    const auto tiny = precise.at(-0.3, precise_formula::Variable::X);
    ASSERT_TRUE(tiny);
    EXPECT_LT(tiny->value, 0.0);
    EXPECT_FALSE(precise_formula::withinRounding(*tiny));
    const auto zero = precise.at(0.0, precise_formula::Variable::X);
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->value, 0.0);
}

// An argument whose uncertainty reaches an edge of a function's domain: at the closed edge of a
// square root the value may be the one at the edge (0), so it is zero within rounding; at the open
// edge of a logarithm nothing is known of the value; a product's sign stays known below the normal
// doubles, and a sum there carries their spacing.
TEST(PreciseFormulaTest, ArgumentsAtTheEdgesOfTheDomain) {
    Formula compiler;
    compiler.ShowSyntaxErrors = false;
    const auto precise = [&](const char* text) {
        CompiledFormula compiled;
        EXPECT_TRUE(compiled.compile(compiler, text));
        return precise_formula::PreciseFormula(compiled.text());
    };
    using precise_formula::Variable;
    const auto root = precise("sqr(4-x^2)").at(2.0 - 0x1p-51, Variable::X, 0x1p-51);
    ASSERT_TRUE(root);
    EXPECT_GT(root->value, 0.0);
    EXPECT_TRUE(precise_formula::withinRounding(*root));
    // Away from the edge the same argument uncertainty leaves the value clear of 0.
    const auto inside = precise("sqr(4-x^2)").at(1.5, Variable::X, 0x1p-51);
    ASSERT_TRUE(inside);
    EXPECT_FALSE(precise_formula::withinRounding(*inside));
    EXPECT_FALSE(precise("x*log(x)").at(0x1p-1074, Variable::X, 0x1p-1074));
    EXPECT_TRUE(precise("x*log(x)").at(0x1p-1074, Variable::X));
    const auto product = precise("x*x*x").at(1e-104, Variable::X);
    ASSERT_TRUE(product);
    EXPECT_FALSE(precise_formula::withinRounding(*product));
    // A difference of two values rounded below the normal doubles.
    const auto difference = precise("x*x*x-x*x*x/3").at(1e-104, Variable::X);
    ASSERT_TRUE(difference);
    EXPECT_GE(difference->bound, std::numeric_limits<double>::denorm_min());
}

// Functions in double that stand for what the formulas give, with the rounding of a double.
Function exactly(double (*f)(double)) {
    return [f](double x, double e) -> std::optional<Estimate> {
        const double v = f(x);
        if (!std::isfinite(v)) return std::nullopt;
        const double slope = std::fabs(f(x + e) - v) + std::fabs(f(x - e) - v);
        return Estimate{v, 0x1p-51 * std::fabs(v) + (std::isfinite(slope) ? slope : std::fabs(v))};
    };
}

TEST(ZeroSearchTest, SignChangesThatAreNoZeros) {
    const SampleGrid grid{-3.0f, 3.0f, 30};
    struct Row {
        const char* name;
        double (*f)(double);
        std::vector<double> zeros;
    };
    const std::vector<Row> rows = {
        {"a jump over 0", [](double x) { return x < 1.01 ? -0.5 : 0.5; }, {}},
        {"a pole", [](double x) { return 1.0 / (x - 1.01); }, {}},
        {"a root beside a jump", [](double x) { return x < 1.01 ? x + 0.5 : -1.0; }, {-0.5}},
        {"a touch between samples", [](double x) { return (x - 0.33) * (x - 0.33); }, {0.33}},
        {"two roots in one segment", [](double x) { return (x - 0.31) * (x - 0.37); }, {0.31, 0.37}},
        {"a steep root", [](double x) { return 500000.0 * (x - 0.05); }, {0.05}},
        {"a domain edge", [](double x) { return x < 0.7 ? std::sqrt(0.7 - x) : NAN; }, {0.7}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<Zero> found =
            findZeros({exactly(row.f), {}, {}, {}, {}, {}, {}}, grid, 30, {.touches = true, .ends = true});
        ASSERT_EQ(found.size(), row.zeros.size());
        for (size_t k = 0; k < found.size(); ++k) EXPECT_NEAR(found[k].at, row.zeros[k], 1e-9);
    }
}

// Extrema and inflections come back classified by the signs of f' and f'' on either side.
TEST(ZeroSearchTest, PointsAreClassified) {
    const SampleGrid grid{-2.0f, 2.0f, 40};
    // x^3 - x: maximum at -1/sqrt(3), minimum at 1/sqrt(3), inflection at 0, roots -1, 0, 1.
    const auto points =
        findPoints({exactly([](double x) { return x * x * x - x; }),
                    exactly([](double x) { return 3 * x * x - 1; }), exactly([](double x) { return 6 * x; })},
                   grid, 40, {.roots = true, .extrema = true, .inflections = true});
    const double r = 1 / std::sqrt(3.0);
    const std::vector<std::pair<double, Kind>> expected = {{-1, Kind::Root},   {-r, Kind::Maximum},
                                                           {0, Kind::Root},    {0, Kind::Inflection},
                                                           {r, Kind::Minimum}, {1, Kind::Root}};
    ASSERT_EQ(points.size(), expected.size());
    for (size_t k = 0; k < points.size(); ++k) {
        EXPECT_NEAR(points[k].at, expected[k].first, 1e-12);
        EXPECT_EQ(points[k].kind, expected[k].second);
    }
}

// The samples may be read from a function with the same values, signs and places without a value
// and a larger bound where the sign is clear (an evaluation for the sign): the points found, their
// places, kinds, segments and uncertainties, are the same as with the functions themselves.
TEST(ZeroSearchTest, SamplesReadForTheirSignGiveTheSamePoints) {
    using Fn = double (*)(double);
    const auto inflated = [](Fn f) -> Function {
        const Function own = exactly(f);
        return [own](double x, double e) -> std::optional<Estimate> {
            std::optional<Estimate> v = own(x, e);
            if (v && !precise_formula::withinRounding(*v)) v->bound = std::max(v->bound, std::fabs(v->value) / 2.0);
            return v;
        };
    };
    struct Row {
        const char* name;
        float min, max;
        int32_t steps;
        Fn f, d1, d2, d3;
    };
    const std::vector<Row> rows = {
        {"a cubic", -2.0f, 2.0f, 40, [](double x) { return x * x * x - x; },
         [](double x) { return 3 * x * x - 1; }, [](double x) { return 6 * x; }, [](double) { return 6.0; }},
        {"three roots within one segment", -3.0f, 1.0f, 20,
         [](double x) { return (x + 1) * (x + 1.0005) * (x + 1.001); },
         [](double x) { return (x + 1.0005) * (x + 1.001) + (x + 1) * (x + 1.001) + (x + 1) * (x + 1.0005); },
         [](double x) { return 2 * ((x + 1) + (x + 1.0005) + (x + 1.001)); }, [](double) { return 6.0; }},
        {"a sine", -10.0f, 10.0f, 37, [](double x) { return std::sin(x); }, [](double x) { return std::cos(x); },
         [](double x) { return -std::sin(x); }, [](double x) { return -std::cos(x); }},
        {"a pole", -2.0f, 2.5f, 30, [](double x) { return 1.0 / (x - 1.01) + 3.0; },
         [](double x) { return -1.0 / ((x - 1.01) * (x - 1.01)); },
         [](double x) { return 2.0 / ((x - 1.01) * (x - 1.01) * (x - 1.01)); },
         [](double x) { return -6.0 / std::pow(x - 1.01, 4.0); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const SampleGrid grid{row.min, row.max, row.steps};
        const Chain chain{exactly(row.f), exactly(row.d1), exactly(row.d2), exactly(row.d3)};
        const Wanted all{.roots = true, .extrema = true, .inflections = true};
        const std::vector<Point> own = findPoints(chain, grid, row.steps, all);
        const std::vector<Point> read =
            findPoints(chain, grid, row.steps, all, {inflated(row.f), inflated(row.d1), inflated(row.d2)});
        EXPECT_FALSE(own.empty());
        ASSERT_EQ(read.size(), own.size());
        for (size_t k = 0; k < own.size(); ++k) {
            EXPECT_EQ(read[k].at, own[k].at);
            EXPECT_EQ(read[k].kind, own[k].kind);
            EXPECT_EQ(read[k].segment, own[k].segment);
            EXPECT_EQ(read[k].error, own[k].error);
        }
    }
}

// A place where f has no value is a root where f comes to 0 there as a limit from every side that has
// values within the range, however slowly (x^0.003) or fast (sech of a growing part) and however far
// double's own edge lies from it (x^(-0.997) overflows below 6.6E-310): f in double is clear of 0
// at the last double it reads. A pole is none, also where its other side falls to 0 (exp(tan(x)) at
// +-pi/2, exp(1/x) at 0), nor a jump (actan(0.001/x), pi below 0), nor an edge where f comes to no 0
// (x/x). At a range end only the side inside the range counts.
TEST(ZeroSearchTest, LimitsAtDomainEdgesAreRootsAndPolesAreNot) {
    struct Row {
        const char* text;
        float min, max;
        int32_t steps;
        std::vector<double> roots;
    };
    const double halfPi = std::acos(0.0);
    const std::vector<Row> rows = {
        {"atan(x^(-0.997)*x)", -1.0f, 6.0f, 20, {0.0}},
        {"sech(x^(-0.997))", 1000.0f, -5.59901f, 10000, {0.0}},
        {"(csech(7/x))^0.5", -0.02f, 0.02f, 100, {0.0}},
        {"exp(csech(x))*actan(x)", -1.5707964f, 0.0f, 10000, {0.0}},
        {"exp(1/x)", -1.0f, 0.0f, 200, {0.0}},
        {"x/(-sec(x))", 0.0f, 3.0f, 100, {0.0, halfPi}},
        {"exp(tan(x))", -2.0f, 2.0f, 200, {}},
        {"exp(1/x)", -1.0f, 1.0f, 200, {}},
        {"actan(0.001/x)", -0.02f, 0.02f, 1904, {}},
        {"x/x", 0.0f, 7.0f, 100, {}},
        {"((x/1.5)-1)^(-0.997)", 0.0f, 3.0f, 100, {}},
        {"(acosh(x))^(-1)", 0.0f, 3.0f, 100, {}},
    };
    Formula compiler;
    compiler.ShowSyntaxErrors = false;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        std::vector<precise_formula::PreciseFormula> texts;
        std::string text = row.text;
        for (int k = 0; k < 3; ++k) {
            CompiledFormula compiled;
            ASSERT_TRUE(compiled.compile(compiler, text));
            texts.emplace_back(compiled.text());
            std::string derivative;
            if (k < 2) {
                ASSERT_TRUE(differentiation::differentiateText(text, derivative));
            }
            text = derivative;
        }
        Chain chain;
        for (const precise_formula::PreciseFormula& f : texts)
            chain.push_back([&f](double x, double e) { return f.at(x, precise_formula::Variable::X, e); });
        const precise_formula::PreciseFormula& f = texts[0];
        const RootChecks checks{
            [&f](double lo, double hi) { return f.zeroFreeOver(lo, hi, precise_formula::Variable::X); },
            [&f](double x) { return f.exact(precise_formula::Fifty(x), precise_formula::Variable::X); },
            [&f](const precise_formula::Fifty& t) { return f.unbounded(t, precise_formula::Variable::X); },
            [&f](double lo, double hi) { return f.unboundedOver(lo, hi, precise_formula::Variable::X); }};
        const SampleGrid grid{row.min, row.max, row.steps};
        const std::vector<Point> roots = findPoints(chain, grid, row.steps, {.roots = true}, {}, {}, checks);
        std::vector<std::pair<double, double>> at;  // each place and its uncertainty
        for (const Point& p : roots) at.emplace_back(p.at, p.error);
        std::sort(at.begin(), at.end());
        ASSERT_EQ(at.size(), row.roots.size());
        for (size_t k = 0; k < at.size(); ++k)
            EXPECT_NEAR(at[k].first, row.roots[k], std::max(1e-12, at[k].second));
    }
}

// Over a vast range every sample of sin(x+1) is rounding noise (x+1 is rounded by 1E+14 and more),
// and the search does not look closer between such samples; but where the samples reach across 0
// the doubles between them grow fine, and the inflection at -1 there is still found.
TEST(ZeroSearchTest, BlindSamplesAroundZeroStillLeaveItsPoints) {
    Formula compiler;
    compiler.ShowSyntaxErrors = false;
    std::vector<precise_formula::PreciseFormula> chain;
    for (const char* text : {"sin(x+1)", "cos(x+1)", "0-sin(x+1)", "0-cos(x+1)"}) {
        CompiledFormula compiled;
        ASSERT_TRUE(compiled.compile(compiler, text));
        chain.emplace_back(compiled.text());
    }
    Chain functions;
    for (const precise_formula::PreciseFormula& f : chain)
        functions.push_back([&f](double x, double e) { return f.at(x, precise_formula::Variable::X, e); });
    const SampleGrid grid{-1e30f, 2e30f, 10000};
    const std::vector<Point> points = findPoints(functions, grid, 10000, {.inflections = true});
    EXPECT_TRUE(std::any_of(points.begin(), points.end(), [](const Point& p) {
        return p.kind == Kind::Inflection && std::fabs(p.at + 1.0) < 1e-9;
    }));
}

// Below x = -27.3 exp(-x^2) underflows and sin(100*x)*exp(-x^2) keeps only its sign: each root,
// extremum and inflection there lies in a stretch of rounding noise billions of doubles wide. Where
// the places print as they are, the stretch's edges stop once the middle's seven digits are decided:
// every point prints as it does with the edges placed to the finer share, and the searches do take
// the shorter way (the uncertainty of some point differs).
TEST(ZeroSearchTest, UnderflowStretchesPrintTheSameDigitsFromCoarserEdges) {
    Formula compiler;
    compiler.ShowSyntaxErrors = false;
    std::vector<precise_formula::PreciseFormula> texts;
    std::string text = "sin(100*x)*exp(-x^2)";
    for (int k = 0; k < 4; ++k) {
        CompiledFormula compiled;
        ASSERT_TRUE(compiled.compile(compiler, text));
        texts.emplace_back(compiled.text());
        std::string derivative;
        if (k < 3) {
            ASSERT_TRUE(differentiation::differentiateText(text, derivative));
        }
        text = derivative;
    }
    Chain chain;
    for (const precise_formula::PreciseFormula& f : texts)
        chain.push_back([&f](double x, double e) { return f.at(x, precise_formula::Variable::X, e); });
    const SampleGrid grid{-29.0f, -40.0f, 1000};
    const Wanted all{.roots = true, .extrema = true, .inflections = true};
    Wanted printed = all;
    printed.printsPlace = true;
    const std::vector<Point> fine = findPoints(chain, grid, 1000, all), coarse = findPoints(chain, grid, 1000, printed);
    ASSERT_GT(fine.size(), 500u);
    ASSERT_EQ(coarse.size(), fine.size());
    bool shorter = false;
    for (size_t k = 0; k < fine.size(); ++k) {
        SCOPED_TRACE(fine[k].at);
        EXPECT_EQ(coarse[k].kind, fine[k].kind);
        EXPECT_EQ(formatDoubleNumber(printedPosition(coarse[k].at, coarse[k].error)),
                  formatDoubleNumber(printedPosition(fine[k].at, fine[k].error)));
        shorter = shorter || coarse[k].error != fine[k].error;
    }
    EXPECT_TRUE(shorter);
}

}  // namespace
}  // namespace zero_search
