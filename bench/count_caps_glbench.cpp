// What a graph costs at the counts the dialogs allow, as the main window compiles and shows it: one
// sampling (GetPoints), one recording of its drawing into a display list, and a still picture that
// calls that list in each of its four jittered passes, replayed once, in an offscreen context. Each
// benchmark runs one family at the count given as its argument, at the largest count the sampling
// lets through and at a few smaller ones, so the cost per unit of count can be read off and compared
// with the about-a-second goal of the caps.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <memory>

#include "draw/graph_drawing.h"
#include "gl_bench_main.h"
#include "model/graph.h"
#include "model/runtime.h"
#include "platform/gl/offscreen.h"
#include "platform/gl_api.h"
#include "platform/messages.h"
#include "sampling/count_limits.h"

namespace {

std::unique_ptr<gl::OffscreenTarget>& target() {
    static std::unique_ptr<gl::OffscreenTarget> made = std::make_unique<gl::OffscreenTarget>(640, 480);
    return made;
}

std::shared_ptr<Graph> baseGraph(int32_t type, int32_t coord, int32_t form, const char* z) {
    auto g = std::make_shared<Graph>();
    g->GraphType = type;
    g->CoordType = coord;
    g->FunForm = form;
    g->ExpressZ = z;
    if (coord == 3) {
        g->ExpressX = "x";
        g->ExpressY = "y";
    }
    g->MinU = g->MinV = -3;
    g->MaxU = g->MaxV = 3;
    g->StepU = g->StepV = 1;
    g->LineColor = 255;
    g->FirstColor = 255;
    g->SecondColor = 65280;
    g->LineWidth = 1;
    g->Show = 3;
    g->Smoothness = 2;
    return g;
}

// Samples, records and replays the graph as long as the benchmark runs.
void sampleAndDraw(benchmark::State& state, int32_t documentKind, const std::shared_ptr<Graph>& g) {
    if (!target() || !target()->valid()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    platform::ScopedMessageRecorder quiet;
    graph_drawing::install();
    runtime() = RuntimeSettings{};
    runtime().DocumentKind = documentKind;
    const GLuint graphList = gl::GenLists(1);
    const GLuint stillList = gl::GenLists(1);
    for (auto _ : state) {
        g->GetPoints();
        gl::NewList(graphList, GL_COMPILE);
        g->Draw();
        gl::EndList();
        gl::NewList(stillList, GL_COMPILE);
        for (int pass = 0; pass < 4; ++pass) gl::CallList(graphList);
        gl::EndList();
        gl::CallList(stillList);
        gl::Finish();
    }
    gl::DeleteLists(stillList, 1);
    gl::DeleteLists(graphList, 1);
    state.counters["steps"] = g->GraphType == 1 ? g->StepU : g->StepV;
}

void BM_Curve2DSteps(benchmark::State& state) {
    auto g = baseGraph(0, 1, 2, "sin(x)");
    g->StepV = static_cast<int32_t>(state.range(0));
    sampleAndDraw(state, 1, g);
}

// A curve with the overlays sampled at its steps: derivative, inverse, mirror, integral, extrema,
// inflections and roots.
void BM_Curve2DWithOverlaysSteps(benchmark::State& state) {
    auto g = baseGraph(0, 1, 2, "x*sin(3*x)");
    g->StepV = static_cast<int32_t>(state.range(0));
    g->Show2DCurve = true;
    g->ShowDev = g->ShowInverse = g->ShowJO = g->ShowInt = true;
    g->ShowMax = g->ShowMin = g->ShowGuai = g->ShowRoot = true;
    g->IntFrom = -2;
    g->IntTo = 2;
    g->DevWidth = g->InvWidth = g->JOWidth = 1;
    g->MaxSize = g->MinSize = g->GuaiSize = g->RootSize = 3;
    sampleAndDraw(state, 1, g);
}

// Two curves with their crossings and the areas between them.
void BM_IntersectionSteps(benchmark::State& state) {
    auto g = baseGraph(20, 1, 2, "sin(5*x)");
    g->Exp2 = "cos(3*x)";
    g->StepV = static_cast<int32_t>(state.range(0));
    g->Show2DCurve = true;
    g->ShowInter = g->ShowArea = true;
    sampleAndDraw(state, 1, g);
}

void BM_StepPlotSteps(benchmark::State& state) {
    auto g = baseGraph(23, 1, 2, "sin(x)");
    g->StepV = static_cast<int32_t>(state.range(0));
    sampleAndDraw(state, 1, g);
}

// Surfaces swept from a curve take the curve's steps along it and 30 steps around or along.
void BM_RevolutionSteps(benchmark::State& state) {
    auto g = baseGraph(21, 1, 2, "2+sin(x)");
    g->StepV = static_cast<int32_t>(state.range(0));
    g->RotStart = 0;
    g->RotEnd = 6.2832f;
    sampleAndDraw(state, 3, g);
}

void BM_ExtrusionSteps(benchmark::State& state) {
    auto g = baseGraph(45, 1, 2, "sin(x)");
    g->StepV = static_cast<int32_t>(state.range(0));
    g->ExtrudZ = -1;
    g->ExtrudElong = 2;
    sampleAndDraw(state, 3, g);
}

void BM_SeriesTermsAt400Abscissae(benchmark::State& state) {
    auto g = baseGraph(38, 1, 2, "sin(n*x)/n");
    g->StepV = 400;
    g->SeriesN1 = 1;
    g->SeriesN2 = static_cast<int32_t>(state.range(0));
    sampleAndDraw(state, 1, g);
}

void BM_SeriesAbscissaeAndTerms(benchmark::State& state) {
    auto g = baseGraph(38, 1, 2, "sin(n*x)/n");
    g->StepV = static_cast<int32_t>(state.range(0));
    g->SeriesN1 = 1;
    g->SeriesN2 = static_cast<int32_t>(state.range(1));
    sampleAndDraw(state, 1, g);
    state.counters["terms"] = g->SeriesN2 - g->SeriesN1 + 1;
}

void BM_ContourLevelsOn200x200(benchmark::State& state) {
    auto g = baseGraph(14, 3, 2, "sin(x)*cos(y)");
    g->StepU = g->StepV = 200;
    g->ContourLevel = static_cast<int32_t>(state.range(0));
    sampleAndDraw(state, 7, g);
}

void BM_ContourGridAndLevels(benchmark::State& state) {
    auto g = baseGraph(14, 3, 2, "sin(x)*cos(y)");
    g->StepU = g->StepV = static_cast<int32_t>(state.range(0));
    g->ContourLevel = static_cast<int32_t>(state.range(1));
    sampleAndDraw(state, 7, g);
    state.counters["levels"] = g->ContourLevel;
}

void BM_ContourGrid(benchmark::State& state) {
    auto g = baseGraph(14, 3, 2, "sin(x)*cos(y)");
    g->StepU = g->StepV = static_cast<int32_t>(state.range(0));
    g->ContourLevel = 10;
    sampleAndDraw(state, 7, g);
}

void BM_VectorFieldGrid(benchmark::State& state) {
    auto g = baseGraph(15, 3, 2, "sin(x)*cos(y)");
    g->StepU = g->StepV = static_cast<int32_t>(state.range(0));
    sampleAndDraw(state, 7, g);
}

void BM_ColormapGrid(benchmark::State& state) {
    auto g = baseGraph(13, 3, 2, "sin(x)*cos(y)");
    g->StepU = g->StepV = static_cast<int32_t>(state.range(0));
    sampleAndDraw(state, 7, g);
}

void BM_SurfaceGrid(benchmark::State& state) {
    auto g = baseGraph(2, 3, 2, "sin(x)*cos(y)");
    g->StepU = g->StepV = static_cast<int32_t>(state.range(0));
    sampleAndDraw(state, 3, g);
}

// A surface with its level lines and its colour map drawn below it.
void BM_SurfaceGridWithOverlays(benchmark::State& state) {
    auto g = baseGraph(2, 3, 2, "sin(x)*cos(y)");
    g->StepU = g->StepV = static_cast<int32_t>(state.range(0));
    g->ShowContour = true;
    g->ShowColormap = true;
    g->ContourLevel = static_cast<int32_t>(state.range(1));
    sampleAndDraw(state, 3, g);
}

void BM_SpaceCurveSteps(benchmark::State& state) {
    auto g = baseGraph(1, 3, 3, "u");
    g->ExpressX = "cos(u)";
    g->ExpressY = "sin(u)";
    g->StepU = static_cast<int32_t>(state.range(0));
    sampleAndDraw(state, 3, g);
}

void BM_StripSteps(benchmark::State& state) {
    auto g = baseGraph(3, 1, 2, "sin(x)");
    g->ExpressX = "0";
    g->StepV = static_cast<int32_t>(state.range(0));
    sampleAndDraw(state, 2, g);
}

std::shared_ptr<Graph> differentialEquation() {
    auto g = baseGraph(36, 1, 2, "x-y");
    g->ODEShowSlopeField = true;
    g->ODEColor = 255;
    g->ODEWidth = 1;
    return g;
}

void BM_SlopeFieldGrid(benchmark::State& state) {
    auto g = differentialEquation();
    g->StepU = g->StepV = static_cast<int32_t>(state.range(0));
    sampleAndDraw(state, 1, g);
}

void BM_ODEInitialPointsOn16x16(benchmark::State& state) {
    auto g = differentialEquation();
    g->StepU = g->StepV = 16;
    g->ODEInitNum = static_cast<int32_t>(state.range(0));
    for (int32_t i = 0; i < g->ODEInitNum; ++i) {
        g->ODEInitX.at(i) = -3.0f + 0.06f * static_cast<float>(i);
        g->ODEInitY.at(i) = 2.0f - 0.04f * static_cast<float>(i);
    }
    sampleAndDraw(state, 1, g);
}

#define CAP_BENCHMARK(name) \
    BENCHMARK(name)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true)

// Counts above a cap are sampled at the cap (the "steps" counter shows the count used).
CAP_BENCHMARK(BM_Curve2DSteps)->Arg(1000)->Arg(10000)->Arg(20000)->Arg(50000)->Arg(100000);
CAP_BENCHMARK(BM_Curve2DWithOverlaysSteps)->Arg(1000)->Arg(10000);
CAP_BENCHMARK(BM_IntersectionSteps)->Arg(1000)->Arg(10000);
CAP_BENCHMARK(BM_StepPlotSteps)->Arg(1000)->Arg(10000);
CAP_BENCHMARK(BM_RevolutionSteps)->Arg(1000)->Arg(10000);
CAP_BENCHMARK(BM_ExtrusionSteps)->Arg(1000)->Arg(10000);
CAP_BENCHMARK(BM_SeriesTermsAt400Abscissae)->Arg(100)->Arg(1000)->Arg(10000)->Arg(49875);
// The terms times abscissae at their cap of 20 million, at few, middling and most abscissae.
CAP_BENCHMARK(BM_SeriesAbscissaeAndTerms)->Args({19, 1000000})->Args({400, 49875})->Args({10000, 1999});
CAP_BENCHMARK(BM_ContourLevelsOn200x200)->Arg(10)->Arg(50)->Arg(100)->Arg(1000);
CAP_BENCHMARK(BM_ContourGrid)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Arg(498);
CAP_BENCHMARK(BM_ContourGridAndLevels)->Args({400, 50});
CAP_BENCHMARK(BM_VectorFieldGrid)->Arg(25)->Arg(50)->Arg(80)->Arg(100)->Arg(200);
CAP_BENCHMARK(BM_ColormapGrid)->Arg(100)->Arg(200)->Arg(400)->Arg(1000);
CAP_BENCHMARK(BM_SurfaceGrid)->Arg(100)->Arg(200)->Arg(400)->Arg(1000);
CAP_BENCHMARK(BM_SurfaceGridWithOverlays)->Args({400, 50});
CAP_BENCHMARK(BM_SpaceCurveSteps)->Arg(10000)->Arg(50000)->Arg(100000);
CAP_BENCHMARK(BM_StripSteps)->Arg(1000)->Arg(10000)->Arg(50000);
CAP_BENCHMARK(BM_SlopeFieldGrid)->Arg(50)->Arg(100)->Arg(200)->Arg(400);
CAP_BENCHMARK(BM_ODEInitialPointsOn16x16)->Arg(10)->Arg(101);

}  // namespace

int main(int argc, char** argv) {
    bench_gl::useProgramContextFormat();
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    target().reset();
    benchmark::Shutdown();
    return 0;
}
