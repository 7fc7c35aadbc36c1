#include "expr/integration.h"

#include <algorithm>
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/quadrature/tanh_sinh.hpp>
#include <cmath>
#include <limits>
#include <queue>
#include <vector>

#include "expr/expression.h"
#include "expr/globals.h"

namespace integration {

namespace {

constexpr int MaximumPasses = 15;
constexpr int32_t MinimumSubintervals = 64;

// The value of a compiled formula at one point, as EvaluateAt gives it: `value` is x in mode 1 and
// a in mode 2.
float valueAt(CompiledFormula& formula, float value, int32_t mode) {
    FormulaVariables variables;
    if (mode == 1) {
        variables.X = value;
    } else if (mode == 2) {
        variables.A = value;
    } else {
        return 0.0f;
    }
    float result = 0.0f;
    return formula.evaluate(variables, result) ? result : 0.0f;
}

// The formula as a function of the integration variable; a formula with a syntax error is 0
// everywhere.
class Integrand {
public:
    Integrand(CompiledFormula& formula, bool compiled, int32_t mode)
        : formula_(formula), compiled_(compiled), mode_(mode) {}

    // The value at x (taken as a float, as the evaluator takes it), or NaN where there is none.
    double at(double x) const {
        if (!compiled_) return 0.0;
        const float v = valueAt(formula_, static_cast<float>(x), mode_);
        if (v == UndefinedValue || !std::isfinite(v)) return std::nan("");
        return v;
    }

private:
    CompiledFormula& formula_;
    bool compiled_;
    int32_t mode_;
};

bool defined(double v) {
    return !std::isnan(v);
}

// One side of a stretch cut out around a single point x0, `width` wide from its edge to x0: the
// formula runs into x0 like value * (d / anchor)^power at the distance d, `value` being its value
// at the distance `anchor` (a few widths out, where the values are clear of the rounding at the
// evaluator's limit), or, when `logarithmic`, like value + power * log(d / anchor) (log x at 0).
struct Side {
    double value = 0.0;
    double anchor = 0.0;
    double width = 0.0;
    double power = 0.0;
    bool logarithmic = false;

    double at(double distance) const {
        if (logarithmic) return value + power * std::log(distance / anchor);
        if (power == 0.0) return value;
        return value * std::pow(distance / anchor, power);
    }
    // Whether the formula grows without bound towards x0.
    bool pole() const { return logarithmic || power < 0.0; }
    // The integral over the stretch between the edge and x0 (power above -1).
    double integral() const {
        if (logarithmic) return width * (value + power * (std::log(width / anchor) - 1.0));
        return at(width) * width / (power + 1.0);
    }
};

// A stretch of the range without values: [from, to] with the formula defined at the ends (or the
// range ending there without a value). Either the evaluator's own limits cut it out around one
// point `at` (a removable hole, a pole, the root of a square root's argument: the formula runs into
// the point from either side like a power of the distance), and it is a point; or it is a true
// stretch over which the formula has no value.
struct Hole {
    double from = 0.0, to = 0.0;
    bool point = false;
    double at = 0.0;
    bool hasLeft = false, hasRight = false;  // the sides with values (within the range)
    Side left, right;

    bool holds(double x) const { return x >= from && x <= to; }

    // What the hole counts for at x in the decision: a point without a value takes the value the
    // formula runs into it with, except beside a pole, where it counts 0; a stretch counts 0.
    double decisionValue(double x) const {
        if (!point) return 0.0;
        const bool onRight = x >= at;
        const Side* side = onRight ? (hasRight ? &right : nullptr) : (hasLeft ? &left : nullptr);
        if (side == nullptr) side = hasRight ? &right : &left;
        if (side->pole()) return 0.0;
        return side->at(std::fabs(x - at));
    }
};

// The point between u (no value) and v (a value) where the formula's values begin, to the
// resolution of a float: the nearest float to u with a value.
double edgeBetween(const Integrand& f, double u, double v) {
    for (int i = 0; i < 80; ++i) {
        const double mid = static_cast<float>(0.5 * (u + v));
        if (mid == u || mid == v) break;
        if (defined(f.at(mid))) {
            v = mid;
        } else {
            u = mid;
        }
    }
    return v;
}

// The side of a stretch cut out around x0 whose edge is at x0 + direction * width, when the
// formula runs into x0 there like a power of the distance or like its logarithm: fitted from the
// distances 4w, 8w and 16w (the powers, or the steps, from one to the next agree), where the
// values are clear of the rounding at the evaluator's limit, and the fit holds at w and 2w to
// within that rounding. False otherwise: the formula runs into some other point (sqr(x) into 0
// beside a stretch from -1 to 0).
bool fitSide(const Integrand& f, double x0, double width, double direction, Side& side) {
    if (!(width > 0.0)) return false;
    const auto value = [&](double distance) { return f.at(x0 + direction * distance); };
    const double anchor = 4.0 * width;
    const double f1 = value(anchor), f2 = value(2.0 * anchor), f3 = value(4.0 * anchor);
    if (!defined(f1) || !defined(f2) || !defined(f3)) return false;
    side = Side{f1, anchor, width, 0.0, false};
    const double tiny = std::numeric_limits<float>::min();
    const double step1 = f2 - f1, step2 = f3 - f2;
    if (std::fabs(f1) < tiny && std::fabs(f2) < tiny && std::fabs(f3) < tiny) {
        // 0 on this side.
    } else if (std::fabs(step1) > 1e-3 * std::fabs(f1) &&
               std::fabs(step2 - step1) <= 0.02 * std::fabs(step1)) {
        side.logarithmic = true;
        side.power = step1 / std::log(2.0);
    } else {
        if (std::fabs(f1) < tiny || std::fabs(f2) < tiny || std::fabs(f3) < tiny) return false;
        if ((f1 > 0) != (f2 > 0) || (f2 > 0) != (f3 > 0)) return false;
        const double p1 = std::log2(f2 / f1), p2 = std::log2(f3 / f2);
        if (std::fabs(p1 - p2) > 0.15 * std::max(std::fabs(p1), std::fabs(p2)) + 0.03) return false;
        side.power = std::fabs(p1) < 0.05 ? 0.0 : p1;
    }
    for (const double distance : {width, 2.0 * width}) {
        const double actual = value(distance), fitted = side.at(distance);
        if (!defined(actual) || !(std::fabs(actual - fitted) <= 0.25 * std::fabs(fitted) + tiny))
            return false;
    }
    return true;
}

// Whether the stretch is cut out around one point: both of its sides within the range run into
// the point; a side that is flat or logarithmic near it (a removable hole, log x at 0) only when
// the stretch is within a thousandth of the range (a formula that is flat beside a true stretch
// would run into any point).
void classify(const Integrand& f, double lower, double upper, Hole& hole, bool reachesLower,
              bool reachesUpper) {
    hole.point = false;
    if (reachesLower && reachesUpper) return;
    if (reachesLower) {
        hole.at = lower;
    } else if (reachesUpper) {
        hole.at = upper;
    } else {
        hole.at = 0.5 * (hole.from + hole.to);
    }
    hole.hasLeft = !reachesLower;
    hole.hasRight = !reachesUpper;
    const double span = upper - lower;
    const auto narrow = [&](const Side& s) {
        const bool flat = s.logarithmic || std::fabs(s.power) < 0.25;
        return !flat || s.width <= 1e-3 * span;
    };
    if (hole.hasLeft && !(fitSide(f, hole.at, hole.at - hole.from, -1.0, hole.left) && narrow(hole.left)))
        return;
    if (hole.hasRight && !(fitSide(f, hole.at, hole.to - hole.at, 1.0, hole.right) && narrow(hole.right)))
        return;
    hole.point = true;
}

// The stretch without values around x (which has none), found by looking outward from x in steps
// that double from `step` and locating its edges; the range's ends bound it.
Hole holeAround(const Integrand& f, double x, double step, double lower, double upper) {
    Hole hole;
    bool reaches[2] = {false, false};
    double edges[2] = {x, x};
    for (int k = 0; k < 2; ++k) {
        const double direction = k == 0 ? -1.0 : 1.0;
        const double end = k == 0 ? lower : upper;
        double without = x;  // the farthest point known to have no value
        double d = step;
        for (int i = 0; i < 200; ++i, d *= 2.0) {
            double t = x + direction * d;
            if (direction * (t - end) >= 0.0) t = end;
            if (defined(f.at(t))) {
                edges[k] = edgeBetween(f, without, t);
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
    hole.from = edges[0];
    hole.to = edges[1];
    classify(f, lower, upper, hole, reaches[0], reaches[1]);
    return hole;
}

// The decision whether the integral exists, by the successive trapezoid sums, and the stretches
// without value the sums came across.
struct Decision {
    double value = 0.0;
    bool settled = false;
    bool gaps = false;
    std::vector<Hole> holes;
};

// The successive trapezoid sums of one integrand. They settle when two agree within the
// tolerance, or when their changes shrink by a steady factor (as near an integrable singularity at
// an end, such as 1/sqrt(x) at 0, where they shrink by 1/sqrt(2) a pass) and the limits the
// geometric series of the changes points to agree within the tolerance.
struct Refinement {
    double change = std::nan("");
    double ratio = std::nan("");
    double limit = std::nan("");
    bool byLimit = false;  ///< the last sums settled on the limit of their steady changes

    // Takes the sum `after` of a pass that follows `before`; true when the sums have settled, with
    // the accepted value in `value`. `compare` is false while too few subintervals were summed.
    bool settles(double before, double after, double tol, bool compare, double& value) {
        const double d = after - before;
        const double r = d / change;
        double next = std::nan("");
        if (r > 0.0 && r < 0.8 && ratio > 0.0 && ratio < 0.8 && std::fabs(r - ratio) <= 0.1 * ratio)
            next = after + d * r / (1.0 - r);
        bool settled = false;
        value = after;
        byLimit = false;
        if (compare && std::fabs(d) <= tol * std::max(1.0, std::fabs(after))) {
            settled = true;
        } else if (compare && std::isfinite(next) && std::isfinite(limit) &&
                   std::fabs(next - limit) <= tol * std::max(1.0, std::fabs(next))) {
            settled = true;
            value = next;
            byLimit = true;
        }
        change = d;
        ratio = r;
        limit = next;
        return settled;
    }
};

class Decider {
public:
    Decider(const Integrand& f, double lower, double upper)
        : f_(f), lower_(lower), upper_(upper), bounded_(std::isfinite(upper - lower)) {}

    // What a point counts for in the sums: its value, or what the stretch without values that holds
    // it counts for (a stretch that is no single point marks the integral as having gaps).
    // `known` is the value already evaluated at x; `step` the scale to look around it at first.
    double count(double x, double known, double step) {
        if (defined(known)) return known;
        if (!bounded_) return 0.0;
        for (const Hole& h : decision_.holes)
            if (h.holds(x)) return h.decisionValue(x);
        decision_.holes.push_back(holeAround(f_, x, step, lower_, upper_));
        const Hole& h = decision_.holes.back();
        if (!h.point) decision_.gaps = true;
        return h.decisionValue(x);
    }

    Decision run(double endA, double endB, double tol) {
        const double span = upper_ - lower_;
        const double fa = count(lower_, endA, span / 1048576.0);
        const double fb = count(upper_, endB, span / 1048576.0);
        int32_t n = 1;  // new midpoints in this pass
        double h = span;
        double trapezoid = (fb + fa) * h / 2.0;
        double absolute = (std::fabs(fb) + std::fabs(fa)) * h / 2.0;
        Refinement sums, absoluteSums;
        for (int pass = 1; pass <= MaximumPasses; ++pass) {
            double sum = 0.0, absoluteSum = 0.0;
            for (int32_t i = 0; i < n; ++i) {
                const double x = static_cast<float>((i + 0.5) * h + lower_);
                const double v = count(x, f_.at(x), h / 1024.0);
                sum += v;
                absoluteSum += std::fabs(v);
            }
            const double refined = (h * sum + trapezoid) / 2.0;
            const double refinedAbsolute = (h * absoluteSum + absolute) / 2.0;
            n *= 2;
            h /= 2.0;
            // A periodic integrand can give equal sums with a few subintervals (sin^2 x over a
            // period gives 0 twice): only sums of at least MinimumSubintervals are compared.
            const bool compare = n >= MinimumSubintervals;
            double value = refined, absoluteValue = refinedAbsolute;
            // Both are told every pass, so that each follows its own changes.
            const bool settled = sums.settles(trapezoid, refined, tol, compare, value);
            const bool absoluteSettled =
                absoluteSums.settles(absolute, refinedAbsolute, tol, compare, absoluteValue);
            trapezoid = refined;
            absolute = refinedAbsolute;
            if (settled && absoluteSettled) {
                decision_.settled = true;
                decision_.value = value;
                return decision_;
            }
        }
        decision_.value = trapezoid;
        return decision_;
    }

private:
    const Integrand& f_;
    double lower_, upper_;
    bool bounded_;
    Decision decision_;
};

// Gauss-Kronrod over [a, b] that halves the interval with the largest error estimate until the
// estimates add up to no more than `relative` times the integral of |g|, or `budget` intervals are
// in use: it works its way into kinks, cusps and jumps. An interval narrower than a few steps of a
// float around it is not halved (the formula sees its points as floats: halving it finds nothing
// new).
template <class F>
double adaptiveGaussKronrod(const F& g, double a, double b, double relative, size_t budget) {
    struct Piece {
        double a, b, value, error;
        bool operator<(const Piece& other) const { return error < other.error; }
    };
    const auto rule = [&g](double from, double to, double* absolute = nullptr) {
        Piece p{from, to, 0.0, 0.0};
        p.value = boost::math::quadrature::gauss_kronrod<double, 31>::integrate(g, from, to, 0, 0.0, &p.error,
                                                                                absolute);
        return p;
    };
    double l1 = 0.0;
    const Piece whole = rule(a, b, &l1);
    const double allowed = relative * l1;
    std::priority_queue<Piece> open;
    open.push(whole);
    double total = whole.value, error = whole.error;
    size_t pieces = 1;
    while (!open.empty() && error > allowed && pieces < budget) {
        const Piece worst = open.top();
        open.pop();
        const double floatStep =
            std::max(std::fabs(worst.a), std::fabs(worst.b)) * std::numeric_limits<float>::epsilon();
        if (worst.b - worst.a <= 64.0 * floatStep) continue;  // its value stays in the total
        const double mid = 0.5 * (worst.a + worst.b);
        const Piece left = rule(worst.a, mid), right = rule(mid, worst.b);
        total += left.value + right.value - worst.value;
        error += left.error + right.error - worst.error;
        open.push(left);
        open.push(right);
        ++pieces;
    }
    return total;
}

// The integral of the formula over [a, b], where it has values (points without one that the
// decision did not come across count 0). Next to a stretch without values the formula may run
// into a singularity at the end (1/sqrt(x), log x at 0, a square root's edge): tanh-sinh, whose
// points crowd towards the ends. Elsewhere adaptive Gauss-Kronrod, for kinks and cusps inside.
// The formula's values are floats: the error asked for is a millionth of the integral of the
// absolute value (the estimates are of the coarser of two rules; the value is far better). NaN
// when the quadrature gives no value.
double pieceIntegral(const Integrand& f, double a, double b, bool singularEnd) {
    if (!(b > a)) return 0.0;
    const auto g = [&f](double x) {
        const double v = f.at(x);
        return defined(v) ? v : 0.0;
    };
    constexpr double kTolerance = 1e-6;
    try {
        if (singularEnd) return boost::math::quadrature::tanh_sinh<double>(12).integrate(g, a, b, 1e-9);
        return adaptiveGaussKronrod(g, a, b, kTolerance, 1000);
    } catch (const std::exception&) {
        return std::nan("");
    }
}

// The value of an integral the decision found to exist, to the precision of a float: the range
// is cut at the stretches without values the decision came across; a stretch counts 0, a point
// cut out by the evaluator's limits the integral of the power its sides run into it with, and the
// pieces between are integrated by quadrature.
double polish(const Integrand& f, double lower, double upper, std::vector<Hole> holes) {
    std::sort(holes.begin(), holes.end(), [](const Hole& p, const Hole& q) { return p.from < q.from; });
    double total = 0.0;
    double cursor = lower;
    bool afterHole = false;
    for (const Hole& h : holes) {
        if (h.from < cursor) continue;  // overlaps one taken already
        total += pieceIntegral(f, cursor, h.from, true);
        if (h.point) {
            if (h.hasLeft) total += h.left.integral();
            if (h.hasRight) total += h.right.integral();
        }
        cursor = h.to;
        afterHole = true;
    }
    total += pieceIntegral(f, cursor, upper, afterHole);
    return total;
}

}  // namespace

float EvaluateAt(const std::string& expression, float value, int32_t mode) {
    Formula evaluator;
    CompiledFormula formula;
    if (!formula.compile(evaluator, expression)) return 0.0f;
    return valueAt(formula, value, mode);
}

Integral IntegrateChecked(float lower, float upper, float tolerance, const std::string& expression,
                          int32_t mode) {
    const float endA = EvaluateAt(expression, lower, mode);
    const float endB = EvaluateAt(expression, upper, mode);

    // The other points all evaluate the same text: compile it once (a syntax error is shown once
    // more, as for the first midpoint, and every point then counts 0).
    Formula evaluator;
    CompiledFormula formula;
    const bool compiled = formula.compile(evaluator, expression);
    const Integrand f(formula, compiled, mode);
    const auto end = [&](float v) { return v == UndefinedValue && compiled ? std::nan("") : double{v}; };

    // Upper below lower: the negated integral from upper to lower.
    const bool reversed = upper < lower;
    const double from = reversed ? upper : lower, to = reversed ? lower : upper;
    const double sign = reversed ? -1.0 : 1.0;
    Decision decision =
        Decider(f, from, to).run(end(reversed ? endB : endA), end(reversed ? endA : endB), tolerance);

    Integral result;
    result.settled = decision.settled;
    result.gaps = decision.gaps;
    double value = decision.value;
    if (decision.settled && compiled && to > from) {
        // The decision stands; only the value is taken further, and a polished value far from the
        // settled sums (a quadrature misled by the formula) is not taken.
        const double polished = polish(f, from, to, std::move(decision.holes));
        const double band = 10.0 * tolerance * std::max(1.0, std::fabs(value));
        if (std::isfinite(polished) && std::fabs(polished - value) <= band) value = polished;
    }
    result.value = static_cast<float>(sign * value);
    return result;
}

float Integrate(float lower, float upper, float tolerance, const std::string& expression, int32_t mode) {
    return IntegrateChecked(lower, upper, tolerance, expression, mode).value;
}

}  // namespace integration
