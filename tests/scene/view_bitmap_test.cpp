// The view as a BMP file: exact bytes, padding, replacing writes and failures.
#include "scene/view_bitmap.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/gl_recorder.h"
#include "platform/messages.h"

namespace {

// Assembles a little-endian value. The uint8_t casts stop bytes of 128 and more from being
// sign-extended, and the top byte is widened first so that its shift cannot reach an int's sign
// bit. The caller ensures that at + 3 is inside the string.
uint32_t read32(const std::string& b, size_t at) {
    return uint8_t(b[at]) | uint8_t(b[at + 1]) << 8 | uint8_t(b[at + 2]) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}

// A file that cannot be opened looks the same as an empty one, so callers check the size before
// indexing.
std::string readFile(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

// A framebuffer whose pixel (x, y) is red x, green y, blue 200.
std::vector<uint8_t> gradient(int w, int h) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) rgba.insert(rgba.end(), {uint8_t(x), uint8_t(y), 200, 255});
    return rgba;
}

TEST(ViewBitmap, HeadersAndSizes) {
    struct Row {
        int width, rows;
        uint32_t stride;
    };
    // Rows are padded to a multiple of 4 bytes: 100 pixels take 300 and need none, 101 take 303
    // and grow to 304, 1 takes 3 and grows to 4.
    for (Row row : {Row{100, 50, 300}, Row{101, 3, 304}, Row{1, 1, 4}}) {
        const std::string bytes =
            bmpFileBytes(row.width, row.rows, std::vector<uint8_t>(row.stride * row.rows));
        ASSERT_EQ(bytes.size(), 54 + row.stride * row.rows) << row.width;
        EXPECT_EQ(bytes.substr(0, 2), "BM");
        EXPECT_EQ(read32(bytes, 2), bytes.size());
        // The pixels start after the 14-byte file header and the 40-byte info header.
        EXPECT_EQ(read32(bytes, 10), 54u);
        EXPECT_EQ(read32(bytes, 14), 40u);
        EXPECT_EQ(read32(bytes, 18), uint32_t(row.width));
        // A positive height means that the bottom row is stored first, the order in which OpenGL
        // returns rows, so none are flipped.
        EXPECT_EQ(read32(bytes, 22), uint32_t(row.rows));
        EXPECT_EQ(uint8_t(bytes[26]) | uint8_t(bytes[27]) << 8, 1);
        EXPECT_EQ(uint8_t(bytes[28]), 24);
        EXPECT_EQ(read32(bytes, 30), 0u);
        EXPECT_EQ(read32(bytes, 34), row.stride * row.rows);
        for (size_t at = 38; at < 54; ++at) EXPECT_EQ(bytes[at], 0);
    }
    EXPECT_EQ(bmpFileBytes(100, 50, std::vector<uint8_t>(15000)).size(), 15054u);
}

TEST(ViewBitmap, SavesTheReadPixelsBlueGreenRedWithPadding) {
    gl::GlRecorder recorder;
    gl::ScopedBackend use(&recorder);
    recorder.setFramebuffer(5, 3, gradient(5, 3));
    QTemporaryDir folder;
    const std::string path = folder.filePath("view.bmp").toStdString();
    // The width argument is one less than the columns saved: 4 reads 5 pixels per row, while the
    // row count 3 is used as given.
    ASSERT_TRUE(SaveViewAsBmp(path, 4, 3));
    const std::string bytes = readFile(path);
    // Five pixels take 15 bytes, padded to 16; four would give only 12, so the size also proves
    // the extra column.
    ASSERT_EQ(bytes.size(), 54u + 3 * 16);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            const size_t at = 54 + y * 16 + x * 3;
            EXPECT_EQ(uint8_t(bytes[at]), 200) << x << "," << y;    // blue
            EXPECT_EQ(uint8_t(bytes[at + 1]), y) << x << "," << y;  // green
            EXPECT_EQ(uint8_t(bytes[at + 2]), x) << x << "," << y;  // red
        }
        EXPECT_EQ(bytes[54 + y * 16 + 15], 0) << "padding";
    }
    const auto reads = recorder.callsTo(gl::Entry::ReadPixels);
    ASSERT_EQ(reads.size(), 1u);
    // The pixels are read as red, green, blue, so the order found in the file comes from a swap
    // after the read.
    EXPECT_EQ(reads[0].args, (std::vector<double>{0, 0, 5, 3, GL_RGB, GL_UNSIGNED_BYTE}));

    // Saving again replaces the file with exactly the new picture.
    recorder.setFramebuffer(2, 1, gradient(2, 1));
    ASSERT_TRUE(SaveViewAsBmp(path, 1, 1));
    // Two pixels take 6 bytes, padded to 8. The 62 bytes are fewer than the earlier 102, so
    // leftovers of the old picture would show.
    EXPECT_EQ(readFile(path).size(), 54u + 8);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"view.bmp"}) << "no temporary left";
}

TEST(ViewBitmap, FailuresAreReportedAndKeepTheOldFile) {
    gl::GlRecorder recorder;
    gl::ScopedBackend use(&recorder);
    platform::ScopedMessageRecorder messages;
    QTemporaryDir folder;
    const std::string missingFolder = folder.filePath("no/such/folder/view.bmp").toStdString();
    EXPECT_FALSE(SaveViewAsBmp(missingFolder, 9, 9));
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].title, "错误");

    // A target that cannot be replaced (a folder) stays as it is.
    const QString blocked = folder.filePath("blocked.bmp");
    ASSERT_TRUE(QDir().mkdir(blocked));
    EXPECT_FALSE(SaveViewAsBmp(blocked.toStdString(), 9, 9));
    EXPECT_TRUE(QDir(blocked).exists());
    // Sizes that cannot be a picture are refused before anything is read.
    EXPECT_FALSE(SaveViewAsBmp(folder.filePath("a.bmp").toStdString(), -1, 10));
    EXPECT_FALSE(SaveViewAsBmp(folder.filePath("b.bmp").toStdString(), 10, -1));
    // One more column than 2147483647 no longer fits an int, so the size has to be refused before
    // such arithmetic is relied on.
    EXPECT_FALSE(SaveViewAsBmp(folder.filePath("c.bmp").toStdString(), 2147483647, 2147483647));
    EXPECT_EQ(messages.messages().size(), 5u);
    // The two reads belong to the missing folder and the blocked target, whose failures show only
    // once the file is written.
    EXPECT_EQ(recorder.count(gl::Entry::ReadPixels), 2u) << "the refused sizes read nothing";
}

}  // namespace
