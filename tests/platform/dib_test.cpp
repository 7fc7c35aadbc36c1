// The BMP reader of the AVI export: its three parts, the sizes it checks against the file, the
// messages of a refused file and what such a refusal keeps.
#include "platform/dib.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/messages.h"

namespace {

namespace fs = std::filesystem;
using platform::cDIB;

// Both helpers write the low byte first, as the BMP format does, independent of the machine's byte
// order.
void put16(std::string& out, uint32_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}
void put32(std::string& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// Describes a test bitmap. The defaults make a valid 3 x 2 picture of 24 bits, and each test
// changes only the fields it is about. The value -1 means "work it out", which leaves 0 free to be
// written as a real, possibly invalid, value.
struct BmpSpec {
    int32_t width = 3;
    int32_t height = 2;
    uint16_t bitCount = 24;
    uint32_t colours = 0;    // colour-table entries
    int64_t sizeImage = -1;  // -1: the true size
    int64_t bitOffset = -1;  // -1: right after the colour table
    uint8_t fill = 0;        // first pixel byte; the others count up from it
};

// Rows are padded to whole groups of 32 bits. For 3 pixels of 24 bits: 72 + 31 = 103, 103 / 32 =
// 3, times 4 gives 12 bytes.
uint32_t rowBytes(const BmpSpec& s) {
    return (static_cast<uint32_t>(s.width) * s.bitCount + 31) / 32 * 4;
}

std::string bmp(const BmpSpec& s) {
    // A negative height means rows stored from the top down; the amount of pixel data depends only
    // on its absolute value.
    const uint32_t pixels = rowBytes(s) * static_cast<uint32_t>(std::abs(s.height));
    // 54 is the 14-byte file header plus the 40-byte info header, and each colour takes 4 more.
    // With 256 colours the pixels start at 1078.
    const uint32_t offset = s.bitOffset >= 0 ? static_cast<uint32_t>(s.bitOffset) : 54 + 4 * s.colours;
    std::string out = "BM";
    put32(out, offset + pixels);
    put32(out, 0);
    put32(out, offset);
    put32(out, 40);
    put32(out, static_cast<uint32_t>(s.width));
    put32(out, static_cast<uint32_t>(s.height));
    put16(out, 1);
    put16(out, s.bitCount);
    put32(out, 0);
    put32(out, s.sizeImage >= 0 ? static_cast<uint32_t>(s.sizeImage) : pixels);
    put32(out, 2835);
    put32(out, 2835);
    put32(out, s.colours);
    put32(out, 0);
    // A grey ramp: entry i has i in blue, green and red, so a byte of the table tells which entry
    // it came from.
    for (uint32_t i = 0; i < s.colours; ++i) put32(out, i * 0x010101);
    // Pads up to a larger offset, but also cuts the headers when the requested offset lies inside
    // them, as with 40. The pixels then begin right there.
    out.resize(offset, '\0');
    for (uint32_t i = 0; i < pixels; ++i) out.push_back(static_cast<char>(s.fill + i));
    return out;
}

// Overwrites four bytes in place, so the file keeps its length while a header field contradicts
// it. Offset 10 is the pixel offset and 34 the image size.
std::string withField(std::string bytes, size_t at, uint32_t value) {
    std::string field;
    put32(field, value);
    bytes.replace(at, 4, field);
    return bytes;
}

// Gives each test a folder of its own and a recorder that collects the messages the reader would
// show, so both wording and number can be checked.
class DibTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ =
            fs::temp_directory_path() / ("orvanta-dib-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // An existing file of the same name is replaced, and the file is closed before its path is
    // returned.
    std::string file(const std::string& name, const std::string& bytes) {
        const fs::path path = folder_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    fs::path folder_;
    platform::ScopedMessageRecorder messages_;
};

TEST_F(DibTest, ReadsTheThreePartsOf24And8BitFiles) {
    cDIB dib;
    ASSERT_TRUE(dib.CreateFromFile(file("a.bmp", bmp({.width = 3, .height = 2, .fill = 7}))));
    // 19778 is 0x4D42, the letters "BM" read as a 16-bit number with the low byte first.
    EXPECT_EQ(dib.FileType(), 19778);
    EXPECT_EQ(dib.BitOffset(), 54);
    // Despite its name this is the size of the whole file, headers and pixels: 78 bytes.
    EXPECT_EQ(dib.SizeFileHeader(), 54 + 24);
    EXPECT_EQ(dib.SizeInfoHeader(), 40);
    EXPECT_EQ(dib.Width(), 3);
    EXPECT_EQ(dib.Height(), 2);
    EXPECT_EQ(dib.Planes(), 1);
    EXPECT_EQ(dib.BitCount(), 24);
    EXPECT_EQ(dib.SizeImage(), 24);  // rows of 9 bytes padded to 12
    EXPECT_EQ(dib.XPPM(), 2835);
    // The info part is the header together with the colour table: 40 bytes without colours, 40 + 4
    // x 256 = 1064 in the second file.
    EXPECT_EQ(dib.SizeBitmapInfo(), 40);
    EXPECT_EQ(dib.PointerToBits()[0], 7);
    EXPECT_EQ(dib.PointerToBits()[23], 7 + 23);
    EXPECT_EQ(dib.PointerToBitmapInfo()[0], 40);

    // The same object again: an 8-bit file with 256 colours replaces every part.
    ASSERT_TRUE(
        dib.CreateFromFile(file("b.bmp", bmp({.width = 5, .height = -3, .bitCount = 8, .colours = 256}))));
    EXPECT_EQ(dib.BitOffset(), 1078);
    EXPECT_EQ(dib.SizeBitmapInfo(), 1064);
    EXPECT_EQ(dib.ClrUsed(), 256);
    // The sign is kept, so the caller can still tell that the rows run from the top down.
    EXPECT_EQ(dib.Height(), -3);
    // Five pixels of 8 bits are padded to 8 bytes, and three rows make 24.
    EXPECT_EQ(dib.SizeImage(), 24);
    EXPECT_EQ(dib.bits().size(), 24u);
    EXPECT_EQ(dib.PointerToBitmapInfo()[40 + 4 * 255], 255);  // last colour's blue
    EXPECT_TRUE(messages_.messages().empty());
}

TEST_F(DibTest, RefusedFilesSayWhyAndKeepTheEarlierPicture) {
    cDIB dib;
    // The good picture starts with pixel byte 50 and the refused ones with 0 by default, so pixels
    // taken from a refused file would show.
    ASSERT_TRUE(dib.CreateFromFile(file("good.bmp", bmp({.fill = 50}))));
    std::string big = bmp({});
    const std::string notBm = "This is text, not a picture: it only has the right name.";
    struct Row {
        const char* what;
        std::string bytes;
    };
    // Each row breaks one rule. A size of 25 ends at byte 79 of a 78-byte file. The size
    // 0xFFFFFFF0 plus the offset 54 would wrap to 38 in 32 bits and look harmless, so the sum has
    // to be made wider. Without a size, a width or bit count of zero leaves nothing to compute it
    // from.
    const Row rows[] = {
        {"a text file", notBm},
        {"shorter than the file header", "BM\x10"},
        {"shorter than both headers", bmp({}).substr(0, 53)},
        {"pixels inside the headers", bmp({.bitOffset = 40})},
        {"pixels past the end", bmp({.sizeImage = 25})},
        {"offset past the end", withField(bmp({}), 10, 4000)},
        {"size past the end", withField(bmp({}), 34, 0xFFFFFFF0u)},
        {"no size and no width", bmp({.width = 0, .sizeImage = 0})},
        {"no size and no bit count", bmp({.bitCount = 0, .sizeImage = 0})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Makes the count below mean exactly one message for each refused file.
        messages_.clear();
        const std::string path = file("bad.bmp", row.bytes);
        EXPECT_FALSE(dib.CreateFromFile(path));
        ASSERT_EQ(messages_.messages().size(), 1u);
        EXPECT_EQ(messages_.messages()[0].text, "不是支持的位图文件格式：\r\n" + path);
        EXPECT_EQ(messages_.messages()[0].title, "Orvanta");
        EXPECT_EQ(messages_.messages()[0].icon, platform::MessageIcon::Information);
        // The picture read before is still there.
        EXPECT_EQ(dib.SizeImage(), 24);
        EXPECT_EQ(dib.Width(), 3);
        ASSERT_EQ(dib.bits().size(), 24u);
        EXPECT_EQ(dib.PointerToBits()[0], 50);
        EXPECT_EQ(dib.SizeBitmapInfo(), 40);
    }
    // A refused file of 14 bytes or more leaves its file header in the file-header fields.
    EXPECT_FALSE(dib.CreateFromFile(file("text.bmp", notBm)));
    // The file type now comes from the refused text while the pixels are still those of the
    // earlier picture. After a refusal the file-header fields therefore do not describe the
    // picture held.
    EXPECT_EQ(dib.FileType(), 'T' | ('h' << 8));
    EXPECT_EQ(dib.PointerToBits()[0], 50);

    messages_.clear();
    const std::string missing = (folder_ / "Graph.bmp").string();
    EXPECT_FALSE(dib.CreateFromFile(missing));
    ASSERT_EQ(messages_.messages().size(), 1u);
    EXPECT_EQ(messages_.messages()[0].text, "文件不存在：\r\n" + missing);
    // A missing file is shown as an error, while a file that exists but cannot be used is shown as
    // information.
    EXPECT_EQ(messages_.messages()[0].icon, platform::MessageIcon::Error);

    messages_.clear();
    EXPECT_FALSE(dib.CreateFromFile(folder_.string()));  // a folder: open works, reading does not
    ASSERT_EQ(messages_.messages().size(), 1u);
    EXPECT_EQ(messages_.messages()[0].text,
              "无法读取文件：\r\n" + folder_.string() + "\r\n这是一个文件夹，不是文件");
    EXPECT_EQ(messages_.messages()[0].icon, platform::MessageIcon::Information);
    EXPECT_EQ(dib.PointerToBits()[0], 50);
}

TEST_F(DibTest, AFileOfAPrivateFolderIsNamedAsTheUserKnowsIt) {
    // Every refusal names the shown name and never the path the file really has.
    cDIB dib;
    const std::string missing = (folder_ / "Graph7.bmp").string();
    const std::string text = file("Graph8.bmp", "not a bitmap at all");
    // One path for each kind of refusal: not there, not a bitmap, and a folder that cannot be
    // read.
    for (const std::string& path : {missing, text, folder_.string()}) {
        messages_.clear();
        EXPECT_FALSE(dib.CreateFromFile(path, "动画帧 7"));
        ASSERT_EQ(messages_.messages().size(), 1u);
        const std::string& shown = messages_.messages()[0].text;
        EXPECT_NE(shown.find("\r\n动画帧 7"), std::string::npos) << shown;
        // Looking for the folder alone is enough, as all three paths contain it.
        EXPECT_EQ(shown.find(folder_.string()), std::string::npos) << shown;
    }
}

TEST_F(DibTest, ANoSizeHeaderGetsTheSizeOfItsRows) {
    struct Row {
        int32_t width, height;
        uint16_t bitCount;
        int32_t size;
    };
    // The expected sizes follow the row padding: 33 pixels of 1 bit need two groups of 32 bits, so
    // 8 bytes, and 3 pixels of 16 bits are 6 bytes padded to 8, times 3 rows gives 24.
    const Row rows[] = {{3, 2, 24, 24}, {5, -3, 8, 24}, {1, 1, 1, 4},
                        {33, 1, 1, 8},  {2, 2, 32, 16}, {3, 3, 16, 24}};
    for (const Row& row : rows) {
        cDIB dib;
        // Up to 8 bits a pixel is an index into a table of 2 to the power of the bit count, so 2
        // entries for 1 bit and 256 for 8. Deeper pixels hold the colour themselves.
        const uint32_t colours = row.bitCount <= 8 ? (1u << row.bitCount) : 0;
        ASSERT_TRUE(dib.CreateFromFile(file("n.bmp", bmp({.width = row.width,
                                                          .height = row.height,
                                                          .bitCount = row.bitCount,
                                                          .colours = colours,
                                                          .sizeImage = 0}))))
            << row.width << "x" << row.height << "x" << row.bitCount;
        EXPECT_EQ(dib.SizeImage(), row.size);
        EXPECT_EQ(dib.bits().size(), static_cast<size_t>(row.size));
    }
}

TEST_F(DibTest, PackedBitmapsAndWritingAWholeFile) {
    const std::string source = bmp({.width = 2, .height = 2, .bitCount = 32, .fill = 9});
    // A packed bitmap is a BMP file without its 14-byte file header.
    std::vector<uint8_t> packed(source.begin() + 14, source.end());
    cDIB dib;
    ASSERT_TRUE(dib.CreateFromPackedDIBPointer(packed));
    // The packed data holds no file header, so the type, offset and file size checked here had to
    // be made up by the reader.
    EXPECT_EQ(dib.FileType(), 19778);
    EXPECT_EQ(dib.BitOffset(), 54);
    EXPECT_EQ(dib.SizeFileHeader(), 16 + 54);
    EXPECT_EQ(dib.SizeBitmapInfo(), 40);
    EXPECT_EQ(dib.PointerToBits()[0], 9);

    // Written over a longer file, the file holds exactly the bitmap and reads back the same.
    const std::string path = file("out.bmp", std::string(500, 'x'));
    ASSERT_TRUE(dib.WriteToFile(path));
    EXPECT_EQ(fs::file_size(path), 70u);
    std::ifstream in(path, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, source);
    EXPECT_FALSE(dib.WriteToFile((folder_ / "no-such-folder" / "x.bmp").string()));

    // Refused: fewer than 16 bits, no pixel size, pixels past the end, too few header bytes.
    cDIB other;
    const std::string lowFile = bmp({.bitCount = 8});
    std::vector<uint8_t> low(lowFile.begin() + 14, lowFile.end());
    EXPECT_FALSE(other.CreateFromPackedDIBPointer(low));
    // A refused packed bitmap can leave its header values in the object, so only the return value
    // tells whether a picture was loaded.
    EXPECT_EQ(other.BitCount(), 8);  // the header stays read
    // One byte short of what the header promises: 55 instead of 40 + 16.
    std::vector<uint8_t> cut(packed.begin(), packed.end() - 1);
    EXPECT_FALSE(other.CreateFromPackedDIBPointer(cut));
    // One byte less than the 40-byte info header.
    EXPECT_FALSE(other.CreateFromPackedDIBPointer(std::span<const uint8_t>(packed.data(), 39)));
    // This object never accepted a bitmap, so its info part is still empty after three refusals.
    EXPECT_EQ(other.SizeBitmapInfo(), 0);
}

TEST_F(DibTest, MutatedFilesAreReadWithinTheFileOrRefused) {
    const std::string valid = bmp({.width = 7, .height = 5, .bitCount = 8, .colours = 16, .fill = 1});
    // The seed is fixed and the standard defines the sequence of this generator, so a failing
    // round comes back on the next run.
    std::mt19937 random(20261214);
    const std::string path = (folder_ / "m.bmp").string();
    for (int round = 0; round < 500; ++round) {
        std::string bytes = valid;
        const int edits = 1 + static_cast<int>(random() % 6);
        for (int e = 0; e < edits; ++e) {
            // The first 70 bytes are the 54 of the headers and 16 of the colour table.
            const size_t at = random() % 70;  // mostly the headers, where the sizes are
            switch (random() % 4) {
                // An earlier edit may have shortened the file below the chosen position, so the
                // index is folded back into what is left.
                case 0: bytes[at % bytes.size()] = static_cast<char>(random()); break;
                case 1: bytes[at % bytes.size()] = '\xFF'; break;
                case 2: bytes[at % bytes.size()] = '\0'; break;
                // The new length lies between 0 and the current one, so the file can only shrink.
                default: bytes.resize(random() % (bytes.size() + 1)); break;
            }
            // An empty file must end the edits, since the next one would take a remainder by zero.
            if (bytes.empty()) break;
        }
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        cDIB dib;
        // A refusal is a valid outcome; only files that were accepted have to meet the limits
        // below.
        if (dib.CreateFromFile(path)) {
            ASSERT_GE(dib.BitOffset(), 54);
            // Going through unsigned 32-bit values keeps a field with its top bit set from
            // counting as negative, and adding in 64 bits keeps the sum from wrapping.
            ASSERT_LE(static_cast<uint64_t>(static_cast<uint32_t>(dib.BitOffset())) +
                          static_cast<uint32_t>(dib.SizeImage()),
                      bytes.size());
            ASSERT_EQ(dib.bits().size(), static_cast<uint32_t>(dib.SizeImage()));
            // Everything between the 14-byte file header and the pixels counts as the info part,
            // whatever the damaged colour count says.
            ASSERT_EQ(dib.SizeBitmapInfo(), dib.BitOffset() - 14);
        }
    }
}

}  // namespace
