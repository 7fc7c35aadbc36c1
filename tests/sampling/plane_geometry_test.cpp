#include "sampling/plane_geometry.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

using namespace Module1;

TEST(PlaneGeometry, HelpersAndVerticalLine) {
    EXPECT_DOUBLE_EQ(Hypot(3, 4), 5.0);
    EXPECT_EQ(MinOf(1, 2), 1);
    EXPECT_EQ(MaxOf(1, 2), 2);
    EXPECT_EQ(MinOf(2, 2), 2);
    float slope = 0, intercept = 0;
    LineCoefficients(1, 0, 1, 5, slope, intercept);
    EXPECT_EQ(slope, 10000.0f);
    EXPECT_EQ(intercept, -10000.0f);
    LineCoefficients(0, 1, 2, 5, slope, intercept);
    EXPECT_EQ(slope, 2.0f);
    EXPECT_EQ(intercept, 1.0f);
}

TEST(PlaneGeometry, IntersectSegmentsCases) {
    struct Case {
        const char* name;
        std::array<float, 8> ends;
        int16_t result;
        float px, py, qx, qy;  // expected outputs (outputs start at -7)
    };
    const Case cases[] = {
        {"crossing diagonals", {0, 0, 2, 2, 0, 2, 2, 0}, 1, 1, 1, -7, -7},
        {"parallel lines leave outputs", {0, 0, 1, 1, 2, 0, 3, 1}, 0, -7, -7, -7, -7},
        {"collinear overlap", {0, 0, 2, 2, 1, 1, 3, 3}, 2, 1, 1, 2, 2},
        {"reversed ends overlap", {2, 2, 0, 0, 3, 3, 1, 1}, 2, 1, 1, 2, 2},
        {"lines cross outside A", {0, 0, 1, 0, 2, 1, 3, -1}, 0, 2.5f, 0, -7, -7},
        {"same slope apart in x", {0, 0, 1, 0, 2, 0, 3, 0}, 0, -7, -7, -7, -7},
        {"touching at an end", {0, 0, 1, 1, 1, 1, 2, 0}, 1, 1, 1, -7, -7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float px = -7, py = -7, qx = -7, qy = -7;
        const auto& e = c.ends;
        EXPECT_EQ(IntersectSegments(e[0], e[1], e[2], e[3], e[4], e[5], e[6], e[7], px, py, qx, qy),
                  c.result);
        EXPECT_FLOAT_EQ(px, c.px);
        EXPECT_FLOAT_EQ(py, c.py);
        EXPECT_FLOAT_EQ(qx, c.qx);
        EXPECT_FLOAT_EQ(qy, c.qy);
    }
}

namespace {

struct SplineOut {
    std::vector<float> x = std::vector<float>(kSplineDrawOutputPoints, -99);
    std::vector<float> y = std::vector<float>(kSplineDrawOutputPoints, -99);
    int32_t count = -1;
};

SplineOut spline(const std::vector<float>& x, const std::vector<float>& y, int16_t endKind, int16_t n = -1) {
    SplineOut out;
    if (n < 0) n = static_cast<int16_t>(x.size() - 1);
    SplineCurve(n, endKind, 0, 0, 0, 0, x, y, out.x, out.y, out.count);
    return out;
}

}  // namespace

TEST(PlaneGeometry, SplineUnitSegmentWithZeroSlopes) {
    const SplineOut out = spline({0, 1}, {0, 0}, kSplineGivenSlopes);
    ASSERT_EQ(out.count, 7);
    float t = 0;
    for (int i = 0; i < 6; ++i, t += 0.2f) {
        EXPECT_NEAR(out.x[i], 3 * t * t - 2 * t * t * t, 1e-6) << i;
        EXPECT_EQ(out.y[i], 0.0f);
    }
    EXPECT_EQ(out.x[6], 1.0f);
    EXPECT_EQ(out.y[6], 0.0f);
    EXPECT_EQ(out.x[7], -99.0f);  // nothing written after the count
}

TEST(PlaneGeometry, SplineOnCollinearPointsStaysOnTheLine) {
    for (int16_t kind : {kSplineParabolaSlopes, kSplineNaturalEnds, kSplineParabolaCurvature}) {
        SCOPED_TRACE(kind);
        const SplineOut out = spline({0, 1, 2}, {0, 1, 2}, kind);
        ASSERT_GT(out.count, 3);
        for (int i = 0; i < out.count; ++i) EXPECT_NEAR(out.x[i], out.y[i], 1e-5) << i;
        // Samples every 0.2 of chord sqrt(2): 8 per segment plus the end point.
        EXPECT_EQ(out.count, 2 * (8 + 1));
        EXPECT_EQ(out.x[out.count - 1], 2.0f);
    }
}

TEST(PlaneGeometry, SplineRefusesWhatItCannotHold) {
    const std::vector<float> eleven(11, 0), twelve(12, 0);
    std::vector<float> ramp12(12), ramp11(11);
    for (int i = 0; i < 12; ++i) ramp12[i] = static_cast<float>(i);
    for (int i = 0; i < 11; ++i) ramp11[i] = static_cast<float>(i);
    EXPECT_EQ(spline(ramp12, twelve, kSplineGivenSlopes).count, 0) << "n = 11 exceeds the work arrays";
    EXPECT_EQ(spline({0}, {0}, kSplineGivenSlopes, 0).count, 0) << "one point has no segment";
    EXPECT_EQ(spline({0, 1}, {0, 0}, 4).count, 0) << "unknown end kind";
    EXPECT_EQ(spline({0, 1}, {0, 0}, -1).count, 0) << "unknown end kind";
    EXPECT_EQ(spline({0, 1}, {0, 0}, kSplineGivenSlopes, 5).count, 0) << "input shorter than n + 1";
    EXPECT_EQ(spline({2, 2, 2}, {1, 1, 1}, kSplineNaturalEnds).count, 0) << "all points equal";
    EXPECT_GT(spline(ramp11, eleven, kSplineGivenSlopes).count, 0) << "ten segments fit";
}

TEST(PlaneGeometry, SplineSkipsRepeatedPointsAndClampsOutput) {
    // A repeated point gives the same curve as the point taken once.
    const SplineOut twice = spline({0, 1, 1, 2}, {0, 1, 1, 0}, kSplineNaturalEnds);
    const SplineOut once = spline({0, 1, 2}, {0, 1, 0}, kSplineNaturalEnds);
    ASSERT_EQ(twice.count, once.count);
    for (int i = 0; i < once.count; ++i) {
        EXPECT_FLOAT_EQ(twice.x[i], once.x[i]);
        EXPECT_FLOAT_EQ(twice.y[i], once.y[i]);
        EXPECT_TRUE(std::isfinite(twice.x[i]));
    }
    // A chord of 1000 units needs 5001 samples: the output stops at its capacity.
    const SplineOut longChord = spline({0, 1000}, {0, 0}, kSplineGivenSlopes);
    EXPECT_EQ(longChord.count, kSplineDrawOutputPoints);
    // A three-point curve with end kind 3 and with only two points (falls back to natural ends).
    EXPECT_EQ(spline({0, 1}, {0, 0}, kSplineParabolaCurvature).count, 7);
}
