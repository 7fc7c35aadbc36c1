#pragma once
// The value of an integral that exists, from Boost.Math's quadrature on the double integrand:
// Gauss-Kronrod on pieces that grow geometrically away from each point's fitted sides and on the
// rest of the range, split at its jumps and corners; tanh-sinh on the pieces that end at the edge of
// a stretch without values; the piece with the largest error estimate halved until the estimates
// meet the target.

#include "expr/integrand.h"
#include "expr/singular_points.h"

namespace integration {

/// An integral with the estimate of its error.
struct Estimate {
    double value = 0.0;
    double error = 0.0;
    double absolute = 0.0;  ///< the integral of |f|
};

/// The error an integral of value `value` and absolute integral `absolute` may carry: the larger of
/// half a unit in its seventh significant digit and 1e-8 of the absolute integral.
double targetError(double value, double absolute);

/// The integral over [lower, upper] laid out by `layout` (which found that it exists): the
/// quadrature between the points and stretches, the fitted sides of each point, and the oscillating
/// sides integrated as the mean their partial integrals settle on.
Estimate integrate(const Integrand& f, double lower, double upper, const Layout& layout);

}  // namespace integration
