// The vector dialogs bound to their models: pages and Load state, the width list of a new vector,
// the axis order of the boxes, VectorOperationDialog's visibility through its list, fills shown and read back
// unchanged, and a screenshot of every page.
#include "dialogs/vector_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "dialogs/dialog_pictures.h"
#include "model/graph.h"
#include "support/artifacts.h"

using testing_support::artifactPath;

namespace {

// Fills every vector property the two dialogs show except ShowVecBegin, which keeps Graph's
// default; the fill test relies on that default being false when it expects Check1 unchecked. The
// three values of each vector differ, so boxes bound to the wrong axis show up.
void populateVectorDialog(Graph& g, int32_t graphType) {
    g.GraphType = graphType;
    g.VecBeginX = 1.0f;
    g.VecBeginY = 2.0f;
    g.VecBeginZ = 3.0f;
    g.VecEndX = 4.5f;
    // Has no short decimal form: a box shows -0.3333333, and parsing that text gives a
    // neighbouring float. Only a box that keeps its stored value while unedited can return this
    // one exactly.
    g.VecEndY = -1.0f / 3.0f;
    g.VecEndZ = 6.0f;
    g.ShowVecEnd = true;
    g.VecColor = 16744448;
    g.VecWidth = 5;
    g.ShowVecB = true;
    g.VecOperation = 3;
    // One float step above 0.1f, yet still shown as "0.1", so reading the text back would lose the
    // difference.
    g.VecConstant = 0.1f + 1e-8f;
    g.VecDX = 1.0f;
    g.VecDY = 2.0f;
    g.VecDZ = 3.0f;
    g.VecDX2 = -4.0f;
    g.VecDY2 = -5.0f;
    g.VecDZ2 = -6.0f;
}

TEST(VectorDialogs, VectorDialogPagesAndLoadState) {
    VectorDialog d;
    EXPECT_EQ(d.windowTitle(), "向量");
    // Equal minimum and maximum sizes mean the user can't resize the dialog.
    EXPECT_EQ(d.minimumSize(), d.maximumSize());
    ASSERT_EQ(d.SSTab1->count(), 4);
    const char* tabs[] = {"定义", "属性", "投影", "子向量"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(d.SSTab1->tabText(i), tabs[i]);
    EXPECT_EQ(d.SSTab1->currentIndex(), 0);
    EXPECT_EQ(d.Frame1->title(), "起点");
    EXPECT_EQ(d.Frame2->title(), "终点");
    for (QLineEdit* box : {d.Text1, d.Text2, d.Text3, d.Text4, d.Text5, d.Text6}) EXPECT_EQ(box->text(), "");
    EXPECT_EQ(d.Check1->text(), "显示起点");
    EXPECT_EQ(d.Check2->text(), "显示终点");
    EXPECT_EQ(d.Frame3->title(), "向量箭头");
    EXPECT_EQ(d.Check4->text(), "显示投影");
    EXPECT_EQ(d.Check3->text(), "显示子向量");
    for (QCheckBox* check : {d.Check1, d.Check2, d.Check3, d.Check4}) EXPECT_FALSE(check->isChecked());
    EXPECT_EQ(d.Picture3->color(), 255);
    ASSERT_EQ(d.Combo3->count(), 8);
    EXPECT_EQ(d.Combo3->itemText(7), "8");
    EXPECT_EQ(d.Combo3->currentText(), "1");
    EXPECT_EQ(d.Command1->text(), "确  定");
    EXPECT_EQ(d.Command2->text(), "取  消");

    // OK on a new vector with the list untouched writes width 1.
    d.Text1->setText("1");
    d.Text2->setText("2");
    d.Text3->setText("3");
    // The replacement chooser answers at once, so the click on Picture3 doesn't wait for someone
    // to pick a color. It has to be set before the click.
    d.setColorChooser([](int32_t, QWidget*) { return std::optional<int32_t>(65535); });
    QTest::mouseClick(d.Picture3, Qt::LeftButton);
    d.Check2->setChecked(true);
    QTest::mouseClick(d.Command1, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    Graph g;
    // OK leaves its result in the model; the graph changes only when apply is called on it.
    d.model.apply(g);
    EXPECT_EQ(g.GraphType, 31);
    EXPECT_EQ(g.VecWidth, 1);
    // The boxes are in the order Z, X, Y of the stored fields: Text1 "1" goes to VecBeginZ, Text2
    // "2" to VecBeginX and Text3 "3" to VecBeginY.
    EXPECT_EQ(g.VecBeginZ, 1.0f);
    EXPECT_EQ(g.VecBeginX, 2.0f);
    EXPECT_EQ(g.VecBeginY, 3.0f);
    EXPECT_EQ(g.VecColor, 65535);
    EXPECT_TRUE(g.ShowVecEnd);
    EXPECT_FALSE(g.ShowVecBegin);
}

TEST(VectorDialogs, VectorFillShownAndReadBackUnchanged) {
    Graph g;
    populateVectorDialog(g, 31);
    VectorDialog d;
    // fill loads the graph into the model and showModel then puts the model into the widgets, so
    // the widget checks need both calls in this order.
    d.model.fill(g);
    d.showModel();
    EXPECT_EQ(d.Text1->text(), "3");
    EXPECT_EQ(d.Text2->text(), "1");
    EXPECT_EQ(d.Text3->text(), "2");
    // Text5 is the second box of the end point and so holds VecEndX; Text6 holds VecEndY, rounded
    // to seven significant digits.
    EXPECT_EQ(d.Text5->text(), "4.5");
    EXPECT_EQ(d.Text6->text(), "-0.3333333");
    EXPECT_TRUE(d.Check2->isChecked());
    EXPECT_FALSE(d.Check1->isChecked());
    EXPECT_TRUE(d.Check3->isChecked());
    EXPECT_EQ(d.Combo3->currentText(), "5");
    d.confirm();
    Graph out;
    populateVectorDialog(out, 31);
    out.VecEndY = 0;  // must come back bit for bit from the box
    // Cleared so that the 5 expected below can only come from apply.
    out.VecWidth = 0;
    d.model.apply(out);
    // An exact float comparison on purpose: a tolerance would hide a value that was parsed again
    // from the rounded text.
    EXPECT_EQ(out.VecEndY, g.VecEndY);
    EXPECT_EQ(out.VecWidth, 5);

    // A width without an item shows no item and is kept.
    g.VecWidth = 11;
    VectorDialog odd;
    odd.model.fill(g);
    odd.showModel();
    EXPECT_EQ(odd.Combo3->currentIndex(), -1);
    EXPECT_EQ(odd.Combo3->currentText(), "");
    // With no item chosen the index is -1, and turning it straight into a width would write -1 + 1
    // = 0 over the stored 11.
    odd.confirm();
    odd.model.apply(g);
    EXPECT_EQ(g.VecWidth, 11);
}

TEST(VectorDialogs, OperationDialogShowsVector2OrTheConstant) {
    VectorOperationDialog d;
    EXPECT_EQ(d.windowTitle(), "向量运算");
    EXPECT_EQ(d.minimumSize(), d.maximumSize());
    EXPECT_EQ(d.Label1->text(), "运算");
    ASSERT_EQ(d.Combo1->count(), 5);
    EXPECT_EQ(d.Combo1->itemText(2), "Multiply A Constant");
    EXPECT_EQ(d.Combo1->currentText(), "Add");
    EXPECT_EQ(d.Frame1->title(), "向量1");
    EXPECT_EQ(d.Frame2->title(), "向量2");
    EXPECT_EQ(d.Label2->text(), "Constant");
    // Everything that must appear and disappear together with vector 2. Each widget is checked by
    // itself, so one left out of the switch is named in the failure.
    const QWidget* vector2[] = {d.Frame2, d.Label6, d.Label7, d.Label8, d.Text5, d.Text6, d.Text7};
    auto expectVector2 = [&](bool shown) {
        // isHidden reports a widget's own hidden state and works although the dialog is never
        // shown here; isVisible would be false for all of them.
        for (const QWidget* w : vector2) EXPECT_EQ(w->isHidden(), !shown) << w->objectName().toStdString();
        EXPECT_EQ(d.Label2->isHidden(), shown);
        EXPECT_EQ(d.Text1->isHidden(), shown);
    };
    expectVector2(true);

    // Typed before vector 2 is hidden, to prove that switching the operation away and back keeps
    // the text.
    d.Text5->setText("7");
    d.Combo1->setCurrentIndex(2);
    expectVector2(false);
    EXPECT_EQ(d.Text5->text(), "7");
    d.Text1->setText("2");
    d.Combo1->setCurrentIndex(3);
    expectVector2(true);
    EXPECT_EQ(d.Text5->text(), "7");
    EXPECT_EQ(d.Text1->text(), "2");

    // OK writes the hidden constant as well.
    QTest::mouseClick(d.Command1, Qt::LeftButton);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    Graph g;
    d.model.apply(g);
    EXPECT_EQ(g.GraphType, 32);
    // The stored operation is the list index plus one: item 3 gives 4.
    EXPECT_EQ(g.VecOperation, 4);
    EXPECT_EQ(g.VecConstant, 2.0f);
    EXPECT_EQ(g.VecDZ2, 7.0f);
}

// Runs fill, showModel, confirm and apply for operations with and without a list item, and expects
// each stored value back exactly.
TEST(VectorDialogs, OperationFillShownAndReadBackUnchanged) {
    struct Row {
        int32_t operation;
        bool vector2Shown;
        // Expected list index, or -1 when the stored operation has no item.
        int item;
    };
    // Operations 1 to 5 map to items 0 to 4. The values 0 and 9 lie outside that range, select
    // nothing and leave vector 2 shown.
    for (const Row& row :
         {Row{3, false, 2}, Row{1, true, 0}, Row{5, true, 4}, Row{0, true, -1}, Row{9, true, -1}}) {
        SCOPED_TRACE(row.operation);
        Graph g;
        populateVectorDialog(g, 32);
        g.VecOperation = row.operation;
        VectorOperationDialog d;
        d.model.fill(g);
        d.showModel();
        EXPECT_EQ(d.Combo1->currentIndex(), row.item);
        EXPECT_EQ(d.Frame2->isHidden(), !row.vector2Shown);
        EXPECT_EQ(d.Text1->isHidden(), row.vector2Shown);
        EXPECT_EQ(d.Text2->text(), "3");
        EXPECT_EQ(d.Text3->text(), "1");
        EXPECT_EQ(d.Text4->text(), "2");
        EXPECT_EQ(d.Text5->text(), "-6");
        EXPECT_EQ(d.Text1->text(), "0.1");
        d.confirm();
        // A fresh Graph, so the values compared below must have been written by apply and can't be
        // left over from the fill.
        Graph out;
        d.model.apply(out);
        EXPECT_EQ(out.VecOperation, row.operation);
        // Must equal the stored value exactly although Text1 shows only "0.1", and also in the
        // rows where the constant is hidden.
        EXPECT_EQ(out.VecConstant, g.VecConstant);
        EXPECT_EQ(out.VecDX, 1.0f);
        EXPECT_EQ(out.VecDY, 2.0f);
        EXPECT_EQ(out.VecDZ, 3.0f);
        EXPECT_EQ(out.VecDX2, -4.0f);
        EXPECT_EQ(out.VecDY2, -5.0f);
        EXPECT_EQ(out.VecDZ2, -6.0f);
    }
}

TEST(VectorDialogs, ScreenshotOfEveryPage) {
    Graph g;
    populateVectorDialog(g, 31);
    VectorDialog vector;
    vector.model.fill(g);
    vector.showModel();
    // The expected 4 is the number of tabs in SSTab1; a new tab changes this count too.
    EXPECT_EQ(testing_support::saveEveryPage(vector, "vector_VectorDialog"), 4);

    // VectorOperationDialog has one page; it is saved with vector 2 and with the constant shown.
    for (int32_t operation : {1, 3}) {
        Graph op;
        populateVectorDialog(op, 32);
        op.VecOperation = operation;
        VectorOperationDialog d;
        d.model.fill(op);
        d.showModel();
        d.show();
        // The picture is taken only once the window is on screen; if it never gets there, the test
        // stops here. Pending events are then processed so that layout and painting can finish.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        QApplication::processEvents();
        // The operation number in the name keeps the second picture from overwriting the first.
        const QString file =
            artifactPath(QString("vector_operation_VectorOperationDialog_op%1.png").arg(operation));
        EXPECT_TRUE(d.grab().save(file)) << file.toStdString();
    }
}

}  // namespace
