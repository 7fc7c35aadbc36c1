#pragma once
// Where the picture of a compile lies on the screen before it is drawn: the scene box of the shown
// graphs with the coordinate system around it (axes, arrows, frames, outline labels in scene units)
// turned by the view, and the room the raster labels take in pixels. Fitting the view reads it to
// make the picture fill the drawing area.

#include <array>
#include <cstdint>

#include "model/box.h"

class Axes;
class GraphSet;

namespace picture_extent {

/// The picture's rectangle on the view plane, in scene units from the point looked at (x to the
/// right, y up), and how many pixels the raster labels reach beyond each of its sides.
struct Extent {
    double left = 0, right = 0, bottom = 0, top = 0;
    float leftPixels = 0, rightPixels = 0, bottomPixels = 0, topPixels = 0;
    /// Labels that hang off a line inside the picture rather than off its sides, where they are
    /// known (0 pixels: not known): they reach `innerLeftPixels` left of the upright line
    /// `innerLeft` scene units across, `innerBottomPixels` below the level line `innerBottom` up and
    /// `innerTopPixels` above the level line `innerTop` (a 2D picture's y labels beside its y axis,
    /// its x labels under its x axis, the "Y" over its arrow). Where they are known they take the
    /// place of the side's pixels, which then count them as if they hung off the side.
    double innerLeft = 0, innerBottom = 0, innerTop = 0;
    float innerLeftPixels = 0, innerBottomPixels = 0, innerTopPixels = 0;

    /// The picture's sides at `pixelsPerUnit`, in pixels from the point looked at.
    double leftEdge(double pixelsPerUnit) const;
    double rightEdge(double pixelsPerUnit) const { return right * pixelsPerUnit + rightPixels; }
    double bottomEdge(double pixelsPerUnit) const;
    double topEdge(double pixelsPerUnit) const;
    /// The same picture with the labels counted by the sides' pixels alone, as if they hung off its
    /// sides: never smaller, and larger by the room the labels leave free.
    Extent labelsAtTheSides() const;
};

/// The view's right and up directions in scene coordinates and the rotation turning the scene.
struct ViewFrame {
    std::array<double, 3> right{1, 0, 0}, up{0, 1, 0};
    std::array<float, 16> rotation{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::array<double, 3> lookedAt{0, 0, 0};  ///< the point looked at, scene coordinates
};

/// A rectangle of the drawing area in pixels from its bottom-left corner.
struct PixelRect {
    double left = 0, right = 0, bottom = 0, top = 0;
    bool overlaps(const PixelRect& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};

/// A picture fitted into a region of the area: the pixels per scene unit and where the picture,
/// labels included, then lies (centred in the region, `margin` pixels inside it at the least).
struct Placement {
    double pixelsPerUnit = 0;
    PixelRect picture;
};
Placement place(const Extent& extent, const PixelRect& region, double margin);

/// The extent of the picture of box `box` (data units, scene axis order) in a document of `kind`
/// under the current scene mapping, with the axes drawn when axes.Show is set.
Extent pictureExtent(Axes& axes, const Box& box, int32_t kind, const ViewFrame& frame);

/// The rotation the scene compile turns the shown set by: the trackball's quaternion (x, y, z, w)
/// when `useTrackball`, else the set's view angles (roll, pitch, yaw). Column-major 4 x 4.
std::array<float, 16> viewRotation(const GraphSet& shown, bool useTrackball,
                                   const std::array<float, 4>& quat);
/// The quaternion of the set's view angles.
std::array<float, 4> viewAnglesQuaternion(const GraphSet& shown);

}  // namespace picture_extent
