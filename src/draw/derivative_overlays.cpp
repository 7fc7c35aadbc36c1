// The derivative pass of a 2D curve: symbolic derivatives of the curve's texts, the derivative
// curve, the extremum and inflection markers and the arc length. Tangents, normals and curvature
// circles are in tangent_overlays.cpp; the curve's algebra in double (slope, bending) in plane_curve.h.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "draw/curve_analysis.h"
#include "draw/curve_formulas.h"
#include "draw/derivative_pass.h"
#include "draw/draw_support.h"
#include "draw/plane_curve.h"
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

using precise_formula::Estimate;

// Whether a text holds nothing but blanks.
bool blank(const std::string& text) {
    return text.find_first_not_of(" \t") == std::string::npos;
}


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

// The factor by which the look for the kind of an extremum beyond the underflow moves outwards.
constexpr double kKindLookGrowth = 16.0;
// Halvings of the last step of that look back towards the place (see keptSignBeside): the sign
// is then read within a sixteenth of that step of the last look that met none.
constexpr int kKindLookHalvings = 4;
// A sign met within this many times the first look is read as it is: the slope beside a turn is
// rounding noise over a few dozen doubles (exp(-x^2)*sin(100*x) beyond the underflow meets its sign
// at the second look), and no other turn of a curve the doubles resolve lies that close.
constexpr double kKindLookNear = kKindLookGrowth * kKindLookGrowth;

// The sign of the slope with its exponents kept apart (`slope`) on the side `dir` (-1 or 1) of the
// place `at`, nearest it: looked at from `from` outwards, the step growing by kKindLookGrowth, as
// long as the look stays within lo..hi; where the first sign met lies beyond a look that met none,
// that step is halved back towards the place, so that the sign read is the one nearest it, not one
// of a turn beyond (sin(x)^1000 at 75 pi, whose slope underflows within 0.55 of it: the look at 0.5
// met none, the one at 8, beyond the next turn, the sign of a maximum). 0 where no look meets one.
int keptSignBeside(const zero_search::Exact& slope, double at, double dir, double from, double lo,
                   double hi) {
    const auto signAt = [&](double reach) {
        const std::optional<precise_formula::Fifty> v = slope(at + dir * reach);
        return v ? v->sign() : 0;
    };
    double inner = 0.0;
    for (double reach = from;; reach *= kKindLookGrowth) {
        if (const int sign = signAt(reach); sign != 0) {
            if (inner == 0.0 || reach <= kKindLookNear * from) return sign;
            int nearest = sign;
            double outer = reach;
            for (int k = 0; k < kKindLookHalvings; ++k) {
                const double middle = inner + (outer - inner) / 2.0;
                const int s = signAt(middle);
                if (s == 0) {
                    inner = middle;
                } else {
                    outer = middle;
                    nearest = s;
                }
            }
            return nearest;
        }
        inner = reach;
        const double next = reach * kKindLookGrowth;
        if (at + dir * next < std::min(lo, hi) || at + dir * next > std::max(lo, hi)) return 0;
    }
}

// Whether v has a value below the normal doubles, not 0 (kept from underflow, or their rounding
// noise).
bool belowNormal(const std::optional<precise_formula::Estimate>& v) {
    return v && std::fpclassify(v->value) == FP_SUBNORMAL;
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
    // What decides the printed places and values, where double underflows as well.
    const zero_search::Function yDecided = curve.beyondUnderflow(y, 0),
                                slopeDecided = curve.beyondUnderflow(chain[1], 1);
    const zero_search::Exact slopeKeptApart = curve.keptApart(1);
    for (const zero_search::Function& d : curve.slopeDerivatives(2)) chain.push_back(d);
    // The same derivatives read for their size alone, where the doubles' resolution is asked.
    zero_search::Chain sized{{}, {}};
    for (const zero_search::Function& d : curve.slopeDerivativeSizes(2)) sized.push_back(d);
    // An explicit Cartesian curve prints its running value as the place.
    const bool explicitCartesian = g.FunForm == 2 && g.CoordType == 1;
    // y'''' beside y', y'' and y''' tells how fast the curve turns (see zero_search::Target::wave).
    const zero_search::Function beyond = chain.size() == 4 ? curve.nextDerivative() : zero_search::Function{};
    for (const zero_search::Point& p : zero_search::findPoints(
             chain, grid, searchedSegments(pass), {.extrema = true, .printsPlace = explicitCartesian},
             {{}, curve.slopeForSign()}, beyond, {{}, {}, {}, curve.poles(), curve.poleAt()}, {},
             curve.unboundedSlope(), curve.signInFifty(1), sized)) {
        if (!g.ShowMax && !g.ShowMin) continue;
        // Where double cannot decide the printed digits, the slope and the ordinate in 50 digits do.
        const auto [lo, hi] = zero_search::bracketAround(grid, p.segment, searchedSegments(pass));
        const zero_search::Decided d = zero_search::decidedPlace(slopeDecided, curve.exactDerivative(1), p.at,
                                                                 p.error, lo, hi, slopeKeptApart);
        // The kind and the value as the bending, double and the 50 digits decide them; none where
        // they cannot.
        std::optional<zero_search::PrintedExtremum> e = zero_search::printedExtremum(
            yDecided, chain[1], chain.size() > 2 ? chain[2] : zero_search::Function{},
            chain.size() > 3 ? chain[3] : zero_search::Function{}, curve.exactDerivative(0),
            curve.exactDerivative(1), d, p.kind == zero_search::Kind::Maximum);
        // A stationary end has no turn of the slope inside its uncertainty to decide its value
        // by (the edge of the domain beside an end typed as pi, beyond which the slope has no
        // value): its kind is the search's, its value the curve's there.
        if (!e && p.end) {
            if (const std::optional<double> v = zero_search::printedValue(yDecided, curve.exactDerivative(0), d))
                e = zero_search::PrintedExtremum{*v, p.kind == zero_search::Kind::Maximum, std::nullopt};
        }
        if (e && slopeKeptApart && belowNormal(yDecided(e->at.value_or(d.at), 0.0))) {
            // Beyond the underflow (the ordinate below the normal doubles), where double reads the
            // bending as rounding noise and cannot tell the kind, the slope with exponents kept
            // apart on the two sides of the place tells it, or that the slope does not turn there
            // (-3*exp(-x)*cos(x)^2 at 20 steps over 755..775, where two turns were narrowed to the
            // minimum at 756.6602, one of them listed as a maximum; a stationary end at 755, where
            // the slope is far from 0). Looked at on each side from the place's uncertainty
            // outwards, within the bracket, nearest the place (see keptSignBeside).
            const double at = e->at.value_or(d.at);
            const double from = std::max(e->at ? 0.0 : d.error, zero_search::placement(at));
            const int below = keptSignBeside(slopeKeptApart, at, -1.0, from, lo, hi),
                      above = keptSignBeside(slopeKeptApart, at, 1.0, from, lo, hi);
            if (below != 0 && above != 0) {
                if (above != -below) continue;
                e->maximum = below > 0;
            }
        }
        if (!e || !(e->maximum ? g.ShowMax : g.ShowMin)) continue;
        const std::optional<double> x = e->at ? curve.position(*e->at, 0.0) : curve.position(d.at, d.error);
        // A closed curve run more than once passes each extremum again: listed once.
        if (x && (e->maximum ? maxima : minima).first(*x, e->value))
            markExtremum(pass, lines, *x, e->value, e->maximum);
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
            return *a + *b;
        };
        const bool explicitCartesian = pass.g.FunForm == 2 && pass.g.CoordType == 1;
        zero_search::PlacesListed listed;
        zero_search::Chain chain{explicitCartesian ? y : both, {}, curve.bending()};
        // The bending of an explicit curve is y'': its next derivative splits the segments. Its slope
        // y' is searched by none: with y''' and y'''' it tells how fast the curve turns (see
        // zero_search::Target::wave).
        if (explicitCartesian) {
            const zero_search::Chain higher = curve.slopeDerivatives(2);
            if (higher.size() == 2) chain.push_back(higher[1]);
            chain[1] = curve.slope();
        }
        // y''' read for its size alone, where the doubles' resolution is asked.
        zero_search::Chain sized;
        if (chain.size() == 4) sized = {{}, {}, {}, curve.slopeDerivativeSizes(2)[1]};
        // y'''' tells where the doubles resolve the bending (a curve that turns between
        // neighbouring doubles has no inflection they can place); it splits no segment.
        const zero_search::Function beyond =
            explicitCartesian && chain.size() == 4 ? curve.nextDerivative() : zero_search::Function{};
        // What decides the printed places and values, where double underflows as well.
        const zero_search::Function yDecided = curve.beyondUnderflow(y, 0),
                                    bendingDecided = curve.beyondUnderflow(chain[2], 2);
        const zero_search::Exact bendingKeptApart = curve.keptApart(2);
        // Where double reads the bending as rounding noise, its 50 digits lead a bisection on.
        const zero_search::Exact bendingInFifty = curve.signInFifty(2);
        for (const zero_search::Point& p : zero_search::findPoints(
                 chain, grid, searchedSegments(pass), {.inflections = true, .printsPlace = explicitCartesian},
                 {{}, {}, curve.bendingForSign()}, beyond, {{}, {}, {}, curve.poles(), curve.poleAt()},
                 bendingInFifty, {}, {}, sized)) {
            // Where double cannot decide the printed digits, the bending and the ordinate in 50
            // digits do.
            const auto [lo, hi] = zero_search::bracketAround(grid, p.segment, searchedSegments(pass));
            // A steep curve's value may move past its seventh digit across one double: the place
            // is then narrowed in 50 digits until the value is decided.
            const zero_search::Decided d = zero_search::valueDecidingPlace(
                yDecided, curve.exactDerivative(0), curve.exactDerivative(2),
                zero_search::decidedPlace(bendingDecided, curve.exactDerivative(2), p.at, p.error, lo, hi,
                                          bendingKeptApart));
            const std::optional<double> px = curve.position(d.at, d.error),
                                        value = zero_search::printedValue(yDecided, curve.exactDerivative(0), d);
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
    // A series is its curve, a0 plus each term at its own n: its general term alone, in x and n,
    // has no derivative along the curve.
    pass.Z = g.GraphType == 38 ? curve_analysis::seriesSum(call.exprZ, static_cast<double>(g.SeriesA0),
                                                           g.SeriesN1, g.SeriesN2)
                               : call.exprZ;
    // An explicit curve carries its variable in ExpressY only by convention; an empty one stands
    // for the variable itself, so that the tangent, normal and curvature overlays get the point
    // (x, f(x)) and the slope f'(x).
    if (g.FunForm == 2 && blank(pass.Y)) pass.Y = g.CoordType == 2 ? "a" : "x";

    // The derivatives' values are printed (the points, the slopes, the lengths): their texts keep
    // every number exact.
    constexpr differentiation::Numbers kExact = differentiation::Numbers::Exact;

    if (!differentiation::differentiateText(pass.X, pass.dX, {}, kExact)) return;
    if (!differentiation::differentiateText(pass.Y, pass.dY, {}, kExact)) return;
    if (!differentiation::differentiateText(pass.Z, pass.dZ, {}, kExact)) return;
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

    if (!differentiation::differentiateText(pass.dX, pass.ddX, {}, kExact)) return;
    if (!differentiation::differentiateText(pass.dY, pass.ddY, {}, kExact)) return;
    if (!differentiation::differentiateText(pass.dZ, pass.ddZ, {}, kExact)) return;
    if (!differentiation::differentiateText("(" + pass.dZ + ")/(" + pass.dY + ")", pass.dS, {}, kExact))
        return;
    if (e.InfixToPostfix(pass.ddX, pass.pddX) != 0) return;
    if (e.InfixToPostfix(pass.ddY, pass.pddY) != 0) return;
    if (e.InfixToPostfix(pass.ddZ, pass.pddZ) != 0) return;
    if (e.InfixToPostfix(pass.dS, pass.pdS) != 0) return;
    if (g.ShowGuai) findInflections(pass);
    if (g.ShowCurv) drawCurvatureCircles(pass);
}

}  // namespace curve_2d
