// Arithmetic of vectors and vector operations: lengths, directions, angles and the five results.
#include "model/vector_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/graph.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(VectorMathTest, DirectionsOfArrows) {
    struct Case {
        const char* what;
        Vector3 d;
        float length;
        Vector3 unit;
    };
    // In the tiny case the square 1e-60 would vanish in a float but fits a double. In the last
    // case the sum 1.8e77 also fits a double, but its root, about 4.2e38, exceeds the largest
    // float and becomes infinite.
    const Case cases[] = {
        {"3-4-5", {4, 0, 3}, 5, {0.8f, 0, 0.6f}},
        {"along -z", {0, 0, -2}, 2, {0, 0, -1}},
        {"zero vector", {0, 0, 0}, 0, {0, 0, 0}},
        {"tiny vector", {1e-30f, 0, 0}, 1e-30f, {1, 0, 0}},  // the squares are summed in double
        {"infinite coordinate", {kInf, 1, 0}, kInf, {0, 0, 0}},
        {"coordinate not a number", {kNaN, 1, 0}, kNaN, {0, 0, 0}},
        {"squares beyond a float", {3e38f, 3e38f, 0}, kInf, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float length = VectorLength(c.d);
        // NaN never equals itself, so a NaN length needs its own check.
        if (std::isnan(c.length))
            EXPECT_TRUE(std::isnan(length));
        else
            EXPECT_EQ(length, c.length);
        // A length that is zero, infinite or not a number gives the zero vector, so callers never
        // receive NaN components from these inputs.
        const Vector3 unit = UnitDirection(c.d);
        EXPECT_FLOAT_EQ(unit.x, c.unit.x);
        EXPECT_FLOAT_EQ(unit.y, c.unit.y);
        EXPECT_FLOAT_EQ(unit.z, c.unit.z);
    }
}

TEST(VectorMathTest, AnglesOfCosines) {
    // arccos in degrees by the factor 180 / pi: a right angle is 90.
    const float cases[][2] = {{1.0f, 0.0f},          {0.0f, 90.0f},         {-1.0f, 180.0f},
                              {0.6f, 53.130102f},    {0.8f, 36.869898f},    {1.0000001f, 0.0f},
                              {-1.0000001f, 180.0f}, {-0.70710677f, 135.0f}};
    // Rounding can push a cosine just past 1, as in 1.0000001, where a plain arccos gives NaN.
    // Such values must count as exactly 1 or -1 and give 0 or 180 degrees.
    for (const auto& c : cases) EXPECT_NEAR(AngleOfCosine(c[0]), c[1], 5e-5) << c[0];
    // Limiting the cosine to its range must not hide a NaN input by turning it into a valid angle.
    EXPECT_TRUE(std::isnan(AngleOfCosine(kNaN)));
}

TEST(VectorMathTest, OperationsOnTwoVectors) {
    struct Case {
        const char* what;
        int32_t operation;
        float constant;
        Vector3 a, b;
        bool hasResult;
        Vector3 result;
        float product, angle;
    };
    // Product and angle are filled only by operation 4, and the others leave both at zero. A zero
    // vector gives 90 degrees, the angle of cosine 0, and not NaN. The vector product is (2x1 -
    // 3x0, 3x(-5) - 1x1, 1x0 - 2x(-5)) = (2, -16, 10).
    const Case cases[] = {
        {"add", 1, 0, {1, 2, 3}, {-5, 0, 1}, true, {-4, 2, 4}, 0, 0},
        {"subtract: B - A", 2, 0, {1, 2, 3}, {-5, 0, 1}, true, {-6, -2, -2}, 0, 0},
        {"times a constant", 3, -2, {1, 2, 3}, {-5, 0, 1}, true, {-2, -4, -6}, 0, 0},
        {"times zero", 3, 0, {1, 2, 3}, {-5, 0, 1}, true, {0, 0, 0}, 0, 0},
        {"perpendicular", 4, 0, {1, 0, 0}, {0, 0, 5}, false, {}, 0, 90.0f},
        {"same vector", 4, 0, {1, 2, 2}, {1, 2, 2}, false, {}, 9, 0},
        {"opposite vectors", 4, 0, {1, 2, 2}, {-1, -2, -2}, false, {}, -9, 180.0f},
        {"with a zero vector", 4, 0, {0, 0, 0}, {1, 2, 2}, false, {}, 0, 90.0f},
        {"vector product", 5, 0, {1, 2, 3}, {-5, 0, 1}, true, {2, -16, 10}, 0, 0},
        {"parallel vector product", 5, 0, {1, 2, 2}, {2, 4, 4}, true, {0, 0, 0}, 0, 0},
        {"no operation", 0, 0, {1, 2, 3}, {-5, 0, 1}, false, {}, 0, 0},
        {"operation 6", 6, 0, {1, 2, 3}, {-5, 0, 1}, false, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Graph g;
        g.VecOperation = c.operation;
        g.VecConstant = c.constant;
        g.VecDX = c.a.x, g.VecDY = c.a.y, g.VecDZ = c.a.z;
        g.VecDX2 = c.b.x, g.VecDY2 = c.b.y, g.VecDZ2 = c.b.z;
        const VectorOperationResult op = ComputeVectorOperation(g);
        EXPECT_EQ(op.hasResultVector, c.hasResult);
        // Exact comparison is sound here because the inputs are small integers, whose sums and
        // products a float holds exactly.
        EXPECT_EQ(op.result.x, c.result.x);
        EXPECT_EQ(op.result.y, c.result.y);
        EXPECT_EQ(op.result.z, c.result.z);
        EXPECT_EQ(op.scalarProduct, c.product);
        EXPECT_NEAR(op.angle, c.angle, 5e-5);
    }
}

TEST(VectorMathTest, OperationBoxOfNonFiniteVectorsHoldsNoCrash) {
    Graph g;
    g.VecOperation = 1;
    g.VecDX = kInf;
    g.VecDY2 = kNaN;
    const Box box = VectorOperationBounds(ComputeVectorOperation(g));
    // The first vector reaches to plus infinity, yet the box runs to minus infinity too, although
    // no input coordinate is negative. Code that uses the box must therefore cope with infinite
    // limits on both sides.
    EXPECT_EQ(box.MaxX, kInf);
    EXPECT_EQ(box.MinX, -kInf);
}

}  // namespace
