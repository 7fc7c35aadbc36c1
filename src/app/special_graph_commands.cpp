/*
 * Runs the creation and the editing of many graph families through two routines driven by two
 * tables. A command row names its dialog, and that name leads to a DialogBinding, which hides the
 * concrete dialog class behind functions taking QDialog. drawSpecialGraph() prepares an empty
 * dialog and applies it to a new graph, while editSpecialGraph() fills the dialog from an existing
 * graph and writes back to it. registerSpecialEditDialogs() has to run before the edit command can
 * reach these dialogs by name.
 */
#include "app/special_graph_commands.h"

#include <QDialog>
#include <map>
#include <string>

#include "dialogs/curve_plot_dialogs.h"
#include "dialogs/integral_dialogs.h"
#include "dialogs/ode_limit_series_dialogs.h"
#include "dialogs/point_dialogs.h"
#include "dialogs/revolution_dialogs.h"
#include "dialogs/special_plot_dialogs.h"
#include "dialogs/table_dialogs.h"
#include "dialogs/vector_dialogs.h"
#include "model/graph.h"
#include "model/runtime.h"
#include "model/shared_objects.h"

namespace app {

namespace {

// A binding for the dialog class D: the generic routines see QDialog, the steps see D.
template <typename D>
DialogBinding bindDialog(void (*prepare)(D&, const char* caption, int32_t kind),
                         void (*fill)(D&, const Graph&, int32_t kind), void (*apply)(D&, Graph&),
                         RowRule editRow) {
    // The casts below are unchecked. They hold because create makes a D and the other steps of the
    // same binding are meant for that object only; passing a dialog made by another binding would
    // be undefined behaviour. D needs a constructor taking the owner, and a showModel().
    DialogBinding b;
    b.create = [](QWidget* owner) -> std::unique_ptr<QDialog> { return std::make_unique<D>(owner); };
    b.prepareNew = [prepare](QDialog& d, const char* caption, int32_t kind) {
        auto& dialog = static_cast<D&>(d);
        prepare(dialog, caption, kind);
        // Comes after prepare, which changes only the model; showing it earlier would leave the
        // widgets with the values from before.
        dialog.showModel();
    };
    b.fill = [fill](QDialog& d, const Graph& g, int32_t kind) {
        auto& dialog = static_cast<D&>(d);
        fill(dialog, g, kind);
        dialog.showModel();
    };
    b.apply = [apply](QDialog& d, Graph& g) { apply(static_cast<D&>(d), g); };
    b.editRow = editRow;
    return b;
}

// The steps most dialogs share: a caption the command sets, the model's own fill and apply.
template <typename D>
void setCaption(D& d, const char* caption, int32_t) {
    // With a null caption the model keeps the one it was constructed with.
    if (caption) d.model.caption = caption;
}
template <typename D>
void fillModel(D& d, const Graph& g, int32_t) {
    d.model.fill(g);
}
template <typename D>
void applyModel(D& d, Graph& g) {
    d.model.apply(g);
}

template <typename D>
DialogBinding plainBinding(RowRule editRow) {
    return bindDialog<D>(setCaption<D>, fillModel<D>, applyModel<D>, editRow);
}

template <typename D>
DialogBinding pointBinding(RowRule editRow) {
    // The lambdas convert to the plain function pointers bindDialog() takes because D is given
    // explicitly; it could not be deduced from them. AnimationFrameCount is read inside them, so
    // each opening uses the current count and not the one from when the table was built. The
    // caption is ignored here.
    return bindDialog<D>(
        [](D& d, const char*, int32_t kind) { d.model.prepare(kind, runtime().AnimationFrameCount); },
        [](D& d, const Graph& g, int32_t kind) { d.model.fill(g, kind, runtime().AnimationFrameCount); },
        applyModel<D>, editRow);
}

// The step and stem commands share their dialog and differ in its caption; each opens with its own
// plot shown, so that OK with a formula draws what the menu item names.
void prepareStepStem(StepStemDialog& d, const char* caption, int32_t kind) {
    // The caption doubles as the selector of the plot, so the two texts compared below must equal
    // those in specialCommandTable() exactly. For mnuDrawHcg, showStep becomes false and showStem
    // true; a null or different caption turns both off. Editing goes through fillModel() instead
    // and does not come here.
    setCaption(d, caption, kind);
    const std::string named = caption ? caption : "";
    d.model.showStep = named == "阶梯图属性";
    d.model.showStem = named == "火柴杆图属性";
}

// A table graph's row follows its own type, so that an edit keeps the row of its family.
std::string tableRowText(const Graph& g, int32_t kind) {
    // The graph's type decides, not the dialog that was opened: a graph of type 6 edited through
    // any of the three table dialogs gets the 3D row. Types other than 5 and 6 fall to the 2D
    // rule.
    switch (g.GraphType) {
        case 5: return table25DRowText(g, kind);
        case 6: return table3DRowText(g, kind);
        default: return table2DRowText(g, kind);
    }
}

// The keys are the names that command rows and the edit command use, so renaming one means
// changing its users too. The row rule given here serves edits only; new graphs take theirs from
// the command row. PointAnimationDialog has no command row and is bound for editing.
const std::map<std::string, DialogBinding>& bindings() {
    static const std::map<std::string, DialogBinding> table = {
        {"StripTableDialog", plainBinding<StripTableDialog>(tableRowText)},
        {"TableDialog", plainBinding<TableDialog>(tableRowText)},
        {"SurfaceTableDialog", plainBinding<SurfaceTableDialog>(tableRowText)},
        {"PointDialog", pointBinding<PointDialog>(pointRowText)},
        {"PointAnimationDialog", pointBinding<PointAnimationDialog>(pointAnimationRowText)},
        {"ContourPlotDialog", plainBinding<ContourPlotDialog>(contourRowText)},
        {"VectorFieldDialog", plainBinding<VectorFieldDialog>(vectorFieldRowText)},
        {"ColorMapDialog", plainBinding<ColorMapDialog>(colorMapRowText)},
        {"RevolutionDialog", plainBinding<RevolutionDialog>(revolutionRowText)},
        {"IntersectionDialog", plainBinding<IntersectionDialog>(intersectionRowText)},
        {"StepStemDialog", bindDialog<StepStemDialog>(prepareStepStem, fillModel<StepStemDialog>,
                                                      applyModel<StepStemDialog>, stepStemEditRowText)},
        {"VectorDialog", plainBinding<VectorDialog>(vectorRowText)},
        {"VectorOperationDialog", plainBinding<VectorOperationDialog>(vectorOperationRowText)},
        {"OdeDialog", plainBinding<OdeDialog>(odeRowText)},
        {"LimitDialog", plainBinding<LimitDialog>(limitRowText)},
        {"SeriesDialog", plainBinding<SeriesDialog>(seriesRowText)},
        {"ExtrusionDialog", plainBinding<ExtrusionDialog>(extrusionRowText)},
        {"DoubleIntegralDialog", plainBinding<DoubleIntegralDialog>(doubleIntegralRowText)},
        {"TripleIntegralDialog", plainBinding<TripleIntegralDialog>(tripleIntegralRowText)},
    };
    return table;
}

constexpr auto Plane = CreationView::Plane;
constexpr auto Space = CreationView::Space;

}  // namespace

// Each dialog name must be a key of bindings(), or the command ends without opening anything. Two
// commands may share a dialog, as mnuDrawStep and mnuDrawHcg do, and then differ in caption and
// row rule.
const std::vector<SpecialCommand>& specialCommandTable() {
    static const std::vector<SpecialCommand> table = {
        {"mnuDrawPoint", "PointDialog", nullptr, CreationView::ByKind, false, pointRowText},
        {"mnuDrawTab2D", "TableDialog", nullptr, Plane, false, table2DRowText},
        {"mnuDrawTab25D", "StripTableDialog", nullptr, Space, false, table25DRowText},
        {"mnuDrawTab3D", "SurfaceTableDialog", nullptr, Space, false, table3DRowText},
        {"mnuDrawStep", "StepStemDialog", "阶梯图属性", Plane, false, stepRowText},
        {"mnuDrawHcg", "StepStemDialog", "火柴杆图属性", Plane, false, stemRowText},
        {"mnuDrawDblInt", "DoubleIntegralDialog", nullptr, Space, false, doubleIntegralRowText},
        {"mnuDrawTriInt", "TripleIntegralDialog", nullptr, Space, false, tripleIntegralRowText},
        {"mnuDrawColor", "ColorMapDialog", nullptr, Plane, true, colorMapRowText},
        {"mnuDrawCon", "ContourPlotDialog", nullptr, Plane, true, contourRowText},
        {"mnuDrawVector", "VectorFieldDialog", nullptr, Plane, true, vectorFieldRowText},
        {"mnuDrawIP", "IntersectionDialog", "曲线相交", Plane, false, intersectionRowText},
        {"mnuDrawRV", "RevolutionDialog", "旋转曲面", Space, false, revolutionRowText},
        {"mnuDrawExtruded", "ExtrusionDialog", "拉伸曲面", Space, false, extrusionRowText},
        {"mnuDrawVecGraph", "VectorDialog", nullptr, Space, false, vectorRowText},
        {"mnuDrawVecOp", "VectorOperationDialog", nullptr, Space, false, vectorOperationRowText},
        {"mnuDrawLimit", "LimitDialog", nullptr, Plane, false, limitRowText},
        {"mnuDrawSeries", "SeriesDialog", nullptr, Plane, false, seriesRowText},
        {"mnuDrawODE", "OdeDialog", nullptr, Plane, false, odeRowText},
    };
    return table;
}

// The pointer refers to the static table and stays valid, so callers may keep it.
const SpecialCommand* specialCommand(const std::string& command) {
    for (const SpecialCommand& c : specialCommandTable())
        if (command == c.command) return &c;
    return nullptr;
}

const DialogBinding* dialogBinding(const std::string& dialog) {
    const auto found = bindings().find(dialog);
    return found == bindings().end() ? nullptr : &found->second;
}

void drawSpecialGraph(const SpecialCommand& command, GraphCommandHost& host) {
    RuntimeSettings& settings = runtime();
    settings.EditExistingGraph = false;
    // Counted before the dialog runs, so that a graph added below shows as a higher count in
    // finishCreation().
    const int32_t countBefore = DocumentGraphs().FunSurfs.Count();
    const int32_t kind = settings.DocumentKind;
    const DialogBinding* binding = dialogBinding(command.dialog);
    if (!binding) return;
    {
        // The inner block destroys the dialog before finishCreation() turns the view and handles
        // the row.
        std::unique_ptr<QDialog> dialog = binding->create(host.dialogOwner());
        binding->prepareNew(*dialog, command.caption, kind);
        // On cancel no graph is made, yet control still goes on to finishCreation(), which is told
        // of the outcome only through countBefore.
        if (host.runDialog(*dialog)) {
            auto graph = std::make_shared<Graph>();
            binding->apply(*dialog, *graph);
            addNewGraph(graph, host);
            host.refresh();
        }
    }
    // For mnuDrawPoint, whose view is ByKind, kind 3 gives the angles 0, -30, 45 and any other
    // kind gives 0, 0, 0.
    const bool space = command.view == Space || (command.view == CreationView::ByKind && kind == 3);
    const RowRule row = command.row;
    finishCreation(
        countBefore, 0, space ? -30.0f : 0.0f, space ? 45.0f : 0.0f,
        [row, kind](const Graph& g) { return row(g, kind); }, host,
        command.sampleAgain ? CreationSampling::SampleAgain : CreationSampling::Once);
}

void editSpecialGraph(const std::string& dialogName, Graph& graph, int row, GraphCommandHost& host) {
    const DialogBinding* binding = dialogBinding(dialogName);
    if (!binding) return;
    const int32_t kind = runtime().DocumentKind;
    std::unique_ptr<QDialog> dialog = binding->create(host.dialogOwner());
    binding->fill(*dialog, graph, kind);
    // Leaving here on cancel keeps the graph as it was, because fill only reads it.
    if (!host.runDialog(*dialog)) return;
    binding->apply(*dialog, graph);
    // The row text is computed after apply, so it describes the new values, and before
    // finishEditedGraph() starts its own work on the graph.
    finishEditedGraph(graph, row, binding->editRow(graph, kind), host);
}

void registerSpecialEditDialogs() {
    for (const auto& [name, binding] : bindings()) {
        // Each opener keeps its own copy of the name and looks the binding up again when an edit
        // runs.
        const std::string dialog = name;
        registerEditDialog(dialog, [dialog](Graph& graph, int row, GraphCommandHost& host) {
            editSpecialGraph(dialog, graph, row, host);
        });
    }
}

}  // namespace app
