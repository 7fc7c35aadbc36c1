/*
 * Passes the text calls of the axes on to gl_text, with the bold flag choosing the outline font
 * base.
 */
#include "scene/axes_text.h"

#include "scene/text.h"

namespace axes_text {

void raster(float x, float y, float z, const std::string& text) {
    gl_text::DrawRasterText(x, y, z, text);
}

void outline(bool bold, const std::string& text, float x, float y, float z,
             const std::array<float, 4>& rotation, int32_t colour) {
    gl_text::DrawOutlineText(bold ? BoldOutlineFontBase : OutlineFontBase, text, x, y, z, rotation, colour);
}

int rasterWidth(const std::string& text) {
    return gl_text::RasterTextWidth(text);
}

// Bytes of the form 10xxxxxx are skipped, so the two bytes C3 A9 count as one character.
size_t characterCount(const std::string& text) {
    size_t count = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80) ++count;  // continuation bytes belong to the character before
    }
    return count;
}

}  // namespace axes_text
