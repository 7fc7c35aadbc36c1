// The largest table file: a 3D table of 201 x 201 points, imported from disk into the dialog's grid
// (read, decode, split, fill) and exported from the grid back to text. Both run while the user
// waits on a button; goals: import under 30 ms, building the export text under 20 ms.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "dialogs/table_model.h"
#include "document/table_file.h"
#include "expr/number_text.h"
#include "model/graph.h"

namespace {

constexpr int kSide = 201;

// A 3D dialog whose grid holds 201 x 201 points with texts as the fill writes them.
dialogs::TableDialogModel largestTable() {
    Graph g;
    g.StepU = kSide - 1;
    g.StepV = kSide - 1;
    for (int32_t u = 0; u < kSide; ++u)
        for (int32_t v = 0; v < kSide; ++v) {
            auto p = g.VertTab3D.get(u, v);
            p->x = -3.0f + 0.0312345f * static_cast<float>(v);
            p->y = 1.2345678f * static_cast<float>(u) - 0.5f * static_cast<float>(v);
            p->z = -2.0f + 0.0198765f * static_cast<float>(u);
        }
    dialogs::TableDialogModel model(document::TableVariant::Grid3D);
    model.fill(g);
    return model;
}

void BM_Export3DTableText(benchmark::State& state) {
    const dialogs::TableDialogModel model = largestTable();
    for (auto _ : state) {
        auto text = model.exportText();
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_Export3DTableText)->Unit(benchmark::kMillisecond);

void BM_Import3DTableFile(benchmark::State& state) {
    const dialogs::TableDialogModel source = largestTable();
    const std::string path =
        (std::filesystem::temp_directory_path() / ("orvanta-bench-" + std::to_string(::getpid()) + ".txt"))
            .string();
    std::string error;
    if (!document::writeTableFile(path, document::TableVariant::Grid3D, *source.exportText(), &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    for (auto _ : state) {
        dialogs::TableDialogModel model(document::TableVariant::Grid3D);
        const auto read = document::readTableFile(path);
        const auto contents = document::parseTableFile(read.text, document::TableVariant::Grid3D);
        const bool imported = contents && model.importTable(*contents);
        benchmark::DoNotOptimize(imported);
        if (!imported) state.SkipWithError("the file did not import");
    }
    std::remove(path.c_str());
}
BENCHMARK(BM_Import3DTableFile)->Unit(benchmark::kMillisecond);

}  // namespace
