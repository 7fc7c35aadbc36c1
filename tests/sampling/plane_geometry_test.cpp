#include "sampling/plane_geometry.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "sampling/sample_math.h"

using namespace plane_geometry;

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

// The roots of a sampled curve are its segments' crossings with the x axis. A root that falls on a
// sample (x^2 - 1 over -2..2 in 200 steps has one at the 150th, where the value is -1.2E-07) must
// be found by one of the two segments that meet there, not lost by both to rounding.
TEST(PlaneGeometry, RootOnASampleIsFoundOnce) {
    const struct {
        float min, max;
        int steps;
        float (*f)(float);
        std::vector<float> roots;
    } cases[] = {
        {-2, 2, 200, [](float x) { return x * x - 1; }, {-1, 1}},
        {-3, 3, 200, [](float x) { return x * x - 2; }, {-1.41421f, 1.41421f}},
    };
    for (const auto& c : cases) {
        const float step = stepWidth(c.min, c.max, c.steps);
        std::vector<float> found;
        for (int i = 0; i < c.steps; ++i) {
            const float x1 = runningValue(c.min, i, step), x2 = runningValue(c.min, i + 1, step);
            float px = 0, py = 0, qx = 0, qy = 0;
            if (IntersectSegments(x1, c.f(x1), x2, c.f(x2), c.min, 0, c.max, 0, px, py, qx, qy) != 0) {
                found.push_back(px);
            }
        }
        ASSERT_EQ(found.size(), c.roots.size());
        for (size_t k = 0; k < found.size(); ++k) EXPECT_NEAR(found[k], c.roots[k], 1e-4);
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
    // A table row holds 201 points: 200 segments fit, 201 are refused.
    std::vector<float> ramp202(202), ramp201(201);
    for (int i = 0; i < 202; ++i) ramp202[i] = static_cast<float>(i);
    for (int i = 0; i < 201; ++i) ramp201[i] = static_cast<float>(i);
    const std::vector<float> zeros202(202, 0), zeros201(201, 0);
    EXPECT_EQ(spline(ramp202, zeros202, kSplineGivenSlopes).count, 0) << "n = 201 exceeds a table row";
    EXPECT_EQ(spline({0}, {0}, kSplineGivenSlopes, 0).count, 0) << "one point has no segment";
    EXPECT_EQ(spline({0, 1}, {0, 0}, 4).count, 0) << "unknown end kind";
    EXPECT_EQ(spline({0, 1}, {0, 0}, -1).count, 0) << "unknown end kind";
    EXPECT_EQ(spline({0, 1}, {0, 0}, kSplineGivenSlopes, 5).count, 0) << "input shorter than n + 1";
    EXPECT_EQ(spline({2, 2, 2}, {1, 1, 1}, kSplineNaturalEnds).count, 0) << "all points equal";
    EXPECT_GT(spline(ramp201, zeros201, kSplineGivenSlopes).count, 0) << "two hundred segments fit";
}

TEST(PlaneGeometry, SplineOfATableRowPassesThroughEveryPoint) {
    // Twelve and two hundred table points on a zigzag: every input point appears in the output, as a
    // segment's end, in order, and the output fits the capacity sized from the chords.
    for (const int points : {12, 201}) {
        SCOPED_TRACE(points);
        std::vector<float> x(static_cast<size_t>(points)), y(x.size());
        for (int i = 0; i < points; ++i) {
            x[i] = 0.5f * static_cast<float>(i);
            y[i] = (i % 2 == 0) ? 0.0f : 0.7f;
        }
        const int32_t capacity = SplineOutputCapacity(x, y);
        std::vector<float> outX(static_cast<size_t>(capacity), -99), outY(outX.size(), -99);
        int32_t count = -1;
        SplineCurve(static_cast<int16_t>(points - 1), kSplineGivenSlopes, 0, 0, 0, 0, x, y, outX, outY,
                    count);
        ASSERT_GT(count, points);
        EXPECT_LE(count, capacity);
        int found = 1;  // the first output point is the first input point
        EXPECT_EQ(outX[0], x[0]);
        for (int32_t k = 1; k < count && found < points; ++k)
            if (outX[k] == x[found] && outY[k] == y[found]) ++found;
        EXPECT_EQ(found, points);
        EXPECT_EQ(outX[count - 1], x.back());
    }
}

TEST(PlaneGeometry, SplineCapacityFollowsTheChords) {
    // Chords 1 and 2 give at most 1 + (5 + 2) + (10 + 2) points; huge or non-finite chords stop at
    // the cap.
    EXPECT_EQ(SplineOutputCapacity(std::vector<float>{0, 1, 1}, std::vector<float>{0, 0, 2}), 20);
    EXPECT_EQ(SplineOutputCapacity(std::vector<float>{0, 1e30f}, std::vector<float>{0, 0}),
              kSplineMaxOutputPoints);
    EXPECT_EQ(SplineOutputCapacity(std::vector<float>{0, INFINITY}, std::vector<float>{0, 0}),
              kSplineMaxOutputPoints);
    EXPECT_EQ(SplineOutputCapacity(std::vector<float>{}, std::vector<float>{}), 0);
    // An infinite chord fills the capacity and ends: the sampling loop is bounded by the output.
    std::vector<float> outX(1000), outY(1000);
    int32_t count = -1;
    SplineCurve(1, kSplineGivenSlopes, 0, 0, 0, 0, std::vector<float>{0, 1e38f}, std::vector<float>{0, 1e38f},
                outX, outY, count);
    EXPECT_EQ(count, 1000);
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
