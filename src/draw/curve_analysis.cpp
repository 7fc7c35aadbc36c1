#include "draw/curve_analysis.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>

#include "expr/globals.h"
#include "sampling/plane_geometry.h"

namespace curve_analysis {

int32_t lastSegmentHolding(const std::vector<float>& xs, float limit) {
    int32_t found = -1;
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        const float xa = xs[i], xb = xs[i + 1];
        const bool aboveStart = xa >= limit && std::fabs(xa - limit) >= 0.00001f;
        const bool belowEnd = xb <= limit && std::fabs(xb - limit) >= 0.00001f;
        if (!aboveStart && !belowEnd) found = static_cast<int32_t>(i);
    }
    return found;
}

namespace {

struct Span {
    float lo, hi;
};

Span spanOf(const GraphPoint& a, const GraphPoint& b) {
    return a.x <= b.x ? Span{a.x, b.x} : Span{b.x, a.x};
}

// Whether two x ranges can share a point. A pair that cannot never crosses (a crossing lies in
// both ranges, an overlap needs overlapping ranges), so skipping it changes no result. Ranges with
// a value that is not a number are kept.
bool mayMeet(const Span& a, const Span& b) {
    return !(a.hi < b.lo || b.hi < a.lo);
}

bool marked(const std::vector<bool>& flags, size_t i) {
    return i < flags.size() && flags[i];
}

constexpr double kBreakShare = 1.0 / 16.0;
constexpr int kMostHalvings = 40;

// The spread of the defined values: from the 5% to the 95% point of their order, so that the
// few samples next to a pole do not set the scale.
double spread(std::vector<float> values) {
    std::erase_if(values, [](float v) { return v == UndefinedValue || !std::isfinite(v); });
    if (values.size() < 2) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t last = values.size() - 1;
    const size_t low = last / 20, high = last - last / 20;
    return static_cast<double>(values[high]) - static_cast<double>(values[low]);
}

bool undefinedPoint(const PlanePoint& p) {
    return p.x == UndefinedValue || p.y == UndefinedValue;
}

float middle(float a, float b) {
    return static_cast<float>((static_cast<double>(a) + static_cast<double>(b)) / 2.0);
}

double halfJump(float a, float m, float b) {
    return std::max(std::fabs(static_cast<double>(m) - a), std::fabs(static_cast<double>(b) - m));
}

// Whether coordinate `coordinate` of the curve jumps inside the segment t0..t1 (values v0, vm at
// the middle tm, v1) by more than `limit`, and keeps jumping as the half that holds the larger
// jump is halved again and again.
bool keepsJumping(const CurvePoint& at, float PlanePoint::*coordinate, float t0, float tm, float t1, float v0,
                  float vm, float v1, double limit) {
    const double first = halfJump(v0, vm, v1);
    if (!(first > limit)) return false;
    // Rounding noise of a value far from 0 is no jump.
    const double size = std::max({std::fabs(v0), std::fabs(vm), std::fabs(v1)});
    if (first <= 1e-5 * size) return false;
    for (int k = 0; k < kMostHalvings; ++k) {
        if (std::fabs(static_cast<double>(vm) - v0) >= std::fabs(static_cast<double>(v1) - vm)) {
            t1 = tm;
            v1 = vm;
        } else {
            t0 = tm;
            v0 = vm;
        }
        tm = middle(t0, t1);
        if (tm == t0 || tm == t1) return true;  // still a jump between neighbouring floats
        const PlanePoint m = at(tm);
        if (undefinedPoint(m)) return true;
        vm = m.*coordinate;
        if (halfJump(v0, vm, v1) < 0.5 * first) return false;
    }
    return true;
}

}  // namespace

std::vector<bool> findBreaks(const std::vector<GraphPoint>& samples, const SampleGrid& grid,
                             const CurvePoint& at) {
    std::vector<bool> breaks(samples.empty() ? 0 : samples.size() - 1, false);
    if (breaks.empty() || !at) return breaks;
    std::vector<float> xs, ys;
    for (const GraphPoint& p : samples) {
        xs.push_back(p.x);
        ys.push_back(p.y);
    }
    const double limitX = kBreakShare * spread(xs);
    const double limitY = kBreakShare * spread(ys);
    const auto parameter = [&](size_t i) { return grid.at(static_cast<int64_t>(i)); };
    for (size_t i = 0; i < breaks.size(); ++i) {
        const GraphPoint& p = samples[i];
        const GraphPoint& q = samples[i + 1];
        if (p.x == UndefinedValue || p.y == UndefinedValue || q.x == UndefinedValue || q.y == UndefinedValue)
            continue;
        const float t0 = parameter(i), t1 = parameter(i + 1);
        const float tm = middle(t0, t1);
        if (tm == t0 || tm == t1) continue;
        const PlanePoint m = at(tm);
        breaks[i] = undefinedPoint(m) ||
                    keepsJumping(at, &PlanePoint::x, t0, tm, t1, p.x, m.x, q.x, limitX) ||
                    keepsJumping(at, &PlanePoint::y, t0, tm, t1, p.y, m.y, q.y, limitY);
    }
    return breaks;
}

bool samePoint(float x1, float y1, float x2, float y2, float spacing) {
    return std::fabs(static_cast<double>(x1) - x2) <= 1e-3 * std::fabs(static_cast<double>(spacing)) &&
           std::fabs(static_cast<double>(y1) - y2) <=
               1e-4 * std::max(1.0, std::fabs(static_cast<double>(y1)));
}

std::vector<Crossing> findCrossings(const std::vector<GraphPoint>& curve1,
                                    const std::vector<GraphPoint>& curve2, int32_t limit, bool& overflow,
                                    const std::vector<bool>& breaks1, const std::vector<bool>& breaks2) {
    overflow = false;
    std::vector<Crossing> found;
    if (curve1.size() < 2 || curve2.size() < 2) return found;
    const size_t n2 = curve2.size() - 1;
    std::vector<Span> spans2(n2);
    bool ascending = true;
    for (size_t j = 0; j < n2; ++j) {
        spans2[j] = spanOf(curve2[j], curve2[j + 1]);
        if (!(curve2[j].x <= curve2[j + 1].x)) ascending = false;
    }
    for (size_t i = 0; i + 1 < curve1.size(); ++i) {
        const GraphPoint& a1 = curve1[i];
        const GraphPoint& a2 = curve1[i + 1];
        if (a1.y == UndefinedValue || a2.y == UndefinedValue || marked(breaks1, i)) continue;
        const Span spanA = spanOf(a1, a2);
        // With curve 2 sampled in increasing x (the usual case) only a run of its segments can
        // meet this one: start at the first whose right end reaches spanA.lo.
        size_t first = 0;
        if (ascending && !std::isnan(spanA.lo)) {
            first = static_cast<size_t>(std::lower_bound(spans2.begin(), spans2.end(), spanA.lo,
                                                         [](const Span& s, float v) { return s.hi < v; }) -
                                        spans2.begin());
        }
        for (size_t j = first; j < n2; ++j) {
            if (!mayMeet(spanA, spans2[j])) {
                if (ascending && spans2[j].lo > spanA.hi) break;
                continue;
            }
            const GraphPoint& b1 = curve2[j];
            const GraphPoint& b2 = curve2[j + 1];
            if (b1.y == UndefinedValue || b2.y == UndefinedValue || marked(breaks2, j)) continue;
            float px = 0, py = 0, qx = 0, qy = 0;
            if (plane_geometry::IntersectSegments(a1.x, a1.y, a2.x, a2.y, b1.x, b1.y, b2.x, b2.y, px, py, qx,
                                                  qy) == 0)
                continue;
            const float spacing = spanA.hi - spanA.lo;
            if (std::any_of(found.begin(), found.end(),
                            [&](const Crossing& c) { return samePoint(c.x, c.y, px, py, spacing); }))
                continue;
            if (static_cast<int32_t>(found.size()) >= limit) {
                overflow = true;
                return found;
            }
            found.push_back({px, py, static_cast<int32_t>(i)});
        }
    }
    return found;
}

TangentSlope cartesianSlope(float dx, float dy) {
    TangentSlope t;
    if (dx == 0.0f) {
        t.vertical = dy != 0.0f;
        t.undetermined = dy == 0.0f;
        return t;
    }
    t.slope = dy / dx;
    return t;
}

TangentSlope polarSlope(float a, float r, float da, float dr) {
    const float tanA = static_cast<float>(std::tan(static_cast<double>(a)));
    const float numerator = dr * tanA + r * da;
    const float denominator = dr - r * da * tanA;
    return cartesianSlope(denominator, numerator);
}

CurvatureCircle curvatureCircle(float x, float y, float k, float w) {
    if (w == 0.0f) w = 0.0001f;
    const float k2 = k * k + 1.0f;
    CurvatureCircle c;
    c.centerX = x - k2 * k / w;
    c.centerY = y + k2 / w;
    const float kappa =
        static_cast<float>(std::fabs(static_cast<double>(w)) / std::pow(static_cast<double>(k2), 1.5));
    c.radius = 1.0f / kappa;
    c.curvature = 1.0f / c.radius;
    return c;
}

std::string arcLengthIntegrand(int32_t coordType, int32_t funForm, const std::string& y, const std::string& z,
                               const std::string& dy, const std::string& dz) {
    if (funForm == 3) {
        if (coordType == 2) return parameterAsX("sqr((" + dz + ")^2+(" + z + ")^2*(" + dy + ")^2)");
        return parameterAsX("sqr((" + dy + ")^2+(" + dz + ")^2)");
    }
    if (coordType == 2) return "sqr((" + z + ")^2+(" + dz + ")^2)";
    return "sqr((" + dz + ")^2+1)";
}

std::string parameterAsX(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 8);
    const auto letter = [&](size_t k) {
        return k < text.size() && (std::isalpha(static_cast<unsigned char>(text[k])) || text[k] == '_');
    };
    for (size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        const bool alone = !(k > 0 && letter(k - 1)) && !letter(k + 1);
        if (alone && (c == 'u' || c == 'U')) {
            out += 'x';
        } else if (alone && (c == 'x' || c == 'X')) {
            out += "(0)";
        } else {
            out += c;
        }
    }
    return out;
}

std::string polarAreaIntegrand(const std::string& r) {
    return "0.5*(" + r + ")^2";
}

float crossingParameter(float t1, float t2, float y1, float y2) {
    double fraction = 0.0;
    if (y1 != y2) fraction = static_cast<double>(y1) / (static_cast<double>(y1) - static_cast<double>(y2));
    fraction = std::clamp(fraction, 0.0, 1.0);
    return static_cast<float>(t1 + fraction * (static_cast<double>(t2) - t1));
}

namespace {

bool noValue(float v) {
    return v == UndefinedValue || !std::isfinite(v);
}

// The floats in increasing order as unsigned integers: neighbouring floats are neighbouring
// integers (-0 and +0 included), so that halving the integer range halves the floats left.
uint32_t floatOrder(float v) {
    const uint32_t bits = std::bit_cast<uint32_t>(v);
    return (bits & 0x80000000u) != 0 ? ~bits : (bits | 0x80000000u);
}

float orderedFloat(uint32_t order) {
    return std::bit_cast<float>((order & 0x80000000u) != 0 ? (order & 0x7fffffffu) : ~order);
}

}  // namespace

std::optional<float> bisectSignChange(const Function& f, float a, float b, float fa, float fb,
                                      std::vector<double>* sizes) {
    if (b < a) {
        std::swap(a, b);
        std::swap(fa, fb);
    }
    uint32_t lo = floatOrder(a), hi = floatOrder(b);
    // At most 32 halvings: the integer range holds at most 2^32 floats.
    while (hi - lo > 1) {
        const uint32_t mid = lo + (hi - lo) / 2;
        const float m = orderedFloat(mid);
        const float fm = f(m);
        if (noValue(fm)) return std::nullopt;
        if (fm == 0.0f) return m;
        if ((fm < 0.0f) == (fa < 0.0f)) {
            lo = mid;
            fa = fm;
        } else {
            hi = mid;
            fb = fm;
        }
        if (sizes) sizes->push_back(std::max(std::fabs(fa), std::fabs(fb)));
    }
    return std::fabs(fa) <= std::fabs(fb) ? orderedFloat(lo) : orderedFloat(hi);
}

std::optional<float> signChangeOf(const Function& f, float a, float b) {
    if (!f || !std::isfinite(a) || !std::isfinite(b)) return std::nullopt;
    if (b < a) std::swap(a, b);
    const float fa = f(a), fb = f(b);
    if (noValue(fa) || noValue(fb)) return std::nullopt;
    if (fa == 0.0f) return a;
    if (fb == 0.0f) return b;
    if ((fa < 0.0f) == (fb < 0.0f)) return std::nullopt;
    return bisectSignChange(f, a, b, fa, fb, nullptr);
}

}  // namespace curve_analysis
