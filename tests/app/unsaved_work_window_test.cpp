// Work is not lost and questions are not asked in vain, through the real window and its document
// commands: Save writes hidden graphs too, the exit question can be cancelled, "是否保存…" comes
// only when the document has unsaved changes, and a start-up document that is refused leaves a new
// 2D document with the 2D commands.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "app/document_commands.h"
#include "app/main_window.h"
#include "app/scene_bridge.h"
#include "app/window_support.h"
#include "model/graph.h"
#include "model/graph_set.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/messages.h"
#include "scene/camera.h"
#include "scene/light.h"

namespace {

using testing_support::documentFormulas;

class UnsavedWorkWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetSharedObjects();
        runtime() = RuntimeSettings{};
        startWindow("");
    }
    void TearDown() override {
        DocumentGraphs().FunSurfs.Clear();  // close without the save question
        window.reset();
        app::detachScene();
        resetSharedObjects();
        runtime() = RuntimeSettings{};
        SceneLight() = Light{};
        SceneCamera() = Camera{};
    }

    void startWindow(const QString& commandLine) {
        if (window) {
            DocumentGraphs().FunSurfs.Clear();
            window.reset();
            app::detachScene();
        }
        window = std::make_unique<MainWindow>();
        app::attachScene(*window);
        commands = app::installDocumentCommands(*window);
        commands->saveDialog = [this] { return path("saved.orv"); };
        commands->openDialog = [this] { return path("saved.orv"); };
        window->Load(commandLine);
    }

    // A 2D curve y=formula, added as the creation command adds it: checked row and all.
    void addCurve(const std::string& formula) {
        auto graph = std::make_shared<Graph>();
        graph->GraphType = 0;
        graph->CoordType = 1;
        graph->FunForm = 2;  // explicit
        graph->ExpressZ = formula;
        testing_support::addGraphWithCheckedRow(*window, graph,
                                                QString::fromStdString("二维曲线  y=" + formula));
    }

    // How many save questions ("是否保存…") were asked since the last call.
    int saveQuestions() {
        int count = 0;
        for (const platform::Message& message : messages.messages())
            count += message.text.rfind("是否保存", 0) == 0;
        messages.clear();
        return count;
    }

    QString path(const char* name) const { return folder.path() + "/" + name; }

    testing_support::TemporaryUserFolders folders;
    QTemporaryDir folder;
    platform::ScopedMessageRecorder messages;
    std::unique_ptr<MainWindow> window;
    app::DocumentCommands* commands = nullptr;
};

TEST_F(UnsavedWorkWindowTest, SaveWritesUncheckedGraphsTooAndTheyReopenChecked) {
    for (const char* formula : {"x", "2*x", "3*x", "4*x", "5*x", "6*x"}) addCurve(formula);
    for (int row = 1; row <= 4; ++row) window->setRowChecked(row, false);
    window->runCommand("mnuFileSave");
    ASSERT_TRUE(window->SaveSucceeded);

    window->runCommand("mnuFileNew2D");
    ASSERT_TRUE(documentFormulas().empty());
    ASSERT_TRUE(window->OpenDocument(path("saved.orv")));
    EXPECT_EQ(documentFormulas(), (std::vector<std::string>{"x", "2*x", "3*x", "4*x", "5*x", "6*x"}));
    ASSERT_EQ(window->List1->count(), 6);
    for (int row = 0; row < 6; ++row) EXPECT_TRUE(window->isRowChecked(row)) << row;
    EXPECT_EQ(ShownGraphs().FunSurfs.Count(), 6);
}

TEST_F(UnsavedWorkWindowTest, ExitQuestionOffersCancelWhichKeepsTheProgramOpen) {
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    addCurve("x");
    messages.answerWith(platform::MessageAnswer::Cancel);
    window->menuItem("mnuFileExit")->trigger();  // 退出, also its key Ctrl+X
    window->close();                             // the window's close button
    ASSERT_FALSE(messages.messages().empty());
    EXPECT_EQ(messages.messages().back().text, "是否保存图形？");
    EXPECT_EQ(messages.messages().back().buttons, platform::MessageButtons::YesNoCancel);
    EXPECT_EQ(saveQuestions(), 2);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->Unloading);
    EXPECT_EQ(documentFormulas(), (std::vector<std::string>{"x"}));

    messages.answerWith(platform::MessageAnswer::No);
    window->close();
    EXPECT_FALSE(window->isVisible());
}

TEST_F(UnsavedWorkWindowTest, SaveQuestionsComeOnlyAfterAChange) {
    messages.answerWith(platform::MessageAnswer::Cancel);
    addCurve("x");
    addCurve("2*x");
    // A new graph is a change: New asks, and Cancel keeps the graphs.
    window->runCommand("mnuFileNew2D");
    EXPECT_EQ(saveQuestions(), 1);
    EXPECT_EQ(documentFormulas().size(), 2u);

    // Right after a save, New, Open and exit ask nothing.
    window->runCommand("mnuFileSave");
    ASSERT_TRUE(window->SaveSucceeded);
    window->runCommand("mnuFileOpen");
    EXPECT_EQ(saveQuestions(), 0);
    EXPECT_EQ(documentFormulas().size(), 2u);  // read back from the file

    // Right after an open: view commands are no change; an unchecked row is.
    window->runCommand("mnuViewFit");
    window->runCommand("mnuViewZoom");
    window->runCommand("mnuFileNew2D");
    EXPECT_EQ(saveQuestions(), 0);
    EXPECT_TRUE(documentFormulas().empty());

    window->runCommand("mnuFileOpen");
    window->setRowChecked(1, false);
    window->runCommand("mnuFileOpen");
    EXPECT_EQ(saveQuestions(), 1);

    // A dialog changes the document when it is left with OK, not with Cancel.
    window->runCommand("mnuFileSave");
    testing_support::whenModal([](QDialog* dialog) { dialog->reject(); });
    window->runCommand("mnuDrawLight");
    window->runCommand("mnuFileNew2D");
    EXPECT_EQ(saveQuestions(), 0);
    window->runCommand("mnuFileOpen");
    testing_support::whenModal([](QDialog* dialog) { dialog->accept(); });
    window->runCommand("mnuDrawLight");
    window->runCommand("mnuFileNew2D");
    EXPECT_EQ(saveQuestions(), 1);

    // Deleting a graph is a change: exit asks.
    window->runCommand("mnuFileSave");
    window->List1->setCurrentRow(0);
    window->runCommand("mnuEditDelete");
    window->close();
    EXPECT_EQ(saveQuestions(), 1);

    // Saved: exit asks nothing and closes.
    window->runCommand("mnuFileSave");
    window->show();
    window->close();
    EXPECT_EQ(saveQuestions(), 0);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(UnsavedWorkWindowTest, RefusedStartUpDocumentLeavesANew2DDocument) {
    QFile text(path("notes.orv"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a document\n");
    text.close();
    ASSERT_EQ(::mkfifo(path("pipe.orv").toLocal8Bit().constData(), 0600), 0);
    const struct {
        const char* name;
        QString commandLine;
    } refused[] = {
        {"missing", path("missing.orv")},
        {"folder", folder.path()},
        {"fifo", path("pipe.orv")},
        {"not a document", path("notes.orv")},
    };
    for (const auto& row : refused) {
        SCOPED_TRACE(row.name);
        runtime() = RuntimeSettings{};
        runtime().DocumentKind = 3;  // what a 3D document left behind
        messages.clear();
        startWindow(row.commandLine);
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(runtime().DocumentKind, app::Kind2D);
        EXPECT_TRUE(window->toolbarButton(app::Toolbar::Toolbar2, 3)->isEnabled());   // 2D curves
        EXPECT_FALSE(window->toolbarButton(app::Toolbar::Toolbar2, 9)->isEnabled());  // 3D surfaces

        // A graph made then is saved as a 2D document and reads back as one.
        addCurve("x");
        window->runCommand("mnuFileSave");
        window->runCommand("mnuFileNew3D");
        ASSERT_TRUE(window->OpenDocument(path("saved.orv")));
        EXPECT_EQ(runtime().DocumentKind, app::Kind2D);
        ASSERT_EQ(window->List1->count(), 1);
        EXPECT_EQ(window->List1->item(0)->text(), "二维曲线  y=x");
    }
}

}  // namespace
