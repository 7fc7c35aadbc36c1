#pragma once
// The state of the table-data dialogs as plain data: TableDialog (2D tables, GraphType 4), StripTableDialog
// (2.5D tables, GraphType 5) and SurfaceTableDialog (3D tables, GraphType 6). The page "数据" holds the name,
// the count boxes and the point grid; the 2D dialog has the pages "线形图", "散点图", "曲线拟合", the others
// the shared appearance pages. This model holds the Load defaults, the reset of the grid, the exchange with a
// graph object (fill for the edit command, apply on OK), and the grid's export to and import from table
// files. The Qt dialogs only show it. No Qt here.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "dialogs/appearance_pages.h"
#include "dialogs/dialog_fields.h"
#include "dialogs/table_grid.h"
#include "document/table_file.h"

class Graph;

namespace dialogs {

/// The largest count of points per line (2D, 2.5D) or of rows and columns (3D) a table graph holds.
inline constexpr int32_t kMaxTablePoints = 201;
/// The largest 2D and 2.5D grid the reset and the import build.
inline constexpr int32_t kMaxFlatGridRows = 32767;

class TableDialogModel {
public:
    /// A freshly loaded dialog of the variant: defaults, lists, the grid's header and the reset of
    /// the default counts (5 points; 3D 5 x 5).
    explicit TableDialogModel(document::TableVariant variant);

    document::TableVariant variant() const { return variant_; }
    bool isSpace() const { return variant_ == document::TableVariant::Grid3D; }
    /// The GraphType the dialog writes: 4, 5 or 6.
    int32_t graphType() const;

    // ---- Frame ----
    std::string caption;

    // ---- Page "数据" ----
    std::string name = "Untitled";  // Text1
    std::string countText = "5";    // Text2: points (3D: rows)
    std::string columnsText = "5";  // Text3 (3D): points per row
    TableGrid grid;                 // fgdGrid

    // ---- 2D pages ----
    bool showLine = true;       // Check1 "显示线形图"
    int32_t lineColor = 32768;  // Picture1
    ValueList lineWidth{lineWidthItems(), ListReading::WholeNumbers, std::string("1")};  // Combo1
    bool showScatter = false;                                                // Check2 "显示散点图"
    int32_t scatterColor = 4194304;                                          // Picture2
    ValueList scatterSize{markerSizeItems(), ListReading::WholeNumbers, 1};  // Combo2
    ValueList marker{markerItems(), ListReading::ItemsOnly, 0};              // Combo4
    bool showFit = false;                                                    // Check3 "显示拟合曲线"
    int32_t fitColor = 255;                                                  // Picture4
    ValueList fitWidth{lineWidthItems(), ListReading::WholeNumbers, 0};      // Combo3

    // ---- 2.5D and 3D pages "颜色", "材质", "外观" ----
    AppearanceModel appearance;

    /// "重置": sizes the grid from the count boxes (their leading number, rounded, halves to even):
    /// N + 1 rows (3D: R x C + 1) and the labels "i,j" in column 0; the header, the boxes and the
    /// texts of the rows that remain stay. Counts out of range (N outside 0..32767, R or C outside
    /// 0..201) show an error box and change nothing; returns false then.
    bool reset();

    /// Fill by the edit command (without the reset): name, counts, the grid from the graph's table
    /// and the style pages.
    void fill(const Graph& graph);

    /// The check of OK: N (3D: R and C) within 1..201, else an error box; false keeps the dialog open.
    bool countsAcceptable() const;

    /// The second check of OK (after countsAcceptable): some point of the table (a grid row within
    /// the counts) has text in each of its value cells (X and Y; 3D also Z), else the warning
    /// "请输入数据。"; false keeps the dialog open. The texts are read as numbers by refusedCell.
    bool pointsEntered() const;

    /// A grid cell, by row and column.
    struct CellPosition {
        int row = 0, column = 0;
    };
    /// The third check of OK, on the grid rows within the counts: a row of the 2D and 2.5D tables
    /// whose value cells are all empty is no point and is left out; every other row (in 3D every
    /// row: the table is a grid) needs a number in each value cell, as TableGrid::value reads it,
    /// within the range of a float. Returns the first cell that fails, row by row, after showing
    /// the error box that names it by the point's label and the column's header ("序号 0,3 的 Y
    /// 不是数字。", "序号 0,1 的 Y 超出范围。"); nothing when OK may take the table.
    std::optional<CellPosition> refusedCell() const;

    /// Writes the dialog into `graph` (after countsAcceptable): GraphType, NameS, the points from
    /// the grid and the style pages. 3D: StepU/StepV from the count boxes and every point from its
    /// grid row. 2D and 2.5D: the rows that hold any text, in order, as the points (0, 0), (0, 1),
    /// ... and StepV one less than their count; rows with no text at all are left out (when every
    /// row is empty, all of them are written). A cell reads as its number, 0 when it holds none
    /// (refusedCell refuses that first); a missing row reads as empty cells. Points are written as
    /// new objects, so a point that another graph shares is not changed under it.
    void apply(Graph& graph) const;

    /// The export text of the grid as the count boxes size it; an error box and nothing when the
    /// counts are out of range.
    std::optional<std::string> exportText() const;

    /// The import of a file's text read from `path`: a file whose first token does not end with
    /// this dialog's tag (another kind of table file, a plain list of numbers, an empty file) is
    /// refused with an error box that names the file and the kind of table file wanted, and the
    /// dialog keeps its grid and count boxes; otherwise as importTable. Returns whether the grid
    /// took the file.
    bool importFileText(std::string_view text, const std::string& path);

    /// Puts a table file's counts into the count boxes, resets the grid and fills it with the
    /// file's values (texts as they stand, missing ones empty). Counts out of range show an error
    /// box and change nothing; returns false then.
    bool importTable(const document::TableFileContents& contents);

private:
    struct Counts {
        int32_t rows = 0, columns = 1;
    };
    Counts boxCounts() const;
    /// Whether N (3D: R and C) lies in lowest..flatHighest (3D: lowest..201); else an error box.
    bool countsWithin(const Counts& counts, int32_t lowest, int32_t flatHighest, const char* flatMessage,
                      const char* spaceMessage) const;
    /// The range the reset, the import and the export accept.
    bool gridCountsInRange(const Counts& counts) const;
    void label(const Counts& counts);
    /// The value cells of a grid row: X and Y, in 3D also Z.
    int valueColumns() const { return isSpace() ? 3 : 2; }
    /// Whether every value cell of a grid row is empty.
    bool rowBlank(int row) const;

    document::TableVariant variant_;
};

}  // namespace dialogs
