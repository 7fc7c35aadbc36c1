/*
 * Reads bitmaps from a file or from memory into one object and writes them back out. Both readers
 * decode the info header with readInfoHeader and, on success, leave matching header fields, bitmap
 * information and pixels. The file reader shows a message for a failure, the memory reader only
 * returns false. WriteToFile joins the held parts again without checking them, so a successful
 * read must come first.
 */
#include "platform/dib.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "platform/messages.h"
#include "platform/replacing_file.h"

namespace platform {

namespace {

// In the file 'B' (0x42) comes first and is the low byte, 'M' (0x4D) the high one.
constexpr int16_t kBitmapType = 0x4D42;  // "BM"
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::size_t kHeaderBlock = kFileHeaderSize + kInfoHeaderSize;
constexpr const char* kTitle = "Orvanta";

uint16_t le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
void put16(std::string& out, uint16_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}
void put32(std::string& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// Pixel bytes of an uncompressed bitmap: rows of width * bitCount bits padded to 4 bytes.
uint64_t computedImageSize(int32_t width, int32_t height, int16_t bitCount) {
    if (width <= 0 || bitCount <= 0) return 0;
    // Rounds up to whole 32-bit units: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 gives 3
    // units, so 12 bytes.
    const uint64_t rowBytes = (static_cast<uint64_t>(width) * static_cast<uint64_t>(bitCount) + 31) / 32 * 4;
    // A negative height marks rows stored top down, so only its magnitude counts. Widening first
    // keeps the smallest int32_t within range of llabs.
    return rowBytes * static_cast<uint64_t>(std::llabs(static_cast<long long>(height)));
}

}  // namespace

bool cDIB::FileExists(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

// Reads 40 bytes from h unchecked; the caller must have made sure that they are there.
void cDIB::readInfoHeader(const uint8_t* h) {
    sizeInfoHeader_ = le32(h);
    width_ = static_cast<int32_t>(le32(h + 4));
    height_ = static_cast<int32_t>(le32(h + 8));
    planes_ = static_cast<int16_t>(le16(h + 12));
    bitCount_ = static_cast<int16_t>(le16(h + 14));
    compression_ = le32(h + 16);
    sizeImage_ = le32(h + 20);
    xppm_ = static_cast<int32_t>(le32(h + 24));
    yppm_ = static_cast<int32_t>(le32(h + 28));
    clrUsed_ = le32(h + 32);
    clrImportant_ = le32(h + 36);
}

bool cDIB::CreateFromFile(const std::string& filename, const std::string& shownName) {
    const std::string& name = shownName.empty() ? filename : shownName;
    if (!FileExists(filename)) {
        showMessage("文件不存在：\r\n" + name, kTitle, MessageIcon::Error);
        return false;
    }
    const int fd = ::open(filename.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == EACCES || errno == EPERM) {
            showMessage("文件被锁定，无法访问：\r\n" + name, kTitle, MessageIcon::Error);
        } else {
            showMessage("无法读取文件：\r\n" + name + "\r\n" + fileErrorText(errno), kTitle,
                        MessageIcon::Information);
        }
        return false;
    }
    // The whole file: its two headers, its colour table and its pixels.
    std::vector<uint8_t> bytes;
    bool readError = false;
    struct stat info {};
    // The size only reserves memory. The loop below reads to the end of the file, whatever length
    // was reported.
    if (::fstat(fd, &info) == 0 && info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
    uint8_t buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            readError = true;
            break;
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    // close may change errno, so the reason is saved first.
    const int readErrno = errno;
    ::close(fd);
    if (readError) {
        showMessage("无法读取文件：\r\n" + name + "\r\n" + fileErrorText(readErrno), kTitle,
                    MessageIcon::Information);
        return false;
    }

    auto refuse = [&] {
        showMessage("不是支持的位图文件格式：\r\n" + name, kTitle, MessageIcon::Information);
        return false;
    };
    if (bytes.size() < kFileHeaderSize) return refuse();
    fileType_ = static_cast<int16_t>(le16(bytes.data()));
    sizeFileHeader_ = le32(bytes.data() + 2);
    bitOffset_ = le32(bytes.data() + 10);
    if (fileType_ != kBitmapType) return refuse();

    // The sizes in the headers are checked against the file before anything is taken from it.
    if (bytes.size() < kHeaderBlock || bitOffset_ < kHeaderBlock) return refuse();
    const uint8_t* header = bytes.data() + kFileHeaderSize;
    // Offsets count from the info header: 20 is the image size, 4 the width, 8 the height, 14 the
    // bit count. The 64-bit type lets a computed size beyond 32 bits be noticed instead of cut
    // off.
    uint64_t imageSize = le32(header + 20);
    if (imageSize == 0) {
        imageSize =
            computedImageSize(static_cast<int32_t>(le32(header + 4)), static_cast<int32_t>(le32(header + 8)),
                              static_cast<int16_t>(le16(header + 14)));
        if (imageSize == 0 || imageSize > UINT32_MAX) return refuse();
    }
    // Added in 64 bits, since two large 32-bit values could wrap and pass the test.
    if (uint64_t{bitOffset_} + imageSize > bytes.size()) return refuse();

    readInfoHeader(header);
    // Puts the computed size in place of a stored 0, so that it matches the length of bits_.
    sizeImage_ = static_cast<uint32_t>(imageSize);
    bits_.assign(bytes.begin() + bitOffset_,
                 bytes.begin() + bitOffset_ + static_cast<std::ptrdiff_t>(imageSize));
    // Everything between the file header and the pixels is kept, so a colour table or a gap
    // survives a rewrite and bitOffset_ stays right.
    bitmapInfo_.assign(bytes.begin() + kFileHeaderSize, bytes.begin() + bitOffset_);
    return true;
}

bool cDIB::CreateFromPackedDIBPointer(std::span<const uint8_t> pDIB) {
    if (pDIB.size() < kInfoHeaderSize) return false;
    readInfoHeader(pDIB.data());
    // The pixels are taken to follow the 40 bytes directly, which leaves no room for the palette
    // of lower bit counts. Unlike in CreateFromFile, a size of 0 is not computed but refused.
    if (bitCount_ < 16 || sizeImage_ < 1) return false;
    if (uint64_t{kInfoHeaderSize} + sizeImage_ > pDIB.size()) return false;
    bits_.assign(pDIB.begin() + kInfoHeaderSize, pDIB.begin() + kInfoHeaderSize + sizeImage_);
    bitmapInfo_.assign(pDIB.begin(), pDIB.begin() + kInfoHeaderSize);
    fileType_ = kBitmapType;
    // The file size for the header: 100 pixel bytes give 154.
    sizeFileHeader_ = sizeImage_ + static_cast<uint32_t>(kHeaderBlock);
    bitOffset_ = kHeaderBlock;
    return true;
}

bool cDIB::WriteToFile(const std::string& filename) const {
    std::string bytes;
    bytes.reserve(kFileHeaderSize + bitmapInfo_.size() + bits_.size());
    put16(bytes, static_cast<uint16_t>(fileType_));
    put32(bytes, sizeFileHeader_);
    put16(bytes, 0);
    put16(bytes, 0);
    put32(bytes, bitOffset_);
    bytes.append(reinterpret_cast<const char*>(bitmapInfo_.data()), bitmapInfo_.size());
    bytes.append(reinterpret_cast<const char*>(bits_.data()), bits_.size());
    ReplacingFile file;
    return file.open(filename, nullptr) && file.write(bytes, nullptr) && file.commit(nullptr);
}

}  // namespace platform
