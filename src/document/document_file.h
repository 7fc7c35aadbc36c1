#pragma once
// The document as a whole: the format tag, the shown graphs' records, the coordinate system and the
// aspect tail, written as one text and read back by OpenDocument. The reader works on the program
// state handed to it and asks the window around it (DocumentHost) for everything on screen.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "document/tokens.h"

class Axes;
class GraphSet;
class Graph;
struct RuntimeSettings;

namespace document {

/// The program state a document fills and is written from.
struct DocumentState {
    GraphSet& documentGraphs;  ///< every graph, in graph-list order; the document holds all of them
    GraphSet& shownGraphs;     ///< the checked graphs
    Axes& sceneAxes;
    RuntimeSettings& settings;
};

/// What the reader asks of the main window. Every step has a harmless default so tests and tools
/// can read documents without a window.
class DocumentHost {
public:
    virtual ~DocumentHost() = default;
    /// Empties both graph sets and the graph list and sets GraphIDCounter to 0.
    virtual void deleteAllGraphs(DocumentState& state);
    /// Shows the emptied window at once, before the records are read.
    virtual void redrawWindow() {}
    /// Enables the commands of the document kind (1, 2, 3 or 7) and turns the trackball view off.
    virtual void setDocumentKind(int32_t documentKind) { (void)documentKind; }
    /// The animation-options dialog shows the frame count and rate (after every graph record).
    virtual void showAnimationSettings(int32_t frameCount, int32_t frameRate) {
        (void)frameCount;
        (void)frameRate;
    }
    /// Samples a graph that enters the document (GetPoints); the result is not looked at.
    virtual void sampleGraph(Graph& graph) { (void)graph; }
    /// Appends the graph-list row of a graph that entered the document, unchecked.
    virtual void addGraphRow(const std::string& caption) { (void)caption; }
    /// Checks every row of the graph list, which shows the graphs in list order and draws the
    /// scene once.
    virtual void checkAllRows() {}
    /// The document is animated: enable the player commands and draw frame 1.
    virtual void startAnimatedDocument() {}
    /// View > Fit.
    virtual void fitView() {}
};

/// The format tag of a document kind: "S91" 2D, "S93" 2.5D, "S92" 3D, "S97" special graphs
/// ("S94" .. "S96" for the kinds 4 .. 6). Any other kind is written as a 2D document.
std::string formatTag(int32_t documentKind);

/// The records of a graph set's members in order (table records for the tables, graph records for
/// the other families; nothing for an unknown family), and how many were written.
std::string saveGraphSet(const GraphSet& set, int32_t frameCount, int32_t frameRate,
                         int32_t* recordCount = nullptr);

/// The whole document text of the current state: every graph of the document set in list order,
/// shown or not (a hidden graph is not a removed one).
std::string buildDocumentText(const DocumentState& state);

/// How a text's format tag is read.
struct FormatTag {
    enum class Layout { Unknown, Old, Main } layout = Layout::Unknown;
    int version = 0;   ///< 2 .. 9
    int32_t kind = 0;  ///< the DocumentKind the tag stands for
};
FormatTag parseFormatTag(const std::string& token);

/// Gives a graph read from a file or the clipboard the ID it keeps in the document: its own, or a
/// fresh one when a graph of the document already holds it or when it is so high that no ID would
/// be left after it, and raises GraphIDCounter past it. False when no ID is left (the graph must not
/// be added).
bool settleGraphID(Graph& graph, DocumentState& state);

/// A whole record read from a document text, before it joins the document.
struct ReadGraph {
    std::shared_ptr<Graph> graph;
    bool table = false;
    /// Frame count and rate of an animated graph record (the program-wide settings take them).
    std::optional<std::pair<int32_t, int32_t>> animation;
};

/// The records of a document text, read before anything of the open document changes. A text is
/// damaged when it was cut short, when fewer records than its count are read (it ends inside or
/// before a record, or a record has a type of no record or is malformed), when it ends inside the
/// axes record or the aspect tail, or when more tokens follow the axes record than an aspect tail
/// holds (the count is lower than the records). The whole records before the damage are kept; the
/// axes record only when all counted records were read and it ends the text (but for the tail).
struct DocumentRecords {
    std::vector<ReadGraph> graphs;  ///< the whole records, in order
    bool damaged = false;
    bool negativeCount = false;
    /// Where the axes record begins, when the text holds it whole in its place.
    std::optional<std::size_t> axesPosition;
    /// A whole aspect tail follows the axes record.
    bool tailWhole = false;
};

/// One graph record read at a token position, and the position after it (beyond the tokens when the
/// text ended inside the record).
struct RecordRead {
    ReadGraph graph;
    std::size_t next = 0;
};

/// Tokens an aspect tail holds. As many may follow the axes record of any version: only version 9
/// reads them.
inline constexpr std::size_t kAspectTailLength = 4;

/// Reads the records that a document text's graph count (its second token) announces, from the
/// third token, with the layout's record reader `readRecord` (nothing: no record of the layout
/// there), then finds the axes record after them with `axesEnd` (where an axes record beginning at
/// a position would end). While fewer records than the count have been read, the tokens left are
/// never taken for the axes record. `tailRead`: the tokens after the axes record are the aspect
/// tail, so that 1 to 3 of them are a cut tail. `cutShort`: the text is known to be cut short.
DocumentRecords readCountedRecords(const TokenList& tokens,
                                   const std::function<std::optional<RecordRead>(std::size_t)>& readRecord,
                                   const std::function<std::size_t(std::size_t)>& axesEnd, bool tailRead,
                                   bool cutShort);

/// False when one of the graph's ranges (u, v, w, and t when animated) is not a finite number: such
/// a graph is left out of a document or a paste.
bool hasFiniteRanges(const Graph& graph);

/// The lines that name the graphs left out for a range that is not a finite number.
std::string rangesNotFiniteText(const std::vector<std::string>& names);

/// Reads a document text into the state (the reader frame after the file has been read). An empty
/// text changes nothing but the fitted view. A damaged text keeps what is whole of it and says so in
/// one warning with the count of graphs read; the warning also names the graphs left out for a range
/// that is not a finite number, and a graph left out because no ID is left is damage too. Without
/// a whole axes record in its place the axes take their start-up settings, and a version-9 text
/// without a whole aspect tail takes the default aspect, except when it simply ends after the axes
/// record. A text with a negative graph count, or one that is damaged or leaves graphs out and keeps
/// no graph, is refused with a message naming `name` and changes nothing but the fitted view.
/// `cutShort`: the text is what a file cut short holds; its last token, unless a blank follows it,
/// may be cut and is not read. True when the document was replaced by the text's.
bool loadDocumentText(const std::string& text, DocumentState& state, DocumentHost& host,
                      const std::string& name = std::string(), bool cutShort = false);

/// Reads the document file at `path`. An empty path loads nothing; a file that cannot be read, is
/// not a document or is refused by loadDocumentText loads nothing, deletes nothing and says so in a
/// message box. A file that ends before its stored text does is read as a damaged text. The view
/// is fitted
/// in every case. True when the document was replaced by the file's; false when nothing was loaded.
bool OpenDocument(const std::string& path, DocumentState& state, DocumentHost& host);

/// Writes the document text to `path` (replacing the file only when the whole new file was
/// written). A text too long for the container, or a failed write, is reported in a message box
/// and leaves the old file untouched. True when the file was written.
bool writeDocumentFile(const std::string& path, const std::string& text);

}  // namespace document
