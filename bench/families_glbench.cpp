// Drawing of the evaluated 2D families, one Draw compiled into a display list in an offscreen
// context: an inequality region y - x over -5..5 (201 x 201 evaluations, a point per node below
// the line) and an implicit circle x^2 + y^2 - 1 over -2..2 (91 x 91 evaluations traced at level 0).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QSurfaceFormat>
#include <memory>

#include "draw/graph_drawing.h"
#include "model/graph.h"
#include "model/runtime.h"
#include "platform/gl/offscreen.h"
#include "platform/gl_api.h"

namespace {

std::unique_ptr<gl::OffscreenTarget>& target() {
    static std::unique_ptr<gl::OffscreenTarget> made = std::make_unique<gl::OffscreenTarget>(640, 480);
    return made;
}

std::shared_ptr<Cls9> regionGraph(int32_t form, const char* formula, float low, float high) {
    auto g = std::make_shared<Cls9>();
    g->GraphType = 0;
    g->CoordType = 1;
    g->FunForm = form;
    g->ExpressZ = formula;
    g->MinU = g->MinV = low;
    g->MaxU = g->MaxV = high;
    g->LineColor = 255;
    g->SecondColor = 255;
    g->LineWidth = 1;
    return g;
}

void compileDraw(benchmark::State& state, int32_t form, const char* formula, float low, float high) {
    if (!target() || !target()->valid()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    graph_drawing::install();
    auto g = regionGraph(form, formula, low, high);
    const GLuint list = gl::GenLists(1);
    for (auto _ : state) {
        gl::NewList(list, GL_COMPILE);
        g->Draw();
        gl::EndList();
    }
    gl::DeleteLists(list, 1);
}

void BM_InequalityYMinusX201x201(benchmark::State& state) {
    compileDraw(state, 4, "y-x", -5, 5);
}
void BM_ImplicitCircle91x91(benchmark::State& state) {
    compileDraw(state, 1, "x^2+y^2-1", -2, 2);
}

BENCHMARK(BM_InequalityYMinusX201x201)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ImplicitCircle91x91)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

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
