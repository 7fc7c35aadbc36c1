#include <gtest/gtest.h>

#include <random>
#include <string>

#include "expr/derivative.h"
#include "expr/expr_fixture.h"
#include "expr/expression.h"
#include "expr/polish.h"
#include "expr/text_cleanup.h"

namespace {

class DerivativeChain : public ExprTest {
protected:
    // The derivative text of a formula, which must differentiate without a message.
    std::string derivativeOf(const std::string& formula, const std::string& partialName = "") {
        std::string derivative;
        EXPECT_TRUE(differentiation::differentiateText(formula, derivative, partialName)) << formula;
        return derivative;
    }

    // The value of formula text at x (every other variable 0); the text must compile.
    float valueAt(const std::string& formula, float x, float y = 0.0f) {
        Formula compiler;
        std::string postfix;
        EXPECT_EQ(compiler.InfixToPostfix(formula, postfix), 0) << formula;
        float value = 0.0f;
        EXPECT_TRUE(compiler.DoEvaluate(postfix, false, value, 0, 0, x, y, 0, 0, 0, 0, 0, 0)) << formula;
        return value;
    }
};

TEST_F(DerivativeChain, WritesTheTextsThatAreShownAndCompiled) {
    const struct {
        const char* formula;
        const char* partial;
        const char* text;
    } cases[] = {
        {"x^2", "", "1*2*x^1"},
        {"x+cos(x)", "", "1-(1)*sin(x)"},
        {"x-cos(x)", "", "1+(1)*sin(x)"},
        {"-x^2", "", "0-1*2*x^1"},
        {"2x", "", "(0*x+2*1)/x^0"},
        {"sin(2x)", "", "(0*x+2*1)/x^0*cos(2*x)"},
        {"exp(-x)", "", "(0-1)*exp(0-x)"},
        {"x*y", "x", "(1*y+x*0)/y^0"},
        {"x^2+y^2", "x", "1*2*x^1+0*2*y^1"},
        {"sin(x*y)", "y", "(0*y+x*1)/y^0*cos(x*y)"},
        {"x^y", "y", "(1*Log(x)+0*y/x)*x^y"},
        // A sign after "^" negates the exponent alone.
        {"x^-2", "", "1*-2*x^-3"},
        // An exponent without a variable is a number however it is written.
        {"x^(0-2)", "", "1*-2*x^-3"},
        {"x^(2+1)", "", "1*3*x^2"},
        {"x^(2*0)", "", "0"},
        {"2x^-1", "", "(0*x^(0-1)+2*(1*-1*x^-2))/x^(0-1)^0"},
        // Texts read as the compiler reads them: blanks, implied products, a trailing point.
        {"2 x", "", "(0*x+2*1)/x^0"},
        {"2.x^2", "", "(0*x^2+2*(1*2*x^1))/x^2^0"},
        {"x^2 + 1", "", "1*2*x^1+0"},
        {"sin x", "", "1*cos(x)"},
        {"SIN (X)", "", "1*cos(x)"},
        // A sign before a difference negates all of it.
        {"-(x-1)", "", "0-(1-0)"},
        // Unary plus is dropped as the compiler drops it.
        {"+x", "", "1"},
        {"2*+x", "", "(0*x+2*1)/x^0"},
        // Numbers are written as plain decimals.
        {"0.000001*x", "", "(0*x+0.000001*1)/x^0"},
        {"x^0.00001", "", "1*0.00001*x^-0.99999"},
    };
    for (const auto& c : cases) {
        const std::string text = derivativeOf(c.formula, c.partial);
        EXPECT_EQ(text, c.text) << c.formula;
        valueAt(text, 1.5f, 0.5f);  // compiles and evaluates
    }
    EXPECT_TRUE(recorder.messages().empty());
}

TEST_F(DerivativeChain, SecondDerivativesReadTheFirstOnesText) {
    const std::string first = derivativeOf("x^2");
    EXPECT_EQ(derivativeOf(first), "((0*2+1*0)/2^0*x^1+1*2*(1*1*x^0))/x^1^0");
    EXPECT_FLOAT_EQ(valueAt(derivativeOf(first), 3.0f), 2.0f);

    // Signs written by the power rule («x^-0.5») are read back as negative exponents.
    EXPECT_FLOAT_EQ(valueAt(derivativeOf(derivativeOf("x^0.5")), 4.0f), -0.03125f);
    EXPECT_FLOAT_EQ(valueAt(derivativeOf(derivativeOf("x^-2")), -2.0f), 0.375f);
    EXPECT_FLOAT_EQ(valueAt(derivativeOf("x^-2"), 2.0f), -0.25f);
    EXPECT_FLOAT_EQ(valueAt(derivativeOf("x^-2"), -2.0f), 0.25f);
    EXPECT_FLOAT_EQ(valueAt(derivativeOf("a*-x"), 1.0f), -1.0f);  // a counts as the variable too
    EXPECT_FLOAT_EQ(valueAt(derivativeOf("3*-x"), 1.0f), -3.0f);
    // A quotient by a small number keeps its values in both derivatives.
    EXPECT_EQ(derivativeOf("x^3/0.02"), "1*3*x^2/0.02");
    EXPECT_FLOAT_EQ(valueAt(derivativeOf("x^2/0.0005"), 0.1f), 400.0f);
    EXPECT_FLOAT_EQ(valueAt(derivativeOf(derivativeOf("x^3/0.02")), 1.0f), 300.0f);
    EXPECT_TRUE(recorder.messages().empty());
}

TEST_F(DerivativeChain, TheRootHasItsValueAtZeroButNoSlope) {
    EXPECT_EQ(valueAt("sqr(x)", 0.0f), 0.0f);
    const std::string slope = derivativeOf("sqr(x)");
    EXPECT_EQ(valueAt(slope, 0.0f), UndefinedValue);
    EXPECT_FLOAT_EQ(valueAt(slope, 4.0f), 0.25f);
    EXPECT_TRUE(recorder.messages().empty());
}

TEST_F(DerivativeChain, SubtractingASignedOperandKeepsItsParentheses) {
    // x*(x-(-x)) = 2x^2: the copied operand x-(0-x) must not be written x-0-x.
    const std::string text = derivativeOf("x*(x-(-x))");
    EXPECT_NE(text.find("x-(0-x)"), std::string::npos) << text;
    EXPECT_FLOAT_EQ(valueAt(text, 2.0f), 8.0f);
}

TEST_F(DerivativeChain, UnreadableTextDifferentiatesToZeroWithoutAMessage) {
    // Blank texts and texts the compiler refuses: compiling them reports the error.
    for (const char* formula : {"", "  ", "x+", "(x", "*x", "x)(y", "x--y", "x 2", "sin 2", "2..5*x"}) {
        EXPECT_EQ(derivativeOf(formula), "0") << formula;
    }
    EXPECT_TRUE(recorder.messages().empty());
}

TEST_F(DerivativeChain, NamesWithoutTokenAndOversizedFormulasFailWithOneMessage) {
    std::string nested = "x";
    for (int i = 0; i < 300; ++i) nested = "sin(" + nested + ")";  // its derivative outgrows a list
    std::string longSum = "x";
    for (int i = 0; i < 20000; ++i) longSum += "+x";
    const struct {
        std::string formula;
        std::string message;
    } cases[] = {
        {"t*x", "无法求导： T"},
        {"abs(x)+1", "无法求导： ABS"},
        {nested, "无法求导： " + differentiation::TooComplexText},
        {longSum, "无法求导： " + differentiation::TooComplexText},
    };
    for (const auto& c : cases) {
        recorder.clear();
        std::string derivative = "unchanged";
        EXPECT_FALSE(differentiation::differentiateText(c.formula, derivative)) << c.formula.substr(0, 20);
        EXPECT_EQ(derivative, "0");
        ASSERT_EQ(recorder.messages().size(), 1u);
        EXPECT_EQ(recorder.messages()[0].text, c.message);
        EXPECT_EQ(recorder.messages()[0].title, "错误");
    }
}

TEST_F(DerivativeChain, SecondDerivativeOfALargeFormulaIsRefusedNotOverflowed) {
    // Each pass multiplies the size; the chain refuses once a list would pass its limit.
    std::string text = "sin(x)*cos(x)*exp(x)*sqr(x)";
    bool refused = false;
    for (int pass = 0; pass < 8 && !refused; ++pass) {
        std::string next;
        refused = !differentiation::differentiateText(text, next);
        text = next;
    }
    EXPECT_TRUE(refused);
    EXPECT_EQ(text, "0");
    EXPECT_EQ(recorder.messages().size(), 1u);
}

TEST_F(DerivativeChain, AnyTextGivesAResultAndCompilableFormulasCompilableDerivatives) {
    // Pieces of formulas and stray characters, strung together at random.
    const char* const pieces[] = {"x",  "y",    "u",    "a",     "t",    "2", ".5", ",5",  "1,5",
                                  "pi", "sin(", "exp(", "sech(", "abs(", "(", ")",  ")",   "+",
                                  "-",  "*",    "/",    "^",     " ",    "#", "_",  "2e3", "."};
    std::mt19937 random(99);
    std::uniform_int_distribution<size_t> pick(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> length(0, 12);
    int compilable = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string formula;
        for (int n = length(random); n > 0; --n) formula += pieces[pick(random)];
        std::string derivative;
        ASSERT_NO_THROW(differentiation::differentiateText(formula, derivative)) << formula;
        recorder.clear();
        Formula compiler;
        std::string postfix;
        if (compiler.InfixToPostfix(formula_text::InsertMultiplySigns(formula), postfix) != 0) continue;
        ++compilable;
        postfix.clear();
        EXPECT_EQ(compiler.InfixToPostfix(derivative, postfix), 0) << formula << " -> " << derivative;
    }
    EXPECT_GT(compilable, 250);
}

}  // namespace
