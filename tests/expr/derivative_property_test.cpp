// Checks the derivative rules by meaning: for generated formulas, the derivative text, compiled
// and evaluated, must agree with a central difference quotient of the formula itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "expr/derivative.h"
#include "expr/expr_fixture.h"
#include "expr/expression.h"

namespace {

// Functions the derivative chain has rules for (ABS, INT, RND, ASEC and ACSEC have no token).
const char* const kFunctions[] = {"sqr",   "exp",   "log",    "sin",   "cos",   "tan",   "ctan",
                                  "sec",   "csec",  "asin",   "acos",  "atan",  "actan", "sinh",
                                  "cosh",  "tanh",  "ctanh",  "sech",  "csech", "asinh", "acosh",
                                  "atanh", "asech", "acsech", "actanh"};
// Numbers in the forms the compiler reads: a trailing point, a decimal comma, no leading zero.
const char* const kNumbers[] = {"2", "3", "0.5", "1.5", "0.25", "4", "pi", "2.", "0,5", ".25"};
const char* const kExponents[] = {"2", "3", "0.5", "1.5", "-1", "-2", "-0.5", "1"};
// Exponents without a variable written as more than one number: they are numbers all the same.
const char* const kConstantExponents[] = {"-1", "-2", "(0-1)", "(2+1)", "(2*1)", "(1-3)", "(-0.5)", "(4/2)"};

class FormulaGenerator {
public:
    explicit FormulaGenerator(unsigned seed) : random_(seed) {}

    // A formula, spelled with blanks around its operators and parentheses one time in three.
    std::string formula(int depth) {
        const std::string text = build(depth);
        if (pick(3) != 0) return text;
        std::string spaced;
        for (char c : text) {
            if (std::string_view("+-*/^()").find(c) != std::string_view::npos) {
                spaced += ' ';
                spaced += c;
                spaced += ' ';
            } else {
                spaced += c;
            }
        }
        return spaced;
    }

private:
    std::string build(int depth) {
        if (depth == 0 || pick(10) < 2) return leaf();
        switch (pick(11)) {
            case 0: return "(" + formula(depth - 1) + "+" + formula(depth - 1) + ")";
            case 1: return "(" + formula(depth - 1) + "-" + formula(depth - 1) + ")";
            case 2: return "(" + formula(depth - 1) + "*" + formula(depth - 1) + ")";
            case 3: return "(" + formula(depth - 1) + "/" + formula(depth - 1) + ")";
            case 4: return "(" + formula(depth - 1) + ")^" + kExponents[pick(std::size(kExponents))];
            case 5: {
                // A power whose exponent is itself a formula: a positive base keeps it defined.
                const std::string base = pick(2) == 0 ? "2" : "(1+x^2)";
                return base + "^(" + formula(depth - 1) + ")";
            }
            case 6: return "(-" + formula(depth - 1) + ")";
            case 7: return "(" + leaf() + "*-" + formula(depth - 1) + ")";
            // Products and quotients with a power whose exponent holds no variable.
            case 8:
                return "(" + formula(depth - 1) + "*(" + formula(depth - 1) + ")^" +
                       kConstantExponents[pick(std::size(kConstantExponents))] + ")";
            case 9:
                return "(" + formula(depth - 1) + "/(" + formula(depth - 1) + ")^" +
                       kConstantExponents[pick(std::size(kConstantExponents))] + ")";
            default:
                return std::string(kFunctions[pick(std::size(kFunctions))]) + "(" + formula(depth - 1) + ")";
        }
    }

    size_t pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random_); }
    std::string leaf() { return pick(3) == 0 ? kNumbers[pick(std::size(kNumbers))] : "x"; }

    std::mt19937 random_;
};

// A formula compiled once and evaluated at x, with every other variable 0.
class Compiled {
public:
    explicit Compiled(const std::string& text) { ok_ = compiler_.InfixToPostfix(text, postfix_) == 0; }
    bool ok() const { return ok_; }
    // The value at (x, y), or NaN where the formula has none.
    double at(double x, double y = 0.0) {
        float value = 0.0f;
        if (!compiler_.DoEvaluate(postfix_, false, value, 0, 0, static_cast<float>(x), static_cast<float>(y),
                                  0, 0, 0, 0, 0, 0) ||
            value == UndefinedValue || !std::isfinite(value)) {
            return std::nan("");
        }
        return value;
    }

private:
    Formula compiler_;
    std::string postfix_;
    bool ok_ = false;
};

// Which variable a comparison moves; the other one stays at kFixedValue.
enum class Along { X, Y };
constexpr double kFixedValue = 0.7;

// Compares derivative with the difference quotient of formula at sample points. Points where the
// formula is undefined or too steep nearby (domain edges, poles) are skipped. Returns how many
// points were compared; mismatches are reported as test failures.
int compareWithDifferenceQuotient(const std::string& formula, const std::string& derivative,
                                  Along along = Along::X) {
    static const double kPoints[] = {-2.3, -1.7, -1.1, -0.55, -0.3, 0.2, 0.45, 0.7, 0.95, 1.35, 1.8, 2.6};
    Compiled f(formula);
    Compiled d(derivative);
    EXPECT_TRUE(f.ok()) << formula;
    EXPECT_TRUE(d.ok()) << derivative;
    if (!f.ok() || !d.ok()) return 0;
    int compared = 0;
    for (double x : kPoints) {
        const double h = 4e-3;
        auto value = [&](Compiled& g, double t) {
            return along == Along::X ? g.at(t, kFixedValue) : g.at(kFixedValue, t);
        };
        const double values[4] = {value(f, x - 2 * h), value(f, x - h), value(f, x + h), value(f, x + 2 * h)};
        const double slope = value(d, x);
        if (std::any_of(std::begin(values), std::end(values), [](double v) { return !std::isfinite(v); }) ||
            !std::isfinite(slope)) {
            continue;
        }
        const double scale = std::max({1.0, std::fabs(values[1]), std::fabs(values[2])});
        if (scale > 1e4 || std::fabs(slope) > 1e4) continue;
        const double quotient = (values[2] - values[1]) / (2 * h);
        const double wideQuotient = (values[3] - values[0]) / (4 * h);
        // Single-precision values: rounding contributes about 1e-7 * scale / h to a quotient.
        const double noise = 2e-7 * scale / h;
        // Too curved here for the quotient to be trusted (near a pole or a domain edge).
        if (std::fabs(quotient - wideQuotient) > 0.01 * std::max(1.0, std::fabs(quotient)) + 4 * noise)
            continue;
        ++compared;
        const double tolerance = 0.01 * std::max(1.0, std::fabs(quotient)) + 4 * noise;
        EXPECT_NEAR(slope, quotient, tolerance)
            << "f = " << formula << "\nf' = " << derivative << "\nx = " << x;
    }
    return compared;
}

TEST_F(ExprTest, DerivativesAgreeWithDifferenceQuotients) {
    FormulaGenerator generator(20261214);
    int formulas = 0;
    int formulasCompared = 0;
    int pointsCompared = 0;
    for (int i = 0; i < 400; ++i) {
        const std::string formula = generator.formula(1 + i % 3);
        std::string derivative;
        ASSERT_TRUE(differentiation::differentiateText(formula, derivative)) << formula;
        ++formulas;
        const int compared = compareWithDifferenceQuotient(formula, derivative);
        pointsCompared += compared;
        if (compared > 0) ++formulasCompared;
    }
    EXPECT_TRUE(recorder.messages().empty()) << recorder.messages()[0].text;
    // The check means something only when most formulas were compared somewhere.
    EXPECT_GT(formulasCompared, formulas * 7 / 10);
    EXPECT_GT(pointsCompared, 2000);
}

TEST_F(ExprTest, SecondDerivativesAgreeWithDifferenceQuotientsOfTheFirst) {
    FormulaGenerator generator(7);
    int pointsCompared = 0;
    for (int i = 0; i < 150; ++i) {
        const std::string formula = generator.formula(1 + i % 2);
        std::string first;
        std::string second;
        ASSERT_TRUE(differentiation::differentiateText(formula, first)) << formula;
        ASSERT_TRUE(differentiation::differentiateText(first, second)) << first;
        pointsCompared += compareWithDifferenceQuotient(first, second);
    }
    EXPECT_TRUE(recorder.messages().empty());
    EXPECT_GT(pointsCompared, 600);
}

// Formulas as people type them, first and second derivatives at negative and positive x: blanks,
// implied products, number forms, and exponents without a variable inside products and quotients.
TEST_F(ExprTest, TypedFormulasHaveFirstAndSecondDerivativesEverywhere) {
    const char* const formulas[] = {"2x^-1",          "x^-2*sin(x)", "x^(2+1)",   "x^(2*1)*3",      "2 x",
                                    "2.x^2",          "x^2 + 1",     "sin x",     "3 x^2 - 2 x",    "1/x^-2",
                                    "x^(0-1)/cos(x)", "2,5x^2",      "sin (x)*x", "x^(4/2)/(x^2+1)"};
    for (const char* formula : formulas) {
        std::string first;
        std::string second;
        ASSERT_TRUE(differentiation::differentiateText(formula, first)) << formula;
        ASSERT_TRUE(differentiation::differentiateText(first, second)) << first;
        EXPECT_NE(first, "0") << formula;
        EXPECT_GE(compareWithDifferenceQuotient(formula, first), 8) << formula << " -> " << first;
        EXPECT_GE(compareWithDifferenceQuotient(first, second), 8) << first << " -> " << second;
    }
    EXPECT_TRUE(recorder.messages().empty()) << recorder.messages()[0].text;
}

TEST_F(ExprTest, PartialDerivativesAgreeWithDifferenceQuotients) {
    const char* const formulas[] = {"x*y",         "x^2+y^2",        "sin(x*y)",          "x^y",
                                    "exp(-x*y)/y", "sqr(x^2+y^2+1)", "atan(y/(x^2+1))*x", "log(1+x^2*y^2)-y"};
    int pointsCompared = 0;
    for (const char* formula : formulas) {
        std::string byX;
        std::string byY;
        ASSERT_TRUE(differentiation::differentiateText(formula, byX, "x"));
        ASSERT_TRUE(differentiation::differentiateText(formula, byY, "y"));
        pointsCompared += compareWithDifferenceQuotient(formula, byX, Along::X);
        pointsCompared += compareWithDifferenceQuotient(formula, byY, Along::Y);
    }
    EXPECT_TRUE(recorder.messages().empty());
    EXPECT_GT(pointsCompared, 100);
}

}  // namespace
