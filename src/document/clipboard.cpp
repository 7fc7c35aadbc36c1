#include "document/clipboard.h"

#include <cmath>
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

constexpr const char* kNothingToPaste = "剪贴板中没有可以粘贴的图形。";
constexpr const char* kOtherKind = "剪贴板中的图形不能粘贴到当前文档。";
constexpr const char* kDamaged = "剪贴板中的图形已损坏，不能粘贴。";
constexpr const char* kNoIDLeft = "图形数目已达上限。";
constexpr const char* kTooLarge = "剪贴板中的图形太大，不能粘贴。";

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
    // Paste says why it adds nothing, or not all it was given.
    auto tell = [](const std::string& why) {
        platform::showMessage(why, "注意", platform::MessageIcon::Warning);
        return 0;
    };
    if (copiedCount < 1 || text.empty() || text.size() > kMaxClipboardTextBytes) return tell(kNothingToPaste);
    std::vector<std::string> all = splitTokens(text);
    const bool overLimit = all.size() > kPasteTokenLimit;
    if (overLimit) all.resize(kPasteTokenLimit);
    const TokenList tokens(std::move(all));
    const double kind = leadingNumber(tokens.at(0));
    if (!kindFits(kind, state.settings.DocumentKind)) {
        // A graph of this program copied in a document of another kind, or no graph at all.
        const bool graph = kind >= 1 && kind <= 7 && kind == std::floor(kind) &&
                           (isGraphRecordType(tokens.at(1)) || isTableRecordType(tokens.at(1)));
        return tell(graph ? kOtherKind : kNothingToPaste);
    }

    // The count corrections of all pasted graphs come in one warning.
    platform::WarningBatch warnings;
    int added = 0;
    bool damaged = false;
    bool tooLarge = false;
    std::vector<std::string> leftOut;
    std::size_t p = 1;
    for (int32_t i = 0; i < copiedCount; ++i) {
        const std::string& typeToken = tokens.at(p);
        const bool table = isTableRecordType(typeToken);
        if (!table && !isGraphRecordType(typeToken)) {
            // A text of no record at all is nothing to paste; after a record it is one left out.
            damaged = i > 0;
            break;
        }
        auto graph = std::make_shared<Graph>();
        std::size_t next = p;
        if (table) {
            const auto read = readTableRecord(tokens, p, kCurrentVersion, *graph, true);
            if (!read) {
                // Beyond the paste's token array, or a grid or colour map beyond its bounds.
                tooLarge = overLimit;
                damaged = !overLimit;
                break;
            }
            next = read->next;
        } else {
            next = readPastedGraphRecord(tokens, p, *graph);
        }
        // The text ended inside the record: nothing of it is pasted.
        if (next > tokens.size()) {
            damaged = true;
            break;
        }
        p = next;
        if (!table && !hasFiniteRanges(*graph)) {
            leftOut.push_back(graphCaption(*graph, state.settings.DocumentKind, CaptionSource::Clipboard));
            continue;
        }
        int32_t& counter = state.settings.GraphIDCounter;
        if (counter == std::numeric_limits<int32_t>::max()) {  // no ID left
            platform::showMessage(kNoIDLeft, "错误", platform::MessageIcon::Error);
            return added;
        }
        graph->ID = ++counter;
        const std::string key = std::to_string(graph->ID);
        // The pasted graph and its row agree: shown exactly when its row is checked.
        const bool shown = host.highlightedRowChecked().value_or(true);
        state.documentGraphs.FunSurfs.Add(graph, key);
        if (shown) state.shownGraphs.FunSurfs.Add(graph, key);
        if (!table && graph->GraphType != 31 && graph->GraphType != 32) {
            // A formula that does not compile is reported with the graph's row, as a document's is;
            // the graph keeps its row and formula for the user to mend.
            const platform::ErrorContext context(
                graphCaption(*graph, state.settings.DocumentKind, CaptionSource::Clipboard) + "：");
            host.sampleGraph(*graph);
        }
        host.addGraphRow(graphCaption(*graph, state.settings.DocumentKind, CaptionSource::Clipboard));
        if (shown) host.checkLastRow();
        ++added;
    }
    if (damaged || !leftOut.empty()) {
        std::string why = added == 0
                              ? std::string(kDamaged)
                              : "剪贴板中的图形已损坏，只粘贴了 " + std::to_string(added) + " 个图形。";
        if (!leftOut.empty()) why += "\n" + rangesNotFiniteText(leftOut);
        tell(why);
    } else if (tooLarge && added == 0) {
        tell(kTooLarge);
    } else if (added == 0) {
        tell(kNothingToPaste);
    }
    return added;
}

}  // namespace document
