/*
 * Fixes the exact answers of the postfix evaluator: values, domain failures, overflows, numbered
 * errors and the boxes that go with them. Most tests loop over a table and send each text through
 * the fixture's eval, which calls DoEvaluate on one evaluator kept for the whole test.
 * ShowEvalErrors decides how a failed calculation ends: off, it succeeds with UndefinedValue; on,
 * it returns false, leaves the result alone and records a box. Boxes add up in the recorder, so
 * loops that count them clear it first. The last tests cover reuse of compiled texts, copies of
 * the evaluator and CompiledFormula.
 */
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "expr/errors.h"
#include "expr/expression.h"
#include "expr_fixture.h"

namespace {

// One evaluator serves all calls of a test, so later calls run with whatever earlier ones left
// compiled in it. The tests on separate texts and on copies depend on that.
class EvaluatorTest : public ExprTest {
protected:
    // Evaluates postfix text with X = x, A = a, N = n and the other variables 0.
    bool eval(const std::string& postfix, float& result, float x = 0, int32_t n = 0, bool degree = false,
              float a = 0) {
        // The third value is X and the sixth is A. All nine are floats, so a swapped pair would
        // compile and merely give wrong answers.
        return evaluator.DoEvaluate(postfix, degree, result, 0, 0, x, 0, 0, a, 0, 0, 0, n);
    }
    Formula evaluator;
};

// The trailing members have defaults, so a row names only what it needs. The order counts: a row
// that sets n must also give x, and one that sets degree must give both.
struct ValueCase {
    const char* name;
    std::string postfix;
    // Compared with exact equality, so it must be the very float the evaluator produces, not a
    // rounded decimal near it.
    float expected;
    float x = 0;
    int32_t n = 0;
    bool degree = false;
};

// Uses no tolerance, which fixes the rounding of each operation as well as the formula behind it.
TEST_F(EvaluatorTest, ComputesValuesInSinglePrecision) {
    // Operands come before their operator and (-) negates the top of the stack. Thus "8 (-) 3 ^ "
    // is (-8)^3 = -512, while "8 1 3 / ^ (-) " takes 8^(1/3) = 2 first and negates it to -2, which
    // avoids a fractional power of a negative base.
    const std::vector<ValueCase> cases = {
        {"sum", "2 3 + ", 5.0f},
        {"value below the top is ignored", "1 2 ", 2.0f},
        {"zero to the zero", "0 0 ^ ", 1.0f},
        {"negative base, whole exponent", "8 (-) 3 ^ ", -512.0f},
        {"minus after the root", "8 1 3 / ^ (-) ", -2.0f},
        {"tiny exponent gives 1", "5 0.0000009 ^ ", 1.0f},
        {"fourth power", "3 4 ^ ", 81.0f},
        {"general power", "2 0.5 ^ ", static_cast<float>(std::sqrt(2.0))},
        {"decimal comma", "1,5 2 * ", 3.0f},
        {"variable X", "XX 2 ^ ", 9.0f, 3.0f},
        {"variable N", "NN 2 / ", 2.5f, 0, 5},
        {"negated N", "NN (-) ", -5.0f, 0, 5},
        {"empty tokens read as 0", "  ", 0.0f},
        {"single precision sum", "0.1 0.2 + ", 0.1f + 0.2f},
        {"division by 0.000001 is allowed", "1 0.000001 / ", 1.0f / 0.000001f},
        {"asin of 1", "1 ASIN ", 1.5707964f},
        {"asin of -1", "1 (-) ASIN ", -1.5707964f},
        {"acos of 1", "1 ACOS ", 0.0f},
        {"acos of -1", "1 (-) ACOS ", 3.1415927f},
        {"actan of 0", "0 ACTAN ", 1.5707964f},
        {"actan of 1", "1 ACTAN ", static_cast<float>(std::atan(1.0))},
        // Roots and logarithms down to 0.
        {"root of 0", "0 SQR ", 0.0f},
        {"root of a tiny number", "0.00000001 SQR ", 9.9999997e-05f},
        {"log of 0.00001", "0.00001 LOG ", -11.512925f},
        {"log of the smallest float", "XX LOG ", -103.27893f, 1e-45f},
        // Degree mode reduces the angle in degrees: multiples of 90 are exact.
        {"degrees", "90 SIN ", 1.0f, 0, 0, true},
        {"sin 30 degrees", "30 SIN ", 0.5f, 0, 0, true},
        {"cos 60 degrees", "60 COS ", 0.5f, 0, 0, true},
        {"tan 45 degrees", "45 TAN ", 1.0f, 0, 0, true},
        {"sin 180 degrees", "180 SIN ", 0.0f, 0, 0, true},
        {"cos 90 degrees", "90 COS ", 0.0f, 0, 0, true},
        {"cos 270 degrees", "270 COS ", 0.0f, 0, 0, true},
        {"sin -90 degrees", "90 (-) SIN ", -1.0f, 0, 0, true},
        {"tan 135 degrees", "135 TAN ", -1.0f, 0, 0, true},
        {"tan 300 degrees", "300 TAN ", -1.7320508f, 0, 0, true},
        {"ctan 90 degrees", "90 CTAN ", 0.0f, 0, 0, true},
        {"sec 180 degrees", "180 SEC ", -1.0f, 0, 0, true},
        {"csec 30 degrees of a variable", "XX CSEC ", 2.0f, 30, 0, true},
        {"sin 390 degrees", "390 SIN ", 0.5f, 0, 0, true},
        {"sin of a large angle", "10000000000 SIN ", -0.98480775f, 0, 0, true},
        {"inverse answers radians in degree mode", "1 ATAN ", static_cast<float>(std::atan(1.0)), 0, 0, true},
        // Where e^x overflows, tanh, ctanh, sech and csech have reached their limits.
        {"tanh of a large argument", "1000 TANH ", 1.0f},
        {"tanh of a large negative argument", "1000 (-) TANH ", -1.0f},
        {"ctanh of a large negative argument", "800 (-) CTANH ", -1.0f},
        {"sech of a large argument", "800 SECH ", 0.0f},
        {"csech of a large argument", "1000 CSECH ", 0.0f},
        {"asec of 2", "2 ASEC ", 1.0471976f},
        {"acsc of 2", "2 ACSEC ", 0.5235988f},
        {"asec of -2", "2 (-) ASEC ", 2.0943951f},
        {"acsc of -2", "2 (-) ACSEC ", -0.5235988f},
        {"int rounds down", "2.5 (-) INT ", -3.0f},
        {"abs", "2.5 (-) ABS ", 2.5f},
    };
    for (const ValueCase& c : cases) {
        float result = -1.0f;
        // EXPECT rather than ASSERT, so one wrong row does not hide the rows after it; the name
        // tells which row it was.
        EXPECT_TRUE(eval(c.postfix, result, c.x, c.n, c.degree)) << c.name;
        EXPECT_EQ(result, c.expected) << c.name;
    }
    // Checked once at the end, since none of these rows may raise a box.
    EXPECT_TRUE(recorder.messages().empty());
}

// Complements the exact table above: these expected values come from the double functions of the
// standard library, so they are compared with a tolerance.
TEST_F(EvaluatorTest, FunctionsMatchTheirDefinitions) {
    struct Case {
        std::string postfix;
        double expected;
    };
    // Functions without a library counterpart use a reciprocal identity: asech(0.5) = acosh(1/0.5)
    // = acosh(2), actanh(2) = atanh(1/2) and asec(3) = acos(1/3).
    const std::vector<Case> cases = {
        {"1 SIN ", std::sin(1.0)},           {"1 COS ", std::cos(1.0)},
        {"1 TAN ", std::tan(1.0)},           {"1 SEC ", 1 / std::cos(1.0)},
        {"1 CSEC ", 1 / std::sin(1.0)},      {"1 CTAN ", 1 / std::tan(1.0)},
        {"2 LOG ", std::log(2.0)},           {"1 EXP ", std::exp(1.0)},
        {"2 SQR ", std::sqrt(2.0)},          {"1 ATAN ", std::atan(1.0)},
        {"0.5 ASIN ", std::asin(0.5)},       {"0.5 ACOS ", std::acos(0.5)},
        {"1 SINH ", std::sinh(1.0)},         {"1 COSH ", std::cosh(1.0)},
        {"1 TANH ", std::tanh(1.0)},         {"1 CTANH ", 1 / std::tanh(1.0)},
        {"1 SECH ", 1 / std::cosh(1.0)},     {"1 CSECH ", 1 / std::sinh(1.0)},
        {"1 ASINH ", std::asinh(1.0)},       {"2 ACOSH ", std::acosh(2.0)},
        {"0.5 ATANH ", std::atanh(0.5)},     {"0.5 ASECH ", std::acosh(2.0)},
        {"1 ACSECH ", std::asinh(1.0)},      {"2 ACTANH ", std::atanh(0.5)},
        {"1 (-) ACSECH ", -std::asinh(1.0)}, {"3 ASEC ", std::acos(1.0 / 3)},
        {"3 ACSEC ", std::asin(1.0 / 3)},
    };
    for (const Case& c : cases) {
        float result = 0;
        ASSERT_TRUE(eval(c.postfix, result)) << c.postfix;
        // The tolerance is relative, about 2.7e-6 for e. It shrinks to 0 with the expected value,
        // so a row expecting 0 would demand an exact match.
        EXPECT_NEAR(result, c.expected, 1e-6 * std::fabs(c.expected)) << c.postfix;
    }
}

// The message is compared in full with the box text, so a change of wording in the evaluator has
// to be repeated here.
struct FailureCase {
    const char* name;
    std::string postfix;
    std::string message;
    bool degree = false;
};

TEST_F(EvaluatorTest, DomainFailuresGiveUndefinedValueOrABox) {
    // The limit for divisors is 0.000001: 0.0000009 counts as 0, while 0.000001 itself is accepted
    // in the table of values. The two ends of a domain can fail differently: ATANH at 1 reports a
    // zero divisor, at -1 an illegal expression. "0 ACOS SEC " reaches the pole through a computed
    // pi/2, where rounding may leave a cosine that is tiny rather than 0.
    const std::vector<FailureCase> cases = {
        {"division by 0", "1 0 / ", "除数为0。"},
        {"division by less than 0.000001", "1 0.0000009 / ", "除数为0。"},
        {"zero to a negative power", "0 1 (-) ^ ", "除数为0。"},
        {"root of a negative base", "8 (-) 1 3 / ^ ", "A^B, 如果A为负，B必须为整数。"},
        {"sec at a pole", "0 ACOS SEC ", "除数为0。"},
        {"csec at 0", "0 CSEC ", "除数为0。"},
        {"ctan at 0", "0 CTAN ", "除数为0。"},
        {"log of 0", "0 LOG ", "LOG函数的参数必须大于0。"},
        {"log of negative", "1 (-) LOG ", "LOG函数的参数必须大于0。"},
        {"sqr of a tiny negative number", "0.00000001 (-) SQR ", "SQR函数的参数不能小于0。"},
        {"asin beyond 1", "1.5 ASIN ", "表达式非法。"},
        {"acos beyond -1", "1.5 (-) ACOS ", "表达式非法。"},
        {"asec of 1", "1 ASEC ", "表达式非法。"},
        {"asec inside (-1, 1)", "0.5 ASEC ", "表达式非法。"},
        {"acsec of -1", "1 (-) ACSEC ", "表达式非法。"},
        {"ctanh at 0", "0 CTANH ", "除数为0。"},
        {"csech at 0", "0 CSECH ", "除数为0。"},
        {"asinh far below 0", "100000 (-) ASINH ", "表达式非法。"},
        {"acosh below 1", "0 ACOSH ", "表达式非法。"},
        {"acosh of -2", "2 (-) ACOSH ", "表达式非法。"},
        {"atanh at 1", "1 ATANH ", "除数为0。"},
        {"atanh at -1", "1 (-) ATANH ", "表达式非法。"},
        {"asech at 0", "0 ASECH ", "除数为0。"},
        {"asech beyond 1", "2 ASECH ", "表达式非法。"},
        {"acsech at 0", "0 ACSECH ", "除数为0。"},
        {"actanh at 1", "1 ACTANH ", "除数为0。"},
        {"actanh inside (-1, 1)", "0.5 ACTANH ", "表达式非法。"},
        {"tan 90 degrees", "90 TAN ", "除数为0。", true},
        {"tan 270 degrees", "270 TAN ", "除数为0。", true},
        {"tan -90 degrees of a variable", "XX TAN ", "除数为0。", true},
        {"ctan 0 degrees", "0 CTAN ", "除数为0。", true},
        {"ctan 180 degrees", "180 CTAN ", "除数为0。", true},
        {"sec 90 degrees", "90 SEC ", "除数为0。", true},
        {"csec 180 degrees", "180 CSEC ", "除数为0。", true},
        {"csec 360 degrees after an operator", "1 1 + 180 * CSEC ", "除数为0。", true},
    };
    for (const FailureCase& c : cases) {
        // Matters only to the row that reads XX; the other rows contain their numbers in the text.
        const float x = -90.0f;
        // Without ShowEvalErrors: success with the sentinel, no box.
        ShowEvalErrors = false;
        // The previous row ended with a box on record, which would otherwise break the check for
        // none.
        recorder.clear();
        // A start value unlike the sentinel shows that the evaluator really wrote UndefinedValue.
        float result = 7.0f;
        EXPECT_TRUE(eval(c.postfix, result, x, 0, c.degree)) << c.name;
        EXPECT_EQ(result, UndefinedValue) << c.name;
        EXPECT_TRUE(recorder.messages().empty()) << c.name;

        // With ShowEvalErrors: a box that says why, and failure.
        ShowEvalErrors = true;
        // Set back because the first run left the sentinel in it. Only then does the check for 7
        // prove that a failing call does not touch the result.
        result = 7.0f;
        EXPECT_FALSE(eval(c.postfix, result, x, 0, c.degree)) << c.name;
        EXPECT_EQ(result, 7.0f) << c.name;
        // ASSERT, because the lines below index the first message, which does not exist in an
        // empty list.
        ASSERT_EQ(recorder.messages().size(), 1u) << c.name;
        EXPECT_EQ(recorder.messages()[0].text, c.message) << c.name;
        EXPECT_EQ(recorder.messages()[0].title, "错误");
        EXPECT_EQ(recorder.messages()[0].icon, platform::MessageIcon::Error);
    }
}

TEST_F(EvaluatorTest, DomainFailureStopsTheEvaluation) {
    // The bad token after the failure is never reached, and RND is not drawn.
    int draws = 0;
    // The source counts its calls through a reference to a local variable, so it must not stay
    // installed after this test returns.
    auto previous = platform::installRandomSource([&draws] {
        ++draws;
        return 0.5f;
    });
    float result = 0;
    // The division fails at the third token. Had evaluation gone on, RND would raise the count and
    // the unknown word would throw.
    EXPECT_TRUE(eval("1 0 / 1 RND + nonsense ", result));
    EXPECT_EQ(result, UndefinedValue);
    EXPECT_EQ(draws, 0);
    // The checks above are EXPECTs, so a failed one still reaches this line and later tests get
    // their own source back.
    platform::installRandomSource(previous);
}

// An overflow has the same two endings as a domain failure, but one message for all causes.
TEST_F(EvaluatorTest, OverflowGivesUndefinedValueOrTheOutOfRangeBox) {
    // The texts cross the limit in different places. 100 EXP is about 2.7e43, too large for a
    // float but not for a double; 1000 EXP overflows a double as well. The last text divides by
    // 0.00001 eight times: 1e35 after seven steps still fits, 1e40 does not, and each divisor is
    // above the limit for zero.
    const std::vector<std::string> cases = {
        "100 EXP ",      // beyond a 32-bit float at the end
        "100 EXP 1 + ",  // ... when the next operator takes it
        "1000 EXP ",     // beyond a 64-bit float inside the function
        "100 COSH ",
        "800 (-) COSH ",
        "1000 SINH ",
        "10 38 ^ 10 * ",
        "30000000000000000000 30000000000000000000 * ",  // a product beyond the float range
        "3 100 ^ ",
        "2 (-) 1000001 ^ ",
        "10000000000000000000000000000000000000000 SIN ",
        "1 0.00001 / 0.00001 / 0.00001 / 0.00001 / 0.00001 / 0.00001 / 0.00001 / 0.00001 / ",
    };
    for (const std::string& postfix : cases) {
        ShowEvalErrors = false;
        // Drops the box left by the previous text, so that the count below covers this text alone.
        recorder.clear();
        float result = 7.0f;
        EXPECT_TRUE(eval(postfix, result)) << postfix;
        EXPECT_EQ(result, UndefinedValue) << postfix;
        EXPECT_TRUE(recorder.messages().empty()) << postfix;
        ShowEvalErrors = true;
        // Restores the marker that the first run replaced with the sentinel.
        result = 7.0f;
        EXPECT_FALSE(eval(postfix, result)) << postfix;
        EXPECT_EQ(result, 7.0f) << postfix;
        ASSERT_EQ(recorder.messages().size(), 1u) << postfix;
        EXPECT_EQ(recorder.messages()[0].text, "结果超出范围。") << postfix;
        EXPECT_EQ(recorder.messages()[0].title, "错误");
    }
}

TEST_F(EvaluatorTest, VariablesThatAreNoNumbersGiveUndefinedValue) {
    float result = 0;
    // Here the NaN passes through an operator before the end.
    EXPECT_TRUE(eval("XX 1 + ", result, std::nanf("")));
    EXPECT_EQ(result, UndefinedValue);
    // No operator follows, so the infinity reaches the end as it was given and has to be caught
    // there.
    EXPECT_TRUE(eval("XX ", result, INFINITY));
    EXPECT_EQ(result, UndefinedValue);
}

TEST_F(EvaluatorTest, EmptyTextGivesNoValue) {
    // A token is complete only with the blank after it. "5" and "XX" have none and so hold no
    // token, like the empty text, whereas "XX " yields a value.
    for (const std::string postfix : {"", "5", "XX"}) {
        float result = 7.0f;
        EXPECT_FALSE(eval(postfix, result)) << postfix;
        EXPECT_EQ(result, 7.0f);
    }
}

// These faults belong to the text, not to the numbers in it, and are thrown instead of being
// turned into UndefinedValue or a box.
TEST_F(EvaluatorTest, ForeignTextRaisesNumberedErrorsWhenReached) {
    struct Case {
        std::string postfix;
        int32_t code;
        std::string description;
    };
    // Names are case-sensitive in postfix text, so xx and sin are unknown tokens. In "1 2 + - "
    // the sum leaves a single value on the stack and the minus finds no second operand.
    const std::vector<Case> cases = {
        {"2 foo + ", -2147220502, "Bad token in Evaluate: foo"},
        {"xx ", -2147220502, "Bad token in Evaluate: xx"},
        {"sin ", -2147220502, "Bad token in Evaluate: sin"},
        {"1 2 + - ", -2147220493, "Pop method invoked on empty stack"},
        {"+ ", -2147220493, "Pop method invoked on empty stack"},
        {"(-) ", -2147220493, "Pop method invoked on empty stack"},
        {"SIN ", -2147220493, "Pop method invoked on empty stack"},
    };
    for (const Case& c : cases) {
        float result = 0;
        try {
            eval(c.postfix, result);
            // Reached only when nothing was thrown; without it a text that evaluates quietly would
            // pass.
            ADD_FAILURE() << c.postfix << " did not throw";
        } catch (const NumberedError& e) {
            EXPECT_EQ(e.code(), c.code) << c.postfix;
            EXPECT_EQ(e.description(), c.description) << c.postfix;
        }
    }
}

TEST_F(EvaluatorTest, RndDrawsFromThePlatformSource) {
    // A constant source makes the draw predictable. The 5 is taken from the stack but does not
    // scale the result, which is the drawn 0.25 itself.
    auto previous = platform::installRandomSource([] { return 0.25f; });
    float result = 0;
    EXPECT_TRUE(eval("5 RND ", result));
    EXPECT_EQ(result, 0.25f);
    // Puts the earlier source back for the tests that follow.
    platform::installRandomSource(previous);
}

TEST_F(EvaluatorTest, CompiledTextsStaySeparate) {
    // More texts than the evaluator keeps compiled, alternating, still each give their own value.
    const std::vector<std::string> texts = {"XX ", "XX 1 + ", "XX 2 + ", "XX 3 + ", "XX 4 + ", "XX 5 + "};
    // The later rounds return to texts that may have been pushed out by the others in the
    // meantime, so both reuse and renewed compilation have to give the right value.
    for (int round = 0; round < 3; ++round) {
        for (std::size_t k = 0; k < texts.size(); ++k) {
            float result = 0;
            ASSERT_TRUE(eval(texts[k], result, 10.0f));
            // Text number k adds k to X = 10, so an answer from the wrong program is off by a
            // visible whole number.
            EXPECT_EQ(result, 10.0f + static_cast<float>(k));
        }
    }
    std::string text = "XX 1 + ";
    float result = 0;
    eval(text, result, 1.0f);
    // Index 3 is the digit 1. The address and the length of the string stay the same, so a lookup
    // relying on either would answer 2 instead of 1 + 7 = 8.
    text[3] = '7';  // the same string object, changed in place
    eval(text, result, 1.0f);
    EXPECT_EQ(result, 8.0f);

    // Texts of one length that differ in one byte, at the start, in the middle or at the end.
    const std::string sum = "1 2 + 3 + 4 + 5 + 6 + 7 + 8 + 9 + ";  // 34 bytes, 45
    ASSERT_TRUE(eval(sum, result));
    ASSERT_EQ(result, 45.0f);
    for (std::size_t digit = 0; digit < sum.size(); ++digit) {
        if (sum[digit] < '1' || sum[digit] > '9') continue;
        std::string changed = sum;
        // Each digit from 1 to 9 occurs once, so the loss identifies the changed place: replacing
        // the 5 gives 40.
        changed[digit] = '0';
        ASSERT_TRUE(eval(changed, result)) << changed;
        EXPECT_EQ(result, 45.0f - static_cast<float>(sum[digit] - '0')) << changed;
        // Runs the unchanged text again, so the next variant is compared with it and not with the
        // previous variant.
        ASSERT_TRUE(eval(sum, result));
        EXPECT_EQ(result, 45.0f);
    }
}

TEST_F(EvaluatorTest, TextsOfEveryLengthThatDifferInOneByteAreToldApart) {
    // "1 1 + 1 + ..." with a first number of one to four digits: every length from 2 bytes on, and
    // across the four first numbers a digit at every position. Each text alternates with those that
    // have one of its digits 1 made a 2, each run right after the other as the text run last.
    for (int shift = 0; shift < 4; ++shift) {
        const float first = std::pow(10.0f, static_cast<float>(shift));
        // The length is shift + 2 + 4 * (terms - 1) bytes. The four shifts fill the gaps between
        // the steps of four, which covers all lengths from 2 to 97.
        for (int terms = 1; terms <= 24; ++terms) {
            std::string text = "1" + std::string(static_cast<std::size_t>(shift), '0') + " ";
            for (int k = 1; k < terms; ++k) text += "1 + ";
            // With shift 2 and three terms the text is "100 1 + 1 + " and the sum is 100 + 2 =
            // 102.
            const float sum = first + static_cast<float>(terms - 1);
            float result = 0;
            ASSERT_TRUE(eval(text, result)) << text;
            ASSERT_EQ(result, sum) << text;
            for (std::size_t position = 0; position < text.size(); ++position) {
                if (text[position] != '1') continue;
                std::string changed = text;
                changed[position] = '2';
                ASSERT_TRUE(eval(changed, result)) << changed;
                // The digit at position 0 leads the first number, so 100 becomes 200 and the sum
                // grows by 100. Each other digit 1 is a term of its own and adds 1.
                EXPECT_EQ(result, sum + (position == 0 ? first : 1.0f)) << changed;
                ASSERT_TRUE(eval(text, result)) << text;
                EXPECT_EQ(result, sum) << text;
            }
        }
    }
}

TEST_F(EvaluatorTest, CopiedEvaluatorRunsOnItsOwn) {
    float result = 0;
    // Evaluated before copying, so the evaluator has already worked on this text when it is
    // duplicated.
    ASSERT_TRUE(eval("XX 2 * ", result, 3.0f));
    auto original = std::make_unique<Formula>(evaluator);
    Formula copy = *original;
    // Destroys the evaluator that was copied from. A copy that still pointed into it would now
    // read freed memory.
    original.reset();
    // First the text already known before the copy, then a new one, so the copy must both run what
    // it took over and compile for itself.
    ASSERT_TRUE(copy.DoEvaluate("XX 2 * ", false, result, 0, 0, 5.0f, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(result, 10.0f);
    ASSERT_TRUE(copy.DoEvaluate("XX 3 * ", false, result, 0, 0, 5.0f, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(result, 15.0f);
}

TEST_F(EvaluatorTest, CompiledFormulaAnswersAsDoEvaluate) {
    // Compiled once and evaluated with a block of variables, as the samplers do: the same answers
    // and faults as DoEvaluate with the text, and each formula keeps its own program.
    CompiledFormula root, shifted;
    ASSERT_TRUE(root.compile(evaluator, "sqr(x)+n"));
    ASSERT_TRUE(shifted.compile(evaluator, "x+1"));
    std::string postfix;
    ASSERT_EQ(evaluator.InfixToPostfix("sqr(x)+n", postfix), 0);
    EXPECT_EQ(root.text(), postfix);

    FormulaVariables variables;
    variables.N = 2;
    // The values give 2.5, 5, a failing root and a very large argument. At -4 the root has no
    // value, yet the other formula must still answer -3.
    for (const float x : {0.25f, 9.0f, -4.0f, 1e30f}) {
        variables.X = x;
        // The same start value on both sides, so the bits also agree when neither route writes a
        // result.
        float byProgram = -7.0f, byText = -7.0f;
        const bool programAnswered = root.evaluate(variables, byProgram);
        ASSERT_EQ(programAnswered, eval(postfix, byText, x, 2)) << x;
        EXPECT_EQ(bitsOf(byProgram), bitsOf(byText)) << x;
        ASSERT_TRUE(shifted.evaluate(variables, byProgram));
        EXPECT_EQ(byProgram, x + 1.0f);
    }
    variables.X = -4.0f;
    float result = 0;
    ShowEvalErrors = true;
    EXPECT_FALSE(root.evaluate(variables, result));  // the square root of -4: a box, no value
    // The recorder has not been cleared in this test, so a count of one also shows that the loop
    // above raised no box for -4.
    ASSERT_EQ(recorder.messages().size(), 1u);
    ShowEvalErrors = false;

    // Compiled again, the formula runs its new text.
    ASSERT_TRUE(root.compile(evaluator, "x*3"));
    ASSERT_TRUE(root.evaluate(variables, result));
    EXPECT_EQ(result, -12.0f);
}

TEST_F(EvaluatorTest, CompiledFormulaReportsASyntaxError) {
    // With the display of syntax errors off, the reason is read from LastSyntaxError instead.
    evaluator.ShowSyntaxErrors = false;
    CompiledFormula formula;
    // Two operators in a row: the multiplication has no left operand.
    EXPECT_FALSE(formula.compile(evaluator, "x+*2"));
    EXPECT_FALSE(evaluator.LastSyntaxError().empty());
    // Never compiled, so evaluating it must return false and leave the 5 in the result.
    CompiledFormula empty;
    float result = 5.0f;
    EXPECT_FALSE(empty.evaluate(FormulaVariables{}, result));  // nothing compiled: no value
    EXPECT_EQ(result, 5.0f);
}

}  // namespace
