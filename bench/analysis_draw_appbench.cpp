// A graph whose analysis lists about 10,500 points, shown in a 640 x 480 main window: y =
// sin(100*x)*exp(-x^2) on 0..-110 in 10000 steps with roots, maxima, minima and inflections ticked.
//   BM_ShowListedPoints: from the check of its row (what OK in the dialog does) to the picture read
//     back and the result box filled: sampling, analysis, the compile of the scene, the replay.
//   BM_DrawListedPoints: what the show does per listed point outside the analysis, on the points
//     the show listed: the marker recorded into a display list, the result line written and the
//     result box filled. Reported per point as well.
//   BM_RepaintListedPoints: a repaint of the compiled scene (the replay of its lists, every pass
//     of the anti-aliased picture drawing each marker's triangles).
// The draw outside the analysis should cost little against the show: its ratio is printed as a
// line "ratio ..." (goal at most 0.1), and so is the repaint's.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QThread>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/draw_area.h"
#include "app/main_window.h"
#include "app/scene_bridge.h"
#include "dialogs/function_2d_model.h"
#include "draw/graph_drawing.h"
#include "draw/result_text.h"
#include "expr/number_text.h"
#include "model/graph.h"
#include "model/graph_set.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/gl_api.h"
#include "platform/messages.h"
#include "shown_window.h"

namespace {

using bench_app::ShownWindow;
using bench_app::window;

// The graph as the 2D function dialog makes it on OK.
std::shared_ptr<Graph> manyPointGraph() {
    dialogs::Function2DDialogModel m;
    m.prepare(dialogs::Function2DCaller::Cartesian, 10);
    m.chooseForm(dialogs::kExplicitForm);
    m.expression1 = "sin(100*x)*exp(-x^2)";
    m.range1Min = dialogs::FloatField("0");
    m.range1Max = dialogs::FloatField("-110");
    m.range1Steps = "10000";
    m.range2Min = dialogs::FloatField("-1000");
    m.range2Max = dialogs::FloatField("1000");
    m.analysis.roots.show = true;
    m.analysis.maxima.show = true;
    m.analysis.minima.show = true;
    m.analysis.inflections.show = true;
    auto g = std::make_shared<Graph>();
    m.apply(*g);
    return g;
}

// Shows the graph as the only one of a new document, until its picture is read back.
QImage show(ShownWindow& w) {
    w.window.runCommand("mnuFileNew2D");
    auto g = manyPointGraph();
    g->ID = ++runtime().GraphIDCounter;
    DocumentGraphs().FunSurfs.Add(g, std::to_string(g->ID));
    w.window.addGraphRow("二维曲线  y=sin(100*x)*exp(-x^2)");
    w.window.setRowChecked(w.window.List1->count() - 1, true);
    return w.area->grabFramebuffer();
}

double gShowSeconds = 0;

void BM_ShowListedPoints(benchmark::State& state) {
    ShownWindow* w = window();
    if (!w || !w->ready()) {
        state.SkipWithError("no OpenGL drawing area");
        return;
    }
    size_t lines = 0;
    QImage picture;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        picture = show(*w);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gShowSeconds = gShowSeconds == 0 ? seconds : std::min(gShowSeconds, seconds);
        lines = static_cast<size_t>(w->window.Result->blockCount());
    }
    state.counters["result_lines"] = static_cast<double>(lines);
    // With ORVANTA_BENCH_PICTURES set to a folder, the picture is saved there (to compare builds).
    const QByteArray folder = qgetenv("ORVANTA_BENCH_PICTURES");
    if (!folder.isEmpty() && !picture.isNull()) {
        QDir().mkpath(QString::fromLocal8Bit(folder));
        picture.save(QString::fromLocal8Bit(folder) + "/listed_points.png");
    }
}

// A point the result box lists: its kind's marker and its line.
struct Listed {
    double x = 0, y = 0;
    int kind = 0;  // 0 root, 1 maximum, 2 minimum, 3 inflection
};

// The points of the shown graph, read back from its result box.
std::vector<Listed> listedPoints(const std::string& text) {
    std::vector<Listed> points;
    const char* const labels[] = {"根: x=", "极大值点: x=", "极小值点: x=", "拐点: x="};
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        for (int kind = 0; kind < 4; ++kind) {
            const size_t found = line.find(labels[kind]);
            if (found == std::string::npos) continue;
            Listed p;
            p.kind = kind;
            const size_t x = found + std::string(labels[kind]).size();
            const size_t y = line.find("y=", x);
            p.x = std::atof(line.substr(x).c_str());
            p.y = y == std::string::npos ? 0 : std::atof(line.substr(y + 2).c_str());
            points.push_back(p);
            break;
        }
    }
    return points;
}

double gDrawSeconds = 0;

void BM_DrawListedPoints(benchmark::State& state) {
    ShownWindow* w = window();
    if (!w || !w->ready()) {
        state.SkipWithError("no OpenGL drawing area");
        return;
    }
    show(*w);
    const std::vector<Listed> points = listedPoints(ResultBox().text());
    if (points.size() < 10000) {
        state.SkipWithError("the graph listed fewer points than expected");
        return;
    }
    const std::shared_ptr<Graph> g = DocumentGraphs().FunSurfs.Item(std::to_string(runtime().GraphIDCounter));
    const char* const labels[] = {"    根: x=", "    极大值点: x=", "    极小值点: x=", "    拐点: x="};
    const std::string& br = runtime().LineBreak;
    const GLuint list = [&] {
        if (!w->area->beginCompile()) return GLuint{0};
        const GLuint made = gl::GenLists(1);
        w->area->doneCurrent();
        return made;
    }();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!w->area->beginCompile()) break;
        {
            GraphDrawCall call(*g, 0);
            // As the drawing of a graph does: the box is filled once its lines are written.
            const ResultText::Batch resultLines(ResultBox());
            ResultBox().startGraph(g->ID);
            gl::NewList(list, GL_COMPILE);
            for (const Listed& p : points) {
                const int32_t size[] = {g->RootSize, g->MaxSize, g->MinSize, g->GuaiSize};
                const int32_t color[] = {g->RootColor, g->MaxColor, g->MinColor, g->GuaiColor};
                const int32_t symbol[] = {g->RootSymbol, g->MaxSymbol, g->MinSymbol, g->GuaiSymbol};
                call.drawMarkerAt(static_cast<float>(p.x), static_cast<float>(p.y), size[p.kind],
                                  color[p.kind], symbol[p.kind]);
                ResultBox().append(
                    {labels[p.kind], formatDoubleNumber(p.x), ", y=", formatDoubleNumber(p.y), br});
            }
            gl::EndList();
            gl::Finish();
            w->area->doneCurrent();
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gDrawSeconds = gDrawSeconds == 0 ? seconds : std::min(gDrawSeconds, seconds);
    }
    if (w->area->beginCompile()) {
        gl::DeleteLists(list, 1);
        w->area->doneCurrent();
    }
    state.counters["points"] = static_cast<double>(points.size());
    state.counters["us_per_point"] = gDrawSeconds * 1e6 / static_cast<double>(points.size());
}

double gRepaintSeconds = 0;

void BM_RepaintListedPoints(benchmark::State& state) {
    ShownWindow* w = window();
    if (!w || !w->ready()) {
        state.SkipWithError("no OpenGL drawing area");
        return;
    }
    show(*w);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        w->area->Display(runtime().CurrentFrame);
        benchmark::DoNotOptimize(w->area->grabFramebuffer());
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        gRepaintSeconds = gRepaintSeconds == 0 ? seconds : std::min(gRepaintSeconds, seconds);
    }
}

void minimumOfRepetitions(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)
        ->Iterations(1)
        ->Repetitions(3)
        ->ComputeStatistics(
            "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ReportAggregatesOnly(true);
}

BENCHMARK(BM_ShowListedPoints)->Apply(minimumOfRepetitions);
BENCHMARK(BM_DrawListedPoints)->Apply(minimumOfRepetitions);
BENCHMARK(BM_RepaintListedPoints)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    const bench_app::TemporaryUserFolders folders;
    setProgramSurfaceFormat();
    QApplication application(argc, argv);
    window() = new ShownWindow;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (gShowSeconds > 0 && gDrawSeconds > 0)
        std::printf("ratio listed-points-draw-over-show %.3f (goal <= 0.1)\n", gDrawSeconds / gShowSeconds);
    if (gShowSeconds > 0 && gRepaintSeconds > 0)
        std::printf("ratio listed-points-repaint-over-show %.3f\n", gRepaintSeconds / gShowSeconds);
    delete window();
    window() = nullptr;
    return 0;
}
