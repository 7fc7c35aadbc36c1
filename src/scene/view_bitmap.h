#pragma once
// The picture of the drawing area as a 24-bit uncompressed BMP file.

#include <cstdint>
#include <string>
#include <vector>

/// The bytes of a BMP file of width x rows pixels: the 14-byte file header, the 40-byte information
/// header, then the rows bottom row first, blue-green-red, each padded to a multiple of 4 bytes.
/// `bottomUpRgb` holds the rows the same way (bottom first, stride padded to 4) in red-green-blue.
std::string bmpFileBytes(int32_t width, int32_t rows, const std::vector<uint8_t>& bottomUpRgb);

/// Reads the lastColumn + 1 by rows pixels at the lower-left corner of the current colour buffer
/// and writes them to path as a BMP file. The file is written beside the target and renamed over it,
/// so a failure leaves an existing file as it was; a failure (also a size that cannot be a picture)
/// is shown in a message box and gives false.
bool SaveViewAsBmp(const std::string& path, int32_t lastColumn, int32_t rows);
