// An offscreen picture of y = x^2 - x with every overlay switched on, through the real scene
// compilation. It is written to draw_pictures/ beside the test binary for a look.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <memory>
#include <vector>

#include "curve_samples.h"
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

TEST(OverlayRenderTest, ParabolaWithEveryOverlay) {
    runtime() = RuntimeSettings{};
    resetSharedObjects();
    ResultBox().setText("");
    platform::ScopedMessageRecorder messages;
    auto target = std::make_unique<gl::OffscreenTarget>(kWidth, kHeight);
    if (!target->valid()) GTEST_SKIP() << "no OpenGL context";
    const auto previous = installGraphDrawer(nullptr);
    graph_drawing::install();
    axes_drawing::install();
    gl::ClearColor(1, 1, 1, 1);
    gl::DepthFunc(GL_LEQUAL);
    gl::ClearDepth(1.0);
    gl::Enable(GL_DEPTH_TEST);
    Module1::CreateOutlineFont(OutlineFontBase, "Arial", -6, 400, 0, 0);
    Module1::CreateOutlineFont(BoldOutlineFontBase, "Arial", -8, 700, 0, 0);
    Module1::CreateBitmapFont();
    SceneAxes().Show = true;

    auto g = std::make_shared<Cls9>();
    g->ID = 1;
    g->CoordType = 1;
    g->FunForm = 2;
    g->ExpressZ = "x^2-x";
    g->MinV = -1.5f;
    g->MaxV = 2.5f;
    g->StepV = 80;
    g->Show2DCurve = true;
    g->LineColor = 255;  // red
    g->LineWidth = 2;
    g->ShowInverse = true, g->InvColor = 0xC0C0C0, g->InvWidth = 1;
    g->ShowDev = true, g->DevColor = 0x00A000, g->DevWidth = 1;                     // green
    g->ShowInt = true, g->IntColor = 0xFFE0C0, g->IntFrom = 0.2f, g->IntTo = 1.8f;  // light blue
    g->ShowMax = true, g->MaxColor = 0x0000FF, g->MaxSize = 4, g->MaxSymbol = 1;
    g->ShowMin = true, g->MinColor = 0xFF0000, g->MinSize = 4, g->MinSymbol = 3;  // blue square
    g->ShowGuai = true, g->GuaiColor = 0x00FF00, g->GuaiSize = 4, g->GuaiSymbol = 1;
    g->ShowRoot = true, g->RootColor = 0x000000, g->RootSize = 3, g->RootSymbol = 2;
    g->ShowJO = true, g->JOColor = 0xFF00FF, g->JOWidth = 1;  // magenta
    g->ShowLen = true, g->LenFrom = 0, g->LenTo = 1;
    g->ShowQie = true, g->QieColor = 0x008080, g->QieWidth = 2, g->QieNum = 1;
    g->QieX.set(1, 2.0f);
    g->ShowNml = true, g->NmlColor = 0x800080, g->NmlWidth = 2, g->NmlNum = 1;
    g->NmlX.set(1, -1.0f);
    g->ShowCurv = true, g->CurvColor = 0x0080FF, g->CurvWidth = 2, g->CurvNum = 1;  // orange
    g->CurvX.set(1, 0.5f);
    test_samples::sampleCurve(*g);
    ShownGraphs().FunSurfs.Add(g, "1");

    Cls4 camera;
    int32_t height = kHeight;
    camera.SetScreen(kWidth, height);
    SceneCompiler compiler(ShownGraphs(), SceneAxes(), camera);
    compiler.pumpEvents = nullptr;
    compiler.BuildDisplayLists();
    const std::shared_ptr<Cls1> b = ShownGraphs().GetBox(0);
    const AxisTriple s = runtime().SceneScale, o = runtime().SceneOffset;
    float x0 = b->MinX - s.x * o.x, y0 = b->MinY - s.y * o.y, z0 = b->MinZ - s.z * o.z;
    float x1 = b->MaxX - s.x * o.x, y1 = b->MaxY - s.y * o.y, z1 = b->MaxZ - s.z * o.z;
    camera.ZoomAll(x0, y0, z0, x1, y1, z1);
    camera.Zoom(2.3f);
    compiler.BuildDisplayLists();
    scene::Display(runtime().CurrentFrame, compiler.lists, false, SceneLight(), camera);
    // Read straight from the framebuffer, bottom row first, into a top-first picture.
    std::vector<uint8_t> rgba(static_cast<size_t>(kWidth) * kHeight * 4);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        const uint8_t* row = rgba.data() + static_cast<size_t>(kHeight - 1 - y) * kWidth * 4;
        for (int x = 0; x < kWidth; ++x)
            image.setPixel(x, y, qRgb(row[4 * x], row[4 * x + 1], row[4 * x + 2]));
    }
    QDir().mkpath("draw_pictures");
    image.save("draw_pictures/parabola_overlays.png");
    compiler.releaseLists();

    int red = 0, magenta = 0, orange = 0, shaded = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            red += qRed(c) > 200 && qGreen(c) < 100 && qBlue(c) < 100;
            magenta += qRed(c) > 200 && qGreen(c) < 100 && qBlue(c) > 200;
            orange += qRed(c) > 200 && qGreen(c) > 100 && qGreen(c) < 160 && qBlue(c) < 60;
            shaded += qRed(c) > 180 && qRed(c) < 215 && qGreen(c) > 210 && qBlue(c) > 245;
        }
    EXPECT_GT(red, 200);
    EXPECT_GT(magenta, 100);
    EXPECT_GT(orange, 10);
    EXPECT_GT(shaded, 200);
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_NE(ResultBox().text().find("曲率圆"), std::string::npos);

    installGraphDrawer(previous);
    installAxesDrawer(nullptr);
    resetSharedObjects();
    runtime() = RuntimeSettings{};
}

}  // namespace
