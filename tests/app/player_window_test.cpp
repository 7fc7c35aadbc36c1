// The player on the main window with an animated sample opened: after each frame-step button
// (|‹ ‹ › ›|), ▶ plays on from the frame on show, ■ followed by ▶ plays too, and so does ▶ in the
// next document opened, without a play button (» « ↻ ⇄) in between.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <string>

#include "app/command_table.h"
#include "app/document_commands.h"
#include "app/draw_area.h"
#include "app/main_window.h"
#include "app/scene_bridge.h"
#include "app/window_support.h"
#include "model/graph_set.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/messages.h"
#include "support/artifacts.h"

namespace {

using testing_support::differingPixels;
using testing_support::waitUntil;

// Toolbar1 buttons of the player.
constexpr int kStart = 33, kStop = 35, kFirst = 36, kPrevious = 37, kNext = 38, kLast = 39;

class PlayerWindow : public ::testing::Test {
protected:
    void SetUp() override {
        resetSharedObjects();
        runtime() = RuntimeSettings{};
        area = testing_support::startDocumentWindow(window);
        ASSERT_TRUE(area);
        messages.answerWith(platform::MessageAnswer::No);  // no save question between documents
    }
    void TearDown() override {
        window.Timer1->stop();
        DocumentGraphs().FunSurfs.Clear();
        window.close();
        app::detachScene();
        resetSharedObjects();
        runtime() = RuntimeSettings{};
    }

    void open(const char* sample) {
        ASSERT_TRUE(window.OpenDocument(QString(ORVANTA_SAMPLES_DIR) + "/animation/3D/" + sample));
        ASSERT_TRUE(ShownGraphs().Animation());
        QTest::qWait(50);
    }
    void press(int button) {
        window.toolbarButtonClick(app::Toolbar::Toolbar1, button);
        QTest::qWait(20);
    }

    // Presses ▶ and expects the animation to move on from the frame on show: the frame changes
    // and so does the picture.
    void expectStartPlays(const std::string& what) {
        SCOPED_TRACE(what);
        const int32_t shown = runtime().CurrentFrame;
        const QImage before = area->grabFramebuffer();
        press(kStart);
        ASSERT_TRUE(window.Timer1->isActive());
        ASSERT_TRUE(waitUntil([shown] { return std::abs(runtime().CurrentFrame - shown) >= 2; }, 3000))
            << "the frame stays " << runtime().CurrentFrame;
        const QImage after = area->grabFramebuffer();
        EXPECT_GT(differingPixels(before, after), 100) << "the picture moves";
        window.Timer1->stop();
    }

    MainWindow window;
    ::DrawArea* area = nullptr;
    testing_support::TemporaryUserFolders folders;
    platform::ScopedMessageRecorder messages;
};

TEST_F(PlayerWindow, StartPlaysAfterEachFrameStepButtonAlsoInTheNextDocument) {
    const std::pair<int, const char*> steps[] = {
        {kFirst, "first frame"}, {kPrevious, "previous frame"}, {kNext, "next frame"}, {kLast, "last frame"}};
    for (const auto& [button, name] : steps) {
        SCOPED_TRACE(name);
        open("wave.orv");
        window.Timer1->setInterval(20);
        press(kNext);
        press(kNext);
        press(button);
        expectStartPlays("▶ after the step");
        press(button);
        press(kStop);
        EXPECT_EQ(runtime().CurrentFrame, 1);
        expectStartPlays("■ then ▶");
        // A step, then the next document: ▶ plays there too.
        press(button);
        open("twist.orv");
        window.Timer1->setInterval(20);
        expectStartPlays("▶ in the next document");
    }
    for (const auto& m : messages.messages()) EXPECT_EQ(m.text, "是否保存图形？") << "unexpected message";
}

}  // namespace
