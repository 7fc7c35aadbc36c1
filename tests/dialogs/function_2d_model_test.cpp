// The 2D function dialog as plain data: preparation by each caller, relabelling, enabling rules,
// position lists, number boxes and the exchange with a graph object.
#include "dialogs/function_2d_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "dialogs/same_graph.h"
#include "model/graph.h"
#include "model/runtime.h"
#include "platform/messages.h"

using dialogs::Function2DCaller;
using dialogs::Function2DDialogModel;

namespace {

// The tests run the dialog's logic without a window. A model is set up either by prepare, for a
// new graph, or by fill, from an existing one; the choose calls or direct writes to its fields
// then play the user, and apply stores the outcome in a Graph. Tables of rows cover the
// combinations of coordinate kind, form and animation, while populate2D supplies a graph with
// distinctive values for the round trips. Tests that depend on the global runtime settings reset
// them first, because those are shared by the whole process.
struct CallerRow {
    const char* name;
    Function2DCaller caller;
    const char* caption;
    int kind;
    const char* firstItem;
    const char* label3;
    const char* rangeLabel;
    bool animated;
    bool analysisEnabled;
    bool extremaEnabled;
};

// GoogleTest finds this overload by argument type, so a failing case is reported by its name
// instead of as raw bytes.
void PrintTo(const CallerRow& row, std::ostream* out) {
    *out << row.name;
}

class CallerPreparation : public testing::TestWithParam<CallerRow> {};

// The step count 17 differs from the default 10, so the test can tell whether prepare used the
// argument or left the default.
TEST_P(CallerPreparation, OpensWithTheCallersCaptionFormsLabelsAndEnabling) {
    const CallerRow& row = GetParam();
    Function2DDialogModel m;
    m.prepare(row.caller, 17);
    EXPECT_EQ(m.caption, row.caption);
    EXPECT_EQ(m.coordKind, row.kind);
    EXPECT_EQ(m.form, dialogs::kExplicitForm);
    ASSERT_EQ(m.formItems.size(), 4u);
    EXPECT_EQ(m.formItems[0], row.firstItem);
    EXPECT_EQ(m.expression1Label, row.label3);
    EXPECT_EQ(m.range1MinLabel, std::string("最小 ") + row.rangeLabel);
    EXPECT_EQ(m.range1StepsLabel, std::string("分段 ") + row.rangeLabel);
    EXPECT_FALSE(m.expression2Visible);
    EXPECT_TRUE(m.range1StepsVisible);
    // The second row is on show even for an explicit curve, where it serves as the clip range in
    // y. Its caption says y for the polar callers too.
    EXPECT_TRUE(m.range2Visible);
    EXPECT_EQ(m.range2MinLabel, "最小 y");
    EXPECT_EQ(m.tRowVisible, row.animated);
    // The frame count passed by the caller is displayed only for an animation, and the box is then
    // locked. A still graph shows the default "10" in an enabled box.
    EXPECT_EQ(m.tStepsEnabled, !row.animated);
    EXPECT_EQ(m.tSteps, row.animated ? "17" : "10");
    // Both animation callers open with the analysis switched off, although the rule by form and
    // kind would enable it. The next choice in a list applies that rule.
    EXPECT_EQ(m.analysisEnabled, row.analysisEnabled);
    EXPECT_EQ(m.extremaEnabled, row.extremaEnabled);
    // Defaults of a fresh dialog.
    EXPECT_EQ(m.name, "Untitled");
    EXPECT_EQ(m.range1Min.text, "-3");
    EXPECT_EQ(m.range1Max.text, "3");
    EXPECT_EQ(m.range1Steps, "200");
    EXPECT_EQ(m.range2Min.text, "-3");
    EXPECT_TRUE(m.clip);
    EXPECT_EQ(m.lineColor, 16711680);
    // This is a list index, not a width: item 0 is stored as LineWidth 1 by apply.
    EXPECT_EQ(m.lineWidthItem, 0);
    EXPECT_TRUE(m.showCurve);
}

INSTANTIATE_TEST_SUITE_P(
    Callers, CallerPreparation,
    testing::Values(CallerRow{"Cartesian", Function2DCaller::Cartesian, "二维函数图形属性", 0, "y=f(x)",
                              "y(x)", "x", false, true, true},
                    CallerRow{"Polar", Function2DCaller::Polar, "二维函数图形属性", 1, "r=f(a)", "r(a)", "a",
                              false, true, false},
                    CallerRow{"AnimationCartesian", Function2DCaller::AnimationCartesian,
                              "二维函数图形动画属性", 0, "y=f(x,t)", "y(x,t)", "x", true, false, false},
                    CallerRow{"AnimationPolar", Function2DCaller::AnimationPolar, "二维函数图形动画属性", 1,
                              "r=f(a,t)", "r(a,t)", "a", true, false, false}),
    [](const testing::TestParamInfo<CallerRow>& info) { return info.param.name; });

// One expected set of captions for a coordinate kind and form. The range fields hold just the
// variable name, and the test puts the "最小 " or "最大 " prefix in front.
struct RelabelRow {
    const char* name;
    int kind;
    int form;
    const char* label3;
    const char* label4;  // nullptr: hidden
    const char* range1;
    bool stepsShown;
    const char* range2;
};

TEST(Function2DRelabelling, SixCasesOfKindAndForm) {
    const RelabelRow rows[] = {
        {"Cartesian explicit", 0, 0, "y(x)", nullptr, "x", true, "y"},
        {"Cartesian parametric", 0, 1, "x(u)", "y(u)", "u", true, "y"},
        {"Cartesian implicit", 0, 2, "f(x,y)", nullptr, "x", false, "y"},
        {"Cartesian inequality", 0, 3, "f(x,y)", nullptr, "x", false, "y"},
        {"polar explicit", 1, 0, "r(a)", nullptr, "a", true, "y"},
        {"polar parametric", 1, 1, "a(u)", "r(u)", "u", true, "y"},
        {"polar implicit", 1, 2, "f(a,r)", nullptr, "a", false, "r"},
        {"polar inequality", 1, 3, "f(a,r)", nullptr, "a", false, "r"},
    };
    // Each row starts from a fresh Cartesian model, so captions left behind by an earlier row
    // cannot leak into the next one.
    for (const RelabelRow& row : rows) {
        SCOPED_TRACE(row.name);
        Function2DDialogModel m;
        m.prepare(Function2DCaller::Cartesian, 10);
        m.chooseCoordKind(row.kind);
        m.chooseForm(row.form);
        EXPECT_EQ(m.expression1Label, row.label3);
        EXPECT_EQ(m.expression2Visible, row.label4 != nullptr);
        // The caption is compared only where the second formula is shown, since a null pointer
        // cannot be compared as text.
        if (row.label4) {
            EXPECT_EQ(m.expression2Label, row.label4);
        }
        EXPECT_EQ(m.range1MinLabel, std::string("最小 ") + row.range1);
        EXPECT_EQ(m.range1MaxLabel, std::string("最大 ") + row.range1);
        EXPECT_EQ(m.range1StepsVisible, row.stepsShown);
        EXPECT_TRUE(m.range2Visible);
        EXPECT_EQ(m.range2MinLabel, std::string("最小 ") + row.range2);
        EXPECT_EQ(m.range2MaxLabel, std::string("最大 ") + row.range2);
    }
}

TEST(Function2DRelabelling, KindSwitchKeepsTheFormAndExplicitKeepsSecondRangeCaptions) {
    Function2DDialogModel m;
    m.prepare(Function2DCaller::Cartesian, 10);
    m.chooseForm(dialogs::kParametricForm);
    m.chooseCoordKind(1);
    // The form index survives the change of kind, and only the wording of the list behind it
    // changes.
    EXPECT_EQ(m.form, dialogs::kParametricForm);
    EXPECT_EQ(m.formItems[m.form], "a=f1(u),r=f2(u)");
    EXPECT_EQ(m.expression1Label, "a(u)");

    m.chooseForm(dialogs::kImplicitForm);
    m.chooseForm(dialogs::kExplicitForm);
    // The implicit polar form wrote r into the second row, and going back to the explicit form
    // does not rewrite it. A fresh polar dialog would show y here.
    EXPECT_EQ(m.range2MinLabel, "最小 r");
    EXPECT_EQ(m.range2MaxLabel, "最大 r");

    // Animated wording follows the mode.
    Function2DDialogModel a;
    a.prepare(Function2DCaller::AnimationCartesian, 10);
    a.chooseForm(dialogs::kParametricForm);
    EXPECT_EQ(a.expression1Label, "x(u,t)");
    EXPECT_EQ(a.expression2Label, "y(u,t)");
    a.chooseCoordKind(1);
    EXPECT_EQ(a.formItems[3], "f(a,r,t)<=0");
}

// The animated rows expect the same results as the still ones: once a choice is made, the rule
// looks at kind and form alone. Only explicit forms enable the analysis, and of those only the
// Cartesian one enables the extrema.
TEST(Function2DEnabling, RuleByFormAndKindInEitherMode) {
    struct Row {
        int kind, form;
        bool animated;
        bool analysis, extrema;
    } rows[] = {
        {0, 0, false, true, true},   {1, 0, false, true, false},  {0, 1, false, false, false},
        {0, 2, false, false, false}, {1, 3, false, false, false}, {0, 0, true, true, true},
        {1, 0, true, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.kind << "/" << row.form << "/" << row.animated);
        Function2DDialogModel m;
        m.prepare(row.animated ? Function2DCaller::AnimationCartesian : Function2DCaller::Cartesian, 10);
        // The choice is made even when the kind does not change, because it is what replaces the
        // caller's opening state with the rule.
        m.chooseCoordKind(row.kind);
        m.chooseForm(row.form);
        EXPECT_EQ(m.analysisEnabled, row.analysis);
        EXPECT_EQ(m.extremaEnabled, row.extrema);
    }
    // A fresh dialog (animation mode at Load) starts with every analysis control disabled.
    Function2DDialogModel fresh;
    EXPECT_FALSE(fresh.analysisEnabled);
    EXPECT_FALSE(fresh.extremaEnabled);
}

// Rows are stored as typed text, so "abc" is accepted here and is turned into a number only when
// read. A successful add clears the entry.
TEST(Function2DPositions, AddDeleteResetAndTheFiftyLimit) {
    dialogs::PositionList list;
    list.entry = "1.5";
    EXPECT_TRUE(list.add());
    EXPECT_EQ(list.entry, "");
    EXPECT_TRUE(list.add());  // an empty row is kept as typed
    list.entry = "abc";
    list.add();
    ASSERT_EQ(list.rows.size(), 3u);
    EXPECT_EQ(list.rows[0].text, "1.5");
    EXPECT_EQ(list.rows[1].text, "");

    list.removeSelected();  // nothing selected
    EXPECT_EQ(list.rows.size(), 3u);
    list.selectedRow = 1;
    list.removeSelected();
    ASSERT_EQ(list.rows.size(), 2u);
    // After the empty row 1 is removed, "abc" moves up from row 2 to row 1.
    EXPECT_EQ(list.rows[1].text, "abc");

    list.entry = "9";
    // Reset drops the text still waiting in the entry as well as the rows.
    list.reset();
    EXPECT_TRUE(list.rows.empty());
    EXPECT_EQ(list.entry, "");

    platform::ScopedMessageRecorder messages;
    // The list was emptied just before, so these fifty additions bring it exactly to the limit
    // without a warning.
    for (int i = 0; i < 50; ++i) {
        list.entry = std::to_string(i);
        ASSERT_TRUE(list.add());
    }
    list.entry = "51";
    EXPECT_FALSE(list.add());
    EXPECT_EQ(list.rows.size(), 50u);
    // A refused add leaves the typed text in place, so the user does not lose it.
    EXPECT_EQ(list.entry, "51");
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].title, "警告");

    Graph g;
    // write returns the number of rows it stored, and the target array counts from 1. The last
    // row, typed as "49", therefore lands at position 50.
    EXPECT_EQ(list.write(g.CurvX), 50);
    EXPECT_FLOAT_EQ(g.CurvX.at(50), 49.0f);
}

// Text is taken as a formula where it compiles, and otherwise by the number it begins with.
// "sqr(4)+1" gives 2 + 1 = 3, since sqr is the square root; "12xyz(" does not compile and yields
// 12; "abc" and empty text have no leading number and yield 0.
TEST(Function2DNumbers, PlainNumbersConstantFormulasAndLeadingNumbers) {
    platform::ScopedMessageRecorder messages;
    struct Row {
        const char* text;
        float value;
    } rows[] = {
        {"1.5", 1.5f},      {" -3 ", -3.0f}, {"2E3", 2000.0f}, {"2pi", 6.2831855f}, {"-pi/2", -1.5707964f},
        {"sqr(4)+1", 3.0f}, {"", 0.0f},      {"abc", 0.0f},    {"12xyz(", 12.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_NEAR(dialogs::readFloatText(row.text), row.value, 1e-5);
    }
    EXPECT_TRUE(messages.messages().empty());  // a number box raises no syntax box
    // A formula is computed in double with π and rounded once: the float nearest 5π and 5π/2
    // (mpmath), also through a box and a position list's row.
    EXPECT_EQ(dialogs::readFloatText("5*pi"), 0x1.f6a7a2p+3f);
    // Half of the previous value has the same mantissa and an exponent lower by one. The
    // comparison is exact, so a second rounding on the way through the box would show up.
    EXPECT_EQ(dialogs::FloatField("5*pi/2").value(), 0x1.f6a7a2p+2f);

    EXPECT_EQ(dialogs::readIntegerText("200"), 200);
    // Halves go to the even neighbour, so 2.5 becomes 2 while 3.5 becomes 4. Text without a number
    // gives 0, and a value too large for 32 bits is held at the largest integer.
    EXPECT_EQ(dialogs::readIntegerText("2.5"), 2);
    EXPECT_EQ(dialogs::readIntegerText("3.5"), 4);
    EXPECT_EQ(dialogs::readIntegerText("x"), 0);
    EXPECT_EQ(dialogs::readIntegerText("1e20"), 2147483647);
}

// A graph with a value in every property the dialog exchanges, several of them not exactly
// representable in seven digits.
void populate2D(Graph& g, int32_t graphType, int32_t funForm, int32_t coordType) {
    // The values are chosen so that mistakes show. Each overlay has its own colour, from 11 to 21,
    // so a swap between two pages would be noticed, and StepU and StepV differ so a test can tell
    // which pair a row was filled from.
    g.ID = 7;
    g.GraphType = graphType;
    g.FunForm = funForm;
    g.CoordType = coordType;
    g.Animation = graphType == 9;
    g.NameS = "curve";
    g.ExpressX = "keep";
    g.ExpressY = "u^2";
    g.ExpressZ = "sin(x)";
    g.MinU = -3.14159274f;
    g.MaxU = 2.7182818f;
    g.StepU = 33;
    g.MinV = 0.1f;
    g.MaxV = 12345.678f;
    g.StepV = 150;
    // One third has no short decimal form, so a dialog that wrote its displayed text back
    // regardless would change this number.
    g.MinT = -1.0f / 3.0f;
    g.MaxT = 2.0f;
    g.Clip = false;
    g.ClipMinY = 1.0f;
    g.ClipMaxY = 2.0f;
    g.LineColor = 123456;
    g.LineWidth = 3;
    g.Show2DCurve = false;
    g.ShowInverse = true;
    g.InvColor = 11;
    g.InvWidth = 2;
    g.ShowDev = true;
    g.DevColor = 12;
    g.DevWidth = 8;
    g.ShowInt = true;
    g.IntColor = 13;
    g.IntFrom = -0.7f;
    g.IntTo = 1.0f / 7.0f;
    g.ShowMax = true;
    g.MaxColor = 14;
    g.MaxSize = 4;
    g.MaxSymbol = 6;
    g.ShowMin = true;
    g.MinColor = 15;
    g.MinSize = 9;
    g.MinSymbol = 2;
    g.ShowGuai = true;
    g.GuaiColor = 16;
    g.GuaiSize = 1;
    g.GuaiSymbol = 3;
    g.ShowJO = true;
    g.JOColor = 17;
    g.JOWidth = 5;
    g.ShowRoot = true;
    g.RootColor = 18;
    g.RootSize = 7;
    g.RootSymbol = 5;
    g.ShowCurv = true;
    g.CurvColor = 19;
    g.CurvWidth = 6;
    // The count says how many entries of the array are in use, and the entries start at index 1.
    g.CurvNum = 3;
    g.CurvX.at(1) = 0.5f;
    g.CurvX.at(2) = 1.0f;
    g.CurvX.at(3) = 2.0f / 3.0f;
    g.ShowLen = true;
    g.LenFrom = 0.25f;
    g.LenTo = 3.3f;
    g.ShowQie = true;
    g.QieColor = 20;
    g.QieWidth = 7;
    g.QieNum = 1;
    g.QieX.at(1) = -2.0f;
    g.ShowNml = true;
    g.NmlColor = 21;
    g.NmlWidth = 4;
    g.NmlNum = 2;
    g.NmlX.at(1) = 0.3f;
    g.NmlX.at(2) = 1e-7f;
}

// Opening a graph and pressing OK must not alter it. An untouched twin is compared with the edited
// graph over 2 types, 4 forms and 2 coordinate kinds, sixteen combinations in all.
TEST(Function2DExchange, FillThenApplyWithoutChangesLeavesEveryPropertyEqual) {
    runtime() = RuntimeSettings{};
    for (int32_t graphType : {0, 9})
        for (int32_t funForm : {1, 2, 3, 4})
            for (int32_t coordType : {1, 2}) {
                SCOPED_TRACE(testing::Message() << graphType << "/" << funForm << "/" << coordType);
                Graph original, edited;
                populate2D(original, graphType, funForm, coordType);
                populate2D(edited, graphType, funForm, coordType);
                Function2DDialogModel m;
                m.fill(edited, 10);
                m.apply(edited);
                testing_support::expectSameGraph(original, edited);
            }
    // Stored values that no list item shows are kept as well.
    Graph original, edited;
    populate2D(original, 0, 2, 1);
    populate2D(edited, 0, 2, 1);
    // Width 12 has no item in the list, so fill selects nothing and reports -1. apply has to treat
    // that as unchanged and not as a width.
    original.LineWidth = edited.LineWidth = 12;
    original.MaxSymbol = edited.MaxSymbol = 0;
    original.CurvNum = edited.CurvNum = 0;
    Function2DDialogModel m;
    m.fill(edited, 10);
    EXPECT_EQ(m.lineWidthItem, -1);
    m.apply(edited);
    testing_support::expectSameGraph(original, edited);
}

TEST(Function2DExchange, FillShowsTheRangesOfTheForm) {
    Graph g;
    populate2D(g, 0, 2, 1);
    g.MinV = -2.5f;
    g.MaxV = 4.0f;
    Function2DDialogModel m;
    m.fill(g, 10);
    EXPECT_EQ(m.range1Min.text, "-2.5");
    EXPECT_EQ(m.range1Max.text, "4");
    // An explicit curve takes its first row from the V properties: 150 is StepV, whereas StepU is
    // 33.
    EXPECT_EQ(m.range1Steps, "150");
    EXPECT_EQ(m.analysis.curvaturePositions.rows.size(), 3u);
    EXPECT_EQ(m.analysis.curvaturePositions.rows[0].text, "0.5");
    // Sizes are shown by an index one below the stored value, so MaxSize 4 selects item 3.
    EXPECT_EQ(m.analysis.maxima.sizeItem, 3);
    EXPECT_EQ(dialogs::markerItems()[m.analysis.maxima.markerItem], "十字丝形");
    EXPECT_FALSE(m.tRowVisible);

    Graph implicit;
    populate2D(implicit, 0, 1, 2);
    implicit.MinU = -1.0f;
    implicit.MinV = 0.5f;
    Function2DDialogModel mi;
    mi.fill(implicit, 10);
    // An implicit graph uses both pairs: U fills the first row and V the second.
    EXPECT_EQ(mi.range1Min.text, "-1");
    EXPECT_EQ(mi.range2Min.text, "0.5");
    EXPECT_EQ(mi.formItems[mi.form], "f(a,r)=0");
    // The analysis pages of a non-explicit graph show their defaults.
    EXPECT_FALSE(mi.analysis.inverse.show);
    EXPECT_EQ(mi.analysis.inverse.color, 255);

    Graph inequality;
    populate2D(inequality, 0, 4, 1);
    Function2DDialogModel mq;
    mq.fill(inequality, 10);
    EXPECT_EQ(mq.form, dialogs::kInequalityForm);

    Graph animated;
    populate2D(animated, 9, 2, 1);
    Function2DDialogModel ma;
    ma.fill(animated, 25);
    // Editing an animation uses the plain caption, unlike preparing a new one, although the t row
    // is shown and its step count is locked.
    EXPECT_EQ(ma.caption, "二维函数图形属性");
    EXPECT_TRUE(ma.tRowVisible);
    EXPECT_FALSE(ma.tStepsEnabled);
    EXPECT_EQ(ma.tSteps, "25");
    EXPECT_TRUE(ma.analysisEnabled);  // enabled by the rule, filled with defaults
    EXPECT_FALSE(ma.analysis.derivative.show);
}

TEST(Function2DExchange, EditWritesBackOnlyWhatTheDialogFilledOrTheUserChanged) {
    Graph g;
    populate2D(g, 0, 3, 1);  // parametric: the analysis pages are not filled
    Function2DDialogModel m;
    m.fill(g, 10);
    // The second box of a parametric curve is stored in ExpressZ, and the first in ExpressY,
    // because ExpressX holds the depth.
    m.expression2 = "cos(u)";
    m.apply(g);
    EXPECT_EQ(g.ExpressZ, "cos(u)");
    EXPECT_EQ(g.InvColor, 11);  // not reset to the page default 255
    EXPECT_EQ(g.CurvNum, 3);
    EXPECT_FALSE(g.Show2DCurve);

    // Switched to explicit and an overlay turned on: the user's change is written.
    Function2DDialogModel m2;
    m2.fill(g, 10);
    m2.chooseForm(dialogs::kExplicitForm);
    // False equals the page's default, so this line counts as no change. The inverse switch on the
    // next line does differ from its default.
    m2.analysis.derivative.show = false;
    m2.analysis.inverse.show = true;
    m2.apply(g);
    EXPECT_EQ(g.FunForm, 2);
    EXPECT_TRUE(g.ShowInverse);
    // ShowInverse was true before the edit as well, so the colour going from 11 to the page's 255
    // is the real sign that the inverse page was written.
    EXPECT_EQ(g.InvColor, 255);
}

// With no stored graph behind it, apply writes the whole dialog, the analysis defaults included,
// and derives the clip box from the ranges.
TEST(Function2DExchange, NewGraphTakesEveryFieldAndAClipBoxAroundWhatItDraws) {
    runtime() = RuntimeSettings{};
    Function2DDialogModel m;
    m.prepare(Function2DCaller::Cartesian, 10);
    m.expression1 = "sin(x)";
    m.range1Min.text = "-2pi";
    m.range1Max.text = "pi";
    m.analysis.curvaturePositions.entry = "0.5";
    m.analysis.curvaturePositions.add();
    Graph g;
    m.apply(g);
    EXPECT_EQ(g.GraphType, 0);
    EXPECT_FALSE(g.Animation);
    EXPECT_EQ(g.CoordType, 1);
    EXPECT_EQ(g.FunForm, 2);
    EXPECT_EQ(g.ExpressZ, "sin(x)");
    EXPECT_NEAR(g.MinV, -6.2831853f, 1e-5);
    EXPECT_NEAR(g.MaxV, 3.1415927f, 1e-5);
    EXPECT_EQ(g.StepV, 200);
    EXPECT_TRUE(g.Clip);
    // The clip box has the curve's x along Y and its y along Z. The X bounds belong to the depth
    // and therefore take the limits of the view volume.
    EXPECT_EQ(g.ClipMinY, g.MinV);
    EXPECT_EQ(g.ClipMaxY, g.MaxV);
    EXPECT_EQ(g.ClipMinZ, -3.0f);  // the y row
    EXPECT_EQ(g.ClipMaxZ, 3.0f);
    EXPECT_EQ(g.ClipMinX, -500.0f);
    EXPECT_EQ(g.ClipMaxX, 500.0f);
    EXPECT_EQ(g.LineColor, 16711680);
    EXPECT_EQ(g.LineWidth, 1);
    EXPECT_TRUE(g.Show2DCurve);
    EXPECT_EQ(g.InvColor, 255);
    EXPECT_EQ(g.MaxSize, 2);
    EXPECT_EQ(g.MaxSymbol, 1);
    // The count comes from the position list, which held the single row "0.5".
    EXPECT_EQ(g.CurvNum, 1);
    EXPECT_FLOAT_EQ(g.CurvX.at(1), 0.5f);

    // A polar implicit graph: every bound is the view volume.
    Function2DDialogModel p;
    p.prepare(Function2DCaller::Polar, 10);
    p.chooseForm(dialogs::kImplicitForm);
    p.expression1 = "r-1";
    Graph polar;
    p.apply(polar);
    EXPECT_EQ(polar.FunForm, 1);
    EXPECT_EQ(polar.CoordType, 2);
    // The typed ranges are an angle and a radius here, so they cannot serve as bounds in the
    // plane.
    EXPECT_EQ(polar.ClipMinY, -500.0f);
    EXPECT_EQ(polar.ClipMaxY, 500.0f);
    // Both rows keep their default -3 to 3; the first is stored in U and the second in V.
    EXPECT_EQ(polar.MinU, -3.0f);
    EXPECT_EQ(polar.MaxV, 3.0f);

    // An animation takes its t range and is animated.
    Function2DDialogModel a;
    a.prepare(Function2DCaller::AnimationCartesian, 10);
    a.expression1 = "sin(x+t)";
    Graph animated;
    a.apply(animated);
    EXPECT_EQ(animated.GraphType, 9);
    EXPECT_TRUE(animated.Animation);
    EXPECT_EQ(animated.MinT, -2.0f);
    EXPECT_EQ(animated.MaxT, 2.0f);
}

// A parametric curve is sampled from all three formulas (the first rides along as the depth): a
// new one, still or animated, Cartesian or polar, is sampled whole; an edit keeps a stored first
// formula.
TEST(Function2DExchange, NewParametricCurveIsSampledWhole) {
    // lastX and lastY are the expected coordinates of the curve's final sample.
    struct Row {
        Function2DCaller caller;
        const char* x;  // x(u) or a(u)
        const char* y;  // y(u) or r(u)
        float lastX, lastY;
    };
    // The ends follow from u = 3. The polar row has angle 3 and radius 2, giving about (-1.98,
    // 0.28). The animated row doubles sin(3), because t is 2 in the last frame.
    const Row rows[] = {
        {Function2DCaller::Cartesian, "cos(u)", "sin(u)", std::cos(3.0f), std::sin(3.0f)},
        {Function2DCaller::Polar, "u", "2", 2 * std::cos(3.0f), 2 * std::sin(3.0f)},
        {Function2DCaller::AnimationCartesian, "cos(u)", "t*sin(u)", std::cos(3.0f), 2 * std::sin(3.0f)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.x);
        runtime() = RuntimeSettings{};
        platform::ScopedMessageRecorder messages;
        Function2DDialogModel m;
        m.prepare(row.caller, 10);
        m.chooseForm(dialogs::kParametricForm);
        m.expression1 = row.x;
        m.expression2 = row.y;
        Graph g;
        m.apply(g);
        EXPECT_EQ(g.FunForm, 3);
        // A new curve gets the constant "0" as its depth formula, which is why the sampled depth
        // is exactly 0 further down.
        EXPECT_EQ(g.ExpressX, "0");
        // The sample arrays are read only after GetPoints has succeeded, so a failure ends the
        // test before they are indexed.
        ASSERT_TRUE(g.GetPoints());
        EXPECT_TRUE(messages.messages().empty());
        // u runs -3..3; the animation's last frame has t = 2.
        const GraphPoint& last =
            g.Animation ? g.Anim2D.point(g.StepV, runtime().AnimationFrameCount) : g.Vert3D.point(0, g.StepV);
        EXPECT_NEAR(last.x, row.lastX, 1e-4f);
        EXPECT_NEAR(last.y, row.lastY, 1e-4f);
        EXPECT_EQ(last.z, 0.0f);
    }

    Graph stored;
    populate2D(stored, 0, 3, 1);
    stored.ExpressX = "u";
    Function2DDialogModel edit;
    edit.fill(stored, 10);
    edit.apply(stored);
    // The stored "u" survives the edit: the "0" is for new curves and does not replace a formula
    // that is already there.
    EXPECT_EQ(stored.ExpressX, "u");
}

// The y row of explicit and parametric curves is their clip range in y: stored, shown again on
// edit, and bounding what a clipped curve draws.
TEST(Function2DExchange, TheYRowIsTheCurvesClipRangeInY) {
    runtime() = RuntimeSettings{};
    for (const int form : {dialogs::kExplicitForm, dialogs::kParametricForm}) {
        SCOPED_TRACE(form);
        Function2DDialogModel m;
        m.prepare(Function2DCaller::Cartesian, 10);
        m.chooseForm(form);
        // Both forms describe the same cubic, so one set of bounds fits both. expression2 matters
        // only in the parametric pass.
        m.expression1 = form == dialogs::kExplicitForm ? "x^3-3x" : "u";
        m.expression2 = "u^3-3u";
        m.range2Min.text = "4";  // typed backwards
        m.range2Max.text = "-4";
        Graph g;
        m.apply(g);
        // apply puts the two ends in ascending order, so the 4 and -4 typed above are stored as -4
        // and 4, and the edit dialog shows them that way round.
        EXPECT_EQ(g.ClipMinZ, -4.0f);
        EXPECT_EQ(g.ClipMaxZ, 4.0f);

        Function2DDialogModel edit;
        edit.fill(g, 10);
        EXPECT_EQ(edit.range2Min.text, "-4");
        EXPECT_EQ(edit.range2Max.text, "4");
        edit.range2Max.text = "2.5";
        edit.range1Max.text = "10";  // the x bounds still follow the range
        edit.apply(g);
        EXPECT_EQ(g.ClipMaxZ, 2.5f);
        // The check is limited to the explicit form because a parametric curve's first row is the
        // range of u, not of x.
        if (form == dialogs::kExplicitForm) {
            EXPECT_EQ(g.ClipMaxY, 10.0f);
        }

        // A clipped curve's box, which the drawing cuts to, ends at the y row.
        ASSERT_TRUE(g.GetPoints());
        // The limits really cut something: at x = -3 the cubic is -27 + 9 = -18, and at x = 10 it
        // is 1000 - 30 = 970, both far outside -4 to 2.5.
        const auto box = g.GetBox(0);
        EXPECT_GE(box->MinY, -4.0f);
        EXPECT_LE(box->MaxY, 2.5f);
    }
}

// The first apply makes a box whose ClipMaxY equals the range end, 3. Raising that end to 10 must
// carry the bound along, or the longer curve would be cut off at the old place.
TEST(Function2DExchange, AnEditedRangeMovesTheClipBoxTheDialogMade) {
    runtime() = RuntimeSettings{};
    Function2DDialogModel m;
    m.prepare(Function2DCaller::Cartesian, 10);
    m.expression1 = "x";
    Graph g;
    m.apply(g);

    Function2DDialogModel edit;
    edit.fill(g, 10);
    edit.range1Max.text = "10";
    edit.apply(g);
    EXPECT_EQ(g.ClipMaxY, 10.0f);

    // A box that came from elsewhere stays.
    g.ClipMaxY = 4.0f;
    Function2DDialogModel again;
    again.fill(g, 10);
    again.range1Max.text = "20";
    again.apply(g);
    // The bound of 4 did not match the stored range end of 10 when the graph was opened, so the
    // new end of 20 leaves it alone.
    EXPECT_EQ(g.ClipMaxY, 4.0f);
}

}  // namespace
