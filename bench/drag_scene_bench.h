#pragma once
// What the zoom-drag benchmarks share: an 800 x 600 offscreen area in the program's kind of
// context, set up as the drawing area sets up its own (white ground, depth test, the fonts, the
// axes drawing), a scene compiler of the shown graphs, the view fitted as View > Fit fits it, and
// the timed loop of zoom steps.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <functional>
#include <memory>

#include "gl_bench_main.h"
#include "model/axes.h"
#include "model/graph.h"
#include "model/graph_set.h"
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

namespace bench_gl {

constexpr int kDragWidth = 800;
constexpr int kDragHeight = 600;

struct DragScene {
    std::unique_ptr<gl::OffscreenTarget> target;
    std::unique_ptr<SceneCompiler> compiler;
    Light light;
};

// Made on first use, once the application exists.
inline DragScene& dragScene() {
    static DragScene scene = [] {
        DragScene made;
        made.target = std::make_unique<gl::OffscreenTarget>(kDragWidth, kDragHeight);
        if (!made.target->valid()) return made;
        gl::ClearColor(1, 1, 1, 1);
        gl::Enable(GL_DEPTH_TEST);
        gl::DepthFunc(GL_LEQUAL);
        gl_text::CreateOutlineFont(OutlineFontBase, "Arial", -6, 400, 0, 0);
        gl_text::CreateOutlineFont(BoldOutlineFontBase, "Arial", -8, 700, 0, 0);
        gl_text::CreateBitmapFont();
        axes_drawing::install();
        SceneAxes().Show = true;
        int32_t height = kDragHeight;
        SceneCamera().SetScreen(kDragWidth, height);
        made.compiler = std::make_unique<SceneCompiler>(ShownGraphs(), SceneAxes(), SceneCamera());
        made.compiler->pumpEvents = nullptr;
        return made;
    }();
    return scene;
}

// The 2D curve of the zoom-drag benchmarks: y = sin x over -3 .. 3 in 200 steps; not yet sampled.
inline std::shared_ptr<Graph> sineCurve() {
    auto g = std::make_shared<Graph>();
    g->ID = 1;
    g->GraphType = 0;
    g->CoordType = 1;
    g->FunForm = 2;
    g->ExpressZ = "sin(x)";
    g->MinV = -3;
    g->MaxV = 3;
    g->StepV = 200;
    g->Show2DCurve = true;
    return g;
}

// Compiles the still picture of the shown graphs, fits the view to their box as View > Fit does
// and zooms by the factor given.
inline void compileAndFit(float zoom) {
    DragScene& scene = dragScene();
    scene.compiler->SinglePass = false;
    scene.compiler->BuildDisplayLists();
    const std::shared_ptr<Box> box = ShownGraphs().GetBox(0);
    const AxisTriple s = runtime().SceneScale, o = runtime().SceneOffset;
    float x0 = box->MinX - s.x * o.x, y0 = box->MinY - s.y * o.y, z0 = box->MinZ - s.z * o.z;
    float x1 = box->MaxX - s.x * o.x, y1 = box->MaxY - s.y * o.y, z1 = box->MaxZ - s.z * o.z;
    SceneCamera().ZoomAll(x0, y0, z0, x1, y1, z1);
    SceneCamera().Zoom(zoom);
}

// The timed zoom steps, alternately in and out by 2 % so the view stays put over the run: each
// compiles the scene (the one-pass list of a drag step, or the four passes of the release) and
// displays the frame.
inline void zoomStepsWhileRunning(benchmark::State& state, bool release) {
    DragScene& scene = dragScene();
    scene.compiler->SinglePass = !release;
    bool in = true;
    for (auto _ : state) {
        SceneCamera().Zoom(in ? 0.98f : 1.0f / 0.98f);
        in = !in;
        scene.compiler->BuildDisplayLists();
        scene::Display(1, scene.compiler->lists, false, scene.light, SceneCamera());  // ends with glFinish
    }
    scene.compiler->SinglePass = false;
}

// Whether the context exists; the benchmark is skipped when it does not.
inline bool dragSceneReady(benchmark::State& state) {
    const DragScene& scene = dragScene();
    if (scene.target && scene.target->valid()) return true;
    state.SkipWithError("no OpenGL context");
    return false;
}

// The main of a drag benchmark: runs the benchmarks asked for, prints the ratio lines that
// `printRatios` makes of their medians (wall times, then counters), then lets the lists go while their
// context is current.
inline int runDragBenchmarks(int argc, char** argv,
                             const std::function<void(const Medians&, const Medians&)>& printRatios = {}) {
    useProgramContextFormat();
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (printRatios) printRatios(reporter.medians, reporter.counters);
    if (dragScene().compiler) dragScene().compiler->releaseLists();
    ShownGraphs().FunSurfs.Clear();
    dragScene().compiler.reset();
    dragScene().target.reset();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench_gl
