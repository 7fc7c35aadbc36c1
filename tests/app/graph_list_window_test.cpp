// The graph list in the real window: the commands of the list act on the row the user highlighted,
// by a click or by the right press that opens the popup, and on no row when none is highlighted.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "app/clipboard_commands.h"
#include "app/main_window.h"
#include "app/scene_bridge.h"
#include "app/window_support.h"
#include "dialogs/function_2d_dialog.h"
#include "model/graph.h"
#include "model/graph_set.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/messages.h"

namespace {

using testing_support::documentFormulas;

class GraphListWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetSharedObjects();
        runtime() = RuntimeSettings{};
        window = std::make_unique<MainWindow>();
        app::attachScene(*window);
        window->resize(1024, 720);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->Load("");
    }
    void TearDown() override {
        DocumentGraphs().FunSurfs.Clear();  // close without the save question
        window->close();
        window.reset();
        app::detachScene();
        resetSharedObjects();
    }

    // Draw > 2D Cartesian from the toolbar, the formula typed into the dialog, OK.
    void drawFromToolbar(const char* formula) {
        testing_support::whenModal([formula](QDialog* dialog) {
            auto* function = qobject_cast<Function2DDialog*>(dialog);
            if (!function) return;
            QTest::keyClicks(function->Text2, formula);
            QTest::mouseClick(function->Command1, Qt::LeftButton);
        });
        window->toolbarButtonClick(app::Toolbar::Toolbar2, 3);
        QTest::qWait(50);
    }

    // A press of the right button on the list at `point` (viewport coordinates); the popup it
    // opens is closed again.
    void rightPress(QPoint point) {
        QTest::mousePress(window->List1->viewport(), Qt::RightButton, Qt::NoModifier, point);
        QTest::qWait(30);
        window->FunEdit->hide();
    }
    // The highlighted row: the one selected, -1 for none.
    int highlighted() const {
        const QList<QListWidgetItem*> selected = window->List1->selectedItems();
        return selected.isEmpty() ? -1 : window->List1->row(selected.first());
    }
    QPoint rowCentre(int row) const {
        return window->List1->visualItemRect(window->List1->item(row)).center();
    }

    testing_support::TemporaryUserFolders folders;
    platform::ScopedMessageRecorder messages;
    std::unique_ptr<MainWindow> window;
};

TEST_F(GraphListWindowTest, CommandsWithoutAHighlightedRowTouchNoGraph) {
    drawFromToolbar("x");
    drawFromToolbar("2*x");
    ASSERT_EQ(documentFormulas(), (std::vector<std::string>{"x", "2*x"}));
    // The window gets the focus back from the dialog, and the list makes its first row current;
    // none is highlighted all the same.
    QFocusEvent focusBack(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(window->List1, &focusBack);
    ASSERT_EQ(window->List1->currentRow(), 0);
    EXPECT_EQ(highlighted(), -1);

    testing_support::ClipboardLock clipboard;
    QGuiApplication::clipboard()->setText("before");
    window->CopiedCount = 0;
    for (const char* command : {"mnuEditDelete", "mnuEditCut", "mnuEditCopy", "mnuFunDelete"})
        window->runCommand(command);
    window->toolbarButtonClick(app::Toolbar::Toolbar1, 17);  // 删除
    EXPECT_EQ(documentFormulas(), (std::vector<std::string>{"x", "2*x"}));
    EXPECT_EQ(window->List1->count(), 2);
    EXPECT_EQ(window->CopiedCount, 0);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");

    // Once the user clicks a row, Delete takes that graph.
    QTest::mouseClick(window->List1->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(1));
    EXPECT_EQ(highlighted(), 1);
    window->toolbarButtonClick(app::Toolbar::Toolbar1, 17);
    EXPECT_EQ(documentFormulas(), (std::vector<std::string>{"x"}));
}

TEST_F(GraphListWindowTest, RightPressHighlightsTheRowThePopupActsOn) {
    drawFromToolbar("x");
    drawFromToolbar("2*x");
    drawFromToolbar("3*x");
    QTest::mouseClick(window->List1->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(0));
    ASSERT_EQ(highlighted(), 0);

    // Right press on the third row, then the popup's 删除: the third graph goes, not the first.
    rightPress(rowCentre(2));
    EXPECT_EQ(highlighted(), 2);
    window->menuItem("mnuFunDelete")->trigger();
    EXPECT_EQ(documentFormulas(), (std::vector<std::string>{"x", "2*x"}));

    // 编辑... after a right press opens the graph under the pointer.
    rightPress(rowCentre(1));
    std::string edited;
    testing_support::whenModal([&edited](QDialog* dialog) {
        if (auto* function = qobject_cast<Function2DDialog*>(dialog))
            edited = function->Text2->text().toStdString();
    });
    window->menuItem("mnuFunEdit")->trigger();
    EXPECT_EQ(edited, "2*x");

    // A right press below the rows clears the highlight: the popup's 删除 then deletes nothing.
    rightPress(QPoint(10, window->List1->viewport()->height() - 5));
    EXPECT_EQ(highlighted(), -1);
    window->menuItem("mnuFunDelete")->trigger();
    EXPECT_EQ(documentFormulas(), (std::vector<std::string>{"x", "2*x"}));
}

// The result box shows the lines of the graph drawn last. Deleting graphs takes the lines of the
// deleted ones away, also when no other graph is drawn to replace them, and leaves another graph's.
TEST_F(GraphListWindowTest, DeletingGraphsTakesTheirLinesOutOfTheResultBox) {
    auto shows = [this](const char* line) { return window->Result->toPlainText().contains(line); };

    for (const char* command : {"mnuEditDelAll", "mnuGraphDelAll"}) {
        SCOPED_TRACE(command);
        drawFromToolbar("x");
        drawFromToolbar("x^2-t");
        ASSERT_TRUE(shows("函数 y=x^2-t"));
        ASSERT_TRUE(window->runCommand(command));
        EXPECT_EQ(window->List1->count(), 0);
        EXPECT_EQ(window->Result->toPlainText().toStdString(), "");
    }

    drawFromToolbar("x");
    drawFromToolbar("x^2-t");
    window->setRowChecked(0, false);
    ASSERT_TRUE(shows("函数 y=x^2-t"));
    // The hidden graph goes; the lines of the drawn one stay.
    QTest::mouseClick(window->List1->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(0));
    ASSERT_TRUE(window->runCommand("mnuEditDelete"));
    EXPECT_EQ(documentFormulas(), (std::vector<std::string>{"x^2-t"}));
    EXPECT_TRUE(shows("函数 y=x^2-t"));

    // The graph drawn last goes while the other one is hidden: nothing is drawn, nothing shown.
    drawFromToolbar("2*x");
    window->setRowChecked(0, false);
    ASSERT_TRUE(shows("函数 y=2*x"));
    QTest::mouseClick(window->List1->viewport(), Qt::LeftButton, Qt::NoModifier, rowCentre(1));
    ASSERT_TRUE(window->runCommand("mnuEditDelete"));
    EXPECT_EQ(documentFormulas(), (std::vector<std::string>{"x^2-t"}));
    EXPECT_EQ(window->Result->toPlainText().toStdString(), "");
    EXPECT_TRUE(messages.messages().empty());
}

}  // namespace
