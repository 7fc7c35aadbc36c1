// The derivative pass of a 2D curve: symbolic derivatives of the curve's texts, the derivative
// curve, the extremum and inflection markers and the arc length. Tangents, normals and curvature
// circles are in tangent_overlays.cpp.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "draw/curve_analysis.h"
#include "draw/curve_formulas.h"
#include "draw/derivative_pass.h"
#include "draw/draw_support.h"
#include "draw/result_text.h"
#include "draw/segment_batch.h"
#include "draw/zero_search.h"
#include "expr/derivative.h"
#include "expr/integration.h"
#include "sampling/plane_geometry.h"

using namespace draw_support;

namespace curve_2d {

float DerivativePass::at(const std::string& postfix, float p, float second) {
    float v = 0.0f;
    if (parametric()) {
        call.evaluator.DoEvaluate(postfix, false, v, p, second, 0, 0, 0, 0, 0, 0, 0, 0);
    } else {
        call.evaluator.DoEvaluate(postfix, false, v, 0, 0, p, second, 0, 0, 0, 0, 0, 0);
    }
    return v;
}

float DerivativePass::atAngle(const std::string& postfix, float p) {
    float v = 0.0f;
    call.evaluator.DoEvaluate(postfix, false, v, 0, 0, 0, 0, 0, p, 0, 0, 0, 0);
    return v;
}

namespace {

// Whether a text holds nothing but blanks.
bool blank(const std::string& text) {
    return text.find_first_not_of(" \t") == std::string::npos;
}

// A value and its rounding bound, combined as the double arithmetic does it.
using precise_formula::Estimate;

Estimate plus(const Estimate& a, const Estimate& b) {
    const double v = a.value + b.value;
    return {v, a.bound + b.bound + precise_formula::roundingOf(v)};
}

Estimate times(const Estimate& a, const Estimate& b) {
    const double v = a.value * b.value;
    return {v, std::fabs(a.value) * b.bound + std::fabs(b.value) * a.bound + a.bound * b.bound +
                   precise_formula::roundingOf(v)};
}

Estimate negated(const Estimate& a) {
    return {-a.value, a.bound};
}

// The running value's sine and cosine in double.
Estimate sineOf(double t, double error) {
    return {std::sin(t),
            std::fabs(std::cos(t)) * error + 0.5 * error * error + precise_formula::roundingOf(std::sin(t))};
}
Estimate cosineOf(double t, double error) {
    return {std::cos(t),
            std::fabs(std::sin(t)) * error + 0.5 * error * error + precise_formula::roundingOf(std::cos(t))};
}

// The curve of the pass as functions of its running value in double (x of an explicit Cartesian
// curve, the angle a of an explicit polar one, u of a parametric one, Cartesian or polar): the
// point's abscissa and
// ordinate, the slope of the ordinate and the bending (x'y'' - y'x'', or y'' where x is the running
// value itself), whose sign changes are the extrema and the inflections.
class PlaneCurve {
public:
    explicit PlaneCurve(DerivativePass& pass) : pass_(pass) {
        const Graph& g = pass.g;
        variable_ = g.FunForm == 3     ? precise_formula::Variable::U
                    : g.CoordType == 2 ? precise_formula::Variable::A
                                       : precise_formula::Variable::X;
        searchable_ = g.FunForm == 2 || g.FunForm == 3;
        z_ = precise_formula::PreciseFormula(pass.pZ);
        dz_ = precise_formula::PreciseFormula(pass.pdZ);
        if (g.FunForm == 3) {
            y_ = precise_formula::PreciseFormula(pass.pY);
            dy_ = precise_formula::PreciseFormula(pass.pdY);
        }
    }

    bool searchable() const { return searchable_; }

    // The second derivatives, once they are compiled.
    void takeSecondDerivatives() {
        ddz_ = precise_formula::PreciseFormula(pass_.pddZ);
        if (pass_.g.FunForm == 3) ddy_ = precise_formula::PreciseFormula(pass_.pddY);
    }

    zero_search::Function abscissa() {
        return [this](double t, double e) -> std::optional<Estimate> {
            if (polarParametric()) {
                const auto a = y_.at(t, variable_, e), r = z_.at(t, variable_, e);
                if (!a || !r) return std::nullopt;
                return times(*r, cosineOf(a->value, a->bound));
            }
            if (pass_.g.FunForm == 3) return y_.at(t, variable_, e);
            if (pass_.g.CoordType == 1) return Estimate{t, e};
            const auto r = z_.at(t, variable_, e);
            if (!r) return std::nullopt;
            return times(*r, cosineOf(t, e));
        };
    }

    zero_search::Function ordinate() {
        return [this](double t, double e) -> std::optional<Estimate> {
            const auto z = z_.at(t, variable_, e);
            if (z && polarParametric()) {
                const auto a = y_.at(t, variable_, e);
                if (!a) return std::nullopt;
                return times(*z, sineOf(a->value, a->bound));
            }
            if (!z || !polar()) return z;
            return times(*z, sineOf(t, e));
        };
    }

    zero_search::Function slope() {
        return [this](double t, double e) -> std::optional<Estimate> {
            const auto dz = dz_.at(t, variable_, e);
            if (dz && polarParametric()) {
                // (r sin a)' = r' sin a + r cos a a'
                const auto a = y_.at(t, variable_, e), da = dy_.at(t, variable_, e),
                           r = z_.at(t, variable_, e);
                if (!a || !da || !r) return std::nullopt;
                return plus(times(*dz, sineOf(a->value, a->bound)),
                            times(times(*r, cosineOf(a->value, a->bound)), *da));
            }
            if (!dz || !polar()) return dz;
            // (r sin a)' = r' sin a + r cos a
            const auto r = z_.at(t, variable_, e);
            if (!r) return std::nullopt;
            return plus(times(*dz, sineOf(t, e)), times(*r, cosineOf(t, e)));
        };
    }

    zero_search::Function bending() {
        return [this](double t, double e) -> std::optional<Estimate> {
            const auto dz = dz_.at(t, variable_, e), ddz = ddz_.at(t, variable_, e);
            if (!dz || !ddz) return std::nullopt;
            if (polarParametric()) {
                const auto a = y_.at(t, variable_, e), da = dy_.at(t, variable_, e),
                           dda = ddy_.at(t, variable_, e), r = z_.at(t, variable_, e);
                if (!a || !da || !dda || !r) return std::nullopt;
                const Estimate s = sineOf(a->value, a->bound), c = cosineOf(a->value, a->bound);
                const Estimate two{2.0, 0.0};
                const Estimate da2 = times(*da, *da);
                // x = r cos a, y = r sin a and their derivatives over u, a and r both running.
                const Estimate dx = plus(times(*dz, c), negated(times(times(*r, s), *da)));
                const Estimate dy = plus(times(*dz, s), times(times(*r, c), *da));
                const Estimate ddx =
                    plus(plus(times(*ddz, c), negated(times(two, times(times(*dz, s), *da)))),
                         negated(plus(times(times(*r, c), da2), times(times(*r, s), *dda))));
                const Estimate ddy = plus(plus(times(*ddz, s), times(two, times(times(*dz, c), *da))),
                                          plus(negated(times(times(*r, s), da2)), times(times(*r, c), *dda)));
                return plus(times(dx, ddy), negated(times(dy, ddx)));
            }
            if (pass_.g.FunForm == 3) {
                const auto dy = dy_.at(t, variable_, e), ddy = ddy_.at(t, variable_, e);
                if (!dy || !ddy) return std::nullopt;
                return plus(times(*dy, *ddz), negated(times(*dz, *ddy)));
            }
            if (!polar()) return ddz;
            const auto r = z_.at(t, variable_, e);
            if (!r) return std::nullopt;
            const Estimate s = sineOf(t, e), c = cosineOf(t, e);
            const Estimate two{2.0, 0.0};
            // x = r cos a, y = r sin a and their derivatives over a.
            const Estimate dx = plus(times(*dz, c), negated(times(*r, s)));
            const Estimate dy = plus(times(*dz, s), times(*r, c));
            const Estimate ddx =
                plus(plus(times(*ddz, c), negated(times(two, times(*dz, s)))), negated(times(*r, c)));
            const Estimate ddy = plus(plus(times(*ddz, s), times(two, times(*dz, c))), negated(times(*r, s)));
            return plus(times(dx, ddy), negated(times(dy, ddx)));
        };
    }

    // The derivatives of the ordinate's slope in order (y'', y''', ...), up to `count` of them, for
    // a Cartesian curve whose slope is the derivative of its own formula; none for a polar curve,
    // whose slope the algebra above makes.
    zero_search::Chain slopeDerivatives(size_t count) {
        if (pass_.g.CoordType != 1 || pass_.g.GraphType == 38) return {};
        if (higher_.size() < count) {
            higher_.clear();
            std::string text = pass_.dZ;
            for (size_t k = 0; k < count; ++k) {
                const std::optional<std::string> d = quietDerivative(text);
                std::string postfix;
                if (!d) break;
                Formula compiler;
                compiler.ShowSyntaxErrors = false;
                if (compiler.InfixToPostfix(*d, postfix) != 0) break;
                higher_.emplace_back(postfix);
                text = *d;
            }
        }
        zero_search::Chain chain;
        for (size_t k = 0; k < count && k < higher_.size(); ++k)
            chain.push_back([this, k](double t, double e) { return higher_[k].at(t, variable_, e); });
        return chain;
    }

    // The angle of the curve's tangent line at t (radians, 0 to pi), from its points a small share of
    // the range to either side: two branches that cross at one place have different ones.
    double direction(double t, const SampleGrid& grid) {
        const double h = 0x1p-20 * std::fabs(static_cast<double>(grid.max) - static_cast<double>(grid.min));
        const auto x = abscissa(), y = ordinate();
        const auto x0 = x(t - h, 0.0), x1 = x(t + h, 0.0), y0 = y(t - h, 0.0), y1 = y(t + h, 0.0);
        if (!x0 || !x1 || !y0 || !y1) return 0.0;
        double angle = std::atan2(y1->value - y0->value, x1->value - x0->value);
        if (angle < 0.0) angle += M_PI;
        return angle >= M_PI - 0.005 ? 0.0 : angle;
    }

    // The position a point prints at: the running value itself for an explicit Cartesian curve.
    std::optional<double> position(double t, const SampleGrid& grid, double error = 0.0) {
        if (pass_.g.FunForm == 2 && pass_.g.CoordType == 1) return zero_search::printedPosition(t, grid);
        return zero_search::printedValue(abscissa(), t, error);
    }

private:
    bool polar() const { return pass_.g.FunForm == 2 && pass_.g.CoordType == 2; }
    // A parametric polar curve: the angle a = Y(u) and the radius r = Z(u).
    bool polarParametric() const { return pass_.g.FunForm == 3 && pass_.g.CoordType == 2; }

    DerivativePass& pass_;
    precise_formula::Variable variable_ = precise_formula::Variable::X;
    bool searchable_ = false;
    precise_formula::PreciseFormula y_, z_, dy_, dz_, ddy_, ddz_;
    std::vector<precise_formula::PreciseFormula> higher_;  ///< y'', y''', ... of a Cartesian curve
};

enum class Extremum { Maximum, Minimum };

void markExtremum(DerivativePass& pass, LineBatch& lines, double x, double y, bool maximum) {
    const Graph& g = pass.g;
    lines.settle();
    pass.call.drawMarkerAt(static_cast<float>(x), static_cast<float>(y), maximum ? g.MaxSize : g.MinSize, maximum ? g.MaxColor : g.MinColor,
                           maximum ? g.MaxSymbol : g.MinSymbol);
    ResultBox().append(
        {maximum ? "    极大值点: x=" : "    极小值点: x=", ND(x), ", y=", ND(y), runtime().LineBreak});
}

// The samples' range of the curve's running value: a curve animation has none of its own.
int32_t searchedSegments(const DerivativePass& pass) {
    return pass.g.GraphType == 9 ? 0 : pass.g.StepV;
}

// The extrema of the curve: where the slope of its ordinate changes sign, a maximum from + to -, a
// minimum from - to +.
void curveExtrema(DerivativePass& pass, LineBatch& lines) {
    const Graph& g = pass.g;
    PlaneCurve curve(pass);
    if (!curve.searchable()) return;
    const SampleGrid grid = SampleGrid::ofCurve(g);
    const zero_search::Function y = curve.ordinate();
    zero_search::PlacesListed maxima, minima;
    zero_search::Chain chain{y, curve.slope()};
    for (const zero_search::Function& d : curve.slopeDerivatives(2)) chain.push_back(d);
    for (const zero_search::Point& p :
         zero_search::findPoints(chain, grid, searchedSegments(pass), {.extrema = true})) {
        const bool maximum = p.kind == zero_search::Kind::Maximum;
        if (!(maximum && g.ShowMax) && !(!maximum && g.ShowMin)) continue;
        const std::optional<double> x = curve.position(p.at, grid, p.error),
                                    value = zero_search::printedValue(y, p.at, p.error);
        // A closed curve run more than once passes each extremum again: listed once.
        if (x && value && (maximum ? maxima : minima).first(*x, *value))
            markExtremum(pass, lines, *x, *value, maximum);
    }
}

// The derivative curve and the extremum tests, segment by segment. A curve animation has no
// derivative samples for its frames: nothing is read for it.
void derivativePointLoop(DerivativePass& pass) {
    Graph& g = pass.g;
    if (g.GraphType == 9) return;
    const int32_t segments = rowSegments(g.FirstDerivativePoints, g.StepV);
    const ColorFractions color = SplitColor(g.DevColor);
    LineBatch lines;
    for (int32_t i = 0; i < segments; ++i) {
        const GraphPoint& p = g.FirstDerivativePoints.point(0, i);
        const GraphPoint& q = g.FirstDerivativePoints.point(0, i + 1);
        // Where the curve breaks off, so does its derivative: a gap, and no extremum.
        if (pass.call.breaksAt(i)) continue;
        if (g.ShowDev) {
            lines.style(color, static_cast<float>(g.DevWidth));
            if (!anyUndefined(p, q)) {
                lines.begin();
                sceneVertex(p);
                sceneVertex(q);
            }
        }
    }
    if (g.ShowMax || g.ShowMin) curveExtrema(pass, lines);
}

void writeArcLength(DerivativePass& pass) {
    const Graph& g = pass.g;
    const std::string integrand =
        curve_analysis::arcLengthIntegrand(g.CoordType, g.FunForm, pass.Y, pass.Z, pass.dY, pass.dZ);
    // A parametric curve is integrated over its parameter, renamed x.
    const int32_t mode = g.FunForm == 3 ? 1 : g.CoordType;
    // A length is never negative, whichever way the limits are typed; where the curve has no value
    // over a stretch of the range, the length is that of the part that exists. An animation's frame
    // is measured at its own t.
    const integration::Integral length =
        integration::IntegrateChecked(std::min(g.LenFrom, g.LenTo), std::max(g.LenFrom, g.LenTo), integrand,
                                      mode, frameVariables(g, pass.call.frame));
    const std::string& br = runtime().LineBreak;
    ResultBox().append({"    曲线的弧长  从 ", N(g.LenFrom), " 到 ", N(g.LenTo), "  长度为 ", integralText(length), br});
    ResultBox().append({br});
}

void markInflection(DerivativePass& pass, double x, double y) {
    const Graph& g = pass.g;
    pass.call.drawMarkerAt(static_cast<float>(x), static_cast<float>(y), g.GuaiSize, g.GuaiColor, g.GuaiSymbol);
    ResultBox().append({"    拐点: x=", ND(x), ", y=", ND(y), runtime().LineBreak});
}

// The inflections of the curve: where its bending changes sign while the curve stays continuous.
void findInflections(DerivativePass& pass) {
    PlaneCurve curve(pass);
    if (curve.searchable()) {
        curve.takeSecondDerivatives();
        const SampleGrid grid = SampleGrid::ofCurve(pass.g);
        const zero_search::Function y = curve.ordinate();
        // The continuity that decides is the curve's: its ordinate, and for a parametric or polar
        // curve its abscissa as well.
        const zero_search::Function x = curve.abscissa();
        const zero_search::Function both = [&](double t, double e) -> std::optional<Estimate> {
            const auto a = x(t, e), b = y(t, e);
            if (!a || !b) return std::nullopt;
            return plus(*a, *b);
        };
        const bool explicitCartesian = pass.g.FunForm == 2 && pass.g.CoordType == 1;
        zero_search::PlacesListed listed;
        zero_search::Chain chain{explicitCartesian ? y : both, {}, curve.bending()};
        // The bending of an explicit curve is y'': its next derivative splits the segments.
        if (explicitCartesian) {
            const zero_search::Chain higher = curve.slopeDerivatives(2);
            if (higher.size() == 2) chain.push_back(higher[1]);
        }
        for (const zero_search::Point& p :
             zero_search::findPoints(chain, grid, searchedSegments(pass), {.inflections = true})) {
            const std::optional<double> px = curve.position(p.at, grid, p.error),
                                        value = zero_search::printedValue(y, p.at, p.error);
            if (px && value && listed.first(*px, *value, curve.direction(p.at, grid)))
                markInflection(pass, *px, *value);
        }
    }
    ResultBox().append({runtime().LineBreak});
}

}  // namespace

void drawDerivativeOverlays(GraphDrawCall& call) {
    DerivativePass pass(call);
    Graph& g = call.g;
    pass.X = call.exprX;
    pass.Y = call.exprY;
    pass.Z = call.exprZ;
    // An explicit curve carries its variable in ExpressY only by convention; an empty one stands
    // for the variable itself, so that the tangent, normal and curvature overlays get the point
    // (x, f(x)) and the slope f'(x).
    if (g.FunForm == 2 && blank(pass.Y)) pass.Y = g.CoordType == 2 ? "a" : "x";

    if (!differentiation::differentiateText(pass.X, pass.dX)) return;
    if (!differentiation::differentiateText(pass.Y, pass.dY)) return;
    if (!differentiation::differentiateText(pass.Z, pass.dZ)) return;
    Formula& e = call.evaluator;
    if (e.InfixToPostfix(pass.dX, pass.pdX) != 0) return;
    if (e.InfixToPostfix(pass.dY, pass.pdY) != 0) return;
    if (e.InfixToPostfix(pass.dZ, pass.pdZ) != 0) return;
    e.InfixToPostfix(pass.Y, pass.pY);
    e.InfixToPostfix(pass.Z, pass.pZ);

    derivativePointLoop(pass);
    if (g.ShowMax || g.ShowMin) ResultBox().append({runtime().LineBreak});
    if (g.ShowLen) writeArcLength(pass);
    if (g.ShowQie) drawTangents(pass);
    if (g.ShowNml) drawNormals(pass);
    if (!g.ShowGuai && !g.ShowCurv) return;

    if (!differentiation::differentiateText(pass.dX, pass.ddX)) return;
    if (!differentiation::differentiateText(pass.dY, pass.ddY)) return;
    if (!differentiation::differentiateText(pass.dZ, pass.ddZ)) return;
    if (!differentiation::differentiateText("(" + pass.dZ + ")/(" + pass.dY + ")", pass.dS)) return;
    if (e.InfixToPostfix(pass.ddX, pass.pddX) != 0) return;
    if (e.InfixToPostfix(pass.ddY, pass.pddY) != 0) return;
    if (e.InfixToPostfix(pass.ddZ, pass.pddZ) != 0) return;
    if (e.InfixToPostfix(pass.dS, pass.pdS) != 0) return;
    if (g.ShowGuai) findInflections(pass);
    if (g.ShowCurv) drawCurvatureCircles(pass);
}

}  // namespace curve_2d
