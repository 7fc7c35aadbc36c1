// The axes of 2.5D and 3D documents, read back from the recorded OpenGL calls.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "model/axes.h"
#include "model/graph_set.h"
#include "scene/axes_common.h"
#include "scene/axes_drawing.h"
#include "scene/axes_test_support.h"
#include "scene/picture_extent.h"

namespace {

using scene_test::DrawnText;
using scene_test::findText;
using scene_test::textsOf;

class Axes3DTest : public scene_test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        runtime().DocumentKind = 3;
        setMapping(1, 1, 1, 0, 0, 0);
        axes.SetDefault();
    }
    void draw(float low = -5, float high = 5) {
        box = {low, high, low, high, low, high};
        axes_drawing::drawAxes(axes, 2, box[0], box[1], box[2], box[3], box[4], box[5]);
        texts = textsOf(recorder.calls());
    }
    std::vector<std::string> textList() const {
        std::vector<std::string> out;
        for (const auto& t : texts) out.push_back(t.text);
        return out;
    }
    size_t segmentCount() const { return verticesOf(GL_LINES).size() / 2; }

    Axes axes;
    std::array<float, 6> box{};
    std::vector<DrawnText> texts;
};

// Texts whose plane the view looks along would show as lines across their neighbours ("3I0"): the
// front view leaves out the X texts (facing +x), the right view the Y and Z texts (facing +z), the
// view from the side and above keeps all. Labels too close for their width are thinned.
TEST_F(Axes3DTest, TextsSeenEdgeOnAreLeftOutAndCrowdedLabelsThinned) {
    struct Row {
        const char* view;
        float roll, pitch, yaw;
        std::vector<std::string> texts;
    };
    const std::vector<std::string> all{"-5.0", "0.0", "5.0",  "Y",   "-5.0", "0.0",
                                       "5.0",  "Z",   "-5.0", "0.0", "X"};
    const Row rows[] = {
        {"front", 0, 0, 0, {"-5.0", "0.0", "5.0", "Y", "-5.0", "0.0", "5.0", "Z"}},
        {"right", 0, 0, 90, {"-5.0", "0.0", "X"}},
        {"iso", 0, -30, 45, all},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.view);
        GraphSet set;
        set.RotRoll = row.roll;
        set.RotPitch = row.pitch;
        set.RotYaw = row.yaw;
        axes_detail::LabelView view;
        view.pixelsPerUnit = 20;
        view.rotation = picture_extent::viewRotation(set, false, {0, 0, 0, 1});
        const axes_detail::ScopedLabelView scoped(view);
        recorder.clearLog();
        draw();
        EXPECT_EQ(textList(), row.texts);
    }
    // Eleven intervals on Y over -5..5: labels 0.9 apart, each wider than that, keep every second
    // from 0.0 and the ends; without a known view every label is drawn.
    axes.LabelNumY = 11;
    axes_detail::LabelView view;
    view.pixelsPerUnit = 20;
    view.rotation = picture_extent::viewRotation(GraphSet{}, false, {0, 0, 0, 1});
    {
        const axes_detail::ScopedLabelView scoped(view);
        recorder.clearLog();
        draw();
    }
    std::vector<std::string> yLabels(texts.size());
    std::transform(texts.begin(), texts.end(), yLabels.begin(), [](const DrawnText& t) { return t.text; });
    yLabels.resize(std::find(yLabels.begin(), yLabels.end(), "Y") - yLabels.begin());
    EXPECT_EQ(yLabels, (std::vector<std::string>{"-5.0", "-3.2", "-1.4", "0.5", "2.3", "5.0"}));
    recorder.clearLog();
    draw();
    const std::vector<std::string> unthinned = textList();
    EXPECT_EQ(std::find(unthinned.begin(), unthinned.end(), "Y") - unthinned.begin(), 12);
}

TEST_F(Axes3DTest, NewDocumentShowsFrameGridsTicksLabelsAndTitles) {
    draw();
    // 3 frame edges, 6 grids of 3 lines, 9 ticks; no panels.
    EXPECT_EQ(segmentCount(), 3u + 18u + 9u);
    EXPECT_TRUE(recorder.primitivesOf(GL_QUADS).empty());
    // The X label at the front corner, where the last Y label stands, is left out.
    EXPECT_EQ(textList(), (std::vector<std::string>{"-5.0", "0.0", "5.0", "Y", "-5.0", "0.0", "5.0", "Z",
                                                    "-5.0", "0.0", "X"}));
    // Y labels on the front bottom edge, 1 left of their tick and 1.5 below.
    EXPECT_NEAR(texts[0].position[0], -6, 1e-5);
    EXPECT_NEAR(texts[0].position[1], -6.5, 1e-5);
    EXPECT_NEAR(texts[0].position[2], 5, 1e-5);
    // The Z title stands upright, left of the last Z label, reading downward.
    const DrawnText& z = texts[7];
    EXPECT_NEAR(z.position[0], -5 - (3 / 3.9 + 1.5) - 2, 1e-4);
    EXPECT_NEAR(z.position[1], (10 - 1 / 3.9) / 2 - 5 + 1 / 3.9, 1e-4);
    EXPECT_EQ(z.rotation, (std::array<double, 4>{-90, 0, 0, 1}));
    // X labels run along the depth.
    EXPECT_EQ(texts[8].rotation, (std::array<double, 4>{90, 0, 1, 0}));
    EXPECT_NEAR(texts[8].position[2], -5, 1e-5);
    EXPECT_TRUE(recorder.enabled(GL_LIGHTING));
    EXPECT_FALSE(recorder.enabled(GL_BLEND));
    EXPECT_FALSE(recorder.enabled(GL_LINE_SMOOTH));
}

TEST_F(Axes3DTest, OneLabelAtTheFrontCorner) {
    // Labels that stand at the corner (x 5, z 5) where the Y and the X axis meet, 1.5 below it.
    auto atCorner = [&] {
        std::vector<std::string> out;
        for (const auto& t : texts) {
            const bool alongDepth = t.rotation[0] == 90;
            const double x = alongDepth ? t.position[0] : t.position[0] + 1;  // Y labels start 1 left
            if (std::fabs(x - 5) < 1e-5 && std::fabs(t.position[1] + 6.5) < 1e-5 &&
                std::fabs(t.position[2] - 5) < 1e-5)
                out.push_back(alongDepth ? "X " + t.text : "Y " + t.text);
        }
        return out;
    };
    draw();
    EXPECT_EQ(atCorner(), (std::vector<std::string>{"Y 5.0"}));
    // A bare Y axis leaves the corner to the X axis.
    axes.LabelNumY = -1;
    recorder.clearLog();
    draw();
    EXPECT_EQ(atCorner(), (std::vector<std::string>{"X 5.0"}));
}

TEST_F(Axes3DTest, PanelsAreQuadsWithInwardNormals) {
    axes.ShowYZPanel = axes.ShowXZPanel = axes.ShowXYPanel = true;
    draw();
    const auto quads = recorder.primitivesOf(GL_QUADS);
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].vertices[0].normal, (std::array<float, 3>{0, 0, 1}));
    EXPECT_EQ(quads[1].vertices[0].normal, (std::array<float, 3>{1, 0, 0}));
    EXPECT_EQ(quads[2].vertices[0].normal, (std::array<float, 3>{0, 1, 0}));
    EXPECT_NEAR(quads[0].vertices[0].color[0], 0.8f, 1e-6);
    EXPECT_NEAR(quads[0].vertices[2].position[2], -5, 1e-6);  // back wall at minZ
}

TEST_F(Axes3DTest, StripDocumentsHaveAFixedDepthAndNoXAxis) {
    runtime().DocumentKind = 2;
    draw();
    EXPECT_EQ(box[4], 0);
    EXPECT_EQ(box[5], 3);
    // Y and Z labels and their titles only; the depth grid lines still divide 0 .. 3.
    EXPECT_EQ(textList(), (std::vector<std::string>{"-5.0", "0.0", "5.0", "Y", "-5.0", "0.0", "5.0", "Z"}));
    EXPECT_EQ(texts[7].rotation, (std::array<double, 4>{0, 0, 1, 0}));  // not turned
    EXPECT_EQ(segmentCount(), 3u + 18u + 6u);
}

TEST_F(Axes3DTest, IntervalCountsAreClampedOrLeaveTheAxisBare) {
    struct Row {
        const char* name;
        int32_t count;
        size_t yLabels;
    };
    const Row rows[] = {
        {"zero is one interval", 0, 2}, {"negative draws no ticks", -3, 0}, {"beyond the table", 1000, 501}};
    for (const Row& row : rows) {
        axes.LabelNumY = row.count;
        recorder.clearLog();
        draw();
        size_t yLabels = 0;
        for (const auto& t : texts) {
            if (t.position[1] == -6.5 && t.rotation[0] == 0 && t.text != "Y") ++yLabels;
        }
        EXPECT_EQ(yLabels, row.yLabels) << row.name;
        EXPECT_NE(findText(texts, "Y"), nullptr) << row.name;
        for (const auto& v : verticesOf(GL_LINES)) {
            for (double c : v) EXPECT_TRUE(std::isfinite(c)) << row.name;
        }
    }
}

TEST_F(Axes3DTest, LineStyleWidensTheBoxToTheOriginAndEndsInCones) {
    axes.AxisStyle = 2;
    draw(1, 4);
    EXPECT_EQ(box[0], 0);
    EXPECT_EQ(box[1], 4);
    const auto lines = recorder.primitivesOf(GL_LINES);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NEAR(lines[0].vertices[0].position[2], -2, 1e-9);
    EXPECT_NEAR(lines[0].vertices[1].position[2], 6, 1e-9);
    EXPECT_EQ(lines[0].vertices[0].color[2], 1.0f);
    EXPECT_EQ(recorder.count(gl::Entry::Cylinder), 3u);
    EXPECT_TRUE(texts.empty());
    EXPECT_EQ(recorder.modelviewDepth(), 1u);
}

}  // namespace
