// Scene text and colour helpers, and the font display lists they replay.
#include "scene/text.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>

#include "platform/gl/font_lists.h"
#include "platform/gl/offscreen.h"
#include "platform/gl_recorder.h"
#include "platform/messages.h"

using namespace gl_text;

namespace {

TEST(SceneText, PackedColourBytes) {
    EXPECT_EQ(GetBlue(16711680), 255);
    EXPECT_EQ(GetRed(16711680), 0);
    EXPECT_EQ(GetGreen(0x00AB12CD), 0x12);
    // Negative colours: truncating division toward zero, not an unsigned shift.
    EXPECT_EQ(GetRed(-1), 255);
    EXPECT_EQ(GetGreen(-1), 0);
    EXPECT_EQ(GetGreen(-257), 255);
    EXPECT_EQ(GetBlue(-65537), 255);
    gl::GlRecorder recorder;
    gl::ScopedBackend use(&recorder);
    gl::Color4f(0, 0, 0, 0.5f);
    SetGLColor(255 + 256 * 128);
    EXPECT_FLOAT_EQ(recorder.color()[0], 1.0f);
    EXPECT_FLOAT_EQ(recorder.color()[1], 128.0f / 255.0f);
    EXPECT_EQ(recorder.callsTo(gl::Entry::Color3f).size(), 1u) << "three components: alpha untouched";
}

TEST(SceneText, StringToBytesKeepsCodesBelow128) {
    std::vector<uint8_t> bytes(8, 7);
    StringToBytes(bytes, "");
    EXPECT_EQ(bytes, std::vector<uint8_t>(8, 7));
    StringToBytes(bytes, "Az");
    EXPECT_EQ((std::vector<uint8_t>(bytes.begin(), bytes.begin() + 3)), (std::vector<uint8_t>{'A', 'z', 0}));
    std::vector<uint8_t> small;
    StringToBytes(small, "x轴°");  // every non-ASCII character is one placeholder
    EXPECT_EQ(small, (std::vector<uint8_t>{'x', '?', '?', 0}));
}

// Fake glyph lists: glyph c draws one point at the pen position and advances by 1.
GLuint fakeFont() {
    const GLuint base = gl::GenLists(128);
    for (GLuint c = 0; c < 128; ++c) {
        gl::NewList(base + c, GL_COMPILE);
        gl::Begin(GL_POINTS);
        gl::Vertex3f(0, 0, 0);
        gl::End();
        gl::Translatef(1, 0, 0);
        gl::EndList();
    }
    return base;
}

TEST(SceneText, OutlineTextIsPlacedScaledAndTurned) {
    gl::GlRecorder recorder;
    gl::ScopedBackend use(&recorder);
    const GLuint base = fakeFont();
    DrawOutlineText(base, "ab", 1, 2, 3, {0, 0, 1, 0}, 255);
    const auto points = recorder.primitives();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[0].vertices[0].eye[0], 1, 1e-9);
    EXPECT_NEAR(points[0].vertices[0].eye[1], 2, 1e-9);
    EXPECT_NEAR(points[0].vertices[0].eye[2], 3, 1e-9);
    EXPECT_NEAR(points[1].vertices[0].eye[0], 1 + 1.2, 1e-6) << "advance scaled by 1.2";
    EXPECT_FLOAT_EQ(recorder.color()[0], 1.0f) << "the colour stays current";
    EXPECT_EQ(recorder.listBase(), base) << "the list base stays the font's";
    EXPECT_EQ(recorder.modelviewDepth(), 1u);
    EXPECT_EQ(recorder.attribDepth(), 0u);

    // A quarter turn about z: the second glyph sits above the first.
    recorder.clearLog();
    DrawOutlineText(base, "ab", 0, 0, 0, {90, 0, 0, 1});
    ASSERT_EQ(recorder.primitives().size(), 2u);
    EXPECT_NEAR(recorder.primitives()[1].vertices[0].eye[1], 1.2, 1e-6);
}

TEST(SceneText, NoCodeOf128OrMoreReachesTheLists) {
    gl::GlRecorder recorder;
    gl::ScopedBackend use(&recorder);
    DrawOutlineText(5, "温度 °C", 0, 0, 0, {0, 0, 0, 1});
    BitmapFontBase = 300;
    DrawRasterText(0, 0, 0, "é\xFF");  // also a broken sequence
    const auto calls = recorder.callsTo(gl::Entry::CallLists);
    ASSERT_EQ(calls.size(), 2u);
    for (const auto& call : calls) {
        EXPECT_EQ(call.args[1], GL_UNSIGNED_BYTE);
        for (size_t i = 2; i < call.args.size(); ++i) {
            EXPECT_GE(call.args[i], 0);
            EXPECT_LT(call.args[i], 128);
        }
    }
    EXPECT_EQ(calls[0].args, (std::vector<double>{5, GL_UNSIGNED_BYTE, '?', '?', ' ', '?', 'C'}));
    EXPECT_EQ(calls[1].args.size(), 2u + 2u);
    BitmapFontBase = 0;
}

// The ellipsis "…" that ends a caption cut short has a glyph of its own in the bitmap font (code
// 128, one list past the others), as wide as the text layer measures it; outline text, whose
// fonts have no such list, still draws it as "?".
TEST(SceneText, TheEllipsisHasABitmapGlyphOfItsOwn) {
    gl::GlRecorder recorder;
    gl::ScopedBackend use(&recorder);
    BitmapFontBase = gl::GenLists(gl::kBitmapFontLists);
    ASSERT_TRUE(gl::buildBitmapFontLists({"Verdana", -12, 400, false}, BitmapFontBase));
    recorder.clearLog();
    DrawRasterText(0, 0, 0, "ab\u2026");
    DrawOutlineText(1000, "\u2026", 0, 0, 0, {0, 0, 0, 1});  // no lists there
    const auto calls = recorder.callsTo(gl::Entry::CallLists);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].args, (std::vector<double>{3, GL_UNSIGNED_BYTE, 'a', 'b', gl::kEllipsisCode}));
    EXPECT_EQ(calls[1].args, (std::vector<double>{1, GL_UNSIGNED_BYTE, '?'}));
    // The glyph: three dots' worth of ink on the base line, moving the raster position by the width
    // the text layer gives it.
    const auto bitmaps = recorder.callsTo(gl::Entry::Bitmap);
    ASSERT_EQ(bitmaps.size(), 3u);
    const auto& ellipsis = bitmaps[2].args;
    EXPECT_EQ(ellipsis[4], RasterTextWidth("\u2026"));
    EXPECT_GT(RasterTextWidth("\u2026"), RasterTextWidth("."));
    EXPECT_EQ(RasterTextWidth("ab\u2026"), RasterTextWidth("ab") + RasterTextWidth("\u2026"));
    double inked = 0;
    for (size_t i = 6; i < ellipsis.size(); ++i) inked += ellipsis[i];
    EXPECT_GT(inked, 0);
    gl::DeleteLists(BitmapFontBase, gl::kBitmapFontLists);
    BitmapFontBase = 0;
}

TEST(SceneText, RasterTextIsBlackAtThePositionInSceneAxisOrder) {
    gl::GlRecorder recorder;
    gl::ScopedBackend use(&recorder);
    BitmapFontBase = 42;
    gl::ListBase(7);
    gl::Color3f(1, 1, 1);
    DrawRasterText(0.1f, 70, 50, "");
    EXPECT_EQ(recorder.rasterPosition(), (std::array<double, 4>{70, 50, 0.1f, 1}));
    EXPECT_EQ(recorder.color(), (std::array<float, 4>{0, 0, 0, 1}));
    EXPECT_EQ(recorder.count(gl::Entry::CallLists), 0u);
    DrawRasterText(0, 1, 2, "Hi");
    const auto call = recorder.callsTo(gl::Entry::CallLists).at(0);
    EXPECT_EQ(call.args, (std::vector<double>{2, GL_UNSIGNED_BYTE, 'H', 'i'}));
    EXPECT_EQ(recorder.listBase(), 7u) << "the list base is restored";
    BitmapFontBase = 0;
}

TEST(FontLists, OutlineGlyphsHaveFacesWallsAndAdvance) {
    gl::GlRecorder recorder;
    gl::ScopedBackend use(&recorder);
    const GLuint base = gl::GenLists(128);
    ASSERT_TRUE(gl::buildOutlineFontLists({"Arial", -6, 400, false}, base, 0.1f));
    // Replay "A" alone.
    gl::CallList(base + 'A');
    const auto triangles = recorder.primitivesOf(GL_TRIANGLES);
    const auto walls = recorder.primitivesOf(GL_QUADS);
    ASSERT_EQ(triangles.size(), 1u);
    ASSERT_EQ(walls.size(), 1u);
    size_t front = 0, back = 0;
    double top = 0;
    for (const auto& v : triangles[0].vertices) {
        if (v.position[2] == 0) ++front;
        if (std::abs(v.position[2] + 0.1) < 1e-6) ++back;
        top = std::max(top, v.position[1]);
    }
    EXPECT_GT(front, 3u);
    EXPECT_EQ(front, back);
    EXPECT_GT(top, 0.5) << "em units: a capital reaches well above half the em";
    EXPECT_LT(top, 1.0);
    EXPECT_EQ(recorder.modelview()[13], 0);
    EXPECT_GT(recorder.modelview()[12], 0.4) << "the advance";
    EXPECT_LT(recorder.modelview()[12], 1.0);
    // A blank has no faces but still advances; codes below 32 hold nothing.
    recorder.clearLog();
    gl::CallList(base + ' ');
    gl::CallList(base + 5);
    EXPECT_TRUE(recorder.primitives().empty());
    EXPECT_EQ(recorder.count(gl::Entry::Translatef), 1u);
    EXPECT_FALSE(gl::resolveFontFamily("Arial").isEmpty());
    EXPECT_TRUE(recorder.errors().empty()) << "every list opened was closed";
}

TEST(FontLists, BitmapGlyphsMoveTheRasterPosition) {
    gl::GlRecorder recorder;
    gl::ScopedBackend use(&recorder);
    const GLuint base = gl::GenLists(gl::kBitmapFontLists);
    ASSERT_TRUE(gl::buildBitmapFontLists({"Verdana", -12, 400, false}, base));
    gl::CallList(base + 'W');
    const auto bitmaps = recorder.callsTo(gl::Entry::Bitmap);
    ASSERT_EQ(bitmaps.size(), 1u);
    const auto& a = bitmaps[0].args;
    EXPECT_GT(a[0], 5);   // width
    EXPECT_GE(a[1], 12);  // height: ascent + descent of a 12-pixel em
    EXPECT_GT(a[4], 5);   // advance
    EXPECT_EQ(a[5], 0);
    double inked = 0;
    for (size_t i = 6; i < a.size(); ++i) inked += a[i];
    EXPECT_GT(inked, 0) << "the glyph has set bits";
}

}  // namespace

namespace {

// Real glyphs in a real context: raster text at its position, outline text lit in the scene.
TEST(FontLists, TextShowsWhereItIsPlaced) {
    gl::OffscreenTarget target(200, 100);
    ASSERT_TRUE(target.valid());
    GLuint outline = 0;
    CreateOutlineFont(outline, "Arial", -6, 400, 0, 0);
    CreateBitmapFont();
    ASSERT_NE(outline, 0u);
    ASSERT_NE(BitmapFontBase, 0u);
    gl::ClearColor(1, 1, 1, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl::MatrixMode(GL_PROJECTION);
    gl::LoadIdentity();
    gl::Ortho(0, 100, 0, 50, -1, 1);
    gl::MatrixMode(GL_MODELVIEW);
    gl::LoadIdentity();
    DrawRasterText(0, 5, 35, "Raster Ay");  // raster position (5, 35): upper left
    gl::PushMatrix();
    gl::Scalef(8, 8, 1);
    DrawOutlineText(outline, "Outline", 0.5f, 0.5f, 0, {0, 0, 0, 1}, 0x0000FF);  // red
    gl::PopMatrix();
    const QImage image = target.image();
    if (const char* folder = std::getenv("ORVANTA_PICTURES")) image.save(QString(folder) + "/text.png");
    int blackTop = 0, redBottom = 0, elsewhere = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            const QRgb p = image.pixel(x, y);
            const bool black = qRed(p) < 80 && qGreen(p) < 80 && qBlue(p) < 80;
            const bool red = qRed(p) > 150 && qGreen(p) < 80 && qBlue(p) < 80;
            if (black && y < 35 && x < 120)
                ++blackTop;
            else if (red && y >= 50)
                ++redBottom;
            else if (black || red)
                ++elsewhere;
        }
    EXPECT_GT(blackTop, 30) << "raster glyphs near their position";
    EXPECT_GT(redBottom, 200) << "outline glyphs filled in the lower half";
    EXPECT_LT(elsewhere, 10);
    gl::DeleteLists(outline, 128);
    gl::DeleteLists(BitmapFontBase, gl::kBitmapFontLists);
    BitmapFontBase = 0;
}

}  // namespace

namespace {

// Text drawn while there is no font (its lists could not be made) shows nothing: with list base 0
// the codes would call the lists numbered 72 and 105, which may be the scene's own lists.
TEST(SceneText, TextWithoutAFontCallsNoLists) {
    gl::GlRecorder recorder;
    gl::ScopedBackend use(&recorder);
    BitmapFontBase = 0;
    DrawRasterText(0, 1, 2, "Hi");
    EXPECT_EQ(recorder.rasterPosition(), (std::array<double, 4>{1, 2, 0, 1}));
    DrawOutlineText(0, "Hi", 0, 0, 0, {0, 0, 0, 1}, 255);
    EXPECT_EQ(recorder.count(gl::Entry::CallLists), 0u);
    EXPECT_EQ(recorder.modelviewDepth(), 1u);
    EXPECT_EQ(recorder.attribDepth(), 0u);
}

TEST(SceneText, NoListsLeftForAFontIsReported) {
    gl::ScopedBackend none(nullptr);  // every GenLists gives 0
    platform::ScopedMessageRecorder messages;
    GLuint base = 99;
    CreateOutlineFont(base, "Arial", -6, 400, 0, 0);
    EXPECT_EQ(base, 0u);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text, "Unable to create font");
    EXPECT_EQ(messages.messages()[0].icon, platform::MessageIcon::Error);
    CreateBitmapFont();  // reports nothing; raster text just stays invisible
    EXPECT_EQ(BitmapFontBase, 0u);
    EXPECT_EQ(messages.messages().size(), 1u);
}

}  // namespace
