// Offscreen pictures of compiled scenes: a 2D, a 2.5D and a 3D document with one graph each, and
// an empty one. The pictures are written to the build's test artifacts for a look.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <memory>
#include <vector>

#include "model/drawers.h"
#include "model/graph.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/gl/offscreen.h"
#include "platform/gl_api.h"
#include "scene/axes_drawing.h"
#include "scene/camera.h"
#include "scene/display.h"
#include "scene/light.h"
#include "scene/scene_compiler.h"
#include "scene/text.h"
#include "support/artifacts.h"

namespace {

// The offscreen target, the camera's screen and the read-back buffer all take this size. The tests
// also compare absolute pixel counts and fixed rows with it, so another size needs their limits
// worked out again.
constexpr int kWidth = 480;
constexpr int kHeight = 360;

// Draws a graph's sampled points plainly: a 2D curve as lines, a strip and a surface as lit quads.
class PlainDrawer : public GraphDrawer {
public:
    void draw(Graph& g, int32_t) override {
        // A point is drawn at p / scale - offset on each axis, so no scale component may be zero.
        // render() undoes the same mapping when it frames the scene.
        const AxisTriple s = runtime().SceneScale, o = runtime().SceneOffset;
        auto vertex = [&](const GraphPoint& p) {
            gl::Vertex3f(p.x / s.x - o.x, p.y / s.y - o.y, p.z / s.z - o.z);
        };
        // A curve lives in row 0 only. StepV counts segments, so 100 steps read points 0 to 100.
        // Lighting is off while the lines are drawn, which keeps the red unshaded for the tests'
        // colour checks, and is turned on again for what follows.
        if (g.GraphType == 0) {
            gl::Disable(GL_LIGHTING);
            gl::Color3f(1, 0, 0);
            gl::LineWidth(2);
            gl::Begin(GL_LINES);
            for (int32_t i = 0; i < g.StepV; ++i) {
                vertex(g.Vert3D.point(0, i));
                vertex(g.Vert3D.point(0, i + 1));
            }
            gl::End();
            gl::Enable(GL_LIGHTING);
            return;
        }
        // With colour material on, the lit quads take their material from the current colour;
        // otherwise lighting would ignore the orange set below.
        gl::Enable(GL_COLOR_MATERIAL);
        gl::ColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
        gl::Color3f(0.9f, 0.5f, 0.1f);
        gl::Begin(GL_QUADS);
        for (int32_t u = 0; u < g.StepU; ++u) {
            for (int32_t v = 0; v < g.StepV; ++v) {
                // Every quad gets the same upward normal, whatever its slope, so the shading
                // doesn't follow the shape of the surface.
                gl::Normal3f(0, 1, 0);
                vertex(g.Vert3D.point(u, v));
                vertex(g.Vert3D.point(u + 1, v));
                vertex(g.Vert3D.point(u + 1, v + 1));
                vertex(g.Vert3D.point(u, v + 1));
            }
        }
        gl::End();
    }
    // Draws nothing, so red found at the legend's place can't come from this drawer.
    void drawLegend(Graph&, float, float, float, float, float, float, float, float, float, float) override {}
};

// Gives each test fresh settings and shared objects, an offscreen context and a compiler wired to
// the shared graphs, the axes and a camera. A test sets the document kind, adds and fills its
// graph, then calls render() and counts colours in the returned picture.
class SceneRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime() = RuntimeSettings{};
        resetSharedObjects();
        target = std::make_unique<gl::OffscreenTarget>(kWidth, kHeight);
        // The skip leaves SetUp here, but TearDown still runs, with the compiler and camera null
        // and no drawer installed.
        if (!target->valid()) GTEST_SKIP() << "no OpenGL context";
        previousDrawer = installGraphDrawer(std::make_shared<PlainDrawer>());
        axes_drawing::install();
        // The drawing area's start-up state and fonts.
        gl::ClearColor(1, 1, 1, 1);
        gl::Enable(GL_DITHER);
        // Less-or-equal lets something drawn later at the same depth replace what is already
        // there.
        gl::DepthFunc(GL_LEQUAL);
        gl::ClearDepth(1.0);
        gl::Enable(GL_DEPTH_TEST);
        gl_text::CreateOutlineFont(OutlineFontBase, "Arial", -6, 400, 0, 0);
        gl_text::CreateOutlineFont(BoldOutlineFontBase, "Arial", -8, 700, 0, 0);
        gl_text::CreateBitmapFont();
        SceneAxes().Show = true;
        camera = std::make_unique<Camera>();
        int32_t height = kHeight;
        camera->SetScreen(kWidth, height);
        compiler = std::make_unique<SceneCompiler>(ShownGraphs(), SceneAxes(), *camera);
        compiler->pumpEvents = nullptr;
    }
    void TearDown() override {
        // The lists are released while the offscreen context still exists; the target goes only
        // after the compiler. The null check covers a skipped test.
        if (compiler) compiler->releaseLists();
        compiler.reset();
        // After a skip the target is invalid and previousDrawer is null, so the drawer installed
        // before the test is left alone. After a normal run even a null previous drawer is put
        // back.
        if (previousDrawer || target->valid()) installGraphDrawer(previousDrawer);
        installAxesDrawer(nullptr);
        target.reset();
        runtime() = RuntimeSettings{};
        resetSharedObjects();
    }

    // Compiles, frames the scene as View>Fit does, compiles again with that camera and shows it.
    QImage render(const char* name) {
        compiler->BuildDisplayLists();
        // Fetched after the first compile and dereferenced unchecked, so box 0 must exist even
        // when the document has no graph.
        const std::shared_ptr<Box> b = ShownGraphs().GetBox(0);
        const AxisTriple s = runtime().SceneScale, o = runtime().SceneOffset;
        // These corners are the drawer's coordinates multiplied by the scale: s * (p / s - o) = p
        // - s * o. With scale 2, offset 1 and a minimum of -5, the drawer places the point at -3.5
        // and the corner passed on is -7.
        float x0 = b->MinX - s.x * o.x, y0 = b->MinY - s.y * o.y, z0 = b->MinZ - s.z * o.z;
        float x1 = b->MaxX - s.x * o.x, y1 = b->MaxY - s.y * o.y, z1 = b->MaxZ - s.z * o.z;
        camera->ZoomAll(x0, y0, z0, x1, y1, z1);
        camera->Zoom(runtime().DocumentKind == 3 ? 2.5f : 2.3f);
        compiler->BuildDisplayLists();
        scene::Display(runtime().CurrentFrame, compiler->lists, false, SceneLight(), *camera);
        QImage image = readBack();
        // The result of saving is not checked, so a picture that can't be written doesn't fail the
        // test.
        image.save(testing_support::artifactPath(QString("scene_%1.png").arg(name)));
        return image;
    }
    // The picture, top row first, read straight from the framebuffer (OpenGL gives the bottom row
    // first).
    QImage readBack() {
        std::vector<uint8_t> rgba(static_cast<size_t>(kWidth) * kHeight * 4);
        // Rows are packed without padding, as the row arithmetic below expects.
        gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
        gl::ReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        for (int y = 0; y < kHeight; ++y) {
            // Flips the picture: image row 0 comes from buffer row 359, and row 359 from buffer
            // row 0.
            const uint8_t* row = rgba.data() + static_cast<size_t>(kHeight - 1 - y) * kWidth * 4;
            for (int x = 0; x < kWidth; ++x)
                image.setPixel(x, y, qRgb(row[4 * x], row[4 * x + 1], row[4 * x + 2]));
        }
        return image;
    }
    static int countPixels(const QImage& image, const std::function<bool(QRgb)>& test) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) n += test(image.pixel(x, y)) ? 1 : 0;
        }
        return n;
    }
    static bool dark(QRgb c) { return qRed(c) < 80 && qGreen(c) < 80 && qBlue(c) < 80; }

    // Rows and columns count steps, not points: the indices run from 0 to the count inclusive, so
    // 20 by 20 gives 441 points. The graph returned is the one already registered, so the caller
    // fills its points before render(). ID and key are fixed, which suits one graph per test.
    std::shared_ptr<Graph> addGraph(int32_t graphType, int32_t rows, int32_t columns) {
        auto g = std::make_shared<Graph>();
        g->ID = 1;
        g->GraphType = graphType;
        g->FunForm = 2;
        g->CoordType = graphType == 2 ? 3 : 1;
        g->ExpressZ = "y=sin(x)";
        // Red sits in the low byte: 255 is pure red, as 65280 is pure green in the legend test.
        g->LineColor = 255;
        g->StepU = rows;
        g->StepV = columns;
        g->Vert3D.dimension(rows, columns);
        // Creates the points in the grid sized just above, so that tests can assign coordinates
        // through point().
        g->Vert3D.fillWithNewPoints();
        ShownGraphs().FunSurfs.Add(g, "1");
        return g;
    }

    std::unique_ptr<gl::OffscreenTarget> target;
    std::shared_ptr<GraphDrawer> previousDrawer;
    std::unique_ptr<Camera> camera;
    std::unique_ptr<SceneCompiler> compiler;
};

TEST_F(SceneRenderTest, EmptySceneIsWhite) {
    runtime().DocumentKind = 1;
    const QImage image = render("empty");
    EXPECT_EQ(
        countPixels(image, [](QRgb c) { return c != qRgb(255, 255, 255) && c != qRgba(255, 255, 255, 255); }),
        0);
}

TEST_F(SceneRenderTest, TwoDimensionalDocument) {
    runtime().DocumentKind = 1;
    auto g = addGraph(0, 0, 100);
    for (int32_t i = 0; i <= 100; ++i) {
        // x runs from -5 to 5, and y stays within 3 either side of zero, which keeps the x axis
        // near the middle of the framed picture.
        const float x = -5 + i * 0.1f;
        g->Vert3D.point(0, i).x = x;
        g->Vert3D.point(0, i).y = 3 * std::sin(x);
    }
    const QImage image = render("document_2d");
    // Axes, ticks and labels in black; the curve in red.
    EXPECT_GT(countPixels(image, dark), 300);
    EXPECT_GT(countPixels(image, [](QRgb c) { return qRed(c) > 200 && qGreen(c) < 120 && qBlue(c) < 120; }),
              200);
    // The x axis runs across the middle: a long dark row near the centre.
    int longest = 0;
    for (int y = kHeight / 2 - 20; y < kHeight / 2 + 20; ++y) {
        int run = 0;
        // Counts all dark pixels in the row, adjoining or not, so gaps in the axis don't reset the
        // count.
        for (int x = 0; x < kWidth; ++x) run += dark(image.pixel(x, y)) ? 1 : 0;
        longest = std::max(longest, run);
    }
    EXPECT_GT(longest, kWidth / 2);
}

TEST_F(SceneRenderTest, LegendLineLiesOverTheBackground) {
    runtime().DocumentKind = 1;
    runtime().ShowLegend = true;
    SceneAxes().ShowBackground = true;
    SceneAxes().BackColor = SceneAxes().BackColor2 = 65280;  // green
    auto g = addGraph(0, 0, 100);
    for (int32_t i = 0; i <= 100; ++i) {
        g->Vert3D.point(0, i).x = -5 + i * 0.1f;
        g->Vert3D.point(0, i).y = -3;  // far below the legend
    }
    const QImage image = render("legend_over_background");
    // The legend's colour line runs from 65 to 68 across at 75 up, in the curve's red; around it
    // lies the green background.
    auto red = [](QRgb c) { return qRed(c) > 200 && qGreen(c) < 100 && qBlue(c) < 100; };
    auto green = [](QRgb c) { return qGreen(c) > 200 && qRed(c) < 100 && qBlue(c) < 100; };
    // 75 up from the bottom is a quarter down from the top: 360 * 0.25 gives row 90.
    const int row = static_cast<int>(std::lround(kHeight * 0.25));
    int redOnLine = 0;
    // Looks at rows 88 to 92 and columns 314 to 323, which trims two pixels off each end of the
    // line. Eight red pixels out of these 50 are enough, so a thin line or one shifted by a row
    // still passes.
    for (int y = row - 2; y <= row + 2; ++y)
        for (int x = kWidth * 65 / 100 + 2; x < kWidth * 68 / 100 - 2; ++x) redOnLine += red(image.pixel(x, y)) ? 1 : 0;
    EXPECT_GE(redOnLine, 8);
    EXPECT_TRUE(green(image.pixel(kWidth * 60 / 100, row)));
}

TEST_F(SceneRenderTest, StripDocument) {
    runtime().DocumentKind = 2;
    ShownGraphs().RotPitch = 20;
    ShownGraphs().RotYaw = -30;
    auto g = addGraph(3, 1, 60);
    for (int32_t i = 0; i <= 60; ++i) {
        const float x = -5 + i * (10.0f / 60);
        g->Vert3D.point(0, i).x = x;
        g->Vert3D.point(0, i).y = 2 * std::cos(x);
    }
    const QImage image = render("document_25d");
    // The drawer paints the strip orange, so these blue pixels must come from other parts of the
    // scene.
    EXPECT_GT(countPixels(image, [](QRgb c) { return qBlue(c) > 150 && qRed(c) < 100 && qGreen(c) < 100; }),
              50);
    // The loose red limit accepts shaded orange, while the blue limit rules out white and grey.
    EXPECT_GT(countPixels(image, [](QRgb c) { return qRed(c) > 120 && qBlue(c) < 90; }), 500);
}

TEST_F(SceneRenderTest, SpaceDocument) {
    runtime().DocumentKind = 3;
    ShownGraphs().RotPitch = 25;
    ShownGraphs().RotYaw = -35;
    auto g = addGraph(2, 20, 20);
    for (int32_t u = 0; u <= 20; ++u) {
        for (int32_t v = 0; v <= 20; ++v) {
            GraphPoint& p = g->Vert3D.point(u, v);
            // The height goes into y, and the two plane coordinates into z and x, each from -3 to
            // 3. Both must be set before y, which is computed from them.
            p.z = -3 + u * 0.3f;  // mathematical x
            p.x = -3 + v * 0.3f;  // mathematical y
            p.y = std::sin(p.z) * std::cos(p.x);
        }
    }
    const QImage image = render("document_3d");
    // Blue labels and titles, grey grid lines, the orange surface.
    EXPECT_GT(countPixels(image, [](QRgb c) { return qBlue(c) > 150 && qRed(c) < 100 && qGreen(c) < 100; }),
              50);
    EXPECT_GT(countPixels(image, [](QRgb c) { return qRed(c) > 120 && qBlue(c) < 90; }), 1000);
}

}  // namespace
