#include "expr/integration.h"

#include <cmath>
#include <string>

#include "expr_fixture.h"

namespace {

class IntegrationTest : public ExprTest {};

TEST_F(IntegrationTest, TrapezoidSumsAsSpecified) {
    EXPECT_EQ(integration::Integrate(0, 1, 0.001f, "x", 1), 0.5f);
    // Sums are compared from 64 subintervals on; the settled value is Simpson's, exact for x^2.
    EXPECT_EQ(integration::Integrate(0, 1, 0.001f, "x^2", 1), 1.0f / 3.0f);
    EXPECT_EQ(integration::Integrate(0, 2, 0.001f, "a", 2), 2.0f);
    EXPECT_EQ(integration::Integrate(0, 1, 0.001f, "x", 2), 0.0f);  // x is 0 in the angle mode
    EXPECT_EQ(integration::Integrate(1, 0, 0.001f, "x", 1), -0.5f);
    EXPECT_EQ(integration::Integrate(3, 3, 0.001f, "x^2", 1), 0.0f);
    EXPECT_EQ(integration::Integrate(0, 1, 0.001f, "", 1), 0.0f);
    EXPECT_EQ(integration::Integrate(0, 1, 0.001f, "x", 3), 0.0f);
    EXPECT_TRUE(recorder.messages().empty());
}

TEST_F(IntegrationTest, PointsWithoutValueContributeNothing) {
    // x*log(x) has no value at 0 (log fails there): the end takes the value its side runs into,
    // 0, not the sentinel 0.12345.
    EXPECT_NEAR(integration::Integrate(0, 1, 0.001f, "x*log(x)", 1), -0.25, 1e-6);
}

// Against exact values: integrands whose coarse sums agree by chance, integrable end-point
// singularities, and poles inside the range, which give no value.
TEST_F(IntegrationTest, SettlesOnTheIntegralOrGivesNone) {
    constexpr double pi = 3.14159265358979323846;
    const float twoPi = static_cast<float>(2 * pi);
    struct Row {
        const char* formula;
        float from, to;
        bool settled;
        double exact;  // when settled
    };
    for (const Row& row : {
             Row{"sin(x)^2", 0, twoPi, true, pi},  // T1 = T2 = 0 by coincidence
             Row{"x*sin(x)", 0, twoPi, true, -2 * pi},
             Row{"cos(x)^2", static_cast<float>(-pi), static_cast<float>(pi), true, pi},
             Row{"sqr(cos(x)^2+1)", 0, twoPi, true, 7.6403955780554240},  // arc length of sin x
             Row{"log(x)", 0, 1, true, -1.0},                             // no value at 0
             Row{"sqr(x)", 0, 4, true, 16.0 / 3},
             Row{"1/sqr(x)", 0, 1, true, 2.0},  // the sums approach 2 by steady steps
             Row{"1/x^2", -1, 1, false, 0},     // the sums grow without bound
             Row{"1/x", -1, 1, false, 0},       // the sums cancel, |1/x| grows
             Row{"tan(x)", 0, 2, false, 0},     // a pole inside
             Row{"1/x", 0, 1, false, 0},        // the sums grow like log n
             Row{"1/(x-1)^2", 0, 2, false, 0},  // a pole at a midpoint of every pass
         }) {
        SCOPED_TRACE(row.formula);
        const integration::Integral r =
            integration::IntegrateChecked(row.from, row.to, 0.001f, row.formula, 1);
        EXPECT_EQ(r.settled, row.settled);
        if (row.settled) {
            EXPECT_NEAR(r.value, row.exact, 1e-3 * std::max(1.0, std::fabs(row.exact)));
        }
    }
    EXPECT_TRUE(recorder.messages().empty());
}

// A settled integral is right to the seven digits shown; isolated points without a value are
// skipped, a stretch without value is reported. Where a square root's argument touches 0 (the
// speed of a curve that stops), the evaluator cuts out a stretch around that one point: no
// stretch, whether it lies inside or at an end, however steeply the formula runs into it.
TEST_F(IntegrationTest, SettledValuesToSevenDigitsAndStretchesWithoutValue) {
    constexpr double pi = 3.14159265358979323846;
    struct Row {
        const char* formula;
        float from, to;
        bool gaps;
        double exact;
    };
    for (const Row& row : {
             Row{"sqr((2*x/0.0005)^2+1)", 0, 0.1f, false, 20.000898076563617},  // arc length of x^2/0.0005
             Row{"x^2", 0, 1, false, 1.0 / 3},
             Row{"sin(x)/x", static_cast<float>(-pi), static_cast<float>(pi), false, 3.7038741039921861},
             Row{"(x^2-1)/(x-1)", 0, 2, false, 4},                                   // a hole inside
             Row{"sin(x)/x", 0, static_cast<float>(pi), false, 1.8519370519824662},  // a hole at an end
             Row{"sqr(1-x^2)", -1, 1, false, pi / 2},                                // square-root ends
             Row{"1/sqr(abs(x))", -1, 1, false, 4},  // an integrable pole inside
             Row{"log(x)", 0, 1, false, -1},         // a logarithmic end
             Row{"sqr((1+cos(x))^2+sin(x)^2)", 0, static_cast<float>(2 * pi), false,
                 8.0000003497},                                          // a kink at pi
             Row{"sqr(4*x^2+9*x^4)", -1, 1, false, 2.8794197467431008},  // a cusp at 0
             Row{"sqr(x^8+16*x^6)", 0, 1, false, 1.0205951046995566},    // the speed of r = a^4
             Row{"sqr(9*cos(x)^4*sin(x)^2+9*sin(x)^4*cos(x)^2)", 0, static_cast<float>(2 * pi), false,
                 6.0},                               // kinks at every multiple of pi/2
             Row{"sqr(x)", -1, 1, true, 2.0 / 3},    // no value left of 0
             Row{"sqr(x)/sqr(x)", -1, 1, true, 1},   // flat beside a stretch that is one
             Row{"sqr(x)+1", -1, 1, true, 5.0 / 3},  // runs into 0, not into -1
             Row{"sqr(0-1-x^2)", 0, 1, true, 0},     // no value anywhere
         }) {
        SCOPED_TRACE(row.formula);
        const integration::Integral r =
            integration::IntegrateChecked(row.from, row.to, 0.001f, row.formula, 1);
        EXPECT_EQ(r.gaps, row.gaps);
        EXPECT_TRUE(r.settled);
        // Over a stretch without values the formula counts 0.
        EXPECT_NEAR(r.value, row.exact, 2.5e-7 * std::max(1.0, std::fabs(row.exact)));
    }
    EXPECT_TRUE(recorder.messages().empty());
}

TEST_F(IntegrationTest, RefinementAlwaysEnds) {
    // A tolerance of 0 (or below) cannot be met: 15 passes run and the last sum is returned.
    const float third = 1.0f / 3.0f;
    EXPECT_NEAR(integration::Integrate(0, 1, 0.0f, "x^2", 1), third, 1e-6f);
    EXPECT_NEAR(integration::Integrate(0, 1, -1.0f, "x^2", 1), third, 1e-6f);
    EXPECT_NEAR(integration::Integrate(0, 1, 1e-6f, "x^2", 1), third, 2e-6f);
    // A tolerance that is not a number is never met: all passes run and the result has no value.
    const integration::Integral unmet = integration::IntegrateChecked(0, 1, std::nanf(""), "x^2", 1);
    EXPECT_NEAR(unmet.value, third, 1e-6f);
    EXPECT_FALSE(unmet.settled);
    // An unbounded range has no sum, but the routine ends all the same.
    const integration::Integral unbounded = integration::IntegrateChecked(0, INFINITY, 0.001f, "x", 1);
    EXPECT_TRUE(std::isnan(unbounded.value));
    EXPECT_FALSE(unbounded.settled);
}

TEST_F(IntegrationTest, SyntaxErrorShowsThreeBoxesAndGivesZero) {
    EXPECT_EQ(integration::Integrate(0, 1, 0.0f, "x+", 1), 0.0f);
    ASSERT_EQ(recorder.messages().size(), 3u);
    EXPECT_EQ(recorder.messages()[0].text, "字符 2:  同一行中不能出现两个一元运算符。");
}

TEST_F(IntegrationTest, EvaluateAt) {
    EXPECT_EQ(integration::EvaluateAt("x*2+a", 3, 1), 6.0f);
    EXPECT_EQ(integration::EvaluateAt("x*2+a", 3, 2), 3.0f);
    EXPECT_EQ(integration::EvaluateAt("x", 3, 0), 0.0f);
    EXPECT_EQ(integration::EvaluateAt("sqr(x)", 0, 1), 0.0f);
    EXPECT_EQ(integration::EvaluateAt("sqr(x)", -1, 1), UndefinedValue);
    EXPECT_EQ(integration::EvaluateAt("", 1, 1), 0.0f);
    EXPECT_TRUE(recorder.messages().empty());
    EXPECT_EQ(integration::EvaluateAt("x)", 1, 1), 0.0f);
    EXPECT_EQ(recorder.messages().size(), 1u);
    // A reported failure while ShowEvalErrors is set: the box, and 0.
    ShowEvalErrors = true;
    EXPECT_EQ(integration::EvaluateAt("1/x", 0, 1), 0.0f);
    EXPECT_EQ(recorder.messages().size(), 2u);
}

}  // namespace
