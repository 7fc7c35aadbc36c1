#pragma once
// Shared pieces of the coordinate-system drawing (2D background and grid, 2D and special axes,
// 2.5D and 3D axes): the scene mapping in effect while a list is compiled, the tick rounding, the
// colour split and the bounds of the tick-label tables.

#include <array>
#include <cstdint>
#include <vector>

class Axes;

namespace axes_detail {

/// Labels per half-axis (2D), per axis (2.5D/3D intervals) and whole numbers per special axis.
inline constexpr int32_t kMaxTicks = 500;

/// The value 3.1416 the pi ticks are spaced by.
inline constexpr float kPi = 3.1416f;

/// Scale and offset of each scene axis: a data value v on axis a is drawn at v / s_a - o_a.
struct SceneMapping {
    float sx = 1, sy = 1, sz = 1;
    float ox = 0, oy = 0, oz = 0;
};

/// The mapping set by the current scene compile (SceneScale, SceneOffset).
SceneMapping currentMapping();

/// How the picture being compiled is seen, so that labels can be kept apart on the screen: the
/// pixels one scene unit takes in the drawing area (0 when no area is known: labels then keep their
/// places in scene units and none is left out) and the view rotation applied to the scene
/// (column-major 4 x 4), and where the eye looks from.
struct LabelView {
    float pixelsPerUnit = 0;
    std::array<float, 16> rotation{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::array<float, 3> toViewer{0, 0, 1};  ///< unit direction from the scene toward the eye
};
/// The view of the compile that is running (set by ScopedLabelView).
const LabelView& currentLabelView();
/// Sets the label view for its lifetime and puts the one before back.
class ScopedLabelView {
public:
    explicit ScopedLabelView(const LabelView& view);
    ~ScopedLabelView();
    ScopedLabelView(const ScopedLabelView&) = delete;
    ScopedLabelView& operator=(const ScopedLabelView&) = delete;

private:
    LabelView previous_;
};

/// Which of the labels 0..last along an axis are drawn so that none runs into another: label i
/// stands i * spacing from label 0, and a label takes `extent` along the axis (both in the same
/// units). Kept are every k-th label counted from `anchor` (the label of 0; -1 when there is none)
/// for the least k of 1, 2, 5, 10, 20, 50, ... whose k * spacing holds `extent`, and always the two
/// ends and the anchor; a label left between them too near one of those is left out. A spacing
/// that is not positive and finite keeps every label.
std::vector<bool> thinnedLabels(int32_t last, double spacing, double extent, int32_t anchor);

/// Height of the digits of the raster labels above their base line, in pixels.
inline constexpr float kRasterLabelAscent = 9.0f;
int32_t currentDocumentKind();
int32_t currentAspectMode();

/// Smallest whole number not below v, as a 32-bit float (exact for whole v).
float ceilingOf(float v);

/// A tick count from a non-negative real count: non-finite or negative counts give 0, counts
/// above kMaxTicks give kMaxTicks, so the label tables are never overrun.
int32_t clampTickCount(float count);

/// Packed colour (red + 256 green + 65536 blue) as fractions 0..1, truncating toward zero.
void splitColor(int32_t colour, float& red, float& green, float& blue);

/// Tick steps of the 2D axes and grid (data units). valid is false when a range gives no
/// positive, finite step; then nothing is ticked along that axis.
struct Steps2D {
    float stepX = 0, stepY = 0;
    bool validX = false, validY = false;
};

/// Steps of both 2D axes from the tick-step routine of the coordinate system. The x bounds are
/// copied; minY is handed over as it is (the routine sets it to 0 when minY equals maxY).
/// With aspect mode 2 one step may be widened so both axes keep a tick.
Steps2D tickSteps2D(Axes& axes, float minX, float maxX, float& minY, float& maxY, int32_t aspectMode);

/// Tick counts of the four 2D half-axes (x spaced by pi when showPi).
struct Counts2D {
    int32_t xNeg = 0, xPos = 0, yNeg = 0, yPos = 0;
};
Counts2D tickCounts2D(const Steps2D& steps, bool showPi, float minX, float maxX, float minY, float maxY);

}  // namespace axes_detail
