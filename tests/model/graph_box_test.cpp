// Graph::GetBox for every family, with small worked cases.

#include <gtest/gtest.h>

#include <cmath>

#include "model/graph.h"
#include "model/shared_objects.h"
#include "model_test_support.h"

using namespace model_test;

namespace {

constexpr float kEmptyMin = 9999999.0f;
constexpr float kEmptyMax = -9999999.0f;

void expectBox(const Box& box, float minX, float maxX, float minY, float maxY, float minZ, float maxZ) {
    EXPECT_FLOAT_EQ(box.MinX, minX);
    EXPECT_FLOAT_EQ(box.MaxX, maxX);
    EXPECT_FLOAT_EQ(box.MinY, minY);
    EXPECT_FLOAT_EQ(box.MaxY, maxY);
    EXPECT_FLOAT_EQ(box.MinZ, minZ);
    EXPECT_FLOAT_EQ(box.MaxZ, maxZ);
}

void expectFields(const Graph& g, float minX, float maxX, float minY, float maxY, float minZ, float maxZ) {
    EXPECT_FLOAT_EQ(g.BoxMinX, minX);
    EXPECT_FLOAT_EQ(g.BoxMaxX, maxX);
    EXPECT_FLOAT_EQ(g.BoxMinY, minY);
    EXPECT_FLOAT_EQ(g.BoxMaxY, maxY);
    EXPECT_FLOAT_EQ(g.BoxMinZ, minZ);
    EXPECT_FLOAT_EQ(g.BoxMaxZ, maxZ);
}

// A 3D grid (0..stepU, 0..stepV) whose node (u, v) lies at (u, height(u, v), v).
template <class Height>
void sampleSurface(Graph& g, int32_t stepU, int32_t stepV, Height height) {
    g.StepU = stepU;
    g.StepV = stepV;
    dimensionWithPoints(g.Vert3D, stepU, stepV);
    for (int32_t u = 0; u <= stepU; ++u)
        for (int32_t v = 0; v <= stepV; ++v) place(g.Vert3D.point(u, v), float(u), height(u, v), float(v));
}

class GraphBoxTest : public ::testing::Test {
protected:
    void SetUp() override { resetSharedObjects(); }
    void TearDown() override { resetSharedObjects(); }
};

}  // namespace

TEST_F(GraphBoxTest, FamilyWithoutACaseKeepsTheStartValues) {
    Graph g;
    g.GraphType = 16;
    expectBox(*g.GetBox(), kEmptyMin, kEmptyMax, kEmptyMin, kEmptyMax, kEmptyMin, kEmptyMax);
}

TEST_F(GraphBoxTest, ExplicitCurveWidensToTheOrigin) {
    // y = x^2 on 1 <= x <= 2.
    Graph g;
    g.GraphType = 0;
    g.CoordType = 1;
    g.FunForm = 2;
    sampleCurve(g, {{1, 1, 0}, {1.5f, 2.25f, 0}, {2, 4, 0}});
    auto box = g.GetBox();
    expectBox(*box, 0, 2, 0, 4, 0, 0);
    expectFields(g, 0, 2, 0, 4, 0, 0);
}

TEST_F(GraphBoxTest, CurveFamiliesByFormAndCoordinates) {
    struct Row {
        const char* name;
        int32_t graphType, coordType, funForm;
        float minX, maxX, minY, maxY, minZ, maxZ;
    };
    // Curve samples: (-1, 3, 0) and (2, -2, 5); range MinU -3..5, MinV 1..2.
    const Row rows[] = {
        {"explicit", 0, 1, 2, -1, 2, -2, 3, 0, 5},
        {"parametric polar", 0, 2, 3, -1, 2, -2, 3, 0, 5},
        {"step plot", 23, 1, 2, -1, 2, -2, 3, 0, 5},
        {"limit", 37, 1, 2, -1, 2, -2, 3, 0, 5},
        {"series", 38, 1, 3, -1, 2, -2, 3, 0, 5},
        // Cartesian implicit and inequality forms: the sampled range, no point read.
        {"implicit", 0, 1, 1, -3, 5, 0, 2, 0, 0},
        {"inequality", 0, 1, 4, -3, 5, 0, 2, 0, 0},
        {"step implicit", 23, 1, 1, -3, 5, 0, 2, 0, 0},
        // No form: nothing read, then widened to the origin; z keeps its start values.
        {"no form", 0, 1, 0, 0, 0, 0, 0, kEmptyMin, kEmptyMax},
        {"implicit, 3D coordinates", 0, 3, 1, 0, 0, 0, 0, kEmptyMin, kEmptyMax},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Graph g;
        g.GraphType = row.graphType;
        g.CoordType = row.coordType;
        g.FunForm = row.funForm;
        g.MinU = -3;
        g.MaxU = 5;
        g.MinV = 1;
        g.MaxV = 2;
        sampleCurve(g, {{-1, 3, 0}, {2, -2, 5}});
        expectBox(*g.GetBox(), row.minX, row.maxX, row.minY, row.maxY, row.minZ, row.maxZ);
    }
}

TEST_F(GraphBoxTest, PolarSectorIsSharedAndReadsNoPoint) {
    Graph g;
    g.GraphType = 0;
    g.CoordType = 2;
    g.FunForm = 4;
    g.MinU = 0.7854f;
    g.MaxU = 2.3562f;
    g.MaxV = 2;
    auto box = g.GetBox();  // Vert3D was never sampled: nothing is read
    EXPECT_NEAR(box->MinX, -1.41422, 1e-4);
    EXPECT_NEAR(box->MaxX, 1.41421, 1e-4);
    EXPECT_FLOAT_EQ(box->MinY, 0.0f);
    EXPECT_FLOAT_EQ(box->MaxY, 2.0f);
    EXPECT_FLOAT_EQ(box->MinZ, 0.0f);
    EXPECT_FLOAT_EQ(box->MaxZ, 0.0f);
    EXPECT_EQ(box, PolarSectorBox());
    auto again = g.GetBox();
    EXPECT_EQ(again, box);
    EXPECT_FLOAT_EQ(again->MaxY, 2.0f);

    // A polar implicit curve animation uses the same sector; clipping does not apply to it.
    Graph animated;
    animated.GraphType = 9;
    animated.CoordType = 2;
    animated.FunForm = 1;
    animated.MinU = 0;
    animated.MaxU = 3.14159265f / 2;
    animated.MaxV = 1;
    animated.Clip = true;
    animated.ClipMaxY = 0.5f;
    auto quarter = animated.GetBox(3);
    EXPECT_EQ(quarter, PolarSectorBox());
    EXPECT_NEAR(quarter->MaxX, 1.0, 1e-6);
    EXPECT_NEAR(quarter->MaxY, 1.0, 1e-6);
    EXPECT_NEAR(box->MaxY, 1.0, 1e-6);  // the first caller's box was overwritten
}

TEST_F(GraphBoxTest, PointRule) {
    Graph g;
    g.GraphType = 7;
    dimensionWithPoints(g.Vert3D, 1, 1);
    expectBox(*g.GetBox(), -1, 1, -1, 1, -1, 1);
    place(g.Vert3D.point(0, 0), 2, 0, -1);
    expectBox(*g.GetBox(), 0, 2, 0, 0, -1, 0);

    Graph animated;
    animated.GraphType = 8;
    animated.Anim1D.dimension(2);
    animated.Anim1D.fillWithNewPoints();
    place(animated.Anim1D.point(2), -3, 4, 1);
    expectBox(*animated.GetBox(2), -3, 0, 0, 4, 0, 1);
    expectBox(*animated.GetBox(0), -1, 1, -1, 1, -1, 1);
}

TEST_F(GraphBoxTest, VectorIsSymmetricAndReturnedThreeLarger) {
    Graph g;
    g.GraphType = 31;
    g.VecBeginX = 1;
    g.VecBeginY = 2;
    g.VecBeginZ = 3;
    g.VecEndX = -4;
    g.VecEndY = 0;
    g.VecEndZ = 5;
    auto box = g.GetBox();
    expectFields(g, -4, 4, -2, 2, -5, 5);
    expectBox(*box, -7, 7, -5, 5, -8, 8);
}

TEST_F(GraphBoxTest, VectorOperationIsFramedByItsOwnVectors) {
    struct Case {
        const char* what;
        int32_t operation;
        float constant;
        float minX, maxX, minY, maxY, minZ, maxZ;
    };
    // Vector 1 (1, 2, 3), vector 2 (-5, 0, 1), scene axes.
    const Case cases[] = {
        {"add", 1, 0, -8, 8, -5, 5, -7, 7},       // sum (-4, 2, 4)
        {"subtract", 2, 0, -9, 9, -5, 5, -6, 6},  // B - A = (-6, -2, -2)
        {"constant 3, vector 2 left out", 3, 3, -6, 6, -9, 9, -12, 12},
        {"scalar product: both vectors", 4, 0, -8, 8, -5, 5, -6, 6},
        {"vector product (2, -16, 10)", 5, 0, -8, 8, -19, 19, -13, 13},
        {"no operation: both vectors", 9, 0, -8, 8, -5, 5, -6, 6},
    };
    for (const Case& c : cases) {
        Graph g;
        g.GraphType = 32;
        g.VecOperation = c.operation;
        g.VecConstant = c.constant;
        g.VecDX = 1, g.VecDY = 2, g.VecDZ = 3;
        g.VecDX2 = -5, g.VecDY2 = 0, g.VecDZ2 = 1;
        g.BoxMinX = 42;
        auto box = g.GetBox();
        SCOPED_TRACE(c.what);
        expectBox(*box, c.minX, c.maxX, c.minY, c.maxY, c.minZ, c.maxZ);
        EXPECT_NE(box, VectorOperationBox());  // the shared box is the drawing's, not read here
        EXPECT_EQ(g.BoxMinX, 42.0f);           // the fields are not touched
    }

    // Two operations shown together each bring their own box into the union.
    Graph small, large;
    small.GraphType = large.GraphType = 32;
    small.VecOperation = large.VecOperation = 1;
    small.VecDX = 1;
    large.VecDZ = 20;
    expectBox(*small.GetBox(), -4, 4, -3, 3, -3, 3);
    expectBox(*large.GetBox(), -3, 3, -3, 3, -23, 23);
    VectorOperationBox()->MaxX = 100;
    expectBox(*small.GetBox(), -4, 4, -3, 3, -3, 3);
}

TEST_F(GraphBoxTest, StripWritesItsSecondRowThreeUnitsDeep) {
    Graph g;
    g.GraphType = 3;
    g.StepV = 2;
    dimensionWithPoints(g.Vert3D, 1, 2);
    for (int32_t i = 0; i <= 2; ++i) place(g.Vert3D.point(0, i), float(i), float(i * i), 0);
    std::shared_ptr<GraphPoint> rowOne = g.Vert3D.at(1, 2);
    expectBox(*g.GetBox(), 0, 2, 0, 4, 0, 3);
    EXPECT_EQ(g.Vert3D.at(1, 2), rowOne);  // the row-1 points keep their identity
    EXPECT_EQ(rowOne->x, 2.0f);
    EXPECT_EQ(rowOne->y, 4.0f);
    EXPECT_EQ(rowOne->z, 3.0f);
    expectBox(*g.GetBox(), 0, 2, 0, 4, 0, 3);  // the same rows and box on a second call
    EXPECT_EQ(rowOne->z, 3.0f);

    // A changed row 0 shows at the next call.
    g.Vert3D.point(0, 2).z = 1;
    expectBox(*g.GetBox(), 0, 2, 0, 4, 0, 4);
}

TEST_F(GraphBoxTest, TablesReadTheirTableAndClampTheirSteps) {
    Graph table2D;
    table2D.GraphType = 4;
    table2D.StepV = 1;
    place(*table2D.VertTab3D.get(0, 0), 1, 2, 0);
    place(*table2D.VertTab3D.get(0, 1), 3, 5, 0);
    expectBox(*table2D.GetBox(), 0, 3, 0, 5, 0, 0);  // widened to the origin

    Graph table25D;
    table25D.GraphType = 5;
    table25D.StepV = 1;
    place(*table25D.VertTab3D.get(0, 0), -1, 2, 0);
    place(*table25D.VertTab3D.get(0, 1), 3, 5, 0);
    expectBox(*table25D.GetBox(), -1, 3, 2, 5, 0, 3);
    EXPECT_EQ(table25D.VertTab3D.get(1, 1)->z, 3.0f);  // the side row was created and written

    Graph table3D;
    table3D.GraphType = 6;
    table3D.StepU = 1;
    table3D.StepV = 1;
    place(*table3D.VertTab3D.get(1, 1), 4, -2, 7);
    expectBox(*table3D.GetBox(), 0, 4, -2, 0, 0, 7);

    // Steps beyond the table (a damaged document) read the table's 201 x 201 positions only.
    for (int32_t graphType : {4, 5, 6}) {
        Graph big;
        big.GraphType = graphType;
        big.StepU = 100000;
        big.StepV = INT32_MAX;
        place(*big.VertTab3D.get(graphType == 6 ? 200 : 0, 200), 9, 9, 9);
        std::shared_ptr<Box> box;
        ASSERT_NO_THROW(box = big.GetBox()) << graphType;
        EXPECT_EQ(box->MaxX, 9.0f) << graphType;
    }
}

TEST_F(GraphBoxTest, SurfacesLowerTheirFloorUnderProjections) {
    Graph g;
    g.GraphType = 2;
    g.FunForm = 2;
    sampleSurface(g, 2, 2, [](int u, int v) { return float(u * v) - 2.0f; });  // y from -2 to 2
    expectBox(*g.GetBox(), 0, 2, -2, 2, 0, 2);
    g.ShowColormap = true;
    expectBox(*g.GetBox(), 0, 2, -5, 2, 0, 2);
    g.ShowColormap = false;
    g.ShowVector = true;
    EXPECT_FLOAT_EQ(g.GetBox()->MinY, -5.0f);

    // A clip box in height bounds the surface's heights: the floor stays 3 below the lowest height
    // the box leaves (ClipMinZ bounds the height, scene y).
    g.CoordType = 3;
    g.Clip = true;
    g.ClipMinX = g.ClipMinY = -10;
    g.ClipMaxX = g.ClipMaxY = g.ClipMaxZ = 10;
    struct Case {
        float clipMinZ, floor;
    };
    for (const Case c : {Case{-10, -5}, Case{-2, -5}, Case{-1, -4}, Case{1.5f, -1.5f}}) {
        g.ClipMinZ = c.clipMinZ;
        EXPECT_FLOAT_EQ(g.GetBox()->MinY, c.floor) << c.clipMinZ;
    }
    g.ShowVector = false;
    EXPECT_FLOAT_EQ(g.GetBox()->MinY, 1.5f);  // no floor: the clip bound itself
}

TEST_F(GraphBoxTest, PointsWithoutAValueTakeNoPart) {
    // Heights 20..23 with the no-value marker 0.12345 in the height of some points: the marker
    // must not pull the floor down to 0.12345 (it squashed a dome to the top of its axis).
    constexpr float kNoValue = 0.12345f;
    auto dome = [](int u, int v) { return (u + v) % 2 == 0 ? 20.0f + float(u) : kNoValue; };
    Graph surface;
    surface.GraphType = 2;
    surface.FunForm = 2;
    sampleSurface(surface, 3, 3, dome);
    // Half the nodes have no value; x and z still span 0..3 through the others.
    expectBox(*surface.GetBox(), 0, 3, 20, 23, 0, 3);
    surface.ShowColormap = true;  // the lowered floor is 3 below the lowest point with a value
    EXPECT_FLOAT_EQ(surface.GetBox()->MinY, 17.0f);

    Graph revolution;
    revolution.GraphType = 21;
    revolution.StepV = 1;
    dimensionWithPoints(revolution.RevolutionGrid, 30, 1);
    for (int32_t j = 0; j <= 30; ++j) {
        place(revolution.RevolutionGrid.point(j, 0), 5, 6, 7);
        place(revolution.RevolutionGrid.point(j, 1), 8, kNoValue, 9);
    }
    expectBox(*revolution.GetBox(), 5, 5, 6, 6, 7, 7);
}

TEST_F(GraphBoxTest, ImplicitSurfaceAddsItsNodesWithoutLowering) {
    Graph g;
    g.GraphType = 2;
    g.FunForm = 1;
    g.ShowContour = true;
    sampleSurface(g, 1, 1, [](int, int) { return 0.0f; });
    g.StepW = 1;
    g.ImplicitGridX.at(1, 1, 1) = 6;
    g.ImplicitGridY.at(0, 1, 1) = -8;
    g.ImplicitGridZ.at(1, 0, 1) = 9;
    expectBox(*g.GetBox(), 0, 6, -8, 0, 0, 9);

    // Node counts beyond the fixed grid read its 101 nodes per axis only.
    g.StepU = g.StepV = 1;
    g.StepW = 5000;
    EXPECT_NO_THROW(g.GetBox());
}

TEST_F(GraphBoxTest, ImplicitSurfaceBoxFollowsEveryChangeOfItsLattice) {
    Graph g;
    g.GraphType = 2;
    g.FunForm = 1;
    sampleSurface(g, 2, 2, [](int, int) { return 0.0f; });
    g.StepW = 2;
    g.ImplicitGridX.at(2, 2, 2) = 4;
    expectBox(*g.GetBox(), 0, 4, 0, 0, 0, 2);

    // A node written between two calls, through the grid or a copy of it.
    g.ImplicitGridY.at(1, 0, 2) = -7;
    expectBox(*g.GetBox(), 0, 4, -7, 0, 0, 2);
    FixedFloatGrid<3> moved = g.ImplicitGridZ;
    moved.at(0, 0, 0) = 11;
    g.ImplicitGridZ = moved;
    expectBox(*g.GetBox(), 0, 4, -7, 0, 0, 11);

    // Fewer nodes in use leave the others out; more bring them back.
    g.StepW = 1;
    expectBox(*g.GetBox(), 0, 2, 0, 0, 0, 11);
    g.StepW = 2;
    expectBox(*g.GetBox(), 0, 4, -7, 0, 0, 11);

    // The lattice adds to the points, whose changes count as before.
    place(g.Vert3D.point(1, 1), -3, 5, 1);
    expectBox(*g.GetBox(), -3, 4, -7, 5, 0, 11);

    // The explicit form reads no lattice.
    g.FunForm = 2;
    expectBox(*g.GetBox(), -3, 2, 0, 5, 0, 2);

    // An animation's box is that of the frame asked for, whatever frame was asked before.
    Graph a;
    a.GraphType = 12;
    a.FunForm = 1;
    a.StepU = a.StepV = a.StepW = 1;
    a.Anim3D.dimension(1, 1, 2);
    a.Anim3D.fillWithNewPoints();
    a.ImplicitFramesX.at(1, 0, 1, 1) = 6;
    expectBox(*a.GetBox(1), 0, 6, 0, 0, 0, 0);
    expectBox(*a.GetBox(0), 0, 0, 0, 0, 0, 0);
    a.ImplicitFramesX.at(1, 0, 1, 0) = -2;
    expectBox(*a.GetBox(0), -2, 0, 0, 0, 0, 0);
    expectBox(*a.GetBox(1), 0, 6, 0, 0, 0, 0);
}

TEST_F(GraphBoxTest, IntegralRegions) {
    Graph dbl;
    dbl.GraphType = 46;
    sampleSurface(dbl, 1, 1, [](int u, int v) { return 2.0f + u + v; });  // positive everywhere
    expectBox(*dbl.GetBox(), 0, 1, 0, 4, 0, 1);

    Graph triple;
    triple.GraphType = 47;
    sampleSurface(triple, 1, 1, [](int, int) { return 1.0f; });
    for (FloatGrid2* grid : {&triple.UpperGridX, &triple.UpperGridY, &triple.UpperGridZ})
        grid->dimension(1, 1);
    triple.UpperGridY.at(1, 1) = 6;
    triple.UpperGridZ.at(0, 1) = -2;
    expectBox(*triple.GetBox(), 0, 1, 0, 6, -2, 1);
}

TEST_F(GraphBoxTest, SpaceCurvesRevolutionExtrusionAndSpecialPlots) {
    Graph curve;
    curve.GraphType = 1;
    curve.StepU = 1;
    curve.SpaceCurvePoints.dimension(1);
    curve.SpaceCurvePoints.fillWithNewPoints();
    place(curve.SpaceCurvePoints.point(1), 1, 2, 3);
    expectBox(*curve.GetBox(), 0, 1, 0, 2, 0, 3);

    Graph revolution;
    revolution.GraphType = 21;
    revolution.StepU = 5;  // the grid has 31 angle steps whatever StepU says
    revolution.StepV = 1;
    dimensionWithPoints(revolution.RevolutionGrid, 30, 1);
    place(revolution.RevolutionGrid.point(30, 1), -4, 1, 1);
    expectBox(*revolution.GetBox(), -4, 0, 0, 1, 0, 1);

    Graph extrusion;
    extrusion.GraphType = 45;
    extrusion.StepV = 0;
    dimensionWithPoints(extrusion.ExtrusionGrid, 30, 0);
    place(extrusion.ExtrusionGrid.point(15, 0), 1, 1, -6);
    expectBox(*extrusion.GetBox(), 0, 1, 0, 1, -6, 0);

    for (int32_t special : {13, 14, 15}) {
        Graph plot;
        plot.GraphType = special;
        plot.FunForm = 7;         // whatever the form
        plot.ShowContour = true;  // no lowered floor for these families
        sampleSurface(plot, 1, 1, [](int u, int) { return float(u); });
        expectBox(*plot.GetBox(), 0, 1, 0, 1, 0, 1);
    }
}

TEST_F(GraphBoxTest, DifferentialEquationReadsGridSlopeEndsAndCurves) {
    Graph g;
    g.GraphType = 36;
    sampleSurface(g, 1, 1, [](int, int) { return 0.0f; });
    g.SlopeEndX.dimension(1, 1);
    g.SlopeEndY.dimension(1, 1);
    g.SlopeEndX.at(1, 1) = 5;
    g.SlopeEndY.at(0, 0) = -7;
    g.ODEInitNum = 2;
    g.ODECurvePoints.dimension(kODECurveUpper, 2);
    for (int32_t m = 0; m < 2; ++m)
        for (int32_t s = 0; s <= kODECurveUpper; ++s)
            g.ODECurvePoints.at(s, m) = std::make_shared<GraphPoint>();
    place(g.ODECurvePoints.point(40, 1), 1, 1, 12);
    // Column ODEInitNum has no point and is never read.
    expectBox(*g.GetBox(), 0, 5, -7, 1, 0, 12);
}

TEST_F(GraphBoxTest, AnimatedFamiliesPickTheirFrame) {
    Graph curve;
    curve.GraphType = 9;
    curve.FunForm = 2;
    curve.StepV = 1;
    dimensionWithPoints(curve.Anim2D, 1, 2);
    place(curve.Anim2D.point(1, 2), 3, -3, 0);
    expectBox(*curve.GetBox(2), 0, 3, -3, 0, 0, 0);
    expectBox(*curve.GetBox(0), 0, 0, 0, 0, 0, 0);

    Graph strip;
    strip.GraphType = 10;
    strip.StepV = 1;
    strip.StripFrames.dimension(1, 1, 2);
    strip.StripFrames.fillWithNewPoints();
    place(strip.StripFrames.point(0, 1, 1), 2, 2, 1);
    expectBox(*strip.GetBox(1), 0, 2, 0, 2, 0, 4);
    EXPECT_EQ(strip.StripFrames.point(1, 1, 1).z, 4.0f);
    EXPECT_EQ(strip.StripFrames.point(1, 1, 2).z, 0.0f);  // only the requested frame is written

    Graph spaceCurve;
    spaceCurve.GraphType = 11;
    spaceCurve.StepU = 1;
    dimensionWithPoints(spaceCurve.SpaceCurveFrames, 1, 2);
    place(spaceCurve.SpaceCurveFrames.point(0, 1), -1, -1, -1);
    expectBox(*spaceCurve.GetBox(1), -1, 0, -1, 0, -1, 0);

    Graph surface;
    surface.GraphType = 12;
    surface.FunForm = 1;
    surface.StepU = surface.StepV = surface.StepW = 1;
    surface.Anim3D.dimension(1, 1, 12);
    surface.Anim3D.fillWithNewPoints();
    surface.ImplicitFramesY.at(1, 1, 1, 2) = 8;
    expectBox(*surface.GetBox(2), 0, 0, 0, 8, 0, 0);
    expectBox(*surface.GetBox(1), 0, 0, 0, 0, 0, 0);
    // The implicit value grids hold frames 0..10; an animation of more frames keeps no surface in
    // the later ones, and their box is that of their points.
    surface.ImplicitFramesZ.at(1, 1, 1, 10) = -5;
    place(surface.Anim3D.point(1, 0, 12), 2, 3, 4);
    expectBox(*surface.GetBox(10), 0, 0, 0, 0, -5, 0);
    expectBox(*surface.GetBox(11), 0, 0, 0, 0, 0, 0);
    expectBox(*surface.GetBox(12), 0, 2, 0, 3, 0, 4);
    expectSubscriptError([&] { surface.GetBox(13); });  // beyond the sampled frames
}

TEST_F(GraphBoxTest, Overlays) {
    Graph g;
    g.GraphType = 0;
    g.FunForm = 2;
    sampleCurve(g, {{1, 5, 0}, {2, 6, 0}});
    g.ShowInverse = true;
    expectBox(*g.GetBox(), 0, 6, 0, 6, 0, 0);

    g.ShowInverse = false;
    g.ShowJO = true;
    dimensionWithPoints(g.MirrorCurvePoints, 1, 1);
    place(g.MirrorCurvePoints.point(0, 1), -2, -1, 50);  // z is not widened
    g.ShowDev = true;
    dimensionWithPoints(g.FirstDerivativePoints, 1, 1);
    place(g.FirstDerivativePoints.point(0, 0), 1, 9, -50);
    expectBox(*g.GetBox(), -2, 2, -1, 9, 0, 0);

    // The overlays belong to 2D curves only.
    g.GraphType = 23;
    expectBox(*g.GetBox(), 0, 2, 0, 6, 0, 0);
}

TEST_F(GraphBoxTest, CurveIntersectionReadsBothCurves) {
    Graph g;
    g.GraphType = 20;
    g.FunForm = 2;
    sampleCurve(g, {{1, 1, 0}, {2, 2, 0}});
    dimensionWithPoints(g.SecondCurvePoints, 1, 1);
    place(g.SecondCurvePoints.point(0, 1), 2, -3, 0);
    expectBox(*g.GetBox(), 0, 2, -3, 2, 0, 0);
}

TEST_F(GraphBoxTest, ClippingPullsBoundsInside) {
    Graph g;
    g.GraphType = 0;
    g.CoordType = 1;
    g.FunForm = 2;
    g.Clip = true;
    g.ClipMinY = -2;
    g.ClipMaxY = 10;
    g.ClipMinZ = -100;
    g.ClipMaxZ = 100;
    g.ClipMinX = -1;
    g.ClipMaxX = 1;
    sampleCurve(g, {{-5, 0, 0}, {5, 1, 0}});
    expectBox(*g.GetBox(), -2, 5, 0, 1, 0, 0);

    // A clip range beside the samples leaves minimum above maximum, and is returned so.
    g.ClipMinY = 2;
    sampleCurve(g, {{0, 0, 0}, {1, 1, 0}});
    auto box = g.GetBox();
    EXPECT_FLOAT_EQ(box->MinX, 2.0f);
    EXPECT_FLOAT_EQ(box->MaxX, 1.0f);

    // Polar and spherical graphs, and families outside the list, are not clipped.
    g.CoordType = 2;
    EXPECT_FLOAT_EQ(g.GetBox()->MinX, 0.0f);
    g.CoordType = 1;
    g.GraphType = 23;
    EXPECT_FLOAT_EQ(g.GetBox()->MinX, 0.0f);
}

TEST_F(GraphBoxTest, UnsampledArraysRaiseInsteadOfReading) {
    for (int32_t graphType : {0, 1, 2, 3, 7, 8, 9, 10, 11, 12, 13, 20, 21, 36, 45, 46, 47}) {
        Graph g;
        g.GraphType = graphType;
        g.CoordType = 1;
        g.FunForm = 2;
        EXPECT_THROW(g.GetBox(), ModelError) << graphType;
    }
    // Frame grids dimensioned without points (animation flag clear when sampled).
    Graph g;
    g.GraphType = 8;
    g.Anim1D.dimension(3);
    expectModelError([&] { g.GetBox(1); }, model_error::kMissingObject);
}
