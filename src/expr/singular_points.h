#pragma once
// Whether a definite integral exists: the points of the range where the integrand has no value or
// grows without bound, and how it behaves as each is approached. An integrand that runs into a
// point like c·|x − x0|^p with p > −1, like a logarithm, or with bounded values (sin(1/x) at 0) can
// be integrated there; p ≤ −1, or any other behaviour, means the integral does not exist.

#include <vector>

#include "expr/integrand.h"
#include "expr/point_approach.h"

namespace integration {

/// A point of the range without value, or where the integrand grows without bound.
struct Point {
    double at = 0.0;
    bool hasLeft = false, hasRight = false;  ///< the sides within the range
    Side left, right;
};

/// A stretch of the range over which the integrand has no value: it counts 0.
struct Stretch {
    double from = 0.0, to = 0.0;
};

/// What the integral over a range is made of.
struct Layout {
    bool exists = true;              ///< false: a point where the integral does not exist
    std::vector<Point> points;       ///< by position, none within a stretch
    std::vector<Stretch> stretches;  ///< by position
    std::vector<double> cuts;  ///< where the integrand jumps or bends sharply (the quadrature splits there)
};

/// Where a range vast against the scale of a formula's own features (longer than 10⁴) is sampled
/// and split besides its even steps: at the distances 2^k·2^-20 out from each end and from 0 within
/// it (as far as the doubles there tell them apart), up to half way to the next of these. Even
/// samples of such a range are blind to what happens within a few units of them (exp(−x) over
/// 0..1E+8). Empty for a shorter range.
std::vector<double> decadeCuts(double lower, double upper);

/// Looks at the integrand over [lower, upper] (lower < upper, both finite): 2048 evenly spaced
/// samples and those at the decade cuts; their runs without value, their jumps and sharp corners, and the oscillations they do
/// not resolve, each followed down to the point it comes from; and each such point's sides.
Layout decide(const Integrand& f, double lower, double upper);

}  // namespace integration
