// The graph list keeps the shown set equal to the checked rows; deleting graphs keeps the list and
// both sets in step; File > New sets up each document kind.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPlainTextEdit>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/window_support.h"
#include "model/axes.h"
#include "model/graph.h"
#include "model/graph_set.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/messages.h"

namespace {

class GraphListTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetSharedObjects();
        runtime() = RuntimeSettings{};
        window = std::make_unique<MainWindow>();
        window->Load("");
    }
    void TearDown() override {
        // Close without the save prompt.
        DocumentGraphs().FunSurfs.Clear();
        window.reset();
        resetSharedObjects();
    }

    // What a creation command does: a new graph in both sets, its row appended and checked.
    std::shared_ptr<Graph> createGraph(int32_t graphType = 0) {
        auto graph = std::make_shared<Graph>();
        graph->GraphType = graphType;
        graph->ID = ++runtime().GraphIDCounter;
        const std::string key = std::to_string(graph->ID);
        DocumentGraphs().FunSurfs.Add(graph, key);
        ShownGraphs().FunSurfs.Add(graph, key);
        window->addGraphRow(QString("二维曲线  y=%1").arg(graph->ID));
        window->setRowChecked(window->List1->count() - 1, true);
        return graph;
    }

    static std::vector<int32_t> shownIds() {
        std::vector<int32_t> ids;
        for (const auto& [key, graph] : ShownGraphs().FunSurfs) ids.push_back(graph->ID);
        return ids;
    }
    static std::vector<int32_t> documentIds() {
        std::vector<int32_t> ids;
        for (const auto& [key, graph] : DocumentGraphs().FunSurfs) ids.push_back(graph->ID);
        return ids;
    }

    testing_support::TemporaryUserFolders folders;
    platform::ScopedMessageRecorder messages;
    std::unique_ptr<MainWindow> window;
};

}  // namespace

TEST_F(GraphListTest, CheckingRowsShowsGraphsInCheckOrderAndRecompiles) {
    createGraph();
    createGraph();
    createGraph();
    EXPECT_EQ(shownIds(), (std::vector<int32_t>{1, 2, 3}));
    for (int row = 0; row < 3; ++row) window->setRowChecked(row, false);
    EXPECT_TRUE(shownIds().empty());
    EXPECT_EQ(documentIds(), (std::vector<int32_t>{1, 2, 3}));  // still in the document and the list
    EXPECT_EQ(window->List1->count(), 3);

    const int before = window->sceneCompileCount;
    window->setRowChecked(2, true);
    window->setRowChecked(0, true);
    window->setRowChecked(1, true);
    EXPECT_EQ(shownIds(), (std::vector<int32_t>{3, 1, 2}));
    EXPECT_EQ(window->sceneCompileCount, before + 3);
    // Setting a row to the state it has is no change and compiles nothing.
    window->setRowChecked(1, true);
    EXPECT_EQ(window->sceneCompileCount, before + 3);
}

TEST_F(GraphListTest, CheckingInListOrderWhileAllAreShownReordersThem) {
    // The reader's way: graphs already in the shown set, rows unchecked, then checked one by one.
    for (int32_t id = 1; id <= 3; ++id) {
        auto graph = std::make_shared<Graph>();
        graph->ID = id;
        DocumentGraphs().FunSurfs.Add(graph, std::to_string(id));
    }
    for (int32_t id : {2, 3, 1})
        ShownGraphs().FunSurfs.Add(DocumentGraphs().FunSurfs.Item(std::to_string(id)), std::to_string(id));
    for (int row = 0; row < 3; ++row) window->addGraphRow("row");
    const int before = window->sceneCompileCount;
    window->setRowChecked(0, true);
    EXPECT_EQ(shownIds(), (std::vector<int32_t>{1}));
    window->setRowChecked(1, true);
    window->setRowChecked(2, true);
    EXPECT_EQ(shownIds(), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(window->sceneCompileCount, before + 3);
}

TEST_F(GraphListTest, DeletingOneGraphKeepsIdsAndTheCounter) {
    createGraph();
    createGraph();
    createGraph();
    window->setRowChecked(1, false);
    // Delete the unchecked graph 2: it leaves the document and the list only.
    window->List1->setCurrentRow(1);
    window->runCommand("mnuEditDelete");
    EXPECT_EQ(documentIds(), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(shownIds(), (std::vector<int32_t>{1, 3}));
    ASSERT_EQ(window->List1->count(), 2);
    EXPECT_EQ(window->List1->item(1)->text(), "二维曲线  y=3");
    // Delete the shown graph 1 through the list's popup item.
    window->List1->setCurrentRow(0);
    window->runCommand("mnuFunDelete");
    EXPECT_EQ(documentIds(), (std::vector<int32_t>{3}));
    EXPECT_EQ(shownIds(), (std::vector<int32_t>{3}));
    EXPECT_EQ(runtime().GraphIDCounter, 3);
    EXPECT_EQ(createGraph()->ID, 4);
    // With no highlighted row nothing is deleted.
    window->List1->setCurrentRow(-1);
    window->runCommand("mnuEditDelete");
    EXPECT_EQ(documentIds().size(), 2u);
    // Out-of-range positions change nothing.
    window->DeleteGraph(0);
    window->DeleteGraph(9);
    EXPECT_EQ(documentIds().size(), 2u);
}

TEST_F(GraphListTest, DeleteAllEmptiesEverythingAndResetsTheCounter) {
    createGraph();
    createGraph(4);  // a table is not sampled but listed like any graph
    const int before = window->sceneCompileCount;
    window->runCommand("mnuGraphDelAll");
    EXPECT_TRUE(documentIds().empty());
    EXPECT_TRUE(shownIds().empty());
    EXPECT_EQ(window->List1->count(), 0);
    EXPECT_EQ(runtime().GraphIDCounter, 0);
    EXPECT_EQ(window->sceneCompileCount, before + 1);
    // On an empty document it still resets, rebuilds and draws.
    window->DeleteAllGraphs();
    EXPECT_EQ(window->sceneCompileCount, before + 2);
    EXPECT_EQ(createGraph()->ID, 1);
}

TEST_F(GraphListTest, StartUpGivesAnEmpty2DDocumentWithoutAQuestion) {
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(runtime().DocumentKind, 1);
    EXPECT_FALSE(window->menuItem("mnuDrawFun3D")->isEnabled());
    EXPECT_TRUE(window->menuItem("mnuDrawFun2D")->isEnabled());
    EXPECT_TRUE(SceneAxes().Show);
    EXPECT_EQ(window->Timer1->interval(), 100);
    EXPECT_FALSE(window->Timer1->isActive());
}

TEST_F(GraphListTest, NewDocumentOfEachKind) {
    struct Row {
        const char* command;
        int kind;
        float pitch, yaw;
        bool betterFonts;  // after: SetDefault turns it back on for 2.5D and 3D
        const char* enabledItem;
        const char* disabledItem;
    };
    const Row rows[] = {
        {"mnuFileNew3D", 3, -30, 45, true, "mnuDrawFun3D", "mnuDrawFun2D"},
        {"mnuFileSpe", 7, 0, 0, false, "mnuDrawAdv", "mnuDrawPoint"},
        {"mnuFileNew25D", 2, -30, 45, true, "mnuDraw25d", "mnuDrawFun3D"},
        {"mnuFileNew2D", 1, 0, 0, false, "mnuDrawFun2D", "mnuDrawLight"},
    };
    for (const Row& row : rows) {
        window->PanMode = window->ZoomMode = window->RotateMode = true;
        ASSERT_TRUE(window->runCommand(row.command));
        EXPECT_EQ(runtime().DocumentKind, row.kind) << row.command;
        EXPECT_EQ(ShownGraphs().RotPitch, row.pitch) << row.command;
        EXPECT_EQ(ShownGraphs().RotYaw, row.yaw) << row.command;
        EXPECT_EQ(SceneAxes().BetterFonts, row.betterFonts) << row.command;
        EXPECT_FALSE(window->PanMode || window->ZoomMode || window->RotateMode) << row.command;
        EXPECT_TRUE(window->menuItem(row.enabledItem)->isEnabled()) << row.command;
        EXPECT_FALSE(window->menuItem(row.disabledItem)->isEnabled()) << row.command;
    }
    EXPECT_TRUE(messages.messages().empty());  // an empty document asks nothing
}

TEST_F(GraphListTest, NewDocumentAsksBeforeDiscardingGraphs) {
    createGraph();
    window->Result->setPlainText("结果");
    // Cancel: nothing changes (File > New 3D has already emptied the result box).
    messages.answerWith(platform::MessageAnswer::Cancel);
    window->runCommand("mnuFileNew3D");
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text, "是否保存文件？");
    EXPECT_EQ(messages.messages()[0].title, "注意");
    EXPECT_EQ(messages.messages()[0].buttons, platform::MessageButtons::YesNoCancel);
    EXPECT_EQ(documentIds().size(), 1u);
    EXPECT_EQ(runtime().DocumentKind, 1);
    EXPECT_TRUE(window->Result->toPlainText().isEmpty());

    // Yes with a save that does not succeed: nothing changes either.
    messages.answerWith(platform::MessageAnswer::Yes);
    window->setCommandHandler("mnuFileSave", [this] { window->SaveSucceeded = false; });
    window->runCommand("mnuFileSpe");
    EXPECT_EQ(documentIds().size(), 1u);
    EXPECT_EQ(runtime().DocumentKind, 1);

    // Yes with a successful save: the document is replaced.
    window->setCommandHandler("mnuFileSave", [this] { window->SaveSucceeded = true; });
    window->runCommand("mnuFileSpe");
    EXPECT_TRUE(documentIds().empty());
    EXPECT_EQ(runtime().DocumentKind, 7);

    // No: choosing the same kind again still clears; the next graph takes ID 1.
    createGraph();
    createGraph();
    messages.answerWith(platform::MessageAnswer::No);
    window->runCommand("mnuFileSpe");
    EXPECT_TRUE(documentIds().empty());
    EXPECT_EQ(window->List1->count(), 0);
    EXPECT_EQ(createGraph()->ID, 1);
}

TEST_F(GraphListTest, ClosingAsksToSaveFirstAndStaysOpenWhenTheSaveFails) {
    int saves = 0;
    bool saveSucceeds = false;
    QWidget other;  // another window of the program
    bool otherOpenAtSave = false;
    auto save = [&] {
        ++saves;
        otherOpenAtSave = other.isVisible();
        window->SaveSucceeded = saveSucceeds;
    };
    window->setCommandHandler("mnuFileSave", save);
    window->show();
    window->close();
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_TRUE(window->Unloading);

    window = std::make_unique<MainWindow>();
    window->Load("");
    window->setCommandHandler("mnuFileSave", save);
    createGraph();
    window->show();
    other.show();

    // Yes, and the save is cancelled or fails: nothing closes.
    messages.answerWith(platform::MessageAnswer::Yes);
    window->runCommand("mnuFileExit");
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text, "是否保存图形？");
    EXPECT_EQ(messages.messages()[0].title, "注意");
    EXPECT_EQ(messages.messages()[0].buttons, platform::MessageButtons::YesNoCancel);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(otherOpenAtSave);  // asked and saved before anything closed
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(other.isVisible());
    EXPECT_FALSE(window->Unloading);
    EXPECT_EQ(DocumentGraphs().FunSurfs.Count(), 1);

    // Yes with a save that succeeds closes everything.
    saveSucceeds = true;
    window->runCommand("mnuFileExit");
    EXPECT_EQ(saves, 2);
    EXPECT_TRUE(otherOpenAtSave);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(other.isVisible());
    EXPECT_TRUE(window->Unloading);

    // No closes without saving.
    resetSharedObjects();
    runtime() = RuntimeSettings{};
    window = std::make_unique<MainWindow>();
    window->Load("");
    window->setCommandHandler("mnuFileSave", save);
    createGraph();
    window->show();
    messages.answerWith(platform::MessageAnswer::No);
    window->close();
    EXPECT_EQ(saves, 2);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(GraphListTest, CommandLineDocumentIsHandedToTheReaderWhole) {
    std::vector<QString> opened;
    window = std::make_unique<MainWindow>();
    window->setDocumentOpener([&opened](const QString& path) {
        opened.push_back(path);
        return true;
    });
    runtime().DocumentKind = 3;
    window->Load("\"/tmp/no such file.orv\"");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "\"/tmp/no such file.orv\"");
    // No new 2D document was started.
    EXPECT_EQ(runtime().DocumentKind, 3);
}

TEST_F(GraphListTest, CommandLineReadsARealDocument) {
    // A file that is no document: the reader says so and loads nothing.
    window = std::make_unique<MainWindow>();
    window->Load(folders.path() + "/missing.orv");
    EXPECT_FALSE(messages.messages().empty());
    EXPECT_TRUE(documentIds().empty());
}
