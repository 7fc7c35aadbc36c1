#pragma once
// The virtual trackball and the small vector and quaternion helpers behind the scene rotation.
//
// Vectors and quaternions are arrays of four 32-bit floats: a vector uses elements 0..2 (x, y, z);
// a quaternion is (x, y, z, w) with w, element 3, the scalar part; the identity is (0, 0, 0, 1).
// A rotation matrix is 16 floats in the order glMultMatrixf reads them (column after column).
// All procedures write into arrays the caller supplies.

#include <array>
#include <cstdint>

namespace trackball {

using Vec4 = std::array<float, 4>;
using Matrix16 = std::array<float, 16>;

/// Radius of the trackball sphere in normalised drag coordinates (-1..1 across the drawing area).
inline constexpr float kTrackballSize = 0.5f;

/// Arcsine in radians through the arctangent: pi/2 (1.570796326794895) for exactly 1, otherwise
/// atan(x / sqrt(1 - x^2)). Defined for -1 < x <= 1.
double ArcSin(float x);

/// Arccosine in radians, 0..pi. Exactly 1 gives 0; a 0 is first replaced by 0.0000001 (in the
/// caller's variable too), which gives about 1.5707962; values beyond +-1 count as +-1.
double ArcCos(float& x);

void VectorZero(Vec4& v);
void VectorSet(Vec4& v, float a, float b, float c);
/// r = p - q (elements 0..2).
void VectorSubtract(const Vec4& p, const Vec4& q, Vec4& r);
/// q = p, all four elements.
void VectorCopy(const Vec4& p, Vec4& q);
/// r = p x q; r may be p or q.
void VectorCross(const Vec4& p, const Vec4& q, Vec4& r);
double VectorLength(const Vec4& v);
/// v(0..2) *= s.
void VectorScale(Vec4& v, float s);
/// Scales v to length 1; a vector of length 0 stays as it is.
void VectorNormalize(Vec4& v);
float VectorDot(const Vec4& p, const Vec4& q);
/// r = p + q (elements 0..2).
void VectorAdd(const Vec4& p, const Vec4& q, Vec4& r);

/// q = the rotation of a drag from (p1x, p1y) to (p2x, p2y) (normalised drag coordinates, x to the
/// right, y up) for the trackball mode `mode`: 1 free, 2 about scene z, 3 about scene x, 4 about
/// scene y; another mode gives a rotation about no axis. A drag of length 0 gives the identity.
void TrackballRotation(Vec4& q, float p1x, float p1y, float p2x, float p2y, int32_t mode);
/// The same with the program's current TrackballMode.
void TrackballRotation(Vec4& q, float p1x, float p1y, float p2x, float p2y);

/// q = the rotation by phi radians about `axis`; normalises the caller's axis.
void AxisToQuaternion(Vec4& axis, float phi, Vec4& q);

/// Height of the trackball surface of radius r over (x, y): on the sphere near the centre, on the
/// hyperbolic sheet that continues it beyond r / sqrt(2).
float ProjectToSphere(float r, float x, float y);

/// dest = q1 followed by q2, normalised; dest may be q1 or q2.
void ComposeQuaternions(const Vec4& q1, const Vec4& q2, Vec4& dest);

/// Scales q to length 1 (a zero quaternion stays zero).
void NormalizeQuaternion(Vec4& q);

/// m = the rotation matrix of q, ready for glMultMatrixf.
void QuaternionToMatrix(Matrix16& m, const Vec4& q);

}  // namespace trackball
