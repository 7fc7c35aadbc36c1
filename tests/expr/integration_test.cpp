#include "expr/integration.h"

#include <cmath>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "expr/integrand.h"
#include "expr/number_text.h"
#include "expr/quadrature.h"
#include "expr/singular_points.h"
#include "expr_fixture.h"

namespace {

class IntegrationTest : public ExprTest {};

TEST_F(IntegrationTest, ValuesModesAndLimits) {
    EXPECT_EQ(integration::Integrate(0, 1, 0.001f, "x", 1), 0.5f);
    // Rounded to seven digits in double, then held as a float.
    EXPECT_FLOAT_EQ(integration::Integrate(0, 1, 0.001f, "x^2", 1), 0.3333333f);
    EXPECT_EQ(integration::Integrate(0, 2, 0.001f, "a", 2), 2.0f);
    EXPECT_EQ(integration::Integrate(0, 1, 0.001f, "x", 2), 0.0f);  // x is 0 in the angle mode
    EXPECT_EQ(integration::Integrate(1, 0, 0.001f, "x", 1), -0.5f);
    EXPECT_EQ(integration::Integrate(3, 3, 0.001f, "x^2", 1), 0.0f);
    EXPECT_EQ(integration::Integrate(0, 1, 0.001f, "", 1), 0.0f);  // no value anywhere: counts 0
    EXPECT_EQ(integration::Integrate(0, 1, 0.001f, "x", 3), 0.0f);
    EXPECT_TRUE(recorder.messages().empty());
}

// The frame parameter t and the index n stand where the caller puts them: x^2-t over 0..1 at the
// frame t=0.8 is 1/3-0.8 = -0.4666667, a term n*x at n=3 over 0..2 is 6.
TEST_F(IntegrationTest, FixedVariablesStandAtTheirValues) {
    EXPECT_FLOAT_EQ(integration::IntegrateChecked(0, 1, "x^2-t", 1, {0.8, 0.0}).value, -0.4666667f);
    EXPECT_FLOAT_EQ(integration::IntegrateChecked(0, 1, "x^2-t", 1).value, 0.3333333f);
    EXPECT_EQ(integration::IntegrateChecked(0, 2, "n*x", 1, {0.0, 3.0}).value, 6.0f);
}

// Limits are floats within half a float step of the values typed: a value that one float step of
// each limit (times |f| there) reaches past prints 0, and only such a value. x*cos(x) over 0..4π is
// 0; to the float nearest 4π it is 4.394348e-06 (mpmath), within 12.57 times the step 9.5e-7 there.
TEST_F(IntegrationTest, ValuesWithinTheLimitsUncertaintyAreZero) {
    const float fourPi = 0x1.921fb6p+3f;  // the float nearest 4π (mpmath)
    const integration::Integral r = integration::IntegrateChecked(0, fourPi, "x*cos(x)", 1);
    EXPECT_TRUE(r.exists);
    EXPECT_EQ(r.value, 0.0f);
    EXPECT_NE(r.exact, 0.0);
    // Values beyond that uncertainty keep their digits (mpmath: 1.696072e-05).
    EXPECT_FLOAT_EQ(integration::IntegrateChecked(0, fourPi, "x*cos(x)+0.000001", 1).value, 1.696072e-05f);
    EXPECT_EQ(integration::IntegrateChecked(0, 0x1p-20f, "1", 1).value, 0x1p-20f);
}

// A limit stored just past the edge of the formula's domain (the float nearest π lies above π,
// where sin(x) < 0) ends the range at that edge: the stretch its rounding adds counts nothing and
// the edge is decided as an end. A limit at a pole stays at it.
TEST_F(IntegrationTest, LimitsJustPastADomainEdge) {
    const float pi = 0x1.921fb6p+1f;  // the float nearest π, 8.7e-8 above it
    struct Row {
        const char* formula;
        double exact;  // mpmath over 0..π; NaN: no integral
    };
    const Row rows[] = {
        {"log(sin(x))", -2.1775860903036021},   // -π log 2
        {"1/sqr(sin(x))", 5.2441151085842396},  // B(1/4, 1/2)
        {"sqr(sin(x))", 2.3962804694711844},
        {"1/sin(x)", NAN},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.formula);
        const integration::Integral r = integration::IntegrateChecked(0, pi, row.formula, 1);
        EXPECT_EQ(r.exists, !std::isnan(row.exact));
        if (r.exists) {
            EXPECT_NEAR(r.value, row.exact, 1.5e-6 * std::fabs(row.exact));
        }
    }
}

TEST_F(IntegrationTest, PointsWithoutValueContributeNothing) {
    // x*log(x) has no value at 0 (log fails there): the end takes the value its side runs into,
    // 0, not the sentinel 0.12345.
    EXPECT_NEAR(integration::Integrate(0, 1, 0.001f, "x*log(x)", 1), -0.25, 1e-6);
}

// Against exact values: integrands whose coarse sums agree by chance, integrable end-point
// singularities, and poles inside the range, which give no value.
TEST_F(IntegrationTest, ExistsWithItsValueOrNot) {
    constexpr double pi = 3.14159265358979323846;
    const float twoPi = static_cast<float>(2 * pi);
    struct Row {
        const char* formula;
        float from, to;
        bool exists;
        double exact;  // when it exists
    };
    for (const Row& row : {
             Row{"sin(x)^2", 0, twoPi, true, pi},  // T1 = T2 = 0 by coincidence
             Row{"x*sin(x)", 0, twoPi, true, -2 * pi},
             Row{"cos(x)^2", static_cast<float>(-pi), static_cast<float>(pi), true, pi},
             Row{"sqr(cos(x)^2+1)", 0, twoPi, true, 7.6403955780554240},  // arc length of sin x
             Row{"log(x)", 0, 1, true, -1.0},                             // no value at 0
             Row{"sqr(x)", 0, 4, true, 16.0 / 3},
             Row{"1/sqr(x)", 0, 1, true, 2.0},                             // p = -1/2 at an end
             Row{"x^(-0.9)", 0, 1, true, 10.0},                            // p = -0.9 at an end
             Row{"abs(x-0.3)^(-0.99)", 0, 1, true, 198.44720633415264},    // p = -0.99 inside
             Row{"1/sqr(abs(x+1))", -2, 2, true, 2 + 2 * std::sqrt(3.0)},  // p = -1/2 inside
             Row{"log(abs(x-0.5))", 0, 1, true, -1 - std::log(2.0)},       // a logarithm inside
             Row{"sin(1/x)", 0, 1, true, 0.50406706190692837},             // bounded oscillation
             Row{"x*sin(1/x)", -1, 1, true, 0.75706003424832262},
             Row{"log(x)/sqr(x)", 0, 1, true, -4},                // a power times a logarithm
             Row{"cos(1/x)", -1, 2, true, 0.59306526446934162},   // gathers between the samples
             Row{"sin(1/x)^2", 0, 1, true, 0.67345676826577296},  // oscillates without a sign change
             Row{"1/(x*log(x))", 0, 0.5f, false, 0},              // the exponents tend to -1
             Row{"1/x^2", -1, 1, false, 0},                       // p = -2 inside
             Row{"1/x", -1, 1, false, 0},                         // p = -1 on both sides, cancelling
             Row{"tan(x)", 0, 2, false, 0},                       // a pole inside
             Row{"tan(x)", -100, 100, false, 0},                  // 64 of them, cancelling
             Row{"1/x", 0, 1, false, 0},                          // p = -1 at an end
             Row{"1/(x-1)^2", 0, 2, false, 0},                    // p = -2 inside
             Row{"abs(x-0.3)^(-1.1)", 0, 1, false, 0},            // no value cut out by the evaluator
             Row{"sin(1/x)/x^2", 0, 1, false, 0},                 // neither a power nor bounded
         }) {
        SCOPED_TRACE(row.formula);
        const integration::Integral r = integration::IntegrateChecked(row.from, row.to, row.formula, 1);
        EXPECT_EQ(r.exists, row.exists);
        if (row.exists) {
            EXPECT_NEAR(r.value, row.exact, 1.5e-6 * std::max(1.0, std::fabs(row.exact)));
        }
    }
    EXPECT_TRUE(recorder.messages().empty());
}

// An integral that exists is right to the seven digits shown; isolated points without a value are
// skipped, a stretch without value is reported. Where a square root's argument touches 0 (the
// speed of a curve that stops), the evaluator cuts out a stretch around that one point: no
// stretch, whether it lies inside or at an end, however steeply the formula runs into it.
TEST_F(IntegrationTest, ValuesToSevenDigitsAndStretchesWithoutValue) {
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
        const integration::Integral r = integration::IntegrateChecked(row.from, row.to, row.formula, 1);
        EXPECT_EQ(r.gaps, row.gaps);
        EXPECT_TRUE(r.exists);
        // Over a stretch without values the formula counts 0.
        EXPECT_NEAR(r.value, row.exact, 2.5e-7 * std::max(1.0, std::fabs(row.exact)));
    }
    EXPECT_TRUE(recorder.messages().empty());
}

// The value is kept to its own error target: the tolerance of the interface no longer enters.
TEST_F(IntegrationTest, ToleranceDoesNotEnterAndUnboundedRangesHaveNoValue) {
    const float third = 0.3333333f;
    for (const float tolerance : {0.001f, 0.0f, -1.0f, 1e-6f, std::nanf("")})
        EXPECT_FLOAT_EQ(integration::Integrate(0, 1, tolerance, "x^2", 1), third);
    const integration::Integral unbounded = integration::IntegrateChecked(0, INFINITY, "x", 1);
    EXPECT_TRUE(std::isnan(unbounded.value));
    EXPECT_FALSE(unbounded.exists);
}

// Values beyond the float range say so; a value whose square overflows a float on the way has its
// value in double; a value below 1e-8 of the integral of |f| is 0.
TEST_F(IntegrationTest, RangeOfTheValues) {
    const integration::Integral big = integration::IntegrateChecked(-2, 2, "x^1000", 1);
    EXPECT_TRUE(big.exists);
    EXPECT_TRUE(big.beyondRange);
    EXPECT_NEAR(big.exact / 4.2817528e298, 1.0, 1e-6);
    EXPECT_NEAR(integration::Integrate(-1, 1, 0.001f, "sqr((100000000000000000000)^2+1)", 1), 2e20f, 2e14f);
    // sin x to 40 pi as stored (125.6636963): exactly 4.855587E-11, below 1e-8 of 80.
    const float forty = static_cast<float>(40 * 3.14159265358979323846);
    EXPECT_EQ(integration::Integrate(0, forty, 0.001f, "sin(x)", 1), 0.0f);
}

// Long ranges of periods or of stairs print all seven digits (mpmath): a jump that the look for
// stairs misses, or period pieces that use up the evaluations, leave the last digit off or none.
TEST_F(IntegrationTest, LongOscillationsAndStaircasesPrintSevenDigits) {
    struct Row {
        const char* integrand;
        float lower, upper;
        const char* text;
    };
    for (const Row& row : {
             Row{"int(100*sin(x))", 0, 100, "-36.23068"},   // -36.230679259279935
             Row{"sin(1000*x)^2", 0, 1000, "500.0002"},     // 500.00016392857889
             Row{"sin(x)/x", -1e6f, 1e6f, "3.141591"},      // 2 Si(1E+6) = 3.1415907800862382
         }) {
        SCOPED_TRACE(row.integrand);
        const integration::Integral r = integration::IntegrateChecked(row.lower, row.upper, row.integrand, 1);
        ASSERT_TRUE(r.exists && r.settled);
        EXPECT_EQ(r.digits, 7);
        EXPECT_EQ(formatDoubleNumber(r.printed), row.text);
    }
}

// A long oscillation is summed in parts that worker threads take as they come free: the value, its
// error and the integral of |f| are the same to the last bit however the parts were shared out,
// also when two integrals run at once (one of them then sums all of its parts itself).
TEST_F(IntegrationTest, PartsOfALongOscillationGiveOneValueHoweverShared) {
    const auto run = [](const integration::Integrand& f) {
        return integration::integrate(f, 0.0, 1000.0, integration::decide(f, 0.0, 1000.0));
    };
    const integration::Integrand alone("sin(1000*x)^2", 1), first("sin(1000*x)^2", 1), second("sin(1000*x)^2", 1);
    const integration::Estimate reference = run(alone);
    integration::Estimate together[2];
    {
        std::thread a([&] { together[0] = run(first); });
        std::thread b([&] { together[1] = run(second); });
        a.join();
        b.join();
    }
    for (const integration::Estimate& e : together) {
        EXPECT_EQ(e.value, reference.value);
        EXPECT_EQ(e.error, reference.error);
        EXPECT_EQ(e.absolute, reference.absolute);
    }
    EXPECT_NEAR(reference.value, 500.00016392857889, 5e-7 * 500.0);  // mpmath
}

// What a value prints as, given its error estimate: seven digits where the estimate meets the
// target, the digits it supports where it does not, none where it supports none (the integral
// still exists: it has not settled). The text is that of the double, also below the float's range.
TEST_F(IntegrationTest, PrintedDigitsFollowTheErrorEstimate) {
    struct Row {
        double value, error, absolute;
        bool settled;
        float printed;
        int digits;
        const char* text;
    };
    for (const Row& row : {
             Row{3.14159265358979, 1e-9, 3.2, true, 3.141593f, 7, "3.141593"},
             Row{63.666777, 6e-3, 63.7, true, 63.7f, 3, "63.7"},  // the error target not met
             Row{0.0998132551628771, 1e-12, 0.65, true, 0.09981326f, 7, "0.09981326"},
             Row{4.855587e-11, 1e-14, 80.0, true, 0.0f, 7, "0"},  // below 1e-8 of the integral of |f|
             Row{0.5, 2.0, 3.0, false, 0.0f, 0, nullptr},         // no digit supported
             // Below the float's normal range, and below its least value.
             Row{4.999999682655225e-41, 1e-55, 5e-41, true, 5e-41f, 7, "5E-41"},
             Row{3.333333373e-46, 1e-60, 3.4e-46, true, 0.0f, 7, "3.333333E-46"},
         }) {
        SCOPED_TRACE(row.value);
        const integration::Integral r = integration::fromEstimate(row.value, row.error, row.absolute);
        EXPECT_TRUE(r.exists);
        EXPECT_EQ(r.settled, row.settled);
        if (row.settled) {
            EXPECT_EQ(r.value, row.printed);
            EXPECT_EQ(r.digits, row.digits);
            EXPECT_EQ(formatDoubleNumber(r.printed), row.text);
        }
    }
    const integration::Integral big = integration::fromEstimate(4.2817528e298, 1e290, 4.3e298);
    EXPECT_TRUE(big.exists && big.beyondRange);
}

// The integrals of one result (the pieces of an area between intersections, the terms of a series)
// share the steps of one: an integrand made once those steps are spent inside the scope runs out at
// once, where one made outside it has its own. An integral that runs out has no estimate at all:
// its error is unbounded, so that a sum holding it has no value either.
TEST_F(IntegrationTest, IntegralsOfOneResultShareTheStepsOfOne) {
    const auto exhaust = [](const integration::Integrand& f) {
        std::vector<double> t(1 << 16, 0.5), v(t.size());
        for (;;) f.values(t.data(), v.data(), t.size());
    };
    {
        const integration::SharedTime oneArea;
        {
            // The first piece took every step of the integral.
            const integration::Integrand first("x", 1);
            EXPECT_THROW(exhaust(first), integration::OutOfTime);
        }
        const integration::Integrand late("sin(x)", 1);
        EXPECT_THROW(late(1.0), integration::OutOfTime);
        const integration::Integral piece = integration::IntegrateChecked(0.0f, 10.0f, "abs(sin(1000*x))", 1);
        EXPECT_TRUE(piece.exists);
        EXPECT_FALSE(piece.settled);
        EXPECT_FALSE(std::isfinite(piece.error));
    }
    const integration::Integrand own("sin(x)", 1);
    EXPECT_NO_THROW(own(1.0));
    EXPECT_NEAR(integration::IntegrateChecked(0.0f, 1.0f, "sin(x)", 1).exact, 1.0 - std::cos(1.0), 1e-12);
}

// An integral is the same to the last bit at every run: how long its evaluations take, how busy
// the processor is and which thread sums which part change nothing. The first three took so long
// that a limit on processor time cut them short at different places on different runs (the first
// printed 460.5629, 500 or 积分不收敛, the second 308.6421 or 300).
TEST_F(IntegrationTest, AnIntegralIsTheSameAtEveryRun) {
    struct Case {
        float lower, upper;
        const char* integrand;
    };
    const float halfPi = 1.57079637f;  // the float nearest π/2
    const Case cases[] = {
        {-halfPi, halfPi, "(x^(-0.997))*(acos(x))"},
        {-2.0f, 2.0f, "(x^(-0.997))+7"},
        {1.0f, 1000.0f, "asech((x^1.5)^(tan(x)))"},
        {0.0f, 1000.0f, "sin(1000*x)^2"},  // summed in parts by the worker threads
    };
    const auto run = [](const Case& c) { return integration::IntegrateChecked(c.lower, c.upper, c.integrand, 1); };
    const auto same = [](const integration::Integral& a, const integration::Integral& b) {
        return a.exists == b.exists && a.settled == b.settled && a.digits == b.digits &&
               std::memcmp(&a.exact, &b.exact, sizeof a.exact) == 0 &&
               std::memcmp(&a.error, &b.error, sizeof a.error) == 0 &&
               formatDoubleNumber(a.printed) == formatDoubleNumber(b.printed);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.integrand);
        const integration::Integral first = run(c);
        ASSERT_TRUE(first.exists && first.settled);
        // Again on this thread, on a fresh one, and on three at once.
        EXPECT_TRUE(same(run(c), first));
        integration::Integral fresh, together[3];
        std::thread([&] { fresh = run(c); }).join();
        EXPECT_TRUE(same(fresh, first));
        {
            std::vector<std::thread> threads;
            for (integration::Integral& r : together) threads.emplace_back([&r, &run, &c] { r = run(c); });
            for (std::thread& t : threads) t.join();
        }
        for (const integration::Integral& r : together) EXPECT_TRUE(same(r, first));
    }
}

// A sine or tangent of a vast argument reduces it the long way, which costs several evaluations of
// a short formula: it counts so, so that an integral over a vast range ends within its steps' time.
TEST_F(IntegrationTest, TrigonometryOfVastArgumentsCountsItsLongReductions) {
    const integration::Integrand near("sin(x)", 1), far("sin(x)", 1), scaled("tan(x/100000000000000000000)", 1);
    std::vector<double> small(1000), vast(1000), v(1000);
    for (size_t i = 0; i < small.size(); ++i) {
        small[i] = 1.0 + 1e-3 * static_cast<double>(i);
        vast[i] = 1e20 + 1e6 * static_cast<double>(i);
    }
    near.values(small.data(), v.data(), small.size());
    far.values(vast.data(), v.data(), vast.size());
    scaled.values(vast.data(), v.data(), vast.size());  // tan of about 1: no long reduction
    EXPECT_EQ(near.evaluations(), 1000);
    EXPECT_EQ(scaled.evaluations(), 1000);
    EXPECT_GT(far.evaluations(), 5 * near.evaluations());
}

// A stretch without values that holds 0 and ends where a power of x overflows the doubles: the
// values run on into 0 in mathematics, and the power's integral from 0 counts (x^(-0.997) has no
// double below 6.6e-310, where 40 of its integral lies). A power without an integral at 0 has none
// over the range. Exact values from mpmath.
TEST_F(IntegrationTest, APowerOfXThatOverflowsBesideAStretchWithoutValues) {
    const float halfPi = 1.57079637f;
    const struct {
        float lower, upper;
        const char* integrand;
        const char* printed;  // "" where the integral does not exist
    } cases[] = {
        {-halfPi, halfPi, "(x^(-0.997))*(acos(x))", "522.513"},  // B(0.5015, 0.5)/0.006 = 522.51304345
        {-2.0f, 2.0f, "(x^(-0.997))+7", "348.0272"},             // 2^0.003/0.003 + 14 = 348.02720169
        {-2.0f, 2.0f, "x^(-0.99)", "100.6956"},                  // 2^0.01/0.01 = 100.69555501
        {-2.0f, 2.0f, "(-x)^(-0.997)", "334.0272"},              // 2^0.003/0.003 = 334.02720169
        {-2.0f, 2.0f, "x^(-1.5)", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.integrand);
        const integration::Integral r = integration::IntegrateChecked(c.lower, c.upper, c.integrand, 1);
        if (*c.printed == '\0') {
            EXPECT_FALSE(r.exists);
            continue;
        }
        ASSERT_TRUE(r.exists && r.settled);
        EXPECT_EQ(formatDoubleNumber(r.printed), c.printed);
    }
}

// The points the decision finds, and how the integrand runs into each.
TEST_F(IntegrationTest, PointsAndHowTheIntegrandApproachesThem) {
    struct Row {
        const char* formula;
        float from, to;
        double at;
        integration::Approach kind;
        double power;
    };
    for (const Row& row : {
             Row{"x^(-0.5)", 0, 1, 0, integration::Approach::Power, -0.5},
             Row{"abs(x-0.25)^(-0.1)", 0, 1, 0.25, integration::Approach::Power, -0.1},
             Row{"1/sqr(sin(x))", 0, 3, 0, integration::Approach::Power, -0.5},
             Row{"log(x)", 0, 1, 0, integration::Approach::Logarithm, 0},
             Row{"sin(1/x)", 0, 1, 0, integration::Approach::Bounded, 0},
             Row{"sin(1/x)/x^2", 0, 1, 0, integration::Approach::Unknown, 0},
             // Told from -1 over the decades down to the smallest doubles.
             Row{"x^(-0.999)", 0, 1, 0, integration::Approach::Power, -0.999},
             // Beside a power of the logarithm: p = -1 exactly, and the logarithm's power decides
             // (see the next test).
             Row{"1/(x*log(x)^2)", 0, 0.5f, 0, integration::Approach::Power, -1},
             Row{"1/(x*log(x))", 0, 0.5f, 0, integration::Approach::Power, -1},
         }) {
        SCOPED_TRACE(row.formula);
        const integration::Integrand f(row.formula, 1);
        const integration::Layout layout = integration::decide(f, row.from, row.to);
        ASSERT_EQ(layout.points.size(), 1u);
        const integration::Point& p = layout.points.front();
        EXPECT_NEAR(p.at, row.at, 1e-9);
        ASSERT_TRUE(p.hasRight);
        EXPECT_EQ(p.right.kind, row.kind);
        if (row.kind == integration::Approach::Power) {
            EXPECT_NEAR(p.right.power, row.power, 1e-6);
        }
    }
}

// An error that no halving reduces (here a point's fitted side taken as off by 1e-4, far beyond the
// seventh digit of 2) ends the halving once the pieces add a hundredth of it: the estimate keeps
// that error, and the halving stops after the check of every piece (some 10⁵ evaluations) rather
// than going on to its last allowed halving (over a million).
TEST_F(IntegrationTest, HalvingEndsAtTheErrorItCannotReduce) {
    const integration::Integrand f("x^(-0.5)", 1);
    integration::Layout layout = integration::decide(f, 0, 1);
    ASSERT_EQ(layout.points.size(), 1u);
    ASSERT_TRUE(layout.points.front().hasRight);
    layout.points.front().right.tailError = 1e-4;
    const long before = f.evaluations();
    const integration::Estimate e = integration::integrate(f, 0, 1, layout);
    EXPECT_NEAR(e.value, 2.0, 1e-8);
    EXPECT_GE(e.error, 1e-4);
    EXPECT_LE(e.error, 1.02e-4);
    EXPECT_LT(f.evaluations() - before, 200'000);
}

// At p = -1 the power of the logarithm decides: an integral below q = -1, none from it on.
TEST_F(IntegrationTest, PowerOfTheLogarithmAtMinusOne) {
    struct Row {
        const char* formula;
        double logPower;  // where it is integrable
        bool integrable;
    };
    for (const Row& row : {
             Row{"1/(x*log(x)^2)", -2, true},
             Row{"1/(x*abs(log(x))^1.5)", -1.5, true},
             Row{"1/(x*log(x))", -1, false},
             Row{"1/(x*sqr(abs(log(x))))", -0.5, false},
             // Read on below 5E-09, where the divisor falls below 0.000001, to the smallest doubles.
             Row{"1/(x*(1+log(x)^2))", -2, true},
         }) {
        SCOPED_TRACE(row.formula);
        const integration::Integrand f(row.formula, 1);
        const integration::Layout layout = integration::decide(f, 0, 0.5);
        ASSERT_EQ(layout.points.size(), 1u);
        const integration::Side& side = layout.points.front().right;
        EXPECT_NEAR(side.power, -1.0, 1e-4);
        EXPECT_EQ(side.integrable(), row.integrable);
        if (row.integrable) {
            EXPECT_EQ(side.power, -1.0);
            EXPECT_NEAR(side.logPower, row.logPower, 1e-3);
        }
        EXPECT_EQ(layout.exists, row.integrable);
    }
}

// Where the evaluator's rule for small divisors cuts a sliver out beside a point or a stretch
// without values, the sliver counts as the formula's mathematics has it: the seventh digit is
// right (mpmath), and a pole beyond the sliver decides whether the integral exists. Each printed
// a wrong last digit, or a number, while the sliver counted nothing.
TEST_F(IntegrationTest, SliversCutOutBySmallDivisorsCount) {
    const float pi = 0x1.921fb6p+1f;  // the float nearest π, 8.7e-8 above it
    struct Row {
        const char* integrand;
        float lower, upper;
        const char* text;  // nullptr: no integral
    };
    for (const Row& row : {
             Row{"1/(x*(1+log(x)^2))", 0, 1, "1.570796"},          // π/2
             Row{"1/sqr(sin(x))", 0, pi, "5.244115"},              // B(1/4, 1/2) = 5.2441151085842396
             Row{"sqr((1*(1/2/sqr(x)))^2+1)", -1, 1, "1.478943"},  // the length of sqr(x), 1.4789428575445974
             Row{"1/sqr(x)", -1, 1, "2"},
             Row{"sqr(x)/x^2", -1, 1, nullptr},  // x^(-1.5) at 0
         }) {
        SCOPED_TRACE(row.integrand);
        const integration::Integral r = integration::IntegrateChecked(row.lower, row.upper, row.integrand, 1);
        if (row.text == nullptr) {
            EXPECT_FALSE(r.exists);
            continue;
        }
        ASSERT_TRUE(r.exists && r.settled);
        EXPECT_EQ(r.digits, 7);
        EXPECT_EQ(formatDoubleNumber(r.printed), row.text);
    }
}

// Kinks and jumps are where the quadrature splits the range.
TEST_F(IntegrationTest, KinksAndJumpsSplitTheRange) {
    EXPECT_EQ(integration::Integrate(0, 1000, 0.001f, "int(x)", 1), 499500.0f);
    EXPECT_NEAR(integration::Integrate(0, 100, 0.001f, "abs(sin(x))", 1), 63.862318872287684, 1e-5);
    EXPECT_NEAR(integration::Integrate(-1, 1, 0.001f, "sqr(4*x^2+9*x^4)", 1), 2.8794197467431008, 3e-7);
    EXPECT_EQ(integration::Integrate(1000, 0, 0.001f, "int(x)", 1), -499500.0f);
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
