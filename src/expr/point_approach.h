#pragma once
// How an integrand runs into a point from one side, read from its values at distances that halve
// towards the point: like a power of the distance (times a smooth factor or a power of its
// logarithm), like a logarithm, bounded and oscillating, flat, or growing in some other way; and
// the integral of that behaviour between the point and the nearest distance read.

#include "expr/integrand.h"

namespace integration {

/// How the integrand behaves as a point is approached from one side.
enum class Approach {
    Power,      ///< like value·(d/reach)^power at the distance d, with a correction (below)
    Logarithm,  ///< like value + slope·log(d/reach)
    Bounded,    ///< bounded and oscillating, like no power or logarithm (sin(1/x) at 0)
    Oscillating,  ///< growing and oscillating ever faster, whose half-periods' integrals shrink
                  ///< (cos(1/x)/x at 0): its integral converges, at least conditionally
    Flat,       ///< neither growing nor oscillating (the edge of a stretch without values nearby)
    Unknown     ///< growing, but like no power or logarithm (sin(1/x)/x² at 0)
};

/// One side of a point: the behaviour found up to the distance `reach`, from where the quadrature
/// takes over.
struct Side {
    Approach kind = Approach::Power;
    double power = 0.0;
    double correction = 0.0;  ///< Power: a factor 1 + correction·d at the distance d, or
    double logPower = 0.0;    ///< Power: a factor (log d)^logPower
    double logSquare = 0.0;   ///< Power with power −1: a factor exp(logSquare/log² d + logFourth/log⁴ d)
    double logFourth = 0.0;
    double slope = 0.0;
    double value = 0.0;  ///< the integrand at the distance reach
    double reach = 0.0;
    double tailError = 0.0;  ///< how far the integral of the fit may be off
    double oscillatingValue = 0.0;  ///< Oscillating: the integral between the point and reach

    /// Whether the integrand grows without bound or keeps oscillating towards the point.
    bool singular() const;
    /// Whether its integral up to the point exists.
    bool integrable() const;
    /// The integral of the fit between the point and `reach` (Power and Logarithm).
    double tail() const;
};

/// The integral of f over the side of x0 towards `direction` (−1 or 1) up to the distance
/// `reach`, where f oscillates ever faster into x0: with t = 1/d it is the integral of
/// f(x0 + direction/t)/t² from 1/reach on, summed over its half-periods (between the sign changes
/// found on the way) with the partial sums accelerated by Wynn's epsilon algorithm.
struct OscillatingTail {
    bool found = false;      ///< the sign changes were found, and the sums accelerated
    bool shrinking = false;  ///< the half-periods' integrals shrink: the integral converges
    double value = 0.0, error = 0.0, absolute = 0.0;
};
OscillatingTail oscillatingTail(const Integrand& f, double x0, double direction, double reach);

/// The behaviour of f as x0 is approached from `direction` (−1 or 1), read from its values at
/// the distances D, D/2, D/4, ... down to `nearest`. Where `beyond` is below `nearest` and the
/// evaluator's rule for small divisors cuts out the distances below `nearest`, the formula's own
/// values (Integrand::withSmallDivisors) are read on down to `beyond`: a power of the distance (and
/// of its logarithm) fitted over all of them keeps its reach at `nearest`, its integral covering
/// the sliver cut out.
Side approach(const Integrand& f, double x0, double direction, double D, double nearest, double beyond = 0.0);

}  // namespace integration
