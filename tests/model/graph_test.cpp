// The graph object: defaults, indexed bounds, point grids, construction and copy.

#include "model/graph.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "model/runtime.h"
#include "model_test_support.h"

using namespace model_test;

namespace {

// Everything is widened to double so that integers, flags and floats fit one table. The small
// whole numbers and floats used here convert exactly, so equality needs no tolerance.
struct DefaultRow {
    const char* name;
    double actual;
    double expected;
};

}  // namespace

TEST(GraphDefaults, NewGraphHasTheDocumentedDefaults) {
    Graph g;
    const std::vector<DefaultRow> rows = {
        {"ID", double(g.ID), 0},
        {"GraphType", double(g.GraphType), 0},
        {"CoordType", double(g.CoordType), 0},
        {"FunForm", double(g.FunForm), 0},
        {"MinU", g.MinU, 0},
        {"MaxU", g.MaxU, 0},
        {"StepU", double(g.StepU), 1},
        {"StepV", double(g.StepV), 1},
        {"StepW", double(g.StepW), 0},
        {"MinT", g.MinT, 0},
        {"Animation", double(g.Animation), 0},
        {"Show", double(g.Show), 3},
        {"Smoothness", double(g.Smoothness), 3},
        {"Material", double(g.Material), 0},
        {"FillStyle", double(g.FillStyle), 0},
        {"LineColor", double(g.LineColor), 0},
        {"PointColor", double(g.PointColor), 255},
        {"PointSize", g.PointSize, 1.0},
        {"PointHollow", double(g.PointHollow), 0},
        {"ShowContour", double(g.ShowContour), 0},
        {"ContourLevel", double(g.ContourLevel), 0},
        // The table-display group is the only part of the analysis settings not starting at zero.
        {"Show2DLine", double(g.Show2DLine), 1},
        {"Show2DScatter", double(g.Show2DScatter), 1},
        {"ShowSmoothCurve", double(g.ShowSmoothCurve), 1},
        {"ScatterSize", double(g.ScatterSize), 2},
        {"ScatterColor", double(g.ScatterColor), 0},
        {"SmoothCurveColor", double(g.SmoothCurveColor), 65280},
        {"SmoothCurveWidth", double(g.SmoothCurveWidth), 1},
        {"Symbol", double(g.Symbol), 1},
        {"Clip", double(g.Clip), 0},
        {"CurvNum", double(g.CurvNum), 0},
        {"ODEInitNum", double(g.ODEInitNum), 0},
        {"ColorNum", double(g.ColorNum), 0},
        {"ODEInitial", double(g.ODEInitial), 0},
        {"VecOperation", double(g.VecOperation), 0},
        {"TransAlpha", g.TransAlpha, 0},
        {"CurvX(50)", g.CurvX.at(50), 0},
        {"ODEInitY(100)", g.ODEInitY.at(100), 0},
        {"ColorB(30)", double(g.ColorB.at(30)), 0},
    };
    // The checks don't stop at the first mismatch, so one run names every default that differs.
    for (const auto& row : rows) EXPECT_EQ(row.actual, row.expected) << row.name;
    for (const std::string* text : {&g.NameS, &g.ExpressX, &g.ExpressY, &g.ExpressZ, &g.Exp2, &g.ColorName,
                                    &g.TexName, &g.IntMin1, &g.IntExpMax2})
        EXPECT_TRUE(text->empty());
}

TEST(GraphDefaults, StepTFollowsTheSharedFrameCount) {
    // There is no fixture here, so the test restores the shared settings itself, before and after.
    runtime() = RuntimeSettings{};
    Graph g;
    EXPECT_EQ(g.StepT(), 10);
    // The count changes after the graph was built and the graph still reports 25, so StepT is
    // looked up on each call and not stored at construction.
    runtime().AnimationFrameCount = 25;
    EXPECT_EQ(g.StepT(), 25);
    runtime() = RuntimeSettings{};
}

TEST(GraphDefaults, ValuesOutsideTheirEnumerationsAreStored) {
    Graph g;
    // Neither the type nor the steps are checked on assignment, and a reversed range isn't
    // swapped. Code that reads these fields has to cope with such values itself.
    g.GraphType = 16;
    g.StepU = -4;
    g.MinU = 5;
    g.MaxU = -5;
    EXPECT_EQ(g.GraphType, 16);
    EXPECT_EQ(g.StepU, -4);
    EXPECT_GT(g.MinU, g.MaxU);
}

TEST(GraphIndexedProperties, AcceptExactlyTheirBounds) {
    Graph g;
    // Each writer captures the graph by reference and touches one array, so a single loop can test
    // arrays of different element types. The upper value is the last valid index, not a size: 50
    // means 51 positions.
    struct Row {
        const char* name;
        std::function<void(int32_t)> write;
        int32_t upper;
    };
    const std::vector<Row> rows = {
        {"CurvX", [&](int32_t i) { g.CurvX.at(i) = 1.5f; }, 50},
        {"QieX", [&](int32_t i) { g.QieX.at(i) = 1.5f; }, 50},
        {"NmlX", [&](int32_t i) { g.NmlX.at(i) = 1.5f; }, 50},
        {"TangentX", [&](int32_t i) { g.TangentX.at(i) = 1.5f; }, 50},
        {"TangentY", [&](int32_t i) { g.TangentY.at(i) = 1.5f; }, 50},
        {"NormalX", [&](int32_t i) { g.NormalX.at(i) = 1.5f; }, 50},
        {"NormalY", [&](int32_t i) { g.NormalY.at(i) = 1.5f; }, 50},
        {"ODEInitX", [&](int32_t i) { g.ODEInitX.at(i) = 1.5f; }, 100},
        {"ODEInitY", [&](int32_t i) { g.ODEInitY.at(i) = 1.5f; }, 100},
        {"ColorPos", [&](int32_t i) { g.ColorPos.at(i) = 1.5f; }, 30},
        {"ColorR", [&](int32_t i) { g.ColorR.at(i) = 7; }, 30},
        {"ColorG", [&](int32_t i) { g.ColorG.at(i) = 7; }, 30},
        {"ColorB", [&](int32_t i) { g.ColorB.at(i) = 7; }, 30},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_NO_THROW(row.write(0));
        EXPECT_NO_THROW(row.write(row.upper));
        expectSubscriptError([&] { row.write(row.upper + 1); });
        expectSubscriptError([&] { row.write(-1); });
        // The extreme value goes beyond -1 to catch a bounds check whose arithmetic would
        // overflow.
        expectSubscriptError([&] { row.write(INT32_MIN); });
    }
    // A refused write changes nothing.
    g.CurvX.at(50) = 2.0f;
    // The refused index is next to position 50, whose value must survive.
    expectSubscriptError([&] { g.CurvX.set(51, 9.0f); });
    EXPECT_EQ(g.CurvX.get(50), 2.0f);
}

TEST(GraphPointGrids, TablePositionsAreCreatedOnFirstReadOnly) {
    Graph g;
    // holdsPoint asks without creating, whereas get creates a missing point. Swapping the two
    // calls would make this check meaningless.
    EXPECT_FALSE(g.VertTab3D.holdsPoint(0, 0));
    std::shared_ptr<GraphPoint> first = g.VertTab3D.get(0, 0);
    EXPECT_EQ(first->x, 0.0f);
    EXPECT_EQ(first->Size, 0.15f);
    EXPECT_EQ(g.VertTab3D.get(0, 0), first);  // the same object on every later read
    // Both indices run from 0 to 200 inclusive.
    EXPECT_NO_THROW(g.VertTab3D.get(200, 200));
    expectSubscriptError([&] { g.VertTab3D.get(201, 0); });
    expectSubscriptError([&] { g.VertTab3D.get(-1, 0); });
    expectSubscriptError([&] { g.VertTab3D.set(0, 201, std::make_shared<GraphPoint>()); });
    // Creation is per position: reading (200, 200) made that point only, and the refused accesses
    // made none.
    EXPECT_FALSE(g.VertTab3D.holdsPoint(200, 0));
}

TEST(GraphPointGrids, SampledGridsFailBeforeSamplingAndCheckTheirBounds) {
    Graph g;
    // Even index 0 is refused here, since a grid without dimensions has no valid index. The table
    // grid differs, as it can be read at once.
    expectSubscriptError([&] { g.Vert3D.at(0, 0); });
    expectSubscriptError([&] { g.Anim1D.at(0); });
    expectSubscriptError([&] { g.Anim3D.at(0, 0, 0); });

    // The arguments are upper bounds, so this is one row of 51 points.
    g.Vert3D.dimension(0, 50);
    g.Vert3D.fillWithNewPoints();
    EXPECT_EQ(g.Vert3D.upperBound(0), 0);
    EXPECT_EQ(g.Vert3D.upperBound(1), 50);
    // This holds a share of the point, which is what keeps it usable after the grid is sampled
    // again below.
    std::shared_ptr<GraphPoint> last = g.Vert3D.at(0, 50);
    ASSERT_NE(last, nullptr);
    expectSubscriptError([&] { g.Vert3D.at(1, 0); });
    expectSubscriptError([&] { g.Vert3D.at(0, 51); });
    expectSubscriptError([&] { g.Vert3D.at(0, -1); });

    // Frame grids dimensioned without points: the checked point read reports the missing object.
    g.Anim2D.dimension(3, 2);
    // Index (0, 0) is in range, so the error is about the empty position and not about the
    // subscript.
    expectModelError([&] { g.Anim2D.point(0, 0); }, model_error::kMissingObject);

    // A new sampling hands out new points; the old one stays valid for its holder.
    last->x = 4.0f;
    // Even the same dimensions lead to new points, so nothing may rely on point identity across
    // samplings.
    g.Vert3D.dimension(0, 50);
    g.Vert3D.fillWithNewPoints();
    EXPECT_NE(g.Vert3D.at(0, 50), last);
    EXPECT_EQ(last->x, 4.0f);
    // The bounds are checked before the old grid is given up, which is why the upper bound is
    // still 50 afterwards.
    expectSubscriptError([&] { g.Vert3D.dimension(-1, 3); });
    EXPECT_EQ(g.Vert3D.upperBound(1), 50);  // a refused dimensioning changes nothing
}

TEST(GraphPointGrids, ImplicitGridsReadZeroUntilWrittenAndKeepFixedBounds) {
    Graph g;
    EXPECT_FALSE(g.ImplicitGridValue.allocated());
    EXPECT_EQ(g.ImplicitGridValue.value(100, 100, 100), 0.0f);
    EXPECT_FALSE(g.ImplicitGridValue.allocated());  // reading takes no storage
    // Writable access is what takes the storage; value never does.
    g.ImplicitGridValue.at(100, 0, 7) = 2.5f;
    EXPECT_EQ(g.ImplicitGridValue.value(100, 0, 7), 2.5f);
    expectSubscriptError([&] { g.ImplicitGridX.at(101, 0, 0); });
    // The frame grids have bounds 50, 50, 50 and 10. Only the frame index is too large here, so
    // the last dimension is shown to be checked as well.
    expectSubscriptError([&] { g.ImplicitFramesX.value(50, 50, 50, 11); });
    EXPECT_NO_THROW(g.ImplicitFramesZ.at(50, 50, 50, 10) = 1.0f);
}

TEST(GraphPointGrids, ImplicitGridStorageFollowsTheNodesInUse) {
    FixedFloatGrid<3> grid{{100, 100, 100}};
    // Counts are the highest node index per axis, so 20 stores nodes 0 to 20: 21 x 21 x 21 = 9261
    // values.
    grid.useNodes({20, 20, 20});
    EXPECT_EQ(grid.storedValues(), 21u * 21u * 21u);
    // The two nodes are chosen for the resize below to 20, 5, 30: (20, 3, 7) fits and is kept,
    // while (2, 20, 0) has its second index above 5 and is dropped.
    grid.at(20, 3, 7) = 1.5f;
    grid.at(2, 20, 0) = -4.0f;

    // Smaller and larger counts keep the nodes both hold, and the others read 0.
    grid.useNodes({20, 5, 30});
    EXPECT_EQ(grid.storedValues(), 21u * 6u * 31u);
    EXPECT_EQ(grid.value(20, 3, 7), 1.5f);
    // A dropped node still lies within the fixed bounds, so reading it gives 0 and not an error.
    EXPECT_EQ(grid.value(2, 20, 0), 0.0f);
    EXPECT_EQ(grid.value(20, 5, 30), 0.0f);
    // 200 is lowered to 100 and -3 raised to 0, leaving 101 x 1 x 41 = 4141 values.
    grid.useNodes({200, -3, 40});  // counts are held to the fixed bounds
    EXPECT_EQ(grid.storedValues(), 101u * 1u * 41u);
    EXPECT_EQ(grid.value(100, 100, 100), 0.0f);
    // The error depends on the fixed bound of 100, not on the nodes currently stored.
    expectSubscriptError([&] { grid.value(101, 0, 0); });

    // A write beyond the nodes in use takes the whole grid and keeps what it held.
    grid.at(7, 0, 40) = 2.0f;
    grid.at(0, 100, 100) = 3.0f;
    EXPECT_EQ(grid.storedValues(), 101u * 101u * 101u);
    EXPECT_EQ(grid.value(7, 0, 40), 2.0f);
    EXPECT_EQ(grid.value(0, 100, 100), 3.0f);

    // The stamp changes with every writable access and with nothing else; a copy has its own.
    const uint64_t before = grid.stamp();
    grid.value(1, 1, 1);
    EXPECT_EQ(grid.stamp(), before);
    // The stamp moves although the node already read 0: at hands out a reference and can't know
    // what will be written through it.
    grid.at(1, 1, 1) = 0.0f;
    const uint64_t written = grid.stamp();
    EXPECT_NE(written, before);
    grid.useNodes({100, 100, 100});  // already held: nothing changes
    EXPECT_EQ(grid.stamp(), written);
    // Shrinking drops nodes, so it counts as a change, unlike the request above that was already
    // met.
    grid.useNodes({3, 3, 3});
    EXPECT_NE(grid.stamp(), written);
    FixedFloatGrid<3> copy = grid;
    // With equal stamps, a later write to either grid could not be told apart by stamp from the
    // state of the other.
    EXPECT_NE(copy.stamp(), grid.stamp());
    EXPECT_EQ(copy.value(3, 3, 3), grid.value(3, 3, 3));
}

TEST(GraphConstruction, InitBuildsANewGraphAndLeavesThisOne) {
    // Neighbouring arguments of the same type mostly differ, such as steps 20 and 30 or colours
    // 11, 12 and 13, so two swapped parameters would show up in the checks.
    Graph factory;
    auto g = factory.Init(7, "f", 2, 3, "x", "y", "x*y", 20, 30, -1, 1, -2, 2, 5, 11, 12, 13, 2, 4, 1, 2,
                          true, false, true, 6);
    EXPECT_EQ(g->ID, 7);
    EXPECT_EQ(g->NameS, "f");
    EXPECT_EQ(g->GraphType, 2);
    EXPECT_EQ(g->CoordType, 3);
    EXPECT_EQ(g->ExpressZ, "x*y");
    EXPECT_EQ(g->StepU, 20);
    EXPECT_EQ(g->StepV, 30);
    EXPECT_EQ(g->MinV, -2.0f);
    EXPECT_EQ(g->FillStyle, 5);
    EXPECT_EQ(g->SecondColor, 12);
    EXPECT_EQ(g->LineWidth, 2);
    EXPECT_EQ(g->Material, 4);
    EXPECT_EQ(g->Show, 1);
    EXPECT_EQ(g->Smoothness, 2);
    EXPECT_TRUE(g->ShowContour);
    EXPECT_FALSE(g->ShowVector);
    EXPECT_TRUE(g->ShowColormap);
    EXPECT_EQ(g->ContourLevel, 6);
    // Init takes no function form or point colour, so both keep the defaults of a new graph.
    EXPECT_EQ(g->FunForm, 0);
    EXPECT_EQ(g->PointColor, 255);
    EXPECT_EQ(factory.ID, 0);
    EXPECT_TRUE(factory.NameS.empty());
}

TEST(GraphConstruction, EqualKeepsTheIdAndSetsTheFunctionForm) {
    Graph g;
    g.ID = 9;
    g.ShowDev = true;
    // The argument list is that of Init without the leading id and with the function form added at
    // the end. It overwrites this graph in place, so a setting it doesn't take, such as ShowDev,
    // keeps its earlier value.
    g.Equal("g", 0, 1, "", "", "x^2", 1, 100, 0, 0, -3, 3, 0, 0, 0, 255, 2, 0, 3, 3, false, false, false, 0,
            2);
    EXPECT_EQ(g.ID, 9);
    EXPECT_EQ(g.FunForm, 2);
    EXPECT_EQ(g.StepV, 100);
    EXPECT_EQ(g.LineColor, 255);
    EXPECT_TRUE(g.ShowDev);
}

TEST(GraphCopy, EqualToCopiesSettingsButNotIdentityTableOrSamples) {
    Graph source;
    source.ID = 3;
    source.NameS = "src";
    source.GraphType = 0;
    source.ExpressZ = "sin(x)";
    source.ShowLen = true;
    source.LenFrom = 1;
    source.LenTo = 2;
    source.ClipMaxZ = 8;
    source.VecDZ2 = -1;
    // This and the two table-display settings below get values other than the defaults, so that
    // the checks after the copy can tell "not copied" from "copied".
    source.ODEInitial = true;
    source.Show2DLine = false;
    source.ScatterSize = 9;
    source.Animation = false;
    source.MinT = 5;
    source.MaxT = 6;
    source.ColorName = "@earth";
    sampleCurve(source, {{0, 0, 0}, {1, 1, 0}});

    Graph g;
    g.ID = 8;
    // The target gets a t range of its own, so the check can see whether the source's 5..6
    // overwrote it.
    g.MinT = -1;
    g.MaxT = 1;
    g.EqualTo(source);
    EXPECT_EQ(g.ID, 8);
    EXPECT_EQ(g.NameS, "src");
    EXPECT_EQ(g.ExpressZ, "sin(x)");
    EXPECT_TRUE(g.ShowLen);
    EXPECT_EQ(g.LenFrom, 1.0f);
    EXPECT_EQ(g.LenTo, 2.0f);
    EXPECT_EQ(g.ClipMaxZ, 8.0f);
    EXPECT_EQ(g.VecDZ2, -1.0f);
    EXPECT_EQ(g.ColorName, "@earth");
    EXPECT_FALSE(g.ODEInitial);
    EXPECT_TRUE(g.Show2DLine);
    EXPECT_EQ(g.ScatterSize, 2);
    EXPECT_FALSE(g.Animation);
    EXPECT_EQ(g.MinT, -1.0f);  // the t range travels only with an animated source
    EXPECT_EQ(g.MaxT, 1.0f);
    // The source was sampled, so an undimensioned grid here proves that samples stay behind and
    // the copy has to be sampled itself.
    EXPECT_FALSE(g.Vert3D.dimensioned());

    // The same pair is copied again with only this flag changed, and now the t range 5..6 does
    // travel.
    source.Animation = true;
    g.EqualTo(source);
    EXPECT_TRUE(g.Animation);
    EXPECT_EQ(g.MinT, 5.0f);
    EXPECT_EQ(g.MaxT, 6.0f);

    // Texts are values: a later change to the source does not reach the copy.
    source.ExpressZ = "cos(x)";
    EXPECT_EQ(g.ExpressZ, "sin(x)");
}

TEST(GraphCopy, EqualToCopiesIndexedSettingsOverThePositionsInUseOnly) {
    Graph source;
    source.CurvNum = 2;
    source.ODEInitNum = 2;
    source.ColorNum = 1;
    // Every position is filled with a value that reveals its index, including those beyond the
    // counts, so copying too much or from the wrong place would be visible.
    for (int32_t i = 0; i <= 50; ++i) source.CurvX.at(i) = 100.0f + i;
    for (int32_t i = 0; i <= 100; ++i) source.ODEInitX.at(i) = 200.0f + i;
    for (int32_t i = 0; i <= 30; ++i) source.ColorR.at(i) = 10 + i;

    Graph g;
    // These negative marks sit just outside the ranges in use: CurvNum 2 covers 1..2, ODEInitNum 2
    // covers 0..1 and ColorNum 1 covers 0 only. Each mark must survive the copy.
    g.CurvX.at(0) = -1;
    g.CurvX.at(3) = -3;
    g.ODEInitX.at(2) = -2;
    g.ColorR.at(1) = -1;
    g.EqualTo(source);
    EXPECT_EQ(g.CurvNum, 2);
    EXPECT_EQ(g.CurvX.at(0), -1.0f);  // curvature positions are counted from 1
    EXPECT_EQ(g.CurvX.at(1), 101.0f);
    EXPECT_EQ(g.CurvX.at(2), 102.0f);
    EXPECT_EQ(g.CurvX.at(3), -3.0f);
    EXPECT_EQ(g.ODEInitX.at(0), 200.0f);  // initial points from 0
    EXPECT_EQ(g.ODEInitX.at(1), 201.0f);
    EXPECT_EQ(g.ODEInitX.at(2), -2.0f);
    EXPECT_EQ(g.ColorR.at(0), 10);
    EXPECT_EQ(g.ColorR.at(1), -1);
}

TEST(GraphCopy, CountsBeyondTheirArraysAreClampedNotFollowed) {
    // Counts are stored unchecked (a document or dialog may hold anything); copying walks only the
    // positions that exist and stores the count itself unchanged.
    Graph source;
    // One past the end for positions counted from 1, as the last is 50. The zero-based arrays need
    // two more than their last index to go too far: 102 initial points would reach index 101 and
    // 32 colours index 31.
    source.CurvNum = 51;
    source.QieNum = 1000;
    // With a 32-bit counter, a loop running up to and including this count could never end, so the
    // limit has to be applied before the walk.
    source.NmlNum = INT32_MAX;
    source.TangentNum = 60;
    // A negative count has no positions to copy, yet it is still stored as it is.
    source.NormalNum = -5;
    source.ODEInitNum = 102;
    source.ColorNum = 32;
    source.CurvX.at(50) = 5.0f;
    source.ODEInitY.at(100) = 6.0f;
    source.ColorB.at(30) = 7;
    source.TangentY.at(50) = 8.0f;

    Graph g;
    // The arrays check their subscripts, so a walk past the end would raise an error here.
    ASSERT_NO_THROW(g.EqualTo(source));
    EXPECT_EQ(g.CurvNum, 51);
    EXPECT_EQ(g.NmlNum, INT32_MAX);
    EXPECT_EQ(g.NormalNum, -5);
    EXPECT_EQ(g.ODEInitNum, 102);
    // Clamping must not cut too much either: the last valid position of each array still has to
    // arrive.
    EXPECT_EQ(g.CurvX.at(50), 5.0f);
    EXPECT_EQ(g.ODEInitY.at(100), 6.0f);
    EXPECT_EQ(g.ColorB.at(30), 7);
    EXPECT_EQ(g.TangentY.at(50), 8.0f);

    Graph table;
    table.ColorNum = INT32_MAX;
    // Both steps exceed the table's last index of 200, so the copy has to stop there in each
    // direction.
    table.StepU = 500;
    table.StepV = INT32_MAX;
    Graph copy;
    ASSERT_NO_THROW(copy.TabEqualTo(table));
    // This compares the objects, not their coordinates. Had the corner not been shared, each get
    // would have created its own point and the two would differ.
    EXPECT_EQ(copy.VertTab3D.get(200, 200), table.VertTab3D.get(200, 200));
}

TEST(GraphCopy, TabEqualToSharesTheTablePoints) {
    Graph source;
    source.GraphType = 6;
    source.NameS = "data";
    source.StepU = 2;
    source.StepV = 3;
    source.Symbol = 4;
    source.ScatterColor = 99;
    source.ColorNum = 2;
    source.ColorG.at(1) = 200;
    source.ExpressZ = "not copied";
    // Only this point exists before the copy. The others in range are created later, which makes
    // the checks on (0, 0) and (2, 3) below meaningful.
    source.VertTab3D.get(1, 1)->y = 4.0f;

    Graph g;
    g.ID = 5;
    g.TabEqualTo(source);
    EXPECT_EQ(g.ID, 5);
    EXPECT_EQ(g.GraphType, 6);
    EXPECT_EQ(g.NameS, "data");
    EXPECT_EQ(g.Symbol, 4);
    EXPECT_EQ(g.ScatterColor, 99);
    EXPECT_EQ(g.ColorG.at(1), 200);
    // A table copy leaves the formula texts out, so this one stays at its empty default.
    EXPECT_TRUE(g.ExpressZ.empty());
    EXPECT_EQ(g.VertTab3D.get(1, 1)->y, 4.0f);

    // The points are shared: a change through one graph shows in the other.
    g.VertTab3D.get(0, 0)->x = 7.0f;
    EXPECT_EQ(source.VertTab3D.get(0, 0)->x, 7.0f);
    // The steps are the highest indices in use, so (2, 3) is the last shared position for steps 2
    // and 3.
    EXPECT_EQ(g.VertTab3D.get(2, 3), source.VertTab3D.get(2, 3));
    // Positions beyond the source's steps are not shared.
    EXPECT_FALSE(g.VertTab3D.holdsPoint(3, 0));
    // Storing another point in one graph leaves the other's position alone.
    g.VertTab3D.set(0, 0, std::make_shared<GraphPoint>());
    EXPECT_EQ(source.VertTab3D.get(0, 0)->x, 7.0f);
}
