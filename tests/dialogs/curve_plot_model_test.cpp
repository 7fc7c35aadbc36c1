// The models of the intersection and step/stem dialogs: Load defaults, the lists that show "2"
// without a chosen item, new graphs (type, form, clipping), edits, and fill then apply without
// changes.
#include "dialogs/curve_plot_model.h"

#include <gtest/gtest.h>

#include "dialogs/same_graph.h"
#include "model/graph.h"
#include "model/runtime.h"

using dialogs::IntersectionDialogModel;
using dialogs::StepStemDialogModel;

namespace {

TEST(IntersectionModel, DefaultsAndANewGraph) {
    runtime() = RuntimeSettings{};
    // Each axis has its own limits, so a depth bound taken from the wrong axis would show.
    runtime().ViewVolume = {-4, 4, -5, 5, -6, 6};
    IntersectionDialogModel m;
    EXPECT_EQ(m.caption, "曲线相交");
    EXPECT_EQ(m.name, "Untitled");
    EXPECT_EQ(m.xMin.text, "-3");
    EXPECT_EQ(m.xSteps, "200");
    EXPECT_EQ(m.yMax.text, "3");
    EXPECT_EQ(m.width1.shown, (dialogs::ListState{-1, "2"}));
    EXPECT_EQ(m.pointMarker.shown.text, "空心圆");

    m.curve1 = "x^2";
    m.curve2 = "x+1";
    m.xMin.text = "2";  // a range that runs backwards
    m.xMax.text = "-1";
    m.yMin.text = "-0.5";
    Graph g;
    m.apply(g);
    EXPECT_EQ(g.GraphType, 20);
    EXPECT_EQ(g.FunForm, 2);
    EXPECT_EQ(g.CoordType, 1);
    EXPECT_EQ(g.ExpressZ, "x^2");
    EXPECT_EQ(g.Exp2, "x+1");
    // The x range lives in the V fields of the graph, so the 200 steps of the x box end up in
    // StepV.
    EXPECT_EQ(g.StepV, 200);
    // The lists that show "2" without an item write 2, so widths and markers are never 0.
    EXPECT_EQ(g.LineWidth, 2);
    EXPECT_EQ(g.Width2, 2);
    EXPECT_EQ(g.InterSize, 2);
    EXPECT_EQ(g.InterSymbol, 2);
    EXPECT_EQ(g.LineColor, 255);
    EXPECT_EQ(g.Color2, 16711680);
    EXPECT_EQ(g.InterColor, 4210752);
    EXPECT_EQ(g.AreaColor, 8454016);
    EXPECT_TRUE(g.ShowInter);
    EXPECT_TRUE(g.ShowArea);
    // Curves shown and clipped: y by the boxes, x by the range, depth by the view volume.
    EXPECT_TRUE(g.Show2DCurve);
    EXPECT_TRUE(g.Clip);
    // The clip names are shifted against the boxes: y goes to ClipZ, x to ClipY and depth to
    // ClipX. The y minimum is the typed -0.5 and the maximum the default 3. The x range typed as 2
    // to -1 is put in order for the box and becomes -1 to 2.
    EXPECT_EQ(g.ClipMinZ, -0.5f);
    EXPECT_EQ(g.ClipMaxZ, 3.0f);
    EXPECT_EQ(g.ClipMinY, -1.0f);
    EXPECT_EQ(g.ClipMaxY, 2.0f);
    EXPECT_EQ(g.ClipMinX, runtime().ViewVolume.MinZ);
    EXPECT_EQ(g.ClipMaxX, runtime().ViewVolume.MaxZ);
    runtime() = RuntimeSettings{};
}

TEST(IntersectionModel, EditKeepsClipAndCurveSwitchAndShowsTheYBoxes) {
    runtime() = RuntimeSettings{};
    Graph g;
    g.GraphType = 20;
    g.FunForm = 2;
    g.CoordType = 1;
    g.Clip = false;
    g.Show2DCurve = false;
    g.MinV = -1;
    g.MaxV = 1;
    // The Y bounds repeat the range and the X bounds the volume's depth, which makes this the
    // derived box. The Z bounds are the graph's own y row and may hold anything.
    g.ClipMinY = -1;
    g.ClipMaxY = 1;
    g.ClipMinX = runtime().ViewVolume.MinZ;
    g.ClipMaxX = runtime().ViewVolume.MaxZ;
    g.ClipMinZ = -7;
    g.ClipMaxZ = 8.5f;
    g.LineColor = 99;
    g.Color2 = 98;
    IntersectionDialogModel m;
    m.fill(g);
    EXPECT_EQ(m.yMin.text, "-7");
    EXPECT_EQ(m.yMax.text, "8.5");
    m.xMax.text = "4";
    m.apply(g);
    EXPECT_FALSE(g.Clip);
    EXPECT_FALSE(g.Show2DCurve);
    EXPECT_EQ(g.ClipMaxY, 4.0f);  // the derived box follows the range
    EXPECT_EQ(g.ClipMinZ, -7.0f);
    EXPECT_EQ(g.LineColor, 99);

    // A box from elsewhere is kept.
    g.ClipMinY = -100;
    IntersectionDialogModel other;
    other.fill(g);
    // The range now ends at 5, but ClipMaxY must stay at 4: with ClipMinY at -100 the box no
    // longer matches the range, so it is not derived again.
    other.xMax.text = "5";
    other.apply(g);
    EXPECT_EQ(g.ClipMinY, -100.0f);
    EXPECT_EQ(g.ClipMaxY, 4.0f);
}

TEST(StepStemModel, DefaultsAndANewGraph) {
    StepStemDialogModel m;
    EXPECT_EQ(m.caption, "特殊函数图形属性");
    EXPECT_EQ(m.xMin.text, "-2pi");
    EXPECT_EQ(m.xSteps, "20");
    EXPECT_FALSE(m.showStep);
    EXPECT_FALSE(m.showStem);
    EXPECT_EQ(m.headSize.shown.text, "2");
    EXPECT_EQ(m.headMarker.shown.text, "实心圆");
    m.curve = "sin(x)";
    Graph g;
    m.apply(g);
    EXPECT_EQ(g.GraphType, 23);
    EXPECT_EQ(g.FunForm, 2);
    EXPECT_EQ(g.CoordType, 1);
    EXPECT_EQ(g.StepWidth, 2);
    EXPECT_EQ(g.StemBodyWidth, 2);
    EXPECT_EQ(g.StemHeadSize, 2);
    EXPECT_EQ(g.StemHeadSymbol, 1);
    EXPECT_EQ(g.StepColor, 8388608);
    EXPECT_EQ(g.StemHeadColor, 192);
    EXPECT_EQ(g.StemBodyColor, 12582912);
    // The boxes take multiples of pi as text, and 2 times pi is 6.2831855 as a float.
    EXPECT_FLOAT_EQ(g.MaxV, 6.2831855f);
}

TEST(StepStemModel, EditShowsTheGraph) {
    Graph g;
    g.StepV = 30;
    g.MinV = -1.5f;
    g.ShowStep = true;
    g.ShowStem = false;
    g.StemHeadSymbol = 5;
    g.StepWidth = 0;  // no item: none shown, kept
    StepStemDialogModel m;
    m.fill(g);
    EXPECT_EQ(m.xSteps, "30");
    EXPECT_EQ(m.xMin.text, "-1.5");
    EXPECT_TRUE(m.showStep);
    EXPECT_FALSE(m.showStem);
    EXPECT_EQ(m.headMarker.shown.text, "菱形");
    EXPECT_EQ(m.stepWidth.shown.item, -1);
    EXPECT_EQ(m.caption, "特殊函数图形属性");
    m.apply(g);
    EXPECT_EQ(g.StepWidth, 0);
    // A typed width within the list is read as that width.
    StepStemDialogModel typed;
    typed.fill(g);
    // No item is chosen and the graph still holds width 0, so the 5 can only come from the text,
    // with the blanks around it ignored.
    typed.stepWidth.shown = {-1, " 5 "};
    typed.apply(g);
    EXPECT_EQ(g.StepWidth, 5);
}

// Fills a graph with values that are easy to lose on the way through a dialog: floats without a
// short decimal form, such as a third, and sizes such as 0 and -2 that the lists may not offer.
// The fields of both dialogs are set, so each dialog must also leave the other's alone.
void populateCurvePlot(Graph& g, int32_t type) {
    g.ID = 2;
    g.GraphType = type;
    g.FunForm = 2;
    g.CoordType = 1;
    g.NameS = "c";
    g.ExpressZ = "x^3";
    g.Exp2 = "x";
    g.MinV = -3.14159274f;
    g.MaxV = 1.0f / 3.0f;
    g.StepV = 77;
    g.Clip = true;
    g.Show2DCurve = type == 20;
    // These bounds do not fit the range from -3.14 to 0.33, so an intersection graph's box counts
    // as set elsewhere and has to survive apply.
    g.ClipMinX = 0.1f;
    g.ClipMaxX = 0.2f;
    g.ClipMinY = 0.3f;
    g.ClipMaxY = 0.4f;
    g.ClipMinZ = 2.71828175f;
    g.ClipMaxZ = 9.1f;
    g.LineColor = 1;
    g.LineWidth = 11;
    g.Color2 = 2;
    g.Width2 = 3;
    g.ShowInter = false;
    g.InterColor = 4;
    g.InterSize = 0;
    g.InterSymbol = 6;
    g.ShowArea = true;
    g.AreaColor = 5;
    g.ShowStep = true;
    g.StepColor = 6;
    g.StepWidth = 8;
    g.ShowStem = true;
    g.StemHeadColor = 7;
    g.StemHeadSize = 9;
    g.StemHeadSymbol = 7;
    g.StemBodyColor = 8;
    g.StemBodyWidth = -2;
}

TEST(CurvePlotExchange, FillThenApplyWithoutChangesLeavesEveryPropertyEqual) {
    // 20 is the intersection graph and 23 the step and stem graph, each with its own model.
    for (int32_t type : {20, 23}) {
        SCOPED_TRACE(type);
        // Both graphs are filled by the same function and only one goes through the dialog, so the
        // other serves as the reference.
        Graph original, edited;
        populateCurvePlot(original, type);
        populateCurvePlot(edited, type);
        if (type == 20) {
            IntersectionDialogModel m;
            m.fill(edited);
            m.apply(edited);
        } else {
            StepStemDialogModel m;
            m.fill(edited);
            m.apply(edited);
        }
        testing_support::expectSameGraph(edited, original);
    }
}

}  // namespace
