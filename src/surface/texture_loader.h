#pragma once
// Texture pictures of surface graphs (ShowTex, TexName): a picture file becomes the current
// OpenGL 2D texture. BMP, JPG and GIF pictures are decoded by Qt's image reader and rescaled to a
// power-of-two size of at most 256 (or the context's maximum texture size); raw MOT files hold the
// texels themselves and are used at their own size.
//
// Pixel data everywhere is packed RGB: 3 bytes per pixel, rows of width pixels with nothing
// between them, the bottom row of the picture first (the row OpenGL puts at t = 0).
//
// MOT file: little-endian int32 width, int32 height, then width x height x 3 bytes R, G, B.
//
// Only regular files are read (a FIFO or a device never blocks the drawing); a picture file may
// hold at most kMaxPictureFileBytes and decode to at most kMaxPictureBytes, a MOT file at most
// kMaxMotPixelBytes of pixels. Anything refused simply yields no texture.

#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gl_api.h"

class TexturePicture {
public:
    /// Largest picture file read, and largest decoded picture (32-bit pixels), in bytes.
    static constexpr int64_t kMaxPictureFileBytes = int64_t{64} << 20;
    static constexpr int64_t kMaxPictureBytes = int64_t{64} << 20;
    /// Largest pixel block of a MOT file, in bytes.
    static constexpr int64_t kMaxMotPixelBytes = int64_t{256} << 20;
    /// Largest side a rescaled picture gets (lowered to GL_MAX_TEXTURE_SIZE when that is smaller).
    static constexpr int32_t kMaxScaledSide = 256;

    /// Converts a decoded picture to packed RGB rows, bottom first, in Data (W x h x 3 bytes), sets
    /// W and h to its size in pixels, GLFormat to GL_RGB and Components to 3, then rescales it with
    /// ScaleImg. An empty picture changes nothing.
    void FixPictureRGBA(const QImage& Pic, int32_t& W, int32_t& h, int32_t& Components, int32_t& GLFormat,
                        std::vector<uint8_t>& Data);

    /// The larger and the smaller of two numbers.
    static double Max(double a, double b) { return a > b ? a : b; }
    static double Min(double a, double b) { return a < b ? a : b; }

    /// Rescales Data (ImgWidth x ImgHeight pixels of Components bytes, packed) with gluScaleImage so
    /// that each side is the next power of two of min(side, Min(256, GL_MAX_TEXTURE_SIZE)). Returns
    /// false and changes nothing when the maximum texture size is not positive, or when
    /// gluScaleImage fails (after the message "ValidateTextureSize : gluScaleImage failure"); true
    /// when the data is at the target size. Pack and unpack alignment are 1 during the call and put
    /// back after it.
    bool ScaleImg(int32_t& ImgWidth, int32_t& ImgHeight, int32_t ImgFormat, int32_t Components,
                  std::vector<uint8_t>& Data);

    /// Decodes the picture file `filename` (BMP, JPG or GIF by its content) into Pic. False, with
    /// Pic null, for a file that is missing, not a regular file, too large or not readable.
    static bool loadPicture(const std::string& filename, QImage& Pic);

    /// Reads the pixel data of `filename`: a MOT file directly, a picture from Pic (as loaded by
    /// loadPicture), converted and rescaled by CreateMapImage. True only when Texture1 holds Width x Height x
    /// 3 bytes. The kind is taken from the last three characters of the name, upper-cased.
    bool LoadBMP(const std::string& filename, QImage& Pic, std::vector<uint8_t>& Texture1, int32_t& Height,
                 int32_t& Width);

    /// Takes Height and Width from the picture, then converts and rescales it with FixPictureRGBA.
    void CreateMapImage(const QImage& Pic, std::vector<uint8_t>& TextureImg, int32_t& Height, int32_t& Width);

    /// Makes a new texture from `filename`, binds it to GL_TEXTURE_2D and specifies its image
    /// (internal format 4, linear filters, no mipmaps). False, with no texture left behind, for an
    /// empty name, an ending other than BMP, JPG, GIF or MOT, a file that cannot be read, or an
    /// image OpenGL refuses.
    bool LoadGLTextures(const std::string& filename);

    /// The texture the last successful LoadGLTextures made (0: none). It is not deleted here.
    GLuint texture() const { return texture_; }

    /// "BMP", "JPG", "GIF" or "MOT" for a name this class reads, else empty: the last three
    /// characters of the name, upper-cased.
    static std::string pictureKind(const std::string& filename);

private:
    int32_t glFormat_ = GL_RGB;
    int32_t components_ = 3;
    GLuint texture_ = 0;
};
