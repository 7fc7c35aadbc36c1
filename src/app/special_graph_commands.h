#pragma once
// The Draw commands of every graph family that is not a function graph (points, tables, step and
// stem plots, integrals, colour-map, contour and vector-field plots, intersections, surfaces of
// revolution and extrusion, vectors, limits, series, differential equations) and the edit openers
// of their dialogs. One table names, per command, its dialog, the caption it sets, the view it
// turns to, whether the new graph is sampled once more, and the rule of its list row; one routine
// runs every command and one every edit.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/graph_commands.h"

class QDialog;
class QWidget;
class Graph;

namespace app {

/// The list row of a graph, from the graph and the document kind.
using RowRule = std::string (*)(const Graph& graph, int32_t documentKind);

/// The view a creation command turns to once its graph is made.
enum class CreationView {
    Plane,   ///< RotRoll, RotPitch, RotYaw 0, 0, 0
    Space,   ///< 0, -30, 45
    ByKind,  ///< Space in 3D documents, else Plane
};

/// One creation command.
struct SpecialCommand {
    const char* command;  ///< the menu item, e.g. "mnuDrawPoint"
    const char* dialog;   ///< the dialog it prepares, e.g. "PointDialog"
    const char* caption;  ///< the caption it sets; nullptr keeps the dialog's own
    CreationView view;
    bool sampleAgain;  ///< the new graph is sampled once more before its row is added
    RowRule row;
};

/// The creation commands whose dialogs the program has, in menu order.
const std::vector<SpecialCommand>& specialCommandTable();
/// The row of `command`, or nullptr.
const SpecialCommand* specialCommand(const std::string& command);

/// How the generic routines reach one dialog family.
struct DialogBinding {
    std::function<std::unique_ptr<QDialog>(QWidget* owner)> create;
    /// Prepares a fresh dialog for a new graph: the command's caption (nullptr none), the document
    /// kind; then shows the model.
    std::function<void(QDialog&, const char* caption, int32_t documentKind)> prepareNew;
    /// Fills a fresh dialog from a graph for the edit command; then shows the model.
    std::function<void(QDialog&, const Graph&, int32_t documentKind)> fill;
    /// Writes the confirmed dialog into a graph.
    std::function<void(QDialog&, Graph&)> apply;
    /// The list row of an edited graph.
    RowRule editRow;
};

/// The binding of a dialog ("PointDialog"), or nullptr when the program has none.
const DialogBinding* dialogBinding(const std::string& dialog);

/// Runs a creation command: prepares its dialog for a new graph, shows it, and on OK adds the graph,
/// turns the view, samples again where the command says so, and adds and checks the new row.
void drawSpecialGraph(const SpecialCommand& command, GraphCommandHost& host);

/// Opens the dialog `dialog` filled from `graph` (list row `row`); on OK writes it back, samples
/// it again, rebuilds its row and draws.
void editSpecialGraph(const std::string& dialog, Graph& graph, int row, GraphCommandHost& host);

/// Registers the edit openers of every bound dialog with the edit command.
void registerSpecialEditDialogs();

// ---- Row rules ---------------------------------------------------------------------------------
// The family word is followed by two blanks ("点动画" by three); an empty text is an empty row. A
// graph outside a rule's condition gets document::fallbackCaption, so that every graph keeps one
// row.

std::string pointRowText(const Graph& graph, int32_t documentKind);           // "点  x=..."
std::string pointAnimationRowText(const Graph& graph, int32_t documentKind);  // "点动画   x=..."
std::string table2DRowText(const Graph& graph, int32_t documentKind);
std::string table25DRowText(const Graph& graph, int32_t documentKind);
std::string table3DRowText(const Graph& graph, int32_t documentKind);
std::string stepRowText(const Graph& graph, int32_t documentKind);
std::string stemRowText(const Graph& graph, int32_t documentKind);
/// An edited step or stem graph: the stem row when only the stem plot is shown, else the step row.
std::string stepStemEditRowText(const Graph& graph, int32_t documentKind);
std::string doubleIntegralRowText(const Graph& graph, int32_t documentKind);
std::string tripleIntegralRowText(const Graph& graph, int32_t documentKind);
std::string colorMapRowText(const Graph& graph, int32_t documentKind);
std::string contourRowText(const Graph& graph, int32_t documentKind);
std::string vectorFieldRowText(const Graph& graph, int32_t documentKind);
std::string intersectionRowText(const Graph& graph, int32_t documentKind);
std::string revolutionRowText(const Graph& graph, int32_t documentKind);
std::string extrusionRowText(const Graph& graph, int32_t documentKind);
std::string vectorRowText(const Graph& graph, int32_t documentKind);
std::string vectorOperationRowText(const Graph& graph, int32_t documentKind);
std::string limitRowText(const Graph& graph, int32_t documentKind);
std::string seriesRowText(const Graph& graph, int32_t documentKind);
std::string odeRowText(const Graph& graph, int32_t documentKind);

}  // namespace app
