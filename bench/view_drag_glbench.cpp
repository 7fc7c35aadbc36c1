// One step of a zoom drag and the release that ends it, in an 800 x 600 area: the camera zooms, the
// scene is compiled (a drag step records the one-pass list, the release the four accumulated
// passes) and the frame is displayed. Two documents: a 2D sin(x) curve over -3 .. 3 in 200 steps
// with its axes, and a 101 x 101 surface of lit quads drawn by a stand-in drawer.
#include <cmath>
#include <memory>

#include "drag_scene_bench.h"
#include "draw/graph_drawing.h"
#include "model/drawers.h"
#include "model/graph.h"
#include "model/runtime.h"
#include "platform/gl_api.h"

namespace {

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

// Puts the document of the benchmark in place and frames it.
void setUpDocument(bool surface) {
    ShownGraphs().FunSurfs.Clear();
    std::shared_ptr<Graph> g;
    if (surface) {
        g = std::make_shared<Graph>();
        g->ID = 1;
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
        g = bench_gl::sineCurve();
    }
    ShownGraphs().FunSurfs.Add(g, "1");
    g->GetPoints();
    bench_gl::compileAndFit(surface ? 2.5f : 2.3f);
}

// Zoom steps of a drag (one pass each) or of its release (the four passes).
void zoomStep(benchmark::State& state, bool surface, bool release) {
    if (!bench_gl::dragSceneReady(state)) return;
    setUpDocument(surface);
    bench_gl::zoomStepsWhileRunning(state, release);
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
    return bench_gl::runDragBenchmarks(argc, argv);
}
