// The surface drawing through the recorder: the prologue, the grid that is drawn, the display
// switches, the cells with their order, normals, texture coordinates and colours, the colour-map
// plot, implicit surfaces, the pluggable steps, and the OpenGL state after every way out.
#include "surface/surface_drawing.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "draw/draw_fixture.h"
#include "expr/globals.h"
#include "surface_test_support.h"

namespace {

using gl::Entry;
using gl::RecordedCall;
using gl::RecordedPrimitive;
using surface_testing::fillGrid;
using surface_testing::flatGrid;
using surface_testing::surfaceGraph;

class SurfaceDrawTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        surface::surfaceSteps() = {};
        gl::Enable(GL_LIGHTING);
    }
    void TearDown() override {
        surface::surfaceSteps() = {};
        DrawTest::TearDown();
    }

    // The cells drawn, each as its four corners.
    std::vector<RecordedPrimitive> quads() const { return surface_testing::quadsOf(recorder); }
    std::vector<std::vector<double>> argsOf(Entry entry) const {
        std::vector<std::vector<double>> out;
        for (const RecordedCall& c : recorder.callsTo(entry)) out.push_back(c.args);
        return out;
    }
    // The last call of an entry, or an empty list.
    std::vector<double> last(Entry entry) const {
        const auto calls = recorder.callsTo(entry);
        return calls.empty() ? std::vector<double>{} : calls.back().args;
    }
    // Whether the state is back to what the guard promises (lighting was on before the draw).
    void expectRestored(const std::string& way) const {
        SCOPED_TRACE(way);
        EXPECT_EQ(last(Entry::PolygonMode), (std::vector<double>{GL_FRONT_AND_BACK, GL_FILL}));
        EXPECT_EQ(last(Entry::ShadeModel), (std::vector<double>{GL_SMOOTH}));
        EXPECT_FALSE(recorder.enabled(GL_TEXTURE_2D));
        EXPECT_FALSE(recorder.enabled(GL_BLEND));
        EXPECT_TRUE(recorder.enabled(GL_LIGHTING));
    }
    static std::array<double, 3> position(const gl::RecordedVertex& v) {
        return {v.position[0], v.position[1], v.position[2]};
    }
};

std::array<double, 3> at(float x, float y, float z) {
    return {x, y, z};
}

// ---- Cells ------------------------------------------------------------------------------------------

// A 70 x 70 mesh (19600 vertices) goes out in more than one array draw; the cells keep their order.
TEST_F(SurfaceDrawTest, CellsRunRowByRowWithCornersP00P10P11P01) {
    for (const auto& [nu, nv, draws] : {std::array<int32_t, 3>{2, 3, 1}, {70, 70, 2}}) {
        SCOPED_TRACE(std::to_string(nu) + " x " + std::to_string(nv));
        recorder.clearLog();
        auto g = surfaceGraph(nu, nv, flatGrid);
        g->Draw();
        EXPECT_EQ(recorder.count(Entry::DrawArrays), static_cast<size_t>(draws));
        const auto q = quads();
        ASSERT_EQ(q.size(), static_cast<size_t>(nu * nv));
        size_t k = 0, wrong = 0;
        for (int32_t i = 0; i < nu; ++i)
            for (int32_t j = 0; j < nv; ++j, ++k) {
                ASSERT_EQ(q[k].vertices.size(), 4u);
                // P(i, j) = (j, 0, i).
                const bool right = position(q[k].vertices[0]) == at(j, 0, i) &&
                                   position(q[k].vertices[1]) == at(j, 0, i + 1) &&
                                   position(q[k].vertices[2]) == at(j + 1, 0, i + 1) &&
                                   position(q[k].vertices[3]) == at(j + 1, 0, i);
                if (!right) ++wrong;
                for (const auto& v : q[k].vertices) EXPECT_EQ(v.normal, (std::array<float, 3>{0, 1, 0}));
            }
        EXPECT_EQ(wrong, 0u);
    }
}

// The mapping is worked out in double precision and rounded once, to the float the GL keeps: z
// differs from the same mapping in float arithmetic (-0.0249999985).
TEST_F(SurfaceDrawTest, VerticesAreMappedIntoTheSceneInDoublePrecisionThenRoundedToFloat) {
    auto g = surfaceGraph(1, 1, [](int32_t i, int32_t j) {
        return std::array<float, 3>{0.1f * j, 0.3f, 0.7f * i};
    });
    runtime().SceneScale = {3.0f, 0.5f, 7.0f};
    runtime().SceneOffset = {0.25f, -1.0f, 0.125f};
    g->Draw();
    const auto q = quads();
    ASSERT_EQ(q.size(), 1u);
    const auto& v = q[0].vertices[2];  // P11 = (0.1, 0.3, 0.7)
    EXPECT_EQ(v.position[0], static_cast<float>(double(0.1f) / 3.0 - 0.25));
    EXPECT_EQ(v.position[1], static_cast<float>(double(0.3f) / 0.5 + 1.0));
    EXPECT_EQ(v.position[2], static_cast<float>(double(0.7f) / 7.0 - 0.125));
    EXPECT_EQ(v.position[2], -0.025000002235174179);
    EXPECT_EQ(recorder.count(Entry::Vertex3f), 0u);
}

TEST_F(SurfaceDrawTest, TextureRunsMirroredFromOneAtTheFirstPointToZeroAtTheLast) {
    auto g = surfaceGraph(3, 7, flatGrid);
    g->ShowTex = true;
    g->Draw();
    std::vector<std::array<float, 2>> t;
    for (const auto& q : quads())
        for (const auto& v : q.vertices) t.push_back(v.texCoord);
    ASSERT_EQ(t.size(), 3u * 7u * 4u);
    const float s1 = static_cast<float>(2.0 / 3.0), t1 = static_cast<float>(6.0 / 7.0);
    using T = std::array<float, 2>;
    // The first cell: P00 (1, 1), P10 (s1, 1), P11 (s1, t1), P01 (1, t1).
    EXPECT_EQ(t[0], (T{1, 1}));
    EXPECT_EQ(t[1], (T{s1, 1}));
    EXPECT_EQ(t[2], (T{s1, t1}));
    EXPECT_EQ(t[3], (T{1, t1}));
    // Point (StepU, StepV) is P11 of the last cell.
    EXPECT_EQ(t[t.size() - 2], (T{0, 0}));
    // The last corner's coordinate stays current after the mesh: P01 of the last cell, point (2, 7).
    EXPECT_EQ(recorder.texCoord(), (T{static_cast<float>(1.0 / 3.0), 0}));
    EXPECT_GT(recorder.count(Entry::DrawArrays), 0u);
    EXPECT_EQ(recorder.count(Entry::TexCoordPointer), recorder.count(Entry::DrawArrays));

    // Without a texture the cells carry no coordinates; the last corner's is current all the same.
    recorder.clearLog();
    recorder.TexCoord2d(0.5, 0.5);
    g->ShowTex = false;
    g->Draw();
    EXPECT_EQ(quads().size(), 3u * 7u);
    EXPECT_EQ(recorder.count(Entry::TexCoordPointer), 0u);
    EXPECT_EQ(recorder.texCoord(), (T{static_cast<float>(1.0 / 3.0), 0}));
}

TEST_F(SurfaceDrawTest, SmoothnessChoosesShadingAndNormals) {
    struct Case {
        int32_t smoothness;
        size_t quads;
        double shadeModel;  // the first ShadeModel call, 0 for none before the guard's
    };
    const std::vector<Case> cases{
        {0, 0, GL_SMOOTH}, {1, 6, GL_FLAT}, {2, 6, GL_SMOOTH}, {3, 6, GL_SMOOTH}, {4, 0, GL_SMOOTH}};
    for (const Case& c : cases) {
        SCOPED_TRACE("Smoothness " + std::to_string(c.smoothness));
        recorder.clearLog();
        // A tilted grid so that cell and vertex normals differ in value.
        auto g = surfaceGraph(2, 3, [](int32_t i, int32_t j) {
            return std::array<float, 3>{float(j), float(i * j), float(i)};
        });
        g->Smoothness = c.smoothness;
        g->Draw();
        EXPECT_EQ(quads().size(), c.quads);
        EXPECT_EQ(argsOf(Entry::ShadeModel).front(), (std::vector<double>{c.shadeModel}));
        if (c.quads == 0) continue;
        // Cell (1, 2): P00 = (2, 2, 1), P10 = (2, 4, 2), P11 = (3, 6, 2), P01 = (3, 3, 1).
        const auto q = quads();
        const auto& cell = q[5].vertices;
        if (c.smoothness == 3) {
            // Each corner has its vertex normal: those of P00 and P11 differ.
            EXPECT_NE(cell[0].normal, cell[2].normal);
        } else {
            // The cell normal holds for all four corners: the unit normal of the diagonals'
            // cross product (P00 - P11) x (P10 - P01) = (-1, -4, -1) x (-1, 1, 1) = (-3, 2, -5).
            const float length = std::sqrt(38.0f);
            const std::array<float, 3> n{-3 / length, 2 / length, -5 / length};
            for (const auto& v : cell)
                for (int k = 0; k < 3; ++k) EXPECT_NEAR(v.normal[k], n[k], 1e-6) << "axis " << k;
        }
    }
}

TEST_F(SurfaceDrawTest, ShowSetsThePolygonModeOrLeavesIt) {
    const std::vector<std::pair<int32_t, double>> cases{{1, GL_POINT}, {2, GL_LINE}, {3, GL_FILL}};
    for (const auto& [show, mode] : cases) {
        recorder.clearLog();
        auto g = surfaceGraph(1, 1, flatGrid);
        g->Show = show;
        g->Draw();
        const auto modes = argsOf(Entry::PolygonMode);
        ASSERT_EQ(modes.size(), 2u) << "Show " << show;  // the graph's, then the guard's
        EXPECT_EQ(modes[0], (std::vector<double>{GL_FRONT_AND_BACK, mode}));
    }
    recorder.clearLog();
    auto g = surfaceGraph(1, 1, flatGrid);
    g->Show = 0;
    g->Draw();
    EXPECT_EQ(argsOf(Entry::PolygonMode).size(), 1u);  // only the guard's GL_FILL
    EXPECT_EQ(quads().size(), 1u);
}

TEST_F(SurfaceDrawTest, OneUndefinedPointRemovesTheFourCellsAroundIt) {
    for (int coordinate = 0; coordinate < 3; ++coordinate) {
        recorder.clearLog();
        auto g = surfaceGraph(4, 4, flatGrid);
        GraphPoint& p = *g->Vert3D.at(2, 2);
        (coordinate == 0 ? p.x : coordinate == 1 ? p.y : p.z) = UndefinedValue;
        g->Draw();
        const auto q = quads();
        EXPECT_EQ(q.size(), 12u) << "coordinate " << coordinate;
        for (const auto& cell : q)
            for (const auto& v : cell.vertices) EXPECT_NE(position(v), at(p.x, p.y, p.z));
    }
}

// ---- Colours ----------------------------------------------------------------------------------------

TEST_F(SurfaceDrawTest, FillStylesColourTheCorners) {
    // One cell spanning x 0..2, y 0..4, z 0..8: P00 = (0, 0, 0), P10 = (0, 2, 8), P11 = (2, 4, 8),
    // P01 = (2, 2, 0). C1 = (1, 0, 0) high, C2 = (0, 0, 1) low.
    const auto corners = [](int32_t i, int32_t j) {
        return std::array<float, 3>{2.0f * j, 2.0f * float(i + j), 8.0f * i};
    };
    struct Case {
        int32_t fillStyle;
        std::array<float, 4> fraction;  // share of C1 at P00, P10, P11, P01; -1 black
    };
    const std::vector<Case> cases{
        {1, {0, 0, 1, 1}},      // along x
        {2, {0, 1, 1, 0}},      // along z
        {3, {0, 0.5, 1, 0.5}},  // along the height
        {4, {0, 0, 0, 0}},      // SecondColor alone
        {0, {-1, -1, -1, -1}},  // nothing computed: black
        {6, {-1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("FillStyle " + std::to_string(c.fillStyle));
        recorder.clearLog();
        auto g = surfaceGraph(1, 1, corners);
        g->FillStyle = c.fillStyle;
        g->FirstColor = 255;
        g->SecondColor = 255 * 65536;
        g->Draw();
        const auto q = quads();
        ASSERT_EQ(q.size(), 1u);
        for (int k = 0; k < 4; ++k) {
            const float f = c.fraction[k];
            const std::array<float, 4> expected =
                f < 0 ? std::array<float, 4>{0, 0, 0, 1} : std::array<float, 4>{f, 0, 1 - f, 1};
            for (int ch = 0; ch < 4; ++ch)
                EXPECT_NEAR(q[0].vertices[k].color[ch], expected[ch], 1e-6) << "corner " << k;
        }
    }
}

TEST_F(SurfaceDrawTest, EqualHeightsUnderTheHeightGradientAreExactlySecondColor) {
    auto g = surfaceGraph(2, 2, flatGrid);
    g->FillStyle = 3;
    g->FirstColor = 0x00FF00;
    g->SecondColor = 0x336699;
    g->Draw();
    const ColorFractions c2 = SplitColor(0x336699);
    const auto q = quads();
    ASSERT_EQ(q.size(), 4u);
    for (const auto& cell : q)
        for (const auto& v : cell.vertices)
            EXPECT_EQ(v.color, (std::array<float, 4>{c2.red, c2.green, c2.blue, 1}));
}

TEST_F(SurfaceDrawTest, ColourCallFollowsTextureModeAndTransparency) {
    struct Case {
        bool showTex;
        int32_t texMode;
        bool showTrans;
        Entry call;  // Entry::Count: no colour call
        bool white;
    };
    const std::vector<Case> cases{
        {true, 2, false, Entry::Color4d, false},  {true, 2, true, Entry::Color4d, false},
        {true, 1, false, Entry::Color3d, true},   {true, 1, true, Entry::Color3d, true},
        {true, 0, true, Entry::Count, false},     {false, 1, true, Entry::Color4d, false},
        {false, 2, false, Entry::Color3d, false},
    };
    const ColorFractions c2 = SplitColor(0x204080);
    for (const Case& c : cases) {
        SCOPED_TRACE("ShowTex " + std::to_string(c.showTex) + " TexMode " + std::to_string(c.texMode) +
                     " ShowTrans " + std::to_string(c.showTrans));
        recorder.clearLog();
        auto g = surfaceGraph(1, 2, flatGrid);
        g->ShowTex = c.showTex;
        g->TexMode = c.texMode;
        g->ShowTrans = c.showTrans;
        g->TransAlpha = 0.375f;
        g->SecondColor = 0x204080;
        g->Draw();
        // Every corner takes its colour from the array of the call's width; the last corner's
        // colour call follows the mesh, so that it stays the current colour.
        const auto draws = recorder.callsTo(Entry::DrawArrays);
        ASSERT_FALSE(draws.empty());
        const size_t colour3 = recorder.count(Entry::Color3d), colour4 = recorder.count(Entry::Color4d);
        const std::array<float, 4> expected = c.white ? std::array<float, 4>{1, 1, 1, 1}
                                              : c.call == Entry::Color4d
                                                  ? std::array<float, 4>{c2.red, c2.green, c2.blue, 0.375f}
                                                  : std::array<float, 4>{c2.red, c2.green, c2.blue, 1};
        if (c.call == Entry::Count) {
            EXPECT_EQ(colour3 + colour4, 0u);
            for (const auto& d : draws) EXPECT_EQ(d.args.at(5), 0) << "no colour array";
        } else {
            for (const auto& d : draws) EXPECT_EQ(d.args.at(5), c.call == Entry::Color4d ? 4 : 3);
            const auto q = quads();
            ASSERT_EQ(q.size(), 2u);
            for (const auto& cell : q)
                for (const auto& v : cell.vertices) EXPECT_EQ(v.color, expected);
            EXPECT_EQ(colour3 + colour4, 1u);
            const std::vector<double> lastCall(expected.begin(),
                                               expected.begin() + (c.call == Entry::Color4d ? 4 : 3));
            EXPECT_EQ(last(c.call), lastCall);
        }
        // Blending is on around the cells exactly when ShowTrans is set.
        const auto enables = argsOf(Entry::Enable);
        EXPECT_EQ(std::count(enables.begin(), enables.end(), std::vector<double>{GL_BLEND}),
                  c.showTrans ? 1 : 0);
        if (c.showTrans) {
            EXPECT_EQ(last(Entry::BlendFunc), (std::vector<double>{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}));
        }
    }
}

TEST_F(SurfaceDrawTest, TextureStepBindsWhatItFindsAndNothingWhenItFindsNone) {
    int asked = 0;
    surface::surfaceSteps().texture = [&](surface::SurfaceStepState& s) -> std::optional<GLuint> {
        ++asked;
        EXPECT_EQ(s.g.TexName, "wood.bmp");
        return 7u;
    };
    auto g = surfaceGraph(1, 1, flatGrid);
    g->ShowTex = true;
    g->TexMode = 1;
    g->TexName = "wood.bmp";
    g->Draw();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(last(Entry::BindTexture), (std::vector<double>{GL_TEXTURE_2D, 7}));
    // Texturing is on while the cells are drawn and off afterwards.
    const auto& calls = recorder.calls();
    const auto enable = std::find_if(calls.begin(), calls.end(), [](const RecordedCall& c) {
        return c.entry == Entry::Enable && c.args == std::vector<double>{GL_TEXTURE_2D};
    });
    const auto begin = std::find_if(calls.begin(), calls.end(),
                                    [](const RecordedCall& c) { return c.entry == Entry::DrawArrays; });
    ASSERT_NE(enable, calls.end());
    EXPECT_LT(enable - calls.begin(), begin - calls.begin());
    EXPECT_FALSE(recorder.enabled(GL_TEXTURE_2D));

    // No texture found (a picture that does not load, or no texture step at all): nothing is
    // bound or enabled, and TexMode 1 still draws the cells white.
    for (bool withStep : {true, false}) {
        recorder.clearLog();
        surface::surfaceSteps().texture = nullptr;
        if (withStep)
            surface::surfaceSteps().texture = [](surface::SurfaceStepState&) {
                return std::optional<GLuint>();
            };
        g->Draw();
        EXPECT_EQ(recorder.count(Entry::BindTexture), 0u);
        const auto enables = argsOf(Entry::Enable);
        EXPECT_EQ(std::count(enables.begin(), enables.end(), std::vector<double>{GL_TEXTURE_2D}), 0);
        EXPECT_EQ(last(Entry::Color3d), (std::vector<double>{1, 1, 1}));
        EXPECT_EQ(quads().size(), 1u);
    }
}

// ---- The grid drawn ---------------------------------------------------------------------------------

TEST_F(SurfaceDrawTest, RevolutionAndExtrusionDrawThirtyCellsAlongTheirSweep) {
    for (int32_t type : {21, 22, 45}) {
        SCOPED_TRACE("GraphType " + std::to_string(type));
        recorder.clearLog();
        auto g = std::make_shared<Graph>();
        g->GraphType = type;
        g->FunForm = 3;
        g->StepU = 5;
        g->StepV = 2;
        g->Show = 3;
        g->Smoothness = 3;
        PointGrid2& source = type == 45 ? g->ExtrusionGrid : g->RevolutionGrid;
        fillGrid(source, 30, 2, flatGrid);
        g->Draw();
        EXPECT_EQ(g->StepU, 30);
        EXPECT_EQ(quads().size(), 60u);
        ASSERT_EQ(g->Vert3D.upperBound(0), 30);
        EXPECT_EQ(g->Vert3D.at(17, 1), source.at(17, 1));  // the same point object
    }
}

TEST_F(SurfaceDrawTest, PartialDerivativeSurfacesReplaceTheFunctionTheDerivativeByYLast) {
    auto g = surfaceGraph(2, 2, flatGrid);
    fillGrid(g->PartialXGrid, 2, 2, [](int32_t i, int32_t j) {
        return std::array<float, 3>{float(j), 1, float(i)};
    });
    fillGrid(g->PartialYGrid, 2, 2, [](int32_t i, int32_t j) {
        return std::array<float, 3>{float(j), 2, float(i)};
    });
    struct Case {
        bool px, py;
        double y;
    };
    for (const Case& c : {Case{true, false, 1}, Case{false, true, 2}, Case{true, true, 2}}) {
        recorder.clearLog();
        g->ShowSurPX = c.px;
        g->ShowSurPY = c.py;
        g->Draw();
        const auto q = quads();
        ASSERT_EQ(q.size(), 4u);
        for (const auto& cell : q)
            for (const auto& v : cell.vertices) EXPECT_EQ(v.position[1], c.y) << c.px << c.py;
        EXPECT_EQ(g->Vert3D.at(1, 1), (c.py ? g->PartialYGrid : g->PartialXGrid).at(1, 1));
    }
    // A partial surface that was never sampled leaves the function's grid alone.
    auto plain = surfaceGraph(1, 1, flatGrid);
    const auto before = plain->Vert3D.at(1, 1);
    plain->ShowSurPX = true;
    plain->Draw();
    EXPECT_EQ(plain->Vert3D.at(1, 1), before);
}

TEST_F(SurfaceDrawTest, TableDrawsItsPointsAndAtMostTwoHundredSteps) {
    auto g = std::make_shared<Graph>();
    g->GraphType = 6;
    g->StepU = 2;
    g->StepV = 1;
    g->Show = 3;
    g->Smoothness = 3;
    for (int32_t i = 0; i <= 2; ++i)
        for (int32_t j = 0; j <= 1; ++j) {
            auto p = std::make_shared<GraphPoint>();
            p->x = float(j);
            p->y = float(i + j);
            p->z = float(i);
            g->VertTab3D.set(i, j, p);
        }
    g->Draw();
    EXPECT_EQ(quads().size(), 2u);
    EXPECT_EQ(g->Vert3D.at(2, 1), g->VertTab3D.get(2, 1));
    EXPECT_EQ(quads()[1].vertices[2].position[1], 3.0);

    // More steps than the table holds: nodes 0..200 (every empty node a new point at the origin),
    // the step count kept.
    recorder.clearLog();
    g->StepU = 250;
    g->Draw();
    EXPECT_EQ(g->StepU, 250);
    EXPECT_EQ(g->Vert3D.upperBound(0), 200);
    EXPECT_EQ(quads().size(), 200u);
}

TEST_F(SurfaceDrawTest, SurfaceAnimationDrawsItsFrame) {
    auto g = surfaceGraph(1, 2, flatGrid);
    g->GraphType = 12;
    g->Animation = true;
    g->Anim3D.dimension(1, 2, 3);
    for (int32_t f = 0; f <= 3; ++f)
        for (int32_t i = 0; i <= 1; ++i)
            for (int32_t j = 0; j <= 2; ++j) {
                auto p = std::make_shared<GraphPoint>();
                p->x = float(j);
                p->y = 10.0f * f;
                p->z = float(i);
                g->Anim3D.at(i, j, f) = p;
            }
    g->Draw(2);
    const auto q = quads();
    ASSERT_EQ(q.size(), 2u);
    for (const auto& cell : q)
        for (const auto& v : cell.vertices) EXPECT_EQ(v.position[1], 20.0);
}

// ---- Steps plugged in, and the prologue ---------------------------------------------------------------

TEST_F(SurfaceDrawTest, IntegralsEndAfterTheirSolidsUnlessTheSurfaceIsAsked) {
    for (int32_t type : {46, 47}) {
        for (bool surfaceToo : {false, true}) {
            SCOPED_TRACE("GraphType " + std::to_string(type) + (surfaceToo ? " with surface" : ""));
            recorder.clearLog();
            int solids = 0;
            surface::surfaceSteps().solids = [&](surface::SurfaceStepState& s) {
                ++solids;
                EXPECT_EQ(s.normals, nullptr);
            };
            auto g = surfaceGraph(2, 2, flatGrid);
            g->GraphType = type;
            g->IntShowSur = surfaceToo;
            g->UpperGridX.dimension(2, 2);
            g->UpperGridY.dimension(2, 2);
            g->UpperGridZ.dimension(2, 2);
            g->Draw();
            EXPECT_EQ(solids, 1);
            EXPECT_EQ(quads().size(), surfaceToo ? 4u : 0u);
        }
    }
}

TEST_F(SurfaceDrawTest, OverlaysGetTheCompiledDerivativesAndTheDrawnMesh) {
    surface::SurfaceStepState* seen = nullptr;
    std::string z, zx, zy;
    surface::surfaceSteps().overlays = [&](surface::SurfaceStepState& s) {
        seen = &s;
        z = s.postfixZ, zx = s.postfixZx, zy = s.postfixZy;
        ASSERT_NE(s.grid, nullptr);
        EXPECT_EQ(s.grid->nu, 2);
        ASSERT_NE(s.normals, nullptr);
        EXPECT_EQ(s.normals->vertex(1, 1).y, 1.0f);
        EXPECT_EQ(s.rangeY, 1e-6f);  // the flat grid's height range, kept away from 0
    };
    auto g = surfaceGraph(2, 2, flatGrid);
    g->ExpressZ = "x^2+3y";
    g->ShowTangent = true;
    g->Draw();
    ASSERT_NE(seen, nullptr);
    // Check the texts by meaning: evaluate at (x, y) = (2, 5).
    Formula e;
    float value = 0;
    ASSERT_TRUE(e.DoEvaluate(z, false, value, 0, 0, 2, 5, 0, 0, 0, 0, 0, 0));
    EXPECT_FLOAT_EQ(value, 19.0f);
    ASSERT_TRUE(e.DoEvaluate(zx, false, value, 0, 0, 2, 5, 0, 0, 0, 0, 0, 0));
    EXPECT_FLOAT_EQ(value, 4.0f);
    ASSERT_TRUE(e.DoEvaluate(zy, false, value, 0, 0, 2, 5, 0, 0, 0, 0, 0, 0));
    EXPECT_FLOAT_EQ(value, 3.0f);
    EXPECT_EQ(quads().size(), 4u);

    // Without tangents or normals nothing is differentiated.
    g->ShowTangent = false;
    g->Draw();
    EXPECT_TRUE(z.empty() && zx.empty() && zy.empty());
}

TEST_F(SurfaceDrawTest, FailedDerivativeOrCompileDrawsNothingAtAll) {
    struct Case {
        const char* formula;
        const char* title;  // of the one box the user sees
    };
    for (const Case& c : {Case{"abs(x)+y", "错误"}, Case{"(x+y", "语法错误"}, Case{"x+*y", "语法错误"}}) {
        SCOPED_TRACE(c.formula);
        recorder.clearLog();
        messages.clear();
        int overlays = 0;
        surface::surfaceSteps().overlays = [&](surface::SurfaceStepState&) { ++overlays; };
        auto g = surfaceGraph(2, 2, flatGrid);
        g->ExpressZ = c.formula;
        g->ShowNormal = true;
        g->Show = 2;
        g->Draw();
        EXPECT_EQ(recorder.primitives().size(), 0u);
        EXPECT_EQ(overlays, 0);
        ASSERT_FALSE(messages.messages().empty());
        EXPECT_EQ(messages.messages().front().title, c.title);
        expectRestored(c.formula);
    }
}

// ---- Colour-map plot ------------------------------------------------------------------------------------

TEST_F(SurfaceDrawTest, ColourMapPlotLiesFlatInTheOrderP00P01P11P10WithLightingOff) {
    auto g = surfaceGraph(1, 1, [](int32_t i, int32_t j) {
        return std::array<float, 3>{float(j), float(2 * i + j), 10.0f + i};
    });
    g->GraphType = 13;
    g->FillStyle = 3;
    g->FirstColor = 0x0000FF;   // red high
    g->SecondColor = 0xFF0000;  // blue low
    g->ShowTex = true;
    g->TexMode = 1;
    surface::surfaceSteps().texture = [](surface::SurfaceStepState&) { return std::optional<GLuint>(3u); };
    int overlays = 0;
    surface::surfaceSteps().overlays = [&](surface::SurfaceStepState&) { ++overlays; };
    runtime().SceneScale = {2, 2, 2};
    runtime().SceneOffset = {1, 0.5f, 0.25f};
    g->Draw();
    EXPECT_EQ(overlays, 0);
    const auto q = quads();
    ASSERT_EQ(q.size(), 1u);
    // Vertex (z - offset x, x - offset y, BoxMinY - offset z), unscaled: BoxMinY is 0.
    const std::vector<std::array<double, 3>> expected{at(10 - 1, 0 - 0.5, -0.25), at(10 - 1, 1 - 0.5, -0.25),
                                                      at(11 - 1, 1 - 0.5, -0.25), at(11 - 1, 0 - 0.5, -0.25)};
    const std::vector<float> heightShare{0, 1 / 3.0f, 1, 2 / 3.0f};  // heights 0, 1, 3, 2 of 0..3
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(position(q[0].vertices[k]), expected[k]) << k;
        EXPECT_NEAR(q[0].vertices[k].color[0], heightShare[k], 1e-6) << k;
        EXPECT_NEAR(q[0].vertices[k].color[2], 1 - heightShare[k], 1e-6) << k;
        EXPECT_EQ(std::fabs(q[0].vertices[k].normal[1]), 1.0f);  // the flat grid's normal
    }
    // Lighting off around the plot and on afterwards; the texture the plot turned on is off.
    const auto disables = argsOf(Entry::Disable);
    EXPECT_NE(std::find(disables.begin(), disables.end(), std::vector<double>{GL_LIGHTING}), disables.end());
    expectRestored("colour-map plot");
}

TEST_F(SurfaceDrawTest, ColourMapPlotLeavesOutUndefinedCellsAndColoursConstantsInSecondColor) {
    auto g = surfaceGraph(3, 3, flatGrid);  // all heights 0
    g->GraphType = 13;
    g->FillStyle = 2;  // neither 3 nor 5: by height as 3
    g->SecondColor = 0x00FF00;
    g->Vert3D.at(3, 3)->y = UndefinedValue;
    g->Draw();
    const auto q = quads();
    EXPECT_EQ(q.size(), 8u);
    for (const auto& cell : q)
        for (const auto& v : cell.vertices) EXPECT_EQ(v.color, (std::array<float, 4>{0, 1, 0, 1}));
}

TEST_F(SurfaceDrawTest, ColourMapPlotRunsTheRainbowFromVioletAtTheLowestToRedAtTheHighest) {
    // Heights 0 at P(0, 0) rising to 8 at P(2, 2); an empty colour-map name becomes the rainbow.
    auto g = surfaceGraph(2, 2, [](int32_t i, int32_t j) {
        return std::array<float, 3>{float(j), 2.0f * (i + j), float(i)};
    });
    g->GraphType = 13;
    g->FillStyle = 5;
    g->Draw();
    EXPECT_EQ(g->ColorName, "Rainbow");
    const auto q = quads();
    ASSERT_EQ(q.size(), 4u);
    const auto& lowest = q.front().vertices[0];  // P00 of the first cell
    const auto& highest = q.back().vertices[2];  // P11 of the last cell
    EXPECT_NEAR(lowest.color[0], 153 / 255.0, 1e-6);
    EXPECT_NEAR(lowest.color[1], 102 / 255.0, 1e-6);
    EXPECT_NEAR(lowest.color[2], 1.0, 1e-6);
    EXPECT_EQ(highest.color, (std::array<float, 4>{1, 0, 0, 1}));
}

TEST_F(SurfaceDrawTest, ColourMapFillLooksUpEachCornerByItsHeight) {
    // One cell with the heights 0, 10, 20, 10 at P00, P10, P11, P01 (0 %, 50 %, 100 %, 50 %).
    auto g = surfaceGraph(1, 1, [](int32_t i, int32_t j) {
        return std::array<float, 3>{float(j), 10.0f * (i + j), float(i)};
    });
    g->FillStyle = 5;
    g->ColorName = "grey";
    g->Draw();
    const auto q = quads();
    ASSERT_EQ(q.size(), 1u);
    const std::array<float, 4> grey{200, 125, 50, 125};  // 200 at 0 %, 50 at 100 %
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(q[0].vertices[k].color[0], grey[k] / 255.0f, 1e-6) << k;
}

// ---- Implicit surfaces ------------------------------------------------------------------------------------

// Fills the still lattice 0..n with the sphere x^2 + y^2 + z^2 - 1 over -1.2..1.2 on each axis.
void sphereLattice(Graph& g, int32_t n) {
    for (int32_t i = 0; i <= n; ++i)
        for (int32_t j = 0; j <= n; ++j)
            for (int32_t k = 0; k <= n; ++k) {
                const float x = -1.2f + 2.4f * i / n, y = -1.2f + 2.4f * j / n, z = -1.2f + 2.4f * k / n;
                g.ImplicitGridX.at(i, j, k) = x;
                g.ImplicitGridY.at(i, j, k) = y;
                g.ImplicitGridZ.at(i, j, k) = z;
                g.ImplicitGridValue.at(i, j, k) = x * x + y * y + z * z - 1;
            }
}

std::array<double, 6> extent(const std::vector<RecordedPrimitive>& primitives) {
    std::array<double, 6> e{1e9, -1e9, 1e9, -1e9, 1e9, -1e9};
    for (const auto& p : primitives)
        for (const auto& v : p.vertices)
            for (int a = 0; a < 3; ++a) {
                e[2 * a] = std::min(e[2 * a], v.position[a]);
                e[2 * a + 1] = std::max(e[2 * a + 1], v.position[a]);
            }
    return e;
}

TEST_F(SurfaceDrawTest, ImplicitSphereOnEightyStepsReachesTheFarEndOfItsLattice) {
    auto g = surfaceGraph(80, 80, flatGrid);
    g->FunForm = 1;
    g->StepW = 80;
    g->Show = 2;
    g->Smoothness = 1;
    sphereLattice(*g, 80);
    g->Draw();
    EXPECT_EQ(quads().size(), 0u);  // no mesh of the unsampled Vert3D
    const auto triangles = recorder.primitivesOf(GL_TRIANGLES);
    ASSERT_GT(triangles.size(), 100u);
    const auto e = extent(triangles);
    for (int a = 0; a < 3; ++a) {
        EXPECT_LT(e[2 * a], -0.95) << "axis " << a;
        EXPECT_GT(e[2 * a + 1], 0.95) << "axis " << a;
    }
    // The polygon mode and shading were set before the iso-surface and restored after it.
    const auto modes = argsOf(Entry::PolygonMode);
    ASSERT_EQ(modes.size(), 2u);
    EXPECT_EQ(modes[0], (std::vector<double>{GL_FRONT_AND_BACK, GL_LINE}));
    EXPECT_EQ(argsOf(Entry::ShadeModel).front(), (std::vector<double>{GL_FLAT}));
    expectRestored("implicit");
}

TEST_F(SurfaceDrawTest, ImplicitAnimationDrawsItsFrameAndNothingBeyondTheTenth) {
    auto g = surfaceGraph(10, 10, flatGrid);
    g->GraphType = 12;
    g->FunForm = 1;
    g->StepW = 10;
    g->Animation = true;
    g->Anim3D.dimension(10, 10, 12);
    g->Anim3D.fillWithNewPoints();
    const float radius[2] = {0.5f, 1.0f};
    for (int32_t f = 0; f < 2; ++f)
        for (int32_t i = 0; i <= 10; ++i)
            for (int32_t j = 0; j <= 10; ++j)
                for (int32_t k = 0; k <= 10; ++k) {
                    const float x = -1.2f + 0.24f * i, y = -1.2f + 0.24f * j, z = -1.2f + 0.24f * k;
                    g->ImplicitFramesX.at(i, j, k, f) = x;
                    g->ImplicitFramesY.at(i, j, k, f) = y;
                    g->ImplicitFramesZ.at(i, j, k, f) = z;
                    g->ImplicitFramesValue.at(i, j, k, f) = x * x + y * y + z * z - radius[f] * radius[f];
                }
    for (int32_t f = 0; f < 2; ++f) {
        recorder.clearLog();
        g->Draw(f);
        const auto e = extent(recorder.primitivesOf(GL_TRIANGLES));
        EXPECT_NEAR(e[1], radius[f], 0.05) << "frame " << f;
    }
    // Frames above 10 have no lattice (the graph's box of such a frame is not asked for here).
    recorder.clearLog();
    GraphDrawCall call(*g, 12);
    surface::DrawSurface(call);
    EXPECT_EQ(recorder.primitivesOf(GL_TRIANGLES).size(), 0u);
    expectRestored("frame beyond the lattices");
}

// ---- State after every way out ------------------------------------------------------------------------

TEST_F(SurfaceDrawTest, EveryWayOutRestoresTheSwitches) {
    surface::surfaceSteps().texture = [](surface::SurfaceStepState&) { return std::optional<GLuint>(5u); };
    const auto outlined = [] {
        auto g = surfaceGraph(2, 2, flatGrid);
        g->Show = 2;
        g->Smoothness = 1;
        g->ShowTex = true;
        g->TexMode = 2;
        g->ShowTrans = true;
        return g;
    };
    {
        auto g = outlined();
        g->Draw();
        expectRestored("mesh");
    }
    {
        auto g = outlined();
        g->GraphType = 13;
        g->Draw();
        expectRestored("colour-map plot");
    }
    {
        surface::surfaceSteps().solids = [](surface::SurfaceStepState&) {
            gl::PolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        };
        auto g = outlined();
        g->GraphType = 46;
        g->Draw();
        expectRestored("integral without surface");
    }
    {
        surface::surfaceSteps().overlays = [](surface::SurfaceStepState&) {
            throw std::runtime_error("overlay");
        };
        auto g = outlined();
        EXPECT_THROW(g->Draw(), std::runtime_error);
        expectRestored("exception");
        EXPECT_EQ(recorder.modelviewDepth(), 1u);
    }
}

}  // namespace
