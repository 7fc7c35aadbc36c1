// The result box in the real window on the X server: a paste while the clipboard holds no data (its
// owner is gone, as when the program that copied last has exited) changes nothing and leaves the
// window and its document as they were; a paste of text still pastes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>

#include "app/main_window.h"
#include "app/scene_bridge.h"
#include "app/window_support.h"
#include "model/graph.h"
#include "model/graph_set.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/messages.h"

namespace {

// Whether the X server has no owner of the selection `mode`: the clipboard then offers no data.
bool ownerGone(QClipboard::Mode mode) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(mode);
    return data == nullptr || data->formats().isEmpty();
}

TEST(ResultBoxWindow, PasteWithoutClipboardDataChangesNothing) {
    testing_support::TemporaryUserFolders folders;
    platform::ScopedMessageRecorder messages;
    resetSharedObjects();
    runtime() = RuntimeSettings{};
    MainWindow window;
    ASSERT_TRUE(testing_support::showWithEmptyDocument(window, 1024, 700));
    auto graph = std::make_shared<Graph>();
    graph->GraphType = 0;
    graph->CoordType = 1;
    graph->FunForm = 2;
    graph->ExpressZ = "x^2-t";
    testing_support::addGraphWithCheckedRow(window, graph, "二维曲线  y=x^2-t");
    QTest::qWait(20);
    QPlainTextEdit* result = window.Result;
    const QString before = result->toPlainText();
    ASSERT_TRUE(before.contains("函数 y=x^2-t"));

    testing_support::ClipboardLock lock;
    QClipboard* clipboard = QGuiApplication::clipboard();
    struct Way {
        const char* what;
        QClipboard::Mode mode;
        void (*paste)(QPlainTextEdit*);
    };
    const Way ways[] = {
        {"Ctrl+V", QClipboard::Clipboard,
         [](QPlainTextEdit* box) { QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier); }},
        {"middle button", QClipboard::Selection,
         [](QPlainTextEdit* box) { QTest::mouseClick(box->viewport(), Qt::MiddleButton); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        if (way.mode == QClipboard::Selection && !clipboard->supportsSelection()) continue;
        // What this program copied is given up, so the selection has no owner left.
        clipboard->setText("copied", way.mode);
        clipboard->clear(way.mode);
        QTest::qWait(20);
        ASSERT_TRUE(ownerGone(way.mode));

        QTest::mouseClick(result->viewport(), Qt::LeftButton);
        way.paste(result);
        QCoreApplication::processEvents();
        EXPECT_EQ(result->toPlainText().toStdString(), before.toStdString());
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(DocumentGraphs().FunSurfs.Count(), 1);
        EXPECT_TRUE(messages.messages().empty());
    }

    // Text on the clipboard is pasted as before.
    clipboard->setText("粘贴");
    QTest::keyClick(result, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(result, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(result->toPlainText().endsWith("粘贴"));
    clipboard->clear();

    DocumentGraphs().FunSurfs.Clear();  // close without the save question
    window.close();
    app::detachScene();
    resetSharedObjects();
}

}  // namespace
