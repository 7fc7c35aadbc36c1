// Offscreen pictures of a 3D document through the real scene compilation: a vector with its
// components and projections, a vector addition, and the colour legend of a sampled surface.
// The pictures are saved under the test artifacts for a look.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <memory>
#include <vector>

#include "../support/artifacts.h"
#include "draw/graph_drawing.h"
#include "draw/result_text.h"
#include "model/drawers.h"
#include "model/graph.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/gl/offscreen.h"
#include "platform/gl_api.h"
#include "platform/messages.h"
#include "scene/axes_drawing.h"
#include "scene/camera.h"
#include "scene/display.h"
#include "scene/light.h"
#include "scene/scene_compiler.h"
#include "scene/text.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

class VectorRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime() = RuntimeSettings{};
        runtime().DocumentKind = 3;
        resetSharedObjects();
        ResultBox().setText("");
        target = std::make_unique<gl::OffscreenTarget>(kWidth, kHeight);
        if (!target->valid()) GTEST_SKIP() << "no OpenGL context";
        previousDrawer = installGraphDrawer(nullptr);
        graph_drawing::install();
        axes_drawing::install();
        gl::ClearColor(1, 1, 1, 1);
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
        if (compiler) compiler->releaseLists();
        compiler.reset();
        if (target && target->valid()) installGraphDrawer(previousDrawer);
        installAxesDrawer(nullptr);
        target.reset();
        runtime() = RuntimeSettings{};
        resetSharedObjects();
        ResultBox().setText("");
    }

    // Compiles, frames the scene as View > Fit does, compiles again and shows it.
    QImage render(const char* name) {
        ShownGraphs().RotPitch = 25;
        ShownGraphs().RotYaw = -35;
        compiler->BuildDisplayLists();
        const std::shared_ptr<Box> b = ShownGraphs().GetBox(0);
        const AxisTriple s = runtime().SceneScale, o = runtime().SceneOffset;
        float x0 = b->MinX - s.x * o.x, y0 = b->MinY - s.y * o.y, z0 = b->MinZ - s.z * o.z;
        float x1 = b->MaxX - s.x * o.x, y1 = b->MaxY - s.y * o.y, z1 = b->MaxZ - s.z * o.z;
        camera->ZoomAll(x0, y0, z0, x1, y1, z1);
        camera->Zoom(2.5f);
        compiler->BuildDisplayLists();
        scene::Display(runtime().CurrentFrame, compiler->lists, false, SceneLight(), *camera);
        std::vector<uint8_t> rgba(static_cast<size_t>(kWidth) * kHeight * 4);
        gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
        gl::ReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        for (int y = 0; y < kHeight; ++y) {
            const uint8_t* row = rgba.data() + static_cast<size_t>(kHeight - 1 - y) * kWidth * 4;
            for (int x = 0; x < kWidth; ++x)
                image.setPixel(x, y, qRgb(row[4 * x], row[4 * x + 1], row[4 * x + 2]));
        }
        image.save(testing_support::artifactPath(QString("%1.png").arg(name)));
        return image;
    }
    static int count(const QImage& image, const std::function<bool(QRgb)>& test, QRect area = QRect()) {
        if (area.isNull()) area = image.rect();
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) n += test(image.pixel(x, y)) ? 1 : 0;
        return n;
    }
    static std::shared_ptr<Graph> add(std::shared_ptr<Graph> g) {
        g->ID = ShownGraphs().FunSurfs.Count() + 1;
        ShownGraphs().FunSurfs.Add(g, std::to_string(g->ID));
        return g;
    }

    std::unique_ptr<gl::OffscreenTarget> target;
    std::shared_ptr<GraphDrawer> previousDrawer;
    std::unique_ptr<Camera> camera;
    std::unique_ptr<SceneCompiler> compiler;
    platform::ScopedMessageRecorder messages;
};

bool greenish(QRgb c) {
    return qGreen(c) > 150 && qRed(c) < 100 && qBlue(c) < 100;
}
bool yellowish(QRgb c) {
    return qRed(c) > 180 && qGreen(c) > 180 && qBlue(c) < 100;
}
bool reddish(QRgb c) {
    return qRed(c) > 150 && qGreen(c) < 110 && qBlue(c) < 110;
}
bool bluish(QRgb c) {
    return qBlue(c) > 150 && qRed(c) < 100 && qGreen(c) < 100;
}

TEST_F(VectorRenderTest, VectorWithComponentsAndProjections) {
    auto g = add(std::make_shared<Graph>());
    g->GraphType = 31;
    g->CoordType = 3;
    g->VecBeginX = 1, g->VecBeginY = 1, g->VecBeginZ = 1;
    g->VecEndX = 4, g->VecEndY = 5, g->VecEndZ = 3;
    g->VecColor = 0xFF0000;  // blue
    g->VecWidth = 3;
    g->ShowVecBegin = g->ShowVecEnd = g->ShowVecB = g->ShowVecPrj = true;
    const QImage image = render("vector_components_projections");
    EXPECT_GT(count(image, bluish), 100);     // shaft, head and spheres
    EXPECT_GT(count(image, greenish), 100);   // component vectors
    EXPECT_GT(count(image, yellowish), 100);  // box edges
    EXPECT_GT(count(image, [](QRgb c) { return qRed(c) > 150 && qGreen(c) < 90 && qBlue(c) < 90; }), 50);
    EXPECT_NE(ResultBox().text().find("  模: 5.385165"), std::string::npos);
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(VectorRenderTest, VectorAddition) {
    auto g = add(std::make_shared<Graph>());
    g->GraphType = 32;
    g->CoordType = 3;
    g->VecOperation = 1;
    g->VecDX = 2, g->VecDY = 3, g->VecDZ = 1;
    g->VecDX2 = 0, g->VecDY2 = 1, g->VecDZ2 = -5;
    const QImage image = render("vector_addition");
    EXPECT_GT(count(image, reddish), 100);
    EXPECT_GT(count(image, greenish), 100);
    EXPECT_GT(count(image, bluish), 100);
    EXPECT_GT(count(image, yellowish), 30);  // guide lines
    EXPECT_NE(ResultBox().text().find("向量1 + 向量2 (蓝色):  dx=-4, dy=2, dz=4"), std::string::npos);
}

TEST_F(VectorRenderTest, ASurfacesClipBoxLeavesTheVectorsDrawnAfterIt) {
    // z = sin(x)cos(y) on -3..3, clipped to a box that holds all of it, drawn before the cross
    // product of (1, 2, 3) and (3, -1, 0), whose arrow runs to (3, 9, -7), far below the box.
    auto surface = add(std::make_shared<Graph>());
    surface->GraphType = 2;
    surface->CoordType = 3;
    surface->FunForm = 2;
    surface->ExpressX = "x";
    surface->ExpressY = "y";
    surface->ExpressZ = "sin(x)*cos(y)";
    surface->MinU = -3, surface->MaxU = 3, surface->StepU = 20;
    surface->MinV = -3, surface->MaxV = 3, surface->StepV = 20;
    surface->ClipMinX = -3.5f, surface->ClipMaxX = 3.5f, surface->ClipMinY = -3.5f, surface->ClipMaxY = 3.5f;
    surface->ClipMinZ = -3, surface->ClipMaxZ = 3;
    ASSERT_TRUE(surface->GetPoints());
    auto vectors = add(std::make_shared<Graph>());
    vectors->GraphType = 32;
    vectors->CoordType = 3;
    vectors->VecOperation = 5;                                   // cross product
    vectors->VecDZ = 1, vectors->VecDX = 2, vectors->VecDY = 3;  // (dx, dy, dz) = (1, 2, 3)
    vectors->VecDZ2 = 3, vectors->VecDX2 = -1, vectors->VecDY2 = 0;

    // Both pictures follow an earlier one, as in the window: the very first picture of a context
    // starts from other material settings and shades the spheres a little differently.
    surface->Clip = false;
    render("clip_box_before_vectors_first");
    const QImage unclipped = render("clip_box_before_vectors_off");
    surface->Clip = true;
    const QImage clipped = render("clip_box_before_vectors_on");
    EXPECT_NE(ResultBox().text().find("向量1 * 向量2 (粉红):  dx=3, dy=9  dz=-7"), std::string::npos);
    // The box cuts nothing of the surface, and nothing of the arrow drawn after it.
    const auto magenta = [](QRgb c) { return qRed(c) > 150 && qBlue(c) > 150 && qGreen(c) < 100; };
    EXPECT_GT(count(unclipped, magenta), 200);
    EXPECT_EQ(count(clipped, magenta), count(unclipped, magenta));
    EXPECT_EQ(clipped, unclipped);
}

TEST_F(VectorRenderTest, LegendOfASurfaceWithAColourMap) {
    auto g = add(std::make_shared<Graph>());
    g->GraphType = 2;
    g->CoordType = 3;
    g->FunForm = 2;
    g->ExpressX = "x";
    g->ExpressY = "y";
    g->ExpressZ = "sin(x)*cos(y)";
    g->MinU = -3, g->MaxU = 3, g->StepU = 20;
    g->MinV = -3, g->MaxV = 3, g->StepV = 20;
    g->FillStyle = 5;
    g->ColorName = "Rainbow";
    ASSERT_TRUE(g->GetPoints());
    runtime().ShowLegend = true;
    const QImage image = render("surface_legend");
    // The bar lies at 82..85 % across and 30..70 % up: rainbow colours there, from violet at the
    // bottom to red at the top, framed in black, with labels on its right; told apart by the leading
    // component.
    const QRect bar(int(0.825 * kWidth), int(0.31 * kHeight), int(0.02 * kWidth), int(0.38 * kHeight));
    auto leads = [](int channel) {
        return [channel](QRgb c) {
            const int v[3] = {qRed(c), qGreen(c), qBlue(c)};
            return v[channel] > 40 && v[channel] > v[(channel + 1) % 3] + 25 &&
                   v[channel] > v[(channel + 2) % 3] + 25;
        };
    };
    const int quarter = bar.height() / 4;
    EXPECT_GT(count(image, leads(0), bar.adjusted(0, 0, 0, -3 * quarter)), 50);    // red at the top
    EXPECT_GT(count(image, leads(1), bar.adjusted(0, quarter, 0, -quarter)), 50);  // green in the middle
    EXPECT_GT(count(image, leads(2), bar.adjusted(0, 3 * quarter, 0, 0)), 50);     // blue at the bottom
    const QRect labels(int(0.86 * kWidth), int(0.28 * kHeight), int(0.1 * kWidth), int(0.44 * kHeight));
    EXPECT_GT(count(
                  image, [](QRgb c) { return qRed(c) < 90 && qGreen(c) < 90 && qBlue(c) < 90; }, labels),
              40);
}

}  // namespace
