/*
 * Keeps the cells of a grid in one flat vector, row after row, with an optional exact float beside
 * each text. A fill writes both; setText drops the float once the text differs, and value prefers
 * the float and otherwise parses the text. Single-cell calls test the position themselves, while
 * the rectangle operations clamp first and then index directly. Clearing and pasting go through
 * setText, so there is one place where an edit ends the exact value.
 */
#include "dialogs/table_grid.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "dialogs/dialog_fields.h"
#include "expr/number_text.h"

namespace dialogs {

TableGrid::TableGrid(int columns)
    : columns_(std::max(columns, 1)), cells_(static_cast<std::size_t>(columns_)) {}

const std::string& TableGrid::text(int row, int column) const {
    // The result is a reference, so the empty answer needs storage that outlives the call.
    static const std::string empty;
    return inside(row, column) ? at(row, column).text : empty;
}

void TableGrid::setText(int row, int column, std::string_view text) {
    if (!inside(row, column)) return;
    Cell& cell = at(row, column);
    // An editor closed without a change arrives here with equal text and must not cost the cell
    // its exact value.
    if (cell.text == text) return;
    cell.text.assign(text);
    cell.exact = false;
}

void TableGrid::fillNumber(int row, int column, float value) {
    if (!inside(row, column)) return;
    Cell& cell = at(row, column);
    cell.text = formatNumber(value);
    cell.value = value;
    cell.exact = true;
}

std::optional<float> TableGrid::value(int row, int column) const {
    if (!inside(row, column)) return std::nullopt;
    const Cell& cell = at(row, column);
    if (cell.exact) return cell.value;
    const std::string_view body = trimmedText(cell.text);
    const NumberPrefix number = scanNumber(body);
    if (number.length == 0 || number.length != body.size()) return std::nullopt;
    // Halfway between the largest float and the next power of two: from there on a float rounds
    // to an infinity.
    constexpr double overflow = 0x1.ffffffp127;
    constexpr float infinity = std::numeric_limits<float>::infinity();
    // Tested before the cast, because converting a double outside the range of float is undefined
    // in C++.
    if (std::fabs(number.value) >= overflow) return number.value > 0 ? infinity : -infinity;
    return static_cast<float>(number.value);
}

bool TableGrid::blank(int row, int column) const {
    return trimmedText(text(row, column)).empty();
}

void TableGrid::setRowCount(int rows) {
    rows_ = std::max(rows, 1);
    // Rows keep their place because the column count is fixed: with 4 columns, row 2 starts at
    // index 8 at any row count.
    cells_.resize(static_cast<std::size_t>(rows_) * columns_);
}

// A rectangle wholly outside the grid comes back with top > bottom or left > right, so the
// callers' loops do not run.
CellRange TableGrid::clamped(CellRange r) const {
    if (r.top > r.bottom) std::swap(r.top, r.bottom);
    if (r.left > r.right) std::swap(r.left, r.right);
    r.top = std::max(r.top, 0);
    r.left = std::max(r.left, 0);
    r.bottom = std::min(r.bottom, rows_ - 1);
    r.right = std::min(r.right, columns_ - 1);
    return r;
}

std::string TableGrid::copyText(CellRange range) const {
    const CellRange r = clamped(range);
    std::string out;
    for (int row = r.top; row <= r.bottom; ++row) {
        if (row > r.top) out += '\n';
        for (int column = r.left; column <= r.right; ++column) {
            if (column > r.left) out += '\t';
            out += at(row, column).text;
        }
    }
    return out;
}

void TableGrid::clear(CellRange range) {
    CellRange r = clamped(range);
    r.top = std::max(r.top, 1);
    r.left = std::max(r.left, 1);
    for (int row = r.top; row <= r.bottom; ++row)
        for (int column = r.left; column <= r.right; ++column) setText(row, column, {});
}

void TableGrid::paste(int row, int column, std::string_view text) {
    if (text.empty()) return;
    // Left in place, the final break of "5\n" would start another row and blank the cell below.
    if (text.ends_with("\r\n")) {
        text.remove_suffix(2);
    } else if (text.ends_with('\n') || text.ends_with('\r')) {
        text.remove_suffix(1);
    }
    int r = row, c = column;
    std::size_t start = 0;
    // Runs one step past the last character, where a pretended line break stores the final cell.
    for (std::size_t i = 0; i <= text.size() && r < rows_; ++i) {
        const bool end = i == text.size();
        const char ch = end ? '\n' : text[i];
        if (ch != '\t' && ch != '\n' && ch != '\r') continue;
        if (r >= 1 && c >= 1) setText(r, c, text.substr(start, i - start));
        if (ch == '\t') {
            ++c;
        } else {
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            ++r;
            c = column;
        }
        start = i + 1;
    }
}

}  // namespace dialogs
