#pragma once
// Text in the OpenGL scene and the packed-colour helpers.
//
// Text is sent as single-byte codes 0..127 to font display lists made once per context: two
// outline fonts (extruded glyphs that live in the scene) and one bitmap font (flat glyphs at the
// raster position, always facing the viewer). Texts are UTF-8; a character outside 0..127 (every
// Chinese character) has no glyph and is drawn as "?", so the rest of the text still appears and
// keeps its place. The bitmap font also draws the ellipsis "…" (U+2026), by code 128.

#include <GL/gl.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// First of the 128 lists of the normal outline font (glyph c in list base + c); 0 when none.
extern GLuint OutlineFontBase;
/// First of the 128 lists of the bold outline font; 0 when none.
extern GLuint BoldOutlineFontBase;
/// First of the 128 lists of the bitmap font; 0 when none.
extern GLuint BitmapFontBase;

namespace gl_text {

/// Writes the text's codes into bytes (0..n-1) and a zero after them, growing the array when it is
/// too short; a character outside 0..127 becomes "?". An empty text leaves the array untouched.
void StringToBytes(std::vector<uint8_t>& bytes, const std::string& text);

/// Red byte of a packed colour (colour AND 255).
int32_t GetRed(int32_t colour);
/// Green byte: (colour / 256, cut toward zero) AND 255.
int32_t GetGreen(int32_t colour);
/// Blue byte: (colour / 65536, cut toward zero) AND 255.
int32_t GetBlue(int32_t colour);
/// Sets the current colour (red, green, blue bytes / 255); alpha is left alone.
void SetGLColor(int32_t colour);

/// Makes the 128 outline-glyph lists of the face (a metric-compatible face stands in when it is not
/// installed) and stores the first list in base. height and weight as for a system font (a negative
/// height asks for the em height; glyphs are built in em units whatever it is, extruded by 0.1);
/// italic non-zero slants; colour becomes the current colour. Shows "Unable to create font" and
/// leaves no lists when they cannot be made.
void CreateOutlineFont(GLuint& base, const std::string& face, int32_t height, int32_t weight, int32_t italic,
                       int32_t colour);

/// Draws text in outline glyphs of the font at base: at (x, y, z), scaled by 1.2 and turned by
/// rotation (angle in degrees, then the axis), in colour when one is given (it stays current).
/// Draws nothing when base is 0 (no font).
void DrawOutlineText(GLuint base, const std::string& text, float x, float y, float z,
                     const std::array<float, 4>& rotation, std::optional<int32_t> colour = std::nullopt);

/// Makes the 129 bitmap-glyph lists (Verdana, or a stand-in, 12 pixels em; the last one the
/// ellipsis) into BitmapFontBase.
void CreateBitmapFont();

/// The width in pixels that DrawRasterText's glyphs take for the text (whether or not the lists
/// exist in the current context).
int RasterTextWidth(const std::string& text);

/// The height in pixels of a line of DrawRasterText's glyphs, from the lowest descender to the
/// highest ascender (whether or not the lists exist in the current context).
int RasterLineHeight();

/// Draws text in black bitmap glyphs at the raster position (y, z, x): the arguments come in the
/// axis order of 3D documents. An empty text, or any text while BitmapFontBase is 0 (no font), only
/// sets the colour and the raster position.
void DrawRasterText(float x, float y, float z, const std::string& text);

}  // namespace gl_text
