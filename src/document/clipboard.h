#pragma once
// One graph on the clipboard as text: the document kind, one blank and the graph's record in the
// document file's form. Copy builds the text; Paste reads it back into a new graph of the open
// document when the kinds fit. The clipboard itself belongs to the window; this is the text only.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

class GraphSet;
class Graph;

namespace document {

struct DocumentState;

/// Longest clipboard text Paste reads, in bytes; a longer one is not a graph of this program.
inline constexpr std::size_t kMaxClipboardTextBytes = 1u << 20;

/// What Copy puts on the clipboard.
struct CopiedGraph {
    std::string text;     ///< the kind, a blank and the record
    bool record = false;  ///< a record was written (the graph's family has one)
};

/// The clipboard text of the graph in `highlightedRow` (0-based) of the graph list. Nothing when no
/// graph is shown or no row is highlighted: the clipboard and CopiedCount stay as they are then.
std::optional<CopiedGraph> copyGraphText(const DocumentState& state, int highlightedRow);

/// What Paste asks of the window.
class PasteHost {
public:
    virtual ~PasteHost() = default;
    /// Samples the pasted graph (GetPoints); its errors are reported by the sampler.
    virtual void sampleGraph(Graph& graph) { (void)graph; }
    /// Appends the pasted graph's row to the graph list, unchecked.
    virtual void addGraphRow(const std::string& caption) { (void)caption; }
    /// The check state of the highlighted row, or nothing when no row is highlighted.
    virtual std::optional<bool> highlightedRowChecked() const { return std::nullopt; }
    /// Checks the last row (the pasted graph's) without changing the shown set again.
    virtual void checkLastRow() {}
};

/// Reads the clipboard text into `copiedCount` new graphs of the open document when its kind fits
/// (1/4 into 2D, 2/5 into 2.5D, 3/6 into 3D, 7 into special graphs). Each graph takes
/// GraphIDCounter + 1, joins the document set, is sampled and gets its row; it is shown (and its
/// row checked) when the highlighted row is checked or no row is highlighted. A record the text
/// ends inside is not pasted, nor is a graph whose range is not a finite number. When nothing is
/// added, or a record was left out, a message box says why. A formula that does not compile is
/// reported with the graph's list caption in front of the compiler's text, and the graph stays.
/// Returns how many graphs were added.
int pasteGraphText(const std::string& text, int32_t copiedCount, DocumentState& state, PasteHost& host);

}  // namespace document
