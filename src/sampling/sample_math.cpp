/*
 * Clips sampled coordinates to the view, converts polar values and supplies the t of an animation
 * frame, with UndefinedValue marking results that cannot be drawn.
 */
#include "sampling/sample_math.h"

#include "model/graph.h"

namespace {

// A NaN fails both comparisons and so becomes undefined; a test for being outside would let it
// through.
float keptOrUndefined(float value, float lower, float upper) {
    return (lower <= value && value <= upper) ? value : UndefinedValue;
}

}  // namespace

void applyViewVolume(GraphPoint& point, AxisOrder order, const ViewLimits& limits) {
    if (order == AxisOrder::Plane) {
        point.x = keptOrUndefined(point.x, limits.MinX, limits.MaxX);
        point.y = keptOrUndefined(point.y, limits.MinY, limits.MaxY);
        point.z = keptOrUndefined(point.z, limits.MinZ, limits.MaxZ);
    } else {
        point.x = keptOrUndefined(point.x, limits.MinY, limits.MaxY);
        point.y = keptOrUndefined(point.y, limits.MinZ, limits.MaxZ);
        point.z = keptOrUndefined(point.z, limits.MinX, limits.MaxX);
    }
}

void polarToPlane(float angle, float radius, float& x, float& y, bool angleFromFormula) {
    // A running angle that happens to equal the marker is still converted.
    if ((angleFromFormula && isUndefined(angle)) || isUndefined(radius)) {
        x = UndefinedValue;
        y = UndefinedValue;
        return;
    }
    const double a = angle;
    x = static_cast<float>(static_cast<double>(radius) * std::cos(a));
    y = static_cast<float>(static_cast<double>(radius) * std::sin(a));
}

float frameParameter(const Graph& graph, int64_t k, int64_t frames) {
    // With MinT 0, MaxT 10 and 4 frames, k = 1 gives 2.5 and k = 4 gives 10.
    return graph.Animation ? evenlySpaced(graph.MinT, graph.MaxT, k, frames) : graph.MinT;
}
