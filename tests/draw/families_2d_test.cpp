// The 2D families drawn into the recorder: implicit curves, inequality regions, data tables,
// points and point animations, contour and vector-field plots, differential equations and limits.
#include "draw/families_2d.h"

#include <GL/gl.h>

#include <cmath>
#include <limits>

#include "draw_fixture.h"
#include "model/shared_objects.h"

namespace {

constexpr int32_t kRed = 255, kGreen = 255 * 256, kBlue = 255 * 65536;

class FamiliesTest : public DrawTest {
protected:
    // A 2D implicit (form 1) or inequality (form 4) graph of F over MinU..MaxU x MinV..MaxV.
    static std::shared_ptr<Graph> region(int32_t form, const std::string& f, float minU, float maxU,
                                         float minV, float maxV, int32_t coordType = 1) {
        auto g = std::make_shared<Graph>();
        g->GraphType = 0;
        g->CoordType = coordType;
        g->FunForm = form;
        g->ExpressZ = f;
        g->MinU = minU, g->MaxU = maxU, g->MinV = minV, g->MaxV = maxV;
        g->StepU = g->StepV = 7;
        g->LineColor = kRed;
        g->SecondColor = kBlue;
        g->LineWidth = 2;
        return g;
    }

    // A sampled surface z = f(x, y) for the special plots: x over MinU..MaxU in StepU steps, y over
    // MinV..MaxV in StepV steps.
    static std::shared_ptr<Graph> surface(int32_t type, const std::string& f, float minU, float maxU,
                                          int32_t stepU, float minV, float maxV, int32_t stepV) {
        auto g = std::make_shared<Graph>();
        g->GraphType = type;
        g->CoordType = 3;
        g->FunForm = 2;
        g->ExpressX = "x", g->ExpressY = "y", g->ExpressZ = f;
        g->MinU = minU, g->MaxU = maxU, g->StepU = stepU;
        g->MinV = minV, g->MaxV = maxV, g->StepV = stepV;
        g->FirstColor = kBlue, g->SecondColor = kRed, g->LineWidth = 1, g->FillStyle = 1;
        EXPECT_TRUE(g->GetPoints());
        return g;
    }

    // Runs one family drawer straight, without the frame (whose box reads the arrays by the counts
    // and refuses counts beyond them): the drawer itself must read only what the arrays hold.
    static void drawFamilyOnly(void (*drawer)(GraphDrawCall&), Graph& g, int32_t frame = 0) {
        GraphDrawCall call(g, frame);
        drawer(call);
    }

    // The end points of every GL_LINES primitive (as sent), as (x, y, z) rows.
    std::vector<std::array<double, 3>> lineVertices() const {
        std::vector<std::array<double, 3>> out;
        for (const auto& p : recorder.primitivesOf(GL_LINES))
            for (const auto& v : p.vertices) out.push_back({v.position[0], v.position[1], v.position[2]});
        return out;
    }
};

// ---- Implicit curves ------------------------------------------------------------------------------

TEST_F(FamiliesTest, ImplicitCircleThroughTheSampledGrid) {
    auto g = region(1, "x^2+y^2-1", -2, 2, -2, 2);
    g->Draw();
    EXPECT_EQ(g->StepU, 90);
    EXPECT_EQ(g->StepV, 90);
    const auto lines = recorder.primitivesOf(GL_LINES);
    ASSERT_GT(lines.size(), 100u);
    EXPECT_EQ(primitives(GL_LINES, kRed).size(), lines.size());  // all in the line colour
    EXPECT_EQ(recorder.lineWidth(), 2.0f);
    // Every vertex lies on the circle and on a line of the 91 x 91 grid (step 4 / 90 from -2).
    const double step = 4.0 / 90.0;
    for (const auto& v : lineVertices()) {
        EXPECT_NEAR(std::hypot(v[0], v[1]), 1.0, 0.01);
        const double gx = (v[0] + 2) / step, gy = (v[1] + 2) / step;
        EXPECT_TRUE(std::fabs(gx - std::round(gx)) < 1e-3 || std::fabs(gy - std::round(gy)) < 1e-3)
            << v[0] << ", " << v[1];
    }
    EXPECT_TRUE(recorder.enabled(GL_LIGHTING));
    EXPECT_FALSE(recorder.enabled(GL_BLEND));
}

TEST_F(FamiliesTest, ImplicitLinesFollowTheFormulaOnly) {
    struct Case {
        const char* name;
        const char* formula;
        float minU, maxU, minV, maxV;
        double (*residual)(double x, double y);  // 0 on the curve
        double leftmost;                         // no vertex left of this x
    };
    const Case cases[] = {
        // A window without the origin: one line from border to border, none along the border.
        {"line in a window off the origin", "y-x-0.05", 1, 5, 1, 5,
         [](double x, double y) { return y - x - 0.05; }, 1.0},
        // No value for x < 0: nothing is drawn there (a hole, not a zero).
        {"root without values on the left", "sqr(x)-y", -2, 2, -2, 2,
         [](double x, double y) { return std::sqrt(std::max(x, 0.0)) - y; }, -1e-6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.clearLog();
        auto g = region(1, c.formula, c.minU, c.maxU, c.minV, c.maxV);
        g->Draw();
        const auto vertices = lineVertices();
        ASSERT_GT(vertices.size(), 10u);
        for (const auto& v : vertices) {
            EXPECT_NEAR(c.residual(v[0], v[1]), 0.0, 0.08) << v[0] << ", " << v[1];
            EXPECT_GE(v[0], c.leftmost);
        }
    }
}

TEST_F(FamiliesTest, ImplicitPolarOtherCoordinatesAndCompileErrors) {
    auto polar = region(1, "r-1", 0, 6.3f, 0, 2, 2);
    polar->Draw();
    const auto vertices = lineVertices();
    ASSERT_GT(vertices.size(), 50u);
    for (const auto& v : vertices) EXPECT_NEAR(std::hypot(v[0], v[1]), 1.0, 1e-4);

    recorder.clearLog();
    auto other = region(1, "x^2+y^2-1", -2, 2, -2, 2, 3);
    other->Draw();
    EXPECT_TRUE(recorder.primitives().empty());
    EXPECT_EQ(other->StepU, 90);

    recorder.clearLog();
    auto broken = region(1, "x+*y", -2, 2, -2, 2);
    broken->Draw();
    EXPECT_TRUE(recorder.primitives().empty());
    EXPECT_EQ(broken->StepU, 7);  // kept: the formula did not compile
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].title, "语法错误");
}

TEST_F(FamiliesTest, FrameTimeOfCurveAnimations) {
    struct Case {
        int32_t graphType, frames, frame;
        float minT, maxT, expected;
    };
    const Case cases[] = {
        {9, 10, 5, 0, 1, 0.5f},   {9, 10, 0, 2, 4, 2.0f},    {9, 4, 4, -1, 1, 1.0f},
        {9, 0, 3, 1.5f, 9, 1.5f}, {9, -2, 3, 1.5f, 9, 1.5f}, {0, 10, 5, 0, 1, 0.0f},
    };
    for (const Case& c : cases) {
        runtime().AnimationFrameCount = c.frames;
        Graph g;
        g.GraphType = c.graphType;
        g.MinT = c.minT, g.MaxT = c.maxT;
        EXPECT_FLOAT_EQ(families_2d::frameTime(g, c.frame), c.expected)
            << c.frames << " frames, frame " << c.frame;
    }
    // An animated implicit line y = t at frame 5 of 10 over t 0..1 lies at y = 0.5.
    runtime().AnimationFrameCount = 10;
    auto g = region(1, "y-t", -1, 1, -1, 1);
    g->GraphType = 9, g->Animation = true, g->MinT = 0, g->MaxT = 1;
    g->Draw(5);
    const auto vertices = lineVertices();
    ASSERT_FALSE(vertices.empty());
    for (const auto& v : vertices) EXPECT_NEAR(v[1], 0.5, 1e-5);
}

// ---- Inequalities ---------------------------------------------------------------------------------

TEST_F(FamiliesTest, InequalityPointCountsByDensity) {
    struct Case {
        const char* name;
        const char* formula;
        float minU, maxU, minV, maxV;
        size_t points;
    };
    const Case cases[] = {
        // Area 100: 20 per unit, 201 x 201 nodes; the diagonal (value 0) is not drawn.
        {"y - x over -5..5", "y-x", -5, 5, -5, 5, (201 * 201 - 201) / 2},
        // Area 400: 3 per unit, 61 x 61 nodes.
        {"y - x over 0..20", "y-x", 0, 20, 0, 20, (61 * 61 - 61) / 2},
        // Exactly 300 counts as small: 20 per unit, 301 x 21 nodes.
        {"area of exactly 300", "-1", 0, 15, 0, 1, 301 * 21},
        // Ranges of a million: at most 401 points per axis, spread over the range.
        {"wide range", "-1", 0, 1e6f, 0, 1, 401 * 4},
        // Counters beyond 2^24 still advance.
        {"far from the origin", "-1", 1e7f, 1e7f + 10, 0, 10, 0},
        {"reversed range", "-1", 5, -5, -5, 5, 0},
        {"empty formula draws nothing", "", -1, 1, -1, 1, 0},
        {"non-finite range", "-1", -INFINITY, 1, 0, 1, 0},
        {"range without value", "-1", NAN, 1, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.clearLog();
        auto g = region(4, c.formula, c.minU, c.maxU, c.minV, c.maxV);
        g->Draw();
        const auto points = pieces(GL_POINTS);
        if (std::string(c.name) == "far from the origin") {
            EXPECT_GT(points.size(), 0u);
            EXPECT_LE(points.size(), 201u * 201u);
        } else {
            EXPECT_EQ(points.size(), c.points);
        }
        EXPECT_TRUE(recorder.enabled(GL_LIGHTING));
        EXPECT_FALSE(recorder.enabled(GL_BLEND));
        EXPECT_FALSE(recorder.enabled(GL_POINT_SMOOTH));
        EXPECT_EQ(g->BoxMinX, 1e9f);  // the Cartesian form leaves its box empty
        EXPECT_EQ(g->BoxMaxX, -1e9f);
    }
}

TEST_F(FamiliesTest, InequalityPointsLieInTheRegion) {
    auto g = region(4, "y-x", -5, 5, -5, 5);
    g->Draw();
    const auto points = primitives(GL_POINTS, kRed);
    ASSERT_EQ(points.size(), 20100u);
    for (const auto& p : points) {
        ASSERT_EQ(p.vertices.size(), 1u);
        const auto& v = p.vertices[0].position;
        EXPECT_LT(v[1], v[0]);
        // On the 1/20 lattice.
        EXPECT_NEAR(v[0] * 20, std::round(v[0] * 20), 1e-3);
    }
    EXPECT_EQ(recorder.pointSize(), 3.0f);
    // The size is sent once and the colour once for the cells and once for the points, which go
    // into one primitive.
    EXPECT_EQ(recorder.count(gl::Entry::PointSize), 1u);
    EXPECT_EQ(recorder.count(gl::Entry::Color3d), 2u);
    EXPECT_EQ(recorder.primitivesOf(GL_POINTS).size(), 1u);

    // The wide range reaches both of its ends.
    recorder.clearLog();
    auto wide = region(4, "-1", 0, 1e6f, 0, 1);
    wide->Draw();
    const auto spread = pieces(GL_POINTS);
    ASSERT_EQ(spread.size(), 401u * 4u);
    EXPECT_EQ(spread.front().vertices[0].position[0], 0.0);
    EXPECT_NEAR(spread.back().vertices[0].position[0], 1e6, 1.0);

    // An animated inequality y < t x at frame 5 of 10 (t = 0.5).
    recorder.clearLog();
    runtime().AnimationFrameCount = 10;
    auto animated = region(4, "y-t*x", -1, 1, -1, 1);
    animated->GraphType = 9, animated->Animation = true, animated->MinT = 0, animated->MaxT = 1;
    animated->Draw(5);
    const auto frame = pieces(GL_POINTS);
    ASSERT_FALSE(frame.empty());
    for (const auto& p : frame) EXPECT_LT(p.vertices[0].position[1], 0.5 * p.vertices[0].position[0]);
}

// The quads of every GL_QUADS primitive, four vertices each, as (x, y) corners.
std::vector<std::array<std::array<double, 2>, 4>> quadCorners(const gl::GlRecorder& recorder) {
    std::vector<std::array<std::array<double, 2>, 4>> out;
    for (const auto& p : recorder.primitivesOf(GL_QUADS))
        for (size_t first = 0; first + 4 <= p.vertices.size(); first += 4) {
            std::array<std::array<double, 2>, 4> quad{};
            for (size_t k = 0; k < 4; ++k)
                quad[k] = {p.vertices[first + k].position[0], p.vertices[first + k].position[1]};
            out.push_back(quad);
        }
    return out;
}

double quadArea(const std::array<std::array<double, 2>, 4>& q) {
    double twice = 0;
    for (size_t k = 0; k < 4; ++k) twice += q[k][0] * q[(k + 1) % 4][1] - q[(k + 1) % 4][0] * q[k][1];
    return std::fabs(twice) / 2;
}

TEST_F(FamiliesTest, InequalityCellsFillTheRegion) {
    // Each inside node owns the cell of one step around it; the cells of a run of nodes along the
    // second variable make one quad (in polar form a ring sector cut into pieces of at most 1/16).
    struct Case {
        const char* name;
        const char* formula;
        float maxU, maxV;  // from 0 (a Cartesian square at 20 per unit, or a polar range)
        int32_t coordType;
        size_t quads;
        double area;   // of the cells
        double reach;  // no corner farther from the origin (polar)
    };
    const double fine = 0.975, coarse = 29.5 / 3;  // the outer edges of r < 1 and of r < 10
    const Case cases[] = {
        // 201 x 201 nodes from -5, those below the diagonal: 20100 cells of 1/400.
        {"below the diagonal", "y-x", 5, 5, 1, 200, 20100 / 400.0, 0},
        // Angles 0..6.3 (127 cells of 0.05 from -0.025) and radii up to 0.95: the disc of 0.975.
        {"polar disc", "r-1", 6.3f, 2, 2, 127, 0.5 * 127 * 0.05 * fine * fine, fine},
        // Area 315, 3 per unit: 19 angle cells of 1/3, each in 6 pieces that follow the rim.
        {"coarse polar disc", "r-10", 6.3f, 50, 2, 19 * 6, 0.5 * 19 / 3.0 * coarse * coarse, coarse},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.clearLog();
        auto g = c.coordType == 1 ? region(4, c.formula, -c.maxU, c.maxU, -c.maxV, c.maxV)
                                  : region(4, c.formula, 0, c.maxU, 0, c.maxV, 2);
        g->Draw();
        const auto quads = quadCorners(recorder);
        EXPECT_EQ(quads.size(), c.quads);
        double area = 0;
        for (const auto& q : quads) {
            area += quadArea(q);
            for (const auto& v : q) {
                if (c.coordType == 1) {
                    EXPECT_LT(v[1] - v[0], 0.05 + 1e-5);
                } else {
                    EXPECT_LE(std::hypot(v[0], v[1]), c.reach * (1 + 1e-6));
                }
            }
        }
        EXPECT_NEAR(area, c.area, c.area * 1e-3);
        // Drawn before the points, in their colour.
        ASSERT_FALSE(recorder.primitivesOf(GL_QUADS).empty());
        EXPECT_EQ(primitives(GL_QUADS, kRed).size(), recorder.primitivesOf(GL_QUADS).size());
    }
}

TEST_F(FamiliesTest, PolarInequalityWritesTheSectorBox) {
    auto g = region(4, "r-1", 0, 6.3f, 0, 2, 2);
    gl::PointSize(5.0f);
    recorder.clearLog();
    g->Draw();
    const auto points = pieces(GL_POINTS);
    ASSERT_GT(points.size(), 100u);
    for (const auto& p : points)
        EXPECT_LT(std::hypot(p.vertices[0].position[0], p.vertices[0].position[1]), 1.0);
    EXPECT_EQ(recorder.count(gl::Entry::PointSize), 0u);  // the polar form keeps the size in force
    EXPECT_EQ(recorder.pointSize(), 5.0f);
    const Box& sector = *PolarSectorBox();
    EXPECT_NEAR(sector.MinX, -1.0, 0.06);
    EXPECT_NEAR(sector.MaxX, 1.0, 0.06);
    EXPECT_NEAR(sector.MinY, -1.0, 0.06);
    EXPECT_NEAR(sector.MaxY, 1.0, 0.06);
    EXPECT_EQ(sector.MinZ, 0.0f);
    EXPECT_EQ(sector.MaxZ, 0.0f);
    EXPECT_EQ(g->BoxMinX, sector.MinX);

    auto none = region(4, "1", 0, 6.3f, 0, 2, 2);
    none->Draw();
    EXPECT_EQ(PolarSectorBox()->MinX, 0.0f);
    EXPECT_EQ(PolarSectorBox()->MaxX, 0.0f);
    EXPECT_EQ(PolarSectorBox()->MaxY, 0.0f);
    EXPECT_EQ(none->BoxMinY, 0.0f);
}

// ---- Tables and points ----------------------------------------------------------------------------

class TableTest : public FamiliesTest {
protected:
    std::shared_ptr<Graph> table(const std::vector<std::array<float, 2>>& points, int32_t stepV) {
        auto g = std::make_shared<Graph>();
        g->GraphType = 4;
        g->StepV = stepV;
        for (size_t i = 0; i < points.size(); ++i) {
            auto p = g->VertTab3D.get(0, static_cast<int32_t>(i));
            p->x = points[i][0];
            p->y = points[i][1];
        }
        g->LineColor = kRed, g->LineWidth = 3;
        g->SmoothCurveColor = kGreen, g->SmoothCurveWidth = 2;
        g->ScatterColor = kBlue, g->ScatterSize = 2, g->Symbol = 1;
        return g;
    }
};

TEST_F(TableTest, ThreePointsWithEveryPart) {
    auto g = table({{0, 0}, {1, 1}, {2, 0}}, 2);
    g->Draw();
    g->Draw();  // a second pass leaves the table as it was
    const auto polyline = primitives(GL_LINES, kRed);
    ASSERT_EQ(polyline.size(), 4u);  // 2 per pass
    EXPECT_EQ(polyline[1].vertices[0].position[0], 1.0);
    EXPECT_EQ(polyline[1].vertices[1].position[0], 2.0);
    // The spline: chords of sqrt 2 give 8 samples and the end point each, 18 points, 17 segments.
    const auto spline = primitives(GL_LINES, kGreen);
    ASSERT_EQ(spline.size(), 2u * 17u);
    EXPECT_EQ(spline.front().vertices[0].position[0], 0.0);
    EXPECT_EQ(spline[16].vertices[1].position[0], 2.0);
    EXPECT_EQ(spline[16].vertices[1].position[1], 0.0);
    // Three discs of 20 triangles per pass, centred on the points.
    const auto discs = primitives(GL_TRIANGLES, kBlue);
    ASSERT_EQ(discs.size(), 2u * 60u);
    EXPECT_NEAR(discs[20].vertices[2].eye[0], 1.0, 1e-6);
    EXPECT_NEAR(discs[20].vertices[2].eye[1], 1.0, 1e-6);
    EXPECT_EQ(g->VertTab3D.get(0, 1)->x, 1.0f);
    EXPECT_EQ(g->VertTab3D.get(0, 1)->y, 1.0f);
    EXPECT_TRUE(recorder.enabled(GL_LIGHTING));
    EXPECT_FALSE(recorder.enabled(GL_LINE_SMOOTH));
    EXPECT_EQ(recorder.lineWidth(), 2.0f);  // the spline's width
}

TEST_F(TableTest, CountsOfEveryPart) {
    std::vector<std::array<float, 2>> zigzag;
    for (int i = 0; i < 201; ++i) zigzag.push_back({0.1f * static_cast<float>(i), (i % 2) ? 0.1f : 0.0f});
    struct Case {
        const char* name;
        size_t points;
        int32_t stepV;
        size_t polyline, markers;
        bool spline;
    };
    const Case cases[] = {
        {"one point", 1, 0, 0, 1, false},
        {"twelve points get a spline", 12, 11, 11, 12, true},
        {"more than a row: cut to 201 points", 201, 500, 200, 201, true},
        {"negative count draws nothing", 5, -3, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.clearLog();
        auto g = table(std::vector<std::array<float, 2>>(zigzag.begin(), zigzag.begin() + c.points), c.stepV);
        g->Draw();
        EXPECT_EQ(primitives(GL_LINES, kRed).size(), c.polyline);
        EXPECT_EQ(primitives(GL_TRIANGLES, kBlue).size(), 20 * c.markers);
        EXPECT_EQ(!primitives(GL_LINES, kGreen).empty(), c.spline);
    }
}

TEST_F(FamiliesTest, PointMarkersByDocumentKind) {
    struct Case {
        const char* name;
        int32_t kind;
        bool hollow;
        bool lightingSwitched;
    };
    for (const Case& c : {Case{"2D filled", 1, false, true}, Case{"2D hollow", 1, true, true},
                          Case{"3D sphere", 3, false, false}}) {
        SCOPED_TRACE(c.name);
        recorder.clearLog();
        runtime().DocumentKind = c.kind;
        runtime().SceneScale = {2, 4, 8};
        auto g = std::make_shared<Graph>();
        g->GraphType = 7;
        g->CoordType = c.kind == 1 ? 1 : 3;
        g->ExpressX = "2", g->ExpressY = "4", g->ExpressZ = "8";
        g->PointColor = kGreen, g->PointSize = 2, g->PointHollow = c.hollow;
        ASSERT_TRUE(g->GetPoints());
        const GraphPoint sampled = g->Vert3D.point(0, 0);
        g->Draw();
        bool lightingOff = false;
        for (const auto& call : recorder.callsTo(gl::Entry::Disable))
            lightingOff |= call.args[0] == GL_LIGHTING;
        EXPECT_EQ(lightingOff, c.lightingSwitched);
        if (c.kind == 1) {
            // The flat marker's centre: the sample divided by the scales.
            const auto discs = pieces(GL_TRIANGLES);
            ASSERT_EQ(discs.size(), 20u);
            EXPECT_NEAR(discs[0].vertices[2].eye[0], sampled.x / 2, 1e-6);
            EXPECT_NEAR(discs[0].vertices[2].eye[1], sampled.y / 4, 1e-6);
            EXPECT_EQ(primitives(GL_LINES, kGreen).size(), c.hollow ? 20u : 0u);
            EXPECT_TRUE(recorder.enabled(GL_LIGHTING));
        } else {
            // The sphere scales the sample itself.
            const auto moves = recorder.callsTo(gl::Entry::Translatef);
            ASSERT_EQ(moves.size(), 1u);
            EXPECT_NEAR(moves[0].args[0], sampled.x / 2, 1e-6);
            EXPECT_NEAR(moves[0].args[2], sampled.z / 8, 1e-6);
        }
    }
}

TEST_F(FamiliesTest, PointAnimationSkipsUndefinedAndMissingFrames) {
    runtime().AnimationFrameCount = 4;
    auto g = std::make_shared<Graph>();
    g->GraphType = 8, g->CoordType = 1, g->Animation = true;
    g->ExpressX = "0", g->ExpressY = "t", g->ExpressZ = "t", g->MinT = 0, g->MaxT = 4;
    g->PointColor = kRed;
    ASSERT_TRUE(g->GetPoints());
    g->Anim1D.point(2).y = UndefinedValue;
    struct Case {
        int32_t frame;
        size_t triangles;
    };
    for (const Case& c : {Case{1, 20}, Case{2, 0}, Case{4, 20}, Case{5, 0}, Case{-1, 0}}) {
        recorder.clearLog();
        if (c.frame >= 0 && c.frame <= 4)
            g->Draw(c.frame);
        else
            drawFamilyOnly(families_2d::drawPointAnimation, *g, c.frame);
        EXPECT_EQ(pieces(GL_TRIANGLES).size(), c.triangles) << "frame " << c.frame;
        EXPECT_TRUE(recorder.enabled(GL_LIGHTING));
    }
}

// ---- Contour and vector-field plots ---------------------------------------------------------------

class SpecialPlotTest : public FamiliesTest {
protected:
    void SetUp() override {
        FamiliesTest::SetUp();
        runtime().DocumentKind = 7;
    }
};

TEST_F(SpecialPlotTest, ContourLinesSpanTheWindowForAnyCounts) {
    // f = x + 2y with 20 steps along x and 30 along y: straight level lines; each vertex is at
    // scene (x, y) and must satisfy x + 2y = one of the levels.
    auto g = surface(14, "x+2*y", -1, 1, 20, -3, 3, 30);
    g->ContourLevel = 6;
    g->Draw();
    const auto vertices = lineVertices();
    ASSERT_GT(vertices.size(), 20u);
    const double low = -7, step = 14.0 / 6;
    double minY = 1e9, maxY = -1e9;
    for (const auto& v : vertices) {
        const double level = (v[0] + 2 * v[1] - low) / step;
        EXPECT_NEAR(level, std::round(level), 1e-3) << v[0] << ", " << v[1];
        EXPECT_GE(v[0], -1 - 1e-5);
        EXPECT_LE(v[0], 1 + 1e-5);
        minY = std::min(minY, v[1]);
        maxY = std::max(maxY, v[1]);
    }
    EXPECT_NEAR(minY, -3, 0.2);  // the lines reach both ends of the y range
    EXPECT_NEAR(maxY, 3, 0.2);
    // The z of the lines is the box's lower y bound.
    EXPECT_NEAR(vertices[0][2], -7.0, 1e-4);
}

TEST_F(SpecialPlotTest, ContourHolesAndRaisedPlane) {
    // sqr(x) has no value for x < 0: no line there, not even along the edge of the holes (a hole
    // taken as any number inside the value range would draw one).
    // The nodes lie at x = ..., -0.05, 0.05, ...: the first node with a value is at 0.05 and holds
    // the lowest value, so every level line lies right of it.
    auto g = surface(14, "sqr(x)-0.5", -1.05f, 0.95f, 20, -1, 1, 20);
    g->ContourLevel = 4;
    g->ShowContour = true;
    g->Draw();
    const auto vertices = lineVertices();
    ASSERT_FALSE(vertices.empty());
    for (const auto& v : vertices) {
        EXPECT_GE(v[0], 0.0499);
        EXPECT_FLOAT_EQ(v[2], g->BoxMinY);  // the box's lower y bound, raised by 3 for ShowContour
    }

    // Counts beyond the grid that sampling filled are read only as far as the grid goes.
    recorder.clearLog();
    auto big = surface(14, "x", -1, 1, 4, -1, 1, 4);
    big->ContourLevel = 4;
    big->GetBox(0);
    big->StepU = 600, big->StepV = 700;
    drawFamilyOnly(families_2d::drawContourPlot, *big);
    EXPECT_FALSE(recorder.primitivesOf(GL_LINES).empty());
}

TEST_F(SpecialPlotTest, VectorFieldArrowsAtInnerNodes) {
    auto g = surface(15, "x^2+y^2", -1, 1, 4, -1, 1, 4);
    g->Draw();
    const auto shafts = primitives(GL_LINES, kRed);
    ASSERT_EQ(shafts.size(), 9u);
    EXPECT_EQ(primitives(GL_TRIANGLES, kRed).size(), 9u * 20u);
    // Node (1, 2) at x = -0.5, y = 0: mean differences -0.5 along x and 0 along y. The longest
    // arrows, at the inner corners, have differences (-0.5, -0.5) and are scaled to one cell (0.5):
    // every arrow by 0.5 / sqrt(0.5).
    const auto& arrow = shafts[1];
    EXPECT_FLOAT_EQ(arrow.vertices[0].position[0], -0.5f);
    EXPECT_FLOAT_EQ(arrow.vertices[0].position[1], 0.0f);
    EXPECT_NEAR(arrow.vertices[1].position[0], -0.5 - 0.5 * std::sqrt(0.5), 1e-6);
    EXPECT_FLOAT_EQ(arrow.vertices[1].position[1], 0.0f);
    EXPECT_FLOAT_EQ(arrow.vertices[0].position[2], 0.0f);  // the box's lower y bound
    // The centre arrow has no length but still its head.
    const auto& centre = shafts[4];
    EXPECT_EQ(centre.vertices[0].position, centre.vertices[1].position);
    EXPECT_FALSE(recorder.enabled(GL_LINE_SMOOTH));
    EXPECT_FALSE(recorder.enabled(GL_BLEND));

    // An undefined node silences itself and its four neighbours: the four corners remain.
    recorder.clearLog();
    g->Vert3D.point(2, 2).y = UndefinedValue;
    g->Draw();
    EXPECT_EQ(primitives(GL_LINES, kRed).size(), 4u);

    // Fewer than 3 nodes along an index: no inner node.
    recorder.clearLog();
    auto thin = surface(15, "x", -1, 1, 1, -1, 1, 4);
    thin->Draw();
    EXPECT_TRUE(recorder.primitivesOf(GL_LINES).empty());
}

TEST_F(SpecialPlotTest, VectorFieldArrowsStayInsideTheirPlot) {
    // f = 40x + 10y over -1..1 (cells 0.25 along x, 0.5 along y): every difference is (10, 5),
    // five times the plot's width before scaling. Each arrow is scaled to the shorter cell side,
    // its direction kept.
    auto g = surface(15, "40*x+10*y", -1, 1, 8, -1, 1, 4);
    g->Draw();
    const auto shafts = primitives(GL_LINES, kRed);
    ASSERT_EQ(shafts.size(), 7u * 3u);
    const double length = 0.25, dx = 10 / std::hypot(10.0, 5.0), dy = 5 / std::hypot(10.0, 5.0);
    for (const auto& shaft : shafts) {
        const auto& from = shaft.vertices[0].position;
        const auto& to = shaft.vertices[1].position;
        EXPECT_NEAR(to[0] - from[0], length * dx, 1e-5);
        EXPECT_NEAR(to[1] - from[1], length * dy, 1e-5);
        EXPECT_LE(to[0], 1.0 + 1e-6);
    }

    // Relative lengths are kept: on f = x^3 the differences at x = 0 and 0.5 are 0.125 and 0.5.
    recorder.clearLog();
    auto cubic = surface(15, "x^3", -1, 1, 4, -1, 1, 2);
    cubic->Draw();
    const auto arrows = primitives(GL_LINES, kRed);
    ASSERT_EQ(arrows.size(), 3u);
    auto span = [](const gl::RecordedPrimitive& p) {
        return p.vertices[1].position[0] - p.vertices[0].position[0];
    };
    EXPECT_NEAR(span(arrows[2]), 0.5, 1e-6);  // the longest spans one cell
    EXPECT_NEAR(span(arrows[1]) / span(arrows[2]), 0.25, 1e-5);
}

TEST_F(SpecialPlotTest, VectorFieldLeavesLightingAlone) {
    auto g = surface(15, "x*y", -1, 1, 4, -1, 1, 4);
    gl::Disable(GL_LIGHTING);
    recorder.clearLog();
    g->Draw();
    for (const auto& c : recorder.callsTo(gl::Entry::Enable)) EXPECT_NE(c.args[0], GL_LIGHTING);
}

// ---- Differential equations and limits ------------------------------------------------------------

class OdeTest : public FamiliesTest {
protected:
    std::shared_ptr<Graph> equation(bool field, bool curves, int32_t initial) {
        auto g = std::make_shared<Graph>();
        g->GraphType = 36, g->CoordType = 1;
        g->ExpressZ = "x";  // y' = x
        g->MinU = -2, g->MaxU = 2, g->StepU = 10;
        g->MinV = -2, g->MaxV = 2, g->StepV = 10;
        g->ODEShowSlopeField = field, g->ODEColor = kGreen, g->ODEWidth = 1;
        g->ODEShowIsoclines = curves, g->ODEIsoColor = kRed, g->ODEIsoWidth = 3;
        g->ODEInitNum = initial;
        for (int32_t p = 0; p < initial; ++p) g->ODEInitX.set(p, 0), g->ODEInitY.set(p, -0.5f + 0.5f * p);
        EXPECT_TRUE(g->GetPoints());
        return g;
    }
};

TEST_F(OdeTest, SlopeFieldAndSolutionCurves) {
    auto g = equation(true, true, 3);
    g->Draw();
    EXPECT_EQ(primitives(GL_LINES, kGreen).size(), 121u);
    const auto curves = primitives(GL_LINES, kRed);
    ASSERT_EQ(curves.size(), 3u * 40u);
    // Curve 0 runs from its point 19 to point 20, the initial point (0, -0.5).
    EXPECT_FLOAT_EQ(curves[19].vertices[1].position[0], 0.0f);
    EXPECT_FLOAT_EQ(curves[19].vertices[1].position[1], -0.5f);
    EXPECT_EQ(recorder.lineWidth(), 3.0f);
    EXPECT_TRUE(recorder.enabled(GL_LIGHTING));
    EXPECT_FALSE(recorder.enabled(GL_LINE_SMOOTH));
    // Without Clip the clip box sets no plane: its bounds are not the equation's settings.
    EXPECT_EQ(recorder.count(gl::Entry::ClipPlane), 0u);
    EXPECT_FALSE(recorder.enabled(GL_CLIP_PLANE0));
}

TEST_F(OdeTest, GapsCountsAndClipping) {
    struct Case {
        const char* name;
        bool field, curves, clip;
        int32_t initial, drawnAs;  // drawnAs: ODEInitNum set after sampling
        size_t slopes, segments, planes;
    };
    const Case cases[] = {
        {"no initial points", false, true, false, 0, 0, 0, 0, 0},
        {"clip asked for: six planes", false, true, true, 0, 0, 0, 0, 6},
        {"count beyond the sampled columns", false, true, false, 3, 60, 0, 120, 0},
        {"both switches off", false, false, true, 2, 2, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = equation(c.field, c.curves, c.initial);
        g->Clip = c.clip;
        g->ODEInitNum = c.drawnAs;
        recorder.clearLog();
        drawFamilyOnly(families_2d::drawDifferentialEquation, *g);
        EXPECT_EQ(primitives(GL_LINES, kGreen).size(), c.slopes);
        EXPECT_EQ(primitives(GL_LINES, kRed).size(), c.segments);
        EXPECT_EQ(recorder.count(gl::Entry::ClipPlane), c.planes);
        EXPECT_TRUE(recorder.enabled(GL_LIGHTING));
        for (int k = 0; k < 6; ++k) gl::Disable(GL_CLIP_PLANE0 + k);
    }

    // A curve whose point 20 has no value loses the two segments that touch it.
    auto g = equation(false, true, 3);
    g->ODECurvePoints.point(20, 1).y = UndefinedValue;
    recorder.clearLog();
    g->Draw();
    EXPECT_EQ(primitives(GL_LINES, kRed).size(), 3u * 40u - 2u);
}

TEST_F(FamiliesTest, LimitCurveMarkersAndVerticalLine) {
    auto g = std::make_shared<Graph>();
    g->GraphType = 37, g->CoordType = 1, g->FunForm = 2;
    g->ExpressZ = "sin(x)/x";
    g->MinV = -1, g->MaxV = 1, g->StepV = 10;  // sample 5 lies on x = 0, where there is no value
    g->LimitX0 = 0.25f, g->LimitShowL = true, g->LimitShowP = true, g->LimitDir = 2;
    ASSERT_TRUE(g->GetPoints());
    ASSERT_EQ(g->Vert3D.point(0, 5).y, UndefinedValue);
    g->Draw();
    EXPECT_EQ(primitives(GL_LINES, kBlue).size(), 8u);
    EXPECT_EQ(primitives(GL_TRIANGLES, kRed).size(), 10u * 20u);
    const auto vertical = primitives(GL_LINES, kGreen);
    ASSERT_EQ(vertical.size(), 1u);
    EXPECT_FLOAT_EQ(vertical[0].vertices[0].position[0], 0.25f);
    EXPECT_FLOAT_EQ(vertical[0].vertices[0].position[1], g->BoxMaxY);
    EXPECT_FLOAT_EQ(vertical[0].vertices[1].position[1], g->BoxMinY);
    EXPECT_EQ(recorder.lineWidth(), 1.0f);
    EXPECT_TRUE(recorder.enabled(GL_LIGHTING));

    // A sample outside the view volume is undefined in x alone: no segment and no marker there.
    g->Vert3D.point(0, 2).x = UndefinedValue;
    recorder.clearLog();
    g->Draw();
    EXPECT_EQ(primitives(GL_LINES, kBlue).size(), 6u);
    EXPECT_EQ(primitives(GL_TRIANGLES, kRed).size(), 9u * 20u);
    for (const auto& p : recorder.primitives())
        for (const auto& v : p.vertices) EXPECT_NE(v.position[0], UndefinedValue);

    // Both switches off: the green line alone.
    g->LimitShowL = g->LimitShowP = false;
    recorder.clearLog();
    g->Draw();
    EXPECT_EQ(recorder.primitives().size(), 1u);
}

}  // namespace
