// The point, ODE, limit, series, intersection and step/stem dialogs bound to their models: what a
// fresh or prepared dialog shows, the reactions of the coordinate list, "显示等斜线", "添加" and
// "删除", a fill shown and read back unchanged, and a screenshot of every page.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>
#include <type_traits>

#include "dialogs/curve_plot_dialogs.h"
#include "dialogs/dialog_pictures.h"
#include "dialogs/ode_limit_series_dialogs.h"
#include "dialogs/point_dialogs.h"
#include "dialogs/same_graph.h"
#include "model/graph.h"
#include "platform/messages.h"

namespace {

TEST(PointDialogs, PreparedDialogShowsTheKindsRowsAndFrame) {
    PointDialog dialog;
    dialog.model.prepare(3, 30);
    // The controls take their values from the model here, so prepare has to come first.
    dialog.showModel();
    EXPECT_EQ(dialog.windowTitle(), "点属性");
    ASSERT_EQ(dialog.Combo1->count(), 3);
    EXPECT_EQ(dialog.Combo1->currentText(), "直角坐标系");
    // The dialog itself is never shown, so isVisible() would be false for every child; isHidden()
    // reports only what was hidden explicitly.
    EXPECT_FALSE(dialog.Text4->isHidden());
    EXPECT_TRUE(dialog.hollowFrame->isHidden());
    EXPECT_EQ(dialog.Picture1->color(), 255);
    EXPECT_EQ(dialog.Combo2->currentText(), "2");

    // Choosing "球面坐标系" relabels a, b, r.
    dialog.Combo1->setCurrentIndex(2);
    // Qt sends activated only when the user picks an item, not from setCurrentIndex, so the test
    // emits it to run the dialog's reaction.
    emit dialog.Combo1->activated(2);
    EXPECT_EQ(dialog.Label3->text(), "a");
    EXPECT_EQ(dialog.Label4->text(), "b");
    EXPECT_EQ(dialog.Label5->text(), "r");

    PointAnimationDialog animation;
    animation.model.prepare(1, 48);
    animation.showModel();
    EXPECT_EQ(animation.windowTitle(), "点动画");
    EXPECT_EQ(animation.Text1->text(), "Untitled");
    EXPECT_TRUE(animation.Text4->isHidden());
    EXPECT_FALSE(animation.hollowFrame->isHidden());
    EXPECT_EQ(animation.Text7->text(), "48");
    EXPECT_FALSE(animation.Text7->isEnabled());
    EXPECT_EQ(animation.Label3->text(), "x(t)");
    EXPECT_TRUE(animation.Option1->isChecked());
    EXPECT_EQ(animation.Text7->toolTip(), "Recommended Value: 30 - 60");
}

TEST(OdeDialog, SwitchAddAndDeleteThroughTheControls) {
    // Declared before the dialog, so it is in place for everything the dialog reports and outlives
    // it.
    platform::ScopedMessageRecorder messages;
    OdeDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), "常微分方程的图形");
    EXPECT_EQ(dialog.Text3->text(), "-3");
    EXPECT_EQ(dialog.Text8->text(), "20");
    EXPECT_TRUE(dialog.Check1->isChecked());
    EXPECT_EQ(dialog.Combo1->currentText(), "1");
    EXPECT_EQ(dialog.Picture1->color(), 16711680);

    // A check box answers only to clicks on its indicator or label. The click goes near the left
    // edge because the widget's centre, the default position, may lie outside both.
    QTest::mouseClick(dialog.Check2, Qt::LeftButton, {}, QPoint(5, dialog.Check2->height() / 2));
    EXPECT_FALSE(dialog.Check2->isChecked());
    EXPECT_FALSE(dialog.Frame3->isEnabled());
    QTest::mouseClick(dialog.Check2, Qt::LeftButton, {}, QPoint(5, dialog.Check2->height() / 2));
    EXPECT_TRUE(dialog.Frame3->isEnabled());

    dialog.Text9->setText("1");
    dialog.Text10->setText("2");
    dialog.Command3->click();
    dialog.Text9->setText("x");
    dialog.Command3->click();
    // Refused with a box that names x0; the box keeps its text and takes the focus.
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text, "x0 不是数字。");
    EXPECT_EQ(dialog.Text9->text(), "x");
    // focusWidget() gives the child that last asked for focus, so this works without an active
    // window.
    EXPECT_EQ(dialog.focusWidget(), dialog.Text9);
    // Drops the expected refusal, so the empty check at the end covers only the steps from here
    // on.
    messages.clear();
    dialog.Text9->setText("3");
    // The y box still holds "2" from the first entry, so this adds "3 2". The refused "x" added
    // nothing, which makes the count 2.
    dialog.Command3->click();
    ASSERT_EQ(dialog.List1->count(), 2);
    EXPECT_EQ(dialog.List1->item(0)->text(), "1 2");
    EXPECT_EQ(dialog.Text9->text(), "3");
    dialog.List1->setCurrentRow(0);
    // Deleting row 0 removes "1 2" and moves "3 2" up into its place.
    dialog.Command4->click();
    ASSERT_EQ(dialog.List1->count(), 1);
    EXPECT_EQ(dialog.List1->item(0)->text(), "3 2");
    dialog.Command4->click();  // nothing selected now
    EXPECT_EQ(dialog.List1->count(), 1);
    EXPECT_TRUE(messages.messages().empty());
}

TEST(LimitSeriesCurveDialogs, FreshDialogsShowTheirDefaults) {
    // No dialog in this test is prepared or refreshed, so the values checked are those the
    // constructors put in the controls.
    LimitDialog limit;
    EXPECT_EQ(limit.windowTitle(), "极限图形属性");
    EXPECT_EQ(limit.Combo1->currentText(), "Both");
    EXPECT_TRUE(limit.Check1->isChecked());
    EXPECT_TRUE(limit.Check2->isChecked());

    SeriesDialog series;
    EXPECT_EQ(series.windowTitle(), "级数图形属性");
    EXPECT_EQ(series.Text6->text(), "-2pi");
    EXPECT_EQ(series.Text7->text(), "2pi");
    EXPECT_EQ(series.Text8->text(), "300");
    EXPECT_EQ(series.Picture1->color(), 16711935);

    IntersectionDialog crossing;
    EXPECT_EQ(crossing.windowTitle(), "曲线相交");
    EXPECT_EQ(crossing.SSTab1->count(), 3);
    EXPECT_EQ(crossing.Combo1->currentIndex(), -1);  // "2" with no item chosen
    // An editable combo box keeps its text apart from its index, so it can show "2" while the
    // index is -1.
    EXPECT_EQ(crossing.Combo1->currentText(), "2");
    EXPECT_EQ(crossing.Combo4->currentText(), "空心圆");

    StepStemDialog steps;
    EXPECT_EQ(steps.windowTitle(), "特殊函数图形属性");
    EXPECT_EQ(steps.Combo4->currentText(), "2");
    EXPECT_EQ(steps.Combo3->currentText(), "实心圆");
    EXPECT_FALSE(steps.Check1->isChecked());
    EXPECT_FALSE(steps.Check2->isChecked());
    EXPECT_EQ(steps.Picture1->color(), 8388608);
}

// A graph of every family filled into its dialog, shown, read back from the controls and applied:
// nothing changes.
TEST(PointOdeCurveDialogs, FillShownAndReadBackWritesEveryPropertyUnchanged) {
    auto populate = [](Graph& g, int32_t type) {
        g.ID = 3;
        g.GraphType = type;
        g.FunForm = 2;
        // The two point types get polar coordinates, the second item of the plane list, so a reset
        // to the first item would show up.
        g.CoordType = type == 7 || type == 8 ? 2 : 1;
        g.Animation = type == 8;
        g.NameS = "g";
        g.ExpressX = "0";
        g.ExpressY = "cos(x)";
        g.ExpressZ = "x/3";
        g.Exp2 = "x";
        // Like the 1/7 below, a third cannot be written exactly in decimal, so a value rebuilt
        // from the text of its box would no longer be equal.
        g.MinU = 1.0f / 3.0f;
        g.MinV = 3.14159274f;
        g.MaxV = 4.1f;
        g.StepV = 9;
        g.MinT = 0.1f;
        // Not a whole number, so the point dialogs display "2" and must still hand back 2.5.
        g.PointSize = 2.5f;
        g.PointHollow = true;
        g.LineWidth = 3;
        g.Width2 = 0;
        g.InterSymbol = 4;
        g.StepWidth = 12;
        g.ODEWidth = 2;
        // One initial point is in use, so the x value in entry 0 has to pass through the dialog
        // unchanged.
        g.ODEInitNum = 1;
        g.ODEInitX.at(0) = 1.0f / 7.0f;
        g.LimitX0 = 2.2f;
        g.LimitDir = 3;
        g.SeriesA0 = 0.3f;
        g.ClipMinZ = -1.1f;
    };
    struct Row {
        int32_t type;
        // Hides the concrete dialog type, so one loop can run all seven. The caller owns the
        // returned dialog and must keep it until apply has run.
        std::function<std::unique_ptr<dialogs::ModelDialog>(Graph&)> open;  // fills and shows
        std::function<void(dialogs::ModelDialog&, Graph&)> apply;
    };
    // Builds a row for the dialog type carried by the tag; the tag holds no data and only lets D
    // be deduced. The type is 0 until the line after each call sets it. The fill function is
    // captured by value because the row outlives this call.
    auto make = [](auto tag, auto fill) {
        using D = typename decltype(tag)::type;
        return Row{0,
                   [fill](Graph& g) {
                       auto d = std::make_unique<D>();
                       fill(*d, g);
                       d->showModel();
                       return std::unique_ptr<dialogs::ModelDialog>(std::move(d));
                   },
                   [](dialogs::ModelDialog& d, Graph& g) {
                       // Copies the controls back into the model first. Without it apply would use
                       // the values from fill, and the trip through the controls would go
                       // untested.
                       d.readControls();
                       // The cast is valid only for a dialog made by the same row's open, since
                       // both functions share D.
                       static_cast<D&>(d).model.apply(g);
                   }};
    };
    // Serves the five dialogs whose fill takes the graph alone; the two point dialogs also need a
    // document kind and a step count.
    auto plain = [](auto& d, Graph& g) { d.model.fill(g); };
    std::vector<Row> rows;
    rows.push_back(
        make(std::type_identity<PointDialog>{}, [](PointDialog& d, Graph& g) { d.model.fill(g, 1, 30); }));
    rows.back().type = 7;
    // Filled as 2.5D, where the animation keeps its hollow frame but hides the depth row, so
    // ExpressX has to survive unseen.
    rows.push_back(make(std::type_identity<PointAnimationDialog>{},
                        [](PointAnimationDialog& d, Graph& g) { d.model.fill(g, 2, 30); }));
    rows.back().type = 8;
    rows.push_back(make(std::type_identity<OdeDialog>{}, plain));
    rows.back().type = 36;
    rows.push_back(make(std::type_identity<LimitDialog>{}, plain));
    rows.back().type = 37;
    rows.push_back(make(std::type_identity<SeriesDialog>{}, plain));
    rows.back().type = 38;
    rows.push_back(make(std::type_identity<IntersectionDialog>{}, plain));
    rows.back().type = 20;
    rows.push_back(make(std::type_identity<StepStemDialog>{}, plain));
    rows.back().type = 23;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        Graph original, edited;
        populate(original, row.type);
        populate(edited, row.type);
        // The edited graph is both the source of the fill and the target of apply; the original is
        // never handed to a dialog and serves as the reference.
        auto dialog = row.open(edited);
        row.apply(*dialog, edited);
        testing_support::expectSameGraph(edited, original);
    }
}

// Every page of the seven dialogs, prepared as a creation command prepares it, as a PNG.
TEST(PointOdeCurveDialogs, ScreenshotOfEveryPage) {
    std::vector<std::pair<const char*, std::unique_ptr<QDialog>>> dialogs;
    auto f16 = std::make_unique<PointDialog>();
    f16->model.prepare(1, 30);
    f16->showModel();
    dialogs.emplace_back("PointDialog", std::move(f16));
    auto f17 = std::make_unique<PointAnimationDialog>();
    // Kind 3 here and kind 1 above, so the pictures cover a point page with the depth row and one
    // with the hollow frame.
    f17->model.prepare(3, 30);
    f17->showModel();
    dialogs.emplace_back("PointAnimationDialog", std::move(f17));
    auto f29 = std::make_unique<OdeDialog>();
    f29->model.x0Entry = "0";
    f29->model.y0Entry = "1";
    // Turns the two entries above into a list item, so the picture shows the list with a point in
    // it. It must run before showModel.
    f29->model.addInitialPoint();
    f29->showModel();
    dialogs.emplace_back("OdeDialog", std::move(f29));
    dialogs.emplace_back("LimitDialog", std::make_unique<LimitDialog>());
    dialogs.emplace_back("SeriesDialog", std::make_unique<SeriesDialog>());
    dialogs.emplace_back("IntersectionDialog", std::make_unique<IntersectionDialog>());
    auto f26 = std::make_unique<StepStemDialog>();
    // Replaces the default caption that a fresh dialog carries, and is set before showModel so
    // that the picture can reflect it.
    f26->model.caption = "火柴杆图属性";
    f26->showModel();
    dialogs.emplace_back("StepStemDialog", std::move(f26));

    int pictures = 0;
    // Each call returns the number of pictures for its dialog, and a dialog with tabs can add
    // several. Adding or removing a page therefore means changing the total of 14 below.
    for (auto& [name, dialog] : dialogs) pictures += testing_support::saveEveryPage(*dialog, name);
    EXPECT_EQ(pictures, 14);
}

}  // namespace
