#pragma once
// Small numeric rules shared by the samplers: running values, the view-volume test and the
// coordinate conversions, all of which respect the undefined-value marker.

#include <cmath>
#include <cstdint>

#include "expr/globals.h"
#include "model/point.h"
#include "model/runtime.h"

class Graph;

/// Which mathematical axis each stored coordinate of an array holds.
enum class AxisOrder {
    Plane,  ///< 2D axes: x, y, z hold the mathematical x, y, z
    Space,  ///< 3D axes: x, y, z hold the mathematical y, z, x
};

inline bool isUndefined(float value) {
    return value == UndefinedValue;
}

/// The k-th value of a running variable, min + k * step, computed afresh (never accumulated) in
/// double precision and rounded once to a 32-bit float.
inline float runningValue(float min, int64_t k, float step) {
    return static_cast<float>(static_cast<double>(min) + static_cast<double>(k) * static_cast<double>(step));
}

/// Width of one step: (max - min) / steps, the difference taken in 32-bit floats.
inline float stepWidth(float min, float max, int64_t steps) {
    return static_cast<float>(static_cast<double>(max - min) / static_cast<double>(steps));
}

/// Value k of `steps` even steps from min to max: min + k * (max - min) / steps, worked out afresh
/// in double precision and rounded once to a 32-bit float. A value that is 0 in exact arithmetic
/// is exactly 0 (no step width rounded to a float is summed), and value `steps` is max. Fewer than
/// one step: min. The samples of a curve and the frames of an animation are placed so.
inline float evenlySpaced(float min, float max, int64_t k, int64_t steps) {
    if (steps < 1) return min;
    const double span = static_cast<double>(max) - static_cast<double>(min);
    return static_cast<float>(static_cast<double>(min) +
                              static_cast<double>(k) * span / static_cast<double>(steps));
}

/// The animation parameter t of frame k of `frames`: evenlySpaced over the graph's MinT..MaxT; a
/// graph that is not animated keeps every frame at MinT.
float frameParameter(const Graph& graph, int64_t k, int64_t frames);

/// Turns every coordinate of the point that lies outside the limits of its mathematical axis (both
/// limits inside; a value that is not a number is outside) into UndefinedValue.
void applyViewVolume(GraphPoint& point, AxisOrder order, const ViewLimits& limits);

/// Plane point of the polar coordinates (angle a, radius r), angle in radians: (r cos a, r sin a),
/// sines and cosines in double precision. Both coordinates are undefined when the radius is, or
/// when the angle is a formula value (angleFromFormula) and undefined; a running angle is a number.
void polarToPlane(float angle, float radius, float& x, float& y, bool angleFromFormula = true);

/// product of a 32-bit value with a double factor, rounded to a 32-bit float; undefined when the
/// value is undefined.
inline float scaledOrUndefined(float value, double factor) {
    return isUndefined(value) ? UndefinedValue : static_cast<float>(static_cast<double>(value) * factor);
}
