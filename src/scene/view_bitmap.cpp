/*
 * Saves the drawing area as a picture: the pixels are read from OpenGL, encoded in memory as a
 * complete BMP file and then handed to the file writer. The buffer read from OpenGL and the pixel
 * part of the file share one row layout, so encoding only swaps the colour order.
 */
#include "scene/view_bitmap.h"

#include "document/container.h"
#include "platform/gl_api.h"
#include "platform/messages.h"

namespace {

// Larger pictures than this are refused rather than risking an absurd allocation.
constexpr int64_t kMaxPixelBytes = int64_t{1} << 30;

// Integer division rounds up to a multiple of 4: a width of 5 needs 15 bytes and gives 18 / 4 * 4
// = 16.
int64_t strideOf(int64_t width) {
    return (3 * width + 3) / 4 * 4;
}

// Low byte first, as BMP requires, whatever the byte order of the machine.
void put16(std::string& out, size_t at, uint32_t value) {
    out[at] = static_cast<char>(value & 0xFF);
    out[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void put32(std::string& out, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

bool fail(const std::string& path, const std::string& reason) {
    platform::showMessage("无法保存图像文件 " + path + "：" + reason, "错误", platform::MessageIcon::Error);
    return false;
}

}  // namespace

std::string bmpFileBytes(int32_t width, int32_t rows, const std::vector<uint8_t>& bottomUpRgb) {
    const int64_t stride = strideOf(width);
    const int64_t imageSize = stride * rows;
    // Zero filling supplies the row padding and the header fields not set below. A 2 x 2 picture
    // has a stride of 8 and takes 54 + 16 = 70 bytes.
    std::string out(static_cast<size_t>(54 + imageSize), '\0');
    out[0] = 'B';
    out[1] = 'M';
    put32(out, 2, static_cast<uint32_t>(54 + imageSize));
    put32(out, 10, 54);
    put32(out, 14, 40);
    put32(out, 18, static_cast<uint32_t>(width));
    put32(out, 22, static_cast<uint32_t>(rows));  // positive: bottom row first
    put16(out, 26, 1);
    put16(out, 28, 24);
    put32(out, 34, static_cast<uint32_t>(imageSize));
    // Compression, resolutions and colour counts stay 0.
    for (int64_t row = 0; row < rows; ++row) {
        const size_t start = static_cast<size_t>(row * stride);
        for (int64_t x = 0; x < width; ++x) {
            const size_t source = start + static_cast<size_t>(3 * x);
            // A source that is too short leaves the remaining pixels black.
            if (source + 2 >= bottomUpRgb.size()) break;
            // Red-green-blue into blue-green-red; the padding bytes stay as they are (zero).
            out[54 + source] = static_cast<char>(bottomUpRgb[source + 2]);
            out[54 + source + 1] = static_cast<char>(bottomUpRgb[source + 1]);
            out[54 + source + 2] = static_cast<char>(bottomUpRgb[source]);
        }
    }
    return out;
}

bool SaveViewAsBmp(const std::string& path, int32_t lastColumn, int32_t rows) {
    const int64_t width = int64_t{lastColumn} + 1;
    // The width is checked before it is narrowed to 32 bits. Zero rows pass and give a file of
    // headers only.
    if (width < 1 || width > INT32_MAX || rows < 0 ||
        strideOf(static_cast<int32_t>(width)) * rows > kMaxPixelBytes)
        return fail(path, "图像大小无效");
    const int64_t stride = strideOf(static_cast<int32_t>(width));
    std::vector<uint8_t> pixels(static_cast<size_t>(stride * rows), 0);
    // Alignment 4 makes OpenGL pad rows exactly as strideOf does; another value would shift the
    // rows or overrun the buffer. These settings stay in force after the call.
    gl::PixelStorei(GL_PACK_ALIGNMENT, 4);
    gl::PixelStorei(GL_PACK_ROW_LENGTH, 0);
    gl::PixelStorei(GL_PACK_SKIP_ROWS, 0);
    gl::PixelStorei(GL_PACK_SKIP_PIXELS, 0);
    if (rows > 0)
        gl::ReadPixels(0, 0, static_cast<GLsizei>(width), rows, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    const std::string bytes = bmpFileBytes(static_cast<int32_t>(width), rows, pixels);
    std::string error;
    if (!document::writeFileReplacing(path, bytes, &error)) return fail(path, error);
    return true;
}
