// The Qt dialog Function2DDialog bound to its model: pages, what a caller's preparation shows, list choices
// that relabel, swatches through the colour chooser, position buttons, and a screenshot artifact.
#include "dialogs/function_2d_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "platform/messages.h"
#include "support/artifacts.h"

namespace {

using testing_support::artifactPath;

// These tests drive a real Function2DDialog through its public widgets and then read the result
// back from the widgets or from dialog.model. Each one builds its own dialog and calls this
// helper, which fills the model as for a new Cartesian graph and then has showModel copy it into
// the controls, so the order of the two calls matters. User actions are simulated with clicks,
// keys and hand-sent signals. The tests that look at focus or visibility, or that save pictures,
// also show the window and wait until it is exposed.
void prepareCartesian(Function2DDialog& dialog) {
    dialog.model.prepare(dialogs::Function2DCaller::Cartesian, 10);
    dialog.showModel();
}

TEST(Function2DDialog, TwelvePagesButtonsAndANewCartesianGraph) {
    Function2DDialog dialog;
    prepareCartesian(dialog);
    const char* tabs[] = {"函数",   "属性", "反函数", "导函数",     "积分", "极值",
                          "奇偶性", "求根", "曲率",   "曲线的弧长", "切线", "法线"};
    // The count stops the test when it is wrong, so the loop below reads the titles of pages that
    // exist.
    ASSERT_EQ(dialog.SSTab1->count(), 12);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(dialog.SSTab1->tabText(i), QString::fromUtf8(tabs[i]));
    EXPECT_EQ(dialog.SSTab1->currentIndex(), 0);
    EXPECT_EQ(dialog.Command1->text(), "确  定");
    EXPECT_EQ(dialog.Command2->text(), "取  消");
    EXPECT_EQ(dialog.windowTitle(), "二维函数图形属性");
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());

    EXPECT_EQ(dialog.Combo3->currentText(), "y=f(x)");
    EXPECT_EQ(dialog.Combo1->currentText(), "直角坐标系");
    EXPECT_EQ(dialog.Label3->text(), "y(x)");
    EXPECT_EQ(dialog.Label5->text(), "最小 x");
    EXPECT_EQ(dialog.Label14->text(), "最小 y");
    EXPECT_EQ(dialog.Text4->text(), "-3");
    EXPECT_EQ(dialog.Text6->text(), "200");
    // The dialog has not been shown here, so isVisible would be false for every control. isHidden
    // tells apart the ones that were hidden explicitly.
    EXPECT_TRUE(dialog.Text3->isHidden());
    EXPECT_TRUE(dialog.Text7->isHidden());
    EXPECT_TRUE(dialog.Label10->isHidden());
    EXPECT_FALSE(dialog.Text10->isHidden());
    EXPECT_TRUE(dialog.Check11->isChecked());
    EXPECT_EQ(dialog.Picture1->color(), 16711680);
    EXPECT_EQ(dialog.Combo2->currentText(), "1");
    EXPECT_EQ(dialog.Combo7->currentText(), "2");
    EXPECT_EQ(dialog.Combo6->currentText(), "实心圆");
    // An explicit Cartesian still graph is the case in which both the general analysis controls
    // and the extrema controls are enabled.
    EXPECT_TRUE(dialog.Check5->isEnabled());
    EXPECT_TRUE(dialog.Command3->isEnabled());
    EXPECT_EQ(dialog.Label7->toolTip(), "Recommended Value: 30 - 100");
}

TEST(Function2DDialog, ChoosingAFormOrKindRelabelsThroughTheModel) {
    Function2DDialog dialog;
    prepareCartesian(dialog);
    dialog.Text2->setText("typed");
    dialog.Combo3->setCurrentIndex(1);
    // Qt sends activated for a user's choice but not for setCurrentIndex, so the test sends it by
    // hand to make the dialog react.
    emit dialog.Combo3->activated(1);
    EXPECT_EQ(dialog.Label3->text(), "x(u)");
    EXPECT_FALSE(dialog.Text3->isHidden());
    EXPECT_EQ(dialog.Text2->text(), "typed");  // relabelling changes no text
    EXPECT_FALSE(dialog.Check1->isEnabled());
    EXPECT_TRUE(dialog.Text17->isEnabled());  // arc-length range stays usable

    dialog.Combo1->setCurrentIndex(1);
    emit dialog.Combo1->activated(1);
    // The form stays at index 1 while the list is refilled with polar wording, so the same index
    // now reads differently.
    EXPECT_EQ(dialog.Combo3->currentText(), "a=f1(u),r=f2(u)");
    EXPECT_EQ(dialog.Label4->text(), "r(u)");

    dialog.Combo3->setCurrentIndex(0);
    emit dialog.Combo3->activated(0);
    EXPECT_TRUE(dialog.Check1->isEnabled());
    // Polar explicit enables the general analysis but not the extrema, so Check1 and List2 come
    // back while Check5 and List1 stay disabled.
    EXPECT_FALSE(dialog.Check5->isEnabled());
    EXPECT_FALSE(dialog.List1->isEnabled());
    EXPECT_TRUE(dialog.List2->isEnabled());
}

TEST(Function2DDialog, SwatchTakesAPickedColourAndKeepsItsColourWhenThePickIsCancelled) {
    Function2DDialog dialog;
    prepareCartesian(dialog);
    std::optional<int32_t> answer = 65280;
    // The lambda captures answer by reference, so changing the variable later changes what the
    // next click receives. An empty optional stands for a cancelled pick.
    dialog.setColorChooser([&](int32_t, QWidget*) { return answer; });
    QTest::mouseClick(dialog.Picture3, Qt::LeftButton);
    EXPECT_EQ(dialog.Picture3->color(), 65280);
    // The picked colour reaches the model at once, without a click on OK.
    EXPECT_EQ(dialog.model.analysis.derivative.color, 65280);

    answer.reset();
    QTest::mouseClick(dialog.Picture3, Qt::LeftButton);
    EXPECT_EQ(dialog.Picture3->color(), 65280);
    EXPECT_EQ(dialog.model.analysis.derivative.color, 65280);
}

TEST(Function2DDialog, PositionButtonsAddDeleteAndReset) {
    Function2DDialog dialog;
    prepareCartesian(dialog);
    for (const char* text : {"1.5", "2", "3"}) {
        dialog.Text15->setText(text);
        QTest::mouseClick(dialog.Command6, Qt::LeftButton);
    }
    ASSERT_EQ(dialog.List2->count(), 3);
    EXPECT_EQ(dialog.Text15->text(), "");
    // Row 1 holds "2". Deleting it moves "3" up from row 2 to row 1, which the check on item(1)
    // confirms.
    dialog.List2->setCurrentRow(1);
    QTest::mouseClick(dialog.Command7, Qt::LeftButton);
    ASSERT_EQ(dialog.List2->count(), 2);
    EXPECT_EQ(dialog.List2->item(1)->text(), "3");
    QTest::mouseClick(dialog.Command8, Qt::LeftButton);
    EXPECT_EQ(dialog.List2->count(), 0);
}

TEST(Function2DDialog, OkCopiesTheControlsIntoTheModel) {
    Function2DDialog dialog;
    prepareCartesian(dialog);
    dialog.Text2->setText("sin(x)");
    dialog.Text5->setText("2pi");
    dialog.Check4->setChecked(true);
    dialog.Text13->setText("0");
    dialog.Text14->setText("1");
    // The model keeps the position in the list, counted from zero, and not a width in its own
    // right.
    dialog.Combo5->setCurrentIndex(2);
    QTest::mouseClick(dialog.Command1, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.model.expression1, "sin(x)");
    EXPECT_NEAR(dialog.model.range1Max.value(), 6.2831853f, 1e-5);
    EXPECT_TRUE(dialog.model.analysis.showIntegral);
    EXPECT_EQ(dialog.model.analysis.derivative.widthItem, 2);
}

// OK with a formula that does not compile shows the compiler's box and stays open at that box;
// a number box beyond the float range brings its own page forward.
TEST(Function2DDialog, OkRefusesABrokenFormulaOrNumberAndFocusesItsBox) {
    // Collects the message boxes raised from here on, so the test can check how many appeared and
    // what they said.
    platform::ScopedMessageRecorder messages;
    Function2DDialog dialog;
    prepareCartesian(dialog);
    dialog.Combo3->setCurrentIndex(dialogs::kImplicitForm);
    emit dialog.Combo3->activated(dialogs::kImplicitForm);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // In the implicit form the box takes f(x,y) alone, so an equation with its own right-hand side
    // does not compile.
    dialog.Text2->setText("x^2+y^2=4");
    // Focus is moved off the formula box first, so finding it there after the click shows that the
    // refusal moved it.
    dialog.Text4->setFocus();
    QTest::mouseClick(dialog.Command1, Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].title, "语法错误");
    EXPECT_EQ(dialog.focusWidget(), dialog.Text2);

    dialog.Combo3->setCurrentIndex(dialogs::kExplicitForm);
    emit dialog.Combo3->activated(dialogs::kExplicitForm);
    dialog.Text2->setText("x^3-3x");
    dialog.Check4->setChecked(true);
    dialog.Text13->setText("0");
    // The value is beyond even the double range, whose largest number is about 1.8e308. The
    // formula is valid by now, so this box is the reason for the refusal.
    dialog.Text14->setText("1e400");
    QTest::mouseClick(dialog.Command1, Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(messages.messages().size(), 2u);
    EXPECT_EQ(messages.messages()[1].text, "存在非法数据。");
    EXPECT_EQ(dialog.SSTab1->tabText(dialog.SSTab1->currentIndex()), "积分");
    EXPECT_EQ(dialog.focusWidget(), dialog.Text14);

    dialog.Text14->setText("2pi");
    QTest::mouseClick(dialog.Command1, Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The count is still 2, so the accepted click raised no further box.
    EXPECT_EQ(messages.messages().size(), 2u);
}

// Typing starts in the formula box, and Enter in a position box adds the position instead of
// pressing OK.
TEST(Function2DDialog, OpensAtTheFormulaAndEnterInAPositionBoxAdds) {
    Function2DDialog dialog;
    prepareCartesian(dialog);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.focusWidget(), dialog.Text2);

    // The three position boxes share the same behaviour. The key is sent straight to each widget,
    // so its page does not have to be the current one.
    for (auto [entry, list] : {std::pair{dialog.Text12, dialog.List1}, std::pair{dialog.Text15, dialog.List2},
                               std::pair{dialog.Text16, dialog.List3}}) {
        entry->setText("1.5");
        QTest::keyClick(entry, Qt::Key_Return);
        // Return in a QDialog normally presses the default button, so a dialog that is still open
        // shows the box kept the key for itself.
        EXPECT_TRUE(dialog.isVisible());
        ASSERT_EQ(list->count(), 1);
        EXPECT_EQ(list->item(0)->text(), "1.5");
        EXPECT_EQ(entry->text(), "");
    }
    EXPECT_NE(dialog.result(), QDialog::Accepted);
}

TEST(Function2DDialog, Screenshot) {
    Function2DDialog dialog;
    prepareCartesian(dialog);
    dialog.Text2->setText("sin(x)");
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(dialog.grab().save(artifactPath("function_2d_dialog.png")));
    // Pages count from zero: 5 is "极值" and, further down, 8 is "曲率".
    dialog.SSTab1->setCurrentIndex(5);
    EXPECT_TRUE(dialog.grab().save(artifactPath("function_2d_dialog_extrema.png")));
    dialog.SSTab1->setCurrentIndex(8);
    EXPECT_TRUE(dialog.grab().save(artifactPath("function_2d_dialog_curvature.png")));
}

}  // namespace
