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
        const float step = g.StepV != 0 ? (g.MaxV - g.MinV) / static_cast<float>(g.StepV) : 0.0f;
        c.found = true;
        c.position = curve_analysis::crossingParameter(g.MinV, step, i, p.y, q.y);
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

// The step of the running variable between samples.
float parameterStep(const Graph& g) {
    return g.StepV != 0 ? static_cast<float>(static_cast<double>(g.MaxV - g.MinV) / g.StepV) : 0.0f;
}

// The running value of sample k, as the sampler places it.
float sampleParameter(const Graph& g, int32_t k) {
    return static_cast<float>(static_cast<double>(g.MinV) + static_cast<double>(k) * parameterStep(g));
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

void testExtremum(DerivativePass& pass, LineBatch& lines, const GraphPoint& p, const GraphPoint& q, int32_t i,
                  Extremum kind, LastFound& last) {
    if (undefined(p.x) || undefined(p.y) || undefined(q.x) || undefined(q.y)) return;
    const AxisCrossing c = crossAxis(pass, p, q, i);
    if (!c.found) return;
    const Graph& g = pass.g;
    const AxisTriple& s = runtime().SceneScale;
    GraphPoint& m = pass.call.marker;
    float f0 = pass.at(pass.pZ, c.position, c.ordinate);
    const float fm = pass.at(pass.pZ, static_cast<float>(c.position - 0.05), c.ordinate);
    const float fp = pass.at(pass.pZ, static_cast<float>(c.position + 0.05), c.ordinate);
    if (undefined(f0)) return;
    const bool maximum = kind == Extremum::Maximum;
    if (maximum ? !(f0 > fm && f0 > fp) : !(f0 < fm && f0 < fp)) return;
    if (last.repeats(i, i + 1, c.position, parameterStep(g))) return;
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
    m.x = abscissa / s.x;
    m.y = f0 / s.y;
    m.z = 0.0f;
    m.Size = static_cast<float>(maximum ? g.MaxSize : g.MinSize);
    m.Color = maximum ? g.MaxColor : g.MinColor;
    m.Symbol = maximum ? g.MaxSymbol : g.MinSymbol;
    lines.settle();
    m.Draw();
    ResultBox().append({maximum ? "    极大值点: x=" : "    极小值点: x=", N(m.x * s.x), ", y=", N(m.y * s.y),
                        runtime().LineBreak});
}

// The derivative curve and the extremum tests, segment by segment. A curve animation has no
// derivative samples for its frames: nothing is read for it.
void derivativePointLoop(DerivativePass& pass) {
    Graph& g = pass.g;
    if (g.GraphType == 9) return;
    const int32_t segments = rowSegments(g.FirstDerivativePoints, g.StepV);
    LastFound lastMaximum, lastMinimum;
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
        if (g.ShowMax) testExtremum(pass, lines, p, q, i, Extremum::Maximum, lastMaximum);
        if (g.ShowMin) testExtremum(pass, lines, p, q, i, Extremum::Minimum, lastMinimum);
    }
}

void writeArcLength(DerivativePass& pass) {
    const Graph& g = pass.g;
    const std::string integrand =
        curve_analysis::arcLengthIntegrand(g.CoordType, g.FunForm, pass.Y, pass.Z, pass.dY, pass.dZ);
    // A parametric curve is integrated over its parameter, renamed x.
    const int32_t mode = g.FunForm == 3 ? 1 : g.CoordType;
    const integration::Integral length =
        integration::IntegrateChecked(g.LenFrom, g.LenTo, 0.001f, integrand, mode);
    const std::string& br = runtime().LineBreak;
    // A curve without a value over a stretch of the range (or anywhere) has no length there.
    const bool exists = length.settled && !length.gaps;
    ResultBox().append({"    曲线的弧长  从 ", N(g.LenFrom), " 到 ", N(g.LenTo), "  长度为 ",
                        exists ? N(length.value) : std::string(kNoIntegral), br});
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
    const float step = parameterStep(g);
    const auto parameter = [&](int32_t k) {
        return static_cast<float>(static_cast<double>(g.MinV) + static_cast<double>(k) * step);
    };
    const float b0 = bending(pass, parameter(i)), b1 = bending(pass, parameter(i + 1));
    if (undefined(b0) || undefined(b1)) return c;
    if (!((b0 <= 0.0f && b1 >= 0.0f) || (b0 >= 0.0f && b1 <= 0.0f))) return c;
    c.found = true;
    c.position = curve_analysis::crossingParameter(g.MinV, step, i, b0, b1);
    c.abscissa = pass.at(pass.pY, c.position);
    return c;
}

// A place where the second derivative (the bending of a parametric curve) changes sign between
// the samples first and last, found there by linear interpolation.
struct BendCandidate {
    int32_t first = 0, last = 0;
    AxisCrossing c;
};

// The sign changes of f'' of an explicit Cartesian curve over its samples, with f'' taken from
// its formula: the stored samples have no value beyond the view volume, which is where the samples
// of a steep inflection lie. A sample where f'' has none takes no part, and a bracket across a
// place where the curve itself has no value or breaks off (a pole, where f'' changes sign without
// an inflection) holds nothing.
std::vector<BendCandidate> explicitBendCandidates(DerivativePass& pass, int32_t segments) {
    const Graph& g = pass.g;
    std::vector<float> values;
    std::vector<bool> curveDefined;
    for (int32_t k = 0; k <= segments; ++k) {
        const float x = sampleParameter(g, k);
        values.push_back(pass.at(pass.pddZ, x));
        curveDefined.push_back(!undefined(pass.at(pass.pZ, x)));
    }
    std::vector<BendCandidate> found;
    for (const curve_analysis::SignBracket& b : curve_analysis::signChanges(values, true)) {
        bool whole = true;
        for (int32_t k = b.first; k <= b.last && whole; ++k)
            whole = curveDefined[k] && (k == b.last || !pass.call.breaksAt(k));
        if (!whole) continue;
        const float x0 = sampleParameter(g, b.first), x1 = sampleParameter(g, b.last);
        const float v0 = values[b.first], v1 = values[b.last];
        double fraction = v0 != v1 ? static_cast<double>(v0) / (static_cast<double>(v0) - v1) : 0.0;
        fraction = std::clamp(fraction, 0.0, 1.0);
        BendCandidate candidate{b.first, b.last, {}};
        candidate.c.found = true;
        candidate.c.position = static_cast<float>(x0 + fraction * (static_cast<double>(x1) - x0));
        candidate.c.abscissa = candidate.c.position;
        found.push_back(candidate);
    }
    return found;
}

void findInflections(DerivativePass& pass) {
    Graph& g = pass.g;
    const AxisTriple& s = runtime().SceneScale;
    const int32_t segments = g.GraphType == 9 ? 0 : rowSegments(g.SecondDerivativePoints, g.StepV);
    const bool parametricPlane = pass.parametric() && g.CoordType == 1;
    std::vector<BendCandidate> candidates;
    if (!pass.parametric() && g.CoordType == 1) {
        if (segments > 0) candidates = explicitBendCandidates(pass, segments);
    } else {
        for (int32_t i = 0; i < segments; ++i) {
            if (pass.call.breaksAt(i)) continue;
            const GraphPoint& p = g.SecondDerivativePoints.point(0, i);
            const GraphPoint& q = g.SecondDerivativePoints.point(0, i + 1);
            const AxisCrossing c = parametricPlane ? bendingChange(pass, i) : crossAxis(pass, p, q, i);
            if (c.found) candidates.push_back({i, i + 1, c});
        }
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
        if (last.repeats(candidate.first, candidate.last, c.position, parameterStep(g))) continue;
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
        GraphPoint& m = pass.call.marker;
        m.x = abscissa / s.x;
        m.y = f0 / s.y;
        m.z = 0.0f;
        m.Size = static_cast<float>(g.GuaiSize);
        m.Color = g.GuaiColor;
        m.Symbol = g.GuaiSymbol;
        m.Draw();
        ResultBox().append({"    拐点: x=", N(m.x * s.x), ", y=", N(m.y * s.y), runtime().LineBreak});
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
