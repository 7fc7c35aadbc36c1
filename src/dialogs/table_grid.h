#pragma once
// The point grid of the table-data dialogs as plain data: texts by (row, column), row 0 the header
// ("序号", "X", "Y" and in 3D "Z"), column 0 the point labels "i,j", one point per row from row 1.
// Cells hold any text. A cell filled from a graph keeps the exact value it was filled with for as
// long as its text is unchanged (as FloatField does), so that confirming without edits writes every
// point back bit for bit. Cut, copy, paste and delete act on a rectangle of cells and never change
// the numbers of rows and columns; the header row and the label column are never changed by them.
// No Qt here; the dialog's table view shows this grid.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dialogs {

/// A rectangle of cells, both corners included (rows and columns counted from 0).
struct CellRange {
    int top = 0, left = 0, bottom = 0, right = 0;
};

class TableGrid {
public:
    /// A grid of `columns` columns with the header row only.
    explicit TableGrid(int columns);

    int rowCount() const { return rows_; }
    int columnCount() const { return columns_; }

    /// The text of a cell; "" outside the grid.
    const std::string& text(int row, int column) const;
    /// Sets the text of a cell inside the grid (outside: nothing). A changed text drops the cell's
    /// exact value.
    void setText(int row, int column, std::string_view text);
    /// Shows `value` as the program shows numbers and remembers it exactly.
    void fillNumber(int row, int column, float value);
    /// The number a cell holds: its exact value while its text is the one the fill wrote, else its
    /// text read whole as a decimal number, blanks around it ignored (an infinity beyond the range
    /// of a float). Nothing for an empty cell, a cell outside the grid and a text that is not one
    /// number as a whole ("abc", "1.5abc", "1,5", "1 2").
    std::optional<float> value(int row, int column) const;
    /// Whether a cell holds no text but blanks (also outside the grid).
    bool blank(int row, int column) const;

    /// Sets the number of rows (at least 1, the header row): rows that remain keep their cells,
    /// rows added at the end are empty.
    void setRowCount(int rows);

    /// The texts of a rectangle (clamped to the grid) as clipboard text: TAB between the cells of a
    /// row, a line break between rows.
    std::string copyText(CellRange range) const;
    /// Empties the point cells (row >= 1, column >= 1) of a rectangle.
    void clear(CellRange range);
    /// Writes clipboard text (cells split at TAB, rows at CR LF, LF or CR; one final line break
    /// ignored) into the grid starting at (row, column). What falls outside the grid is dropped,
    /// and the header row and the label column keep their texts.
    void paste(int row, int column, std::string_view text);

private:
    struct Cell {
        std::string text;
        float value = 0.0f;
        bool exact = false;  ///< value holds the fill's number for the current text
    };
    bool inside(int row, int column) const {
        return row >= 0 && row < rows_ && column >= 0 && column < columns_;
    }
    Cell& at(int row, int column) { return cells_[static_cast<std::size_t>(row) * columns_ + column]; }
    const Cell& at(int row, int column) const {
        return cells_[static_cast<std::size_t>(row) * columns_ + column];
    }
    CellRange clamped(CellRange range) const;

    int columns_;
    int rows_ = 1;
    std::vector<Cell> cells_;
};

}  // namespace dialogs
