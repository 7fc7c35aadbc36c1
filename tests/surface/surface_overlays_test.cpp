// The overlays of a surface through the recorder: tangent planes and normal lines at the listed
// points, the colour-map projection, contour lines (spacing, holes, long grids) and slope arrows,
// their order and the switches they leave.
#include "surface/surface_overlays.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "draw/draw_fixture.h"
#include "expr/globals.h"
#include "model/colormap.h"
#include "sampling/contour.h"
#include "surface_test_support.h"

namespace {

using gl::Entry;
using gl::RecordedPrimitive;
using surface_testing::fillGrid;
using surface_testing::flatGrid;
using surface_testing::surfaceGraph;

constexpr int32_t kPlaneBlue = 0xFF0000;    // tangent planes
constexpr int32_t kNormalGreen = 0x00FF00;  // normal lines

class SurfaceOverlayTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        runtime().DocumentKind = 3;
        surface::surfaceSteps() = {};
        surface::surfaceSteps().overlays = surface::drawOverlays;
        gl::Enable(GL_LIGHTING);
    }
    void TearDown() override {
        surface::surfaceSteps() = {};
        DrawTest::TearDown();
    }

    // A surface whose z formula is `formula`, drawn over a small flat mesh in red.
    static std::shared_ptr<Graph> formulaSurface(const std::string& formula) {
        auto g = surfaceGraph(2, 2, flatGrid);
        g->ExpressZ = formula;
        g->SecondColor = 0x0000FF;
        return g;
    }
    static void listTangents(Graph& g, const std::vector<std::array<float, 2>>& points) {
        g.ShowTangent = true;
        g.TangentNum = static_cast<int32_t>(points.size());
        for (size_t k = 0; k < points.size(); ++k) {
            g.TangentX.at(static_cast<int32_t>(k) + 1) = points[k][0];
            g.TangentY.at(static_cast<int32_t>(k) + 1) = points[k][1];
        }
    }
    static void listNormals(Graph& g, const std::vector<std::array<float, 2>>& points) {
        g.ShowNormal = true;
        g.NormalNum = static_cast<int32_t>(points.size());
        for (size_t k = 0; k < points.size(); ++k) {
            g.NormalX.at(static_cast<int32_t>(k) + 1) = points[k][0];
            g.NormalY.at(static_cast<int32_t>(k) + 1) = points[k][1];
        }
    }

    // The pieces of the primitives of a mode (quads of 4 vertices, lines of 2, triangles of 3;
    // GL_TRIANGLES also takes the fans, each triangle (c(k), c(k + 1), centre)) whose every vertex
    // lies at the scene height y.
    std::vector<RecordedPrimitive> atHeight(GLenum mode, double y) const {
        const size_t size = mode == GL_QUADS ? 4 : mode == GL_LINES ? 2 : 3;
        std::vector<RecordedPrimitive> pieces;
        for (const RecordedPrimitive& p : recorder.primitives()) {
            if (p.mode == mode) {
                for (size_t k = 0; k + size <= p.vertices.size(); k += size)
                    pieces.push_back({mode, {p.vertices.begin() + k, p.vertices.begin() + k + size}});
            } else if (mode == GL_TRIANGLES && p.mode == GL_TRIANGLE_FAN) {
                for (size_t k = 1; k + 1 < p.vertices.size(); ++k)
                    pieces.push_back({mode, {p.vertices[k], p.vertices[k + 1], p.vertices[0]}});
            }
        }
        std::vector<RecordedPrimitive> out;
        for (const RecordedPrimitive& p : pieces) {
            if (std::all_of(p.vertices.begin(), p.vertices.end(),
                            [&](const gl::RecordedVertex& v) { return std::fabs(v.position[1] - y) < 1e-5; }))
                out.push_back(p);
        }
        return out;
    }
    static std::array<double, 3> position(const gl::RecordedVertex& v) {
        return {v.position[0], v.position[1], v.position[2]};
    }
    static std::array<double, 3> color(const gl::RecordedVertex& v) {
        return {v.color[0], v.color[1], v.color[2]};
    }
};

void expectNear(const std::array<double, 3>& actual, const std::array<double, 3>& expected, double tolerance,
                const std::string& what) {
    SCOPED_TRACE(what);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(actual[k], expected[k], tolerance) << "coordinate " << k;
}

// ---- Tangent planes and normal lines ----------------------------------------------------------------

TEST_F(SurfaceOverlayTest, ParaboloidTangentSquaresAndNormalLinesSitOnTheSurface) {
    auto g = formulaSurface("x^2+y^2");
    listTangents(*g, {{0, 0}, {1, 2}});
    listNormals(*g, {{0, 0}, {1, 2}});
    g->Draw();

    // Mathematical (x, y, z) is sent as scene (y, z, x).
    const auto planes = primitives(GL_QUADS, kPlaneBlue);
    ASSERT_EQ(planes.size(), 2u);
    ASSERT_EQ(planes[0].vertices.size(), 4u);
    // At the origin: flat at height 0 from (-0.5, -0.5) to (0.5, 0.5).
    const std::array<std::array<double, 3>, 4> flat{
        {{-0.5, 0, -0.5}, {0.5, 0, -0.5}, {0.5, 0, 0.5}, {-0.5, 0, 0.5}}};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(position(planes[0].vertices[k]), flat[k]) << k;
    // At (1, 2): z = 5, p = 2, q = 4; the corner (0.5, 1.5) lies at 5 - 0.5 * 4 - 0.5 * 2 = 2.
    const std::array<std::array<double, 3>, 4> tilted{
        {{1.5, 2, 0.5}, {2.5, 6, 0.5}, {2.5, 8, 1.5}, {1.5, 4, 1.5}}};
    for (int k = 0; k < 4; ++k) expectNear(position(planes[1].vertices[k]), tilted[k], 1e-5, "tilted corner");
    // The squares send no normal of their own: they take the mesh's last one.
    EXPECT_EQ(planes[1].vertices[0].normal, (std::array<float, 3>{0, 1, 0}));

    const auto lines = primitives(GL_LINES, kNormalGreen);
    ASSERT_EQ(lines.size(), 2u);
    // Straight up through the origin from -0.5 to 0.5.
    EXPECT_EQ(position(lines[0].vertices[0]), (std::array<double, 3>{0, -0.5, 0}));
    EXPECT_EQ(position(lines[0].vertices[1]), (std::array<double, 3>{0, 0.5, 0}));
    // On the slope the line follows (p, q, -1) and is longer than 1: sqrt(4 + 16 + 1).
    expectNear(position(lines[1].vertices[0]), {4, 4.5, 2}, 1e-5, "first end");
    expectNear(position(lines[1].vertices[1]), {0, 5.5, 0}, 1e-5, "second end");
    double length = 0;
    for (int k = 0; k < 3; ++k)
        length += std::pow(lines[1].vertices[0].position[k] - lines[1].vertices[1].position[k], 2);
    EXPECT_NEAR(std::sqrt(length), std::sqrt(21.0), 1e-5);
    EXPECT_EQ(recorder.lineWidth(), 2.0f);
}

TEST_F(SurfaceOverlayTest, PointsWithoutAHeightOrASlopeAreSkippedOneByOne) {
    struct Case {
        const char* formula;
        std::vector<std::array<float, 2>> points;
        std::vector<float> drawnAtX;  // the x of the points that get a plane and a line
    };
    const std::vector<Case> cases{
        {"sqr(x)+y", {{-1, 0}, {1, 0}, {4, 1}}, {1, 4}},  // no height at x = -1
        {"sqr(x^2+y^2)", {{0, 0}, {3, 4}}, {3}},          // the evaluator's square root has no value at 0
        {"(x^2+y^2)^0.5", {{0, 0}, {3, 4}}, {3}},         // height 0 but no slope at the cone's tip
        {"asin(x)+y", {{0, 0}, {1, 0}}, {0}},             // height pi/2 but no slope at x = 1
        {"log(x*y)", {{1, 1}, {-1, 1}, {2, 3}}, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        recorder.clearLog();
        auto g = formulaSurface(c.formula);
        listTangents(*g, c.points);
        listNormals(*g, c.points);
        g->Draw();
        const auto planes = primitives(GL_QUADS, kPlaneBlue);
        const auto lines = primitives(GL_LINES, kNormalGreen);
        ASSERT_EQ(planes.size(), c.drawnAtX.size());
        ASSERT_EQ(lines.size(), c.drawnAtX.size());
        for (size_t k = 0; k < c.drawnAtX.size(); ++k) {
            // The square's centre lies at the point's x (scene z).
            double centre = 0;
            for (const auto& v : planes[k].vertices) centre += v.position[2] / 4;
            EXPECT_NEAR(centre, c.drawnAtX[k], 1e-5);
            for (const auto& primitive : {planes[k], lines[k]})
                for (const auto& v : primitive.vertices)
                    for (double coordinate : v.position) EXPECT_LT(std::fabs(coordinate), 100.0);
        }
        EXPECT_TRUE(messages.messages().empty());
    }
}

TEST_F(SurfaceOverlayTest, PointCountsRunFromNoneToTheFiftyListed) {
    struct Case {
        int32_t tangents, normals;
        size_t planes, lines;
    };
    for (const Case& c : {Case{0, 3, 0, 3}, Case{60, 0, 50, 0}, Case{50, 51, 50, 50}, Case{-4, 2, 0, 2}}) {
        SCOPED_TRACE(std::to_string(c.tangents) + " tangents, " + std::to_string(c.normals) + " normals");
        recorder.clearLog();
        auto g = formulaSurface("x+y");
        g->ShowTangent = g->ShowNormal = true;
        for (int32_t k = 0; k <= 50; ++k) {
            g->TangentX.at(k) = g->NormalX.at(k) = static_cast<float>(k);
            g->TangentY.at(k) = g->NormalY.at(k) = 0.0f;
        }
        g->TangentNum = c.tangents;
        g->NormalNum = c.normals;
        g->Draw();
        const auto planes = primitives(GL_QUADS, kPlaneBlue);
        ASSERT_EQ(planes.size(), c.planes);
        EXPECT_EQ(primitives(GL_LINES, kNormalGreen).size(), c.lines);
        // Entries 1..count, in order; entry 0 is never used.
        for (size_t k = 0; k < planes.size(); ++k)
            EXPECT_NEAR(planes[k].vertices[0].position[2], double(k + 1) - 0.5, 1e-5);
    }
}

// ---- Colour-map projection ------------------------------------------------------------------------

TEST_F(SurfaceOverlayTest, ProjectionLiesThreeBelowLitByTheMeshNormalsColouredByHeight) {
    // Heights 1 + i + 2j on 2 x 3 cells, lowest 1, highest 9.
    const auto heights = [](int32_t i, int32_t j) {
        return std::array<float, 3>{0.5f * j, 1.0f + i + 2.0f * j, 0.25f * i};
    };
    for (int32_t style : {0, 1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE("FillStyle " + std::to_string(style));
        recorder.clearLog();
        auto g = surfaceGraph(2, 3, heights);
        g->FillStyle = style;
        g->FirstColor = 0x0000FF;   // red at the top
        g->SecondColor = 0xFF0000;  // blue at the bottom
        g->ShowColormap = true;
        g->Draw();
        EXPECT_EQ(g->BoxMinY, 1.0f);  // the projection's three units are taken back before drawing

        const auto mesh = surface_testing::quadsOf(recorder);
        const auto flat = atHeight(GL_QUADS, -2.0);
        ASSERT_EQ(flat.size(), 6u);
        ASSERT_EQ(mesh.size(), 12u);  // the six cells, then the projection's six
        Graph lookup;
        lookup.ColorName = "Rainbow";
        size_t k = 0;
        for (int32_t i = 0; i < 2; ++i)
            for (int32_t j = 0; j < 3; ++j, ++k) {
                const std::array<std::array<int32_t, 2>, 4> order{
                    {{i, j}, {i + 1, j}, {i + 1, j + 1}, {i, j + 1}}};
                for (int c = 0; c < 4; ++c) {
                    const auto p = heights(order[c][0], order[c][1]);
                    const auto& v = flat[k].vertices[c];
                    EXPECT_EQ(position(v), (std::array<double, 3>{p[0], -2.0, p[2]}));
                    // The mesh (smoothest) drew the same corner with its vertex normal.
                    EXPECT_EQ(v.normal, mesh[k].vertices[c].normal);
                    std::array<double, 3> expected;
                    if (style == 5) {
                        const ColorFractions f = ColormapColor(lookup, p[1], 1.0f, 8.0f);
                        expected = {f.red, f.green, f.blue};
                    } else {
                        const double share = (p[1] - 1.0) / 8.0;
                        expected = {share, 0, 1 - share};
                    }
                    expectNear(color(v), expected, 1e-6, "corner " + std::to_string(c));
                }
            }
    }
}

TEST_F(SurfaceOverlayTest, ProjectionLeavesOutCellsAroundAHoleAndFlatSurfacesAreSecondColor) {
    auto g = surfaceGraph(3, 3, flatGrid);
    g->Vert3D.at(1, 1)->y = UndefinedValue;
    g->FillStyle = 3;
    g->SecondColor = 0x00FF00;
    g->ShowColormap = true;
    g->Draw();
    const auto flat = atHeight(GL_QUADS, -3.0);
    ASSERT_EQ(flat.size(), 5u);  // nine cells less the four around (1, 1)
    for (const auto& cell : flat)
        for (const auto& v : cell.vertices) EXPECT_EQ(color(v), (std::array<double, 3>{0, 1, 0}));
}

TEST_F(SurfaceOverlayTest, AnimationProjectsTheFrameItDraws) {
    auto g = surfaceGraph(1, 2, flatGrid);  // Vert3D stays at the flat grid
    g->GraphType = 12;
    g->Animation = true;
    g->ShowColormap = true;
    g->FillStyle = 3;
    g->FirstColor = 0x0000FF;
    g->SecondColor = 0xFF0000;
    g->Anim3D.dimension(1, 2, 3);
    for (int32_t f = 0; f <= 3; ++f)
        for (int32_t i = 0; i <= 1; ++i)
            for (int32_t j = 0; j <= 2; ++j) {
                auto p = std::make_shared<GraphPoint>();
                p->x = float(j) + 10.0f * f;
                p->y = 10.0f * f + float(i);  // tilted along i, higher each frame
                p->z = float(i);
                g->Anim3D.at(i, j, f) = p;
            }
    g->Draw(2);
    // The box is frame 2's (heights 20..21); a surface animation's box is not lowered for the
    // projection, so the plane lies at its lowest height.
    EXPECT_EQ(g->BoxMaxY, 21.0f);
    const double plane = g->BoxMinY - 3.0;
    const auto flat = atHeight(GL_QUADS, plane);
    ASSERT_EQ(flat.size(), 2u);
    // P00, P10 of the first cell: frame 2's points, coloured by frame 2's heights.
    EXPECT_EQ(position(flat[0].vertices[0]), (std::array<double, 3>{20, plane, 0}));
    EXPECT_EQ(position(flat[0].vertices[1]), (std::array<double, 3>{20, plane, 1}));
    const float range = g->BoxMaxY - g->BoxMinY;
    for (int c = 0; c < 2; ++c) {
        const float share = (20.0f + c - g->BoxMinY) / range;
        expectNear(color(flat[0].vertices[c]), {share, 0, 1 - share}, 1e-6, "corner " + std::to_string(c));
    }
    // Lit with the frame's normals: the tilted frame's, not the flat Vert3D's.
    EXPECT_NE(flat[0].vertices[0].normal, (std::array<float, 3>{0, 1, 0}));
}

// ---- Contour lines --------------------------------------------------------------------------------

// The levels a contour step draws for heights from `low` to `high` in `intervals` intervals.
std::vector<double> levels(double low, double high, int intervals) {
    std::vector<double> out;
    for (int k = 0; k <= intervals; ++k) out.push_back(low + (high - low) * k / intervals);
    return out;
}

// Whether v lies within tolerance of one of the levels; the level's index, or -1.
int levelOf(double v, const std::vector<double>& all, double tolerance) {
    for (size_t k = 0; k < all.size(); ++k)
        if (std::fabs(v - all[k]) < tolerance) return static_cast<int>(k);
    return -1;
}

TEST_F(SurfaceOverlayTest, ContourLinesLieWhereTheirHeightIsForUnequalStepCounts) {
    // StepU 10 along scene z from -2 to 2, StepV 20 along scene x from -1 to 1.
    const auto grid = [](bool heightAlongZ) {
        return [heightAlongZ](int32_t i, int32_t j) {
            const float x = -1.0f + 0.1f * j, z = -2.0f + 0.4f * i;
            return std::array<float, 3>{x, heightAlongZ ? z : x, z};
        };
    };
    struct Case {
        const char* name;
        bool heightAlongZ;  // z = x: the height runs with the first index (scene z)
        std::vector<double> levels;
    };
    for (const Case& c : {Case{"z = x", true, levels(-2, 2, 4)}, Case{"z = y", false, levels(-1, 1, 4)}}) {
        SCOPED_TRACE(c.name);
        recorder.clearLog();
        auto g = surfaceGraph(10, 20, grid(c.heightAlongZ));
        g->ShowContour = true;
        g->ContourLevel = 4;
        g->FillStyle = 5;  // black lines under every fill style
        g->LineWidth = 3;
        g->Draw();
        // The lines lie 3 below the surface (and the tracer's 0.1 above that plane), shifted by 0.1
        // across, where the surface has the level's height.
        const auto lines = atHeight(GL_LINES, g->BoxMinY - 3.0 + 0.1);
        ASSERT_FALSE(lines.empty());
        std::set<int> seen;
        for (const auto& line : lines)
            for (const auto& v : line.vertices) {
                const double across = (c.heightAlongZ ? v.position[2] : v.position[0]) - 0.1;
                const int level = levelOf(across, c.levels, 1e-3);
                EXPECT_GE(level, 0) << "a line at " << across;
                seen.insert(level);
                EXPECT_EQ(color(v), (std::array<double, 3>{0, 0, 0}));
            }
        for (int inner : {1, 2, 3}) EXPECT_TRUE(seen.count(inner)) << "no line at level " << inner;
        // Each line runs the whole width of the surface: from x -1 to 1 (z -2 to 2) plus the shift.
        double from = 1e9, to = -1e9;
        for (const auto& line : lines)
            for (const auto& v : line.vertices) {
                const double along = c.heightAlongZ ? v.position[0] : v.position[2];
                from = std::min(from, along);
                to = std::max(to, along);
            }
        EXPECT_NEAR(from, (c.heightAlongZ ? -1.0 : -2.0) + 0.1, 1e-4);
        EXPECT_NEAR(to, (c.heightAlongZ ? 1.0 : 2.0) + 0.1, 1e-4);
        EXPECT_EQ(recorder.lineWidth(), 3.0f);
    }
    EXPECT_TRUE(recorder.enabled(GL_LIGHTING));
    EXPECT_FALSE(recorder.enabled(GL_LINE_SMOOTH));
    EXPECT_FALSE(recorder.enabled(GL_BLEND));
}

TEST_F(SurfaceOverlayTest, ContourLinesStayStraightPastAHole) {
    // z = y on 4 x 4 cells with the middle point missing. A hole must draw no ring of its own (the
    // missing height 0 lies on a level) and must not set the range of the levels (heights 1..3).
    struct Case {
        const char* name;
        float base;              // heights run from base to base + 2
        bool wholePointMissing;  // else the height alone
    };
    for (const Case& c :
         {Case{"point missing, level through it", -1.0f, true}, Case{"height missing", 1.0f, false}}) {
        SCOPED_TRACE(c.name);
        recorder.clearLog();
        auto g = surfaceGraph(4, 4, [&](int32_t i, int32_t j) {
            return std::array<float, 3>{c.base + 0.5f * j, c.base + 0.5f * j, c.base + 0.5f * i};
        });
        GraphPoint& hole = *g->Vert3D.at(2, 2);
        hole.y = UndefinedValue;
        if (c.wholePointMissing) hole.x = hole.z = UndefinedValue;
        g->ShowContour = true;
        g->ContourLevel = 4;
        g->Draw();
        const auto lines = atHeight(GL_LINES, g->BoxMinY - 3.0 + 0.1);
        ASSERT_FALSE(lines.empty());
        const std::vector<double> expected = levels(c.base, c.base + 2, 4);
        std::set<int> seen;
        for (const auto& line : lines)
            for (const auto& v : line.vertices) {
                const int level = levelOf(v.position[0] - 0.1, expected, 1e-3);
                EXPECT_GE(level, 0) << "a vertex off every level at x " << v.position[0];
                seen.insert(level);
            }
        for (int inner : {1, 2, 3}) EXPECT_TRUE(seen.count(inner)) << "no line at level " << inner;
    }
}

TEST_F(SurfaceOverlayTest, ContourSamplingKeepsEveryNodeUpTo498StepsThenEverySth) {
    struct Case {
        int32_t steps, stride, nodes;
    };
    for (const Case& c : {Case{1, 1, 2}, Case{100, 1, 101}, Case{498, 1, 499}, Case{499, 2, 250},
                          Case{996, 2, 499}, Case{997, 3, 333}, Case{5000, 11, 455}}) {
        const surface::ContourSampling s = surface::contourSampling(c.steps);
        EXPECT_EQ(s.stride, c.stride) << c.steps;
        EXPECT_EQ(s.nodes, c.nodes) << c.steps;
        EXPECT_LE(s.nodes, kContourMaxNodes);
    }
}

TEST_F(SurfaceOverlayTest, ContourLinesOfALongGridUseEveryOtherNodeAndStillLieRight) {
    // 600 steps along the first index: z = x from 0 to 6 (scene z), 2 steps across.
    auto g = surfaceGraph(600, 2, [](int32_t i, int32_t j) {
        const float z = 0.01f * i;
        return std::array<float, 3>{0.5f * j, z, z};
    });
    g->ShowContour = true;
    g->ContourLevel = 6;
    g->Draw();
    const auto lines = atHeight(GL_LINES, 0.0 - 3.0 + 0.1);
    ASSERT_FALSE(lines.empty());
    std::set<int> seen;
    for (const auto& line : lines)
        for (const auto& v : line.vertices) {
            const int level = levelOf(v.position[2] - 0.1, levels(0, 6, 6), 1e-3);
            EXPECT_GE(level, 0) << v.position[2];
            seen.insert(level);
        }
    for (int inner : {1, 2, 3, 4, 5}) EXPECT_TRUE(seen.count(inner)) << "no line at level " << inner;
}

// ---- Slope arrows ---------------------------------------------------------------------------------

TEST_F(SurfaceOverlayTest, FlatSurfaceArrowsAreZeroShaftsWithTwentyTriangleDiscs) {
    auto g = surfaceGraph(3, 3, flatGrid);
    g->ShowVector = true;
    g->Draw();
    const auto shafts = atHeight(GL_LINES, -3.0);
    const auto discs = atHeight(GL_TRIANGLES, -3.0);
    ASSERT_EQ(shafts.size(), 4u);  // the interior points (1..2) x (1..2)
    ASSERT_EQ(discs.size(), 80u);
    for (size_t a = 0; a < 4; ++a) {
        const auto& shaft = shafts[a];
        EXPECT_EQ(position(shaft.vertices[0]), position(shaft.vertices[1]));
        EXPECT_EQ(color(shaft.vertices[0]), (std::array<double, 3>{0, 0, 0}));
        const auto tip = position(shaft.vertices[0]);
        for (int k = 0; k < 20; ++k) {
            const auto& triangle = discs[a * 20 + k];
            ASSERT_EQ(triangle.vertices.size(), 3u);
            EXPECT_EQ(position(triangle.vertices[2]), tip);
            for (int corner = 0; corner < 2; ++corner) {
                const double angle = static_cast<float>((k + corner) * 31416.0f / 100000.0f);
                const auto& v = triangle.vertices[corner];
                EXPECT_NEAR(v.position[0] - tip[0], 0.04 * std::cos(angle), 1e-6);
                EXPECT_NEAR(v.position[2] - tip[2], 0.04 * std::sin(angle), 1e-6);
            }
        }
    }
    // The circle closes: the last triangle ends where the first begins, up to the angle's rounding.
    EXPECT_NEAR(discs[19].vertices[1].position[0], discs[0].vertices[0].position[0], 1e-5);
    EXPECT_FALSE(recorder.enabled(GL_LINE_SMOOTH));
    EXPECT_FALSE(recorder.enabled(GL_BLEND));
    EXPECT_EQ(recorder.color()[0], 0.0f);
}

TEST_F(SurfaceOverlayTest, ArrowsFollowTheGridGradientAndSkipPointsWithAMissingNeighbour) {
    // Height 2i + 3j: the change per step is 2 along the first index (to scene z), 3 along the
    // second (to scene x).
    auto g = surfaceGraph(3, 4, [](int32_t i, int32_t j) {
        return std::array<float, 3>{float(j), 2.0f * i + 3.0f * j, float(i)};
    });
    g->ShowVector = true;
    g->Vert3D.at(3, 3)->y = UndefinedValue;  // a neighbour of (2, 3) only
    g->Draw();
    const auto shafts = atHeight(GL_LINES, -3.0);
    ASSERT_EQ(shafts.size(), 5u);  // (1..2) x (1..3) less (2, 3)
    for (const auto& shaft : shafts) {
        const auto from = position(shaft.vertices[0]), to = position(shaft.vertices[1]);
        EXPECT_EQ(to[0] - from[0], 3.0);
        EXPECT_EQ(to[2] - from[2], 2.0);
        EXPECT_FALSE(from[0] == 3.0 && from[2] == 2.0);
    }
}

TEST_F(SurfaceOverlayTest, OneStepGridsGetNoArrowsButTheirProjectionAndContours) {
    for (const auto& [nu, nv] : std::vector<std::pair<int32_t, int32_t>>{{1, 4}, {4, 1}}) {
        SCOPED_TRACE(std::to_string(nu) + " x " + std::to_string(nv));
        recorder.clearLog();
        auto g = surfaceGraph(nu, nv, [](int32_t i, int32_t j) {
            return std::array<float, 3>{float(j), float(i + j), float(i)};
        });
        g->ShowVector = g->ShowContour = g->ShowColormap = true;
        g->ContourLevel = 2;
        g->Draw();
        EXPECT_TRUE(atHeight(GL_TRIANGLES, -3.0).empty());
        EXPECT_EQ(atHeight(GL_QUADS, -3.0).size(), 4u);
        EXPECT_FALSE(atHeight(GL_LINES, -2.9).empty());
    }
}

// ---- All together ---------------------------------------------------------------------------------

TEST_F(SurfaceOverlayTest, OverlaysRunInTheirOrderAfterTheMeshAndNotOnAColourMapPlot) {
    for (int32_t type : {2, 13}) {
        SCOPED_TRACE("GraphType " + std::to_string(type));
        recorder.clearLog();
        auto g = surfaceGraph(3, 3, [](int32_t i, int32_t j) {
            return std::array<float, 3>{float(j), float(i * j), float(i)};
        });
        g->GraphType = type;
        g->FirstColor = 0x0000FF;
        g->SecondColor = 0x808080;
        g->ExpressZ = "x*y";
        listTangents(*g, {{1, 1}});
        listNormals(*g, {{1, 1}});
        g->ShowColormap = g->ShowContour = g->ShowVector = true;
        g->ContourLevel = 3;
        g->Draw();
        // What each primitive is, in drawing order.
        std::vector<std::string> order;
        for (const auto& p : recorder.primitives()) {
            if (p.vertices.empty()) continue;
            const auto& v = p.vertices.front();
            std::string kind;
            if (p.mode == GL_QUADS && v.color[2] == 1.0f && v.color[0] == 0.0f && v.color[1] == 0.0f)
                kind = "tangent";
            else if (p.mode == GL_LINES && v.color[1] == 1.0f)
                kind = "normal";
            else if (p.mode == GL_QUADS && v.position[1] == -3.0)
                kind = "projection";
            else if (p.mode == GL_QUADS)
                kind = "mesh";
            else if (p.mode == GL_LINES && std::fabs(v.position[1] + 2.9) < 1e-6)
                kind = "contour";
            else if (p.mode == GL_LINES || p.mode == GL_TRIANGLE_FAN)
                kind = "arrow";
            if (order.empty() || order.back() != kind) order.push_back(kind);
        }
        if (type == 13) {
            EXPECT_EQ(order, (std::vector<std::string>{"mesh"}));
        } else {
            EXPECT_EQ(order, (std::vector<std::string>{"mesh", "tangent", "normal", "projection", "contour",
                                                       "arrow"}));
        }
    }
}

}  // namespace
