// Every sample document of the gallery opened through its menu item in a 640 x 480 main window,
// until its picture is on the screen: the read, the sampling, the compile of the scene and the
// replay of its lists (the picture is read back from the drawing area, which waits for the
// renderer). Goal: every sample under 1 s, at least 80 of the 86 under 0.3 s.
//
// With ORVANTA_BENCH_PICTURES set to a folder, the picture of each sample is saved there as
// "<folder>_<file>.png", so that two builds can be compared pixel for pixel. ORVANTA_BENCH_DOCUMENTS
// names further documents to open the same way (paths separated by ":"), such as a document of 175
// curves (goal: under 2 s).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/document_commands.h"
#include "app/draw_area.h"
#include "app/main_window.h"
#include "app/sample_gallery.h"
#include "app/scene_bridge.h"
#include "model/graph_set.h"
#include "model/shared_objects.h"
#include "platform/messages.h"
#include "shown_window.h"

namespace {

using bench_app::ShownWindow;
using bench_app::window;

// "\\samples\\3D\\ring pipe.orv" -> "3D_ring pipe.orv"
QString pictureName(const char* literal) {
    QString name = QString::fromUtf8(literal).mid(QString("\\samples\\").size());
    return name.replace('\\', '_');
}

// Opens a document through `open` from a new 2D document, until its picture is read back.
QImage openAndShow(benchmark::State& state, const std::function<void(ShownWindow&)>& open) {
    ShownWindow* w = window();
    if (!w || !w->area || !w->area->isValid()) {
        state.SkipWithError("no OpenGL drawing area");
        return {};
    }
    QImage picture;
    for (auto _ : state) {
        // Another document first, so that every open starts from the same state.
        state.PauseTiming();
        w->window.runCommand("mnuFileNew2D");
        QCoreApplication::processEvents();
        state.ResumeTiming();
        open(*w);
        picture = w->area->grabFramebuffer();
    }
    return picture;
}

void openDocument(benchmark::State& state, const QString& path) {
    openAndShow(state, [&](ShownWindow& w) { w.commands->OpenDocument(path); });
}

void openSample(benchmark::State& state, const app::SampleEntry* entry) {
    const QImage picture = openAndShow(state, [&](ShownWindow& w) { w.window.runCommand(entry->name); });
    if (picture.isNull()) return;
    const QByteArray folder = qgetenv("ORVANTA_BENCH_PICTURES");
    if (!folder.isEmpty()) {
        QDir().mkpath(QString::fromLocal8Bit(folder));
        picture.save(QString::fromLocal8Bit(folder) + "/" + pictureName(entry->path) + ".png");
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bench_app::TemporaryUserFolders folders;
    setProgramSurfaceFormat();
    QApplication application(argc, argv);
    window() = new ShownWindow(/*withDocumentCommands=*/true);
    for (const app::SampleEntry& entry : app::sampleEntries()) {
        if (!entry.isItem()) continue;
        const std::string name = "BM_OpenSample/" + pictureName(entry.path).toStdString();
        benchmark::RegisterBenchmark(name.c_str(), openSample, &entry)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(3)
            // Other programs share the machine: the fastest of the repetitions is the figure.
            ->ComputeStatistics(
                "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
            ->ReportAggregatesOnly(true);
    }
    const QString documents = QString::fromLocal8Bit(qgetenv("ORVANTA_BENCH_DOCUMENTS"));
    for (const QString& path : documents.split(':', Qt::SkipEmptyParts)) {
        const std::string name = "BM_OpenDocument/" + QFileInfo(path).fileName().toStdString();
        benchmark::RegisterBenchmark(name.c_str(), openDocument, path)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(3)
            ->ComputeStatistics(
                "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
            ->ReportAggregatesOnly(true);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete window();
    window() = nullptr;
    return 0;
}
