// 2.5D strips, tables and strip animations: the quads and their corners, the normals from the
// diagonals and across a closed seam, display mode and shading, the fill styles, the table's
// shared points, the bounds on counts and frames, and the polygon state left for what follows.
#include <GL/gl.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "draw/space_drawing.h"
#include "draw_fixture.h"
#include "model/axes.h"
#include "scene/axes_drawing.h"
#include "scene/camera.h"
#include "scene/scene_compiler.h"

namespace {

using Triple = std::array<double, 3>;

constexpr int32_t kStripBlue = 0xFF0000;
constexpr int32_t kStripRed = 0x0000FF;

class StripTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        runtime().DocumentKind = 2;
    }

    // A 2.5D strip of y = f(x) over minV..maxV, sampled: blue (SecondColor) to red (FirstColor).
    static std::shared_ptr<Graph> strip(const std::string& f, float minV, float maxV, int32_t stepV) {
        return sampled(3, 1, 2, "", "", f, minV, maxV, stepV);
    }
    static std::shared_ptr<Graph> sampled(int32_t graphType, int32_t coordType, int32_t funForm,
                                          const std::string& x, const std::string& y, const std::string& z,
                                          float minV, float maxV, int32_t stepV) {
        auto g = std::make_shared<Graph>();
        g->GraphType = graphType;
        g->CoordType = coordType;
        g->FunForm = funForm;
        g->ExpressX = x;
        g->ExpressY = y;
        g->ExpressZ = z;
        g->MinV = minV;
        g->MaxV = maxV;
        g->StepV = stepV;
        g->StepU = 1;
        g->Show = 3;
        g->Smoothness = 3;
        g->FillStyle = 4;
        g->SecondColor = kStripBlue;
        g->FirstColor = kStripRed;
        if (graphType == 10) {
            g->Animation = true;
            g->MinT = 0;
            g->MaxT = 1;
        }
        EXPECT_TRUE(g->GetPoints());
        return g;
    }

    // The drawn quads (GL_QUADS primitives with their four corners).
    std::vector<gl::RecordedPrimitive> quads() const {
        std::vector<gl::RecordedPrimitive> out;
        for (const auto& p : recorder.primitivesOf(GL_QUADS))
            if (!p.vertices.empty()) out.push_back(p);
        return out;
    }
    static Triple position(const gl::RecordedVertex& v) {
        return {v.position[0], v.position[1], v.position[2]};
    }
    static Triple normal(const gl::RecordedVertex& v) { return {v.normal[0], v.normal[1], v.normal[2]}; }
    static Triple color(const gl::RecordedVertex& v) { return {v.color[0], v.color[1], v.color[2]}; }
    static void expectNear(const Triple& actual, const Triple& expected, double tolerance = 1e-5) {
        for (int a = 0; a < 3; ++a) EXPECT_NEAR(actual[a], expected[a], tolerance) << "component " << a;
    }
    // The modes of the calls to one state setter, in order.
    std::vector<double> modes(gl::Entry entry, size_t argument) const {
        std::vector<double> out;
        for (const auto& c : recorder.callsTo(entry)) out.push_back(c.args.at(argument));
        return out;
    }
    // The polygon state is back to filled and smooth and the matrix is balanced.
    void expectClosingState() const {
        const auto polygon = modes(gl::Entry::PolygonMode, 1);
        ASSERT_FALSE(polygon.empty());
        EXPECT_EQ(polygon.back(), GL_FILL);
        const auto shading = modes(gl::Entry::ShadeModel, 0);
        ASSERT_FALSE(shading.empty());
        EXPECT_EQ(shading.back(), GL_SMOOTH);
        EXPECT_EQ(recorder.modelviewDepth(), 1u);
        EXPECT_TRUE(recorder.errors().empty());
    }
};

TEST_F(StripTest, OneQuadFromTheCurveToItsSideRow) {
    auto g = strip("2*x", 0, 1, 1);
    g->Draw();
    const auto q = quads();
    ASSERT_EQ(q.size(), 1u);
    ASSERT_EQ(q[0].vertices.size(), 4u);
    // A = P(0, 0), B = P(1, 0), C = P(1, 1), D = P(0, 1); row 1 lies 3 further along z.
    const Triple corners[4] = {{0, 0, 0}, {0, 0, 3}, {1, 2, 3}, {1, 2, 0}};
    for (size_t k = 0; k < 4; ++k) expectNear(position(q[0].vertices[k]), corners[k]);
    // The normal of the only quad at all four corners: perpendicular to the curve, towards +y.
    const double l = std::sqrt(5.0);
    for (const auto& v : q[0].vertices) expectNear(normal(v), {-2 / l, 1 / l, 0});
    expectClosingState();
}

TEST_F(StripTest, VertexNormalsAlongOpenAndClosedStrips) {
    // Horizontal: every normal points up.
    {
        auto g = strip("2", -1, 1, 4);
        g->Draw();
        const auto q = quads();
        ASSERT_EQ(q.size(), 4u);
        for (const auto& quad : q)
            for (const auto& v : quad.vertices) expectNear(normal(v), {0, 1, 0});
    }
    // y = x^2 is not closed: its ends take the normals of their own quads, perpendicular to the
    // first and last chords.
    {
        recorder.clearLog();
        auto g = strip("x^2", -1, 1, 8);
        g->Draw();
        const auto q = quads();
        ASSERT_EQ(q.size(), 8u);
        auto chordNormal = [&](int32_t c) {
            const GraphPoint& p = g->Vert3D.point(0, c);
            const GraphPoint& n = g->Vert3D.point(0, c + 1);
            const double dx = n.x - p.x, dy = n.y - p.y, l = std::hypot(dx, dy);
            return Triple{-dy / l, dx / l, 0};
        };
        expectNear(normal(q[0].vertices[0]), chordNormal(0));  // A of the first quad
        expectNear(normal(q[0].vertices[1]), chordNormal(0));  // B
        expectNear(normal(q[7].vertices[2]), chordNormal(7));  // C of the last quad
        expectNear(normal(q[7].vertices[3]), chordNormal(7));  // D
    }
    // A full circle (x = cos u, y = sin u) closes: both ends share one normal, the sum of the first
    // and last quads' normals, which at the seam (1, 0) points along -x.
    {
        recorder.clearLog();
        auto g = sampled(3, 1, 3, "0", "cos(u)", "sin(u)", 0, 6.2831855f, 24);
        g->Draw();
        const auto q = quads();
        ASSERT_EQ(q.size(), 24u);
        const Triple first = normal(q[0].vertices[0]);
        const Triple last = normal(q[23].vertices[3]);
        EXPECT_EQ(first, last);
        expectNear(first, {-1, 0, 0}, 1e-4);
        // Inner columns are the sum of their two quads, made unit length.
        const Triple inner = normal(q[6].vertices[0]);
        expectNear(inner, {0, -1, 0}, 1e-4);
    }
}

TEST_F(StripTest, DisplayModeAndShading) {
    struct Row {
        const char* name;
        int32_t show, smoothness;
        std::vector<double> polygonModes;  // before the closing GL_FILL
        std::vector<double> shadeModels;   // before the closing GL_SMOOTH
        size_t normalsPerQuad;             // 0 when no vertex is drawn
    };
    for (const Row& row : {
             Row{"points, faceted", 1, 1, {GL_POINT}, {GL_FLAT}, 1},
             Row{"mesh, smooth", 2, 2, {GL_LINE}, {GL_SMOOTH}, 1},
             Row{"surface, smoothest", 3, 3, {GL_FILL}, {GL_SMOOTH}, 4},
             Row{"other display mode keeps the mode", 7, 3, {}, {GL_SMOOTH}, 4},
             Row{"smoothness 0 draws no vertex", 2, 0, {GL_LINE}, {}, 0},
             Row{"smoothness 4 draws no vertex", 1, 4, {GL_POINT}, {}, 0},
         }) {
        SCOPED_TRACE(row.name);
        recorder.clearLog();
        auto g = strip("x", 0, 1, 3);
        g->Show = row.show;
        g->Smoothness = row.smoothness;
        g->Draw();
        std::vector<double> polygon = row.polygonModes, shading = row.shadeModels;
        polygon.push_back(GL_FILL);
        shading.push_back(GL_SMOOTH);
        EXPECT_EQ(modes(gl::Entry::PolygonMode, 1), polygon);
        EXPECT_EQ(modes(gl::Entry::ShadeModel, 0), shading);
        EXPECT_EQ(recorder.primitivesOf(GL_QUADS).size(), 3u);  // one primitive per quad, empty or not
        EXPECT_EQ(quads().size(), row.normalsPerQuad == 0 ? 0u : 3u);
        EXPECT_EQ(recorder.count(gl::Entry::Normal3f), 3 * row.normalsPerQuad);
        expectClosingState();
    }
}

TEST_F(StripTest, FillStylesColourTheCorners) {
    // y = x over 0..1: corners at x = 0, 0.5, 1 and z = 0 or 3. Blue is SecondColor, red FirstColor.
    struct Row {
        const char* name;
        int32_t fillStyle;
        Triple a, b, d;  // colours at A (x 0, z 0), B (x 0, z 3) and D (x 0.5, z 0) of quad 0
    };
    for (const Row& row : {
             Row{"gradient along x", 1, {0, 0, 1}, {0, 0, 1}, {0.5, 0, 0.5}},
             Row{"gradient along z", 2, {0, 0, 1}, {1, 0, 0}, {0, 0, 1}},
             Row{"gradient along y", 3, {0, 0, 1}, {0, 0, 1}, {0.5, 0, 0.5}},
             Row{"single colour", 4, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}},
             Row{"no fill style is black", 0, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
             Row{"unknown fill style is black", 9, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
         }) {
        SCOPED_TRACE(row.name);
        recorder.clearLog();
        auto g = strip("x", 0, 1, 2);
        g->FillStyle = row.fillStyle;
        g->Draw();
        const auto q = quads();
        ASSERT_EQ(q.size(), 2u);
        expectNear(color(q[0].vertices[0]), row.a);
        expectNear(color(q[0].vertices[1]), row.b);
        expectNear(color(q[0].vertices[3]), row.d);
    }
    // The colour map over the box's height: the grey map runs from 200 at the bottom to 50 at the
    // top, so y = 0.5 of 0..1 is 125.
    recorder.clearLog();
    auto mapped = strip("x", 0, 1, 2);
    mapped->FillStyle = 5;
    mapped->ColorName = "Grey";
    mapped->Draw();
    const auto q = quads();
    ASSERT_EQ(q.size(), 2u);
    const double bottom = 200 / 255.0, middle = 125 / 255.0, top = 50 / 255.0;
    expectNear(color(q[0].vertices[0]), {bottom, bottom, bottom});
    expectNear(color(q[0].vertices[3]), {middle, middle, middle});
    expectNear(color(q[1].vertices[2]), {top, top, top});

    // A box without height: the gradient along y gives SecondColor everywhere.
    recorder.clearLog();
    auto flat = strip("2", -1, 1, 2);
    flat->FillStyle = 3;
    flat->Draw();
    for (const auto& quad : quads())
        for (const auto& v : quad.vertices) expectNear(color(v), {0, 0, 1});
}

TEST_F(StripTest, UndefinedColumnRemovesItsTwoQuads) {
    auto g = strip("x", 0, 1, 8);
    g->Vert3D.point(0, 5).y = UndefinedValue;  // GetBox copies it into row 1 as well
    g->Draw();
    const auto all = recorder.primitivesOf(GL_QUADS);
    ASSERT_EQ(all.size(), 8u);
    for (size_t c = 0; c < 8; ++c) EXPECT_EQ(all[c].vertices.size(), (c == 4 || c == 5) ? 0u : 4u) << c;
    expectClosingState();
}

TEST_F(StripTest, TableSharesItsPointsWithTheGrid) {
    auto g = std::make_shared<Graph>();
    g->GraphType = 5;
    g->StepU = 2;  // row 2 is neither drawn nor written by GetBox, but shared all the same
    g->StepV = 3;
    g->Show = 3;
    g->Smoothness = 3;
    g->FillStyle = 4;
    for (int32_t v = 0; v <= 3; ++v) g->VertTab3D.get(0, v)->x = static_cast<float>(v);
    g->VertTab3D.get(0, 2)->y = 1.0f;
    EXPECT_FALSE(g->VertTab3D.holdsPoint(2, 1));
    g->Draw();
    EXPECT_TRUE(g->VertTab3D.holdsPoint(2, 1));  // the empty cell holds a new point
    ASSERT_EQ(g->Vert3D.upperBound(0), 2);
    ASSERT_EQ(g->Vert3D.upperBound(1), 3);
    for (int32_t u = 0; u <= 2; ++u)
        for (int32_t v = 0; v <= 3; ++v)
            EXPECT_EQ(g->Vert3D.at(u, v), g->VertTab3D.get(u, v)) << u << " " << v;
    EXPECT_EQ(g->VertTab3D.get(1, 2)->z, 3.0f);
    EXPECT_EQ(quads().size(), 3u);

    // Points that are not numbers draw (meaningless) quads without a fault.
    g->VertTab3D.get(0, 1)->y = std::numeric_limits<float>::infinity();
    g->VertTab3D.get(0, 2)->x = std::numeric_limits<float>::quiet_NaN();
    recorder.clearLog();
    EXPECT_NO_THROW(g->Draw());
    EXPECT_EQ(recorder.primitivesOf(GL_QUADS).size(), 3u);
    g->VertTab3D.get(0, 1)->y = 0.0f;
    g->VertTab3D.get(0, 2)->x = 2.0f;

    // Counts from a document outside the table: the copy and the quads stay within 0..200, and a
    // table of one row still has the row GetBox wrote.
    struct Row {
        const char* name;
        int32_t stepU, stepV;
        int32_t rows, columns;
        size_t quads;
    };
    for (const Row& row : {Row{"above the table", 900, 350, 200, 200, 200}, Row{"no rows", 0, 3, 1, 3, 3},
                           Row{"negative rows", -5, 2, 1, 2, 2}, Row{"negative columns", 1, -4, 1, 0, 0}}) {
        SCOPED_TRACE(row.name);
        recorder.clearLog();
        g->StepU = row.stepU;
        g->StepV = row.stepV;
        EXPECT_NO_THROW(g->Draw());
        EXPECT_EQ(g->Vert3D.upperBound(0), row.rows);
        EXPECT_EQ(g->Vert3D.upperBound(1), row.columns);
        EXPECT_EQ(recorder.primitivesOf(GL_QUADS).size(), row.quads);
        expectClosingState();
    }
}

TEST_F(StripTest, StripAnimationDrawsItsFrame) {
    auto g = sampled(10, 1, 2, "", "", "x+t", 0, 1, 2);
    for (int32_t frame : {0, 5}) {
        recorder.clearLog();
        g->Draw(frame);
        const auto q = quads();
        ASSERT_EQ(q.size(), 2u);
        // y = x + t at x = 0, t = frame / 10.
        EXPECT_NEAR(q[0].vertices[0].position[1], frame / 10.0, 1e-5) << frame;
    }
}

TEST_F(StripTest, ReadsStayWithinTheSampledGrid) {
    // Straight into the drawer (the box reads the same grids and raises for what is missing).
    auto anim = sampled(10, 1, 2, "", "", "x+t", 0, 1, 4);
    auto still = strip("x", 0, 1, 4);
    auto unsampled = std::make_shared<Graph>();
    unsampled->GraphType = 3;
    unsampled->StepV = 4;
    auto oneRow = strip("x", 0, 1, 4);
    oneRow->Vert3D.dimension(0, 4);
    oneRow->Vert3D.fillWithNewPoints();
    struct Row {
        const char* name;
        Graph* graph;
        int32_t frame, stepV;
        size_t quads;
    };
    for (const Row& row :
         {Row{"frame before the first", anim.get(), -1, 4, 0},
          Row{"frame after the last", anim.get(), 11, 4, 0}, Row{"last frame", anim.get(), 10, 4, 4},
          Row{"animation steps raised", anim.get(), 3, 60, 4},
          Row{"strip steps raised", still.get(), 0, 70, 4}, Row{"no quad", still.get(), 0, 0, 0},
          Row{"negative steps", still.get(), 0, -2, 0}, Row{"never sampled", unsampled.get(), 0, 4, 0},
          Row{"grid without row 1", oneRow.get(), 0, 4, 0}}) {
        SCOPED_TRACE(row.name);
        row.graph->StepV = row.stepV;
        row.graph->Show = 2;
        row.graph->Smoothness = 1;
        GraphDrawCall call(*row.graph, row.frame);
        recorder.clearLog();
        EXPECT_NO_THROW(space_drawing::drawStrip(call));
        EXPECT_EQ(recorder.primitivesOf(GL_QUADS).size(), row.quads);
        // Display mode and shading are set even when no quad is drawn, then put back.
        EXPECT_EQ(modes(gl::Entry::PolygonMode, 1), (std::vector<double>{GL_LINE, GL_FILL}));
        EXPECT_EQ(modes(gl::Entry::ShadeModel, 0), (std::vector<double>{GL_FLAT, GL_SMOOTH}));
    }

    // A grid position without a point raises; the polygon state is put back on the way out.
    still->StepV = 4;
    still->Vert3D.at(1, 2) = nullptr;
    GraphDrawCall call(*still, 0);
    recorder.clearLog();
    EXPECT_ANY_THROW(space_drawing::drawStrip(call));
    expectClosingState();
}

TEST_F(StripTest, MeshStripLeavesTheAxesFilled) {
    auto g = strip("sin(x)", 0, 6, 30);
    g->ID = 1;
    g->Show = 2;
    g->Smoothness = 1;
    ShownGraphs().FunSurfs.Add(g, "1");
    SceneAxes().Show = true;
    axes_drawing::install();
    Camera camera;
    SceneCompiler compiler(ShownGraphs(), SceneAxes(), camera);
    compiler.pumpEvents = nullptr;
    compiler.BuildDisplayLists();
    recorder.clearLog();
    gl::CallList(compiler.lists.StaticList);  // replayed, the list's calls reach the log
    compiler.releaseLists();

    // Walk the recorded calls keeping the polygon mode: every primitive outside the strip's own
    // quads is drawn filled.
    double mode = GL_FILL;
    size_t stripQuads = 0, filledAfterStrip = 0;
    bool stripSeen = false;
    for (const auto& c : recorder.calls()) {
        if (c.entry == gl::Entry::PolygonMode) mode = c.args.at(1);
        if (c.entry != gl::Entry::Begin) continue;
        if (mode == GL_LINE) {
            EXPECT_EQ(c.args.at(0), GL_QUADS);
            ++stripQuads;
            stripSeen = true;
        } else {
            EXPECT_EQ(mode, GL_FILL);
            if (stripSeen) ++filledAfterStrip;
        }
    }
    EXPECT_EQ(stripQuads, 4u * 30u);  // four jittered passes
    EXPECT_GT(filledAfterStrip, 0u);  // the axes panels
}

}  // namespace
