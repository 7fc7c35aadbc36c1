/*
 * Feeds infix text to Formula::InfixToPostfix and compares the postfix it writes, the position it
 * returns and the box it shows on a syntax error. A return of 0 means success, and another value
 * is the position that the box repeats. Output is appended to the caller's buffer, so the table
 * loops start each row with a new string. The last test shows that tokens written before an error
 * stay there.
 */
#include <string>
#include <vector>

#include "expr/expression.h"
#include "expr_fixture.h"

namespace {

// In the postfix text a blank follows every token, the last one included. Variables are written as
// a doubled capital letter, functions in capitals, and the sign as "(-)" to keep it apart from the
// minus between two operands.
struct CompileCase {
    const char* name;
    std::string infix;
    std::string postfix;
};

class CompilerTest : public ExprTest {};

TEST_F(CompilerTest, WritesPostfixText) {
    // The order of the tokens settles the value: "2^3^2" is (2^3)^2 = 64, not 2^9 = 512, and
    // "-2^2" is -4, but in "2^-2" the sign comes before the power and gives 0.25. A function takes
    // only the operand next to it, so "sin x^2" squares the sine. Blank text also returns 0 and
    // writes nothing, so success does not promise a token to evaluate.
    const std::vector<CompileCase> cases = {
        {"function binds before power", "sin(x)^2+1", "XX SIN 2 ^ 1 + "},
        {"power groups to the left", "2^3^2", "2 3 ^ 2 ^ "},
        {"minus applies after power", "-2^2", "2 2 ^ (-) "},
        {"minus of a variable power", "-x^2", "XX 2 ^ (-) "},
        {"sign after power", "2^-2", "2 2 (-) ^ "},
        {"sign after times", "2*-3", "2 3 (-) * "},
        {"implied times before name", "2X", "2 XX * "},
        {"implied times before group", "x(1+x)", "XX 1 XX + * "},
        {"number then group", "2(x)", "2 XX * "},
        {"group then group", "(x)(y)", "XX YY * "},
        {"name then name", "x y", "XX YY * "},
        {"pi", "PI*r", "3.1415926 RR * "},
        {"mixed case function", "Sin(X)", "XX SIN "},
        {"capital function", "SIN(x)", "XX SIN "},
        {"decimal comma kept", "1,5*x", "1,5 XX * "},
        {"hyperbolic before plus", "cosh(x)+1", "XX COSH 1 + "},
        {"function without parentheses", "sin x+1", "XX SIN 1 + "},
        {"function of power", "sin x^2", "XX SIN 2 ^ "},
        {"function of pi", "sin pi", "3.1415926 SIN "},
        {"nested functions", "sin cos(x)", "XX COS SIN "},
        {"sign inside function", "sin -x", "XX (-) SIN "},
        {"leading plus dropped", "+x", "XX "},
        {"all variables", "u+v+x+y+z+a+r+b+t+n", "UU VV + XX + YY + ZZ + AA + RR + BB + TT + NN + "},
        {"numbers as typed", ".5+3.+0.25", ".5 3. + 0.25 + "},
        {"blanks and tabs end tokens", " 1\t+\n2 ", "1 2 + "},
        {"division before minus", "8/2/2-1", "8 2 / 2 / 1 - "},
        {"nested groups", "((x+1)*(y-2))^2", "XX 1 + YY 2 - * 2 ^ "},
        {"empty text", "", ""},
        {"blanks only", "   ", ""},
        {"group at start", "(-(1))", "1 (-) "},
    };
    for (const CompileCase& c : cases) {
        Formula compiler;
        std::string postfix;
        EXPECT_EQ(compiler.InfixToPostfix(c.infix, postfix), 0) << c.name;
        EXPECT_EQ(postfix, c.postfix) << c.name;
    }
    // The recorder is not cleared within the loop, so this one check covers all the rows.
    EXPECT_TRUE(recorder.messages().empty());
}

// The earlier "7 " survives, so a caller that reuses a string for another formula has to empty it
// first.
TEST_F(CompilerTest, AppendsToTheBuffer) {
    Formula compiler;
    std::string buffer = "7 ";
    EXPECT_EQ(compiler.InfixToPostfix("x", buffer), 0);
    EXPECT_EQ(buffer, "7 XX ");
}

struct ErrorCase {
    const char* name;
    std::string infix;
    // Not 0 even when the first character is at fault, since 0 means success: "*2" reports 1.
    // "x+foo" reports 2, the number of characters before the name, but it is no plain offset, as
    // "12)" reports 1.
    int32_t position;
    // The bare reason, without the "字符 N:  " that the box puts in front.
    std::string message;
};

TEST_F(CompilerTest, ReportsSyntaxErrorsWithPosition) {
    // This text also answers a missing operand, as in "1+", "sin", "()" and "*2", not just two
    // signs in a row.
    const std::string two = "同一行中不能出现两个一元运算符。";
    const std::vector<ErrorCase> cases = {
        {"unknown name", "foo+1", 1, "没有定义的字符: 'foo'"},
        {"unknown name after operator", "x+foo", 2, "没有定义的字符: 'foo'"},
        {"underscore joins a name", "x_y", 1, "没有定义的字符: 'x_y'"},
        {"two letters", "xy", 1, "没有定义的字符: 'xy'"},
        {"name keeps its case", "x+Foo", 2, "没有定义的字符: 'Foo'"},
        {"ends with operator", "1+", 2, two},
        {"ends with function", "sin", 3, two},
        {"open after operator at end", "1+(", 3, two},
        {"sign after plus", "2+-3", 2, two},
        {"sign after minus", "2--3", 2, two},
        {"times at start", "*2", 1, two},
        {"power after open", "(^2)", 1, two},
        {"empty group", "()", 1, two},
        {"close after operator", "(1+)", 3, two},
        {"missing close", "(1+2", 4, "缺少收括号"},
        {"lone open", "(", 1, "缺少收括号"},
        {"close without open", "1)", 1, "括号不匹配。"},
        {"close without open after longer number", "12)", 1, "括号不匹配。"},
        {"number after function", "sin 2", 4, "括号不匹配。"},
        {"two decimal points", "1.2.3", 1, "有多个小数点。"},
        {"point and comma", "x+1,2.3", 2, "有多个小数点。"},
        {"undefined character", "x#", 1, "遇到没定义的字符。"},
        {"non-ASCII character", "x+中", 2, "遇到没定义的字符。"},
        {"lone point", "x+.", 2, "存在非法字符。"},
        {"lone comma", ",", 1, "存在非法字符。"},
        {"number after name", "x 2", 1, "缺少运算符。"},
        {"number after number", "2 3", 1, "缺少运算符。"},
        {"number after group", "(x)2", 3, "缺少运算符。"},
    };
    for (const ErrorCase& c : cases) {
        recorder.clear();
        Formula compiler;
        std::string postfix;
        EXPECT_EQ(compiler.InfixToPostfix(c.infix, postfix), c.position) << c.name;
        ASSERT_EQ(recorder.messages().size(), 1u) << c.name;
        const platform::Message& box = recorder.messages()[0];
        // The box carries the same position as the return value, while LastSyntaxError, checked
        // below, holds the reason alone.
        EXPECT_EQ(box.text, "字符 " + std::to_string(c.position) + ":  " + c.message) << c.name;
        EXPECT_EQ(box.title, "语法错误");
        EXPECT_EQ(box.icon, platform::MessageIcon::Error);
        EXPECT_EQ(compiler.LastSyntaxError(), c.message) << c.name;
    }
}

// A nonzero return does not mean an untouched buffer: what remains can look like a complete
// formula, here 2^3, so the caller must go by the return value.
TEST_F(CompilerTest, KeepsTokensWrittenBeforeAnError) {
    Formula compiler;
    std::string postfix;
    // The implied "*" before the unknown name pops "^" first.
    EXPECT_EQ(compiler.InfixToPostfix("2^3foo", postfix), 3);
    EXPECT_EQ(postfix, "2 3 ^ ");
}

}  // namespace
