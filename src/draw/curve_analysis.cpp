/*
 * Finds which segments of a sampled curve hold a limit or a break, and builds the formula texts
 * that the overlays integrate. The break search takes its scale from the spread of all the
 * samples, then evaluates the curve again between neighbouring samples and follows a large jump
 * inwards by bisection. The text builders work on characters without parsing: operands go in
 * parentheses so that their own operators cannot bind to those around them. No state is kept
 * between calls.
 */
#include "draw/curve_analysis.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "expr/globals.h"
#include "expr/number_text.h"
#include "sampling/plane_geometry.h"

namespace curve_analysis {

int32_t lastSegmentHolding(const std::vector<float>& xs, float limit) {
    int32_t found = -1;
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        const float xa = xs[i], xb = xs[i + 1];
        const bool aboveStart = xa >= limit && std::fabs(xa - limit) >= 0.00001f;
        const bool belowEnd = xb <= limit && std::fabs(xb - limit) >= 0.00001f;
        // A later hit replaces an earlier one, so a limit on a shared sample goes to the
        // right-hand segment: 0, 1, 2 with limit 1 gives 1. A segment that runs downwards across
        // the limit is not counted: 2, 1 with limit 1.5 gives -1.
        if (!aboveStart && !belowEnd) found = static_cast<int32_t>(i);
    }
    return found;
}

namespace {

constexpr double kBreakShare = 1.0 / 16.0;
constexpr int kMostHalvings = 40;

// The spread of the defined values: from the 5% to the 95% point of their order, so that the
// few samples next to a pole do not set the scale.
double spread(std::vector<float> values) {
    // A NaN left in would break the ordering std::sort relies on.
    std::erase_if(values, [](float v) { return v == UndefinedValue || !std::isfinite(v); });
    if (values.size() < 2) return 0.0;
    std::sort(values.begin(), values.end());
    const size_t last = values.size() - 1;
    // The division truncates: 101 values give the indices 5 and 95, while 20 or fewer give the
    // full range.
    const size_t low = last / 20, high = last - last / 20;
    return static_cast<double>(values[high]) - static_cast<double>(values[low]);
}

bool undefinedPoint(const PlanePoint& p) {
    return p.x == UndefinedValue || p.y == UndefinedValue;
}

// Adding in double keeps two large floats from overflowing. For neighbouring floats the result
// equals one of the ends, which the callers test for.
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
    // Written as a negation so that a NaN jump also ends here.
    if (!(first > limit)) return false;
    // Rounding noise of a value far from 0 is no jump.
    const double size = std::max({std::fabs(v0), std::fabs(vm), std::fabs(v1)});
    if (first <= 1e-5 * size) return false;
    for (int k = 0; k < kMostHalvings; ++k) {
        // Equal jumps go to the left half.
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
        // The measure is the first jump, not the previous one. A straight line from 0 to 1 starts
        // with 0.5; 0.25 is not yet below half of that, 0.125 is and ends the search. A step keeps
        // its full height in whichever half holds it.
        if (halfJump(v0, vm, v1) < 0.5 * first) return false;
    }
    return true;
}

}  // namespace

std::vector<bool> findBreaks(const std::vector<GraphPoint>& samples, const SampleGrid& grid,
                             const CurvePoint& at) {
    // The empty case is tested first because size() - 1 would wrap around.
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
        // Neighbouring floats leave no value between them to look at, so the segment stays
        // unbroken.
        if (tm == t0 || tm == t1) continue;
        const PlanePoint m = at(tm);
        breaks[i] = undefinedPoint(m) ||
                    keepsJumping(at, &PlanePoint::x, t0, tm, t1, p.x, m.x, q.x, limitX) ||
                    keepsJumping(at, &PlanePoint::y, t0, tm, t1, p.y, m.y, q.y, limitY);
    }
    return breaks;
}

std::string arcLengthIntegrand(int32_t coordType, int32_t funForm, const std::string& y, const std::string& z,
                               const std::string& dy, const std::string& dz) {
    if (funForm == 3) {
        // Here y is the angle and z the radius, so the squared speed is r'^2 + r^2 times the
        // squared derivative of the angle.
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
        // Only letters and underscores count as neighbours: 2u becomes 2x, while the u of a longer
        // name stays.
        const bool alone = !(k > 0 && letter(k - 1)) && !letter(k + 1);
        if (alone && (c == 'u' || c == 'U')) {
            out += 'x';
        } else if (alone && (c == 'x' || c == 'X')) {
            // The parentheses keep a digit in front apart: 3x becomes 3(0), not 30.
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

namespace {

// A number as the compiler reads it back exactly, in parentheses (a negative one as 0 minus it).
std::string numberInParentheses(double v) {
    const std::string digits = formatPlainDecimal(std::fabs(v), 17);
    return v < 0 ? "(0-" + digits + ")" : "(" + digits + ")";
}

}  // namespace

std::string seriesSum(const std::string& term, double a0, int64_t n1, int64_t n2) {
    const auto letter = [&](size_t k) {
        return k < term.size() && (std::isalpha(static_cast<unsigned char>(term[k])) || term[k] == '_');
    };
    std::string sum = numberInParentheses(a0);
    for (int64_t n = n1; n <= n2; ++n) {
        // The parentheses keep the index a separate operand: for n = 3, 2n becomes 2(3), not 23.
        // When n1 exceeds n2 the loop does not run and the sum is a0 alone.
        const std::string index = numberInParentheses(static_cast<double>(n));
        std::string text;
        for (size_t k = 0; k < term.size(); ++k) {
            const char c = term[k];
            const bool alone = !(k > 0 && letter(k - 1)) && !letter(k + 1);
            if (alone && (c == 'n' || c == 'N')) {
                text += index;
            } else {
                text += c;
            }
        }
        sum += "+(" + text + ")";
    }
    return sum;
}

}  // namespace curve_analysis
