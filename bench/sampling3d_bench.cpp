// Speed of the 3D sampling families and the geometry kernels: an implicit surface on a 101^3 grid,
// a new implicit surface opened on 21^3, 51^3 and 101^3 nodes,
// an explicit surface of 101 x 101 nodes with both partial-derivative grids, the contour tracer on a
// 499 x 499 grid with 10 levels and the marching-cubes polygoniser on a 50^3 grid.

#include <benchmark/benchmark.h>

#include <cmath>

#include "expr/expression.h"
#include "model/graph.h"
#include "model/runtime.h"
#include "sampling/contour.h"
#include "sampling/iso_surface.h"
#include "sampling/space_math.h"
#include "sampling/space_sampling.h"

namespace {

// Samples a surface the way the sampling frame hands it over: fresh grid, compiled formulas.
void sampleSurfaceOnce(Graph& g, const char* px, const char* py, const char* pz, const char* dx,
                       const char* dy) {
    g.Vert3D.dimension(g.StepU, g.StepV);
    g.Vert3D.fillWithNewPoints();
    if (g.ShowSurPX) {
        g.PartialXGrid.dimension(g.StepU, g.StepV);
        g.PartialXGrid.fillWithNewPoints();
    }
    if (g.ShowSurPY) {
        g.PartialYGrid.dimension(g.StepU, g.StepV);
        g.PartialYGrid.fillWithNewPoints();
    }
    Formula compiler;
    CompiledFormula x, y, z, partialX, partialY;
    x.compile(compiler, px);
    y.compile(compiler, py);
    z.compile(compiler, pz);
    partialX.compile(compiler, dx);
    partialY.compile(compiler, dy);
    const float du = space_math::stepWidth(g.MinU, g.MaxU, g.StepU);
    const float dv = space_math::stepWidth(g.MinV, g.MaxV, g.StepV);
    sampleSpaceFamily({g, compiler, x, y, z, partialX, partialY, du, dv, runtime()});
}

void ImplicitSurface101(benchmark::State& state) {
    runtime() = RuntimeSettings{};
    Graph g;
    g.GraphType = 2;
    g.CoordType = 3;
    g.FunForm = 1;
    g.MinU = g.MinV = g.MinW = -2;
    g.MaxU = g.MaxV = g.MaxW = 2;
    g.StepU = g.StepV = g.StepW = 100;
    for (auto _ : state) sampleSurfaceOnce(g, "x^2+y^2+z^2-1", "", "", "", "");
    state.counters["evaluations"] = 101.0 * 101 * 101;
}
BENCHMARK(ImplicitSurface101)->Unit(benchmark::kMillisecond);

// Opening an implicit sphere on n^3 nodes: a new graph sampled through GetPoints, its value grids
// taken for the nodes in use. The goal is under 20 ms for 21^3.
void ImplicitSurfaceOpen(benchmark::State& state) {
    runtime() = RuntimeSettings{};
    const int32_t steps = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        Graph g;
        g.GraphType = 2;
        g.CoordType = 3;
        g.FunForm = 1;
        g.ExpressX = "x^2+y^2+z^2-1";
        g.MinU = g.MinV = g.MinW = -2;
        g.MaxU = g.MaxV = g.MaxW = 2;
        g.StepU = g.StepV = g.StepW = steps;
        benchmark::DoNotOptimize(g.GetPoints());
    }
    state.counters["nodes"] = std::pow(steps + 1.0, 3);
}
BENCHMARK(ImplicitSurfaceOpen)->Arg(20)->Arg(50)->Arg(100)->Unit(benchmark::kMillisecond);

void ExplicitSurfaceWithPartials101(benchmark::State& state) {
    runtime() = RuntimeSettings{};
    Graph g;
    g.GraphType = 2;
    g.CoordType = 3;
    g.FunForm = 2;
    g.ShowSurPX = g.ShowSurPY = true;
    g.MinU = g.MinV = -2;
    g.MaxU = g.MaxV = 2;
    g.StepU = g.StepV = 100;
    for (auto _ : state) sampleSurfaceOnce(g, "x", "y", "sin(x)*cos(y)", "cos(x)*cos(y)", "-sin(x)*sin(y)");
}
BENCHMARK(ExplicitSurfaceWithPartials101)->Unit(benchmark::kMillisecond);

void ContourTracer499(benchmark::State& state) {
    FloatGrid2 base;
    base.dimension(499, 499);
    for (int i = 1; i <= 499; ++i)
        for (int j = 1; j <= 499; ++j) {
            const float x = (j - 250) / 60.0f, y = (i - 250) / 60.0f;
            base.at(i, j) = std::sin(x) * std::cos(y) + 0.1f * x;
        }
    runtime() = RuntimeSettings{};
    CContour tracer;
    for (auto _ : state) {
        FloatGrid2 grid = base;
        tracer.Contour(499, 499, 0.01f, 0.01f, grid, 0, 0, 0, 10, 1, 255, 65280, 1);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(ContourTracer499)->Unit(benchmark::kMillisecond);

void MarchingCubes50(benchmark::State& state) {
    FixedFloatGrid<3> X{{100, 100, 100}}, Y{{100, 100, 100}}, Z{{100, 100, 100}}, V{{100, 100, 100}};
    for (int i = 0; i <= 50; ++i)
        for (int j = 0; j <= 50; ++j)
            for (int k = 0; k <= 50; ++k) {
                const float x = i * 0.1f - 2.5f, y = j * 0.1f - 2.5f, z = k * 0.1f - 2.5f;
                X.at(i, j, k) = y;
                Y.at(i, j, k) = z;
                Z.at(i, j, k) = x;
                V.at(i, j, k) = x * x + y * y + z * z - 4.0f + 0.3f * std::sin(3 * x) * std::cos(2 * y);
            }
    runtime() = RuntimeSettings{};
    isoSurface::IsoMesh mesh;
    for (auto _ : state) {
        isoSurface::BuildIsoSurface(50, 50, 50, X, Y, Z, V, 0.0f, mesh);
        benchmark::DoNotOptimize(mesh.triangles.data());
    }
    state.counters["triangles"] = static_cast<double>(mesh.triangles.size());
}
BENCHMARK(MarchingCubes50)->Unit(benchmark::kMillisecond);

}  // namespace
