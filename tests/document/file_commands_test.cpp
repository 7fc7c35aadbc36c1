/*
 * Runs the save, save-as and open commands against a fake host and real files in a temporary
 * folder. A test presets what the host's dialogs return, runs a command, then checks the host's
 * counters, the recorded messages and the files on disk. The fixture starts with a document of one
 * graph, so the case of an empty document builds its own world. The message recorder also supplies
 * the answer to the save question, which lets the open command be driven through each branch.
 */
#include "document/file_commands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "document/container.h"
#include "document/document_fixture.h"
#include "document/graph_fixtures.h"
#include "platform/messages.h"

namespace document {
namespace {

namespace fs = std::filesystem;
using document_test::makeFunctionGraph;
using platform::MessageAnswer;

// Takes the window's place: dialogs return preset values and calls are counted. A name left unset
// acts as a cancelled dialog.
class FakeFileHost : public FileCommandHost {
public:
    std::string askOpenFileName() override {
        ++openDialogs;
        return openName;
    }
    std::string askSaveFileName() override {
        ++saveDialogs;
        return saveName;
    }
    // Shares its counter with askSaveFileName, so saveDialogs does not tell which of the two was
    // shown.
    SaveAsChoice askSaveAsFileName() override {
        ++saveDialogs;
        return saveAs;
    }
    void refreshDocumentAssociation() override { ++associations; }
    void turnMouseModesOff() override { ++mouseModesOff; }
    int viewWidth() const override { return width; }
    int viewHeight() const override { return 300; }
    // The request is recorded even when bitmapWorks is false, so a failed picture still adds an
    // entry.
    bool saveViewAsBitmap(const std::string& path, int32_t lastColumn, int32_t rows) override {
        bitmaps.push_back({path, lastColumn, rows});
        return bitmapWorks;
    }
    // The base class still does the removal, so the graph sets change as a real open needs; the
    // counter lets a test prove that a refused or cancelled open removed nothing.
    void deleteAllGraphs(DocumentState& state) override {
        DocumentHost::deleteAllGraphs(state);
        ++deletions;
    }
    // The flag can only suppress the question. While it is true, the base class decides from the
    // state.
    bool hasUnsavedChanges(const DocumentState& state) const override {
        return unsaved && FileCommandHost::hasUnsavedChanges(state);
    }

    std::string openName, saveName;
    SaveAsChoice saveAs;
    // Not a multiple of four (402 = 4 * 100 + 2), so a width rounded to whole groups of four would
    // show up in the picture test.
    int width = 402;
    bool bitmapWorks = true;
    bool unsaved = true;  ///< the window's record of changes
    int openDialogs = 0, saveDialogs = 0, associations = 0, mouseModesOff = 0, deletions = 0;
    struct Bitmap {
        std::string path;
        int32_t lastColumn, rows;
    };
    std::vector<Bitmap> bitmaps;
};

class FileCommands : public ::testing::Test {
protected:
    // The process ID and the test name keep parallel runs apart. Removing the folder first clears
    // what an interrupted run with the same ID left behind.
    void SetUp() override {
        folder_ =
            fs::temp_directory_path() / ("orvanta-filecmd-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        world_.add(makeFunctionGraph(0, 1));
    }
    // Also clears the write-protected file, since deleting needs write access to the folder, not
    // to the file; a link is removed without following it.
    void TearDown() override { fs::remove_all(folder_); }
    std::string path(const char* name) const { return (folder_ / name).string(); }
    // A file that cannot be opened reads as an empty string, so a missing document fails the
    // comparison that follows.
    static std::string slurp(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path folder_;
    document_test::DocumentWorld world_;
    FakeFileHost host_;
    // Collects over the whole test, so loops that check the first message must clear it on each
    // pass.
    platform::ScopedMessageRecorder messages_;
};

// The last column is inclusive and counted from 0: width 402 gives 401, width 1 gives 0.
TEST(BitmapLastColumn, TheBitmapIsExactlyAsWideAsTheView) {
    // Every remainder modulo 4: no column is dropped and none is read from beside the view.
    for (const int32_t width : {400, 401, 402, 403, 1})
        EXPECT_EQ(bitmapLastColumn(width) + 1, width) << width;
}

TEST_F(FileCommands, SaveWritesTheDocumentAndRefreshesTheAssociation) {
    host_.saveName = path("a.orv");
    EXPECT_TRUE(FileSave(world_.state, host_));
    // decodeContainer gives an optional, and an empty one is unequal to any string, so an
    // undecodable file fails here too.
    EXPECT_EQ(decodeContainer(slurp(host_.saveName)), world_.save());
    EXPECT_EQ(host_.associations, 1);
}

TEST_F(FileCommands, SaveOfAnEmptyDocumentAsksNothing) {
    document_test::DocumentWorld empty;
    EXPECT_TRUE(FileSave(empty.state, host_));
    EXPECT_EQ(host_.saveDialogs, 0);
}

TEST_F(FileCommands, CancelledSaveDoesNotSucceed) {
    EXPECT_FALSE(FileSave(world_.state, host_));
    EXPECT_EQ(host_.associations, 1);  // the association is refreshed all the same
    EXPECT_TRUE(messages_.messages().empty());
}

TEST_F(FileCommands, FailedSaveIsReportedAndLeavesTheOldFile) {
    // The message names the file the user chose and says why in Chinese.
    host_.saveName = path("missing/a.orv");
    // The folder "missing" was not created, so the write itself fails after a name was chosen.
    EXPECT_FALSE(FileSave(world_.state, host_));
    ASSERT_EQ(messages_.messages().size(), 1u);
    EXPECT_EQ(messages_.messages()[0].text, "无法保存文件：" + host_.saveName + "\n找不到文件或文件夹");
    // Differs from a cancelled save, which does refresh the association.
    EXPECT_EQ(host_.associations, 0);

    // A write-protected document is not replaced, also when saved through a link to it.
    const std::string kept = path("kept.orv");
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // the permissions change.
    std::ofstream(kept, std::ios::binary) << "protected";
    // Replacing a file by renaming another over it needs write access only to the folder, so these
    // bits alone would not stop such a save.
    fs::permissions(kept, fs::perms::owner_read | fs::perms::group_read);
    fs::create_symlink(kept, path("link.orv"));
    for (const std::string& name : {kept, path("link.orv")}) {
        messages_.clear();
        host_.saveAs = {name, 1};
        EXPECT_FALSE(FileSaveAs(world_.state, host_));
        ASSERT_EQ(messages_.messages().size(), 1u);
        EXPECT_EQ(messages_.messages()[0].text, "无法保存文件：" + name + "\n文件是只读的（写保护）");
        EXPECT_EQ(slurp(kept), "protected");
        // A save that put a regular file in the link's place would leave the target intact and
        // pass the check above.
        EXPECT_TRUE(fs::is_symlink(path("link.orv")));
    }
}

TEST_F(FileCommands, SaveAsWritesADocumentOrAPicture) {
    host_.saveAs = {path("b.orv"), 1};
    EXPECT_TRUE(FileSaveAs(world_.state, host_));
    EXPECT_EQ(decodeContainer(slurp(path("b.orv"))), world_.save());
    EXPECT_EQ(host_.associations, 1);

    // Choice 2 asks for a picture, where 1 above asked for a document.
    host_.saveAs = {path("view.bmp"), 2};
    EXPECT_TRUE(FileSaveAs(world_.state, host_));
    ASSERT_EQ(host_.bitmaps.size(), 1u);
    EXPECT_EQ(host_.bitmaps[0].lastColumn, 401);  // columns 0..401 of the 402-pixel view
    EXPECT_EQ(host_.bitmaps[0].rows, 300);
    // Still 1 from the document save: a picture does not touch the association.
    EXPECT_EQ(host_.associations, 1);
    EXPECT_FALSE(fs::exists(path("view.bmp")));  // the fake wrote nothing: no document went there

    host_.bitmapWorks = false;
    EXPECT_FALSE(FileSaveAs(world_.state, host_));

    host_.saveAs = {"", 1};
    EXPECT_FALSE(FileSaveAs(world_.state, host_));
}

TEST_F(FileCommands, OpenOffersToSaveAndStopsWhenTheSaveFails) {
    const std::string other = path("other.orv");
    {
        // The file holds one graph with ID 5 while the open document holds ID 1, so the ID alone
        // tells which document is loaded at the end.
        document_test::DocumentWorld source;
        source.add(makeFunctionGraph(2, 5));
        ASSERT_TRUE(writeDocumentFile(other, source.save()));
    }
    host_.openName = other;
    struct Row {
        const char* name;
        MessageAnswer answer;
        std::string saveName;
        bool opened;
    };
    // The second row guards the user's work: answering yes and then cancelling the save dialog
    // must stop the open, just as cancel does.
    const Row rows[] = {
        {"cancel", MessageAnswer::Cancel, "", false},
        {"yes, save cancelled", MessageAnswer::Yes, "", false},
        {"yes, saved", MessageAnswer::Yes, path("saved.orv"), true},
        {"no", MessageAnswer::No, "", true},
    };
    for (const Row& row : rows) {
        document_test::DocumentWorld world;
        world.add(makeFunctionGraph(0, 1));
        FakeFileHost host;
        host.openName = other;
        host.saveName = row.saveName;
        messages_.clear();
        messages_.answerWith(row.answer);
        FileOpen(world.state, host);
        ASSERT_FALSE(messages_.messages().empty()) << row.name;
        EXPECT_EQ(messages_.messages()[0].text, "是否保存图形？");
        EXPECT_EQ(messages_.messages()[0].title, "注意");
        // Holds in every row, so the mouse modes go off even when the open is then cancelled.
        EXPECT_EQ(host.mouseModesOff, 1);
        EXPECT_EQ(host.openDialogs, row.opened ? 1 : 0) << row.name;
        EXPECT_EQ(world.documentGraphs.FunSurfs.Item(1)->ID, row.opened ? 5 : 1) << row.name;
    }
}

TEST_F(FileCommands, OpenWithoutUnsavedChangesAsksNothingAndCancelLoadsNothing) {
    // With the question suppressed, the unset openName is what cancels this open.
    host_.unsaved = false;
    FileOpen(world_.state, host_);
    EXPECT_TRUE(messages_.messages().empty());
    EXPECT_EQ(host_.openDialogs, 1);
    EXPECT_EQ(host_.deletions, 0);
    EXPECT_EQ(world_.documentGraphs.FunSurfs.Count(), 1);
}

// A FIFO (which would block a reading open until a writer comes), a folder and a device picked as
// the document are refused at once with the reader's "cannot open" message; nothing changes.
TEST_F(FileCommands, OpenRefusesWhatIsNotARegularFile) {
    const std::string pipe = path("pipe.orv");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    fs::create_directories(path("folder.orv"));
    for (const std::string& name : {pipe, path("folder.orv"), std::string("/dev/null")}) {
        messages_.clear();
        host_.openName = name;
        host_.unsaved = false;  // no save question first
        FileOpen(world_.state, host_);
        ASSERT_EQ(messages_.messages().size(), 1u) << name;
        EXPECT_EQ(messages_.messages()[0].text, "无法打开文件：" + name);
        EXPECT_EQ(host_.deletions, 0) << name;
        EXPECT_EQ(world_.documentGraphs.FunSurfs.Count(), 1) << name;
    }
}

}  // namespace
}  // namespace document
