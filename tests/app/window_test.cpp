// The main window's controls: menus and their captions, toolbars, command sets by kind, dispatch,
// hints, help commands, the About box and the pane layout.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "app/about_box.h"
#include "app/main_window.h"
#include "app/pane_layout.h"
#include "app/splitter_bar.h"
#include "app/toolbar_hints.h"
#include "app/web_pages.h"
#include "app/window_support.h"
#include "model/shared_objects.h"
#include "platform/messages.h"

using app::Toolbar;

// Walks the table menuEntries() and looks each named entry up in a real window, so a row added to
// the table is checked without a change here. The literals after the loop pin what the table alone
// would not show: the order of the menu bar and the size of some submenus.
TEST(MainWindow, MenusCarryTheirNamesCaptionsAndShortcuts) {
    MainWindow window;
    for (const app::MenuEntry& entry : app::menuEntries()) {
        if (entry.name == nullptr) continue;
        QAction* action = window.menuItem(entry.name);
        ASSERT_NE(action, nullptr) << entry.name;
        EXPECT_EQ(action->objectName(), entry.name);
        // Captions of popup entries are passed over here; those on the menu bar are compared with
        // the literal list below.
        if (!entry.popup) {
            EXPECT_EQ(action->text(), QString::fromUtf8(entry.caption)) << entry.name;
        }
        if (entry.shortcut) {
            EXPECT_EQ(action->shortcut(), QKeySequence(entry.shortcut)) << entry.name;
        }
    }
    QStringList bar;
    for (QAction* action : window.menuBar()->actions()) bar << action->text();
    // The lists are equal only item by item, so a menu moved along the bar fails just as a renamed
    // one does.
    EXPECT_EQ(bar, QStringList({"文件", "编辑", "视图", "绘图", "动画", "工具", "演示", "帮助"}));
    // Submenus hold their items.
    ASSERT_NE(window.menu("mnuDrawFun3D"), nullptr);
    EXPECT_EQ(window.menu("mnuDrawFun3D")->actions().size(), 3);
    // Actions count from zero and a separator is an action too, so at(3) is the fourth entry of
    // the submenu, lines included.
    EXPECT_EQ(window.menu("mnuFileNew")->actions().at(3)->objectName(), "mnuFileSpe");
    EXPECT_EQ(window.FunEdit->actions().size(), 4);
}

TEST(MainWindow, ToolbarsHoldTheirButtonsByPosition) {
    MainWindow window;
    for (Toolbar which : {Toolbar::Toolbar1, Toolbar::Toolbar2, Toolbar::Toolbar3}) {
        const auto& table = app::toolbarButtons(which);
        // A separator is an action of the bar as well, so the sizes agree only while the table
        // keeps a row for each separator. Leaving one out would also shift the positions that the
        // other tests click by number.
        EXPECT_EQ(window.toolbar(which)->actions().size(), static_cast<int>(table.size()));
        for (const app::ToolbarButton& button : table) {
            QAction* action = window.toolbarButton(which, button.index);
            ASSERT_NE(action, nullptr);
            EXPECT_EQ(action->isSeparator(), button.isSeparator());
            if (button.key) {
                EXPECT_EQ(action->objectName(), button.key);
            }
            if (!button.isSeparator()) {
                EXPECT_EQ(action->toolTip(), QString::fromUtf8(button.tooltip));
            }
        }
    }
    EXPECT_EQ(window.toolbarButton(Toolbar::Toolbar1, 15)->toolTip(), "复制为BMP图像");
    // A position without a button is answered with nullptr, so callers have to check before using
    // the result.
    EXPECT_EQ(window.toolbarButton(Toolbar::Toolbar1, 44), nullptr);
}

// One window goes through the kinds in turn, so each set starts from the state the previous one
// left. Kind2D comes twice, after Kind3D and again after Kind25D: a set that forgot to enable what
// another kind had disabled would show up here.
TEST(MainWindow, CommandSetsFollowTheKindTableRowByRow) {
    MainWindow window;
    for (int kind : {app::Kind3D, app::Kind2D, app::KindSpecial, app::Kind25D, app::Kind2D}) {
        window.applyCommandSet(kind);
        for (const app::KindControl& control : app::kindControls()) {
            // A row of the table names either a toolbar button, found by bar and position, or,
            // when it has no toolbar, a menu item found by name.
            QAction* action = control.toolbar ? window.toolbarButton(*control.toolbar, control.position)
                                              : window.menuItem(control.name);
            ASSERT_NE(action, nullptr) << control.name;
            EXPECT_EQ(action->isEnabled(), app::enabledInKind(control, kind))
                << control.name << " kind " << kind;
        }
        // Controls outside the table keep their design state.
        EXPECT_TRUE(window.menuItem("mnuAniOpt")->isEnabled());
        EXPECT_TRUE(window.menuItem("mnuEditDelAll")->isEnabled());
        EXPECT_TRUE(window.toolbarButton(Toolbar::Toolbar1, 2)->isEnabled());
    }
    // A disabled submenu entry makes its items unreachable; the items themselves stay as designed.
    window.SetCommands2D();
    EXPECT_FALSE(window.menuItem("mnuDrawFun3D")->isEnabled());
    EXPECT_TRUE(window.menuItem("mnuDraw3DCart")->isEnabled());
    window.SetCommandsSpe();
    EXPECT_FALSE(window.menuItem("mnuDrawPoint")->isEnabled());
    EXPECT_TRUE(window.toolbarButton(Toolbar::Toolbar2, 2)->isEnabled());
}

// Recorders replace the real handlers, and the order of names in `ran` then tells which command
// each click reached and how often.
TEST(MainWindow, ToolbarClicksRunTheirMenuCommandOnly) {
    MainWindow window;
    std::vector<std::string> ran;
    for (const char* name :
         {"mnuFileSpe", "mnuHelpCon", "mnuDrawHcg", "mnuDrawVecGraph", "mnuViewFit", "barViewPer"}) {
        const std::string command = name;
        // Each handler keeps its own copy of the name, because the loop's string is gone when a
        // click runs the handler. The list is shared by reference, so all handlers append to the
        // same one in call order.
        window.setCommandHandler(command, [&ran, command] { ran.push_back(command); });
    }
    window.toolbarButtonClick(Toolbar::Toolbar1, 5);
    window.toolbarButtonClick(Toolbar::Toolbar1, 19);
    window.toolbarButtonClick(Toolbar::Toolbar1, 20);  // separator
    window.toolbarButtonClick(Toolbar::Toolbar2, 1);   // separator
    window.toolbarButtonClick(Toolbar::Toolbar2, 27);
    window.toolbarButtonClick(Toolbar::Toolbar2, 30);
    window.toolbarButtonClick(Toolbar::Toolbar3, 11);
    window.toolbarButtonClick(Toolbar::Toolbar3, 7);
    // Eight clicks leave six names: the two separators add nothing, and no command is run twice.
    EXPECT_EQ(ran, (std::vector<std::string>{"mnuFileSpe", "mnuHelpCon", "mnuDrawHcg", "mnuDrawVecGraph",
                                             "mnuViewFit", "barViewPer"}));
    // A triggered toolbar action goes the same way; so does the menu item.
    ran.clear();
    // trigger() goes through the action's signal instead of calling toolbarButtonClick() directly,
    // so this covers the connection as well. Exactly two entries also rule out a command that is
    // connected twice.
    window.toolbarButton(Toolbar::Toolbar2, 27)->trigger();
    window.menuItem("mnuDrawHcg")->trigger();
    EXPECT_EQ(ran, (std::vector<std::string>{"mnuDrawHcg", "mnuDrawHcg"}));
    // Popup items run the items they stand for.
    ran.clear();
    window.setCommandHandler("mnuDrawAxis", [&ran] { ran.push_back("axis"); });
    window.setCommandHandler("mnuEditCopy", [&ran] { ran.push_back("copy"); });
    // No recorder is set under the popup item's own name, so "axis" can only come from the handler
    // of mnuDrawAxis.
    window.menuItem("mnuGraphAxis")->trigger();
    window.menuItem("mnuFunCopy")->trigger();
    EXPECT_EQ(ran, (std::vector<std::string>{"axis", "copy"}));
    // A name without a handler runs nothing.
    EXPECT_FALSE(window.runCommand("mnuNoSuchItem"));
}

TEST(MainWindow, HintsFollowThePointerOverRealButtons) {
    MainWindow window;
    // The last step needs a stretch of Toolbar1 without buttons, so the window has to stay wider
    // than that bar's buttons.
    window.resize(1280, 900);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.SetCommands2D();
    QToolBar* bar1 = window.toolbar(Toolbar::Toolbar1);
    // Sends a hand-made move to the button's widget and returns the hint that the status bar then
    // shows. The real pointer is not involved, so its place on the screen does not matter.
    auto moveOver = [&](Toolbar which, int index) {
        QToolBar* bar = window.toolbar(which);
        QWidget* button = bar->widgetForAction(window.toolbarButton(which, index));
        // geometry() is in the bar's coordinates while a mouse event carries the receiver's own,
        // hence the mapping from bar to button.
        const QPoint centre = button->geometry().center();
        QMouseEvent move(QEvent::MouseMove, QPointF(button->mapFrom(bar, centre)),
                         button->mapToGlobal(QPointF(0, 0)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // sendEvent() returns after the event has been handled, so the panel's text can be read
        // straight away.
        QApplication::sendEvent(button, &move);
        return window.StatusPanel1->text();
    };
    EXPECT_EQ(moveOver(Toolbar::Toolbar1, 5), "新建特殊图形");
    // A disabled widget drops mouse moves in its own event handling, so this holds only while the
    // hint is worked out before that point, as an event filter does.
    EXPECT_EQ(moveOver(Toolbar::Toolbar1, 33), "开始");  // disabled in a 2D document
    EXPECT_EQ(moveOver(Toolbar::Toolbar2, 21), "曲线相交");
    EXPECT_EQ(moveOver(Toolbar::Toolbar3, 21), "刻面模型");
    // Over the empty end of Toolbar1.
    QMouseEvent end(QEvent::MouseMove, QPointF(bar1->width() - 3, bar1->height() / 2), QPointF(),
                    Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(bar1, &end);
    EXPECT_EQ(window.StatusPanel1->text(), app::kReadyHint);
}

// The recorder answers true for each address, so the commands take the page as opened and no
// browser starts. Openings are listed in call order; the menu item and button 19 of Toolbar1 both
// lead to the help page, hence the same address in the first two.
TEST(MainWindow, HelpCommandsOpenThePageAndTheWebAddresses) {
    testing_support::TemporaryUserFolders folders;
    testing_support::ShellRecorder shell;
    platform::ScopedMessageRecorder messages;
    MainWindow window;
    window.Load("");
    window.runCommand("mnuHelpCon");
    window.toolbarButtonClick(Toolbar::Toolbar1, 19);
    window.runCommand("mnuHelpHome");
    window.runCommand("mnuHelpCus");
    window.runCommand("mnuHelpVideo");
    // A fatal check, since the lines below index into the list.
    ASSERT_EQ(shell.opened.size(), 5);
    const QUrl help = QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + "/help/index.html");
    EXPECT_EQ(shell.opened[0].first, help);
    EXPECT_EQ(shell.opened[0].second, "Open");
    EXPECT_EQ(shell.opened[1].first, help);
    EXPECT_EQ(shell.opened[2].first, QUrl(app::kHomePageAddress));
    EXPECT_EQ(shell.opened[3].first, QUrl(app::kSupportPageAddress));
    EXPECT_EQ(shell.opened[4].first, QUrl(app::kVideoPageAddress));
    // The comparison is case-sensitive: the help page is opened with "Open", the video page with
    // "open".
    EXPECT_EQ(shell.opened[4].second, "open");
    // No message of the program's own, whether or not a page exists.
    EXPECT_TRUE(messages.messages().empty());
}

TEST(MainWindow, HelpPagesSayWhenNoBrowserCanShowThem) {
    testing_support::TemporaryUserFolders folders;
    platform::ScopedMessageRecorder messages;
    // An opener that answers false plays a desktop without a browser. It is installed for the
    // whole process, so the previous one has to be put back.
    const platform::ShellOpener previous =
        platform::installShellOpener([](const QUrl&, const QString&) { return false; });
    MainWindow window;
    window.Load("");
    const std::string webPage = "无法打开网页：没有可以显示网页的浏览器。\n";
    const std::pair<const char*, std::string> rows[] = {
        {"mnuHelpCon", "无法打开帮助：没有可以显示帮助页的浏览器。\n" + window.helpFilePath().toStdString()},
        {"mnuHelpHome", webPage + app::kHomePageAddress},
        {"mnuHelpCus", webPage + app::kSupportPageAddress},
        {"mnuHelpVideo", webPage + app::kVideoPageAddress},
    };
    // Messages are collected first and checked only after the opener is restored. A failed ASSERT
    // leaves the test at once, and inside the first loop it would leave the failing opener in
    // place for the tests that follow.
    std::vector<std::vector<platform::Message>> shown;
    for (const auto& [command, text] : rows) {
        messages.clear();
        window.runCommand(command);
        shown.push_back(messages.messages());
    }
    platform::installShellOpener(previous);
    for (size_t row = 0; row < shown.size(); ++row) {
        // Names the command in a failure, as all rows share the same checks.
        SCOPED_TRACE(rows[row].first);
        ASSERT_EQ(shown[row].size(), 1u);
        EXPECT_EQ(shown[row][0].text, rows[row].second);
        EXPECT_EQ(shown[row][0].title, "注意");
        EXPECT_EQ(shown[row][0].icon, platform::MessageIcon::Warning);
    }
}

TEST(MainWindow, CalculatorAndAboutBoxAreModal) {
    MainWindow window;
    window.show();
    QStringList opened;
    // Notes the class of the modal window and closes it; without one it does nothing, and the list
    // compared below comes out short.
    auto closeModal = [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened << modal->metaObject()->className();
            modal->close();
        }
    };
    // The timer has to be set before the command: runCommand() does not return while the dialog is
    // open, and the timer fires inside the dialog's own event loop.
    QTimer::singleShot(100, closeModal);
    window.runCommand("mnuToolCal");
    QTimer::singleShot(100, closeModal);
    window.runCommand("mnuHelpAbout");
    // Each command returned only after its window had been closed.
    EXPECT_EQ(opened, QStringList({"CalculatorDialog", "AboutBox"}));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(AboutBox, ShowsNameVersionLinkAndClosesOnEnterAndEsc) {
    testing_support::ShellRecorder shell;
    // A closed box cannot show that the other key works too, so each key gets a new one.
    for (int key : {Qt::Key_Return, Qt::Key_Escape}) {
        AboutBox about;
        EXPECT_EQ(about.windowTitle(), "关于 Orvanta");
        EXPECT_EQ(about.lblTitle->text(), "Orvanta");
        EXPECT_EQ(about.Label2->text(), "版本 3.9.1");
        EXPECT_EQ(about.cmdOK->text(), "确  定");
        EXPECT_EQ(about.size(), QSize(298, 132));
        about.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
        QTest::mouseClick(about.Label1, Qt::LeftButton);
        EXPECT_TRUE(about.isVisible());  // the link leaves the box open
        QTest::keyClick(&about, static_cast<Qt::Key>(key));
        EXPECT_FALSE(about.isVisible());
    }
    // One click on the link in each of the two rounds; the closing keys open nothing.
    ASSERT_EQ(shell.opened.size(), 2);
    EXPECT_EQ(shell.opened[0].first, QUrl(app::kHomePageAddress));
    EXPECT_EQ(shell.opened[0].second, "Open");
}

TEST(MainWindow, PanesAndSplittersFollowTheLayout) {
    testing_support::TemporaryUserFolders folders;
    platform::ScopedMessageRecorder messages;
    MainWindow window;
    window.resize(1200, 800);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.Load("");
    const int statusTop = window.statusBar()->geometry().top();
    // Positions are mapped to the window because geometry() is relative to the parent, which need
    // not be the same for each pane.
    auto inWindow = [&](QWidget* w) { return QRect(w->mapTo(&window, QPoint(0, 0)), w->size()); };
    // Splitter at 5220 twips = 348 pixels; the drawing area right of it, up to the view toolbar.
    EXPECT_EQ(inWindow(window.Splitter).left(), 348);
    EXPECT_EQ(inWindow(window.picDraw).left(), 352);
    // QRect::right() is the last column inside the rectangle, so one more gives the first column
    // after it.
    EXPECT_EQ(inWindow(window.picDraw).right() + 1, window.toolbar(Toolbar::Toolbar3)->geometry().left());
    // The result box ends a pixel or two (20 twips) above the status bar.
    EXPECT_NEAR(inWindow(window.Result).bottom() + 1, statusTop - 1, 1);
    EXPECT_EQ(inWindow(window.List1).left(), 0);
    EXPECT_EQ(inWindow(window.List1).width(), 348);

    // A drag of Splitter that ends near the left edge stops at 1000 twips; panes follow on release.
    QTest::mousePress(window.Splitter, Qt::LeftButton, Qt::NoModifier, QPoint(2, 10));
    // The position is relative to the splitter. From the press at x = 2 to -330 is 332 pixels to
    // the left, and 348 - 332 = 16 pixels, or 240 twips, lies below the limit of 1000.
    QMouseEvent move(QEvent::MouseMove, QPointF(-330, 10), QPointF(), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(window.Splitter, &move);
    EXPECT_TRUE(window.SplitterDragging);
    EXPECT_EQ(inWindow(window.List1).width(), 348);  // nothing else moves during the drag
    QTest::mouseRelease(window.Splitter, Qt::LeftButton, Qt::NoModifier, QPoint(2, 10));
    EXPECT_FALSE(window.SplitterDragging);
    EXPECT_EQ(window.splitterLeftTwips(), 1000);
    // 1000 twips at 15 to the pixel are 66.67, rounded to 67.
    EXPECT_EQ(inWindow(window.List1).width(), 67);

    // Splitter2 dragged far down stops at H - 3h, or higher where the result box would show less
    // than three lines of text.
    QTest::mousePress(window.Splitter2, Qt::LeftButton, Qt::NoModifier, QPoint(10, 1));
    // 2000 pixels down is past the bottom of the 800-pixel window, so the limits decide where the
    // splitter stops, not the pointer.
    QMouseEvent down(QEvent::MouseMove, QPointF(10, 2000), QPointF(), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(window.Splitter2, &down);
    QTest::mouseRelease(window.Splitter2, Qt::LeftButton, Qt::NoModifier, QPoint(10, 1));
    const double H = app::pixelsToTwips(window.height() - window.menuBar()->height());
    const double h = app::pixelsToTwips(window.toolbar(Toolbar::Toolbar1)->height());
    // An upper bound rather than an equality, because the three-line rule may stop the splitter
    // higher.
    EXPECT_LE(window.splitter2TopTwips(), static_cast<int>(H - 3 * h));
    // The viewport is the box without its frame and scroll bars, so its height is what is really
    // left for text.
    EXPECT_GE(window.Result->viewport()->height(), 3 * window.Result->fontMetrics().lineSpacing());
    EXPECT_LT(inWindow(window.Result).bottom(), statusTop);
}

// However the window was sized before, the result box keeps three lines of text below the list.
TEST(MainWindow, TheResultBoxKeepsThreeLinesWhenTheWindowShrinks) {
    testing_support::TemporaryUserFolders folders;
    platform::ScopedMessageRecorder messages;
    // The first size has to shrink to 900 x 650; the second has that size from the start, so the
    // same limits are checked with and without a change of size.
    for (const QSize start : {QSize(1280, 1000), QSize(900, 650)}) {
        SCOPED_TRACE(start.height());
        MainWindow window;
        window.resize(start);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.Load("");
        window.resize(900, 650);
        QTest::qWait(50);
        // If the window did not take the height asked for, the checks below would say nothing
        // about a small window.
        ASSERT_EQ(window.height(), 650);
        auto inWindow = [&](QWidget* w) { return QRect(w->mapTo(&window, QPoint(0, 0)), w->size()); };
        const QRect result = inWindow(window.Result);
        const int threeLines = 3 * window.Result->fontMetrics().lineSpacing();
        EXPECT_GE(window.Result->viewport()->height(), threeLines);
        EXPECT_LT(result.bottom(), window.statusBar()->geometry().top());
        EXPECT_GT(inWindow(window.List1).height(), 0);
        // The graph set is reached without the window and outlives it, so it is emptied before the
        // next round.
        DocumentGraphs().FunSurfs.Clear();
        window.close();
    }
}
