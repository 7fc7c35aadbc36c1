/*
 * Keeps an eye point, a reference point, an up vector and the size of the view volume, and turns
 * them into OpenGL matrices. The moving, zooming and fitting methods only change these values;
 * Projection loads them, so it has to run afterwards for a change to show. SetScreen records the
 * size of the drawing area, from which SetViewRect derives the width for a given height, so it
 * belongs before the methods that size the view. SceneCamera hands out one shared instance.
 */
#include "scene/camera.h"

#include <algorithm>
#include <cmath>

#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/gl_api.h"

namespace {

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Vec3 normalized(const Vec3& v) {
    const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length == 0) return v;
    return {v.x / length, v.y / length, v.z / length};
}

}  // namespace

Camera::Camera() : RefPos(std::make_shared<GraphPoint>()), EyePos(std::make_shared<GraphPoint>()) {
    VecUp.set(0, 0);
    VecUp.set(1, 1);
    VecUp.set(2, 0);
    EyePos->z = 1000;
    // The box is fetched when sceneBox is called, not here, so building the camera does not touch
    // ShownGraphs.
    sceneBox = [] { return *ShownGraphs().GetBox(0); };
}

void Camera::GetViewRect(float& Wide, float& Height) const {
    Wide = VolWidth;
    Height = VolHeight;
}

// The width passed in is ignored: a height of 10 in an area of 800 x 400 gives a width of 20.
// ScreenHeight must not be 0.
void Camera::SetViewRect(float /*Wide*/, float Height) {
    VolHeight = Height;
    VolWidth = Height * ScreenWidth / ScreenHeight;
}

void Camera::SetVecup(float dx, float dy, float dz) {
    VecUp.set(0, dx);
    VecUp.set(1, dy);
    VecUp.set(2, dz);
}

void Camera::SetRef(float x, float y, float z) {
    RefPos->x = x;
    RefPos->y = y;
    RefPos->z = z;
}

void Camera::SetEye(float x, float y, float z) {
    EyePos->x = x;
    EyePos->y = y;
    EyePos->z = z;
}

// The test for a positive width also protects the callers, which divide by ScreenWidth only when
// this is true.
bool Camera::tallArea() const {
    return ScreenWidth > 0 && ScreenWidth < ScreenHeight;
}

void Camera::SetScreen(int32_t x, int32_t& y) {
    gl::Viewport(0, 0, x, y);
    if (y == 0) y = 1;
    // The view keeps what it showed across the area's narrower side and takes the area's new
    // aspect: a resized area shows the scene unstretched, and what fitted in the old shape fits in
    // the new one.
    const float across = tallArea() ? VolWidth : VolHeight;
    ScreenWidth = static_cast<float>(x);
    ScreenHeight = static_cast<float>(y);
    // tallArea now answers for the new size, whereas across was taken with the old one. A 20 x 10
    // view at 800 x 400 becomes 10 x 20 at 400 x 800.
    SetViewRect(across, tallArea() ? across * ScreenHeight / ScreenWidth : across);
}

void Camera::MoveView(float dx, float dy) {
    // With the eye on the reference point there is no direction to pan across.
    const Vec3 d = normalized({RefPos->x - EyePos->x, RefPos->y - EyePos->y, RefPos->z - EyePos->z});
    const Vec3 up{VecUp.get(0), VecUp.get(1), VecUp.get(2)};
    const Vec3 right = cross(d, up);
    const Vec3 upward = cross(right, d);
    const double ox = right.x * VolWidth * dx + upward.x * VolHeight * dy;
    const double oy = right.y * VolWidth * dx + upward.y * VolHeight * dy;
    const double oz = right.z * VolWidth * dx + upward.z * VolHeight * dy;
    // Eye and reference point move by the same amount, against dx and dy, so the picture follows
    // the drag while direction and distance stay. With a right vector of length 1, width 20 and dx
    // 0.1 shift both by 2.
    EyePos->x = static_cast<float>(EyePos->x - ox);
    EyePos->y = static_cast<float>(EyePos->y - oy);
    EyePos->z = static_cast<float>(EyePos->z - oz);
    RefPos->x = static_cast<float>(RefPos->x - ox);
    RefPos->y = static_cast<float>(RefPos->y - oy);
    RefPos->z = static_cast<float>(RefPos->z - oz);
}

// Takes +y minus its part along the line of sight, which leaves an up vector square to it. Looking
// straight along y this gives zero, so it must not be used there.
void Camera::CalcVecUp() {
    const Vec3 d = normalized({RefPos->x - EyePos->x, RefPos->y - EyePos->y, RefPos->z - EyePos->z});
    const Vec3 side = cross(d, {0, 1, 0});
    const Vec3 up = cross(side, d);
    SetVecup(static_cast<float>(up.x), static_cast<float>(up.y), static_cast<float>(up.z));
}

void Camera::SetViewType(int32_t TypeView) {
    if (TypeView < 1 || TypeView > 10) return;
    const double vx = EyePos->x - RefPos->x;
    const double vy = EyePos->y - RefPos->y;
    const double vz = EyePos->z - RefPos->z;
    double m = std::sqrt(vx * vx + vy * vy + vz * vz);
    // The eye keeps its distance from the reference point, except that 0 becomes 50 and a distance
    // above 30000 becomes 10000.
    if (m == 0) m = 50;
    if (m > 30000) m = 10000;
    const float rx = RefPos->x, ry = RefPos->y, rz = RefPos->z;
    // An offset of m / sqrt(3) on each axis puts the eye at distance m: for m 50 it is about
    // 28.87.
    const double diagonal = m / std::sqrt(3.0);
    auto place = [&](double ex, double ey, double ez) {
        SetEye(static_cast<float>(ex), static_cast<float>(ey), static_cast<float>(ez));
    };
    switch (TypeView) {
        case 1:
            place(rx, ry, rz + m);
            SetVecup(0, 1, 0);
            break;
        case 2:
            place(rx, ry, rz - m);
            SetVecup(0, 1, 0);
            break;
        case 3:
            // Views 3 and 4 look along y, so y cannot be up and z takes its place.
            place(rx, ry + m, rz);
            SetVecup(0, 0, 1);
            break;
        case 4:
            place(rx, ry - m, rz);
            SetVecup(0, 0, 1);
            break;
        case 5:
            place(rx + m, ry, rz);
            SetVecup(0, 1, 0);
            break;
        case 6:
            place(rx - m, ry, rz);
            SetVecup(0, 1, 0);
            break;
        case 7:
            place(rx - diagonal, ry + diagonal, rz - diagonal);
            CalcVecUp();
            break;
        case 8:
            place(rx + diagonal, ry - diagonal, rz + diagonal);
            CalcVecUp();
            break;
        case 9:
            place(rx + diagonal, ry + diagonal, rz + diagonal);
            CalcVecUp();
            break;
        case 10:
            place(rx - diagonal, ry + diagonal, rz + diagonal);
            CalcVecUp();
            break;
        default: break;
    }
}

void Camera::ZoomAll(float& x0, float& y0, float& z0, float& x1, float& y1, float& z1) {
    const AxisTriple& scale = runtime().SceneScale;
    x0 /= scale.x;
    x1 /= scale.x;
    y0 /= scale.y;
    y1 /= scale.y;
    z0 /= scale.z;
    z1 /= scale.z;
    const float m = std::max({x1 - x0, y1 - y0, z1 - z0});
    // The box fits across the narrower side of the area: in an area taller than wide the height
    // grows so that the width, which follows the aspect, holds the box.
    SetViewRect(m, tallArea() ? m * ScreenHeight / ScreenWidth : m);
    // Taken before SetRef moves the reference point, so the eye can be put back at the same
    // offset.
    const float vx = EyePos->x - RefPos->x;
    const float vy = EyePos->y - RefPos->y;
    const float vz = EyePos->z - RefPos->z;
    SetRef((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2);
    SetEye(RefPos->x + vx, RefPos->y + vy, RefPos->z + vz);
}

// Both vectors are scaled to length 1 whatever the length of VecUp, so shifts along them are true
// scene units. VecUp must not lie along the line of sight.
void Camera::ViewAxes(std::array<double, 3>& right, std::array<double, 3>& up) const {
    const Vec3 d = normalized({RefPos->x - EyePos->x, RefPos->y - EyePos->y, RefPos->z - EyePos->z});
    const Vec3 r = normalized(cross(d, {VecUp.get(0), VecUp.get(1), VecUp.get(2)}));
    const Vec3 u = normalized(cross(r, d));
    right = {r.x, r.y, r.z};
    up = {u.x, u.y, u.z};
}

void Camera::FitExtent(const picture_extent::Extent& e, const picture_extent::Placement& placement) {
    const double w = ScreenWidth > 0 ? ScreenWidth : 1, h = ScreenHeight > 0 ? ScreenHeight : 1;
    const double k = placement.pixelsPerUnit > 0 ? placement.pixelsPerUnit : 1;
    VolWidth = static_cast<float>(w / k);
    VolHeight = static_cast<float>(h / k);
    // The picture's middle, in pixels from the area's middle, as it stands now and as placed.
    const double across = (e.leftEdge(k) + e.rightEdge(k)) / 2;
    const double upward = (e.bottomEdge(k) + e.topEdge(k)) / 2;
    const double wantedAcross = (placement.picture.left + placement.picture.right) / 2 - w / 2;
    const double wantedUpward = (placement.picture.bottom + placement.picture.top) / 2 - h / 2;
    std::array<double, 3> right, up;
    ViewAxes(right, up);
    // The camera moves by the error, which moves the picture the other way: a middle at 30 pixels,
    // wanted at 10, with k 2 gives dx 10 units, or 20 pixels back to the left.
    const double dx = (across - wantedAcross) / k, dy = (upward - wantedUpward) / k;
    auto move = [&](GraphPoint& p) {
        p.x = static_cast<float>(p.x + dx * right[0] + dy * up[0]);
        p.y = static_cast<float>(p.y + dx * right[1] + dy * up[1]);
        p.z = static_cast<float>(p.z + dx * right[2] + dy * up[2]);
    };
    move(*RefPos);
    move(*EyePos);
}

void Camera::Zoom(float scal) {
    if (scal <= 0) return;
    VolWidth *= scal;
    VolHeight *= scal;
}

void Camera::Selection(float, float) const {}

void Camera::Projection(double dblPixDx, double dblPixDy, double, double, double) {
    GLint viewport[4] = {0, 0, 0, 0};
    gl::GetIntegerv(GL_VIEWPORT, viewport);
    gl::MatrixMode(GL_PROJECTION);
    gl::LoadIdentity();
    gl::RenderMode(GL_RENDER);
    Volleft = -VolWidth / 2;
    VolRight = VolWidth / 2;
    VolBottom = -VolHeight / 2;
    VolTop = VolHeight / 2;
    double dx = 1;
    double dy = 1;
    if (viewport[2] != 0 && viewport[3] != 0) {
        // Turns a shift in pixels into scene units: 0.5 pixel in a viewport 800 wide showing 20
        // units gives -0.0125.
        dx = -(dblPixDx * VolWidth) / static_cast<float>(viewport[2]);
        dy = -(dblPixDy * VolHeight) / static_cast<float>(viewport[3]);
    }
    if (ProjectType == 1) {
        gl::Ortho(Volleft + dx, VolRight + dx, VolBottom + dy, VolTop + dy, VolNear, VolFar);
    } else if (ProjectType == 2) {
        const Box box = sceneBox ? sceneBox() : Box{};
        const float extent = std::max({box.MaxX - box.MinX, box.MaxY - box.MinY, box.MaxZ - box.MinZ});
        VolNear = 1000 - extent;
        gl::Frustum(Volleft + dx, VolRight + dx, VolBottom + dy, VolTop + dy, VolNear, VolFar);
        // The perspective near plane is not kept, so an orthographic call that follows uses 0.01
        // instead.
        VolNear = 0.01f;
    }
    gl::MatrixMode(GL_MODELVIEW);
    // The modelview matrix stays selected and holds only the camera, so scene transforms made next
    // are applied on top of it.
    gl::LoadIdentity();
    glu::LookAt(EyePos->x, EyePos->y, EyePos->z, RefPos->x, RefPos->y, RefPos->z, VecUp.get(0), VecUp.get(1),
                VecUp.get(2));
}

Camera& SceneCamera() {
    static Camera camera;
    return camera;
}
