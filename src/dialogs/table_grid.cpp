#include "dialogs/table_grid.h"

#include <algorithm>

#include "document/tokens.h"
#include "expr/number_text.h"

namespace dialogs {

TableGrid::TableGrid(int columns)
    : columns_(std::max(columns, 1)), cells_(static_cast<std::size_t>(columns_)) {}

const std::string& TableGrid::text(int row, int column) const {
    static const std::string empty;
    return inside(row, column) ? at(row, column).text : empty;
}

void TableGrid::setText(int row, int column, std::string_view text) {
    if (!inside(row, column)) return;
    Cell& cell = at(row, column);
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

float TableGrid::number(int row, int column) const {
    if (!inside(row, column)) return 0.0f;
    const Cell& cell = at(row, column);
    return cell.exact ? cell.value : document::readSingle(cell.text);
}

void TableGrid::setRowCount(int rows) {
    rows_ = std::max(rows, 1);
    cells_.resize(static_cast<std::size_t>(rows_) * columns_);
}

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
    if (text.ends_with("\r\n")) {
        text.remove_suffix(2);
    } else if (text.ends_with('\n') || text.ends_with('\r')) {
        text.remove_suffix(1);
    }
    int r = row, c = column;
    std::size_t start = 0;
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
