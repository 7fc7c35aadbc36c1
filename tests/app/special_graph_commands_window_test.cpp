// The Draw commands of the special families through the real main window, one row per command in
// a document of its kind: the dialog is typed into and confirmed, the document gains one graph
// with its checked row, and "编辑..." on that row opens the same family's dialog filled from it.
// The special plots and vectors are also looked at: the window is saved as a test artifact and
// hiding the new row must take the graph out of the picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <memory>

#include "app/draw_area.h"
#include "app/main_window.h"
#include "app/scene_bridge.h"
#include "app/special_graph_commands.h"
#include "app/window_support.h"
#include "dialogs/table_dialogs.h"
#include "model/graph.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/messages.h"
#include "support/artifacts.h"
#include "support/key_typing.h"

namespace {

using testing_support::differingPixels;
using testing_support::whenModal;

QLineEdit* box(QDialog* dialog, const char* name) {
    return dialog->findChild<QLineEdit*>(name);
}

void type(QDialog* dialog, const char* name, const char* text) {
    QLineEdit* field = box(dialog, name);
    ASSERT_NE(field, nullptr) << name;
    field->clear();
    QTest::keyClicks(field, text);
}

struct WindowRow {
    const char* command;
    int kind;
    const char* dialog;
    std::vector<std::pair<const char*, const char*>> typed;  // box, text
    const char* row;
    const char* filledBox;          // a box the edit fills from the graph, with the text typed into it
    const char* picture = nullptr;  // when set, the artifact name of the window with the new graph
    QRgb ink = 0;                   // when set, a colour the graph draws many pixels of
};

// How many pixels are near `ink` in every channel.
int inkPixels(const QImage& image, QRgb ink) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            count += std::abs(qRed(p) - qRed(ink)) < 40 && std::abs(qGreen(p) - qGreen(ink)) < 40 &&
                     std::abs(qBlue(p) - qBlue(ink)) < 40;
        }
    }
    return count;
}

TEST(SpecialCommandsWindow, EachCommandCreatesItsGraphAndEditOpensItsDialog) {
    testing_support::TemporaryUserFolders folders;
    platform::ScopedMessageRecorder messages;
    MainWindow window;
    ASSERT_TRUE(testing_support::showWithEmptyDocument(window, 1024, 700));

    const WindowRow rows[] = {
        {"mnuDrawPoint", 1, "PointDialog", {{"Text2", "1"}, {"Text3", "2"}}, "点  x=1, y=2", "Text3"},
        {"mnuDrawPoint",
         3,
         "PointDialog",
         {{"Text2", "1"}, {"Text3", "2"}, {"Text4", "3"}},
         "点  x=1, y=2, z=3",
         "Text4"},
        {"mnuDrawTab2D", 1, "TableDialog", {{"Text1", "a"}}, "二维表数据图形  a", "Text1"},
        {"mnuDrawTab25D", 2, "StripTableDialog", {{"Text1", "b"}}, "二维半表数据图形  b", "Text1"},
        {"mnuDrawTab3D", 3, "SurfaceTableDialog", {{"Text1", "c"}}, "三维表数据图形  c", "Text1"},
        // Each command opens with its own plot shown: the steps in navy, the stems in blue.
        {"mnuDrawStep",
         1,
         "StepStemDialog",
         {{"Text2", "abs(x)"}},
         "阶梯图  y=abs(x)",
         "Text2",
         "special_step.png",
         qRgb(0, 0, 128)},
        {"mnuDrawHcg",
         1,
         "StepStemDialog",
         {{"Text2", "cos(x)"}},
         "火柴杆图  y=cos(x)",
         "Text2",
         "special_stem.png",
         qRgb(0, 0, 192)},
        {"mnuDrawDblInt",
         3,
         "DoubleIntegralDialog",
         {{"Text1", "x*y"}, {"Text5", "0"}, {"Text6", "1"}, {"Text2", "x^2"}, {"Text4", "x"}},
         "二重积分  f(x,y)=x*y, 0<x<1, x^2<y<x",
         "Text1"},
        {"mnuDrawTriInt",
         3,
         "TripleIntegralDialog",
         {{"Text5", "0"}, {"Text6", "1"}, {"Text2", "0"}, {"Text4", "x"}, {"Text1", "0"}, {"Text9", "x+y"}},
         "三重积分的值域  0<x<1, 0<y<x, 0<z<x+y",
         "Text9"},
        {"mnuDrawColor",
         7,
         "ColorMapDialog",
         {{"Text2", "u"}, {"Text3", "v"}, {"Text4", "sin(u)*cos(v)"}},
         "色谱图  x=u, y=v, z=sin(u)*cos(v)",
         "Text4",
         "special_color_map.png"},
        {"mnuDrawCon",
         7,
         "ContourPlotDialog",
         {{"Text2", "u"}, {"Text3", "v"}, {"Text4", "u^2-v^2"}},
         "等值线图  x=u,y=v,z=u^2-v^2",
         "Text4",
         "special_contour.png"},
        {"mnuDrawVector",
         7,
         "VectorFieldDialog",
         {{"Text2", "u"}, {"Text3", "v"}, {"Text4", "sin(u)+cos(v)"}},
         "矢量图  x=u,y=v,z=sin(u)+cos(v)",
         "Text4",
         "special_vector_field.png"},
        {"mnuDrawRV",
         3,
         "RevolutionDialog",
         {{"Text2", "u"}, {"Text4", "u^2"}},
         "旋转曲面  x=u, y=u^2",
         "Text4"},
        {"mnuDrawExtruded",
         3,
         "ExtrusionDialog",
         {{"Text2", "cos(u)"}, {"Text4", "sin(u)"}},
         "拉伸曲面  x=cos(u), y=sin(u)",
         "Text4"},
        {"mnuDrawVecGraph",
         3,
         "VectorDialog",
         {{"Text1", "0"}, {"Text2", "0"}, {"Text3", "0"}, {"Text4", "3"}, {"Text5", "2"}, {"Text6", "4"}},
         "向量",
         "Text6",
         "special_vector.png"},
        {"mnuDrawVecOp",
         3,
         "VectorOperationDialog",
         {{"Text2", "3"}, {"Text3", "1"}, {"Text4", "0"}, {"Text5", "0"}, {"Text6", "2"}, {"Text7", "4"}},
         "向量运算",
         "Text7",
         "special_vector_operation.png"},
        {"mnuDrawIP",
         1,
         "IntersectionDialog",
         {{"Text2", "x^2"}, {"Text3", "x+1"}},
         "曲线相交  y=x^2, y=x+1",
         "Text3"},
        {"mnuDrawLimit",
         1,
         "LimitDialog",
         {{"Text1", "sin(x)/x"}, {"Text2", "0"}},
         "极限  y=sin(x)/x",
         "Text1"},
        {"mnuDrawSeries",
         1,
         "SeriesDialog",
         {{"Text1", "1"}, {"Text2", "5"}, {"Text3", "x^n/n"}},
         "级数  y=x^n/n",
         "Text3"},
        {"mnuDrawODE", 1, "OdeDialog", {{"Text2", "x-y"}}, "常微分方程  dy/dx=x-y", "Text2"},
    };
    int covered = 0;
    for (const WindowRow& row : rows) {
        SCOPED_TRACE(testing::Message() << row.command << " in kind " << row.kind);
        window.DeleteAllGraphs();
        window.newDocument(row.kind);
        ASSERT_EQ(runtime().DocumentKind, row.kind);

        QString shown;
        whenModal([&](QDialog* dialog) {
            shown = dialog->objectName();
            for (const auto& [name, text] : row.typed) type(dialog, name, text);
            // The table dialogs' OK is Command3.
            const bool table =
                shown == "StripTableDialog" || shown == "TableDialog" || shown == "SurfaceTableDialog";
            if (table) {
                // A table takes its points with all their values; the 3D table, a grid, needs every
                // point.
                QAbstractItemModel* grid = dialog->findChild<QTableView*>("fgdGrid")->model();
                const int points = shown == "SurfaceTableDialog" ? grid->rowCount() - 1 : 1;
                for (int point = 1; point <= points; ++point)
                    for (int column = 1; column < grid->columnCount(); ++column)
                        grid->setData(grid->index(point, column), "1", Qt::EditRole);
            }
            dialog->findChild<QPushButton*>(table ? "Command3" : "Command1")->click();
        });
        ASSERT_TRUE(window.runCommand(row.command));
        EXPECT_EQ(shown, row.dialog);
        ASSERT_EQ(DocumentGraphs().FunSurfs.Count(), 1);
        ASSERT_EQ(window.List1->count(), 1);
        EXPECT_EQ(window.List1->item(0)->text().toStdString(), row.row);
        EXPECT_TRUE(window.isRowChecked(0));
        EXPECT_EQ(ShownGraphs().FunSurfs.Count(), 1);

        if (row.picture) {
            // The new graph is in the picture: hiding its row takes many pixels away.
            auto* area = qobject_cast<::DrawArea*>(window.picDraw);
            ASSERT_NE(area, nullptr);
            ASSERT_TRUE(area->glReady());
            QTest::qWait(50);
            EXPECT_TRUE(window.grab().save(testing_support::artifactPath(row.picture)));
            const QImage withGraph = area->grabFramebuffer();
            if (row.ink) {
                EXPECT_GT(inkPixels(withGraph, row.ink), 200);
            }
            window.setRowChecked(0, false);
            EXPECT_GT(differingPixels(withGraph, area->grabFramebuffer()), 500);
            window.setRowChecked(0, true);
            EXPECT_EQ(differingPixels(withGraph, area->grabFramebuffer()), 0);
        }

        // "编辑..." on the row opens the same dialog, filled from the graph; Cancel keeps it.
        window.List1->setCurrentRow(0);
        QString edited, filled;
        whenModal([&](QDialog* dialog) {
            edited = dialog->objectName();
            if (QLineEdit* field = box(dialog, row.filledBox)) filled = field->text();
            dialog->reject();
        });
        ASSERT_TRUE(window.runCommand("mnuFunEdit"));
        EXPECT_EQ(edited, row.dialog);
        const char* typedText = "";
        for (const auto& [name, text] : row.typed)
            if (std::string(name) == row.filledBox) typedText = text;
        EXPECT_EQ(filled.toStdString(), typedText);
        EXPECT_EQ(window.List1->item(0)->text().toStdString(), row.row);
        ++covered;
    }
    EXPECT_EQ(covered, static_cast<int>(std::size(rows)));
    // Every command of the table has a row here.
    for (const app::SpecialCommand& c : app::specialCommandTable()) {
        bool found = false;
        for (const WindowRow& row : rows) found = found || std::string(row.command) == c.command;
        EXPECT_TRUE(found) << c.command;
    }
    for (const platform::Message& m : messages.messages()) ADD_FAILURE() << m.text;

    window.DeleteAllGraphs();
    window.close();
    app::detachScene();
}

// 绘图 > 表数据图形 > 二维图形 as a new user meets it: Enter in "数据点的个数" sizes the grid, OK on
// the empty grid is refused and cancelling then adds nothing; the points typed X, Tab, Y, Enter reach
// the new table graph once every one has its Y: OK on a point without one names it and stays there.
TEST(SpecialCommandsWindow, TableTypedWithTabAndEnterKeepsEveryPoint) {
    testing_support::TemporaryUserFolders folders;
    platform::ScopedMessageRecorder messages;
    MainWindow window;
    ASSERT_TRUE(testing_support::showWithEmptyDocument(window, 1024, 700));
    window.newDocument(1);

    int gridRows = 0;
    bool openAfterOk = false;
    whenModal([&](QDialog* dialog) {
        auto* table = qobject_cast<TableDataDialog*>(dialog);
        ASSERT_NE(table, nullptr);
        table->Text2->setFocus();
        table->Text2->clear();
        ASSERT_TRUE(testing_support::typeKeys(*table, "8\n"));
        gridRows = table->fgdGrid->model()->rowCount();
        table->Command3->click();
        openAfterOk = table->isVisible();
    });
    window.runCommand("mnuDrawTab2D");
    EXPECT_EQ(gridRows, 9);
    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(DocumentGraphs().FunSurfs.Count(), 0);
    EXPECT_EQ(window.List1->count(), 0);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text, "请输入数据。");

    whenModal([&](QDialog* dialog) {
        auto* table = qobject_cast<TableDataDialog*>(dialog);
        ASSERT_NE(table, nullptr);
        QTableView* view = table->fgdGrid;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(1, 1)).center());
        ASSERT_TRUE(testing_support::typeKeys(*table, "1\t1\t2\t4\n3\t9\n4\n16\n"));
        table->Command3->click();
        openAfterOk = table->isVisible();
        // The dialog stays on the empty Y of the fourth point: the keys go on there.
        ASSERT_TRUE(testing_support::typeKeys(*table, "16\n256\n"));
        table->Command3->click();
    });
    openAfterOk = false;
    ASSERT_TRUE(window.runCommand("mnuDrawTab2D"));
    EXPECT_TRUE(openAfterOk);
    ASSERT_EQ(messages.messages().size(), 2u);
    EXPECT_EQ(messages.messages()[1].text, "序号 0,3 的 Y 不是数字。");
    ASSERT_EQ(DocumentGraphs().FunSurfs.Count(), 1);
    Graph& g = *DocumentGraphs().FunSurfs.Item(1);
    ASSERT_EQ(g.StepV, 4);
    const float x[] = {1, 2, 3, 4, 16}, y[] = {1, 4, 9, 16, 256};
    for (int v = 0; v <= 4; ++v) {
        EXPECT_EQ(g.VertTab3D.get(0, v)->x, x[v]) << v;
        EXPECT_EQ(g.VertTab3D.get(0, v)->y, y[v]) << v;
    }
    EXPECT_EQ(window.List1->count(), 1);

    window.DeleteAllGraphs();
    window.close();
    app::detachScene();
}

// An empty range (equal minimum and maximum) is refused at OK, naming its fields as the dialog's
// labels do: the dialog stays open on the minimum's box and the document gains nothing.
TEST(SpecialCommandsWindow, EqualRangeBoundsAreRefusedNamingTheField) {
    struct Row {
        const char* command;
        int kind;
        std::vector<std::pair<const char*, const char*>> typed;  // box, text
        const char* focused;
        const char* message;
    };
    const Row rows[] = {
        {"mnuDrawODE",
         1,
         {{"Text2", "x-y"}, {"Text3", "1"}, {"Text4", "1"}},
         "Text3",
         "最小 x 和最大 x 不能相等。"},
        {"mnuDrawODE",
         1,
         {{"Text2", "x-y"}, {"Text6", "-2"}, {"Text7", "-2"}},
         "Text6",
         "最小 y 和最大 y 不能相等。"},
        {"mnuDrawSeries",
         1,
         {{"Text1", "1"}, {"Text2", "5"}, {"Text3", "x^n/n"}, {"Text6", "pi"}, {"Text7", "pi"}},
         "Text6",
         "最小 X 和最大 X 不能相等。"},
        {"mnuDrawCon",
         7,
         {{"Text2", "u"}, {"Text3", "v"}, {"Text4", "u^2-v^2"}, {"Text5", "1"}, {"Text6", "1"}},
         "Text5",
         "最小u 和最大u 不能相等。"},
        {"mnuDrawCon",
         7,
         {{"Text2", "u"}, {"Text3", "v"}, {"Text4", "u^2-v^2"}, {"Text8", "0"}, {"Text9", "0"}},
         "Text8",
         "最小v 和最大v 不能相等。"},
        {"mnuDrawColor",
         7,
         {{"Text2", "u"}, {"Text3", "v"}, {"Text4", "sin(u)*cos(v)"}, {"Text5", "2"}, {"Text6", "2"}},
         "Text5",
         "最小u 和最大u 不能相等。"},
        {"mnuDrawColor",
         7,
         {{"Text2", "u"}, {"Text3", "v"}, {"Text4", "sin(u)*cos(v)"}, {"Text8", "3"}, {"Text9", "3"}},
         "Text8",
         "最小v 和最大v 不能相等。"},
    };
    testing_support::TemporaryUserFolders folders;
    platform::ScopedMessageRecorder messages;
    MainWindow window;
    ASSERT_TRUE(testing_support::showWithEmptyDocument(window, 1024, 700));
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.command << " " << row.message);
        window.DeleteAllGraphs();
        window.newDocument(row.kind);
        messages.clear();
        bool openAfterOk = false;
        QString focused;
        whenModal([&](QDialog* dialog) {
            for (const auto& [name, text] : row.typed) type(dialog, name, text);
            dialog->findChild<QPushButton*>("Command1")->click();
            openAfterOk = dialog->isVisible();
            if (QWidget* focus = dialog->focusWidget()) focused = focus->objectName();
            dialog->reject();
        });
        window.runCommand(row.command);
        EXPECT_TRUE(openAfterOk);
        EXPECT_EQ(focused.toStdString(), row.focused);
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.messages()[0].title, "错误");
        EXPECT_EQ(messages.messages()[0].text, row.message);
        EXPECT_EQ(DocumentGraphs().FunSurfs.Count(), 0);
        EXPECT_EQ(window.List1->count(), 0);
    }
    window.DeleteAllGraphs();
    window.close();
    app::detachScene();
}

}  // namespace
