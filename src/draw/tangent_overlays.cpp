// Tangent lines, normal lines and circles of curvature at the positions the user lists.
#include <GL/gl.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <type_traits>

#include "draw/curve_analysis.h"
#include "draw/curve_formulas.h"
#include "draw/derivative_pass.h"
#include "draw/draw_support.h"
#include "draw/estimate_arithmetic.h"
#include "draw/refined_arithmetic.h"
#include "draw/result_text.h"
#include "draw/zero_search.h"
#include "expr/precise_formula.h"

using namespace draw_support;

namespace curve_2d {
namespace {

using precise_formula::Estimate;
using precise_formula::Fifty;
using precise_formula::PreciseFormula;
using precise_formula::Refined;

constexpr double kHalfPi = 1.5707963267948966;

// A value in double with the bound of its rounding, or nothing where the formula has none.
using Value = std::optional<Estimate>;

// The overlays compute their numbers once over the number type: Estimate (double with the bound
// of its rounding), which decides every rule and gives the drawing its coordinates, and Refined
// (the same in double and in 50 digits), computed only for the lines where a number's rounding in
// double leaves its seventh digit in doubt. Both take the same branches: Refined decides them from
// its double part.
template <class Number>
using ValueOf = std::optional<Number>;

double doubleOf(const Estimate& e) {
    return e.value;
}

double doubleOf(const Refined& r) {
    return r.estimate.value;
}

// Writes the number texts of the result lines: 0 where a value is 0 within its rounding, else its
// own seven digits. An Estimate whose rounding leaves its seventh digit in doubt prints the double's
// digits and is noted (`inDoubt`), so that the caller computes its lines again over Refined; a
// Refined value prints the digits of its 50-digit value there (the double's where it has none).
class NumberTexts {
public:
    std::string operator()(const Estimate& v) {
        if (!zero_search::decidesDigits(v)) inDoubt_ = true;
        return ND(precise_formula::printed(v));
    }
    std::string operator()(const Refined& v) {
        const Estimate& e = v.estimate;
        if (precise_formula::withinRounding(e)) return ND(0.0);
        if (zero_search::decidesDigits(e) || !v.exact) return ND(e.value);
        return ND(static_cast<double>(v.fifty));
    }
    /// The number text of a value, or words where the formula has none.
    template <class Number>
    std::string operator()(const ValueOf<Number>& v) {
        return v ? (*this)(*v) : std::string("不存在");
    }
    bool inDoubt() const { return inDoubt_; }

private:
    bool inDoubt_ = false;
};

// The curve's texts read by the precise interpreter: every number these overlays print is the
// formula's own value (pi as π) at the position the graph stores, never the 32-bit evaluator's,
// which only draws. The running variable is x for an explicit Cartesian curve, the angle a for an
// explicit polar one and u for a parametric one; the fixed variables are those of the frame drawn,
// as the arc length reads them.
class PreciseCurve {
public:
    // The texts read: y and z (the point, or the angle and the radius), their first and second
    // derivatives, and the change of the slope z'/y' over the running variable.
    enum Text { Y, Z, DY, DZ, DDY, DDZ, SlopeChange, kTexts };

    explicit PreciseCurve(const DerivativePass& pass)
        : texts_{PreciseFormula(pass.pY),
                 PreciseFormula(pass.pZ),
                 PreciseFormula::derivativeOf(pass.pdY),
                 PreciseFormula::derivativeOf(pass.pdZ),
                 PreciseFormula::derivativeOf(pass.pddY),
                 PreciseFormula::derivativeOf(pass.pddZ),
                 PreciseFormula::derivativeOf(pass.pdS)},
          variable_(pass.g.FunForm == 3     ? precise_formula::Variable::U
                    : pass.g.CoordType == 2 ? precise_formula::Variable::A
                                            : precise_formula::Variable::X),
          fixed_(frameVariables(pass.g, pass.call.frame)) {}

    // Nothing where the evaluator has no value in double (a fault, a value beyond the float range),
    // as the 32-bit evaluator's UndefinedValue. A Refined value exists exactly where the Estimate
    // does; its 50 digits where the formula has them there.
    template <class Number>
    ValueOf<Number> at(Text text, double p) const {
        const PreciseFormula& f = texts_[text];
        const Value e = f.at(p, variable_, 0.0, fixed_);
        if constexpr (std::is_same_v<Number, Estimate>) {
            return e;
        } else {
            if (!e) return std::nullopt;
            return Refined(*e, f.exact(Fifty(p), variable_, fixed_));
        }
    }

private:
    std::array<PreciseFormula, kTexts> texts_;
    precise_formula::Variable variable_;
    precise_formula::Fixed fixed_;
};

// What the tangent and normal overlays know at one position.
template <class Number>
struct TangentPoint {
    ValueOf<Number> x, y;           ///< the point in mathematical coordinates
    ValueOf<Number> angle, radius;  ///< for a polar curve
    curve_analysis::TangentSlopeOf<Number> slope;
    bool noDerivative = false;  ///< a derivative the slope needs has no value at the point
};

enum class LineKind { Tangent, Normal };

// Evaluates Y', Z', Y and Z at the position and finds the slope.
template <class Number>
TangentPoint<Number> tangentPoint(const Graph& g, const PreciseCurve& curve, double p) {
    TangentPoint<Number> t;
    const bool polar = g.CoordType == 2;
    const bool explicitPolar = polar && g.FunForm == 2;
    const ValueOf<Number> dy = curve.at<Number>(PreciseCurve::DY, p);
    const ValueOf<Number> dz = curve.at<Number>(PreciseCurve::DZ, p);
    const ValueOf<Number> y = curve.at<Number>(PreciseCurve::Y, p);
    const ValueOf<Number> z = curve.at<Number>(PreciseCurve::Z, p);
    if (polar) {
        t.angle = y;
        t.radius = z;
        if (y && z) {
            t.x = *z * cosine(*y);
            t.y = *z * sine(*y);
        }
    } else {
        t.x = y;
        t.y = z;
    }
    // An explicit polar curve's a' is 1, not read from a formula.
    t.noDerivative = !dz || (!explicitPolar && !dy);
    if (t.noDerivative || !y || !z) return t;
    if (polar) {
        // An explicit curve r(a) has a' = 1; a parametric one takes a' from its angle formula.
        t.slope = curve_analysis::polarSlope<Number>(*y, *z, g.FunForm == 2 ? Number{1.0} : *dy, *dz);
    } else {
        t.slope = curve_analysis::cartesianSlope<Number>(*dy, *dz);
    }
    return t;
}

// The slope of the normal where the tangent has a direction and is not vertical: the normal of a
// horizontal tangent gets the stand-in slope -1 / 0.0000001.
template <class Number>
Number normalSlope(const curve_analysis::TangentSlopeOf<Number>& s) {
    if (s.vertical) return Number{0.0};  // the normal of a vertical tangent is horizontal
    const Number k = isZero(s.slope) ? Number{0.0000001} : s.slope;
    return Number{-1.0} / k;
}

// The result lines of one position: where it lies (for an explicit curve) and the slope, or why
// there is none.
template <class Number>
std::string positionLines(const Graph& g, const TangentPoint<Number>& t, LineKind kind, NumberTexts& number) {
    const std::string& br = runtime().LineBreak;
    std::string text;
    const char* label = kind == LineKind::Tangent ? "    切点位置: " : "    与法线相交位置: ";
    if (g.FunForm == 2) {
        if (g.CoordType == 2) {
            text += std::string(label) + "a=" + number(t.angle) + ", r=" + number(t.radius) + br;
        } else {
            text += std::string(label) + "x=" + number(t.x) + ", y=" + number(t.y) + br;
        }
    }
    if (!t.x || !t.y) return text;
    if (t.noDerivative) return text + "      斜率: 此处导数不存在" + br;
    // Both derivatives vanish: the curve has no direction at this point.
    if (t.slope.undetermined) return text + "      斜率: 不存在（该点处切线方向不确定）" + br;
    if (kind == LineKind::Normal) return text + "      斜率: " + number(normalSlope(t.slope)) + br;
    if (t.slope.vertical) return text + "      斜率: 不存在（切线垂直于x轴）" + br;
    return text + "      斜率: " + number(t.slope.slope) + br;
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
        const double p = positions.get(j);
        const TangentPoint<Estimate> t = tangentPoint<Estimate>(g, curve, p);
        NumberTexts inDouble;
        std::string text = positionLines(g, t, kind, inDouble);
        if (inDouble.inDoubt()) {
            NumberTexts refined;
            text = positionLines(g, tangentPoint<Refined>(g, curve, p), kind, refined);
        }
        ResultBox().append({text});
        if (!t.x || !t.y || t.noDerivative || t.slope.undetermined) continue;
        double angle = kHalfPi;
        if (!tangent) {
            angle = std::atan(normalSlope(t.slope).value);
        } else if (!t.slope.vertical) {
            angle = std::atan(t.slope.slope.value);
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
template <class Number>
struct PlaneDerivatives {
    ValueOf<Number> x, y;
    ValueOf<Number> dx, dy;
    ValueOf<Number> ddx, ddy;
    ValueOf<Number> slopeChange;
};

// A Cartesian curve, explicit (its variable x) or parametric (u); the components are read as
// Cartesian ones also for a parametric polar curve.
template <class Number>
PlaneDerivatives<Number> planeDerivatives(const DerivativePass& pass, const PreciseCurve& curve, double p) {
    PlaneDerivatives<Number> d;
    d.dy = curve.at<Number>(PreciseCurve::DZ, p);
    d.ddy = curve.at<Number>(PreciseCurve::DDZ, p);
    d.dx = curve.at<Number>(PreciseCurve::DY, p);
    d.x = curve.at<Number>(PreciseCurve::Y, p);
    d.y = curve.at<Number>(PreciseCurve::Z, p);
    d.slopeChange = pass.parametric() ? curve.at<Number>(PreciseCurve::SlopeChange, p) : d.ddy;
    d.ddx = curve.at<Number>(PreciseCurve::DDY, p);
    return d;
}

// An explicit polar curve r(a) at the angle p, as the plane curve (r cos a, r sin a) of a.
template <class Number>
PlaneDerivatives<Number> polarDerivatives(const PreciseCurve& curve, double p) {
    PlaneDerivatives<Number> d;
    const ValueOf<Number> r = curve.at<Number>(PreciseCurve::Z, p);
    const ValueOf<Number> dr = curve.at<Number>(PreciseCurve::DZ, p);
    const ValueOf<Number> ddr = curve.at<Number>(PreciseCurve::DDZ, p);
    if (!r) return d;
    const Number a{p}, two{2.0};
    const Number c = cosine(a), s = sine(a);
    d.x = *r * c;
    d.y = *r * s;
    if (!dr || !ddr) return d;
    const Number dx = *dr * c - *r * s, dy = *dr * s + *r * c;
    const Number ddx = *ddr * c - two * *dr * s - *r * c, ddy = *ddr * s + two * *dr * c - *r * s;
    d.dx = dx;
    d.dy = dy;
    d.ddx = ddx;
    d.ddy = ddy;
    // d(y'/x')/da = (x'y'' - y'x'') / x'^2
    d.slopeChange = isZero(dx) ? Number{0.0} : (dx * ddy - dy * ddx) / (dx * dx);
    return d;
}

template <class Number>
PlaneDerivatives<Number> derivativesAt(const DerivativePass& pass, const PreciseCurve& curve, double p) {
    const bool explicitPolar = !pass.parametric() && pass.g.CoordType == 2;
    return explicitPolar ? polarDerivatives<Number>(curve, p) : planeDerivatives<Number>(pass, curve, p);
}

// The circle of curvature from the derivatives, or the text that says why there is none.
template <class Number>
struct CurvatureAt {
    curve_analysis::CurvatureCircleOf<Number> circle;
    const char* none = nullptr;
};

constexpr const char* kNoDerivative = "  此处导数不存在";

// (p'q'' - q'p'') / p'^3: the second derivative of q by p, for a curve (p, q) of a parameter.
template <class Number>
Number secondDerivative(const Number& dp, const Number& dq, const Number& ddp, const Number& ddq) {
    return (dp * ddq - dq * ddp) / (dp * dp * dp);
}

template <class Number>
CurvatureAt<Number> curvatureAt(const PlaneDerivatives<Number>& d) {
    CurvatureAt<Number> a;
    if (!d.dx || !d.dy) {
        a.none = kNoDerivative;
        return a;
    }
    const Number dx = *d.dx, dy = *d.dy;
    const bool seconds = d.ddx && d.ddy;
    if (!isZero(dx)) {
        // d2y/dx2 from the slope's change; where that has no value (its divisor x'^2 is below the
        // evaluator's limit) from x'' and y''.
        ValueOf<Number> w;
        if (d.slopeChange) {
            w = *d.slopeChange / dx;
        } else if (seconds) {
            w = secondDerivative(dx, dy, *d.ddx, *d.ddy);
        }
        if (!w) {
            a.none = kNoDerivative;
            return a;
        }
        if (std::isfinite(doubleOf(*w))) {
            a.circle = curve_analysis::curvatureCircle<Number>(*d.x, *d.y, dy / dx, *w);
            return a;
        }
    }
    if (isZero(dy)) {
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
    const Number w = secondDerivative(dy, dx, *d.ddy, *d.ddx);
    const curve_analysis::CurvatureCircleOf<Number> swapped =
        curve_analysis::curvatureCircle<Number>(*d.y, *d.x, dx / dy, w);
    a.circle = swapped;
    a.circle.centerX = swapped.centerY;
    a.circle.centerY = swapped.centerX;
    return a;
}

// The result lines of one circle of curvature (the point where the curve has one).
template <class Number>
std::string curvatureLines(const PlaneDerivatives<Number>& d, const CurvatureAt<Number>& at,
                           NumberTexts& number) {
    const std::string& br = runtime().LineBreak;
    const std::string position = "      位置: x=" + number(*d.x) + ", y=" + number(*d.y);
    if (at.none != nullptr) return position + at.none + br;
    const curve_analysis::CurvatureCircleOf<Number>& c = at.circle;
    return position + br + "        曲率: " + number(c.curvature) + br +
           "        曲率圆的半径: " + number(c.radius) + br + "        曲率圆的圆心: x=" + number(c.centerX) +
           ", y=" + number(c.centerY) + br;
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
    const PreciseCurve curve(pass);
    ResultBox().append({"    曲率圆：", br});
    const int32_t count = std::min<int32_t>(g.CurvNum, kAnalysisPositions - 1);
    for (int32_t j = 1; j <= count; ++j) {
        const double p = g.CurvX.get(j);
        const PlaneDerivatives<Estimate> d = derivativesAt<Estimate>(pass, curve, p);
        if (!d.x || !d.y) continue;
        const CurvatureAt<Estimate> at = curvatureAt(d);
        NumberTexts inDouble;
        std::string text = curvatureLines(d, at, inDouble);
        if (inDouble.inDoubt()) {
            const PlaneDerivatives<Refined> refined = derivativesAt<Refined>(pass, curve, p);
            NumberTexts texts;
            text = curvatureLines(refined, curvatureAt(refined), texts);
        }
        ResultBox().append({text});
        if (at.none != nullptr) continue;
        const curve_analysis::CurvatureCircleOf<Estimate>& c = at.circle;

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
        planeLine(static_cast<float>(d.x->value), static_cast<float>(d.y->value), centerX, centerY);
    }
}

}  // namespace curve_2d
