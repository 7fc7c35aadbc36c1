// The steps common to every sampling: counts, allocation, compilation, dispatch and result.

#include "sampling/sample_math.h"
#include "sampling_support.h"

TEST_F(SamplingTest, ZeroCountsAreRaisedToOneAndStay) {
    auto g = graph(0, 1, 2, "", "", "x", -1, 1, 0);
    g->StepU = 0;
    runtime().AnimationFrameCount = 0;
    EXPECT_TRUE(g->GetPoints());
    EXPECT_EQ(g->StepV, 1);
    EXPECT_EQ(g->StepU, 1);
    EXPECT_EQ(runtime().AnimationFrameCount, 1);
    expectRow(g->Vert3D, {{-1, -1, 0}, {1, 1, 0}});
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(SamplingTest, ArraysTakeTheirBoundsFromTheCounts) {
    auto g = graph(0, 1, 2, "", "", "x", 0, 1, 50);
    g->StepU = 0;
    ASSERT_TRUE(g->GetPoints());
    EXPECT_EQ(g->Vert3D.upperBound(0), 1);
    EXPECT_EQ(g->Vert3D.upperBound(1), 50);
    EXPECT_EQ(g->FirstDerivativePoints.upperBound(1), 50);
    expectPoint(g->Vert3D.point(1, 7), {0, 0, 0});  // rows other than 0 are not sampled
    EXPECT_FALSE(g->MirrorCurvePoints.dimensioned());

    // Each sampling hands out new points.
    const std::shared_ptr<Cls2> before = g->Vert3D.at(0, 3);
    ASSERT_TRUE(g->GetPoints());
    EXPECT_NE(g->Vert3D.at(0, 3), before);
}

TEST_F(SamplingTest, RevolutionAndODEArraysHaveFixedFirstAxis) {
    auto revolution = graph(21, 1, 2, "", "", "1", 0, 1, 4);
    ASSERT_TRUE(revolution->GetPoints());
    EXPECT_EQ(revolution->RevolutionGrid.upperBound(0), 30);
    EXPECT_EQ(revolution->RevolutionGrid.upperBound(1), 4);

    auto ode = graph(36, 1, 2, "", "", "0", 0, 1, 2);
    ode->ODEInitNum = 3;
    ASSERT_TRUE(ode->GetPoints());
    EXPECT_EQ(ode->ODECurvePoints.upperBound(0), 40);
    EXPECT_EQ(ode->ODECurvePoints.upperBound(1), 3);
    EXPECT_TRUE(ode->ODECurvePoints.at(40, 2) != nullptr);
    EXPECT_TRUE(ode->ODECurvePoints.at(0, 3) == nullptr);  // the column past the count stays empty
}

TEST_F(SamplingTest, SyntaxErrorStopsAtTheFirstBadFormula) {
    auto g = graph(0, 1, 3, "u", "u+*", "(", 0, 1, 2);
    EXPECT_FALSE(g->GetPoints());
    ASSERT_EQ(messages.messages().size(), 1u);  // ExpressZ, bad as well, is not compiled
    EXPECT_EQ(messages.messages()[0].title, "语法错误");
    expectRow(g->Vert3D, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
}

TEST_F(SamplingTest, FamiliesWithoutSamplerSucceed) {
    for (int32_t type : {31, 32, 40, 4, -3, 99}) {
        SCOPED_TRACE(type);
        auto g = graph(type, 1, 2, "", "", "", 0, 1, 1);
        EXPECT_TRUE(g->GetPoints());
        EXPECT_TRUE(g->Vert3D.dimensioned());
        expectPoint(g->Vert3D.point(0, 0), {0, 0, 0});
    }
    // A vector's formulas are not even prepared: text that would not compile is never seen.
    auto vector = graph(31, 3, 2, "(((", "", "", 0, 1, 1);
    EXPECT_TRUE(vector->GetPoints());
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(SamplingTest, CappedCountsAreReportedOnceAndKept) {
    auto g = graph(0, 1, 2, "", "", "x", 0, 1, 250000);
    ASSERT_TRUE(g->GetPoints());
    EXPECT_EQ(g->StepV, 100000);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].title, "警告");
    EXPECT_NE(messages.messages()[0].text.find("100000"), std::string::npos);
    EXPECT_EQ(g->Vert3D.upperBound(1), 100000);
    EXPECT_FLOAT_EQ(g->Vert3D.point(0, 100000).x, 1.0f);

    // Sampling again finds the count in range: no second report.
    ASSERT_TRUE(g->GetPoints());
    EXPECT_EQ(messages.messages().size(), 1u);

    // The shared frame count is capped for the whole program.
    runtime().AnimationFrameCount = 5000;
    auto point = graph(8, 1, 2, "0", "t", "0");
    point->Animation = true;
    point->MaxT = 1;
    ASSERT_TRUE(point->GetPoints());
    EXPECT_EQ(runtime().AnimationFrameCount, 1000);
    EXPECT_EQ(point->Anim1D.upperBound(0), 1000);
    EXPECT_FLOAT_EQ(point->Anim1D.point(1000).x, 1.0f);
}

TEST_F(SamplingTest, ViewVolumeRuleByAxisOrder) {
    ViewLimits limits;
    limits.MinX = -1;
    limits.MaxX = 1;  // x limits only

    Cls2 plane;
    plane.x = 600;
    plane.y = 600;
    plane.z = 1;
    applyViewVolume(plane, AxisOrder::Plane, limits);
    expectPoint(plane, {undefined, undefined, 1});

    Cls2 space;  // 3D axes: z holds the mathematical x
    space.x = 2;
    space.y = -500;
    space.z = 1.5f;
    applyViewVolume(space, AxisOrder::Space, limits);
    expectPoint(space, {2, -500, undefined});

    // A 2D curve point above the default limits loses its y only.
    auto g = graph(0, 1, 2, "", "", "600", 0, 1, 1);
    ASSERT_TRUE(g->GetPoints());
    expectRow(g->Vert3D, {{0, undefined, 0}, {1, undefined, 0}});
}

TEST_F(SamplingTest, RunningValuesAreNotAccumulated) {
    // 0.1 added 1000 times drifts from 100 by about 1e-3; min + k * step lands on it.
    auto g = graph(0, 1, 2, "", "", "x", 0, 100, 1000);
    ASSERT_TRUE(g->GetPoints());
    EXPECT_EQ(g->Vert3D.point(0, 1000).x, 100.0f);
    EXPECT_EQ(g->Vert3D.point(0, 500).x, 50.0f);
}

TEST_F(SamplingTest, PartialDerivativesAreMadeWhenAsked) {
    auto g = graph(2, 3, 2, "x", "y", "x^2*y");
    g->ShowSurPX = true;
    g->ShowSurPY = true;
    EXPECT_TRUE(g->GetPoints());
    EXPECT_TRUE(g->PartialXGrid.dimensioned());
    EXPECT_TRUE(g->PartialYGrid.dimensioned());
    EXPECT_TRUE(messages.messages().empty());

    // A name the derivative chain has no rule for ends sampling with its box.
    auto bad = graph(2, 3, 2, "", "", "abs(x)*y");
    bad->ShowSurPY = true;
    EXPECT_FALSE(bad->GetPoints());
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].title, "错误");
    EXPECT_FALSE(bad->PartialXGrid.dimensioned());
}
