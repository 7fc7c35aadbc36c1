#pragma once
// The nineteen layouts of the two colours of the 2D background: which colour each corner and the
// centre take (the colours between them are blended linearly), or a band of one colour across or
// down the middle that fades into the other at the edges. The background drawing and the style
// pictures of the 2D axes dialog both read this table.

#include <cstdint>

namespace background_styles {

/// The colour at a corner, the centre or an edge: colour 1, colour 2 or their mean.
enum class Shade { Colour1, Colour2, Middle };

enum class Layout {
    Triangles,       ///< four triangles meeting at the centre, coloured by corners and centre
    HorizontalBand,  ///< bottom and top edges in `edges`, the horizontal middle line in `centre`
    VerticalBand,    ///< left and right edges in `edges`, the vertical middle line in `centre`
};

struct BackgroundLayout {
    int32_t style;
    Layout layout;
    Shade bottomLeft, bottomRight, topLeft, topRight;  ///< corners (triangles only)
    Shade centre;                                      ///< the centre, or the band's middle line
    Shade edges;                                       ///< the band's outer edges (bands only)
};

inline constexpr int32_t kStyleCount = 19;

/// The layout of `style` (1..19); any other style is drawn plain in colour 1, as style 1.
const BackgroundLayout& backgroundLayout(int32_t style);

/// How much of colour 2 the background holds at (u, v), each 0..1 across the rectangle (u to the
/// right, v upwards), blended as the drawing blends its vertex colours: 0 is pure colour 1, 1 pure
/// colour 2.
float colour2Share(const BackgroundLayout& layout, float u, float v);

}  // namespace background_styles
