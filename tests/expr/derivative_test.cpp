/*
 * Checks the differentiation rules on postfix token lists: formula text is parsed into a list, a
 * derivative list is built from it, and that list is written back as infix text and compared with
 * a table. The expected texts are raw rule output, so factors such as 1* and 0* stay in place and
 * signs are not merged. Later tests look at the lists themselves: their tokens and ranks, the
 * result for malformed input, and the exception thrown when nesting or size passes its limit.
 */
#include "expr/derivative.h"

#include <gtest/gtest.h>

#include "expr/polish.h"
#include "expr/polish_test_support.h"
#include "platform/messages.h"

using namespace polish_test;

namespace {

// Texts here can hold doubled signs: x-cos(x) gives 1--(1)*sin(x) at this level, while
// differentiateText turns the same formula into 1+(1)*sin(x).
struct RuleCase {
    const char* formula;
    const char* derivative;  // PolishToInfix text, before sign merging
};

// Runs the bare rules with the default number handling, which rounds a number exponent to single
// precision; tests of exact numbers must call Derive themselves.
std::string deriveText(const std::string& formula) {
    return differentiation::PolishToInfix(differentiation::Derive(parse(formula)));
}

// Products and quotients share one shape: a product is divided by its second factor to the power
// 0, a quotient by the divisor squared. The letters u, a and r count as the variable just as x
// does, so a*r gives 1*r+a*1. A pi used as an exponent is rounded to 3.141593, while a pi inside a
// copied divisor keeps 3.1415926.
TEST(Derive, OperatorRules) {
    const RuleCase cases[] = {
        {"x+y", "1+1"},
        {"x-y", "1-1"},
        {"x*y", "(1*y+x*1)/y^0"},
        {"x/y", "(1*y-x*1)/y^2"},
        // A divisor without a variable is not squared (a small one would lose every value).
        {"x/2", "1/2"},
        {"x^2/0.0005", "1*2*x^1/0.0005"},
        {"x/(2*pi)", "1/(2*3.1415926)"},
        {"x^3", "1*3*x^2"},
        {"x^0", "0"},
        {"x^1", "1*1*x^0"},
        {"x^y", "(1*Log(x)+1*y/x)*x^y"},
        {"x^pi", "1*3.141593*x^2.141593"},
        {"x^0.5", "1*0.5*x^-0.5"},
        {"3", "0"},
        {"pi", "0"},
        {"u", "1"},
        {"a*r", "(1*r+a*1)/r^0"},
    };
    for (const auto& c : cases) EXPECT_EQ(deriveText(c.formula), c.derivative) << c.formula;
    // The parser writes a leading minus as 0 and a subtraction, so this one-operand minus, which
    // the cosine rule puts into its output, has to be built from tokens by hand.
    EXPECT_EQ(differentiation::PolishToInfix(differentiation::Derive(tokens("x 最小"))), "-(1)");
}

// The derivative of the argument comes first, here 1 for x, and falling functions such as cos put
// the one-operand minus on that factor. sqr is the square root: 1/2/sqr(x) divides from left to
// right, so at x = 4 it is 1/2/2 = 0.25.
TEST(Derive, FunctionRules) {
    const RuleCase cases[] = {
        {"sqr(x)", "1*(1/2/sqr(x))"},
        {"exp(x)", "1*exp(x)"},
        {"log(x)", "1/x"},
        {"sin(x)", "1*cos(x)"},
        {"cos(x)", "-(1)*sin(x)"},
        {"tan(x)", "1*sec(x)^2"},
        {"ctan(x)", "-(1)*csec(x)^2"},
        {"sec(x)", "1*tan(x)*sec(x)"},
        {"csec(x)", "-(1)*ctan(x)*csec(x)"},
        {"asin(x)", "1/(1-x^2)^0.5"},
        {"acos(x)", "-(1)/(1-x^2)^0.5"},
        {"atan(x)", "1/(1+x^2)"},
        {"actan(x)", "-(1)/(1+x^2)"},
        {"sinh(x)", "1*cosh(x)"},
        {"cosh(x)", "1*sinh(x)"},
        {"tanh(x)", "1/cosh(x)^2"},
        {"ctanh(x)", "-(1)/sinh(x)^2"},
        {"asinh(x)", "1/(1+x^2)^0.5"},
        {"acosh(x)", "1/(-1+x^2)^0.5"},
        {"atanh(x)", "1/(1-x^2)"},
        {"actanh(x)", "1/(1-x^2)"},
        // These four have true derivatives in the same style.
        {"sech(x)", "-(1)*tanh(x)*sech(x)"},
        {"csech(x)", "-(1)*ctanh(x)*csech(x)"},
        {"asech(x)", "-(1)/(x*(1-x^2)^0.5)"},
        {"acsech(x)", "-(1)/(x^2*(1+x^2))^0.5"},
    };
    for (const auto& c : cases) EXPECT_EQ(deriveText(c.formula), c.derivative) << c.formula;
}

// The texts whose values the analysis prints: a number exponent and that exponent less 1 exact,
// where the shown texts round both to single precision (x^90000004 would have the slope
// 90000000*x^90000000, never negative).
TEST(Derive, ExactNumbersKeepThePowerRuleExact) {
    // A whole exponent has its 1 taken off at once, even beyond 32 bits: 123456789012 becomes
    // 123456789011. A fraction, pi or an expression keeps the subtraction as text, such as
    // (2.5-1), so nothing is rounded while the rule is written.
    const RuleCase cases[] = {
        {"x^90000004", "1*90000004*x^90000003"},
        {"x^3", "1*3*x^2"},
        {"x^1", "1*1*x^0"},
        {"x^0", "0"},
        {"x^pi", "1*3.1415926*x^(3.1415926-1)"},
        {"x^0.5", "1*0.5*x^(0.5-1)"},
        {"x^(2+1)", "1*(2+1)*x^(2+1-1)"},
        {"sin(x)^123456789012", "1*cos(x)*123456789012*sin(x)^123456789011"},
        {"x^2.5", "1*2.5*x^(2.5-1)"},
        {"x^y", "(1*Log(x)+1*y/x)*x^y"},
    };
    for (const auto& c : cases) {
        const clsPolish exact = differentiation::Derive(parse(c.formula), differentiation::Numbers::Exact);
        EXPECT_EQ(differentiation::PolishToInfix(exact), c.derivative) << c.formula;
    }
    // Single-precision numbers are 8 apart at this size, so 90000004 and the same number less 1
    // both land on 90000000.
    EXPECT_EQ(deriveText("x^90000004"), "1*90000000*x^90000000");
    // The whole chain, as the analysis runs it, twice.
    std::string first, second;
    ASSERT_TRUE(differentiation::differentiateText("x^90000004", first, {}, differentiation::Numbers::Exact));
    ASSERT_TRUE(differentiation::differentiateText(first, second, {}, differentiation::Numbers::Exact));
    // The first text is a product whose second factor is x^90000003, hence the closing division by
    // that power to the 0. The inner exponent 90000002 shows that the digits survive being written
    // and read again.
    EXPECT_EQ(second, "((0*90000004+1*0)/90000004^0*x^90000003+1*90000004*(1*90000003*x^90000002))/x^90000003^0");
}

// Each row pins every stage, so a failure shows whether the parser, the rule or the text writer
// changed. In sin(x)*x the list x sin x * gives 1 x cos * for the sine, which is multiplied by the
// copied x before the other half of the product rule is added. A leading minus becomes 0 and the
// token -:2, applied after the power, so -x^2 is 0-(x^2).
TEST(Derive, WholeChainExamples) {
    const struct {
        const char* formula;
        const char* list;
        const char* derivativeList;
        const char* text;
    } cases[] = {
        {"x^2", "x 2 ^", "1 2 * x 1 ^ *", "1*2*x^1"},
        {"sin(x)*x", "x sin x *", "1 x cos * x * x sin 1 * + x 0 ^ /", "(1*cos(x)*x+sin(x)*1)/x^0"},
        {"x+cos(x)", "x x cos +", "1 1 最小 x sin * +", "1+-(1)*sin(x)"},
        {"x-cos(x)", "x x cos -", "1 1 最小 x sin * -", "1--(1)*sin(x)"},
        {"-x^2", "0 x 2 ^ -:2", "0 1 2 * x 1 ^ * -", "0-1*2*x^1"},
        {"sin(2*x)", "2 x * sin", "0 x * 2 1 * + x 0 ^ / 2 x * cos *", "(0*x+2*1)/x^0*cos(2*x)"},
        {"log(x+1)", "x 1 + log", "1 0 + x 1 + /", "(1+0)/(x+1)"},
        {"2^x", "2 x ^", "1 2 Log * 0 x * 2 / + 2 x ^ *", "(1*Log(2)+0*x/2)*2^x"},
        {"x^0.5", "x 0.5 ^", "1 0.5 * x -0.5 ^ *", "1*0.5*x^-0.5"},
        {"exp(-x)", "0 x -:2 exp", "0 1 - 0 x -:2 exp *", "(0-1)*exp(0-x)"},
        {"cos(x)^2", "x cos 2 ^", "1 最小 x sin * 2 * x cos 1 ^ *", "-(1)*sin(x)*2*cos(x)^1"},
    };
    for (const auto& c : cases) {
        const clsPolish list = parse(c.formula);
        EXPECT_EQ(text(list), c.list) << c.formula;
        const clsPolish derivative = differentiation::Derive(list);
        EXPECT_EQ(text(derivative), c.derivativeList) << c.formula;
        EXPECT_EQ(differentiation::PolishToInfix(derivative), c.text) << c.formula;
        EXPECT_EQ(text(list), c.list) << "argument list changed: " << c.formula;
    }
    // A second derivative reads the first one's text again.
    EXPECT_EQ(deriveText("1*2*x^1"), "((0*2+1*0)/2^0*x^1+1*2*(1*1*x^0))/x^1^0");
}

// The derivative of x^y holds an operand, a sum, products, a quotient, a power and a function, so
// one list covers all five ranks.
TEST(Derive, RuleTokensCarryTheirRanks) {
    const clsPolish derivative = differentiation::Derive(parse("x^y"));  // 1 x Log * 1 y * x / + x y ^ *
    for (int32_t i = 0; i < derivative.ElementCount(); ++i) {
        const std::string& token = derivative.GetData(i);
        int16_t expected = differentiation::RankOperand;
        if (token == "+" || token == "-") expected = differentiation::RankAddSub;
        if (token == "*" || token == "/") expected = differentiation::RankMulDiv;
        if (token == "^") expected = differentiation::RankPower;
        if (token == "Log") expected = differentiation::RankFunction;
        EXPECT_EQ(derivative.GetRank(i), expected) << token;
    }
}

// An operator or function that lacks an operand turns the whole result into the single token 0;
// nothing is thrown and no partial list comes back.
TEST(Derive, EmptyAndMalformedListsGiveZero) {
    EXPECT_EQ(text(differentiation::Derive(clsPolish{})), "0");
    EXPECT_EQ(text(differentiation::Derive(tokens("x +"))), "0");
    EXPECT_EQ(text(differentiation::Derive(tokens("sin"))), "0");
    EXPECT_EQ(text(differentiation::Derive(tokens("x *"))), "0");
    EXPECT_EQ(text(differentiation::DerivePartial(clsPolish{}, "x")), "0");
}

// The exponent is one signed token, and -0.5 less 1 gives -1.5. Taken for a zero exponent, it
// would make the whole derivative 0, as x^0 does.
TEST(Derive, NegativeNumberExponentsOfRuleOutputKeepThePowerRule) {
    // Lists written by the rules hold signed numbers such as -0.5; they are not zero exponents.
    EXPECT_EQ(differentiation::PolishToInfix(differentiation::Derive(tokens("x -0.5 ^"))), "1*-0.5*x^-1.5");
}

TEST(Derive, BoundsRecursionAndResultSize) {
    // The list is appended token by token, so only Derive meets the depth limit and the parser
    // plays no part.
    clsPolish deep;
    deep.append(differentiation::RankOperand, "x");
    for (int i = 0; i < differentiation::kMaxNestingDepth + 10; ++i)
        deep.append(differentiation::RankFunction, "sin");
    EXPECT_THROW(differentiation::Derive(deep), TokenListOverflow);

    // Each nested sine copies its argument, so the derivative outgrows the list long before the
    // formula does.
    std::string formula = "x";
    for (int i = 0; i < 300; ++i) formula = "sin(" + formula + ")";
    const clsPolish list = parse(formula);
    // One x and 300 sines make 301 tokens, since parentheses leave none. The formula therefore
    // fits a list, and the exception below comes from its derivative: each level adds a copy of
    // its argument plus cos and *, about 45,750 tokens in total.
    ASSERT_EQ(list.ElementCount(), 301);
    EXPECT_THROW(differentiation::Derive(list), TokenListOverflow);
}

// Other variables count as constants, yet a still has the derivative 1 when the name is y, as a*x
// shows. Names are compared with their case, so X does not match x and x^2 gives 0*2*x^1; the zero
// factor is left standing, not folded to 0.
TEST(DerivePartial, TreatsOnlyTheNamedVariableAndAruAsVariable) {
    const struct {
        const char* formula;
        const char* name;
        const char* text;
    } cases[] = {
        {"x*y", "x", "(1*y+x*0)/y^0"},
        {"x*y", "y", "(0*y+x*1)/y^0"},
        {"x^2+y^2", "x", "1*2*x^1+0*2*y^1"},
        {"sin(x*y)", "y", "(0*y+x*1)/y^0*cos(x*y)"},
        {"x^y", "y", "(1*Log(x)+0*y/x)*x^y"},
        {"a*x", "y", "(1*x+a*0)/x^0"},
        {"x^2", "X", "0*2*x^1"},
        {"sech(y)", "y", "-(1)*tanh(y)*sech(y)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(differentiation::PolishToInfix(differentiation::DerivePartial(parse(c.formula), c.name)),
                  c.text)
            << c.formula << " by " << c.name;
    }
}

}  // namespace
