#include "scene/axes_text.h"

#include <GL/gl.h>

#include <vector>

#include "platform/gl_api.h"

namespace axes_text {

namespace {

// Glyph codes of a text: the font lists hold codes 0..127 only, so other characters (every byte of
// a multi-byte UTF-8 character) are left out and the rest of the text still appears.
std::vector<GLubyte> glyphCodes(const std::string& text) {
    std::vector<GLubyte> codes;
    codes.reserve(text.size());
    for (unsigned char c : text) {
        if (c < 128) codes.push_back(c);
    }
    return codes;
}

}  // namespace

FontLists& fontLists() {
    static FontLists lists;
    return lists;
}

void raster(float x, float y, float z, const std::string& text) {
    // The colour is set before the raster position, which takes it.
    gl::Color3f(0, 0, 0);
    gl::RasterPos3f(y, z, x);
    if (text.empty()) return;
    const std::vector<GLubyte> codes = glyphCodes(text);
    if (codes.empty()) return;
    gl::PushAttrib(GL_LIST_BIT);
    gl::ListBase(fontLists().bitmap);
    gl::CallLists(static_cast<GLsizei>(codes.size()), GL_UNSIGNED_BYTE, codes.data());
    gl::PopAttrib();
}

void outline(bool bold, const std::string& text, float x, float y, float z,
             const std::array<float, 4>& rotation, int32_t colour) {
    gl::PushAttrib(GL_POLYGON_BIT);
    gl::PushMatrix();
    gl::ListBase(bold ? fontLists().boldOutline : fontLists().outline);
    gl::Translatef(x, y, z);
    gl::Scalef(1.2f, 1.2f, 1.2f);
    gl::Rotatef(rotation[0], rotation[1], rotation[2], rotation[3]);
    gl::Color3f(static_cast<float>(colour % 256) / 255.0f, static_cast<float>(colour / 256 % 256) / 255.0f,
                static_cast<float>(colour / 65536 % 256) / 255.0f);
    const std::vector<GLubyte> codes = glyphCodes(text);
    if (!codes.empty()) gl::CallLists(static_cast<GLsizei>(codes.size()), GL_UNSIGNED_BYTE, codes.data());
    gl::PopMatrix();
    gl::PopAttrib();
}

size_t characterCount(const std::string& text) {
    size_t count = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80) ++count;  // continuation bytes belong to the character before
    }
    return count;
}

}  // namespace axes_text
