#include "document/clipboard.h"

#include <limits>
#include <memory>
#include <vector>

#include "document/captions.h"
#include "document/document_file.h"
#include "document/number_text.h"
#include "document/records.h"
#include "document/tokens.h"
#include "model/graph.h"
#include "model/graph_set.h"
#include "model/runtime.h"
#include "platform/messages.h"

namespace document {

namespace {

bool kindFits(double copiedKind, int32_t documentKind) {
    switch (documentKind) {
        case 1: return copiedKind == 1 || copiedKind == 4;
        case 2: return copiedKind == 2 || copiedKind == 5;
        case 3: return copiedKind == 3 || copiedKind == 6;
        case 7: return copiedKind == 7;
        default: return false;
    }
}

}  // namespace

std::optional<CopiedGraph> copyGraphText(const DocumentState& state, int highlightedRow) {
    if (state.shownGraphs.FunSurfs.Count() == 0) return std::nullopt;
    if (highlightedRow < 0 || highlightedRow >= state.documentGraphs.FunSurfs.Count()) return std::nullopt;
    const auto& graph = state.documentGraphs.FunSurfs.Item(highlightedRow + 1);
    if (!graph) return std::nullopt;
    CopiedGraph copied;
    copied.text = formatLong(state.settings.DocumentKind) + " ";
    const std::string type = std::to_string(graph->GraphType);
    if (isGraphRecordType(type)) {
        copied.text +=
            saveGraphRecord(*graph, state.settings.AnimationFrameCount, state.settings.AnimationFrameRate);
        copied.record = true;
    } else if (isTableRecordType(type)) {
        copied.text += saveTableRecord(*graph);
        copied.record = true;
    }
    return copied;
}

int pasteGraphText(const std::string& text, int32_t copiedCount, DocumentState& state, PasteHost& host) {
    if (copiedCount < 1 || text.empty() || text.size() > kMaxClipboardTextBytes) return 0;
    std::vector<std::string> all = splitTokens(text);
    if (all.size() > kPasteTokenLimit) all.resize(kPasteTokenLimit);
    const TokenList tokens(std::move(all));
    if (!kindFits(leadingNumber(tokens.at(0)), state.settings.DocumentKind)) return 0;

    // The count corrections of all pasted graphs come in one warning.
    platform::WarningBatch warnings;
    int added = 0;
    std::size_t p = 1;
    for (int32_t i = 0; i < copiedCount; ++i) {
        const std::string& typeToken = tokens.at(p);
        const bool table = isTableRecordType(typeToken);
        if (!table && !isGraphRecordType(typeToken)) break;
        auto graph = std::make_shared<Graph>();
        if (table) {
            const auto read = readTableRecord(tokens, p, kCurrentVersion, *graph, true);
            if (!read) break;
            p = read->next;
        } else {
            p = readPastedGraphRecord(tokens, p, *graph);
        }
        int32_t& counter = state.settings.GraphIDCounter;
        if (counter == std::numeric_limits<int32_t>::max()) break;  // no ID left
        graph->ID = ++counter;
        const std::string key = std::to_string(graph->ID);
        // The pasted graph and its row agree: shown exactly when its row is checked.
        const bool shown = host.highlightedRowChecked().value_or(true);
        state.documentGraphs.FunSurfs.Add(graph, key);
        if (shown) state.shownGraphs.FunSurfs.Add(graph, key);
        if (!table && graph->GraphType != 31 && graph->GraphType != 32) host.sampleGraph(*graph);
        host.addGraphRow(graphCaption(*graph, state.settings.DocumentKind, CaptionSource::Clipboard));
        if (shown) host.checkLastRow();
        ++added;
    }
    return added;
}

}  // namespace document
