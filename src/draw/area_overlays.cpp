// The shaded overlays drawn under the curve: the integral with its area, and the region enclosed
// by two intersecting curves with its area.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "draw/curve_analysis.h"
#include "draw/curve_formulas.h"
#include "draw/draw_support.h"
#include "draw/graph_drawing.h"
#include "draw/intersection_search.h"
#include "draw/result_text.h"
#include "draw/segment_batch.h"
#include "expr/integrand.h"
#include "expr/integration.h"
#include "expr/text_cleanup.h"
#include "platform/messages.h"

using namespace draw_support;

namespace curve_2d {
namespace {

// The samples the integral shades: the frame of a curve animation, else row 0 of Vert3D.
std::vector<GraphPoint> integralSamples(const GraphDrawCall& call) {
    const Graph& g = call.g;
    std::vector<GraphPoint> samples;
    if (g.GraphType == 9) {
        const PointGrid2& frames = g.Anim2D;
        if (!frames.dimensioned() || call.frame < 0 || call.frame > frames.upperBound(1)) return samples;
        const int32_t last = std::min(g.StepV, frames.upperBound(0));
        for (int32_t i = 0; i <= last; ++i) samples.push_back(frames.point(i, call.frame));
        return samples;
    }
    if (!g.Vert3D.dimensioned()) return samples;
    const int32_t last = std::min(g.StepV, g.Vert3D.upperBound(1));
    for (int32_t i = 0; i <= last; ++i) samples.push_back(g.Vert3D.point(0, i));
    return samples;
}

std::vector<float> abscissas(const std::vector<GraphPoint>& points) {
    std::vector<float> xs;
    xs.reserve(points.size());
    for (const GraphPoint& p : points) xs.push_back(p.x);
    return xs;
}

void quad(const ColorFractions& color, std::initializer_list<std::array<float, 3>> corners) {
    gl::Begin(GL_QUADS);
    setColor(color);
    for (const auto& c : corners) sceneVertex(c[0], c[1], c[2]);
    gl::End();
}

float valueAt(GraphDrawCall& call, const std::string& postfix, float x) {
    float v = 0.0f;
    call.evaluator.DoEvaluate(postfix, false, v, 0, 0, x, 0, 0, 0, 0, 0, 0, 0);
    return v;
}

void shadeCartesian(GraphDrawCall& call, const std::vector<GraphPoint>& pts, const std::string& postfix,
                    const ColorFractions& color) {
    const Graph& g = call.g;
    const std::vector<float> xs = abscissas(pts);
    const int32_t last = static_cast<int32_t>(pts.size()) - 1;
    int32_t s = curve_analysis::lastSegmentHolding(xs, g.IntFrom);
    int32_t e = curve_analysis::lastSegmentHolding(xs, g.IntTo);
    // A limit outside the sampled range: before the first sample the shading starts at the first
    // sample, beyond the last it runs to the last sample; the other way round nothing is shaded.
    const bool startOutside = s < 0;
    const bool endOutside = e < 0;
    if (startOutside) {
        if (last < 1 || !(g.IntFrom < xs.front())) return;
        s = -1;
    }
    if (endOutside) {
        if (last < 1 || !(g.IntTo > xs.back())) return;
        e = last;
    }
    const float from = g.IntFrom, to = g.IntTo;
    const float fFrom = valueAt(call, postfix, from);
    const float fTo = valueAt(call, postfix, to);

    if (!startOutside) {
        const GraphPoint& n = pts[s + 1];
        if (!undefined(fFrom) && !undefined(n.x) && !undefined(n.y)) {
            if (fFrom < 0 && n.y < 0) {
                quad(color, {{from, fFrom, 0}, {n.x, n.y, 0}, {n.x, 0, 0}, {from, 0, 0}});
            } else if (fFrom > 0 && n.y > 0) {
                quad(color, {{from, 0, 0}, {n.x, 0, 0}, {n.x, n.y, 0}, {from, fFrom, 0}});
            }
        }
    }
    if (!endOutside && e >= 1) {
        const GraphPoint& p = pts[e - 1];
        if (!undefined(fTo) && !undefined(p.x) && !undefined(p.y)) {
            if (fTo > 0 && p.y > 0) {
                quad(color, {{to, fTo, 0}, {p.x, p.y, 0}, {p.x, 0, 0}, {to, 0, 0}});
            } else if (fTo < 0 && p.y < 0) {
                quad(color, {{to, fTo, 0}, {to, 0, 0}, {p.x, 0, 0}, {p.x, p.y, 0}});
            }
        }
    }
    for (int32_t i = s + 1; i <= e - 1 && i + 1 <= last; ++i) {
        const GraphPoint& a = pts[i];
        const GraphPoint& b = pts[i + 1];
        if (anyUndefined(a, b)) continue;
        if (a.y > 0 && b.y > 0) {
            quad(color, {{a.x, a.y, a.z}, {a.x, 0, a.z}, {b.x, 0, b.z}, {b.x, b.y, b.z}});
        } else if (a.y < 0 && b.y < 0) {
            quad(color, {{a.x, a.y, a.z}, {b.x, b.y, b.z}, {b.x, 0, b.z}, {a.x, 0, a.z}});
        }
    }
}

// Index of the sample at or below the angle, kept within 0..last.
int32_t angleIndex(double position, int32_t last) {
    if (!std::isfinite(position)) return position > 0 ? last : 0;
    const double index = std::floor(position);
    return static_cast<int32_t>(std::clamp(index, 0.0, static_cast<double>(last)));
}

void shadePolar(GraphDrawCall& call, const std::vector<GraphPoint>& pts, const ColorFractions& color) {
    const Graph& g = call.g;
    const int32_t last = static_cast<int32_t>(pts.size()) - 1;
    if (last < 1 || g.StepV <= 0) return;
    const float d = (g.MaxV - g.MinV) / static_cast<float>(g.StepV);
    if (d == 0.0f || !std::isfinite(d)) return;
    const int32_t s = angleIndex((g.IntFrom - g.MinV) / d, last);
    const int32_t e = g.IntTo >= g.MaxV ? last : angleIndex(std::floor((g.IntTo - g.MinV) / d) + 1.0, last);
    for (int32_t i = s; i <= e - 1; ++i) {
        const GraphPoint& a = pts[i];
        const GraphPoint& b = pts[i + 1];
        if (anyUndefined(a, b)) continue;
        gl::Begin(GL_TRIANGLES);
        setColor(color);
        sceneVertex(a);
        sceneVertex(b);
        sceneVertex(0.0f, 0.0f, b.z);
        gl::End();
    }
}

bool brokenSegment(const GraphDrawCall& call, int32_t i) {
    return call.breaksAt(i) ||
           (i >= 0 && static_cast<size_t>(i) < call.secondCurveBreaks.size() && call.secondCurveBreaks[i]);
}

// Whether either curve breaks off in a segment that reaches into the open range between a and b
// (segments i of both curves share the abscissas of curve 1).
bool breakBetween(const GraphDrawCall& call, const std::vector<GraphPoint>& curve1, float a, float b) {
    const float lo = std::min(a, b), hi = std::max(a, b);
    for (size_t i = 0; i + 1 < curve1.size(); ++i) {
        if (!brokenSegment(call, static_cast<int32_t>(i))) continue;
        const float x0 = std::min(curve1[i].x, curve1[i + 1].x), x1 = std::max(curve1[i].x, curve1[i + 1].x);
        if (x0 < hi && x1 > lo) return true;
    }
    return false;
}

// The integral of a series: its leading term a0 over the range and the integral of each term at
// its index n, printed as one value.
integration::Integral seriesIntegral(const Graph& g, const std::string& term, precise_formula::Fixed fixed) {
    double sum =
        static_cast<double>(g.SeriesA0) * (static_cast<double>(g.IntTo) - static_cast<double>(g.IntFrom));
    double error = 0.0, absolute = std::fabs(sum);
    bool gaps = false;
    // The terms are one integral: together they take the time of one.
    const integration::SharedTime oneIntegral;
    for (int64_t n = g.SeriesN1; n <= g.SeriesN2; ++n) {
        fixed.n = static_cast<double>(n);
        const integration::Integral piece =
            integration::IntegrateChecked(g.IntFrom, g.IntTo, term, g.CoordType, fixed);
        // A term that does not exist, or that ran out of time without an estimate, leaves the sum
        // without a value.
        if (!piece.exists || !std::isfinite(piece.error)) return piece;
        sum += piece.exact;
        error += piece.error;
        absolute += piece.absolute;
        gaps = gaps || piece.gaps;
    }
    return integration::fromEstimate(sum, error, absolute, gaps);
}

}  // namespace

bool drawIntegral(GraphDrawCall& call) {
    const Graph& g = call.g;
    std::string postfix;
    if (call.evaluator.InfixToPostfix(call.exprZ, postfix) != 0) return false;
    const ColorFractions color = SplitColor(g.IntColor);
    const std::vector<GraphPoint> pts = integralSamples(call);
    // An animation's frame integrates at its own t.
    const precise_formula::Fixed fixed = frameVariables(g, call.frame);
    integration::Integral result;
    if (g.CoordType == 2) {
        shadePolar(call, pts, color);
        // A series' area is that of its curve, r = a0 plus each term at its own n: the square of
        // the sum does not split into integrals of the terms.
        const std::string r = g.GraphType == 38
                                  ? curve_analysis::seriesSum(call.exprZ, static_cast<double>(g.SeriesA0),
                                                              g.SeriesN1, g.SeriesN2)
                                  : call.exprZ;
        result = integration::IntegrateChecked(g.IntFrom, g.IntTo, curve_analysis::polarAreaIntegrand(r),
                                               g.CoordType, fixed);
    } else {
        if (!pts.empty()) shadeCartesian(call, pts, postfix, color);
        result = g.GraphType == 38
                     ? seriesIntegral(g, call.exprZ, fixed)
                     : integration::IntegrateChecked(g.IntFrom, g.IntTo, call.exprZ, g.CoordType, fixed);
    }
    const std::string& br = runtime().LineBreak;
    ResultBox().append({"    积分 从 ", N(g.IntFrom), " 到 ", N(g.IntTo), br});
    // An integral that does not exist (a pole inside the range) has no value: the shading stays.
    ResultBox().append({"    面积为 ", integralText(result), br});
    ResultBox().append({br});
    return true;
}

bool drawIntersections(GraphDrawCall& call) {
    Graph& g = call.g;
    if (!g.ShowInter && !g.ShowArea) return true;
    const int32_t n1 = rowSegments(g.Vert3D, g.StepV);
    const int32_t n2 = rowSegments(g.SecondCurvePoints, g.StepV);
    std::vector<GraphPoint> curve1, curve2;
    if (n1 > 0)
        for (int32_t i = 0; i <= n1; ++i) curve1.push_back(g.Vert3D.point(0, i));
    if (n2 > 0)
        for (int32_t i = 0; i <= n2; ++i) curve2.push_back(g.SecondCurvePoints.point(0, i));

    bool overflow = false;
    const std::vector<curve_analysis::Crossing> crossings = findIntersections(call, 50, overflow);
    if (overflow) {
        platform::showMessage("交点个数大于50。", "注意", platform::MessageIcon::None,
                              platform::MessageButtons::Ok);
        call.InterCount = 0;
        return false;
    }
    call.InterCount = static_cast<int32_t>(crossings.size());
    for (size_t k = 0; k < crossings.size(); ++k) {
        call.InterPoints[k].x = crossings[k].x;
        call.InterPoints[k].y = crossings[k].y;
        call.InterPoints[k].z = 0.0f;
    }
    const std::string& br = runtime().LineBreak;
    ResultBox().append({"函数2 y=", g.Exp2, br});
    for (const curve_analysis::Crossing& c : crossings)
        ResultBox().append({"    交点", ": x=", ND(c.placedX), ",y=", ND(c.placedY), br});

    if (!g.ShowArea || call.InterCount < 2) return true;
    const ColorFractions color = SplitColor(g.AreaColor);
    float xl = crossings.front().x, xr = crossings.front().x;
    for (const auto& c : crossings) {
        xl = std::min(xl, c.x);
        xr = std::max(xr, c.x);
    }
    const std::vector<float> xs = abscissas(curve1);
    const int32_t s = curve_analysis::lastSegmentHolding(xs, xl);
    const int32_t e = curve_analysis::lastSegmentHolding(xs, xr);

    const std::string f1 = call.exprZ;
    const std::string f2 = formula_text::InsertMultiplySigns(g.Exp2);
    std::string post1, post2;
    if (call.evaluator.InfixToPostfix(f1, post1) != 0) return false;
    if (call.evaluator.InfixToPostfix(f2, post2) != 0) return false;

    const int32_t last =
        std::min(static_cast<int32_t>(curve1.size()), static_cast<int32_t>(curve2.size())) - 1;
    if (s >= 0 && e >= 0) {
        for (int32_t i = s + 1; i <= e - 1 && i + 1 <= last; ++i) {
            const GraphPoint& a1 = curve1[i];
            const GraphPoint& b1 = curve1[i + 1];
            const GraphPoint& a2 = curve2[i];
            const GraphPoint& b2 = curve2[i + 1];
            if (undefined(a1.x) || undefined(b1.x) || undefined(a2.x) || undefined(b2.x) || undefined(a1.y) ||
                undefined(b1.y) || undefined(a2.y) || undefined(b2.y) || brokenSegment(call, i))
                continue;
            if (a1.y < a2.y && b1.y < b2.y) {
                quad(color, {{a1.x, a1.y, 0}, {b1.x, b1.y, 0}, {b1.x, b2.y, 0}, {a1.x, a2.y, 0}});
            } else if (a1.y > a2.y && b1.y > b2.y) {
                quad(color, {{a1.x, a1.y, 0}, {a1.x, a2.y, 0}, {b1.x, b2.y, 0}, {b1.x, b1.y, 0}});
            }
        }
    }

    // Between two neighbouring intersections the area is the integral of |f1 - f2|, whichever
    // curve lies above: no single point can tell which one does (the midpoint may be a hole of
    // one curve, as 0 is of sin(x)/x). Points are taken in order of x.
    std::vector<float> at;
    for (int32_t k = 0; k < call.InterCount; ++k) at.push_back(call.InterPoints[k].x);
    std::sort(at.begin(), at.end());
    const std::string integrand = "abs((" + f1 + ")-(" + f2 + "))";
    double sum = 0.0, error = 0.0, absolute = 0.0;
    bool exists = true, settled = true;
    // The pieces are one area: together they take the time of one integral.
    const integration::SharedTime oneArea;
    for (size_t k = 1; k < at.size() && exists && settled; ++k) {
        const float a = at[k - 1];
        const float b = at[k];
        // Between intersections across which either curve breaks off there is no region.
        if (breakBetween(call, curve1, a, b)) {
            exists = false;
            break;
        }
        const integration::Integral piece = integration::IntegrateChecked(a, b, integrand, g.CoordType);
        // A curve without a value over a stretch between the points encloses no region there.
        exists = piece.exists && !piece.gaps;
        // A piece that ran out of time without an estimate has no value to add: the area has none
        // either. (A piece whose estimate supports no digit of its own still adds its value and
        // error.)
        settled = std::isfinite(piece.error);
        sum += piece.exact;
        error += piece.error;
        absolute += piece.absolute;
    }
    ResultBox().append(
        {"    相交区域的面积为 ",
         !exists    ? std::string(kNoArea)
         : !settled ? std::string(kNoIntegral)
                    : integralText(integration::fromEstimate(sum, error, absolute)),
         br});
    ResultBox().append({br});
    return true;
}

void drawSecondCurveSegment(GraphDrawCall& call, LineBatch& lines, int32_t i) {
    const Graph& g = call.g;
    lines.style(SplitColor(g.Color2), static_cast<float>(g.Width2));
    if (rowSegments(g.SecondCurvePoints, g.StepV) <= i) return;
    if (static_cast<size_t>(i) < call.secondCurveBreaks.size() && call.secondCurveBreaks[i]) return;
    const GraphPoint& p = g.SecondCurvePoints.point(0, i);
    const GraphPoint& q = g.SecondCurvePoints.point(0, i + 1);
    if (anyUndefined(p, q)) return;
    lines.begin();
    sceneVertex(p);
    sceneVertex(q);
}

void drawIntersectionMarkers(GraphDrawCall& call) {
    const Graph& g = call.g;
    if (!g.ShowInter) return;
    const AxisTriple& s = runtime().SceneScale;
    for (int32_t k = 0; k < call.InterCount; ++k) {
        const GraphPoint& p = call.InterPoints[k];
        if (undefined(p.x) || undefined(p.y) || undefined(p.z)) continue;
        GraphPoint& m = call.interMarker;
        m.x = p.x / s.x;
        m.y = p.y / s.y;
        m.z = p.z / s.z;
        m.Color = g.InterColor;
        m.Size = static_cast<float>(g.InterSize);
        m.Symbol = g.InterSymbol;
        m.Draw();
    }
}

}  // namespace curve_2d
