// The two axes dialogs as widgets: what Load shows, picks and colour boxes, a refusal that keeps the
// dialog open on its tab, the 2.5D form, and screenshots to look at.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "dialogs/axes_2d_dialog.h"
#include "dialogs/axes_3d_dialog.h"
#include "model/axes.h"
#include "model/runtime.h"
#include "platform/messages.h"
#include "support/artifacts.h"

namespace {

using testing_support::artifactPath;

// Leaves the dialog shown, which the visibility checks and clicks after it rely on. A failed
// ASSERT here ends only this helper; the calling test goes on.
void shoot(QWidget& dialog, const QString& name) {
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(dialog.grab().save(artifactPath(name)));
}

TEST(Axes2DDialog, PicksAStyleAndColoursAndWritesThemOnOk) {
    Axes axes;
    axes.Show = true;
    axes.BackStyle = 0;
    RuntimeSettings settings;
    Axes2DDialog dialog(axes, settings);
    EXPECT_EQ(dialog.windowTitle(), "坐标系属性");
    EXPECT_EQ(dialog.SSTab1->count(), 5);
    EXPECT_EQ(dialog.SSTab1->tabText(3), "背景");
    EXPECT_TRUE(dialog.Check1->isChecked());
    EXPECT_TRUE(dialog.Option1->isChecked());
    EXPECT_FALSE(dialog.Text1->isEnabled());
    EXPECT_EQ(dialog.Combo1->count(), 5);
    EXPECT_EQ(dialog.Combo1->currentText(), "1");
    shoot(dialog, "axes_2d_dialog.png");
    // A widget on a tab page counts as visible only while its page is current, so the tab is
    // chosen before the marker is checked and a picture clicked.
    dialog.SSTab1->setCurrentIndex(3);
    shoot(dialog, "axes_2d_dialog_background.png");
    // A style of 0 marks the second picture.
    EXPECT_TRUE(dialog.Shape1->isVisible());
    EXPECT_TRUE(dialog.Shape1->geometry().contains(dialog.Image1[1]->geometry()));

    dialog.Option3->setChecked(true);
    EXPECT_TRUE(dialog.Text1->isEnabled());
    dialog.Text1->setText("2");
    dialog.Text2->setText("0.5");
    QTest::mouseClick(dialog.Image1[11], Qt::LeftButton);
    EXPECT_TRUE(dialog.Shape1->geometry().contains(dialog.Image1[11]->geometry()));
    // A cancelled colour pick changes nothing; a chosen one fills the box.
    dialog.chooseColor = [](int32_t, QWidget*) { return std::optional<int32_t>{}; };
    // The replaced chooser answers at once, so no modal colour dialog holds up the click. An empty
    // optional stands for Cancel.
    QTest::mouseClick(dialog.Picture4, Qt::LeftButton);
    EXPECT_EQ(dialog.Picture4->color(), 65280);
    dialog.chooseColor = [](int32_t, QWidget*) { return std::optional<int32_t>{255}; };
    QTest::mouseClick(dialog.Picture5, Qt::LeftButton);
    EXPECT_EQ(dialog.Picture5->color(), 255);
    dialog.Combo1->setEditText("3.6");
    dialog.Command1->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Picture 11 is stored as style 12, one more than its index.
    EXPECT_EQ(axes.BackStyle, 12);
    EXPECT_EQ(axes.BackColor, 65280);
    EXPECT_EQ(axes.BackColor2, 255);
    // The typed width 3.6 is rounded to the nearest whole number; cutting it off would give 3.
    EXPECT_EQ(axes.AxisWidth, 4);
    EXPECT_EQ(settings.AspectMode, 3);
    // 2 and 0.5 have exact float values, so comparing for equality is sound here.
    EXPECT_EQ(settings.AspectRatios.x, 2.0f);
    EXPECT_EQ(settings.AspectRatios.y, 0.5f);
    EXPECT_TRUE(settings.AxisDialogResult);
}

TEST(Axes2DDialog, ARefusedWidthKeepsTheDialogOpenOnItsTabAndCancelWritesNothing) {
    Axes axes;
    RuntimeSettings settings;
    Axes2DDialog dialog(axes, settings);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.Combo1->setEditText("wide");
    // A valid change made together with the bad width: it must not reach `axes` either, as a
    // refused OK writes nothing.
    dialog.Check4->setChecked(true);
    {
        platform::ScopedMessageRecorder messages;
        dialog.Command1->click();
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.messages()[0].text, "存在非法数据。");
    }
    EXPECT_TRUE(dialog.isVisible());
    // The test never chose this tab; the refusal brought it forward to show the field at fault.
    EXPECT_EQ(dialog.SSTab1->currentIndex(), 1);
    EXPECT_FALSE(axes.ShowBackground);
    settings.AxisDialogResult = true;  // left by no one; Cancel clears it
    dialog.Command2->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(settings.AxisDialogResult);
    EXPECT_FALSE(axes.ShowBackground);
}

TEST(Axes3DDialog, ThreeDFormWritesShowAndColoursAtOnce) {
    Axes axes;
    axes.SetDefault();
    RuntimeSettings settings;
    Axes3DDialog dialog(axes, settings, 3);
    EXPECT_EQ(dialog.SSTab1->count(), 5);
    // The dialog has not been shown yet, so isVisible() would be false for all its widgets.
    // isHidden() tells only whether a widget itself was hidden.
    EXPECT_FALSE(dialog.Frame1->isHidden());
    EXPECT_FALSE(dialog.Text9->isHidden());
    EXPECT_EQ(dialog.Label1->text(), "X:Y:Z=");
    EXPECT_EQ(dialog.materialLists[0]->count(), 13);
    EXPECT_EQ(dialog.materialLists[0]->itemText(12), "Winter");
    // Materials count from 1 and list rows from 0: material 1 is row 0, and "Winter" in row 12 is
    // material 13.
    EXPECT_EQ(dialog.materialLists[0]->currentIndex(), axes.XYPanelMaterial - 1);
    shoot(dialog, "axes_3d_dialog.png");
    dialog.SSTab1->setCurrentIndex(1);
    shoot(dialog, "axes_3d_dialog_panels.png");

    // Unticking a panel disables its colour and material; the show check writes at once.
    dialog.panelChecks[0]->setChecked(false);
    EXPECT_FALSE(dialog.panelColours[0]->isEnabled());
    dialog.panelChecks[0]->setChecked(true);
    EXPECT_TRUE(dialog.materialLists[0]->isEnabled());
    dialog.SSTab1->setCurrentIndex(0);
    // click() raises the clicked signal as a user does; setChecked() raises only toggled.
    dialog.Check1->click();
    EXPECT_FALSE(axes.Show);
    dialog.chooseColor = [](int32_t, QWidget*) { return std::optional<int32_t>{123}; };
    dialog.SSTab1->setCurrentIndex(2);
    QTest::mouseClick(dialog.gridColours[1], Qt::LeftButton);
    EXPECT_EQ(axes.XZGridColor, 123);
    // Cancel does not take back what was written at once: the show flag and the grid colour stay
    // changed, and only the dialog's result says it was cancelled.
    dialog.Command2->click();
    EXPECT_FALSE(axes.Show);
    EXPECT_EQ(axes.XZGridColor, 123);
    EXPECT_FALSE(settings.AxisDialogResult);
}

TEST(Axes3DDialog, TwoAndAHalfDFormShowsTwoRatiosAndTheTitlesItDraws) {
    Axes axes;
    axes.SetDefault();
    axes.TitleY = "时间";
    axes.TitleZ = "值";
    RuntimeSettings settings;
    Axes3DDialog dialog(axes, settings, 2);
    dialog.SSTab1->setCurrentIndex(4);
    shoot(dialog, "axes_25d_dialog_titles.png");
    EXPECT_TRUE(dialog.Frame1->isHidden());
    EXPECT_TRUE(dialog.Text9->isHidden());
    EXPECT_TRUE(dialog.Text4->isHidden());
    EXPECT_EQ(dialog.Label1->text(), "X:Y=");
    // This form shows the titles one letter on: the row captioned X holds TitleY, and the row
    // captioned Y holds TitleZ.
    EXPECT_EQ(dialog.Label13->text(), "X Axis Title");
    EXPECT_EQ(dialog.Label14->text(), "Y Axis Title");
    EXPECT_EQ(dialog.Text5->text(), "时间");
    EXPECT_EQ(dialog.Text6->text(), "值");
    // The "X Axis Title" row sits above the "Y Axis Title" row.
    EXPECT_LT(dialog.Text5->y(), dialog.Text6->y());
    // A valid title goes in together with a count that is refused, to show that OK checks the
    // fields before it writes the title.
    dialog.Text5->setText("t");
    dialog.countBoxes[2]->setText("501");
    {
        platform::ScopedMessageRecorder messages;
        dialog.Command1->click();
        EXPECT_EQ(messages.messages().size(), 1u);
    }
    EXPECT_EQ(dialog.SSTab1->currentIndex(), 3);
    EXPECT_EQ(axes.TitleY, "时间");
    // Only the count is corrected. The title typed earlier is still in its box after the refusal,
    // so this second OK writes both.
    dialog.countBoxes[2]->setText("5");
    dialog.Command1->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(axes.TitleY, "t");
    EXPECT_EQ(axes.LabelNumZ, 5);
}

}  // namespace
