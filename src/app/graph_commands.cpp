#include "app/graph_commands.h"

#include <algorithm>
#include <limits>
#include <map>

#include "dialogs/function_2d_dialog.h"
#include "document/captions.h"
#include "model/graph.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/messages.h"

namespace app {

namespace {

// Tables, vectors and vector operations hold their data as given: nothing to sample.
bool isSampled(int32_t graphType) {
    return graphType != 4 && graphType != 5 && graphType != 6 && graphType != 31 && graphType != 32;
}

bool among(const std::vector<int32_t>& values, int32_t value) {
    return values.empty() || std::find(values.begin(), values.end(), value) != values.end();
}

// The 2D function dialog opened by the edit command: filled from the graph, applied on OK.
void editFunction2D(Cls9& graph, int row, GraphCommandHost& host) {
    frmF5 dialog(host.dialogOwner());
    dialog.model.fill(graph, runtime().AnimationFrameCount);
    dialog.showModel();
    if (!host.runDialog(dialog)) return;
    dialog.model.apply(graph);
    finishEditedGraph(graph, row, function2DRowText(graph, graph.CoordType == 2), host);
}

std::map<std::string, EditDialogOpener>& editOpeners() {
    static std::map<std::string, EditDialogOpener> openers = {{"frmF5", editFunction2D}};
    return openers;
}

}  // namespace

std::string function2DRowText(const Cls9& g, bool polarCommand) {
    const bool animated = g.GraphType == 9;
    const std::string curve = animated ? "二维曲线动画  " : "二维曲线  ";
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
    if (runtime().GraphIDCounter < std::numeric_limits<int32_t>::max()) return true;
    platform::showMessage("图形数目已达上限。", "错误", platform::MessageIcon::Error);
    return false;
}

bool addNewGraph(const std::shared_ptr<Cls9>& graph, GraphCommandHost& host) {
    if (!graphIDLeft()) return false;
    RuntimeSettings& settings = runtime();
    settings.GraphIDCounter += 1;
    graph->ID = settings.GraphIDCounter;
    const std::string key = std::to_string(graph->ID);
    DocumentGraphs().FunSurfs.Add(graph, key);
    ShownGraphs().FunSurfs.Add(graph, key);
    if (isSampled(graph->GraphType)) host.sampleGraph(*graph);
    return true;
}

void finishEditedGraph(Cls9& graph, int row, const std::string& rowText, GraphCommandHost& host) {
    if (isSampled(graph.GraphType)) host.sampleGraph(graph);
    if (row >= 0 && row < host.rowCount()) host.setRowText(row, rowText);
    host.recompileAndDisplay();
    host.refresh();
}

void finishCreation(int32_t countBefore, float roll, float pitch, float yaw,
                    const std::function<std::string(const Cls9&)>& rowText, GraphCommandHost& host,
                    CreationSampling sampling) {
    if (DocumentGraphs().FunSurfs.Count() <= countBefore) return;
    Cls8& shown = ShownGraphs();
    shown.RotRoll = roll;
    shown.RotPitch = pitch;
    shown.RotYaw = yaw;
    const int32_t m = shown.FunSurfs.Count();
    if (m == 0) return;
    // Hold the graph: sampling shows messages, and nothing may pull it from under us meanwhile.
    const std::shared_ptr<Cls9> newest = shown.FunSurfs.Item(m);
    // The sampler has reported any failure itself; the row is added all the same.
    if (sampling == CreationSampling::SampleAgain) host.sampleGraph(*newest);
    host.addRow(rowText(*newest));
    host.checkRow(DocumentGraphs().FunSurfs.Count() - 1);
}

void drawFunction2D(dialogs::Function2DCaller caller, GraphCommandHost& host) {
    RuntimeSettings& settings = runtime();
    settings.EditExistingGraph = false;
    const int32_t countBefore = DocumentGraphs().FunSurfs.Count();
    {
        frmF5 dialog(host.dialogOwner());
        dialog.model.prepare(caller, settings.AnimationFrameCount);
        dialog.showModel();
        if (host.runDialog(dialog)) {
            auto graph = std::make_shared<Cls9>();
            dialog.model.apply(*graph);
            addNewGraph(graph, host);
            host.refresh();
        }
    }
    const bool polar =
        caller == dialogs::Function2DCaller::Polar || caller == dialogs::Function2DCaller::AnimationPolar;
    finishCreation(
        countBefore, 0, 0, 0, [polar](const Cls9& g) { return function2DRowText(g, polar); }, host);
}

const std::vector<EditDispatchRow>& editDispatchTable() {
    static const std::vector<EditDispatchRow> table = {
        {1, {0, 9}, {1, 2, 3, 4}, "frmF5"},
        {1, {7}, {}, "frmF16"},
        {1, {8}, {}, "frmF17"},
        {1, {4}, {}, "frmF11"},
        {1, {23}, {}, "frmF26"},
        {1, {20}, {}, "frmF25"},
        {1, {36}, {}, "frmF29"},
        {1, {37}, {}, "frmF30"},
        {1, {38}, {}, "frmF31"},
        {2, {3, 10}, {2, 3}, "frmF4"},
        {2, {7}, {}, "frmF16"},
        {2, {8}, {}, "frmF17"},
        {2, {5}, {}, "frmF10"},
        {3, {7}, {}, "frmF16"},
        {3, {8}, {}, "frmF17"},
        {3, {1, 2, 11, 12}, {}, "frmF6"},
        {3, {6}, {}, "frmF12"},
        {3, {21, 22}, {}, "frmF24"},
        {3, {45}, {}, "frmF32"},
        {3, {46}, {}, "frmF33"},
        {3, {47}, {}, "frmF34"},
        {3, {31}, {}, "frmF27"},
        {3, {32}, {}, "frmF28"},
        {7, {14}, {}, "frmF18"},
        {7, {13}, {}, "frmF22"},
        {7, {15}, {}, "frmF21"},
    };
    return table;
}

const char* editDialogFor(int32_t documentKind, const Cls9& graph) {
    for (const EditDispatchRow& row : editDispatchTable())
        if (row.documentKind == documentKind && among(row.graphTypes, graph.GraphType) &&
            among(row.funForms, graph.FunForm))
            return row.dialog;
    return nullptr;
}

void registerEditDialog(const std::string& dialog, EditDialogOpener opener) {
    editOpeners()[dialog] = std::move(opener);
}

ListSelection selectedListGraph(int rowCount, int currentRow, bool currentRowChecked) {
    ListSelection selection;
    selection.row = currentRow;
    if (currentRow < 0 || currentRow >= rowCount || !currentRowChecked) return selection;
    selection.rowSelected = true;
    if (currentRow >= DocumentGraphs().FunSurfs.Count()) return selection;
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
    const bool checked = row >= 0 && row < host.rowCount() && host.isRowChecked(row);
    const ListSelection selection = selectedListGraph(host.rowCount(), row, checked);
    if (!selection.rowSelected) {
        platform::showMessage("请先选择一个函数", "警告", platform::MessageIcon::Warning);
        return;
    }
    RuntimeSettings& settings = runtime();
    settings.EditExistingGraph = true;
    const std::shared_ptr<Cls9>& graph = selection.graph;
    if (!graph) return;
    const char* dialog = editDialogFor(settings.DocumentKind, *graph);
    if (!dialog) return;
    const auto opener = editOpeners().find(dialog);
    if (opener == editOpeners().end()) return;
    opener->second(*graph, row, host);
}

}  // namespace app
