// libFuzzer target: Edit > Paste of arbitrary clipboard text into a document that already holds a
// graph. The graph sets, the rows and the ID counter must stay consistent whatever the text holds.
// Built only with clang and ORVANTA_FUZZ=ON (see tests/CMakeLists.txt).

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "document/clipboard.h"
#include "document/document_file.h"
#include "model/axes.h"
#include "model/graph.h"
#include "model/graph_set.h"
#include "model/runtime.h"
#include "platform/messages.h"

namespace {

class CountingHost : public document::PasteHost {
public:
    void addGraphRow(const std::string&) override { ++rows; }
    std::optional<bool> highlightedRowChecked() const override { return highlighted; }
    int rows = 1;
    std::optional<bool> highlighted;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // The first byte gives the document kind, the copied count and the highlighted row's state.
    const int32_t kinds[] = {1, 2, 3, 7};
    const uint8_t control = data[0];
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    GraphSet documentGraphs;
    GraphSet shownGraphs;
    Axes axes;
    RuntimeSettings settings;
    settings.DocumentKind = kinds[control & 3];
    auto existing = std::make_shared<Graph>();
    existing->ID = (control & 64) ? 2147483646 : 1;
    existing->GraphType = 31;
    documentGraphs.FunSurfs.Add(existing, std::to_string(existing->ID));
    shownGraphs.FunSurfs.Add(existing, std::to_string(existing->ID));
    settings.GraphIDCounter = (control & 128) ? 2147483647 : existing->ID;
    CountingHost host;
    if (control & 16) host.highlighted = (control & 32) != 0;
    document::DocumentState state{documentGraphs, shownGraphs, axes, settings};

    const int32_t copied = (control >> 2) & 3;
    platform::ScopedMessageRecorder quiet;  // the messages of a refused or damaged text
    const int added = document::pasteGraphText(text, copied, state, host);

    if (added < 0 || added > copied || documentGraphs.FunSurfs.Count() != 1 + added ||
        host.rows != documentGraphs.FunSurfs.Count() ||
        shownGraphs.FunSurfs.Count() > documentGraphs.FunSurfs.Count())
        std::abort();
    for (const auto& [key, graph] : documentGraphs.FunSurfs)
        if (key != std::to_string(graph->ID) || graph->ID > settings.GraphIDCounter) std::abort();
    (void)document::buildDocumentText(state);
    return 0;
}
