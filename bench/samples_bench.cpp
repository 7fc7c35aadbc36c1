// Opening each sample document of the "演示" menu without a picture: the file read, every graph
// created and sampled (GetPoints) as the window does, and the shown set's box. Each sample should
// open well within a second.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "document/document_file.h"
#include "model/box.h"
#include "model/graph.h"
#include "model/graph_set.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/messages.h"

namespace {

namespace fs = std::filesystem;

class SamplingHost : public document::DocumentHost {
public:
    void sampleGraph(Graph& graph) override { benchmark::DoNotOptimize(graph.GetPoints()); }
};

void openSample(benchmark::State& state, const std::string& path) {
    platform::ScopedMessageRecorder messages;
    for (auto _ : state) {
        resetSharedObjects();
        runtime() = RuntimeSettings{};
        SamplingHost host;
        document::DocumentState document{DocumentGraphs(), ShownGraphs(), SceneAxes(), runtime()};
        document::OpenDocument(path, document, host);
        benchmark::DoNotOptimize(ShownGraphs().GetBox());
    }
    resetSharedObjects();
    if (!messages.messages().empty()) state.SkipWithError(messages.messages().front().text.c_str());
}

// One benchmark per sample file, named by its path below "samples".
const bool registered = [] {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(ORVANTA_SAMPLES_DIR))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        const std::string name = "OpenSample/" + fs::relative(file, ORVANTA_SAMPLES_DIR).string();
        benchmark::RegisterBenchmark(name.c_str(), openSample, file.string())->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
