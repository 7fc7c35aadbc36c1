// One zoom-drag step of an implicit sphere x^2+y^2+z^2=1 sampled on 51^3 and on 101^3 nodes, in an
// 800 x 600 area: the camera zooms, the one-pass list is compiled and the frame displayed. The
// picture is built from at most 51 nodes per axis either way, so the finer lattice should cost
// little more per step (goal: within 1.5 x).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <memory>

#include "draw/graph_drawing.h"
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

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

struct Bench {
    std::unique_ptr<gl::OffscreenTarget> target;
    std::unique_ptr<SceneCompiler> compiler;
    Light light;
};

Bench& bench() {
    static Bench b = [] {
        Bench made;
        made.target = std::make_unique<gl::OffscreenTarget>(kWidth, kHeight);
        if (!made.target->valid()) return made;
        gl::ClearColor(1, 1, 1, 1);
        gl::Enable(GL_DEPTH_TEST);
        gl::DepthFunc(GL_LEQUAL);
        gl_text::CreateOutlineFont(OutlineFontBase, "Arial", -6, 400, 0, 0);
        gl_text::CreateOutlineFont(BoldOutlineFontBase, "Arial", -8, 700, 0, 0);
        gl_text::CreateBitmapFont();
        axes_drawing::install();
        graph_drawing::install();
        SceneAxes().Show = true;
        int32_t height = kHeight;
        SceneCamera().SetScreen(kWidth, height);
        made.compiler = std::make_unique<SceneCompiler>(ShownGraphs(), SceneAxes(), SceneCamera());
        made.compiler->pumpEvents = nullptr;
        return made;
    }();
    return b;
}

void setUpSphere(int32_t steps) {
    ShownGraphs().FunSurfs.Clear();
    runtime().DocumentKind = 3;
    ShownGraphs().RotPitch = -30;
    ShownGraphs().RotYaw = 45;
    auto g = std::make_shared<Graph>();
    g->ID = 1;
    g->GraphType = 2;
    g->CoordType = 3;
    g->FunForm = 1;
    g->Show = 3;
    g->Smoothness = 2;
    g->Material = 4;
    g->ExpressX = "x^2+y^2+z^2-1";
    g->MinU = g->MinV = g->MinW = -1.5f;
    g->MaxU = g->MaxV = g->MaxW = 1.5f;
    g->StepU = g->StepV = g->StepW = steps;
    ShownGraphs().FunSurfs.Add(g, "1");
    g->GetPoints();
    Bench& b = bench();
    b.compiler->SinglePass = false;
    b.compiler->BuildDisplayLists();
    const std::shared_ptr<Box> box = ShownGraphs().GetBox(0);
    const AxisTriple s = runtime().SceneScale, o = runtime().SceneOffset;
    float x0 = box->MinX - s.x * o.x, y0 = box->MinY - s.y * o.y, z0 = box->MinZ - s.z * o.z;
    float x1 = box->MaxX - s.x * o.x, y1 = box->MaxY - s.y * o.y, z1 = box->MaxZ - s.z * o.z;
    SceneCamera().ZoomAll(x0, y0, z0, x1, y1, z1);
    SceneCamera().Zoom(2.5f);
}

void BM_ImplicitDragStep(benchmark::State& state) {
    Bench& b = bench();
    if (!b.target || !b.target->valid()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    setUpSphere(static_cast<int32_t>(state.range(0)));
    b.compiler->SinglePass = true;
    bool in = true;
    for (auto _ : state) {
        SceneCamera().Zoom(in ? 0.98f : 1.0f / 0.98f);
        in = !in;
        b.compiler->BuildDisplayLists();
        scene::Display(1, b.compiler->lists, false, b.light, SceneCamera());  // ends with glFinish
    }
    b.compiler->SinglePass = false;
}
BENCHMARK(BM_ImplicitDragStep)
    ->Arg(50)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    bench_gl::useProgramContextFormat();
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The lists go while their context is current.
    if (bench().compiler) bench().compiler->releaseLists();
    ShownGraphs().FunSurfs.Clear();
    bench().compiler.reset();
    bench().target.reset();
    benchmark::Shutdown();
    return 0;
}
