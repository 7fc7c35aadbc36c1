#include "document/document_file.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "document/axes_record.h"
#include "document/captions.h"
#include "document/container.h"
#include "document/number_text.h"
#include "document/old_layout.h"
#include "document/records.h"
#include "model/axes.h"
#include "model/graph.h"
#include "model/graph_set.h"
#include "model/runtime.h"
#include "platform/messages.h"

namespace document {

void DocumentHost::deleteAllGraphs(DocumentState& state) {
    state.documentGraphs.FunSurfs.Clear();
    state.shownGraphs.FunSurfs.Clear();
    state.settings.GraphIDCounter = 0;
}

std::string formatTag(int32_t documentKind) {
    switch (documentKind) {
        case 2: return "S93";
        case 3: return "S92";
        case 4: return "S94";
        case 5: return "S95";
        case 6: return "S96";
        case 7: return "S97";
        default: return "S91";  // kind 1, and a start that loaded nothing
    }
}

std::string saveGraphSet(const GraphSet& set, int32_t frameCount, int32_t frameRate, int32_t* recordCount) {
    std::string text;
    int32_t count = 0;
    for (const auto& [key, graph] : set.FunSurfs) {
        if (!graph) continue;
        if (isTableRecordType(std::to_string(graph->GraphType))) {
            text += saveTableRecord(*graph);
        } else if (isGraphRecordType(std::to_string(graph->GraphType))) {
            text += saveGraphRecord(*graph, frameCount, frameRate);
        } else {
            continue;
        }
        ++count;
    }
    if (recordCount) *recordCount = count;
    return text;
}

std::string buildDocumentText(const DocumentState& state) {
    int32_t count = 0;
    const std::string records = saveGraphSet(state.documentGraphs, state.settings.AnimationFrameCount,
                                             state.settings.AnimationFrameRate, &count);
    // The count is that of the records written, so the reader always finds the axes record after them.
    return formatTag(state.settings.DocumentKind) + " " + formatLong(count) + " " + records +
           saveAxesRecord(state.sceneAxes) +
           saveAspectTail(state.settings.AspectMode, state.settings.AspectRatios);
}

FormatTag parseFormatTag(const std::string& token) {
    FormatTag tag;
    if (token.size() != 3 || token[0] != 'S') return tag;
    const char version = token[1];
    const char kind = token[2];
    if (kind < '1' || kind > '7') return tag;
    if (version < '2' || version > '9') return tag;
    tag.layout = version == '2' ? FormatTag::Layout::Old : FormatTag::Layout::Main;
    tag.version = version - '0';
    switch (kind) {
        case '1':
        case '4': tag.kind = 1; break;
        case '3':
        case '5': tag.kind = 2; break;
        case '2':
        case '6': tag.kind = 3; break;
        default: tag.kind = 7; break;
    }
    return tag;
}

namespace {

constexpr int32_t kHighestID = std::numeric_limits<int32_t>::max();

}  // namespace

bool settleGraphID(Graph& graph, DocumentState& state) {
    int32_t& counter = state.settings.GraphIDCounter;
    const std::string key = std::to_string(graph.ID);
    const bool taken =
        state.documentGraphs.FunSurfs.Contains(key) || state.shownGraphs.FunSurfs.Contains(key);
    // The counter is kept one past the highest ID read. An ID that leaves no room for that, and
    // for the next graph after it, is replaced like a taken one.
    if (taken || graph.ID >= kHighestID - 1) {
        if (counter >= kHighestID) return false;
        graph.ID = ++counter;
        return true;
    }
    if (graph.ID > counter) counter = graph.ID + 1;
    return true;
}

DocumentRecords readCountedRecords(const TokenList& tokens,
                                   const std::function<std::optional<RecordRead>(std::size_t)>& readRecord,
                                   const std::function<std::size_t(std::size_t)>& axesEnd, bool tailRead,
                                   bool cutShort) {
    DocumentRecords records;
    records.damaged = cutShort;
    const int32_t count = readLong(tokens.at(1));
    if (count < 0) {
        records.negativeCount = true;
        return records;
    }
    bool countMet = !tokens.pastEnd(1);  // not even a count
    std::size_t position = 2;
    for (int32_t i = 0; i < count && countMet; ++i) {
        // A record the text ends before or inside, or one that is not a record, ends the records.
        if (tokens.pastEnd(position)) {
            countMet = false;
            break;
        }
        std::optional<RecordRead> read = readRecord(position);
        if (!read || read->next > tokens.size()) {
            countMet = false;
            break;
        }
        records.graphs.push_back(std::move(read->graph));
        position = read->next;
    }
    if (!countMet) {
        // What follows is the rest of a record, never the axes record.
        records.damaged = true;
        return records;
    }
    const std::size_t end = axesEnd(position);
    // An axes record the text ends inside, or one followed by more than a tail (the tokens read as
    // the axes record belong to records beyond the count), is not taken.
    if (end > tokens.size() || tokens.size() - end > kAspectTailLength) {
        records.damaged = true;
        return records;
    }
    records.axesPosition = position;
    const std::size_t tail = tokens.size() - end;
    records.tailWhole = tail == kAspectTailLength;
    if (tailRead && tail != 0 && !records.tailWhole) records.damaged = true;  // a cut tail
    return records;
}

bool hasFiniteRanges(const Graph& g) {
    for (float value : {g.MinU, g.MaxU, g.MinV, g.MaxV, g.MinW, g.MaxW})
        if (!std::isfinite(value)) return false;
    return !g.Animation || (std::isfinite(g.MinT) && std::isfinite(g.MaxT));
}

std::string rangesNotFiniteText(const std::vector<std::string>& names) {
    std::string text = "这些图形的范围不是有限的数，没有读入：";
    for (const std::string& name : names) text += "\n" + name;
    return text;
}

namespace {

// Reads the records that the graph count announces, from the third token, and finds the axes
// record after them.
DocumentRecords readRecords(const TokenList& tokens, int version, bool cutShort) {
    const auto readRecord = [&](std::size_t position) -> std::optional<RecordRead> {
        const std::string& typeToken = tokens.at(position);
        const bool table = isTableRecordType(typeToken);
        if (!table && !isGraphRecordType(typeToken)) return std::nullopt;
        auto graph = std::make_shared<Graph>();
        const auto read = table ? readTableRecord(tokens, position, version, *graph)
                                : readGraphRecord(tokens, position, version, *graph);
        if (!read) return std::nullopt;
        return RecordRead{{graph, table, table ? std::nullopt : read->animation}, read->next};
    };
    const auto axesEnd = [&](std::size_t position) {
        Axes scratch;
        return readAxesRecord(tokens, position, version, scratch);
    };
    return readCountedRecords(tokens, readRecord, axesEnd, version == 9, cutShort);
}

// What adding the records left out: the graphs whose range is not a finite number, each named by
// its place and caption, and whether the records from one on were dropped for want of an ID.
struct AddedGraphs {
    std::vector<std::string> leftOut;
    bool noIDLeft = false;
};

// Adds the whole records to the document: each graph takes its ID, the animation settings, both
// sets, its sampling and its row. A graph whose range is not a finite number is left out.
AddedGraphs addReadGraphs(const DocumentRecords& records, bool oldLayout, DocumentState& state,
                          DocumentHost& host, const std::string& documentName) {
    AddedGraphs added;
    std::string familyWord;  // the old layout's carried 3D family word
    const int32_t kind = state.settings.DocumentKind;
    auto caption = [&](const Graph& graph) {
        return oldLayout ? oldLayoutCaption(graph, kind, familyWord)
                         : graphCaption(graph, kind, CaptionSource::DocumentFile);
    };
    int32_t number = 0;  // the record's place in the document, from 1
    for (const ReadGraph& read : records.graphs) {
        Graph& graph = *read.graph;
        ++number;
        if (!read.table && !hasFiniteRanges(graph)) {
            // Named by its place too: two graphs may have the same caption.
            added.leftOut.push_back("第 " + std::to_string(number) + " 个图形：" + caption(graph));
            continue;
        }
        if (!settleGraphID(graph, state)) {
            added.noIDLeft = true;
            break;
        }
        if (!read.table) {
            if (read.animation) {
                state.settings.AnimationFrameCount = read.animation->first;
                state.settings.AnimationFrameRate = read.animation->second;
            }
            host.showAnimationSettings(state.settings.AnimationFrameCount, state.settings.AnimationFrameRate);
        }
        const std::string key = std::to_string(graph.ID);
        state.documentGraphs.FunSurfs.Add(read.graph, key);
        state.shownGraphs.FunSurfs.Add(read.graph, key);
        // Tables carry their points; vectors and vector operations are drawn from their settings.
        const std::string row = caption(graph);
        if (!read.table && graph.GraphType != 31 && graph.GraphType != 32) {
            // A formula that does not compile is reported with the document and the graph's row.
            const platform::ErrorContext context((documentName.empty() ? "" : documentName + "，") + row +
                                                 "：");
            host.sampleGraph(graph);
        }
        host.addGraphRow(row);
    }
    return added;
}

// Nothing of the text is kept: a negative count, or damage or graphs left out with no graph that
// would join the document. (The first graph always finds an ID in the emptied document.)
bool refusedText(const DocumentRecords& records) {
    if (records.negativeCount) return true;
    const auto joins = [](const ReadGraph& read) { return read.table || hasFiniteRanges(*read.graph); };
    const std::size_t joining =
        static_cast<std::size_t>(std::count_if(records.graphs.begin(), records.graphs.end(), joins));
    return joining == 0 && (records.damaged || !records.graphs.empty());
}

void fitAndFinish(DocumentState& state, DocumentHost& host) {
    if (state.shownGraphs.Animation()) {
        state.settings.CurrentFrame = 1;
        host.startAnimatedDocument();
    }
    host.fitView();
}

}  // namespace

bool loadDocumentText(const std::string& text, DocumentState& state, DocumentHost& host,
                      const std::string& name, bool cutShort) {
    if (text.empty() && !cutShort) {
        host.fitView();
        return false;
    }
    // The last token of a text cut short may itself be cut: only tokens a blank ends are read.
    const TokenList tokens(cutShort ? std::string_view(text).substr(0, text.rfind(' ') + 1)
                                    : std::string_view(text));
    const FormatTag tag = parseFormatTag(tokens.at(0));
    DocumentRecords records;
    records.damaged = cutShort;
    if (tag.layout == FormatTag::Layout::Old) {
        records = readOldLayoutRecords(tokens, cutShort);
    } else if (tag.layout == FormatTag::Layout::Main) {
        records = readRecords(tokens, tag.version, cutShort);
    }
    if (refusedText(records)) {
        platform::showMessage("不是有效的文档文件：" + name, "错误", platform::MessageIcon::Error);
        host.fitView();
        return false;
    }

    // The count corrections of all graphs read, and the notice of a damaged document, come in one
    // warning, after the document is shown.
    platform::WarningBatch warnings;
    host.deleteAllGraphs(state);
    host.redrawWindow();

    // An unknown tag loads nothing.
    if (tag.layout != FormatTag::Layout::Unknown) {
        state.settings.DocumentKind = tag.kind;
        const bool flat = tag.kind == 1 || tag.kind == 7;
        state.shownGraphs.RotRoll = 0.0f;
        state.shownGraphs.RotPitch = flat ? 0.0f : -30.0f;
        state.shownGraphs.RotYaw = flat ? 0.0f : 45.0f;
        host.setDocumentKind(tag.kind);

        const bool oldLayout = tag.layout == FormatTag::Layout::Old;
        // Messages name the document by its file name.
        const std::size_t folderEnd = name.find_last_of("/\\");
        const std::string documentName = folderEnd == std::string::npos ? name : name.substr(folderEnd + 1);
        const AddedGraphs added = addReadGraphs(records, oldLayout, state, host, documentName);
        // Without its axes record the document takes the axes of a new one, never settings read
        // from the tokens of a record; a version-9 document without its whole aspect tail (one that
        // merely ends after the axes record aside) takes the default aspect.
        if (!records.axesPosition) setStartUpAxes(state.sceneAxes);
        if (oldLayout) {
            // The rows are checked once all records are read: the scene is compiled once.
            host.checkAllRows();
            if (records.axesPosition) readOldAxesRecord(tokens, *records.axesPosition, state.sceneAxes);
        } else {
            if (records.axesPosition) {
                const std::size_t tail =
                    readAxesRecord(tokens, *records.axesPosition, tag.version, state.sceneAxes);
                if (records.tailWhole)
                    readAspectTail(tokens, tail, tag.version, state.settings.AspectMode,
                                   state.settings.AspectRatios);
            }
            if (tag.version == 9 && records.damaged && !records.tailWhole) {
                const RuntimeSettings defaults;
                state.settings.AspectMode = defaults.AspectMode;
                state.settings.AspectRatios = defaults.AspectRatios;
            }
            host.checkAllRows();
        }
        fitAndFinish(state, host);
        if (records.damaged || added.noIDLeft || !added.leftOut.empty()) {
            std::string notice =
                "文档已损坏，只读入了 " + std::to_string(state.documentGraphs.FunSurfs.Count()) + " 个图形。";
            if (!added.leftOut.empty()) notice += "\n" + rangesNotFiniteText(added.leftOut);
            platform::showMessage(notice, "警告", platform::MessageIcon::Warning);
        }
        return true;
    }
    fitAndFinish(state, host);
    return true;
}

bool OpenDocument(const std::string& path, DocumentState& state, DocumentHost& host) {
    if (path.empty()) {
        host.fitView();
        return false;
    }
    const DocumentFileText file = readDocumentFile(path);
    // A stored text that does not start with a known format tag is no document of ours: it is
    // refused like a file without the stored text, and the open document is kept.
    const bool foreignText = file.text && !file.text->empty() &&
                             parseFormatTag(TokenList(*file.text).at(0)).layout == FormatTag::Layout::Unknown;
    if (!file.text || foreignText) {
        const char* reason =
            file.failure == ReadFailure::CannotOpen ? "无法打开文件：" : "不是有效的文档文件：";
        platform::showMessage(reason + path, "错误", platform::MessageIcon::Error);
        host.fitView();
        return false;
    }
    return loadDocumentText(*file.text, state, host, path, file.cutShort);
}

bool writeDocumentFile(const std::string& path, const std::string& text) {
    const auto bytes = encodeContainer(text);
    if (!bytes) {
        platform::showMessage("文档太大，无法保存：文本超过 65535 字节。", "错误",
                              platform::MessageIcon::Error);
        return false;
    }
    std::string reason;
    if (!writeFileReplacing(path, *bytes, &reason)) {
        platform::showMessage("无法保存文件：" + path + "\n" + reason, "错误", platform::MessageIcon::Error);
        return false;
    }
    return true;
}

}  // namespace document
