#pragma once
// The widget of the table dialogs' point grid `fgdGrid`: a table view over a TableGrid (the grid
// stays the one copy of the texts), grid lines light grey (packed colour 12632256), the header row
// and the label column read-only. Tab walks the value cells row by row; Enter keeps what was typed
// and goes down a row, as in a spreadsheet. A right press opens the popup menu `mnuEdit` with "Cut",
// "Copy", "Paste" and "Delete", which act on the selected rectangle and the desktop's clipboard.

#include <QAbstractTableModel>
#include <QTableView>

#include "dialogs/table_grid.h"

class QAction;
class QMenu;

namespace dialogs {

/// Qt's view of a TableGrid. Call refresh() after the grid was changed behind the model's back
/// (reset, fill, import); edits through the view write into the grid directly.
class TableGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TableGridModel(TableGrid* grid, QObject* parent = nullptr)
        : QAbstractTableModel(parent), grid_(grid) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    /// The grid changed as a whole: rows, labels and texts are read again.
    void refresh();
    /// Cells of the grid changed in place.
    void cellsChanged();

private:
    TableGrid* grid_;
};

class TableGridView : public QTableView {
    Q_OBJECT
public:
    /// A view of `grid`, which must outlive it.
    explicit TableGridView(TableGrid* grid, QWidget* parent = nullptr);

    TableGridModel* gridModel() const { return model_; }
    QMenu* editMenu() const { return mnuEdit; }

    /// The selected rectangle: the bounds of every selected cell, else the current cell; nothing
    /// (top < 0) without either.
    CellRange selectedRange() const;
    /// Makes the cell at (row, column) the current and selected one and scrolls it into sight;
    /// nothing for a cell outside the grid.
    void goToCell(int row, int column);

    // The four operations of the popup menu.
    void cutCells();
    void copyCells();
    void pasteCells();
    void deleteCells();

    QMenu* mnuEdit = nullptr;  ///< "Edit"
    QAction *mnuCut = nullptr, *mnuCopy = nullptr, *mnuPaste = nullptr, *mnuDelete = nullptr;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    /// Enter goes down a row (enterPressed) and goes no further, so it never presses the dialog's
    /// OK; other keys as the table view takes them.
    void keyPressEvent(QKeyEvent* event) override;
    /// Tab and Shift+Tab walk the value cells only, row by row: the heading row and the index
    /// column take no input, and a value typed there would be lost.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    /// Enter: keeps the text of the open `editor` (if any) in its cell and makes the cell below the
    /// current one current, so that the next value typed goes there. After a run of Tab moves it is
    /// the cell below in the column where the run began: X, Tab, Y, Enter types one point a row.
    /// Below the last row comes the first one, as with Tab.
    void enterPressed(QWidget* editor);
    /// The cell Enter makes current.
    QModelIndex cellBelow() const;

    TableGrid* grid_;
    TableGridModel* model_;
    /// The value column where the current run of Tab moves began; 0 outside such a run.
    int tabRunColumn_ = 0;
    /// The cell the last Tab move went for and the run's column once the view is there (the view
    /// also asks for the Tab cell when it gets the focus, without going there).
    QPersistentModelIndex tabTarget_;
    int tabTargetRunColumn_ = 0;
};

}  // namespace dialogs
