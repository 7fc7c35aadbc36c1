// File > Open, Save and Save As in the main window: the graph list gains a checked row per graph
// read, the command set follows the document kind, and a cancelled save keeps the graphs.
#include "app/document_commands.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <memory>

#include "app/main_window.h"
#include "app/window_support.h"
#include "document/records.h"
#include "model/graph.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/messages.h"
#include "scene/camera.h"
#include "scene/light.h"

namespace {

// Runs the window's file commands against real files in a temporary folder, with the dialogs
// replaced by lambdas that return a path, or an empty string for a cancel. The graphs, the
// document kind and the scene settings live in shared objects outside the window, while the window
// keeps the list rows, so a test fills both and empties both before reading a file back. The
// commands are installed before each test body, and message boxes are recorded instead of waiting
// for a user.
class DocumentCommandsTest : public ::testing::Test {
protected:
    // The shared objects outlive a single test, so they are reset first and the settings the test
    // relies on are made afterwards.
    void SetUp() override {
        resetSharedObjects();
        runtime() = RuntimeSettings{};
        SceneAxes().Show = true;
        commands_ = app::installDocumentCommands(window_);
    }
    // Runs while window_ still exists. Light and camera are replaced too, so that nothing an
    // opened file put there reaches the next test.
    void TearDown() override {
        resetSharedObjects();
        runtime() = RuntimeSettings{};
        SceneLight() = Light{};
        SceneCamera() = Camera{};
    }
    // A 3D surface and a vector, as created graphs are: in both sets with a row each.
    void addGraphs() {
        int32_t id = 0;
        for (int32_t type : {2, 31}) {
            auto graph = std::make_shared<Graph>();
            graph->GraphType = type;
            // IDs are 1 and 2, and the same number as text is the key in both sets.
            graph->ID = ++id;
            graph->FunForm = 2;
            graph->CoordType = 3;
            graph->ExpressZ = "x*y";
            DocumentGraphs().FunSurfs.Add(graph, std::to_string(id));
            ShownGraphs().FunSurfs.Add(graph, std::to_string(id));
            window_.List1->addItem("row");
        }
        // Left at the highest ID in use, 2, so that a graph numbered by counting on from it gets a
        // new one.
        runtime().GraphIDCounter = id;
        runtime().DocumentKind = 3;
        window_.DocumentChanged = true;  // made and not saved
    }
    QString path(const char* name) const { return folder_.path() + "/" + name; }

    // Members are built in this order and destroyed in reverse, so the temporary folders are in
    // place before the window is made and outlast it.
    testing_support::TemporaryUserFolders userFolders_;
    QTemporaryDir folder_;
    MainWindow window_;
    app::DocumentCommands* commands_ = nullptr;
    platform::ScopedMessageRecorder messages_;
};

TEST_F(DocumentCommandsTest, SavedDocumentOpensWithCheckedCaptionedRows) {
    addGraphs();
    commands_->saveDialog = [&] { return path("two.orv"); };
    ASSERT_TRUE(window_.runCommand("mnuFileSave"));
    EXPECT_TRUE(window_.SaveSucceeded);

    resetSharedObjects();
    window_.List1->clear();
    // A different kind from the saved one, so the 3 expected below can only come from the file.
    runtime().DocumentKind = 1;
    window_.OpenDocument(path("two.orv"));
    EXPECT_EQ(runtime().DocumentKind, 3);
    EXPECT_EQ(DocumentGraphs().FunSurfs.Count(), 2);
    // Stops on a wrong count, because item() returns null for a row that is not there.
    ASSERT_EQ(window_.List1->count(), 2);
    // The rows read "row" when the document was saved, so these captions are made from the graphs
    // on opening. The vector's caption leaves out the formula, although its graph has one.
    EXPECT_EQ(window_.List1->item(0)->text(), QString("三维曲面  z=x*y"));
    EXPECT_EQ(window_.List1->item(1)->text(), QString("向量 "));
    EXPECT_EQ(window_.List1->item(1)->checkState(), Qt::Checked);
    EXPECT_TRUE(messages_.messages().empty());
}

TEST_F(DocumentCommandsTest, OpeningADocumentCompilesTheSceneAsOftenForOneGraphAsForMany) {
    // Each row checked on its own would compile the whole scene once per graph.
    std::vector<int> compiles;
    for (const int32_t count : {1, 5}) {
        SCOPED_TRACE(count);
        resetSharedObjects();
        window_.List1->clear();
        runtime() = RuntimeSettings{};
        runtime().DocumentKind = 1;
        for (int32_t id = 1; id <= count; ++id) {
            auto graph = std::make_shared<Graph>();
            graph->ID = id;
            graph->FunForm = 2;
            graph->CoordType = 1;
            graph->ExpressZ = "x+" + std::to_string(id);
            graph->MinV = -1, graph->MaxV = 1, graph->StepV = 10;
            DocumentGraphs().FunSurfs.Add(graph, std::to_string(id));
            ShownGraphs().FunSurfs.Add(graph, std::to_string(id));
            window_.List1->addItem("row");
        }
        runtime().GraphIDCounter = count;
        const QString file = path(("curves" + std::to_string(count) + ".orv").c_str());
        // The lambda refers to a variable that lives for this pass only; the next pass installs
        // its own before it saves.
        commands_->saveDialog = [&] { return file; };
        ASSERT_TRUE(window_.runCommand("mnuFileSave"));

        resetSharedObjects();
        window_.List1->clear();
        // The counter keeps running, so only the difference belongs to this opening.
        const int before = window_.sceneCompileCount;
        window_.OpenDocument(file);
        compiles.push_back(window_.sceneCompileCount - before);
        EXPECT_EQ(ShownGraphs().FunSurfs.Count(), count);
        ASSERT_EQ(window_.List1->count(), count);
        for (int row = 0; row < count; ++row) EXPECT_TRUE(window_.isRowChecked(row));
    }
    // Without this, two openings that compiled nothing would pass the comparison below as 0 equal
    // to 0.
    EXPECT_GE(compiles[0], 1);
    EXPECT_EQ(compiles[1], compiles[0]);
    EXPECT_TRUE(messages_.messages().empty());
}

TEST_F(DocumentCommandsTest, CancelledSaveLeavesSaveSucceededFalse) {
    addGraphs();
    commands_->saveDialog = [] { return QString(); };
    window_.runCommand("mnuFileSave");
    EXPECT_FALSE(window_.SaveSucceeded);
    commands_->saveAsDialog = [] { return std::make_pair(QString(), 1); };
    // Set to true beforehand, so a false afterwards must come from the cancelled command.
    window_.SaveSucceeded = true;
    window_.runCommand("mnuFileSaveAs");
    EXPECT_FALSE(window_.SaveSucceeded);
}

TEST_F(DocumentCommandsTest, OpenStopsWhenTheOfferedSaveIsCancelled) {
    addGraphs();
    // Stays false only if the open dialog is never reached.
    bool asked = false;
    commands_->saveDialog = [] { return QString(); };
    commands_->openDialog = [&] {
        asked = true;
        return QString();
    };
    // Yes to the save question leads to the save dialog, whose empty path cancels the save and
    // with it the opening.
    messages_.answerWith(platform::MessageAnswer::Yes);
    window_.runCommand("mnuFileOpen");
    EXPECT_FALSE(asked);
    EXPECT_EQ(DocumentGraphs().FunSurfs.Count(), 2);
}

TEST_F(DocumentCommandsTest, PictureWithoutAnOpenGLViewIsRefusedWithAMessage) {
    addGraphs();
    // The pair's second value is 2 for this picture, where the tests that save an .orv file give
    // 1. The fixture never attaches a drawing area to the window.
    commands_->saveAsDialog = [&] { return std::make_pair(path("view.bmp"), 2); };
    window_.runCommand("mnuFileSaveAs");
    EXPECT_FALSE(window_.SaveSucceeded);
    ASSERT_EQ(messages_.messages().size(), 1u);
    EXPECT_EQ(messages_.messages()[0].title, "错误");
    EXPECT_FALSE(QFile::exists(path("view.bmp")));
}

TEST_F(DocumentCommandsTest, AnimatedDocumentEnablesThePlayer) {
    auto graph = std::make_shared<Graph>();
    graph->GraphType = 9;
    graph->ID = 1;
    graph->FunForm = 2;
    graph->CoordType = 1;
    graph->Animation = true;
    DocumentGraphs().FunSurfs.Add(graph, "1");
    ShownGraphs().FunSurfs.Add(graph, "1");
    commands_->saveAsDialog = [&] { return std::make_pair(path("anim.orv"), 1); };
    window_.runCommand("mnuFileSaveAs");
    ASSERT_TRUE(window_.SaveSucceeded);
    resetSharedObjects();
    window_.List1->clear();
    // Disabled by hand first, so that opening the document is what enables it.
    window_.menuItem("mnuAniStartb")->setEnabled(false);
    window_.OpenDocument(path("anim.orv"));
    EXPECT_TRUE(window_.menuItem("mnuAniStartb")->isEnabled());
    // The graph was given no formula, so the caption ends after the equals sign.
    EXPECT_EQ(window_.List1->item(0)->text(), QString("二维曲线动画  y="));
}

// File > Open of damaged files: one cut short opens as far as it is whole and says so; one that
// keeps no graph is refused and the open document, its rows and its kind stay.
TEST_F(DocumentCommandsTest, DamagedFilesOpenAsFarAsTheyAreWholeOrLeaveTheOpenDocument) {
    addGraphs();
    commands_->saveDialog = [&] { return path("two.orv"); };
    ASSERT_TRUE(window_.runCommand("mnuFileSave"));
    // The open document is the saved one as read, its graphs sampled as the window samples them.
    resetSharedObjects();
    window_.List1->clear();
    ASSERT_TRUE(window_.OpenDocument(path("two.orv")));
    QFile saved(path("two.orv"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    QFile cut(path("cut.orv"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(bytes.left(bytes.size() - 30));  // the file ends inside the axes record
    // Closing writes out what is still buffered, before the file is opened by name below.
    cut.close();
    // A 2D document whose only curve has a range beyond the single-precision numbers.
    Graph curve;
    curve.CoordType = 1;
    curve.FunForm = 2;
    curve.ExpressZ = "x";
    // The record is split into fields so that one can be swapped, then joined again with spaces.
    // The subscript below depends on the order in which saveGraphRecord writes its fields.
    std::vector<std::string> tokens = document::splitTokens(document::saveGraphRecord(curve, 10, 10));
    // The largest single-precision number is about 3.4e38.
    tokens[11] = "1e39";  // MinV
    std::string text = "S91 1 ";
    for (const std::string& token : tokens) text += token + " ";
    ASSERT_TRUE(document::writeDocumentFile(path("huge.orv").toStdString(), text + "0 1 1 1 1"));

    struct Row {
        const char* file;
        int graphs;  // -1: refused
        std::string message;
    };
    const Row rows[] = {
        {"huge.orv", -1, "不是有效的文档文件：" + path("huge.orv").toStdString()},
        {"cut.orv", 2, "文档已损坏，只读入了 2 个图形。"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        messages_.clear();
        // The changed flag set below brings up the save question on each pass, and No lets the
        // opening go on without saving.
        messages_.answerWith(platform::MessageAnswer::No);  // to "是否保存图形？"
        window_.DocumentChanged = true;
        runtime().DocumentKind = 3;
        // Kept only to compare addresses: a successful opening replaces the graphs, so it must not
        // be dereferenced afterwards.
        const Graph* first = DocumentGraphs().FunSurfs.Item(1).get();
        commands_->openDialog = [&] { return path(row.file); };
        window_.runCommand("mnuFileOpen");
        ASSERT_EQ(DocumentGraphs().FunSurfs.Count(), 2);
        ASSERT_EQ(window_.List1->count(), 2);
        // Both rows end with two graphs, so the count cannot tell them apart. After a refusal the
        // first graph is still the same object; after the cut file it is a new one.
        EXPECT_EQ(DocumentGraphs().FunSurfs.Item(1).get() == first, row.graphs < 0);
        EXPECT_EQ(window_.DocumentChanged, row.graphs < 0);
        // huge.orv is built as a 2D document, so a refused file that still changed the kind would
        // show here.
        EXPECT_EQ(runtime().DocumentKind, 3);
        ASSERT_FALSE(messages_.messages().empty());
        // The last box is compared because the save question is recorded before it.
        EXPECT_EQ(messages_.messages().back().text, row.message);
    }
}

}  // namespace
