/*
 * Lays out and streams an uncompressed AVI file from front to back. The chunk sizes are computed
 * from the format and the frame count before the first byte goes out, so the headers need no
 * patching afterwards. writeAvi then sends the header block, pulls the frames one at a time from
 * the callback and ends with the index. The sizes in layoutOf and the bytes written must therefore
 * change together.
 */
#include "platform/avi_writer.h"

#include <cmath>

#include "platform/replacing_file.h"

namespace platform {

namespace {

constexpr uint32_t kAvifHasIndex = 0x10;
constexpr uint32_t kAviifKeyFrame = 0x10;
constexpr uint32_t kMainHeaderBytes = 56;
constexpr uint32_t kStreamHeaderBytes = 56;

// RIFF chunks start at even offsets: 5 bytes take up 6, and 6 stay 6.
uint64_t padded(uint64_t size) {
    return size + (size & 1);
}

void put16(std::string& out, uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}
void put32(std::string& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}
void putCode(std::string& out, const char (&code)[5]) {
    out.append(code, 4);
}

// Sizes without the 8 bytes of code and length in front of a chunk, except frameChunk, which
// includes them.
struct Layout {
    uint64_t strf = 0;  // padded stream format
    uint64_t strl = 0;  // "strl" list contents
    uint64_t hdrl = 0;  // "hdrl" list contents
    uint64_t movi = 0;  // "movi" list contents
    uint64_t idx1 = 0;  // index contents
    uint64_t riff = 0;  // "RIFF" contents
    uint64_t frameChunk = 0;
};

// Works from the innermost chunk outwards, since a list counts its children with their 8-byte
// headers. With 40 bytes of bitmap information strl is 116 and hdrl 192; without frames riff is
// then 224.
Layout layoutOf(const AviVideoFormat& format, uint32_t frameCount) {
    Layout l;
    l.strf = padded(format.bitmapInfo.size());
    l.strl = 4 + (8 + kStreamHeaderBytes) + (8 + l.strf);
    l.hdrl = 4 + (8 + kMainHeaderBytes) + (8 + l.strl);
    l.frameChunk = 8 + padded(format.frameBytes);
    l.movi = 4 + uint64_t{frameCount} * l.frameChunk;
    l.idx1 = 16 * uint64_t{frameCount};
    l.riff = 4 + (8 + l.hdrl) + (8 + l.movi) + (8 + l.idx1);
    return l;
}

}  // namespace

std::optional<uint64_t> aviFileSize(const AviVideoFormat& format, uint32_t frameCount) {
    const Layout l = layoutOf(format, frameCount);
    if (l.riff > UINT32_MAX) return std::nullopt;
    // The RIFF size leaves out its own code and length field: 224 becomes a file of 232 bytes.
    return l.riff + 8;
}

bool writeAvi(const std::string& path, const AviVideoFormat& format, uint32_t frameCount,
              const AviFrameSource& frames, std::string* error) {
    auto refuse = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    if (!aviFileSize(format, frameCount)) return refuse("视频太大，AVI 文件最大 4 GB");
    // The rate is a divisor below, so zero must be refused first.
    if (format.rate < 1) return refuse("没有帧速率");
    const Layout l = layoutOf(format, frameCount);

    std::string head;
    putCode(head, "RIFF");
    put32(head, static_cast<uint32_t>(l.riff));
    putCode(head, "AVI ");
    putCode(head, "LIST");
    put32(head, static_cast<uint32_t>(l.hdrl));
    putCode(head, "hdrl");

    putCode(head, "avih");
    put32(head, kMainHeaderBytes);
    // 30 frames per second give 33333.
    put32(head, static_cast<uint32_t>(std::lround(1000000.0 / format.rate)));  // microseconds per frame
    const uint64_t bytesPerSecond = uint64_t{format.frameBytes} * format.rate;
    // Capped at the largest 32-bit value, where a plain cast would wrap.
    put32(head, bytesPerSecond > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(bytesPerSecond));
    put32(head, 0);  // padding granularity
    put32(head, kAvifHasIndex);
    put32(head, frameCount);
    put32(head, 0);  // initial frames
    put32(head, 1);  // streams
    put32(head, format.frameBytes);
    put32(head, static_cast<uint32_t>(format.width));
    put32(head, static_cast<uint32_t>(format.height));
    for (int i = 0; i < 4; ++i) put32(head, 0);

    putCode(head, "LIST");
    put32(head, static_cast<uint32_t>(l.strl));
    putCode(head, "strl");
    putCode(head, "strh");
    put32(head, kStreamHeaderBytes);
    putCode(head, "vids");
    put32(head, 0);  // handler: uncompressed
    put32(head, 0);  // flags
    put16(head, 0);  // priority
    put16(head, 0);  // language
    put32(head, 0);  // initial frames
    // Rate divided by scale is the frame rate, so a scale of 1 lets the rate be whole frames per
    // second.
    put32(head, 1);  // scale
    put32(head, format.rate);
    put32(head, 0);  // start
    put32(head, frameCount);
    put32(head, format.frameBytes);  // suggested buffer size
    put32(head, 0);                  // quality
    put32(head, 0);                  // sample size
    put16(head, 0);
    put16(head, 0);
    put16(head, static_cast<uint16_t>(format.width));
    put16(head, static_cast<uint16_t>(format.height));
    putCode(head, "strf");
    // The length field gives the unpadded size, while the enclosing lists count the padding byte
    // too.
    put32(head, static_cast<uint32_t>(format.bitmapInfo.size()));
    head.append(reinterpret_cast<const char*>(format.bitmapInfo.data()), format.bitmapInfo.size());
    if (format.bitmapInfo.size() & 1) head.push_back('\0');

    putCode(head, "LIST");
    put32(head, static_cast<uint32_t>(l.movi));
    putCode(head, "movi");

    ReplacingFile file;
    if (!file.open(path, error) || !file.write(head, error)) return false;
    std::string chunk;
    for (uint32_t i = 0; i < frameCount; ++i) {
        const std::optional<std::span<const uint8_t>> frame = frames(i);
        if (!frame) return refuse("无法读取动画帧");
        // The layout assumes one size for every frame; another would falsify the list size and the
        // index offsets.
        if (frame->size() != format.frameBytes) return refuse("动画帧的大小与第一帧不同");
        chunk.clear();
        putCode(chunk, "00db");
        put32(chunk, format.frameBytes);
        if (!file.write(chunk, error)) return false;
        if (!file.write({reinterpret_cast<const char*>(frame->data()), frame->size()}, error)) return false;
        if ((format.frameBytes & 1) && !file.write(std::string_view("\0", 1), error)) return false;
    }

    std::string index;
    putCode(index, "idx1");
    put32(index, static_cast<uint32_t>(l.idx1));
    // With 5-byte frames a frame chunk takes 8 + 6 = 14 bytes, so frame 2 gets the offset 4 + 28 =
    // 32.
    for (uint32_t i = 0; i < frameCount; ++i) {
        putCode(index, "00db");
        put32(index, kAviifKeyFrame);
        // Offsets count from the "movi" code.
        put32(index, static_cast<uint32_t>(4 + uint64_t{i} * l.frameChunk));
        put32(index, format.frameBytes);
    }
    // The target is replaced only here, after the index is written.
    return file.write(index, error) && file.commit(error);
}

}  // namespace platform
