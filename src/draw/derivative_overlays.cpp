// The derivative pass of a 2D curve: symbolic derivatives of the curve's texts, the derivative
// curve, the extremum and inflection markers and the arc length. Tangents, normals and curvature
// circles are in tangent_overlays.cpp.
#include <GL/gl.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "draw/curve_analysis.h"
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

// Where a derivative segment crosses the x axis, and the position of the curve there. For an
// explicit curve (and a parametric one whose abscissa is the parameter itself) the crossing with
// the axis across the graph's box gives the position; for another parametric curve the position
// is the parameter interpolated along the segment, and the point's abscissa is the curve's x there.
struct AxisCrossing {
    bool found = false;
    float position = 0.0f;  ///< the curve's variable at the crossing
    float abscissa = 0.0f;  ///< x of the curve's point
    float ordinate = 0.0f;  ///< y of the crossing (0 up to rounding)
};

AxisCrossing crossAxis(DerivativePass& pass, const GraphPoint& p, const GraphPoint& q, int32_t i) {
    AxisCrossing c;
    const Graph& g = pass.g;
    const bool ownParameter = pass.Y == "u" || pass.Y == "U";
    if (pass.parametric() && !ownParameter) {
        // The derivative point's abscissa is x'(u), unrelated to the box of the curve: the crossing
        // is where y'(u) (or y''(u)) changes sign along the segment, ends included.
        if (!((p.y <= 0.0f && q.y >= 0.0f) || (p.y >= 0.0f && q.y <= 0.0f))) return c;
        const SampleGrid grid = SampleGrid::ofCurve(g);
        c.found = true;
        c.position = curve_analysis::crossingParameter(grid.at(i), grid.at(i + 1), p.y, q.y);
        c.abscissa = pass.at(pass.pY, c.position);
        return c;
    }
    float x0 = 0, y0 = 0, x2 = 0, y2 = 0;
    if (plane_geometry::IntersectSegments(p.x, p.y, q.x, q.y, g.BoxMinX, 0.0f, g.BoxMaxX, 0.0f, x0, y0, x2,
                                          y2) == 0)
        return c;
    c.found = true;
    c.ordinate = y0;
    c.position = x0;
    c.abscissa = x0;
    return c;
}

// The step of the running variable between samples i and i + 1.
float parameterStep(const Graph& g, int32_t i) {
    const SampleGrid grid = SampleGrid::ofCurve(g);
    return grid.at(i + 1) - grid.at(i);
}

// The running value of sample k, as the sampler places it.
float sampleParameter(const Graph& g, int32_t k) {
    return SampleGrid::ofCurve(g).at(k);
}

// Whether the overlays can go back to the formula of a point found between samples: a Cartesian
// curve, explicit (the running value is x) or parametric (it is u). A polar curve's derivative
// points are Cartesian images and are read as sampled.
bool refinable(const DerivativePass& pass) {
    return pass.g.CoordType == 1 && (pass.g.FunForm == 2 || pass.g.FunForm == 3);
}

// The position of a point found between the samples first and last, placed where `sign` (a
// derivative of the curve as a function of the running value) changes sign between them; the
// position found between the samples when it does not change sign there.
float refinedPosition(const DerivativePass& pass, const curve_analysis::Function& sign, int32_t first,
                      int32_t last, float found) {
    const std::optional<float> t =
        curve_analysis::signChangeOf(sign, sampleParameter(pass.g, first), sampleParameter(pass.g, last));
    return t ? *t : found;
}

// The point of one kind listed last, so that a point on a sample, which both segments that meet
// there find, is listed once.
struct LastFound {
    int32_t segment = -2;
    float position = 0.0f;

    // Records the point found between the samples first and last; true when it repeats the one
    // found before, in the segments that end at sample first.
    bool repeats(int32_t first, int32_t last, float p, float step) {
        const bool same = segment == first - 1 && curve_analysis::samePoint(position, 0.0f, p, 0.0f, step);
        segment = last - 1;
        position = p;
        return same;
    }
};

enum class Extremum { Maximum, Minimum };

void markExtremum(DerivativePass& pass, LineBatch& lines, float x, float y, bool maximum) {
    const Graph& g = pass.g;
    lines.settle();
    pass.call.drawMarkerAt(x, y, maximum ? g.MaxSize : g.MinSize, maximum ? g.MaxColor : g.MinColor,
                           maximum ? g.MaxSymbol : g.MinSymbol);
    ResultBox().append(
        {maximum ? "    极大值点: x=" : "    极小值点: x=", N(x), ", y=", N(y), runtime().LineBreak});
}

void testExtremum(DerivativePass& pass, LineBatch& lines, const GraphPoint& p, const GraphPoint& q, int32_t i,
                  Extremum kind, LastFound& last) {
    if (undefined(p.x) || undefined(p.y) || undefined(q.x) || undefined(q.y)) return;
    const AxisCrossing c = crossAxis(pass, p, q, i);
    if (!c.found) return;
    float f0 = pass.at(pass.pZ, c.position, c.ordinate);
    const float fm = pass.at(pass.pZ, static_cast<float>(c.position - 0.05), c.ordinate);
    const float fp = pass.at(pass.pZ, static_cast<float>(c.position + 0.05), c.ordinate);
    if (undefined(f0)) return;
    const bool maximum = kind == Extremum::Maximum;
    if (maximum ? !(f0 > fm && f0 > fp) : !(f0 < fm && f0 < fp)) return;
    if (last.repeats(i, i + 1, c.position, parameterStep(pass.g, i))) return;
    // Found between the samples, the extremum is placed where the slope changes sign.
    float abscissa = c.abscissa;
    if (refinable(pass)) {
        const float t = refinedPosition(
            pass, [&](float u) { return pass.at(pass.pdZ, u, c.ordinate); }, i, i + 1, c.position);
        const float ft = pass.at(pass.pZ, t, c.ordinate);
        const float xt = pass.parametric() ? pass.at(pass.pY, t) : t;
        if (!undefined(ft) && !undefined(xt)) {
            f0 = ft;
            abscissa = xt;
        }
    }
    markExtremum(pass, lines, abscissa, f0, maximum);
}

// Whether the extrema and inflections of the curve are searched on its formula (zero_search): an
// explicit Cartesian curve of a graph whose roots and breaks are searched so too.
bool searchedOnFormula(const DerivativePass& pass) {
    const Graph& g = pass.g;
    return g.FunForm == 2 && g.CoordType == 1 && (g.GraphType == 0 || g.GraphType == 20 || g.GraphType == 23);
}

// The derivative text `postfix` of an explicit Cartesian curve, where it is zero over the samples
// (zero_search), in the segments where the curve has a value at both samples and does not break off.
std::vector<zero_search::Zero> derivativeZeros(DerivativePass& pass, const std::string& postfix,
                                               bool shrinking) {
    const Graph& g = pass.g;
    const SampleGrid grid = SampleGrid::ofCurve(g);
    const int32_t last = rowSegments(g.Vert3D, g.StepV);
    if (last < 1) return {};
    std::vector<bool> defined;
    for (int32_t k = 0; k <= last; ++k) defined.push_back(!undefined(pass.at(pass.pZ, grid.at(k))));
    const precise_formula::PreciseFormula precise(postfix);
    const zero_search::Target target{
        [&](float x) { return pass.at(postfix, x); },
        [&](double x, double error) { return precise.at(x, precise_formula::Variable::X, error); }};
    return zero_search::findZeros(
        target, grid, last, [&](int32_t i) { return defined[i] && defined[i + 1] && !pass.call.breaksAt(i); },
        {.touches = false, .shrinking = shrinking});
}

// The position x of a point found on an explicit Cartesian curve and the curve's value there: a
// position within the rounding of the range's running values from 0 is 0.
std::optional<std::pair<float, float>> explicitPoint(DerivativePass& pass, float x) {
    if (std::fabs(x) <= zero_search::zeroSnap(pass.g.MinV, pass.g.MaxV)) {
        const float y = pass.at(pass.pZ, 0.0f);
        if (!undefined(y)) return std::make_pair(0.0f, y);
    }
    const float y = pass.at(pass.pZ, x);
    if (undefined(y)) return std::nullopt;
    return std::make_pair(x, y);
}

// The extrema of an explicit Cartesian curve: where f' changes sign or is 0 at a sample, a maximum
// or minimum by the values 0.05 to either side.
void explicitExtrema(DerivativePass& pass, LineBatch& lines) {
    const Graph& g = pass.g;
    for (const zero_search::Zero& z : derivativeZeros(pass, pass.pdZ, false)) {
        const float x = z.parameter;
        const float f0 = pass.at(pass.pZ, x);
        if (undefined(f0)) continue;
        const float fm = pass.at(pass.pZ, static_cast<float>(x - 0.05));
        const float fp = pass.at(pass.pZ, static_cast<float>(x + 0.05));
        const bool maximum = f0 > fm && f0 > fp, minimum = f0 < fm && f0 < fp;
        if (!(maximum && g.ShowMax) && !(minimum && g.ShowMin)) continue;
        const auto point = explicitPoint(pass, x);
        if (point) markExtremum(pass, lines, point->first, point->second, maximum);
    }
}

// The derivative curve and the extremum tests, segment by segment. A curve animation has no
// derivative samples for its frames: nothing is read for it.
void derivativePointLoop(DerivativePass& pass) {
    Graph& g = pass.g;
    if (g.GraphType == 9) return;
    const int32_t segments = rowSegments(g.FirstDerivativePoints, g.StepV);
    LastFound lastMaximum, lastMinimum;
    const bool searched = searchedOnFormula(pass);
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
        if (searched) continue;
        if (g.ShowMax) testExtremum(pass, lines, p, q, i, Extremum::Maximum, lastMaximum);
        if (g.ShowMin) testExtremum(pass, lines, p, q, i, Extremum::Minimum, lastMinimum);
    }
    if (searched && (g.ShowMax || g.ShowMin)) explicitExtrema(pass, lines);
}

void writeArcLength(DerivativePass& pass) {
    const Graph& g = pass.g;
    const std::string integrand =
        curve_analysis::arcLengthIntegrand(g.CoordType, g.FunForm, pass.Y, pass.Z, pass.dY, pass.dZ);
    // A parametric curve is integrated over its parameter, renamed x.
    const int32_t mode = g.FunForm == 3 ? 1 : g.CoordType;
    const integration::Integral length = integration::IntegrateChecked(g.LenFrom, g.LenTo, integrand, mode);
    const std::string& br = runtime().LineBreak;
    // A curve without a value over a stretch of the range (or anywhere) has no length there.
    ResultBox().append({"    曲线的弧长  从 ", N(g.LenFrom), " 到 ", N(g.LenTo), "  长度为 ",
                        length.gaps ? std::string(kNoIntegral) : integralText(length), br});
    ResultBox().append({br});
}

// The bending of a parametric Cartesian curve at u: x'y'' - y'x'', whose sign tells which way
// the curve turns (d2y/du2 alone also changes sign where x' does, at the ends of an ellipse).
float bending(DerivativePass& pass, float u) {
    const float dx = pass.at(pass.pdY, u), dy = pass.at(pass.pdZ, u);
    const float ddx = pass.at(pass.pddY, u), ddy = pass.at(pass.pddZ, u);
    if (undefined(dx) || undefined(dy) || undefined(ddx) || undefined(ddy)) return UndefinedValue;
    return static_cast<float>(static_cast<double>(dx) * ddy - static_cast<double>(dy) * ddx);
}

// Where the bending of a parametric Cartesian curve changes sign within segment i (ends
// included), the parameter interpolated between the samples.
AxisCrossing bendingChange(DerivativePass& pass, int32_t i) {
    AxisCrossing c;
    const Graph& g = pass.g;
    const float t0 = sampleParameter(g, i), t1 = sampleParameter(g, i + 1);
    const float b0 = bending(pass, t0), b1 = bending(pass, t1);
    if (undefined(b0) || undefined(b1)) return c;
    if (!((b0 <= 0.0f && b1 >= 0.0f) || (b0 >= 0.0f && b1 <= 0.0f))) return c;
    c.found = true;
    c.position = curve_analysis::crossingParameter(t0, t1, b0, b1);
    c.abscissa = pass.at(pass.pY, c.position);
    return c;
}

// A place where the second derivative (the bending of a parametric curve) changes sign between
// the samples first and last, found there by linear interpolation.
struct BendCandidate {
    int32_t first = 0, last = 0;
    AxisCrossing c;
};

void markInflection(DerivativePass& pass, float x, float y) {
    const Graph& g = pass.g;
    pass.call.drawMarkerAt(x, y, g.GuaiSize, g.GuaiColor, g.GuaiSymbol);
    ResultBox().append({"    拐点: x=", N(x), ", y=", N(y), runtime().LineBreak});
}

// The inflections of an explicit Cartesian curve: where f'' changes sign or is 0 at a sample (and
// shrinks towards 0 there: across a pole of f it does not), with opposite signs 0.1 to either side.
void explicitInflections(DerivativePass& pass) {
    for (const zero_search::Zero& z : derivativeZeros(pass, pass.pddZ, true)) {
        const float x = z.parameter;
        const float s1 = pass.at(pass.pddZ, static_cast<float>(x - 0.1));
        const float s2 = pass.at(pass.pddZ, static_cast<float>(x + 0.1));
        if (undefined(s1) || undefined(s2)) continue;
        if (!((s1 > 0 && s2 < 0) || (s1 < 0 && s2 > 0))) continue;
        if (const auto point = explicitPoint(pass, x)) markInflection(pass, point->first, point->second);
    }
}

void findInflections(DerivativePass& pass) {
    Graph& g = pass.g;
    if (searchedOnFormula(pass)) {
        explicitInflections(pass);
        ResultBox().append({runtime().LineBreak});
        return;
    }
    const int32_t segments = g.GraphType == 9 ? 0 : rowSegments(g.SecondDerivativePoints, g.StepV);
    const bool parametricPlane = pass.parametric() && g.CoordType == 1;
    std::vector<BendCandidate> candidates;
    for (int32_t i = 0; i < segments; ++i) {
        if (pass.call.breaksAt(i)) continue;
        const GraphPoint& p = g.SecondDerivativePoints.point(0, i);
        const GraphPoint& q = g.SecondDerivativePoints.point(0, i + 1);
        const AxisCrossing c = parametricPlane ? bendingChange(pass, i) : crossAxis(pass, p, q, i);
        if (c.found) candidates.push_back({i, i + 1, c});
    }
    LastFound last;
    for (const BendCandidate& candidate : candidates) {
        const AxisCrossing& c = candidate.c;
        const auto sign = [&](float at) {
            return parametricPlane ? bending(pass, at) : pass.at(pass.pddZ, at, c.ordinate);
        };
        const float s1 = sign(static_cast<float>(c.position - 0.1));
        const float s2 = sign(static_cast<float>(c.position + 0.1));
        if (undefined(s1) || undefined(s2)) continue;
        if (!((s1 > 0 && s2 < 0) || (s1 < 0 && s2 > 0))) continue;
        float f0 = pass.at(pass.pZ, c.position, c.ordinate);
        if (undefined(f0)) continue;
        if (last.repeats(candidate.first, candidate.last, c.position, parameterStep(g, candidate.first)))
            continue;
        // Found between the samples, the inflection is placed where the bending changes sign.
        float abscissa = c.abscissa;
        if (refinable(pass)) {
            const float t = refinedPosition(pass, sign, candidate.first, candidate.last, c.position);
            const float ft = pass.at(pass.pZ, t, c.ordinate);
            const float xt = pass.parametric() ? pass.at(pass.pY, t) : t;
            if (!undefined(ft) && !undefined(xt)) {
                f0 = ft;
                abscissa = xt;
            }
        }
        markInflection(pass, abscissa, f0);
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
