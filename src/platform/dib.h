#pragma once
// cDIB: one Windows bitmap (BMP) held as its three parts - the 14-byte file header, the bitmap
// information (the 40-byte info header and whatever follows it up to the pixels: colour table or
// masks) and the pixel bits. The AVI export reads recorded frames with it. All numbers in the
// file are little-endian.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

class cDIB {
public:
    /// Reads a BMP file. On failure shows why (titled "Orvanta") and returns false; the messages
    /// name the file by `shownName` when given (a file the program keeps in a private folder is
    /// named as the user knows it), else by its path:
    /// - no such file: "文件不存在：" CR LF name (critical);
    /// - no permission: "文件被锁定，无法访问：" CR LF name (critical);
    /// - another open or read error: "无法读取文件：" CR LF name CR LF the reason (information);
    /// - not "BM", shorter than its two headers, pixels before offset 54 or past the end of the file:
    ///   "不是支持的位图文件格式：" CR LF name (information).
    /// A refused file of at least 14 bytes leaves its file header in the file-header fields; the
    /// info header, bitmap information and pixels keep what an earlier read left. A SizeImage of 0
    /// is computed from the width, height and bit count (rows padded to 4 bytes).
    bool CreateFromFile(const std::string& filename, const std::string& shownName = {});
    /// Takes a packed bitmap in memory: a 40-byte info header followed by the pixels. False when
    /// the bit count is below 16, SizeImage is below 1 or the bytes end before the pixels do (the
    /// info header stays overwritten once 40 bytes were there); otherwise the file header is set
    /// for a 54-byte header block.
    bool CreateFromPackedDIBPointer(std::span<const uint8_t> pDIB);
    /// Writes the file header, bitmap information and pixels as the whole new content of the file;
    /// false on any failure (the file is then as it was).
    bool WriteToFile(const std::string& filename) const;

    int32_t BitCount() const { return bitCount_; }
    int32_t Height() const { return height_; }
    int32_t Width() const { return width_; }
    int32_t Compression() const { return static_cast<int32_t>(compression_); }
    int32_t SizeInfoHeader() const { return static_cast<int32_t>(sizeInfoHeader_); }
    int32_t SizeImage() const { return static_cast<int32_t>(sizeImage_); }
    int32_t Planes() const { return planes_; }
    int32_t ClrImportant() const { return static_cast<int32_t>(clrImportant_); }
    int32_t ClrUsed() const { return static_cast<int32_t>(clrUsed_); }
    int32_t XPPM() const { return xppm_; }
    int32_t YPPM() const { return yppm_; }
    int32_t FileType() const { return fileType_; }
    int32_t SizeFileHeader() const { return static_cast<int32_t>(sizeFileHeader_); }
    int32_t BitOffset() const { return static_cast<int32_t>(bitOffset_); }
    /// The first pixel byte (SizeImage bytes); meaningful after a successful read.
    const uint8_t* PointerToBits() const { return bits_.data(); }
    /// The first byte of the bitmap information (SizeBitmapInfo bytes).
    const uint8_t* PointerToBitmapInfo() const { return bitmapInfo_.data(); }
    int32_t SizeBitmapInfo() const { return static_cast<int32_t>(bitmapInfo_.size()); }

    std::span<const uint8_t> bits() const { return bits_; }
    std::span<const uint8_t> bitmapInfo() const { return bitmapInfo_; }

private:
    /// True when the length of the file can be read.
    static bool FileExists(const std::string& path);
    void readInfoHeader(const uint8_t* header);

    // File header.
    int16_t fileType_ = 0;
    uint32_t sizeFileHeader_ = 0;
    uint32_t bitOffset_ = 0;
    // Info header.
    uint32_t sizeInfoHeader_ = 0;
    int32_t width_ = 0;
    int32_t height_ = 0;
    int16_t planes_ = 0;
    int16_t bitCount_ = 0;
    uint32_t compression_ = 0;
    uint32_t sizeImage_ = 0;
    int32_t xppm_ = 0;
    int32_t yppm_ = 0;
    uint32_t clrUsed_ = 0;
    uint32_t clrImportant_ = 0;

    std::vector<uint8_t> bits_;
    std::vector<uint8_t> bitmapInfo_;
};

}  // namespace platform
