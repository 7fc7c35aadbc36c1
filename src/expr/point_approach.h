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
    double slope = 0.0;
    double value = 0.0;  ///< the integrand at the distance reach
    double reach = 0.0;
    double tailError = 0.0;  ///< how far the integral of the fit may be off

    /// Whether the integrand grows without bound or keeps oscillating towards the point.
    bool singular() const;
    /// Whether its integral up to the point exists.
    bool integrable() const;
    /// The integral of the fit between the point and `reach` (Power and Logarithm).
    double tail() const;
};

/// The behaviour of f as x0 is approached from `direction` (−1 or 1), read from its values at
/// the distances D, D/2, D/4, ... down to `nearest`.
Side approach(const Integrand& f, double x0, double direction, double D, double nearest);

}  // namespace integration
