/*
 * Computes the figures of vector graphs without changing a graph. ComputeVectorOperation copies
 * the operands out of a graph and fills only the result fields its operation has, using the length
 * and angle helpers for the scalar product. VectorOperationBounds works from that finished result
 * alone, so the operation must be computed first.
 */
#include "model/vector_math.h"

#include <algorithm>
#include <cmath>

#include "model/graph.h"

namespace {

// The radians-to-degrees factor the angle texts are shown with.
constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;
// A zero length is replaced by this before anything is divided by it.
constexpr float kZeroLength = 1e-7f;
// How far the operation box reaches beyond the largest coordinate.
constexpr float kOperationMargin = 3.0f;

bool finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Only an exact zero is replaced, which keeps the callers from dividing 0 by 0.
float lengthOrTiny(const Vector3& d) {
    const float length = VectorLength(d);
    return length == 0.0f ? kZeroLength : length;
}

}  // namespace

// The square of a finite float fits in a double, so a coordinate of 1e30 still gives a length of
// 1e30, where float squares would overflow.
float VectorLength(const Vector3& d) {
    const double x = d.x, y = d.y, z = d.z;
    return static_cast<float>(std::sqrt(x * x + y * y + z * z));
}

Vector3 UnitDirection(const Vector3& d) {
    if (!finite(d)) return {};
    const float length = lengthOrTiny(d);
    if (!std::isfinite(length)) return {};  // the squares overflowed
    return {d.x / length, d.y / length, d.z / length};
}

float AngleOfCosine(float k) {
    if (std::isnan(k)) return k;
    // Rounding can push the cosine of parallel vectors just above 1, where acos would give no
    // number.
    const double limited = std::clamp(static_cast<double>(k), -1.0, 1.0);
    return static_cast<float>(std::acos(limited) * kDegreesPerRadian);
}

VectorOperationResult ComputeVectorOperation(const Graph& g) {
    VectorOperationResult op;
    op.operation = g.VecOperation;
    op.a = {g.VecDX, g.VecDY, g.VecDZ};
    op.b = {g.VecDX2, g.VecDY2, g.VecDZ2};
    const Vector3& a = op.a;
    const Vector3& b = op.b;
    Vector3& r = op.result;
    switch (g.VecOperation) {
        case kVectorAdd:
            r = {a.x + b.x, a.y + b.y, a.z + b.z};
            op.hasResultVector = true;
            break;
        case kVectorSubtract:
            r = {b.x - a.x, b.y - a.y, b.z - a.z};
            op.hasResultVector = true;
            break;
        case kVectorMultiply: {
            const float c = g.VecConstant;
            r = {c * a.x, c * a.y, c * a.z};
            op.hasResultVector = true;
            break;
        }
        case kVectorScalar: {
            op.scalarProduct = static_cast<float>(double(b.y) * a.y + double(b.x) * a.x + double(b.z) * a.z);
            // For A = (1, 0, 0) and B = (1, 1, 0) the product 1 is divided by 1 and 1.4142, giving
            // 0.7071 and an angle of 45 degrees. A zero vector makes the product 0 and the angle
            // 90.
            const float cosine = op.scalarProduct / lengthOrTiny(a) / lengthOrTiny(b);
            op.angle = AngleOfCosine(cosine);
            break;
        }
        case kVectorCrossProduct:
            r = {static_cast<float>(double(a.y) * b.z - double(b.y) * a.z),
                 static_cast<float>(double(a.z) * b.x - double(b.z) * a.x),
                 static_cast<float>(double(a.x) * b.y - double(a.y) * b.x)};
            op.hasResultVector = true;
            break;
        default: break;
    }
    return op;
}

Box VectorOperationBounds(const VectorOperationResult& op) {
    Box box;
    box.MinX = box.MaxX = op.a.x;
    box.MinY = box.MaxY = op.a.y;
    box.MinZ = box.MaxZ = op.a.z;
    auto take = [&box](const Vector3& v) {
        if (v.x > box.MaxX) box.MaxX = v.x;
        if (v.x < box.MinX) box.MinX = v.x;
        if (v.y > box.MaxY) box.MaxY = v.y;
        if (v.y < box.MinY) box.MinY = v.y;
        if (v.z > box.MaxZ) box.MaxZ = v.z;
        if (v.z < box.MinZ) box.MinZ = v.z;
    };
    // The second vector plays no part in a multiplication, so its values must not widen the box.
    if (op.operation != kVectorMultiply) take(op.b);
    if (op.hasResultVector) take(op.result);
    // A range of -2 to 5 has its farthest point at 5 and becomes -8 to 8.
    auto symmetric = [](float& min, float& max) {
        const float m = std::max(std::fabs(min), std::fabs(max));
        min = -(m + kOperationMargin);
        max = m + kOperationMargin;
    };
    symmetric(box.MinX, box.MaxX);
    symmetric(box.MinY, box.MaxY);
    symmetric(box.MinZ, box.MaxZ);
    return box;
}
