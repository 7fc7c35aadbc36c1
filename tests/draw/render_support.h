#pragma once
// Shared set-up of the offscreen picture tests of the drawing: a real OpenGL context and
// framebuffer, the installed graph and axes drawing with their fonts, and one call that compiles
// the shown graphs through the scene compiler, zooms to them, draws and saves the picture under the
// test artifacts for a look.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <memory>
#include <string>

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

class RenderTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    void SetUp() override {
        runtime() = RuntimeSettings{};
        resetSharedObjects();
        ResultBox().setText("");
        target = std::make_unique<gl::OffscreenTarget>(kWidth, kHeight);
        if (!target->valid()) GTEST_SKIP() << "no OpenGL context";
        previous = installGraphDrawer(nullptr);
        installed = true;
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
    }
    void TearDown() override {
        if (installed) installGraphDrawer(previous);
        installAxesDrawer(nullptr);
        resetSharedObjects();
        runtime() = RuntimeSettings{};
        ResultBox().setText("");
    }

    /// Compiles the shown graphs in the current document kind and view angles, zooms to their box
    /// (then by `zoom`), draws, saves the picture as the artifact `name` and returns it.
    QImage render(const QString& name, float zoom = 2.3f) {
        return renderView(name, [zoom](Camera& camera) { camera.Zoom(zoom); });
    }

    /// The same with the camera that frames the box changed by `adjust` before drawing, and the
    /// animation's frame on show at `animationStep` drawn when it is above 0 (the still scene
    /// otherwise).
    QImage renderView(const QString& name, const std::function<void(Camera&)>& adjust,
                      int32_t animationStep = 0) {
        Camera camera;
        int32_t height = kHeight;
        camera.SetScreen(kWidth, height);
        SceneCompiler compiler(ShownGraphs(), SceneAxes(), camera);
        compiler.pumpEvents = nullptr;
        compiler.BuildDisplayLists();
        const std::shared_ptr<Box> b = ShownGraphs().GetBox(0);
        const AxisTriple s = runtime().SceneScale, o = runtime().SceneOffset;
        float x0 = b->MinX - s.x * o.x, y0 = b->MinY - s.y * o.y, z0 = b->MinZ - s.z * o.z;
        float x1 = b->MaxX - s.x * o.x, y1 = b->MaxY - s.y * o.y, z1 = b->MaxZ - s.z * o.z;
        camera.ZoomAll(x0, y0, z0, x1, y1, z1);
        adjust(camera);
        compiler.BuildDisplayLists();
        scene::Display(animationStep > 0 ? animationStep : runtime().CurrentFrame, compiler.lists,
                       animationStep > 0, SceneLight(), camera);
        QImage image = target->image();
        compiler.releaseLists();
        EXPECT_TRUE(image.save(testing_support::artifactPath(name)));
        return image;
    }

    /// Number of pixels whose red, green and blue pass `test`.
    static int count(const QImage& image, const std::function<bool(int, int, int)>& test) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y);
                n += test(qRed(c), qGreen(c), qBlue(c));
            }
        return n;
    }

    /// Samples the graph (when `sample`) and adds it to the shown set with the next ID.
    static std::shared_ptr<Graph> add(std::shared_ptr<Graph> g, bool sample = true) {
        g->ID = ShownGraphs().FunSurfs.Count() + 1;
        if (sample) {
            EXPECT_TRUE(g->GetPoints());
        }
        ShownGraphs().FunSurfs.Add(g, std::to_string(g->ID));
        return g;
    }

    std::unique_ptr<gl::OffscreenTarget> target;
    std::shared_ptr<GraphDrawer> previous;
    bool installed = false;
    platform::ScopedMessageRecorder messages;
};
