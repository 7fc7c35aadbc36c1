#pragma once
// An uncompressed AVI video of DIB frames, written by our own RIFF writer: "RIFF" "AVI ", the
// header list "hdrl" (main header "avih", one video stream "strl" with "strh" and "strf"), the
// frames as "00db" chunks of list "movi", and the index "idx1" with every frame a key frame. The
// file is streamed into a temporary file beside the target and replaces it only when complete.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

namespace platform {

struct AviVideoFormat {
    int32_t width = 0;
    int32_t height = 0;
    /// Frames per second, at least 1.
    uint32_t rate = 1;
    /// Bytes of every frame (the frames' SizeImage).
    uint32_t frameBytes = 0;
    /// The stream format "strf": the frames' bitmap information (info header and colour table).
    std::span<const uint8_t> bitmapInfo;
};

/// Frame `index` (from 0) of the video, or nothing when it cannot be had: the write then stops.
/// A frame must hold exactly `frameBytes` bytes.
using AviFrameSource = std::function<std::optional<std::span<const uint8_t>>(uint32_t index)>;

/// The size of the whole file, or nothing when it does not fit RIFF's 32-bit sizes.
std::optional<uint64_t> aviFileSize(const AviVideoFormat& format, uint32_t frameCount);

/// Writes `frameCount` frames to `path`. False, with the target untouched and no partial file
/// left, when the video is too large for RIFF, a frame is missing or of the wrong size, or the
/// file cannot be written; `error` then says why (in Chinese, as the messages show it).
bool writeAvi(const std::string& path, const AviVideoFormat& format, uint32_t frameCount,
              const AviFrameSource& frames, std::string* error);

}  // namespace platform
