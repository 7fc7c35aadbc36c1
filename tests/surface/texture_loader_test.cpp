// Texture pictures: MOT files and BMP/JPG/GIF pictures into packed RGB rows (bottom row first),
// the power-of-two rescale, the files that must give no texture, and what reaches the texels.

#include "surface/texture_loader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/gl/offscreen.h"
#include "platform/gl_recorder.h"
#include "platform/messages.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Builds a MOT file in memory: two 32-bit little-endian sizes, then the pixel bytes as given. The
// byte count is deliberately not checked against width x height x 3, so a test can announce one
// size and supply another.
Bytes motFile(int32_t width, int32_t height, const Bytes& pixels) {
    Bytes file;
    // The cast to uint32_t comes before the shift so that a negative size has a defined byte
    // pattern: -2 is written as FE FF FF FF.
    for (int32_t value : {width, height})
        for (int shift = 0; shift < 32; shift += 8)
            file.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> shift));
    file.insert(file.end(), pixels.begin(), pixels.end());
    return file;
}

// Consecutive values make a shifted, swapped or dropped byte visible in a comparison. They wrap at
// 256: with start 1, index 254 holds 255 and index 255 holds 0, so longer runs repeat.
Bytes counting(size_t count, int start = 1) {
    Bytes bytes(count);
    for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(start + static_cast<int>(i));
    return bytes;
}

// Lets Qt write the picture into memory. BMP gives the colours back exactly, whereas JPG is lossy,
// so the JPG bytes serve only the tests of acceptance and not those of texel values.
Bytes encoded(const QImage& image, const char* format) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return Bytes(data.begin(), data.end());
}

// A 2 x 2 picture: red, green on top; blue, white at the bottom.
QImage fourColours() {
    // Four different colours at the four corners show a flip in either direction, and red against
    // blue shows swapped channels. A new QImage has uninitialised pixels, so each one must be set.
    QImage image(2, 2, QImage::Format_RGB32);
    image.setPixelColor(0, 0, Qt::red);
    image.setPixelColor(1, 0, Qt::green);
    image.setPixelColor(0, 1, Qt::blue);
    image.setPixelColor(1, 1, Qt::white);
    return image;
}

// Gives each channel its own gradient, so neighbouring pixels differ: pixel (1, 2) is (7, 22, 3).
// The modulo keeps the channels within 0 to 255, which QColor requires.
QImage filled(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, QColor(x * 7 % 256, y * 11 % 256, (x + y) % 256));
    return image;
}

// A 1 x 1 GIF whose one pixel is palette entry 0, red.
const Bytes kRedGif = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00,
                       0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00,
                       0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};

// Each test gets a fresh folder, a fresh recorder standing in for OpenGL and a fresh message log.
// Textures and messages therefore do not carry over from one test to the next, though they do add
// up across the cases looped over inside one test.
class TextureLoaderTest : public ::testing::Test {
protected:
    // Replaces an earlier file of the same name, so loops can reuse one name. The QFile is closed
    // when the function returns, which puts the bytes on disk before the caller hands the path to
    // a loader.
    std::string write(const std::string& name, const Bytes& bytes) {
        const QString path = directory.filePath(QString::fromStdString(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
        return path.toStdString();
    }
    // Starts from -1, which is no valid alignment, so a query that leaves the value unwritten
    // fails the comparison.
    GLint queried(GLenum pname) {
        GLint value = -1;
        recorder.GetIntegerv(pname, &value);
        return value;
    }

    QTemporaryDir directory;
    gl::GlRecorder recorder;
    // Must stay declared after the recorder it points to: members are destroyed in reverse order,
    // so the backend is switched back while the recorder still exists.
    gl::ScopedBackend backend{&recorder};
    platform::ScopedMessageRecorder messages;
};

// MOT pictures go up at their own size, even when a side is no power of two, hence the demand for
// no ScaleImage call. Several widths give rows that are not a multiple of 4 bytes: at 5 x 3 a row
// has 15 bytes, and an upload with alignment 4 would step 16 and skew every row after the first.
TEST_F(TextureLoaderTest, MotFileBecomesATextureOfExactlyItsBytes) {
    struct Case {
        int32_t width, height;
    };
    for (const Case c : {Case{2, 2}, Case{3, 1}, Case{5, 3}, Case{1, 7}}) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // Clears the recorded calls so that the counts below belong to this case. The textures
        // themselves survive it, as the total of four after the loop shows.
        recorder.clearLog();
        const Bytes pixels = counting(static_cast<size_t>(c.width * c.height * 3));
        const std::string path = write("picture.mot", motFile(c.width, c.height, pixels));
        TexturePicture loader;
        ASSERT_TRUE(loader.LoadGLTextures(path));
        ASSERT_NE(loader.texture(), 0u);
        EXPECT_EQ(recorder.boundTexture2D(), loader.texture());
        const gl::RecordedTexture* texture = recorder.texture(loader.texture());
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->width, c.width);
        EXPECT_EQ(texture->height, c.height);
        // OpenGL 1.x accepts a component count as internal format: 4 asks for RGBA storage
        // although the data sent have three bytes a pixel.
        EXPECT_EQ(texture->internalFormat, 4);
        EXPECT_EQ(texture->format, static_cast<GLenum>(GL_RGB));
        EXPECT_EQ(texture->texels, pixels);  // the first pixel is the bottom-left one, as stored
        EXPECT_EQ(recorder.count(gl::Entry::ScaleImage), 0u);
        const auto filters = recorder.callsTo(gl::Entry::TexParameteri);
        // This has to be an ASSERT: the next lines index both entries.
        ASSERT_EQ(filters.size(), 2u);
        EXPECT_EQ(filters[0].args, (std::vector<double>{GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR}));
        EXPECT_EQ(filters[1].args, (std::vector<double>{GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR}));
        // The packed rows need another alignment during the upload, so these two lines check that
        // OpenGL's default of 4 is back afterwards.
        EXPECT_EQ(queried(GL_UNPACK_ALIGNMENT), 4);
        EXPECT_EQ(queried(GL_PACK_ALIGNMENT), 4);
    }
    // Every drawing that loads makes its own texture; nothing here deletes one.
    EXPECT_EQ(recorder.liveTextures().size(), 4u);
    EXPECT_TRUE(messages.messages().empty());
}

// The name alone decides, not the content: k.png holds valid BMP bytes and is refused. No dot is
// needed either, so lbmp counts as BMP, while j.jpeg ends in "peg" and m.bmp.txt in "txt", which
// are no known kinds.
TEST_F(TextureLoaderTest, KindIsTheLastThreeCharactersUpperCased) {
    const Bytes bmp = encoded(fourColours(), "BMP");
    const Bytes jpg = encoded(filled(8, 8), "JPG");
    const Bytes mot = motFile(1, 1, {9, 8, 7});
    struct Case {
        const char* name;
        const Bytes* content;
        const char* kind;
    };
    const Case cases[] = {
        {"a.bmp", &bmp, "BMP"},     {"b.BMP", &bmp, "BMP"}, {"c.bMp", &bmp, "BMP"},
        {"d.jpg", &jpg, "JPG"},     {"e.JPG", &jpg, "JPG"}, {"f.gif", &kRedGif, "GIF"},
        {"g.GIF", &kRedGif, "GIF"}, {"h.mot", &mot, "MOT"}, {"i.MoT", &mot, "MOT"},
        {"j.jpeg", &jpg, ""},       {"k.png", &bmp, ""},    {"lbmp", &bmp, "BMP"},
        {"m.bmp.txt", &bmp, ""},    {"n.mo", &mot, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.clearLog();
        const std::string path = write(c.name, *c.content);
        EXPECT_EQ(TexturePicture::pictureKind(path), c.kind);
        TexturePicture loader;
        // An empty expected kind means that the load must fail, and that it must do so before any
        // texture name is generated.
        const bool accepted = *c.kind != '\0';
        EXPECT_EQ(loader.LoadGLTextures(path), accepted);
        EXPECT_EQ(recorder.count(gl::Entry::GenTextures), accepted ? 1u : 0u);
    }
    // A name shorter than three characters has no kind; the load must then simply return false.
    EXPECT_EQ(TexturePicture::pictureKind(""), "");
    TexturePicture loader;
    EXPECT_FALSE(loader.LoadGLTextures(""));
}

// QImage counts rows from the top while the texels start with the bottom row, so the 2 x 2 picture
// is expected as blue, white, red, green. Its 6-byte rows must follow each other directly; rows
// padded to 4 bytes would put two stray bytes before the red.
TEST_F(TextureLoaderTest, PicturesArePackedRgbRowsBottomRowFirst) {
    struct Case {
        const char* name;
        Bytes content;
        int32_t width, height;
        Bytes texels;
    };
    const Case cases[] = {
        {"colours.bmp",
         encoded(fourColours(), "BMP"),
         2,
         2,
         {0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255, 0}},
        {"red.gif", kRedGif, 1, 1, {255, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TexturePicture loader;
        ASSERT_TRUE(loader.LoadGLTextures(write(c.name, c.content)));
        const gl::RecordedTexture* texture = recorder.texture(loader.texture());
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->width, c.width);
        EXPECT_EQ(texture->height, c.height);
        EXPECT_EQ(texture->texels, c.texels);
    }

    // LoadBMP and CreateMapImage on their own: sizes in pixels, data of width x height x 3 bytes.
    TexturePicture loader;
    QImage picture;
    const std::string path = write("wide.bmp", encoded(filled(100, 50), "BMP"));
    // LoadBMP works on a picture that is already decoded, so loadPicture has to succeed first.
    ASSERT_TRUE(TexturePicture::loadPicture(path, picture));
    Bytes data;
    int32_t height = 0, width = 0;
    // Mind the argument order: LoadBMP returns height before width, whereas ScaleImg takes width
    // before height. The sides 100 and 50 differ so that a mix-up would show.
    ASSERT_TRUE(loader.LoadBMP(path, picture, data, height, width));
    EXPECT_EQ(width, 128);
    EXPECT_EQ(height, 64);
    EXPECT_EQ(data.size(), 128u * 64u * 3u);
    // A null picture must be refused without putting anything into the data.
    QImage empty;
    data.clear();
    EXPECT_FALSE(loader.LoadBMP(path, empty, data, height, width));
    EXPECT_TRUE(data.empty());
}

// What the recorder's gluScaleImage (nearest sample) makes of packed rows.
Bytes nearestScaled(const Bytes& in, int wIn, int hIn, int wOut, int hOut) {
    Bytes out(static_cast<size_t>(wOut * hOut * 3));
    for (int y = 0; y < hOut; ++y)
        for (int x = 0; x < wOut; ++x) {
            // Integer division rounds down to the source sample: widening 3 columns to 4 reads
            // columns 0, 0, 1, 2. The result stays below wIn and hIn, so the copy remains inside
            // the input.
            const int sx = x * wIn / wOut, sy = y * hIn / hOut;
            std::memcpy(&out[static_cast<size_t>((y * wOut + x) * 3)],
                        &in[static_cast<size_t>((sy * wIn + sx) * 3)], 3);
        }
    return out;
}

// Despite the name, sides can also shrink: 300 becomes 256 even with a limit of 2048, while 200,
// 100, 5 and 3 go up to 256, 128, 8 and 4. A lower limit caps the result, so 1000 x 2 with a limit
// of 64 becomes 64 x 2.
TEST_F(TextureLoaderTest, ScaleImgRaisesSidesToPowersOfTwoWithinTheLimit) {
    struct Case {
        int32_t width, height;
        GLint maxTexture;
        int32_t expectedWidth, expectedHeight;
    };
    const Case cases[] = {
        {300, 200, 2048, 256, 256}, {100, 50, 2048, 128, 64}, {256, 256, 2048, 256, 256},
        {3, 1, 2048, 4, 1},         {5, 3, 2048, 8, 4},       {1, 1, 2048, 1, 1},
        {300, 200, 128, 128, 128},  {1000, 2, 64, 64, 2},     {2, 2, 16384, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " max " +
                     std::to_string(c.maxTexture));
        recorder.clearLog();
        recorder.setMaxTextureSize(c.maxTexture);
        // Alignments other than the default 4 tell a real restore from code that merely sets 4 at
        // the end. Both matter, since gluScaleImage reads with the unpack and writes with the pack
        // alignment.
        recorder.PixelStorei(GL_UNPACK_ALIGNMENT, 2);
        recorder.PixelStorei(GL_PACK_ALIGNMENT, 8);
        const Bytes original = counting(static_cast<size_t>(c.width * c.height * 3), 3);
        Bytes data = original;
        int32_t width = c.width, height = c.height;
        TexturePicture loader;
        // True is also the answer when nothing needs scaling, as for 1 x 1 or 256 x 256; the data
        // must then come back byte for byte.
        ASSERT_TRUE(loader.ScaleImg(width, height, GL_RGB, 3, data));
        EXPECT_EQ(width, c.expectedWidth);
        EXPECT_EQ(height, c.expectedHeight);
        const bool rescaled = width != c.width || height != c.height;
        EXPECT_EQ(recorder.count(gl::Entry::ScaleImage), rescaled ? 1u : 0u);
        EXPECT_EQ(data, rescaled ? nearestScaled(original, c.width, c.height, width, height) : original);
        EXPECT_EQ(queried(GL_UNPACK_ALIGNMENT), 2);
        EXPECT_EQ(queried(GL_PACK_ALIGNMENT), 8);
    }
    EXPECT_TRUE(messages.messages().empty());
}

// A gluScaleImage that always fails.
class FailingScaleRecorder : public gl::GlRecorder {
public:
    // Reports a GLU error without touching the output buffer, and counts the calls so that a test
    // can tell a failed attempt from none at all.
    GLint ScaleImage(GLenum, GLsizei, GLsizei, GLenum, const void*, GLsizei, GLsizei, GLenum,
                     GLvoid*) override {
        ++scaleCalls;
        return GLU_OUT_OF_MEMORY;
    }
    int scaleCalls = 0;
};

// At 3 x 2 the width has to become 4, which forces a rescale. On failure, sizes and data must stay
// in step: a width of 4 with the old 18 bytes would make an upload read 24.
TEST_F(TextureLoaderTest, FailedRescaleShowsTheMessageAndKeepsThePictureAtItsSize) {
    FailingScaleRecorder failing;
    gl::ScopedBackend useFailing(&failing);
    const Bytes original = counting(3 * 2 * 3);
    Bytes data = original;
    int32_t width = 3, height = 2;
    TexturePicture loader;
    EXPECT_FALSE(loader.ScaleImg(width, height, GL_RGB, 3, data));
    EXPECT_EQ(failing.scaleCalls, 1);
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
    EXPECT_EQ(data, original);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text, "ValidateTextureSize : gluScaleImage failure");
    EXPECT_EQ(messages.messages()[0].title, "Orvanta");
    EXPECT_EQ(messages.messages()[0].buttons, platform::MessageButtons::Ok);
    GLint unpack = 0;
    failing.GetIntegerv(GL_UNPACK_ALIGNMENT, &unpack);
    // The alignment has to be restored on the failing path too, not just after a successful
    // rescale.
    EXPECT_EQ(unpack, 4);

    // The picture is still made a texture, at its own size.
    messages.clear();
    // LoadGLTextures does not treat the failed rescale as a failed load. The log was cleared just
    // before, so the single message counted below comes from this load.
    ASSERT_TRUE(loader.LoadGLTextures(write("odd.bmp", encoded(filled(3, 2), "BMP"))));
    const gl::RecordedTexture* texture = failing.texture(loader.texture());
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, 3);
    EXPECT_EQ(texture->height, 2);
    EXPECT_EQ(messages.messages().size(), 1u);

    // Without a maximum texture size nothing is scaled and nothing is said.
    failing.setMaxTextureSize(0);
    messages.clear();
    EXPECT_FALSE(loader.ScaleImg(width, height, GL_RGB, 3, data));
    // Still 2, one from the direct call and one from the load: with a limit of 0, ScaleImg returns
    // before it reaches gluScaleImage.
    EXPECT_EQ(failing.scaleCalls, 2);
    EXPECT_EQ(data, original);
    EXPECT_TRUE(messages.messages().empty());
}

// Each case must fail before a texture name is generated, and without a message to the user.
TEST_F(TextureLoaderTest, BadFilesGiveNoTexture) {
    struct Case {
        const char* what;
        Bytes content;
        GLint maxTexture = 2048;
    };
    Bytes hugeBmp = encoded(filled(4, 4), "BMP");
    // Width and height of the info header (offsets 18 and 22) set to 20000.
    for (int offset : {18, 22}) {
        // 0x4E20 is 20000, stored low byte first. The upper two bytes of each field are already 0
        // in a 4 x 4 picture.
        hugeBmp[offset] = 0x20;
        hugeBmp[offset + 1] = 0x4E;
    }
    // The sizes are picked for their arithmetic. 53300 x 80581 is 4294967300, which is 4 more than
    // 2^32, so a 32-bit count would see 4 pixels and accept the 12 bytes. 65536 x 65536 wraps to
    // 0. 10000 x 10000 x 3 is 300000000 bytes, above 256 MB, and gets a limit of 16384 so that its
    // sides are not the reason. Read as little-endian, the big-endian 2 becomes 33554432.
    const Case cases[] = {
        {"header cut short", {2, 0, 0, 0, 2}},
        {"zero width", motFile(0, 2, counting(12))},
        {"negative height", motFile(2, -2, counting(12))},
        {"one pixel byte missing", motFile(2, 2, counting(11))},
        {"pixel bytes overflowing 32 bits", motFile(65536, 65536, counting(12))},
        {"pixel count wrapping to 12 bytes in 32 bits", motFile(53300, 80581, counting(12))},
        {"more than 256 MB of pixels", motFile(10000, 10000, counting(12)), 16384},
        {"side above the maximum texture size", motFile(4, 1, counting(12)), 2},
        {"big-endian header", {0, 0, 0, 2, 0, 0, 0, 2, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recorder.clearLog();
        recorder.setMaxTextureSize(c.maxTexture);
        TexturePicture loader;
        EXPECT_FALSE(loader.LoadGLTextures(write("bad.mot", c.content)));
        EXPECT_EQ(loader.texture(), 0u);
        EXPECT_EQ(recorder.count(gl::Entry::GenTextures), 0u);
    }
    // Puts the limit back after the cases that changed it, so the files below are judged on their
    // own merits.
    recorder.setMaxTextureSize(2048);

    // Opening a FIFO for reading normally waits for a writer, and there is none here: a loader
    // that opened it in the ordinary way would hang the test. Both endings are tried because MOT
    // files and pictures are read by different code.
    const QString fifo = directory.filePath("pipe.mot");
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const QString fifoPicture = directory.filePath("pipe.bmp");
    ASSERT_EQ(::mkfifo(fifoPicture.toLocal8Bit().constData(), 0600), 0);
    ASSERT_TRUE(QDir(directory.path()).mkdir("folder.mot"));
    const std::string names[] = {
        fifo.toStdString(),                               // never blocks
        fifoPicture.toStdString(),                        //
        directory.filePath("folder.mot").toStdString(),   // not a regular file
        directory.filePath("missing.mot").toStdString(),  //
        directory.filePath("missing.jpg").toStdString(),  //
        write("empty.bmp", {}),                           //
        write("text.gif", {'n', 'o', 't', ' ', 'a', ' ', 'G', 'I', 'F'}),
        write("huge.bmp", hugeBmp),  // 20000 x 20000 announced: over the decoding limit
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        TexturePicture loader;
        EXPECT_FALSE(loader.LoadGLTextures(name));
    }
    EXPECT_TRUE(recorder.liveTextures().empty());
    EXPECT_TRUE(messages.messages().empty());

    // More bytes than announced: the first width x height x 3 are the picture.
    TexturePicture loader;
    // The 1 x 1 header asks for 3 bytes and the file has 5; the surplus is ignored, unlike a
    // shortage, which refuses the file.
    ASSERT_TRUE(loader.LoadGLTextures(write("long.mot", motFile(1, 1, {1, 2, 3, 4, 5}))));
    EXPECT_EQ(recorder.texture(loader.texture())->texels, (Bytes{1, 2, 3}));
}

// A TexImage2D that OpenGL refuses (a border it does not take).
class RefusingUploadRecorder : public gl::GlRecorder {
public:
    void TexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint,
                    GLenum format, GLenum type, const GLvoid* pixels) override {
        // Passes a border of 1 to the base class in place of the caller's, so the error comes out
        // of the recorder's own checking and the loader meets it as it would meet one from OpenGL.
        GlRecorder::TexImage2D(target, level, internalFormat, width, height, 1, format, type, pixels);
    }
};

// The refusal shows only after the texture name has been generated and bound, so the loader has to
// undo both: one delete call, no live texture, and binding 0.
TEST_F(TextureLoaderTest, UploadOpenGLRefusesLeavesNoTexture) {
    const std::string path = write("fine.mot", motFile(2, 2, counting(12)));
    {
        RefusingUploadRecorder refusing;
        gl::ScopedBackend useRefusing(&refusing);
        TexturePicture loader;
        EXPECT_FALSE(loader.LoadGLTextures(path));
        EXPECT_EQ(loader.texture(), 0u);
        EXPECT_EQ(refusing.count(gl::Entry::DeleteTextures), 1u);
        EXPECT_TRUE(refusing.liveTextures().empty());
        EXPECT_EQ(refusing.boundTexture2D(), 0u);
    }
    // An error some earlier call left behind is not taken for a refused upload.
    recorder.End();
    TexturePicture loader;
    // In OpenGL, glEnd without glBegin raises GL_INVALID_OPERATION, which stays pending until it
    // is read. The loader must clear such leftovers before uploading, or its check after the
    // upload would blame a good picture.
    EXPECT_TRUE(loader.LoadGLTextures(path));
    EXPECT_EQ(recorder.liveTextures().size(), 1u);
}

// Fixed-seed mutations of a valid MOT file and valid BMP pictures: no crash, no hang, and a texture
// only when its data fills it.
TEST_F(TextureLoaderTest, MutatedFilesNeverCrash) {
    // A small limit keeps the textures small and puts the values 64 and 65 right at the edge
    // between accepted and refused.
    recorder.setMaxTextureSize(64);
    // An indexed picture is written with a colour table, so the mutations also reach palette data,
    // which the RGB32 seed does not have.
    QImage indexed = filled(6, 5).convertToFormat(QImage::Format_Indexed8);
    struct Seed {
        const char* name;
        Bytes content;
    };
    const Seed seeds[] = {
        {"seed.mot", motFile(4, 3, counting(36))},
        {"seed.bmp", encoded(filled(5, 4), "BMP")},
        {"palette.bmp", encoded(indexed, "BMP")},
        {"seed.gif", kRedGif},
    };
    // The fixed seed makes a failure repeatable. The generator's sequence is set by the C++
    // standard, but that of uniform_int_distribution is not, so another standard library may
    // produce other files.
    std::mt19937 random(20261214);
    // Returns an index from 0 to n - 1. For n = 0 the upper bound n - 1 would wrap to the largest
    // size_t, so 0 is returned instead; callers must cope with index 0 in an empty vector.
    auto pick = [&](size_t n) {
        return n == 0 ? size_t{0} : std::uniform_int_distribution<size_t>(0, n - 1)(random);
    };
    // Values at which size checks tend to break: read as signed, 0xFFFFFFFF is -1 and 0x80000000
    // the smallest int32_t; 0x10000 squared wraps to 0 in 32 bits.
    static const uint32_t telling[] = {0, 1, 2, 0xFFFFFFFF, 0x80000000, 0x7FFFFFFF, 0x10000, 65, 64, 3};
    int loaded = 0;
    for (const Seed& seed : seeds) {
        for (int round = 0; round < 250; ++round) {
            // Each round starts again from the intact seed and applies one to four changes, so the
            // files stay close enough to valid ones to get past the first checks.
            Bytes bytes = seed.content;
            const int steps = 1 + static_cast<int>(pick(4));
            for (int step = 0; step < steps; ++step) {
                switch (pick(5)) {
                    case 0:
                        if (!bytes.empty()) bytes[pick(bytes.size())] = static_cast<uint8_t>(pick(256));
                        break;
                    case 1: {  // a telling 32-bit value, little-endian, at any place
                        // Also protects the subtraction below, which would wrap for fewer than 3
                        // bytes. With exactly 4 bytes, pick(1) gives the one possible place, 0.
                        if (bytes.size() < 4) break;
                        const uint32_t value = telling[pick(std::size(telling))];
                        const size_t at = pick(bytes.size() - 3);
                        for (int i = 0; i < 4; ++i)
                            bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
                        break;
                    }
                    // The + 1 lets the full length be drawn as well; the other lengths cut the
                    // file short, down to nothing.
                    case 2: bytes.resize(pick(bytes.size() + 1)); break;
                    case 3: {
                        // Removes up to 15 bytes, moving all later fields out of place. An earlier
                        // step may have emptied the vector; from is then 0 and the erased range is
                        // empty, which erase allows.
                        const size_t from = pick(bytes.size());
                        bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                                    bytes.begin() +
                                        static_cast<std::ptrdiff_t>(std::min(bytes.size(), from + pick(16))));
                        break;
                    }
                    default: {
                        const size_t from = pick(bytes.size());
                        // The stretch, up to 63 bytes, is copied first because vector::insert must
                        // not be given a range inside the vector itself.
                        const Bytes stretch(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                                            bytes.begin() + static_cast<std::ptrdiff_t>(
                                                                std::min(bytes.size(), from + pick(64))));
                        bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(pick(bytes.size() + 1)),
                                     stretch.begin(), stretch.end());
                        break;
                    }
                }
            }
            TexturePicture loader;
            // Being refused is a correct outcome for a damaged file; only the accepted ones have
            // to meet the checks below.
            if (!loader.LoadGLTextures(write(seed.name, bytes))) continue;
            ++loaded;
            const gl::RecordedTexture* texture = recorder.texture(loader.texture());
            ASSERT_NE(texture, nullptr);
            EXPECT_GT(texture->width, 0);
            EXPECT_GT(texture->height, 0);
            EXPECT_LE(texture->width, 64);
            EXPECT_LE(texture->height, 64);
            // The texel data must match the announced size exactly, which shows that a shortened
            // file was not uploaded as if it were whole.
            EXPECT_EQ(texture->texels.size(), static_cast<size_t>(texture->width) * texture->height * 3);
        }
    }
    // Without this, a loader that refused everything would pass the whole loop.
    EXPECT_GT(loaded, 0);  // the mutations leave many files readable
}

// What a real OpenGL context makes of the texels: one screen pixel per texel, sampled at its
// centre, so linear filtering returns each texel exactly.
TEST_F(TextureLoaderTest, MotTexelsReachTheScreenExactly) {
    struct Case {
        int32_t width, height;
        Bytes pixels;
    };
    // Rows of 6 and 9 bytes are no multiple of 4, so a wrong unpack alignment would change the
    // picture on a real driver: in the 2 x 2 case the second row would be read from byte 8 instead
    // of 6.
    const Case cases[] = {
        {2, 2, {255, 0, 0, 0, 255, 0, 0, 0, 255, 250, 240, 230}},
        {3, 1, {10, 20, 30, 40, 50, 60, 70, 80, 90}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        gl::OffscreenTarget target(c.width, c.height);
        // A machine without OpenGL skips the test rather than failing it.
        if (!target.valid()) GTEST_SKIP() << "no OpenGL context";
        gl::PixelStorei(GL_UNPACK_ALIGNMENT, 4);
        TexturePicture loader;
        ASSERT_TRUE(loader.LoadGLTextures(write("exact.mot", motFile(c.width, c.height, c.pixels))));
        gl::MatrixMode(GL_PROJECTION);
        gl::LoadIdentity();
        // The unit square fills the target, and the texture coordinates equal the corner
        // positions. At width 3, the centre of pixel 1 lies at 1.5 / 3 = 0.5, which is also the
        // centre of texel 1.
        gl::Ortho(0, 1, 0, 1, -1, 1);
        gl::MatrixMode(GL_MODELVIEW);
        gl::LoadIdentity();
        gl::ClearColor(0, 0, 0, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT);
        // The test makes no bind call of its own: it draws with the texture that the load left
        // bound.
        gl::Enable(GL_TEXTURE_2D);
        // GL_REPLACE takes the texel colour as it is; the default mode would multiply it by the
        // current colour.
        gl::TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        gl::Begin(GL_QUADS);
        gl::TexCoord2f(0, 0);
        gl::Vertex2f(0, 0);
        gl::TexCoord2f(1, 0);
        gl::Vertex2f(1, 0);
        gl::TexCoord2f(1, 1);
        gl::Vertex2f(1, 1);
        gl::TexCoord2f(0, 1);
        gl::Vertex2f(0, 1);
        gl::End();
        gl::Disable(GL_TEXTURE_2D);
        GLint unpack = 0;
        gl::GetIntegerv(GL_UNPACK_ALIGNMENT, &unpack);
        EXPECT_EQ(unpack, 4);
        const QImage image = target.image().convertToFormat(QImage::Format_RGB888);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                // The image has its top row first and the texels their bottom row, so texel row 0
                // is compared with image row height - 1.
                const QColor pixel = image.pixelColor(x, c.height - 1 - y);
                const size_t at = static_cast<size_t>((y * c.width + x) * 3);
                EXPECT_EQ(pixel.red(), c.pixels[at]) << x << ", " << y;
                EXPECT_EQ(pixel.green(), c.pixels[at + 1]) << x << ", " << y;
                EXPECT_EQ(pixel.blue(), c.pixels[at + 2]) << x << ", " << y;
            }
        // glDeleteTextures takes a pointer, so the name needs a variable. The delete has to come
        // before the target goes at the end of this pass.
        const GLuint name = loader.texture();
        gl::DeleteTextures(1, &name);
    }
}

}  // namespace
