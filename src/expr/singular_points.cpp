#include "expr/singular_points.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "expr/domain_edge.h"
#include "expr/golden_section.h"

namespace integration {

namespace {

// Evenly spaced samples over the range (and one at its end).
constexpr int kSamples = 2048;
// A side flatter than this, or logarithmic, or bounded, is trusted beside a stretch without values
// only when the stretch is within a thousandth of the range: a formula that is flat beside a true
// stretch would seem to run into any point.
constexpr double kFlatPower = 0.25;
// A value this large at the edge of a stretch without values is one whose neighbours overflow the
// doubles (a power of x near 0), rather than the edge of the formula's domain.
constexpr double kOverflowing = 0x1p1000;

double ulpOf(double x) {
    const double a = std::fabs(x);
    return std::nextafter(a, std::numeric_limits<double>::infinity()) - a;
}

// The point between u (no value) and v (a value) where the values begin, to the resolution of a
// double.
double edgeBetween(const Integrand& f, double u, double v) {
    return domain_edge::lastWithValue(v, u, [&f](double x) { return defined(f(x)); });
}

// Ranges longer than this are vast against the scale of a formula's features.
constexpr double kVastSpan = 1e4;
// The first distance of the decade cuts from their anchor.
constexpr double kFinestCut = 0x1p-20;

class Decider {
public:
    Decider(const Integrand& f, double lower, double upper)
        : f_(f), lower_(lower), upper_(upper), span_(upper - lower), step_(span_ / kSamples) {}

    Layout run() {
        std::vector<double> x(kSamples + 1);
        for (int i = 0; i <= kSamples; ++i) x[i] = i == kSamples ? upper_ : lower_ + i * step_;
        const std::vector<double> decades = decadeCuts(lower_, upper_);
        x.insert(x.end(), decades.begin(), decades.end());
        std::sort(x.begin(), x.end());
        x.erase(std::unique(x.begin(), x.end()), x.end());
        const int kSamples = static_cast<int>(x.size()) - 1;
        std::vector<double> v(x.size());
        f_.values(x.data(), v.data(), x.size());
        double scale = 0.0;
        for (int i = 0; i <= kSamples; ++i)
            if (defined(v[i])) scale = std::max(scale, std::fabs(v[i]));
        // Runs of samples without value.
        for (int i = 0; i <= kSamples && layout_.exists; ++i)
            if (!defined(v[i])) hole(x[i]);
        // Jumps and sharp corners between the samples, followed down to where they come from.
        const auto delta = [&](int i) {
            return i >= 0 && i < kSamples && defined(v[i]) && defined(v[i + 1]) ? std::fabs(v[i + 1] - v[i])
                                                                                : 0.0;
        };
        const auto bend = [&](int i) {
            return i >= 1 && i < kSamples && defined(v[i - 1]) && defined(v[i]) && defined(v[i + 1])
                       ? std::fabs(v[i - 1] - 2.0 * v[i] + v[i + 1])
                       : 0.0;
        };
        const double noise = 1e-12 * scale;
        for (int i = 0; i < kSamples && layout_.exists; ++i) {
            const double jump = delta(i);
            if (jump > noise && jump > 4.0 * std::max(delta(i - 1), delta(i + 1)) && defined(v[i]) &&
                defined(v[i + 1]))
                follow(x[i], x[i + 1], v[i], v[i + 1], std::max(std::fabs(v[i]), std::fabs(v[i + 1])));
            const double b = bend(i);
            if (i >= 1 && b > noise && b > 8.0 * std::max(bend(i - 3), bend(i + 3)))
                peak(x[i - 1], x[i + 1], v[i - 1], v[i + 1],
                     std::max({std::fabs(v[i - 1]), std::fabs(v[i]), std::fabs(v[i + 1])}));
        }
        // Runs of samples that turn up and down at nearly every sample: an oscillation the samples
        // do not resolve, which may gather at a point (cos(1/x) at 0).
        constexpr int kWindow = 8;
        const auto turn = [&](int i) {
            return i >= 1 && i < kSamples && defined(v[i - 1]) && defined(v[i]) && defined(v[i + 1]) &&
                   (v[i] > v[i - 1]) != (v[i + 1] > v[i]);
        };
        for (int i = 1; i + kWindow <= kSamples && layout_.exists;) {
            int turns = 0;
            for (int j = i; j < i + kWindow; ++j) turns += turn(j);
            if (turns < kWindow / 2 + 1) {
                ++i;
                continue;
            }
            int end = i + kWindow;
            while (end < kSamples && turn(end)) ++end;
            gathering(x[i - 1], x[end]);
            i = end;
        }
        std::sort(layout_.points.begin(), layout_.points.end(),
                  [](const Point& p, const Point& q) { return p.at < q.at; });
        std::sort(layout_.stretches.begin(), layout_.stretches.end(),
                  [](const Stretch& p, const Stretch& q) { return p.from < q.from; });
        std::sort(layout_.cuts.begin(), layout_.cuts.end());
        return layout_;
    }

private:
    bool known(double x) const {
        for (const Stretch& s : layout_.stretches)
            if (x >= s.from && x <= s.to) return true;
        for (const Point& p : layout_.points) {
            const double from = p.at - (p.hasLeft ? p.left.reach : 0.0);
            const double to = p.at + (p.hasRight ? p.right.reach : 0.0);
            if (x >= from && x <= to) return true;
        }
        return false;
    }

    // The room beside x0 towards `direction` before the range ends.
    double room(double x0, double direction) const { return direction < 0 ? x0 - lower_ : upper_ - x0; }

    // Both sides of a point x0 whose values begin at the distances wLeft and wRight (0 where f has
    // values up to x0 itself); records it when either side is singular or x0 has no value.
    void point(double x0, bool hasLeft, bool hasRight, double wLeft, double wRight, bool withoutValue) {
        Point p;
        p.at = x0;
        p.hasLeft = hasLeft;
        p.hasRight = hasRight;
        // The distances are read as the points lie, but a point found by a search lies only near
        // the true one: its sides are read no nearer than 2^30 steps of the doubles there. A point
        // at an end of the range is where the range puts it, and is read closer.
        const bool atEnd = x0 == lower_ || x0 == upper_;
        const double nearestByResolution = std::ldexp(ulpOf(x0), atEnd ? 16 : 30);
        const auto side = [&](double direction, double w) {
            const double D = std::min(std::max(64.0 * w, step_), room(x0, direction));
            const double nearest = std::max({w * (1.0 + 0x1p-30) + std::numeric_limits<double>::denorm_min(),
                                             nearestByResolution, std::ldexp(D, -1060),
                                             0x1p10 * std::numeric_limits<double>::min()});
            // At an end of the range the point is where the range puts it: where the evaluator's
            // rule for small divisors cuts out a sliver beside it, the formula is read on through it.
            const double beyond = atEnd && w > 0.0 ? std::max({std::ldexp(ulpOf(x0), 16), std::ldexp(D, -1060),
                                                               0x1p10 * std::numeric_limits<double>::min()})
                                                   : 0.0;
            return approach(f_, x0, direction, D, nearest, beyond);
        };
        if (hasLeft) p.left = side(-1.0, wLeft);
        if (hasRight) p.right = side(1.0, wRight);
        const bool singular = (hasLeft && p.left.singular()) || (hasRight && p.right.singular());
        if (!singular && !withoutValue) return;
        if ((hasLeft && !p.left.integrable()) || (hasRight && !p.right.integrable())) layout_.exists = false;
        layout_.points.push_back(p);
    }

    // The stretch without values around x (which has none): a point when it is narrow, or when
    // each side runs into it like a power that is not flat; otherwise a stretch that counts 0.
    void hole(double x) {
        if (known(x)) return;
        double edges[2] = {x, x};
        bool reaches[2] = {false, false};
        for (int k = 0; k < 2; ++k) {
            const double direction = k == 0 ? -1.0 : 1.0;
            const double end = k == 0 ? lower_ : upper_;
            double without = x;
            double d = std::max(std::ldexp(ulpOf(x), 2), span_ * 0x1p-60);
            for (int i = 0; i < 400; ++i, d *= 2.0) {
                double t = x + direction * d;
                if (direction * (t - end) >= 0.0) t = end;
                if (defined(f_(t))) {
                    edges[k] = edgeBetween(f_, without, t);
                    break;
                }
                without = t;
                if (t == end) {
                    edges[k] = end;
                    reaches[k] = true;
                    break;
                }
            }
        }
        const Stretch stretch{edges[0], edges[1]};
        if (reaches[0] && reaches[1]) {
            layout_.stretches.push_back(stretch);
            return;
        }
        const double x0 = reaches[0] ? lower_ : reaches[1] ? upper_ : 0.5 * (edges[0] + edges[1]);
        const bool hasLeft = !reaches[0], hasRight = !reaches[1];
        const double wLeft = x0 - edges[0], wRight = edges[1] - x0;
        const bool narrow = std::max(hasLeft ? wLeft : 0.0, hasRight ? wRight : 0.0) <= 1e-3 * span_;
        const size_t before = layout_.points.size();
        const bool existed = layout_.exists;
        point(x0, hasLeft, hasRight, wLeft, wRight, true);
        // A stretch is a point when the sides run into it (a flat side, which runs into its own
        // edge, does not); a wide one only when both run into it like powers that are not flat.
        const Point& p = layout_.points[before];
        const auto flat = [](const Side& s) { return s.kind == Approach::Flat; };
        const auto steep = [](const Side& s) {
            return s.kind == Approach::Power && std::fabs(s.power) >= kFlatPower;
        };
        const auto growing = [](const Side& s) { return s.kind == Approach::Unknown; };
        if ((hasLeft && growing(p.left)) || (hasRight && growing(p.right))) return;  // no integral
        if (narrow && !(hasLeft && flat(p.left)) && !(hasRight && flat(p.right))) return;
        if (!narrow && (!hasLeft || steep(p.left)) && (!hasRight || steep(p.right))) return;
        layout_.points.resize(before);
        layout_.exists = existed;
        Stretch trimmed = stretch;
        if (!reaches[0]) trimmed.from = edgePoint(sliver(stretch.from, x, -1.0), stretch.from, stretch.to, -1.0);
        if (!reaches[1]) trimmed.to = edgePoint(sliver(stretch.to, x, 1.0), stretch.to, stretch.from, 1.0);
        layout_.stretches.push_back(trimmed);
    }

    // The edge of a stretch without values that sliver() left at `edge` (`found` where the stretch
    // was found to end, `other` its other end; its values lie towards `direction`). Where the values
    // run into the edge like a power that grows steeply, the edge is a point whose
    // fitted side decides whether the range has an integral (x^(-1.5) has none). A stretch that
    // holds 0 and ends where the values overflow the doubles ends there only because of that: x^p
    // has no double below 6.6e-310 for p = -0.997, though its integral from 0 is 40 there. Its
    // point is 0, read from distances far beyond the edge, and its fitted side covers the doubles
    // without a value. Returns where the stretch ends.
    double edgePoint(double edge, double found, double other, double direction) {
        if (edge != found) return edge;  // sliver() has read the side through the evaluator's cut-off
        if (edge <= lower_ || edge >= upper_) return edge;
        const double atEdge = f_(edge);
        if (!defined(atEdge)) return edge;
        // Within the doubles' reach of 0 the edge stands for 0 as well (1E-13*x^(-0.997)).
        const bool overflows = (std::fabs(atEdge) >= kOverflowing || std::fabs(edge) < 0x1p-1000) &&
                               direction * edge > 0.0 && direction * other <= 0.0;
        const double x0 = overflows ? 0.0 : edge;
        const double D = std::min(step_, room(x0, direction));
        const double nearest = std::max({overflows ? std::ldexp(std::fabs(edge), 20) : std::ldexp(ulpOf(edge), 30),
                                         std::ldexp(D, -1060), 0x1p10 * std::numeric_limits<double>::min()});
        if (!(D > nearest)) return edge;
        const Side side = approach(f_, x0, direction, D, nearest);
        // Only a side that grows like a steep power is trusted beside a wide stretch (see
        // kFlatPower): e^x, nearly flat beside its overflow, runs into no point there.
        const bool runsIn = side.kind == Approach::Power && side.power <= -kFlatPower;
        if (!runsIn) return edge;
        addOneSided(x0, direction, side);
        return x0;
    }

    // A point at `at` read from one side only (towards `direction`); a side without an integral
    // means none for the range.
    void addOneSided(double at, double direction, const Side& side) {
        if (!side.integrable()) layout_.exists = false;
        Point p;
        p.at = at;
        (direction > 0 ? p.hasRight : p.hasLeft) = true;
        (direction > 0 ? p.right : p.left) = side;
        layout_.points.push_back(p);
    }

    // The edge of a stretch without values at `edge` (its values lie away from x, towards
    // `direction`), where the evaluator's rule for small divisors may cut a sliver out of the
    // formula's domain (the slope of sqr(x), 1/2/sqr(x), is cut below x = 1E-12): the edge of the
    // domain itself, where the stretch then ends, and the side of it read through the sliver. A
    // side that grows there like a power is a point whose fitted integral covers the sliver; one
    // without an integral means none for the range.
    double sliver(double edge, double x, double direction) {
        const auto has = [this](double t) { return defined(f_.withSmallDivisors(t)); };
        if (has(x) || !has(edge)) return edge;
        const double c = domain_edge::lastWithValue(edge, x, has);
        const double width = direction * (edge - c);
        if (!(width > 0.0)) return edge;
        const double D = std::min(std::max(64.0 * width, step_), room(c, direction));
        // Among the smallest doubles the edge stands for 0 as much as for itself: the side is read
        // no nearer than far beyond either.
        const double resolution = std::fabs(c) < 0x1p-40 * D ? std::fabs(c) : ulpOf(c);
        const double nearest = width * (1.0 + 0x1p-30) + std::numeric_limits<double>::denorm_min();
        const double beyond = std::max({std::ldexp(resolution, 16), std::ldexp(D, -1060),
                                        0x1p10 * std::numeric_limits<double>::min()});
        if (!(D > nearest)) return edge;
        // Only a power (and a power of the logarithm) is read through the sliver; any other side
        // keeps the edge where the rule puts it.
        const Side side = approach(f_, c, direction, D, nearest, beyond);
        if (side.kind != Approach::Power || !side.singular()) return edge;
        addOneSided(c, direction, side);
        return c;
    }

    // Follows a jump or a sharp corner between a and b (values fa and fb, `around` the size of the
    // values there) down to the point it comes from, by halving towards the larger change; a corner
    // that is neither a pole nor a jump is followed by halving towards the larger bend.
    void follow(double a, double b, double fa, double fb, double around) {
        if (known(a) && known(b)) return;
        const double a0 = a, b0 = b, fa0 = fa, fb0 = fb;
        const double change = std::max(std::fabs(fb - fa), around);
        for (int i = 0; i < 1100; ++i) {
            const double m = a + 0.5 * (b - a);
            if (m == a || m == b) break;
            const double fm = f_(m);
            if (!defined(fm)) {
                hole(m);
                return;
            }
            if (std::fabs(fm - fa) >= std::fabs(fb - fm)) {
                b = m;
                fb = fm;
            } else {
                a = m;
                fa = fm;
            }
        }
        if (known(a) || known(b)) return;
        if (std::max(std::fabs(fa), std::fabs(fb)) > 4.0 * around) {
            // Growing towards the point: a pole of some kind.
            const double x0 = std::fabs(fa) > std::fabs(fb) ? a : b;
            point(x0, x0 > lower_, x0 < upper_, 0.0, 0.0, false);
            return;
        }
        if (std::fabs(fb - fa) > 1e-7 * change) {
            if (b > lower_ && b < upper_) layout_.cuts.push_back(b);
            return;
        }
        corner(a0, b0, fa0, fb0);
    }

    // Where between a and b an unresolved oscillation gathers: the half whose 16 values turn up
    // and down more often, until the turns thin out (an oscillation of its own period: nothing
    // gathers) or the stretch is as narrow as the range allows, where the point is looked at; a
    // point without value on the way is looked at as such.
    void gathering(double a, double b) {
        constexpr int kProbes = 16, kDense = 65536;
        bool probed = false;
        for (int level = 0; level < 200; ++level) {
            if (known(a) && known(b)) return;
            const double mid = a + 0.5 * (b - a);
            if (!(mid > a && mid < b) || b - a <= 1e-13 * span_) break;
            int turns[2] = {0, 0};
            double probes[2][kProbes + 1], values[2][kProbes + 1];
            for (int half = 0; half < 2; ++half) {
                const double from = half == 0 ? a : mid, to = half == 0 ? mid : b;
                for (int k = 0; k <= kProbes; ++k) probes[half][k] = from + (to - from) * k / kProbes;
            }
            f_.values(&probes[0][0], &values[0][0], 2 * (kProbes + 1));
            for (int half = 0; half < 2; ++half) {
                double before = NAN, last = NAN;
                for (int k = 0; k <= kProbes; ++k) {
                    const double t = probes[half][k];
                    const double value = values[half][k];
                    if (!defined(value)) return hole(t);
                    if (k >= 2 && (value > last) != (last > before)) ++turns[half];
                    before = last;
                    last = value;
                }
            }
            if (std::max(turns[0], turns[1]) < kProbes / 2) return;
            if (!probed && turns[0] >= kProbes / 2 && turns[1] >= kProbes / 2 && b - a <= kDense * 1e-6) {
                // Both halves unresolved: the counts cannot tell where it gathers. An oscillation
                // of its own period that a finer look resolves, as many turns in either half,
                // gathers nowhere.
                probed = true;
                if (resolvedEvenly(a, b)) return;
                // A formula can only gather an oscillation where a divisor runs to 0, which the
                // evaluator cuts out (at least 2e-6 wide for a divisor like x): a dense look finds it.
                constexpr int kChunk = 1024;
                std::vector<double> ts(kChunk), vs(kChunk);
                for (int first = 1; first < kDense; first += kChunk) {
                    const int count = std::min(kChunk, kDense - first);
                    for (int k = 0; k < count; ++k) ts[k] = a + (b - a) * (first + k) / kDense;
                    f_.values(ts.data(), vs.data(), count);
                    for (int k = 0; k < count; ++k)
                        if (!defined(vs[k])) return hole(ts[k]);
                }
            }
            (turns[0] >= turns[1] ? b : a) = mid;
        }
        const double x0 = a + 0.5 * (b - a);
        if (!known(x0)) point(x0, x0 > lower_, x0 < upper_, 0.0, 0.0, true);
    }

    // Whether the turns of f over [a, b] are resolved by 1024 even steps (512 steps count nearly
    // as many, at least three steps each) and lie evenly (either half holds at least a third of
    // them). A point without value on the way counts as unresolved. 256 steps look first: turns
    // they resolve so (256 steps counting nearly what 128 count) are resolved, and only where they
    // do not do the 1024 steps look (an oscillation of its own period is met window after window
    // along a long range: most of its windows are then decided by the first look).
    bool resolvedEvenly(double a, double b) const { return resolvedEvenlyBy(a, b, 256) || resolvedEvenlyBy(a, b, 1024); }

    bool resolvedEvenlyBy(double a, double b, int kSteps) const {
        std::vector<double> x(kSteps + 1), v(kSteps + 1);
        for (int k = 0; k <= kSteps; ++k) x[k] = a + (b - a) * k / kSteps;
        f_.values(x.data(), v.data(), x.size());
        for (int k = 0; k <= kSteps; ++k)
            if (!defined(v[k])) return false;
        const auto count = [&](int stride, int from, int to) {
            int turns = 0, last = 0;
            for (int k = from + stride; k <= to; k += stride) {
                const int sign = (v[k] > v[k - stride]) - (v[k] < v[k - stride]);
                if (sign == 0) continue;
                if (last != 0 && sign != last) ++turns;
                last = sign;
            }
            return turns;
        };
        const int coarse = count(2, 0, kSteps), fine = count(1, 0, kSteps);
        if (fine > coarse + coarse / 8 + 4 || 3 * fine > kSteps) return false;
        const int left = count(1, 0, kSteps / 2), right = count(1, kSteps / 2, kSteps);
        return 3 * std::min(left, right) >= std::max(left, right);
    }

    // A sharp corner between a and b: the largest |f| found by golden sections, a pole when |f|
    // grows there far beyond `around`, otherwise a corner to split at.
    void peak(double a, double b, double fa, double fb, double around) {
        if (known(a) && known(b)) return;
        const numeric::GoldenBracket r = numeric::goldenSection(
            [&](double x) -> std::optional<double> {
                const double value = f_(x);
                if (!defined(value)) return std::nullopt;
                return -std::fabs(value);
            },
            a, b, 200);
        if (r.stoppedAtHole) return hole(!r.s1 ? r.x1 : r.x2);
        // |f| at the two last points, NaN where it has no value.
        const double fc = r.s1 ? -*r.s1 : NAN, fd = r.s2 ? -*r.s2 : NAN;
        const double x0 = fc >= fd ? r.x1 : r.x2;
        const double most = std::max(fc, fd);
        if (known(x0)) return;
        if (defined(most) && most > 4.0 * around) {
            point(x0, x0 > lower_, x0 < upper_, 0.0, 0.0, false);
            return;
        }
        corner(r.lo, r.hi, fa, fb);
    }

    // The corner between a and b: the half with the larger second difference holds it.
    void corner(double a, double b, double fa, double fb) {
        double m = a + 0.5 * (b - a), fm = f_(m);
        while (b - a > 1e-12 * span_) {
            const double q1 = a + 0.5 * (m - a), q2 = m + 0.5 * (b - m);
            const double f1 = f_(q1), f2 = f_(q2);
            if (!defined(fm) || !defined(f1) || !defined(f2)) return;
            if (std::fabs(fa - 2.0 * f1 + fm) >= std::fabs(fm - 2.0 * f2 + fb)) {
                b = m;
                fb = fm;
                m = q1;
                fm = f1;
            } else {
                a = m;
                fa = fm;
                m = q2;
                fm = f2;
            }
        }
        if (m > lower_ && m < upper_) layout_.cuts.push_back(m);
    }

    const Integrand& f_;
    double lower_, upper_, span_, step_;
    Layout layout_;
};

}  // namespace

std::vector<double> decadeCuts(double lower, double upper) {
    std::vector<double> cuts;
    if (!(upper - lower > kVastSpan)) return cuts;
    std::vector<double> anchors = {lower, upper};
    if (lower < 0.0 && upper > 0.0) anchors.push_back(0.0);
    for (const double c : anchors) {
        for (const double direction : {-1.0, 1.0}) {
            double next = direction < 0 ? lower : upper;
            for (const double other : anchors)
                if (direction * (other - c) > 0.0 && std::fabs(other - c) < std::fabs(next - c)) next = other;
            const double limit = 0.5 * std::fabs(next - c);
            for (double s = kFinestCut; s < limit; s *= 2.0) {
                const double x = c + direction * s;
                if (x != c && x > lower && x < upper) cuts.push_back(x);
            }
        }
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    return cuts;
}

Layout decide(const Integrand& f, double lower, double upper) {
    return Decider(f, lower, upper).run();
}

}  // namespace integration
