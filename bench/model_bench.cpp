// Bounding boxes are recomputed at every drawing of a graph and at every scene-box computation, from
// every sampled point: measure a large surface and a scene of several.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "model/graph.h"
#include "model/graph_set.h"
#include "model/runtime.h"

namespace {

std::shared_ptr<Graph> surface(int32_t id, int32_t steps) {
    auto g = std::make_shared<Graph>();
    g->ID = id;
    g->GraphType = 2;
    g->FunForm = 2;
    g->CoordType = 3;
    g->ShowColormap = true;
    g->StepU = steps;
    g->StepV = steps;
    g->Vert3D.dimension(steps, steps);
    g->Vert3D.fillWithNewPoints();
    for (int32_t u = 0; u <= steps; ++u)
        for (int32_t v = 0; v <= steps; ++v) {
            GraphPoint& p = g->Vert3D.point(u, v);
            p.x = static_cast<float>(v);
            p.z = static_cast<float>(u);
            p.y = std::sin(0.1f * static_cast<float>(u * v));
        }
    return g;
}

void SurfaceBox200(benchmark::State& state) {
    auto g = surface(1, 200);
    for (auto _ : state) benchmark::DoNotOptimize(g->GetBox());
}
BENCHMARK(SurfaceBox200)->Unit(benchmark::kMicrosecond);

void SceneBoxFiveSurfaces100(benchmark::State& state) {
    runtime().DocumentKind = 3;
    GraphSet scene;
    for (int32_t id = 1; id <= 5; ++id) scene.FunSurfs.Add(surface(id, 100), std::to_string(id));
    for (auto _ : state) benchmark::DoNotOptimize(scene.GetBox());
}
BENCHMARK(SceneBoxFiveSurfaces100)->Unit(benchmark::kMicrosecond);

}  // namespace
