#pragma once
// Plane geometry used by 2D drawing: a smooth parametric spline through table points and the
// intersection of two line segments. All coordinates are 32-bit floats in whatever units the
// caller works in (drawing passes scene units).

#include <cstdint>
#include <span>

namespace plane_geometry {

/// Length of the vector (a, b), computed in double precision.
double Hypot(float a, float b);

/// a when a < b, else b.
float MinOf(float a, float b);
/// a when a > b, else b.
float MaxOf(float a, float b);

/// Slope of the line through (x1, y1) and (x2, y2), and its intercept at x = 0. A vertical
/// segment (x1 == x2) gets the steep slope 10000 rather than an infinite one.
void LineCoefficients(float x1, float y1, float x2, float y2, float& slope, float& intercept);

/// Intersection of segment A (x1, y1)-(x2, y2) with segment B (x3, y3)-(x4, y4).
/// Returns 0 when they do not meet, 1 for one crossing point written to (px, py), 2 when they are
/// collinear and overlap, the shared piece running from (px, py) to (qx, qy). When the lines cross
/// outside a segment the result is 0 but (px, py) still holds the crossing of the two lines.
int16_t IntersectSegments(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                          float& px, float& py, float& qx, float& qy);

/// Largest number of spline segments: the 200 segments of a table row.
inline constexpr int kSplineMaxSegments = 200;
/// An output capacity for short curves (points 0 to 500).
inline constexpr int kSplineDrawOutputPoints = 501;
/// Most points that SplineOutputCapacity asks for.
inline constexpr int32_t kSplineMaxOutputPoints = 100000;

/// End conditions of SplineCurve.
enum SplineEndKind : int16_t {
    kSplineParabolaSlopes = 0,     ///< end slopes taken from the parabola through the three end points
    kSplineGivenSlopes = 1,        ///< end slopes given by the caller (derivatives by chord length)
    kSplineNaturalEnds = 2,        ///< second derivative 0 at both ends
    kSplineParabolaCurvature = 3,  ///< end curvature equal to that of the end parabola
};

/// Chord-length parametric cubic spline through the points (x[k], y[k]), k = 0..n, sampled every
/// 0.2 units of chord length per segment followed by the segment's exact end point, written to
/// outX/outY from index 0; count receives the number of points written.
/// Refused (count 0, nothing written) when n is outside 1..kSplineMaxSegments, when x or y hold fewer than n
/// + 1 points or when endKind is not 0..3. Consecutive equal points are taken once (a zero chord has no
/// direction). Sampling stops when the output spans are full.
void SplineCurve(int16_t n, int16_t endKind, float startSlopeX, float endSlopeX, float startSlopeY,
                 float endSlopeY, std::span<const float> x, std::span<const float> y, std::span<float> outX,
                 std::span<float> outY, int32_t& count);

/// Output capacity that SplineCurve needs for the points (x[k], y[k]), k = 0..size - 1: a chord of
/// length h gives at most h / 0.2 + 2 points. At most kSplineMaxOutputPoints (also for chords that
/// are not finite).
int32_t SplineOutputCapacity(std::span<const float> x, std::span<const float> y);

}  // namespace plane_geometry
