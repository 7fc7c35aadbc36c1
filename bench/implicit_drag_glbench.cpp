// One zoom-drag step of an implicit sphere x^2+y^2+z^2=1 sampled on 51^3 and on 101^3 nodes, in an
// 800 x 600 area: the camera zooms, the one-pass list is compiled and the frame displayed. The
// picture is built from at most 51 nodes per axis either way, so the finer lattice should cost
// little more per step (goal: within 1.5 x).
#include <cstdio>
#include <memory>

#include "drag_scene_bench.h"
#include "draw/graph_drawing.h"
#include "model/graph.h"
#include "model/runtime.h"

namespace {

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
    bench_gl::compileAndFit(2.5f);
}

void BM_ImplicitDragStep(benchmark::State& state) {
    if (!bench_gl::dragSceneReady(state)) return;
    graph_drawing::install();
    setUpSphere(static_cast<int32_t>(state.range(0)));
    bench_gl::zoomStepsWhileRunning(state, false);
}
BENCHMARK(BM_ImplicitDragStep)
    ->Arg(50)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return bench_gl::runDragBenchmarks(
        argc, argv, [](const bench_gl::Medians& medians, const bench_gl::Medians&) {
            const auto coarse = medians.find("BM_ImplicitDragStep/50");
            const auto fine = medians.find("BM_ImplicitDragStep/100");
            if (coarse == medians.end() || fine == medians.end() || coarse->second <= 0) return;
            std::printf("ratio implicit surface zoom-drag step 101^3 / 51^3 nodes %.2f (goal <= 1.5)\n",
                        fine->second / coarse->second);
        });
}
