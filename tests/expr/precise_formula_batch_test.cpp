// The plain-double interpreter over many points at once against the same interpreter point by
// point: the same value to the last bit, and no value at the same points.
#include "expr/precise_formula.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "expr/derivative.h"
#include "expr/expression.h"
#include "precise_formula_support.h"

namespace precise_formula {
namespace {

// Points across [-3, 3] and beyond, with those where the formulas below fail or turn: 0 and the
// sliver of small divisors beside it, ±1, and huge arguments. More than one block of lanes.
std::vector<double> batchPoints() {
    std::vector<double> x;
    for (int k = 0; k <= 600; ++k) x.push_back(-3.0 + 6.0 * k / 600.0 + 1e-3 * std::sin(k));
    for (const double p : {0.0, 5e-7, -5e-7, 1e-6, 1.0, -1.0, 1e-300, 720.0, -800.0, 1e300, 3.4e38})
        x.push_back(p);
    return x;
}

void expectBatchAsPointByPoint(const PreciseFormula& f, const Fixed& fixed = {}) {
    const std::vector<double> x = batchPoints();
    std::vector<double> batch(x.size(), 123.0);
    f.values(x.data(), batch.data(), x.size(), Variable::X, fixed);
    int undefined = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        const double single = f.value(x[i], Variable::X, fixed);
        undefined += std::isnan(single);
        if (std::isnan(single)) {
            EXPECT_TRUE(std::isnan(batch[i])) << "at " << x[i] << ": " << batch[i];
        } else {
            EXPECT_EQ(std::bit_cast<uint64_t>(batch[i]), std::bit_cast<uint64_t>(single))
                << "at " << x[i] << ": " << batch[i] << " against " << single;
        }
    }
    // Every formula of the table has a value somewhere.
    EXPECT_LT(undefined, static_cast<int>(x.size()));
}

TEST(PreciseFormulaValues, ManyPointsAtOnceAreEachPointsValue) {
    const char* const texts[] = {
        "sin(x)/x",                      // a divisor below 0.000001 has no value
        "log(x)+sqr(x)",                 // domains that end at 0
        "abs(sin(1000*x))",
        "int(100*sin(x))",
        "sin(x^2)",
        "log(x)^2-(1/x)^2",              // a square of a base without value has none
        "exp(x)*x^3-sinh(x)/cosh(x)",    // exp and cosh overflow far out
        "asin(x)+acos(x/2)+atanh(x)",    // domains that end at ±1
        "(1/x)^0.0000001",               // a tiny exponent gives 1 only where the base has a value
        "1^log(x)",                      // 1 to a power that has no value has none
        "(-2)^x+x^0.5",                  // a negative base needs a whole exponent
        "sin(3*x)*sin(3*x)+sin(3*x)",    // a part written again is read from its slot
        "tan(x)+sec(x)+ctan(x)+csech(x)",
        "-x+5*pi/2-(2-3)",               // parts without a variable, a negation
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        expectBatchAsPointByPoint(compiled(text));
    }
    // The differentiator's text (powers to the exponent 0 of bases met before).
    std::string slope;
    differentiation::differentiateText("x^3*log(x)/sqr(x)", slope);
    SCOPED_TRACE(slope);
    expectBatchAsPointByPoint(compiled(slope));
}

TEST(PreciseFormulaValues, FixedVariablesAndFaultsOfTheWholeText) {
    expectBatchAsPointByPoint(compiled("x^2-t+n*x"), Fixed{0.8, 3.0});
    // A text that cannot be read has no value at any point.
    const PreciseFormula random = compiled("rnd(1)*x");
    const double x[3] = {0.0, 1.0, 2.0};
    double out[3] = {1.0, 1.0, 1.0};
    random.values(x, out, 3, Variable::X);
    for (const double v : out) EXPECT_TRUE(std::isnan(v));
}

}  // namespace
}  // namespace precise_formula
