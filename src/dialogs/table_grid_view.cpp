/*
 * Puts a Qt table model and view over a TableGrid and adds spreadsheet keys and a clipboard menu.
 * Typed text goes from the cell editor through setData into the grid; cut, paste and delete change
 * the grid directly and then let the model announce it. Enter ends in enterPressed, whether the
 * delegate catches it in an open editor or the view gets it, and that commits the text and moves
 * down. moveCursor proposes the cell for Tab and currentChanged confirms the arrival, which is how
 * Enter knows the column where a run of Tab moves began.
 */
#include "dialogs/table_grid_view.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <algorithm>
#include <functional>

#include "dialogs/model_dialog.h"

namespace dialogs {

namespace {

bool isEnter(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// The editor of a cell as the standard one, except Enter: the standard editor keeps its cell
// current, so that the next value typed replaced the one just entered. Here Enter is handed to the
// view, which keeps the text and goes down a row.
class CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(std::function<void(QWidget*)> enter, QObject* parent)
        : QStyledItemDelegate(parent), enter_(std::move(enter)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* editor = qobject_cast<QWidget*>(watched);
        if (editor && event->type() == QEvent::KeyPress && isEnter(static_cast<QKeyEvent*>(event))) {
            runGuarded([&] { enter_(editor); });
            // True ends the event here, so the base delegate does not handle the same Enter a
            // second time.
            return true;
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }

private:
    std::function<void(QWidget*)> enter_;
};

}  // namespace

// Cells have no children. Without the 0 for a valid parent, Qt would take each cell for the parent
// of another whole grid.
int TableGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : grid_->rowCount();
}

int TableGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : grid_->columnCount();
}

QVariant TableGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const bool fixed = index.row() == 0 || index.column() == 0;
    switch (role) {
        case Qt::DisplayRole:
        // The editor starts from the text on display, so committing it untouched gives setText
        // equal text and the cell's exact value survives.
        case Qt::EditRole: return QString::fromStdString(grid_->text(index.row(), index.column()));
        case Qt::BackgroundRole:
            if (fixed) return QColor(224, 224, 224);
            return {};
        case Qt::TextAlignmentRole:
            if (fixed) return int(Qt::AlignCenter);
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        default: return {};
    }
}

// Repeats the rule of flags(), because setData can also be called without an editor, and the
// header and labels must hold then too.
bool TableGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole || index.row() == 0 || index.column() == 0) return false;
    grid_->setText(index.row(), index.column(), value.toString().toStdString());
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags TableGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.row() > 0 && index.column() > 0) flags |= Qt::ItemIsEditable;
    return flags;
}

// The grid has already changed when this runs, so nothing stands between the two calls. A reset
// makes the view drop its selection and current cell, which a changed number of rows requires.
void TableGridModel::refresh() {
    beginResetModel();
    endResetModel();
}

// Announces the whole grid instead of the touched rectangle. The shape must be unchanged; in
// return the selection and the current cell stay, unlike after refresh().
void TableGridModel::cellsChanged() {
    if (grid_->rowCount() == 0) return;
    emit dataChanged(index(0, 0), index(grid_->rowCount() - 1, grid_->columnCount() - 1));
}

TableGridView::TableGridView(TableGrid* grid, QWidget* parent)
    : QTableView(parent), grid_(grid), model_(new TableGridModel(grid, this)) {
    setObjectName("fgdGrid");
    setModel(model_);
    // A view takes no ownership of its delegate, so the parent argument is what gets it deleted.
    setItemDelegate(new CellDelegate([this](QWidget* editor) { enterPressed(editor); }, this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    setShowGrid(true);
    setGridStyle(Qt::SolidLine);
    // Packed colour 12632256 is RGB 192, 192, 192.
    setStyleSheet("QTableView { gridline-color: rgb(192, 192, 192); }");
    // Keeps a selection to one block, which a single CellRange can describe.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    // Widths have to wait for setModel above: before it the header has no sections to size.
    setColumnWidth(0, 64);
    for (int c = 1; c < grid->columnCount(); ++c) setColumnWidth(c, 96);

    mnuEdit = new QMenu("Edit", this);
    mnuEdit->setObjectName("mnuEdit");
    mnuCut = mnuEdit->addAction("Cut");
    mnuCut->setObjectName("mnuCut");
    mnuCopy = mnuEdit->addAction("Copy");
    mnuCopy->setObjectName("mnuCopy");
    mnuPaste = mnuEdit->addAction("Paste");
    mnuPaste->setObjectName("mnuPaste");
    mnuDelete = mnuEdit->addAction("Delete");
    mnuDelete->setObjectName("mnuDelete");
    connect(mnuCut, &QAction::triggered, this, &TableGridView::cutCells);
    connect(mnuCopy, &QAction::triggered, this, &TableGridView::copyCells);
    connect(mnuPaste, &QAction::triggered, this, &TableGridView::pasteCells);
    connect(mnuDelete, &QAction::triggered, this, &TableGridView::deleteCells);
}

CellRange TableGridView::selectedRange() const {
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.isEmpty()) {
        const QModelIndex current = currentIndex();
        if (!current.isValid()) return CellRange{-1, -1, -1, -1};
        return CellRange{current.row(), current.column(), current.row(), current.column()};
    }
    // The list has no promised order, so the bounds grow from whichever cell comes first: (4, 2)
    // and (2, 1) give top 2, left 1, bottom 4, right 2.
    CellRange r{selected.front().row(), selected.front().column(), selected.front().row(),
                selected.front().column()};
    for (const QModelIndex& index : selected) {
        r.top = std::min(r.top, index.row());
        r.bottom = std::max(r.bottom, index.row());
        r.left = std::min(r.left, index.column());
        r.right = std::max(r.right, index.column());
    }
    return r;
}

// Header and label cells inside the selection are copied as well; clearing and pasting are what
// leave them out.
void TableGridView::copyCells() {
    const CellRange r = selectedRange();
    if (r.top < 0) return;
    QGuiApplication::clipboard()->setText(QString::fromStdString(grid_->copyText(r)));
}

void TableGridView::cutCells() {
    const CellRange r = selectedRange();
    if (r.top < 0) return;
    // The copy has to come before the clear, which would leave empty texts to put on the
    // clipboard.
    copyCells();
    grid_->clear(r);
    model_->cellsChanged();
}

void TableGridView::pasteCells() {
    const CellRange r = selectedRange();
    if (r.top < 0) return;
    // Just the top left corner of the selection counts. The pasted block may reach past the
    // selection, up to the edge of the grid.
    grid_->paste(r.top, r.left, QGuiApplication::clipboard()->text().toStdString());
    model_->cellsChanged();
}

void TableGridView::deleteCells() {
    const CellRange r = selectedRange();
    if (r.top < 0) return;
    grid_->clear(r);
    model_->cellsChanged();
}

// Answers where Tab would go without moving there. With 3 columns and rows 0 to 4, Tab from (4, 2)
// gives (1, 1), and Shift+Tab from (1, 1) gives (4, 2).
QModelIndex TableGridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    if (action != MoveNext && action != MovePrevious) return QTableView::moveCursor(action, modifiers);
    const int rows = model_->rowCount(), columns = model_->columnCount();
    if (rows < 2 || columns < 2) return {};
    const QModelIndex current = currentIndex();
    // A current cell in the header counts as row 1, so Tab from (0, 1) gives (1, 2). Without a
    // current cell, column 0 makes the first Tab land on (1, 1).
    int row = current.isValid() ? std::max(current.row(), 1) : 1;
    int column = current.isValid() ? current.column() : 0;
    if (action == MoveNext) {
        // Past the last value of a row: the first value of the next row, after the last row the
        // first row again.
        if (++column >= columns || column < 1) {
            column = 1;
            if (current.isValid() && current.column() >= columns - 1) row = row + 1 >= rows ? 1 : row + 1;
        }
    } else if (--column < 1) {
        column = columns - 1;
        row = row - 1 < 1 ? rows - 1 : row - 1;
    }
    const QModelIndex target = model_->index(row, column);
    tabTarget_ = target;
    const int startColumn = current.isValid() ? std::max(current.column(), 1) : 1;
    // A run under way keeps its first column; a new one takes the column being left, with the
    // label column counted as 1.
    tabTargetRunColumn_ = tabRunColumn_ >= 1 ? tabRunColumn_ : startColumn;
    return target;
}

void TableGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // Any other way to a cell (a click, an arrow key, Enter) ends the run of Tab moves.
    tabRunColumn_ = tabTarget_.isValid() && current == tabTarget_ ? tabTargetRunColumn_ : 0;
    // The target serves for one arrival. Left set, a later click on that cell would pass for a Tab
    // move.
    tabTarget_ = QPersistentModelIndex();
}

void TableGridView::goToCell(int row, int column) {
    const QModelIndex cell = model_->index(row, column);
    if (!cell.isValid()) return;
    setCurrentIndex(cell);
    scrollTo(cell);
}

// After Tab from (3, 1) to (3, 2) the run column is 1, so Enter gives (4, 1); after a click on (3,
// 2) it is 0 and Enter gives (4, 2).
QModelIndex TableGridView::cellBelow() const {
    const int rows = model_->rowCount(), columns = model_->columnCount();
    if (rows < 2 || columns < 2) return {};
    const QModelIndex current = currentIndex();
    if (!current.isValid()) return model_->index(1, 1);
    const int row = current.row() + 1 < rows ? current.row() + 1 : 1;
    const int column =
        tabRunColumn_ >= 1 && tabRunColumn_ < columns ? tabRunColumn_ : std::max(current.column(), 1);
    return model_->index(row, column);
}

void TableGridView::enterPressed(QWidget* editor) {
    if (editor) {
        // The view takes the focus back from a closed editor only when the dialog is the active
        // window; otherwise hiding the editor hands the dialog's focus to its next control, and
        // the next key typed would go there. The grid keeps it either way.
        const bool editorHeldFocus = window()->focusWidget() == editor;
        // Closing an editor does not write its text, so the commit comes first. NoHint then leaves
        // the move to the code below.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
        if (editorHeldFocus) setFocus();
    }
    // The cell is worked out before the move, because setCurrentIndex runs currentChanged, which
    // can set tabRunColumn_ back to 0.
    const QModelIndex below = cellBelow();
    if (below.isValid()) setCurrentIndex(below);
}

void TableGridView::keyPressEvent(QKeyEvent* event) {
    if (isEnter(event)) {
        // Taken here, Enter does not go on to the dialog, where it would press OK.
        event->accept();
        // If the key reaches the view while a cell is being edited, the cell's widget is passed
        // on, so the typed text is still committed.
        runGuarded([this] { enterPressed(state() == EditingState ? indexWidget(currentIndex()) : nullptr); });
        return;
    }
    QTableView::keyPressEvent(event);
}

void TableGridView::mousePressEvent(QMouseEvent* event) {
    // popup() returns at once; a chosen action runs later through the connections made in the
    // constructor.
    if (event->button() == Qt::RightButton) {
        // The menu acts on the selection as it stands; a right press does not change it.
        mnuEdit->popup(event->globalPosition().toPoint());
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

}  // namespace dialogs
