#pragma once
// The numerical rules behind the 2D analysis overlays, kept apart from the drawing so they can be
// tested without OpenGL: locating a limit among the samples, the breaks of a sampled curve, the
// slopes of tangents and normals, the circle of curvature, and the formula texts the overlays
// integrate. The breaks and the limits are read from the 32-bit samples; the slopes and the circle
// of curvature, whose numbers the result box prints, are computed in double. All values are in the
// units of the curve.

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "model/point.h"
#include "sampling/sample_grid.h"

namespace curve_analysis {

/// The last segment i (0..count-2) of the abscissas xs whose ends hold the limit: xs[i] lies below
/// the limit or within 0.00001 of it, and xs[i + 1] above it or within 0.00001 of it. -1 when no
/// segment holds it.
int32_t lastSegmentHolding(const std::vector<float>& xs, float limit);

/// A point of a curve in plane coordinates; UndefinedValue in a coordinate where it has none.
struct PlanePoint {
    float x = 0.0f;
    float y = 0.0f;
};
/// The point of a curve at a value of its running variable.
using CurvePoint = std::function<PlanePoint(float parameter)>;

/// For each segment i of a curve sampled at the running values of `grid`, whether the curve breaks off inside
/// it (a pole, a jump): the curve has no value at the segment's middle, or a coordinate jumps across a half
/// of the segment by more than a sixteenth of the spread of the samples and the jump does not shrink to half
/// as the segment is halved towards it. A continuous curve always shrinks so (a smooth extremum after a
/// halving or two); a pole grows and a jump stays. Segments with an undefined end are not looked at (they are
/// not drawn anyway).
std::vector<bool> findBreaks(const std::vector<GraphPoint>& samples, const SampleGrid& grid,
                             const CurvePoint& at);

/// One intersection found: the crossing (x, y), in the segment `segment` of curve 1.
struct Crossing {
    float x = 0.0f;
    float y = 0.0f;
    int32_t segment = -1;
    double placedX = 0.0, placedY = 0.0;  ///< as placed in double: what the result box prints
};

// The slopes and the circle of curvature are written once over their number type: double, or a
// value with the bound of its rounding (precise_formula::Estimate, draw/estimate_arithmetic.h),
// which tests a zero within that rounding, or that value beside its 50 digits (precise_formula::Refined,
// draw/refined_arithmetic.h), whose zeros are those of its double (named as the template argument;
// double by default). A number type gives +, -, *, /, isZero, magnitude, tangent and powerThreeHalves; those
// of double are these.
inline bool isZero(double v) {
    return v == 0.0;
}
inline double magnitude(double v) {
    return std::fabs(v);
}
inline double tangent(double a) {
    return std::tan(a);
}
inline double powerThreeHalves(double v) {
    return std::pow(v, 1.5);
}

/// Direction of a tangent line.
template <class Number>
struct TangentSlopeOf {
    Number slope{};             ///< dy/dx; meaningful when neither vertical nor undetermined
    bool vertical = false;      ///< the tangent is parallel to the y axis (zero denominator)
    bool undetermined = false;  ///< both the numerator and the denominator are 0: no direction
};
using TangentSlope = TangentSlopeOf<double>;

/// Slope of the tangent of a Cartesian curve from x' and y' (any parameter).
template <class Number = double>
TangentSlopeOf<Number> cartesianSlope(const std::type_identity_t<Number>& dx,
                                      const std::type_identity_t<Number>& dy) {
    TangentSlopeOf<Number> t;
    if (isZero(dx)) {
        t.vertical = !isZero(dy);
        t.undetermined = isZero(dy);
        return t;
    }
    t.slope = dy / dx;
    return t;
}

/// Slope of the tangent of a polar curve at angle a, radius r, with the derivatives a' and r' with
/// respect to the curve's parameter (a' = 1 for a curve r(a)):
/// (r' tan a + r a') / (r' - r a' tan a).
template <class Number = double>
TangentSlopeOf<Number> polarSlope(const std::type_identity_t<Number>& a,
                                  const std::type_identity_t<Number>& r,
                                  const std::type_identity_t<Number>& da,
                                  const std::type_identity_t<Number>& dr) {
    const Number tanA = tangent(a);
    const Number numerator = dr * tanA + r * da;
    const Number denominator = dr - r * da * tanA;
    return cartesianSlope<Number>(denominator, numerator);
}

/// The circle of curvature of a curve at the point (x, y) with slope k and second derivative w
/// (d2y/dx2; 0 is replaced by 0.0001, so that a straight point has the curvature 0.0001 / (k^2+1)^1.5).
template <class Number>
struct CurvatureCircleOf {
    Number centerX{}, centerY{};
    Number curvature{};  ///< |w| / (k^2+1)^1.5
    Number radius{};     ///< 1 / curvature
};
using CurvatureCircle = CurvatureCircleOf<double>;

template <class Number = double>
CurvatureCircleOf<Number> curvatureCircle(const std::type_identity_t<Number>& x,
                                          const std::type_identity_t<Number>& y,
                                          const std::type_identity_t<Number>& k,
                                          std::type_identity_t<Number> w) {
    if (isZero(w)) w = Number{0.0001};
    const Number k2 = k * k + Number{1.0};
    CurvatureCircleOf<Number> c;
    c.centerX = x - k2 * k / w;
    c.centerY = y + k2 / w;
    c.curvature = magnitude(w) / powerThreeHalves(k2);
    c.radius = Number{1.0} / c.curvature;
    return c;
}

/// Integrand of the arc length: Cartesian explicit "sqr((Z')^2+1)", polar explicit
/// "sqr((Z)^2+(Z')^2)"; for a parametric curve the speed over the parameter, written in x:
/// Cartesian "sqr((Y')^2+(Z')^2)", polar "sqr((Z')^2+(Z)^2*(Y')^2)".
std::string arcLengthIntegrand(int32_t coordType, int32_t funForm, const std::string& y, const std::string& z,
                               const std::string& dy, const std::string& dz);

/// The text with the parameter u (U) renamed x, for integration over x; an x of the text (0 while
/// a parametric curve is evaluated) becomes (0). Names that contain the letters are untouched.
std::string parameterAsX(const std::string& text);

/// The polar area integrand 0.5*(r)^2.
std::string polarAreaIntegrand(const std::string& r);

/// The text of a series' curve as one formula: its leading term `a0` (exactly the double given)
/// plus the general term `term` with each index n = n1 .. n2 written in place of its variable n
/// ("(1)+(x^(1)/(1))+(x^(2)/(2))" for a0 = 1, x^n/n, n = 1..2). Names that contain the letter n are
/// untouched.
std::string seriesSum(const std::string& term, double a0, int64_t n1, int64_t n2);

}  // namespace curve_analysis
