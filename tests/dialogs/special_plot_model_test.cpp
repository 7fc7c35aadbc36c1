// The special-plot dialogs as plain data: Load defaults of the three dialogs, the fill of the
// contour page by fill style, what OK writes into a new and an edited graph (fill style, the two
// second-colour swatches, widths without an item) and a fill applied without changes.
#include "dialogs/special_plot_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "dialogs/same_graph.h"
#include "model/graph.h"

using dialogs::SpecialPlotDialogModel;
using dialogs::SpecialPlotKind;

namespace {

constexpr SpecialPlotKind kContour = SpecialPlotKind::Contour;
constexpr SpecialPlotKind kVectors = SpecialPlotKind::VectorField;
constexpr SpecialPlotKind kColorMap = SpecialPlotKind::ColorMap;

// Gives the graph values that a careless round trip would alter. MaxV 12345.678, for example,
// shown with seven digits is 12345.68, which reads back as a different float. Fill style and line
// width are parameters because the contour rules under test depend on them.
void populateSpecialPlotModel(Graph& g, int32_t graphType, int32_t fillStyle, int32_t lineWidth) {
    g.ID = 4;
    g.GraphType = graphType;
    g.FunForm = 3;
    g.CoordType = 3;
    g.NameS = "波面";
    g.ExpressX = "u";
    g.ExpressY = "v";
    g.ExpressZ = "sin(u)*cos(v)";
    g.MinU = -3.14159274f;
    g.MaxU = 0.1f + 1e-7f;  // more digits than a box shows
    g.StepU = 37;
    g.MinV = -1.0e-9f;
    g.MaxV = 12345.678f;
    g.StepV = 52;
    g.ContourLevel = 17;
    g.LineWidth = lineWidth;
    g.FillStyle = fillStyle;
    g.FirstColor = 65280;
    g.SecondColor = 8421504;
    g.ColorName = "Earth";
}

TEST(SpecialPlotModel, LoadDefaultsOfTheThreeDialogs) {
    struct Row {
        SpecialPlotKind kind;
        const char* caption;
        const char* steps;
        int32_t graphType;
    };
    for (const Row& row : {Row{kContour, "函数的等值线图", "40", 14}, Row{kVectors, "函数的矢量图", "20", 15},
                           Row{kColorMap, "函数的色谱图", "40", 13}}) {
        SCOPED_TRACE(row.caption);
        SpecialPlotDialogModel m(row.kind);
        EXPECT_EQ(m.caption, row.caption);
        EXPECT_EQ(m.graphType(), row.graphType);
        EXPECT_EQ(m.name, "");
        EXPECT_EQ(m.expressionX + m.expressionY + m.expressionZ, "");
        EXPECT_EQ(m.minU.text, "-2pi");
        EXPECT_EQ(m.maxU.text, "2pi");
        EXPECT_EQ(m.minV.text, "-2pi");
        EXPECT_EQ(m.maxV.text, "2pi");
        EXPECT_EQ(m.stepsU, row.steps);
        EXPECT_EQ(m.stepsV, row.steps);
        EXPECT_EQ(m.stepsTip, "Recommended Value: 30 - 60");
    }
    SpecialPlotDialogModel contour(kContour);
    EXPECT_EQ(contour.stepsUBoxTip, "Recommended Value: 30 - 60 ");
    EXPECT_EQ(contour.levels, "10");
    EXPECT_FALSE(contour.singleColor);
    EXPECT_EQ(contour.singleSwatch, 0);
    EXPECT_EQ(contour.firstSwatch, 255);
    EXPECT_EQ(contour.secondSwatch, 16711680);
    // Items count from 0 and widths from 1, so item 0 carries the text "1".
    EXPECT_EQ(contour.lineWidth.shown.item, 0);
    EXPECT_EQ(contour.lineWidth.shown.text, "1");
    EXPECT_EQ(SpecialPlotDialogModel(kVectors).arrowSwatch, 0);
}

// No fill() comes before apply() here, so the model has no stored values to preserve and writes
// its defaults: the texts "-2pi" and "2pi" become about -6.2831855 and 6.2831855, and "40" becomes
// 40 steps.
TEST(SpecialPlotModel, ANewGraphIsAParametricSurfaceWithTheDialogsPlotSettings) {
    const float twoPi = static_cast<float>(2 * std::numbers::pi);
    {
        SpecialPlotDialogModel m(kContour);
        m.name = "c";
        m.expressionX = "u";
        m.expressionY = "v";
        m.expressionZ = "u*v";
        Graph g;
        m.apply(g);
        EXPECT_EQ(g.GraphType, 14);
        EXPECT_EQ(g.FunForm, 3);
        EXPECT_EQ(g.CoordType, 3);
        EXPECT_EQ(g.NameS, "c");
        EXPECT_EQ(g.ExpressZ, "u*v");
        EXPECT_NEAR(g.MinU, -twoPi, 1e-5);
        EXPECT_NEAR(g.MaxU, twoPi, 1e-5);
        EXPECT_NEAR(g.MinV, -twoPi, 1e-5);
        EXPECT_NEAR(g.MaxV, twoPi, 1e-5);
        EXPECT_EQ(g.StepU, 40);
        EXPECT_EQ(g.StepV, 40);
        EXPECT_EQ(g.ContourLevel, 10);
        EXPECT_EQ(g.LineWidth, 1);
        EXPECT_EQ(g.FillStyle, 3);  // "渐变色" on a graph without a gradient: top to bottom
        EXPECT_EQ(g.FirstColor, 255);
        EXPECT_EQ(g.SecondColor, 16711680);
    }
    {
        SpecialPlotDialogModel m(kVectors);
        Graph g;
        m.apply(g);
        EXPECT_EQ(g.GraphType, 15);
        EXPECT_EQ(g.StepU, 20);
        EXPECT_EQ(g.StepV, 20);
        EXPECT_EQ(g.SecondColor, 0);
    }
    {
        // The colour map's two colours draw only under the top-to-bottom gradient.
        SpecialPlotDialogModel m(kColorMap);
        Graph g;
        m.apply(g);
        EXPECT_EQ(g.GraphType, 13);
        EXPECT_EQ(g.FillStyle, 3);
        EXPECT_EQ(g.FirstColor, 255);
        EXPECT_EQ(g.SecondColor, 16711680);
    }
}

// Fill style 4 alone selects the single colour. SecondColor 8421504 then goes to singleSwatch;
// with the other tested styles it goes to secondSwatch, and FirstColor to firstSwatch. The side
// not in use keeps its defaults, so switching the option shows those and not the graph's colours.
TEST(SpecialPlotModel, ContourFillChoosesTheSwatchesByFillStyle) {
    Graph single;
    populateSpecialPlotModel(single, 14, 4, 3);
    SpecialPlotDialogModel m(kContour);
    m.fill(single);
    EXPECT_TRUE(m.singleColor);
    EXPECT_EQ(m.singleSwatch, 8421504);
    EXPECT_EQ(m.firstSwatch, 255);  // the gradient swatches keep their design colours
    EXPECT_EQ(m.secondSwatch, 16711680);
    EXPECT_EQ(m.levels, "17");
    EXPECT_EQ(m.lineWidth.shown.text, "3");
    EXPECT_EQ(m.stepsU, "37");
    EXPECT_EQ(m.minU.text, "-3.141593");

    // Styles 5 and 0 are included because they too are shown as the gradient choice.
    for (int32_t fillStyle : {1, 2, 3, 5, 0}) {
        Graph gradient;
        populateSpecialPlotModel(gradient, 14, fillStyle, 2);
        SpecialPlotDialogModel g(kContour);
        g.fill(gradient);
        EXPECT_FALSE(g.singleColor) << fillStyle;
        EXPECT_EQ(g.singleSwatch, 0) << fillStyle;
        EXPECT_EQ(g.firstSwatch, 65280) << fillStyle;
        EXPECT_EQ(g.secondSwatch, 8421504) << fillStyle;
    }
}

// The written style depends on whether the choice differs from the one fill() showed. Stored 2
// with the gradient chosen stays 2; stored 4 changed to the gradient becomes 3; choosing the
// single colour gives 4. The single colour writes just SecondColor, so FirstColor remains 65280,
// while the gradient writes both.
TEST(SpecialPlotModel, ContourOkWritesTheSwatchOfTheChosenColouring) {
    struct Row {
        const char* name;
        int32_t stored;     // FillStyle of the edited graph
        bool chooseSingle;  // the option chosen before OK
        int32_t fillStyle;  // written
        int32_t first, second;
    };
    // Picks: single 111, colour 1 222, colour 2 333; the graph holds 65280 and 8421504.
    const Row rows[] = {
        {"gradient kept, swatches picked", 2, false, 2, 222, 333},
        {"gradient to single", 2, true, 4, 65280, 111},
        {"single to gradient", 4, false, 3, 222, 333},
        {"single kept", 4, true, 4, 65280, 111},
        {"colour map by name kept untouched", 5, false, 5, 222, 333},
        {"colour map to single", 5, true, 4, 65280, 111},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Graph g;
        populateSpecialPlotModel(g, 14, row.stored, 2);
        SpecialPlotDialogModel m(kContour);
        m.fill(g);
        // The picks come after fill(), which sets swatches itself and would overwrite them. Three
        // distinct numbers tell which swatch each graph colour came from.
        m.singleSwatch = 111;
        m.firstSwatch = 222;
        m.secondSwatch = 333;
        m.singleColor = row.chooseSingle;
        m.apply(g);
        EXPECT_EQ(g.FillStyle, row.fillStyle);
        EXPECT_EQ(g.FirstColor, row.first);
        EXPECT_EQ(g.SecondColor, row.second);
    }
    // A colour map plot whose choice went to "单色" and back writes a gradient.
    Graph g;
    populateSpecialPlotModel(g, 14, 5, 2);
    SpecialPlotDialogModel m(kContour);
    m.fill(g);
    m.singleColor = true;
    m.singleColor = false;
    m.apply(g);
    EXPECT_EQ(g.FillStyle, 5);  // the shown choice is the filled one again: the stored value stays
}

TEST(SpecialPlotModel, AWidthWithoutAnItemIsKeptUntilOneIsPicked) {
    // The items cover widths 1 to 4; these values lie just outside that range and further away on
    // both sides.
    for (int32_t stored : {0, 5, -2, 100}) {
        SCOPED_TRACE(stored);
        Graph g;
        populateSpecialPlotModel(g, 14, 1, stored);
        SpecialPlotDialogModel m(kContour);
        m.fill(g);
        EXPECT_EQ(m.lineWidth.shown.item, -1);
        EXPECT_EQ(m.lineWidth.shown.text, "");
        // The selection is as fill() left it, item -1 with no text, so the stored width stays.
        // Writing the shown item as a width would put -1 + 1 = 0 into the graph.
        m.apply(g);
        EXPECT_EQ(g.LineWidth, stored);
        // Item 3 is width 4. The choice now differs from the filled state, so the same model
        // writes a width on its second apply().
        m.lineWidth.choose(3);
        m.apply(g);
        EXPECT_EQ(g.LineWidth, 4);
    }
    // A typed width counts as its item; a text that is no width leaves the property alone.
    Graph g;
    populateSpecialPlotModel(g, 14, 1, 2);
    SpecialPlotDialogModel m(kContour);
    m.fill(g);
    // Item -1 with a text stands for something typed rather than picked; "3" matches an item and
    // is written as width 3.
    m.lineWidth.shown = {-1, "3"};
    m.apply(g);
    EXPECT_EQ(g.LineWidth, 3);
    // "7" matches no item. The graph keeps the 3 from the apply() before, not the 2 it was filled
    // with.
    m.lineWidth.shown = {-1, "7"};
    m.apply(g);
    EXPECT_EQ(g.LineWidth, 3);
}

// A new colour map graph gets style 3, but an edited one keeps what it had, also when a colour
// changes: with style 5 and firstSwatch set to 1 the result is style 5 with FirstColor 1.
TEST(SpecialPlotModel, ColorMapEditKeepsItsFillStyle) {
    for (int32_t stored : {3, 5, 1}) {
        Graph g;
        populateSpecialPlotModel(g, 13, stored, 1);
        SpecialPlotDialogModel m(kColorMap);
        m.fill(g);
        EXPECT_EQ(m.firstSwatch, 65280);
        EXPECT_EQ(m.secondSwatch, 8421504);
        m.firstSwatch = 1;
        m.apply(g);
        EXPECT_EQ(g.FillStyle, stored);
        EXPECT_EQ(g.FirstColor, 1);
        EXPECT_EQ(g.ColorName, "Earth");
    }
}

TEST(SpecialPlotModel, FillThenApplyWithoutChangesLeavesEveryPropertyEqual) {
    struct Row {
        SpecialPlotKind kind;
        int32_t graphType, fillStyle, lineWidth;
    };
    // Widths 9 and 0 have no item in the list, and styles 0 and -7 are not among those the dialogs
    // choose; such values must still come back as stored.
    const Row rows[] = {{kContour, 14, 4, 3},  {kContour, 14, 2, 4},  {kContour, 14, 5, 9},
                        {kContour, 14, 0, 0},  {kVectors, 15, 0, 2},  {kVectors, 15, 3, 1},
                        {kColorMap, 13, 3, 1}, {kColorMap, 13, 5, 1}, {kColorMap, 13, -7, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.graphType << "/" << row.fillStyle << "/" << row.lineWidth);
        Graph original, edited;
        populateSpecialPlotModel(original, row.graphType, row.fillStyle, row.lineWidth);
        populateSpecialPlotModel(edited, row.graphType, row.fillStyle, row.lineWidth);
        SpecialPlotDialogModel m(row.kind);
        m.fill(edited);
        m.apply(edited);
        testing_support::expectSameGraph(edited, original);
    }
}

// A text that cannot be read gives 0 instead of an error: "abc", "x" and the empty text all end
// that way. Expressions with pi are evaluated, and blanks around them are ignored, so " 2pi "
// gives about 6.2831855.
TEST(SpecialPlotModel, BoxTextsBecomeNumbersWithoutFailing) {
    SpecialPlotDialogModel m(kContour);
    m.minU.text = "-pi/2";
    m.maxU.text = "abc";
    m.stepsU = "2.5";
    m.minV.text = "";
    m.maxV.text = " 2pi ";
    // Larger than an int32_t can hold, so the result is limited to 2147483647, the largest one,
    // and does not wrap around.
    m.stepsV = "99999999999";
    m.levels = "x";
    Graph g;
    m.apply(g);
    EXPECT_NEAR(g.MinU, -1.5707964f, 1e-6);
    EXPECT_EQ(g.MaxU, 0.0f);
    EXPECT_EQ(g.StepU, 2);  // halves to even
    EXPECT_EQ(g.MinV, 0.0f);
    EXPECT_NEAR(g.MaxV, 6.2831855f, 1e-5);
    EXPECT_EQ(g.StepV, 2147483647);
    EXPECT_EQ(g.ContourLevel, 0);
}

}  // namespace
