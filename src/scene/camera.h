#pragma once
// The camera Camera: eye and reference points, up vector, a view volume in scene units and the size
// of the drawing area in pixels. Projection turns it into the OpenGL projection and model-view
// matrices, optionally shifted by a fraction of a pixel for the anti-aliasing passes; the other
// methods frame a box, zoom, pan and choose standard directions.

#include <cstdint>
#include <functional>
#include <memory>

#include "model/box.h"
#include "model/checked_array.h"
#include "model/point.h"
#include "scene/picture_extent.h"

class Camera {
public:
    int32_t ProjectType = 1;   ///< 1 orthographic ("正交投影"), 2 perspective ("透视投影")
    float ScreenHeight = 200;  ///< drawing area height in pixels
    float ScreenWidth = 200;   ///< drawing area width in pixels
    float VolHeight = 40;      ///< view volume height in scene units
    float VolWidth = 40;       ///< view volume width in scene units
    float VolNear = 0.001f;    ///< near plane distance
    float VolFar = 2000;       ///< far plane distance
    float Volleft = 0;         ///< set by Projection to -VolWidth / 2
    float VolRight = 0;        ///< set by Projection to VolWidth / 2
    float VolTop = 0;          ///< set by Projection to VolHeight / 2
    float VolBottom = 0;       ///< set by Projection to -VolHeight / 2
    /// The 2D legend rows end one unit inside the area's right edge instead of standing at their
    /// standard place: set by Fit when the picture needs the room beside them.
    bool LegendAtRightEdge = false;
    /// The 2D legend rows stand in lines across the top of the area, side by side as many as its
    /// width holds, instead of one under the other: set by Fit when the picture needs the height.
    bool LegendAcrossTop = false;
    CheckedArray<float, 3> VecUp;
    std::shared_ptr<GraphPoint> RefPos;  ///< the point looked at (scene coordinates)
    std::shared_ptr<GraphPoint> EyePos;  ///< the eye (scene coordinates)

    /// The box of the shown graphs, asked for by perspective projections (which place the near
    /// plane in front of it). The default asks ShownGraphs().GetBox(0), which also refreshes
    /// SceneScale.
    std::function<Box()> sceneBox;

    Camera();

    void GetViewRect(float& Wide, float& Height) const;
    /// VolHeight = Height; the width follows the drawing area's aspect (Wide is not kept).
    void SetViewRect(float Wide, float Height);
    void SetVecup(float dx, float dy, float dz);
    void SetRef(float x, float y, float z);
    void SetEye(float x, float y, float z);
    /// Sets the viewport to x by y pixels and remembers the size; a height of 0 becomes 1 (in the
    /// caller's variable too). The view volume keeps its extent across the area's narrower side (its
    /// height in an area wider than tall, its width in one taller than wide) and takes the new
    /// aspect.
    void SetScreen(int32_t x, int32_t& y);
    /// Pans by dx, dy fractions of the view volume; positive dx moves the picture right, dy up.
    void MoveView(float dx, float dy);
    /// Puts the eye in a standard direction from the reference point (1..10; others do nothing).
    void SetViewType(int32_t TypeView);
    /// Frames a box given as corners multiplied by SceneScale; divides the six values in place. The
    /// view volume is the box's largest extent high, or wide when the area is taller than wide.
    void ZoomAll(float& x0, float& y0, float& z0, float& x1, float& y1, float& z1);
    /// The view's right and up directions (unit length, scene coordinates).
    void ViewAxes(std::array<double, 3>& right, std::array<double, 3>& up) const;
    /// Frames a picture whose extent was measured from the current point looked at as `placement`
    /// places it: the view volume takes its pixels per scene unit, and the view moves so that the
    /// picture lies where the placement put it.
    void FitExtent(const picture_extent::Extent& extent, const picture_extent::Placement& placement);
    /// Scales the view volume by scal (above 1 shows more); factors of 0 and below are ignored.
    void Zoom(float scal);
    /// Takes two arguments and does nothing.
    void Selection(float a, float b) const;
    /// Loads the projection (shifted by dblPixDx, dblPixDy pixels) and the look-at model-view
    /// matrix. The last three arguments are not used.
    void Projection(double dblPixDx, double dblPixDy, double dblEyeDx, double dblEyeDy, double dblFocus);

private:
    void CalcVecUp();
    /// The drawing area is taller than wide.
    bool tallArea() const;
};

/// The program's camera, created with its defaults on first use.
Camera& SceneCamera();
