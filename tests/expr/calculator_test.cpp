/*
 * Runs typed text through computeCalculatorExpression and checks the expression text it hands
 * back, the result text and the message boxes caught by the recorder. The recorder keeps its boxes
 * from one computation to the next, so the loops clear it before the call they examine. One test
 * then compiles and evaluates formulas directly after failed computations, to show that nothing
 * left over from them opens a box. The last test checks the number format behind the result text
 * by itself.
 */
#include "expr/calculator.h"

#include <gtest/gtest.h>

#include <string>

#include "expr/expr_fixture.h"
#include "expr/expression.h"
#include "expr/number_text.h"

namespace {

// Adds nothing to ExprTest; it only gives these tests a suite name of their own.
class Calculator : public ExprTest {};

// Each input, computed after a computation that gave " 5": the result box shows the new value,
// or is empty after a failure that says why in one box.
TEST_F(Calculator, ShowsTheValueOrClearsTheResultAndSaysWhy) {
    // A row has either a value and no message, or an empty result and a message. Unset variables
    // show their values here: "u+v" is 2 and "-2*u" is -2, so u and v are 1, while x is 0, which
    // makes "2x" give 0. Blank input counts as "0", and " 1 , 5 *2" loses its blanks and gets a
    // decimal point, so 1.5*2 gives 3.
    const struct {
        const char* typed;
        const char* expression;  // nullptr: the character check refused the text
        // The first character is the sign's place: a blank for zero and positive values, a minus
        // for negative ones.
        const char* result;
        const char* message;  // nullptr: none
    } cases[] = {
        {"1+2", "1+2", " 3", nullptr},
        {"u+v", "u+v", " 2", nullptr},
        {"x", "x", " 0", nullptr},
        {"", "0", " 0", nullptr},
        {" ", "0", " 0", nullptr},
        {"2^10", "2^10", " 1024", nullptr},
        {"1/3", "1/3", " .3333333", nullptr},
        {"-1/2", "-1/2", "-.5", nullptr},
        {"12345678", "12345678", " 1.234568E+07", nullptr},
        {"1/100000", "1/100000", " 1E-05", nullptr},
        {"-2*u", "-2*u", "-2", nullptr},
        {" 1 , 5 *2", "1.5*2", " 3", nullptr},
        {"2x", "2x", " 0", nullptr},
        {"0.12345", "0.12345", " .12345", nullptr},  // a typed value is a value
        // Degree mode, exact at multiples of 90; inverse functions answer radians.
        {"sin(90)", "sin(90)", " 1", nullptr},
        {"sin(30)", "sin(30)", " .5", nullptr},
        {"cos(60)", "cos(60)", " .5", nullptr},
        {"tan(45)", "tan(45)", " 1", nullptr},
        {"sin(180)", "sin(180)", " 0", nullptr},
        {"cos(90)", "cos(90)", " 0", nullptr},
        {"cos(270)", "cos(270)", " 0", nullptr},
        {"tan(180)", "tan(180)", " 0", nullptr},
        {"tan(90)", "tan(90)", "", "除数为0。"},
        {"tan(270)", "tan(270)", "", "除数为0。"},
        {"ctan(0)", "ctan(0)", "", "除数为0。"},
        {"sec(90)", "sec(90)", "", "除数为0。"},
        {"csec(180)", "csec(180)", "", "除数为0。"},
        {"asin(1)", "asin(1)", " 1.570796", nullptr},
        {"acos(-1)", "acos(-1)", " 3.141593", nullptr},
        {"atan(1)", "atan(1)", " .7853982", nullptr},
        // Roots and logarithms down to 0.
        {"sqr(0)", "sqr(0)", " 0", nullptr},
        {"sqr(0.00000001)", "sqr(0.00000001)", " .0001", nullptr},
        {"log(0.00001)", "log(0.00001)", "-11.51293", nullptr},
        {"sqr(-1)", "sqr(-1)", "", "SQR函数的参数不能小于0。"},
        {"log(0)", "log(0)", "", "LOG函数的参数必须大于0。"},
        // Values beyond a 32-bit float, and functions that reach their limits.
        {"exp(100)", "exp(100)", "", "结果超出范围。"},
        {"cosh(100)", "cosh(100)", "", "结果超出范围。"},
        {"10^38*10", "10^38*10", "", "结果超出范围。"},
        {"exp(100)*exp(100)", "exp(100)*exp(100)", "", "结果超出范围。"},
        {"tanh(1000)", "tanh(1000)", " 1", nullptr},
        {"tanh(-1000)", "tanh(-1000)", "-1", nullptr},
        {"sech(1000)", "sech(1000)", " 0", nullptr},
        // Domain failures give their message, never the no-value marker.
        {"acosh(0)", "acosh(0)", "", "表达式非法。"},
        {"atanh(1)", "atanh(1)", "", "除数为0。"},
        {"1/0", "1/0", "", "除数为0。"},
        {"1.5^(-8)+(-8)^(1/3)", "1.5^(-8)+(-8)^(1/3)", "", "A^B, 如果A为负，B必须为整数。"},
        {"x2", "x2", "", "字符 1:  缺少运算符。"},
        {"x_1", nullptr, "", "非法表达式。"},
    };
    for (const auto& c : cases) {
        // No row expects " 5", so a failing row that kept the earlier value could not pass for one
        // that emptied the result.
        ASSERT_EQ(computeCalculatorExpression("2+3").resultText, " 5");
        recorder.clear();
        const CalculatorOutcome outcome = computeCalculatorExpression(c.typed);
        EXPECT_EQ(outcome.expressionText.has_value(), c.expression != nullptr) << c.typed;
        // EXPECT_EQ lets the test go on after a mismatch, so the optional is tested again before
        // it is read.
        if (c.expression != nullptr && outcome.expressionText) {
            EXPECT_EQ(*outcome.expressionText, c.expression);
        }
        EXPECT_EQ(outcome.resultText, c.result) << c.typed;
        if (c.message == nullptr) {
            EXPECT_TRUE(recorder.messages().empty()) << c.typed;
        } else {
            // Must be an ASSERT: the next line reads element 0, which exists only if a box was
            // recorded.
            ASSERT_EQ(recorder.messages().size(), 1u) << c.typed;
            EXPECT_EQ(recorder.messages()[0].text, c.message) << c.typed;
        }
        // The flag has to be down after failing rows as well, not just after those that give a
        // value.
        EXPECT_FALSE(ShowEvalErrors) << c.typed;
    }
}

// One row for each way to fail: text refused by the character check, a syntax error, a domain
// failure and an overflow. Only the refused text gets the warning icon, and only the syntax error
// has its own title.
TEST_F(Calculator, TitlesAndIconsOfTheBoxes) {
    const struct {
        const char* typed;
        const char* title;
        platform::MessageIcon icon;
    } cases[] = {
        {"x_1", "错误", platform::MessageIcon::Warning},
        {"x2", "语法错误", platform::MessageIcon::Error},
        {"sqr(-1)", "错误", platform::MessageIcon::Error},
        {"exp(100)", "错误", platform::MessageIcon::Error},
    };
    for (const auto& c : cases) {
        recorder.clear();
        computeCalculatorExpression(c.typed);
        ASSERT_EQ(recorder.messages().size(), 1u) << c.typed;
        EXPECT_EQ(recorder.messages()[0].title, c.title) << c.typed;
        EXPECT_EQ(recorder.messages()[0].icon, c.icon) << c.typed;
    }
}

// Two kinds of failure come first, a division by zero and an overflow, and their own boxes are
// then cleared so that only those of the evaluations below would count.
TEST_F(Calculator, SamplingStaysSilentAfterAFailedComputation) {
    computeCalculatorExpression("1/0");
    computeCalculatorExpression("exp(100)");
    recorder.clear();
    // What sampling does next: a domain failure and an overflow store the sentinel without a box.
    Formula compiler;
    // With zeros passed for the variables, 1/x divides by 0 and exp(100+x) is about 2.7E+43, above
    // the 3.4E+38 a float can hold.
    for (const char* formula : {"1/x", "exp(100+x)"}) {
        std::string postfix;
        ASSERT_EQ(compiler.InfixToPostfix(formula, postfix), 0);
        float value = 0.0f;
        // The call returns true although the formula has no value, so a caller has to compare the
        // value with UndefinedValue to notice. Starting from 0 proves that the call itself stored
        // the sentinel.
        EXPECT_TRUE(compiler.DoEvaluate(postfix, false, value, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
        EXPECT_EQ(value, UndefinedValue);
    }
    EXPECT_TRUE(recorder.messages().empty());
}

// Values are cut to seven significant digits by rounding, so 12345678 becomes 1.234568E+07.
// Exponents have a sign and two digits, and negative zero prints like zero, without a minus.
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
