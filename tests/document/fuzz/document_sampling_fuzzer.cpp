// libFuzzer target: a document read from arbitrary text (main and old layout alike) with every
// graph it brings sampled, as opening a document in the window does. Sampling must neither crash
// nor run out of bounds whatever counts, ranges and formulas the records hold.
// Built only with clang and ORVANTA_FUZZ=ON (see tests/CMakeLists.txt); seeds in
// tests/document/fuzz/document_seeds (old layout S21, S23, S27) and the sample documents.
//
// The work of one input is held to a few hundred thousand points here: a document may name
// counts whose sampling is correct but takes minutes, which would only hide the faults.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "document/container.h"
#include "document/document_file.h"
#include "model/axes.h"
#include "model/graph.h"
#include "model/graph_set.h"
#include "model/runtime.h"
#include "platform/messages.h"

namespace {

// Messages are part of the outcome, not a fault: dropped, so that memory stays flat.
class Silent : public platform::MessageSink {
public:
    platform::MessageAnswer show(const platform::Message& message) override {
        return platform::defaultAnswer(message.buttons);
    }
};

constexpr int64_t kPointsPerGraph = 40000;
constexpr int32_t kFrames = 4;
constexpr int32_t kSeriesTerms = 200;
constexpr int32_t kInitialPoints = 8;

// Lowers the counts of one graph so that its sampling stays within the work limit above.
void holdToWorkLimit(Graph& graph) {
    RuntimeSettings& settings = runtime();
    settings.AnimationFrameCount = std::clamp(settings.AnimationFrameCount, -1, kFrames);
    graph.StepU = std::clamp(graph.StepU, -1, 4000);
    graph.StepV = std::clamp(graph.StepV, -1, 4000);
    const int64_t nodes = int64_t{std::max(graph.StepU, 1) + 1} * (std::max(graph.StepV, 1) + 1);
    if (nodes > kPointsPerGraph) {
        graph.StepU = std::min(graph.StepU, 199);
        graph.StepV = std::min(graph.StepV, 199);
    }
    graph.ContourLevel = std::clamp(graph.ContourLevel, -1, 50);
    graph.ODEInitNum = std::clamp(graph.ODEInitNum, -1, kInitialPoints);
    if (int64_t{graph.SeriesN2} - graph.SeriesN1 > kSeriesTerms)
        graph.SeriesN2 = static_cast<int32_t>(
            std::clamp<int64_t>(int64_t{graph.SeriesN1} + kSeriesTerms, INT32_MIN, INT32_MAX));
}

class SamplingHost : public document::DocumentHost {
public:
    void deleteAllGraphs(document::DocumentState& state) override {
        DocumentHost::deleteAllGraphs(state);
        rows = 0;
    }
    void addGraphRow(const std::string&) override { ++rows; }
    void sampleGraph(Graph& graph) override {
        holdToWorkLimit(graph);
        // A numbered error (a failed formula, a box of arrays a failed sampling left empty) goes
        // to the window's guard, which reports it: no fault of the reader.
        try {
            if (graph.GetPoints()) (void)graph.GetBox();
        } catch (const std::exception&) {
        }
    }
    int rows = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 20000) return 0;
    static const auto quiet = [] {
        platform::installMessageSink(std::make_shared<Silent>());
        return true;
    }();
    (void)quiet;
    // Inputs starting with the container's type code are file bytes, the others the text itself.
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string text = bytes;
    if (!bytes.empty() && bytes[0] == '\x08') {
        const auto decoded = document::decodeContainer(bytes);
        if (!decoded) return 0;
        text = *decoded;
    }
    GraphSet documentGraphs;
    GraphSet shownGraphs;
    Axes axes;
    RuntimeSettings& settings = runtime();
    settings = RuntimeSettings{};
    SamplingHost host;
    document::DocumentState state{documentGraphs, shownGraphs, axes, settings};
    document::loadDocumentText(text, state, host);
    if (documentGraphs.FunSurfs.Count() != host.rows) std::abort();
    return 0;
}
