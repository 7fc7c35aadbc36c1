/*
 * Carries a table between a Graph, the texts of the dialog and a table file. fill turns a graph
 * into count texts, labelled rows and exact cell values, and apply turns these back into points
 * and settings. With C points per row, point (i, j) stands in grid row i * C + j + 1, a rule that
 * label, fill and apply share. The reset, the checks, the export and apply parse the count texts
 * afresh, so a check holds for as long as those texts stay unchanged. apply relies on
 * countsAcceptable, pointsEntered and refusedCell having passed, since it reports nothing itself.
 */
#include "dialogs/table_model.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "document/tokens.h"
#include "model/graph.h"
#include "platform/messages.h"

namespace dialogs {

namespace {

// The first two messages belong to the grid operations, which allow an empty table, the last two
// to OK, which needs a point. The limits are spelled out in the texts and must be changed together
// with the constants the checks use.
constexpr const char* kFlatGridRange = "数据点的个数必须在0到32767之间。";
constexpr const char* kSpaceGridRange = "行数和列数必须在0到201之间。";
constexpr const char* kFlatTableRange = "数据点的个数必须在1到201之间。";
constexpr const char* kSpaceTableRange = "行数和列数必须在1到201之间。";

void showError(const std::string& text) {
    platform::showMessage(text, "错误", platform::MessageIcon::Error);
}

// A count from a graph's step (step + 1) held to what the table of a graph can hold.
int32_t tablePoints(int32_t step) {
    // Widened first, because step + 1 would overflow at the largest int32_t. A step of -1 gives 0
    // points, a step of 500 gives 201.
    const int64_t points = static_cast<int64_t>(step) + 1;
    return static_cast<int32_t>(std::clamp<int64_t>(points, 0, kMaxTablePoints));
}

// Not clamped, unlike tablePoints: a step of 500 shows as 501, which countsAcceptable then
// refuses, so the graph is not cut to 201 points unnoticed.
std::string countText(int32_t step) {
    return std::to_string(static_cast<int64_t>(step) + 1);
}

// The stored point at (u, v), or a default point when the position holds none; reading a graph
// for the fill creates nothing in it.
GraphPoint storedPoint(const Graph& g, int32_t u, int32_t v) {
    if (!g.VertTab3D.holdsPoint(u, v)) return GraphPoint{};
    // get() only creates at empty positions; this one holds a point.
    return *const_cast<PointTable&>(g.VertTab3D).get(u, v);
}

// A copy of the point at (u, v) put in its place, so that the caller can change it without
// changing a point that another graph shares.
GraphPoint& ownPoint(Graph& g, int32_t u, int32_t v) {
    // Starting from a copy keeps the fields the caller leaves alone; for a flat table apply sets
    // just x and y.
    auto fresh = std::make_shared<GraphPoint>(*g.VertTab3D.get(u, v));
    g.VertTab3D.set(u, v, fresh);
    return *fresh;
}

}  // namespace

TableDialogModel::TableDialogModel(document::TableVariant variant)
    : grid(variant == document::TableVariant::Grid3D ? 4 : 3), variant_(variant) {
    switch (variant) {
        case document::TableVariant::Flat2D: caption = "二维表数据图形属性"; break;
        case document::TableVariant::Strip25D: caption = "二维半表数据图形属性"; break;
        case document::TableVariant::Grid3D: caption = "三维表数据图形属性"; break;
    }
    // The header row exists from the grid's construction, and the resize in reset() keeps it, so
    // the titles are written once.
    grid.setText(0, 0, "序号");
    grid.setText(0, 1, "X");
    grid.setText(0, 2, "Y");
    if (isSpace()) grid.setText(0, 3, "Z");
    reset();
}

int32_t TableDialogModel::graphType() const {
    switch (variant_) {
        case document::TableVariant::Flat2D: return 4;
        case document::TableVariant::Strip25D: return 5;
        case document::TableVariant::Grid3D: return 6;
    }
    return 4;
}

TableDialogModel::Counts TableDialogModel::boxCounts() const {
    Counts counts;
    counts.rows = document::readLong(countText);
    // A column count of 1 lets rows * columns give the number of points for tables with a single
    // count box too.
    counts.columns = isSpace() ? document::readLong(columnsText) : 1;
    return counts;
}

// Shows the message itself, so it suits checks that answer the user. The flat limit is a parameter
// because the grid takes up to 32767 points but OK only 201; a space table has the upper limit 201
// in both uses.
bool TableDialogModel::countsWithin(const Counts& counts, int32_t lowest, int32_t flatHighest,
                                    const char* flatMessage, const char* spaceMessage) const {
    if (isSpace()) {
        const bool inside = counts.rows >= lowest && counts.rows <= kMaxTablePoints &&
                            counts.columns >= lowest && counts.columns <= kMaxTablePoints;
        if (!inside) showError(spaceMessage);
        return inside;
    }
    const bool inside = counts.rows >= lowest && counts.rows <= flatHighest;
    if (!inside) showError(flatMessage);
    return inside;
}

bool TableDialogModel::gridCountsInRange(const Counts& counts) const {
    return countsWithin(counts, 0, kMaxFlatGridRows, kFlatGridRange, kSpaceGridRange);
}

// The counts must be checked or clamped already, as the product is taken in 32 bits. With 4 points
// per row, point (2, 1) gets row 2 * 4 + 1 + 1 = 10. Values stay in their grid rows, so a new
// column count changes the label beside them: row 6 is "1,1" with 4 columns and "1,0" with 5.
void TableDialogModel::label(const Counts& counts) {
    // Within the ranges checked before, R x C + 1 is at most 40402 and N + 1 at most 32768.
    const int32_t points = counts.rows * counts.columns;
    grid.setRowCount(points + 1);
    if (isSpace()) {
        for (int32_t i = 0; i < counts.rows; ++i)
            for (int32_t j = 0; j < counts.columns; ++j)
                grid.setText(i * counts.columns + j + 1, 0, std::to_string(i) + "," + std::to_string(j));
    } else {
        for (int32_t j = 0; j < counts.rows; ++j) grid.setText(j + 1, 0, "0," + std::to_string(j));
    }
}

bool TableDialogModel::reset() {
    const Counts counts = boxCounts();
    // Refused counts leave the rows, labels and values as they were.
    if (!gridCountsInRange(counts)) return false;
    label(counts);
    return true;
}

void TableDialogModel::fill(const Graph& g) {
    name = g.NameS;
    if (isSpace()) {
        countText = ::dialogs::countText(g.StepU);
        columnsText = ::dialogs::countText(g.StepV);
        const Counts counts{tablePoints(g.StepU), tablePoints(g.StepV)};
        label(counts);
        for (int32_t i = 0; i < counts.rows; ++i)
            for (int32_t j = 0; j < counts.columns; ++j) {
                const GraphPoint p = storedPoint(g, i, j);
                const int row = i * counts.columns + j + 1;
                // The columns X, Y, Z show the stored z, x, y: a point with x 1, y 2, z 3 reads 3,
                // 1, 2. apply maps them back in the same order, so the two must change together.
                grid.fillNumber(row, 1, p.z);
                grid.fillNumber(row, 2, p.x);
                grid.fillNumber(row, 3, p.y);
            }
    } else {
        // A table with one count box is a single line of points along v at u = 0, so its count
        // comes from StepV.
        countText = ::dialogs::countText(g.StepV);
        const Counts counts{tablePoints(g.StepV), 1};
        label(counts);
        for (int32_t j = 0; j < counts.rows; ++j) {
            const GraphPoint p = storedPoint(g, 0, j);
            grid.fillNumber(j + 1, 1, p.x);
            grid.fillNumber(j + 1, 2, p.y);
        }
    }

    // This split differs from the one above: a 2.5D table shares the flat point grid but has the
    // appearance pages of the 3D one.
    if (variant_ == document::TableVariant::Flat2D) {
        lineColor = g.LineColor;
        lineWidth.fill(g.LineWidth);
        showLine = g.Show2DLine;
        showScatter = g.Show2DScatter;
        showFit = g.ShowSmoothCurve;
        scatterColor = g.ScatterColor;
        fitColor = g.SmoothCurveColor;
        scatterSize.fillKeeping(g.ScatterSize);
        marker.fillKeeping(g.Symbol);
        fitWidth.fill(g.SmoothCurveWidth);
    } else {
        appearance.fill(g);
    }
}

bool TableDialogModel::countsAcceptable() const {
    return countsWithin(boxCounts(), 1, kMaxTablePoints, kFlatTableRange, kSpaceTableRange);
}

bool TableDialogModel::rowBlank(int row) const {
    for (int column = 1; column <= valueColumns(); ++column)
        if (!grid.blank(row, column)) return false;
    return true;
}

bool TableDialogModel::pointsEntered() const {
    // Without one point typed in full, OK would add a table of points at 0 that nobody entered.
    const Counts counts = boxCounts();
    // The count boxes may name more points than the grid has rows if they were edited after the
    // last reset. blank() is true for such rows, so they do not count as entered.
    const int64_t points = static_cast<int64_t>(counts.rows) * counts.columns;
    for (int64_t row = 1; row <= points; ++row) {
        bool whole = true;
        for (int column = 1; column <= valueColumns() && whole; ++column)
            whole = !grid.blank(static_cast<int>(row), column);
        if (whole) return true;
    }
    platform::showMessage("请输入数据。", "错误", platform::MessageIcon::Warning);
    return false;
}

std::optional<TableDialogModel::CellPosition> TableDialogModel::refusedCell() const {
    // A cell read as 0 because it holds no number drew a point nobody typed; a cell beyond the
    // range of a float (such as "1e400") an infinite one, which no picture can hold: one such point
    // left the whole view empty, the other graphs included.
    const Counts counts = boxCounts();
    const int64_t points = static_cast<int64_t>(counts.rows) * counts.columns;
    for (int64_t point = 1; point <= points; ++point) {
        const int row = static_cast<int>(point);
        // apply leaves blank rows out of a flat table, so they need no number. A space table fills
        // every position of its rows and columns, so a blank cell there is refused.
        if (!isSpace() && rowBlank(row)) continue;
        for (int column = 1; column <= valueColumns(); ++column) {
            const std::optional<float> value = grid.value(row, column);
            if (value && std::isfinite(*value)) continue;
            // The cell is named as the grid shows it: the point's label ("0,3") under "序号" and
            // the column's header.
            std::string label = grid.text(row, 0);
            if (label.empty()) {
                // A row the count boxes name beyond the grid's last one (typed after the last
                // reset): the label the reset gives it.
                const int64_t index = point - 1;
                // For example, index 9 with 4 points per row gives "2,1", the same label that
                // label() would write in row 10.
                label = isSpace() ? std::to_string(index / counts.columns) + "," +
                                        std::to_string(index % counts.columns)
                                  : "0," + std::to_string(index);
            }
            const std::string cell = "序号 " + label + " 的 " + grid.text(0, column);
            // An empty value means the text is no number, as with "abc"; a value that is present
            // but infinite means out of range, as with "1e39".
            showError(cell + (value ? " 超出范围。" : " 不是数字。"));
            return CellPosition{row, column};
        }
    }
    return std::nullopt;
}

void TableDialogModel::apply(Graph& g) const {
    const Counts counts = boxCounts();
    // The same bounds as countsAcceptable, compared here without a message box. The test comes
    // before the first write, so a refused table leaves the graph untouched.
    const bool valid = counts.rows >= 1 && counts.rows <= kMaxTablePoints && counts.columns >= 1 &&
                       counts.columns <= kMaxTablePoints;
    if (!valid) return;  // countsAcceptable refused it already

    g.GraphType = graphType();
    g.NameS = name;
    // A cell without a number is written as 0; refusedCell is what turns such cells away
    // beforehand.
    auto number = [this](int row, int column) { return grid.value(row, column).value_or(0.0f); };
    if (isSpace()) {
        g.StepU = counts.rows - 1;
        g.StepV = counts.columns - 1;
        for (int32_t i = 0; i < counts.rows; ++i)
            for (int32_t j = 0; j < counts.columns; ++j) {
                const int row = i * counts.columns + j + 1;
                GraphPoint& p = ownPoint(g, i, j);
                p.z = number(row, 1);
                p.x = number(row, 2);
                p.y = number(row, 3);
            }
    } else {
        // Blank rows are dropped and the others close up: of 5 rows with 2 and 4 blank, rows 1, 3
        // and 5 become points 0, 1 and 2, and StepV is 2.
        std::vector<int> rows;
        for (int row = 1; row <= counts.rows; ++row)
            if (!rowBlank(row)) rows.push_back(row);
        // With every row blank all of them are kept, so that StepV cannot become -1.
        if (rows.empty())
            for (int row = 1; row <= counts.rows; ++row) rows.push_back(row);
        g.StepU = 0;
        g.StepV = static_cast<int32_t>(rows.size()) - 1;
        for (int32_t j = 0; j <= g.StepV; ++j) {
            GraphPoint& p = ownPoint(g, 0, j);
            p.x = number(rows[static_cast<std::size_t>(j)], 1);
            p.y = number(rows[static_cast<std::size_t>(j)], 2);
        }
    }

    if (variant_ == document::TableVariant::Flat2D) {
        g.LineColor = lineColor;
        // A field that yields no value leaves the graph's own setting in place; the same holds for
        // the scatter size, marker and fit width below.
        if (const auto v = lineWidth.value()) g.LineWidth = *v;
        g.Show2DLine = showLine;
        g.Show2DScatter = showScatter;
        g.ScatterColor = scatterColor;
        if (const auto v = scatterSize.value()) g.ScatterSize = *v;
        if (const auto v = marker.value()) g.Symbol = *v;
        g.ShowSmoothCurve = showFit;
        g.SmoothCurveColor = fitColor;
        if (const auto v = fitWidth.value()) g.SmoothCurveWidth = *v;
    } else {
        appearance.apply(g);
    }
}

std::optional<std::string> TableDialogModel::exportText() const {
    const Counts counts = boxCounts();
    if (!gridCountsInRange(counts)) return std::nullopt;
    // The callback hands out views into the grid's own strings, so the grid must not change while
    // the text is being built.
    return document::tableFileText(
        variant_, counts.rows, counts.columns,
        [this](int32_t row, int32_t column) -> std::string_view { return grid.text(row, column); });
}

bool TableDialogModel::importFileText(std::string_view text, const std::string& path) {
    const auto contents = document::parseTableFile(text, variant_);
    if (!contents) {
        const char* kind = variant_ == document::TableVariant::Flat2D     ? "二维表数据"
                           : variant_ == document::TableVariant::Strip25D ? "二维半表数据"
                                                                          : "三维表数据";
        showError(std::string("不是") + kind + "文件：" + path);
        return false;
    }
    return importTable(*contents);
}

bool TableDialogModel::importTable(const document::TableFileContents& contents) {
    const Counts counts{contents.rows, isSpace() ? contents.columns : 1};
    // Checked before anything is written, so a refused import keeps the old counts and points.
    if (!gridCountsInRange(counts)) return false;
    // The count texts have to follow the file, because later checks, the export and apply take the
    // counts from them and not from the grid.
    countText = std::to_string(counts.rows);
    if (isSpace()) columnsText = std::to_string(counts.columns);
    label(counts);
    const int values = isSpace() ? 3 : 2;
    const int64_t points = static_cast<int64_t>(counts.rows) * counts.columns;
    // Value c of point m goes to row m + 1, column c + 1. The file's text is stored unparsed, so a
    // cell that holds no number is noticed by refusedCell, not here.
    for (int64_t m = 0; m < points; ++m)
        for (int c = 0; c < values; ++c)
            grid.setText(static_cast<int>(m + 1), c + 1, contents.value(variant_, m, c));
    return true;
}

}  // namespace dialogs
