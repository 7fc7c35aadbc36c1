// The "演示" menu: its table of submenus, separators and items, the window's menu built from it,
// and what a click does: the save question while graphs are shown, the sample read from the
// application folder, a missing sample reported without touching the document.
#include "app/sample_gallery.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QTemporaryDir>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "app/command_table.h"
#include "app/document_commands.h"
#include "app/document_host.h"
#include "app/main_window.h"
#include "app/window_support.h"
#include "document/document_file.h"
#include "model/graph.h"
#include "model/graph_set.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/messages.h"
#include "sample_recipes.h"

namespace {

using app::SampleEntry;

// The menus set starts with mnuDemo and grows as submenus are met, so a parent listed after its
// child fails the check. Names and paths go through insert().second, which is false for a value
// already present, so a duplicate is reported at its second occurrence.
TEST(SampleGalleryTable, HoldsTheWholeTreeInMenuOrder) {
    int items = 0, submenus = 0, separators = 0;
    std::set<std::string> menus = {"mnuDemo"};
    std::set<std::string> names, paths;
    const std::set<std::string> folders = {
        "2D", "25D", "3D", "Adv", "Table", "animation\\2D", "animation\\2.5D", "animation\\3D"};
    for (const SampleEntry& entry : app::sampleEntries()) {
        // Parents come before their children.
        EXPECT_TRUE(menus.count(entry.parent)) << (entry.name ? entry.name : "separator");
        // Separators leave the loop before the name is used: it may be null there, and a
        // std::string cannot be built from null.
        if (entry.isSeparator()) {
            ++separators;
            continue;
        }
        EXPECT_TRUE(names.insert(entry.name).second) << "duplicate name " << entry.name;
        if (!entry.isItem()) {
            ++submenus;
            menus.insert(entry.name);
            continue;
        }
        ++items;
        const std::string path = entry.path;
        EXPECT_TRUE(paths.insert(path).second) << "two items open " << path;
        // rfind with position 0 is a prefix test. It is an ASSERT because the cut below starts at
        // index 9, the length of "\samples\", and substr throws when the string is shorter.
        ASSERT_EQ(path.rfind("\\samples\\", 0), 0u) << path;
        // For "\samples\animation\2.5D\sin.orv" the last backslash is at 23, so 14 characters from
        // index 9 give "animation\2.5D". A file directly under samples has its last backslash at
        // 8; 8 - 9 wraps to npos, the file name itself is taken, and the folder check fails.
        const std::string folder = path.substr(9, path.rfind('\\') - 9);
        EXPECT_TRUE(folders.count(folder)) << path;
        EXPECT_EQ(path.substr(path.size() - 4), ".orv");
    }
    // These totals pin the table. A new item also changes the two counts of 86 in the recipe test
    // below.
    EXPECT_EQ(items, 86);
    EXPECT_EQ(submenus, 22);
    EXPECT_EQ(separators, 2);
}

// Checks the pairing from both sides: an item must find a recipe, and a recipe's path must be
// among the item paths. The two sizes catch repeated paths, since the set drops duplicates and the
// recipe list does not.
TEST(SampleGalleryTable, EveryItemHasOneRecipeAndNoRecipeIsLeftOver) {
    std::set<std::string> itemPaths;
    for (const SampleEntry& entry : app::sampleEntries()) {
        if (!entry.isItem()) continue;
        itemPaths.insert(entry.path);
        const samples::SampleRecipe* recipe = samples::findRecipe(entry.path);
        ASSERT_NE(recipe, nullptr) << entry.name << " opens " << entry.path << ", which no recipe writes";
        // The 2D and 2.5D folders say the document kind; 3D, Table and Adv hold several kinds.
        const std::string path = entry.path;
        // The backslashes on both sides matter: "\2D\" matches samples\2D and animation\2D, but
        // neither "\25D\" nor the file name in "\Table\2D_curve smoothing.orv".
        if (path.find("\\2D\\") != std::string::npos) {
            EXPECT_EQ(recipe->kind, app::Kind2D) << path;
        }
        // The folder has two spellings: 25D directly under samples, 2.5D under animation.
        if (path.find("\\25D\\") != std::string::npos || path.find("\\2.5D\\") != std::string::npos) {
            EXPECT_EQ(recipe->kind, app::Kind25D) << path;
        }
    }
    EXPECT_EQ(itemPaths.size(), 86u);
    EXPECT_EQ(samples::sampleRecipes().size(), 86u);
    for (const samples::SampleRecipe& recipe : samples::sampleRecipes())
        EXPECT_TRUE(itemPaths.count(recipe.path)) << recipe.path << " is opened by no item";
}

TEST(SampleGalleryTable, ItemsOpenTheirOwnDocuments) {
    struct Row {
        const char* name;
        const char* caption;
        const char* path;
    };
    // Shared captions open different documents; the file numbers do not follow the menu order.
    const Row rows[] = {
        {"mnudemoarcsin", "反正弦和反余弦曲线", "\\samples\\2D\\asinacos.orv"},
        {"mnuDemo2DPara", "参数函数的图形", "\\samples\\2D\\cycloid.orv"},
        {"mnuDemoSphere", "球面", "\\samples\\3D\\sphere.orv"},
        {"mnuDeco3DImplicitSphere", "球面", "\\samples\\3D\\implicit-sphere.orv"},
        {"mnuDeco3DImplicitAnisphere", "动画", "\\samples\\3D\\implicit-anisphere.orv"},
        {"mnuDemo25DAnim", "动画", "\\samples\\animation\\2.5D\\sin.orv"},
        {"mnuDemoDICart", "直角坐标系", "\\samples\\3D\\int-double-cart.orv"},
        {"mnuDemoTICart", "直角坐标系", "\\samples\\3D\\int-triple-cart.orv"},
        {"mnuDemoAdvCS", "等值线 + 曲面", "\\samples\\Adv\\samp2.orv"},
        {"mnuDemoAdvCC", "色谱图 + 等值线", "\\samples\\Adv\\samp1.orv"},
        {"mnuDemoTabCS", "曲线拟合", "\\samples\\Table\\2D_curve smoothing.orv"},
        {"mnuDemoDini", "Dini曲面", "\\samples\\3D\\dini's surface.orv"},
    };
    // Rows are looked up by name, because a caption such as "球面" or "动画" belongs to several items
    // and cannot identify one.
    for (const Row& row : rows) {
        const SampleEntry* entry = app::findSampleItem(row.name);
        ASSERT_NE(entry, nullptr) << row.name;
        EXPECT_STREQ(entry->caption, row.caption) << row.name;
        EXPECT_STREQ(entry->path, row.path) << row.name;
    }
    EXPECT_EQ(app::findSampleItem("mnuDemo3D"), nullptr);  // a submenu opens nothing
    EXPECT_EQ(app::findSampleItem("mnuFileOpen"), nullptr);
}

TEST(SampleGalleryTable, PathLiteralBecomesAFileUnderTheApplicationFolder) {
    // Backslashes become slashes and the folder is put in front. The apostrophe here, and the
    // spaces in both parts of the next case, must come through unescaped.
    EXPECT_EQ(app::sampleFilePath("/opt/orvanta", "\\samples\\3D\\dini's surface.orv"),
              "/opt/orvanta/samples/3D/dini's surface.orv");
    EXPECT_EQ(app::sampleFilePath("/a b", "\\samples\\Table\\2D_curve smoothing.orv"),
              "/a b/samples/Table/2D_curve smoothing.orv");
}

TEST(SampleGalleryTable, JoinsTheMenuTreeRightUnderDemo) {
    const auto& all = app::menuEntries();
    // The name is tested before strcmp because separators in the full menu table have a null name.
    size_t demo = 0;
    while (demo < all.size() && !(all[demo].name && std::strcmp(all[demo].name, "mnuDemo") == 0)) ++demo;
    ASSERT_LT(demo, all.size());
    const auto& gallery = app::sampleEntries();
    // Besides the gallery, one more entry must follow, which the last check reads. With 86 items,
    // 22 submenus and 2 separators the gallery is 110 long, so "mnuHelp" has to stand at demo +
    // 111.
    ASSERT_LT(demo + gallery.size() + 1, all.size());
    for (size_t i = 0; i < gallery.size(); ++i) {
        const app::MenuEntry& entry = all[demo + 1 + i];
        EXPECT_STREQ(entry.parent, gallery[i].parent);
        // Compares whether the names are null first, so a separator must face a separator; the
        // text is compared just for named entries.
        EXPECT_EQ(entry.name == nullptr, gallery[i].name == nullptr);
        if (entry.name) {
            EXPECT_STREQ(entry.name, gallery[i].name);
        }
    }
    EXPECT_STREQ(all[demo + gallery.size() + 1].name, "mnuHelp");
}

class SampleGalleryWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The graph sets and runtime settings are global and outlive a test, so they are reset
        // both here and in TearDown.
        resetSharedObjects();
        runtime() = RuntimeSettings{};
        SceneAxes().Show = true;
        commands_ = app::installDocumentCommands(window_);
        // Sample paths are resolved against the temporary folder, so a test finds just the files
        // it has put there.
        commands_->applicationFolder = [this] { return folder_.path(); };
        writeEllipseSample();
    }
    // Runs before the fixture's members are destroyed, so the window goes away with the global
    // state already reset.
    void TearDown() override {
        resetSharedObjects();
        runtime() = RuntimeSettings{};
    }
    // A 2D document with one parametric curve at samples/2D/ellipse.orv of the application folder.
    void writeEllipseSample() {
        auto curve = std::make_shared<Graph>();
        curve->GraphType = 0;
        curve->ID = 1;
        curve->CoordType = 1;
        curve->FunForm = 3;
        curve->ExpressY = "3*cos(u)";
        curve->ExpressZ = "2*sin(u)";
        // Slightly more than 2*pi (about 6.283), one full turn of the ellipse.
        curve->MaxV = 6.3f;
        curve->StepV = 100;
        // The document text is built from the program's global state, not from an argument, so the
        // curve and the kind must be in place before the file is written.
        DocumentGraphs().FunSurfs.Add(curve, "1");
        ShownGraphs().FunSurfs.Add(curve, "1");
        runtime().DocumentKind = 1;
        // The temporary folder starts empty; mkpath creates samples and 2D in one call.
        QDir().mkpath(folder_.path() + "/samples/2D");
        ASSERT_TRUE(document::writeDocumentFile(samplePath(),
                                                document::buildDocumentText(app::programDocumentState())));
        // Drops the curve again, so an ellipse found later in a test can only have come from the
        // file.
        resetSharedObjects();
    }
    std::string samplePath() const { return folder_.path().toStdString() + "/samples/2D/ellipse.orv"; }
    // The document the user has open: a 3D surface, shown and listed.
    void openUnsavedSurface() {
        auto surface = std::make_shared<Graph>();
        surface->GraphType = 2;
        surface->CoordType = 3;
        surface->FunForm = 2;
        surface->ExpressX = "x";
        surface->ExpressY = "y";
        surface->ExpressZ = "x*y";
        runtime().DocumentKind = 3;
        testing_support::addGraphWithCheckedRow(window_, surface, "三维曲面  z=x*y");
    }
    // Looks at the kind, the graph count and the list row together, so a document that was partly
    // replaced does not pass.
    bool holdsTheSurface() const {
        return runtime().DocumentKind == 3 && DocumentGraphs().FunSurfs.Count() == 1 &&
               window_.List1->count() == 1 && window_.List1->item(0)->text() == "三维曲面  z=x*y";
    }
    bool holdsTheEllipse() const {
        // The counts come before the element reads, and && stops at the first false one, so an
        // empty list or set is not indexed. FunSurfs counts from 1, the list from 0.
        return runtime().DocumentKind == 1 && DocumentGraphs().FunSurfs.Count() == 1 &&
               ShownGraphs().FunSurfs.Count() == 1 && window_.List1->count() == 1 &&
               window_.List1->item(0)->checkState() == Qt::Checked &&
               DocumentGraphs().FunSurfs.Item(1)->ExpressY == "3*cos(u)";
    }
    // Returns a count, not a flag, so a test can tell one question from a repeated one. Text,
    // title and buttons must all match; other messages are ignored.
    int saveQuestions() const {
        int count = 0;
        for (const platform::Message& m : messages_.messages())
            count += m.text == "是否保存图形？" && m.title == "注意" &&
                     m.buttons == platform::MessageButtons::YesNoCancel;
        return count;
    }

    // Members are constructed in this order and destroyed in reverse: the temporary folders are
    // there before the window is built and remain until it is gone.
    testing_support::TemporaryUserFolders userFolders_;
    QTemporaryDir folder_;
    MainWindow window_;
    app::DocumentCommands* commands_ = nullptr;
    platform::ScopedMessageRecorder messages_;
};

TEST_F(SampleGalleryWindowTest, MenuHoldsEveryItemEnabledInEveryKind) {
    QMenu* demo = window_.menu("mnuDemo");
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ(demo->title(), "演示");
    // Applying a command set may change which commands are enabled, so the whole gallery is
    // checked again after each of the four kinds.
    for (int kind : {app::Kind2D, app::Kind25D, app::Kind3D, app::KindSpecial}) {
        window_.applyCommandSet(kind);
        for (const SampleEntry& entry : app::sampleEntries()) {
            if (entry.isSeparator()) continue;
            // Submenus are checked here too, as just the separators were skipped; menuItem must
            // return an action for them as well.
            QAction* action = window_.menuItem(entry.name);
            ASSERT_NE(action, nullptr) << entry.name;
            EXPECT_EQ(action->text(), QString::fromUtf8(entry.caption)) << entry.name;
            EXPECT_TRUE(action->isEnabled()) << entry.name << " in kind " << kind;
        }
    }
    // The two separators sit in mnuDemo3D (before "动画2") and in mnuDemo (before "特殊图形").
    const QList<QAction*> top = window_.menu("mnuDemo")->actions();
    int separatorsInDemo = 0;
    for (QAction* a : top) separatorsInDemo += a->isSeparator();
    EXPECT_EQ(separatorsInDemo, 1);
    const QList<QAction*> space = window_.menu("mnuDemo3D")->actions();
    for (int i = 0; i < space.size(); ++i)
        if (space[i]->isSeparator()) {
            // A separator at the end of the menu has no follower; this stops the test before the
            // read past the end.
            ASSERT_LT(i + 1, space.size());
            EXPECT_EQ(space[i + 1]->objectName(), "mnuDemo3DAnim2");
        }
}

TEST_F(SampleGalleryWindowTest, EmptyDocumentOpensTheSampleWithoutAsking) {
    ASSERT_TRUE(window_.runCommand("mnuDemoEllipse"));
    EXPECT_TRUE(holdsTheEllipse());
    // No recorded message means neither the save question nor an error appeared.
    EXPECT_TRUE(messages_.messages().empty());
}

TEST_F(SampleGalleryWindowTest, SaveQuestionAnswersDecideWhatHappensToShownGraphs) {
    struct Row {
        const char* what;
        platform::MessageAnswer answer;
        bool saveDialogGivesAPath;
        bool opensSample;
        bool writesSavedFile;
    };
    // The answer alone does not decide: Yes opens the sample only if the save dialog also gives a
    // path, as the last two rows show.
    const Row rows[] = {
        {"No opens the sample", platform::MessageAnswer::No, true, true, false},
        {"Cancel keeps the document", platform::MessageAnswer::Cancel, true, false, false},
        {"Yes with a cancelled save keeps the document", platform::MessageAnswer::Yes, false, false, false},
        {"Yes saves, then opens the sample", platform::MessageAnswer::Yes, true, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The previous row may have left the ellipse, its list row and a recorded question behind.
        // Without this clearing the counts and the held document below would mix two rows.
        resetSharedObjects();
        runtime().GraphIDCounter = 0;
        window_.List1->clear();
        messages_.clear();
        openUnsavedSurface();
        const QString saved = folder_.path() + "/kept.orv";
        // A file left from an earlier row would look like a save made by this one.
        QFile::remove(saved);
        // An empty string stands for a cancelled dialog. The lambda refers to this iteration's row
        // and path, so it is installed anew for each row.
        commands_->saveDialog = [&] { return row.saveDialogGivesAPath ? saved : QString(); };
        messages_.answerWith(row.answer);
        window_.runCommand("mnuDemoEllipse");
        // One question in every row, so a cancelled save does not lead to asking again.
        EXPECT_EQ(saveQuestions(), 1);
        EXPECT_EQ(holdsTheEllipse(), row.opensSample);
        // Together with the line above, exactly one of the two documents must be held, which rules
        // out a mixture.
        EXPECT_EQ(holdsTheSurface(), !row.opensSample);
        EXPECT_EQ(QFile::exists(saved), row.writesSavedFile);
    }
}

TEST_F(SampleGalleryWindowTest, SameItemTwiceLoadsTheSameDocumentAgain) {
    // Prepared in case the question does appear; the count at the end then shows that it was
    // asked.
    messages_.answerWith(platform::MessageAnswer::No);
    window_.runCommand("mnuDemoEllipse");
    ASSERT_TRUE(holdsTheEllipse());
    const int32_t firstID = DocumentGraphs().FunSurfs.Item(1)->ID;
    window_.runCommand("mnuDemoEllipse");
    EXPECT_TRUE(holdsTheEllipse());
    // Loading again must give the graph the same ID, not the next free one.
    EXPECT_EQ(DocumentGraphs().FunSurfs.Item(1)->ID, firstID);
    EXPECT_EQ(saveQuestions(), 0);  // the first load left nothing unsaved
}

TEST_F(SampleGalleryWindowTest, MissingSampleIsReportedAndChangesNothing) {
    openUnsavedSurface();
    // The surface is shown, so the save question comes first; No lets the command go on to the
    // missing file. The surface must survive even then, so the open document may not be cleared
    // before the sample has been opened.
    messages_.answerWith(platform::MessageAnswer::No);
    window_.runCommand("mnuDemoCompare");  // no compare.orv in this application folder
    EXPECT_TRUE(holdsTheSurface());
    const std::string expected = "无法打开文件：" + folder_.path().toStdString() + "/samples/2D/compare.orv";
    bool reported = false;
    // Searches the whole record because the save question can be in it as well as the error.
    for (const platform::Message& m : messages_.messages()) reported |= m.text == expected;
    EXPECT_TRUE(reported);
}

}  // namespace
