// Saving a whole file: what the user protected stays protected, links stay links, the temporary
// files of killed saves are cleared by the next save, and every reason is given in Chinese.
#include "platform/replacing_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "support/file_bytes.h"

namespace {

namespace fs = std::filesystem;
using platform::ReplacingFile;
using testing_support::slurp;

void put(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

bool save(const fs::path& path, const std::string& bytes, std::string* error) {
    ReplacingFile file;
    return file.open(path.string(), error) && file.write(bytes, error) && file.commit(error);
}

std::set<std::string> names(const fs::path& folder) {
    std::set<std::string> result;
    for (const auto& entry : fs::directory_iterator(folder)) result.insert(entry.path().filename().string());
    return result;
}

// Whether a reason is Chinese text (no Latin letters of a system message).
bool chinese(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return false;
    return true;
}

class ReplacingFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ =
            fs::temp_directory_path() / ("orvanta-replace-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(folder_, fs::perms::owner_all, ignored);
        fs::remove_all(folder_, ignored);
    }
    fs::path folder_;
};

TEST_F(ReplacingFileTest, AWriteProtectedFileIsRefusedAndKept) {
    // Renaming over it needs only the folder's permission; the file's own protection decides.
    const fs::path path = folder_ / "doc.orv";
    put(path, "old document");
    for (const fs::perms mode :
         {fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, fs::perms::none}) {
        fs::permissions(path, mode);
        std::string error;
        EXPECT_FALSE(save(path, "new", &error));
        EXPECT_EQ(error, "文件是只读的（写保护）");
        EXPECT_EQ(slurp(path), "old document");
        EXPECT_EQ(names(folder_), std::set<std::string>{"doc.orv"});
    }
    // Writable again: saved, with its permissions.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    std::string error;
    ASSERT_TRUE(save(path, "new", &error)) << error;
    EXPECT_EQ(slurp(path), "new");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(ReplacingFileTest, SavingThroughLinksReplacesTheFileAtTheirEnd) {
    fs::create_directories(folder_ / "real");
    fs::create_directories(folder_ / "links");
    const fs::path real = folder_ / "real" / "doc.orv";
    put(real, "old document");
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // A relative link to an absolute one to the file.
    fs::create_symlink(real, folder_ / "links" / "absolute.orv");
    fs::create_symlink("absolute.orv", folder_ / "links" / "relative.orv");
    fs::create_symlink("links/relative.orv", folder_ / "top.orv");

    std::string error;
    ASSERT_TRUE(save(folder_ / "top.orv", "new document", &error)) << error;
    EXPECT_EQ(slurp(real), "new document");
    EXPECT_TRUE(fs::is_symlink(folder_ / "top.orv"));
    EXPECT_EQ(fs::read_symlink(folder_ / "top.orv"), "links/relative.orv");
    EXPECT_EQ(fs::read_symlink(folder_ / "links" / "relative.orv"), "absolute.orv");
    EXPECT_EQ(fs::read_symlink(folder_ / "links" / "absolute.orv"), real);
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The temporary file was made beside the target, and nothing stays behind anywhere.
    EXPECT_EQ(names(folder_ / "real"), std::set<std::string>{"doc.orv"});
    EXPECT_EQ(names(folder_ / "links"), (std::set<std::string>{"absolute.orv", "relative.orv"}));

    // A link to a file not made yet makes the file; the link stays.
    fs::create_symlink("later.orv", folder_ / "dangling.orv");
    ASSERT_TRUE(save(folder_ / "dangling.orv", "made", &error)) << error;
    EXPECT_TRUE(fs::is_symlink(folder_ / "dangling.orv"));
    EXPECT_EQ(slurp(folder_ / "later.orv"), "made");

    // A link to a write-protected file is refused like the file.
    fs::permissions(real, fs::perms::owner_read);
    EXPECT_FALSE(save(folder_ / "top.orv", "again", &error));
    EXPECT_EQ(error, "文件是只读的（写保护）");
    EXPECT_EQ(slurp(real), "new document");

    // A loop of links ends the save with its reason.
    fs::create_symlink("loop2.orv", folder_ / "loop1.orv");
    fs::create_symlink("loop1.orv", folder_ / "loop2.orv");
    EXPECT_FALSE(save(folder_ / "loop1.orv", "x", &error));
    EXPECT_EQ(error, "符号链接太多");
    EXPECT_TRUE(fs::is_symlink(folder_ / "loop1.orv"));
}

TEST_F(ReplacingFileTest, ASaveRemovesOnlyOldLeftoversOfItsOwnName) {
    const fs::path path = folder_ / "doc.orv";
    put(path, "old");
    const auto old = fs::file_time_type::clock::now() - std::chrono::seconds(120);
    auto leftover = [&](const std::string& name, bool stale) {
        put(folder_ / name, "partial");
        if (stale) fs::last_write_time(folder_ / name, old);
    };
    leftover(".doc.orv.a1B2c3", true);   // removed: the writer's pattern, two minutes old
    leftover(".doc.orv.ZZZZZZ", true);   // removed
    leftover(".doc.orv.q9Q9q9", false);  // kept: written just now (a save running elsewhere)
    const std::set<std::string> kept = {
        ".doc.orv.a1B2c",     // five letters
        ".doc.orv.a1B2c3d",   // seven letters
        ".doc.orv.a1B2c-",    // not a letter of the pattern
        "doc.orv.a1B2c3",     // not hidden
        ".doc.orvXa1B2c3",    // no dot before the letters
        ".other.orv.a1B2c3",  // another document's
        ".doc.orv.a1B2c3.bak",
    };
    for (const std::string& name : kept) leftover(name, true);
    fs::create_directory(folder_ / ".doc.orv.Folder");  // not a regular file
    fs::last_write_time(folder_ / ".doc.orv.Folder", old);
    fs::create_symlink("doc.orv", folder_ / ".doc.orv.Linked");
    fs::create_directories(folder_ / "sub");
    leftover("sub/.doc.orv.a1B2c3", true);  // another folder's

    // A failed save removes nothing.
    fs::permissions(path, fs::perms::owner_read);
    std::string error;
    EXPECT_FALSE(save(path, "new", &error));
    EXPECT_TRUE(fs::exists(folder_ / ".doc.orv.a1B2c3"));
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);

    ASSERT_TRUE(save(path, "new", &error)) << error;
    std::set<std::string> expected = kept;
    expected.insert({"doc.orv", ".doc.orv.q9Q9q9", ".doc.orv.Folder", ".doc.orv.Linked", "sub"});
    EXPECT_EQ(names(folder_), expected);
    EXPECT_TRUE(fs::exists(folder_ / "sub" / ".doc.orv.a1B2c3"));
    EXPECT_EQ(slurp(path), "new");
}

TEST_F(ReplacingFileTest, ReasonsAreChineseAndNameNoTemporaryFile) {
    struct Row {
        int errnum;
        const char* text;
    };
    const Row rows[] = {
        {ENOSPC, "磁盘空间不足"},
        {EDQUOT, "磁盘空间不足"},
        {EACCES, "没有写入权限"},
        {EPERM, "没有写入权限"},
        {EROFS, "文件所在的磁盘是只读的"},
        {ENOENT, "找不到文件或文件夹"},
        {ENOTDIR, "路径中有一部分不是文件夹"},
    };
    for (const Row& row : rows) EXPECT_EQ(platform::fileErrorText(row.errnum), row.text) << row.errnum;
    EXPECT_EQ(platform::fileErrorText(EXDEV), "系统错误（错误号 " + std::to_string(EXDEV) + "）");
    for (int errnum = 1; errnum < 134; ++errnum)
        EXPECT_TRUE(chinese(platform::fileErrorText(errnum))) << errnum;

    // Real failures: a missing folder, a folder in the file's place, a folder without permission.
    std::string error;
    EXPECT_FALSE(save(folder_ / "missing" / "doc.orv", "x", &error));
    EXPECT_EQ(error, "找不到文件或文件夹");
    fs::create_directories(folder_ / "taken.orv");
    EXPECT_FALSE(save(folder_ / "taken.orv", "x", &error));
    EXPECT_EQ(error, "这是一个文件夹，不是文件");
    EXPECT_EQ(names(folder_), (std::set<std::string>{"taken.orv"}));
    if (::geteuid() != 0) {
        fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(save(folder_ / "doc.orv", "x", &error));
        EXPECT_EQ(error, "没有写入权限");
    }
}

}  // namespace
