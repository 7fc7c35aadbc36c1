// The table-data dialogs as plain data: Load defaults, the reset, the fill by the edit command, the
// apply step, the OK check, the grid's clipboard operations and the import and export of tables.
#include "dialogs/table_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>
#include <sstream>

#include "document/code_page.h"
#include "document/records.h"
#include "document/tokens.h"
#include "model/graph.h"
#include "platform/messages.h"

using dialogs::CellRange;
using dialogs::TableDialogModel;
using dialogs::TableGrid;
using document::TableVariant;

namespace {

// Drives TableDialogModel through the steps a user causes: a fresh model shows five points, fill
// loads a graph, edits change the grid or the count boxes, the OK checks run, and apply writes
// back to a graph. The count boxes and the grid are separate state: typing a count adds or removes
// no rows until reset or an import does, and many cases rest on that gap. Grid row 0 holds the
// headers and column 0 the labels, so point (u, v) sits in row u * columns + v + 1. Refusals are
// observed through a message recorder created before the call that reports.
constexpr TableVariant kFlat = TableVariant::Flat2D;
constexpr TableVariant kStrip = TableVariant::Strip25D;
constexpr TableVariant kSpace = TableVariant::Grid3D;

// The result starts with the header cell, so entry r of the vector is grid row r and an expected
// list has one entry more than there are points.
std::vector<std::string> column(const TableGrid& grid, int c) {
    std::vector<std::string> texts;
    for (int r = 0; r < grid.rowCount(); ++r) texts.push_back(grid.text(r, c));
    return texts;
}

// Everything of a table graph the dialogs exchange: its table record and the bits of every point
// in use (the record shows at most seven digits).
std::string tableState(Graph& g) {
    // The steps are added as plain numbers because the loops below clamp them; two graphs with
    // steps beyond 200 would otherwise visit the same points and look alike.
    std::string state =
        document::saveTableRecord(g) + "|" + std::to_string(g.StepU) + "," + std::to_string(g.StepV);
    // A step is the highest index, not a count, so both loops include their upper bound: step 200
    // visits 201 points.
    for (int32_t u = 0; u <= std::clamp(g.StepU, 0, 200); ++u)
        for (int32_t v = 0; v <= std::clamp(g.StepV, 0, 200); ++v) {
            // Comparing bit patterns catches changes that a decimal text would hide, such as
            // 1.00000012 turning into 1, or 0 turning into -0.
            const auto p = g.VertTab3D.get(u, v);
            for (float f : {p->x, p->y, p->z}) state += " " + std::to_string(std::bit_cast<uint32_t>(f));
        }
    return state;
}

// A table graph of `variant` with distinct, awkward values: floats that seven digits cannot show
// and properties that no list item or option stands for.
void populateTable(Graph& g, TableVariant variant, int32_t stepU, int32_t stepV) {
    // The graph type follows the variant: 4 for flat, 5 for strip, 6 for space. apply writes the
    // same numbers, so a round trip leaves the type unchanged.
    g.GraphType = variant == kFlat ? 4 : variant == kStrip ? 5 : 6;
    g.ID = 3;
    g.NameS = "measured 数据";
    g.StepU = stepU;
    g.StepV = stepV;
    float f = 0.1f;
    for (int32_t u = 0; u <= stepU; ++u)
        for (int32_t v = 0; v <= stepV; ++v) {
            auto p = g.VertTab3D.get(u, v);
            // Advances f and stores it in one step, so each point gets its own x, and y and z
            // derived from it. A point written to the wrong place therefore shows up in the
            // comparison.
            p->x = f += 1.0000001f;
            p->y = -f / 3.0f;
            p->z = f * 1e-7f;
        }
    g.LineColor = 123;
    g.LineWidth = 12;
    g.Show2DLine = false;
    g.Show2DScatter = true;
    g.ShowSmoothCurve = true;
    g.ScatterColor = 456;
    // A size of 12 has no entry in the dialog's list. The round trip passes only if apply leaves
    // the property alone when the user has not touched the box.
    g.ScatterSize = 12;
    // Choosing marker item 5 stores 6 (see the apply test), so item indexes are one below the
    // property and 0 matches no item. It has to survive a round trip all the same.
    g.Symbol = 0;
    g.SmoothCurveColor = 789;
    g.SmoothCurveWidth = 3;
    g.FillStyle = 0;
    g.ColorName = "EARTH";
    g.FirstColor = 1111;
    g.SecondColor = 2222;
    g.Material = 0;
    g.Show = 7;
    g.Smoothness = 2;
}

// Nothing is filled or reset here, so these values are what the constructor alone leaves in the
// model. Other tests lean on them, above all on the five points and, in 3D, the five columns.
TEST(TableModel, LoadDefaultsOfTheThreeDialogs) {
    const TableDialogModel flat(kFlat), strip(kStrip), space(kSpace);
    EXPECT_EQ(flat.caption, "二维表数据图形属性");
    EXPECT_EQ(strip.caption, "二维半表数据图形属性");
    EXPECT_EQ(space.caption, "三维表数据图形属性");
    for (const TableDialogModel* m : {&flat, &strip, &space}) {
        EXPECT_EQ(m->name, "Untitled");
        EXPECT_EQ(m->countText, "5");
    }
    EXPECT_EQ(space.columnsText, "5");

    // A flat table has a single u, so its labels run 0,0 to 0,4 and only the second index grows.
    EXPECT_EQ(column(flat.grid, 0), (std::vector<std::string>{"序号", "0,0", "0,1", "0,2", "0,3", "0,4"}));
    EXPECT_EQ(flat.grid.columnCount(), 3);
    EXPECT_EQ(flat.grid.text(0, 1), "X");
    EXPECT_EQ(flat.grid.text(0, 2), "Y");
    EXPECT_EQ(flat.grid.text(3, 1), "");
    ASSERT_EQ(space.grid.columnCount(), 4);
    // 5 rows times 5 columns give 25 points, plus the header row.
    ASSERT_EQ(space.grid.rowCount(), 26);
    EXPECT_EQ(space.grid.text(0, 3), "Z");
    EXPECT_EQ(space.grid.text(1, 0), "0,0");
    // Labels run through v first: point (1, 0) is in row 1 * 5 + 0 + 1 = 6, and (4, 4) in row 4 *
    // 5 + 4 + 1 = 25.
    EXPECT_EQ(space.grid.text(6, 0), "1,0");
    EXPECT_EQ(space.grid.text(25, 0), "4,4");

    EXPECT_TRUE(flat.showLine);
    EXPECT_EQ(flat.lineColor, 32768);
    // An index of -1 with a text means that the box shows "1" without a list item being selected.
    // After a fill the same box can carry a real index, as {2, "3"} does further down.
    EXPECT_EQ(flat.lineWidth.shown, (dialogs::ListState{-1, "1"}));
    EXPECT_FALSE(flat.showScatter);
    EXPECT_EQ(flat.scatterColor, 4194304);
    EXPECT_EQ(flat.scatterSize.shown.text, "2");
    EXPECT_EQ(flat.marker.shown.text, "实心圆");
    EXPECT_FALSE(flat.showFit);
    EXPECT_EQ(flat.fitColor, 255);
    EXPECT_EQ(flat.fitWidth.shown.text, "1");

    const dialogs::AppearanceModel& a = space.appearance;
    EXPECT_EQ(a.fillStyle.chosen, 3);
    EXPECT_EQ(a.firstColor, 255);
    EXPECT_EQ(a.gradientColor, 16711680);
    EXPECT_EQ(a.singleColor, 255);
    EXPECT_EQ(a.colorMap.text, "Rainbow");
    EXPECT_EQ(a.material.shown.text, "Metal");
    EXPECT_EQ(a.show.chosen, 3);
    EXPECT_EQ(a.smoothness.chosen, 3);
}

TEST(TableModel, ResetReadsTheCountBoxes) {
    struct Row {
        const char* text;
        int rows;  // point rows after the reset; -1 refused
    };
    // The count is read leniently: halves round to the even neighbour (2.5 gives 2, 3.5 gives 4),
    // letters after a number are ignored, and a text without a number counts as 0. Zero is a valid
    // reset, and the limits are 0 and 32767.
    const Row rows[] = {{"2.5", 2}, {"3.5", 4}, {"7abc", 7},      {"abc", 0},
                        {"0", 0},   {"-1", -1}, {"32767", 32767}, {"32768", -1}};
    for (const Row& row : rows) {
        // Created anew for each row, so the message counts below belong to this row alone.
        platform::ScopedMessageRecorder messages;
        TableDialogModel m(kFlat);
        m.countText = row.text;
        EXPECT_EQ(m.reset(), row.rows >= 0) << row.text;
        if (row.rows >= 0) {
            EXPECT_EQ(m.grid.rowCount(), row.rows + 1) << row.text;
            EXPECT_TRUE(messages.messages().empty());
        } else {
            // The refused reset leaves the five initial points and the header in place.
            EXPECT_EQ(m.grid.rowCount(), 6) << row.text;  // nothing changed
            ASSERT_EQ(messages.messages().size(), 1u);
            EXPECT_EQ(messages.messages()[0].text, "数据点的个数必须在0到32767之间。");
            EXPECT_EQ(messages.messages()[0].title, "错误");
        }
    }

    // Rows that remain keep their texts; rows added at the end are empty.
    TableDialogModel m(kFlat);
    m.grid.setText(1, 1, "a");
    m.grid.setText(3, 2, "c");
    m.grid.setText(5, 1, "e");
    // Shrinking to three drops rows 4 and 5 together with the "e" in row 5, while row 3 is the
    // last one to stay.
    m.countText = "3";
    ASSERT_TRUE(m.reset());
    EXPECT_EQ(column(m.grid, 0), (std::vector<std::string>{"序号", "0,0", "0,1", "0,2"}));
    EXPECT_EQ(m.grid.text(3, 2), "c");
    m.countText = "7";
    // Growing again must create blank rows. If the grid only hid the dropped ones, "e" would
    // reappear in row 5.
    ASSERT_TRUE(m.reset());
    EXPECT_EQ(m.grid.text(6, 0), "0,5");
    EXPECT_EQ(m.grid.text(5, 1), "");  // the old text did not come back
    EXPECT_EQ(m.grid.text(1, 1), "a");
    EXPECT_EQ(m.countText, "7");
}

TEST(TableModel, SpaceResetRelabelsAndRefusesGridsBeyond201) {
    TableDialogModel m(kSpace);
    // With five columns, row 4 is the point 0,3. After the reset to three columns the same row is
    // 1,0, since 4 - 1 = 3 is one full line of three.
    m.grid.setText(4, 1, "kept");
    m.countText = "2";
    m.columnsText = "3";
    ASSERT_TRUE(m.reset());
    EXPECT_EQ(column(m.grid, 0),
              (std::vector<std::string>{"序号", "0,0", "0,1", "0,2", "1,0", "1,1", "1,2"}));
    EXPECT_EQ(m.grid.text(4, 1), "kept");  // a changed C relabels; the texts stay where they are

    // Each count is checked on its own, not the product: 202 by 1 would be only 202 points, yet it
    // is refused.
    for (const char* counts : {"202 1", "1 202", "-1 3", "32767 32767"}) {
        platform::ScopedMessageRecorder messages;
        std::istringstream in(counts);
        in >> m.countText >> m.columnsText;
        EXPECT_FALSE(m.reset()) << counts;
        // Seven rows are left from the successful 2 by 3 reset above. The model is reused, so a
        // refusal that changed the grid would also upset the cases that follow.
        EXPECT_EQ(m.grid.rowCount(), 7) << counts;
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.messages()[0].text, "行数和列数必须在0到201之间。");
    }
    m.countText = "201";
    m.columnsText = "201";
    ASSERT_TRUE(m.reset());
    // 201 * 201 + 1 = 40402 rows, more than the 32767 points allowed in a flat table: the 3D limit
    // applies to each side and not to the total.
    EXPECT_EQ(m.grid.rowCount(), 201 * 201 + 1);
    EXPECT_EQ(m.grid.text(201 * 201, 0), "200,200");
}

TEST(TableModel, FillShowsTheGraphsTableAndStyle) {
    // 3D: row 4 is the point (1, 0); "X", "Y", "Z" are the mathematical x, y, z (z, x, y).
    Graph space;
    // Steps 1 and 2 mean 2 by 3 points, so the boxes must show 2 and 3, and (1, 0) lands in row 1
    // * 3 + 0 + 1 = 4.
    space.StepU = 1;
    space.StepV = 2;
    auto p = space.VertTab3D.get(1, 0);
    p->x = 2;
    p->y = 3;
    p->z = 1;
    TableDialogModel m3(kSpace);
    m3.fill(space);
    EXPECT_EQ(m3.countText, "2");
    EXPECT_EQ(m3.columnsText, "3");
    ASSERT_EQ(m3.grid.rowCount(), 7);
    EXPECT_EQ(m3.grid.text(4, 0), "1,0");
    // The columns show the stored z, x and y in that order, here 1, 2 and 3. Three different
    // values make a swapped axis visible.
    EXPECT_EQ(m3.grid.text(4, 1), "1");
    EXPECT_EQ(m3.grid.text(4, 2), "2");
    EXPECT_EQ(m3.grid.text(4, 3), "3");
    EXPECT_EQ(m3.grid.text(6, 0), "1,2");

    Graph flat;
    // Step 0 is a table with one point, not an empty one: the count shown is step + 1.
    flat.StepV = 0;
    flat.VertTab3D.get(0, 0)->x = 0.5f;
    flat.VertTab3D.get(0, 0)->y = -2.0f;
    flat.ScatterSize = 12;
    flat.Symbol = 0;
    flat.LineWidth = 3;
    TableDialogModel m2(kFlat);
    m2.fill(flat);
    EXPECT_EQ(m2.countText, "1");
    ASSERT_EQ(m2.grid.rowCount(), 2);
    EXPECT_EQ(m2.grid.text(1, 1), "0.5");
    EXPECT_EQ(m2.grid.text(1, 2), "-2");
    EXPECT_EQ(m2.scatterSize.shown.text, "2");  // 12 has no item: Load's "2" stays
    EXPECT_EQ(m2.marker.shown.text, "实心圆");
    // Width 3 is found in the list, so its item at index 2 is selected as well as its text shown.
    // The size of 12 above has no item to select, and the box keeps what it had.
    EXPECT_EQ(m2.lineWidth.shown, (dialogs::ListState{2, "3"}));

    Graph strip;
    strip.StepV = 1;
    // The fill style decides which colour controls are loaded. With 5 the stored colour map name
    // is shown.
    strip.FillStyle = 5;
    strip.ColorName = "EARTH";
    TableDialogModel m25(kStrip);
    m25.fill(strip);
    EXPECT_EQ(m25.appearance.fillStyle.chosen, 5);
    EXPECT_EQ(m25.appearance.colorMap.text, "EARTH");
    // The graph still names "EARTH", but with style 4 the map box keeps its default. A new model
    // is used because the first one already shows "EARTH". SecondColor goes to both the gradient
    // and the single colour box.
    strip.FillStyle = 4;
    strip.SecondColor = 4321;
    TableDialogModel single(kStrip);
    single.fill(strip);
    EXPECT_EQ(single.appearance.fillStyle.chosen, 4);
    EXPECT_EQ(single.appearance.colorMap.text, "Rainbow");
    EXPECT_EQ(single.appearance.gradientColor, 4321);
    EXPECT_EQ(single.appearance.singleColor, 4321);

    // A stored step beyond the table's bounds shows the count but no more rows than a table holds.
    Graph odd;
    // The count box shows 500 + 1 = 501 as stored, while the grid stops at 201 points plus the
    // header. The limit on the rows keeps a fill from reading points outside the table.
    odd.StepV = 500;
    TableDialogModel big(kFlat);
    big.fill(odd);
    EXPECT_EQ(big.countText, "501");
    EXPECT_EQ(big.grid.rowCount(), 202);
}

TEST(TableModel, FillThenApplyWithoutChangesLeavesEveryPropertyEqual) {
    struct Row {
        TableVariant variant;
        int32_t stepU, stepV;
    };
    // Steps of 200 are the largest a table holds and steps of 0 the smallest, so the cases cover
    // both ends as well as ordinary sizes.
    for (const Row& row : {Row{kFlat, 0, 6}, Row{kStrip, 0, 200}, Row{kSpace, 3, 4}, Row{kSpace, 200, 0}}) {
        SCOPED_TRACE(static_cast<int>(row.variant));
        // populateTable gives the same result for the same arguments, so the second graph serves
        // as the untouched reference while the first goes through the dialog.
        Graph original, edited;
        populateTable(original, row.variant, row.stepU, row.stepV);
        populateTable(edited, row.variant, row.stepU, row.stepV);
        TableDialogModel m(row.variant);
        m.fill(edited);
        ASSERT_TRUE(m.countsAcceptable());
        m.apply(edited);
        // Equality down to the bits works because a filled cell remembers its float. Parsing the
        // shown text instead would lose the digits beyond the seventh.
        EXPECT_EQ(tableState(edited), tableState(original));
    }
}

// Covers what apply does with input that OK would have refused: it still writes a complete graph,
// leaving out blank rows and reading what is no number as 0.
TEST(TableModel, ApplyWritesTheCountsCellsAndStyleIntoANewGraph) {
    TableDialogModel m(kFlat);
    m.name = "t";
    m.countText = "5";  // typed without "重置": the grid has only three point rows
    m.grid.setRowCount(4);
    // Row 1 has an x but an empty y. One filled cell is enough for apply to keep the row, so it
    // becomes point (0, 0) with y = 0.
    m.grid.setText(1, 1, " 1.5 ");
    m.grid.setText(1, 2, "");
    m.grid.setText(2, 1, " ");  // a row of blanks is no point: left out
    m.grid.setText(2, 2, "\t");
    m.grid.setText(3, 1, "-2e1");
    m.grid.setText(3, 2, "x");  // no number: 0 (OK refuses it before)
    // Index -1 stands for a typed text. The leading blank does not prevent it from being read as
    // 4.
    m.lineWidth.shown = {-1, " 4"};
    m.marker.choose(5);
    m.scatterSize.shown = {-1, "huge"};
    Graph g;
    g.ScatterSize = 7;
    g.VertTab3D.get(0, 0)->z = 9;  // the z a 2D table keeps
    m.apply(g);
    EXPECT_EQ(g.GraphType, 4);
    EXPECT_EQ(g.NameS, "t");
    EXPECT_EQ(g.StepU, 0);
    // Rows 1 and 3 remain, so the step is 2 - 1 = 1, and row 3 moves up to become point (0, 1).
    // Nothing keeps the place of the blank row between them.
    EXPECT_EQ(g.StepV, 1);  // the rows with text; the empty and the missing rows are left out
    EXPECT_EQ(g.VertTab3D.get(0, 0)->x, 1.5f);
    EXPECT_EQ(g.VertTab3D.get(0, 0)->y, 0.0f);
    EXPECT_EQ(g.VertTab3D.get(0, 0)->z, 9.0f);
    EXPECT_EQ(g.VertTab3D.get(0, 1)->x, -20.0f);
    EXPECT_EQ(g.VertTab3D.get(0, 1)->y, 0.0f);
    // Left-out rows must not leave points behind: apply creates none past the last index it
    // stores.
    EXPECT_FALSE(g.VertTab3D.holdsPoint(0, 2));
    EXPECT_EQ(g.LineWidth, 4);
    EXPECT_EQ(g.Symbol, 6);
    EXPECT_EQ(g.ScatterSize, 7);  // a text that names no size keeps the property
    // From here on the values are the defaults of a fresh dialog. A new graph gets them although
    // the user touched none of these controls.
    EXPECT_EQ(g.LineColor, 32768);
    EXPECT_TRUE(g.Show2DLine);
    EXPECT_FALSE(g.Show2DScatter);
    EXPECT_FALSE(g.ShowSmoothCurve);
    EXPECT_EQ(g.SmoothCurveColor, 255);
    EXPECT_EQ(g.SmoothCurveWidth, 1);

    TableDialogModel s(kSpace);
    s.countText = "2";
    s.columnsText = "3";
    ASSERT_TRUE(s.reset());
    // Writes the column order back the other way round: columns 1, 2 and 3 go to z, x and y, the
    // reverse of fill.
    s.grid.setText(4, 1, "1");  // point (1, 0): mathematical x, y, z
    s.grid.setText(4, 2, "2");
    s.grid.setText(4, 3, "3");
    Graph space;
    s.apply(space);
    EXPECT_EQ(space.GraphType, 6);
    EXPECT_EQ(space.StepU, 1);
    EXPECT_EQ(space.StepV, 2);
    EXPECT_EQ(space.VertTab3D.get(1, 0)->z, 1.0f);
    EXPECT_EQ(space.VertTab3D.get(1, 0)->x, 2.0f);
    EXPECT_EQ(space.VertTab3D.get(1, 0)->y, 3.0f);
    EXPECT_EQ(space.FillStyle, 3);
    EXPECT_EQ(space.Material, 4);
    // Under the default style 3 the second colour comes from the gradient box (16711680), not from
    // the single colour box, which holds 255.
    EXPECT_EQ(space.SecondColor, 16711680);
    EXPECT_EQ(space.ColorName, "");  // written only while "色谱" is chosen
}

TEST(TableModel, ApplyLeavesAPointSharedWithAnotherGraphAlone) {
    Graph source, copy;
    source.StepV = 0;
    source.VertTab3D.get(0, 0)->x = 5;
    // Puts the point obtained from source into copy, the sharing that this test is about. apply
    // must give copy a point of its own; writing through the shared one would change source as
    // well.
    copy.VertTab3D.set(0, 0, source.VertTab3D.get(0, 0));
    copy.StepV = 0;
    TableDialogModel m(kFlat);
    m.fill(copy);
    m.grid.setText(1, 1, "8");
    m.apply(copy);
    EXPECT_EQ(copy.VertTab3D.get(0, 0)->x, 8.0f);
    EXPECT_EQ(source.VertTab3D.get(0, 0)->x, 5.0f);
}

// OK is stricter than reset: it accepts 1 to 201 for each count, where reset also takes 0 and, for
// the two kinds without columns, up to 32767. A grid that reset accepts can therefore still be
// refused here.
TEST(TableModel, OkRefusesCountsATableCannotHold) {
    struct Row {
        TableVariant variant;
        const char* count;
        const char* columns;
        const char* message;  // nullptr: accepted
    };
    // A text such as "abc" reads as 0 and so falls below the minimum. The column box stays empty
    // for the flat and strip tables, because their check does not use it.
    const Row rows[] = {
        {kFlat, "1", "", nullptr},
        {kFlat, "201", "", nullptr},
        {kFlat, "0", "", "数据点的个数必须在1到201之间。"},
        {kStrip, "202", "", "数据点的个数必须在1到201之间。"},
        {kStrip, "abc", "", "数据点的个数必须在1到201之间。"},
        {kSpace, "201", "201", nullptr},
        {kSpace, "0", "5", "行数和列数必须在1到201之间。"},
        {kSpace, "5", "202", "行数和列数必须在1到201之间。"},
    };
    for (const Row& row : rows) {
        platform::ScopedMessageRecorder messages;
        TableDialogModel m(row.variant);
        // No reset follows, so the verdict has to come from the texts in the boxes and not from
        // the five rows of the grid.
        m.countText = row.count;
        m.columnsText = row.columns;
        EXPECT_EQ(m.countsAcceptable(), row.message == nullptr) << row.count;
        if (row.message) {
            ASSERT_EQ(messages.messages().size(), 1u);
            EXPECT_EQ(messages.messages()[0].text, row.message);
            EXPECT_EQ(messages.messages()[0].title, "错误");
        } else {
            EXPECT_TRUE(messages.messages().empty());
        }
    }
}

// pointsEntered asks only whether at least one row within the count has text in all its value
// cells. Whether those texts are numbers is left to refusedCell, which is why "abc" passes here.
TEST(TableModel, OkWantsOnePointWithEveryValueWithinTheCounts) {
    struct Cell {
        // Indexes of the grid itself, so 1 is the first point row and the first value column.
        int row, column;
        const char* text;
    };
    struct Row {
        TableVariant variant;
        const char* count;
        std::vector<Cell> cells;
        bool accepted;
    };
    const Row rows[] = {
        {kFlat, "5", {}, false},
        {kFlat, "5", {{3, 1, "1"}, {4, 2, "2"}}, false},    // X and Y, but of two points
        {kFlat, "5", {{3, 1, " \t"}, {3, 2, "2"}}, false},  // blanks are no value
        {kFlat, "5", {{5, 1, "0"}, {5, 2, "abc"}}, true},   // any text, as the cells hold any text
        {kFlat, "2", {{3, 1, "1"}, {3, 2, "2"}}, false},    // a row beyond the count is no point
        {kStrip, "5", {{1, 1, "1"}, {1, 2, "2"}}, true},
        {kSpace, "5", {{1, 1, "1"}, {1, 2, "2"}}, false},  // no Z
        {kSpace, "5", {{25, 1, "1"}, {25, 2, "2"}, {25, 3, "3"}}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(row.variant) << " " << row.cells.size());
        platform::ScopedMessageRecorder messages;
        TableDialogModel m(row.variant);
        for (const Cell& c : row.cells) m.grid.setText(c.row, c.column, c.text);
        // Set after the cells and without a reset: with a count of "2", row 3 still exists and
        // holds text, but no longer takes part. For the 3D cases the default five columns make row
        // 25 the last one, 5 * 5.
        m.countText = row.count;
        EXPECT_EQ(m.pointsEntered(), row.accepted);
        if (row.accepted) {
            EXPECT_TRUE(messages.messages().empty());
        } else {
            ASSERT_EQ(messages.messages().size(), 1u);
            EXPECT_EQ(messages.messages()[0].text, "请输入数据。");
            EXPECT_EQ(messages.messages()[0].title, "错误");
        }
    }
}

// OK takes a point only with a number in each of its cells; the first cell that fails, row by row,
// is named in the error box and returned, so that the dialog can stay on it. A 2D or 2.5D row with no
// text at all is no point; the 3D table is a grid and needs every cell.
TEST(TableModel, OkRefusesACellWithoutANumberNamingItsRowAndColumn) {
    struct Row {
        const char* what;
        TableVariant variant;
        const char* count;
        // A short or empty inner list leaves the remaining cells as reset made them, that is,
        // empty.
        std::vector<std::vector<const char*>> cells;  // grid rows 1, 2, ...: their value cells
        const char* message;                          // nullptr: accepted
        // The cell expected back from refusedCell, in grid indexes. Accepted cases hold 0 here,
        // and the loop skips the comparison for them.
        int row, column;
    };
    // Where several cells fail, the first one by row and then by column is expected: rows 4 and 5
    // of the half-typed case both lack Y, and row 4 is named. 1e39 is a well-formed number but
    // exceeds the largest float, about 3.4e38, so it gets a message of its own.
    const Row rows[] = {
        {"half-typed rows",
         kFlat,
         "5",
         {{"1", "1"}, {"2", "4"}, {"3", "9"}, {"4", ""}, {"16", ""}},
         "序号 0,3 的 Y 不是数字。",
         4,
         2},
        {"text", kFlat, "5", {{"abc", "1"}}, "序号 0,0 的 X 不是数字。", 1, 1},
        {"trailing letters", kFlat, "5", {{"1", "2"}, {}, {"1.5abc", "2"}}, "序号 0,2 的 X 不是数字。", 3, 1},
        {"decimal comma", kFlat, "5", {{"1,5", "2"}}, "序号 0,0 的 X 不是数字。", 1, 1},
        {"two numbers", kStrip, "5", {{"1", "2 3"}}, "序号 0,0 的 Y 不是数字。", 1, 2},
        {"empty X", kStrip, "5", {{"1", "2"}, {"", "7"}}, "序号 0,1 的 X 不是数字。", 2, 1},
        {"beyond the float range",
         kStrip,
         "5",
         {{"1", "2"}, {"1", "1e39"}},
         "序号 0,1 的 Y 超出范围。",
         2,
         2},
        {"numbers in every written form", kFlat, "5", {{" 1.5 ", "-2E3"}, {}, {"1d2", "+.5"}}, nullptr, 0, 0},
        {"rows beyond the count", kFlat, "2", {{"1", "2"}, {"3", "4"}, {"abc", ""}}, nullptr, 0, 0},
        {"3D: an empty row",
         kSpace,
         "2",
         {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}},
         "序号 1,1 的 X 不是数字。",
         4,
         1},
        {"3D: no Z", kSpace, "2", {{"1", "2", "3"}, {"4", "5", ""}}, "序号 0,1 的 Z 不是数字。", 2, 3},
        // The count boxes name more rows than the last reset made: the missing ones are named as
        // the reset would label them.
        {"3D: rows beyond the grid",
         kSpace,
         "6",
         {{"1", "2", "3"},
          {"1", "2", "3"},
          {"1", "2", "3"},
          {"1", "2", "3"},
          {"1", "2", "3"},
          {"1", "2", "3"},
          {"1", "2", "3"},
          {"1", "2", "3"},
          {"1", "2", "3"},
          {"1", "2", "3"}},
         "序号 5,0 的 X 不是数字。",
         11,
         1},
        {"3D: every cell",
         kSpace,
         "2",
         {{"1", "2", "3"}, {"4", "5", "6"}, {"7", "8", "9"}, {"0", "0", "0"}},
         nullptr,
         0,
         0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        platform::ScopedMessageRecorder messages;
        TableDialogModel m(row.variant);
        // Two columns keep the 3D cases small: a count of 2 needs 4 points, and a count of 6 needs
        // 12 where the grid has only 10. Row 11 is then the first missing one, labelled (11 - 1) /
        // 2 = 5 and 0.
        m.columnsText = "2";
        ASSERT_TRUE(m.reset());   // 5 point rows (3D: 5 x 2)
        m.countText = row.count;  // changed after the reset: the rows below are beyond the count
        for (std::size_t r = 0; r < row.cells.size(); ++r)
            for (std::size_t c = 0; c < row.cells[r].size(); ++c)
                m.grid.setText(static_cast<int>(r) + 1, static_cast<int>(c) + 1, row.cells[r][c]);
        const auto refused = m.refusedCell();
        if (!row.message) {
            EXPECT_FALSE(refused.has_value());
            EXPECT_TRUE(messages.messages().empty());
            continue;
        }
        // An assertion rather than an expectation, because the next lines dereference the
        // optional.
        ASSERT_TRUE(refused.has_value());
        EXPECT_EQ(refused->row, row.row);
        EXPECT_EQ(refused->column, row.column);
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.messages()[0].text, row.message);
        EXPECT_EQ(messages.messages()[0].title, "错误");
    }
}

TEST(TableGridEditing, CopyCutPasteAndDeleteOnARectangle) {
    TableDialogModel m(kSpace);  // 26 rows, 4 columns
    TableGrid& grid = m.grid;
    grid.setText(1, 1, "a");
    grid.setText(1, 2, "b");
    grid.setText(2, 1, "c");
    grid.setText(2, 2, "d");
    // Both corners of a range belong to it. Cells are joined by tabs and rows by a line feed, with
    // none after the last row.
    EXPECT_EQ(grid.copyText({1, 1, 2, 2}), "a\tb\nc\td");
    EXPECT_EQ(grid.copyText({2, 2, 1, 1}), "a\tb\nc\td");  // corners in any order
    EXPECT_EQ(grid.copyText({0, 0, 0, 3}), "序号\tX\tY\tZ");

    // Paste starts at the top-left cell and drops what falls outside.
    grid.paste(25, 2, "p\tq\tr\r\ns\tt\n");
    EXPECT_EQ(grid.text(25, 2), "p");
    EXPECT_EQ(grid.text(25, 3), "q");
    EXPECT_EQ(grid.rowCount(), 26);
    EXPECT_EQ(grid.columnCount(), 4);
    // The header row and the label column keep their texts.
    grid.paste(0, 0, "h\th\th\nl\tx\ty");
    EXPECT_EQ(grid.text(0, 0), "序号");
    EXPECT_EQ(grid.text(0, 1), "X");
    EXPECT_EQ(grid.text(1, 0), "0,0");
    EXPECT_EQ(grid.text(1, 1), "x");
    EXPECT_EQ(grid.text(1, 2), "y");
    // A carriage return alone also ends a row, like the CR LF pair and the single line feed used
    // above.
    grid.paste(3, 1, "one\rtwo");
    EXPECT_EQ(grid.text(3, 1), "one");
    EXPECT_EQ(grid.text(4, 1), "two");
    // Pasting an empty text changes nothing; it does not blank the starting cell.
    grid.paste(3, 1, "");
    EXPECT_EQ(grid.text(3, 1), "one");

    // The range takes in the headers and labels, yet only the value cells are emptied. Row 3 lies
    // just outside it and keeps its text.
    grid.clear({0, 0, 2, 3});
    EXPECT_EQ(grid.text(0, 1), "X");
    EXPECT_EQ(grid.text(2, 0), "0,1");
    EXPECT_EQ(grid.text(1, 1), "");
    EXPECT_EQ(grid.text(2, 2), "");
    EXPECT_EQ(grid.text(3, 1), "one");

    // A filled cell keeps its exact value until its text changes.
    grid.fillNumber(5, 1, 1.00000012f);
    EXPECT_EQ(grid.text(5, 1), "1");
    EXPECT_EQ(grid.value(5, 1), 1.00000012f);
    // Setting the text the cell already shows is no change, so the exact value stays. This lets an
    // unedited cell be written back without loss.
    grid.setText(5, 1, "1");
    EXPECT_EQ(grid.value(5, 1), 1.00000012f);
    // "1.0" is the same number as the one shown but a different text, so the value is now parsed
    // from it and the remembered float is gone.
    grid.paste(5, 1, "1.0");
    EXPECT_EQ(grid.value(5, 1), 1.0f);
    EXPECT_EQ(grid.value(99, 1), std::nullopt);
}

// Ends each line with CR LF, the last one included. Despite its name it also builds the body of
// the strip and space files below.
std::string flatFile(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) text += std::string(line) + "\r\n";
    return text;
}

TEST(TableModel, ExportAndImportRoundTripThroughTheGrid) {
    for (TableVariant variant : {kFlat, kStrip, kSpace}) {
        SCOPED_TRACE(static_cast<int>(variant));
        TableDialogModel writer(variant);
        writer.countText = "2";
        writer.columnsText = "2";
        ASSERT_TRUE(writer.reset());
        const int values = variant == kSpace ? 3 : 2;
        // The texts are no numbers on purpose, as export and import carry cell texts and do not
        // judge them. Cell (2, 1) stays empty to prove that an empty first value does not let the
        // second slide into its place.
        for (int r = 1; r < writer.grid.rowCount(); ++r)
            for (int c = 1; c <= values; ++c)
                writer.grid.setText(r, c, r == 2 && c == 1 ? "" : "v" + std::to_string(r * 10 + c));
        const auto text = writer.exportText();
        ASSERT_TRUE(text);
        TableDialogModel reader(variant);
        // Follows the way through a real file: the text becomes the bytes to be stored, which are
        // then turned from code page 936 back into the UTF-8 that the parser is given.
        const std::string onDisk = document::cp936ToUtf8(document::tableFileBytes(variant, *text));
        const auto contents = document::parseTableFile(onDisk, variant);
        ASSERT_TRUE(contents);
        // The reader still has its five default rows, so the import must resize the grid as well
        // as fill it.
        ASSERT_TRUE(reader.importTable(*contents));
        EXPECT_EQ(reader.countText, "2");
        ASSERT_EQ(reader.grid.rowCount(), writer.grid.rowCount());
        for (int r = 0; r < writer.grid.rowCount(); ++r)
            for (int c = 0; c < writer.grid.columnCount(); ++c)
                EXPECT_EQ(reader.grid.text(r, c), writer.grid.text(r, c)) << r << "," << c;
    }
}

TEST(TableModel, ImportFillsMissingValuesEmptyAndRefusesGridsBeyondTheLimits) {
    TableDialogModel m(kFlat);
    m.grid.setText(1, 1, "old");
    // The file announces three points but holds three values instead of six. They are used up in
    // order, 1 and 2 for the first point and 3 for the second, and the rest becomes empty cells.
    const auto shortFile = document::parseTableFile(flatFile({"D2 3", "1 2", "3"}), kFlat);
    ASSERT_TRUE(shortFile);
    ASSERT_TRUE(m.importTable(*shortFile));
    ASSERT_EQ(m.grid.rowCount(), 4);
    EXPECT_EQ(m.grid.text(1, 1), "1");
    EXPECT_EQ(m.grid.text(2, 1), "3");
    EXPECT_EQ(m.grid.text(2, 2), "");  // the final token
    EXPECT_EQ(m.grid.text(3, 1), "");

    struct Row {
        TableVariant variant;
        const char* file;
        const char* message;
    };
    const Row rows[] = {
        {kFlat, "D2 32768", "数据点的个数必须在0到32767之间。"},
        {kFlat, "D2 -1", "数据点的个数必须在0到32767之间。"},
        {kSpace, "D3 202 1", "行数和列数必须在0到201之间。"},
        {kSpace, "D3 32767 32767", "行数和列数必须在0到201之间。"},
        {kSpace, "D3 1 -4", "行数和列数必须在0到201之间。"},
    };
    for (const Row& row : rows) {
        platform::ScopedMessageRecorder messages;
        TableDialogModel before(row.variant);
        before.grid.setText(1, 1, "kept");
        const auto contents = document::parseTableFile(row.file, row.variant);
        // The parser accepts these counts, since it only has to recognise the layout. The limits
        // are enforced in importTable, with the same bounds and messages as reset.
        ASSERT_TRUE(contents) << row.file;
        EXPECT_FALSE(before.importTable(*contents)) << row.file;
        // The count box must not take over the refused number, or it would no longer agree with
        // the grid that was kept.
        EXPECT_EQ(before.countText, "5");
        EXPECT_EQ(before.grid.text(1, 1), "kept");
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.messages()[0].text, row.message);
    }

    // As in the count boxes, a count that is no number reads as 0. That is a valid import,
    // although OK would refuse such a table.
    const auto zero = document::parseTableFile("D2 abc", kFlat);
    ASSERT_TRUE(zero);
    ASSERT_TRUE(m.importTable(*zero));
    EXPECT_EQ(m.grid.rowCount(), 1);  // the header row alone
    EXPECT_EQ(m.countText, "0");
}

// A file that is no table file of the dialog's kind is refused with a box that names the file and
// the kind wanted; the grid and the count boxes keep what the user had.
TEST(TableModel, ImportRefusesAFileOfAnotherLayoutNamingIt) {
    struct Row {
        const char* what;
        TableVariant variant;
        const char* text;
        const char* message;
    };
    // The tag must match exactly and stand at the very start: a lower-case letter or a blank
    // before it is enough to refuse the file. The strip sample has a quotation mark in front of
    // its tag, and the flat samples have none.
    const Row rows[] = {
        {"plain two columns", kFlat, "1 2\r\n3 4\r\n5 6\r\n", "不是二维表数据文件：/data/points.txt"},
        {"plain two columns", kStrip, "1 2\r\n3 4\r\n", "不是二维半表数据文件：/data/points.txt"},
        {"plain three columns", kSpace, "1\t2\t3\r\n4\t5\t6\r\n", "不是三维表数据文件：/data/points.txt"},
        {"a 2.5D file", kFlat, "\"D25 2\r\n1 2\r\n3 4\r\n\"\r\n", "不是二维表数据文件：/data/points.txt"},
        {"a 2D file", kSpace, "D2 2\r\n1 2\r\n3 4\r\n\r\n", "不是三维表数据文件：/data/points.txt"},
        {"lower-case tag", kFlat, "d2 1\r\n1 2\r\n\r\n", "不是二维表数据文件：/data/points.txt"},
        {"blank before the tag", kFlat, " D2 1\r\n1 2\r\n\r\n", "不是二维表数据文件：/data/points.txt"},
        {"empty file", kStrip, "", "不是二维半表数据文件：/data/points.txt"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        platform::ScopedMessageRecorder messages;
        TableDialogModel m(row.variant);
        // Typed without a reset, so the box says 7 while the grid has five points. A refusal that
        // rewrote the box from the grid would be noticed.
        m.countText = "7";
        m.grid.setText(1, 1, "kept");
        m.grid.setText(2, 2, "1.5");
        const int rowsBefore = m.grid.rowCount();
        EXPECT_FALSE(m.importFileText(row.text, "/data/points.txt"));
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.messages()[0].text, row.message);
        EXPECT_EQ(messages.messages()[0].title, "错误");
        EXPECT_EQ(m.countText, "7");
        EXPECT_EQ(m.grid.rowCount(), rowsBefore);
        EXPECT_EQ(m.grid.text(1, 1), "kept");
        EXPECT_EQ(m.grid.text(2, 2), "1.5");
    }
    // A file of the dialog's own kind is taken without a word.
    platform::ScopedMessageRecorder messages;
    TableDialogModel m(kFlat);
    EXPECT_TRUE(m.importFileText("D2 1\r\n3 4\r\n\r\n", "/data/points.txt"));
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(m.countText, "1");
    EXPECT_EQ(m.grid.text(1, 2), "4");
}

TEST(TableModel, ExportRefusesCountsTheGridCannotHaveAndWritesMissingRowsEmpty) {
    platform::ScopedMessageRecorder messages;
    TableDialogModel m(kSpace);
    m.countText = "500";
    // A refusal yields an empty optional and one message. The limit is that of reset, so 0 is
    // allowed as well, unlike in the check for OK.
    EXPECT_FALSE(m.exportText());
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text, "行数和列数必须在0到201之间。");

    TableDialogModel flat(kFlat);
    flat.grid.setText(1, 1, "1");
    flat.grid.setText(1, 2, "2");
    flat.countText = "6";  // one row more than the grid has
    // The file has as many lines as the count box says. Rows 2 to 5 are empty and row 6 does not
    // exist, and all five are written alike, as the blank that separates two empty values.
    EXPECT_EQ(flat.exportText(), std::string("D2 6\r\n1 2\r\n \r\n \r\n \r\n \r\n \r\n"));
}

// Mutated table files, from a fixed seed: the import neither crashes nor builds a grid beyond its
// limits, and the grid's rows always match the count boxes it wrote.
TEST(TableModel, MutatedFilesImportWithinTheGridsBounds) {
    // The standard fixes the number sequence of mt19937, and the code takes remainders instead of
    // using a distribution, so a failing round can be repeated on another library.
    std::mt19937 random(24);
    std::vector<std::string> seeds = {
        flatFile({"D2 3", "1 2", "3 4", "5 6", ""}), "\"" + flatFile({"D25 2", "1 2", "3 4"}) + "\"\r\n",
        "\"" + flatFile({"D3\t2\t2", "1\t2\t3", "4\t5\t6", "7\t8\t9", "1\t1\t1"}) + "\"\r\n"};
    // The pieces aim at the parser's decisions: tags, quotation marks, line ends, numbers around
    // the limit of 201, and a lone lead byte that makes the text invalid UTF-8.
    const std::string pieces[] = {" ",   "\t", "\r",   "\n", "\r\n", "-",  "9",   "99999", "201", "202",
                                  "3.5", "表", "\xE8", "\"", "D2",   "D3", "D25", "e9",    "",    "0"};
    // One recorder serves all rounds. It takes up the messages of refused imports, which are
    // expected here and not counted.
    platform::ScopedMessageRecorder messages;
    for (int round = 0; round < 600; ++round) {
        std::string text = seeds[static_cast<std::size_t>(round) % seeds.size()];
        const int edits = 1 + round % 6;
        for (int e = 0; e < edits; ++e) {
            // The position may equal the length, which insert, erase and replace all accept; one
            // further would make them throw.
            const std::size_t at = text.empty() ? 0 : random() % (text.size() + 1);
            const std::string& piece = pieces[random() % std::size(pieces)];
            switch (random() % 3) {
                case 0: text.insert(at, piece); break;
                case 1: text.erase(at, random() % 4); break;
                default:
                    // Overwrites as many characters as the piece has, cut short at the end of the
                    // text. At the very end nothing is overwritten and the piece is appended.
                    text.replace(at, std::min<std::size_t>(piece.size(), text.size() - at), piece);
                    break;
            }
        }
        // Each text goes to all three kinds, as an edit may have turned one tag into another.
        for (TableVariant variant : {kFlat, kStrip, kSpace}) {
            TableDialogModel m(variant);
            const auto contents = document::parseTableFile(text, variant);
            if (!contents) continue;
            const bool imported = m.importTable(*contents);
            // Read the way the dialog reads them, so the check covers the texts the import wrote
            // and not just the numbers in the file.
            const int32_t rows = document::readLong(m.countText);
            const int32_t columns = variant == kSpace ? document::readLong(m.columnsText) : 1;
            // After a refusal the boxes and the grid keep their defaults, so the row count is
            // compared only after a successful import. The product is then at most 201 * 201 or
            // 32767 and cannot overflow.
            if (imported) {
                ASSERT_EQ(m.grid.rowCount(), rows * columns + 1) << text;
            }
            // Checked after refused imports as well: these must not leave an oversized grid behind
            // either.
            ASSERT_LE(m.grid.rowCount(), variant == kSpace ? 201 * 201 + 1 : 32768) << text;
            ASSERT_EQ(m.grid.columnCount(), variant == kSpace ? 4 : 3);
        }
    }
}

}  // namespace
