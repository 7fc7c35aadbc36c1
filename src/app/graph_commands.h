#pragma once
// The commands that create and edit graphs through their property dialogs, and the apply step that
// brings the document up to date after OK: a new graph is numbered, appended to both graph sets
// and sampled, and the creation command adds and checks its row; an edited graph is sampled again,
// its row caption rebuilt, and the scene compiled and drawn.
//
// The commands reach the main window through GraphCommandHost, so they run the same way against
// the real window and against a test double.

#include <QDialog>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/function_25d_model.h"
#include "dialogs/function_2d_model.h"
#include "dialogs/function_3d_model.h"

class Graph;
class MainWindow;

namespace app {

/// What the graph commands use of the main window.
class GraphCommandHost {
public:
    virtual ~GraphCommandHost() = default;
    /// Rows of the graph list `List1`, its current row (-1 none) and a row's check mark.
    virtual int rowCount() const = 0;
    virtual int currentRow() const = 0;
    virtual bool isRowChecked(int row) const = 0;
    /// Appends an unchecked row.
    virtual void addRow(const std::string& text) = 0;
    /// Checks a row; this runs the list's check handler, which shows, compiles and draws.
    virtual void checkRow(int row) = 0;
    virtual void setRowText(int row, const std::string& text) = 0;
    /// Samples a graph (GetPoints); false when a formula did not compile or evaluate.
    virtual bool sampleGraph(Graph& graph) = 0;
    /// Compiles the shown set (BuildDisplayLists) and draws the current frame (Display).
    virtual void recompileAndDisplay() = 0;
    /// Repaints the main window with what was compiled last.
    virtual void refresh() = 0;
    /// Frames the shown graphs in the drawing area (View > Fit), the view volume following the
    /// area's aspect, and draws them; a host without a view keeps its view.
    virtual void fitView() {}
    /// The window that owns the dialogs.
    virtual QWidget* dialogOwner() = 0;
    /// Runs a prepared dialog modally; true when it was closed with OK.
    virtual bool runDialog(QDialog& dialog) { return dialog.exec() == QDialog::Accepted; }

    // The animation-options dialog AnimationOptionsDialog and the animation timer Timer1, as the animation
    // commands use them. Reading or writing a box loads the dialog hidden when it is not loaded, and it stays
    // loaded. A host without that dialog (the doubles of the still commands) answers with the
    // settings in force, as a freshly loaded dialog would, and keeps nothing that is written.
    /// The text of the frame-count box (Text1 "动画的帧数").
    virtual std::string animationFrameCountText();
    /// The text of the speed box (Text2 "动画的速度（帧/秒）").
    virtual std::string animationFrameRateText();
    /// Writes the frame-count box.
    virtual void setAnimationFrameCountText(const std::string&) {}
    /// Sets the timer's interval in milliseconds; the timer is neither started nor stopped.
    virtual void setAnimationTimerInterval(int32_t) {}
};

/// The graph-list row of a 2D function graph (GraphType 0 or 9) as the 2D commands write it; the
/// prefix follows `polarCommand`, the command's coordinate kind. A form that no rule covers gets
/// the fallback caption, so that every graph still has exactly one row.
std::string function2DRowText(const Graph& graph, bool polarCommand);

/// Apply step for a new graph: takes ID GraphIDCounter + 1, is appended to the document set and the
/// shown set under the ID text, and is sampled unless it is a table, vector or vector operation. A
/// graph whose formulas do not sample is kept (the sampler has shown why), so that it can be edited.
/// When every ID has been handed out, shows "图形数目已达上限。", adds nothing and returns false.
bool addNewGraph(const std::shared_ptr<Graph>& graph, GraphCommandHost& host);

/// True while a new graph can still get an ID; otherwise shows "图形数目已达上限。" (title "错误")
/// and returns false. Every command that creates a graph asks before it adds one.
bool graphIDLeft();

/// Apply step for an edited graph at list row `row`: samples it again (unless a table, vector or
/// vector operation), rebuilds the row's caption with `rowText`, compiles and draws the scene.
void finishEditedGraph(Graph& graph, int row, const std::string& rowText, GraphCommandHost& host);

/// How finishCreation treats the new graph before its row is added.
enum class CreationSampling {
    Once,        ///< sampled by addNewGraph only
    SampleAgain  ///< sampled once more (space curves and surfaces, their animations, and the
                 ///< colour-map, contour and vector-field plots); a failure there still adds the row
};

/// The common end of every creation command once its dialog has closed: when the document set has
/// grown past `countBefore`, sets the shown set's view angles, takes the newest shown graph,
/// samples it once more when `sampling` asks for it, appends its row (built by `rowText`) and
/// checks it. The first graph of a document (`countBefore` 0) is then framed as an opened
/// document is, so that the view follows the drawing area and not the view left by the empty one.
void finishCreation(int32_t countBefore, float roll, float pitch, float yaw,
                    const std::function<std::string(const Graph&)>& rowText, GraphCommandHost& host,
                    CreationSampling sampling = CreationSampling::Once);

/// Draw > 2D (Cartesian or polar) and the two 2D curve animations: the 2D function dialog prepared
/// for a new graph.
void drawFunction2D(dialogs::Function2DCaller caller, GraphCommandHost& host);

/// The graph-list row of a 2.5D strip (GraphType 3) or strip animation (10) as the 2.5D commands
/// write it; the prefix follows `polarCommand`. Forms outside the table get the fallback caption.
std::string stripRowText(const Graph& graph, bool polarCommand);

/// The graph-list row of a space curve or surface (GraphType 1, 2) or its animation (11, 12) as the
/// 3D commands write it; the variable names follow `coordKindCommand` (0 Cartesian, 1 cylindrical,
/// 2 spherical), the command's coordinate kind. Other graphs get the fallback caption.
std::string function3DRowText(const Graph& graph, int coordKindCommand);

/// Draw > 2.5D (Cartesian, polar): the 2.5D dialog prepared for a new strip; on OK the view turns
/// to 0, -30, 45 and the strip's row is added and checked. The animation callers run the same road
/// once the animation settings are taken (the dialog shows the t row and the frame count).
void drawStrip(dialogs::StripCaller caller, GraphCommandHost& host);

/// Draw > 3D (Cartesian, cylindrical, spherical): the 3D dialog prepared for a new graph; on OK the
/// view turns to 0, -30, 45, the new graph is sampled once more, and its row is added and checked.
/// The animation callers run the same road once the animation settings are taken.
void drawFunction3D(dialogs::Function3DCaller caller, GraphCommandHost& host);

/// The graph list's current row when it is checked, and the shown graph it stands for: the list and
/// the document set pair row for row, and the graph is found by its ID in the shown set.
struct ListSelection {
    bool rowSelected = false;     ///< a current row exists and is checked
    int row = -1;                 ///< the current row (-1 none)
    std::shared_ptr<Graph> graph;  ///< empty when the row's graph is not shown
};
ListSelection selectedListGraph(int rowCount, int currentRow, bool currentRowChecked);

/// The edit command ("编辑..." of the graph list's popup): opens the dialog of the current row's
/// graph, filled from it. Warns "请先选择一个函数" when no row is current or the row is unchecked.
void editSelectedGraph(GraphCommandHost& host);

/// Opens the dialog of a graph family for editing `graph` at list row `row`.
using EditDialogOpener = std::function<void(Graph& graph, int row, GraphCommandHost& host)>;

/// One row of the edit command's dispatch table: document kind, graph types, function forms (empty:
/// any) and the dialog that edits them.
struct EditDispatchRow {
    int32_t documentKind;
    std::vector<int32_t> graphTypes;
    std::vector<int32_t> funForms;
    const char* dialog;
};
const std::vector<EditDispatchRow>& editDispatchTable();

/// The dialog of the dispatch table for a graph in a document of `documentKind`, or nullptr.
const char* editDialogFor(int32_t documentKind, const Graph& graph);

/// Registers the opener of a dialog named in the dispatch table (Function2DDialog is registered here; the
/// other families register theirs). A dialog without an opener opens nothing.
void registerEditDialog(const std::string& dialog, EditDialogOpener opener);

/// Hooks Draw > 2D, 2.5D and 3D (every coordinate kind), the other Draw commands, the eight
/// Animation creation commands and the edit command "编辑..." into the main window.
void installGraphCommands(MainWindow& window);

}  // namespace app
