// Differential equations: the slope field and the Euler curves through the initial points.

#include <cmath>

#include "sampling_support.h"

namespace {

// dy/dx = f on x in [minU, maxU] (stepU) and y in [minV, maxV] (stepV).
std::shared_ptr<Graph> equation(const std::string& f, float minU, float maxU, int32_t stepU, float minV,
                                float maxV, int32_t stepV) {
    auto g = std::make_shared<Graph>();
    g->GraphType = 36;
    g->CoordType = 1;
    g->FunForm = 2;
    g->ExpressZ = f;
    g->MinU = minU;
    g->MaxU = maxU;
    g->StepU = stepU;
    g->MinV = minV;
    g->MaxV = maxV;
    g->StepV = stepV;
    return g;
}

void addInitialPoint(Graph& g, float x, float y) {
    g.ODEInitX.set(g.ODEInitNum, x);
    g.ODEInitY.set(g.ODEInitNum, y);
    ++g.ODEInitNum;
    g.ODEShowIsoclines = true;
}

// Direction of the segment at node (i, j) in data units, and its length in grid steps.
struct Segment {
    float dx, dy;
    double gridLength;
};
Segment segmentAt(const Graph& g, int32_t i, int32_t j, double du, double dv) {
    const GraphPoint& node = g.Vert3D.point(i, j);
    const float dx = g.SlopeEndX.at(i, j) - node.x;
    const float dy = g.SlopeEndY.at(i, j) - node.y;
    return {dx, dy, std::hypot(dx / du, dy / dv)};
}

}  // namespace

TEST_F(SamplingTest, SlopeFieldShowsSlopesInDataUnits) {
    // du = 1, dv = 3: a slope of 1 must still rise 1 per unit of x.
    auto g = equation("1", 0, 2, 2, 0, 6, 2);
    g->ODEShowSlopeField = true;
    ASSERT_TRUE(g->GetPoints());
    expectPoint(g->Vert3D.point(2, 1), {2, 3, 0});
    for (int32_t i = 0; i <= 2; ++i) {
        for (int32_t j = 0; j <= 2; ++j) {
            const Segment s = segmentAt(*g, i, j, 1, 3);
            EXPECT_NEAR(s.dy / s.dx, 1.0, 1e-6);
            EXPECT_NEAR(s.gridLength, 1.0, 1e-6);
        }
    }

    // Slopes x on the same grid: every segment points along (1, x); the steepest spans one step.
    auto mixed = equation("x", 0, 2, 2, 0, 6, 2);
    mixed->ODEShowSlopeField = true;
    ASSERT_TRUE(mixed->GetPoints());
    for (int32_t i = 0; i <= 2; ++i) {
        const Segment s = segmentAt(*mixed, i, 1, 1, 3);
        EXPECT_NEAR(s.dy / s.dx, i, 1e-6);
        EXPECT_LE(s.gridLength, 1.0 + 1e-6);
    }
    EXPECT_NEAR(segmentAt(*mixed, 2, 0, 1, 3).gridLength, 1.0, 1e-6);
}

TEST_F(SamplingTest, SlopeFieldEdgeCases) {
    // All slopes 0: horizontal segments one step du long.
    auto flat = equation("0", -1, 1, 4, 0, 1, 1);
    flat->ODEShowSlopeField = true;
    ASSERT_TRUE(flat->GetPoints());
    EXPECT_FLOAT_EQ(flat->SlopeEndX.at(1, 1), -0.5f + 0.5f);
    EXPECT_FLOAT_EQ(flat->SlopeEndY.at(1, 1), 1.0f);

    // An empty formula yields nothing: every slope counts as 0.
    auto empty = equation("", -1, 1, 4, 0, 1, 1);
    empty->ODEShowSlopeField = true;
    ASSERT_TRUE(empty->GetPoints());
    EXPECT_FLOAT_EQ(empty->SlopeEndX.at(0, 0), -0.5f);
    EXPECT_FLOAT_EQ(empty->SlopeEndY.at(0, 0), 0.0f);

    // A slope without value draws no segment and does not enter the scale.
    auto pole = equation("1/x", -1, 1, 2, 0, 2, 2);
    pole->ODEShowSlopeField = true;
    ASSERT_TRUE(pole->GetPoints());
    EXPECT_EQ(pole->SlopeEndX.at(1, 0), 0.0f);
    EXPECT_EQ(pole->SlopeEndY.at(1, 0), 0.0f);
    EXPECT_NEAR(segmentAt(*pole, 2, 0, 1, 1).gridLength, 1.0, 1e-6);

    // Field switched off: the ends stay 0 and the nodes at the origin.
    auto off = equation("1", 1, 2, 1, 1, 2, 1);
    addInitialPoint(*off, 1, 1);
    ASSERT_TRUE(off->GetPoints());
    EXPECT_EQ(off->SlopeEndX.at(1, 1), 0.0f);
    expectPoint(off->Vert3D.point(1, 1), {0, 0, 0});
}

TEST_F(SamplingTest, EulerCurvesThroughInitialPoints) {
    auto g = equation("x", -2, 2, 4, -1, 1, 2);
    addInitialPoint(*g, 0, 0);
    addInitialPoint(*g, -2, 0.5f);  // starts at MinU: the backward half stays on the initial point
    ASSERT_TRUE(g->GetPoints());
    const PointGrid2& c = g->ODECurvePoints;
    expectPoint(c.point(20, 0), {0, 0, 0});
    expectPoint(c.point(21, 0), {0.1f, 0, 0});
    expectPoint(c.point(22, 0), {0.2f, 0.01f, 0});
    expectPoint(c.point(19, 0), {-0.1f, 0, 0});
    expectPoint(c.point(18, 0), {-0.2f, 0.01f, 0});
    expectPoint(c.point(40, 0), {2, 1.9f, 0});  // sum of 0.1 * 0.1 k, k = 0..19
    for (int32_t s = 0; s <= 20; ++s) expectPoint(c.point(s, 1), {-2, 0.5f, 0});
    // Without the slope field switch, the grid is left alone.
    EXPECT_EQ(g->SlopeEndX.at(0, 0), 0.0f);
}

TEST_F(SamplingTest, EulerCurvesOutsideTheBoxOrWithoutValue) {
    // dy/dx = y, y from -1 to 5: points beyond 2 * 5 are hidden, the ones below keep their values.
    auto growth = equation("y", 0, 4, 1, -1, 5, 1);
    addInitialPoint(*growth, 0, 1);
    ASSERT_TRUE(growth->GetPoints());
    int32_t hidden = 0;
    for (int32_t s = 21; s <= 40; ++s) {
        const float y = growth->ODECurvePoints.point(s, 0).y;
        const float expected = std::pow(1.2f, static_cast<float>(s - 20));
        if (expected > 10.01f) {
            EXPECT_EQ(y, UndefinedValue) << s;
            ++hidden;
        } else if (expected < 9.99f) {
            EXPECT_NEAR(y, expected, 1e-4f * expected) << s;
        }
    }
    EXPECT_GT(hidden, 5);

    // dy/dx = 1/x from x0 = 1 back to -1: at x = 0 the slope has no value, so the rest of that
    // half has none either; the forward half is unaffected.
    auto pole = equation("1/x", -1, 3, 1, -10, 10, 1);
    addInitialPoint(*pole, 1, 0);
    ASSERT_TRUE(pole->GetPoints());
    const PointGrid2& c = pole->ODECurvePoints;
    expectPoint(c.point(10, 0), {0, c.point(10, 0).y, 0});
    EXPECT_NE(c.point(10, 0).y, UndefinedValue);
    for (int32_t s = 0; s <= 9; ++s) EXPECT_EQ(c.point(s, 0).y, UndefinedValue) << s;
    for (int32_t s = 0; s <= 9; ++s) EXPECT_NEAR(c.point(s, 0).x, -1 + 0.1f * s, 1e-6f) << s;
    for (int32_t s = 21; s <= 40; ++s) EXPECT_NE(c.point(s, 0).y, UndefinedValue) << s;
}

TEST_F(SamplingTest, EquationWithoutInitialPointsStillDrawsItsField) {
    auto g = equation("x*y", 0, 1, 1, 0, 1, 1);
    g->ODEShowSlopeField = true;
    g->ODEShowIsoclines = true;
    ASSERT_TRUE(g->GetPoints());
    EXPECT_EQ(g->ODECurvePoints.upperBound(1), 0);
    EXPECT_GT(g->SlopeEndX.at(1, 1), 1.0f);

    // A count beyond the initial-point arrays is capped, with one report.
    g->ODEInitNum = 5000;
    ASSERT_TRUE(g->GetPoints());
    EXPECT_EQ(g->ODEInitNum, 101);
    EXPECT_EQ(messages.messages().size(), 1u);
}

TEST_F(SamplingTest, EquationWhoseFormulaDoesNotCompileStillHasABox) {
    // The syntax error is shown and sampling stops; the box of the graph (asked for by every
    // compile of the picture) must not fail on what sampling left.
    auto g = equation("x+*", -2, 2, 4, -1, 1, 4);
    g->ODEShowSlopeField = true;
    addInitialPoint(*g, 0, 0);
    EXPECT_FALSE(g->GetPoints());
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].title, "语法错误");
    EXPECT_NO_THROW(g->GetBox(0));
}
