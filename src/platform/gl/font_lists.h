#pragma once
// Font display lists: 128 consecutive lists, glyph of code c in list base + c, drawn through the
// gl:: table (so the recorder sees them as geometry). The bitmap font has one list more, code 128,
// for the ellipsis "…" (U+2026) that ends a text cut short.
//
// Outline glyphs come from QPainterPath::addText, tessellated with the GLU tesselator, in em units
// (1 = the em height), baseline at y = 0: the front face at z = 0, the back face at
// z = -extrusion, the side walls between them, then a translation by the glyph's advance.
// Bitmap glyphs are rendered into a 1-bit image and replayed with glBitmap, origin on the baseline,
// moving the raster position by the advance.

#include <GL/gl.h>

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

namespace gl {

/// The code of the bitmap font's ellipsis "…" (U+2026), and how many lists the bitmap font takes.
inline constexpr uint8_t kEllipsisCode = 128;
inline constexpr int kBitmapFontLists = 129;

/// A font as the program asks for it: face name, height in the system's logical units (negative:
/// the em height), weight 100..900 (400 normal, 700 bold) and italic.
struct FontRequest {
    std::string face;
    int height = -12;
    int weight = 400;
    bool italic = false;
};

/// The installed family to use for a face: the face itself, or its metric-compatible stand-in
/// ("Arial" -> "Liberation Sans", "Verdana" -> "DejaVu Sans").
QString resolveFontFamily(const std::string& face);

/// Builds the outline lists base..base+127; false when the font yields no outlines at all.
bool buildOutlineFontLists(const FontRequest& request, GLuint base, float extrusion);

/// Builds the bitmap lists base..base+128 (em height = |height| pixels), the last one the ellipsis
/// (three full stops when the font has no ellipsis); false when no glyph could be rendered.
bool buildBitmapFontLists(const FontRequest& request, GLuint base);

/// The width in pixels of the codes drawn with the bitmap lists of the font: the sum of the
/// glyphs' advances, as the lists move the raster position (a code without a glyph moves nothing).
int bitmapTextWidth(const FontRequest& request, const std::vector<uint8_t>& codes);

/// The height in pixels of a line of the font's bitmap glyphs (ascent and descent): the rows of
/// their bitmaps.
int bitmapLineHeight(const FontRequest& request);

}  // namespace gl
