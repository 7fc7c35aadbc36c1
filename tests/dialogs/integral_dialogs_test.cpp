// The double- and triple-integral dialogs: Load defaults, the relabelling, which pair of boxes holds
// the numbers (CoordDir) and the pair OK derives over the region, the exchange with a graph (an
// untouched OK keeps every property), the widgets and a screenshot of every page.
#include "dialogs/integral_dialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "dialogs/dialog_pictures.h"
#include "dialogs/same_graph.h"
#include "model/graph.h"
#include "model/runtime.h"
#include "platform/messages.h"

using dialogs::DoubleIntegralModel;
using dialogs::TripleIntegralModel;

namespace {

// The widget and region tests compare messages against this exact text, and the last test allows
// no other message at all.
constexpr const char* kRegionMessage = "积分区域中必须有一个变量的上下限是数值。";

// Applied to the graph that is filled from and to the one written into, so a style value lost on
// the way through a model shows up as a difference between the two.
void setStyle(Graph& g) {
    g.FillStyle = 2;
    g.FirstColor = 100;
    g.SecondColor = 200;
    g.Material = 7;
    g.Show = 1;
    g.Smoothness = 2;
    g.ShowTex = true;
    g.TexName = "t.gif";
    g.TexMode = 1;
    g.ShowTrans = true;
    g.TransAlpha = 0.75f;
}

// With coordDir 0 the x boxes show the numbers MinV and MaxV and the y boxes show the formulas;
// with 1 the y boxes show MinU and MaxU and the x boxes show the formulas. The pair not shown is
// stored with values that the bounds would not give: for coordDir 0, deriving 0 to 2x over 0.1 to
// 1.7 gives 0 to 3.4, not -0.3 to 2.9, so a needless derivation is noticed.
void doubleIntegral(Graph& g, int32_t coordDir) {
    g.GraphType = 46;
    g.FunForm = 2;
    g.CoordType = 1;
    g.CoordDir = coordDir;
    g.ExpressZ = "x*y";
    g.StepU = 20;
    g.StepV = 25;
    g.MinV = 0.1f;
    g.MaxV = 1.7f;
    g.MinU = -0.3f;
    g.MaxU = 2.9f;
    g.IntExpMin1 = coordDir == 0 ? "0" : "-y";
    g.IntExpMax1 = coordDir == 0 ? "2x" : "y^2";
    // These differ on purpose from what compiling the texts gives: "2x" compiles to "2*x", not
    // "x*2". An apply that recompiled an untouched bound would therefore fail the comparison.
    g.IntMin1 = coordDir == 0 ? "0.0" : "-1*y";  // the compiled forms stay while the texts are untouched
    g.IntMax1 = coordDir == 0 ? "x*2" : "y*y";
    g.IntShowBar = true;
    g.IntShowSur = false;
    g.NameS = "kept";
    g.MinW = 5;
    setStyle(g);
}

// MinU and MaxU are again not the derived values: for coordinate type 3 the y bounds over x from
// -1 to 1 give -1 to 1, while 1.5 is stored. They survive only if apply leaves an untouched region
// alone.
void tripleIntegral(Graph& g, int32_t coordType) {
    g.GraphType = 47;
    g.FunForm = 2;
    g.CoordType = coordType;
    g.StepU = 10;
    g.StepV = 12;
    g.MinV = -1;
    g.MaxV = 1;
    g.MinU = -1.5f;
    g.MaxU = 1.5f;
    g.IntExpMin1 = "-sqr(1-x^2)";
    g.IntExpMax1 = "sqr(1-x^2)";
    g.IntExpMin2 = "0";
    g.IntExpMax2 = "2xy";
    g.IntMin1 = "-sqr(1-x*x)";
    g.IntMax1 = "sqr(1-x*x)";
    g.IntMin2 = "0.0";
    g.IntMax2 = "2*x*y";
    g.IntShowBar = false;
    setStyle(g);
}

TEST(IntegralModels, LoadDefaultsAndRelabelling) {
    DoubleIntegralModel d;
    EXPECT_EQ(d.caption, "二重积分的图形");
    EXPECT_EQ(d.xLower.text, "");
    EXPECT_EQ(d.xUpper.text, "");
    EXPECT_EQ(d.yLower.text, "");
    EXPECT_EQ(d.yUpper.text, "");
    EXPECT_EQ(d.xSteps, "30");
    EXPECT_EQ(d.ySteps, "30");
    EXPECT_TRUE(d.showVolume);
    EXPECT_TRUE(d.showSurface);
    EXPECT_EQ(d.style.appearance.fillStyle.chosen, 4);
    EXPECT_EQ(d.style.texture.texMode.chosen, 1);

    struct DoubleRow {
        int32_t coordType;
        std::vector<std::string> labels;  // Label2, 17, 18, 19, 3, 6, 8
    };
    const DoubleRow doubles[] = {
        {1, {"f(x,y)", "最小 x", "最大 x", "分段 x", "最小 y", "最大 y", "分段 y"}},
        {2, {"f(a,r)", "最小 a", "最大 a", "分段 a", "最小 r", "最大 r", "分段 r"}},
    };
    for (const DoubleRow& row : doubles) {
        // Without a widget, choosing a system only sets the number; the labels follow when the
        // click handler is called.
        d.coordinates.chosen = row.coordType;
        d.Combo2_Click();
        EXPECT_EQ((std::vector<std::string>{d.Label2, d.Label17, d.Label18, d.Label19, d.Label3, d.Label6,
                                            d.Label8}),
                  row.labels);
    }

    TripleIntegralModel t;
    EXPECT_EQ(t.caption, "三重积分的值域");
    EXPECT_EQ(t.coordinates.chosen, 3);
    EXPECT_TRUE(t.showVolume);
    struct TripleRow {
        int32_t coordType;
        std::vector<std::string> labels;  // Label17, 18, 19, 3, 6, 8, 2, 9
    };
    // The system decides which variable each group of boxes stands for: type 4 puts r in the
    // second group and keeps z in the third, while type 5 puts b in the second and moves r to the
    // third.
    const TripleRow triples[] = {
        {3, {"最小 x", "最大 x", "分段 x", "最小 y", "最大 y", "分段 y", "最小 z", "最大 z"}},
        {4, {"最小 a", "最大 a", "分段 a", "最小 r", "最大 r", "分段 r", "最小 z", "最大 z"}},
        {5, {"最小 a", "最大 a", "分段 a", "最小 b", "最大 b", "分段 b", "最小 r", "最大 r"}},
    };
    // Captures t by reference, so each call reads the labels as they are at that moment.
    auto labels = [&t] {
        return std::vector<std::string>{t.Label17, t.Label18, t.Label19, t.Label3,
                                        t.Label6,  t.Label8,  t.Label2,  t.Label9};
    };
    for (const TripleRow& row : triples) {
        t.coordinates.chosen = row.coordType;
        t.Combo2_Click();
        EXPECT_EQ(labels(), row.labels) << row.coordType;
    }
    t.coordinates.chosen = 9;  // no item: nothing changes
    t.Combo2_Click();
    // The expected row is the last one of the loop, type 5, because the labels keep whatever the
    // previous valid choice set.
    EXPECT_EQ(labels(), triples[2].labels);
}

// Surrounding blanks, pi, an exponent and function calls are accepted as long as no variable
// occurs. An empty text or one that does not compile counts as not numeric, which is an ordinary
// answer and not an error.
TEST(IntegralModels, NumericBoundsAreNumbersOrFormulasWithoutVariables) {
    const std::pair<const char*, bool> rows[] = {
        {"0", true},   {" -1.5 ", true}, {"2pi", true},    {"sqr(2)/2", true}, {"2E3", true},
        {"x", false},  {"2x", false},    {"y^2", false},   {"a", false},       {"", false},
        {"1+", false}, {"abc(", false},  {"sin(t)", false}};
    platform::ScopedMessageRecorder messages;
    for (const auto& [text, numeric] : rows) EXPECT_EQ(dialogs::isNumericBound(text), numeric) << text;
    EXPECT_TRUE(messages.messages().empty());  // bad formulas show no box
}

TEST(IntegralModels, CoordDirAndThePairOkDerives) {
    platform::ScopedMessageRecorder messages;
    // MinV and MaxV belong to the x boxes, MinU and MaxU to the y boxes. One pair is the typed
    // numbers and the other is derived from the formulas; coordDir tells which, 0 for x typed and
    // 1 for y typed.
    struct Row {
        const char* name;
        const char *x1, *x2, *y1, *y2;
        int32_t coordType;
        int32_t coordDir;
        float minV, maxV, minU, maxU;
        const char *intMin1, *intMax1;
    };
    // The derived pair is the smallest value of the lower formula and the largest of the upper one
    // over the typed range. For -x to 2x with x from 0 to 1 that is -1 and 2; for -y to y^2 with y
    // from 0 to 2 it is -2 and 4. Points where a formula has no value are passed over, so sqr(x)
    // over -1 to 1 still gives 1. If a bound yields nothing at all, the typed pair is used for
    // both.
    const Row rows[] = {
        {"x numbers", "0", "1", "0", "x", 1, 0, 0, 1, 0, 1, "0", "x"},
        {"x numbers, implied product", "0", "1", "-x", "2x", 1, 0, 0, 1, -1, 2, "-x", "2*x"},
        {"y numbers", "-y", "y^2", "0", "2", 1, 1, -2, 4, 0, 2, "-y", "y^2"},
        {"both numbers: a new graph takes 0", "0", "1", "-1", "3", 1, 0, 0, 1, -1, 3, "-1", "3"},
        {"polar, bounds in a", "0", "pi", "0", "a", 2, 0, 0, 3.1415927f, 0, 3.1415927f, "0", "a"},
        {"polar, bounds in r", "0", "r", "1", "2", 2, 1, 0, 2, 1, 2, "0", "r"},
        {"bound without a value anywhere: the shown pair", "1", "2", "ln(-1)", "x", 1, 0, 1, 2, 1, 2,
         "ln(-1)", "x"},
        {"bound that does not compile: the shown pair", "1", "2", "x+", "x", 1, 0, 1, 2, 1, 2, "x+", "x"},
        {"bound defined on part of the range", "-1", "1", "0", "sqr(x)", 1, 0, -1, 1, 0, 1, "0", "sqr(x)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DoubleIntegralModel m;
        m.coordinates.chosen = row.coordType;
        m.integrand = "1";
        m.xLower.text = row.x1;
        m.xUpper.text = row.x2;
        m.yLower.text = row.y1;
        m.yUpper.text = row.y2;
        // Same order as OK: the region is checked before apply, which needs one numeric pair. A
        // failed ASSERT leaves the whole test, so later rows would not run.
        ASSERT_TRUE(m.regionAcceptable());
        Graph g;
        m.apply(g);
        EXPECT_EQ(g.CoordDir, row.coordDir);
        EXPECT_FLOAT_EQ(g.MinV, row.minV);
        EXPECT_FLOAT_EQ(g.MaxV, row.maxV);
        EXPECT_FLOAT_EQ(g.MinU, row.minU);
        EXPECT_FLOAT_EQ(g.MaxU, row.maxU);
        EXPECT_EQ(g.IntMin1, row.intMin1);
        EXPECT_EQ(g.IntMax1, row.intMax1);
        EXPECT_EQ(g.GraphType, 46);
        EXPECT_EQ(g.FunForm, 2);
        EXPECT_EQ(g.CoordType, row.coordType);
    }
    // Covers all rows above, including "x+" and "ln(-1)": one bad formula beside a numeric pair is
    // accepted silently.
    EXPECT_TRUE(messages.messages().empty());

    // Both pairs numbers on an edit: the graph's CoordDir 1 stays.
    Graph edited;
    // Starts with numbers in the y boxes only. Typing 0 and 1 into the x boxes makes both pairs
    // numeric, the case in which a new model answers 0, so the 1 must come from the filled graph.
    doubleIntegral(edited, 1);
    DoubleIntegralModel both;
    both.fill(edited);
    both.xLower.text = "0";
    both.xUpper.text = "1";
    EXPECT_EQ(both.coordDir(), 1);

    // Neither pair holds numbers: the message, and nothing to write.
    DoubleIntegralModel neither;
    // Each pair holds one number and one variable. A pair counts as numeric only when both of its
    // bounds are.
    neither.xLower.text = "y";
    neither.xUpper.text = "2";
    neither.yLower.text = "x";
    neither.yUpper.text = "1";
    EXPECT_FALSE(neither.coordDir());
    EXPECT_FALSE(neither.regionAcceptable());
    // coordDir and regionAcceptable were both called, yet there is a single message: asking for
    // the direction does not report anything twice.
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text, kRegionMessage);
    EXPECT_EQ(messages.messages()[0].title, "错误");
    // Kept after the count check, since this refusal adds a message of its own.
    EXPECT_FALSE(DoubleIntegralModel().regionAcceptable());  // four empty boxes
}

TEST(IntegralModels, TripleRegionCoversTheBoundsOverTheXRange) {
    struct Row {
        int32_t coordType;
        const char *y1, *y2;
        float minU, maxU;
    };
    // The minimum is taken from the lower formula alone and the maximum from the upper alone. In
    // the last row 2a falls to -2 at a = -1, but it is the upper bound, so MinU is -1, the least
    // value of a, and MaxU is 2.
    const Row rows[] = {
        {3, "-sqr(1-x^2)", "sqr(1-x^2)", -1, 1},
        {4, "0", "1+a", 0, 2},
        {5, "a", "2a", -1, 2},
    };
    for (const Row& row : rows) {
        TripleIntegralModel m;
        m.coordinates.chosen = row.coordType;
        m.xLower.text = "-1";
        m.xUpper.text = "1";
        m.xSteps = "20";
        m.yLower = row.y1;
        m.yUpper = row.y2;
        m.zLower = "0";
        m.zUpper = "2x*y";
        Graph g;
        m.apply(g);
        EXPECT_EQ(g.GraphType, 47);
        EXPECT_EQ(g.FunForm, 2);
        EXPECT_EQ(g.CoordType, row.coordType);
        EXPECT_EQ(g.MinV, -1.0f);
        EXPECT_EQ(g.MaxV, 1.0f);
        // The U pair comes from evaluating formulas and gets a tolerance; the V pair is typed and
        // must match exactly.
        EXPECT_NEAR(g.MinU, row.minU, 1e-6f) << row.coordType;
        EXPECT_NEAR(g.MaxU, row.maxU, 1e-6f) << row.coordType;
        EXPECT_EQ(g.IntExpMax2, "2x*y");
        // The text is kept as typed in IntExpMax2, while the compiled form has the implied product
        // written out.
        EXPECT_EQ(g.IntMax2, "2*x*y");
        EXPECT_EQ(g.StepU, 20);
        // Only xSteps was set, so StepV shows the default of the y step box.
        EXPECT_EQ(g.StepV, 30);
    }
}

TEST(IntegralModels, FillThenApplyWithoutChangesKeepsEveryProperty) {
    for (const int32_t dir : {0, 1}) {
        Graph g;
        doubleIntegral(g, dir);
        DoubleIntegralModel m;
        m.fill(g);
        if (dir == 0) {
            // The stored float 0.1f must appear as the short text, without the extra digits of its
            // binary value.
            EXPECT_EQ(m.xLower.text, "0.1");
            EXPECT_EQ(m.xUpper.text, "1.7");
            EXPECT_EQ(m.yLower.text, "0");
            EXPECT_EQ(m.yUpper.text, "2x");
        } else {
            EXPECT_EQ(m.xLower.text, "-y");
            EXPECT_EQ(m.xUpper.text, "y^2");
            EXPECT_EQ(m.yLower.text, "-0.3");
            EXPECT_EQ(m.yUpper.text, "2.9");
        }
        EXPECT_FALSE(m.showSurface);
        EXPECT_TRUE(m.showVolume);
        ASSERT_TRUE(m.regionAcceptable());
        Graph out;  // the pair not shown is not written while the region is untouched
        doubleIntegral(out, dir);
        (dir == 0 ? out.MinV : out.MinU) = 99;
        (dir == 0 ? out.MaxV : out.MaxU) = 99;
        // Spoiled values that apply has to write back from the model; if it skipped one, the
        // comparison below would find it.
        out.IntExpMin1 = out.ExpressZ = "overwritten";
        out.CoordDir = 5;
        m.apply(out);
        testing_support::expectSameGraph(out, g, "double, CoordDir " + std::to_string(dir));

        // A changed bound writes its compiled form and derives the pair not shown again.
        if (dir == 0) {
            // Only the upper text changes, so only IntMax1 is recompiled. IntMin1 stays "0.0",
            // though compiling "0" would give "0". The x range is still 0.1 to 1.7, so 3x reaches
            // 3 * 1.7 = 5.1 and the lower bound gives 0.
            m.yUpper.text = "3x";
            m.apply(out);
            EXPECT_EQ(out.IntMax1, "3*x");
            EXPECT_EQ(out.IntMin1, "0.0");
            EXPECT_FLOAT_EQ(out.MinU, 0.0f);
            EXPECT_NEAR(out.MaxU, 5.1f, 1e-5f);
        }
    }

    for (const int32_t type : {3, 4, 5}) {
        Graph g;
        tripleIntegral(g, type);
        TripleIntegralModel m;
        m.fill(g);
        EXPECT_EQ(m.yLower, "-sqr(1-x^2)");
        EXPECT_EQ(m.zUpper, "2xy");
        Graph out;
        tripleIntegral(out, type);
        // The typed x range is written back even when nothing was edited, unlike MinU and MaxU,
        // which must stay as they were.
        out.MinV = out.MaxV = 99;
        out.IntExpMax2 = "overwritten";
        m.apply(out);
        testing_support::expectSameGraph(out, g, "triple " + std::to_string(type));
    }

    // TexMode outside the options is the one property that changes.
    Graph g;
    doubleIntegral(g, 0);
    g.TexMode = 0;
    DoubleIntegralModel m;
    m.fill(g);
    // An alias, so the model is written into the very graph it was filled from, as in an edit in
    // place.
    Graph& out = g;
    m.apply(out);
    EXPECT_EQ(out.TexMode, 2);
}

// ---- Widgets ------------------------------------------------------------------------------------

TEST(IntegralDialogs, PagesCaptionsAndTheRegionCheckOfOk) {
    DoubleIntegralDialog d;
    ASSERT_EQ(d.SSTab1->count(), 6);
    const char* pages[] = {"函数", "颜色", "材质", "外观", "纹理", "透明性"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(d.SSTab1->tabText(i), pages[i]);
    EXPECT_EQ(d.windowTitle(), "二重积分的图形");
    EXPECT_EQ(d.Label2->text(), "f(x,y)");
    EXPECT_EQ(d.Frame4->title(), "变量取值范围");
    EXPECT_EQ(d.Text7->text(), "30");
    EXPECT_EQ(d.Text8->text(), "30");
    EXPECT_EQ(d.Label19->toolTip(), "Recommended Value: 30 - 60");
    EXPECT_TRUE(d.Check1->isChecked());
    EXPECT_TRUE(d.Check2->isChecked());
    EXPECT_EQ(d.Check1->text(), "显示曲面");
    EXPECT_EQ(d.Check2->text(), "显示体积");
    EXPECT_EQ(d.appearance.Label7->text(), "选择一种材质类型");
    EXPECT_TRUE(d.appearance.Option4->isChecked());
    d.Combo2->setCurrentIndex(1);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the test
    // emits it to run the relabelling.
    emit d.Combo2->activated(1);
    EXPECT_EQ(d.Label2->text(), "f(a,r)");
    EXPECT_EQ(d.Label8->text(), "分段 r");

    // OK with four empty bound boxes: the message, and the dialog stays open.
    platform::ScopedMessageRecorder messages;
    // The dialog must be visible before the click, or the later check that a refused OK leaves it
    // open would prove nothing.
    d.show();
    d.Command1->click();
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text, kRegionMessage);
    EXPECT_TRUE(d.isVisible());
    // Text5 and Text6 are the bounds of the first variable, Text2 and Text4 those of the second,
    // and Text1 is the integrand. With polar coordinates chosen above, the upper bound "a" over 0
    // to pi gives MaxU = pi.
    d.Text5->setText("0");
    d.Text6->setText("pi");
    d.Text2->setText("0");
    d.Text4->setText("a");
    d.Text1->setText("r");
    d.Command1->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(d.isVisible());
    Graph g;
    // Works after the dialog has closed because OK has already read the boxes into the model.
    d.model.apply(g);
    EXPECT_EQ(g.CoordType, 2);
    EXPECT_EQ(g.CoordDir, 0);
    EXPECT_EQ(g.ExpressZ, "r");
    EXPECT_FLOAT_EQ(g.MaxU, 3.1415927f);

    TripleIntegralDialog t;
    EXPECT_EQ(t.windowTitle(), "三重积分的值域");
    EXPECT_EQ(t.Frame4->title(), "积分的值域");
    EXPECT_EQ(t.Combo2->count(), 3);
    EXPECT_EQ(t.Label2->text(), "最小 z");
    EXPECT_EQ(t.Label9->text(), "最大 z");
    // The three items stand for coordinate types 3, 4 and 5 in that order, so index 2 is the
    // system with a, b and r.
    t.Combo2->setCurrentIndex(2);
    emit t.Combo2->activated(2);
    EXPECT_EQ(t.Label3->text(), "最小 b");
    EXPECT_EQ(t.Label9->text(), "最大 r");
}

TEST(IntegralDialogs, EditShownAndReadBackKeepsEveryProperty) {
    Graph g;
    doubleIntegral(g, 1);
    g.CoordType = 2;
    DoubleIntegralDialog d;
    d.model.fill(g);
    // showModel carries the filled model into the widgets and readControls carries them back. Both
    // are needed here, so a value that a widget rounds or drops on the way is caught by the
    // comparison.
    d.showModel();
    EXPECT_EQ(d.Combo2->currentIndex(), 1);
    EXPECT_EQ(d.Label17->text(), "最小 a");
    EXPECT_EQ(d.Text5->text(), "-y");
    EXPECT_EQ(d.Text2->text(), "-0.3");
    EXPECT_FALSE(d.Check1->isChecked());
    EXPECT_EQ(d.texture.Slider1->value(), 8);
    d.readControls();
    Graph out;
    doubleIntegral(out, 1);
    // Not a value this dialog offers; apply must replace it with the 2 read back from the combo
    // box.
    out.CoordType = 5;
    out.MinU = out.MaxU = 99;  // the shown pair of CoordDir 1
    d.model.apply(out);
    testing_support::expectSameGraph(out, g, "DoubleIntegralDialog through the widgets");

    Graph h;
    tripleIntegral(h, 4);
    TripleIntegralDialog t;
    t.model.fill(h);
    t.showModel();
    EXPECT_EQ(t.Combo2->currentText(), "柱面坐标系");
    EXPECT_EQ(t.Label3->text(), "最小 r");
    EXPECT_EQ(t.Label2->text(), "最小 z");
    EXPECT_EQ(t.Text9->text(), "2xy");
    t.readControls();
    Graph tripleOut;
    tripleIntegral(tripleOut, 4);
    tripleOut.MinV = 99;
    t.model.apply(tripleOut);
    testing_support::expectSameGraph(tripleOut, h, "TripleIntegralDialog through the widgets");
}

TEST(IntegralDialogs, ScreenshotOfEveryPage) {
    for (const bool twofold : {true, false}) {
        // The two models have different types, so each is filled while the concrete dialog is at
        // hand; showing and saving then go through the common base.
        std::unique_ptr<IntegralDialog> dialog;
        if (twofold) {
            auto d = std::make_unique<DoubleIntegralDialog>();
            Graph g;
            doubleIntegral(g, 0);
            d->model.fill(g);
            dialog = std::move(d);
        } else {
            auto t = std::make_unique<TripleIntegralDialog>();
            Graph g;
            tripleIntegral(g, 5);
            t->model.fill(g);
            dialog = std::move(t);
        }
        dialog->showModel();
        // The number returned must equal the number of tabs, so a page that could not be saved
        // fails the test.
        EXPECT_EQ(testing_support::saveEveryPage(*dialog,
                                                 twofold ? "DoubleIntegralDialog" : "TripleIntegralDialog"),
                  dialog->SSTab1->count());
    }
}

}  // namespace

namespace {

TEST(IntegralModels, AnyBoxTextGivesAValueOrTheRegionMessage) {
    platform::ScopedMessageRecorder messages;
    // Empty, unfinished, overflowing, undefined and non-Latin texts, each combined with four
    // numeric-looking ones, among them 1e40, which is beyond the range of float.
    const char* texts[] = {"", "abc(", "1e99999", "--", "2x+", "sqr(-1)", "1/0", "\t", "x^y^z^u^v", "中文"};
    int refusals = 0;
    for (const char* bound : texts) {
        for (const char* number : {"0", "1e40", "-pi", "nan"}) {
            DoubleIntegralModel d;
            d.integrand = bound;
            // The odd text sits in both pairs, once as upper and once as lower bound, so neither
            // pair is numeric unless that text itself counts as a number.
            d.xLower.text = number;
            d.xUpper.text = bound;
            d.yLower.text = bound;
            d.yUpper.text = number;
            d.xSteps = bound;
            d.ySteps = "-7";
            Graph g;
            // apply runs only on an accepted region, and must then settle on direction 0 or 1.
            if (d.regionAcceptable()) {
                EXPECT_NO_THROW(d.apply(g));
                EXPECT_TRUE(g.CoordDir == 0 || g.CoordDir == 1);
            } else {
                ++refusals;
            }
            // The triple model is applied without any region check, so its apply has to cope with
            // every text itself. The step count does not fit into 32 bits.
            TripleIntegralModel t;
            t.xLower.text = number;
            t.xUpper.text = bound;
            t.yLower = t.zUpper = bound;
            t.xSteps = "99999999999";
            Graph h;
            EXPECT_NO_THROW(t.apply(h));
        }
    }
    // Guards against a loop in which nothing was refused, which would make the message checks
    // below empty.
    EXPECT_GT(refusals, 0);
    for (const auto& message : messages.messages()) EXPECT_EQ(message.text, kRegionMessage);
    // One message per refusal also means that neither apply reported anything.
    EXPECT_EQ(static_cast<int>(messages.messages().size()), refusals);
}

}  // namespace
