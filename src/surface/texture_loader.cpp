/*
 * Turns a picture file into an OpenGL texture, with LoadGLTextures as the path through the rest.
 * The last three letters of the name choose between two routes: BMP, JPG and GIF files are decoded
 * by Qt, turned bottom row first and scaled to power-of-two sides, while a MOT file is read
 * directly as an 8-byte header followed by RGB bytes. Both routes end in tightly packed rows of
 * three bytes per pixel, which are uploaded in one step. An OpenGL context must be current
 * throughout, since scaling also asks for the largest texture size. On success the new texture
 * stays bound.
 */
#include "surface/texture_loader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

#include "platform/messages.h"

namespace {

// A file opened for reading only when it is a regular file. O_NONBLOCK keeps the open itself
// from waiting on a FIFO with no writer; it changes nothing for the regular files we read.
class RegularFile {
public:
    explicit RegularFile(const std::string& filename) {
        const QByteArray path = QFile::encodeName(QString::fromStdString(filename));
        if (path.isEmpty()) return;
        fd_ = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd_ < 0) return;
        // The check runs on the open descriptor, not on the path, so the file examined is the very
        // one that is read later.
        struct stat info {};
        if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd_);
            // Marks the object as not open and keeps the destructor from closing the descriptor a
            // second time.
            fd_ = -1;
            return;
        }
        size_ = static_cast<int64_t>(info.st_size);
    }
    ~RegularFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    int64_t size() const { return size_; }

    /// Reads exactly `count` bytes; false when the file ends (or fails) before.
    bool readFully(void* target, size_t count) {
        // read may deliver fewer bytes than asked for, so the loop continues from where the last
        // call stopped; an interrupted call is simply repeated. After a false return the target
        // may be partly filled.
        auto* out = static_cast<char*>(target);
        while (count > 0) {
            const ssize_t got = ::read(fd_, out, count);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return false;
            out += got;
            count -= static_cast<size_t>(got);
        }
        return true;
    }

private:
    int fd_ = -1;
    int64_t size_ = 0;
};

// The bytes 0, 1, 0, 0 give 256. Each byte is widened to unsigned before its shift, so a large top
// byte cannot overflow a signed int; it makes the result negative instead, which LoadBMP refuses
// as a side length.
int32_t littleEndian32(const unsigned char* bytes) {
    const uint32_t value = static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
                           (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
    return static_cast<int32_t>(value);
}

GLint maxTextureSize() {
    // Stays 0 when the query writes nothing. ScaleImg takes that as a failure, while
    // LoadGLTextures skips its size check.
    GLint size = 0;
    gl::GetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

// Packed pixel rows: pack and unpack alignment 1 while the object lives, the previous values after.
class PackedRows {
public:
    // OpenGL's default alignment of 4 expects padded rows: a picture 3 pixels wide has 9 bytes per
    // row, but 12 would be read. gluScaleImage reads by the unpack value and writes by the pack
    // value, so both are set.
    PackedRows() {
        gl::GetIntegerv(GL_UNPACK_ALIGNMENT, &unpack_);
        gl::GetIntegerv(GL_PACK_ALIGNMENT, &pack_);
        gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    }
    ~PackedRows() {
        // A value still 0 was never filled in by the query and is no legal alignment, so it is not
        // put back.
        if (unpack_ > 0) gl::PixelStorei(GL_UNPACK_ALIGNMENT, unpack_);
        if (pack_ > 0) gl::PixelStorei(GL_PACK_ALIGNMENT, pack_);
    }
    PackedRows(const PackedRows&) = delete;
    PackedRows& operator=(const PackedRows&) = delete;

private:
    GLint unpack_ = 0;
    GLint pack_ = 0;
};

// The smallest power of two not below min(side, limit).
int32_t powerOfTwoSide(int32_t side, int32_t limit) {
    // With a limit of 1024, a side of 300 gives 512, a side of 256 stays 256 and a side of 5000
    // gives 1024.
    const int32_t wanted = std::min(side, limit);
    int32_t result = 1;
    while (result < wanted) result *= 2;
    return result;
}

// Restores Qt's image allocation limit when the decoding is done.
class AllocationLimit {
public:
    // The limit is global to QImageReader, so the old value is saved in the initialiser, before
    // the body replaces it.
    explicit AllocationLimit(int megabytes) : previous_(QImageReader::allocationLimit()) {
        QImageReader::setAllocationLimit(megabytes);
    }
    ~AllocationLimit() { QImageReader::setAllocationLimit(previous_); }
    AllocationLimit(const AllocationLimit&) = delete;
    AllocationLimit& operator=(const AllocationLimit&) = delete;

private:
    int previous_;
};

}  // namespace

std::string TexturePicture::pictureKind(const std::string& filename) {
    // Upper-casing makes the test ignore case. "a.jpg" gives "JPG", but "a.jpeg" gives "PEG" and
    // is refused.
    const std::string ending = QString::fromStdString(filename).right(3).toUpper().toStdString();
    for (const char* kind : {"BMP", "JPG", "GIF", "MOT"})
        if (ending == kind) return ending;
    return {};
}

bool TexturePicture::loadPicture(const std::string& filename, QImage& Pic) {
    Pic = QImage();
    RegularFile file(filename);
    if (!file.isOpen() || file.size() <= 0 || file.size() > kMaxPictureFileBytes) return false;
    // The buffer can stay uninitialised because readFully either fills it completely or the
    // function returns.
    QByteArray bytes(static_cast<qsizetype>(file.size()), Qt::Uninitialized);
    if (!file.readFully(bytes.data(), static_cast<size_t>(bytes.size()))) return false;

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Reads the dimensions without decoding the pixels, so an oversized picture is refused early.
    // The product is taken in 64 bits at four bytes per pixel. If the format reports no size, the
    // allocation limit below still bounds the decoding.
    const QSize size = reader.size();
    if (size.isValid() && int64_t{size.width()} * size.height() * 4 > kMaxPictureBytes) return false;
    const AllocationLimit limit(static_cast<int>(kMaxPictureBytes >> 20));
    QImage image;
    if (!reader.read(&image) || image.isNull()) return false;
    Pic = std::move(image);
    return true;
}

void TexturePicture::FixPictureRGBA(const QImage& Pic, int32_t& W, int32_t& h, int32_t& Components,
                                    int32_t& GLFormat, std::vector<uint8_t>& Data) {
    if (Pic.isNull()) return;
    GLFormat = GL_RGB;
    Components = 3;
    // Gives three bytes per pixel in red, green, blue order whatever the source format, matching
    // GL_RGB with GL_UNSIGNED_BYTE.
    const QImage rgb = Pic.convertToFormat(QImage::Format_RGB888);
    if (rgb.isNull()) return;  // out of memory: stop quietly, the caller sees no data
    const int32_t width = rgb.width();
    const int32_t height = rgb.height();
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    // Qt pads its scan lines to multiples of 4 bytes, so the rows are copied one by one without
    // the padding. They are taken from the last line upwards because OpenGL's first row is the
    // bottom of the picture.
    std::vector<uint8_t> packed(rowBytes * static_cast<size_t>(height));
    for (int32_t row = 0; row < height; ++row)
        std::memcpy(packed.data() + rowBytes * static_cast<size_t>(row), rgb.constScanLine(height - 1 - row),
                    rowBytes);
    W = width;
    h = height;
    Data = std::move(packed);
    // The result is not examined: when scaling fails, size and data are left as they were and
    // still agree with each other.
    ScaleImg(W, h, GLFormat, Components, Data);
}

// Width, height and data change together, and only after a successful scaling. A true return can
// also mean that both sides already had their target size.
bool TexturePicture::ScaleImg(int32_t& ImgWidth, int32_t& ImgHeight, int32_t ImgFormat, int32_t Components,
                              std::vector<uint8_t>& Data) {
    const GLint maximum = maxTextureSize();
    if (maximum <= 0) return false;
    if (ImgWidth <= 0 || ImgHeight <= 0 || Components <= 0 ||
        Data.size() !=
            static_cast<size_t>(ImgWidth) * static_cast<size_t>(ImgHeight) * static_cast<size_t>(Components))
        return false;
    const auto limit = static_cast<int32_t>(Min(kMaxScaledSide, maximum));
    const int32_t targetWidth = powerOfTwoSide(ImgWidth, limit);
    const int32_t targetHeight = powerOfTwoSide(ImgHeight, limit);
    if (targetWidth == ImgWidth && targetHeight == ImgHeight) return true;

    std::vector<uint8_t> scaled(static_cast<size_t>(targetWidth) * static_cast<size_t>(targetHeight) *
                                static_cast<size_t>(Components));
    GLint failure = 0;
    {
        const PackedRows packed;
        failure = glu::ScaleImage(static_cast<GLenum>(ImgFormat), ImgWidth, ImgHeight, GL_UNSIGNED_BYTE,
                                  Data.data(), targetWidth, targetHeight, GL_UNSIGNED_BYTE, scaled.data());
    }
    if (failure != 0) {
        platform::showMessage("ValidateTextureSize : gluScaleImage failure", "Orvanta",
                              platform::MessageIcon::None, platform::MessageButtons::Ok);
        return false;
    }
    ImgWidth = targetWidth;
    ImgHeight = targetHeight;
    Data = std::move(scaled);
    return true;
}

// Height comes before Width here and in CreateMapImage, whereas FixPictureRGBA takes the width
// first; both are int32_t, so the compiler would not notice a swap.
bool TexturePicture::LoadBMP(const std::string& filename, QImage& Pic, std::vector<uint8_t>& Texture1,
                             int32_t& Height, int32_t& Width) {
    const std::string kind = pictureKind(filename);
    if (kind.empty()) return false;
    if (kind != "MOT") {
        CreateMapImage(Pic, Texture1, Height, Width);
        // CreateMapImage returns nothing and sets both sides before converting, so a failed
        // conversion shows only in a byte count that does not match them.
        return Width > 0 && Height > 0 &&
               Texture1.size() == static_cast<size_t>(Width) * static_cast<size_t>(Height) * 3;
    }

    RegularFile file(filename);
    if (!file.isOpen()) return false;
    unsigned char header[8];
    if (!file.readFully(header, sizeof header)) return false;
    const int32_t width = littleEndian32(header);
    const int32_t height = littleEndian32(header + 4);
    if (width <= 0 || height <= 0) return false;
    // Computed in 64 bits: a header whose pixel count overflows 32 bits is refused, not wrapped.
    const uint64_t bytes = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 3;
    // A header of 65536 x 65536 announces 12884901888 bytes, more than 32 bits hold, and is
    // refused before anything is allocated.
    if (bytes > std::numeric_limits<uint32_t>::max() || bytes > static_cast<uint64_t>(kMaxMotPixelBytes))
        return false;
    // A file holding fewer pixel bytes than its header announces gives no texture.
    if (file.size() < 8 || static_cast<uint64_t>(file.size() - 8) < bytes) return false;
    std::vector<uint8_t> pixels(static_cast<size_t>(bytes));
    // Continues right after the 8 header bytes on the same descriptor. The rows keep their stored
    // order and size: this route neither flips nor scales.
    if (!file.readFully(pixels.data(), pixels.size())) return false;
    glFormat_ = GL_RGB;
    components_ = 3;
    Width = width;
    Height = height;
    Texture1 = std::move(pixels);
    return true;
}

void TexturePicture::CreateMapImage(const QImage& Pic, std::vector<uint8_t>& TextureImg, int32_t& Height,
                                    int32_t& Width) {
    Height = Pic.height();
    Width = Pic.width();
    glFormat_ = GL_RGB;
    components_ = 3;
    FixPictureRGBA(Pic, Width, Height, components_, glFormat_, TextureImg);
}

bool TexturePicture::LoadGLTextures(const std::string& filename) {
    // Cleared first so that a failed load cannot leave an earlier name behind. The earlier texture
    // itself is not deleted, so its deletion is up to the caller.
    texture_ = 0;
    const std::string kind = pictureKind(filename);
    if (kind.empty()) return false;
    QImage picture;
    // For a MOT file the picture stays null, and LoadBMP opens the file itself.
    if (kind != "MOT" && !loadPicture(filename, picture)) return false;
    std::vector<uint8_t> data;
    int32_t height = 0;
    int32_t width = 0;
    if (!LoadBMP(filename, picture, data, height, width)) return false;
    // Frees the decoded image before the upload, which needs only the packed bytes in data.
    picture = QImage();

    // A side OpenGL cannot take gives no texture rather than an empty one.
    const GLint maximum = maxTextureSize();
    if (maximum > 0 && (width > maximum || height > maximum)) return false;
    // Errors left by earlier calls must not be taken for a refused upload.
    for (int i = 0; i < 32 && gl::GetError() != GL_NO_ERROR; ++i) {
    }

    GLuint name = 0;
    gl::GenTextures(1, &name);
    if (name == 0) return false;
    gl::BindTexture(GL_TEXTURE_2D, name);
    {
        const PackedRows packed;
        gl::TexImage2D(GL_TEXTURE_2D, 0, 4, width, height, 0, static_cast<GLenum>(glFormat_),
                       GL_UNSIGNED_BYTE, data.data());
    }
    // Only level 0 is uploaded. The default minifying filter expects mipmaps and would leave the
    // texture incomplete, so it has to be replaced.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (gl::GetError() != GL_NO_ERROR) {
        gl::BindTexture(GL_TEXTURE_2D, 0);
        gl::DeleteTextures(1, &name);
        return false;
    }
    texture_ = name;
    return true;
}
