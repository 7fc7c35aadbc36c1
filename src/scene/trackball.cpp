/*
 * Turns a mouse drag into a rotation of the scene. Both drag points are lifted onto a curved
 * surface, the mode picks the axis, the distance between the lifted points gives the angle, and
 * axis and angle become a quaternion. Quaternions can then be chained and turned into a matrix for
 * OpenGL. Apart from the overload that reads TrackballMode from runtime(), the code works on its
 * arguments alone.
 */
#include "scene/trackball.h"

#include <cmath>

#include "model/runtime.h"

namespace trackball {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

double ArcSin(float x) {
    if (x == 1.0f) return 1.570796326794895;
    const double value = x;
    return std::atan(value / std::sqrt(1.0 - value * value));
}

double ArcCos(float& x) {
    if (x == 1.0f) return 0.0;
    if (x == 0.0f) x = 0.0000001f;
    // A direction component divided by its length can land a rounding step beyond 1.
    const double value = x > 1.0f ? 1.0 : x < -1.0f ? -1.0 : static_cast<double>(x);
    // For x = -0.5 this is atan(-1.732) = -1.0472, and adding pi gives 2.0944.
    const double angle = std::atan(std::sqrt(1.0 - value * value) / value);
    // atan alone gives -pi/2..0 for negative x; the arccosine lies pi above that.
    return value < 0 ? angle + kPi : angle;
}

void VectorZero(Vec4& v) {
    v[0] = v[1] = v[2] = 0.0f;
}

void VectorSet(Vec4& v, float a, float b, float c) {
    v[0] = a;
    v[1] = b;
    v[2] = c;
}

void VectorSubtract(const Vec4& p, const Vec4& q, Vec4& r) {
    for (int i = 0; i < 3; ++i) r[i] = p[i] - q[i];
}

void VectorCopy(const Vec4& p, Vec4& q) {
    q = p;
}

void VectorCross(const Vec4& p, const Vec4& q, Vec4& r) {
    // Locals hold the result until both inputs are read, which is what lets r be p or q.
    const float x = p[1] * q[2] - p[2] * q[1];
    const float y = p[2] * q[0] - p[0] * q[2];
    const float z = p[0] * q[1] - p[1] * q[0];
    r[0] = x;
    r[1] = y;
    r[2] = z;
}

double VectorLength(const Vec4& v) {
    return std::sqrt(static_cast<double>(v[0]) * v[0] + static_cast<double>(v[1]) * v[1] +
                     static_cast<double>(v[2]) * v[2]);
}

void VectorScale(Vec4& v, float s) {
    for (int i = 0; i < 3; ++i) v[i] *= s;
}

void VectorNormalize(Vec4& v) {
    double length = VectorLength(v);
    if (length == 0.0) length = 1.0;
    VectorScale(v, static_cast<float>(1.0 / length));
}

float VectorDot(const Vec4& p, const Vec4& q) {
    return p[0] * q[0] + p[1] * q[1] + p[2] * q[2];
}

void VectorAdd(const Vec4& p, const Vec4& q, Vec4& r) {
    for (int i = 0; i < 3; ++i) r[i] = p[i] + q[i];
}

float ProjectToSphere(float r, float x, float y) {
    const double d = std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y);
    // The two surfaces meet here: for r = 0.5 both are about 0.354 high at d = 0.354. Farther out
    // the height falls off as 1 / d, to 0.25 at d = 0.5, where the sphere has already come down to
    // 0.
    const float edge = r * 7071.0f / 10000.0f;
    if (edge > d) return static_cast<float>(std::sqrt(static_cast<double>(r) * r - d * d));
    const double t = r / 1.414;
    return static_cast<float>(t * t / d);
}

void TrackballRotation(Vec4& q, float p1x, float p1y, float p2x, float p2y, int32_t mode) {
    if (p1x == p2x && p1y == p2y) {
        q = {0.0f, 0.0f, 0.0f, 1.0f};
        return;
    }
    Vec4 p1{}, p2{}, axis{}, difference{};
    VectorSet(p1, p1x, p1y, ProjectToSphere(kTrackballSize, p1x, p1y));
    VectorSet(p2, p2x, p2y, ProjectToSphere(kTrackballSize, p2x, p2y));
    // Modes 2 to 4 take only the sign of the axis from the drag direction, with -1 when the
    // compared coordinates are equal; the angle below still comes from the whole drag.
    switch (mode) {
        case 1: VectorCross(p2, p1, axis); break;
        case 2: VectorSet(axis, 0, 0, p1x < p2x ? 1.0f : -1.0f); break;
        case 3: VectorSet(axis, p1y < p2y ? 1.0f : -1.0f, 0, 0); break;
        case 4: VectorSet(axis, 0, p1x > p2x ? 1.0f : -1.0f, 0); break;
        default: break;  // no axis: a rotation about nothing
    }
    VectorSubtract(p1, p2, difference);
    // The chord between two points on a sphere is 2 * r * sin(phi / 2), so t is the sine of half
    // the angle. A drag from (0, 0) to (0.1, 0) gives t = 0.1005 and phi = 0.201, about 11.5
    // degrees. On the outer sheet t can pass 1, hence the clamp.
    float t = static_cast<float>(VectorLength(difference) / (2.0 * kTrackballSize));
    if (t > 1.0f) t = 1.0f;
    if (t < -1.0f) t = -1.0f;
    const float phi = static_cast<float>(2.0 * ArcSin(t));
    AxisToQuaternion(axis, phi, q);
}

void TrackballRotation(Vec4& q, float p1x, float p1y, float p2x, float p2y) {
    TrackballRotation(q, p1x, p1y, p2x, p2y, runtime().TrackballMode);
}

void AxisToQuaternion(Vec4& axis, float phi, Vec4& q) {
    VectorNormalize(axis);
    VectorCopy(axis, q);
    VectorScale(q, static_cast<float>(std::sin(phi / 2.0)));
    q[3] = static_cast<float>(std::cos(phi / 2.0));
}

void ComposeQuaternions(const Vec4& q1, const Vec4& q2, Vec4& dest) {
    Vec4 t1{}, t2{}, t3{}, tf{};
    VectorCopy(q1, t1);
    VectorScale(t1, q2[3]);
    VectorCopy(q2, t2);
    VectorScale(t2, q1[3]);
    // The cross product makes the order of q1 and q2 matter.
    VectorCross(q2, q1, t3);
    VectorAdd(t1, t2, tf);
    VectorAdd(t3, tf, tf);
    tf[3] = q1[3] * q2[3] - VectorDot(q1, q2);
    dest = tf;
    NormalizeQuaternion(dest);
}

void NormalizeQuaternion(Vec4& q) {
    double m = std::sqrt(static_cast<double>(q[0]) * q[0] + static_cast<double>(q[1]) * q[1] +
                         static_cast<double>(q[2]) * q[2] + static_cast<double>(q[3]) * q[3]);
    if (m == 0.0) m = 1.0;
    for (float& c : q) c = static_cast<float>(c / m);
}

void QuaternionToMatrix(Matrix16& m, const Vec4& q) {
    // Holds only for a q of length 1. The signs of the w terms make a positive angle turn
    // clockwise when the axis points at the viewer, which matches the p2 x p1 order in
    // TrackballRotation; change both or neither.
    m[0] = 1.0f - 2.0f * (q[1] * q[1] + q[2] * q[2]);
    m[1] = 2.0f * (q[0] * q[1] - q[2] * q[3]);
    m[2] = 2.0f * (q[2] * q[0] + q[1] * q[3]);
    m[3] = 0.0f;
    m[4] = 2.0f * (q[0] * q[1] + q[2] * q[3]);
    m[5] = 1.0f - 2.0f * (q[2] * q[2] + q[0] * q[0]);
    m[6] = 2.0f * (q[1] * q[2] - q[0] * q[3]);
    m[7] = 0.0f;
    m[8] = 2.0f * (q[2] * q[0] - q[1] * q[3]);
    m[9] = 2.0f * (q[1] * q[2] + q[0] * q[3]);
    m[10] = 1.0f - 2.0f * (q[1] * q[1] + q[0] * q[0]);
    m[11] = 0.0f;
    m[12] = m[13] = m[14] = 0.0f;
    m[15] = 1.0f;
}

}  // namespace trackball
