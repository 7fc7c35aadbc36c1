// Table-data text files: the exported bytes of each variant, the split of a file into tokens, the
// tag test, the counts, and reading files from disk within bounds.
#include "document/table_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>

#include "document/code_page.h"

namespace document {
namespace {

using Tokens = std::vector<std::string>;

// A grid of cell texts by (row, column), rows from 1.
struct Cells {
    std::map<std::pair<int32_t, int32_t>, std::string> texts;
    // The returned function keeps this pointer and hands out views into the map's strings, so the
    // Cells object must outlive both the function and the texts taken from it. A cell without an
    // entry reads as empty.
    TableCell cell() const {
        return [this](int32_t row, int32_t column) -> std::string_view {
            const auto found = texts.find({row, column});
            return found == texts.end() ? std::string_view() : std::string_view(found->second);
        };
    }
};

Cells twoPoints() {
    return Cells{{{{1, 1}, "1"}, {{1, 2}, "2"}, {{2, 1}, "3"}, {{2, 2}, "4"}}};
}

Cells twoSpacePoints() {
    return Cells{{{{1, 1}, "1"}, {{1, 2}, "2"}, {{1, 3}, "3"}, {{2, 1}, "4"}, {{2, 2}, "5"}, {{2, 3}, "6"}}};
}

// Runs the two export steps in order: the first lays out counts and cells as UTF-8 text, the
// second adds the closing line break and encodes in code page 936. To see what lands in a file, a
// test has to go through both.
std::string bytesOf(TableVariant variant, int32_t rows, int32_t columns, const Cells& cells) {
    return tableFileBytes(variant, tableFileText(variant, rows, columns, cells.cell()));
}

TEST(TableFileExport, TheThreeVariantsByteForByte) {
    EXPECT_EQ(bytesOf(TableVariant::Flat2D, 2, 1, twoPoints()), std::string("D2 2\r\n1 2\r\n3 4\r\n\r\n"));
    EXPECT_EQ(bytesOf(TableVariant::Strip25D, 2, 1, twoPoints()),
              std::string("\"D25 2\r\n1 2\r\n3 4\r\n\"\r\n"));
    EXPECT_EQ(bytesOf(TableVariant::Grid3D, 1, 2, twoSpacePoints()),
              std::string("\"D3\t1\t2\r\n1\t2\t3\r\n4\t5\t6\r\n\"\r\n"));
    EXPECT_EQ(bytesOf(TableVariant::Flat2D, 2, 1, twoPoints()).size(), 18u);
    EXPECT_EQ(bytesOf(TableVariant::Strip25D, 2, 1, twoPoints()).size(), 21u);
    EXPECT_EQ(bytesOf(TableVariant::Grid3D, 1, 2, twoSpacePoints()).size(), 26u);

    // A count of 0 writes the header and the closing line only; a negative count as it stands;
    // an empty cell leaves its separator; a row beyond the cells writes empty texts.
    EXPECT_EQ(bytesOf(TableVariant::Flat2D, 0, 1, {}), std::string("D2 0\r\n\r\n"));
    EXPECT_EQ(bytesOf(TableVariant::Grid3D, -2, 3, {}), std::string("\"D3\t-2\t3\r\n\"\r\n"));
    Cells gap{{{{1, 2}, "y"}}};
    EXPECT_EQ(bytesOf(TableVariant::Flat2D, 2, 1, gap), std::string("D2 2\r\n y\r\n \r\n\r\n"));
    // Texts leave the program in code page 936.
    Cells chinese{{{{1, 1}, "一"}, {{1, 2}, "2"}}};
    // The character takes three bytes in UTF-8 but two here. The blank after \xBB also ends the
    // hex escape, which would otherwise take in following hex digits.
    EXPECT_EQ(bytesOf(TableVariant::Flat2D, 1, 1, chinese), std::string("D2 1\r\n\xD2\xBB 2\r\n\r\n"));
}

TEST(TableFileImport, EachExportReadsBackOnlyInItsOwnVariant) {
    const std::array<TableVariant, 3> variants = {TableVariant::Flat2D, TableVariant::Strip25D,
                                                  TableVariant::Grid3D};
    for (TableVariant writer : variants) {
        const bool space = writer == TableVariant::Grid3D;
        const Cells cells = space ? twoSpacePoints() : twoPoints();
        const std::string text = cp936ToUtf8(bytesOf(writer, space ? 1 : 2, 2, cells));
        // Goes through all nine pairs of writer and reader. Just the three matching ones may give
        // a result; the others have to be refused because the first token carries a different tag.
        for (TableVariant reader : variants) {
            const auto contents = parseTableFile(text, reader);
            ASSERT_EQ(contents.has_value(), reader == writer)
                << static_cast<int>(writer) << " read as " << static_cast<int>(reader);
            if (!contents) continue;
            if (space) {
                EXPECT_EQ(contents->rows, 1);
                EXPECT_EQ(contents->columns, 2);
                // value() counts points and coordinates from 0 while the cells count from 1, hence
                // the added ones. A 3D point has three values, and a 1 x 2 grid has two points.
                for (int point = 0; point < 2; ++point)
                    for (int c = 0; c < 3; ++c)
                        EXPECT_EQ(contents->value(reader, point, c), cells.texts.at({point + 1, c + 1}));
            } else {
                EXPECT_EQ(contents->rows, 2);
                for (int point = 0; point < 2; ++point)
                    for (int c = 0; c < 2; ++c)
                        EXPECT_EQ(contents->value(reader, point, c), cells.texts.at({point + 1, c + 1}));
            }
        }
    }
}

TEST(TableFileImport, SplitKeepsEmptyTokensAndEndsEveryLineWithABlank) {
    struct Row {
        const char* name;
        const char* text;
        Tokens tokens;
    };
    // A token ends at a blank, and a line break counts as one blank whether it is CR LF, LF or CR.
    // So the empty line at the end of a flat export becomes one empty token, while the last break
    // adds nothing after it.
    const Row rows[] = {
        {"CR LF lines", "D2 1\r\n1 2\r\n\r\n", {"D2", "1", "1", "2", ""}},
        {"LF-only lines", "D2 1\n1 2\n", {"D2", "1", "1", "2"}},
        {"CR-only lines", "D2 1\r1 2\r\r", {"D2", "1", "1", "2", ""}},
        {"last line without a break", "D2 1\r\n1 2", {"D2", "1", "1", "2"}},
        {"two blanks", "D2  1", {"D2", "", "1"}},
        {"leading blank", " D2 1", {"", "D2", "1"}},
        {"TAB separates as a blank does", "D3\t1\t1\r\n1\t\t3", {"D3", "1", "1", "1", "", "3"}},
        {"blank inside a cell adds a token", "D2 1\r\n1 a b\r\n", {"D2", "1", "1", "a", "b"}},
        {"quoted file", "\"D25 1\r\n1 2\r\n\"\r\n", {"\"D25", "1", "1", "2", "\""}},
        {"multi-byte characters stay whole", "表 数据", {"表", "数据"}},
        {"empty file", "", {}},
    };
    for (const Row& row : rows) EXPECT_EQ(splitTableTokens(row.text), row.tokens) << row.name;

    // A 2D file whose second line begins with a blank shifts every later value by one place.
    const auto shifted = parseTableFile("D2 2\r\n 1 2\r\n3 4\r\n", TableVariant::Flat2D);
    ASSERT_TRUE(shifted);
    EXPECT_EQ(shifted->value(TableVariant::Flat2D, 0, 0), "");
    EXPECT_EQ(shifted->value(TableVariant::Flat2D, 0, 1), "1");
    EXPECT_EQ(shifted->value(TableVariant::Flat2D, 1, 0), "2");
    EXPECT_EQ(shifted->value(TableVariant::Flat2D, 1, 1), "3");
    EXPECT_EQ(shifted->value(TableVariant::Flat2D, 5, 1), "");  // not supplied: empty
}

TEST(TableFileImport, TagIsTheEndOfTokenOneAndCountsRoundHalvesToEven) {
    struct TagRow {
        const char* token;
        TableVariant variant;
        bool accepted;
    };
    // Whatever stands before the tag is ignored, which lets the opening quote through, but letter
    // case and the end of the token count. That is why "D25 doesn't pass as a 2D file although it
    // contains D2.
    const TagRow tags[] = {
        {"D2", TableVariant::Flat2D, true},      {"xD2", TableVariant::Flat2D, true},
        {"表D2", TableVariant::Flat2D, true},    {"d2", TableVariant::Flat2D, false},
        {"D2x", TableVariant::Flat2D, false},    {"D", TableVariant::Flat2D, false},
        {"\"D25", TableVariant::Strip25D, true}, {"D2", TableVariant::Strip25D, false},
        {"\"D25", TableVariant::Flat2D, false},  {"\"D3", TableVariant::Grid3D, true},
        {"\"D3", TableVariant::Strip25D, false}, {"", TableVariant::Grid3D, false},
    };
    for (const TagRow& row : tags)
        EXPECT_EQ(endsWithTableTag(row.token, row.variant), row.accepted) << row.token;

    struct CountRow {
        const char* token;
        int32_t count;
    };
    // A count comes from the leading number, rounded to the nearest whole with ties to even; text
    // without a number gives 0. Negative counts come through unchanged, so code that uses them as
    // a size has to allow for that.
    const CountRow counts[] = {{"2.5", 2}, {"3.5", 4}, {"7abc", 7}, {"abc", 0}, {"-3", -3}, {"", 0}};
    for (const CountRow& row : counts) {
        const auto contents =
            parseTableFile(std::string("D3 ") + row.token + " " + row.token, TableVariant::Grid3D);
        ASSERT_TRUE(contents) << row.token;
        EXPECT_EQ(contents->rows, row.count) << row.token;
        EXPECT_EQ(contents->columns, row.count) << row.token;
    }
}

TEST(TableFileImport, KeepsTokensUpToTheLargestTableAndIgnoresTheRest) {
    // The largest 3D export reads back whole.
    Cells none;
    // 201 x 201 points of three empty cells give 121203 tokens; the three of the header and the
    // closing quote bring it to 121207. With a lower limit the largest export would lose its end.
    const std::string largest = tableFileText(TableVariant::Grid3D, 201, 201, none.cell());
    const std::string bytes = tableFileBytes(TableVariant::Grid3D, largest);
    const Tokens tokens = splitTableTokens(cp936ToUtf8(bytes));
    EXPECT_EQ(tokens.size(), kMaxTableTokens);
    EXPECT_EQ(tokens.back(), "\"");

    std::string many = "D2 1";
    // With the header this makes 200002 tokens; the surplus is dropped without an error.
    for (int i = 0; i < 200000; ++i) many += " v";
    EXPECT_EQ(splitTableTokens(many).size(), kMaxTableTokens);
    EXPECT_EQ(splitTableTokens("a b c d", 2), (Tokens{"a", "b"}));
}

class TableFileOnDisk : public testing::Test {
protected:
    void SetUp() override {
        // Process number and test name keep tests that run at the same time out of each other's
        // folder. Clearing it first removes what an interrupted run with the same number may have
        // left.
        folder = std::filesystem::temp_directory_path() /
                 ("orvanta-table-" + std::to_string(::getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string path(const char* name) const { return (folder / name).string(); }

    std::filesystem::path folder;
};

TEST_F(TableFileOnDisk, WritesCodePageBytesAndReadsThemBack) {
    std::string error;
    const std::string text = "D2 1\r\n一 2\r\n";
    ASSERT_TRUE(writeTableFile(path("t.txt"), TableVariant::Flat2D, text, &error)) << error;
    std::ifstream in(path("t.txt"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(bytes, std::string("D2 1\r\n\xD2\xBB 2\r\n\r\n"));
    const TableFileRead read = readTableFile(path("t.txt"));
    EXPECT_EQ(read.failure, TableFileRead::Failure::None);
    // Reading turns the bytes back into UTF-8 but keeps the closing break that writing added.
    EXPECT_EQ(read.text, text + "\r\n");

    // A folder in the way of the file: the write fails with a reason.
    std::filesystem::create_directories(folder / "taken");
    EXPECT_FALSE(writeTableFile(path("taken"), TableVariant::Flat2D, text, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(writeTableFile(path("missing/t.txt"), TableVariant::Flat2D, text, &error));
}

TEST_F(TableFileOnDisk, RefusesWhatIsNoRegularFileOrTooLargeWithoutBlocking) {
    EXPECT_EQ(readTableFile(path("missing.txt")).failure, TableFileRead::Failure::CannotOpen);
    EXPECT_EQ(readTableFile(folder.string()).failure, TableFileRead::Failure::CannotOpen);
    // Opening a pipe for reading normally waits for a writer, so a reader that did this plainly
    // would hang the test instead of failing it. /dev/zero, further down, never ends and has to be
    // refused as well, not read up to the size limit.
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    EXPECT_EQ(readTableFile(path("pipe")).failure, TableFileRead::Failure::CannotOpen);  // no writer: no wait
    EXPECT_EQ(readTableFile("/dev/zero").failure, TableFileRead::Failure::CannotOpen);

    {
        std::ofstream big(path("big.txt"), std::ios::binary);
        big << "D2 1\r\n";
    }
    // Grows the file to one byte over the limit without writing out the content. The stream above
    // is closed by then, so its text is already in the file.
    std::filesystem::resize_file(path("big.txt"), kMaxTableFileBytes + 1);
    EXPECT_EQ(readTableFile(path("big.txt")).failure, TableFileRead::Failure::TooLarge);
    {
        // At the limit: blanks after the header, which the split stops reading at the token limit.
        std::ofstream limit(path("big.txt"), std::ios::binary | std::ios::trunc);
        // The header with its break is 6 bytes, so the file has exactly kMaxTableFileBytes, the
        // largest size still read.
        limit << "D2 1\r\n" << std::string(kMaxTableFileBytes - 6, ' ');
    }
    const TableFileRead atLimit = readTableFile(path("big.txt"));
    EXPECT_EQ(atLimit.failure, TableFileRead::Failure::None);
    EXPECT_TRUE(parseTableFile(atLimit.text, TableVariant::Flat2D));
}

}  // namespace
}  // namespace document
