// The 2D background and grid, read back from the recorded OpenGL calls.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "model/axes.h"
#include "scene/axes_drawing.h"
#include "scene/axes_test_support.h"

namespace {

// The neutral mapping makes recorded positions equal scene units, so the expected numbers can be
// read straight from the box -5..5 and its margins.
class Background2DTest : public scene_test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        runtime().DocumentKind = 1;
        setMapping(1, 1, 1, 0, 0, 0);
        axes.ShowBackground = true;
    }
    // Colour of the recorded vertex at (x, y) in the triangles, as 0..255 levels.
    std::array<int, 3> colourAt(double x, double y) const {
        // Looks at triangles only and returns the first match, so a corner shared by two triangles
        // is read from the earlier one. A half mix of 127.5 rounds up to 128.
        for (const auto& p : recorder.primitivesOf(GL_TRIANGLES)) {
            for (const auto& v : p.vertices) {
                if (std::fabs(v.position[0] - x) < 1e-4 && std::fabs(v.position[1] - y) < 1e-4) {
                    return {static_cast<int>(std::lround(v.color[0] * 255)),
                            static_cast<int>(std::lround(v.color[1] * 255)),
                            static_cast<int>(std::lround(v.color[2] * 255))};
                }
            }
        }
        // A function that returns a value cannot use the fatal macros, so the failure is recorded
        // and black is returned.
        ADD_FAILURE() << "no vertex at " << x << ", " << y;
        return {};
    }
    Axes axes;
};

// The rectangle runs from -8.1 to 8.8, which puts its centre at (-8.1 + 8.8) / 2 = 0.35. The
// shadow is the same shape moved by 0.8: its left edge is at -7.3 and its top at 9.6.
TEST_F(Background2DTest, RectangleShadowAndFrameAroundTheBox) {
    axes.ShowShadow = true;
    axes_drawing::drawBackground(axes, -5, 5, -5, 5, 0, 0);
    const auto quads = recorder.primitivesOf(GL_QUADS);
    ASSERT_EQ(quads.size(), 1u);  // the shadow
    EXPECT_NEAR(quads[0].vertices[0].position[0], -7.3, 1e-5);
    EXPECT_NEAR(quads[0].vertices[2].position[1], 9.6, 1e-5);
    EXPECT_FLOAT_EQ(quads[0].vertices[0].color[0], 0.4f);

    const auto triangles = recorder.primitivesOf(GL_TRIANGLES);
    // Four triangles, one per side, meet in the centre; this is what lets a style give the centre
    // its own colour.
    ASSERT_EQ(triangles.size(), 4u);
    EXPECT_NEAR(triangles[0].vertices[0].position[0], -8.1, 1e-5);  // bottom left
    EXPECT_NEAR(triangles[0].vertices[1].position[0], 8.8, 1e-5);   // bottom right
    EXPECT_NEAR(triangles[0].vertices[2].position[0], 0.35, 1e-5);  // centre
    EXPECT_NEAR(triangles[0].vertices[2].position[1], 0.35, 1e-5);

    const auto frame = verticesOf(GL_LINES);
    // Eight vertices are the four separate edges of the frame.
    ASSERT_EQ(frame.size(), 8u);
    EXPECT_EQ(recorder.color()[0], 0.0f);
    EXPECT_TRUE(recorder.enabled(GL_LIGHTING));
}

// The shadow depends on the background switch too. The whole call log must be empty, so not even a
// state change is allowed.
TEST_F(Background2DTest, NothingWithoutTheBackgroundSwitch) {
    axes.ShowBackground = false;
    axes.ShowShadow = true;
    axes_drawing::drawBackground(axes, -5, 5, -5, 5, 0, 0);
    EXPECT_TRUE(recorder.calls().empty());
}

TEST_F(Background2DTest, TriangleStylesColourTheirCorners) {
    // Colour 1 red, colour 2 blue: mid is (128, 0, 128).
    axes.BackColor = 255;
    // Red is in the lowest byte: 255 is 0x0000FF and 16711680 is 0xFF0000, which is blue.
    axes.BackColor2 = 16711680;
    struct Row {
        int32_t style;
        std::array<int, 3> bottomLeft, topRight, centre;
    };
    const std::array<int, 3> red{255, 0, 0}, blue{0, 0, 255}, mid{128, 0, 128};
    // Styles 2 and 3 run between opposite corners with the colours exchanged, and the centre is
    // their mix. Styles 18 and 19 give these corners one colour and the centre the other.
    const Row rows[] = {
        {1, red, red, red},    {2, red, blue, mid}, {3, blue, red, mid},  {6, blue, red, mid},
        {10, mid, mid, mid},   {12, red, red, red}, {14, red, blue, mid}, {18, red, red, blue},
        {19, blue, blue, red}, {42, red, red, red},  // a style no dialog offers is drawn plain
    };
    for (const Row& row : rows) {
        axes.BackStyle = row.style;
        // colourAt takes the first match, so without this it would read the triangles of the
        // previous row.
        recorder.clearLog();
        axes_drawing::drawBackground(axes, -5, 5, -5, 5, 0, 0);
        EXPECT_EQ(colourAt(-8.1, -8.1), row.bottomLeft) << row.style;
        EXPECT_EQ(colourAt(8.8, 8.8), row.topRight) << row.style;
        EXPECT_EQ(colourAt(0.35, 0.35), row.centre) << row.style;
    }
}

// Both bands go out as one primitive of two quads, hence one entry with eight vertices. Style 5
// splits the rectangle at the middle height y = 0.35, style 8 at the middle width x = 0.35.
TEST_F(Background2DTest, QuadStylesBandAcrossOrDownTheMiddle) {
    axes.BackColor = 255;
    axes.BackColor2 = 16711680;
    axes.BackStyle = 5;
    axes_drawing::drawBackground(axes, -5, 5, -5, 5, 0, 0);
    auto quads = recorder.primitivesOf(GL_QUADS);
    ASSERT_EQ(quads.size(), 1u);
    ASSERT_EQ(quads[0].vertices.size(), 8u);
    EXPECT_FLOAT_EQ(quads[0].vertices[0].color[0], 1.0f);  // (L, B) colour 1
    EXPECT_FLOAT_EQ(quads[0].vertices[2].color[2], 1.0f);  // (R, mY) colour 2
    EXPECT_NEAR(quads[0].vertices[2].position[1], 0.35, 1e-5);

    axes.BackStyle = 8;
    // Otherwise the quads of style 5 would still be in the log and the count would be 2.
    recorder.clearLog();
    axes_drawing::drawBackground(axes, -5, 5, -5, 5, 0, 0);
    quads = recorder.primitivesOf(GL_QUADS);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_FLOAT_EQ(quads[0].vertices[0].color[2], 1.0f);  // exchanged: (L, B) colour 2
    EXPECT_NEAR(quads[0].vertices[1].position[0], 0.35, 1e-5);
}

TEST_F(Background2DTest, GridsMeetTheTicks) {
    axes.ShowprimaryGrid = true;
    axes.ShowSecondaryGrid = true;
    axes.PriGridColor = 255;
    // 65280 is 0x00FF00, green, so the red component alone tells a primary line from a secondary
    // one below.
    axes.SecGridColor = 65280;
    axes_drawing::draw2DGrid(axes, -5, 5, -5, 5, 0, 0);
    std::vector<double> primaryX, secondaryX;
    for (const auto& p : recorder.primitivesOf(GL_LINES)) {
        const auto& a = p.vertices[0].position;
        const auto& b = p.vertices[1].position;
        if (a[0] != b[0]) continue;  // horizontal
        EXPECT_NEAR(a[1], -8, 1e-5);
        EXPECT_NEAR(b[1], 8, 1e-5);
        (p.vertices[0].color[0] == 1.0f ? primaryX : secondaryX).push_back(a[0]);
    }
    // Sorted so that the order of drawing does not matter. The exact comparison that follows works
    // because whole numbers this small have no rounding error in a float.
    std::sort(primaryX.begin(), primaryX.end());
    std::sort(secondaryX.begin(), secondaryX.end());
    EXPECT_EQ(primaryX, (std::vector<double>{-6, -4, -2, 0, 2, 4, 6}));
    EXPECT_EQ(secondaryX, (std::vector<double>{-5, -3, -1, 1, 3, 5}));
}

TEST_F(Background2DTest, PiGridAndNoGrid) {
    axes.ShowprimaryGrid = true;
    axes.ShowPI = true;
    axes_drawing::draw2DGrid(axes, -5, 5, -5, 5, 0, 0);
    // With pi steps the line stands at minus pi, the only negative multiple within -5..5, as -2 pi
    // is about -6.28.
    const auto first = recorder.primitivesOf(GL_LINES).front().vertices[0].position;
    EXPECT_NEAR(first[0], -3.1416, 1e-5);

    axes.ShowprimaryGrid = false;
    recorder.clearLog();
    axes_drawing::draw2DGrid(axes, -5, 5, -5, 5, 0, 0);
    // Only primitives are ruled out here; state calls may still be logged.
    EXPECT_TRUE(recorder.primitives().empty());
}

}  // namespace
