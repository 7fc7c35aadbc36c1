// The graph list `List1`: one check-box row per graph of the document set, in the same order. The
// shown set follows the checked rows; deleting graphs keeps the list and both sets in step.
#include <QListWidget>
#include <algorithm>
#include <string>

#include "app/document_host.h"
#include "app/main_window.h"
#include "app/scene_bridge.h"
#include "document/captions.h"
#include "document/document_file.h"
#include "draw/result_text.h"
#include "model/graph.h"
#include "model/runtime.h"
#include "model/shared_objects.h"

namespace {
// The check state the list last reported for a row, so that text changes are not taken for checks.
constexpr int kLastCheckRole = Qt::UserRole + 1;

bool isTableOrVector(int32_t graphType) {
    return graphType == 4 || graphType == 5 || graphType == 6 || graphType == 31 || graphType == 32;
}
}  // namespace

void MainWindow::addGraphRow(const QString& caption) {
    auto* row = new QListWidgetItem(caption);
    row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    row->setCheckState(Qt::Unchecked);
    row->setData(kLastCheckRole, false);
    List1->addItem(row);
}

void MainWindow::setRowChecked(int row, bool checked) {
    if (QListWidgetItem* item = List1->item(row)) item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void MainWindow::checkAllRows() {
    bool changed = false;
    {
        // One check at a time would compile the whole scene once per row.
        const QSignalBlocker quiet(List1);
        for (int row = 0; row < List1->count(); ++row) {
            QListWidgetItem* item = List1->item(row);
            item->setCheckState(Qt::Checked);
            if (item->data(kLastCheckRole).toBool()) continue;
            item->setData(kLastCheckRole, true);
            changed = true;
        }
    }
    if (changed) runGuarded([this] { List1_ItemCheck(); });
}

bool MainWindow::isRowChecked(int row) const {
    const QListWidgetItem* item = List1->item(row);
    return item != nullptr && item->checkState() == Qt::Checked;
}

int MainWindow::highlightedRow() const {
    const QListWidgetItem* item = List1->currentItem();
    return item != nullptr && item->isSelected() ? List1->row(item) : -1;
}

void MainWindow::highlightRowAt(QPoint position) {
    if (QListWidgetItem* item = List1->itemAt(position)) {
        List1->setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
    } else {
        List1->clearSelection();
        List1->setCurrentItem(nullptr);
    }
}

void MainWindow::listItemChanged(QListWidgetItem* item) {
    const bool checked = item->checkState() == Qt::Checked;
    if (item->data(kLastCheckRole).toBool() == checked) return;
    item->setData(kLastCheckRole, checked);
    // Which graphs are checked is part of the document the user sees, and rows are checked when
    // graphs are added or pasted.
    DocumentChanged = true;
    runGuarded([this] { List1_ItemCheck(); });
}

bool MainWindow::hasUnsavedGraphs() const {
    return DocumentChanged && DocumentGraphs().FunSurfs.Count() > 0;
}

void MainWindow::runNotingChanges(const std::function<void()>& command) {
    const std::string before = document::buildDocumentText(app::programDocumentState());
    const auto noteChange = [&] {
        if (document::buildDocumentText(app::programDocumentState()) != before) DocumentChanged = true;
    };
    try {
        command();
    } catch (...) {
        // An error may come after the change.
        noteChange();
        throw;
    }
    noteChange();
}

void MainWindow::restoreAfterError(const std::vector<const Graph*>& documentBefore) {
    GraphSet& document = DocumentGraphs();
    GraphSet& shown = ShownGraphs();
    const QSignalBlocker quiet(List1);
    bool changed = false;
    // New graphs are appended, so their rows (if they got one) are the rows at their positions.
    for (int32_t i = document.FunSurfs.Count(); i >= 1; --i) {
        const std::shared_ptr<Graph> graph = document.FunSurfs.Item(i);
        if (std::find(documentBefore.begin(), documentBefore.end(), graph.get()) != documentBefore.end())
            continue;
        const std::string key = std::to_string(graph->ID);
        if (shown.FunSurfs.Contains(key) && shown.FunSurfs.Item(key) == graph) shown.FunSurfs.Remove(key);
        document.FunSurfs.Remove(i);
        if (i - 1 < List1->count()) delete List1->takeItem(i - 1);
        changed = true;
    }
    // The shown set holds members of the document set only.
    for (int32_t i = shown.FunSurfs.Count(); i >= 1; --i) {
        const std::shared_ptr<Graph> graph = shown.FunSurfs.Item(i);
        const std::string key = std::to_string(graph->ID);
        if (!document.FunSurfs.Contains(key) || document.FunSurfs.Item(key) != graph) {
            shown.FunSurfs.Remove(i);
            changed = true;
        }
    }
    // One row per graph, checked exactly when the graph is shown.
    while (List1->count() > document.FunSurfs.Count()) delete List1->takeItem(List1->count() - 1);
    for (int32_t i = List1->count() + 1; i <= document.FunSurfs.Count(); ++i) {
        const Graph& graph = *document.FunSurfs.Item(i);
        addGraphRow(QString::fromStdString(
            document::graphCaption(graph, runtime().DocumentKind, document::CaptionSource::DocumentFile)));
    }
    for (int row = 0; row < List1->count(); ++row) {
        const bool isShown = IsGraphShown(document.FunSurfs.Item(row + 1)->ID);
        QListWidgetItem* item = List1->item(row);
        item->setCheckState(isShown ? Qt::Checked : Qt::Unchecked);
        item->setData(kLastCheckRole, isShown);
    }
    // The picture follows the smaller set. A compile that fails again leaves the empty picture
    // and is not reported twice.
    if (changed) {
        try {
            app::recompileScene(*this);
        } catch (...) {
        }
    } else {
        app::redrawScene(*this);
    }
}

bool MainWindow::IsGraphShown(int32_t id) const {
    for (const auto& [key, graph] : ShownGraphs().FunSurfs) {
        if (graph->ID == id) return true;
    }
    return false;
}

void MainWindow::List1_ItemCheck() {
    GraphSet& document = DocumentGraphs();
    GraphSet& shown = ShownGraphs();
    // Reconcile the whole list: nested calls (a compile lets events run) leave the sets right too.
    const int32_t count = document.FunSurfs.Count();
    for (int32_t i = 1; i <= count && i <= List1->count(); ++i) {
        const std::shared_ptr<Graph> graph = document.FunSurfs.Item(i);
        const bool checked = isRowChecked(i - 1);
        const std::string key = std::to_string(graph->ID);
        if (!checked && IsGraphShown(graph->ID)) {
            if (shown.FunSurfs.Contains(key)) shown.FunSurfs.Remove(key);
        } else if (checked && !IsGraphShown(graph->ID)) {
            if (!shown.FunSurfs.Contains(key)) shown.FunSurfs.Add(graph, key);
            const std::shared_ptr<Graph> last = shown.FunSurfs.Item(shown.FunSurfs.Count());
            try {
                if (!isTableOrVector(last->GraphType)) app::sampleGraph(*last);
            } catch (...) {
                // A graph that could not be sampled is not shown; the guard unchecks its row.
                if (shown.FunSurfs.Contains(key)) shown.FunSurfs.Remove(key);
                throw;
            }
        }
    }
    // An animated graph among the shown ones brings the player; only File > New takes it away.
    if (shown.Animation()) enablePlayerCommands(true);
    app::recompileScene(*this);
}

void MainWindow::DeleteGraph(int position) {
    GraphSet& document = DocumentGraphs();
    if (document.FunSurfs.Count() == 0) return;
    if (position < 1 || position > document.FunSurfs.Count()) return;
    const std::shared_ptr<Graph> graph = document.FunSurfs.Item(position);
    const std::string key = std::to_string(graph->ID);
    GraphSet& shown = ShownGraphs();
    for (const auto& [memberKey, member] : shown.FunSurfs) {
        if (member->ID == graph->ID) {
            if (shown.FunSurfs.Contains(key)) shown.FunSurfs.Remove(key);
            break;
        }
    }
    if (document.FunSurfs.Contains(key)) {
        document.FunSurfs.Remove(key);
    } else {
        document.FunSurfs.Remove(position);
    }
    delete List1->takeItem(position - 1);
    DocumentChanged = true;
    // The result box may still hold the deleted graph's lines: no drawing of it replaces them when
    // no other graph is drawn.
    ResultBox().forgetGraph(graph->ID);
    app::recompileScene(*this);
}

void MainWindow::DeleteAllGraphs() {
    GraphSet& shown = ShownGraphs();
    for (int32_t i = shown.FunSurfs.Count(); i >= 1; --i) shown.FunSurfs.Remove(i);
    GraphSet& document = DocumentGraphs();
    for (int32_t i = document.FunSurfs.Count(); i >= 1; --i) {
        ResultBox().forgetGraph(document.FunSurfs.Item(i)->ID);
        document.FunSurfs.Remove(i);
    }
    {
        // Clearing the rows is not a change of checks.
        const QSignalBlocker quiet(List1);
        List1->clear();
    }
    runtime().GraphIDCounter = 0;
    DocumentChanged = true;
    app::recompileScene(*this);
}

void MainWindow::mnuEditDelete_Click() {
    const int highlighted = highlightedRow();
    if (highlighted < 0) return;
    DeleteGraph(highlighted + 1);
}
