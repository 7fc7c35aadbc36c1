#include "scene/picture_extent.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/axes.h"
#include "model/graph_set.h"
#include "scene/axes_common.h"
#include "scene/axes_text.h"
#include "scene/axis_labels.h"
#include "scene/trackball.h"

using namespace axes_detail;

namespace picture_extent {

namespace {

using Point = std::array<double, 3>;

// Collects the picture's points on the view plane.
class Bounds {
public:
    explicit Bounds(const ViewFrame& frame) : frame_(frame) {}
    // A scene point's place on the view plane: across and up from the point looked at.
    Point onViewPlane(double x, double y, double z) const {
        const std::array<float, 16>& r = frame_.rotation;
        // The rotation turns the scene about the origin before the camera looks at it.
        const Point p{r[0] * x + r[4] * y + r[8] * z - frame_.lookedAt[0],
                      r[1] * x + r[5] * y + r[9] * z - frame_.lookedAt[1],
                      r[2] * x + r[6] * y + r[10] * z - frame_.lookedAt[2]};
        return {p[0] * frame_.right[0] + p[1] * frame_.right[1] + p[2] * frame_.right[2],
                p[0] * frame_.up[0] + p[1] * frame_.up[1] + p[2] * frame_.up[2], 0};
    }
    void add(double x, double y, double z) {
        const Point p = onViewPlane(x, y, z);
        const double across = p[0], upward = p[1];
        if (!std::isfinite(across) || !std::isfinite(upward)) return;
        extent_.left = std::min(extent_.left, across);
        extent_.right = std::max(extent_.right, across);
        extent_.bottom = std::min(extent_.bottom, upward);
        extent_.top = std::max(extent_.top, upward);
        any_ = true;
    }
    // Every corner of a box given by its low and high corners.
    void addBox(const Point& low, const Point& high) {
        for (int c = 0; c < 8; ++c)
            add(c & 1 ? high[0] : low[0], c & 2 ? high[1] : low[1], c & 4 ? high[2] : low[2]);
    }
    Extent result() const {
        if (!any_) return Extent{};
        return extent_;
    }
    Extent& extent() { return extent_; }

private:
    const ViewFrame& frame_;
    Extent extent_{std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                   std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()};
    bool any_ = false;
};

float widestRaster(const std::vector<std::string>& texts) {
    int w = 0;
    for (const std::string& t : texts) w = std::max(w, axes_text::rasterWidth(t));
    return static_cast<float>(w);
}

void plane2D(Bounds& b, Axes& axes, const Box& box, const SceneMapping& m) {
    const double z = -m.oz;
    b.add(box.MinX / m.sx - m.ox, box.MinY / m.sy - m.oy, z);
    b.add(box.MaxX / m.sx - m.ox, box.MaxY / m.sy - m.oy, z);
    if (axes.ShowBackground) {
        // The background reaches 3.1 scene units left of and below the box, 3.8 right and above.
        b.add(box.MinX / m.sx - 3.1 - m.ox, box.MinY / m.sy - 3.1 - m.oy, z);
        b.add(box.MaxX / m.sx + 3.8 - m.ox, box.MaxY / m.sy + 3.8 - m.oy, z);
    }
    if (!axes.Show) return;
    float minY = box.MinY, maxY = box.MaxY;
    const Steps2D steps = tickSteps2D(axes, box.MinX, box.MaxX, minY, maxY, currentAspectMode());
    const Counts2D n = tickCounts2D(steps, axes.ShowPI, box.MinX, box.MaxX, minY, maxY);
    const double xStep = axes.ShowPI ? kPi : steps.validX ? steps.stepX : 0.0;
    const double yStep = steps.validY ? steps.stepY : 0.0;
    // The axes run from 2.1 scene units before the first tick to the arrowheads 2.2 past the last.
    b.add(-n.xNeg * xStep / m.sx - 2.1 - m.ox, -n.yNeg * yStep / m.sy - 2.1 - m.oy, z);
    b.add(n.xPos * xStep / m.sx + 2.2 - m.ox, n.yPos * yStep / m.sy + 2.2 - m.oy, z);
    Extent& e = b.extent();
    // The y labels and "0" end left of the y axis, the x labels hang below the x axis, "X" stands
    // right of the arrow's base and "Y" above it.
    std::vector<std::string> yLabels{"0"};
    for (int32_t i = 1; i <= std::max(n.yNeg, n.yPos); ++i) {
        yLabels.push_back(axis_labels::tickLabel2D(static_cast<float>(i * yStep)));
        if (i <= n.yNeg) yLabels.push_back("-" + yLabels.back());
    }
    e.leftPixels = widestRaster(yLabels) + 6.0f;
    e.bottomPixels = kRasterLabelAscent + 8.0f;
    e.rightPixels = static_cast<float>(axes_text::rasterWidth("X"));
    e.topPixels = kRasterLabelAscent + 3.0f;
    // Where they hang: the y labels end left of the y axis and the x labels below the x axis, so
    // where the axes cross inside the picture they take no room beyond its sides; "Y" stands on
    // the level 2 units over the last y tick.
    const Point origin = b.onViewPlane(-m.ox, -m.oy, z);
    e.innerLeft = origin[0];
    e.innerLeftPixels = e.leftPixels;
    e.innerBottom = origin[1];
    e.innerBottomPixels = e.bottomPixels;
    e.innerTop = b.onViewPlane(-m.ox, n.yPos * yStep / m.sy + 2.0 - m.oy, z)[1];
    e.innerTopPixels = kRasterLabelAscent;
}

void special(Bounds& b, const Box& box, const SceneMapping& m) {
    // Scene x carries the box's z range, scene y its x range, in units without the scale.
    const double z = box.MinY - m.oz;
    b.add(box.MinZ - m.ox, box.MinX - m.oy, z);
    b.add(box.MaxZ - m.ox, box.MaxX - m.oy, z);
    Extent& e = b.extent();
    std::vector<std::string> left;
    for (double v = std::floor(box.MinX) + 1; v <= box.MaxX && left.size() < kMaxTicks; v += 1)
        left.push_back(axis_labels::wholeNumber(static_cast<int64_t>(v)));
    // The ticks reach 0.3 units out of the frame; the labels stand a few pixels beyond them.
    b.add(box.MinZ - 0.3 - m.ox, box.MinX - 0.3 - m.oy, z);
    e.leftPixels = widestRaster(left) + 14.0f + static_cast<float>(axes_text::rasterWidth("Y"));
    e.bottomPixels = 2.0f * kRasterLabelAscent + 14.0f;
    e.rightPixels = 10.0f;
    e.topPixels = kRasterLabelAscent / 2.0f + 2.0f;
}

void space(Bounds& b, const Axes& axes, Box box, bool strip, const SceneMapping& m) {
    if (strip) {
        box.MinZ = 0;
        box.MaxZ = 3;
    }
    const auto sx = [&](double v) { return v / m.sx - m.ox; };
    const auto sy = [&](double v) { return v / m.sy - m.oy; };
    const auto sz = [&](double v) { return v / m.sz - m.oz; };
    if (!axes.Show) {
        b.addBox({sx(box.MinX), sy(box.MinY), sz(box.MinZ)}, {sx(box.MaxX), sy(box.MaxY), sz(box.MaxZ)});
        return;
    }
    if (!strip && axes.AxisStyle != 1) {
        // Axes through the origin, 2 data units past the box, with cones half a unit long.
        const double lowX = std::min(box.MinX, 0.0f) - 2.0, highX = std::max(box.MaxX, 0.0f) + 2.0;
        const double lowY = std::min(box.MinY, 0.0f) - 2.0, highY = std::max(box.MaxY, 0.0f) + 2.0;
        const double lowZ = std::min(box.MinZ, 0.0f) - 2.0, highZ = std::max(box.MaxZ, 0.0f) + 2.0;
        b.addBox({sx(box.MinX), sy(box.MinY), sz(box.MinZ)}, {sx(box.MaxX), sy(box.MaxY), sz(box.MaxZ)});
        b.add(sx(lowX), sy(0), sz(0));
        b.add(sx(highX) + 0.5, sy(0), sz(0));
        b.add(sx(0), sy(lowY), sz(0));
        b.add(sx(0), sy(highY) + 0.5, sz(0));
        b.add(sx(0), sy(0), sz(lowZ));
        b.add(sx(0), sy(0), sz(highZ) + 0.5);
        return;
    }
    const Point low{sx(box.MinX), sy(box.MinY), sz(box.MinZ)};
    const Point high{sx(box.MaxX), sy(box.MaxY), sz(box.MaxZ)};
    b.addBox(low, high);
    // The outline glyphs, drawn at 1.2 em, take up to 0.7 scene units per character; the widest of
    // an axis's labels is that of one of its ends.
    const auto widest = [](double a, double b) {
        return 0.7 * static_cast<double>(std::max(axes_text::characterCount(axis_labels::tickLabel3D(a)),
                                                  axes_text::characterCount(axis_labels::tickLabel3D(b))));
    };
    // Y labels and title below the front bottom edge, Z labels and the upright title left of the
    // front upright, X labels and title below the right bottom edge, running along the depth.
    b.add(low[0] - 1.0, low[1] - 3.4, high[2]);
    b.add(high[0] - 1.0 + widest(box.MinX, box.MaxX), low[1] - 3.4, high[2]);
    // The upright title stands 2 units left of where the last Z label starts, which the axes
    // place by their own estimate of a label's width (a character in 3.9 units).
    const double zTitle = widest(box.MinY, box.MaxY) / 0.7 / 3.9 + 1.5 + 2.1;
    b.add(low[0] - zTitle, low[1], high[2]);
    b.add(low[0] - zTitle, high[1], high[2]);
    if (!strip) {
        b.add(high[0], low[1] - 3.4, low[2] - widest(box.MinZ, box.MaxZ));
        b.add(high[0], low[1] - 3.4, high[2]);
    }
}

}  // namespace

Extent pictureExtent(Axes& axes, const Box& box, int32_t kind, const ViewFrame& frame) {
    Bounds b(frame);
    const SceneMapping m = currentMapping();
    switch (kind) {
        case 1:
        case 4: plane2D(b, axes, box, m); break;
        case 7: special(b, box, m); break;
        case 2:
        case 5: space(b, axes, box, true, m); break;
        default: space(b, axes, box, false, m); break;
    }
    Extent e = b.result();
    const Extent& pixels = b.extent();
    e.leftPixels = pixels.leftPixels;
    e.rightPixels = pixels.rightPixels;
    e.bottomPixels = pixels.bottomPixels;
    e.topPixels = pixels.topPixels;
    return e;
}

double Extent::leftEdge(double pixelsPerUnit) const {
    if (innerLeftPixels <= 0) return left * pixelsPerUnit - leftPixels;
    return std::min(left * pixelsPerUnit, innerLeft * pixelsPerUnit - innerLeftPixels);
}

double Extent::bottomEdge(double pixelsPerUnit) const {
    if (innerBottomPixels <= 0) return bottom * pixelsPerUnit - bottomPixels;
    return std::min(bottom * pixelsPerUnit, innerBottom * pixelsPerUnit - innerBottomPixels);
}

double Extent::topEdge(double pixelsPerUnit) const {
    if (innerTopPixels <= 0) return top * pixelsPerUnit + topPixels;
    return std::max(top * pixelsPerUnit, innerTop * pixelsPerUnit + innerTopPixels);
}

Extent Extent::labelsAtTheSides() const {
    Extent e = *this;
    e.innerLeftPixels = e.innerBottomPixels = e.innerTopPixels = 0;
    return e;
}

namespace {

// A side of the picture, or a line inside it, in scene units from the point looked at, with the
// pixels that labels reach beyond it.
struct Reach {
    double at;
    float pixels;
};

// The most pixels per unit at which the span from every low reach to every high reach takes at
// most `usable` pixels.
double mostPixelsPerUnit(double usable, const std::vector<Reach>& lows, const std::vector<Reach>& highs) {
    double k = std::numeric_limits<double>::infinity();
    for (const Reach& low : lows)
        for (const Reach& high : highs)
            k = std::min(k, (usable - high.pixels - low.pixels) / std::max(high.at - low.at, 1e-6));
    return k;
}

// The reaches of one side: the side with its pixels, or, where the labels' line is known, the
// bare side and the line with the labels' pixels.
std::vector<Reach> sideReaches(double side, float pixels, double inner, float innerPixels) {
    if (innerPixels <= 0) return {{side, pixels}};
    return {{side, 0.0f}, {inner, innerPixels}};
}

}  // namespace

Placement place(const Extent& e, const PixelRect& region, double margin) {
    const double usableW = std::max(1.0, region.right - region.left - 2 * margin);
    const double usableH = std::max(1.0, region.top - region.bottom - 2 * margin);
    const double spanX = std::max(e.right - e.left, 1e-6), spanY = std::max(e.top - e.bottom, 1e-6);
    // The labels' pixels first, the rest for the part measured in scene units.
    double k = std::min(
        mostPixelsPerUnit(usableW, sideReaches(e.left, e.leftPixels, e.innerLeft, e.innerLeftPixels),
                          {{e.right, e.rightPixels}}),
        mostPixelsPerUnit(usableH, sideReaches(e.bottom, e.bottomPixels, e.innerBottom, e.innerBottomPixels),
                          sideReaches(e.top, e.topPixels, e.innerTop, e.innerTopPixels)));
    if (!(k > 0) || !std::isfinite(k)) k = std::max(1e-6, std::min(usableW / spanX, usableH / spanY));
    const double w = e.rightEdge(k) - e.leftEdge(k), h = e.topEdge(k) - e.bottomEdge(k);
    const double cx = (region.left + region.right) / 2, cy = (region.bottom + region.top) / 2;
    return {k, {cx - w / 2, cx + w / 2, cy - h / 2, cy + h / 2}};
}

std::array<float, 4> viewAnglesQuaternion(const GraphSet& shown) {
    const float toRadians = 3.1416f / 180.0f;
    trackball::Vec4 zAxis{0, 0, 1, 0}, xAxis{1, 0, 0, 0}, yAxis{0, 1, 0, 0};
    trackball::Vec4 qRoll{}, qPitch{}, qYaw{};
    trackball::AxisToQuaternion(zAxis, shown.RotRoll * toRadians, qRoll);
    trackball::AxisToQuaternion(xAxis, shown.RotPitch * toRadians, qPitch);
    trackball::ComposeQuaternions(qRoll, qPitch, qPitch);
    trackball::AxisToQuaternion(yAxis, shown.RotYaw * toRadians, qYaw);
    trackball::ComposeQuaternions(qPitch, qYaw, qYaw);
    return qYaw;
}

std::array<float, 16> viewRotation(const GraphSet& shown, bool useTrackball,
                                   const std::array<float, 4>& quat) {
    trackball::Matrix16 matrix{};
    trackball::QuaternionToMatrix(matrix, useTrackball ? quat : viewAnglesQuaternion(shown));
    return matrix;
}

}  // namespace picture_extent
