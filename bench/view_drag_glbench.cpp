// One step of a zoom drag and the release that ends it, in an 800 x 600 area: the camera zooms, the
// scene is compiled (a drag step records the one-pass list, the release the four accumulated
// passes) and the frame is displayed. Two documents: a 2D sin(x) curve over -3 .. 3 in 200 steps
// with its axes, and a 101 x 101 surface of lit quads drawn by a stand-in drawer.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cmath>
#include <cstdio>
#include <memory>

#include "draw/graph_drawing.h"
#include "gl_bench_main.h"
#include "model/axes.h"
#include "model/drawers.h"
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
constexpr int kSurfaceNodes = 101;

// Stands in for the surface drawing: the graph as (kSurfaceNodes - 1)^2 lit quads of
// z = sin x cos y over its box, with normals.
class SurfaceStandIn : public GraphDrawer {
public:
    void draw(Graph& graph, int32_t) override {
        const AxisTriple s = runtime().SceneScale;
        const AxisTriple o = runtime().SceneOffset;
        const float step = (graph.MaxU - graph.MinU) / (kSurfaceNodes - 1);
        Material material;
        material.SetMaterial(4);
        gl::Begin(GL_QUADS);
        for (int i = 0; i + 1 < kSurfaceNodes; ++i) {
            for (int j = 0; j + 1 < kSurfaceNodes; ++j) {
                const int corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
                for (const auto& c : corners) {
                    const float x = graph.MinU + (i + c[0]) * step;
                    const float y = graph.MinV + (j + c[1]) * step;
                    const float z = std::sin(x) * std::cos(y);
                    gl::Normal3f(-std::cos(x) * std::cos(y), 1, std::sin(x) * std::sin(y));
                    // Scene axes: x across, y up (the height), z toward the viewer.
                    gl::Vertex3f(y / s.x - o.x, z / s.y - o.y, x / s.z - o.z);
                }
            }
        }
        gl::End();
    }
    void drawLegend(Graph&, float, float, float, float, float, float, float, float, float, float) override {}
};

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
        SceneAxes().Show = true;
        int32_t height = kHeight;
        SceneCamera().SetScreen(kWidth, height);
        made.compiler = std::make_unique<SceneCompiler>(ShownGraphs(), SceneAxes(), SceneCamera());
        made.compiler->pumpEvents = nullptr;
        return made;
    }();
    return b;
}

// Puts the document of the benchmark in place and frames it.
void setUpDocument(bool surface) {
    ShownGraphs().FunSurfs.Clear();
    auto g = std::make_shared<Graph>();
    g->ID = 1;
    if (surface) {
        runtime().DocumentKind = 3;
        ShownGraphs().RotPitch = -30;
        ShownGraphs().RotYaw = 45;
        installGraphDrawer(std::make_shared<SurfaceStandIn>());
        g->GraphType = 2;
        g->CoordType = 1;
        g->FunForm = 2;
        g->ExpressZ = "sin(x)*cos(y)";
        g->MinU = g->MinV = -3;
        g->MaxU = g->MaxV = 3;
        g->StepU = g->StepV = kSurfaceNodes - 1;
    } else {
        runtime().DocumentKind = 1;
        ShownGraphs().RotPitch = ShownGraphs().RotYaw = 0;
        graph_drawing::install();
        g->GraphType = 0;
        g->CoordType = 1;
        g->FunForm = 2;
        g->ExpressZ = "sin(x)";
        g->MinV = -3;
        g->MaxV = 3;
        g->StepV = 200;
        g->Show2DCurve = true;
    }
    ShownGraphs().FunSurfs.Add(g, "1");
    g->GetPoints();
    Bench& b = bench();
    b.compiler->SinglePass = false;
    b.compiler->BuildDisplayLists();
    // Fit as View > Fit does.
    const std::shared_ptr<Box> box = ShownGraphs().GetBox(0);
    const AxisTriple s = runtime().SceneScale, o = runtime().SceneOffset;
    float x0 = box->MinX - s.x * o.x, y0 = box->MinY - s.y * o.y, z0 = box->MinZ - s.z * o.z;
    float x1 = box->MaxX - s.x * o.x, y1 = box->MaxY - s.y * o.y, z1 = box->MaxZ - s.z * o.z;
    SceneCamera().ZoomAll(x0, y0, z0, x1, y1, z1);
    SceneCamera().Zoom(surface ? 2.5f : 2.3f);
}

// One zoom step: alternately in and out by 2 %, so the view stays put over the run.
void zoomStep(benchmark::State& state, bool surface, bool release) {
    Bench& b = bench();
    if (!b.target || !b.target->valid()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    setUpDocument(surface);
    b.compiler->SinglePass = !release;
    bool in = true;
    for (auto _ : state) {
        SceneCamera().Zoom(in ? 0.98f : 1.0f / 0.98f);
        in = !in;
        b.compiler->BuildDisplayLists();
        scene::Display(1, b.compiler->lists, false, b.light, SceneCamera());  // ends with glFinish
    }
    b.compiler->SinglePass = false;
}

void BM_ZoomDragStep2D(benchmark::State& state) {
    zoomStep(state, false, false);
}
void BM_ZoomRelease2D(benchmark::State& state) {
    zoomStep(state, false, true);
}
void BM_ZoomDragStepSurface(benchmark::State& state) {
    zoomStep(state, true, false);
}
void BM_ZoomReleaseSurface(benchmark::State& state) {
    zoomStep(state, true, true);
}

#define VIEW_BENCH(name) \
    BENCHMARK(name)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true)
VIEW_BENCH(BM_ZoomDragStep2D);
VIEW_BENCH(BM_ZoomRelease2D);
VIEW_BENCH(BM_ZoomDragStepSurface);
VIEW_BENCH(BM_ZoomReleaseSurface);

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
