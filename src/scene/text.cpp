#include "scene/text.h"

#include "platform/gl/font_lists.h"
#include "platform/gl_api.h"
#include "platform/messages.h"

GLuint OutlineFontBase = 0;
GLuint BoldOutlineFontBase = 0;
GLuint BitmapFontBase = 0;

namespace gl_text {

namespace {

const gl::FontRequest kBitmapFont{"Verdana", -12, 400, false};

// The single-byte codes of a UTF-8 text: ASCII as it is, the ellipsis "…" as the bitmap font's code
// for it when `ellipsis`, any other character (one code point, however many bytes it takes) as "?",
// so that no code reaches lists the font does not have.
std::vector<uint8_t> glyphCodes(const std::string& text, bool ellipsis = false) {
    std::vector<uint8_t> codes;
    codes.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<uint8_t>(text[i]);
        if (byte < 0x80) {
            codes.push_back(byte);
            ++i;
            continue;
        }
        size_t length = 1;
        if ((byte & 0xE0) == 0xC0)
            length = 2;
        else if ((byte & 0xF0) == 0xE0)
            length = 3;
        else if ((byte & 0xF8) == 0xF0)
            length = 4;
        // Skip the continuation bytes that really follow (a broken sequence ends early).
        size_t next = i + 1;
        while (next < text.size() && next < i + length && (static_cast<uint8_t>(text[next]) & 0xC0) == 0x80)
            ++next;
        const bool isEllipsis = next - i == 3 && text.compare(i, 3, "\u2026") == 0;
        codes.push_back(ellipsis && isEllipsis ? gl::kEllipsisCode : '?');
        i = next;
    }
    return codes;
}

}  // namespace

void StringToBytes(std::vector<uint8_t>& bytes, const std::string& text) {
    if (text.empty()) return;
    const std::vector<uint8_t> codes = glyphCodes(text);
    if (bytes.size() < codes.size() + 1) bytes.resize(codes.size() + 1, 0);
    std::copy(codes.begin(), codes.end(), bytes.begin());
    bytes[codes.size()] = 0;
}

int32_t GetRed(int32_t colour) {
    return colour & 255;
}
int32_t GetGreen(int32_t colour) {
    return (colour / 256) & 255;
}
int32_t GetBlue(int32_t colour) {
    return (colour / 65536) & 255;
}

void SetGLColor(int32_t colour) {
    gl::Color3f(static_cast<float>(GetRed(colour)) / 255.0f, static_cast<float>(GetGreen(colour)) / 255.0f,
                static_cast<float>(GetBlue(colour)) / 255.0f);
}

void CreateOutlineFont(GLuint& base, const std::string& face, int32_t height, int32_t weight, int32_t italic,
                       int32_t colour) {
    SetGLColor(colour);
    base = gl::GenLists(128);
    if (base == 0) {
        platform::showMessage("Unable to create font", "Orvanta", platform::MessageIcon::Error);
        return;
    }
    const gl::FontRequest request{face, height, weight, italic != 0};
    if (!gl::buildOutlineFontLists(request, base, 0.1f)) {
        platform::showMessage("Unable to create font", "Orvanta", platform::MessageIcon::Error);
        gl::DeleteLists(base, 128);
        base = 0;  // the numbers go back to the pool: text must not call the lists that get them next
    }
}

void DrawOutlineText(GLuint base, const std::string& text, float x, float y, float z,
                     const std::array<float, 4>& rotation, std::optional<int32_t> colour) {
    // Without a font the codes would name whatever lists hold those numbers, such as the scene's own
    // lists, which then call themselves.
    if (base == 0) return;
    gl::PushAttrib(GL_POLYGON_BIT);
    gl::PushMatrix();
    gl::ListBase(base);
    gl::Translatef(x, y, z);
    gl::Scalef(1.2f, 1.2f, 1.2f);
    gl::Rotatef(rotation[0], rotation[1], rotation[2], rotation[3]);
    if (colour) SetGLColor(*colour);
    const std::vector<uint8_t> codes = glyphCodes(text);
    if (!codes.empty()) gl::CallLists(static_cast<GLsizei>(codes.size()), GL_UNSIGNED_BYTE, codes.data());
    gl::PopMatrix();
    gl::PopAttrib();
}

void CreateBitmapFont() {
    BitmapFontBase = gl::GenLists(gl::kBitmapFontLists);
    if (BitmapFontBase == 0) return;  // raster text then stays invisible, as nothing is reported
    gl::buildBitmapFontLists(kBitmapFont, BitmapFontBase);
}

int RasterTextWidth(const std::string& text) {
    return gl::bitmapTextWidth(kBitmapFont, glyphCodes(text, true));
}

int RasterLineHeight() {
    return gl::bitmapLineHeight(kBitmapFont);
}

void DrawRasterText(float x, float y, float z, const std::string& text) {
    gl::Color3f(0, 0, 0);  // before the position: the raster position takes the current colour
    gl::RasterPos3f(y, z, x);
    if (text.empty() || BitmapFontBase == 0) return;  // no font: as in DrawOutlineText
    const std::vector<uint8_t> codes = glyphCodes(text, true);
    gl::PushAttrib(GL_LIST_BIT);
    gl::ListBase(BitmapFontBase);
    gl::CallLists(static_cast<GLsizei>(codes.size()), GL_UNSIGNED_BYTE, codes.data());
    gl::PopAttrib();
}

}  // namespace gl_text
