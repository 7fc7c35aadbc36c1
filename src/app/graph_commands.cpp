/*
 * Creates and edits graphs through modal dialogs, then brings both graph sets, the graph list and
 * the picture up to date. A draw command runs its dialog through runFunctionDialog, which hands
 * the result to addNewGraph; finishCreation then compares document counts to learn whether a graph
 * arrived and gives it a checked row. The edit command goes from the checked row to the shown
 * graph, finds a dialog name by document kind, graph type and function form, and calls the opener
 * registered under that name. Both paths rely on list rows and document graphs keeping the same
 * order.
 */
#include "app/graph_commands.h"

#include <algorithm>
#include <limits>
#include <map>

#include "app/animation_commands.h"
#include "dialogs/function_25d_dialog.h"
#include "dialogs/function_2d_dialog.h"
#include "dialogs/function_3d_dialog.h"
#include "document/captions.h"
#include "model/graph.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/messages.h"

namespace app {

namespace {

// Tables, vectors and vector operations hold their data as given: nothing to sample.
bool isSampled(int32_t graphType) {
    // List1_ItemCheck makes the same choice through isTableOrVector in graph_list.cpp, so a type
    // added here has to be added there too.
    return graphType != 4 && graphType != 5 && graphType != 6 && graphType != 31 && graphType != 32;
}

// An empty list stands for no restriction and matches whatever value is asked about.
bool among(const std::vector<int32_t>& values, int32_t value) {
    return values.empty() || std::find(values.begin(), values.end(), value) != values.end();
}

// The 2D function dialog opened by the edit command: filled from the graph, applied on OK.
void editFunction2D(Graph& graph, int row, GraphCommandHost& host) {
    Function2DDialog dialog(host.dialogOwner());
    dialog.model.fill(graph, runtime().AnimationFrameCount);
    dialog.showModel();
    // Leaving here on cancel keeps the graph, its row and the picture untouched, since the
    // dialog's values reach the graph only through apply below.
    if (!host.runDialog(dialog)) return;
    dialog.model.apply(graph);
    // The coordinate kind is read after apply, so the caption follows what the dialog has just
    // written and not what the graph held before.
    finishEditedGraph(graph, row, function2DRowText(graph, graph.CoordType == 2), host);
}

// The 2.5D dialog opened by the edit command; the row is rebuilt by the graph's own coordinate kind.
void editStrip(Graph& graph, int row, GraphCommandHost& host) {
    Function25DDialog dialog(host.dialogOwner());
    dialog.model.fill(graph, runtime().AnimationFrameCount);
    dialog.showModel();
    if (!host.runDialog(dialog)) return;
    dialog.model.apply(graph);
    finishEditedGraph(graph, row, stripRowText(graph, graph.CoordType == 2), host);
}

// The 3D dialog opened by the edit command; the row is rebuilt by the graph's own coordinate kind.
void editFunction3D(Graph& graph, int row, GraphCommandHost& host) {
    Function3DDialog dialog(host.dialogOwner());
    dialog.model.fill(graph, runtime().AnimationFrameCount);
    dialog.showModel();
    if (!host.runDialog(dialog)) return;
    dialog.model.apply(graph);
    // An implicit surface animation has at most eleven frames; the graph itself is sampled below.
    limitImplicitAnimationFrames(graph, host);
    // Turns CoordType 3, 4 or 5 into the 0, 1 or 2 that function3DRowText uses to pick variable
    // names; any other value falls back to 0. CoordType 4, for example, gives 1 and so the names
    // a, r, z.
    const int kind = graph.CoordType >= 3 && graph.CoordType <= 5 ? graph.CoordType - 3 : 0;
    finishEditedGraph(graph, row, function3DRowText(graph, kind), host);
}

// The map is a local static so that it is built by whichever call comes first. Openers may
// therefore be registered while other globals are still being initialised, as
// functionOpenersRegistered does.
std::map<std::string, EditDialogOpener>& editOpeners() {
    static std::map<std::string, EditDialogOpener> openers = {{"Function2DDialog", editFunction2D}};
    return openers;
}

// The openers of the function dialogs, in place before the first edit.
const bool functionOpenersRegistered = [] {
    registerEditDialog("Function25DDialog", editStrip);
    registerEditDialog("Function3DDialog", editFunction3D);
    return true;
}();

}  // namespace

std::string GraphCommandHost::animationFrameCountText() {
    return std::to_string(runtime().AnimationFrameCount);
}

std::string GraphCommandHost::animationFrameRateText() {
    return std::to_string(runtime().AnimationFrameRate);
}

std::string function2DRowText(const Graph& g, bool polarCommand) {
    const bool animated = g.GraphType == 9;
    const std::string curve = animated ? "二维曲线动画  " : "二维曲线  ";
    // The form picks which expressions are shown: for GraphType 9, form 3 and a polar command the
    // row reads "二维曲线动画  a=" + ExpressY + ", r=" + ExpressZ. Form 4 is an inequality and replaces
    // the curve prefix with its own.
    switch (g.FunForm) {
        case 1: return curve + g.ExpressZ + "=0";
        case 2: return curve + (polarCommand ? "r=" : "y=") + g.ExpressZ;
        case 3:
            return curve + (polarCommand ? "a=" : "x=") + g.ExpressY + (polarCommand ? ", r=" : ", y=") +
                   g.ExpressZ;
        case 4: return (animated ? "二维不等式动画  " : "二维不等式  ") + g.ExpressZ + "<=0";
        default: return document::fallbackCaption(g);
    }
}

bool graphIDLeft() {
    // Tested before the increment in addNewGraph, because adding 1 to the largest int32_t would
    // overflow.
    if (runtime().GraphIDCounter < std::numeric_limits<int32_t>::max()) return true;
    platform::showMessage("图形数目已达上限。", "错误", platform::MessageIcon::Error);
    return false;
}

bool addNewGraph(const std::shared_ptr<Graph>& graph, GraphCommandHost& host) {
    // Nothing has been changed yet at this point, so a refusal leaves the counter and both sets as
    // they were.
    if (!graphIDLeft()) return false;
    RuntimeSettings& settings = runtime();
    settings.GraphIDCounter += 1;
    graph->ID = settings.GraphIDCounter;
    // Both sets hold the same Graph object under the same key, so the list code can find or remove
    // it in either set by its ID text.
    const std::string key = std::to_string(graph->ID);
    DocumentGraphs().FunSurfs.Add(graph, key);
    ShownGraphs().FunSurfs.Add(graph, key);
    if (isSampled(graph->GraphType)) host.sampleGraph(*graph);
    return true;
}

void finishEditedGraph(Graph& graph, int row, const std::string& rowText, GraphCommandHost& host) {
    if (isSampled(graph.GraphType)) host.sampleGraph(graph);
    // The row may be -1 or lie past the end of the list; the graph is still sampled and drawn
    // then, only the caption is left alone.
    if (row >= 0 && row < host.rowCount()) host.setRowText(row, rowText);
    host.recompileAndDisplay();
    host.refresh();
}

void finishCreation(int32_t countBefore, float roll, float pitch, float yaw,
                    const std::function<std::string(const Graph&)>& rowText, GraphCommandHost& host,
                    CreationSampling sampling) {
    // An unchanged count means the dialog was cancelled or no ID was left, so there is neither a
    // row to add nor a view to turn.
    if (DocumentGraphs().FunSurfs.Count() <= countBefore) return;
    GraphSet& shown = ShownGraphs();
    shown.RotRoll = roll;
    shown.RotPitch = pitch;
    shown.RotYaw = yaw;
    // Items count from 1 and new graphs are appended, so the item at the count is the one just
    // added.
    const int32_t m = shown.FunSurfs.Count();
    if (m == 0) return;
    // Hold the graph: sampling shows messages, and nothing may pull it from under us meanwhile.
    const std::shared_ptr<Graph> newest = shown.FunSurfs.Item(m);
    // The sampler has reported any failure itself; the row is added all the same.
    if (sampling == CreationSampling::SampleAgain) host.sampleGraph(*newest);
    host.addRow(rowText(*newest));
    // List rows count from 0, so the fourth graph of a document gets row 3. The row has to exist
    // before it can be checked, and as addNewGraph has already put the graph into the shown set,
    // the check handler finds it there and goes straight on to compiling.
    host.checkRow(DocumentGraphs().FunSurfs.Count() - 1);
    // Comes last because the check above has compiled the first graph by then; later graphs keep
    // the view the user has chosen.
    if (countBefore == 0) host.fitView();
}

namespace {

// Steps shared by the function commands: a new graph, not an edit; the dialog prepared for its
// caller and shown; on OK the graph it describes is added to the document. Gives the number of
// graphs there were before, for finishCreation.
template <class Dialog, class Caller>
int32_t runFunctionDialog(Caller caller, GraphCommandHost& host) {
    RuntimeSettings& settings = runtime();
    settings.EditExistingGraph = false;
    // Counted before the dialog opens, so that finishCreation can tell a new graph from a
    // cancelled dialog without any further flag.
    const int32_t countBefore = DocumentGraphs().FunSurfs.Count();
    Dialog dialog(host.dialogOwner());
    dialog.model.prepare(caller, settings.AnimationFrameCount);
    dialog.showModel();
    if (host.runDialog(dialog)) {
        auto graph = std::make_shared<Graph>();
        dialog.model.apply(*graph);
        // Before the new graph is sampled: an implicit surface animation has at most eleven frames.
        limitImplicitAnimationFrames(*graph, host);
        // The result is not needed: a refused graph is released when this block ends, and
        // finishCreation sees the unchanged count.
        addNewGraph(graph, host);
        host.refresh();
    }
    return countBefore;
}

}  // namespace

void drawFunction2D(dialogs::Function2DCaller caller, GraphCommandHost& host) {
    const int32_t countBefore = runFunctionDialog<Function2DDialog>(caller, host);
    // The caption follows the command that was chosen, not the graph's CoordType as it does after
    // an edit.
    const bool polar =
        caller == dialogs::Function2DCaller::Polar || caller == dialogs::Function2DCaller::AnimationPolar;
    finishCreation(
        countBefore, 0, 0, 0, [polar](const Graph& g) { return function2DRowText(g, polar); }, host);
}

std::string stripRowText(const Graph& g, bool polarCommand) {
    const bool animated = g.GraphType == 10;
    const std::string strip = animated ? "二维半带形图动画  " : "二维半带形图  ";
    switch (g.FunForm) {
        case 2: return strip + (polarCommand ? "r=" : "y=") + g.ExpressZ;
        case 3: {
            // The still Cartesian strip writes its separator without a blank.
            const char* separator = polarCommand ? ", r=" : (animated ? ", y=" : ",y=");
            return strip + (polarCommand ? "a=" : "x=") + g.ExpressY + separator + g.ExpressZ;
        }
        default: return document::fallbackCaption(g);
    }
}

std::string function3DRowText(const Graph& g, int coordKindCommand) {
    const bool animated = g.GraphType == 11 || g.GraphType == 12;
    const bool curve = g.GraphType == 1 || g.GraphType == 11;
    if (!curve && g.GraphType != 2 && g.GraphType != 12) return document::fallbackCaption(g);
    std::string family = curve ? "三维曲线" : "三维曲面";
    if (animated) family += "动画";
    family += "  ";
    static const char* const names[3][3] = {{"x", "y", "z"}, {"a", "r", "z"}, {"a", "b", "r"}};
    // Keeps the index inside the names table; a kind outside 0 to 2 is written with the Cartesian
    // names.
    const int kind = coordKindCommand >= 0 && coordKindCommand <= 2 ? coordKindCommand : 0;
    const char* const* n = names[kind];
    switch (g.FunForm) {
        case 1:
            // A 3D graph keeps its implicit function in ExpressX; the still curve's row names the
            // explicit field, as its command always has.
            if (curve && !animated) return family + "z=" + g.ExpressZ;
            return family + g.ExpressX + "=0";
        case 2: return family + n[2] + "=" + g.ExpressZ;
        case 3:
            return family + n[0] + "=" + g.ExpressX + ", " + n[1] + "=" + g.ExpressY + ", " + n[2] + "=" +
                   g.ExpressZ;
        default: return document::fallbackCaption(g);
    }
}

void drawStrip(dialogs::StripCaller caller, GraphCommandHost& host) {
    const int32_t countBefore = runFunctionDialog<Function25DDialog>(caller, host);
    const bool polar =
        caller == dialogs::StripCaller::Polar || caller == dialogs::StripCaller::AnimationPolar;
    finishCreation(
        countBefore, 0, -30, 45, [polar](const Graph& g) { return stripRowText(g, polar); }, host);
}

void drawFunction3D(dialogs::Function3DCaller caller, GraphCommandHost& host) {
    const int32_t countBefore = runFunctionDialog<Function3DDialog>(caller, host);
    // Depends on the enumerators running through the three coordinate kinds in a fixed order,
    // group after group: values 1 and 4 both give kind 1. Inserting an enumerator in between would
    // shift the variable names in the captions.
    const int kind = static_cast<int>(caller) % 3;
    finishCreation(
        countBefore, 0, -30, 45, [kind](const Graph& g) { return function3DRowText(g, kind); }, host,
        CreationSampling::SampleAgain);
}

const std::vector<EditDispatchRow>& editDispatchTable() {
    // Within one document kind no graph type is listed twice, so the order of the rows does not
    // matter. The dialog names must match the names given to registerEditDialog letter for letter.
    static const std::vector<EditDispatchRow> table = {
        {1, {0, 9}, {1, 2, 3, 4}, "Function2DDialog"},
        {1, {7}, {}, "PointDialog"},
        {1, {8}, {}, "PointAnimationDialog"},
        {1, {4}, {}, "TableDialog"},
        {1, {23}, {}, "StepStemDialog"},
        {1, {20}, {}, "IntersectionDialog"},
        {1, {36}, {}, "OdeDialog"},
        {1, {37}, {}, "LimitDialog"},
        {1, {38}, {}, "SeriesDialog"},
        {2, {3, 10}, {2, 3}, "Function25DDialog"},
        {2, {7}, {}, "PointDialog"},
        {2, {8}, {}, "PointAnimationDialog"},
        {2, {5}, {}, "StripTableDialog"},
        {3, {7}, {}, "PointDialog"},
        {3, {8}, {}, "PointAnimationDialog"},
        {3, {1, 2, 11, 12}, {}, "Function3DDialog"},
        {3, {6}, {}, "SurfaceTableDialog"},
        {3, {21, 22}, {}, "RevolutionDialog"},
        {3, {45}, {}, "ExtrusionDialog"},
        {3, {46}, {}, "DoubleIntegralDialog"},
        {3, {47}, {}, "TripleIntegralDialog"},
        {3, {31}, {}, "VectorDialog"},
        {3, {32}, {}, "VectorOperationDialog"},
        {7, {14}, {}, "ContourPlotDialog"},
        {7, {13}, {}, "ColorMapDialog"},
        {7, {15}, {}, "VectorFieldDialog"},
    };
    return table;
}

const char* editDialogFor(int32_t documentKind, const Graph& graph) {
    // The first row that fits on all three counts wins. Document kind 2 with type 3 and form 3
    // gives "Function25DDialog", while form 1 matches no row and gives nullptr.
    for (const EditDispatchRow& row : editDispatchTable())
        if (row.documentKind == documentKind && among(row.graphTypes, graph.GraphType) &&
            among(row.funForms, graph.FunForm))
            return row.dialog;
    return nullptr;
}

void registerEditDialog(const std::string& dialog, EditDialogOpener opener) {
    // Registering a name again replaces the earlier opener.
    editOpeners()[dialog] = std::move(opener);
}

ListSelection selectedListGraph(int rowCount, int currentRow, bool currentRowChecked) {
    ListSelection selection;
    selection.row = currentRow;
    if (currentRow < 0 || currentRow >= rowCount || !currentRowChecked) return selection;
    selection.rowSelected = true;
    // The row counts as selected even without a document graph behind it, so the caller stays
    // silent instead of asking for a selection.
    if (currentRow >= DocumentGraphs().FunSurfs.Count()) return selection;
    // Row 0 stands for item 1, hence the shift by one.
    const int32_t id = DocumentGraphs().FunSurfs.Item(currentRow + 1)->ID;
    for (const auto& [key, member] : ShownGraphs().FunSurfs)
        if (member->ID == id) {
            selection.graph = member;
            break;
        }
    return selection;
}

void editSelectedGraph(GraphCommandHost& host) {
    if (host.rowCount() == 0) return;
    const int row = host.currentRow();
    // The range is tested first, so the host is not asked about row -1 when nothing is
    // highlighted.
    const bool checked = row >= 0 && row < host.rowCount() && host.isRowChecked(row);
    const ListSelection selection = selectedListGraph(host.rowCount(), row, checked);
    if (!selection.rowSelected) {
        platform::showMessage("请先选择一个函数", "警告", platform::MessageIcon::Warning);
        return;
    }
    RuntimeSettings& settings = runtime();
    settings.EditExistingGraph = true;
    // The selection shares ownership of the graph, which keeps it alive for as long as the dialog
    // is open.
    const std::shared_ptr<Graph>& graph = selection.graph;
    if (!graph) return;
    const char* dialog = editDialogFor(settings.DocumentKind, *graph);
    if (!dialog) return;
    const auto opener = editOpeners().find(dialog);
    if (opener == editOpeners().end()) return;
    opener->second(*graph, row, host);
}

}  // namespace app
