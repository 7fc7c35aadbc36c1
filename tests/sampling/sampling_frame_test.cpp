// The steps common to every sampling: counts, allocation, compilation, dispatch and result.

#include "model/sample_tally.h"
#include "sampling/count_limits.h"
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
    const std::shared_ptr<GraphPoint> before = g->Vert3D.at(0, 3);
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
    EXPECT_EQ(g->StepV, kMaxCurveSteps);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].title, "警告");
    EXPECT_EQ(messages.messages()[0].text, "分段 x 250000 超出允许的范围，已改为 10000。");
    EXPECT_EQ(g->Vert3D.upperBound(1), kMaxCurveSteps);
    EXPECT_FLOAT_EQ(g->Vert3D.point(0, kMaxCurveSteps).x, 1.0f);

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

    GraphPoint plane;
    plane.x = 600;
    plane.y = 600;
    plane.z = 1;
    applyViewVolume(plane, AxisOrder::Plane, limits);
    expectPoint(plane, {undefined, undefined, 1});

    GraphPoint space;  // 3D axes: z holds the mathematical x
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

TEST_F(SamplingTest, GraphsTogetherStayWithinThePointBudget) {
    // Other graphs already hold all but 500000 points of the budget; curves whose unused rows
    // make each hold 3 x 10 x 10001 points come after them.
    const int64_t before = SampleTally::total();
    SampleTally others;
    others.set(kMaxDocumentPoints - 500000 - before);
    std::vector<std::shared_ptr<Graph>> graphs;
    for (int k = 0; k < 3; ++k) {
        auto g = graph(0, 1, 2, "", "", "x^2", -1, 1, 10000);
        g->StepU = 9;
        ASSERT_TRUE(g->GetPoints());
        graphs.push_back(g);
        EXPECT_LE(SampleTally::total(), kMaxDocumentPoints + 12 * k);
        // What a graph counts is what its arrays hold, and the curve still spans its range.
        EXPECT_EQ(g->sampledPoints.points(), 3 * int64_t{g->StepU + 1} * (g->StepV + 1));
        EXPECT_FLOAT_EQ(g->Vert3D.point(0, g->StepV).x, 1.0f);
    }
    // The first keeps its counts; the next loses its unused rows first (silently), then steps.
    EXPECT_EQ(graphs[0]->StepU, 9);
    EXPECT_EQ(graphs[0]->StepV, 10000);
    EXPECT_EQ(graphs[1]->StepU, 5);
    EXPECT_EQ(graphs[1]->StepV, 10000);
    EXPECT_EQ(graphs[2]->StepU, 1);
    EXPECT_EQ(graphs[2]->StepV, 3324);  // 6 x 3325 points fit in the 19952 left
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text, "分段 x 10000 超出允许的范围，已改为 3324。");

    // A graph that goes gives its points back to the others.
    graphs.erase(graphs.begin());
    messages.clear();
    ASSERT_TRUE(graphs.back()->GetPoints());
    EXPECT_EQ(graphs.back()->StepV, 3324);  // the count it was left with stays
    graphs.back()->StepV = 10000;
    ASSERT_TRUE(graphs.back()->GetPoints());
    EXPECT_EQ(graphs.back()->StepV, 10000);
    EXPECT_TRUE(messages.messages().empty());
    graphs.clear();
    others.set(0);
    EXPECT_EQ(SampleTally::total(), before);
}

TEST_F(SamplingTest, SeriesWorkIsCappedOverAllAbscissae) {
    // A million terms at 401 abscissae would be 4e8 evaluations. (The empty term cannot be
    // evaluated: sampling stops at once, after the counts are settled.)
    auto g = graph(38, 1, 2, "", "", "", 0, 1, 400);
    g->SeriesN1 = 1;
    g->SeriesN2 = 1000000;
    EXPECT_FALSE(g->GetPoints());
    EXPECT_EQ(g->SeriesN2, kMaxSeriesWork / 401);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].title, "警告");
    EXPECT_EQ(messages.messages()[0].text, "级数的末项序号 1000000 超出允许的范围，已改为 49875。");
}
