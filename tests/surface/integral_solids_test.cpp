// The columns of double integrals and triple-integral regions through the recorder: heights and
// colours of the double-integral columns, both layouts of the triple-integral columns, the order of
// faces, corners and normals, cells left out where a value is missing, and grids smaller than their
// step counts.
#include "surface/integral_solids.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "draw/draw_fixture.h"
#include "expr/globals.h"
#include "surface_test_support.h"

namespace {

using gl::Entry;
using gl::RecordedPrimitive;
using surface_testing::fillGrid;

using Point = std::array<double, 3>;

// Corner k of a column in the order of the normal rows: (i, j), (i, j+1), (i+1, j+1), (i+1, j) of the
// upper level, then the same of the lower level.
constexpr std::array<std::array<int, 4>, 6> kFaceCorners{{
    {7, 3, 2, 6},
    {0, 4, 5, 1},
    {0, 3, 7, 4},
    {2, 1, 5, 6},
    {0, 1, 2, 3},
    {7, 6, 5, 4},
}};

class IntegralSolidsTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        runtime().DocumentKind = 3;
    }

    // A double integral over one grid of (nu x nv) cells with P(i, j) = (j, height(i, j), i).
    static std::shared_ptr<Graph> doubleIntegral(int32_t nu, int32_t nv,
                                                 const std::function<float(int32_t, int32_t)>& height) {
        auto g = std::make_shared<Graph>();
        g->GraphType = 46;
        g->CoordType = 1;
        g->FunForm = 2;
        g->StepU = nu;
        g->StepV = nv;
        g->Show = 3;
        g->Smoothness = 3;
        g->FillStyle = 4;
        g->IntShowBar = true;
        fillGrid(g->Vert3D, nu, nv, [&](int32_t i, int32_t j) {
            return std::array<float, 3>{float(j), height(i, j), float(i)};
        });
        return g;
    }

    // A triple integral of one cell in the given layout: the lower points (x, lower, z) at
    // P(i, j) = (j, lower[k], i) and the upper values upper[k] for the samples
    // S0..S3 = (0, 0), (0, 1), (1, 1), (1, 0) (k = 0..3).
    static std::shared_ptr<Graph> tripleIntegral(int32_t coordType, const std::array<float, 4>& lower,
                                                 const std::array<float, 4>& upper) {
        auto g = std::make_shared<Graph>();
        g->GraphType = 47;
        g->CoordType = coordType;
        g->FunForm = 2;
        g->StepU = 1;
        g->StepV = 1;
        g->Show = 3;
        g->Smoothness = 3;
        g->FillStyle = 4;
        g->IntShowBar = true;
        fillGrid(g->Vert3D, 1, 1, [&](int32_t i, int32_t j) {
            return std::array<float, 3>{float(j), lower[sampleOf(i, j)], float(i)};
        });
        g->UpperGridX.dimension(1, 1);
        g->UpperGridY.dimension(1, 1);
        g->UpperGridZ.dimension(1, 1);
        for (int32_t i = 0; i <= 1; ++i)
            for (int32_t j = 0; j <= 1; ++j) {
                g->UpperGridY.at(i, j) = upper[sampleOf(i, j)];
                // The outer patch, twice as wide as the inner one.
                g->UpperGridX.at(i, j) = 2.0f * float(j);
                g->UpperGridZ.at(i, j) = 2.0f * float(i);
            }
        return g;
    }
    static int sampleOf(int32_t i, int32_t j) { return i == 0 ? (j == 0 ? 0 : 1) : (j == 1 ? 2 : 3); }

    std::vector<RecordedPrimitive> quads() const { return surface_testing::quadsOf(recorder); }

    // Checks the six faces of the column starting at quad `first` against its eight corners, each
    // with its table normal, and every vertex in `color`.
    void expectColumn(const std::vector<RecordedPrimitive>& q, size_t first,
                      const std::array<Point, 8>& corners, const std::array<float, 3>& color) const {
        const std::array<surface::CornerNormal, 8> normals = surface::columnCornerNormals();
        ASSERT_GE(q.size(), first + 6);
        for (size_t f = 0; f < 6; ++f) {
            SCOPED_TRACE("face " + std::to_string(f + 1));
            const RecordedPrimitive& face = q[first + f];
            ASSERT_EQ(face.vertices.size(), 4u);
            for (size_t v = 0; v < 4; ++v) {
                const int k = kFaceCorners[f][v];
                SCOPED_TRACE("corner " + std::to_string(k));
                const auto& vertex = face.vertices[v];
                EXPECT_EQ((Point{vertex.position[0], vertex.position[1], vertex.position[2]}), corners[k]);
                EXPECT_EQ(vertex.normal, (std::array<float, 3>{normals[k].x, normals[k].y, normals[k].z}));
                EXPECT_EQ((std::array<float, 3>{vertex.color[0], vertex.color[1], vertex.color[2]}), color);
            }
        }
    }
};

constexpr std::array<float, 3> kRed{1, 0, 0};
constexpr std::array<float, 3> kGreen{0, 1, 0};

TEST_F(IntegralSolidsTest, CornerNormalsAreTheSignVectorsOverTheirLength) {
    const auto n = surface::columnCornerNormals();
    const float c = 1.0f / std::sqrt(3.0f);
    const std::array<std::array<int, 3>, 8> signs{
        {{-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, 1}, {-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}}};
    for (size_t k = 0; k < 8; ++k) {
        EXPECT_EQ(n[k].x, signs[k][0] * c);
        EXPECT_EQ(n[k].y, signs[k][1] * c);
        EXPECT_EQ(n[k].z, signs[k][2] * c);
    }
    EXPECT_FLOAT_EQ(c, 0.57735026f);
}

// Corner heights at (0, 0), (0, 1), (1, 1), (1, 0) and the column they give.
TEST_F(IntegralSolidsTest, DoubleIntegralColumnStandsBetweenThePlaneAndTheCellHeight) {
    struct Case {
        const char* name;
        std::array<float, 4> heights;
        float lower, upper;
        std::array<float, 3> color;
    };
    const std::vector<Case> cases{
        {"all above", {2, 3, 4, 5}, 0, 2, kRed},        {"all below", {-2, -3, -4, -5}, -2, 0, kGreen},
        {"straddling", {-1, 2, 3, 4}, 0, 4, kRed},      {"highest at zero", {-1, -2, 0, -3}, 0, 0, kGreen},
        {"lowest at zero", {0, 1, 2, 3}, 0, 0, kGreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.clearLog();
        auto g = doubleIntegral(1, 1, [&](int32_t i, int32_t j) { return c.heights[sampleOf(i, j)]; });
        g->Draw();
        const auto q = quads();
        ASSERT_EQ(q.size(), 6u);
        // One colour call for the column, before its first vertex.
        EXPECT_EQ(recorder.count(Entry::Color3f), 1u);
        std::array<Point, 8> corners{};
        const std::array<Point, 4> base{{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}};
        for (int k = 0; k < 4; ++k) {
            corners[k] = {base[k][0], c.upper, base[k][2]};
            corners[k + 4] = {base[k][0], c.lower, base[k][2]};
        }
        expectColumn(q, 0, corners, c.color);
    }
}

TEST_F(IntegralSolidsTest, DoubleIntegralColumnsAreMappedIntoTheScene) {
    auto g = doubleIntegral(1, 1, [](int32_t, int32_t) { return 2.0f; });
    runtime().SceneScale = {2.0f, 4.0f, 0.5f};
    runtime().SceneOffset = {1.0f, -1.0f, 0.25f};
    g->Draw();
    const auto q = quads();
    ASSERT_EQ(q.size(), 6u);
    // Face 6 (lower face) starts at corner 7 = (i+1, j) at level 0, face 5 at corner 0 at level 2.
    EXPECT_EQ(
        (Point{q[5].vertices[0].position[0], q[5].vertices[0].position[1], q[5].vertices[0].position[2]}),
        (Point{0.0f / 2.0f - 1.0f, 0.0f / 4.0f + 1.0f, 1.0f / 0.5f - 0.25f}));
    EXPECT_EQ(
        (Point{q[4].vertices[0].position[0], q[4].vertices[0].position[1], q[4].vertices[0].position[2]}),
        (Point{-1.0, 2.0f / 4.0f + 1.0f, -0.25}));
    EXPECT_EQ(recorder.count(Entry::Vertex3f), 24u);
    EXPECT_EQ(recorder.count(Entry::Normal3f), 24u);
}

TEST_F(IntegralSolidsTest, ColumnsAndSurfaceFollowIntShowBarAndIntShowSur) {
    struct Case {
        bool bar, surface;
        size_t quads;
    };
    // A 2 x 3 grid: 6 columns of 6 quads, 6 mesh cells.
    for (const Case& c :
         std::vector<Case>{{false, false, 0}, {true, false, 36}, {false, true, 6}, {true, true, 42}}) {
        SCOPED_TRACE(std::string("IntShowBar ") + (c.bar ? "on" : "off") + ", IntShowSur " +
                     (c.surface ? "on" : "off"));
        recorder.clearLog();
        auto g = doubleIntegral(2, 3, [](int32_t i, int32_t j) { return float(i + j + 1); });
        g->IntShowBar = c.bar;
        g->IntShowSur = c.surface;
        g->Draw();
        EXPECT_EQ(quads().size(), c.quads);
        if (c.bar && c.surface) {
            // The columns come first, the mesh after them.
            EXPECT_EQ(quads()[35].vertices[0].color, (std::array<float, 4>{1, 0, 0, 1}));
        }
    }
}

TEST_F(IntegralSolidsTest, DoubleIntegralCellWithAnUndefinedCornerGetsNoColumn) {
    // A 3 x 3 grid whose centre point (1, 1) is outside the region: the four cells around it have no
    // column; the rest of the grid has none of its cells there either way.
    for (int coordinate = 0; coordinate < 3; ++coordinate) {
        SCOPED_TRACE("coordinate " + std::to_string(coordinate));
        recorder.clearLog();
        auto g = doubleIntegral(2, 2, [](int32_t, int32_t) { return 1.0f; });
        GraphPoint& centre = g->Vert3D.point(1, 1);
        (coordinate == 0 ? centre.x : coordinate == 1 ? centre.y : centre.z) = UndefinedValue;
        g->Draw();
        EXPECT_EQ(quads().size(), 0u);
    }
    // One corner of a 1 x 3 row: only the cell that holds it is left out.
    recorder.clearLog();
    auto g = doubleIntegral(1, 3, [](int32_t, int32_t) { return 1.0f; });
    g->Vert3D.point(0, 3).y = UndefinedValue;
    g->Draw();
    const auto q = quads();
    ASSERT_EQ(q.size(), 12u);
    EXPECT_EQ(q[0].vertices[1].position[0], 0.0);   // cell (0, 0)
    EXPECT_EQ(q[6].vertices[1].position[0], 1.0);   // cell (0, 1)
    EXPECT_EQ(recorder.count(Entry::Color3f), 2u);  // one per column
}

TEST_F(IntegralSolidsTest, ColumnsReadNoFurtherThanTheGridHolds) {
    // Step counts raised without sampling again: the columns cover what the grids hold. (The step
    // is called alone: the graph's box reads the grids up to the step counts.)
    const auto solids = [this](Graph& g) {
        recorder.clearLog();
        GraphDrawCall call(g, 0);
        surface::SurfaceStepState state(call);
        surface::drawIntegralSolids(state);
        return quads().size();
    };
    auto g = doubleIntegral(2, 2, [](int32_t, int32_t) { return 1.0f; });
    g->StepU = 5;
    g->StepV = 7;
    EXPECT_EQ(solids(*g), 4u * 6u);

    auto t = tripleIntegral(5, {0, 0, 0, 0}, {1, 1, 1, 1});
    t->StepU = 4;
    EXPECT_EQ(solids(*t), 6u);
    // Upper grids smaller than the lower grid, or missing: only the cells all of them cover.
    t->UpperGridZ.dimension(0, 1);
    EXPECT_EQ(solids(*t), 0u);
    t->CoordType = 3;  // the upright layout reads UpperGridY alone
    EXPECT_EQ(solids(*t), 6u);
    t->UpperGridY.clear();
    EXPECT_EQ(solids(*t), 0u);
    Graph unsampled;
    unsampled.GraphType = 47;
    unsampled.CoordType = 5;
    unsampled.StepU = unsampled.StepV = 3;
    unsampled.IntShowBar = true;
    EXPECT_EQ(solids(unsampled), 0u);
}

TEST_F(IntegralSolidsTest, TripleIntegralUprightColumnsSpanTheLowestTopAndTheHighestBottom) {
    // Lower heights 1, 2, 3, 4 (B = 4), upper values 10, 9, 8, 7 (T = 7), in both upright types.
    for (int32_t coordType : {3, 4}) {
        SCOPED_TRACE("CoordType " + std::to_string(coordType));
        recorder.clearLog();
        auto g = tripleIntegral(coordType, {1, 2, 3, 4}, {10, 9, 8, 7});
        g->Draw();
        const auto q = quads();
        ASSERT_EQ(q.size(), 6u);
        EXPECT_EQ(recorder.count(Entry::Color3f), 1u);
        const std::array<Point, 4> base{{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}};
        std::array<Point, 8> corners{};
        for (int k = 0; k < 4; ++k) {
            corners[k] = {base[k][0], 7, base[k][2]};
            corners[k + 4] = {base[k][0], 4, base[k][2]};
        }
        expectColumn(q, 0, corners, kRed);
    }
}

TEST_F(IntegralSolidsTest, TripleIntegralTwoSurfaceColumnsJoinTheInnerAndOuterPatches) {
    auto g = tripleIntegral(5, {1, 2, 3, 4}, {10, 9, 8, 7});
    g->Draw();
    const auto q = quads();
    ASSERT_EQ(q.size(), 6u);
    // Corners 0..3: the inner (lower) points at B = 4; 4..7: the outer points at T = 7.
    const std::array<Point, 4> inner{{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}};
    std::array<Point, 8> corners{};
    for (int k = 0; k < 4; ++k) {
        corners[k] = {inner[k][0], 4, inner[k][2]};
        corners[k + 4] = {2 * inner[k][0], 7, 2 * inner[k][2]};
    }
    expectColumn(q, 0, corners, kRed);
}

TEST_F(IntegralSolidsTest, TripleIntegralColumnWithTheBottomAboveTheTopIsStillDrawnBetweenThem) {
    auto g = tripleIntegral(3, {5, 6, 5, 5}, {2, 3, 3, 3});
    g->Draw();
    const auto q = quads();
    ASSERT_EQ(q.size(), 6u);
    // Face 5 is the top at T = 2, face 6 the bottom at B = 6: the top lies below the bottom.
    for (const auto& v : q[4].vertices) EXPECT_EQ(v.position[1], 2.0);
    for (const auto& v : q[5].vertices) EXPECT_EQ(v.position[1], 6.0);
    EXPECT_GT(q[4].vertices[0].normal[1], 0.0f);
    EXPECT_LT(q[5].vertices[0].normal[1], 0.0f);
}

TEST_F(IntegralSolidsTest, TripleIntegralCellWithAnUndefinedHeightGetsNoColumn) {
    struct Case {
        const char* name;
        int32_t coordType;
        std::function<void(Graph&)> spoil;
        size_t quads;
    };
    const std::vector<Case> cases{
        {"lower height", 3, [](Graph& g) { g.Vert3D.point(1, 0).y = UndefinedValue; }, 0},
        {"lower x", 4, [](Graph& g) { g.Vert3D.point(0, 1).x = UndefinedValue; }, 0},
        {"lower z", 5, [](Graph& g) { g.Vert3D.point(1, 1).z = UndefinedValue; }, 0},
        {"upper value", 3, [](Graph& g) { g.UpperGridY.at(1, 1) = UndefinedValue; }, 0},
        {"upper value (cylindrical)", 4, [](Graph& g) { g.UpperGridY.at(0, 0) = UndefinedValue; }, 0},
        {"outer x", 5, [](Graph& g) { g.UpperGridX.at(0, 1) = UndefinedValue; }, 0},
        {"outer z", 5, [](Graph& g) { g.UpperGridZ.at(1, 0) = UndefinedValue; }, 0},
        {"outer height", 5, [](Graph& g) { g.UpperGridY.at(1, 0) = UndefinedValue; }, 0},
        // The upright layout reads no outer position.
        {"outer x, upright", 3, [](Graph& g) { g.UpperGridX.at(0, 1) = UndefinedValue; }, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.clearLog();
        auto g = tripleIntegral(c.coordType, {1, 1, 1, 1}, {2, 2, 2, 2});
        c.spoil(*g);
        g->Draw();
        EXPECT_EQ(quads().size(), c.quads);
    }
}

TEST_F(IntegralSolidsTest, SampledTripleIntegralRegionsReachTheirBounds) {
    const auto sampled = [&](const char* lower, const char* upper, const char* top) {
        auto g = std::make_shared<Graph>();
        g->GraphType = 47;
        g->CoordType = 3;
        g->FunForm = 2;
        g->IntMin1 = lower;
        g->IntMax1 = upper;
        g->IntMin2 = "0";
        g->IntMax2 = top;
        g->MinV = -1;
        g->MaxV = 1;
        g->MinU = -1;
        g->MaxU = 1;
        g->StepU = g->StepV = 10;
        g->IntShowBar = true;
        g->Show = 3;
        g->Smoothness = 3;
        const bool ok = g->GetPoints();
        for (const auto& m : messages.messages()) ADD_FAILURE() << m.text;
        EXPECT_TRUE(ok);
        recorder.clearLog();
        g->Draw();
        return quads();
    };

    // The square -1 <= x, y <= 1 under z = 1: a column on every one of the 10 x 10 cells, so the
    // solid reaches its four sides.
    auto q = sampled("-1", "1", "1");
    ASSERT_EQ(q.size(), 6u * 100u);
    double lowest = 0, highest = 0;
    for (const auto& face : q)
        for (const auto& v : face.vertices) {
            lowest = std::min({lowest, v.position[0], v.position[2]});
            highest = std::max({highest, v.position[0], v.position[2]});
        }
    EXPECT_DOUBLE_EQ(lowest, -1.0);
    EXPECT_DOUBLE_EQ(highest, 1.0);

    // The unit disc under z = 2 - x^2 - y^2: the columns stay within the closed disc.
    q = sampled("-(1-x^2)^0.5", "(1-x^2)^0.5", "2-x^2-y^2");
    ASSERT_FALSE(q.empty());
    EXPECT_LT(q.size() / 6, 100u);
    for (const auto& face : q)
        for (const auto& v : face.vertices) {
            EXPECT_LE(std::hypot(v.position[0], v.position[2]), 1.0 + 1e-6);
            EXPECT_GE(v.position[1], 0.0);
            EXPECT_LE(v.position[1], 2.0);
        }
}

}  // namespace
