// Speed of the 3D sampling families and the geometry kernels: the contour tracer on a 499 x 499
// grid with 10 levels and the marching-cubes polygoniser on a 50^3 grid.

#include <benchmark/benchmark.h>

#include <cmath>

#include "model/runtime.h"
#include "sampling/contour.h"
#include "sampling/iso_surface.h"

namespace {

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
