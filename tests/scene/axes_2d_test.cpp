// The axes of 2D and special documents, read back from the recorded OpenGL calls.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "model/axes.h"
#include "scene/axes_drawing.h"
#include "scene/axes_test_support.h"

namespace {

using scene_test::DrawnText;
using scene_test::findText;
using scene_test::textsOf;

class Axes2DTest : public scene_test::SceneTest {
protected:
    // The axes of the current document kind around the box -5..5 on every axis.
    static void drawBox(Axes& axes, int32_t graphType) {
        float minX = -5, maxX = 5, minY = -5, maxY = 5, minZ = -5, maxZ = 5;
        axes_drawing::drawAxes(axes, graphType, minX, maxX, minY, maxY, minZ, maxZ);
    }
    void SetUp() override {
        SceneTest::SetUp();
        runtime().DocumentKind = 1;
        setMapping(1, 1, 1, 0, 0, 0);
    }
    void draw(float minX, float maxX, float minY, float maxY, float minZ = 0, float maxZ = 0) {
        axes_drawing::drawAxes(axes, 2, minX, maxX, minY, maxY, minZ, maxZ);
        texts = textsOf(recorder.calls());
    }
    // Segments of the given length among the GL_LINES primitives, as (x1, y1, x2, y2).
    std::vector<std::array<double, 4>> segmentsOfLength(double length) const {
        std::vector<std::array<double, 4>> out;
        const auto v = verticesOf(GL_LINES);
        for (size_t i = 0; i + 1 < v.size(); i += 2) {
            const double d = std::hypot(v[i + 1][0] - v[i][0], v[i + 1][1] - v[i][1]);
            if (std::fabs(d - length) < 1e-4) out.push_back({v[i][0], v[i][1], v[i + 1][0], v[i + 1][1]});
        }
        return out;
    }
    std::vector<std::string> rasterTexts() const {
        std::vector<std::string> out;
        for (const auto& t : texts) out.push_back(t.text);
        return out;
    }
    void expectTextAt(const std::string& text, double p, double q) {
        const DrawnText* t = findText(texts, text);
        ASSERT_NE(t, nullptr) << text;
        EXPECT_TRUE(t->raster);
        EXPECT_NEAR(t->position[0], p, 1e-4) << text;
        EXPECT_NEAR(t->position[1], q, 1e-4) << text;
        EXPECT_NEAR(t->position[2], 0, 1e-6) << text;
    }

    Axes axes;
    std::vector<DrawnText> texts;
};

TEST_F(Axes2DTest, SymmetricBoxGetsTicksLabelsLinesAndArrows) {
    draw(-5, 5, -5, 5);
    // Primary ticks 0.3 long at +-2, +-4, +-6 on both axes; four secondary ticks per step.
    const auto primary = segmentsOfLength(0.3);
    ASSERT_EQ(primary.size(), 12u);
    std::vector<double> xTicks;
    for (const auto& s : primary) {
        if (s[1] == 0 && s[3] == 0.3f) xTicks.push_back(s[0]);
    }
    std::sort(xTicks.begin(), xTicks.end());
    EXPECT_EQ(xTicks, (std::vector<double>{-6, -4, -2, 2, 4, 6}));
    EXPECT_EQ(segmentsOfLength(0.2).size(), 48u);

    EXPECT_EQ(rasterTexts(), (std::vector<std::string>{"-2", "-4", "-6", "-2", "-4", "-6", "2", "4", "6", "2",
                                                       "4", "6", "0", "X", "Y"}));
    expectTextAt("X", 8, -0.5);
    expectTextAt("Y", -0.5, 8);
    expectTextAt("0", -0.5, -0.5);
    // The first "2" is the x label, centred under its tick; y labels are right-aligned, lowered 0.2.
    EXPECT_NEAR(texts[6].position[0], 2 - 0.15, 1e-5);
    EXPECT_NEAR(texts[6].position[1], -0.5, 1e-5);
    EXPECT_NEAR(texts[3].position[0], -(2 / 5.0 + 0.3), 1e-5);
    EXPECT_NEAR(texts[3].position[1], -2 - 0.2, 1e-5);

    // Axis lines 2.1 past the last ticks; arrowhead tips 2.2 past them.
    const auto axisLines = segmentsOfLength(16.2);
    ASSERT_EQ(axisLines.size(), 2u);
    EXPECT_NEAR(axisLines[0][0], -8.1, 1e-6);
    EXPECT_NEAR(axisLines[0][2], 8.1, 1e-6);
    const auto arrows = verticesOf(GL_TRIANGLES);
    ASSERT_EQ(arrows.size(), 6u);
    EXPECT_NEAR(arrows[0][0], 8.2, 1e-6);
    EXPECT_NEAR(arrows[3][1], 8.2, 1e-6);
    EXPECT_TRUE(recorder.enabled(GL_LIGHTING));
}

TEST_F(Axes2DTest, AxesAndBackgroundsLeaveLightingAsFound) {
    // With the light turned off nothing may turn lighting on after its unlit lines, or the 3D
    // picture comes out nearly black; with the light on, lighting is on again afterwards.
    struct Row {
        const char* name;
        int32_t kind, style;
        void (*draw)(Axes& axes);
    };
    const Row rows[] = {
        {"2D axes", 1, 1, [](Axes& a) { drawBox(a, 2); }},
        {"3D box axes", 3, 1, [](Axes& a) { drawBox(a, 2); }},
        {"3D line axes", 3, 2, [](Axes& a) { drawBox(a, 2); }},
        {"2.5D axes", 2, 1, [](Axes& a) { drawBox(a, 2); }},
        {"special axes", 7, 1, [](Axes& a) { drawBox(a, 2); }},
        {"2D background", 1, 1, [](Axes& a) { axes_drawing::drawBackground(a, -5, 5, -5, 5, 0, 0); }},
        {"2D grid", 1, 1, [](Axes& a) { axes_drawing::draw2DGrid(a, -5, 5, -5, 5, 0, 0); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        runtime().DocumentKind = row.kind;
        axes.SetDefault();
        axes.AxisStyle = row.style;
        axes.ShowBackground = axes.ShowShadow = axes.ShowprimaryGrid = true;
        for (bool lit : {false, true}) {
            if (lit)
                gl::Enable(GL_LIGHTING);
            else
                gl::Disable(GL_LIGHTING);
            recorder.clearLog();
            row.draw(axes);
            EXPECT_FALSE(recorder.primitives().empty());
            EXPECT_EQ(recorder.enabled(GL_LIGHTING), lit);
            if (!lit) {
                for (const auto& c : recorder.callsTo(gl::Entry::Enable)) EXPECT_NE(c.args[0], GL_LIGHTING);
            }
        }
    }
}

TEST_F(Axes2DTest, SecondaryTicksCanBeSwitchedOff) {
    axes.ShowSecondaryLabel = false;
    draw(-5, 5, -5, 5);
    EXPECT_TRUE(segmentsOfLength(0.2).empty());
    EXPECT_EQ(segmentsOfLength(0.3).size(), 12u);
}

TEST_F(Axes2DTest, PiTicks) {
    axes.ShowPI = true;
    draw(-5, 5, -5, 5);
    for (const char* label : {"pi", "2pi", "-pi", "-2pi"})
        EXPECT_NE(findText(texts, label), nullptr) << label;
    EXPECT_EQ(findText(texts, "3pi"), nullptr);
    expectTextAt("pi", 3.1416 - 0.3, -0.5);
    expectTextAt("2pi", 2 * 3.1416 - 0.45, -0.5);
    const auto xLine = segmentsOfLength(2 * (2 * 3.1416 + 2.1));
    ASSERT_EQ(xLine.size(), 1u);
    EXPECT_NEAR(xLine[0][2], 2 * 3.1416 + 2.1, 1e-4);
    // y keeps its number labels
    EXPECT_NE(findText(texts, "4"), nullptr);
}

TEST_F(Axes2DTest, SameScaleWidensTheShortAxisStep) {
    runtime().AspectMode = 2;
    setMapping(20, 20, 20, 0, 0, 0);
    draw(-1, 1, -100, 100);
    // stepY 50; 2 x 50 >= 2 so stepX = Ceiling(1) = 1: x ticks only at +-1.
    EXPECT_EQ(rasterTexts(),
              (std::vector<std::string>{"-1", "-50", "-100", "1", "50", "100", "0", "X", "Y"}));
    expectTextAt("1", 1 / 20.0 - 0.15, -0.5);
}

TEST_F(Axes2DTest, BoxAwayFromTheOriginStillTicksTheMirrorSide) {
    draw(2, 10, -1, 1);
    EXPECT_NE(findText(texts, "-1"), nullptr);
    EXPECT_NE(findText(texts, "-2"), nullptr);
    EXPECT_NE(findText(texts, "10"), nullptr);
    EXPECT_EQ(findText(texts, "-3"), nullptr);
}

TEST_F(Axes2DTest, WideAxisMovesTheArrowheads) {
    axes.AxisWidth = 3;
    draw(-5, 5, -5, 5);
    const auto arrows = verticesOf(GL_TRIANGLES);
    ASSERT_EQ(arrows.size(), 6u);
    EXPECT_NEAR(arrows[0][1], -0.02, 1e-9);
    EXPECT_NEAR(arrows[3][0], -0.02, 1e-9);
    EXPECT_EQ(recorder.lineWidth(), 3);
}

TEST_F(Axes2DTest, FlatBoxMovesTheCallersMinimumToZero) {
    float minX = -5, maxX = 5, minY = 3, maxY = 3, minZ = 0, maxZ = 0;
    axes_drawing::drawAxes(axes, 2, minX, maxX, minY, maxY, minZ, maxZ);
    EXPECT_EQ(minY, 0);
    EXPECT_EQ(minX, -5);
}

TEST_F(Axes2DTest, ScalesAndOffsetsPlaceTheDataLengthsButNotTheFixedOnes) {
    setMapping(2, 4, 1, 1, -1, 0.5f);
    draw(-10, 10, -20, 20);  // steps 5 and 5
    const DrawnText* x = findText(texts, "X");
    ASSERT_NE(x, nullptr);
    EXPECT_NEAR(x->position[0], 10 / 2.0 + 2 - 1, 1e-5);
    EXPECT_NEAR(x->position[1], -0.5 + 1, 1e-5);
    EXPECT_NEAR(x->position[2], -0.5, 1e-6);
    const DrawnText* five = findText(texts, "5");  // the x label comes first
    ASSERT_NE(five, nullptr);
    EXPECT_NEAR(five->position[0], 5 / 2.0 - 0.15 - 1, 1e-5);
}

TEST_F(Axes2DTest, DocumentKindDecidesTheBranch) {
    for (int32_t kind : {0, 8, -1}) {
        runtime().DocumentKind = kind;
        recorder.clearLog();
        draw(-5, 5, -5, 5);
        EXPECT_TRUE(recorder.calls().empty()) << kind;
    }
    runtime().DocumentKind = 4;
    recorder.clearLog();
    draw(-5, 5, -5, 5);
    EXPECT_EQ(texts.size(), 15u);
}

TEST_F(Axes2DTest, FarAwayNarrowBoxKeepsItsLabelTablesBounded) {
    draw(100000, 100001, -1, 1);
    EXPECT_EQ(texts.size(), 500u + 500u + 4u + 3u);  // 500 per x half-axis, 2 per y half-axis
    EXPECT_NE(findText(texts, "20"), nullptr);
}

class SpecialAxesTest : public Axes2DTest {
protected:
    void SetUp() override {
        Axes2DTest::SetUp();
        runtime().DocumentKind = 7;
    }
};

TEST_F(SpecialAxesTest, FrameTickedAtWholeNumbers) {
    // Scene x carries the box's z bounds, scene y its x bounds.
    draw(0, 4, 0, 1, -2.5f, 3.2f);
    EXPECT_EQ(rasterTexts(),
              (std::vector<std::string>{"1", "2", "3", "4", "-2", "-1", "0", "1", "2", "3", "Y", "X"}));
    expectTextAt("-2", -2, -0.9);
    expectTextAt("Y", -2.5 - 1.8, 2);
    expectTextAt("X", -2.5 + 5.7 / 2, -1.7);
    EXPECT_NEAR(texts[0].position[0], -3.5, 1e-5);      // left labels 1 left of the edge
    EXPECT_NEAR(texts[0].position[1], 1 - 0.15, 1e-5);  // lowered by their length
    // Ticks 0.3 long: four on the left edge, six on the bottom; the frame is the box rectangle.
    EXPECT_EQ(segmentsOfLength(0.3).size(), 10u);
    EXPECT_EQ(segmentsOfLength(5.7).size(), 2u);
    EXPECT_EQ(segmentsOfLength(4).size(), 2u);
}

TEST_F(SpecialAxesTest, HugeRangeIsCappedAtFiveHundredNumbers) {
    draw(0, 1, 0, 1, 0, 100000);
    EXPECT_EQ(texts.size(), 1u + 500u + 2u);
}

}  // namespace
