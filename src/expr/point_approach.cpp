#include "expr/point_approach.h"

#include <algorithm>
#include <boost/math/special_functions/gamma.hpp>
#include <cmath>
#include <limits>
#include <vector>

namespace integration {

namespace {

// A power at or below this exponent (−1 within the fit's own accuracy) has no integral.
constexpr double kDivergentPower = -0.995;

}  // namespace

Side approach(const Integrand& f, double x0, double direction, double D, double nearest) {
    std::vector<double> d, v;
    for (double distance = D; distance >= nearest && d.size() < 200; distance *= 0.5) {
        const double x = x0 + direction * distance;
        const double value = f(x);
        if (!defined(value)) break;
        d.push_back(direction * (x - x0));  // the distance as the point lies, exactly
        v.push_back(value);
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
    if (inner <= 4.0 * outer + tiny)
        side.kind = turns >= 3 || signChanges >= 2 ? Approach::Bounded : Approach::Flat;
    return side;
}

bool Side::singular() const {
    switch (kind) {
        case Approach::Power: return power < -1e-6;
        case Approach::Flat: return false;
        case Approach::Logarithm:
        case Approach::Bounded:
        case Approach::Unknown: return true;
    }
    return true;
}

bool Side::integrable() const {
    switch (kind) {
        case Approach::Power: return power > kDivergentPower;
        case Approach::Logarithm:
        case Approach::Bounded:
        case Approach::Flat: return true;
        case Approach::Unknown: return false;
    }
    return false;
}

double Side::tail() const {
    if (kind == Approach::Logarithm) return reach * (value - slope);
    if (kind != Approach::Power) return 0.0;
    const double p1 = power + 1.0;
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
