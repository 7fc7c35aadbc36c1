// Tangent lines, normal lines and circles of curvature at the positions the user lists.
#include <GL/gl.h>

#include <cmath>
#include <optional>

#include "draw/curve_analysis.h"
#include "draw/curve_formulas.h"
#include "draw/derivative_pass.h"
#include "draw/draw_support.h"
#include "draw/estimate_arithmetic.h"
#include "draw/result_text.h"
#include "expr/precise_formula.h"

using namespace draw_support;

namespace curve_2d {
namespace {

using precise_formula::Estimate;
using precise_formula::PreciseFormula;

constexpr double kHalfPi = 1.5707963267948966;

// A value in double with the bound of its rounding, or nothing where the formula has none.
using Value = std::optional<Estimate>;

// The number text of a value (0 where it is 0 within its rounding).
std::string number(const Estimate& v) {
    return ND(precise_formula::printed(v));
}

// The number text of a value, or words where the formula has none.
std::string valueText(const Value& v) {
    return v ? number(*v) : std::string("不存在");
}

// The curve's texts read by the precise interpreter: every number these overlays print is the
// formula's own value in double (pi as π) at the position the graph stores, never the 32-bit
// evaluator's, which only draws. The running variable is x for an explicit Cartesian curve, the
// angle a for an explicit polar one and u for a parametric one; the fixed variables are those of
// the frame drawn, as the arc length reads them.
class PreciseCurve {
public:
    explicit PreciseCurve(const DerivativePass& pass)
        : y_(pass.pY),
          z_(pass.pZ),
          dy_(PreciseFormula::derivativeOf(pass.pdY)),
          dz_(PreciseFormula::derivativeOf(pass.pdZ)),
          ddy_(PreciseFormula::derivativeOf(pass.pddY)),
          ddz_(PreciseFormula::derivativeOf(pass.pddZ)),
          ds_(PreciseFormula::derivativeOf(pass.pdS)),
          variable_(pass.g.FunForm == 3     ? precise_formula::Variable::U
                    : pass.g.CoordType == 2 ? precise_formula::Variable::A
                                            : precise_formula::Variable::X),
          fixed_(frameVariables(pass.g, pass.call.frame)) {}

    Value y(double p) const { return of(y_, p); }
    Value z(double p) const { return of(z_, p); }
    Value dy(double p) const { return of(dy_, p); }
    Value dz(double p) const { return of(dz_, p); }
    Value ddy(double p) const { return of(ddy_, p); }
    Value ddz(double p) const { return of(ddz_, p); }
    /// The change of the slope z'/y' over the running variable.
    Value slopeChange(double p) const { return of(ds_, p); }

private:
    // Nothing where the evaluator has no value (a fault, a value beyond the float range), as the
    // 32-bit evaluator's UndefinedValue.
    Value of(const PreciseFormula& f, double p) const { return f.at(p, variable_, 0.0, fixed_); }

    PreciseFormula y_, z_, dy_, dz_, ddy_, ddz_, ds_;
    precise_formula::Variable variable_;
    precise_formula::Fixed fixed_;
};

// What the tangent and normal overlays know at one position.
struct TangentPoint {
    Value x, y;           ///< the point in mathematical coordinates
    Value angle, radius;  ///< for a polar curve
    curve_analysis::TangentSlopeOf<Estimate> slope;
    bool noDerivative = false;  ///< a derivative the slope needs has no value at the point
};

enum class LineKind { Tangent, Normal };

// Evaluates Y', Z', Y and Z at the position, writes the position line and finds the slope.
TangentPoint evaluatePosition(const DerivativePass& pass, const PreciseCurve& curve, double p,
                              LineKind kind) {
    const Graph& g = pass.g;
    TangentPoint t;
    const bool polar = g.CoordType == 2;
    const bool explicitPolar = polar && g.FunForm == 2;
    const Value dy = curve.dy(p);
    const Value dz = curve.dz(p);
    const Value y = curve.y(p);
    const Value z = curve.z(p);
    if (polar) {
        t.angle = y;
        t.radius = z;
        if (y && z) {
            t.x = *z * precise_formula::cosine(*y);
            t.y = *z * precise_formula::sine(*y);
        }
    } else {
        t.x = y;
        t.y = z;
    }
    const std::string& br = runtime().LineBreak;
    const char* label = kind == LineKind::Tangent ? "    切点位置: " : "    与法线相交位置: ";
    if (g.FunForm == 2) {
        if (polar) {
            ResultBox().append({label, "a=", valueText(t.angle), ", r=", valueText(t.radius), br});
        } else {
            ResultBox().append({label, "x=", valueText(t.x), ", y=", valueText(t.y), br});
        }
    }
    // An explicit polar curve's a' is 1, not read from a formula.
    t.noDerivative = !dz || (!explicitPolar && !dy);
    if (t.noDerivative || !y || !z) return t;
    if (polar) {
        // An explicit curve r(a) has a' = 1; a parametric one takes a' from its angle formula.
        t.slope =
            curve_analysis::polarSlope<Estimate>(*y, *z, g.FunForm == 2 ? Estimate{1.0, 0.0} : *dy, *dz);
    } else {
        t.slope = curve_analysis::cartesianSlope<Estimate>(*dy, *dz);
    }
    return t;
}

void drawLine(float x, float y, double angle, double half) {
    const float c = static_cast<float>(half * std::cos(angle));
    const float s = static_cast<float>(half * std::sin(angle));
    planeLine(x - c, y - s, x + c, y + s);
}

void drawPositions(DerivativePass& pass, LineKind kind) {
    const Graph& g = pass.g;
    const bool tangent = kind == LineKind::Tangent;
    const ColorFractions color = SplitColor(tangent ? g.QieColor : g.NmlColor);
    const float width = static_cast<float>(tangent ? g.QieWidth : g.NmlWidth);
    const auto& positions = tangent ? g.QieX : g.NmlX;
    const int32_t count = std::min<int32_t>(tangent ? g.QieNum : g.NmlNum, kAnalysisPositions - 1);
    const std::string& br = runtime().LineBreak;
    const PreciseCurve curve(pass);
    for (int32_t j = 1; j <= count; ++j) {
        const TangentPoint t = evaluatePosition(pass, curve, positions.get(j), kind);
        if (!t.x || !t.y) continue;
        if (t.noDerivative) {
            ResultBox().append({"      斜率: 此处导数不存在", br});
            continue;
        }
        if (t.slope.undetermined) {
            // Both derivatives vanish: the curve has no direction at this point.
            ResultBox().append({"      斜率: 不存在（该点处切线方向不确定）", br});
            continue;
        }
        double angle = 0.0;
        if (tangent) {
            if (t.slope.vertical) {
                ResultBox().append({"      斜率: 不存在（切线垂直于x轴）", br});
                angle = kHalfPi;
            } else {
                ResultBox().append({"      斜率: ", number(t.slope.slope), br});
                angle = std::atan(t.slope.slope.value);
            }
        } else {
            // The normal of a vertical tangent is horizontal; a horizontal tangent's normal gets
            // the stand-in slope -1 / 0.0000001.
            Estimate m{0.0, 0.0};
            if (!t.slope.vertical) {
                const Estimate k =
                    precise_formula::isZero(t.slope.slope) ? Estimate{0.0000001, 0.0} : t.slope.slope;
                m = Estimate{-1.0, 0.0} / k;
            }
            ResultBox().append({"      斜率: ", number(m), br});
            angle = std::atan(m.value);
        }
        setColor(color);
        gl::LineWidth(width);
        const float x = static_cast<float>(t.x->value), y = static_cast<float>(t.y->value);
        if (tangent) {
            drawLine(x, y, angle, 0.8);
        } else {
            // The normal runs from the + end to the - end.
            drawLine(x, y, angle + 3.141592653589793, 0.5);
        }
    }
    ResultBox().append({br});
}

// A curve's point and derivatives at one position, for its circle of curvature: the point (x, y),
// x', y', x'' and y'' by the curve's variable, and the change of the slope y'/x' by that variable;
// nothing where the formula has no value.
struct PlaneDerivatives {
    Value x, y;
    Value dx, dy;
    Value ddx, ddy;
    Value slopeChange;
};

// A Cartesian curve, explicit (its variable x) or parametric (u); the components are read as
// Cartesian ones also for a parametric polar curve.
PlaneDerivatives planeDerivatives(const DerivativePass& pass, const PreciseCurve& curve, double p) {
    PlaneDerivatives d;
    d.dy = curve.dz(p);
    d.ddy = curve.ddz(p);
    d.dx = curve.dy(p);
    d.x = curve.y(p);
    d.y = curve.z(p);
    d.slopeChange = pass.parametric() ? curve.slopeChange(p) : d.ddy;
    d.ddx = curve.ddy(p);
    return d;
}

// An explicit polar curve r(a) at the angle p, as the plane curve (r cos a, r sin a) of a.
PlaneDerivatives polarDerivatives(const PreciseCurve& curve, double p) {
    PlaneDerivatives d;
    const Value r = curve.z(p);
    const Value dr = curve.dz(p);
    const Value ddr = curve.ddz(p);
    if (!r) return d;
    const Estimate a{p, 0.0}, two{2.0, 0.0};
    const Estimate c = precise_formula::cosine(a), s = precise_formula::sine(a);
    d.x = *r * c;
    d.y = *r * s;
    if (!dr || !ddr) return d;
    const Estimate dx = *dr * c - *r * s, dy = *dr * s + *r * c;
    const Estimate ddx = *ddr * c - two * *dr * s - *r * c, ddy = *ddr * s + two * *dr * c - *r * s;
    d.dx = dx;
    d.dy = dy;
    d.ddx = ddx;
    d.ddy = ddy;
    // d(y'/x')/da = (x'y'' - y'x'') / x'^2
    d.slopeChange = precise_formula::isZero(dx) ? Estimate{0.0, 0.0} : (dx * ddy - dy * ddx) / (dx * dx);
    return d;
}

// The circle of curvature from the derivatives, or the text that says why there is none.
struct CurvatureAt {
    curve_analysis::CurvatureCircleOf<Estimate> circle;
    const char* none = nullptr;
};

constexpr const char* kNoDerivative = "  此处导数不存在";

// (p'q'' - q'p'') / p'^3: the second derivative of q by p, for a curve (p, q) of a parameter.
Estimate secondDerivative(const Estimate& dp, const Estimate& dq, const Estimate& ddp, const Estimate& ddq) {
    return (dp * ddq - dq * ddp) / (dp * dp * dp);
}

CurvatureAt curvatureAt(const PlaneDerivatives& d) {
    CurvatureAt a;
    if (!d.dx || !d.dy) {
        a.none = kNoDerivative;
        return a;
    }
    const Estimate dx = *d.dx, dy = *d.dy;
    const bool seconds = d.ddx && d.ddy;
    if (!precise_formula::isZero(dx)) {
        // d2y/dx2 from the slope's change; where that has no value (its divisor x'^2 is below the
        // evaluator's limit) from x'' and y''.
        Value w;
        if (d.slopeChange) {
            w = *d.slopeChange / dx;
        } else if (seconds) {
            w = secondDerivative(dx, dy, *d.ddx, *d.ddy);
        }
        if (!w) {
            a.none = kNoDerivative;
            return a;
        }
        if (std::isfinite(w->value)) {
            a.circle = curve_analysis::curvatureCircle<Estimate>(*d.x, *d.y, dy / dx, *w);
            return a;
        }
    }
    if (precise_formula::isZero(dy)) {
        // Both derivatives vanish: the curve has no direction here, and no circle.
        a.none = "  此处曲率不存在（x'=y'=0）";
        return a;
    }
    if (!seconds) {
        a.none = kNoDerivative;
        return a;
    }
    // A vertical tangent: the curve is read as x(y), with the slope dx/dy and d2x/dy2, and the
    // circle found in that frame is turned back (its centre's coordinates swap).
    const Estimate w = secondDerivative(dy, dx, *d.ddy, *d.ddx);
    const curve_analysis::CurvatureCircleOf<Estimate> swapped =
        curve_analysis::curvatureCircle<Estimate>(*d.y, *d.x, dx / dy, w);
    a.circle = swapped;
    a.circle.centerX = swapped.centerY;
    a.circle.centerY = swapped.centerX;
    return a;
}

}  // namespace

void drawTangents(DerivativePass& pass) {
    drawPositions(pass, LineKind::Tangent);
}

void drawNormals(DerivativePass& pass) {
    drawPositions(pass, LineKind::Normal);
}

void drawCurvatureCircles(DerivativePass& pass) {
    const Graph& g = pass.g;
    const ColorFractions color = SplitColor(g.CurvColor);
    const std::string& br = runtime().LineBreak;
    const bool explicitPolar = !pass.parametric() && g.CoordType == 2;
    const PreciseCurve curve(pass);
    ResultBox().append({"    曲率圆：", br});
    const int32_t count = std::min<int32_t>(g.CurvNum, kAnalysisPositions - 1);
    for (int32_t j = 1; j <= count; ++j) {
        const double p = g.CurvX.get(j);
        const PlaneDerivatives d =
            explicitPolar ? polarDerivatives(curve, p) : planeDerivatives(pass, curve, p);
        if (!d.x || !d.y) continue;
        const Estimate x = *d.x, y = *d.y;
        const CurvatureAt at = curvatureAt(d);
        if (at.none != nullptr) {
            ResultBox().append({"      位置: x=", number(x), ", y=", number(y), at.none, br});
            continue;
        }
        const curve_analysis::CurvatureCircleOf<Estimate>& c = at.circle;
        ResultBox().append({"      位置: x=", number(x), ", y=", number(y), br});
        ResultBox().append({"        曲率: ", number(c.curvature), br});
        ResultBox().append({"        曲率圆的半径: ", number(c.radius), br});
        ResultBox().append({"        曲率圆的圆心: x=", number(c.centerX), ", y=", number(c.centerY), br});

        // The circle is drawn in floats, 40 chords of 0.15708 radians round the whole turn.
        const float radius = static_cast<float>(c.radius.value);
        const float centerX = static_cast<float>(c.centerX.value),
                    centerY = static_cast<float>(c.centerY.value);
        float px[41], py[41];
        for (int i = 0; i <= 40; ++i) {
            const float t = static_cast<float>(i) * 15708.0f / 100000.0f;
            px[i] = static_cast<float>(radius * std::cos(static_cast<double>(t)) + centerX);
            py[i] = static_cast<float>(radius * std::sin(static_cast<double>(t)) + centerY);
        }
        setColor(color);
        gl::LineWidth(static_cast<float>(g.CurvWidth));
        for (int i = 0; i < 40; ++i) planeLine(px[i], py[i], px[i + 1], py[i + 1]);
        planeLine(static_cast<float>(x.value), static_cast<float>(y.value), centerX, centerY);
    }
}

}  // namespace curve_2d
