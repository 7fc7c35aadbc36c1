// Offscreen pictures of sampled surfaces through the real scene compilation: every display mode
// against every shading, every fill style, a see-through surface and a colour-map plot, each
// sheet saved as a test artifact (surface_*.png) to be looked at.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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
#include "support/artifacts.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

class SurfaceRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime() = RuntimeSettings{};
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
        gl::Enable(GL_NORMALIZE);
        gl_text::CreateOutlineFont(OutlineFontBase, "Arial", -6, 400, 0, 0);
        gl_text::CreateOutlineFont(BoldOutlineFontBase, "Arial", -8, 700, 0, 0);
        gl_text::CreateBitmapFont();
        runtime().DocumentKind = 3;
        ShownGraphs().RotPitch = -30;
        ShownGraphs().RotYaw = 45;
        SceneAxes().Show = false;
        camera = std::make_unique<Camera>();
        int32_t height = kHeight;
        camera->SetScreen(kWidth, height);
        compiler = std::make_unique<SceneCompiler>(ShownGraphs(), SceneAxes(), *camera);
        compiler->pumpEvents = nullptr;
    }
    void TearDown() override {
        if (compiler) compiler->releaseLists();
        compiler.reset();
        installGraphDrawer(previousDrawer);
        installAxesDrawer(nullptr);
        target.reset();
        runtime() = RuntimeSettings{};
        resetSharedObjects();
    }

    // z = sin x cos y over [-3, 3]^2 on 30 x 30 steps, shown alone.
    std::shared_ptr<Graph> showSurface(int32_t graphType = 2) {
        ShownGraphs().FunSurfs.Clear();
        auto g = std::make_shared<Graph>();
        g->ID = 1;
        g->GraphType = graphType;
        g->CoordType = 3;
        g->FunForm = 2;
        g->ExpressX = "x";
        g->ExpressY = "y";
        g->ExpressZ = "sin(x)*cos(y)";
        g->MinU = g->MinV = -3;
        g->MaxU = g->MaxV = 3;
        g->StepU = g->StepV = 30;
        g->FirstColor = 0x0000FF;   // red high
        g->SecondColor = 0xFF8000;  // blue low
        g->Material = 0;
        g->Show = 3;
        g->Smoothness = 3;
        g->FillStyle = 3;
        ShownGraphs().FunSurfs.Add(g, "1");
        return g;
    }

    // Compiles (four jittered passes), frames the scene as View > Fit does, and shows it.
    QImage render(const Graph& g) {
        Graph& graph = const_cast<Graph&>(g);
        EXPECT_TRUE(graph.GetPoints());
        compiler->BuildDisplayLists();
        const std::shared_ptr<Box> b = ShownGraphs().GetBox(0);
        const AxisTriple s = runtime().SceneScale, o = runtime().SceneOffset;
        float x0 = b->MinX - s.x * o.x, y0 = b->MinY - s.y * o.y, z0 = b->MinZ - s.z * o.z;
        float x1 = b->MaxX - s.x * o.x, y1 = b->MaxY - s.y * o.y, z1 = b->MaxZ - s.z * o.z;
        camera->ZoomAll(x0, y0, z0, x1, y1, z1);
        camera->Zoom(1.6f);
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
        return image;
    }

    static int count(const QImage& image, const std::function<bool(QRgb)>& test) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += test(image.pixel(x, y)) ? 1 : 0;
        return n;
    }
    static bool drawn(QRgb c) { return c != qRgb(255, 255, 255); }

    // The pictures side by side in rows of `columns`, each labelled, saved under `name`.
    static void saveSheet(const std::vector<std::pair<std::string, QImage>>& pictures, int columns,
                          const QString& name) {
        const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
        QImage sheet(columns * kWidth, rows * kHeight, QImage::Format_RGB32);
        sheet.fill(Qt::gray);
        QPainter painter(&sheet);
        for (size_t k = 0; k < pictures.size(); ++k) {
            const int x = static_cast<int>(k % columns) * kWidth, y = static_cast<int>(k / columns) * kHeight;
            painter.drawImage(x, y, pictures[k].second);
            painter.setPen(Qt::black);
            painter.drawText(x + 6, y + 16, QString::fromStdString(pictures[k].first));
            painter.drawRect(x, y, kWidth - 1, kHeight - 1);
        }
        painter.end();
        EXPECT_TRUE(sheet.save(testing_support::artifactPath(name)));
    }

    platform::ScopedMessageRecorder messages;
    std::unique_ptr<gl::OffscreenTarget> target;
    std::shared_ptr<GraphDrawer> previousDrawer;
    std::unique_ptr<Camera> camera;
    std::unique_ptr<SceneCompiler> compiler;
};

TEST_F(SurfaceRenderTest, DisplayModesAgainstShadings) {
    std::vector<std::pair<std::string, QImage>> sheet;
    std::vector<std::vector<int>> pixels(4, std::vector<int>(4, 0));
    for (int32_t show = 1; show <= 3; ++show)
        for (int32_t smooth = 1; smooth <= 3; ++smooth) {
            auto g = showSurface();
            g->Show = show;
            g->Smoothness = smooth;
            const QImage image = render(*g);
            pixels[show][smooth] = count(image, drawn);
            sheet.emplace_back("Show " + std::to_string(show) + " Smoothness " + std::to_string(smooth),
                               image);
        }
    saveSheet(sheet, 3, "surface_show_smoothness.png");
    for (int32_t smooth = 1; smooth <= 3; ++smooth) {
        // Points cover least, outlines more, filled cells most.
        EXPECT_GT(pixels[1][smooth], 300) << smooth;
        EXPECT_LT(pixels[1][smooth], pixels[2][smooth]) << smooth;
        EXPECT_LT(pixels[2][smooth], pixels[3][smooth]) << smooth;
        EXPECT_GT(pixels[3][smooth], 15000) << smooth;
    }
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(SurfaceRenderTest, FillStylesSeeThroughAndColourMapPlot) {
    std::vector<std::pair<std::string, QImage>> sheet;
    std::vector<QImage> byStyle(7);
    for (int32_t style : {1, 2, 3, 4, 5, 0}) {
        auto g = showSurface();
        g->FillStyle = style;
        byStyle[style] = render(*g);
        sheet.emplace_back("FillStyle " + std::to_string(style), byStyle[style]);
    }
    auto see = showSurface();
    see->ShowTrans = true;
    see->TransAlpha = 0.4f;
    const QImage seeThrough = render(*see);
    sheet.emplace_back("ShowTrans 0.4", seeThrough);
    auto plot = showSurface(13);
    plot->FillStyle = 5;
    ShownGraphs().RotPitch = 0;
    ShownGraphs().RotYaw = 0;
    const QImage colourMap = render(*plot);
    sheet.emplace_back("colour-map plot, FillStyle 5", colourMap);
    saveSheet(sheet, 4, "surface_fill_styles.png");

    const auto reddish = [](QRgb c) { return qRed(c) > 150 && qBlue(c) < 100; };
    const auto bluish = [](QRgb c) { return qBlue(c) > 150 && qRed(c) < 100; };
    // The height gradient shows both ends; the single colour only the low one (SecondColor).
    EXPECT_GT(count(byStyle[3], reddish), 500);
    EXPECT_GT(count(byStyle[3], bluish), 500);
    EXPECT_LT(count(byStyle[4], reddish), 50);
    EXPECT_GT(count(byStyle[4], bluish), 5000);
    // No colour computed: black cells, lit only by nothing (colour material tracks the colour).
    EXPECT_GT(count(byStyle[0], [](QRgb c) { return qRed(c) < 60 && qGreen(c) < 60 && qBlue(c) < 60; }),
              5000);
    // The colour map spans its stops: red at the top, blue-violet near the bottom, green between.
    EXPECT_GT(count(byStyle[5], [](QRgb c) { return qGreen(c) > 150 && qRed(c) < 100 && qBlue(c) < 100; }),
              200);
    // The colour-map plot is flat and unlit: pure colours of the map over most of the picture.
    EXPECT_GT(count(colourMap, drawn), 6000);
    EXPECT_GT(count(colourMap, [](QRgb c) { return qRed(c) > 240 && qGreen(c) < 30 && qBlue(c) < 30; }), 100);
}

}  // namespace
