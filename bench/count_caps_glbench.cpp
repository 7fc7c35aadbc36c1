// What a graph costs at the counts the dialogs allow: one sampling (GetPoints), four recordings of
// its drawing into one display list (the still picture's jittered passes) and one replay of that
// list, in an offscreen context. Each benchmark runs one family at the count given as its argument, at the
// largest count the sampling lets through and at a few smaller ones, so the cost per unit of count
// can be read off and compared with the about-a-second goal of the caps.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QSurfaceFormat>
#include <memory>

#include "draw/graph_drawing.h"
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

std::shared_ptr<Cls9> baseGraph(int32_t type, int32_t coord, int32_t form, const char* z) {
    auto g = std::make_shared<Cls9>();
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
void sampleAndDraw(benchmark::State& state, int32_t documentKind, const std::shared_ptr<Cls9>& g) {
    if (!target() || !target()->valid()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    platform::ScopedMessageRecorder quiet;
    graph_drawing::install();
    runtime() = RuntimeSettings{};
    runtime().DocumentKind = documentKind;
    const GLuint list = gl::GenLists(1);
    for (auto _ : state) {
        g->GetPoints();
        gl::NewList(list, GL_COMPILE);
        for (int pass = 0; pass < 4; ++pass) g->Draw();
        gl::EndList();
        gl::CallList(list);
        gl::Finish();
    }
    gl::DeleteLists(list, 1);
    state.counters["steps"] = g->StepV;
}

void BM_Curve2DSteps(benchmark::State& state) {
    auto g = baseGraph(0, 1, 2, "sin(x)");
    g->StepV = static_cast<int32_t>(state.range(0));
    sampleAndDraw(state, 1, g);
}

void BM_SeriesTermsAt400Abscissae(benchmark::State& state) {
    auto g = baseGraph(38, 1, 2, "sin(n*x)/n");
    g->StepV = 400;
    g->SeriesN1 = 1;
    g->SeriesN2 = static_cast<int32_t>(state.range(0));
    sampleAndDraw(state, 1, g);
}

void BM_ContourLevelsOn200x200(benchmark::State& state) {
    auto g = baseGraph(14, 3, 2, "sin(x)*cos(y)");
    g->StepU = g->StepV = 200;
    g->ContourLevel = static_cast<int32_t>(state.range(0));
    sampleAndDraw(state, 7, g);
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

std::shared_ptr<Cls9> differentialEquation() {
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
    BENCHMARK(name)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(2)->ReportAggregatesOnly(true)

CAP_BENCHMARK(BM_Curve2DSteps)->Arg(1000)->Arg(10000)->Arg(20000)->Arg(50000)->Arg(100000);
CAP_BENCHMARK(BM_SeriesTermsAt400Abscissae)->Arg(100)->Arg(1000)->Arg(10000);
CAP_BENCHMARK(BM_ContourLevelsOn200x200)->Arg(10)->Arg(100)->Arg(1000);
CAP_BENCHMARK(BM_ContourGrid)->Arg(50)->Arg(100)->Arg(200)->Arg(498);
CAP_BENCHMARK(BM_VectorFieldGrid)->Arg(25)->Arg(50)->Arg(100)->Arg(200);
CAP_BENCHMARK(BM_ColormapGrid)->Arg(100)->Arg(200)->Arg(400)->Arg(1000);
CAP_BENCHMARK(BM_SurfaceGrid)->Arg(100)->Arg(200)->Arg(400)->Arg(1000);
CAP_BENCHMARK(BM_SpaceCurveSteps)->Arg(10000)->Arg(50000)->Arg(100000);
CAP_BENCHMARK(BM_StripSteps)->Arg(1000)->Arg(10000)->Arg(50000);
CAP_BENCHMARK(BM_SlopeFieldGrid)->Arg(50)->Arg(100)->Arg(200)->Arg(400);
CAP_BENCHMARK(BM_ODEInitialPointsOn16x16)->Arg(10)->Arg(101);

}  // namespace

int main(int argc, char** argv) {
    QSurfaceFormat format;
    format.setVersion(2, 1);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setDepthBufferSize(24);
    QSurfaceFormat::setDefaultFormat(format);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    target().reset();
    benchmark::Shutdown();
    return 0;
}
