/*
 * Holds a constant table of two-colour backgrounds and computes the colour mix at any point of the
 * unit square. A style number selects a table row, and colour2Share turns that row's shades into
 * numbers and interpolates between them, either along one axis for a band or inside one of four
 * triangles.
 */
#include "model/background_styles.h"

#include <cmath>

namespace background_styles {

namespace {

constexpr Shade C1 = Shade::Colour1;
constexpr Shade C2 = Shade::Colour2;
constexpr Shade Mid = Shade::Middle;

constexpr BackgroundLayout triangles(int32_t style, Shade bl, Shade br, Shade tl, Shade tr, Shade centre) {
    return BackgroundLayout{style, Layout::Triangles, bl, br, tl, tr, centre, C1};
}
constexpr BackgroundLayout band(int32_t style, Layout layout, Shade edges, Shade middle) {
    // The edge shade also fills the four corners, which colour2Share does not read for a band.
    return BackgroundLayout{style, layout, edges, edges, edges, edges, middle, edges};
}

// Rows must stay in style order, since the lookup uses style - 1 as the index.
constexpr BackgroundLayout kLayouts[kStyleCount] = {
    triangles(1, C1, C1, C1, C1, C1),        triangles(2, C1, C1, C2, C2, Mid),
    triangles(3, C2, C2, C1, C1, Mid),       band(4, Layout::HorizontalBand, C2, C1),
    band(5, Layout::HorizontalBand, C1, C2), triangles(6, C2, C1, C2, C1, Mid),
    triangles(7, C1, C2, C1, C2, Mid),       band(8, Layout::VerticalBand, C2, C1),
    band(9, Layout::VerticalBand, C1, C2),   triangles(10, Mid, C1, C2, Mid, Mid),
    triangles(11, Mid, C2, C1, Mid, Mid),    triangles(12, C1, C2, C2, C1, C1),
    triangles(13, C2, C1, C1, C2, C2),       triangles(14, C1, Mid, Mid, C2, Mid),
    triangles(15, C2, Mid, Mid, C1, Mid),    triangles(16, C2, C1, C1, C2, C1),
    triangles(17, C1, C2, C2, C1, C2),       triangles(18, C1, C1, C1, C1, C2),
    triangles(19, C2, C2, C2, C2, C1),
};

float shareOf(Shade shade) {
    return shade == C1 ? 0.0f : shade == C2 ? 1.0f : 0.5f;
}

struct Corner {
    float x, y, share;
};

// Linear blend over the triangle a, b, c at (x, y) (barycentric weights).
float blend(const Corner& a, const Corner& b, const Corner& c, float x, float y) {
    // Twice the signed area of the triangle. Its sign cancels in the weights, so the corners may
    // be given in either turning direction, but they must not lie on one line.
    const float det = (b.y - c.y) * (a.x - c.x) + (c.x - b.x) * (a.y - c.y);
    const float wa = ((b.y - c.y) * (x - c.x) + (c.x - b.x) * (y - c.y)) / det;
    const float wb = ((c.y - a.y) * (x - c.x) + (a.x - c.x) * (y - c.y)) / det;
    const float wc = 1.0f - wa - wb;
    return wa * a.share + wb * b.share + wc * c.share;
}

}  // namespace

const BackgroundLayout& backgroundLayout(int32_t style) {
    if (style < 1 || style > kStyleCount) return kLayouts[0];
    return kLayouts[style - 1];
}

float colour2Share(const BackgroundLayout& layout, float u, float v) {
    if (layout.layout != Layout::Triangles) {
        // 1 on the middle line, 0 on the edges.
        const float across = layout.layout == Layout::HorizontalBand ? v : u;
        // For style 4 at v = 0.25 this is 0.5, and the share is 1 + (0 - 1) * 0.5 = 0.5.
        const float toMiddle = 1.0f - std::fabs(across - 0.5f) * 2.0f;
        const float edge = shareOf(layout.edges);
        return edge + (shareOf(layout.centre) - edge) * toMiddle;
    }
    const Corner bl{0, 0, shareOf(layout.bottomLeft)}, br{1, 0, shareOf(layout.bottomRight)};
    const Corner tl{0, 1, shareOf(layout.topLeft)}, tr{1, 1, shareOf(layout.topRight)};
    const Corner centre{0.5f, 0.5f, shareOf(layout.centre)};
    const float dx = u - 0.5f, dy = v - 0.5f;
    // The four triangles meet at the centre: bottom, top, left and right of the diagonals.
    if (std::fabs(dy) >= std::fabs(dx)) {
        // Style 2 at (0.5, 0.25) falls in the bottom triangle with weights 0.25, 0.25 and 0.5,
        // giving 0.5 * 0.5 = 0.25. Points on a diagonal come here, and the neighbouring triangle
        // would give the same share because both have that edge in common.
        return dy < 0 ? blend(bl, br, centre, u, v) : blend(tl, centre, tr, u, v);
    }
    return dx < 0 ? blend(bl, centre, tl, u, v) : blend(br, tr, centre, u, v);
}

}  // namespace background_styles
