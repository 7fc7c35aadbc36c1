// Surfaces and the plots that share their grid: explicit, parametric and implicit forms in each
// coordinate system, partial-derivative grids, the view-volume test and the implicit grid limits;
// and surface animations.

#include <cmath>

#include "space_sampling_support.h"

namespace {

using SurfaceTest = SpaceSamplingTest;

// Samples surfaces and surface animations on a grid whose first index follows u and second follows
// v, with the frame as last index when animated. Explicit and parametric forms store points in
// Vert3D or Anim3D, with v in x, the height in y and u in z for the Cartesian explicit case.
// Implicit forms leave those points unwritten and fill separate grids with node coordinates and
// formula values, indexed by u, v and w. Counts are lowered before the arrays are sized, so a test
// must read StepU and its companions again after GetPoints.
TEST_F(SurfaceTest, ExplicitCartesianGridIsTheSameForEverySurfaceFamily) {
    for (int32_t type : {2, 13, 14, 15}) {
        SCOPED_TRACE(type);
        auto g = graph(type, 3, 2, "x", "y", "x+y");
        ranges(*g, 0, 1, 2, 0, 3, 3);
        ASSERT_TRUE(sample(*g));
        ASSERT_EQ(g->Vert3D.upperBound(0), 2);
        for (int i = 0; i <= 2; ++i)
            for (int j = 0; j <= 3; ++j)
                expectPoint(g->Vert3D.point(i, j), {float(j), 0.5f * i + j, 0.5f * i});
    }
}

TEST_F(SurfaceTest, CylindricalAndSphericalNodes) {
    auto g = graph(2, 4, 2, "a", "r", "1");
    ranges(*g, 0, 1.5707964f, 1, 1, 2, 1);
    ASSERT_TRUE(sample(*g));
    expectPoint(g->Vert3D.point(0, 1), {0, 1, 2});  // angle 0 lies on the mathematical x axis
    expectPoint(g->Vert3D.point(1, 1), {2, 1, 0});

    g = graph(2, 5, 3, "u", "v", "3");  // parametric spherical: azimuth u, angle v, radius 3
    ranges(*g, 0, 2, 2, 0, 1, 1);
    ASSERT_TRUE(sample(*g));
    for (int i = 0; i <= 2; ++i) expectPoint(g->Vert3D.point(i, 0), {0, 3, 0});  // on the vertical axis
    // The stored order is r sin(v) sin(u), r cos(v), r sin(v) cos(u), with v measured from the
    // vertical axis. This is why v = 0 collapses a whole row of azimuths to one point.
    expectPoint(g->Vert3D.point(1, 1), {3 * std::sin(1.0f) * std::sin(1.0f), 3 * std::cos(1.0f),
                                        3 * std::sin(1.0f) * std::cos(1.0f)});

    g = graph(2, 1, 2, "x", "y", "x");  // no surface in 2D coordinates
    ASSERT_TRUE(sample(*g));
    expectPoint(g->Vert3D.point(1, 1), {0, 0, 0});
}

TEST_F(SurfaceTest, PartialDerivativeGridsOfExplicitCartesianSurfaces) {
    auto g = graph(2, 3, 2, "x", "y", "x^2*y");
    ranges(*g, 1, 2, 1, 3, 4, 1);
    g->ShowSurPX = g->ShowSurPY = true;
    ASSERT_TRUE(sample(*g));
    // Node (1, 0) is x = 2, y = 3. The derivative 2xy = 12 takes the place of the height, while
    // the other two coordinates stay those of the surface node.
    expectPoint(g->PartialXGrid.point(1, 0), {3, 2 * 2 * 3, 2});
    expectPoint(g->PartialYGrid.point(1, 1), {4, 4, 2});

    g = graph(2, 3, 3, "u", "v", "u+1");
    g->ShowSurPX = true;
    ASSERT_TRUE(sample(*g));
    // Derivative grids are filled for explicit surfaces; for this parametric one the request is
    // accepted, yet the points stay at the origin.
    expectPoint(g->PartialXGrid.point(1, 1), {0, 0, 0});
}

TEST_F(SurfaceTest, ViewVolumeKeepsLimitsAndCutsBeyond) {
    runtime().ViewVolume.MaxZ = 2;
    auto g = graph(2, 3, 2, "x", "y", "x+y");
    ranges(*g, 0, 2, 2, 0, 1, 1);
    ASSERT_TRUE(sample(*g));
    // MaxZ limits the mathematical z, which is stored in y. Node (1, 1) has height 1 + 1 = 2 and
    // node (2, 1) has 3.
    expectPoint(g->Vert3D.point(1, 1), {1, 2, 1});          // on the limit: kept
    expectPoint(g->Vert3D.point(2, 1), {1, undefined, 2});  // beyond it: undefined
}

TEST_F(SurfaceTest, ImplicitSurfaceFillsTheValueGrids) {
    runtime().ViewVolume.MinX = 1;
    runtime().ViewVolume.MaxX = 5;
    auto g = graph(2, 3, 1, "x^2+y^2+z^2-1", "", "");
    ranges(*g, -1, 1, 2, -1, 1, 2);
    g->MinW = 0;
    g->MaxW = 2;
    g->StepW = 2;
    ASSERT_TRUE(sample(*g));
    for (int i = 0; i <= 2; ++i)
        for (int j = 0; j <= 2; ++j)
            for (int k = 0; k <= 2; ++k) {
                const float u = i - 1.0f, v = j - 1.0f, w = float(k);
                EXPECT_FLOAT_EQ(g->ImplicitGridValue.value(i, j, k), u * u + v * v + w * w - 1);
                EXPECT_FLOAT_EQ(g->ImplicitGridX.value(i, j, k), v);
                EXPECT_FLOAT_EQ(g->ImplicitGridY.value(i, j, k), w);
                // The implicit grids are not cut by the view volume: u = -1 is kept although the x
                // limits are 1 to 5.
                EXPECT_FLOAT_EQ(g->ImplicitGridZ.value(i, j, k), u);
            }
    // Vert3D still passes through the view-volume test, and the mathematical x is stored in z, so
    // that is the coordinate lost.
    expectPoint(g->Vert3D.point(1, 1), {0, 0, undefined});  // not written; x limits exclude 0
    EXPECT_TRUE(messages.messages().empty());

    g = graph(2, 4, 1, "r-a", "", "");  // cylindrical: node (a, r, z) at (r cos a, r sin a, z)
    ranges(*g, 0, 1.5707964f, 1, 1, 2, 1);
    g->MaxW = 3;
    g->StepW = 1;
    ASSERT_TRUE(sample(*g));
    // Node (1, 1, 1) has a = pi/2, r = 2 and height 3, so r sin a = 2 goes to the X grid and r cos
    // a = 0 to the Z grid. The tolerance absorbs the rounded pi.
    EXPECT_NEAR(g->ImplicitGridX.value(1, 1, 1), 2, 1e-6);
    EXPECT_NEAR(g->ImplicitGridZ.value(1, 1, 1), 0, 1e-6);
    EXPECT_FLOAT_EQ(g->ImplicitGridY.value(1, 1, 1), 3);
}

TEST_F(SurfaceTest, ImplicitGridsHoldTheSampledNodesOnly) {
    auto g = graph(2, 3, 1, "x^2+y^2+z^2-1", "", "");
    ranges(*g, -1, 1, 20, -1, 1, 20);
    g->MinW = -1;
    g->MaxW = 1;
    g->StepW = 20;
    ASSERT_TRUE(sample(*g));
    // Twenty steps have 21 nodes per axis, and the storage must match that exactly instead of the
    // largest grid allowed.
    for (const FixedFloatGrid<3>* grid :
         {&g->ImplicitGridX, &g->ImplicitGridY, &g->ImplicitGridZ, &g->ImplicitGridValue})
        EXPECT_EQ(grid->storedValues(), 21u * 21u * 21u);
    EXPECT_FLOAT_EQ(g->ImplicitGridValue.value(20, 20, 20), 2.0f);
    // An index past the sampled nodes reads as 0 and does not fail.
    EXPECT_EQ(g->ImplicitGridValue.value(21, 0, 0), 0.0f);

    // Sampled again on fewer steps: the grids shrink and hold the new nodes.
    g->StepU = g->StepV = g->StepW = 2;
    ASSERT_TRUE(sample(*g));
    EXPECT_EQ(g->ImplicitGridValue.storedValues(), 27u);
    EXPECT_FLOAT_EQ(g->ImplicitGridValue.value(2, 2, 2), 2.0f);
    // With two steps per axis the middle node is the origin, where the formula gives -1; the
    // corner (1, 1, 1) gives 3 - 1 = 2.
    EXPECT_FLOAT_EQ(g->ImplicitGridValue.value(1, 1, 1), -1.0f);

    runtime().AnimationFrameCount = 2;
    auto a = graph(12, 3, 1, "x+y+z+t", "", "");
    ranges(*a, 0, 1, 4, 0, 1, 3);
    a->StepW = 5;
    a->Animation = true;
    ASSERT_TRUE(sample(*a));
    // Steps 4, 3 and 5 and two frame steps give 5 * 4 * 6 nodes in 3 frames, 360 values.
    EXPECT_EQ(a->ImplicitFramesValue.storedValues(), 5u * 4u * 6u * 3u);
}

TEST_F(SurfaceTest, ImplicitCountsBeyondTheGridsAreLowered) {
    auto g = graph(2, 3, 1, "x+y+z", "", "");
    ranges(*g, 0, 150, 150, 0, 1, 1);
    g->MaxW = 1;
    g->StepW = 0;
    ASSERT_TRUE(sample(*g));
    EXPECT_EQ(g->StepU, 100);
    // A zero count is raised to 1 without a message, so the single warning below belongs to StepU.
    EXPECT_EQ(g->StepW, 1);
    EXPECT_EQ(g->Vert3D.upperBound(0), 100);
    // The step width is worked out from the lowered count: 150 / 100 = 1.5, and 100 * 1.5 reaches
    // the end of the range.
    EXPECT_FLOAT_EQ(g->ImplicitGridZ.value(100, 0, 0), 150.0f);  // still spans the whole range
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].title, "警告");
    EXPECT_EQ(messages.messages()[0].text, "u 方向步数 150 超出允许的范围，已改为 100。");
}

TEST_F(SurfaceTest, SurfaceAnimationExplicitAndParametricFrames) {
    runtime().AnimationFrameCount = 2;
    auto g = graph(12, 3, 2, "", "", "sin(x+t)*y");
    ranges(*g, 0, 1, 1, 0, 2, 2);
    g->Animation = true;
    g->MaxT = 1;
    ASSERT_TRUE(sample(*g));
    for (int i = 0; i <= 1; ++i)
        for (int j = 0; j <= 2; ++j)
            for (int k = 0; k <= 2; ++k) {
                const float u = float(i), v = float(j), t = 0.5f * k;
                expectPoint(g->Anim3D.point(i, j, k), {v, std::sin(u + t) * v, u});
            }

    g = graph(12, 4, 2, "", "", "1");
    ranges(*g, 0, 1, 1, 0, 2, 2);
    g->Animation = true;
    ASSERT_TRUE(sample(*g));
    // With ExpressX and ExpressY empty, u serves as the angle and v as the radius. Angle 0, radius
    // 2 and height 1 give {0, 1, 2}.
    expectPoint(g->Anim3D.point(0, 2, 1), {0, 1, 2});

    g = graph(12, 5, 2, "", "", "4");
    ranges(*g, 0, 3, 3, 0, 1, 1);
    g->Animation = true;
    ASSERT_TRUE(sample(*g));
    // v = 0 is the vertical axis, so radius 4 puts the point at height 4 for each azimuth.
    for (int i = 0; i <= 3; ++i) expectPoint(g->Anim3D.point(i, 0, 2), {0, 4, 0});

    g = graph(12, 3, 3, "u", "v", "t");
    g->Animation = true;
    g->MaxT = 1;
    ASSERT_TRUE(sample(*g));
    for (int k = 0; k <= 2; ++k) EXPECT_FLOAT_EQ(g->Anim3D.point(1, 1, k).y, 0.5f * k);
}

TEST_F(SurfaceTest, ImplicitSurfaceAnimationFramesAndTheirLimits) {
    runtime().AnimationFrameCount = 2;
    auto g = graph(12, 3, 1, "x^2+y^2+z^2-t^2", "", "");
    ranges(*g, 0, 2, 2, 0, 2, 2);
    g->MaxW = 2;
    g->StepW = 2;
    g->Animation = true;
    g->MaxT = 2;
    ASSERT_TRUE(sample(*g));
    for (int k = 0; k <= 2; ++k)
        EXPECT_FLOAT_EQ(g->ImplicitFramesValue.value(1, 2, 1, k), 1 + 4 + 1 - float(k * k));
    EXPECT_FLOAT_EQ(g->ImplicitFramesX.value(1, 2, 0, 1), 2);
    EXPECT_FLOAT_EQ(g->ImplicitFramesZ.value(1, 2, 0, 1), 1);
    expectPoint(g->Anim3D.point(1, 1, 1), {0, 0, 0});

    // Cylindrical implicit animations are not sampled.
    auto c = graph(12, 4, 1, "r", "", "");
    c->StepW = 1;
    c->Animation = true;
    ASSERT_TRUE(sample(*c));
    // GetPoints succeeds even so; code that reads the frames has to check allocated() and cannot
    // rely on the result alone.
    EXPECT_FALSE(c->ImplicitFramesValue.allocated());

    // More than 10 frames or 50 steps: the frames and nodes the grids hold, and one warning.
    runtime().AnimationFrameCount = 12;
    g = graph(12, 3, 1, "t", "", "");
    ranges(*g, 0, 60, 60, 0, 1, 1);
    g->StepW = 1;
    g->Animation = true;
    g->MaxT = 12;
    ASSERT_TRUE(sample(*g));
    EXPECT_EQ(g->StepU, 50);
    EXPECT_EQ(g->Anim3D.upperBound(0), 50);
    // The two limits act differently: StepU itself is lowered to 50, while Anim3D keeps all 12
    // frame steps and just the implicit grids end at frame 10.
    EXPECT_EQ(g->Anim3D.upperBound(2), 12);
    // Time still advances by 12 / 12 = 1 per frame, so frame 10 holds t = 10; the range is not
    // squeezed into the frames that are kept.
    EXPECT_FLOAT_EQ(g->ImplicitFramesValue.value(50, 1, 1, 10), 10);
    // In contrast u is spread over the lowered count: 60 / 50 = 1.2 per step, and node 50 lies at
    // 60.
    EXPECT_FLOAT_EQ(g->ImplicitFramesZ.value(50, 1, 1, 10), 60);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_NE(messages.messages()[0].text.find("动画步数 12"), std::string::npos);
    // Every frame of the animation has a box, so it can be framed and shown as a whole.
    for (int32_t k = 0; k <= 12; ++k) EXPECT_NO_THROW(g->GetBox(k)) << "frame " << k;
}

}  // namespace
