/*
 * Checks the path from an infix formula to a list of ranked postfix tokens and back to infix text,
 * along with the list operations and the exponent-free number format. The helpers tokens and text
 * turn lists into blank-separated strings and back, so expected results can be read in the tables.
 * Formulas that cannot be read come in two kinds: malformed ones only fill the error string, while
 * unsupported names and oversized input show a message box. A message recorder stands in each
 * parsing test that checks which of the two happened.
 */
#include "expr/polish.h"

#include <gtest/gtest.h>

#include "expr/number_text.h"
#include "expr/polish_test_support.h"
#include "platform/messages.h"

using namespace polish_test;

namespace {

// Used in both directions: when reading, formula is infix and list the expected postfix; in
// WritesParenthesesByRank formula holds the postfix tokens and list the expected infix text.
struct ParseCase {
    const char* formula;
    const char* list;
};

TEST(InfixToPolish, ReadsFormulasIntoPostfixTokens) {
    // A sign becomes a subtraction from 0 with rank 2, shown as -:2, which sets it apart from a
    // written minus of rank 1. Powers bind tighter than the sign, so -x^2 is 0 minus x^2, and
    // chains of powers group from the left.
    const ParseCase cases[] = {
        {"x^2", "x 2 ^"},
        {"-x^2", "0 x 2 ^ -:2"},
        {"x+-y", "x 0 y -:2 +"},
        {"2.50*pi", "2.5 3.1415926 *"},
        {"sin(x)", "x sin"},
        {"SIN(X)", "x sin"},
        {"x^y^u", "x y ^ u ^"},
        {"sin(x)^2", "x sin 2 ^"},
        {"2^sin(x)", "2 x sin ^"},
        {"(x+1)*(x-1)", "x 1 + x 1 - *"},
        {"2E-3", "2 3 -"},
        {"1 000", "1000"},
        {".5", "0.5"},
        {",5", ",5"},
        {"1E20", "100000000000000000000"},
        {"0.0000001", "0.0000001"},
        {"(-x)", "0 x -:2"},
        {"asech(x)+acsech(y)", "x asech y acsech +"},
        // A sign negates only the operand after it, also after "*", "/", "^" and a function name.
        {"x^-2", "x 0 2 -:2 ^"},
        {"a*-x", "a 0 x -:2 *"},
        {"x/-y*2", "x 0 y -:2 / 2 *"},
        {"x^-2^3", "x 0 2 3 ^ -:2 ^"},
        {"2^-x+1", "2 0 x -:2 ^ 1 +"},
        {"sin-x", "0 x -:2 sin"},
        {"-sin(x)^2", "0 x sin 2 ^ -:2"},
        // A unary plus is dropped, as the compiler drops it.
        {"+x", "x"},
        {"2*+x", "2 x *"},
        // "," is the decimal point, as for the compiler.
        {"x^1,5", "x 1.5 ^"},
    };
    platform::ScopedMessageRecorder recorder;
    for (const auto& c : cases) {
        std::string error;
        // Starts at the opposite of the expected result, so a call that leaves the flag untouched
        // fails the test.
        bool success = false;
        clsPolish list = differentiation::InfixToPolish(c.formula, error, success);
        EXPECT_TRUE(success) << c.formula;
        EXPECT_EQ(text(list), c.list) << c.formula;
    }
    EXPECT_TRUE(recorder.messages().empty());
}

// Success stays true for malformed text. A caller has to look at the empty list or the error
// string to notice the refusal. The positions in the messages count characters from 1: in x(y) the
// offending parenthesis is character 2. Equal numbers of parentheses are not enough, as x)+(y
// shows.
TEST(InfixToPolish, RefusesUnreadableTextQuietlyWithAnEmptyList) {
    const struct {
        const char* formula;
        const char* error;
    } cases[] = {
        {"", "Expression is illegal."},
        {"x+", "Expression is illegal."},
        {"(x", "Closing parenthesis without matching open parenthesis"},
        {"*x", "Lack of parameter at 1"},
        {"x*)", "Closing parenthesis without matching open parenthesis"},
        {"()", "Lack of parameter at 2"},
        {"x(y)", "Illegal symbol  2"},
        {"x--y", "Double -- exist."},
        {"x)+(y", "Expression is illegal."},
    };
    platform::ScopedMessageRecorder recorder;
    for (const auto& c : cases) {
        std::string error;
        bool success = false;
        clsPolish list = differentiation::InfixToPolish(c.formula, error, success);
        EXPECT_TRUE(success) << c.formula;
        EXPECT_EQ(list.ElementCount(), 0) << c.formula;
        EXPECT_EQ(error, c.error) << c.formula;
    }
    EXPECT_TRUE(recorder.messages().empty());
}

TEST(InfixToPolish, NamesWithoutTokenShowOneBox) {
    const struct {
        const char* formula;
        const char* text;
    } cases[] = {
        {"t*x", "无法求导： T"},        {"abs(x)", "无法求导： ABS"},   {"x+z", "无法求导： Z"},
        {"SIN (X)", "无法求导： SIN "}, {"asec(x)", "无法求导： ASEC"}, {"x*n", "无法求导： N"},
    };
    for (const auto& c : cases) {
        // A fresh recorder for each formula makes the count of one box apply to that formula
        // alone.
        platform::ScopedMessageRecorder recorder;
        std::string error;
        bool success = true;
        clsPolish list = differentiation::InfixToPolish(c.formula, error, success);
        EXPECT_FALSE(success) << c.formula;
        EXPECT_EQ(list.ElementCount(), 0);
        // Must stop the test on failure, because the lines below index the first message.
        ASSERT_EQ(recorder.messages().size(), 1u) << c.formula;
        EXPECT_EQ(recorder.messages()[0].text, c.text);
        EXPECT_EQ(recorder.messages()[0].title, "错误");
        EXPECT_EQ(recorder.messages()[0].icon, platform::MessageIcon::Warning);
    }
}

// Each formula exceeds a different measure: 40001 tokens in the sum, function calls nested five
// deeper than the limit, 40000 pairs of parentheses, and an exponent of 1E400, beyond the largest
// double of about 1.8E308.
TEST(InfixToPolish, RefusesHugeOrDeeplyNestedFormulasWithOneBox) {
    std::string longSum = "x";
    for (int i = 0; i < 20000; ++i) longSum += "+x";
    std::string deepFunctions;
    for (int i = 0; i < differentiation::kMaxNestingDepth + 5; ++i) deepFunctions += "sin(";
    deepFunctions += "x" + std::string(differentiation::kMaxNestingDepth + 5, ')');
    const std::string manyParentheses = std::string(40000, '(') + "x" + std::string(40000, ')');
    const std::string hugeNumber = "x^1" + std::string(400, '0');

    for (const std::string& formula : {longSum, deepFunctions, manyParentheses, hugeNumber}) {
        platform::ScopedMessageRecorder recorder;
        std::string error;
        bool success = true;
        clsPolish list = differentiation::InfixToPolish(formula, error, success);
        EXPECT_FALSE(success) << formula.substr(0, 20);
        EXPECT_EQ(list.ElementCount(), 0);
        ASSERT_EQ(recorder.messages().size(), 1u);
        // Searching backwards from position 0 can only match at the very start, so this tests the
        // prefix and leaves the rest of the message open.
        EXPECT_EQ(recorder.messages()[0].text.rfind("无法求导： ", 0), 0u);
    }
    // Parentheses alone add no nesting: a moderately bracketed formula still reads.
    EXPECT_EQ(text(parse(std::string(500, '(') + "x" + std::string(500, ')'))), "x");
}

TEST(PolishToInfix, WritesParenthesesByRank) {
    // On the right of a minus, an operand of equal rank needs parentheses, on the left it does
    // not: a-(b-c) but a-b-c. The sign case matters for the value: with a=5, x=2, y=3, a-(0-x*y)
    // is 11, while a-0-x*y would be -1.
    const ParseCase cases[] = {
        {"a b + c *", "(a+b)*c"},
        {"1 x 最小 +", "1+-(x)"},
        {"5", "5"},
        {"a b c - -", "a-(b-c)"},
        {"a b - c -", "a-b-c"},
        {"a b c ^ ^", "a^(b^c)"},
        {"a b ^ c ^", "a^b^c"},
        {"x 最小 2 ^", "-(x)^2"},
        {"x sin 2 ^", "sin(x)^2"},
        {"1 1 2 / x sqr / *", "1*(1/2/sqr(x))"},
        // A sign's subtraction (rank 2) on the right of "-" keeps its parentheses.
        {"a 0 b -:2 -", "a-(0-b)"},
        {"a 0 b -:2 *", "a*(0-b)"},
        {"x 0 2 -:2 ^", "x^(0-2)"},
        {"0 x -:2 2 ^", "(0-x)^2"},
        {"a 0 b -:2 +", "a+0-b"},
        {"a 0 x -:2 y * -", "a-(0-x*y)"},
        {"a 0 x -:2 y / 2 * -", "a-(0-x/y*2)"},
        {"0 x -:2 y * 0 u -:2 -", "0-x*y-(0-u)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(differentiation::PolishToInfix(tokens(c.formula)), c.list) << c.formula;
    // An empty list or an operator lacking operands throws instead of giving partial text.
    EXPECT_THROW(differentiation::PolishToInfix(clsPolish{}), std::out_of_range);
    EXPECT_THROW(differentiation::PolishToInfix(tokens("x +")), std::out_of_range);
    EXPECT_THROW(differentiation::PolishToInfix(tokens("sin")), std::out_of_range);
}

TEST(PolishToInfix, TextReadsBackToTheSameFormula) {
    // The derivative chain reads its own output again for second derivatives.
    for (const char* list : {"x 0 2 -:2 ^", "u 0 x -:2 -", "x 1 + x 1 - * 2 ^", "x sin u cos / y 0.5 ^ -",
                             "x 0 y -:2 0 u -:2 - -", "x 0 x -:2 y * -"}) {
        const std::string written = differentiation::PolishToInfix(tokens(list));
        // Texts are compared, not tokens, so ranks may differ after reading back. If the written
        // text could not be read, parse would return an empty list and PolishToInfix would throw.
        EXPECT_EQ(differentiation::PolishToInfix(parse(written)), written) << list;
    }
}

TEST(TokenLists, OperandsSlicesAndJoins) {
    const clsPolish list = tokens("a b c * +");
    // The second argument is the operator's index from 0, the third counts its operands from the
    // right: for the plus at 4, operand 1 is b c * and operand 2 is a.
    EXPECT_EQ(text(differentiation::GetOperand(list, 4, 1)), "b c *");
    EXPECT_EQ(text(differentiation::GetOperand(list, 4, 2)), "a");
    EXPECT_EQ(text(differentiation::GetOperand(list, 3, 2)), "b");
    const clsPolish power = tokens("x sin 2 ^");
    EXPECT_EQ(text(differentiation::GetOperand(power, 3, 1)), "2");
    EXPECT_EQ(text(differentiation::GetOperand(power, 3, 2)), "x sin");
    EXPECT_EQ(text(differentiation::GetOperand(power, 1, 1)), "x");
    EXPECT_THROW(differentiation::GetOperand(tokens("x +"), 1, 2), std::out_of_range);

    // Both bounds are inclusive, so a first index past the last gives an empty list.
    EXPECT_EQ(differentiation::SliceTokenList(list, 3, 2).ElementCount(), 0);
    EXPECT_EQ(text(differentiation::SliceTokenList(list, 1, 3)), "b c *");
    EXPECT_EQ(differentiation::JoinTokenLists(clsPolish{}, clsPolish{}).ElementCount(), 0);
    EXPECT_EQ(text(differentiation::JoinTokenLists(tokens("a"), clsPolish{}, tokens("b c"))), "a b c");
}

TEST(TokenLists, PushKillAndBounds) {
    clsPolish list;
    list.Push(0, 5, "b");
    // Inserting at 0 moves b to index 1; the next call pushes at the index equal to the count,
    // which appends.
    list.Push(0, 5, "a");
    list.Push(2, 1, "+");
    EXPECT_EQ(text(list), "a b +");
    EXPECT_EQ(list.GetRank(2), 1);
    list.Kill(0, 2);
    EXPECT_EQ(text(list), "+");
    EXPECT_THROW(list.Push(3, 5, "x"), std::out_of_range);
    // Only one element is left, and a removal reaching past the end throws instead of taking what
    // is there.
    EXPECT_THROW(list.Kill(0, 2), std::out_of_range);
    EXPECT_THROW(list.GetData(1), std::out_of_range);
    EXPECT_THROW(list.GetRank(-1), std::out_of_range);
    list.Clear();
    EXPECT_EQ(list.ElementCount(), 0);

    for (int i = 0; i < clsPolish::kMaxElements; ++i) list.append(5, "x");
    // The list was cleared first, so the loop fills it exactly to the limit. The refused append
    // must leave the count unchanged.
    EXPECT_THROW(list.append(5, "x"), TokenListOverflow);
    EXPECT_EQ(list.ElementCount(), clsPolish::kMaxElements);
}

// The second argument limits the significant digits, 15 for doubles and 7 for floats here:
// 3.1415926 keeps all its digits with 15 and rounds to 3.141593 with 7.
TEST(FormatPlainDecimal, NeverWritesExponents) {
    EXPECT_EQ(formatPlainDecimal(2.5, 15), "2.5");
    EXPECT_EQ(formatPlainDecimal(3.1415926, 15), "3.1415926");
    EXPECT_EQ(formatPlainDecimal(0.002, 15), "0.002");
    EXPECT_EQ(formatPlainDecimal(1e20, 15), "100000000000000000000");
    EXPECT_EQ(formatPlainDecimal(0.5f - 1.0f, 7), "-0.5");
    EXPECT_EQ(formatPlainDecimal(3.1415926f, 7), "3.141593");
    EXPECT_EQ(formatPlainDecimal(2000, 7), "2000");
    EXPECT_EQ(formatPlainDecimal(1e-7f, 7), "0.0000001");
    EXPECT_EQ(formatPlainDecimal(0, 7), "0");
}

}  // namespace
