// The AVI writer, read back by a RIFF parser of the test's own: chunk layout, counts, rate, the
// stream format, the frame bytes in order, the index; failures leave nothing behind.
#include "platform/avi_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/replacing_file.h"
#include "support/riff_reader.h"

namespace {

namespace fs = std::filesystem;

using testing_support::Chunk;
using testing_support::parseChunks;
using testing_support::slurp;
using testing_support::u16;
using testing_support::u32;

// Each test works in a folder of its own, named after the process and the test, so parallel runs
// cannot disturb each other and fileCount() sees only what this test wrote.
class AviWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ =
            fs::temp_directory_path() / ("orvanta-avi-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an aborted run with the same process number would otherwise add to the
        // file count.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    size_t fileCount() const {
        // The empty braces make the end iterator. Every entry counts, so a temporary file that was
        // not cleaned up shows as well.
        return static_cast<size_t>(std::distance(fs::directory_iterator(folder_), {}));
    }
    fs::path folder_;
};

TEST_F(AviWriterTest, AReaderFindsEveryChunkCountAndFrame) {
    for (uint32_t frameBytes : {12u, 13u}) {  // an odd size is padded
        SCOPED_TRACE(frameBytes);
        std::vector<uint8_t> info(41);  // an odd format is padded too
        // Bytes 100 to 140, all different, so a lost or shifted byte in the stored format is
        // noticed.
        for (size_t i = 0; i < info.size(); ++i) info[i] = static_cast<uint8_t>(100 + i);
        std::map<uint32_t, std::vector<uint8_t>> frames;
        for (uint32_t frame : {1u, 3u})
            frames[frame] = std::vector<uint8_t>(frameBytes, static_cast<uint8_t>(frame));
        // The order repeats frame 3 and does not ascend, so the writer has to ask for frames by
        // position in the video and may not reorder or merge them.
        const std::vector<uint32_t> order = {3, 1, 3};

        platform::AviVideoFormat format{
            .width = 4, .height = 1, .rate = 7, .frameBytes = frameBytes, .bitmapInfo = info};
        const fs::path path = folder_ / "video.avi";
        std::string error;
        ASSERT_TRUE(platform::writeAvi(
            path.string(), format, 3,
            [&](uint32_t i) -> std::optional<std::span<const uint8_t>> {
                // The span points into the map, which outlives the call. at() throws if the writer
                // asks for a position beyond the three.
                return std::span<const uint8_t>(frames.at(order.at(i)));
            },
            &error))
            << error;
        const std::string file = slurp(path);
        // The size worked out beforehand must match the file byte for byte, padding included, as
        // the 4 GB limit is judged by it.
        EXPECT_EQ(platform::aviFileSize(format, 3), file.size());
        ASSERT_EQ(file.substr(0, 4), "RIFF");
        ASSERT_EQ(file.substr(8, 4), "AVI ");
        // The RIFF size field leaves out its own four bytes and the four of the tag, hence the 8.
        EXPECT_EQ(u32(file, 4) + 8, file.size());
        std::vector<Chunk> chunks;
        // Parsing starts at 12, behind the tag, the size and the "AVI " form type.
        parseChunks(file, 12, file.size(), "", chunks);
        std::vector<std::string> paths;
        for (const Chunk& c : chunks) paths.push_back(c.path);
        // The paths are compared in file order, which fixes the nesting as well as the sequence:
        // headers, then frames, then index.
        EXPECT_EQ(paths, (std::vector<std::string>{"hdrl", "hdrl/avih", "hdrl/strl", "hdrl/strl/strh",
                                                   "hdrl/strl/strf", "movi", "movi/00db", "movi/00db",
                                                   "movi/00db", "idx1"}));
        auto find = [&](const std::string& p) -> const Chunk& {
            for (const Chunk& c : chunks)
                if (c.path == p) return c;
            // The lambda returns a reference, so a missing chunk throws and fails the test instead
            // of returning nothing.
            throw std::runtime_error(p);
        };
        const std::string& avih = find("hdrl/avih").data;
        ASSERT_EQ(avih.size(), 56u);
        // 1000000 / 7 is 142857.14, and the fraction is cut off.
        EXPECT_EQ(u32(avih, 0), 142857u);  // microseconds per frame at 7 per second
        EXPECT_EQ(u32(avih, 12), 0x10u);   // has an index
        EXPECT_EQ(u32(avih, 16), 3u);      // frames
        EXPECT_EQ(u32(avih, 24), 1u);      // streams
        EXPECT_EQ(u32(avih, 28), frameBytes);
        EXPECT_EQ(u32(avih, 32), 4u);
        EXPECT_EQ(u32(avih, 36), 1u);

        const std::string& strh = find("hdrl/strl/strh").data;
        ASSERT_EQ(strh.size(), 56u);
        EXPECT_EQ(strh.substr(0, 4), "vids");
        EXPECT_EQ(u32(strh, 4), 0u);   // handler
        EXPECT_EQ(u32(strh, 20), 1u);  // scale
        // The frame rate is rate divided by scale, here 7 / 1, so it is exact where the rounded
        // microseconds above are not.
        EXPECT_EQ(u32(strh, 24), 7u);  // rate
        EXPECT_EQ(u32(strh, 32), 3u);  // length
        EXPECT_EQ(u32(strh, 36), frameBytes);
        // The last four 16-bit values are the frame rectangle: left 0, top 0, right 4, bottom 1.
        EXPECT_EQ(u16(strh, 48), 0u);
        EXPECT_EQ(u16(strh, 50), 0u);
        EXPECT_EQ(u16(strh, 52), 4u);
        EXPECT_EQ(u16(strh, 54), 1u);
        // The chunk states 41 bytes; the padding byte behind it belongs to neither the size nor
        // the data.
        EXPECT_EQ(find("hdrl/strl/strf").data, std::string(info.begin(), info.end()));

        // The frames in the chosen order, and an index pointing at each from the "movi" code.
        const size_t movi = find("movi").offset + 8;
        const std::string& idx1 = find("idx1").data;
        // Three entries of 16 bytes: code, flags, offset and size.
        ASSERT_EQ(idx1.size(), 48u);
        size_t k = 0;
        for (const Chunk& c : chunks) {
            if (c.path != "movi/00db") continue;
            EXPECT_EQ(c.data, std::string(frameBytes, static_cast<char>(order[k])));
            EXPECT_EQ(idx1.substr(16 * k, 4), "00db");
            // The flag marks a key frame: each frame is stored whole and can be shown without the
            // one before.
            EXPECT_EQ(u32(idx1, 16 * k + 4), 0x10u);
            EXPECT_EQ(movi + u32(idx1, 16 * k + 8), c.offset);
            // The size is the one without padding, 13 and not 14 for the odd frames.
            EXPECT_EQ(u32(idx1, 16 * k + 12), frameBytes);
            ++k;
        }
        // Without this count a file with too few frame chunks would pass the loop unnoticed.
        EXPECT_EQ(k, 3u);
    }
}

TEST_F(AviWriterTest, FailuresLeaveNoVideoAndTheOldFileUntouched) {
    const std::vector<uint8_t> info(40, 1);
    const std::vector<uint8_t> frame(16, 2);
    const fs::path path = folder_ / "old.avi";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement.
    std::ofstream(path, std::ios::binary) << "old video";
    platform::AviVideoFormat format{.width = 2, .height = 2, .rate = 5, .frameBytes = 16, .bitmapInfo = info};
    std::string error;

    // A frame that cannot be had, or of the wrong size, ends the write.
    const std::vector<uint8_t> shortFrame(15, 2);
    // Both ways of failing strike at the third frame, after two good ones, so the writer already
    // has work to undo. The old video must survive and no partial file may stay in the folder.
    for (int failing : {0, 1}) {
        error.clear();
        EXPECT_FALSE(platform::writeAvi(
            path.string(), format, 3,
            [&](uint32_t i) -> std::optional<std::span<const uint8_t>> {
                if (i < 2) return std::span<const uint8_t>(frame);
                if (failing == 0) return std::nullopt;
                return std::span<const uint8_t>(shortFrame);
            },
            &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(slurp(path), "old video");
        EXPECT_EQ(fileCount(), 1u);
    }

    // Too large for 32-bit sizes: refused before anything is asked for or written.
    platform::AviVideoFormat huge = format;
    // Only the number is large; no such frame is ever allocated. Eleven frames make 4.4 billion
    // bytes, above the 32-bit limit of 4294967295, while ten make 4.0 billion and still fit with
    // the headers.
    huge.frameBytes = 400u * 1000 * 1000;
    EXPECT_FALSE(platform::aviFileSize(huge, 11));
    EXPECT_TRUE(platform::aviFileSize(huge, 10));
    // Shows that the size is checked before the first frame is requested, so an impossible export
    // ends at once.
    bool asked = false;
    EXPECT_FALSE(platform::writeAvi((folder_ / "huge.avi").string(), huge, 11,
                                    [&](uint32_t) -> std::optional<std::span<const uint8_t>> {
                                        asked = true;
                                        return std::nullopt;
                                    },
                                    &error));
    EXPECT_FALSE(asked);
    EXPECT_EQ(fileCount(), 1u);
    EXPECT_EQ(error, "视频太大，AVI 文件最大 4 GB");

    // An unwritable place: the reason a document save gives.
    EXPECT_FALSE(platform::writeAvi((folder_ / "missing" / "v.avi").string(), format, 1,
                                    [&](uint32_t) { return std::optional<std::span<const uint8_t>>(frame); },
                                    &error));
    EXPECT_EQ(error, platform::fileErrorText(ENOENT));
}

TEST_F(AviWriterTest, FfprobeDecodesTheVideoWhereItIsInstalled) {
    if (std::system("command -v ffprobe > /dev/null 2>&1") != 0) GTEST_SKIP() << "ffprobe is not installed";
    // A 24-bit 4 x 2 frame: a bitmap info header and rows of 12 bytes.
    std::vector<uint8_t> info(40, 0);
    // Stores a 32-bit value with the low byte first, as the bitmap header needs, whatever the byte
    // order of the machine.
    auto put = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) info[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    put(0, 40);
    put(4, 4);
    put(8, 2);
    // Planes and bit count are 16-bit fields. One byte is enough for each, since the rest of the
    // header is already zero.
    info[12] = 1;
    info[14] = 24;
    // Image size: a row of 4 pixels x 3 bytes is 12 and needs no padding, and two rows make 24.
    put(20, 24);
    const std::vector<uint8_t> frame(24, 0x80);
    const fs::path path = folder_ / "probe.avi";
    platform::AviVideoFormat format{.width = 4, .height = 2, .rate = 5, .frameBytes = 24, .bitmapInfo = info};
    ASSERT_TRUE(platform::writeAvi(
        path.string(), format, 4, [&](uint32_t) { return std::optional<std::span<const uint8_t>>(frame); },
        nullptr));
    const fs::path out = folder_ / "probe.txt";
    // With -count_frames the tool decodes the stream and counts what it read, so the result does
    // not rest on the number in the header. Its errors go to the same file, which is printed if
    // the command fails.
    const std::string command =
        "ffprobe -v error -count_frames -select_streams v:0 -show_entries "
        "stream=width,height,nb_read_frames,r_frame_rate -of default=nw=1 '" +
        path.string() + "' > '" + out.string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << slurp(out);
    const std::string probed = slurp(out);
    EXPECT_NE(probed.find("width=4"), std::string::npos) << probed;
    EXPECT_NE(probed.find("height=2"), std::string::npos) << probed;
    EXPECT_NE(probed.find("r_frame_rate=5/1"), std::string::npos) << probed;
    EXPECT_NE(probed.find("nb_read_frames=4"), std::string::npos) << probed;
}

}  // namespace
