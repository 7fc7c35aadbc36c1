// The numerical rules of the overlays, without OpenGL.
#include "draw/curve_analysis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "draw/estimate_arithmetic.h"
#include "draw/refined_arithmetic.h"

namespace curve_analysis {
namespace {

TEST(CurveAnalysisTest, LastSegmentHoldingALimit) {
    const std::vector<float> xs{0.0f, 0.5f, 1.0f, 1.5f, 2.0f};
    struct Row {
        const char* name;
        float limit;
        int32_t segment;
    };
    for (const Row& row :
         {Row{"inside a segment", 0.25f, 0}, Row{"upper inside", 1.75f, 3},
          Row{"on a sample: the later segment", 1.0f, 2},
          Row{"within the tolerance of a sample", 1.000005f, 2}, Row{"first sample", 0.0f, 0},
          Row{"last sample", 2.0f, 3}, Row{"below the range", -1.0f, -1}, Row{"above the range", 3.0f, -1}}) {
        EXPECT_EQ(lastSegmentHolding(xs, row.limit), row.segment) << row.name;
    }
    EXPECT_EQ(lastSegmentHolding({}, 0.0f), -1);
    EXPECT_EQ(lastSegmentHolding({1.0f}, 1.0f), -1);
}

TEST(CurveAnalysisTest, TangentSlopes) {
    EXPECT_FLOAT_EQ(cartesianSlope(1, 2).slope, 2.0f);
    EXPECT_TRUE(cartesianSlope(0, 1).vertical);
    EXPECT_TRUE(cartesianSlope(0, 0).undetermined);
    // r = 1 (a circle): the tangent at angle a is perpendicular to the radius, slope -1/tan a.
    const float a = 0.6f;
    EXPECT_NEAR(polarSlope(a, 1, 1, 0).slope, -1 / std::tan(0.6), 1e-5);
    EXPECT_TRUE(polarSlope(0, 2, 1, 0).vertical);
    // A parametric polar curve a = 2u, r = 1 has a' = 2; its slope is that of the circle.
    EXPECT_NEAR(polarSlope(a, 1, 2, 0).slope, -1 / std::tan(0.6), 1e-5);
    // Spiral r = a at a = 1: dx/da = cos 1 - sin 1, dy/da = sin 1 + cos 1.
    EXPECT_NEAR(polarSlope(1, 1, 1, 1).slope,
                (std::sin(1.0) + std::cos(1.0)) / (std::cos(1.0) - std::sin(1.0)), 1e-4);
}

TEST(CurveAnalysisTest, CurvatureCircles) {
    const CurvatureCircle parabola = curvatureCircle(0, 0, 0, 2);
    EXPECT_FLOAT_EQ(parabola.curvature, 2);
    EXPECT_FLOAT_EQ(parabola.radius, 0.5f);
    EXPECT_FLOAT_EQ(parabola.centerX, 0);
    EXPECT_FLOAT_EQ(parabola.centerY, 0.5f);
    // A straight line: w is replaced by 0.0001.
    const CurvatureCircle line = curvatureCircle(1, 1, 1, 0);
    EXPECT_NEAR(line.radius, 20000 * std::sqrt(2.0), 0.1);
    EXPECT_NEAR(line.centerX, 1 - 20000, 0.01);
    EXPECT_NEAR(line.centerY, 1 + 20000, 0.01);
}

// With the bound of their rounding, a derivative within it of 0 is 0: the denominator of the line
// r = 1/cos(a), some 1E-16 in double, leaves its tangent vertical, and a bending within its
// rounding of 0 is a straight point. Beyond the bound the value is kept, however small.
TEST(CurveAnalysisTest, ZerosWithinRounding) {
    using precise_formula::Estimate;
    EXPECT_TRUE(cartesianSlope<Estimate>({1e-16, 4e-16}, {1.0, 1e-16}).vertical);
    EXPECT_TRUE(cartesianSlope<Estimate>({1e-16, 4e-16}, {-1e-17, 1e-16}).undetermined);
    const TangentSlopeOf<Estimate> steep = cartesianSlope<Estimate>({1e-16, 1e-20}, {1.0, 1e-16});
    EXPECT_FALSE(steep.vertical);
    EXPECT_DOUBLE_EQ(steep.slope.value, 1e16);

    const CurvatureCircleOf<Estimate> straight =
        curvatureCircle<Estimate>({1, 0}, {2, 0}, {0, 0}, {3e-17, 1e-16});
    EXPECT_DOUBLE_EQ(straight.curvature.value, 0.0001);
    EXPECT_DOUBLE_EQ(straight.radius.value, 10000);
    EXPECT_DOUBLE_EQ(straight.centerY.value, 10002);
    // A centre that cancels to rounding noise prints 0: x - (k^2+1) k / w is -1.4E-17 in double at
    // x = 0.1, k = 0.7, w = 1.49 * 0.7 / 0.1.
    const CurvatureCircleOf<Estimate> c =
        curvatureCircle<Estimate>({0.1, 0}, {0, 0}, {0.7, 0}, {1.49 * 0.7 / 0.1, 0});
    EXPECT_NE(c.centerX.value, 0.0);
    EXPECT_DOUBLE_EQ(precise_formula::printed(c.centerX), 0.0);
    // A small slope and bending far from their rounding (exp(-x) at 400: -1.91517E-174 and
    // 1.91517E-174) keep their quotients: the normal's slope and the radius some 5.2E+173, the
    // centre's y as large; their bounds once squared the divisor below the doubles and printed 0.
    const Estimate small{1.91517e-174, 1e-189};
    const Estimate normal = Estimate{-1.0, 0.0} / -small;
    EXPECT_DOUBLE_EQ(precise_formula::printed(normal), 1.0 / 1.91517e-174);
    EXPECT_LT(normal.bound, 1e-12 * normal.value);
    const CurvatureCircleOf<Estimate> flat = curvatureCircle<Estimate>({400, 0}, small, -small, small);
    EXPECT_DOUBLE_EQ(precise_formula::printed(flat.radius), 1.0 / 1.91517e-174);
    EXPECT_DOUBLE_EQ(precise_formula::printed(flat.centerY), 1.0 / 1.91517e-174);
    EXPECT_DOUBLE_EQ(precise_formula::printed(flat.centerX), 401.0);
}

// Computed over Refined (double and 50 digits side by side), every rule is the double's: a value 0
// within the rounding of double stays 0 though its 50 digits are not, so the lines keep the words
// and the stand-ins double gives them; the 50 digits only give the digits. The centre of sin x at
// the float 1.5708 cancels 1 - 1: double's -2.62089E-11 is wrong from its fifth digit, the 50-digit
// one is mpmath's -2.62086563E-11.
TEST(CurveAnalysisTest, RefinedKeepsTheRulesOfDouble) {
    using precise_formula::Estimate;
    using precise_formula::Fifty;
    using precise_formula::Refined;
    const Refined nearlyZero(Estimate{3e-17, 1e-16}, Fifty("1e-30"));
    const Refined one(1.0);
    EXPECT_TRUE(cartesianSlope<Refined>(nearlyZero, one).vertical);
    const CurvatureCircleOf<Refined> straight =
        curvatureCircle<Refined>(one, Refined(2.0), Refined(0.0), nearlyZero);
    EXPECT_EQ(straight.curvature.fifty, Fifty(0.0001));
    EXPECT_TRUE(straight.curvature.exact);

    const double x = 1.5707999467849731;  // the float nearest 1.5708
    const Fifty t(x);
    const Refined y(Estimate{std::sin(x), 1e-16}, sin(t)), k(Estimate{std::cos(x), 1e-16}, cos(t));
    const CurvatureCircleOf<Refined> c = curvatureCircle<Refined>(Refined(x), y, k, -y);
    EXPECT_NEAR(static_cast<double>(c.centerY.fifty), -2.62086563e-11, 1e-19);
    EXPECT_GT(std::fabs(c.centerY.estimate.value - -2.62086563e-11), 1e-16);
    EXPECT_TRUE(c.centerY.exact);

    // A divisor 0 in 50 digits leaves the quotient to double; so does a value without 50 digits.
    const Refined quotient = one / Refined(Estimate{1e-300, 1e-16}, Fifty(0));
    EXPECT_FALSE(quotient.exact);
    EXPECT_EQ(quotient.fifty, Fifty(quotient.estimate.value));
    EXPECT_FALSE((one + Refined(Estimate{2.0, 0.0}, std::nullopt)).exact);
}

TEST(CurveAnalysisTest, IntegrandTexts) {
    EXPECT_EQ(arcLengthIntegrand(1, 2, "x", "x^2", "1", "2*x"), "sqr((2*x)^2+1)");
    EXPECT_EQ(arcLengthIntegrand(2, 2, "a", "2", "1", "0"), "sqr((2)^2+(0)^2)");
    EXPECT_EQ(arcLengthIntegrand(1, 3, "cos(u)", "sin(u)", "-sin(u)", "cos(u)"),
              "sqr((-sin(x))^2+(cos(x))^2)");
    EXPECT_EQ(arcLengthIntegrand(2, 3, "u", "2", "1", "0"), "sqr((0)^2+(2)^2*(1)^2)");
    EXPECT_EQ(parameterAsX("u*x+sum(U)+exp(u)"), "x*(0)+sum(x)+exp(x)");
    EXPECT_EQ(polarAreaIntegrand("sin(2*a)"), "0.5*(sin(2*a))^2");
}

}  // namespace
}  // namespace curve_analysis
