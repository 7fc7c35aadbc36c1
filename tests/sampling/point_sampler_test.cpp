// Point graphs, point animations and 2D curve animations.

#include <cmath>

#include "sampling_support.h"

namespace {

// Samples single points, animated points and animated 2D curves through GetPoints and compares the
// stored coordinates with expected ones. The tests set the shared run-time settings and the
// graph's ranges before calling GetPoints, because the sampling works from both. With Animation
// set, frame k lies at t = MinT + k * (MaxT - MinT) / AnimationFrameCount, both ends included, so
// a count of 4 gives five frames. The fixture resets the settings around each test, so changed
// limits and frame counts do not carry over.
constexpr float kHalfPi = 1.5707964f;

}  // namespace

TEST_F(SamplingTest, PointInEveryCoordinateType) {
    struct Case {
        const char* name;
        int32_t coordType;
        const char *x, *y, *z;
        XYZ expected;
    };
    // Expected values are in stored order: 3D axes keep the mathematical y in x, z in y and x in
    // z, so 1, 2, 3 becomes {2, 3, 1}. An undefined input spoils just the coordinates computed
    // from it: without an azimuth, y = 3 * cos(pi/2) = 0 survives.
    const Case cases[] = {
        {"2D Cartesian: plane point (Y, Z), X in z", 1, "5", "2", "3", {2, 3, 5}},
        {"3D Cartesian in 3D axes", 3, "1", "2", "3", {2, 3, 1}},
        {"variables are 0", 3, "x+1", "t", "n", {0, 0, 1}},
        {"polar angle pi/2 radius 2", 2, "7", "pi/2", "2", {0, 2, 7}},
        {"cylindrical", 4, "pi/2", "2", "5", {2, 5, 0}},
        {"spherical on the vertical axis", 5, "1", "0", "4", {0, 4, 0}},
        {"spherical on the x axis", 5, "0", "pi/2", "3", {0, 0, 3}},
        {"far outside the view volume", 3, "1000", "-2000", "3000", {-2000, 3000, 1000}},
        {"no coordinate system", 0, "1", "2", "3", {0, 0, 0}},
        {"unknown coordinate system", 6, "1", "2", "3", {0, 0, 0}},
        {"Cartesian keeps an undefined coordinate", 3, "1/0", "2", "3", {2, 3, undefined}},
        {"polar radius without value", 2, "7", "1", "sqr(-1)", {undefined, undefined, 7}},
        {"cylindrical angle without value", 4, "log(0)", "2", "5", {undefined, 5, undefined}},
        {"spherical azimuth without value", 5, "1/0", "pi/2", "3", {undefined, 0, undefined}},
        {"spherical radius without value", 5, "0", "1", "sqr(-1)", {undefined, undefined, undefined}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = graph(7, c.coordType, 2, c.x, c.y, c.z);
        ASSERT_TRUE(g->GetPoints());
        expectPoint(g->Vert3D.point(0, 0), c.expected);
    }
}

TEST_F(SamplingTest, PointAnimationFrames) {
    runtime().AnimationFrameCount = 4;
    auto g = graph(8, 2, 2, "t", "t", "1");  // polar: angle t, radius 1, ExpressX t in z
    g->Animation = true;
    g->MinT = 0;
    // Four steps over a full turn put the frames at 0, pi/2, pi, 3pi/2 and 2pi, so the last
    // repeats the first position with a larger z.
    g->MaxT = 4 * kHalfPi;
    ASSERT_TRUE(g->GetPoints());
    const XYZ expected[] = {
        {1, 0, 0}, {0, 1, kHalfPi}, {-1, 0, 2 * kHalfPi}, {0, -1, 3 * kHalfPi}, {1, 0, 4 * kHalfPi}};
    for (int32_t k = 0; k <= 4; ++k) expectPoint(g->Anim1D.point(k), expected[k], 2e-6f);

    // Outside 1..5 no coordinate system: every frame stays at the origin.
    g->CoordType = 9;
    ASSERT_TRUE(g->GetPoints());
    for (int32_t k = 0; k <= 4; ++k) expectPoint(g->Anim1D.point(k), {0, 0, 0});
}

TEST_F(SamplingTest, CurveAnimationFrames) {
    runtime().AnimationFrameCount = 10;
    auto g = graph(9, 1, 2, "", "", "sin(x+t)", 0, 1, 4);
    g->Animation = true;
    g->MinT = 0;
    g->MaxT = 1;
    ASSERT_TRUE(g->GetPoints());
    EXPECT_EQ(g->Anim2D.upperBound(0), 4);
    EXPECT_EQ(g->Anim2D.upperBound(1), 10);
    for (int32_t i = 0; i <= 4; ++i) {
        for (int32_t k = 0; k <= 10; ++k) {
            const float v = 0.25f * i;
            const float t = 0.1f * k;
            expectPoint(g->Anim2D.point(i, k), {v, std::sin(v + t), 0});
        }
    }

    // Parametric polar frames; the view volume cuts each point right away.
    runtime().ViewVolume.MinX = -1;
    runtime().ViewVolume.MaxX = 1;
    auto polar = graph(9, 2, 3, "t", "u", "2", 0, kHalfPi, 1);
    polar->Animation = true;
    polar->MaxT = 1;
    ASSERT_TRUE(polar->GetPoints());
    // At angle 0 the radius 2 gives x = 2, beyond MaxX = 1, so x alone is lost while z still holds
    // t = 1.
    expectPoint(polar->Anim2D.point(0, 10), {undefined, 0, 1});
    expectPoint(polar->Anim2D.point(1, 0), {0, 2, 0});

    // 3D coordinates are not a 2D curve: nothing is evaluated.
    auto space = graph(9, 3, 2, "", "", "x", 0, 1, 1);
    space->Animation = true;
    ASSERT_TRUE(space->GetPoints());
    expectPoint(space->Anim2D.point(1, 3), {0, 0, 0});
}

TEST_F(SamplingTest, CurveAnimationStopsAtTheFailingFrame) {
    runtime().AnimationFrameCount = 5;
    ShowEvalErrors = true;  // a value-less frame now fails
    auto g = graph(9, 1, 2, "", "", "1/(t-0.3)", 2, 3, 1);
    g->Animation = true;
    g->MaxT = 0.5f;
    EXPECT_FALSE(g->GetPoints());
    for (int32_t k = 0; k <= 2; ++k) EXPECT_NE(g->Anim2D.point(0, k).y, 0.0f) << k;
    // Frame 3 has t = 0.3, where the formula has no value; x was stored before the evaluation
    // failed.
    expectPoint(g->Anim2D.point(0, 3), {2, 0, 0});
    expectPoint(g->Anim2D.point(0, 4), {0, 0, 0});
    // The second abscissa is untouched even at frame 0, because the frames run inside the loop
    // over abscissae.
    expectPoint(g->Anim2D.point(1, 0), {0, 0, 0});
}

TEST_F(SamplingTest, AnimationsWithoutTheFlagStillGetFrames) {
    // Not animated: every frame exists and lies at MinT.
    runtime().AnimationFrameCount = 3;
    auto curve = graph(9, 1, 2, "", "", "x+t", 0, 1, 1);
    curve->MinT = 2;
    curve->MaxT = 7;
    ASSERT_TRUE(curve->GetPoints());
    // Without the flag MaxT = 7 has no effect: t stays 2, so x = 1 gives y = 3 in frames 0 to 3.
    for (int32_t k = 0; k <= 3; ++k) expectPoint(curve->Anim2D.point(1, k), {1, 3, 0});

    auto point = graph(8, 3, 2, "t", "0", "0");
    point->MinT = 2;
    ASSERT_TRUE(point->GetPoints());
    for (int32_t k = 0; k <= 3; ++k) expectPoint(point->Anim1D.point(k), {0, 0, 2});
}
