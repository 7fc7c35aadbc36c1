// The trackball, quaternions and the rotation matrix.
#include "scene/trackball.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace trackball;

namespace {

// The sign counts here: q and -q describe the same turn but do not match.
void expectQuaternion(const Vec4& q, const Vec4& expected, float tolerance = 1e-6f) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(q[i], expected[i], tolerance) << "element " << i;
}

TEST(Trackball, ADragOfLengthZeroIsTheIdentity) {
    // Starting from nines shows that the call overwrites all four elements even when there is no
    // drag.
    Vec4 q{9, 9, 9, 9};
    TrackballRotation(q, 0.3f, -0.2f, 0.3f, -0.2f, 1);
    expectQuaternion(q, {0, 0, 0, 1});
}

TEST(Trackball, ConstrainedDragsTurnAboutTheirAxisBothWays) {
    // Both points lie on the sphere; t = 0.4, phi = 2 asin 0.4 = 0.823034: sin(phi/2) = 0.4.
    const float c = std::sqrt(0.84f);
    struct Row {
        const char* name;
        int mode;
        float p1x, p1y, p2x, p2y;
        Vec4 expected;
    };
    // The last element is cos(phi/2) = sqrt(1 - 0.16) = 0.9165 in each row. Without a mode the
    // axis is zero, so that result has squared length 0.84 and is no unit quaternion.
    const Row rows[] = {
        {"about z, right", 2, -0.2f, 0, 0.2f, 0, {0, 0, 0.4f, c}},
        {"about z, left", 2, 0.2f, 0, -0.2f, 0, {0, 0, -0.4f, c}},
        {"about x, up", 3, 0, -0.2f, 0, 0.2f, {0.4f, 0, 0, c}},
        {"about x, down", 3, 0, 0.2f, 0, -0.2f, {-0.4f, 0, 0, c}},
        {"about y, left", 4, 0.2f, 0, -0.2f, 0, {0, 0.4f, 0, c}},
        {"about y, right", 4, -0.2f, 0, 0.2f, 0, {0, -0.4f, 0, c}},
        {"no mode: no axis", 0, -0.2f, 0, 0.2f, 0, {0, 0, 0, c}},
    };
    for (const Row& row : rows) {
        Vec4 q{};
        TrackballRotation(q, row.p1x, row.p1y, row.p2x, row.p2y, row.mode);
        // A failure inside expectQuaternion points at the helper's own line, so this trace tells
        // which row failed.
        SCOPED_TRACE(row.name);
        expectQuaternion(q, row.expected);
    }
}

TEST(Trackball, FreeDragTurnsAboutTheAxisAcrossTheDrag) {
    Vec4 q{};
    TrackballRotation(q, -0.1f, 0, 0.1f, 0, 1);
    // Dragging right turns about the vertical axis; the step is at most half a turn.
    EXPECT_NEAR(q[0], 0, 1e-6);
    EXPECT_NEAR(q[2], 0, 1e-6);
    // Either direction of turn passes; the bound rules out a near-identity, as 0.05 is the
    // half-angle sine of about 5.7 degrees.
    EXPECT_GT(std::abs(q[1]), 0.05f);
    EXPECT_NEAR(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3], 1, 1e-5);
}

TEST(Trackball, ProjectToSphereMeetsTheSheet) {
    EXPECT_FLOAT_EQ(ProjectToSphere(0.5f, 0, 0), 0.5f);
    // The distance 0.5 lies past 0.5/sqrt(2) = 0.354, on the sheet. The expected height is
    // (0.5/1.414)²/0.5 = 0.250076; an exact root of two would give 0.25 and miss the tolerance.
    EXPECT_NEAR(ProjectToSphere(0.5f, 0.3f, 0.4f), 0.250076, 1e-6);
    EXPECT_NEAR(ProjectToSphere(0.5f, 0.2f, 0), std::sqrt(0.21), 1e-6);
}

TEST(Trackball, ComposeAndMatrix) {
    Vec4 axis{0, 1, 0, 0}, q{};
    AxisToQuaternion(axis, 1.2f, q);
    Vec4 composed{};
    ComposeQuaternions({0, 0, 0, 1}, q, composed);
    expectQuaternion(composed, q);

    Matrix16 m{};
    QuaternionToMatrix(m, {0, 0, 0, 1});
    EXPECT_EQ(m, (Matrix16{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));

    // A quarter turn about y: element by element as the table gives them (read by columns).
    const float s = std::sqrt(0.5f);
    // Sine and cosine of the half angle are both s, so 2·s·s = 1 fills elements 2 and 8 (negated)
    // while 1 - 2·s·s = 0 clears 0 and 10.
    QuaternionToMatrix(m, {0, s, 0, s});
    const Matrix16 expected{0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(m[i], expected[i], 1e-6) << "element " << i;

    // Composition normalises whatever it is given.
    Vec4 scaled{};
    // The plain product is (0, 0, 0, 6), which has to come back with length 1.
    ComposeQuaternions({0, 0, 0, 2}, {0, 0, 0, 3}, scaled);
    expectQuaternion(scaled, {0, 0, 0, 1});
}

TEST(Trackball, ArcSinAndArcCos) {
    EXPECT_EQ(ArcSin(1.0f), 1.570796326794895);
    EXPECT_NEAR(ArcSin(0.4f), std::asin(0.4), 1e-7);
    // ArcCos may write to its argument, hence the named variables. The expected value is pi/2 less
    // the nudge of 1e-7.
    float zero = 0.0f;
    EXPECT_NEAR(ArcCos(zero), 1.5707962, 1e-7);
    EXPECT_EQ(zero, 0.0000001f) << "the caller's variable is nudged off zero";
    float one = 1.0f;
    EXPECT_EQ(ArcCos(one), 0.0);
    // The true arccosine for negative values (atan alone would give -1.0472 and 0).
    float half = -0.5f, minusOne = -1.0f, beyond = 1.0000001f;
    EXPECT_NEAR(ArcCos(half), 2.0943951, 1e-6);
    EXPECT_NEAR(ArcCos(minusOne), 3.14159265, 1e-6);
    // Just above 1, the root of 1 - x² would be NaN; rounding overshoot has to give 0 instead.
    EXPECT_NEAR(ArcCos(beyond), 0.0, 1e-6);
}

TEST(Trackball, VectorHelpers) {
    Vec4 v{3, 4, 0, 7}, w{};
    EXPECT_DOUBLE_EQ(VectorLength(v), 5);
    VectorNormalize(v);
    EXPECT_FLOAT_EQ(v[0], 0.6f);
    EXPECT_EQ(v[3], 7) << "the fourth element is not a coordinate";
    Vec4 zero{0, 0, 0, 0};
    // Dividing by a length of 0 would turn the elements into NaN, so a zero vector has to stay as
    // it is.
    VectorNormalize(zero);
    EXPECT_EQ(zero, (Vec4{0, 0, 0, 0}));
    VectorCross({1, 0, 0, 0}, {0, 1, 0, 0}, w);
    EXPECT_EQ(w, (Vec4{0, 0, 1, 0}));
    // 4 + 10 + 18 = 32; counting the nines would add 81.
    EXPECT_FLOAT_EQ(VectorDot({1, 2, 3, 9}, {4, 5, 6, 9}), 32);
}

}  // namespace
