#pragma once
// The two kinds of scene text as the coordinate system uses them.

#include <array>
#include <cstdint>
#include <string>

namespace axes_text {

/// Black raster text at the OpenGL raster position (y, z, x): the arguments come in the axis
/// order of 3D documents.
void raster(float x, float y, float z, const std::string& text);

/// Outline text at (x, y, z) in the normal (bold false) or bold outline font, turned by
/// rotation (angle in degrees, then the axis), in a packed colour.
void outline(bool bold, const std::string& text, float x, float y, float z,
             const std::array<float, 4>& rotation, int32_t colour);

/// Width of a raster text in pixels.
int rasterWidth(const std::string& text);

/// Characters of a UTF-8 text (the width estimates of labels count characters, not bytes).
size_t characterCount(const std::string& text);

}  // namespace axes_text
