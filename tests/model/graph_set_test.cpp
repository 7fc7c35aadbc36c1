// The graph set: its collection, animation flag, scene box with scales, and drawing of its members.

#include "model/graph_set.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "model/drawers.h"
#include "model/graph.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "model_test_support.h"

using namespace model_test;

namespace {

// A point graph whose box is exactly [0, x] x [0, y] x [0, z] (the point rule), for any non-zero point.
std::shared_ptr<Graph> boxGraph(int32_t id, float x, float y, float z) {
    // The grid holds 2 x 2 points and only point (0, 0) is moved; the other three stay as created.
    // A negative coordinate gives an interval from that value up to 0: the padded-scene test uses
    // y = -1 to get the box side -1..0.
    auto g = std::make_shared<Graph>();
    g->ID = id;
    g->GraphType = 7;
    dimensionWithPoints(g->Vert3D, 1, 1);
    place(g->Vert3D.point(0, 0), x, y, z);
    return g;
}

// A 2D curve through the given samples (its box is widened to the origin).
std::shared_ptr<Graph> curveGraph(int32_t id, std::initializer_list<XYZ> samples) {
    // sampleCurve also sets StepU to 1 and StepV to the sample count minus 1, so callers must not
    // set the steps themselves. Widening to the origin matters for expected values: samples with y
    // 1 and 4 give a y side of 0..4, not 1..4.
    auto g = std::make_shared<Graph>();
    g->ID = id;
    g->GraphType = 0;
    g->CoordType = 1;
    g->FunForm = 2;
    sampleCurve(*g, samples);
    return g;
}

// The runtime settings and the shared objects outlive a test, and GetBox writes its scales into
// the former, so both are reset on either side of each test. The set is a member and is therefore
// constructed before SetUp runs, which makes the reset in TearDown matter for the next test too.
class GraphSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime() = RuntimeSettings{};
        resetSharedObjects();
    }
    void TearDown() override {
        runtime() = RuntimeSettings{};
        resetSharedObjects();
        // The drawer is installed globally, not per set. Left in place, it would still receive
        // calls in a later test that expects Draw to do nothing.
        installGraphDrawer(nullptr);
    }
    GraphSet set;
};

// Stands in for real drawing by noting which graph was asked for and with which number, in call
// order, so a test can check both the order of members and the frame each one got.
struct RecordingDrawer : GraphDrawer {
    struct Call {
        int32_t id;
        int32_t frame;
    };
    std::vector<Call> calls;
    void draw(Graph& graph, int32_t frame) override { calls.push_back({graph.ID, frame}); }
    // Legend calls land in the same list, with minC cut to an integer in the frame slot. A test
    // therefore has to pick a minC that can't be confused with a frame it also expects.
    void drawLegend(Graph& graph, float, float, float, float, float, float, float minC, float, float,
                    float) override {
        calls.push_back({graph.ID, static_cast<int32_t>(minC)});
    }
};

}  // namespace

TEST_F(GraphSetTest, NewSetDefaults) {
    EXPECT_EQ(set.FunSurfs.Count(), 0);
    EXPECT_FALSE(set.Animation());
    EXPECT_EQ(set.ScaleX, 1.0f);
    EXPECT_EQ(set.ScaleZ, 1.0f);
    EXPECT_EQ(set.TransY, 0.0f);
    EXPECT_EQ(set.RotRoll, 0.0f);
    EXPECT_EQ(set.RotYaw, 0.0f);
    EXPECT_TRUE(set.DrawAxis);
    // Fatal on failure, because the next line dereferences the pointer.
    ASSERT_NE(set.Axis, nullptr);
    EXPECT_FALSE(set.Axis->Show);  // a fresh coordinate system of its own
    EXPECT_NE(set.Axis.get(), &SceneAxes());
}

TEST_F(GraphSetTest, CollectionKeepsOrderAndFindsByKey) {
    auto a = boxGraph(1, 1, 1, 1);
    auto b = boxGraph(2, 1, 1, 1);
    auto c = boxGraph(3, 1, 1, 1);
    set.FunSurfs.Add(a, "1");
    set.FunSurfs.Add(b, "2");
    set.FunSurfs.Add(c, "3");
    EXPECT_EQ(set.FunSurfs.Count(), 3);
    // An integer selects by position, counted from 1, while a text selects by key. Item(3) is the
    // last of three members, and 0 and 4 are both out of range.
    EXPECT_EQ(set.FunSurfs.Item(1), a);
    EXPECT_EQ(set.FunSurfs.Item(3), c);
    EXPECT_EQ(set.FunSurfs.Item("2"), b);
    expectSubscriptError([&] { set.FunSurfs.Item(0); });
    expectSubscriptError([&] { set.FunSurfs.Item(4); });
    // An unknown key is reported as an invalid argument, unlike a bad position, which is a
    // subscript error.
    expectModelError([&] { set.FunSurfs.Item("4"); }, model_error::kInvalidArgument);
    // The key is what must be unique, and a refused Add leaves the count at 3.
    expectModelError([&] { set.FunSurfs.Add(a, "1"); }, model_error::kDuplicateKey);
    expectModelError([&] { set.FunSurfs.Add(nullptr, "9"); }, model_error::kInvalidArgument);
    EXPECT_EQ(set.FunSurfs.Count(), 3);

    // Removal closes the gap: c moves from position 3 to position 2 but keeps its key "3".
    // Remove(1) then takes a away by position, so only key "3" is left.
    set.FunSurfs.Remove("2");
    EXPECT_EQ(set.FunSurfs.Item(2), c);
    set.FunSurfs.Remove(1);
    EXPECT_EQ(set.FunSurfs.Count(), 1);
    EXPECT_FALSE(set.FunSurfs.Contains("1"));
    EXPECT_TRUE(set.FunSurfs.Contains("3"));

    // The same graph in two sets is one object: removing it from one leaves it in the other.
    GraphSet other;
    other.FunSurfs.Add(c, "3");
    set.FunSurfs.Remove("3");
    EXPECT_EQ(other.FunSurfs.Item("3"), c);
}

TEST_F(GraphSetTest, AnimationWhenAnyMemberIsAnimated) {
    auto still = boxGraph(1, 1, 1, 1);
    auto moving = boxGraph(2, 1, 1, 1);
    set.FunSurfs.Add(still, "1");
    EXPECT_FALSE(set.Animation());
    set.FunSurfs.Add(moving, "2");
    // The flag is set after the graph was added, so the set has to look at its members when asked
    // and can't settle the answer in Add.
    moving->Animation = true;
    EXPECT_TRUE(set.Animation());
}

TEST_F(GraphSetTest, EmptySetKeepsItsInvertedBoxAndNegativeScales) {
    runtime().DocumentKind = 3;
    auto box = set.GetBox();
    // Floats near 1e9 are 64 apart, so a 0.04 margin can't alter these start values and the exact
    // comparison holds. The range is about -2e9, hence the negative scales below.
    EXPECT_EQ(box->MinX, 1e9f);
    EXPECT_EQ(box->MaxX, -1e9f);
    EXPECT_EQ(box->MinZ, 1e9f);
    EXPECT_LT(runtime().SceneScale.x, 0.0f);
    EXPECT_LT(runtime().SceneScale.y, 0.0f);
    EXPECT_LT(runtime().SceneScale.z, 0.0f);
}

TEST_F(GraphSetTest, ThreeDDocumentIsPaddedAndScaledSquare) {
    runtime().DocumentKind = 3;
    set.FunSurfs.Add(boxGraph(1, 10, 1, 0), "1");
    set.FunSurfs.Add(boxGraph(2, 1, -1, 0), "2");  // union x 0..10, y -1..1, z 0..0
    auto box = set.GetBox();
    EXPECT_FLOAT_EQ(box->MinX, -0.04f);
    EXPECT_FLOAT_EQ(box->MaxX, 10.04f);
    EXPECT_FLOAT_EQ(box->MinY, -1.04f);
    EXPECT_FLOAT_EQ(box->MaxY, 1.04f);
    EXPECT_FLOAT_EQ(box->MinZ, -0.04f);
    EXPECT_FLOAT_EQ(box->MaxZ, 0.04f);
    // Each scale is the padded range divided by 10: 10.08 gives 1.008, 2.08 gives 0.208 and 0.08
    // gives 0.008.
    EXPECT_NEAR(runtime().SceneScale.x, 1.008, 1e-5);
    EXPECT_NEAR(runtime().SceneScale.y, 0.208, 1e-5);
    EXPECT_NEAR(runtime().SceneScale.z, 0.008, 1e-5);
}

TEST_F(GraphSetTest, ScalesByAspectMode) {
    // Square mode expects range / 10 per axis. Custom mode weights each range by its ratio, takes
    // a tenth of the largest, and divides that by the axis's own ratio. With ranges 10, 4, 2 and
    // ratios 1:3:1 the weighted ranges are 10, 12, 2, so 1.2 is divided by 1, 3, 1 to give 1.2,
    // 0.4, 1.2. With 1:1:10 the largest is 20, giving 2, 2, 0.2.
    struct Row {
        const char* name;
        int32_t kind, aspectMode;
        AxisTriple ratios;
        float x, y, z;
    };
    // 2D rows: union x -2..8, y 0..4, z 0..0 (flat z counts as 1). 3D rows: padded ranges 10, 4, 2.
    const Row rows[] = {
        {"2D square", 1, 1, {1, 1, 1}, 1.0f, 0.4f, 0.1f},
        {"2D same scale", 1, 2, {1, 1, 1}, 1.0f, 1.0f, 1.0f},
        {"2D custom 1:1:1", 1, 3, {1, 1, 1}, 1.0f, 1.0f, 1.0f},
        {"2D other mode", 1, 9, {1, 1, 1}, 1.0f, 1.0f, 1.0f},
        {"3D custom 1:3:1", 3, 3, {1, 3, 1}, 1.2f, 0.4f, 1.2f},
        {"3D custom z weighted", 3, 3, {1, 1, 10}, 2.0f, 2.0f, 0.2f},
        {"3D same scale", 3, 2, {1, 1, 1}, 1.0f, 1.0f, 1.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new set per row keeps earlier members out of the union.
        GraphSet scene;
        runtime().DocumentKind = row.kind;
        runtime().AspectMode = row.aspectMode;
        runtime().AspectRatios = row.ratios;
        if (row.kind == 1) {
            scene.FunSurfs.Add(curveGraph(1, {{-2, 1, 0}, {8, 4, 0}}), "1");
        } else {
            // 9.92 x 3.92 x 1.92 plus the 0.04 margins on both sides.
            auto g = std::make_shared<Graph>();
            g->GraphType = 6;
            g->StepU = 1;
            g->StepV = 1;
            // All four table positions are placed, since one left alone would read as a new point
            // at the origin and pull the minimum from 0.04 down to 0.
            for (auto [u, v] : {std::pair{0, 0}, std::pair{0, 1}, std::pair{1, 0}})
                place(*g->VertTab3D.get(u, v), 0.04f, 0.04f, 0.04f);
            place(*g->VertTab3D.get(1, 1), 9.96f, 3.96f, 1.96f);
            scene.FunSurfs.Add(g, "1");
        }
        // Called for its side effect: the scales are stored in the runtime settings, so kind, mode
        // and ratios must be set before this call.
        scene.GetBox();
        EXPECT_NEAR(runtime().SceneScale.x, row.x, 1e-5);
        EXPECT_NEAR(runtime().SceneScale.y, row.y, 1e-5);
        EXPECT_NEAR(runtime().SceneScale.z, row.z, 1e-5);
    }
}

TEST_F(GraphSetTest, ScalesThatCannotBeDrawnBecomeOne) {
    struct Row {
        const char* name;
        int32_t aspectMode;
        AxisTriple ratios;
    };
    // Each row leads towards an unusable quotient: a zero range in the first two, zero ratios as
    // well in the third.
    const Row rows[] = {
        {"square", 1, {1, 1, 1}},
        {"custom", 3, {1, 1, 1}},
        {"custom zero ratios", 3, {0, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        runtime().AspectMode = row.aspectMode;
        runtime().AspectRatios = row.ratios;
        // A 2D scene with every point on x = 0: a zero x range (no margin in 2D documents).
        GraphSet flat;
        flat.FunSurfs.Add(curveGraph(1, {{0, 1, 0}, {0, 3, 0}}), "1");
        flat.GetBox();
        const AxisTriple s = runtime().SceneScale;
        for (float scale : {s.x, s.y, s.z}) {
            EXPECT_TRUE(std::isfinite(scale));
            EXPECT_GT(scale, 0.0f);
        }
    }
    // A clip box with minimum above maximum gives a negative range.
    runtime().AspectMode = 1;
    GraphSet clipped;
    auto g = curveGraph(1, {{0, 0, 0}, {1, 1, 0}});
    g->Clip = true;
    g->ClipMinY = 2;
    g->ClipMaxY = 10;
    g->ClipMinZ = -10;
    g->ClipMaxZ = 10;
    clipped.FunSurfs.Add(g, "1");
    auto box = clipped.GetBox();
    EXPECT_GT(box->MinX, box->MaxX);
    // The replacement works per axis: x falls back to 1 while y keeps its own 0.1. An empty set
    // differs, as it keeps its negative scales.
    EXPECT_EQ(runtime().SceneScale.x, 1.0f);
    EXPECT_NEAR(runtime().SceneScale.y, 0.1f, 1e-6);
    // A member without a box alone in the set: its start values, and drawable scales.
    GraphSet lone;
    auto none = std::make_shared<Graph>();
    none->GraphType = 16;
    lone.FunSurfs.Add(none, "1");
    box = lone.GetBox();
    // This is the start value of a single graph's box, not the 1e9 an empty set reports.
    EXPECT_EQ(box->MinX, 9999999.0f);
    EXPECT_EQ(runtime().SceneScale.x, 1.0f);
}

TEST_F(GraphSetTest, MembersWithoutABoxLeaveTheUnionAlone) {
    set.FunSurfs.Add(curveGraph(1, {{-2, 1, 0}, {8, 4, 0}}), "1");
    auto none = std::make_shared<Graph>();
    none->GraphType = 16;
    set.FunSurfs.Add(none, "2");
    auto box = set.GetBox();
    // The boxless member's start value of 9999999 must not reach the union, which stays at the
    // curve's own -2..8.
    EXPECT_EQ(box->MinX, -2.0f);
    EXPECT_EQ(box->MaxX, 8.0f);
    EXPECT_EQ(box->MaxY, 4.0f);
}

TEST_F(GraphSetTest, AnimatedMembersUseTheRequestedFrame) {
    auto still = boxGraph(1, 1, 1, 1);
    auto moving = std::make_shared<Graph>();
    moving->GraphType = 8;
    moving->Animation = true;
    // The argument is the upper bound, so this makes frames 0 to 3. Only frame 3 is moved away
    // from the origin.
    moving->Anim1D.dimension(3);
    moving->Anim1D.fillWithNewPoints();
    place(moving->Anim1D.point(3), 5, 6, 7);
    set.FunSurfs.Add(still, "1");
    set.FunSurfs.Add(moving, "2");
    // The still member has no frame grid and contributes 0..1 whatever frame is requested; the
    // animated one brings in 5 and 7 from frame 3.
    auto box = set.GetBox(3);
    EXPECT_EQ(box->MaxX, 5.0f);
    EXPECT_EQ(box->MaxZ, 7.0f);
    box = set.GetBox(0);  // frame 0 of the animation is the origin: -1..1
    EXPECT_EQ(box->MaxX, 1.0f);
    EXPECT_EQ(box->MinX, -1.0f);
}

TEST_F(GraphSetTest, DrawCallsEachMemberThroughTheInstalledDrawer) {
    auto still = boxGraph(1, 1, 1, 1);
    auto moving = boxGraph(2, 1, 1, 1);
    moving->Animation = true;
    set.FunSurfs.Add(still, "1");
    set.FunSurfs.Add(moving, "2");

    set.Draw(4);  // no drawer installed: nothing happens
    auto drawer = std::make_shared<RecordingDrawer>();
    installGraphDrawer(drawer);
    set.Draw(4);
    // Fatal on failure, because the entries are indexed below.
    ASSERT_EQ(drawer->calls.size(), 2u);
    EXPECT_EQ(drawer->calls[0].id, 1);
    EXPECT_EQ(drawer->calls[0].frame, 0);  // a still member draws its only frame
    EXPECT_EQ(drawer->calls[1].id, 2);
    EXPECT_EQ(drawer->calls[1].frame, 4);

    // The seventh number is minC, which the recorder stores as the frame, hence the 9 expected
    // below.
    still->DrawLegend(0, 1, 0, 1, 0, 1, 9, 10, 0, 1);
    ASSERT_EQ(drawer->calls.size(), 3u);
    EXPECT_EQ(drawer->calls[2].frame, 9);
}
