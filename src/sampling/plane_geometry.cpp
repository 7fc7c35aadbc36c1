#include "sampling/plane_geometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace plane_geometry {

double Hypot(float a, float b) {
    const double da = a;
    const double db = b;
    return std::sqrt(da * da + db * db);
}

float MinOf(float a, float b) {
    return a < b ? a : b;
}

float MaxOf(float a, float b) {
    return a > b ? a : b;
}

void LineCoefficients(float x1, float y1, float x2, float y2, float& slope, float& intercept) {
    if (x1 == x2) {
        slope = 10000.0f;  // a vertical segment counts as a very steep line
    } else {
        slope = (y2 - y1) / (x2 - x1);
    }
    intercept = y1 - x1 * slope;
}

int16_t IntersectSegments(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                          float& px, float& py, float& qx, float& qy) {
    // Each segment with its ends ordered by x.
    const bool aInOrder = x1 <= x2;
    const float xa1 = aInOrder ? x1 : x2, ya1 = aInOrder ? y1 : y2;
    const float xa2 = aInOrder ? x2 : x1, ya2 = aInOrder ? y2 : y1;
    const bool bInOrder = x3 <= x4;
    const float xb1 = bInOrder ? x3 : x4, yb1 = bInOrder ? y3 : y4;
    const float xb2 = bInOrder ? x4 : x3, yb2 = bInOrder ? y4 : y3;

    float kA = 0, bA = 0, kB = 0, bB = 0;
    LineCoefficients(xa1, ya1, xa2, ya2, kA, bA);
    LineCoefficients(xb1, yb1, xb2, yb2, kB, bB);

    if (kA == kB) {
        if (xb1 > xa2 || xb2 < xa1) return 0;  // no overlap in x
        const float interceptB = yb1 - kA * xb1;
        const float interceptA = ya1 - kB * xa1;
        if (interceptB != interceptA) return 0;  // parallel, different lines
        const float lo = MaxOf(xa1, xb1);
        const float hi = MinOf(xa2, xb2);
        px = lo;
        py = (lo - xb1) * kA + yb1;
        qx = hi;
        qy = (hi - xb1) * kA + yb1;
        return 2;
    }

    const float x = (bA - bB) / (kB - kA);
    px = x;
    py = x * kA + bA;
    if (xb1 <= x && x <= xb2 && xa1 <= x && x <= xa2) return 1;
    // A crossing next to a shared end of two neighbouring segments (a root that falls on a sample,
    // within rounding) can come out a hair beyond the end of both of them, and would then be lost.
    // When each segment's ends lie strictly on opposite sides of the other's line, the segments
    // do cross: the crossing is kept, moved into the x range they share.
    const auto opposite = [](float a, float b) { return (a < 0 && b > 0) || (a > 0 && b < 0); };
    const bool aStraddlesB = opposite(ya1 - (kB * xa1 + bB), ya2 - (kB * xa2 + bB));
    const bool bStraddlesA = opposite(yb1 - (kA * xb1 + bA), yb2 - (kA * xb2 + bA));
    const float lo = MaxOf(xa1, xb1);
    const float hi = MinOf(xa2, xb2);
    if (aStraddlesB && bStraddlesA && lo <= hi) {
        px = std::clamp(x, lo, hi);
        py = px * kA + bA;
        return 1;
    }
    return 0;
}

namespace {

using SplineArray = std::vector<float>;

// Solves the tridiagonal system A(i) m(i-1) + B(i) m(i) + C(i) m(i+1) = D(i) for i = 0..n, with B
// and C already reduced by the forward elimination.
void solveTridiagonal(int n, const SplineArray& a, const SplineArray& b, const SplineArray& c,
                      const SplineArray& d, SplineArray& m) {
    SplineArray g(static_cast<size_t>(n) + 1);
    g[0] = d[0] / b[0];
    for (int j = 1; j <= n; ++j) g[j] = (d[j] - g[j - 1] * a[j]) / b[j];
    m[n] = g[n];
    for (int j = n - 1; j >= 0; --j) m[j] = g[j] - m[j + 1] * c[j];
}

// Slope at the first point of the parabola through three points at chord positions 0, h1,
// h1 + h2, from the divided differences d0 (first chord) and d1 (second chord).
float parabolaStartSlope(float d0, float d1, float h1, float h2) {
    return d0 - h1 * (d1 - d0) / (h1 + h2);
}

}  // namespace

void SplineCurve(int16_t n, int16_t endKind, float startSlopeX, float endSlopeX, float startSlopeY,
                 float endSlopeY, std::span<const float> x, std::span<const float> y, std::span<float> outX,
                 std::span<float> outY, int32_t& count) {
    count = 0;
    if (n < 1 || n > kSplineMaxSegments) return;
    if (endKind < kSplineParabolaSlopes || endKind > kSplineParabolaCurvature) return;
    if (x.size() < static_cast<size_t>(n) + 1 || y.size() < static_cast<size_t>(n) + 1) return;

    // The points, each consecutive repeat taken once: a zero chord has no direction.
    const size_t points = static_cast<size_t>(n) + 1;
    SplineArray px(points), py(points), h(points);
    px[0] = x[0];
    py[0] = y[0];
    int last = 0;
    for (int j = 1; j <= n; ++j) {
        const float chord = static_cast<float>(Hypot(x[j] - px[last], y[j] - py[last]));
        if (chord == 0.0f) continue;
        ++last;
        px[last] = x[j];
        py[last] = y[j];
        h[last] = chord;
    }
    if (last < 1) return;  // all points coincide: no curve
    n = static_cast<int16_t>(last);

    // The end parabola needs three points; two points get natural ends (the straight line).
    if (endKind == kSplineParabolaCurvature && n < 2) endKind = kSplineNaturalEnds;

    SplineArray a(points), b(points), c(points), dx(points), dy(points);
    for (int i = 1; i <= n - 1; ++i) {
        a[i] = h[i + 1];
        b[i] = 2 * (h[i] + h[i + 1]);
        c[i] = h[i];
        dx[i] = 3 * ((px[i] - px[i - 1]) * h[i + 1] / h[i] + (px[i + 1] - px[i]) * h[i] / h[i + 1]);
        dy[i] = 3 * ((py[i] - py[i - 1]) * h[i + 1] / h[i] + (py[i + 1] - py[i]) * h[i] / h[i + 1]);
    }

    if (endKind == kSplineParabolaSlopes) {
        // Given end slopes, taken from the parabola through the three points at each end.
        const auto start = [&](const SplineArray& p) {
            const float d0 = (p[1] - p[0]) / h[1];
            if (n < 2) return d0;
            return parabolaStartSlope(d0, (p[2] - p[1]) / h[2], h[1], h[2]);
        };
        const auto end = [&](const SplineArray& p) {
            const float e0 = (p[n] - p[n - 1]) / h[n];
            if (n < 2) return e0;
            // The start slope of the reversed end parabola, negated back.
            return -parabolaStartSlope(-e0, -(p[n - 1] - p[n - 2]) / h[n - 1], h[n], h[n - 1]);
        };
        startSlopeX = start(px);
        startSlopeY = start(py);
        endSlopeX = end(px);
        endSlopeY = end(py);
        endKind = kSplineGivenSlopes;
    }

    switch (endKind) {
        case kSplineGivenSlopes:
            b[0] = 1;
            c[0] = 0;
            dx[0] = startSlopeX;
            dy[0] = startSlopeY;
            a[n] = 0;
            b[n] = 1;
            dx[n] = endSlopeX;
            dy[n] = endSlopeY;
            break;
        case kSplineNaturalEnds:
            b[0] = 2;
            c[0] = 1;
            dx[0] = 3 * (px[1] - px[0]) / h[1];
            dy[0] = 3 * (py[1] - py[0]) / h[1];
            a[n] = 1;
            b[n] = 2;
            dx[n] = 3 * (px[n] - px[n - 1]) / h[n];
            dy[n] = 3 * (py[n] - py[n - 1]) / h[n];
            break;
        default: {  // kSplineParabolaCurvature, n >= 2
            const auto startRow = [&](const SplineArray& p) {
                return 3 * (p[1] - p[0]) / h[1] -
                       (h[1] * (p[2] - p[1]) / h[2] - (p[1] - p[0])) / (h[1] + h[2]);
            };
            const auto endRow = [&](const SplineArray& p) {
                return 3 * (p[n] - p[n - 1]) / h[n] +
                       ((p[n] - p[n - 1]) - (p[n - 1] - p[n - 2]) * h[n] / h[n - 1]) / (h[n] + h[n - 1]);
            };
            b[0] = 2;
            c[0] = 1;
            dx[0] = startRow(px);
            dy[0] = startRow(py);
            a[n] = 1;
            b[n] = 2;
            dx[n] = endRow(px);
            dy[n] = endRow(py);
            break;
        }
    }

    // Forward elimination of the shared matrix.
    c[0] = c[0] / b[0];
    for (int i = 1; i <= n - 1; ++i) {
        b[i] = b[i] - a[i] * c[i - 1];
        c[i] = c[i] / b[i];
    }
    b[n] = b[n] - a[n] * c[n - 1];

    SplineArray mx(points), my(points);
    solveTridiagonal(n, a, b, c, dx, mx);
    solveTridiagonal(n, a, b, c, dy, my);

    const size_t capacity = std::min(outX.size(), outY.size());
    size_t written = 0;
    for (int k = 0; k < n && written < capacity; ++k) {
        const float hk = h[k + 1];
        const float ax = (3 * (px[k + 1] - px[k]) / hk - 2 * mx[k] - mx[k + 1]) / hk;
        const float bx = (2 * (px[k] - px[k + 1]) / hk + mx[k] + mx[k + 1]) / hk / hk;
        const float ay = (3 * (py[k + 1] - py[k]) / hk - 2 * my[k] - my[k + 1]) / hk;
        const float by = (2 * (py[k] - py[k + 1]) / hk + my[k] + my[k + 1]) / hk / hk;
        // t advances by repeated addition of 0.2, so five steps land exactly on a chord of 1.
        for (float t = 0; t <= hk && written < capacity; t += 0.2f) {
            outX[written] = ((t * bx + ax) * t + mx[k]) * t + px[k];
            outY[written] = ((t * by + ay) * t + my[k]) * t + py[k];
            ++written;
        }
        if (written < capacity) {
            outX[written] = px[k + 1];
            outY[written] = py[k + 1];
            ++written;
        }
    }
    count = static_cast<int32_t>(written);
}

int32_t SplineOutputCapacity(std::span<const float> x, std::span<const float> y) {
    const size_t size = std::min(x.size(), y.size());
    double total = size > 0 ? 1.0 : 0.0;
    for (size_t k = 1; k < size; ++k) {
        const double chord = static_cast<float>(Hypot(x[k] - x[k - 1], y[k] - y[k - 1]));
        total += std::isfinite(chord) ? std::ceil(chord / 0.2) + 2.0 : double{kSplineMaxOutputPoints};
        if (total >= kSplineMaxOutputPoints) return kSplineMaxOutputPoints;
    }
    return static_cast<int32_t>(total);
}

}  // namespace plane_geometry
