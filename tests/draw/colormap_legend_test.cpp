// The colour legend: which graphs draw it, the gradient and colour-map bars, tick marks and labels.
#include <GL/gl.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "draw_fixture.h"
#include "model/colormap.h"
#include "scene/camera.h"
#include "scene/scene_compiler.h"

namespace {

class LegendTest : public DrawTest {
protected:
    static std::shared_ptr<Graph> surface(int32_t fillStyle, int32_t graphType = 2) {
        auto g = std::make_shared<Graph>();
        g->GraphType = graphType;
        g->CoordType = 3;
        g->FillStyle = fillStyle;
        g->FirstColor = 0x0000FF;   // red
        g->SecondColor = 0xFF0000;  // blue
        return g;
    }
    // The legend over x 0..10, y -1..2, height lo..hi (mathematical order, as the scene passes it).
    static void drawLegend(Graph& g, float lo, float hi) { g.DrawLegend(0, 10, -1, 2, lo, hi, lo, hi, 0, 1); }

    // The labels drawn, with the height of their raster position.
    struct Label {
        std::string text;
        double y;
    };
    std::vector<Label> labels() const {
        std::vector<Label> out;
        double y = 0;
        for (const auto& call : recorder.calls()) {
            if (call.entry == gl::Entry::RasterPos3f) {
                EXPECT_EQ(call.args[0], 86.0);
                EXPECT_EQ(call.args[2], 0.0);
                y = call.args[1];
            }
            if (call.entry == gl::Entry::CallLists) {
                std::string text;
                for (size_t i = 2; i < call.args.size(); ++i) text += char(call.args[i]);
                out.push_back({text, y});
            }
        }
        return out;
    }
    static std::array<double, 2> xy(const gl::RecordedVertex& v) { return {v.position[0], v.position[1]}; }
    static std::array<float, 3> rgb(const gl::RecordedVertex& v) {
        return {v.color[0], v.color[1], v.color[2]};
    }
};

TEST_F(LegendTest, OnlySurfaceLikeGraphsWithABarDrawIt) {
    struct Case {
        int32_t graphType, fillStyle;
        bool shadeModel, bar;
    };
    const Case cases[] = {
        {2, 1, true, true},   {6, 2, true, true},   {12, 3, true, true},   {13, 5, true, true},
        {14, 5, true, true},  {2, 4, true, false},  {2, 0, true, false},   {2, 6, true, false},
        {2, -3, true, false}, {1, 5, false, false}, {21, 5, false, false}, {31, 1, false, false},
    };
    for (const Case& c : cases) {
        recorder.clearLog();
        auto g = surface(c.fillStyle, c.graphType);
        drawLegend(*g, 0, 1);
        SCOPED_TRACE(std::to_string(c.graphType) + " fill " + std::to_string(c.fillStyle));
        const auto shading = recorder.callsTo(gl::Entry::ShadeModel);
        EXPECT_EQ(shading.size(), c.shadeModel ? 1u : 0u);
        if (!shading.empty()) {
            EXPECT_EQ(shading[0].args[0], GL_SMOOTH);
        }
        EXPECT_EQ(!recorder.primitives().empty(), c.bar);
        if (!c.shadeModel) {
            EXPECT_TRUE(recorder.calls().empty());
        }
    }
}

TEST_F(LegendTest, GradientBarCorners) {
    auto g = surface(3);
    drawLegend(*g, -2, 2);
    const auto polygons = recorder.primitivesOf(GL_POLYGON);
    ASSERT_EQ(polygons.size(), 1u);
    const auto& v = polygons[0].vertices;
    ASSERT_EQ(v.size(), 4u);
    const std::array<double, 2> corners[4] = {{82, 30}, {82, 70}, {85, 70}, {85, 30}};
    const std::array<float, 3> blue{0, 0, 1}, red{1, 0, 0};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(xy(v[k]), corners[k]) << k;
        EXPECT_EQ(rgb(v[k]), (k == 0 || k == 3) ? blue : red) << k;  // SecondColor at the bottom
        EXPECT_EQ(v[k].normal, (std::array<float, 3>{0, 0, 1}));
        EXPECT_EQ(v[k].position[2], 0.0);
    }
    // The black outline closes the bar.
    const auto outline = recorder.primitivesOf(GL_LINE_LOOP);
    ASSERT_EQ(outline.size(), 1u);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(xy(outline[0].vertices[k]), corners[k]);
    EXPECT_EQ(rgb(outline[0].vertices[0]), (std::array<float, 3>{0, 0, 0}));

    // The range is that of the axis the fill style shades along: 1, left to right, the second
    // pair (mathematical y); 2, front to back, the first (mathematical x); 3 and 5 the third.
    for (int32_t style : {1, 2, 3}) {
        recorder.clearLog();
        g->FillStyle = style;
        g->DrawLegend(0, 1.5f, 0, 100, -3.04f, 3.04f, 0, 0, 0, 1);
        const auto drawn = labels();
        ASSERT_FALSE(drawn.empty());
        const char* last[] = {"100", "1.4", "3"};
        EXPECT_EQ(drawn.back().text, last[style - 1]) << style;
    }
}

TEST_F(LegendTest, ColormapBarOnePolygonPerPairOfStops) {
    auto g = surface(5);
    drawLegend(*g, 0, 10);
    EXPECT_EQ(g->ColorName, "Rainbow");  // an empty name became the rainbow map
    const auto polygons = recorder.primitivesOf(GL_POLYGON);
    ASSERT_EQ(polygons.size(), 5u);
    const double bottoms[] = {30, 38, 46, 54, 62};
    const std::array<float, 3> colors[] = {
        {153 / 255.0f, 102 / 255.0f, 1}, {0, 0, 1}, {0, 1, 0}, {1, 1, 0}, {1, 0.4f, 0}, {1, 0, 0}};
    for (int i = 0; i < 5; ++i) {
        const auto& v = polygons[i].vertices;
        ASSERT_EQ(v.size(), 4u);
        EXPECT_EQ(xy(v[0]), (std::array<double, 2>{82, bottoms[i]})) << i;
        EXPECT_NEAR(xy(v[2])[1], bottoms[i] + 8, 1e-5) << i;
        EXPECT_EQ(xy(v[2])[0], 85.0) << i;
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(rgb(v[0])[c], colors[i][c], 1e-6) << i;
            EXPECT_NEAR(rgb(v[1])[c], colors[i + 1][c], 1e-6) << i;
        }
        EXPECT_EQ(v[0].normal, (std::array<float, 3>{0, 0, 1}));
    }

    // A map of the graph's own with fewer than two stops is shown as the rainbow, and stays as it was.
    recorder.clearLog();
    g->ColorName = "Mine";
    g->ColorNum = 1;
    drawLegend(*g, 0, 10);
    EXPECT_EQ(recorder.primitivesOf(GL_POLYGON).size(), 5u);
    EXPECT_EQ(g->ColorNum, 1);

    // A count beyond the 31 stops reads the 31.
    recorder.clearLog();
    g->ColorNum = 500;
    drawLegend(*g, 0, 10);
    EXPECT_EQ(recorder.primitivesOf(GL_POLYGON).size(), 30u);
}

TEST_F(LegendTest, TickMarksAndLabels) {
    auto g = surface(5);
    drawLegend(*g, 0, 1.5f);
    const auto drawn = labels();
    const std::vector<std::string> expected{"0", "0.2", "0.4", "0.6", "0.8", "1", "1.2", "1.4"};
    ASSERT_EQ(drawn.size(), expected.size());
    for (size_t k = 0; k < drawn.size(); ++k) {
        EXPECT_EQ(drawn[k].text, expected[k]);
        EXPECT_NEAR(drawn[k].y, 30 + 40 * (0.2 * double(k)) / 1.5, 1e-4) << k;
    }
    // Two black marks per tick, on the bar's left and right edges.
    const auto marks = recorder.primitivesOf(GL_LINES);
    ASSERT_EQ(marks.size(), 2 * expected.size());
    EXPECT_EQ(xy(marks[2].vertices[0]), (std::array<double, 2>{82, marks[2].vertices[0].position[1]}));
    EXPECT_EQ(marks[2].vertices[1].position[0], 82.5);
    EXPECT_EQ(marks[3].vertices[0].position[0], 84.5);
    EXPECT_EQ(marks[3].vertices[1].position[0], 85.0);
    EXPECT_NEAR(marks[3].vertices[1].position[1], 30 + 40 * 0.2 / 1.5, 1e-4);
    EXPECT_EQ(rgb(marks[3].vertices[0]), (std::array<float, 3>{0, 0, 0}));
}

TEST_F(LegendTest, WholeLegendDrawnUnlit) {
    // In a lit scene nothing of the legend takes the light: the bar shows the colours of its map
    // as they are, and the black labels, ticks and outline stay black rather than brown or pink
    // under the material. Lighting is on again afterwards.
    for (int32_t style : {3, 5}) {
        SCOPED_TRACE(style);
        gl::Enable(GL_LIGHTING);
        recorder.clearLog();
        auto g = surface(style);
        drawLegend(*g, 0, 1.5f);
        bool lit = true;
        std::vector<bool> saved;
        int unlitBars = 0, unlitMarks = 0, unlitLabels = 0;
        for (const auto& call : recorder.calls()) {
            switch (call.entry) {
                case gl::Entry::Enable:
                case gl::Entry::Disable:
                    if (call.args[0] == GL_LIGHTING) lit = call.entry == gl::Entry::Enable;
                    break;
                case gl::Entry::PushAttrib: saved.push_back(lit); break;
                case gl::Entry::PopAttrib:
                    ASSERT_FALSE(saved.empty());
                    lit = saved.back();
                    saved.pop_back();
                    break;
                case gl::Entry::Begin:
                    if (call.args[0] == GL_POLYGON) {
                        EXPECT_FALSE(lit);
                        unlitBars += lit ? 0 : 1;
                    }
                    if (call.args[0] == GL_LINES || call.args[0] == GL_LINE_LOOP) {
                        EXPECT_FALSE(lit);
                        unlitMarks += lit ? 0 : 1;
                    }
                    break;
                case gl::Entry::RasterPos3f:
                    EXPECT_FALSE(lit);
                    unlitLabels += lit ? 0 : 1;
                    break;
                default: break;
            }
        }
        EXPECT_EQ(unlitBars, style == 5 ? 5 : 1);
        EXPECT_EQ(unlitMarks, 2 * 8 + 1);
        EXPECT_EQ(unlitLabels, 8);
        EXPECT_TRUE(recorder.enabled(GL_LIGHTING));
    }
}

TEST_F(LegendTest, AZeroRangeShowsItsOneValueInTheMapsMiddleColour) {
    // A flat surface (every height -0.5) has one colour, the map's middle; the legend shows that
    // colour all along its bar and the one value at the middle of it.
    auto g = surface(5);
    drawLegend(*g, -0.5f, -0.5f);
    const auto drawn = labels();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].text, "-0.5");
    EXPECT_EQ(drawn[0].y, 50.0);
    const auto marks = recorder.primitivesOf(GL_LINES);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].vertices[0].position[1], 50.0);
    const auto bars = recorder.primitivesOf(GL_POLYGON);
    ASSERT_EQ(bars.size(), 5u);
    for (const auto& bar : bars)
        for (const auto& v : bar.vertices) EXPECT_EQ(rgb(v), (std::array<float, 3>{0.5f, 1.0f, 0.0f}));
}

TEST_F(LegendTest, EmptyOrBrokenRangesDrawNoTicks) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float ranges[][2] = {{3, 1}, {0, inf}, {nan, 1}};
    for (const auto& r : ranges) {
        recorder.clearLog();
        auto g = surface(5);
        drawLegend(*g, r[0], r[1]);
        SCOPED_TRACE(std::to_string(r[0]) + ".." + std::to_string(r[1]));
        EXPECT_TRUE(labels().empty());
        EXPECT_TRUE(recorder.primitivesOf(GL_LINES).empty());
        EXPECT_EQ(recorder.primitivesOf(GL_LINE_LOOP).size(), 1u);
        for (const auto& p : recorder.primitives())
            for (const auto& v : p.vertices)
                for (int c = 0; c < 3; ++c) EXPECT_FALSE(std::isnan(v.position[c]) || std::isnan(v.color[c]));
    }
}

TEST_F(LegendTest, ASurfaceWithProjectionsBelowItIsLabelledWithItsOwnHeights) {
    // The box of a surface with a projection reaches 3 below it, to the floor; its colours and its
    // legend run over its own heights, -1 .. 1 here, with or without the floor and the axes.
    struct Case {
        const char* name;
        bool colormap, contour, vector, axes;
    };
    const Case cases[] = {{"no floor", false, false, false, true},
                          {"colour map", true, false, false, true},
                          {"contour lines", false, true, false, true},
                          {"slope arrows", false, false, true, true},
                          {"contour lines without axes", false, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetSharedObjects();
        runtime().DocumentKind = 3;
        runtime().ShowLegend = true;
        SceneAxes().Show = c.axes;
        auto g = surface(5);
        g->CoordType = 3;
        g->FunForm = 2;
        g->ExpressX = "x";
        g->ExpressY = "y";
        g->ExpressZ = "x*y";
        g->MinU = g->MinV = -1;
        g->MaxU = g->MaxV = 1;
        g->StepU = g->StepV = 4;
        g->ShowColormap = c.colormap;
        g->ShowContour = c.contour;
        g->ShowVector = c.vector;
        g->ContourLevel = 4;
        g->LineWidth = 1;
        ASSERT_TRUE(g->GetPoints());
        g->ID = 1;
        ShownGraphs().FunSurfs.Add(g, "1");
        Camera camera;
        SceneCompiler compiler(ShownGraphs(), SceneAxes(), camera);
        compiler.pumpEvents = nullptr;
        compiler.BuildDisplayLists();
        recorder.clearLog();
        gl::CallList(compiler.lists.StaticList);
        // The legend's labels: the texts at its label column (the axes write theirs elsewhere).
        std::vector<Label> drawn;
        bool legendColumn = false;
        for (const auto& call : recorder.calls()) {
            if (call.entry == gl::Entry::RasterPos3f) {
                legendColumn = call.args[0] == kLegendLabelX && call.args[2] == 0.0;
                if (legendColumn) drawn.push_back({"", call.args[1]});
            }
            if (call.entry == gl::Entry::CallLists && legendColumn)
                for (size_t i = 2; i < call.args.size(); ++i) drawn.back().text += char(call.args[i]);
        }
        ASSERT_FALSE(drawn.empty());
        EXPECT_EQ(drawn.front().text, "-1");
        EXPECT_EQ(drawn.back().text, "1");
        EXPECT_NEAR(drawn.front().y, kLegendBarBottom, 1e-4);
        EXPECT_NEAR(drawn.back().y, kLegendBarTop, 1e-4);
        compiler.releaseLists();
    }
}

}  // namespace
