// Sampling speed: a 1000-sample explicit 2D curve with both derivative curves and the parity curve
// (goal: under 5 ms), and a few larger families for comparison.

#include <benchmark/benchmark.h>

#include <memory>

#include "expr/globals.h"
#include "model/graph.h"
#include "model/runtime.h"
#include "platform/messages.h"

namespace {

// Builds the curve without sampling it, so a caller can still change its type, formula or flags
// before the first GetPoints. V carries x here: 1000 steps over -10..10 put the nodes 0.02 apart.
std::shared_ptr<Graph> explicitCurve(int32_t steps) {
    auto g = std::make_shared<Graph>();
    g->GraphType = 0;
    g->CoordType = 1;
    g->FunForm = 2;
    g->ExpressZ = "sin(x)*exp(-x^2/10)+x^3/50";
    g->MinV = -10;
    g->MaxV = 10;
    g->StepU = 1;
    g->StepV = steps;
    return g;
}

void BM_CurveWithDerivativesAndParity(benchmark::State& state) {
    // The settings are global to the process, so each benchmark resets them first; otherwise the
    // frame count set by BM_CurveAnimation could carry over into this one.
    runtime() = RuntimeSettings{};
    auto g = explicitCurve(static_cast<int32_t>(state.range(0)));
    g->ShowDev = true;
    g->ShowCurv = true;  // both derivative curves
    g->ShowJO = true;
    for (auto _ : state) benchmark::DoNotOptimize(g->GetPoints());
    // N steps have N + 1 nodes, so Arg(1000) counts 1001 items an iteration; the derivative and
    // parity points are not counted.
    state.SetItemsProcessed(state.iterations() * (state.range(0) + 1));
}
// Repeated runs report mean, median and spread; the median is the figure to compare with the goal.
BENCHMARK(BM_CurveWithDerivativesAndParity)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_PlainCurve(benchmark::State& state) {
    runtime() = RuntimeSettings{};
    auto g = explicitCurve(static_cast<int32_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(g->GetPoints());
    state.SetItemsProcessed(state.iterations() * (state.range(0) + 1));
}
BENCHMARK(BM_PlainCurve)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SlopeFieldAndCurves(benchmark::State& state) {
    runtime() = RuntimeSettings{};
    auto g = std::make_shared<Graph>();
    g->GraphType = 36;
    g->CoordType = 1;
    g->FunForm = 2;
    g->ExpressZ = "x-y^2";
    g->MinU = g->MinV = -3;
    g->MaxU = g->MaxV = 3;
    // The argument sets both directions, so going from 30 to 300 makes 100 times as many cells,
    // not 10.
    g->StepU = g->StepV = static_cast<int32_t>(state.range(0));
    g->ODEShowSlopeField = true;
    g->ODEShowIsoclines = true;
    g->ODEInitNum = 101;
    // Starting values run evenly from -3 (m = 0) through 0 (m = 50) to 3 (m = 100), spanning
    // MinV..MaxV. The loop must fill as many entries as ODEInitNum announces.
    for (int32_t m = 0; m <= 100; ++m) g->ODEInitY.set(m, -3 + 0.06f * m);
    for (auto _ : state) benchmark::DoNotOptimize(g->GetPoints());
}
BENCHMARK(BM_SlopeFieldAndCurves)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond);

void BM_CurveAnimation(benchmark::State& state) {
    runtime() = RuntimeSettings{};
    // Has to come after the reset above, which would overwrite it.
    runtime().AnimationFrameCount = 100;
    auto g = explicitCurve(1000);
    g->GraphType = 9;
    g->ExpressZ = "sin(x+t)";
    g->Animation = true;
    // About one full period of sin(x+t) in t.
    g->MaxT = 6.28f;
    for (auto _ : state) benchmark::DoNotOptimize(g->GetPoints());
}
BENCHMARK(BM_CurveAnimation)->Unit(benchmark::kMillisecond);

void BM_Series(benchmark::State& state) {
    runtime() = RuntimeSettings{};
    auto g = explicitCurve(200);
    g->GraphType = 38;
    g->ExpressZ = "sin(n*x)/n";
    // Starts at 1 because the term divides by n.
    g->SeriesN1 = 1;
    g->SeriesN2 = 100;
    for (auto _ : state) benchmark::DoNotOptimize(g->GetPoints());
}
BENCHMARK(BM_Series)->Unit(benchmark::kMillisecond);

}  // namespace
