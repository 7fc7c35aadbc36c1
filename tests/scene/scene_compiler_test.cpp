// Compilation of the shown graphs into display lists, read back from the recorded lists.
#include "scene/scene_compiler.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/drawers.h"
#include "model/graph.h"
#include "platform/messages.h"
#include "scene/axes_drawing.h"
#include "scene/axes_test_support.h"
#include "scene/camera.h"
#include "scene/display.h"
#include "scene/light.h"
#include "scene/text.h"

namespace {

using scene_test::textsOf;

// Draws a graph as a marker call (PointSize 1000 + ID) and remembers the scene mapping it saw.
class LoggingDrawer : public GraphDrawer {
public:
    struct Drawn {
        int32_t id;
        int32_t frame;
        AxisTriple scale, offset;
    };
    void draw(Graph& graph, int32_t frame) override {
        drawn.push_back({graph.ID, frame, runtime().SceneScale, runtime().SceneOffset});
        gl::PointSize(static_cast<float>(1000 + graph.ID));
        if (onDraw) onDraw(graph);
    }
    void drawLegend(Graph& graph, float minX, float maxX, float minY, float maxY, float minZ, float maxZ,
                    float minC, float maxC, float minV, float maxV) override {
        legends.push_back(
            {static_cast<float>(graph.ID), minX, maxX, minY, maxY, minZ, maxZ, minC, maxC, minV, maxV});
    }
    void prepareContext(GraphSet& shown) override {
        if (onPrepare) onPrepare(shown);
    }
    std::vector<Drawn> drawn;
    std::vector<std::array<float, 11>> legends;
    std::function<void(Graph&)> onDraw;
    std::function<void(GraphSet&)> onPrepare;
};

class SceneCompilerTest : public scene_test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        compiler = std::make_unique<SceneCompiler>(ShownGraphs(), SceneAxes(), camera);
        previousDrawer = installGraphDrawer(drawer);
        axes_drawing::install();
        SceneAxes().Show = true;
        gl::Viewport(0, 0, 400, 300);
        compiler->pumpEvents = [this] {
            ++pumps;
            if (duringPump) duringPump();
        };
    }
    void TearDown() override {
        installGraphDrawer(previousDrawer);
        installAxesDrawer(nullptr);
        SceneTest::TearDown();
    }

    // A sampled 2D curve (explicit, Cartesian) through the given points, shown.
    std::shared_ptr<Graph> addCurve(int32_t id, int32_t graphType,
                                    const std::vector<std::array<float, 2>>& points,
                                    const std::string& expressZ = "y=x") {
        auto g = std::make_shared<Graph>();
        g->ID = id;
        g->GraphType = graphType;
        g->FunForm = 2;
        g->CoordType = 1;
        g->ExpressZ = expressZ;
        g->LineColor = 255;
        g->StepV = static_cast<int32_t>(points.size()) - 1;
        g->Vert3D.dimension(0, g->StepV);
        g->Vert3D.fillWithNewPoints();
        for (int32_t i = 0; i <= g->StepV; ++i) {
            g->Vert3D.point(0, i).x = points[i][0];
            g->Vert3D.point(0, i).y = points[i][1];
        }
        ShownGraphs().FunSurfs.Add(g, std::to_string(id));
        return g;
    }
    // A point graph (or, with frames, a point animation) at the given scene positions.
    std::shared_ptr<Graph> addPoint(int32_t id, const std::vector<std::array<float, 3>>& frames) {
        auto g = std::make_shared<Graph>();
        g->ID = id;
        if (frames.size() == 1) {
            g->GraphType = 7;
            g->Vert3D.dimension(0, 0);
            g->Vert3D.fillWithNewPoints();
            g->Vert3D.point(0, 0).x = frames[0][0];
            g->Vert3D.point(0, 0).y = frames[0][1];
            g->Vert3D.point(0, 0).z = frames[0][2];
        } else {
            g->GraphType = 8;
            g->Animation = true;
            g->Anim1D.dimension(static_cast<int32_t>(frames.size()) - 1);
            g->Anim1D.fillWithNewPoints();
            for (size_t f = 0; f < frames.size(); ++f) {
                g->Anim1D.point(static_cast<int32_t>(f)).x = frames[f][0];
                g->Anim1D.point(static_cast<int32_t>(f)).y = frames[f][1];
                g->Anim1D.point(static_cast<int32_t>(f)).z = frames[f][2];
            }
        }
        ShownGraphs().FunSurfs.Add(g, std::to_string(id));
        return g;
    }

    // The calls of a list in a short form: the steps that give a compile its shape.
    std::vector<std::string> outline(GLuint list) const {
        std::vector<std::string> out;
        for (const auto& c : callsIn(list)) {
            switch (c.entry) {
                case gl::Entry::Clear:
                    out.push_back(c.args[0] == GL_ACCUM_BUFFER_BIT ? "clear accum" : "clear");
                    break;
                case gl::Entry::Accum:
                    out.push_back(c.args[0] == GL_ACCUM ? "accum " + std::to_string(c.args[1]).substr(0, 4)
                                                        : "return");
                    break;
                case gl::Entry::MultMatrixf: out.push_back("rotate"); break;
                case gl::Entry::PointSize:
                    if (c.args[0] >= 1000)
                        out.push_back("graph " + std::to_string(static_cast<int>(c.args[0]) - 1000));
                    break;
                default: break;
            }
        }
        return out;
    }
    // The calls of a list, with the calls of the lists it calls (recorded here) in their place.
    std::vector<gl::RecordedCall> callsIn(GLuint list) const {
        std::vector<gl::RecordedCall> out;
        const auto* calls = recorder.list(list);
        if (!calls) return out;
        for (const auto& c : *calls) {
            const GLuint called = c.entry == gl::Entry::CallList ? static_cast<GLuint>(c.args[0]) : 0;
            if (called != 0 && recorder.list(called)) {
                const auto inner = callsIn(called);
                out.insert(out.end(), inner.begin(), inner.end());
            } else {
                out.push_back(c);
            }
        }
        return out;
    }

    std::shared_ptr<LoggingDrawer> drawer = std::make_shared<LoggingDrawer>();
    std::shared_ptr<GraphDrawer> previousDrawer;
    Camera camera;
    std::unique_ptr<SceneCompiler> compiler;
    int pumps = 0;
    std::function<void()> duringPump;
};

TEST_F(SceneCompilerTest, Still2DSceneHasFourJitteredPassesThenAxesThenLegend) {
    runtime().DocumentKind = 1;
    camera.ScreenHeight = 600;  // tall enough for legend rows 3 units apart
    SceneAxes().ShowBackground = true;
    addCurve(1, 0, {{-5, -2}, {5, 2}}, "y=x/2");
    addCurve(2, 0, {{-5, 1}, {5, 3}}, "sin(x)");
    addCurve(3, 23, {{0, 0}, {4, 4}});
    compiler->BuildDisplayLists();
    ASSERT_NE(compiler->lists.StaticList, 0u);
    EXPECT_EQ(pumps, 1);

    std::vector<std::string> expected{"clear accum"};
    for (int pass = 0; pass < 4; ++pass) {
        for (const char* step : {"clear", "rotate", "graph 1", "graph 2", "graph 3", "accum 0.25"})
            expected.push_back(step);
    }
    expected.push_back("return");  // glFlush runs at once, it is never compiled
    EXPECT_EQ(outline(compiler->lists.StaticList), expected);
    // The graphs are drawn once, into one list that each pass calls; each pass calls a list of its
    // own for its projection.
    EXPECT_EQ(drawer->drawn.size(), 3u);
    std::vector<double> called;
    for (const auto& c : *recorder.list(compiler->lists.StaticList))
        if (c.entry == gl::Entry::CallList) called.push_back(c.args[0]);
    // Then the axes, the legend rows' placement and their three captions.
    ASSERT_EQ(called.size(), 13u);
    ASSERT_EQ(compiler->lists.AxesLists.size(), 1u);
    EXPECT_EQ(called[8], compiler->lists.AxesLists[0].list);
    EXPECT_EQ(called[9], compiler->lists.LegendPlacement);
    ASSERT_EQ(compiler->lists.LegendCaptions.size(), 3u);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(called[10 + k], compiler->lists.LegendCaptions[k].list) << k;
    ASSERT_NE(compiler->lists.PassProjections, 0u);
    for (int pass = 0; pass < 4; ++pass) {
        EXPECT_EQ(called[2 * pass], compiler->lists.PassProjections + pass) << pass;
        EXPECT_EQ(called[2 * pass + 1], called[1]) << pass;
    }

    // The list holds no projection but the legend overlay's; each frame that Display draws records
    // the jittered projections of the passes for its viewport: the 40 x 40 volume on 400 x 300,
    // then on 800 x 300, with no compile in between.
    const auto orthosIn = [this] {
        std::vector<gl::RecordedCall> orthos;
        for (const auto& c : callsIn(compiler->lists.StaticList))
            if (c.entry == gl::Entry::Ortho) orthos.push_back(c);
        return orthos;
    };
    ASSERT_EQ(orthosIn().size(), 1u);
    Light light;
    for (const double width : {400.0, 800.0}) {
        gl::Viewport(0, 0, static_cast<GLsizei>(width), 300);
        scene::Display(1, compiler->lists, false, light, camera);
        const auto orthos = orthosIn();
        ASSERT_EQ(orthos.size(), 5u);  // four passes and the legend overlay
        for (int pass = 0; pass < 4; ++pass) {
            EXPECT_NEAR(orthos[pass].args[0], -20 - JitterX[pass] * 40 / width, 1e-4) << pass;
            EXPECT_NEAR(orthos[pass].args[2], -20 - JitterY[pass] * 40 / 300.0, 1e-4) << pass;
        }
        EXPECT_EQ(orthos[4].args, (std::vector<double>{0, 100, 0, 100, -1, 1}));
    }
    const auto calls = callsIn(compiler->lists.StaticList);

    // The background is in every pass; the axes come once, after the passes.
    size_t backgrounds = 0;
    for (const auto& c : calls) {
        if (c.entry == gl::Entry::Begin && c.args[0] == GL_TRIANGLES) ++backgrounds;
    }
    EXPECT_EQ(backgrounds, 4u * 4u + 2u);  // four triangles per pass, two arrowheads
    const auto texts = textsOf(calls);
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ(texts[texts.size() - 3].text, "y=x/2");
    EXPECT_EQ(texts[texts.size() - 2].text, "y=sin(x)");
    EXPECT_EQ(texts[texts.size() - 1].text, "y=x");
    const double rows[] = {75, 72, 69};
    for (int k = 0; k < 3; ++k) {
        const auto& t = texts[texts.size() - 3 + k];
        EXPECT_NEAR(t.position[0], 70, 1e-6);
        EXPECT_NEAR(t.position[1], rows[k] - 0.5, 1e-6);
        EXPECT_NEAR(t.position[2], 0.1, 1e-6);
    }
    size_t xTitle = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (texts[i].text == "X") xTitle = i;
    }
    EXPECT_LT(xTitle, texts.size() - 3);
    // The scene is centred: box x -5 .. 5, y -2 .. 4 at scales 1 and 0.6.
    EXPECT_NEAR(runtime().SceneOffset.x, 0, 1e-6);
    EXPECT_NEAR(runtime().SceneOffset.y, 1 / 0.6, 1e-5);
    EXPECT_EQ(recorder.compilingList(), 0u);
}

TEST_F(SceneCompilerTest, SpaceScenesDrawAxesAndPointsInEveryPassAndOneLegendPerGraph) {
    runtime().DocumentKind = 3;
    // Seen from the side and above, so that every title faces the viewer (the front view sees the
    // X texts edge-on and leaves them out).
    ShownGraphs().RotPitch = -30;
    ShownGraphs().RotYaw = 45;
    addPoint(1, {{1, 2, 3}});
    addCurve(2, 0, {{-1, -1}, {1, 1}});
    compiler->BuildDisplayLists();
    std::vector<std::string> expected{"clear accum"};
    for (int pass = 0; pass < 4; ++pass) {
        for (const char* step : {"clear", "rotate", "graph 1", "graph 2", "graph 1", "accum 0.25"})
            expected.push_back(step);
    }
    expected.push_back("return");  // glFlush runs at once, it is never compiled
    EXPECT_EQ(outline(compiler->lists.StaticList), expected);
    size_t titles = 0;
    for (const auto& t : textsOf(callsIn(compiler->lists.StaticList)))
        titles += t.text == "X" || t.text == "Y" || t.text == "Z";
    EXPECT_EQ(titles, 4u * 3u);
    // DrawLegend once per graph, with the graph's own box in mathematical order and the height as
    // colour range.
    ASSERT_EQ(drawer->legends.size(), 2u);
    const auto& legend = drawer->legends[0];
    const Graph& point = *ShownGraphs().FunSurfs.Item(1);
    EXPECT_FLOAT_EQ(legend[1], point.BoxMinZ);  // MinX = box MinZ
    EXPECT_FLOAT_EQ(legend[2], point.BoxMaxZ);  // MaxX = box MaxZ
    EXPECT_FLOAT_EQ(legend[3], point.BoxMinX);  // MinY = box MinX
    EXPECT_FLOAT_EQ(legend[5], point.BoxMinY);  // MinZ = box MinY
    EXPECT_FLOAT_EQ(legend[7], legend[5]);      // colour range = height range
    EXPECT_FLOAT_EQ(legend[10], 1.0f);
}

TEST_F(SceneCompilerTest, LegendsLabelTheRangeTheColoursWereMappedOver) {
    // The drawer maps a surface's colours over the graph's own box of the frame it draws, as the
    // surface drawing does.
    drawer->onDraw = [this](Graph& g) { g.GetBox(g.Animation ? drawer->drawn.back().frame : 0); };
    runtime().DocumentKind = 3;
    // A surface with heights -1..1 and a point far above it that widens the scene box to 10.
    auto surface = std::make_shared<Graph>();
    surface->ID = 1;
    surface->GraphType = 2;
    surface->FunForm = 2;
    surface->StepU = surface->StepV = 1;
    surface->Vert3D.dimension(1, 1);
    surface->Vert3D.fillWithNewPoints();
    surface->Vert3D.point(0, 0).y = -1;
    surface->Vert3D.point(1, 1).y = 1;
    ShownGraphs().FunSurfs.Add(surface, "1");
    addPoint(2, {{0, 10, 0}});
    runtime().ShowLegend = true;
    compiler->BuildDisplayLists();
    ASSERT_EQ(drawer->legends.size(), 2u);
    EXPECT_FLOAT_EQ(drawer->legends[0][5], -1.0f);  // the surface's heights, not the scene box
    EXPECT_FLOAT_EQ(drawer->legends[0][6], 1.0f);

    // A surface animation rising by 10 each frame: the legend of its last frame reads that frame's
    // heights, not those of frame 0.
    ShownGraphs().FunSurfs.Clear();
    drawer->legends.clear();
    runtime().AnimationFrameCount = 2;
    auto rising = std::make_shared<Graph>();
    rising->ID = 1;
    rising->GraphType = 12;
    rising->Animation = true;
    rising->StepU = rising->StepV = 1;
    rising->Anim3D.dimension(1, 1, 2);
    rising->Anim3D.fillWithNewPoints();
    for (int32_t f = 0; f <= 2; ++f)
        for (int32_t u = 0; u <= 1; ++u)
            for (int32_t v = 0; v <= 1; ++v) rising->Anim3D.point(u, v, f).y = 10.0f * f + u + v;
    ShownGraphs().FunSurfs.Add(rising, "1");
    compiler->BuildDisplayLists();
    ASSERT_EQ(drawer->legends.size(), 3u);  // one per frame
    EXPECT_FLOAT_EQ(drawer->legends[0][5], 0.0f);
    EXPECT_FLOAT_EQ(drawer->legends[2][5], 20.0f);
    EXPECT_FLOAT_EQ(drawer->legends[2][6], 22.0f);
}

TEST_F(SceneCompilerTest, SinglePassListHasNoJitterNoAccumulationAndItsOwnAxesAndLegend) {
    // 2D and 3D alike: the graphs, the axes, the point graphs again, the legend.
    for (int32_t kind : {1, 3}) {
        ShownGraphs().FunSurfs.Clear();
        runtime().DocumentKind = kind;
        ShownGraphs().RotPitch = -30;  // every title faces the viewer
        ShownGraphs().RotYaw = 45;
        addPoint(1, {{1, 1, 0}});
        addCurve(2, 0, {{-5, -2}, {5, 2}}, "y=x/2");
        compiler->SinglePass = true;
        compiler->BuildDisplayLists();
        EXPECT_EQ(outline(compiler->lists.StaticList),
                  (std::vector<std::string>{"rotate", "graph 1", "graph 2", "graph 1"}))
            << kind;
        // Display sets the projection; only the legend overlay has one of its own.
        size_t orthos = 0, titles = 0;
        const auto calls = callsIn(compiler->lists.StaticList);
        for (const auto& c : calls) orthos += c.entry == gl::Entry::Ortho;
        for (const auto& t : textsOf(calls)) titles += t.text == "X";
        EXPECT_EQ(orthos, 1u) << kind;
        EXPECT_EQ(titles, 1u) << kind;  // the axes, once
    }
    compiler->SinglePass = false;
    compiler->BuildDisplayLists();
    EXPECT_EQ(outline(compiler->lists.StaticList).front(), "clear accum");
}

TEST_F(SceneCompilerTest, TwoDLegendRowsMoveLeftToEndInsideANarrowAreaAtEachFrame) {
    runtime().DocumentKind = 1;
    runtime().ShowLegend = true;
    const std::string formula = "sin(x)*exp(-x/5)+cos(3*x)/4";
    addCurve(1, 0, {{-5, -2}, {5, 2}}, "y=x");
    addCurve(2, 0, {{-5, 1}, {5, 3}}, formula);
    const int widest = gl_text::RasterTextWidth("y=" + formula);
    ASSERT_GT(widest, 0);
    compiler->BuildDisplayLists();
    EXPECT_EQ(compiler->lists.LegendWidth, widest);
    // The rows call the placement list (once, before the first row's line).
    const GLuint placement = compiler->lists.LegendPlacement;
    ASSERT_NE(placement, 0u);
    const auto* still = recorder.list(compiler->lists.StaticList);
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(std::count_if(still->begin(), still->end(),
                            [&](const gl::RecordedCall& c) {
                                return c.entry == gl::Entry::CallList && c.args[0] == placement;
                            }),
              1);
    // Each frame records the move for the area's width, with no compile in between. Wide enough:
    // the standard place (captions at 70). Narrower: the widest caption ends at 99 of the 100 units
    // across. Narrower still: the rows stop at the left edge (captions at 5, lines from 0).
    struct Row {
        float screenWidth;
        double shift;
    };
    const float fits = 100.0f * static_cast<float>(widest) / 29.0f;
    Light light;
    for (const Row& row : {Row{fits * 1.5f, 0.0}, Row{fits / 1.5f, 70.0 + 29.0 * 1.5 - 99.0},
                           Row{static_cast<float>(widest), 65.0}}) {
        camera.ScreenWidth = row.screenWidth;
        scene::Display(1, compiler->lists, false, light, camera);
        const auto* moved = recorder.list(placement);
        double shift = 0;
        if (moved)
            for (const auto& c : *moved)
                if (c.entry == gl::Entry::Translatef) shift = -c.args[0];
        EXPECT_NEAR(shift, row.shift, 1e-3) << row.screenWidth;
        // The captions are recorded for the same width: one too wide for the room left of the
        // area's edge ends in "…" inside it.
        const float room = row.screenWidth * (99.0f - (70.0f - static_cast<float>(row.shift))) / 100.0f;
        for (const FrameLists::LegendCaptionList& caption : compiler->lists.LegendCaptions) {
            const auto texts = textsOf(callsIn(caption.list));
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_LE(gl_text::RasterTextWidth(texts[0].text), room);
            if (gl_text::RasterTextWidth(caption.caption) > room) {
                EXPECT_EQ(texts[0].text.substr(texts[0].text.size() - 3), "\u2026") << texts[0].text;
            } else {
                EXPECT_EQ(texts[0].text, caption.caption);
            }
        }
    }
}

// The 2D legend rows stand 3 of the overlay's 100 units apart while those hold a line of raster
// text and a gap; in a shorter area they stand that line apart, recorded for the area's height at
// each frame with no compile in between, and rows that would start below the area are left out.
TEST_F(SceneCompilerTest, TwoDLegendRowsStandALineOfTextApartInAShortArea) {
    runtime().DocumentKind = 1;
    runtime().ShowLegend = true;
    for (int32_t id = 1; id <= 4; ++id) addCurve(id, 0, {{-5, -2}, {5, 2}}, "x^" + std::to_string(id));
    compiler->BuildDisplayLists();
    ASSERT_EQ(compiler->lists.LegendCaptions.size(), 4u);
    const float line = static_cast<float>(gl_text::RasterLineHeight()) + 2.0f;
    ASSERT_GT(line, 10.0f);
    struct Row {
        float screenHeight;
        std::vector<double> heights;  ///< the rows' lines, in the overlay's units
    };
    const double tall = 100.0 * line / 3.0;  // the least height at which 3 units hold a line
    const double shortStep = 100.0 * line / 306.0;
    const double tinyStep = 100.0 * line / 60.0;
    Light light;
    for (const Row& row : {Row{900, {75, 72, 69, 66}}, Row{static_cast<float>(tall), {75, 72, 69, 66}},
                           Row{306, {75, 75 - shortStep, 75 - 2 * shortStep, 75 - 3 * shortStep}},
                           Row{60, {75, 75 - tinyStep, 75 - 2 * tinyStep}}}) {
        SCOPED_TRACE(row.screenHeight);
        camera.ScreenHeight = row.screenHeight;
        scene::Display(1, compiler->lists, false, light, camera);
        std::vector<double> heights;
        for (const FrameLists::LegendCaptionList& caption : compiler->lists.LegendCaptions) {
            const auto calls = callsIn(caption.list);
            const auto texts = textsOf(calls);
            std::vector<double> lineYs;
            for (const auto& c : calls)
                if (c.entry == gl::Entry::Vertex3f) lineYs.push_back(c.args[1]);
            if (texts.empty()) {
                EXPECT_TRUE(lineYs.empty()) << "a row without its caption draws its line";
                continue;
            }
            ASSERT_EQ(texts.size(), 1u);
            ASSERT_EQ(lineYs.size(), 2u);
            EXPECT_EQ(lineYs[0], lineYs[1]);
            EXPECT_NEAR(texts[0].position[1], lineYs[0] - 0.5, 1e-5);
            EXPECT_EQ(texts[0].text, caption.caption);
            heights.push_back(lineYs[0]);
        }
        ASSERT_EQ(heights.size(), row.heights.size());
        for (size_t k = 0; k < heights.size(); ++k) EXPECT_NEAR(heights[k], row.heights[k], 1e-4) << k;
    }
}

// The axis labels are kept apart for the area's pixels per scene unit: a frame drawn after the area
// has changed, with no compile in between, draws the labels a fresh compile at that size draws, in
// still and animated scenes of every kind with axes; a frame at an unchanged size records nothing.
TEST_F(SceneCompilerTest, AxisLabelsFollowTheAreaAsAFreshCompileDrawsThem) {
    struct Row {
        const char* name;
        int32_t kind;
        bool animated;
        bool thinsWhenSmaller;  ///< raster labels; the 3D labels are glyphs of the scene's own size
    };
    for (const Row& row : {Row{"2D", 1, false, true}, Row{"2D animation", 1, true, true},
                           Row{"3D", 3, false, false}, Row{"special", 7, false, true}}) {
        SCOPED_TRACE(row.name);
        ShownGraphs().FunSurfs.Clear();
        runtime().DocumentKind = row.kind;
        ShownGraphs().RotPitch = row.kind == 3 ? -30.0f : 0.0f;
        ShownGraphs().RotYaw = row.kind == 3 ? 45.0f : 0.0f;
        if (row.animated)
            addPoint(1, {{-95, -40, 0}, {95, 40, 0}});
        else
            addCurve(1, 0, {{-95, -40}, {95, 40}});
        // What a list of the compile shows as the area changes: its labels, with their places.
        const auto labels = [&](const FrameLists& lists) {
            std::vector<std::string> out;
            const int32_t frame = row.animated ? 0 : -1;
            for (const FrameLists::AxesList& axes : lists.AxesLists)
                if (axes.frame == frame)
                    for (const auto& t : textsOf(callsIn(axes.list)))
                        out.push_back(t.text + " at " + std::to_string(t.position[0]) + " " +
                                      std::to_string(t.position[1]) + " " + std::to_string(t.position[2]));
            return out;
        };
        Light light;
        camera.VolWidth = camera.VolHeight = 40;
        camera.ScreenWidth = camera.ScreenHeight = 1600;
        compiler->BuildDisplayLists();
        ASSERT_FALSE(compiler->lists.AxesLists.empty());
        const std::vector<std::string> wide = labels(compiler->lists);
        for (const float width : {60.0f, 1600.0f}) {
            SCOPED_TRACE(width);
            camera.ScreenWidth = camera.ScreenHeight = width;
            // The window shows a copy of the lists at every frame.
            scene::Display(1, FrameLists(compiler->lists), row.animated, light, camera);
            const std::vector<std::string> shown = labels(compiler->lists);
            // Nothing to record again while the size stays.
            recorder.clearLog();
            scene::Display(1, FrameLists(compiler->lists), row.animated, light, camera);
            for (const auto& c : recorder.callsTo(gl::Entry::NewList))
                for (const FrameLists::AxesList& axes : compiler->lists.AxesLists)
                    EXPECT_NE(c.args[0], axes.list);
            SceneCompiler fresh(ShownGraphs(), SceneAxes(), camera);
            fresh.pumpEvents = nullptr;
            fresh.BuildDisplayLists();
            EXPECT_EQ(shown, labels(fresh.lists));
            if (width < 1600 && row.thinsWhenSmaller) {
                EXPECT_LT(shown.size(), wide.size());
            }
            fresh.releaseLists();
        }
        EXPECT_EQ(labels(compiler->lists), wide);
    }
}

TEST_F(SceneCompilerTest, PointsAreDrawnOverThe2DAxesAfterThePasses) {
    runtime().DocumentKind = 1;
    addPoint(1, {{1, 1, 0}});
    compiler->BuildDisplayLists();
    const auto steps = outline(compiler->lists.StaticList);
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(steps.back(), "graph 1");
    EXPECT_EQ(steps[steps.size() - 2], "return");
}

TEST_F(SceneCompilerTest, SpecialDocumentsFrameThePlotOverTheAveragedImageWithoutALegend) {
    runtime().DocumentKind = 7;
    addCurve(1, 0, {{-2, -2}, {2, 2}});
    compiler->BuildDisplayLists();
    const auto calls = callsIn(compiler->lists.StaticList);
    size_t returnAt = 0, firstText = 0;
    for (size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].entry == gl::Entry::Accum && calls[i].args[0] == GL_RETURN) returnAt = i;
        if (calls[i].entry == gl::Entry::CallLists && firstText == 0) firstText = i;
    }
    EXPECT_GT(firstText, returnAt);
    const auto texts = textsOf(calls);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back().text, "X");  // the frame's last label; no legend rows follow
    for (const auto& c : calls) EXPECT_FALSE(c.entry == gl::Entry::Begin && c.args[0] == GL_TRIANGLES);
}

TEST_F(SceneCompilerTest, EmptySceneIsOnlyClearsAndAccumulation) {
    runtime().DocumentKind = 1;
    compiler->BuildDisplayLists();
    const auto calls = callsIn(compiler->lists.StaticList);
    for (const auto& c : calls) {
        EXPECT_NE(c.entry, gl::Entry::Begin);
        EXPECT_NE(c.entry, gl::Entry::CallLists);
    }
    EXPECT_EQ(outline(compiler->lists.StaticList).size(), 1u + 4u * 3u + 1u);
}

// Quaternion product as the trackball composes it: q1 followed by q2.
std::array<double, 4> compose(const std::array<double, 4>& q1, const std::array<double, 4>& q2) {
    const double x = q1[0] * q2[3] + q2[0] * q1[3] + (q2[1] * q1[2] - q2[2] * q1[1]);
    const double y = q1[1] * q2[3] + q2[1] * q1[3] + (q2[2] * q1[0] - q2[0] * q1[2]);
    const double z = q1[2] * q2[3] + q2[2] * q1[3] + (q2[0] * q1[1] - q2[1] * q1[0]);
    const double w = q1[3] * q2[3] - (q1[0] * q2[0] + q1[1] * q2[1] + q1[2] * q2[2]);
    return {x, y, z, w};
}

TEST_F(SceneCompilerTest, ViewAnglesBecomeTheTrackballRotation) {
    runtime().DocumentKind = 3;
    ShownGraphs().RotRoll = 0;
    ShownGraphs().RotPitch = -30;
    ShownGraphs().RotYaw = 45;
    compiler->BuildDisplayLists();
    const double toRadians = 3.1416 / 180;
    const std::array<double, 4> pitch{std::sin(-30 * toRadians / 2), 0, 0, std::cos(-30 * toRadians / 2)};
    const std::array<double, 4> yaw{0, std::sin(45 * toRadians / 2), 0, std::cos(45 * toRadians / 2)};
    const auto expected = compose(compose({0, 0, 0, 1}, pitch), yaw);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(compiler->TrackballQuat[i], expected[i], 1e-5) << i;

    // While the trackball is in use its rotation turns the scene and stays as it is.
    compiler->UseTrackballMatrix = true;
    compiler->TrackballQuat = {0, 0, std::sin(0.5f), std::cos(0.5f)};
    compiler->BuildDisplayLists();
    EXPECT_FLOAT_EQ(compiler->TrackballQuat[2], std::sin(0.5f));
    for (const auto& c : callsIn(compiler->lists.StaticList)) {
        if (c.entry != gl::Entry::MultMatrixf) continue;
        EXPECT_NEAR(c.args[0], std::cos(1.0), 1e-5);  // a turn by 1 radian about z
        break;
    }
}

TEST_F(SceneCompilerTest, AnimationGetsOneListPerFrameWithOneScaleAndOffset) {
    runtime().DocumentKind = 1;
    runtime().AnimationFrameCount = 10;
    std::vector<std::array<float, 3>> frames;
    for (int f = 0; f <= 10; ++f) frames.push_back({static_cast<float>(f * 10), 1, 0});  // travels along x
    addPoint(1, frames);
    auto curve = addCurve(2, 9, {{0, 0}, {1, 1}});
    curve->Animation = true;
    curve->Anim2D.dimension(1, 10);
    curve->Anim2D.fillWithNewPoints();
    compiler->BuildDisplayLists();

    ASSERT_EQ(compiler->lists.FrameCount, 11);
    for (int32_t g = 0; g <= 10; ++g) {
        const auto steps = outline(compiler->lists.FirstFrameList + g);
        ASSERT_GE(steps.size(), 4u) << g;
        EXPECT_EQ(steps[0], "clear accum");
        EXPECT_EQ(steps[1], "rotate");
    }
    // Frame g is drawn by Draw(g); every frame sees the scale and offset of all frames together.
    ASSERT_EQ(drawer->drawn.size(), 22u);
    for (size_t i = 0; i < drawer->drawn.size(); i += 2) {
        EXPECT_EQ(drawer->drawn[i].frame, static_cast<int32_t>(i / 2));
        EXPECT_FLOAT_EQ(drawer->drawn[i].scale.x, 10.0f);  // x 0 .. 100 spans 10 scene units
        EXPECT_FLOAT_EQ(drawer->drawn[i].offset.x, 5.0f);  // centred on 50
        EXPECT_FLOAT_EQ(drawer->drawn[i].scale.x, drawer->drawn.back().scale.x);
    }
    // Only the animated 2D curve gets a legend row, from height 68; its caption is recorded when a
    // frame is shown.
    Light light;
    scene::Display(1, compiler->lists, true, light, camera);
    const auto texts = textsOf(callsIn(compiler->lists.FirstFrameList));
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back().text, "y=x");
    EXPECT_NEAR(texts.back().position[1], 67.5, 1e-6);
}

TEST_F(SceneCompilerTest, EachCompileDeletesTheListsOfTheOneBefore) {
    runtime().DocumentKind = 1;
    addCurve(1, 0, {{-1, -1}, {1, 1}});
    compiler->BuildDisplayLists();
    const GLuint first = compiler->lists.StaticList;
    compiler->BuildDisplayLists();
    EXPECT_EQ(recorder.list(first), nullptr);
    EXPECT_NE(recorder.list(compiler->lists.StaticList), nullptr);
    // The picture, its passes' projections, its graphs, its axes, its legend's placement and caption.
    EXPECT_EQ(recorder.count(gl::Entry::DeleteLists), 6u);
    compiler->releaseLists();
    EXPECT_EQ(compiler->lists.StaticList, 0u);
}

TEST_F(SceneCompilerTest, TheDrawerPreparesTheContextOncePerCompileBetweenTheOldListsAndTheNew) {
    // Still and animated scenes alike: the old lists are gone, no list is open and nothing has
    // been drawn yet when the drawer makes what the new lists will use.
    for (const bool animated : {false, true}) {
        SCOPED_TRACE(animated ? "animated" : "still");
        ShownGraphs().FunSurfs.Clear();
        drawer->drawn.clear();
        runtime().DocumentKind = 1;
        auto curve = addCurve(1, animated ? 9 : 0, {{-1, -1}, {1, 1}});
        if (animated) {
            curve->Animation = true;
            runtime().AnimationFrameCount = 2;
            curve->Anim2D.dimension(1, 2);
            curve->Anim2D.fillWithNewPoints();
        }
        compiler->BuildDisplayLists();
        const FrameLists before = compiler->lists;
        int prepared = 0;
        drawer->onPrepare = [&](GraphSet& shown) {
            ++prepared;
            EXPECT_EQ(&shown, &ShownGraphs());
            EXPECT_EQ(recorder.compilingList(), 0u);
            EXPECT_EQ(recorder.list(animated ? before.FirstFrameList : before.StaticList), nullptr);
            EXPECT_TRUE(drawer->drawn.empty());
        };
        drawer->drawn.clear();
        compiler->BuildDisplayLists();
        EXPECT_EQ(prepared, 1);
        EXPECT_FALSE(drawer->drawn.empty());
        drawer->onPrepare = nullptr;
    }
}

TEST_F(SceneCompilerTest, AFailingGraphClosesTheListAndReachesTheCaller) {
    runtime().DocumentKind = 1;
    addCurve(1, 0, {{-1, -1}, {1, 1}});
    compiler->BuildDisplayLists();
    const GLuint before = compiler->lists.StaticList;
    drawer->onDraw = [](Graph&) { throw std::runtime_error("drawing failed"); };
    EXPECT_THROW(compiler->BuildDisplayLists(), std::runtime_error);
    EXPECT_EQ(recorder.compilingList(), 0u);
    EXPECT_FALSE(compiler->compiling());
    // The failed compile leaves the empty picture: neither the list cut off halfway nor the one
    // before it is shown or kept.
    EXPECT_EQ(compiler->lists.StaticList, 0u);
    EXPECT_EQ(recorder.list(before), nullptr);
    // Later calls are executed again, not recorded.
    recorder.clearLog();
    gl::Begin(GL_LINES);
    gl::End();
    EXPECT_EQ(recorder.primitives().size(), 1u);
}

TEST_F(SceneCompilerTest, MessagesOfACompileAreShownOnceAfterIt) {
    runtime().DocumentKind = 1;
    addCurve(1, 0, {{-1, -1}, {1, 1}});
    platform::ScopedMessageRecorder messages;
    size_t seenWhileRecording = 0;
    drawer->onDraw = [&](Graph&) {
        platform::showMessage("字符 3:  缺少操作数", "语法错误");
        seenWhileRecording += messages.messages().size();
    };
    compiler->BuildDisplayLists();
    EXPECT_EQ(seenWhileRecording, 0u);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].title, "语法错误");
}

TEST_F(SceneCompilerTest, RequestsFromInsideACompileDoNotNest) {
    runtime().DocumentKind = 1;
    addCurve(1, 0, {{-1, -1}, {1, 1}});
    // From the pending events: the compile that follows reads the scene anyway.
    duringPump = [this] { compiler->BuildDisplayLists(); };
    compiler->BuildDisplayLists();
    EXPECT_EQ(pumps, 1);
    // One compile: the picture, its graphs, its passes' projections, its axes, its legend's
    // placement and caption.
    EXPECT_EQ(recorder.count(gl::Entry::GenLists), 6u);

    // From the recording: one more compile after this one; document changes wait until it ends.
    duringPump = nullptr;
    int changes = 0;
    bool changedDuringCompile = false;
    bool armed = true;
    drawer->onDraw = [&](Graph&) {
        if (!armed) return;
        armed = false;
        compiler->BuildDisplayLists();
        compiler->runWhenIdle([&] {
            ++changes;
            changedDuringCompile = compiler->compiling();
        });
    };
    compiler->BuildDisplayLists();
    EXPECT_EQ(pumps, 3);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(changedDuringCompile);
    EXPECT_EQ(recorder.count(gl::Entry::GenLists), 18u);
}

TEST_F(SceneCompilerTest, ContextIsTakenAfterTheEventsAndReleasedAfterTheRecording) {
    runtime().DocumentKind = 1;
    addCurve(1, 0, {{-1, -1}, {1, 1}});
    std::vector<std::string> order;
    duringPump = [&] { order.push_back("events"); };
    compiler->beginRecording = [&] {
        order.push_back("begin");
        return true;
    };
    compiler->endRecording = [&] {
        order.push_back(recorder.compilingList() == 0 ? "end" : "end with a list open");
    };
    compiler->BuildDisplayLists();
    EXPECT_EQ(order, (std::vector<std::string>{"events", "begin", "end"}));

    // Without a context nothing is recorded and the lists stay as they were.
    const GLuint shown = compiler->lists.StaticList;
    compiler->beginRecording = [] { return false; };
    order.clear();
    compiler->BuildDisplayLists();
    EXPECT_EQ(compiler->lists.StaticList, shown);
    EXPECT_EQ(recorder.count(gl::Entry::GenLists), 6u);  // the first compile's lists only
    EXPECT_EQ(order, (std::vector<std::string>{"events"}));
}

TEST(LegendCaption, FormsAndCoordinates) {
    struct Row {
        int32_t form, coord;
        const char* y;
        const char* z;
        const char* caption;
    };
    const Row rows[] = {
        {1, 1, "", "x^2+y^2-1", "x^2+y^2-1=0"},
        {2, 1, "", "y=sin(x)", "y=sin(x)"},
        {2, 2, "", "r=2*a", "r=2*a"},
        {3, 1, "x=cos(u)", "y=sin(u)", "x=cos(u), y=sin(u)"},
        {3, 2, "a=u", "r=u", "a=u, r=u"},
        {4, 1, "", "y-x", "y-x<=0"},
        {2, 3, "", "z=x", "x"},
        {0, 1, "", "y=1", "1"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(legendCaption(row.form, row.coord, row.y, row.z), row.caption) << row.caption;
}

}  // namespace

TEST_F(SceneCompilerTest, GraphsSampledWithFewerFramesAreSampledAgainForTheCurrentCount) {
    // An animated curve sampled with 10 frames; then the animation options raise the count to 20.
    runtime().DocumentKind = 1;
    runtime().AnimationFrameCount = 10;
    auto g = std::make_shared<Graph>();
    g->ID = 1;
    g->GraphType = 9;
    g->CoordType = 1;
    g->FunForm = 2;
    g->Animation = true;
    g->ExpressZ = "x+t";
    g->MinV = -1;
    g->MaxV = 1;
    g->StepV = 4;
    g->MinT = 0;
    g->MaxT = 2;
    ASSERT_TRUE(g->GetPoints());
    ASSERT_EQ(g->Anim2D.upperBound(1), 10);
    ShownGraphs().FunSurfs.Add(g, "1");

    runtime().AnimationFrameCount = 20;
    ASSERT_NO_THROW(compiler->BuildDisplayLists());
    EXPECT_EQ(compiler->lists.FrameCount, 21);
    EXPECT_EQ(g->Anim2D.upperBound(1), 20);
    // The last frame holds the curve at t = 2: its last sample is x + t = 3.
    EXPECT_FLOAT_EQ(g->Anim2D.point(4, 20).y, 3.0f);
    ASSERT_EQ(drawer->drawn.size(), 21u);
    EXPECT_EQ(drawer->drawn.back().frame, 20);

    // Lowering the count needs no new samples: the frames are there.
    runtime().AnimationFrameCount = 5;
    const auto before = &g->Anim2D.point(0, 0);
    compiler->BuildDisplayLists();
    EXPECT_EQ(compiler->lists.FrameCount, 6);
    EXPECT_EQ(&g->Anim2D.point(0, 0), before);
}
