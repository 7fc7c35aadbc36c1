#include "draw/zero_search.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "draw/curve_analysis.h"
#include "expr/globals.h"

namespace zero_search {
namespace {

bool noValue(float v) {
    return v == UndefinedValue || !std::isfinite(v);
}

// How far from 0 the function is at the float t: the exact value where it can be had.
double residual(const Target& f, float t) {
    if (f.precise) {
        if (const std::optional<Estimate> e = f.precise(t, 0.0)) return std::fabs(e->value);
    }
    const float v = f.value(t);
    return noValue(v) ? std::numeric_limits<double>::infinity() : std::fabs(static_cast<double>(v));
}

// Bisection of a sign change between a and b (values fa, fb of opposite signs, neither 0) over the
// floats between them. Kept when the values at the ends shrink over the last halvings, or when the
// place found is a zero within rounding: a jump keeps its values and a pole grows them.
std::optional<float> bisect(const Target& f, float a, float b, float fa, float fb, bool shrinking) {
    std::vector<double> sizes{std::max(std::fabs(fa), std::fabs(fb))};
    const std::optional<float> found = curve_analysis::bisectSignChange(f.value, a, b, fa, fb, &sizes);
    if (!found || !shrinking) return found;
    // A zero of f found on the way ends the bisection early: it is one.
    if (f.value(*found) == 0.0f) return found;
    constexpr size_t kLookBack = 8;
    const size_t back = std::min(kLookBack, sizes.size() - 1);
    if (back > 0 && sizes.back() <= 0.5 * sizes[sizes.size() - 1 - back]) return found;
    if (zeroWithinRounding(f, *found)) return found;
    return std::nullopt;
}

// Where |f| is least between a and b: golden-section search on the exact value (the float value
// where there is none), then the best of the float found and its neighbours. Kept when f is zero
// within rounding there.
std::optional<float> placeTouch(const Target& f, float a, float b) {
    if (b < a) std::swap(a, b);
    const auto size = [&](double t) {
        if (f.precise) {
            if (const std::optional<Estimate> e = f.precise(t, 0.0)) return std::fabs(e->value);
        }
        return residual(f, static_cast<float>(t));
    };
    const double golden = (std::sqrt(5.0) - 1.0) / 2.0;
    double lo = a, hi = b;
    double x1 = hi - golden * (hi - lo), x2 = lo + golden * (hi - lo);
    double s1 = size(x1), s2 = size(x2);
    for (int k = 0; k < 120 && hi - lo > 0.0; ++k) {
        if (s1 <= s2) {
            hi = x2;
            x2 = x1;
            s2 = s1;
            x1 = hi - golden * (hi - lo);
            s1 = size(x1);
        } else {
            lo = x1;
            x1 = x2;
            s1 = s2;
            x2 = lo + golden * (hi - lo);
            s2 = size(x2);
        }
    }
    const float centre = static_cast<float>((lo + hi) / 2.0);
    float best = centre;
    double bestSize = residual(f, centre);
    for (const float t : {std::nextafter(centre, a), std::nextafter(centre, b)}) {
        if (t < a || t > b) continue;
        const double s = residual(f, t);
        if (s < bestSize) {
            best = t;
            bestSize = s;
        }
    }
    const float value = f.value(best);
    if (noValue(value) || (value != 0.0f && !zeroWithinRounding(f, best))) return std::nullopt;
    return best;
}

// The zeros around a sample where |f| is smallest among its neighbours (the bracket from..to): the
// bracket is sampled finer, and every change of sign there is bisected and every smallest |f|
// placed (placeTouch). So a touch is found, and so are two crossings between samples of one sign,
// or a touch beside a crossing.
template <class Add>
void lookCloser(const Target& f, float from, float to, const Options& options, Add add) {
    constexpr int kParts = 32;
    std::vector<float> s(kParts + 1), w(kParts + 1);
    for (int j = 0; j <= kParts; ++j) {
        s[j] = j == kParts ? to : static_cast<float>(from + (static_cast<double>(to) - from) * j / kParts);
        w[j] = f.value(s[j]);
    }
    for (int j = 0; j < kParts; ++j) {
        if (noValue(w[j]) || noValue(w[j + 1])) continue;
        if (j > 0 && w[j] == 0.0f) add(s[j]);
        if (w[j] == 0.0f || w[j + 1] == 0.0f || (w[j] < 0.0f) == (w[j + 1] < 0.0f)) continue;
        if (const std::optional<float> p = bisect(f, s[j], s[j + 1], w[j], w[j + 1], options.shrinking))
            add(*p);
    }
    for (int j = 1; j < kParts; ++j) {
        if (noValue(w[j - 1]) || noValue(w[j]) || noValue(w[j + 1]) || w[j] == 0.0f) continue;
        if (!(std::fabs(w[j]) < std::fabs(w[j - 1]) && std::fabs(w[j]) <= std::fabs(w[j + 1]))) continue;
        if (const std::optional<float> p = placeTouch(f, s[j - 1], s[j + 1])) add(*p);
    }
}

// A point a little inside the segment from a towards b, past a sample where f is exactly 0, to see
// which sign f takes beyond it.
float inward(float a, float b) {
    const float t = static_cast<float>(a + (static_cast<double>(b) - a) * 0x1p-16);
    return t == a ? std::nextafter(a, b) : t;
}

struct Found {
    float parameter;
    int32_t segment;
    double residual;
};

// Whether two zeros are one: f stays within its rounding all the way between them.
bool oneZero(const Target& f, float t1, float t2) {
    if (t1 == t2) return true;
    constexpr int kLooks = 16;
    for (int j = 1; j < kLooks; ++j) {
        const float s = static_cast<float>(t1 + (static_cast<double>(t2) - t1) * j / kLooks);
        if (!zeroWithinRounding(f, s)) return false;
    }
    return true;
}

}  // namespace

bool zeroWithinRounding(const Target& f, float t) {
    if (f.precise) {
        if (const std::optional<Estimate> e = f.precise(t, precise_formula::halfUlp(t)))
            return std::fabs(e->value) <= e->bound;
    }
    return f.value(t) == 0.0f;
}

float zeroSnap(float min, float max) {
    return std::numeric_limits<float>::epsilon() * std::max(std::fabs(min), std::fabs(max));
}

std::vector<Zero> findZeros(const Target& f, const SampleGrid& grid, int32_t last,
                            const std::function<bool(int32_t)>& usable, const Options& options) {
    std::vector<Zero> zeros;
    if (last < 1 || !f.value) return zeros;
    std::vector<float> t(static_cast<size_t>(last) + 1), v(t.size());
    for (int32_t k = 0; k <= last; ++k) {
        t[k] = grid.at(k);
        v[k] = f.value(t[k]);
    }
    const auto open = [&](int32_t i) {
        return i >= 0 && i < last && usable(i) && !noValue(v[i]) && !noValue(v[i + 1]);
    };
    std::vector<Found> found;
    const auto add = [&](float p, int32_t segment) { found.push_back({p, segment, residual(f, p)}); };

    for (int32_t i = 0; i < last; ++i) {
        if (!open(i)) continue;
        float a = t[i], b = t[i + 1], fa = v[i], fb = v[i + 1];
        if (fa == 0.0f) {
            add(a, i);
            a = inward(a, b);
            fa = f.value(a);
        }
        if (fb == 0.0f) {
            add(b, i);
            b = inward(b, a);
            fb = f.value(b);
        }
        if (noValue(fa) || noValue(fb) || fa == 0.0f || fb == 0.0f || (fa < 0.0f) == (fb < 0.0f)) continue;
        if (const std::optional<float> p = bisect(f, a, b, fa, fb, options.shrinking)) add(*p, i);
    }

    if (options.touches) {
        for (int32_t k = 0; k <= last; ++k) {
            // A sample where f is 0 is such a place too: another zero may lie beside it.
            if (noValue(v[k])) continue;
            const bool left = open(k - 1), right = open(k);
            if (!left && !right) continue;
            if (left && !(std::fabs(v[k]) < std::fabs(v[k - 1]))) continue;
            if (right && !(std::fabs(v[k]) <= std::fabs(v[k + 1]))) continue;
            const float from = left ? t[k - 1] : t[k], to = right ? t[k + 1] : t[k];
            lookCloser(f, from, to, options, [&](float at) {
                const bool before = grid.max >= grid.min ? at < t[k] : at > t[k];
                add(at, left && (before || !right) ? k - 1 : k);
            });
        }
    }

    const bool ascending = grid.max >= grid.min;
    std::stable_sort(found.begin(), found.end(), [&](const Found& x, const Found& y) {
        return ascending ? x.parameter < y.parameter : x.parameter > y.parameter;
    });
    for (size_t k = 0; k < found.size();) {
        size_t end = k + 1;
        size_t best = k;
        while (end < found.size() && oneZero(f, found[end - 1].parameter, found[end].parameter)) {
            if (found[end].residual < found[best].residual) best = end;
            ++end;
        }
        zeros.push_back({found[best].parameter, found[best].segment});
        k = end;
    }
    return zeros;
}

}  // namespace zero_search
