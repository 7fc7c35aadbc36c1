// Edit > Copy, Cut and Paste through the desktop's clipboard in the main window: a pasted graph is
// the copied one with a new ID and its own row; Cut never loses a graph it could not copy.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/window_support.h"
#include "document/records.h"
#include "model/graph.h"
#include "model/graph_set.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/messages.h"

namespace {

class ClipboardCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetSharedObjects();
        runtime() = RuntimeSettings{};
        window = std::make_unique<MainWindow>();
        window->Load("");
        QGuiApplication::clipboard()->setText("before");
    }
    void TearDown() override {
        DocumentGraphs().FunSurfs.Clear();  // close without the save prompt
        window.reset();
        resetSharedObjects();
    }

    std::shared_ptr<Graph> add(std::shared_ptr<Graph> graph, const QString& caption) {
        return testing_support::addGraphWithCheckedRow(*window, std::move(graph), caption);
    }
    std::shared_ptr<Graph> addCurve() {
        auto g = std::make_shared<Graph>();
        g->GraphType = 0;
        g->CoordType = 1;
        g->FunForm = 2;
        g->ExpressZ = "x^2/4";
        g->MinV = -2;
        g->MaxV = 2;
        g->StepV = 40;
        g->Show2DCurve = true;
        g->LineColor = 255;
        g->LineWidth = 2;
        g->NameS = "抛物线";
        return add(g, "二维曲线  y=x^2/4");
    }
    // The record of a graph as if it had `id`: equal records mean equal graphs but for the ID.
    static std::string recordAs(Graph& g, int32_t id) {
        const int32_t own = g.ID;
        g.ID = id;
        const bool table = g.GraphType == 4 || g.GraphType == 5 || g.GraphType == 6;
        const std::string text =
            table ? document::saveTableRecord(g)
                  : document::saveGraphRecord(g, runtime().AnimationFrameCount, runtime().AnimationFrameRate);
        g.ID = own;
        return text;
    }
    static QString clipboardText() { return QGuiApplication::clipboard()->text(); }

    testing_support::ClipboardLock clipboardLock;  // taken before SetUp writes to the clipboard
    platform::ScopedMessageRecorder messages;
    std::unique_ptr<MainWindow> window;
};

TEST_F(ClipboardCommandsTest, CopyThenPasteAddsTheSameGraphWithANewIdAndItsRow) {
    auto curve = addCurve();
    window->List1->setCurrentRow(0);
    window->runCommand("mnuEditCopy");
    EXPECT_TRUE(clipboardText().startsWith("1 0 ")) << clipboardText().left(20).toStdString();
    EXPECT_EQ(window->CopiedCount, 1);

    runtime().GraphIDCounter = 7;
    const int compilesBefore = window->sceneCompileCount;
    window->runCommand("mnuEditPaste");
    ASSERT_EQ(DocumentGraphs().FunSurfs.Count(), 2);
    const auto pasted = DocumentGraphs().FunSurfs.Item(2);
    EXPECT_EQ(pasted->ID, 8);
    EXPECT_EQ(runtime().GraphIDCounter, 8);
    EXPECT_EQ(recordAs(*pasted, curve->ID), recordAs(*curve, curve->ID));
    // The highlighted row is checked: the pasted graph is shown, sampled, its row checked and the
    // picture compiled again.
    ASSERT_EQ(window->List1->count(), 2);
    EXPECT_TRUE(window->List1->item(1)->text().contains("y=x^2/4"));
    EXPECT_TRUE(window->isRowChecked(1));
    EXPECT_EQ(ShownGraphs().FunSurfs.Count(), 2);
    EXPECT_EQ(pasted->Vert3D.upperBound(1), 40);  // sampled
    EXPECT_GT(window->sceneCompileCount, compilesBefore);

    // Highlighted row unchecked: the pasted graph joins the document only, its row unchecked.
    window->setRowChecked(0, false);
    window->List1->setCurrentRow(0);
    window->runCommand("mnuEditPaste");
    ASSERT_EQ(window->List1->count(), 3);
    EXPECT_FALSE(window->isRowChecked(2));
    EXPECT_EQ(ShownGraphs().FunSurfs.Count(), 1);
    EXPECT_TRUE(messages.messages().empty());
}

// A paste that adds nothing says why, and leaves the document as it was.
TEST_F(ClipboardCommandsTest, PasteThatCannotPasteSaysWhy) {
    addCurve();
    auto shownTexts = [&] {
        std::vector<std::string> texts;
        for (const platform::Message& m : messages.messages()) texts.push_back(m.text);
        messages.clear();
        return texts;
    };
    using Texts = std::vector<std::string>;
    const std::string nothing = "剪贴板中没有可以粘贴的图形。";
    // Before any copy the clipboard is not read.
    QGuiApplication::clipboard()->setText(
        "1 " + QString::fromStdString(recordAs(*DocumentGraphs().FunSurfs.Item(1), 1)));
    window->runCommand("mnuEditPaste");
    EXPECT_EQ(DocumentGraphs().FunSurfs.Count(), 1);
    EXPECT_EQ(shownTexts(), Texts{nothing});

    // A 2D graph in a 3D document.
    window->List1->setCurrentRow(0);
    window->runCommand("mnuEditCopy");
    messages.answerWith(platform::MessageAnswer::No);
    ASSERT_TRUE(window->runCommand("mnuFileNew3D"));
    messages.clear();
    window->runCommand("mnuEditPaste");
    EXPECT_EQ(DocumentGraphs().FunSurfs.Count(), 0);
    EXPECT_EQ(window->List1->count(), 0);
    EXPECT_EQ(shownTexts(), Texts{"剪贴板中的图形不能粘贴到当前文档。"});
    EXPECT_EQ(window->CopiedCount, 1);  // a new document keeps it

    // Text of another program, and a record cut short.
    ASSERT_TRUE(window->runCommand("mnuFileNew2D"));
    messages.clear();
    const int32_t counter = runtime().GraphIDCounter;
    for (const char* text : {"hello world", "1 0 1"}) {
        QGuiApplication::clipboard()->setText(text);
        window->runCommand("mnuEditPaste");
        EXPECT_EQ(DocumentGraphs().FunSurfs.Count(), 0) << text;
        EXPECT_EQ(window->List1->count(), 0) << text;
    }
    EXPECT_EQ(shownTexts(), (Texts{nothing, "剪贴板中的图形已损坏，不能粘贴。"}));
    EXPECT_EQ(runtime().GraphIDCounter, counter);
    EXPECT_FALSE(window->DocumentChanged);
}

TEST_F(ClipboardCommandsTest, CopyAndCutNeedAShownGraphAndAHighlightedRow) {
    addCurve();
    addCurve();
    // No highlighted row: nothing copied, nothing cut.
    window->List1->setCurrentRow(-1);
    window->runCommand("mnuEditCut");
    EXPECT_EQ(clipboardText(), "before");
    EXPECT_EQ(DocumentGraphs().FunSurfs.Count(), 2);

    // Every row unchecked: Copy and Cut leave the clipboard, CopiedCount and the graphs alone.
    window->setRowChecked(0, false);
    window->setRowChecked(1, false);
    window->List1->setCurrentRow(1);
    window->runCommand("mnuEditCopy");
    window->runCommand("mnuEditCut");
    EXPECT_EQ(clipboardText(), "before");
    EXPECT_EQ(window->CopiedCount, 0);
    EXPECT_EQ(DocumentGraphs().FunSurfs.Count(), 2);
    EXPECT_EQ(window->List1->count(), 2);

    // With a shown graph, Cut copies the highlighted graph (shown or not) and deletes it; Paste
    // brings it back under a new ID.
    window->setRowChecked(0, true);
    window->List1->setCurrentRow(1);
    const std::string cutRecord = recordAs(*DocumentGraphs().FunSurfs.Item(2), 0);
    window->runCommand("mnuEditCut");
    EXPECT_TRUE(clipboardText().startsWith("1 0 "));
    ASSERT_EQ(DocumentGraphs().FunSurfs.Count(), 1);
    EXPECT_EQ(window->List1->count(), 1);
    window->List1->setCurrentRow(0);
    window->runCommand("mnuEditPaste");
    ASSERT_EQ(DocumentGraphs().FunSurfs.Count(), 2);
    EXPECT_EQ(DocumentGraphs().FunSurfs.Item(2)->ID, 3);
    EXPECT_EQ(recordAs(*DocumentGraphs().FunSurfs.Item(2), 0), cutRecord);
}

TEST_F(ClipboardCommandsTest, ATablePastesWithItsValuesAndIsNotSampled) {
    addCurve();  // a shown graph, so that Copy works
    auto table = std::make_shared<Graph>();
    table->GraphType = 4;
    table->NameS = "测量";
    table->StepU = 0;
    table->StepV = 3;
    for (int v = 0; v <= 3; ++v) {
        auto point = table->VertTab3D.get(0, v);
        point->x = static_cast<float>(v);
        point->y = 1.5f * v;
        point->z = 0.0f;
    }
    table->Show2DScatter = true;
    add(table, "数据表");
    window->List1->setCurrentRow(1);
    window->runCommand("mnuEditCopy");
    EXPECT_TRUE(clipboardText().startsWith("1 4 "));
    window->runCommand("mnuEditPaste");
    ASSERT_EQ(DocumentGraphs().FunSurfs.Count(), 3);
    const auto pasted = DocumentGraphs().FunSurfs.Item(3);
    EXPECT_EQ(pasted->GraphType, 4);
    EXPECT_EQ(pasted->ID, 3);
    EXPECT_EQ(pasted->NameS, "测量");
    EXPECT_EQ(pasted->VertTab3D.get(0, 3)->y, 4.5f);
    EXPECT_EQ(recordAs(*pasted, table->ID), recordAs(*table, table->ID));
    EXPECT_EQ(pasted->Vert3D.upperBound(0), -1);  // tables are not sampled
    EXPECT_TRUE(window->isRowChecked(2));
    EXPECT_EQ(ShownGraphs().FunSurfs.Count(), 3);
}

}  // namespace
