/*
 * Checks the code-page conversion, the container around a document text, and the reading and
 * replacing of files on disk. A container is a four-byte header, type 8 and a byte count, followed
 * by the text in code page 936. The header helper builds expected and malformed bytes by hand, so
 * decoding is tested independently of encodeContainer. The file tests run in a temporary folder of
 * their own and look at what is left there after success and failure.
 */
#include "document/container.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "document/code_page.h"
#include "support/file_bytes.h"

namespace document {
namespace {

namespace fs = std::filesystem;
using testing_support::slurp;

// Both numbers are 16-bit, low byte first: header(8, 15) gives 08 00 0F 00. The last two bytes
// hold the count, so 65535 is the largest one that fits.
std::string header(unsigned type, unsigned count) {
    std::string h;
    h.push_back(static_cast<char>(type & 0xFF));
    h.push_back(static_cast<char>(type >> 8));
    h.push_back(static_cast<char>(count & 0xFF));
    h.push_back(static_cast<char>(count >> 8));
    return h;
}

class TempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // Process ID and test name make the folder distinct, so tests running in parallel do not
        // delete each other's files.
        folder_ =
            fs::temp_directory_path() / ("orvanta-doc-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        // Write permission comes back first, because entries cannot be removed from a folder that
        // lacks it and a test may have stopped before restoring it.
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(folder_);
    }
    fs::path folder_;
};

TEST(CodePage, ChineseTextRoundTripsThroughGbk) {
    const std::string text = "二维曲线  y=x^2 €";
    const std::string gbk = utf8ToCp936(text);
    EXPECT_EQ(gbk.substr(0, 4), "\xB6\xFE\xCE\xAC");  // 二维
    EXPECT_EQ(cp936ToUtf8(gbk), text);
}

TEST(CodePage, UnrepresentableAndInvalidInputIsReplaced) {
    bool lossy = false;
    // The literal is split because b is a hexadecimal digit and would otherwise be read as part of
    // the escape before it.
    EXPECT_EQ(utf8ToCp936("a\xF0\x9F\x98\x80"
                          "b",
                          &lossy),
              "a?b");  // an emoji has no GBK form
    EXPECT_TRUE(lossy);
    EXPECT_EQ(utf8ToCp936("a\xFF"
                          "b",
                          &lossy),
              "a?b");
    // Reuses the flag that an earlier call set, so a conversion without loss has to clear it.
    utf8ToCp936("plain", &lossy);
    EXPECT_FALSE(lossy);
    EXPECT_EQ(cp936ToUtf8("a\xFF"), "a\xEF\xBF\xBD");
    EXPECT_EQ(cp936ToUtf8("a\xB6"), "a\xEF\xBF\xBD");  // lead byte cut off at the end
}

TEST(CodePage, AtTrailByteDoesNotLeakIntoTheUtf8Text) {
    // 0x40 ("@") is a valid GBK trail byte; decoded, it is part of the character.
    const std::string decoded = cp936ToUtf8("\x81\x40");
    EXPECT_EQ(decoded.find('@'), std::string::npos);
    EXPECT_EQ(utf8ToCp936(decoded), "\x81\x40");
}

TEST(Container, EncodesHeaderAndText) {
    const auto bytes = encodeContainer("S91 0 0 1 1 1 1");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, header(8, 15) + "S91 0 0 1 1 1 1");
    EXPECT_EQ(decodeContainer(*bytes), "S91 0 0 1 1 1 1");
}

TEST(Container, CountsCodePageBytesAndRefusesOversizedText) {
    const auto bytes = encodeContainer("点");
    ASSERT_TRUE(bytes);
    // Four header bytes and two for the character, which takes three in UTF-8.
    EXPECT_EQ(bytes->size(), 6u);
    EXPECT_EQ(static_cast<unsigned char>((*bytes)[2]), 2u);
    EXPECT_TRUE(encodeContainer(std::string(kMaxContainerText, 'a')));
    EXPECT_FALSE(encodeContainer(std::string(kMaxContainerText + 1, 'a')));
    std::string chinese;
    // The limit applies to code-page bytes: 32,767 characters take 65,534 there though 98,301 in
    // UTF-8, and one more makes 65,536, which a 16-bit count cannot hold.
    for (int i = 0; i < 32767; ++i) chinese += "点";
    EXPECT_TRUE(encodeContainer(chinese));  // 65,534 bytes in the code page
    EXPECT_FALSE(encodeContainer(chinese + "点"));
}

TEST(Container, DecodingChecksTypeAndLength) {
    struct Row {
        const char* name;
        std::string bytes;
        std::optional<std::string> text;
        bool cutShort;
    };
    const Row rows[] = {
        {"empty", "", std::nullopt, false},
        {"short header", "\x08", std::nullopt, false},
        {"wrong type", header(9, 3) + "abc", std::nullopt, false},
        {"length beyond the bytes", header(8, 4) + "abc", "abc", true},
        {"header of a text alone", header(8, 4), "", true},
        {"extra bytes ignored", header(8, 3) + "abcdef", "abc", false},
        {"empty text", header(8, 0), "", false},
        {"largest count", header(8, 65535) + std::string(65535, 'x'), std::string(65535, 'x'), false},
    };
    for (const Row& row : rows) {
        // Starts as the opposite of the expected value, so a decoder that leaves the flag
        // untouched fails the row. Rows without text do not check it.
        bool cutShort = !row.cutShort;
        EXPECT_EQ(decodeContainer(row.bytes, &cutShort), row.text) << row.name;
        if (row.text) {
            EXPECT_EQ(cutShort, row.cutShort) << row.name;
        }
    }
}

TEST_F(TempFolder, ReadingNeverCreatesAFile) {
    const fs::path missing = folder_ / "missing.orv";
    const auto result = readDocumentFile(missing.string());
    EXPECT_FALSE(result.text);
    EXPECT_EQ(result.failure, ReadFailure::CannotOpen);
    EXPECT_FALSE(fs::exists(missing));
}

TEST_F(TempFolder, ReadsTheCountedTextOfAFile) {
    const fs::path path = folder_ / "doc.orv";
    // The stream is a temporary that closes at the end of the statement, so the bytes are in the
    // file before it is read.
    std::ofstream(path, std::ios::binary) << header(8, 3) << "S91"
                                          << "junk after";
    const auto result = readDocumentFile(path.string());
    EXPECT_EQ(result.text, "S91");
    EXPECT_FALSE(result.cutShort);
    std::ofstream(path, std::ios::binary) << header(8, 9) << "S91 0";
    const auto cut = readDocumentFile(path.string());
    EXPECT_EQ(cut.text, "S91 0");
    EXPECT_TRUE(cut.cutShort);
    std::ofstream(path, std::ios::binary) << header(2, 3) << "S91";
    EXPECT_EQ(readDocumentFile(path.string()).failure, ReadFailure::NotADocument);
}

TEST_F(TempFolder, ReplacingWritesExactlyTheNewBytes) {
    const fs::path path = folder_ / "doc.orv";
    // Longer than the new content, so a tail of the old file would show up.
    std::ofstream(path, std::ios::binary) << std::string(1000, 'o');
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    std::string error;
    ASSERT_TRUE(writeFileReplacing(path.string(), "new", &error)) << error;
    EXPECT_EQ(slurp(path), "new");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // No temporary file stays behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(TempFolder, AFailedWriteLeavesTheOldFileAndSaysWhy) {
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
    const fs::path path = folder_ / "doc.orv";
    std::ofstream(path, std::ios::binary) << "old document";
    // Without write permission the folder accepts neither a new file nor a rename, so the
    // replacement fails and the old content must remain.
    fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
    std::string error;
    EXPECT_FALSE(writeFileReplacing(path.string(), "new", &error));
    EXPECT_FALSE(error.empty());
    fs::permissions(folder_, fs::perms::owner_all);
    EXPECT_EQ(slurp(path), "old document");
}

TEST_F(TempFolder, AFailedRenameRemovesTheTemporaryFile) {
    const fs::path path = folder_ / "taken";
    // A folder that is not empty cannot be replaced by a file, so the failure comes at the rename;
    // the single entry counted below is the folder "taken" itself.
    fs::create_directories(path / "inside");
    std::string error;
    EXPECT_FALSE(writeFileReplacing(path.string(), "x", &error));
    EXPECT_TRUE(fs::is_directory(path / "inside"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(TempFolder, WritingIntoAMissingFolderFails) {
    std::string error;
    EXPECT_FALSE(writeFileReplacing((folder_ / "no" / "doc.orv").string(), "x", &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace document
