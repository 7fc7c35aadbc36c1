// The 3D function dialog as plain data: preparation by each of its callers, the form lists, the
// enabling rule, relabelling in both modes, the fill-style rule, and the exchange of the ten pages
// with a graph object.
#include "dialogs/function_3d_model.h"

#include <gtest/gtest.h>

#include <string>

#include "dialogs/same_graph.h"
#include "model/graph.h"
#include "model/runtime.h"

using dialogs::Function3DCaller;
using dialogs::Function3DDialogModel;

namespace {

class Function3DModel : public testing::Test {
protected:
    void SetUp() override { runtime() = RuntimeSettings{}; }
    void TearDown() override { runtime() = RuntimeSettings{}; }
};

TEST_F(Function3DModel, EachCallerOpensOnTheExplicitSurfaceOfItsKind) {
    struct Row {
        Function3DCaller caller;
        const char* caption;
        int kind;
        const char* type1;
        const char* form0;
        const char* label2;
        const char* range1;
        const char* range2;
        bool animated;
        bool analysisEnabled;
    } rows[] = {
        {Function3DCaller::Cartesian, "三维函数图形属性", 0, "曲面", "z=f(x,y)", "z(x,y)", "x", "y", false,
         true},
        {Function3DCaller::Cylindrical, "三维函数图形属性", 1, "曲面", "z=f(a,r)", "z(a,r)", "a", "r", false,
         false},
        {Function3DCaller::Spherical, "三维函数图形属性", 2, "曲面", "r=f(a,b)", "r(a,b)", "a", "b", false,
         false},
        {Function3DCaller::AnimationCartesian, "三维函数图形动画属性", 0, "曲面动画", "z=f(x,y,t)",
         "z(x,y,t)", "x", "y", true, false},
        {Function3DCaller::AnimationCylindrical, "三维函数图形动画属性", 1, "曲面动画", "z=f(a,r,t)",
         "z(a,r,t)", "a", "r", true, false},
        {Function3DCaller::AnimationSpherical, "三维函数图形动画属性", 2, "曲面动画", "r=f(a,b,t)",
         "r(a,b,t)", "a", "b", true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.form0);
        Function3DDialogModel m;
        m.prepare(row.caller, 17);
        EXPECT_EQ(m.caption, row.caption);
        EXPECT_EQ(m.coordKind, row.kind);
        ASSERT_EQ(m.typeItems.size(), 2u);
        EXPECT_EQ(m.typeItems[1], row.type1);
        EXPECT_EQ(m.type, dialogs::k3DSurface);
        EXPECT_EQ(m.form, dialogs::k3DExplicit);
        ASSERT_EQ(m.formItems.size(), 3u);
        EXPECT_EQ(m.formItems[0], row.form0);
        EXPECT_EQ(m.expression1Label, row.label2);
        EXPECT_FALSE(m.expressions23Visible);
        EXPECT_EQ(m.range1Labels[0], std::string("最小 ") + row.range1);
        EXPECT_EQ(m.range2Labels[2], std::string("分段 ") + row.range2);
        EXPECT_TRUE(m.range2Visible);
        EXPECT_EQ(m.range3Labels[0], "最小 z");  // design captions, kept
        EXPECT_FALSE(m.range3StepsVisible);
        EXPECT_EQ(m.tRowVisible, row.animated);
        EXPECT_EQ(m.tStepsEnabled, !row.animated);
        EXPECT_EQ(m.tSteps, row.animated ? "17" : "10");
        EXPECT_EQ(m.xAnalysisEnabled, row.analysisEnabled);
        EXPECT_EQ(m.surfaceAnalysisEnabled, row.analysisEnabled);
        EXPECT_EQ(m.tangentCaption, "显示切平面");
        EXPECT_EQ(m.normalCaption, "显示法线");
        // The fill-style rule chose "色谱"; the rest are the design values.
        EXPECT_EQ(m.appearance.fillStyle.chosen, 5);
        EXPECT_TRUE(m.gradientOptionsEnabled);
        EXPECT_EQ(m.appearance.colorMap.text, "Rainbow");
        EXPECT_EQ(m.appearance.firstColor, 255);
        EXPECT_EQ(m.appearance.gradientColor, 16711680);
        EXPECT_EQ(m.appearance.singleColor, 255);
        EXPECT_EQ(m.appearance.material.shown.item, 3);
        EXPECT_EQ(m.appearance.show.chosen, 3);
        EXPECT_EQ(m.appearance.smoothness.chosen, 3);
        EXPECT_EQ(m.analysis, dialogs::SurfaceAnalysisPages{});
        EXPECT_FALSE(m.texture.showTex);
        EXPECT_EQ(m.texture.texMode.chosen, 1);
        EXPECT_EQ(m.texture.opacity.position, 0);
        EXPECT_EQ(m.range1Min.text, "-3");
        EXPECT_EQ(m.range1Steps, "30");
        EXPECT_EQ(m.range2Steps, "30");
        EXPECT_EQ(m.range3Steps, "20");
        EXPECT_TRUE(m.clip);
    }
}

TEST_F(Function3DModel, FormListsOfEveryKindTypeAndMode) {
    struct Row {
        int kind, type;
        std::vector<std::string> still, animated;
    } rows[] = {
        {0,
         0,
         {"z=f(x) or z=f(y)", "x=f1(u),y=f2(u),z=f3(u)"},
         {"z=f(x,t) or z=f(y,t)", "x=f1(u,t),y=f2(u,t),z=f3(u,t)"}},
        {0,
         1,
         {"z=f(x,y)", "x=f1(u,v),y=f2(u,v),z=f3(u,v)", "f(x,y,z)=0"},
         {"z=f(x,y,t)", "x=f1(u,v,t),y=f2(u,v,t),z=f3(u,v,t)", "f(x,y,z,t)=0"}},
        {1,
         0,
         {"z=f(a) or z=f(r)", "a=f1(u),r=f2(u),z=f3(u)"},
         {"z=f(a,t) or z=f(r,t)", "a=f1(u,t),r=f2(u,t),z=f3(u,t)"}},
        {1,
         1,
         {"z=f(a,r)", "a=f1(u,v),r=f2(u,v),z=f3(u,v)", "f(a,r,z)=0"},
         {"z=f(a,r,t)", "a=f1(u,v,t),r=f2(u,v,t),z=f3(u,v,t)", "f(a,r,z,t)=0"}},
        {2,
         0,
         {"r=f(a) or r=f(b)", "a=f1(u),b=f2(u),r=f3(u)"},
         {"r=f(a,t) or r=f(b,t)", "a=f1(u,t),b=f2(u,t),r=f3(u,t)"}},
        {2,
         1,
         {"r=f(a,b)", "a=f1(u,v),b=f2(u,v),r=f3(u,v)", "f(a,b,r)=0"},
         {"r=f(a,b,t)", "a=f1(u,v,t),b=f2(u,v,t),r=f3(u,v,t)", "f(a,b,r,t)=0"}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Function3DDialogModel::formItemsFor(row.kind, row.type, false), row.still);
        EXPECT_EQ(Function3DDialogModel::formItemsFor(row.kind, row.type, true), row.animated);
    }
}

// A dialog with kind, type and form chosen by the user, as in a shown dialog.
void choose(Function3DDialogModel& m, bool animated, int kind, int type, int form) {
    m.setAnimationMode(animated);
    m.typeItems = Function3DDialogModel::typeItemsFor(animated);
    m.chooseCoordKind(kind);
    m.chooseType(type);
    m.chooseForm(form);
}

TEST_F(Function3DModel, RelabellingOfEveryKindTypeAndFormInBothModes) {
    struct Row {
        int kind, type, form;
        const char* label2;
        const char* label3;  // nullptr: hidden, with label4
        const char* label4;
        const char* range1;
        const char* range2;  // nullptr: hidden
        const char* range3;  // nullptr: the captions stay
    } rows[] = {
        {0, 0, 0, "z(x,y)", nullptr, nullptr, "x[y]", nullptr, nullptr},
        {0, 0, 1, "x(u)", "y(u)", "z(u)", "u", nullptr, nullptr},
        {0, 1, 0, "z(x,y)", nullptr, nullptr, "x", "y", nullptr},
        {0, 1, 1, "x(u,v)", "y(u,v)", "z(u,v)", "u", "v", nullptr},
        {0, 1, 2, "f(x,y,z)", nullptr, nullptr, "x", "y", "z"},
        {1, 0, 0, "z(a,r)", nullptr, nullptr, "a[r]", nullptr, nullptr},
        {1, 0, 1, "a(u)", "r(u)", "z(u)", "u", nullptr, nullptr},
        {1, 1, 0, "z(a,r)", nullptr, nullptr, "a", "r", nullptr},
        {1, 1, 1, "a(u,v)", "r(u,v)", "z(u,v)", "u", "v", nullptr},
        {1, 1, 2, "f(a,r,z)", nullptr, nullptr, "a", "r", "z"},
        {2, 0, 0, "r(a,b)", nullptr, nullptr, "a[b]", nullptr, nullptr},
        {2, 0, 1, "a(u)", "b(u)", "r(u)", "u", nullptr, nullptr},
        {2, 1, 0, "r(a,b)", nullptr, nullptr, "a", "b", nullptr},
        {2, 1, 1, "a(u,v)", "b(u,v)", "r(u,v)", "u", "v", nullptr},
        {2, 1, 2, "f(a,b,r)", nullptr, nullptr, "a", "b", "r"},
    };
    auto withT = [](std::string label) { return label.insert(label.size() - 1, ",t"); };
    for (bool animated : {false, true})
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message() << row.label2 << (animated ? " animated" : ""));
            Function3DDialogModel m;
            choose(m, animated, row.kind, row.type, row.form);
            EXPECT_EQ(m.expression1Label, animated ? withT(row.label2) : row.label2);
            EXPECT_EQ(m.expressions23Visible, row.label3 != nullptr);
            if (row.label3) {
                EXPECT_EQ(m.expression2Label, animated ? withT(row.label3) : row.label3);
                EXPECT_EQ(m.expression3Label, animated ? withT(row.label4) : row.label4);
            }
            EXPECT_EQ(m.range1Labels[0], std::string("最小 ") + row.range1);
            EXPECT_EQ(m.range1Labels[1], std::string("最大 ") + row.range1);
            EXPECT_EQ(m.range1Labels[2], std::string("分段 ") + row.range1);
            EXPECT_EQ(m.range2Visible, row.range2 != nullptr);
            if (row.range2) {
                EXPECT_EQ(m.range2Labels[1], std::string("最大 ") + row.range2);
            }
            EXPECT_EQ(m.range3Labels[0], std::string("最小 ") + (row.range3 ? row.range3 : "z"));
            EXPECT_EQ(m.range3StepsVisible, row.form == 2);
            EXPECT_EQ(m.tangentCaption, row.type == 0 ? "显示切线" : "显示切平面");
            EXPECT_EQ(m.normalCaption, row.type == 0 ? "显示法平面" : "显示法线");
        }

    // The third row keeps the captions of the last implicit relabelling.
    Function3DDialogModel m;
    choose(m, false, 2, 1, 2);
    m.chooseForm(0);
    EXPECT_EQ(m.range3Labels[0], "最小 r");
    EXPECT_EQ(m.range3Labels[1], "最大 r");
}

TEST_F(Function3DModel, EnablingAndFillStyleRules) {
    struct Row {
        int kind, type, form;
        bool x, surface, implicit;
    } rows[] = {
        {0, 1, 0, true, true, false},   {0, 1, 1, false, false, false}, {0, 1, 2, false, false, true},
        {0, 0, 0, true, false, false},  {0, 0, 1, true, false, false},  {1, 1, 0, true, false, false},
        {1, 1, 1, false, false, false}, {1, 0, 0, true, false, false},  {1, 0, 1, false, false, false},
        {2, 1, 2, false, false, true},  {2, 0, 0, true, false, false},  {2, 0, 1, false, false, false},
    };
    for (bool animated : {false, true})
        for (const Row& row : rows) {
            SCOPED_TRACE(testing::Message() << row.kind << row.type << row.form << animated);
            Function3DDialogModel m;
            choose(m, animated, row.kind, row.type, 0);
            m.appearance.fillStyle.chosen = 1;  // the user's earlier choice is reset by a form choice
            m.chooseForm(row.form);
            EXPECT_EQ(m.xAnalysisEnabled, row.x);
            EXPECT_EQ(m.surfaceAnalysisEnabled, row.surface);
            EXPECT_EQ(m.gradientOptionsEnabled, !row.implicit);
            EXPECT_EQ(m.appearance.fillStyle.chosen, row.implicit ? 4 : 5);
        }
    // Disabled by a caller, the controls come back with the next choice in any list.
    Function3DDialogModel m;
    m.prepare(Function3DCaller::Cylindrical, 10);
    EXPECT_FALSE(m.xAnalysisEnabled);
    m.chooseForm(0);
    EXPECT_TRUE(m.xAnalysisEnabled);
    EXPECT_FALSE(m.surfaceAnalysisEnabled);
}

TEST_F(Function3DModel, TypeAndKindSwitchesKeepTheForm) {
    Function3DDialogModel m;
    m.prepare(Function3DCaller::Cartesian, 10);
    m.chooseForm(dialogs::k3DParametric);
    m.chooseType(dialogs::k3DCurve);
    EXPECT_EQ(m.form, dialogs::k3DParametric);
    EXPECT_EQ(m.formItems[1], "x=f1(u),y=f2(u),z=f3(u)");
    EXPECT_FALSE(m.range2Visible);
    m.chooseType(dialogs::k3DSurface);
    m.chooseCoordKind(1);
    EXPECT_EQ(m.form, dialogs::k3DParametric);
    EXPECT_EQ(m.formItems[m.form], "a=f1(u,v),r=f2(u,v),z=f3(u,v)");
    // "曲线" chosen while the implicit form is chosen: the explicit form.
    m.chooseForm(dialogs::k3DImplicit);
    m.chooseType(dialogs::k3DCurve);
    EXPECT_EQ(m.form, dialogs::k3DExplicit);
    EXPECT_EQ(m.expression1Label, "z(a,r)");
    EXPECT_EQ(m.range1Labels[0], "最小 a[r]");
    EXPECT_TRUE(m.gradientOptionsEnabled);
}

// A graph with a value in every property the dialog exchanges, several of them not exactly
// representable in seven digits, and values that no control can show.
void populate3D(Graph& g, int32_t graphType, int32_t funForm, int32_t coordType) {
    g.ID = 21;
    g.GraphType = graphType;
    g.FunForm = funForm;
    g.CoordType = coordType;
    g.Animation = graphType >= 11;
    g.NameS = "surface";
    g.ExpressX = "x^2+y^2+z^2-1";
    g.ExpressY = "sin(u)";
    g.ExpressZ = "cos(v)";
    g.MinU = -3.14159274f, g.MaxU = 2.7182818f, g.StepU = 33;
    g.MinV = 0.1f, g.MaxV = 12345.678f, g.StepV = 44;
    g.MinW = -1.0f / 3.0f, g.MaxW = 7, g.StepW = 9;
    g.MinT = -0.7f, g.MaxT = 1.0f / 7.0f;
    g.Clip = false;
    g.ClipMinX = 1, g.ClipMaxX = 2, g.ClipMinY = 3, g.ClipMaxY = 4, g.ClipMinZ = 5, g.ClipMaxZ = 6;
    g.FillStyle = 9;  // no option shows it
    g.ColorName = "EARTH";
    g.FirstColor = 111;
    g.SecondColor = 222;
    g.Material = 0;  // outside the list
    g.Show = 1;
    g.Smoothness = 0;  // no option shows it
    g.LineColor = 333;
    g.LineWidth = 0;
    g.ShowColormap = true;
    g.ShowContour = false;
    g.ShowVector = true;
    g.ContourLevel = 0;
    g.ShowSurface = true;
    g.ShowSurPX = true;  // two switches on at once
    g.ShowSurPY = false;
    g.ShowTangent = true;
    g.TangentNum = 2;
    g.TangentX.at(1) = 0.3f;
    g.TangentY.at(1) = -1e-7f;
    g.TangentX.at(2) = 5;
    g.ShowNormal = true;
    g.NormalNum = 1;
    g.NormalX.at(1) = 2.0f / 3.0f;
    g.NormalY.at(1) = 8;
    g.ShowTex = true;
    g.TexName = "/tmp/pic.bmp";
    g.TexMode = 1;
    g.ShowTrans = true;
    g.TransAlpha = 0.35f;
}

TEST_F(Function3DModel, FillThenApplyWithoutChangesLeavesEveryPropertyEqual) {
    for (int32_t graphType : {1, 2, 11, 12})
        for (int32_t funForm : {1, 2, 3})
            for (int32_t coordType : {3, 4, 5})
                for (int32_t texMode : {1, 0}) {
                    SCOPED_TRACE(testing::Message()
                                 << graphType << "/" << funForm << "/" << coordType << "/" << texMode);
                    Graph original, edited;
                    populate3D(original, graphType, funForm, coordType);
                    populate3D(edited, graphType, funForm, coordType);
                    original.TexMode = edited.TexMode = texMode;
                    Function3DDialogModel m;
                    m.fill(edited, 10);
                    m.apply(edited);
                    // The one exception: a still graph's TexMode 0 shows "混合", which writes 2.
                    if (texMode == 0 && graphType <= 2) original.TexMode = 2;
                    testing_support::expectSameGraph(original, edited);
                }
}

TEST_F(Function3DModel, EditFillsThePagesByTypeAndForm) {
    // An explicit surface: every page filled; the last true partial switch is chosen.
    Graph surface;
    populate3D(surface, 2, 2, 3);
    surface.FillStyle = 5;
    Function3DDialogModel m;
    m.fill(surface, 10);
    EXPECT_EQ(m.caption, "三维函数图形属性");
    EXPECT_EQ(m.typeItems, (std::vector<std::string>{"曲线", "曲面"}));
    EXPECT_EQ(m.type, dialogs::k3DSurface);
    EXPECT_EQ(m.form, dialogs::k3DExplicit);
    EXPECT_EQ(m.expression1, "cos(v)");
    EXPECT_FALSE(m.tRowVisible);
    EXPECT_EQ(m.range3Steps, "9");
    EXPECT_EQ(m.appearance.fillStyle.chosen, 5);
    EXPECT_EQ(m.appearance.colorMap.text, "EARTH");
    EXPECT_EQ(m.analysis.surfacePlot, 2);
    EXPECT_TRUE(m.analysis.showTangent);
    EXPECT_EQ(m.analysis.tangentX.text, "0.3");
    EXPECT_EQ(m.analysis.tangentY.value(), -1e-7f);
    EXPECT_EQ(m.analysis.normalX.text, "0.6666667");
    EXPECT_TRUE(m.xAnalysisEnabled);
    EXPECT_TRUE(m.surfaceAnalysisEnabled);
    EXPECT_TRUE(m.texture.showTex);
    EXPECT_EQ(m.texture.texName, "/tmp/pic.bmp");
    EXPECT_EQ(m.texture.opacity.position, 3);  // 0.35 as a float lies just below 0.35

    // A parametric curve: tangent x only, the y boxes and the partials disabled.
    Graph curve;
    populate3D(curve, 1, 3, 3);
    Function3DDialogModel c;
    c.fill(curve, 10);
    EXPECT_EQ(c.type, dialogs::k3DCurve);
    EXPECT_EQ(c.expression1, "x^2+y^2+z^2-1");
    EXPECT_EQ(c.expression2, "sin(u)");
    EXPECT_EQ(c.expression3, "cos(v)");
    EXPECT_EQ(c.analysis.tangentX.text, "0.3");
    EXPECT_EQ(c.analysis.tangentY.text, "");
    EXPECT_EQ(c.analysis.surfacePlot, 1);
    EXPECT_TRUE(c.xAnalysisEnabled);
    EXPECT_FALSE(c.surfaceAnalysisEnabled);
    EXPECT_EQ(c.tangentCaption, "显示切线");

    // An implicit surface animation: ExpressX, the whole third row, "曲面动画", texture pages at
    // their defaults.
    Graph implicit;
    populate3D(implicit, 12, 1, 3);
    Function3DDialogModel a;
    a.fill(implicit, 24);
    EXPECT_EQ(a.caption, "三维函数图形动画属性");
    EXPECT_EQ(a.typeItems[a.type], "曲面动画");
    EXPECT_EQ(a.form, dialogs::k3DImplicit);
    EXPECT_EQ(a.expression1, "x^2+y^2+z^2-1");
    EXPECT_EQ(a.expression1Label, "f(x,y,z,t)");
    EXPECT_TRUE(a.range3StepsVisible);
    EXPECT_TRUE(a.tRowVisible);
    EXPECT_EQ(a.tSteps, "24");
    EXPECT_FALSE(a.tStepsEnabled);
    EXPECT_EQ(a.tMin.text, "-0.7");
    EXPECT_FALSE(a.texture.showTex);
    EXPECT_EQ(a.texture.texName, "");
    EXPECT_FALSE(a.analysis.showTangent);

    // A curve stored with the implicit form: the explicit form with empty boxes; OK keeps the
    // graph's form and formulas.
    Graph odd;
    populate3D(odd, 1, 1, 3);
    Function3DDialogModel o;
    o.fill(odd, 10);
    EXPECT_EQ(o.form, dialogs::k3DExplicit);
    EXPECT_EQ(o.expression1, "");
    o.apply(odd);
    EXPECT_EQ(odd.FunForm, 1);
    EXPECT_EQ(odd.ExpressZ, "cos(v)");
}

TEST_F(Function3DModel, EditWritesBackOnlyWhatItFilledOrTheUserChanged) {
    // An explicit curve's tangent is not filled: kept unless changed.
    Graph curve;
    populate3D(curve, 1, 2, 3);
    curve.ShowTangent = true;
    Function3DDialogModel m;
    m.fill(curve, 10);
    EXPECT_FALSE(m.analysis.showTangent);
    m.apply(curve);
    EXPECT_TRUE(curve.ShowTangent);
    // Changed by the user: written, with a count that lets the overlay draw.
    curve.ShowNormal = false;
    curve.NormalNum = 0;
    Function3DDialogModel n;
    n.fill(curve, 10);
    n.analysis.showNormal = true;
    n.analysis.normalX.text = "1.5";
    n.apply(curve);
    EXPECT_TRUE(curve.ShowNormal);
    EXPECT_EQ(curve.NormalNum, 1);
    EXPECT_EQ(curve.NormalX.at(1), 1.5f);

    // An animation's texture and transparency are kept unless the user changed them.
    Graph anim;
    populate3D(anim, 12, 2, 3);
    Function3DDialogModel a;
    a.fill(anim, 10);
    a.apply(anim);
    EXPECT_TRUE(anim.ShowTex);
    EXPECT_EQ(anim.TransAlpha, 0.35f);
    Function3DDialogModel b;
    b.fill(anim, 10);
    b.texture.opacity.position = 7;
    b.apply(anim);
    EXPECT_FLOAT_EQ(anim.TransAlpha, 0.7f);

    // A contour overlay switched on gets levels and a line width to draw with.
    Graph s;
    populate3D(s, 2, 2, 3);
    Function3DDialogModel c;
    c.fill(s, 10);
    c.analysis.showContour = true;
    c.apply(s);
    EXPECT_EQ(s.ContourLevel, 10);
    EXPECT_EQ(s.LineWidth, 1);
    // Choosing in the partial group writes all three switches.
    Function3DDialogModel p;
    p.fill(s, 10);
    p.analysis.surfacePlot = 3;
    p.apply(s);
    EXPECT_FALSE(s.ShowSurface);
    EXPECT_FALSE(s.ShowSurPX);
    EXPECT_TRUE(s.ShowSurPY);
}

TEST_F(Function3DModel, NewGraphTakesEveryFieldAndABoxAroundIt) {
    runtime().ViewVolume = ViewLimits{-5, 5, -6, 6, -7, 7};
    Function3DDialogModel m;
    m.prepare(Function3DCaller::Cartesian, 10);
    m.chooseForm(dialogs::k3DImplicit);
    m.expression1 = "x^2+y^2+z^2-1";
    m.range1Min.text = "-2";
    m.range2Max.text = "2pi";
    m.range3Steps = "25";
    m.analysis.showTangent = true;
    m.analysis.tangentX.text = "0.5";
    m.texture.opacity.position = 4;
    m.texture.showTrans = true;
    Graph g;
    m.apply(g);
    EXPECT_EQ(g.GraphType, 2);
    EXPECT_FALSE(g.Animation);
    EXPECT_EQ(g.FunForm, 1);
    EXPECT_EQ(g.CoordType, 3);
    EXPECT_EQ(g.ExpressX, "x^2+y^2+z^2-1");
    EXPECT_EQ(g.MinU, -2.0f);
    EXPECT_FLOAT_EQ(g.MaxV, 6.2831853f);
    EXPECT_EQ(g.StepU, 30);
    EXPECT_EQ(g.StepV, 30);
    EXPECT_EQ(g.StepW, 25);
    EXPECT_EQ(g.FillStyle, 4);  // the implicit form's single colour
    EXPECT_EQ(g.SecondColor, 255);
    EXPECT_EQ(g.Material, 4);
    EXPECT_TRUE(g.ShowSurface);
    EXPECT_TRUE(g.ShowTangent);
    EXPECT_EQ(g.TangentNum, 1);
    EXPECT_EQ(g.TangentX.at(1), 0.5f);
    EXPECT_TRUE(g.ShowTrans);
    EXPECT_FLOAT_EQ(g.TransAlpha, 0.4f);
    EXPECT_EQ(g.TexMode, 1);
    EXPECT_TRUE(g.Clip);
    EXPECT_EQ(g.ClipMinX, -2.0f);  // the implicit Cartesian surface's own ranges
    EXPECT_FLOAT_EQ(g.ClipMaxY, 6.2831853f);
    EXPECT_EQ(g.ClipMinZ, -3.0f);
    EXPECT_EQ(g.ClipMaxZ, 3.0f);

    // An animated parametric curve: GraphType 11 and its t range; boxed by the view volume.
    Function3DDialogModel a;
    a.prepare(Function3DCaller::AnimationSpherical, 10);
    a.chooseType(dialogs::k3DCurve);
    a.chooseForm(dialogs::k3DParametric);
    a.expression1 = "u";
    a.expression2 = "t";
    a.expression3 = "1";
    a.tMax.text = "5";
    Graph c;
    a.apply(c);
    EXPECT_EQ(c.GraphType, 11);
    EXPECT_TRUE(c.Animation);
    EXPECT_EQ(c.CoordType, 5);
    EXPECT_EQ(c.FunForm, 3);
    EXPECT_EQ(c.ExpressY, "t");
    EXPECT_EQ(c.MaxT, 5.0f);
    EXPECT_EQ(c.FillStyle, 5);
    EXPECT_EQ(c.ColorName, "Rainbow");
    EXPECT_EQ(c.ClipMinX, -5.0f);
    EXPECT_EQ(c.ClipMaxZ, 7.0f);
}

// The z row of a Cartesian curve or surface bounds it in z: a clipped saddle ends at the typed
// range, and an edit of the row moves the bound.
TEST(Function3DExchange, TheZRowClipsCartesianGraphsInZ) {
    runtime() = RuntimeSettings{};
    Function3DDialogModel m;
    m.prepare(Function3DCaller::Cartesian, 10);
    m.expression1 = "x^2-y^2";
    m.range3Min.text = "-2";
    m.range3Max.text = "3";
    Graph g;
    m.apply(g);
    EXPECT_TRUE(g.Clip);
    EXPECT_EQ(g.ClipMinZ, -2.0f);
    EXPECT_EQ(g.ClipMaxZ, 3.0f);
    EXPECT_EQ(g.ClipMinX, -3.0f);  // x and y still by the surface's ranges
    EXPECT_EQ(g.ClipMaxY, 3.0f);

    Function3DDialogModel edit;
    edit.fill(g, 10);
    EXPECT_EQ(edit.range3Min.text, "-2");
    edit.range3Min.text = "-1";
    edit.apply(g);
    EXPECT_EQ(g.ClipMinZ, -1.0f);
    EXPECT_EQ(g.ClipMaxZ, 3.0f);
}

// An explicit surface is sampled from all three formulas, so its first two are the surface's own
// variables; explicit curves and animations read the third alone and keep theirs.
TEST_F(Function3DModel, ExplicitSurfaceTakesItsVariablesAsTheFirstTwoFormulas) {
    struct Row {
        Function3DCaller caller;
        int type;
        const char* x;
        const char* y;
    };
    const Row rows[] = {
        {Function3DCaller::Cartesian, dialogs::k3DSurface, "x", "y"},
        {Function3DCaller::Cylindrical, dialogs::k3DSurface, "a", "r"},
        {Function3DCaller::Spherical, dialogs::k3DSurface, "a", "b"},
        {Function3DCaller::Cartesian, dialogs::k3DCurve, "", ""},
        {Function3DCaller::AnimationCartesian, dialogs::k3DSurface, "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.x);
        Function3DDialogModel m;
        m.prepare(row.caller, 10);
        m.chooseType(row.type);
        m.chooseForm(dialogs::k3DExplicit);
        m.expression1 = "sin(x)";
        Graph g;
        m.apply(g);
        EXPECT_EQ(g.FunForm, 2);
        EXPECT_EQ(g.ExpressZ, "sin(x)");
        EXPECT_EQ(g.ExpressX, row.x);
        EXPECT_EQ(g.ExpressY, row.y);
    }

    // Edits: a parametric surface made explicit, and an explicit one moved to spherical
    // coordinates, take the variables; an explicit surface edited in place keeps its formulas.
    Graph parametric;
    populate3D(parametric, 2, 3, 3);
    Function3DDialogModel toExplicit;
    toExplicit.fill(parametric, 10);
    toExplicit.chooseForm(dialogs::k3DExplicit);
    toExplicit.apply(parametric);
    EXPECT_EQ(parametric.ExpressX, "x");
    EXPECT_EQ(parametric.ExpressY, "y");
    Function3DDialogModel toSpherical;
    toSpherical.fill(parametric, 10);
    toSpherical.chooseCoordKind(2);
    toSpherical.apply(parametric);
    EXPECT_EQ(parametric.CoordType, 5);
    EXPECT_EQ(parametric.ExpressX, "a");
    EXPECT_EQ(parametric.ExpressY, "b");
    parametric.ExpressY = "kept";
    Function3DDialogModel inPlace;
    inPlace.fill(parametric, 10);
    inPlace.apply(parametric);
    EXPECT_EQ(parametric.ExpressY, "kept");
}

}  // namespace
