// The player commands and ticks on the main window: the timer follows the player, Timer1's timeouts
// run the tick, the player items come on with an animated shown set, and Animation > Options
// samples again only when the frame count changed.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>
#include <memory>
#include <string>

#include "app/command_table.h"
#include "app/main_window.h"
#include "app/window_support.h"
#include "dialogs/animation_options_dialog.h"
#include "model/graph.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/messages.h"

namespace {

using testing_support::whenModal;

class PlayerCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetSharedObjects();
        runtime() = RuntimeSettings{};
        window = std::make_unique<MainWindow>();
        window->Load("");
    }
    void TearDown() override {
        DocumentGraphs().FunSurfs.Clear();
        window.reset();
        resetSharedObjects();
        runtime() = RuntimeSettings{};
    }

    // A surface z = f(x, y, t) entered like a creation command does: both sets, its row checked.
    std::shared_ptr<Graph> createGraph(bool animated, const std::string& formula = "x+t") {
        auto graph = std::make_shared<Graph>();
        graph->GraphType = 9;
        graph->FunForm = 2;
        graph->CoordType = 1;
        graph->ExpressZ = formula;
        graph->Animation = animated;
        graph->ID = ++runtime().GraphIDCounter;
        const std::string key = std::to_string(graph->ID);
        DocumentGraphs().FunSurfs.Add(graph, key);
        ShownGraphs().FunSurfs.Add(graph, key);
        window->addGraphRow(QString::fromStdString("z=" + formula));
        window->setRowChecked(window->List1->count() - 1, true);
        return graph;
    }

    bool playerItemsEnabled(bool enabled) const {
        for (const char* name :
             {"mnuAniStartb", "mnuAniPause", "mnuAniStop", "mnuAniFirst", "mnuAniPre", "mnuAniNext",
              "mnuAniLast", "mnuAniNormal", "mnuAniRev", "mnuAniRepeat", "mnuAniRevRepeat"}) {
            if (window->menuItem(name)->isEnabled() != enabled) return false;
        }
        for (int index = 33; index <= 43; ++index) {
            if (window->toolbarButton(app::Toolbar::Toolbar1, index)->isEnabled() != enabled) return false;
        }
        return window->menuItem("mnuAniOpt")->isEnabled();
    }

    testing_support::TemporaryUserFolders folders;
    platform::ScopedMessageRecorder messages;
    std::unique_ptr<MainWindow> window;
};

TEST_F(PlayerCommandsTest, CommandsAndTicksDriveTheTimerAndTheFrame) {
    runtime().AnimationFrameCount = 3;
    QTimer& timer = *window->Timer1;
    ASSERT_FALSE(timer.isActive());

    window->runCommand("mnuAniNormal");
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(runtime().CurrentFrame, 0);
    for (int32_t frame = 1; frame <= 4; ++frame) {
        window->runCommand("Timer1_Timer");
        EXPECT_EQ(runtime().CurrentFrame, frame);
        EXPECT_TRUE(timer.isActive());
    }
    window->runCommand("Timer1_Timer");
    EXPECT_EQ(runtime().CurrentFrame, 1);
    EXPECT_FALSE(timer.isActive());

    // The toolbar's buttons reach the same commands: back-and-forth, then Stop.
    window->toolbarButtonClick(app::Toolbar::Toolbar1, 43);
    EXPECT_EQ(window->PlayMode, 4);
    EXPECT_TRUE(timer.isActive());
    for (int i = 0; i < 5; ++i) window->runCommand("Timer1_Timer");
    EXPECT_TRUE(window->PlayingBackward);
    EXPECT_EQ(runtime().CurrentFrame, 2);
    window->runCommand("mnuAniPause");
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(runtime().CurrentFrame, 2);
    window->runCommand("mnuAniNext");
    EXPECT_EQ(window->PlayMode, 0);
    EXPECT_EQ(runtime().CurrentFrame, 3);
    window->runCommand("mnuAniStartb");
    window->toolbarButtonClick(app::Toolbar::Toolbar1, 35);
    EXPECT_FALSE(timer.isActive());
    EXPECT_EQ(runtime().CurrentFrame, 1);

    // The timer's own timeouts tick: a backward play runs down to frame 1 and stops by itself.
    timer.setInterval(1);
    window->runCommand("mnuAniRev");
    EXPECT_EQ(runtime().CurrentFrame, 5);
    QTRY_VERIFY_WITH_TIMEOUT(!timer.isActive(), 10000);
    EXPECT_EQ(runtime().CurrentFrame, 1);
}

TEST_F(PlayerCommandsTest, PlayerItemsComeOnWithAnAnimatedShownSet) {
    EXPECT_TRUE(playerItemsEnabled(false));
    createGraph(false);
    EXPECT_TRUE(playerItemsEnabled(false));
    const std::shared_ptr<Graph> animated = createGraph(true);
    EXPECT_TRUE(playerItemsEnabled(true));
    // Hiding the animated graph leaves them on; File > New turns them off.
    window->setRowChecked(1, false);
    EXPECT_TRUE(playerItemsEnabled(true));
    window->runCommand("mnuEditDelAll");
    window->runCommand("mnuFileNew3D");
    EXPECT_TRUE(playerItemsEnabled(false));
}

TEST_F(PlayerCommandsTest, OptionsSampleAgainOnlyWhenTheFrameCountChanged) {
    // Two shown graphs whose formulas do not compile: each sampling shows one message.
    createGraph(true, "x+(");
    createGraph(false, "y*(");
    runtime().CurrentFrame = 9;
    messages.clear();
    const int compiled = window->sceneCompileCount;

    // Only the speed changes: nothing is sampled or compiled; the timer takes the new interval.
    whenModal([](QDialog* dialog) {
        auto* options = qobject_cast<AnimationOptionsDialog*>(dialog);
        ASSERT_NE(options, nullptr);
        options->text1->setText("10.4");
        options->Text2->setText("4");
        options->Command1->click();
    });
    window->runCommand("mnuAniOpt");
    EXPECT_EQ(window->Timer1->interval(), 250);
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(window->sceneCompileCount, compiled);
    EXPECT_EQ(runtime().CurrentFrame, 9);

    // A lower count: every shown graph is sampled (each one's message), the scene compiled once,
    // and the frame on show held to the new last frame.
    whenModal([](QDialog* dialog) {
        auto* options = qobject_cast<AnimationOptionsDialog*>(dialog);
        ASSERT_NE(options, nullptr);
        options->text1->setText("4");
        options->Command1->click();
    });
    window->runCommand("mnuAniOpt");
    EXPECT_EQ(runtime().AnimationFrameCount, 4);
    EXPECT_EQ(messages.messages().size(), 2u);
    EXPECT_EQ(window->sceneCompileCount, compiled + 1);
    EXPECT_EQ(runtime().CurrentFrame, 5);
    // The dialog was read again after it closed: loaded, hidden, showing the settings.
    ASSERT_TRUE(window->animationOptionsLoaded());
    EXPECT_FALSE(window->AnimationOptions().isVisible());
    EXPECT_EQ(window->AnimationOptions().text1->text(), "4");

    // Cancel changes nothing.
    messages.clear();
    whenModal([](QDialog* dialog) { dialog->reject(); });
    window->runCommand("mnuAniOpt");
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(window->sceneCompileCount, compiled + 1);
}

}  // namespace
