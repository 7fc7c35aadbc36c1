// libFuzzer target: drives the document reader with arbitrary container bytes and checks that the
// graph sets, the list rows and the ID counter stay consistent. Built only with clang and
// ORVANTA_FUZZ=ON (see tests/CMakeLists.txt).

#include <cstdint>
#include <cstdlib>
#include <string>

#include "document/container.h"
#include "document/document_file.h"
#include "model/axes.h"
#include "model/graph.h"
#include "model/graph_set.h"
#include "model/runtime.h"
#include "platform/messages.h"

namespace {

class CountingHost : public document::DocumentHost {
public:
    void deleteAllGraphs(document::DocumentState& state) override {
        DocumentHost::deleteAllGraphs(state);
        rows = 0;
    }
    void addGraphRow(const std::string&) override { ++rows; }
    int rows = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // Half of the inputs are container bytes, the other half the text itself.
    std::string text;
    if (!bytes.empty() && bytes[0] == '\x08') {
        const auto decoded = document::decodeContainer(bytes);
        if (!decoded) return 0;
        text = *decoded;
    } else {
        text = bytes;
    }
    GraphSet documentGraphs;
    GraphSet shownGraphs;
    Axes axes;
    RuntimeSettings settings;
    CountingHost host;
    document::DocumentState state{documentGraphs, shownGraphs, axes, settings};
    platform::ScopedMessageRecorder quiet;  // the messages of a refused or damaged text
    document::loadDocumentText(text, state, host);

    if (documentGraphs.FunSurfs.Count() != shownGraphs.FunSurfs.Count() ||
        documentGraphs.FunSurfs.Count() != host.rows)
        std::abort();
    for (const auto& [key, graph] : documentGraphs.FunSurfs)
        if (key != std::to_string(graph->ID) || graph->ID > settings.GraphIDCounter) std::abort();
    (void)document::buildDocumentText(state);
    return 0;
}
