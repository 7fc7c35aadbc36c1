// The document file at its largest: a text near the 65,535 bytes the container can count, written
// and read back. Opening a document should cost far less than sampling its graphs. And a small
// document whose graphs ask for far more points than the sampling budget allows, read and sampled:
// it must sample in seconds, its points held within the budget.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>
#include <string>

#include "document/container.h"
#include "document/document_file.h"
#include "model/axes.h"
#include "model/graph.h"
#include "model/graph_set.h"
#include "model/runtime.h"
#include "model/sample_tally.h"
#include "platform/messages.h"

namespace {

struct World {
    GraphSet documentGraphs, shownGraphs;
    Axes axes;
    RuntimeSettings settings;
    document::DocumentState state{documentGraphs, shownGraphs, axes, settings};
};

// 2D curves with analysis positions in use until the text nears the container's limit.
std::string largestDocument() {
    World world;
    for (int32_t id = 1;; ++id) {
        auto graph = std::make_shared<Graph>();
        graph->GraphType = 0;
        graph->ID = id;
        graph->NameS = "curve number " + std::to_string(id);
        graph->ExpressZ = "sin(x) * exp(-x / 10)";
        graph->CurvNum = 10;
        for (int32_t i = 1; i <= 10; ++i) graph->CurvX.at(i) = i * 0.37f;
        world.documentGraphs.FunSurfs.Add(graph, std::to_string(id));
        world.shownGraphs.FunSurfs.Add(graph, std::to_string(id));
        if (document::buildDocumentText(world.state).size() > 60000) break;
    }
    return document::buildDocumentText(world.state);
}

void BM_ReadLargestDocument(benchmark::State& bench) {
    const std::string text = largestDocument();
    document::DocumentHost host;
    for (auto _ : bench) {
        World world;
        document::loadDocumentText(text, world.state, host);
        benchmark::DoNotOptimize(world.documentGraphs.FunSurfs.Count());
    }
    bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadLargestDocument)->Unit(benchmark::kMillisecond);

void BM_WriteLargestDocument(benchmark::State& bench) {
    const std::string text = largestDocument();
    World world;
    document::DocumentHost host;
    document::loadDocumentText(text, world.state, host);
    for (auto _ : bench) {
        const auto bytes = document::encodeContainer(document::buildDocumentText(world.state));
        benchmark::DoNotOptimize(bytes);
    }
    bench.SetBytesProcessed(static_cast<int64_t>(bench.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_WriteLargestDocument)->Unit(benchmark::kMillisecond);

// 120 curves of 9 x 100000 steps (about 43 KB): without a budget each would hold 3 million points.
std::string overBudgetDocument() {
    World world;
    for (int32_t id = 1; id <= 120; ++id) {
        auto graph = std::make_shared<Graph>();
        graph->GraphType = 0;
        graph->CoordType = 1;
        graph->FunForm = 2;
        graph->ID = id;
        graph->ExpressZ = "x^" + std::to_string(id % 5 + 1);
        graph->MinV = -2;
        graph->MaxV = 2;
        graph->StepU = 9;
        graph->StepV = 100000;
        world.documentGraphs.FunSurfs.Add(graph, std::to_string(id));
        world.shownGraphs.FunSurfs.Add(graph, std::to_string(id));
    }
    return document::buildDocumentText(world.state);
}

// Reads like the window: every graph read is sampled.
struct SamplingHost : document::DocumentHost {
    void sampleGraph(Graph& graph) override { graph.GetPoints(); }
};

void BM_OpenDocumentBeyondThePointBudget(benchmark::State& bench) {
    const std::string text = overBudgetDocument();
    SamplingHost host;
    platform::ScopedMessageRecorder messages;
    int64_t held = 0;
    for (auto _ : bench) {
        World world;
        document::loadDocumentText(text, world.state, host);
        held = SampleTally::total();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    bench.counters["text_bytes"] = static_cast<double>(text.size());
    bench.counters["points_held"] = static_cast<double>(held);
    bench.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    bench.counters["warnings"] = static_cast<double>(messages.messages().size()) / bench.iterations();
}
BENCHMARK(BM_OpenDocumentBeyondThePointBudget)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
