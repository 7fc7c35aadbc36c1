// The models of the ODE, limit and series dialogs: Load defaults, the initial-point list (add,
// refuse, delete, the frame's enabling, the split of a row), the exchange with a graph, and fill
// then apply without changes.
#include "dialogs/ode_limit_series_model.h"

#include <gtest/gtest.h>

#include "dialogs/same_graph.h"
#include "model/graph.h"
#include "platform/messages.h"

using dialogs::LimitDialogModel;
using dialogs::OdeDialogModel;
using dialogs::SeriesDialogModel;

namespace {

// Collects the row texts in list order, so one comparison covers count, order and duplicates
// together. What else a row holds is not looked at.
std::vector<std::string> rowTexts(const OdeDialogModel& m) {
    std::vector<std::string> texts;
    for (const auto& row : m.initialPoints) texts.push_back(row.text);
    return texts;
}

// A freshly constructed model must already hold these values without a call to fill. The range
// bounds and widths are fields compared through their text, while the step counts are plain
// strings.
TEST(OdeModel, LoadDefaults) {
    OdeDialogModel m;
    EXPECT_EQ(m.caption, "常微分方程的图形");
    EXPECT_EQ(m.xMin.text, "-3");
    EXPECT_EQ(m.xMax.text, "3");
    EXPECT_EQ(m.xSteps, "20");
    EXPECT_EQ(m.yMin.text, "-3");
    EXPECT_EQ(m.yMax.text, "3");
    EXPECT_EQ(m.ySteps, "20");
    EXPECT_TRUE(m.showSlopeField);
    EXPECT_TRUE(m.showIsoclines);
    EXPECT_TRUE(m.initialFrameEnabled);
    EXPECT_TRUE(m.initialPoints.empty());
    EXPECT_EQ(m.slopeColor, 16711680);
    EXPECT_EQ(m.isoclineColor, 255);
    EXPECT_EQ(m.slopeWidth.shown.text, "1");
    EXPECT_EQ(m.isoclineWidth.shown.text, "1");
}

// A refused pair adds nothing and says which box is wrong; the boxes keep what was typed.
TEST(OdeModel, AddTakesPlainNumbersOnlyAndNamesTheRefusedBox) {
    // Exactly one of row and message is set in each entry, and row doubles as the expected
    // outcome: non-null means the pair is accepted. An accepted pair has an empty box, because
    // refusedBox starts empty and must stay so.
    struct Row {
        const char* x0;
        const char* y0;
        const char* row;      // nullptr: nothing added
        const char* message;  // the refusal, nullptr when added
        const char* box;      // the box to correct
    } rows[] = {
        {"1", "2", "1 2", nullptr, ""},
        {" -0.5 ", "\t3e2 ", "-0.5 3e2", nullptr, ""},
        {"+.5", "1.", "+.5 1.", nullptr, ""},
        {"3.4e38", "-3.4e38", "3.4e38 -3.4e38", nullptr, ""},
        {"1", "", nullptr, "请输入y0。", "Text10"},
        {"", "", nullptr, "请输入x0。", "Text9"},
        {"  ", "1", nullptr, "请输入x0。", "Text9"},
        {"abc", "2", nullptr, "x0 不是数字。", "Text9"},
        {"a", "2", nullptr, "x0 不是数字。", "Text9"},
        {"2pi", "1", nullptr, "x0 不是数字。", "Text9"},
        {"1 2", "3", nullptr, "x0 不是数字。", "Text9"},
        {"1D2", "3", nullptr, "x0 不是数字。", "Text9"},
        {"-", "1", nullptr, "x0 不是数字。", "Text9"},
        {"1", ".", nullptr, "y0 不是数字。", "Text10"},
        {"abc", "xyz", nullptr, "x0 不是数字。", "Text9"},  // the first box first
        {"1e999", "1", nullptr, "x0 超出范围。", "Text9"},
        {"1", "-1e39", nullptr, "y0 超出范围。", "Text10"},
    };
    for (const Row& row : rows) {
        // The quotes make blank entries such as "  " visible in a failure report.
        SCOPED_TRACE(testing::Message() << "'" << row.x0 << "' '" << row.y0 << "'");
        // Created inside the loop so each pair starts with an empty message list. A recorder
        // shared by the loop would carry earlier refusals into the size check below.
        platform::ScopedMessageRecorder messages;
        OdeDialogModel m;
        m.x0Entry = row.x0;
        m.y0Entry = row.y0;
        std::string refusedBox;
        EXPECT_EQ(m.addInitialPoint(&refusedBox), row.row != nullptr);
        // An accepted row joins the two texts with one blank after trimming their ends, without
        // reformatting the numbers: " -0.5 " and "\t3e2 " give "-0.5 3e2", and "+.5" keeps its
        // plus sign.
        if (row.row) {
            EXPECT_EQ(rowTexts(m), std::vector<std::string>{row.row});
            EXPECT_TRUE(messages.messages().empty());
        } else {
            EXPECT_TRUE(m.initialPoints.empty());
            // ASSERT rather than EXPECT, because the following lines read element 0 and must not
            // run on an empty list.
            ASSERT_EQ(messages.messages().size(), 1u);
            EXPECT_EQ(messages.messages()[0].text, row.message);
            EXPECT_EQ(messages.messages()[0].title, "错误");
        }
        EXPECT_EQ(refusedBox, row.box);
        EXPECT_EQ(m.x0Entry, row.x0);  // the boxes keep their texts
        EXPECT_EQ(m.y0Entry, row.y0);
    }
    // The same pair twice gives two rows.
    OdeDialogModel m;
    m.x0Entry = "1";
    m.y0Entry = "2";
    // The box name pointer can be omitted. The entries survive an accepted add, so the second call
    // adds the same pair again.
    m.addInitialPoint();
    m.addInitialPoint();
    EXPECT_EQ(rowTexts(m), (std::vector<std::string>{"1 2", "1 2"}));
}

TEST(OdeModel, TheHundredAndSecondRowIsRefusedWithAWarning) {
    platform::ScopedMessageRecorder messages;
    OdeDialogModel m;
    m.y0Entry = "0";
    // Fills the list to its limit with x0 from 0 to 100 and y0 fixed at 0. The ASSERT stops at the
    // first early refusal, so the expectations below start from exactly 101 rows.
    for (int i = 0; i < 101; ++i) {
        m.x0Entry = std::to_string(i);
        ASSERT_TRUE(m.addInitialPoint());
    }
    EXPECT_TRUE(messages.messages().empty());
    m.x0Entry = "101";
    EXPECT_FALSE(m.addInitialPoint());
    // A refusal at the limit leaves the existing rows alone. It differs from a refused number in
    // its title and its warning icon.
    EXPECT_EQ(m.initialPoints.size(), 101u);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text, "最多只能输入101个初值");
    EXPECT_EQ(messages.messages()[0].title, "警告");
    EXPECT_EQ(messages.messages()[0].icon, platform::MessageIcon::Warning);

    // All 101 reach the graph, indices 0 to 100.
    Graph g;
    // Applying after the refused add also shows that 101, the x0 that was turned away, does not
    // reach the graph: the last stored value is 100 at index 100.
    m.apply(g);
    EXPECT_EQ(g.ODEInitNum, 101);
    EXPECT_EQ(g.ODEInitX.at(0), 0.0f);
    EXPECT_EQ(g.ODEInitX.at(100), 100.0f);
}

TEST(OdeModel, DeleteRemovesTheSelectedRowOnly) {
    OdeDialogModel m;
    for (const char* x : {"1", "2", "3"}) {
        m.x0Entry = x;
        m.y0Entry = "0";
        m.addInitialPoint();
    }
    // With three rows, -1 selects nothing and 7 lies past the end. Both calls must leave the list
    // as it is instead of reaching outside it.
    m.selectedRow = -1;
    m.removeSelected();
    EXPECT_EQ(m.initialPoints.size(), 3u);
    m.selectedRow = 7;
    m.removeSelected();
    EXPECT_EQ(m.initialPoints.size(), 3u);
    // Row numbers count from zero, so 1 removes "2 0". The selection then falls back to -1, and a
    // repeated delete does nothing rather than taking the row that moved up.
    m.selectedRow = 1;
    m.removeSelected();
    EXPECT_EQ(rowTexts(m), (std::vector<std::string>{"1 0", "3 0"}));
    EXPECT_EQ(m.selectedRow, -1);
}

TEST(OdeModel, IsoclineSwitchEnablesTheInitialPointFrame) {
    OdeDialogModel m;
    m.setShowIsoclines(false);
    EXPECT_FALSE(m.initialFrameEnabled);
    m.setShowIsoclines(true);
    EXPECT_TRUE(m.initialFrameEnabled);

    Graph g;
    g.ODEShowIsoclines = false;
    g.ODEInitNum = 1;
    g.ODEInitX.at(0) = 1;
    OdeDialogModel edit;
    // Fill has to bring the frame's enabling in line with the graph's switch by itself, since
    // setShowIsoclines is not called on this model.
    edit.fill(g);
    EXPECT_FALSE(edit.showIsoclines);
    EXPECT_FALSE(edit.initialFrameEnabled);
    EXPECT_EQ(edit.initialPoints.size(), 1u);  // the rows stay
}

TEST(OdeModel, RowsSplitAtTheirFirstBlank) {
    struct Row {
        const char* row;
        const char* x;
        const char* y;
    } rows[] = {
        {"1 2", "1", "2"}, {"-0.5 3e2", "-0.5", "3e2"}, {"1  2", "1", " 2"}, {"7", "7", ""}, {"", "", ""},
        {" 4", "", "4"},   {"x0 y0 z", "x0", "y0 z"},
    };
    for (const Row& row : rows) {
        // Just the first blank is consumed. "1  2" therefore gives "1" and " 2", " 4" gives an
        // empty x, and "7", having no blank, gives an empty y.
        const auto [x, y] = OdeDialogModel::splitRow(row.row);
        EXPECT_EQ(x, row.x) << row.row;
        EXPECT_EQ(y, row.y) << row.row;
    }
    // Added rows reach the graph through the split.
    OdeDialogModel m;
    m.x0Entry = "0.5";
    m.y0Entry = "-1";
    m.addInitialPoint();
    m.x0Entry = "2";
    m.y0Entry = "3";
    m.addInitialPoint();
    Graph g;
    // These coordinates are exactly representable as floats, so plain equality is enough below.
    // Index i of both arrays comes from row i of the list.
    m.apply(g);
    EXPECT_EQ(g.GraphType, 36);
    EXPECT_EQ(g.ODEInitNum, 2);
    EXPECT_EQ(g.ODEInitX.at(0), 0.5f);
    EXPECT_EQ(g.ODEInitY.at(0), -1.0f);
    EXPECT_EQ(g.ODEInitX.at(1), 2.0f);
    EXPECT_EQ(g.ODEInitY.at(1), 3.0f);
}

TEST(OdeModel, FillShowsTheInitialPointsAndHoldsTheirCount) {
    Graph g;
    g.ODEInitNum = 2;
    g.ODEInitX.at(0) = 0.5f;
    g.ODEInitY.at(0) = -1;
    g.ODEInitX.at(1) = 2;
    g.ODEInitY.at(1) = 3;
    OdeDialogModel m;
    m.fill(g);
    EXPECT_EQ(rowTexts(m), (std::vector<std::string>{"0.5 -1", "2 3"}));
    // A zero or negative count has to produce an empty list, although the arrays still hold the
    // two points set above.
    for (int32_t count : {0, -5}) {
        g.ODEInitNum = count;
        OdeDialogModel none;
        none.fill(g);
        EXPECT_TRUE(none.initialPoints.empty());
    }
    g.ODEInitNum = 5000;  // a count beyond the arrays shows the 101 points there are
    OdeDialogModel many;
    many.fill(g);
    EXPECT_EQ(many.initialPoints.size(), 101u);
}

TEST(LimitModel, DefaultsAndDirectionList) {
    LimitDialogModel m;
    EXPECT_EQ(m.caption, "极限图形属性");
    EXPECT_EQ(m.direction.shown.text, "Both");
    EXPECT_TRUE(m.showPoints);
    EXPECT_TRUE(m.showCurve);
    Graph g;
    // Stored directions are numbers and the list shows texts: 3 appears as "+". The default "Both"
    // is written as 1, as the next test shows.
    g.LimitDir = 3;
    LimitDialogModel edit;
    edit.fill(g);
    EXPECT_EQ(edit.direction.shown.text, "+");
    g.LimitDir = 9;  // no item: shows none, written back as it was
    LimitDialogModel odd;
    odd.fill(g);
    EXPECT_EQ(odd.direction.shown.item, -1);
    odd.apply(g);
    EXPECT_EQ(g.LimitDir, 9);
}

TEST(LimitModel, NewAndMovedLimitsAreSampledAroundX0) {
    LimitDialogModel m;
    m.expression = "sin(x)/x";
    m.x0.text = "1.5";
    Graph g;
    // A new limit gets a range of 2 on either side of x0 with 40 steps: 1.5 - 2 = -0.5 and 1.5 + 2
    // = 3.5.
    m.apply(g);
    EXPECT_EQ(g.GraphType, 37);
    EXPECT_EQ(g.FunForm, 2);
    EXPECT_EQ(g.CoordType, 1);
    EXPECT_EQ(g.LimitDir, 1);
    EXPECT_EQ(g.LimitX0, 1.5f);
    EXPECT_EQ(g.MinV, -0.5f);
    EXPECT_EQ(g.MaxV, 3.5f);
    EXPECT_EQ(g.StepV, 40);

    // An edit that keeps x0 keeps the range; one that moves it moves the range.
    g.MinV = -10;
    g.MaxV = 10;
    g.StepV = 7;
    LimitDialogModel same;
    same.fill(g);
    // With x0 unchanged, apply must keep a range and step count that do not fit the x0 ± 2 rule,
    // here -10 to 10 with 7 steps.
    same.apply(g);
    EXPECT_EQ(g.MinV, -10.0f);
    EXPECT_EQ(g.StepV, 7);
    LimitDialogModel moved;
    moved.fill(g);
    moved.x0.text = "0";
    // Changing x0 from 1.5 to 0 recomputes the range as -2 to 2 and sets the 7 steps back to 40,
    // so the custom sampling is replaced as a whole.
    moved.apply(g);
    EXPECT_EQ(g.MinV, -2.0f);
    EXPECT_EQ(g.MaxV, 2.0f);
    EXPECT_EQ(g.StepV, 40);
}

TEST(SeriesModel, DefaultsAndNewGraph) {
    SeriesDialogModel m;
    EXPECT_EQ(m.caption, "级数图形属性");
    EXPECT_EQ(m.xMin.text, "-2pi");
    EXPECT_EQ(m.xMax.text, "2pi");
    EXPECT_EQ(m.xSteps, "300");
    EXPECT_EQ(m.color, 16711935);
    m.firstIndex = "1";
    m.lastIndex = "10";
    m.term = "sin(n*x)/n";
    m.leadingTerm.text = "0.5";
    Graph g;
    m.apply(g);
    EXPECT_EQ(g.GraphType, 38);
    EXPECT_EQ(g.FunForm, 2);
    EXPECT_TRUE(g.Show2DCurve);
    EXPECT_EQ(g.SeriesN1, 1);
    EXPECT_EQ(g.SeriesN2, 10);
    EXPECT_EQ(g.SeriesA0, 0.5f);
    EXPECT_FLOAT_EQ(g.MinV, -6.2831855f);  // "-2pi" is a formula of the language
    EXPECT_FLOAT_EQ(g.MaxV, 6.2831855f);
    EXPECT_EQ(g.StepV, 300);
    EXPECT_EQ(g.SeriesWidth, 1);
    EXPECT_EQ(g.SeriesColor, 16711935);

    SeriesDialogModel edit;
    g.MinV = -1.25f;
    // Fill turns the stored float into decimal text. The graph holds a number and not the formula
    // typed earlier, so "-2pi" does not come back.
    edit.fill(g);
    EXPECT_EQ(edit.xMin.text, "-1.25");
}

// Sets the properties of all three dialogs whatever the type. Several values, such as 1/3, 1/7 and
// 1e-9, would easily change if they were rounded to a short text and read back, which makes them a
// strict check of an unedited exchange.
void populateOdeLimitSeries(Graph& g, int32_t graphType) {
    g.ID = 9;
    g.GraphType = graphType;
    g.FunForm = 2;
    g.CoordType = 1;
    g.NameS = "n";
    g.ExpressZ = "x*y";
    g.MinU = 3.14159274f;
    g.MaxU = 1.0f / 3.0f;
    g.StepU = 17;
    g.MinV = -2.71828175f;
    g.MaxV = 0.1f;
    g.StepV = 33;
    g.ODEShowSlopeField = false;
    g.ODEShowIsoclines = true;
    g.ODEColor = 11;
    g.ODEWidth = 12;  // no list item
    g.ODEIsoColor = 13;
    g.ODEIsoWidth = 3;
    g.ODEInitNum = 2;
    g.ODEInitX.at(0) = 1.0f / 7.0f;
    g.ODEInitY.at(0) = 1e-9f;
    g.ODEInitX.at(1) = -123456.789f;
    g.ODEInitY.at(1) = 0;
    g.LimitX0 = 0.7f;
    g.LimitDir = 2;
    g.LimitShowP = false;
    g.LimitShowL = true;
    g.SeriesN1 = -3;
    g.SeriesN2 = 40;
    g.SeriesA0 = 1.0f / 9.0f;
    g.SeriesColor = 77;
    g.SeriesWidth = 0;
    g.Show2DCurve = false;
    g.LineWidth = 5;
}

TEST(OdeLimitSeriesExchange, FillThenApplyWithoutChangesLeavesEveryPropertyEqual) {
    for (int32_t type : {36, 37, 38}) {
        SCOPED_TRACE(type);
        Graph original, edited;
        // Both graphs are populated alike; original stays untouched as the reference while edited
        // goes through the model.
        populateOdeLimitSeries(original, type);
        populateOdeLimitSeries(edited, type);
        // The type picks the model whose apply writes that same number: 36 for the ODE dialog, 37
        // for the limit and 38 for the series.
        if (type == 36) {
            OdeDialogModel m;
            m.fill(edited);
            m.apply(edited);
        } else if (type == 37) {
            LimitDialogModel m;
            m.fill(edited);
            m.apply(edited);
        } else {
            SeriesDialogModel m;
            m.fill(edited);
            m.apply(edited);
        }
        // The comparison includes values belonging to the other two dialogs, so an apply that
        // writes outside its own properties can be noticed as well as one that loses precision.
        testing_support::expectSameGraph(edited, original);
    }
}

}  // namespace
