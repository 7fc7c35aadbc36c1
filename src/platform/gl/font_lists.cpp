/*
 * Turns the characters of a font into display lists numbered base + character code, either as
 * extruded solids or as one-bit bitmaps. For solids, Qt traces a glyph into contours, GLU cuts
 * them into triangles, and these become the front and back faces, with quads along the contours as
 * sides. For bitmaps, Qt paints the glyph into a grey image that is thresholded into bits. Each
 * glyph's list ends by moving on by its advance, so lists called in turn set a line of text. The
 * measuring functions use the same font setup and glyph tests as the bitmap lists, so their
 * results agree with what is drawn.
 */
#include "platform/gl/font_lists.h"

#include <GL/glu.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cmath>
#include <deque>
#include <vector>

#include "platform/gl_api.h"

namespace gl {

namespace {

// Glyphs are traced at this pixel size and scaled down to em units: fine enough that the curves'
// flattening is invisible at the sizes text is shown.
constexpr double kTraceSize = 256.0;

using Point2 = std::array<double, 2>;
using Contour = std::vector<Point2>;

// Passed to the GLU callbacks as their polygon data. The tesselator keeps pointers to the vertices
// made in onCombine(), so they live in a deque, whose elements stay in place when more are
// appended.
struct Tessellation {
    std::vector<Point2> triangles;  // three points per triangle
    std::deque<std::array<GLdouble, 3>> extraVertices;
};

// `data` is the pointer given to gluTessVertex or returned by onCombine(); both lead to three
// doubles, of which z is dropped.
void APIENTRY onVertex(void* data, void* polygon) {
    const auto* v = static_cast<const GLdouble*>(data);
    static_cast<Tessellation*>(polygon)->triangles.push_back({v[0], v[1]});
}

// Called where contours cross or points coincide, when the tesselator needs a vertex that was not
// in the input. Only the position matters here, so the neighbouring vertices and their weights are
// ignored.
void APIENTRY onCombine(GLdouble coords[3], void* [4], GLfloat[4], void** out, void* polygon) {
    auto* t = static_cast<Tessellation*>(polygon);
    t->extraVertices.push_back({coords[0], coords[1], coords[2]});
    *out = t->extraVertices.back().data();
}

// An edge-flag callback makes the tesselator emit separate triangles only.
void APIENTRY onEdgeFlag(GLboolean, void*) {}

// Returns a flat run of points, three per triangle, or nothing when no tesselator can be made.
// `winding` chooses the fill rule, which decides whether overlapping contours are filled or cut
// out.
std::vector<Point2> tessellate(const std::vector<Contour>& contours, bool winding) {
    Tessellation result;
    GLUtesselator* tess = ::gluNewTess();
    if (!tess) return {};
    using Callback = void(APIENTRY*)();
    ::gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<Callback>(&onVertex));
    ::gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<Callback>(&onCombine));
    ::gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<Callback>(&onEdgeFlag));
    ::gluTessProperty(tess, GLU_TESS_WINDING_RULE, winding ? GLU_TESS_WINDING_NONZERO : GLU_TESS_WINDING_ODD);
    ::gluTessNormal(tess, 0, 0, 1);
    // GLU reads these coordinates until the polygon ends, so their addresses must not change. A
    // vector could move them while growing; a deque does not.
    std::deque<std::array<GLdouble, 3>> input;
    ::gluTessBeginPolygon(tess, &result);
    for (const Contour& contour : contours) {
        ::gluTessBeginContour(tess);
        for (const Point2& p : contour) {
            input.push_back({p[0], p[1], 0});
            ::gluTessVertex(tess, input.back().data(), input.back().data());
        }
        ::gluTessEndContour(tess);
    }
    ::gluTessEndPolygon(tess);
    ::gluDeleteTess(tess);
    // Keeps whole triangles only: 7 points would be cut to 6.
    if (result.triangles.size() % 3 != 0) result.triangles.resize(result.triangles.size() / 3 * 3);
    return result.triangles;
}

// Returns the outlines in em units with the baseline at y = 0. A traced point at (128, -256)
// becomes (0.5, 1).
std::vector<Contour> glyphContours(const QFont& font, QChar character) {
    QPainterPath path;
    path.addText(0, 0, font, QString(character));
    // Qt's y grows downward; the scene's grows upward.
    const QTransform toEm = QTransform::fromScale(1.0 / kTraceSize, -1.0 / kTraceSize);
    std::vector<Contour> contours;
    for (const QPolygonF& polygon : path.toSubpathPolygons(toEm)) {
        Contour contour;
        for (const QPointF& p : polygon) {
            // Repeated points would give edges of no length, for which no side normal exists. The
            // closing point, equal to the first, is removed below for the same reason, as the side
            // loop closes the contour itself.
            if (!contour.empty() && contour.back()[0] == p.x() && contour.back()[1] == p.y()) continue;
            contour.push_back({p.x(), p.y()});
        }
        while (contour.size() > 1 && contour.front() == contour.back()) contour.pop_back();
        // Fewer than three points enclose no area.
        if (contour.size() >= 3) contours.push_back(std::move(contour));
    }
    return contours;
}

// The front face lies at z = 0 and the back at -extrusion. Must be called while a list is open,
// outside any Begin and End pair.
void emitOutlineGlyph(const std::vector<Contour>& contours, bool winding, float extrusion) {
    const std::vector<Point2> triangles = tessellate(contours, winding);
    gl::Begin(GL_TRIANGLES);
    gl::Normal3f(0, 0, 1);
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Point2 &a = triangles[i], &b = triangles[i + 1], &c = triangles[i + 2];
        // Front faces counter-clockwise seen from +z.
        const bool counterClockwise = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]) >= 0;
        // The sign of the cross product gives the turn. For (0,0), (1,0), (0,1) it is 1 and the
        // order stays; for (0,0), (0,1), (1,0) it is -1 and the last two points swap.
        const Point2& second = counterClockwise ? b : c;
        const Point2& third = counterClockwise ? c : b;
        gl::Vertex3f(float(a[0]), float(a[1]), 0);
        gl::Vertex3f(float(second[0]), float(second[1]), 0);
        gl::Vertex3f(float(third[0]), float(third[1]), 0);
    }
    gl::Normal3f(0, 0, -1);
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const Point2 &a = triangles[i], &b = triangles[i + 1], &c = triangles[i + 2];
        const bool counterClockwise = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]) >= 0;
        // The choice is the reverse of the front's, so the back face is counter-clockwise when
        // seen from -z.
        const Point2& second = counterClockwise ? c : b;
        const Point2& third = counterClockwise ? b : c;
        gl::Vertex3f(float(a[0]), float(a[1]), -extrusion);
        gl::Vertex3f(float(second[0]), float(second[1]), -extrusion);
        gl::Vertex3f(float(third[0]), float(third[1]), -extrusion);
    }
    gl::End();
    gl::Begin(GL_QUADS);
    for (const Contour& contour : contours) {
        for (size_t i = 0; i < contour.size(); ++i) {
            const Point2& p = contour[i];
            // The modulo joins the last point to the first, since the contours do not repeat their
            // starting point.
            const Point2& q = contour[(i + 1) % contour.size()];
            const double dx = q[0] - p[0];
            const double dy = q[1] - p[1];
            const double length = std::sqrt(dx * dx + dy * dy);
            if (length == 0) continue;
            gl::Normal3f(float(dy / length), float(-dx / length), 0);
            gl::Vertex3f(float(p[0]), float(p[1]), 0);
            gl::Vertex3f(float(q[0]), float(q[1]), 0);
            gl::Vertex3f(float(q[0]), float(q[1]), -extrusion);
            gl::Vertex3f(float(p[0]), float(p[1]), -extrusion);
        }
    }
    gl::End();
}

// Control codes and 127 are refused even if the font has a picture for them, so their lists stay
// empty.
bool hasGlyph(const QFontMetricsF& metrics, int code) {
    return code >= 32 && code != 127 && metrics.inFont(QChar(code));
}

QFont fontFor(const FontRequest& request) {
    QFont font(resolveFontFamily(request.face));
    // Qt accepts weights from 1 to 1000, so a request of 0 becomes 1.
    font.setWeight(static_cast<QFont::Weight>(std::clamp(request.weight, 1, 1000)));
    font.setItalic(request.italic);
    // Each list moves by its own character's advance and cannot know its neighbour, so pair
    // kerning could not be reproduced.
    font.setKerning(false);
    return font;
}

}  // namespace

QString resolveFontFamily(const std::string& face) {
    const QString wanted = QString::fromStdString(face);
    const QStringList installed = QFontDatabase::families();
    if (installed.contains(wanted, Qt::CaseInsensitive)) return wanted;
    const QString standIn = wanted.compare("Arial", Qt::CaseInsensitive) == 0     ? "Liberation Sans"
                            : wanted.compare("Verdana", Qt::CaseInsensitive) == 0 ? "DejaVu Sans"
                                                                                  : QString();
    if (!standIn.isEmpty() && installed.contains(standIn, Qt::CaseInsensitive)) return standIn;
    return wanted;  // Qt picks its own substitute
}

// The caller must have reserved 128 list names from `base`. All of them are defined, and the lists
// of missing glyphs are empty, so calling one draws nothing and moves nothing. False means that no
// character had an outline, though the lists exist even then.
bool buildOutlineFontLists(const FontRequest& request, GLuint base, float extrusion) {
    QFont font = fontFor(request);
    font.setPixelSize(static_cast<int>(kTraceSize));
    const QFontMetricsF metrics(font);
    bool anyOutline = false;
    for (int code = 0; code < 128; ++code) {
        gl::NewList(base + static_cast<GLuint>(code), GL_COMPILE);
        if (hasGlyph(metrics, code)) {
            const std::vector<Contour> contours = glyphContours(font, QChar(code));
            if (!contours.empty()) {
                anyOutline = true;
                // glyphContours() returns points only, so the path is built again to learn its
                // fill rule.
                QPainterPath probe;
                probe.addText(0, 0, font, QString(QChar(code)));
                emitOutlineGlyph(contours, probe.fillRule() == Qt::WindingFill, extrusion);
            }
            // A space has no contours but still moves on. An advance of 128 pixels at the trace
            // size becomes 0.5 em. The move stays in the caller's matrix after the list has run.
            gl::Translatef(float(metrics.horizontalAdvance(QChar(code)) / kTraceSize), 0, 0);
        }
        gl::EndList();
    }
    return anyOutline;
}

namespace {

QFont bitmapFont(const FontRequest& request) {
    QFont font = fontFor(request);
    // The sign of the height is ignored: -12 and 12 both give 12 pixels. Zero becomes 1, because
    // Qt needs a positive pixel size.
    font.setPixelSize(std::max(1, std::abs(request.height)));
    // The glyphs end up as single bits, so grey edge pixels would only be lost or thickened by the
    // threshold.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

}  // namespace

// The character a bitmap list draws.
QChar bitmapCharacter(int code) {
    return code == kEllipsisCode ? QChar(0x2026) : QChar(code);
}

bool hasBitmapGlyph(const QFontMetricsF& metrics, int code) {
    return code == kEllipsisCode ? metrics.inFont(QChar(0x2026)) : hasGlyph(metrics, code);
}

// Adds up the advances the lists would make. A code without a glyph counts as 0, matching its
// empty list, and a missing ellipsis counts as three full stops if the font has that character.
int bitmapTextWidth(const FontRequest& request, const std::vector<uint8_t>& codes) {
    const QFont font = bitmapFont(request);
    const QFontMetrics metrics(font);
    const QFontMetricsF exact(font);
    int width = 0;
    for (const uint8_t code : codes) {
        if (code < kBitmapFontLists && hasBitmapGlyph(exact, code))
            width += metrics.horizontalAdvance(bitmapCharacter(code));
        else if (code == kEllipsisCode && hasGlyph(exact, '.'))
            width += 3 * metrics.horizontalAdvance(QChar('.'));
    }
    return width;
}

int bitmapLineHeight(const FontRequest& request) {
    const QFontMetrics metrics(bitmapFont(request));
    // At least 1, since this is also the height of the glyph images and an image without rows
    // could not be painted.
    return std::max(1, metrics.ascent() + metrics.descent());
}

// Needs kBitmapFontLists names from `base`, and every one is defined. True means that at least one
// pixel was set in some glyph, so a font that yields only blanks returns false.
bool buildBitmapFontLists(const FontRequest& request, GLuint base) {
    const QFont font = bitmapFont(request);
    const QFontMetrics metrics(font);
    const int ascent = metrics.ascent();
    const int height = bitmapLineHeight(request);
    GLint previousAlignment = 4;
    // The alignment applies when gl::Bitmap reads the bits during compilation, so it is set around
    // the whole loop and put back at the end.
    gl::GetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);  // rows of the bitmaps below are packed tightly
    bool anyGlyph = false;
    const QFontMetricsF exact(font);
    for (int code = 0; code < kBitmapFontLists; ++code) {
        gl::NewList(base + static_cast<GLuint>(code), GL_COMPILE);
        if (code == kEllipsisCode && !hasBitmapGlyph(exact, code)) {
            // A font without the ellipsis ends a text in three of its full stops.
            for (int dot = 0; dot < 3; ++dot) gl::CallList(base + '.');
        } else if (hasBitmapGlyph(exact, code)) {
            const QChar character = bitmapCharacter(code);
            const int advance = metrics.horizontalAdvance(character);
            const QRect bounds = metrics.boundingRect(character);
            // Makes room for glyphs that reach outside their advance. With bounds from -2 to 9 and
            // an advance of 8, left is -2 and the width is max(1, 10, 12) = 12. The text is then
            // painted 2 pixels in, and the bitmap's origin of 2 shifts it back.
            const int left = std::min(0, bounds.left());
            const int width = std::max({1, advance - left, bounds.right() + 1 - left});
            QImage image(width, height, QImage::Format_Grayscale8);
            image.fill(0);
            {
                // The inner block ends the painter before the pixels are read.
                QPainter painter(&image);
                painter.setFont(font);
                painter.setPen(Qt::white);
                painter.drawText(-left, ascent, QString(character));
            }
            // Rounds up to whole bytes: 10 pixels take 2.
            const int rowBytes = (width + 7) / 8;
            std::vector<GLubyte> bits(static_cast<size_t>(rowBytes) * height, 0);
            for (int row = 0; row < height; ++row) {
                const uchar* line = image.constScanLine(height - 1 - row);  // bitmaps run bottom-up
                for (int x = 0; x < width; ++x)
                    if (line[x] > 127) {
                        // The leftmost pixel is the highest bit. Pixel 10 sets 0x20 in the second
                        // byte of its row.
                        bits[static_cast<size_t>(row) * rowBytes + x / 8] |=
                            static_cast<GLubyte>(0x80 >> (x % 8));
                        anyGlyph = true;
                    }
            }
            // The origin puts the baseline `descent` rows above the bottom of the bitmap. A space
            // is a blank bitmap that still moves the raster position by its advance.
            gl::Bitmap(width, height, float(-left), float(metrics.descent()), float(advance), 0, bits.data());
        }
        gl::EndList();
    }
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);
    return anyGlyph;
}

}  // namespace gl
