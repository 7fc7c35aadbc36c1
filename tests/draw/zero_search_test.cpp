// The rounding bound of the double evaluation against the float evaluator, and the zero search on
// functions whose sign changes are no zeros (a jump, a pole).
#include "draw/zero_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "expr/precise_formula.h"
#include "expr/expression.h"
#include "expr/globals.h"

namespace zero_search {
namespace {

TEST(PreciseFormulaTest, BoundCoversTheFloatEvaluator) {
    const std::vector<std::string> formulas = {
        "x^2-0.6*x+0.09",        "sin(x)/x",          "100*exp(-x^2/0.01)", "1/(x^2-4)",
        "x^3-3*x+2",             "log(x+5)*sqr(x+5)", "atan(x)*cosh(x/3)",  "(x-0.1)^5",
        "x/3+1+0.5*(x+1)*(x-2)^2", "-x^4+tan(x/2)",   "int(x*3)-0.5*x",     "1.1^x-abs(x-0.7)"};
    std::mt19937 random(7);
    std::uniform_real_distribution<float> position(-3.0f, 3.0f);
    Formula compiler;
    compiler.ShowSyntaxErrors = false;
    for (const std::string& text : formulas) {
        SCOPED_TRACE(text);
        CompiledFormula compiled;
        ASSERT_TRUE(compiled.compile(compiler, text));
        const precise_formula::PreciseFormula precise(compiled.text());
        int compared = 0;
        for (int k = 0; k < 400; ++k) {
            const float x = position(random);
            FormulaVariables variables;
            variables.X = x;
            float value = 0;
            const bool evaluated = compiled.evaluate(variables, value);
            const auto estimate = precise.at(x, precise_formula::Variable::X);
            if (!evaluated || !estimate) continue;
            ++compared;
            EXPECT_LE(std::fabs(value - estimate->value), estimate->bound) << "at x=" << x;
        }
        EXPECT_GT(compared, 200);
    }
    // Nothing for what the double evaluation cannot stand for: a random number.
    EXPECT_FALSE(precise_formula::PreciseFormula("RND ").at(0.0, precise_formula::Variable::X));
}

TEST(ZeroSearchTest, SignChangesThatAreNoZeros) {
    const SampleGrid grid{-3.0f, 3.0f, 30};
    struct Row {
        const char* name;
        float (*f)(float);
        std::vector<float> zeros;
    };
    const std::vector<Row> rows = {
        {"a jump over 0", [](float x) { return x < 1.01f ? -0.5f : 0.5f; }, {}},
        {"a pole", [](float x) { return 1.0f / (x - 1.01f); }, {}},
        {"a root beside a jump", [](float x) { return x < 1.01f ? x + 0.5f : -1.0f; }, {-0.5f}},
        {"a touch between samples", [](float x) { return (x - 0.33f) * (x - 0.33f); }, {0.33f}},
        {"two roots in one segment", [](float x) { return (x - 0.31f) * (x - 0.37f); }, {0.31f, 0.37f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Target target{row.f, {}};
        const std::vector<Zero> found =
            findZeros(target, grid, 30, [](int32_t) { return true; }, {.touches = true, .shrinking = true});
        ASSERT_EQ(found.size(), row.zeros.size());
        for (size_t k = 0; k < found.size(); ++k) EXPECT_NEAR(found[k].parameter, row.zeros[k], 1e-3f);
    }
}

}  // namespace
}  // namespace zero_search
