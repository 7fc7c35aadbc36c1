#include "expr/point_approach.h"

#include <algorithm>
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace integration {

namespace {

// The distances that halve towards a point are read at most this often (enough to reach the
// smallest doubles from a distance of about 1).
constexpr size_t kMostHalvings = 1100;
// The refined fit of a power reads only distances at most this fraction of the first: nearer,
// a smooth factor of the integrand (1 + c·d) no longer shows.
constexpr double kRefinedWithin = 0x1p-20;
// The fewest local exponents the refined fit takes, and the fewest it takes from a 64th of the
// first distance.
constexpr size_t kRefinedPairs = 24;
constexpr size_t kFewestPairs = 8;

// Least squares of y over the columns of `basis` (each as long as y), by modified Gram-Schmidt on
// the columns scaled to unit length; false when they are dependent.
bool leastSquares(std::vector<std::vector<double>> basis, std::vector<double> y, std::vector<double>& c) {
    const size_t m = basis.size(), n = y.size();
    std::vector<std::vector<double>> r(m, std::vector<double>(m, 0.0));
    std::vector<double> scale(m), z(m);
    for (size_t j = 0; j < m; ++j) {
        double norm = 0.0;
        for (double x : basis[j]) norm += x * x;
        scale[j] = std::sqrt(norm);
        if (!(scale[j] > 0.0)) return false;
        for (double& x : basis[j]) x /= scale[j];
    }
    for (size_t j = 0; j < m; ++j) {
        for (size_t i = 0; i < j; ++i) {
            double dot = 0.0;
            for (size_t k = 0; k < n; ++k) dot += basis[i][k] * basis[j][k];
            r[i][j] = dot;
            for (size_t k = 0; k < n; ++k) basis[j][k] -= dot * basis[i][k];
        }
        double norm = 0.0;
        for (double x : basis[j]) norm += x * x;
        r[j][j] = std::sqrt(norm);
        if (!(r[j][j] > 1e-12)) return false;
        for (double& x : basis[j]) x /= r[j][j];
        double dot = 0.0;
        for (size_t k = 0; k < n; ++k) dot += basis[j][k] * y[k];
        z[j] = dot;
        for (size_t k = 0; k < n; ++k) y[k] -= dot * basis[j][k];
    }
    c.assign(m, 0.0);
    for (size_t j = m; j-- > 0;) {
        double sum = z[j];
        for (size_t i = j + 1; i < m; ++i) sum -= r[j][i] * c[i];
        c[j] = sum / r[j][j];
    }
    for (size_t j = 0; j < m; ++j) c[j] /= scale[j];
    return true;
}

// The power and the power of the logarithm of a side read over many decades: log|f| at the
// distance d fitted by least squares as c + p·log d + q·log|log d| + r/log² d over the distances
// far below the first (where a smooth factor of the integrand no longer shows), and once more
// without the outer quarter of them; how far the two fits differ tells how well they know p and q.
// A p within that of −1 is −1, and then q decides; a q within it of −1 is −1 (no integral). False
// when the distances span too few decades: the side keeps its fit from the last few distances.
bool refinePower(const std::vector<double>& d, const std::vector<double>& v, Side& side,
                 double within = kRefinedWithin, size_t fewest = kRefinedPairs, size_t anchor = SIZE_MAX) {
    const size_t n = d.size();
    // The side reaches to the distance `anchor` (the last read, unless given): the fit's integral
    // covers the distances below it, the quadrature those above.
    if (anchor >= n) anchor = n - 1;
    std::vector<double> lambda, y;
    for (size_t j = 0; j < n; ++j) {
        if (d[j] > within * d[0]) continue;
        if (!(std::fabs(v[j]) >= std::numeric_limits<double>::min()) || (v[j] > 0) != (v[n - 1] > 0)) {
            lambda.clear();  // only the run of one sign that reaches the point
            y.clear();
            continue;
        }
        const double l = std::log(d[j]);
        if (!(std::fabs(l) > 1.0)) continue;
        lambda.push_back(l);
        y.push_back(std::log(std::fabs(v[j])));
    }
    if (lambda.size() < fewest) {
        // Few decades far from the first distance (the formula has no value nearer the point):
        // the fit reads from a 16th of it.
        return within == kRefinedWithin && refinePower(d, v, side, 0x1p-4, kFewestPairs, anchor);
    }
    // The fit with the first `terms` of the four.
    const auto fit = [&](size_t from, std::vector<double>& c, size_t terms) {
        std::vector<std::vector<double>> basis(terms);
        for (size_t k = from; k < lambda.size(); ++k) {
            basis[0].push_back(1.0);
            basis[1].push_back(lambda[k]);
            basis[2].push_back(std::log(std::fabs(lambda[k])));
            if (terms > 3) basis[3].push_back(1.0 / (lambda[k] * lambda[k]));
        }
        return leastSquares(basis, std::vector<double>(y.begin() + static_cast<long>(from), y.end()), c);
    };
    std::vector<double> all, nearer, plain;
    if (!fit(0, all, 4) || !fit(lambda.size() / 4, nearer, 4) || !fit(0, plain, 3)) return false;
    // The model must hold at every distance read: a point found only near the true one runs flat
    // at the distances below its error, which no power describes.
    for (size_t k = 0; k < lambda.size(); ++k) {
        const double l = lambda[k];
        const double model = all[0] + all[1] * l + all[2] * std::log(std::fabs(l)) + all[3] / (l * l);
        if (!(std::fabs(model - y[k]) <= 1e-3)) return false;
    }
    // Over few decades a smooth factor still shows, which the fit from the last distances reads
    // better: this fit is kept there only for a logarithm's power.
    if (within != kRefinedWithin && !(std::fabs(all[2]) > 0.05)) return false;
    const double powerSpread = std::max(std::fabs(all[1] - nearer[1]), std::fabs(all[1] - plain[1])) + 1e-12;
    const double logSpread = std::max(std::fabs(all[2] - nearer[2]), std::fabs(all[2] - plain[2])) + 1e-9;
    // Over a wide span of logarithms the next term of the logarithm's correction, 1/log⁴ d, is told
    // apart from the others too.
    const bool wide = lambda.size() >= 100 && std::fabs(lambda.back()) >= 4.0 * std::fabs(lambda.front());
    // The side the fit c over the distances from index `from` on describes: a p within the spread
    // of −1 is −1, and then q, r (and the next term) are fitted again without it, as
    // log|f| + log d against c + q·log|log d| + r/log² d (+ s/log⁴ d).
    const auto described = [&](const std::vector<double>& c, size_t from) {
        Side s;
        s.kind = Approach::Power;
        s.power = c[1];
        s.logSquare = c.size() > 3 ? c[3] : 0.0;
        s.logPower = std::fabs(c[2]) <= logSpread ? 0.0 : c[2];
        if (std::fabs(s.power + 1.0) <= powerSpread) {
            s.power = -1.0;
            if (std::fabs(s.logPower + 1.0) <= std::max(logSpread, 1e-3)) s.logPower = -1.0;
        }
        if (std::fabs(s.power) < 1e-9) s.power = 0.0;
        if (s.power == -1.0 && s.logPower != -1.0) {
            std::vector<std::vector<double>> basis(wide ? 4 : 3);
            std::vector<double> rest;
            for (size_t k = from; k < lambda.size(); ++k) {
                const double l2 = 1.0 / (lambda[k] * lambda[k]);
                basis[0].push_back(1.0);
                basis[1].push_back(std::log(std::fabs(lambda[k])));
                basis[2].push_back(l2);
                if (wide) basis[3].push_back(l2 * l2);
                rest.push_back(y[k] + lambda[k]);
            }
            std::vector<double> q;
            if (leastSquares(basis, rest, q)) {
                s.logPower = std::fabs(q[1] + 1.0) <= std::max(logSpread, 1e-3) ? -1.0 : q[1];
                s.logSquare = q[2];
                s.logFourth = wide ? q[3] : 0.0;
            }
        }
        s.value = v[anchor];
        s.reach = d[anchor];
        return s;
    };
    side = described(all, 0);
    if (side.integrable()) {
        const Side other = described(nearer, lambda.size() / 4);
        side.tailError = other.integrable() ? std::fabs(side.tail() - other.tail()) : INFINITY;
    }
    return true;
}

}  // namespace

OscillatingTail oscillatingTail(const Integrand& f, double x0, double direction, double reach) {
    constexpr int kZeros = 64, kProbe = 1024;
    OscillatingTail out;
    const auto g = [&](double t) {
        const double v = f(x0 + direction / t);
        return defined(v) ? v / (t * t) : 0.0;
    };
    const double t0 = 1.0 / reach;
    if (!std::isfinite(t0)) return out;
    // The spacing of the sign changes: a probe of 1024 even steps over a stretch from t0 that
    // holds some 16 to 256 of them.
    double width = t0, spacing = 0.0;
    for (int attempt = 0; attempt < 40 && spacing == 0.0; ++attempt) {
        int changes = 0;
        double last = g(t0);
        for (int k = 1; k <= kProbe; ++k) {
            const double v = g(t0 + width * k / kProbe);
            if ((v > 0) != (last > 0) && v != 0.0 && last != 0.0) ++changes;
            if (v != 0.0) last = v;
        }
        if (changes > kProbe / 4) {
            width *= 16.0 / changes;  // unresolved: a narrower stretch
        } else if (changes < 16) {
            width *= 8.0;
        } else {
            spacing = width / changes;
        }
    }
    if (spacing == 0.0) return out;
    // The sign changes one by one, with steps of a sixteenth of the last spacing, each narrowed
    // by bisection to the doubles.
    std::vector<double> zeros;
    double t = t0, gt = g(t0), step = spacing / 16.0;
    for (int k = 0; k < 64 * 16 * kZeros && static_cast<int>(zeros.size()) < kZeros; ++k) {
        const double u = t + step, gu = g(u);
        if (gu != 0.0 && gt != 0.0 && (gu > 0) != (gt > 0)) {
            double lo = t, hi = u, glo = gt;
            for (int i = 0; i < 200; ++i) {
                const double mid = lo + 0.5 * (hi - lo);
                if (!(mid > lo && mid < hi)) break;
                const double gm = g(mid);
                if ((gm > 0) == (glo > 0)) {
                    lo = mid;
                    glo = gm;
                } else {
                    hi = mid;
                }
            }
            const double zero = lo + 0.5 * (hi - lo);
            if (!zeros.empty()) step = (zero - zeros.back()) / 16.0;
            zeros.push_back(zero);
        }
        t = u;
        if (gu != 0.0) gt = gu;
    }
    if (static_cast<int>(zeros.size()) < kZeros) return out;
    // The integral up to the first change, then the half-periods between the changes.
    const auto piece = [&](double a, double b, double& error, double& absolute) {
        return boost::math::quadrature::gauss_kronrod<double, 31>::integrate(g, a, b, 8, 1e-13, &error, &absolute);
    };
    double error = 0.0, absolute = 0.0, e = 0.0, l1 = 0.0;
    std::vector<double> partial;
    double sum = piece(t0, zeros[0], e, l1);
    error += e;
    absolute += l1;
    std::vector<double> halves;
    for (size_t k = 0; k + 1 < zeros.size(); ++k) {
        const double s = piece(zeros[k], zeros[k + 1], e, l1);
        halves.push_back(s);
        error += e;
        absolute += l1;
        sum += s;
        partial.push_back(sum);
    }
    // Whether the half-periods shrink: their magnitudes over the last eighth against the first,
    // as a power of t.
    const size_t eighth = halves.size() / 8;
    double first = 0.0, last = 0.0;
    for (size_t k = 0; k < eighth; ++k) {
        first += std::fabs(halves[k]);
        last += std::fabs(halves[halves.size() - 1 - k]);
    }
    const double slope = std::log(last / first) / std::log(zeros[zeros.size() - 1] / zeros[eighth]);
    out.shrinking = last < first && slope < -1e-3;
    // Wynn's epsilon algorithm on the partial sums: its even columns, the last two of which tell
    // how far the limit is known.
    std::vector<double> previous(partial.size() + 1, 0.0), current = partial;
    double estimate = partial.back(), before = partial[partial.size() - 2];
    for (int column = 1; current.size() >= 2; ++column) {
        std::vector<double> next(current.size() - 1);
        bool exact = false;
        for (size_t n = 0; n + 1 < current.size(); ++n) {
            const double difference = current[n + 1] - current[n];
            if (difference == 0.0) {
                exact = true;
                break;
            }
            next[n] = previous[n + 1] + 1.0 / difference;
        }
        if (exact) break;
        previous = current;
        current = next;
        if (column % 2 == 0 && std::isfinite(current.back())) {
            before = estimate;
            estimate = current.back();
        }
    }
    out.found = std::isfinite(estimate);
    out.value = estimate;
    out.error = std::fabs(estimate - before) + error;
    out.absolute = absolute;
    return out;
}

Side approach(const Integrand& f, double x0, double direction, double D, double nearest, double beyond) {
    std::vector<double> d, v;
    const auto read = [&](double distance, bool small) {
        const double x = x0 + direction * distance;
        const double value = small ? f.withSmallDivisors(x) : f(x);
        if (!defined(value)) return false;
        d.push_back(direction * (x - x0));  // the distance as the point lies, exactly
        v.push_back(value);
        return true;
    };
    double distance = D;
    for (; distance >= nearest && d.size() < kMostHalvings; distance *= 0.5)
        if (!read(distance, false)) break;
    // Past the sliver that the evaluator's rule for small divisors cuts out, the formula's own values
    // down to `beyond`: a power of the distance and of its logarithm is fitted over all of them, and
    // its integral covers the sliver.
    if (beyond > 0.0 && distance < nearest && d.size() >= 5) {
        std::vector<double> nearD = d, nearV = v;
        const size_t anchor = d.size() - 1;
        for (; distance >= beyond && d.size() < kMostHalvings; distance *= 0.5)
            if (!read(distance, true)) break;
        if (d.size() > anchor + kRefinedPairs) {
            Side side;
            side.kind = Approach::Power;
            if (refinePower(d, v, side, kRefinedWithin, kRefinedPairs, anchor)) return side;
        }
        d = std::move(nearD);
        v = std::move(nearV);
    }
    Side side;
    side.kind = Approach::Unknown;
    const size_t n = d.size();
    if (n < 5) {
        // Too little room to see it grow: the side of a wide stretch, which runs into its edge.
        side.kind = Approach::Flat;
        side.reach = D;
        return side;
    }
    side.reach = d[n - 1];
    side.value = v[n - 1];
    const double tiny = std::numeric_limits<double>::min();
    // All 0 near the point: a side that runs into 0.
    if (std::fabs(v[n - 1]) < tiny && std::fabs(v[n - 2]) < tiny && std::fabs(v[n - 3]) < tiny) {
        side.kind = Approach::Power;
        side.power = 1.0;
        side.value = 0.0;
        return side;
    }
    // A logarithm: the steps of the last four halvings agree.
    {
        double lo = INFINITY, hi = -INFINITY, step[4];
        for (int k = 0; k < 4; ++k) {
            const size_t j = n - 5 + k;
            step[k] = v[j + 1] - v[j];
            lo = std::min(lo, step[k]);
            hi = std::max(hi, step[k]);
        }
        if (std::fabs(step[3]) > 1e-9 * std::fabs(v[n - 1]) && (lo > 0) == (hi > 0) &&
            hi - lo <= 1e-3 * std::fabs(step[3])) {
            side.kind = Approach::Logarithm;
            side.slope = -step[3] / std::log(2.0);
            side.tailError = std::fabs(step[3] - step[2]) / std::log(2.0) * side.reach;
            return side;
        }
    }
    // A power: the exponents of the last four halvings agree closely (a power times a power of a
    // logarithm, d^-0.5·log d, drifts by a little each halving). The exponent between two
    // distances is fitted either as power + correction·d (a power times a smooth factor) or as
    // power + logPower/log d (times a power of the logarithm), whichever foretells the exponent
    // furthest out better; the same fit one distance further out tells how far it may be off.
    bool sameSign = true;
    for (size_t j = n - 5; j < n; ++j)
        if (!(std::fabs(v[j]) >= tiny) || (v[j] > 0) != (v[n - 1] > 0)) sameSign = false;
    if (sameSign) {
        double lo = INFINITY, hi = -INFINITY, q[4], m[4], l[4];
        for (int k = 0; k < 4; ++k) {
            const size_t j = n - 5 + k;
            const double ratio = std::log(d[j] / d[j + 1]);
            q[k] = std::log(std::fabs(v[j]) / std::fabs(v[j + 1])) / ratio;
            m[k] = (d[j] - d[j + 1]) / ratio;
            l[k] = 1.0 / std::log(std::sqrt(d[j] * d[j + 1]));
            lo = std::min(lo, q[k]);
            hi = std::max(hi, q[k]);
        }
        if (hi - lo <= 5e-2 * (1.0 + std::fabs(q[3]))) {
            // The fit from the exponents k - 1 and k, at the distance index `at`.
            const auto fit = [&](bool logarithmic, int k, size_t at) {
                Side s;
                s.kind = Approach::Power;
                const double* x = logarithmic ? l : m;
                const double slope = x[k - 1] == x[k] ? 0.0 : (q[k - 1] - q[k]) / (x[k - 1] - x[k]);
                s.power = q[k] - slope * x[k];
                (logarithmic ? s.logPower : s.correction) = slope;
                if (std::fabs(s.power) < 1e-9) s.power = 0.0;
                s.value = v[at];
                s.reach = d[at];
                return s;
            };
            const auto foretold = [&](bool logarithmic) {
                const Side s = fit(logarithmic, 3, n - 1);
                return std::fabs(s.power + (logarithmic ? s.logPower * l[0] : s.correction * m[0]) - q[0]);
            };
            const bool logarithmic = foretold(true) < foretold(false);
            side = fit(logarithmic, 3, n - 1);
            if (refinePower(d, v, side)) return side;
            // Read over few decades (the formula has no value nearer the point), the fits know a
            // power to no better than their own spread, nor than 1e-4: within that of −1 it is −1.
            const Side outer = fit(logarithmic, 2, n - 2);
            if (std::fabs(side.power + 1.0) <= std::max(std::fabs(side.power - outer.power), 1e-4)) {
                side.power = -1.0;
                if (!(side.logPower < -1.0 - std::max(std::fabs(side.logPower - outer.logPower), 1e-3)))
                    side.logPower = -1.0;
            }
            if (side.integrable()) {
                // The outer fit's integral up to the same reach.
                Side outer = fit(logarithmic, 2, n - 2);
                outer.reach = side.reach;
                outer.value = side.value;
                side.tailError = outer.integrable() ? std::fabs(side.tail() - outer.tail()) : INFINITY;
            }
            return side;
        }
    }
    // Bounded: the values of the nearer half stay within a few times those further out; an
    // oscillation when they turn up and down, or change sign, on the way.
    double outer = 0.0, inner = 0.0;
    int turns = 0, signChanges = 0;
    for (size_t j = 0; j < n; ++j) {
        double& most = j < n / 2 ? outer : inner;
        most = std::max(most, std::fabs(v[j]));
        if (j > 1 && (v[j] > v[j - 1]) != (v[j - 1] > v[j - 2])) ++turns;
        if (j > 0 && (v[j] > 0) != (v[j - 1] > 0)) ++signChanges;
    }
    if (inner <= 4.0 * outer + tiny) {
        side.kind = turns >= 3 || signChanges >= 2 ? Approach::Bounded : Approach::Flat;
        return side;
    }
    // Growing and changing sign: an oscillation whose half-periods' integrals may shrink.
    if (signChanges >= 2) {
        const OscillatingTail tail = oscillatingTail(f, x0, direction, d[0]);
        if (tail.found && tail.shrinking) {
            side.kind = Approach::Oscillating;
            side.reach = d[0];
            side.value = v[0];
            side.oscillatingValue = tail.value;
            side.tailError = tail.error;
        }
    }
    return side;
}

bool Side::singular() const {
    switch (kind) {
        case Approach::Power: return power < -1e-6;
        case Approach::Flat: return false;
        case Approach::Logarithm:
        case Approach::Bounded:
        case Approach::Oscillating:
        case Approach::Unknown: return true;
    }
    return true;
}

bool Side::integrable() const {
    switch (kind) {
        case Approach::Power: return power > -1.0 || (power == -1.0 && logPower < -1.0);
        case Approach::Logarithm:
        case Approach::Bounded:
        case Approach::Oscillating:
        case Approach::Flat: return true;
        case Approach::Unknown: return false;
    }
    return false;
}

double Side::tail() const {
    if (kind == Approach::Oscillating) return oscillatingValue;
    if (kind == Approach::Logarithm) return reach * (value - slope);
    if (kind != Approach::Power) return 0.0;
    const double p1 = power + 1.0;
    if (p1 == 0.0) {
        // C/d·|log d|^q·exp(r/log² d), through value at reach, from 0 to reach (q < −1): with
        // L = |log d|, C·∫ L^q·(1 + r/L²) dL from |log reach| on.
        if (!(reach < 1.0)) return INFINITY;
        const double L = -std::log(reach), q = logPower, r = logSquare, s = logFourth;
        const double C = value * reach * std::pow(L, -q) * std::exp(-r / (L * L) - s / (L * L * L * L));
        if (L >= 4.0) {
            // exp(r·u + s·u²) with u = 1/L² as its power series Σ a_k·u^k (k·a_k = r·a_(k−1) +
            // 2s·a_(k−2)), each term integrated: Σ a_k·L^(q+1−2k)/(2k−q−1).
            const double u = 1.0 / (L * L);
            double before = 0.0, last = 1.0, sum = 0.0, power = std::pow(L, q + 1.0);
            for (int k = 0; k < 200; ++k) {
                const double a = k == 0 ? 1.0 : (r * last + (k >= 2 ? 2.0 * s * before : 0.0)) / k;
                if (k > 0) {
                    before = last;
                    last = a;
                }
                const double term = a * power / (2.0 * k - q - 1.0);
                sum += term;
                if (k > 2 && std::fabs(term) <= 1e-17 * std::fabs(sum)) break;
                power *= u;
            }
            return C * sum;
        }
        return C * (std::pow(L, q + 1.0) / -(q + 1.0) + r * std::pow(L, q - 1.0) / -(q - 1.0));
    }
    if (logPower != 0.0 && reach < 1.0) {
        // value·(d/reach)^power·(log d/log reach)^logPower from 0 to reach: with u = −p1·log d,
        // an upper incomplete gamma function.
        const double L = -std::log(reach), k = logPower;
        try {
            const double gamma = boost::math::tgamma(k + 1.0, p1 * L);
            return value * std::exp(-power * std::log(reach) - k * std::log(L) - (k + 1.0) * std::log(p1)) *
                   gamma;
        } catch (const std::exception&) {
            // A negative order: the first term of its expansion.
            return value * reach / (p1 - k / L);
        }
    }
    const double c = correction * reach;
    return value * reach / (1.0 + c) * (1.0 / p1 + c / (power + 2.0));
}

}  // namespace integration
