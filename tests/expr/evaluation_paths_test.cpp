// The compiled evaluation against the literal token-by-token reading of the postfix text, and
// random texts of every kind through the compiler and the evaluator.

#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "expr/compiled_program.h"
#include "expr/errors.h"
#include "expr/expression.h"
#include "expr_fixture.h"
#include "text_evaluator.h"

namespace {

// What one evaluation did, in every observable respect.
struct Outcome {
    // Stays false when the evaluation throws, because the assignment in observe is then never
    // completed.
    bool returned = false;
    // Held as an integer so that two NaNs with the same bits count as equal and 0.0 differs from
    // -0.0. A comparison of floats would answer both the other way round.
    uint32_t resultBits = 0;
    // Empty unless a NumberedError was caught, so an evaluation that throws is never equal to one
    // that merely returns false.
    std::optional<int32_t> errorCode;
    // The texts of the message boxes in the order they were recorded. Titles and icons take no
    // part in the comparison.
    std::vector<std::string> boxes;

    // Compares member by member, so a field added above joins the comparison by itself, while
    // describe has to be extended by hand to print it.
    bool operator==(const Outcome&) const = default;
};

// Bits are printed in decimal. A result the evaluation never wrote keeps the start value -7.0f of
// observe and shows as 3235905536 (0xC0E00000).
std::string describe(const Outcome& o) {
    std::string text = "returned " + std::to_string(o.returned) + " bits " + std::to_string(o.resultBits);
    if (o.errorCode) text += " error " + std::to_string(*o.errorCode);
    for (const std::string& box : o.boxes) text += " box " + box;
    return text;
}

// Runs one postfix text by three routes and takes the token-by-token reading as the reference for
// the other two. The evaluator and the program live as long as one test, so whatever they keep
// carries over from one point to the next.
class EvaluationPathsTest : public ExprTest {
protected:
    // Gives each run the same starting state, calls it, and gathers what it left behind. The
    // callable takes the result by reference and returns the success flag, which lets the three
    // routes share this code.
    template <typename Evaluate>
    Outcome observe(Evaluate evaluate, uint64_t seed) {
        // Without this the boxes of the previous run would be counted as boxes of this one.
        recorder.clear();
        // A formula with RND draws numbers, so the routes agree only if each starts from the same
        // seed.
        platform::seedRandom(seed);
        Outcome outcome;
        // An arbitrary start value: a route that writes a result where another leaves it alone is
        // told apart by the bits.
        float result = -7.0f;
        try {
            outcome.returned = evaluate(result);
        } catch (const NumberedError& e) {
            // Only numbered errors count as an outcome to compare. An exception of another type
            // leaves observe and fails the test.
            outcome.errorCode = e.code();
        }
        // Read after the catch, so a value written before a throw is compared as well.
        outcome.resultBits = bitsOf(result);
        for (const platform::Message& m : recorder.messages()) outcome.boxes.push_back(m.text);
        return outcome;
    }

    // Evaluates `postfix` by its text, by its program run directly (as the samplers do) and token by
    // token at one point, and expects the same outcome.
    void compareAt(const std::string& postfix, bool degree, const float v[9], int32_t n, uint64_t seed) {
        // The text goes through the evaluator as a caller would pass it. Index 2 of the array is X
        // and index 3 is Y, as the failure messages below show.
        const Outcome compiled = observe(
            [&](float& r) {
                return evaluator.DoEvaluate(postfix, degree, r, v[0], v[1], v[2], v[3], v[4], v[5], v[6],
                                            v[7], v[8], n);
            },
            seed);
        // The reference run: same variables, same mode and same seed, but no compiled program.
        const Outcome literal = observe(
            [&](float& r) {
                return evaluateTextByTokens(postfix, degree, r, v[0], v[1], v[2], v[3], v[4], v[5], v[6],
                                            v[7], v[8], n);
            },
            seed);
        // A failed ASSERT leaves only compareAt, not the test that called it, which is why the
        // callers look at HasFatalFailure after each call.
        ASSERT_EQ(compiled, literal) << "text «" << postfix << "» x=" << v[2] << " y=" << v[3]
                                     << "\n compiled: " << describe(compiled)
                                     << "\n literal:  " << describe(literal);
        // The grids call this for thousands of points with one text, so the program is built once
        // per text. The text and the program must be replaced together, or the next point would
        // run the wrong program.
        if (programText_ != postfix) {
            program_ = formula::Program(postfix);
            programText_ = postfix;
        }
        const FormulaVariables variables{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], n};
        // Compared with the literal reading too, so a difference shows whether the evaluator's
        // handling of texts or the program itself departs from the reference.
        const Outcome direct =
            observe([&](float& r) { return formula::run(program_, variables, degree, r); }, seed);
        ASSERT_EQ(direct, literal) << "text «" << postfix << "» x=" << v[2] << " y=" << v[3]
                                   << "\n program: " << describe(direct)
                                   << "\n literal: " << describe(literal);
    }

    Formula evaluator;
    // The program of the text compared last, made again only when the text changes.
    std::string programText_;
    formula::Program program_;
};

// Evaluates each formula over all pairs of 54 values, which is 2916 points, in the four
// combinations of box mode and degree mode. Bits are compared, so a reordering of operations that
// changes the last digit is enough to fail.
TEST_F(EvaluationPathsTest, CompiledEvaluationIsBitIdenticalOverAGrid) {
    const std::vector<std::string> formulas = {
        "sin(x)*cos(y)",
        "x^2+y^2",
        "exp(-(x^2+y^2))*sin(3x)",
        "sqr(abs(x*y))+1",
        "x^3-y^4+x^0.5",
        "x^y",
        "(-x)^y",
        "x^-2+y^(1/3)",
        "x/y-y/x",
        "tan(x)+sec(y)+csec(x)+ctan(y)",
        "log(x)+exp(y)",
        "asin(x)+acos(y)+atan(x*y)",
        "asec(x)+acsec(y)+actan(x)",
        "sinh(x)+cosh(y)+tanh(x*y)",
        "ctanh(x)+sech(y)+csech(x)",
        "asinh(x)+acosh(y)+atanh(x/10)",
        "asech(x)+acsech(y)+actanh(y)",
        "int(x)*rnd(1)+n-t*u+v*z-a*r/b",
        "-x^2*-y",
        "pi*x+1,5",
        "x-y^2+x*y^2-x/y^2+x^(y^2)",
        "2-x+3/y-2^x+1^y",
        "x-2+y/4+x*0.5+y^3",
        "(x+y)*(x-y)/(x*y)",
        "exp(x*y*10)",
        "x*1000000000000000000000*y*1000000000000000000000",
        "x^2-y^2+x^2*y^2-x^2/y^2",
        "(x^2)^(y^2)-(y^2)^(x^2)",
        "sin(x)-cos(y)/tan(x)*exp(y)+log(y)",
        "-sqr(x)^3",
        "x",
        "n",
        "x+10000000000000000000000000000000000000000",
        "10000000000000000000000000000000000000000-x",
        "y/10000000000000000000000000000000000000000",
        "log(x-100)+y*10000000000000000000000000000000000000000",
        "x/0,0000001+y^0,0000001",
        // Operands beyond the float range (a 64-bit value on the stack) against a divisor near 0,
        // a divisor beyond the range, and a power whose exponent makes it 1.
        "exp(x*100)/(y-y)",
        "exp(x*100)/y",
        "x/exp(y*100)",
        "(x*y)/(y*0)",
        "exp(x*100)^(y-y)",
        "x^exp(y*100)",
        "exp(x*100)*0+y",
        "exp(x*100)-exp(y*100)",
    };
    // The 41 evenly spaced values run from -7.4 to 7.4 and include 0; the 13 special ones add
    // signed zero, a value below the smallest divisor allowed, large magnitudes, infinity and NaN.
    std::vector<float> values;
    for (int k = -20; k <= 20; ++k) values.push_back(static_cast<float>(k) * 0.37f);
    for (float special : {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, 1e-7f, 2.0f, 100.0f, 1e20f, -1e30f, 90.0f,
                          std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
        values.push_back(special);
    }
    for (const std::string& infix : formulas) {
        std::string postfix;
        // The infix text is translated once, outside the loops, since neither the mode nor the
        // point is part of the postfix text.
        ASSERT_EQ(evaluator.InfixToPostfix(infix, postfix), 0) << infix;
        for (bool show : {false, true}) {
            ShowEvalErrors = show;
            for (bool degree : {false, true}) {
                // Starts again for each mode and grows by one per point, so the random draws
                // differ between points yet repeat from run to run.
                uint64_t seed = 1;
                for (float x : values) {
                    for (float y : values) {
                        // Values derived from x and y fill the other variables. For x = 2 and y =
                        // 1 they are 1, 0.25, 2, 1, 3, 1, 2, 2 and 1.
                        const float v[9] = {x * 0.5f, y * 0.25f, x, y, x + y, y, x, 2.0f, x - y};
                        compareAt(postfix, degree, v, static_cast<int32_t>(x), ++seed);
                        // Stops at the first difference; otherwise one fault could print a message
                        // for each remaining point.
                        if (HasFatalFailure()) return;
                    }
                }
            }
        }
    }
}

TEST_F(EvaluationPathsTest, ValuesAtTheEdgeOfTheFloatRangeRoundAsTheyReadAsText) {
    // x^3 is a 64-bit value: at the first x it lies between the largest float and the bound from
    // which it rounds to infinity (it rounds down to the largest float); at the next float it lies
    // beyond (an overflow). Each operator and function that takes it as its operand must agree.
    const float below = 6981463572480.0f;   // x^3 = 0x1.fffffec31b5c7p+127
    // The next float after the one above, 524288 higher, since floats of this size are 2^19 apart.
    // No float lies between the two, so they enclose the limit as tightly as X can.
    const float beyond = 6981464096768.0f;  // x^3 = 0x1.000003292c404p+128
    const std::vector<std::string> formulas = {"x^3",   "x^3*1", "x^3+y", "x^3-y",     "x^3/1",
                                               "1/x^3", "x^3^1", "-x^3",  "abs(x^3)",  "int(x^3)",
                                               "y*x^3", "y+x^3", "x^3/y", "x^3*(y-y)", "sqr(x^3)"};
    for (const std::string& infix : formulas) {
        std::string postfix;
        ASSERT_EQ(evaluator.InfixToPostfix(infix, postfix), 0) << infix;
        for (bool show : {false, true}) {
            ShowEvalErrors = show;
            for (float x : {below, beyond}) {
                // With y = 0 the quotient x^3/y meets a zero divisor while its dividend is at the
                // edge, so the order of the two checks shows in the box text.
                for (float y : {1.0f, 0.0f, -2.0f}) {
                    const float v[9] = {0, 0, x, y, 0, 0, 0, 0, 0};
                    // No formula here draws a random number, so one seed serves all points.
                    compareAt(postfix, false, v, 0, 1);
                    if (HasFatalFailure()) return;
                }
            }
        }
    }
    // Boxes off, so an overflow is reported as success with UndefinedValue, which the ASSERT_TRUE
    // on the overflowing call relies on.
    ShowEvalErrors = false;
    float result = 0;
    // The comparisons above would also pass if all routes were wrong in the same way. These calls
    // fix the absolute results on both sides of the limit.
    ASSERT_TRUE(evaluator.DoEvaluate("XX 3 ^ ", false, result, 0, 0, below, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(result, std::numeric_limits<float>::max());
    ASSERT_TRUE(evaluator.DoEvaluate("XX 3 ^ ", false, result, 0, 0, beyond, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(result, UndefinedValue);
}

// Formulas that make the compiler use each of its instruction forms: every operator in each of its
// forms, inside a formula and as its last instruction; every function of a variable, of the
// accumulator and of a value known to be a finite float; the squares and the ends.
std::vector<std::string> formulasOfEveryForm() {
    std::vector<std::string> formulas;
    // Fourteen forms for each of five operators, each alone and inside a longer formula, give 140
    // texts.
    for (const char* op : {"+", "-", "*", "/", "^"}) {
        const std::string o = op;
        for (const std::string& form :
             {"(x+y)" + o + "(x-y)", "(x+y)" + o + "3", "(x-y)" + o + "0", "(x+y)" + o + "y", "x" + o + "y",
              "x" + o + "3", "x" + o + "0.5", "3" + o + "x", "0" + o + "y", "(x+y)" + o + "(y^2)",
              "(x^2)" + o + "(y^2)", "exp(x)" + o + "y", "y" + o + "exp(x)", "n" + o + "x"}) {
            formulas.push_back(form);                   // the last instruction
            formulas.push_back("sin(" + form + ")-1");  // followed by more
        }
    }
    for (std::string_view name : formula::FunctionNames) {
        std::string f(name);
        // Turns SIN into sin by shifting each letter. This holds only for names made of the
        // letters A to Z; a digit or an underscore would become another character.
        for (char& c : f) c = static_cast<char>(c - 'A' + 'a');
        for (const char* argument : {"x", "x*y", "abs(y)", "-(x-y)", "int(x)", "exp(x)", "x^2"})
            formulas.push_back(f + "(" + argument + ")");
    }
    for (const char* other :
         {"(x+y)^2", "abs(x)^2", "exp(x)^2", "-(x*y)", "-abs(x)", "int(x)", "-x", "n", "2", "x^2", "y*x^2",
          "-(-(x/y))^2", "x*100000000000000000000000000000000000000000"})
        formulas.push_back(other);
    return formulas;
}

TEST_F(EvaluationPathsTest, EveryInstructionFormAgreesWithTheTokenReader) {
    const std::vector<std::string> formulas = formulasOfEveryForm();
    const std::vector<float> values = {0.0f,
                                       -0.0f,
                                       1.0f,
                                       -1.0f,
                                       0.5f,
                                       -2.5f,
                                       1e-7f,
                                       3.0f,
                                       90.0f,
                                       1e20f,
                                       -1e30f,
                                       200.0f,
                                       std::numeric_limits<float>::infinity(),
                                       std::numeric_limits<float>::quiet_NaN()};
    // One flag per instruction code, set when a formula of the table compiles to it. It guards the
    // table: agreement between the routes says nothing about a form that is never produced.
    std::vector<bool> used(formula::OpCodeCount, false);
    for (const std::string& infix : formulas) {
        std::string postfix;
        ASSERT_EQ(evaluator.InfixToPostfix(infix, postfix), 0) << infix;
        for (const formula::Instruction& in : formula::compilePostfix(postfix).code)
            used[static_cast<std::size_t>(in.op)] = true;
        for (bool show : {false, true}) {
            ShowEvalErrors = show;
            for (bool degree : {false, true}) {
                uint64_t seed = 1;
                for (float x : values) {
                    for (float y : values) {
                        // x and y alternate over the variables, so a formula sees special values
                        // whichever variable it reads. Only N is fixed, at 7.
                        const float v[9] = {y, x, x, y, x, y, x, y, x};
                        compareAt(postfix, degree, v, 7, ++seed);
                        if (HasFatalFailure()) return;
                    }
                }
            }
        }
    }
    // The table reaches every form but the errors of foreign texts, which the random texts reach.
    using formula::OpCode;
    // A new instruction code fails here until formulasOfEveryForm gains a text that compiles to
    // it.
    for (int code = 0; code < formula::OpCodeCount; ++code) {
        const auto op = static_cast<OpCode>(code);
        if (op == OpCode::BadToken || op == OpCode::StackUnderflow || op == OpCode::FinishEmpty) continue;
        EXPECT_TRUE(used[static_cast<std::size_t>(code)])
            << "no formula of the table compiles to code " << code;
    }
}

// A random text over an alphabet that favours formula characters, with some arbitrary bytes.
std::string randomFormula(std::mt19937& random) {
    // Repeated characters are drawn more often, such as the blank, which stands here twice. Some
    // characters, like # and _, are there to provoke syntax errors.
    static const std::string alphabet = "0123456789.,+-*/^()  xyzuvabnrtpiPIsincoqrtexplghSINCOSQRTEXP_#\t";
    // Both bounds are included, so the empty text occurs too.
    const int length = std::uniform_int_distribution<int>(0, 40)(random);
    std::string text;
    for (int i = 0; i < length; ++i) {
        // One character in 31 on average is any byte from 0 to 255, including the zero byte and
        // bytes outside ASCII.
        if (std::uniform_int_distribution<int>(0, 30)(random) == 0) {
            text += static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
        } else {
            // The upper bound of the distribution is inclusive, hence size() - 1; size() itself
            // would index past the last character.
            text += alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)];
        }
    }
    return text;
}

// A random postfix text: known tokens, numbers, blanks in odd places and foreign tokens.
std::string randomPostfix(std::mt19937& random) {
    // The empty string yields two blanks in a row, that is, an empty token. Lower-case names and
    // the question mark are foreign to postfix text.
    static const std::vector<std::string> tokens = {
        "+",   "-",    "*",     "/",   "^",   "(-)",   "XX",  "YY",  "NN",  "TT",   "1",   "2",
        "0",   "0.5",  "1,5",   "3.",  ".",   "",      "1e3", "100", "SIN", "COS",  "EXP", "LOG",
        "SQR", "ASEC", "ACOSH", "RND", "INT", "CTANH", "sin", "xx",  "?",   "1.2.3"};
    const int count = std::uniform_int_distribution<int>(0, 12)(random);
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += tokens[std::uniform_int_distribution<std::size_t>(0, tokens.size() - 1)(random)];
        text += ' ';
    }
    // One text in five ends without a closing blank, which tests how both readers treat an
    // unfinished last token.
    if (std::uniform_int_distribution<int>(0, 4)(random) == 0) text += "7";  // after the last blank
    return text;
}

TEST_F(EvaluationPathsTest, RandomTextsCompileOrFailCleanly) {
    // A fixed seed repeats the same texts on each run with one standard library. How the
    // distributions use the generator is up to the library, so another one may give other texts.
    std::mt19937 random(20261214);
    const float points[][2] = {{0, 0}, {1, -1}, {-2.5f, 3}, {1e-7f, 1e7f}};
    for (int k = 0; k < 4000; ++k) {
        const std::string infix = randomFormula(random);
        std::string postfix;
        recorder.clear();
        const int32_t position = evaluator.InfixToPostfix(infix, postfix);
        // A nonzero result is the position of the syntax error counted from 1. An empty text has
        // no character to point at, so the upper bound is raised to at least 1.
        if (position != 0) {
            ASSERT_GE(position, 1) << infix;
            ASSERT_LE(position, static_cast<int32_t>(std::max<std::size_t>(infix.size(), 1))) << infix;
            // A rejected text must be reported exactly once, neither silently nor with a second
            // box.
            ASSERT_EQ(recorder.messages().size(), 1u) << infix;
            continue;
        }
        ASSERT_TRUE(recorder.messages().empty()) << infix;
        for (const auto& p : points) {
            const float v[9] = {p[0], p[1], p[0], p[1], p[0], p[1], p[0], p[1], p[0]};
            // The check for no exception is made apart from compareAt, which would accept an error
            // raised alike by all routes.
            float result = 0;
            // Text from the compiler never raises.
            ASSERT_NO_THROW(evaluator.DoEvaluate(postfix, false, result, v[0], v[1], v[2], v[3], v[4], v[5],
                                                 v[6], v[7], v[8], 3))
                << infix << " -> " << postfix;
            compareAt(postfix, false, v, 3, static_cast<uint64_t>(k));
            if (HasFatalFailure()) return;
        }
    }
}

TEST_F(EvaluationPathsTest, RandomPostfixTextsBehaveAlikeOnBothPaths) {
    std::mt19937 random(77);
    for (int k = 0; k < 4000; ++k) {
        // Every fourth text is infix-like noise read as if it were postfix; the others are mostly
        // made of real tokens and so get further before they fail.
        const std::string postfix = (k % 4 == 0) ? randomFormula(random) : randomPostfix(random);
        const float v[9] = {1, 2, 0.5f, -3, 4, 5, 6, 7, 8};
        // The remainders by 3 and by 2 vary box mode and degree mode independently: k = 6 has both
        // on, k = 3 only boxes, k = 2 only degrees, k = 1 neither.
        ShowEvalErrors = (k % 3 == 0);
        compareAt(postfix, k % 2 == 0, v, -4, static_cast<uint64_t>(k));
        if (HasFatalFailure()) return;
    }
}

TEST_F(EvaluationPathsTest, LongTextsCompileAndEvaluate) {
    // Deep enough that a translator or evaluator calling itself once per level would risk
    // exhausting the call stack.
    const int depth = 20000;
    std::string nested = std::string(depth, '(') + "x" + std::string(depth, ')') + "+1";
    std::string postfix;
    ASSERT_EQ(evaluator.InfixToPostfix(nested, postfix), 0);
    float result = 0;
    ASSERT_TRUE(evaluator.DoEvaluate(postfix, false, result, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(result, 3.0f);

    std::string powers = "2";  // right-nested powers keep every operand on the stack
    // Builds 2^(1^(1^(...))). No power can be applied before the innermost one is reached, so
    // 20001 operands wait on the stack; the value is still 2^1 = 2.
    for (int k = 0; k < depth; ++k) powers += "^(1";
    powers += std::string(depth, ')');
    postfix.clear();
    ASSERT_EQ(evaluator.InfixToPostfix(powers, postfix), 0);
    ASSERT_TRUE(evaluator.DoEvaluate(postfix, false, result, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(result, 2.0f);

    std::string signs(depth, '-');
    postfix.clear();
    EXPECT_EQ(evaluator.InfixToPostfix(signs + "x", postfix), 1);  // two signs in a row
    // A number of 100000 digits is valid syntax, so translation succeeds and the overflow appears
    // only when the text is evaluated.
    std::string digits(100000, '9');
    postfix.clear();
    ASSERT_EQ(evaluator.InfixToPostfix(digits, postfix), 0);
    ShowEvalErrors = false;
    ASSERT_TRUE(evaluator.DoEvaluate(postfix, false, result, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(result, UndefinedValue);  // beyond the float range
}

}  // namespace
