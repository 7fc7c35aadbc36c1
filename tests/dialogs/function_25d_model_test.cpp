// The 2.5D function dialog as plain data: preparation by each caller, relabelling in both modes, a
// kind switch that keeps the form, and the exchange with a strip (its y row is the strip's clip
// range in y).
#include "dialogs/function_25d_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "dialogs/same_graph.h"
#include "model/graph.h"
#include "model/runtime.h"
#include "platform/messages.h"

using dialogs::Function25DDialogModel;
using dialogs::StripCaller;

namespace {

class Strip25DModel : public testing::Test {
protected:
    void SetUp() override { runtime() = RuntimeSettings{}; }
    void TearDown() override { runtime() = RuntimeSettings{}; }
};

TEST_F(Strip25DModel, EachCallerOpensOnItsCaptionFormsLabelsAndTRow) {
    struct Row {
        StripCaller caller;
        const char* caption;
        int kind;
        const char* item0;
        const char* item1;
        const char* label2;
        const char* range;
        bool animated;
    } rows[] = {
        {StripCaller::Cartesian, "二维半函数图形属性", 0, "y=f(x)", "x=f1(u),y=f2(u)", "y(x)", "x", false},
        {StripCaller::Polar, "二维半函数图形属性", 1, "r=f(a)", "a=f1(u),r=f2(u)", "r(a)", "a", false},
        {StripCaller::AnimationCartesian, "二维半函数图形动画属性", 0, "y=f(x,t)", "x=f1(u,t),y=f2(u,t)",
         "y(x,t)", "x", true},
        {StripCaller::AnimationPolar, "二维半函数图形动画属性", 1, "r=f(a,t)", "a=f1(u,t),r=f2(u,t)",
         "r(a,t)", "a", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label2);
        Function25DDialogModel m;
        m.prepare(row.caller, 17);
        EXPECT_EQ(m.caption, row.caption);
        EXPECT_EQ(m.coordKind, row.kind);
        // The explicit form is chosen, not only shown, so that OK writes FunForm 2.
        EXPECT_EQ(m.form, dialogs::kStripExplicit);
        EXPECT_EQ(m.formItems, (std::vector<std::string>{row.item0, row.item1}));
        EXPECT_EQ(m.expression1Label, row.label2);
        EXPECT_FALSE(m.expression2Visible);
        EXPECT_EQ(m.range1MinLabel, std::string("最小 ") + row.range);
        EXPECT_EQ(m.range1MaxLabel, std::string("最大 ") + row.range);
        EXPECT_EQ(m.range1StepsLabel, std::string("分段 ") + row.range);
        EXPECT_EQ(m.tRowVisible, row.animated);
        EXPECT_EQ(m.tStepsEnabled, !row.animated);
        EXPECT_EQ(m.tSteps, row.animated ? "17" : "");
        // Design values.
        EXPECT_EQ(m.name, "Untitled");
        EXPECT_EQ(m.range1Min.text, "-3");
        EXPECT_EQ(m.range1Max.text, "3");
        EXPECT_EQ(m.range1Steps, "40");
        EXPECT_EQ(m.yMin.text, "-3");
        EXPECT_EQ(m.yMax.text, "3");
        EXPECT_EQ(m.tMin.text, "-2");
        EXPECT_EQ(m.tMax.text, "2");
        EXPECT_TRUE(m.clip);
        EXPECT_EQ(m.appearance.fillStyle.chosen, 3);
        EXPECT_EQ(m.appearance.material.shown.item, 3);
        EXPECT_EQ(m.appearance.colorMap.item, 0);
    }
}

TEST_F(Strip25DModel, RelabellingInBothModesAndAKindSwitchKeepsTheForm) {
    struct Row {
        bool animated;
        int kind, form;
        const char* label2;
        const char* label3;  // nullptr: hidden
        const char* range;
    } rows[] = {
        {false, 0, 0, "y(x)", nullptr, "x"},  {false, 0, 1, "x(u)", "y(u)", "u"},
        {false, 1, 0, "r(a)", nullptr, "a"},  {false, 1, 1, "a(u)", "r(u)", "u"},
        {true, 0, 0, "y(x,t)", nullptr, "x"}, {true, 0, 1, "x(u,t)", "y(u,t)", "u"},
        {true, 1, 0, "r(a,t)", nullptr, "a"}, {true, 1, 1, "a(u,t)", "r(u,t)", "u"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label2);
        Function25DDialogModel m;
        m.setAnimationMode(row.animated);
        // Start from the other kind with the form chosen, then switch: the form must survive.
        m.chooseCoordKind(1 - row.kind);
        m.chooseForm(row.form);
        m.chooseCoordKind(row.kind);
        EXPECT_EQ(m.form, row.form);
        EXPECT_EQ(m.formItems, Function25DDialogModel::formItemsFor(row.kind, row.animated));
        EXPECT_EQ(m.expression1Label, row.label2);
        EXPECT_EQ(m.expression2Visible, row.label3 != nullptr);
        if (row.label3) {
            EXPECT_EQ(m.expression2Label, row.label3);
        }
        EXPECT_EQ(m.range1MinLabel, std::string("最小 ") + row.range);
        EXPECT_EQ(m.range1StepsLabel, std::string("分段 ") + row.range);
    }
    // No form chosen: a kind switch chooses the first form; a form outside the list relabels nothing.
    Function25DDialogModel m;
    m.chooseCoordKind(1);
    EXPECT_EQ(m.form, 0);
    m.chooseForm(5);
    EXPECT_EQ(m.form, -1);
    EXPECT_EQ(m.expression1Label, "r(a,t)");
}

// A strip with a value in every property the dialog exchanges, several of them not exactly
// representable in seven digits, and values that no control can show.
void populate25D(Graph& g, int32_t graphType, int32_t funForm, int32_t coordType) {
    g.ID = 12;
    g.GraphType = graphType;
    g.FunForm = funForm;
    g.CoordType = coordType;
    g.Animation = graphType == 10;
    g.NameS = "strip";
    g.ExpressX = "keep";
    g.ExpressY = "u^2";
    g.ExpressZ = "sin(x)";
    g.MinU = 9, g.MaxU = 10, g.StepU = 11;
    g.MinV = -3.14159274f;
    g.MaxV = 12345.678f;
    g.StepV = 77;
    g.MinT = -1.0f / 3.0f;
    g.MaxT = 2.0f;
    g.Clip = true;
    g.ClipMinX = 1.5f, g.ClipMaxX = 2.5f, g.ClipMinY = -7, g.ClipMaxY = 0.1f;
    g.ClipMinZ = -0.7f, g.ClipMaxZ = 1.0f / 7.0f;
    g.FillStyle = 0;  // no option shows it
    g.ColorName = "EARTH";
    g.FirstColor = 111;
    g.SecondColor = 222;
    g.Material = 20;  // outside the list
    g.Show = 2;
    g.Smoothness = 7;  // no option shows it
    g.LineColor = 333;
    g.LineWidth = 4;
}

TEST_F(Strip25DModel, FillThenApplyWithoutChangesLeavesEveryPropertyEqual) {
    for (int32_t graphType : {3, 10})
        for (int32_t funForm : {2, 3})
            for (int32_t coordType : {1, 2})
                for (int32_t fillStyle : {0, 2, 5}) {
                    SCOPED_TRACE(testing::Message()
                                 << graphType << "/" << funForm << "/" << coordType << "/" << fillStyle);
                    Graph original, edited;
                    populate25D(original, graphType, funForm, coordType);
                    populate25D(edited, graphType, funForm, coordType);
                    original.FillStyle = edited.FillStyle = fillStyle;
                    Function25DDialogModel m;
                    m.fill(edited, 10);
                    m.apply(edited);
                    testing_support::expectSameGraph(original, edited);
                }
}

TEST_F(Strip25DModel, EditShowsTheStripInThePlainLabelsWithItsTRowAndClipRange) {
    Graph g;
    populate25D(g, 10, 3, 2);
    g.FillStyle = 5;
    Function25DDialogModel m;
    m.fill(g, 24);
    EXPECT_EQ(m.caption, "二维半函数图形属性");
    EXPECT_TRUE(m.tRowVisible);
    EXPECT_EQ(m.tMin.text, "-0.3333333");
    EXPECT_EQ(m.tMax.text, "2");
    EXPECT_EQ(m.tSteps, "24");
    EXPECT_FALSE(m.tStepsEnabled);
    EXPECT_EQ(m.formItems, Function25DDialogModel::formItemsFor(1, true));
    EXPECT_EQ(m.form, dialogs::kStripParametric);
    EXPECT_EQ(m.expression1Label, "a(u)");
    EXPECT_EQ(m.expression2Label, "r(u)");
    EXPECT_TRUE(m.expression2Visible);
    EXPECT_EQ(m.range1MinLabel, "最小 u");
    EXPECT_EQ(m.expression1, "u^2");
    EXPECT_EQ(m.expression2, "sin(x)");
    EXPECT_EQ(m.range1Steps, "77");
    EXPECT_EQ(m.yMin.text, "-0.7");
    EXPECT_EQ(m.yMax.text, "0.1428571");
    EXPECT_EQ(m.appearance.fillStyle.chosen, 5);
    EXPECT_EQ(m.appearance.colorMap.text, "EARTH");
    EXPECT_EQ(m.appearance.gradientColor, 222);
    EXPECT_EQ(m.appearance.singleColor, 222);
    EXPECT_EQ(m.appearance.material.shown.item, -1);
    EXPECT_EQ(m.appearance.show.chosen, 2);

    // A still explicit Cartesian strip: no t row, the explicit formula, FillStyle 0 leaves
    // "颜色从上到下渐变".
    Graph still;
    populate25D(still, 3, 2, 1);
    Function25DDialogModel s;
    s.fill(still, 24);
    EXPECT_FALSE(s.tRowVisible);
    EXPECT_EQ(s.expression1Label, "y(x)");
    EXPECT_EQ(s.expression1, "sin(x)");
    EXPECT_FALSE(s.expression2Visible);
    EXPECT_EQ(s.range1MinLabel, "最小 x");
    EXPECT_EQ(s.appearance.fillStyle.chosen, 3);
}

// A parametric strip is sampled from all three formulas (the first rides along as the depth): a
// new one, still or animated, is sampled whole; an edit keeps a stored first formula.
TEST_F(Strip25DModel, NewParametricStripIsSampledWhole) {
    struct Row {
        StripCaller caller;
        const char* first;   // x(u) or a(u)
        const char* second;  // y(u) or r(u)
        float lastX, lastY;
    };
    const Row rows[] = {
        {StripCaller::Cartesian, "cos(u)", "sin(u)", std::cos(3.0f), std::sin(3.0f)},
        {StripCaller::Polar, "u", "2", 2 * std::cos(3.0f), 2 * std::sin(3.0f)},
        {StripCaller::AnimationPolar, "u", "1+t", 2 * std::cos(3.0f), 2 * std::sin(3.0f)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.second);
        runtime() = RuntimeSettings{};
        platform::ScopedMessageRecorder messages;
        Function25DDialogModel m;
        m.prepare(row.caller, 10);
        m.chooseForm(dialogs::kStripParametric);
        m.expression1 = row.first;
        m.expression2 = row.second;
        m.range1Min.text = "-3";
        m.range1Max.text = "3";
        m.tMin.text = "0";
        m.tMax.text = "1";
        Graph g;
        m.apply(g);
        EXPECT_EQ(g.FunForm, 3);
        EXPECT_EQ(g.ExpressX, "0");
        ASSERT_TRUE(g.GetPoints());
        EXPECT_TRUE(messages.messages().empty());
        // u = 3 at the last sample; the animation's last frame has t = 1.
        const GraphPoint& last = g.Animation ? g.StripFrames.point(0, g.StepV, runtime().AnimationFrameCount)
                                             : g.Vert3D.point(0, g.StepV);
        EXPECT_NEAR(last.x, row.lastX, 1e-4f);
        EXPECT_NEAR(last.y, row.lastY, 1e-4f);
        EXPECT_EQ(last.z, 0.0f);
    }

    Graph stored;
    populate25D(stored, 3, 3, 1);
    stored.ExpressX = "u";
    Function25DDialogModel edit;
    edit.fill(stored, 10);
    edit.apply(stored);
    EXPECT_EQ(stored.ExpressX, "u");
}

TEST_F(Strip25DModel, NewStripTakesEveryFieldItsYRowAsClipRangeAndABoxAroundIt) {
    runtime().ViewVolume = ViewLimits{-5, 5, -6, 6, -7, 7};
    Function25DDialogModel m;
    m.prepare(StripCaller::Cartesian, 10);
    m.name = "band";
    m.expression1 = "x^2";
    m.range1Min.text = "-2pi";
    m.range1Max.text = "1";
    m.range1Steps = "55";
    m.yMin.text = "-1";
    m.yMax.text = "4";
    m.appearance.fillStyle.chosen = 4;
    m.appearance.pickSecondColor(dialogs::SecondSwatch::Single, 4242);
    m.appearance.material.choose(0);
    Graph g;
    m.apply(g);
    EXPECT_EQ(g.GraphType, 3);
    EXPECT_FALSE(g.Animation);
    EXPECT_EQ(g.FunForm, 2);
    EXPECT_EQ(g.CoordType, 1);
    EXPECT_EQ(g.NameS, "band");
    EXPECT_EQ(g.ExpressZ, "x^2");
    EXPECT_FLOAT_EQ(g.MinV, -6.2831853f);
    EXPECT_EQ(g.MaxV, 1.0f);
    EXPECT_EQ(g.StepV, 55);
    EXPECT_TRUE(g.Clip);
    EXPECT_EQ(g.ClipMinZ, -1.0f);
    EXPECT_EQ(g.ClipMaxZ, 4.0f);
    EXPECT_FLOAT_EQ(g.ClipMinY, -6.2831853f);  // the x range of an explicit Cartesian strip
    EXPECT_EQ(g.ClipMaxY, 1.0f);
    EXPECT_EQ(g.ClipMinX, -7.0f);  // depth: the view volume's z
    EXPECT_EQ(g.ClipMaxX, 7.0f);
    EXPECT_EQ(g.FillStyle, 4);
    EXPECT_EQ(g.SecondColor, 4242);
    EXPECT_EQ(g.FirstColor, 255);
    EXPECT_EQ(g.Material, 1);
    EXPECT_EQ(g.Show, 3);
    EXPECT_EQ(g.Smoothness, 3);

    // The animation writes its t range and its type; a parametric polar one is bounded by the volume.
    Function25DDialogModel a;
    a.prepare(StripCaller::AnimationPolar, 10);
    a.chooseForm(dialogs::kStripParametric);
    a.expression1 = "u";
    a.expression2 = "1+t";
    a.tMin.text = "0";
    a.tMax.text = "pi";
    Graph anim;
    a.apply(anim);
    EXPECT_EQ(anim.GraphType, 10);
    EXPECT_TRUE(anim.Animation);
    EXPECT_EQ(anim.FunForm, 3);
    EXPECT_EQ(anim.CoordType, 2);
    EXPECT_EQ(anim.ExpressY, "u");
    EXPECT_EQ(anim.ExpressZ, "1+t");
    EXPECT_EQ(anim.MinT, 0.0f);
    EXPECT_FLOAT_EQ(anim.MaxT, 3.1415927f);
    EXPECT_EQ(anim.ClipMinY, -5.0f);
    EXPECT_EQ(anim.ClipMinZ, -3.0f);
    EXPECT_EQ(anim.ClipMaxZ, 3.0f);

    // An edit moves the derived box with the range, and keeps a box that came from elsewhere.
    Function25DDialogModel e;
    e.fill(g, 10);
    e.range1Max.text = "2";
    e.apply(g);
    EXPECT_EQ(g.ClipMaxY, 2.0f);
    g.ClipMinX = 0.5f;  // set elsewhere
    Function25DDialogModel k;
    k.fill(g, 10);
    k.range1Max.text = "3";
    k.yMax.text = "9";
    k.apply(g);
    EXPECT_EQ(g.ClipMaxY, 2.0f);
    EXPECT_EQ(g.ClipMinX, 0.5f);
    EXPECT_EQ(g.ClipMaxZ, 9.0f);  // the y row is the strip's own
}

}  // namespace
