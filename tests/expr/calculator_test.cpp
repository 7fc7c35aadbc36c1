#include "expr/calculator.h"

#include <gtest/gtest.h>

#include <string>

#include "expr/expr_fixture.h"
#include "expr/expression.h"
#include "expr/number_text.h"

namespace {

class Calculator : public ExprTest {};

TEST_F(Calculator, ComputesInDegreeModeWithUAndVSetToOne) {
    const struct {
        const char* typed;
        const char* expression;
        const char* result;
    } cases[] = {
        {"1+2", "1+2", " 3"},
        {"u+v", "u+v", " 2"},
        {"x", "x", " 0"},
        {"", "0", " 0"},
        {" ", "0", " 0"},
        {"sin(90)", "sin(90)", " 1"},
        {"sin(30)", "sin(30)", " .5"},
        {"cos(60)", "cos(60)", " .5"},
        {"tan(45)", "tan(45)", " 1"},
        {"asin(1)", "asin(1)", " 1.570796"},
        {"acos(-1)", "acos(-1)", " 3.141593"},
        {"atan(1)", "atan(1)", " .7853982"},
        {"2^10", "2^10", " 1024"},
        {"1/3", "1/3", " .3333333"},
        {"-1/2", "-1/2", "-.5"},
        {"12345678", "12345678", " 1.234568E+07"},
        {"1/100000", "1/100000", " 1E-05"},
        {"-2*u", "-2*u", "-2"},
        {" 1 , 5 *2", "1.5*2", " 3"},
        {"2x", "2x", " 0"},
        {"acosh(0)", "acosh(0)", " .12345"},  // silent failures show their sentinel
    };
    for (const auto& c : cases) {
        const CalculatorOutcome outcome = computeCalculatorExpression(c.typed);
        ASSERT_TRUE(outcome.expressionText.has_value()) << c.typed;
        EXPECT_EQ(*outcome.expressionText, c.expression);
        ASSERT_TRUE(outcome.resultText.has_value()) << c.typed;
        EXPECT_EQ(*outcome.resultText, c.result) << c.typed;
        EXPECT_FALSE(ShowEvalErrors);
    }
    EXPECT_TRUE(recorder.messages().empty());
}

TEST_F(Calculator, FailuresShowTheirBoxAndLeaveTheResultAlone) {
    const struct {
        const char* typed;
        bool cleaned;
        const char* message;
        const char* title;
    } cases[] = {
        {"x_1", false, "非法表达式。", "错误"},
        {"x2", true, "字符 1:  缺少运算符。", "语法错误"},
        {"sqr(-1)", true, "SQR函数的参数必须大于0。", "错误"},
        {"1/0", true, "除数为0。", "错误"},
        {"1.5^(-8)+(-8)^(1/3)", true, "A^B, 如果A为负，B必须为整数。", "错误"},
    };
    for (const auto& c : cases) {
        recorder.clear();
        const CalculatorOutcome outcome = computeCalculatorExpression(c.typed);
        EXPECT_EQ(outcome.expressionText.has_value(), c.cleaned) << c.typed;
        EXPECT_FALSE(outcome.resultText.has_value()) << c.typed;
        ASSERT_EQ(recorder.messages().size(), 1u) << c.typed;
        EXPECT_EQ(recorder.messages()[0].text, c.message);
        EXPECT_EQ(recorder.messages()[0].title, c.title);
        EXPECT_FALSE(ShowEvalErrors) << c.typed;
    }
    EXPECT_EQ(recorder.messages()[0].icon, platform::MessageIcon::Error);
    recorder.clear();
    computeCalculatorExpression("x_1");
    EXPECT_EQ(recorder.messages()[0].icon, platform::MessageIcon::Warning);
}

TEST_F(Calculator, OverflowStopsSilentlyAndSamplingStaysSilentAfterwards) {
    const CalculatorOutcome outcome = computeCalculatorExpression("exp(100)*exp(100)");
    EXPECT_FALSE(outcome.resultText.has_value());
    EXPECT_TRUE(recorder.messages().empty());
    EXPECT_FALSE(ShowEvalErrors);

    computeCalculatorExpression("1/0");
    recorder.clear();
    // What sampling does next: a domain failure stores the sentinel without a box.
    Formula compiler;
    std::string postfix;
    ASSERT_EQ(compiler.InfixToPostfix("1/x", postfix), 0);
    float value = 0.0f;
    EXPECT_TRUE(compiler.DoEvaluate(postfix, false, value, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(value, UndefinedValue);
    EXPECT_TRUE(recorder.messages().empty());
}

TEST(StandardNumberText, LeadingBlankAndNoZeroBeforeThePoint) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {3.0f, " 3"},
        {0.5f, " .5"},
        {-0.5f, "-.5"},
        {0.0f, " 0"},
        {-0.0f, " 0"},
        {-2.0f, "-2"},
        {12345678.0f, " 1.234568E+07"},
        {1e-5f, " 1E-05"},
        {0.12345f, " .12345"},
        {-1e-5f, "-1E-05"},
        {1.5f, " 1.5"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatStandardNumber(c.value), c.text) << c.text;
}

}  // namespace
