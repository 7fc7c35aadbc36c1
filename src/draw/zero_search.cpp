#include "draw/zero_search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <type_traits>
#include <vector>

#include <boost/math/tools/toms748_solve.hpp>

#include "draw/estimate_arithmetic.h"
#include "expr/domain_edge.h"
#include "expr/golden_section.h"
#include "expr/number_text.h"

namespace zero_search {
namespace {

using Value = std::optional<Estimate>;

// ==== The doubles, their codes and halvings ====

// The sign of a value: 0 where it is zero within its rounding.
int signOf(const Estimate& e) {
    if (precise_formula::withinRounding(e)) return 0;
    return e.value < 0.0 ? -1 : 1;
}

std::optional<int> signAt(const Function& g, double t) {
    const Value v = g(t, 0.0);
    if (!v) return std::nullopt;
    return signOf(*v);
}

// The position of x among the doubles, as domain_edge orders them but with -0 (just below +0) and +0
// apart: the formula may tell them apart (1/x), so the searches over the doubles meet each.
int64_t codeOf(double x) {
    const int64_t k = domain_edge::orderOf(x);
    return k > 0 || (k == 0 && !std::signbit(x)) ? k : k - 1;
}

double fromCode(int64_t c) {
    if (c == -1) return -0.0;
    return domain_edge::fromOrder(c >= 0 ? c : c + 1);
}

// How many codes lie from lo up to hi (lo <= hi), as an unsigned number: from -1E+300 to 1E+300
// they are more than the largest int64.
uint64_t codesFrom(int64_t lo, int64_t hi) {
    return static_cast<uint64_t>(hi) - static_cast<uint64_t>(lo);
}

// The code `steps` codes above lo.
int64_t codeAbove(int64_t lo, uint64_t steps) {
    return static_cast<int64_t>(static_cast<uint64_t>(lo) + steps);
}

// The middle of a and b over the doubles between them.
double middle(double a, double b) {
    const int64_t lo = codeOf(std::min(a, b)), hi = codeOf(std::max(a, b));
    return fromCode(codeAbove(lo, codesFrom(lo, hi) / 2));
}

bool neighbours(double a, double b) {
    const int64_t x = codeOf(a), y = codeOf(b);
    return (x > y ? codesFrom(y, x) : codesFrom(x, y)) <= 1;
}

// Where `size` is least between a and b over the doubles themselves: a ternary search on their
// codes, down to neighbouring doubles, so that a point the function reaches exactly (a zero at a
// double) is met. Places without a value count as largest.
double leastOverDoubles(const std::function<std::optional<double>(double)>& size, double a, double b) {
    const int64_t first = codeOf(std::min(a, b));
    uint64_t lo = 0, hi = codesFrom(first, codeOf(std::max(a, b)));
    const auto at = [&](uint64_t k) {
        const std::optional<double> s = size(fromCode(codeAbove(first, k)));
        return s ? *s : std::numeric_limits<double>::infinity();
    };
    while (hi - lo > 2) {
        const uint64_t third = (hi - lo) / 3;
        const uint64_t m1 = lo + third, m2 = hi - third;
        if (at(m1) <= at(m2))
            hi = m2;
        else
            lo = m1;
    }
    uint64_t best = lo;
    for (uint64_t k = lo + 1; k <= hi; ++k)
        if (at(k) < at(best)) best = k;
    return fromCode(codeAbove(first, best));
}

// One float step at the float t: how far a range end typed as a formula may lie from its value.
double floatStep(double t) {
    const float f = static_cast<float>(t);
    return static_cast<double>(std::nextafter(std::fabs(f), std::numeric_limits<float>::infinity())) -
           std::fabs(static_cast<double>(f));
}

double placementOf(double t) {
    const double a = std::fabs(t);
    return std::nextafter(a, std::numeric_limits<double>::infinity()) - a;
}

// How a halving stops.
enum class Until {
    // At neighbouring doubles, halving the doubles between the ends (not their difference), so that
    // a bracket across many binades (1E-300..1) ends as fast as one within a binade.
    NeighbouringDoubles,
    // At a share 2^-kSplitHalvings of the bracket, halving its difference: where a derivative
    // changes sign, a split only has to fall between the zeros of the function above.
    ShareOfBracket,
};

// Halvings that bring any two doubles to neighbours: their codes differ by less than 2^64.
constexpr int kDoubleHalvings = 64;
// Halvings of a split: to 2^-32 of the piece (zeros of the function above closer than that are one).
constexpr int kSplitHalvings = 32;

// Where a halving of a bracket across a change of sign ends: at a place where the sign is 0, at a
// place without a value (the first met), or at the bracket left when the halving stops.
struct Halved {
    enum class End { Zero, Gap, Bracket } end = End::Bracket;
    double at = 0.0;            // the place of a Zero or a Gap
    double lo = 0.0, hi = 0.0;  // the bracket where it ended, lo on the side of the sign sa
    bool falseSteps = false;    // whether a step was by false position (see falsePosition)
};

// Halves the bracket a..b, across which `signAt` (nothing where there is no value) changes from sa
// (at a, not 0) to the other sign, until `until` stops it. A `signAt` that takes three places is
// also told the bracket the place halves.
template <class SignAt>
Halved halve(SignAt&& signAt, double a, double b, int sa, Until until) {
    const bool overDoubles = until == Until::NeighbouringDoubles;
    for (int k = 0; k < (overDoubles ? kDoubleHalvings : kSplitHalvings); ++k) {
        if (overDoubles && neighbours(a, b)) break;
        const double m = overDoubles ? middle(a, b) : a + (b - a) / 2.0;
        if (m == a || m == b) break;
        std::optional<int> s;
        if constexpr (std::is_invocable_v<SignAt, double, double, double>)
            s = signAt(m, a, b);
        else
            s = signAt(m);
        if (!s) return {Halved::End::Gap, m, a, b};
        if (*s == 0) return {Halved::End::Zero, m, a, b};
        (*s == sa ? a : b) = m;
    }
    return {Halved::End::Bracket, a, a, b};
}

// A value that leads a step of false position: mantissa * 2^exponent, so that values below the
// normal doubles, read with their exponents kept apart (Estimate::apart), lead as normal ones do.
struct Lead {
    double mantissa = 0.0;
    int64_t exponent = 0;
};

// The value of v that may lead a step: its own among the normal doubles, the one read with its
// exponent kept apart below them; none for a value kept from underflow for its sign alone, or
// rounding noise there.
std::optional<Lead> leadOf(const Estimate& v) {
    if (std::fabs(v.value) >= std::numeric_limits<double>::min() && std::isfinite(v.value))
        return Lead{v.value, 0};
    if (v.apart.value != 0.0) return Lead{v.apart.value, v.apart.scale};
    return std::nullopt;
}

// Where the line through (a, fa) and (b, fb) crosses 0, the two values brought to one exponent (a
// value below the other by more than the doubles hold counts as 0 beside it).
double crossingOf(double a, double b, const Lead& fa, const Lead& fb) {
    double va = fa.mantissa, vb = fb.mantissa;
    if (fa.exponent != fb.exponent) {
        const int64_t common = std::max(fa.exponent, fb.exponent);
        const auto at = [common](const Lead& l) {
            return std::ldexp(l.mantissa, static_cast<int>(std::max<int64_t>(l.exponent - common, -2200)));
        };
        va = at(fa);
        vb = at(fb);
    }
    return a - va * (b - a) / (vb - va);
}

// A reading of a function at a place for a narrowing: its sign, and its value where that value may
// lead a step of false position (none where the sign came from elsewhere: the 50 digits in noise).
struct Reading {
    int sign = 0;
    std::optional<Lead> value;
};

// Steps of false position in a row that may leave more than half of the bracket they started from
// before a halving follows, where the bracket holds one sign change: false position alone comes to a
// zero from one side only where the curve bends there, each step a few dozen times closer while the
// other end stays (sin(100*x)*exp(-x^2), fourteen steps to a zero where halving takes some forty, one
// step in two a halving); a second step in a row, the far end's value halved, lands beyond it, or a
// third, that value halved twice. More in a row took no fewer steps.
constexpr int kFalseStepsBeforeHalving = 3;

// The halving of `halve` in fewer steps: the Illinois variant of false position, which steps to where
// the line through the values at the ends of the bracket crosses 0 (where a step keeps the same end as
// the step before it, that end's value halved), and ends where `until` ends a halving and on the same
// kinds of end. A step that does not take at least half of the bracket off (counted over its doubles
// where it ends at neighbouring doubles) is followed by a halving, and so is a step from an end whose
// value is unknown (fa and fb at a and b, where given). `read` (nothing where there is no value) is
// also told the bracket it halves.
// `oneCrossing`: the bracket holds one sign change, so that every order of steps ends at the same
// place: there kFalseStepsBeforeHalving steps of false position may come in a row (the Illinois
// halving counting those alone). Elsewhere the steps decide which sign change is found, and keep
// their order (a split among several zeros of a derivative across a coarse segment decides which
// points of the curve it parts).
template <class Read>
Halved falsePosition(Read&& read, double a, double b, int sa, std::optional<Lead> fa, std::optional<Lead> fb,
                     Until until, bool oneCrossing = false) {
    const bool overDoubles = until == Until::NeighbouringDoubles;
    const double enough = std::fabs(b - a) * std::ldexp(1.0, -kSplitHalvings);
    const auto width = [overDoubles](double x, double y) {
        if (!overDoubles) return std::fabs(y - x);
        const int64_t p = codeOf(x), q = codeOf(y);
        return static_cast<double>(p < q ? codesFrom(p, q) : codesFrom(q, p));
    };
    int kept = 0;            // the end kept by the last step (of false position, oneCrossing): -1 a, 1 b
    bool halveNext = false;  // the steps since the bracket last halved took less than half of it off
    bool stepped = false;    // a step was by false position
    double halvedTo = width(a, b);  // the width of the bracket where it last halved
    int sinceHalved = 0;            // the steps of false position since
    const int inARow = oneCrossing ? kFalseStepsBeforeHalving : 1;
    // The bracket at least halves within inARow + 1 steps.
    for (int k = 0; k < (inARow + 1) * (overDoubles ? kDoubleHalvings : kSplitHalvings); ++k) {
        if (overDoubles ? neighbours(a, b) : !(std::fabs(b - a) > enough)) break;
        const double before = width(a, b);
        double m = overDoubles ? middle(a, b) : a + (b - a) / 2.0;
        bool falseStep = false;
        if (!halveNext && fa && fb) {
            const double crossing = crossingOf(a, b, *fa, *fb);
            if (std::isfinite(crossing) && (a < b ? a < crossing && crossing < b : b < crossing && crossing < a)) {
                m = crossing;
                stepped = true;
                falseStep = true;
            }
        }
        if (m == a || m == b) break;
        const std::optional<Reading> r = read(m, a, b);
        if (!r) return {Halved::End::Gap, m, a, b, stepped};
        if (r->sign == 0) return {Halved::End::Zero, m, a, b, stepped};
        if (r->sign == sa) {
            a = m;
            fa = r->value;
            if (kept == 1 && fb) fb->mantissa /= 2.0;
            if (falseStep || !oneCrossing) kept = 1;
        } else {
            b = m;
            fb = r->value;
            if (kept == -1 && fa) fa->mantissa /= 2.0;
            if (falseStep || !oneCrossing) kept = -1;
        }
        if (!oneCrossing) {
            halveNext = !halveNext && width(a, b) > before / 2.0;
        } else if (!falseStep || width(a, b) <= halvedTo / 2.0) {
            halvedTo = width(a, b);
            sinceHalved = 0;
            halveNext = false;
        } else {
            halveNext = ++sinceHalved >= inARow;
        }
    }
    return {Halved::End::Bracket, a, a, b, stepped};
}

// Golden-section steps: 0.618^160 (about 1e-33) of the bracket, past neighbouring doubles whatever
// its width.
constexpr int kGoldenSteps = 160;

// Where `size` is least between a and b: golden-section search, then the better of the point found
// and the ends of the last bracket, whose width `width` receives. `holed` tells whether a point
// looked at had no value (the search stops there). Nothing where no point kept has a value.
std::optional<double> golden(const std::function<std::optional<double>(double)>& size, double a, double b,
                             double* width = nullptr, bool* holed = nullptr) {
    if (b < a) std::swap(a, b);
    const numeric::GoldenBracket r = numeric::goldenSection(size, a, b, kGoldenSteps);
    const double lo = r.lo, hi = r.hi;
    const double centre = lo + (hi - lo) / 2.0;
    double best = centre;
    std::optional<double> bestSize = size(centre);
    for (const double t : {lo, hi}) {
        const std::optional<double> s = size(t);
        if (s && (!bestSize || *s < *bestSize)) {
            best = t;
            bestSize = s;
        }
    }
    if (holed) *holed = !r.s1 || !r.s2;
    if (!bestSize) return std::nullopt;
    if (width) *width = hi - lo;
    return best;
}

// |f| at x, nothing where f has no value: what a touch minimises.
std::optional<double> sizeOf(const Function& f, double x) {
    const Value e = f(x, 0.0);
    if (!e) return std::nullopt;
    return std::fabs(e->value);
}

// ==== Checks: continuity, noise, and whether the doubles resolve the curve ====

// The looks of continuousAt: the near one past the placement's uncertainty (four times it, so that
// the rounding of t's own argument stays out), the far ones 1024 and 1024^2 times farther (a change
// growing as any power of the distance has grown clearly over that span).
constexpr double kNearLook = 4.0;
constexpr double kFarLook = 1024.0;
// A continuous curve's change to the near look is at most this share of that to the far look.
constexpr double kShrunk = 0.5;
// The power seen over the two far steps must agree within this factor: a jump's shrinks step by
// step, and beside a pole the change is the pole's own value, whatever the step.
constexpr double kSteadiness = 0.25;

// Whether the curve c is continuous at t, placed within `uncertainty`. With u reaching past the
// uncertainty and U = 1024 u, it is where the greatest change of c from t to t - u or t + u is half
// or less of that to t - U or t + U (a continuous curve's change shrinks with the distance; across
// a jump it keeps the size of the jump and towards a pole it grows), or where the change to t - U
// and t + U lies within the rounding of the values there (a curve flat within its rounding). With
// `twoSided`, the curve must have values on both sides. The rounding at t itself does not count: at
// a pole or a jump it holds the whole jump, since the argument's own rounding reaches across it.
bool continuousAt(const Function& c, double t, double uncertainty, bool twoSided = false) {
    const Value here = c(t, 0.0);
    if (!here) return false;
    struct Change {
        double size, rounding;
    };
    // A side without a value (t at an edge of the domain) is left out.
    const auto change = [&](double u) -> std::optional<Change> {
        std::optional<Change> most;
        for (const double side : {t - u, t + u}) {
            const Value there = c(side, 0.0);
            if (!there && twoSided) return std::nullopt;
            if (!there) continue;
            // A change below the smallest normal double is the underflow of the values beside 0
            // (x^2 at 1e-323 keeps the least double for its sign), not the curve's: none. Its
            // rounding is that of both values, taken as twice the one beside.
            const double size = std::fabs(there->value - here->value);
            const Change one{size < std::numeric_limits<double>::min() ? 0.0 : size, 2.0 * there->bound};
            if (!most) most = one;
            most->size = std::max(most->size, one.size);
            most->rounding = std::max(most->rounding, one.rounding);
        }
        return most;
    };
    const double u = kNearLook * std::max(uncertainty, placementOf(t));
    const std::optional<Change> near = change(u), far = change(kFarLook * u);
    if (!near || !far) return false;
    if (near->size <= kShrunk * far->size || far->size <= far->rounding) return true;
    // A curve that falls towards t as a small power p of the distance (|x+1|^0.06) changes by the
    // same factor 1024^p over each further step of 1024: the change keeps shrinking. Across a jump
    // it settles at the jump's size (the factor tends to 1 step by step), towards a pole it grows.
    const std::optional<Change> farther = change(kFarLook * kFarLook * u);
    if (!farther || !(near->size > 0.0) || !(near->size + near->rounding < far->size) ||
        !(far->size < farther->size))
        return false;
    const double closer = std::log(far->size / near->size), further = std::log(farther->size / far->size);
    return closer >= kSteadiness * further && further >= kSteadiness * closer;
}

// A 50-digit value is 0 to its precision below this share of the rounding bound of double at the
// same place, which grows with the size of the terms (50 digits hold about 2^-166 of them).
constexpr double kFiftyOverDouble = 0x1p-100;

// A tenth of half a unit of the seventh significant digit, as a share of the number: a place or a
// value known this closely prints its own seven digits.
constexpr double kPrintedShare = 5e-8;

// Whether every place from a to b prints the same seven digits, none of them 0: the stretch lies
// within the share of the printed digit of its larger end.
bool printedAcross(double a, double b) {
    return std::fabs(b - a) <= std::max(std::fabs(a), std::fabs(b)) * kPrintedShare &&
           printedPosition(a, 0.0) != 0.0 && printedPosition(b, 0.0) != 0.0;
}

bool exactlyZero(const precise_formula::Fifty& exact, const Estimate& inDouble) {
    return abs(exact) <= kFiftyOverDouble * std::max(inDouble.bound, std::numeric_limits<double>::min());
}

// Where a bisection meets f in rounding noise, the doubles it looks at on either side for a clear
// sign: first this many doubles away (past the noise of most crossings), then farther by the factor.
constexpr double kNoiseLook = 4.0, kNoiseGrowth = 16.0;

// How a bisection of a sign change ends.
struct Bisected {
    enum class End { Zero, NotContinuous, Gap } end = End::NotContinuous;
    double at = 0.0;            // the zero, or for a gap the first place met without a value
    double lo = 0.0, hi = 0.0;  // the bracket where it stopped
    // Whether the bisection met f zero within rounding at `at` (a Zero it stopped at), and with a
    // clear sign at lo and at hi (places it halved at, not the ends it was given).
    bool zeroMet = false, loMet = false, hiMet = false;
    // Whether it stepped by false position, which may leave an end of the bracket far from the zero.
    bool farEnds = false;
};

// Bisection of a sign change of f between a and b (signs sa, sb opposite, neither 0) over the
// doubles between them, by false position (see falsePosition), down to neighbouring doubles or a
// place where f is zero within rounding.
// The point is kept where the curve is continuous there (a jump or a pole of the curve is none),
// looked at from the doubles beside it.
// `forSign`, where given, is f read for its sign (Target::sampled): the same values with bounds no
// smaller, so that a sign it tells clearly is f's, and f itself is asked only where it is in doubt.
// `fifty`, where given, is f in 50 digits (Target::fiftySign): where f is zero within rounding at a
// place the bisection meets, its sign in 50 digits leads on, unless that is 0 to their precision too,
// or the bracket there already prints one place (any zero inside it prints the same: the rounding's
// zero ends the bisection there, as without the 50 digits).
Bisected bisect(const Function& f, const Function& forSign, const Function& curve, double a, double b, int sa,
                const Exact& fifty = {}, bool calm = false) {
    if (b < a) {
        std::swap(a, b);
        sa = -sa;
    }
    // The values met lately, so that the ends of the last bracket are not evaluated again (f is a
    // pure function of its place): one per step, kept on the stack (a bisection runs for every
    // point placed, and a heap allocation per step added up), the oldest given up where the steps
    // outnumber the slots (false position may take several steps for each halving).
    std::array<std::pair<double, Value>, 2 * kDoubleHalvings> met;
    size_t metCount = 0;
    const auto remember = [&](double t, Value v) -> const Value& {
        std::pair<double, Value>& slot = met[metCount++ % met.size()];
        slot = {t, std::move(v)};
        return slot.second;
    };
    // f's sign as double decides it, 0 where it does not.
    const auto clearSign = [&](double t) {
        if (forSign) {
            const Value e = forSign(t, 0.0);
            if (!e) return 0;
            if (const int sign = signOf(*e); sign != 0) return sign;
        }
        const Value e = f(t, 0.0);
        return e ? signOf(*e) : 0;
    };
    // Whether double gives f clear and opposite signs on the two sides of t (in rounding noise),
    // looked for outwards from kNoiseLook doubles (the step growing by kNoiseGrowth) within lo..hi
    // while the stretch between them prints one place.
    const auto clearAcross = [&](double t, double lo, double hi) {
        for (double w = kNoiseLook * placement(t);; w *= kNoiseGrowth) {
            const double below = t - w, above = t + w;
            if (!(lo < below && above < hi) || !printedAcross(below, above)) return false;
            const int sb = clearSign(below), sa = clearSign(above);
            if (sb != 0 && sa != 0) return sb != sa;
        }
    };
    // The sign in rounding noise is the 50 digits' (0 where they are 0 to their precision beside
    // double's reading v): the value there leads no step.
    const auto inFifty = [&](double t, const Estimate& v) {
        const std::optional<precise_formula::Fifty> e = fifty(t);
        if (!e || exactlyZero(*e, v)) return Reading{0, std::nullopt};
        return Reading{*e > 0 ? 1 : -1, std::nullopt};
    };
    const auto read = [&](double t, double lo, double hi) -> std::optional<Reading> {
        if (forSign) {
            const Value e = forSign(t, 0.0);
            if (!e) return std::nullopt;
            if (const int sign = signOf(*e); sign != 0) {
                remember(t, e);
                return Reading{sign, leadOf(*e)};
            }
            // In the noise of the subnormal doubles, where the 50 digits lead, f itself is not read:
            // a sign its bound (no wider) might decide there is theirs too, and their 0 is told
            // from the same threshold, which no bound below the normal doubles moves (see
            // exactlyZero).
            if (fifty && e->bound <= std::numeric_limits<double>::min() && !printedAcross(lo, hi))
                return inFifty(t, *e);
        }
        const Value& v = remember(t, f(t, 0.0));
        if (!v) return std::nullopt;
        const int sign = signOf(*v);
        if (sign != 0 || !fifty || printedAcross(lo, hi)) return Reading{sign, leadOf(*v)};
        // Where double has clear and opposite signs on either side of the noise within a stretch
        // that prints one place, the crossing lies there and prints so: the noise's zero ends the
        // bisection, as in a bracket that prints one place. Not looked for in the noise of the
        // subnormal doubles, whose signs double does not tell near it either.
        if (v->bound >= std::numeric_limits<double>::min() &&
            clearAcross(t, std::min(lo, hi), std::max(lo, hi)))
            return Reading{0, std::nullopt};
        return inFifty(t, *v);
    };
    // The values at the ends lead the first step: where double does not give them the sign the
    // search has there (rounding noise its 50 digits decided), the steps halve until they do.
    const auto endValue = [&](double t, int sign) -> std::optional<Lead> {
        const Value v = (forSign ? forSign : f)(t, 0.0);
        if (!v || signOf(*v) != sign) return std::nullopt;
        return leadOf(*v);
    };
    const Halved h = calm ? falsePosition(read, a, b, sa, endValue(a, sa), endValue(b, -sa),
                                          Until::NeighbouringDoubles, true)
                          : halve(
                                [&read](double t, double lo, double hi) -> std::optional<int> {
                                    const std::optional<Reading> r = read(t, lo, hi);
                                    if (!r) return std::nullopt;
                                    return r->sign;
                                },
                                a, b, sa, Until::NeighbouringDoubles);
    const auto valueAt = [&](double t) {
        for (size_t k = std::min(metCount, met.size()); k-- > 0;)
            if (met[k].first == t && std::signbit(met[k].first) == std::signbit(t)) return met[k].second;
        return f(t, 0.0);
    };
    Bisected r;
    r.lo = h.lo;
    r.hi = h.hi;
    r.at = h.at;
    r.zeroMet = h.end == Halved::End::Zero;
    r.farEnds = h.falseSteps;
    r.loMet = codeOf(h.lo) != codeOf(a);
    r.hiMet = codeOf(h.hi) != codeOf(b);
    if (h.end == Halved::End::Gap) {
        r.end = Bisected::End::Gap;
        return r;
    }
    if (h.end == Halved::End::Bracket) {
        // The end of the last bracket where |f| is less.
        const Value fa = valueAt(h.lo), fb = valueAt(h.hi);
        r.at = fa && fb && std::fabs(fb->value) < std::fabs(fa->value) ? h.hi : h.lo;
    }
    r.end = continuousAt(curve, r.at, 0.0) ? Bisected::End::Zero : Bisected::End::NotContinuous;
    return r;
}

// The runs of segments (first and last sample) where f is zero within the rounding of double at
// both samples and at the midpoint.
std::vector<std::pair<int32_t, int32_t>> noisyStretches(const Function& f, const std::vector<double>& t,
                                                        const std::vector<std::optional<Estimate>>& v,
                                                        int32_t last) {
    std::vector<std::pair<int32_t, int32_t>> runs;
    const auto noise = [&](int32_t k) { return v[k] && precise_formula::withinRounding(*v[k]); };
    for (int32_t i = 0; i < last; ++i) {
        if (!noise(i) || !noise(i + 1) || !zeroWithinRounding(f, t[i] + (t[i + 1] - t[i]) / 2)) continue;
        if (!runs.empty() && runs.back().second == i)
            runs.back().second = i + 1;
        else
            runs.emplace_back(i, i + 1);
    }
    return runs;
}

// ==== What one search works on ====

// A point placed, before the places that are one point are merged.
struct Found {
    double at;
    int32_t segment;
    int left, right;
    double residual;
    double error;
    bool end = false;
    // Placed by the 50 digits in a stretch of rounding noise (see decideStretches): two such points
    // have a sample between them where the 50 digits give f a sign, so they are two.
    bool inFifty = false;
};

// The signs of one function learnt at places (by the bits of the place: 0 and -0 apart), in one
// flat table with a slot per hash of the place, a later place taking the slot of an earlier one: a
// curve with thousands of points learns millions of them, nearly all asked again only while its
// segment is searched, and a table that kept every one (hundreds of megabytes for cos(90000*x))
// cost more in fresh memory than the signs it spared. The table grows with what it holds up to
// kMostSlots; a sign pushed out is evaluated again where it is asked again.
class LearntSigns {
public:
    // The sign at `key`, made by `make` where it is not held.
    template <class Make>
    std::optional<int> at(uint64_t key, Make&& make) {
        if (slots_.size() < kMostSlots && 2 * (count_ + 1) > slots_.size()) grow();
        Slot& slot = slots_[slotOf(slots_.size(), key)];
        if (slot.state == kEmpty || slot.key != key) {
            if (slot.state == kEmpty) ++count_;
            const std::optional<int> sign = make();
            slot = {key, static_cast<int8_t>(sign ? *sign : kNone)};
        }
        if (slot.state == kNone) return std::nullopt;
        return slot.state;
    }

private:
    // A slot's state: the sign (-1, 0, 1), no value there, or empty.
    static constexpr int8_t kNone = 2, kEmpty = 3;
    // The most slots: 256 kilobytes, which stay in the cache and hold the places of a segment.
    static constexpr size_t kMostSlots = size_t{1} << 14;
    struct Slot {
        uint64_t key = 0;
        int8_t state = kEmpty;
    };
    // Fibonacci hashing of the bits (the top bits of the product, which every bit of the key moves).
    static size_t slotOf(size_t size, uint64_t key) {
        return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - std::countr_zero(size)));
    }
    void grow() {
        std::vector<Slot> larger(std::min(kMostSlots, std::max<size_t>(64, 2 * slots_.size())));
        count_ = 0;
        for (const Slot& slot : slots_) {
            if (slot.state == kEmpty) continue;
            Slot& to = larger[slotOf(larger.size(), slot.key)];
            if (to.state == kEmpty) ++count_;
            to = slot;
        }
        slots_.swap(larger);
    }
    std::vector<Slot> slots_;
    size_t count_ = 0;  // the slots in use
};

// The values of one function met lately, by the bits of the place (0 and -0 apart): the stages of a
// search ask the same function at the same place one after another (the sign at the end of a piece,
// then its value where a split is narrowed from there; whether the doubles resolve the curve at a
// place where a sign was read), and an evaluation costs far more than a look here (sin of an
// argument near 1E+20 reduces it by hundreds of bits). One slot per hash of the place, a later place
// taking the slot of an earlier one: the memory stays fixed however many places a search meets.
class RecentValues {
public:
    explicit RecentValues(size_t slots) : slots_(std::bit_ceil(std::max<size_t>(slots, 2))) {}

    // f at t (its argument exact), made by `make` where it is not held.
    template <class Make>
    const Value& at(double t, Make&& make) {
        const uint64_t key = std::bit_cast<uint64_t>(t);
        Slot& slot = slots_[static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - std::countr_zero(slots_.size())))];
        if (!slot.held || slot.key != key) slot = {key, true, make()};
        return slot.value;
    }

private:
    struct Slot {
        uint64_t key = 0;
        bool held = false;
        Value value;
    };
    std::vector<Slot> slots_;
};

// Slots of RecentValues for one function: the places a search revisits lie close in time, and a
// table this small stays in the cache and costs little to make for each analysis.
constexpr size_t kRecentSlots = 1024;

// The splits of the chain's derivatives met lately, by the function's place in the chain, the ends
// of the piece split and the sign at its first end, in a fixed table with a slot per hash of these,
// a later split taking the slot of an earlier one: the same split comes again only while its
// segment is searched, and a map of every one (a million for cos(90000*x)) cost a node each.
class LearntSplits {
public:
    // The split of the function at `level` between p (sign sp) and q, made by `make` where it is
    // not held (with steps for one crossing where `oneCrossing`, see falsePosition).
    template <class Make>
    Bisected at(size_t level, double p, double q, int sp, bool oneCrossing, Make&& make) {
        if (slots_.empty()) slots_.resize(kSlots);
        const Key key{level, std::bit_cast<uint64_t>(p), std::bit_cast<uint64_t>(q), sp, oneCrossing};
        const uint64_t mixed = ((key.p * 0x9E3779B97F4A7C15ull) ^ key.q) * 0x9E3779B97F4A7C15ull +
                               key.level * 0x2545F4914F6CDD1Dull + static_cast<uint64_t>(key.sp + 1) +
                               (key.oneCrossing ? 0x632BE59BD9B4E019ull : 0);
        Slot& slot = slots_[static_cast<size_t>((mixed * 0x9E3779B97F4A7C15ull) >> (64 - kBits))];
        if (!slot.held || !(slot.key == key)) slot = {key, true, make()};
        return slot.split;
    }

private:
    // 2^kBits slots: some 80 kilobytes, made on the first split.
    static constexpr int kBits = 10;
    static constexpr size_t kSlots = size_t{1} << kBits;
    struct Key {
        size_t level;
        uint64_t p, q;
        int sp;
        bool oneCrossing;
        bool operator==(const Key&) const = default;
    };
    struct Slot {
        Key key{};
        bool held = false;
        Bisected split;
    };
    std::vector<Slot> slots_;
};

// What the searches of one curve have learnt about its chain of derivatives (each a pure function
// of its place): the signs met at the ends of pieces, the places where a derivative was split and
// the values met lately, by the function's place in the chain. The roots, extrema and inflections
// walk the same derivatives over the same segments.
struct Learnt {
    std::map<size_t, LearntSigns> signs;
    LearntSplits splits;
    std::map<size_t, RecentValues> values;
};

// Whether the doubles at a sample resolve the curve (see unresolvable), asked once per sample.
enum class Resolved : char { NotAsked, Yes, No };

// The search for the zeros of one function f over the samples of a grid: what it searches, the
// samples, and the points placed so far. The stages below read and extend it.
struct Search {
    Search(const Target& target, const SampleGrid& grid, int32_t last, const Options& options, Learnt& learnt,
           size_t from)
        : target(target),
          f(target.f),
          curve(target.curve ? target.curve : target.f),
          options(options),
          ascending(grid.max >= grid.min),
          last(last),
          learnt(learnt),
          from(from) {}

    const Target& target;
    const Function& f;
    const Function& curve;  // whose continuity decides whether a sign change of f is a point
    const Options& options;
    bool ascending;  // whether the running variable grows along the samples
    int32_t last;    // the last sample
    Learnt& learnt;  // shared with the other searches of the same chain
    size_t from;     // the place of f in the chain of derivatives

    // The samples: their places, f there (from Target::sampled: the values, signs and places
    // without a value; their bounds are not read) and the sign of f, 0 where it is zero.
    std::vector<double> t;
    std::vector<Value> v;
    std::vector<int> s;
    std::vector<Resolved> resolved;
    std::vector<Resolved> placeableAt;  // whether a zero sample can hold a point (see vague)
    // Whether each segment was searched whole with its splits (see searchBetween), and then whether
    // the curve turns slowly across it: such a segment holds no zero the search did not place.
    enum class Split : char { No, Whole, Calm, NotCalm };
    std::vector<Split> split;
    bool broken = false;    // whether a bisection met no value or no continuous curve (keepBisected)
    bool blurSeen = false;  // whether a sample was found where the doubles cannot place a point

    // Stretches searched between two places of one segment, each with its ends' signs and, once
    // read, how many times the curve turns across it (see turnsAcross).
    struct Stretch {
        int32_t segment;
        double a;
        int sa;
        double b;
        int sb;
        double turns = 0.0;
    };
    // The stretches where the curve turns many times (see turnCuts), and those inside segments that
    // the signs at their ends decided without splits (where the samples showed no room for hidden
    // zeros): where the curve turns many times between samples, those signs cannot tell. (The
    // segments passed over whole are not kept: the samples tell them again.)
    std::vector<Stretch> turning, unsplit;
    // Whether the stretches are being searched again, cut where the curve turns (see turnCuts).
    bool cutting = false;
    // How deep the searches of the sides of a pole, or of the parts of a piece its slope could not
    // split, lie inside one another (see kNestedSides).
    int nested = 0;
    // Whether the stretch being split turns slowly enough for the derivatives' looks over few
    // segments (see withLooks): where it turns many times, the cuts at its own scale part it, and
    // where its turns cannot be read the looks would fall anywhere among them.
    bool looking = false;
    // Whether the signs of f's formula let a pole lie anywhere over the range (see mayHoldPole),
    // read on the first ask; and over a stretch by the running variable's signs there (below 0,
    // holding 0, above 0), each read on its first ask.
    mutable std::optional<bool> polesInRange;
    mutable std::array<std::optional<bool>, 8> polesBySigns;

    std::vector<Found> found;
    std::vector<Found> exactFound;                     // the points of the stretches of noise
    std::vector<std::pair<double, double>> stretches;  // their extents, low to high
    std::vector<double> signedInFifty;  // the samples of those below the normal doubles where f is
                                        // not 0 in 50 digits, low to high
    std::set<int32_t> zeroAt;                          // the zero samples placed
    // The segment that holds 0 (-1: none) and the samples from and to which f has no value or is
    // zero within rounding all the way to it (see reachesZero), once asked.
    // (No default member initializers: clang does not take a nested struct with them as
    // default-constructible inside its enclosing class, so emplace() would not build.)
    struct AroundZero {
        int32_t segment, from, to;
    };
    std::optional<AroundZero> aroundZero;
    // Whether f comes to 0 at 0 from below and from above (limitZero), once asked.
    std::optional<bool> zeroLimit[2];
};

// ==== Checks ====

// The sign of f at the sample k: 0 where it is zero within rounding and the curve is continuous
// there (an exact 0 always is); a jump or a pole whose rounding holds 0 keeps its sign.
int sampleSign(const Search& s, int32_t k) {
    const Estimate& e = *s.v[k];
    const int sign = signOf(e);
    if (sign != 0 || e.value == 0.0 || continuousAt(s.curve, s.t[k], 0.0)) return sign;
    return e.value < 0.0 ? -1 : 1;
}

// Reads the samples of f.
void sample(Search& s, const SampleGrid& grid) {
    const size_t count = static_cast<size_t>(s.last) + 1;
    s.t.resize(count);
    s.v.resize(count);
    s.s.resize(count);
    s.resolved.assign(count, Resolved::NotAsked);
    s.placeableAt.assign(count, Resolved::NotAsked);
    s.split.assign(count, Search::Split::No);
    const Function& sampled = s.target.sampled ? s.target.sampled : s.f;
    for (int32_t k = 0; k <= s.last; ++k) {
        s.t[k] = grid.at(k);
        s.v[k] = sampled(s.t[k], 0.0);
        s.s[k] = s.v[k] ? sampleSign(s, k) : 0;
    }
}

// Whether f is zero (or has no value) at every sample and midway between neighbouring samples, with
// values at two of these places at least: the slope or bending of a constant or a straight line,
// which has no extremum and no inflection. The samples alone do not tell, since a slope may be zero
// at the one sample where it has a value (sqr(1-x^2) at 2 steps: its slope is 0 at 0 and has none
// at -1 and 1); and a value at one place alone tells nothing (the bending of x^3-x on
// -1E+30..1E+30 has one at the sample 0 only: its other values lie between the samples).
bool slopeOfAConstant(const Search& s) {
    const auto zero = [](const Value& v) { return !v || v->value == 0.0; };
    if (!std::all_of(s.v.begin(), s.v.end(), zero)) return false;
    auto values = std::count_if(s.v.begin(), s.v.end(), [](const Value& v) { return v.has_value(); });
    for (int32_t i = 0; i < s.last; ++i) {
        const Value v = s.f(s.t[i] + (s.t[i + 1] - s.t[i]) / 2.0, 0.0);
        if (!zero(v)) return false;
        values += v.has_value() ? 1 : 0;
    }
    return values >= 2;
}

// The sign of f in 50 digits at t: 0 where it is 0 to the precision of 50 digits (relative to
// the size of its terms, which the rounding bound of double tells).
// Whether double computes the value as exactly 0, with no rounding on the way (x-x, y*exp(-x) where
// y is 0): it is 0 in 50 digits as well, and need not be asked there.
bool exactlyZeroInDouble(const Value& v) {
    return v && v->value == 0.0 && v->bound == 0.0;
}

int exactSign(const Search& s, double t) {
    const Value d = s.f(t, 0.0);
    if (!d || exactlyZeroInDouble(d)) return 0;
    const std::optional<precise_formula::Fifty> e = s.target.exact ? s.target.exact(t) : s.target.exactOnDouble(t);
    if (!e) return 0;
    if (exactlyZero(*e, *d)) return 0;
    return *e < 0 ? -1 : 1;
}

// Whether double reads a value below the normal doubles (or as 0).
bool belowNormalDouble(const Value& v) {
    return v && std::fabs(v->value) < std::numeric_limits<double>::min();
}

// Whether double reads f at t below the normal doubles (or as 0) where the 50 digits at a double
// can tell what it hides (Target::exactOnDouble): its rounding noise there is that of the doubles'
// range, not the curve's.
bool belowNormalNoise(const Search& s, double t) {
    return s.target.exactOnDouble && belowNormalDouble(s.f(t, 0.0));
}

// |g| at x in 50 digits, where `exact` gives them.
std::optional<precise_formula::Fifty> sizeInFifty(const Exact& exact, double x) {
    const std::optional<precise_formula::Fifty> e = exact(x);
    if (!e) return std::nullopt;
    return precise_formula::Fifty(abs(*e));
}

// Double's rounding of a result: half its last place, as a share of it.
constexpr double kDoubleRounding = 0x1p-53;

// Whether the 50 digits at a double (Target::exactOnDouble) find f zero within the uncertainty u of
// its place t, as double finds it where its input carries that uncertainty: |f| moves by more than
// its size at t within u of it (at least fourfold where f touches 0 within u, as a square does;
// hardly at all where it turns short of 0).
bool zeroWithinPlacementInFifty(const Search& s, double t, double u) {
    if (!s.target.exactOnDouble) return false;
    const auto size = [&](double x) { return sizeInFifty(s.target.exactOnDouble, x); };
    const auto here = size(t), below = size(t - u), above = size(t + u);
    return here && below && above && 2 * *here <= std::max(*below, *above);
}

// Whether a touch that double places at t (between lo and hi) is one in 50 digits, where they
// can be had: |f| is 0 there or less than at both ends (double's least |f| in rounding noise
// may lie where f keeps falling, as x^7 does beside 0). Below the normal doubles, where double may
// keep a part from underflow for its sign alone, its |f| does not tell where f is least, nor its
// rounding where f is 0 (-3*exp(-x)*cos(x)^2 near 762.8, 0.97 from its touch of 0, read as the least
// double all around): the 50 digits at a double tell there (Target::exactOnDouble), |f| within a
// rounding of double of the larger |f| at the ends (where double does not read 0 itself), as
// double would read it without underflow.
bool touchInFifty(const Search& s, double t, double lo, double hi) {
    const Value inDouble = s.f(t, 0.0);
    const Exact& exact = s.target.exact ? s.target.exact : s.target.exactOnDouble;
    if (!exact || (!s.target.exact && !belowNormalDouble(inDouble))) return true;
    const auto size = [&](double x) { return sizeInFifty(exact, x); };
    const auto here = size(t), left = size(lo), right = size(hi);
    if (!here || !left || !right) return true;
    if (*here == 0) return true;
    if (!s.target.exact && inDouble->value != 0.0 && *here > kDoubleRounding * std::max(*left, *right))
        return false;
    return *here < *left && *here < *right;
}

// A smooth curve's move to a neighbouring double departs from its slope's by a share f''/2f' of a
// double: a slope that carries it more than this many times as far is the doubles' own.
constexpr double kAliasedOver = 2.0;

// Whether the doubles around t lie farther apart than the curve's own scale: the slope of f
// carries it across one double more than twice as far as f moves to either neighbouring double.
// sin(x) near 1E+34, where one double spans 1E+18 radians, moves to its neighbours by at most 2
// while its slope carries it 1E+18: its sign changes and least |f| there are the doubles', not the
// curve's. No point can be placed there. f has the value `here` at t.
bool aliased(const Search& s, double t, const Value& here) {
    if (s.target.slopes.empty()) return false;
    const Value slope = s.target.slopes[0](t, 0.0);
    if (!here || !slope) return false;
    const double carried = std::fabs(slope->value) * placementOf(t);
    // A neighbour without a value (an edge of the domain) tells nothing; a move below the
    // smallest normal double is the underflow of the values beside 0, not the curve's. A move to
    // the first neighbour that already outweighs the slope's decides: the other can only add to it.
    std::optional<double> moved;
    const auto outweighs = [&] { return carried > kAliasedOver * std::max(*moved, std::numeric_limits<double>::min()); };
    for (const double towards : {-HUGE_VAL, HUGE_VAL}) {
        const Value there = s.f(std::nextafter(t, towards), 0.0);
        if (!there) continue;
        const double move = std::fabs(there->value - here->value) + there->bound + here->bound;
        moved = std::max(moved.value_or(0.0), move);
        if (!outweighs()) return false;
    }
    return moved && outweighs();
}

// Doubles looked at on each side of a sample for whether they resolve the curve.
constexpr int kResolveLooks = 4;
// A change of f to a neighbouring double by half its own size or more blurs it (a smooth curve
// changes by a tiny share): twice the change reaches the size.
constexpr double kBlurred = 2.0;

// Whether the doubles at t lie farther apart than the curve's own scale, f having there the value
// `here`, no zero within rounding: it becomes one once its argument may move by one double (sin(x)
// near 1E+38, where neighbouring doubles lie 1E+22 apart). No point can be placed there.
bool blurred(const Search& s, double t, const Estimate& here) {
    // Zero within rounding once the argument moves by one double; else the largest change of f to
    // the nearest doubles on either side against its own size: where the curve is smooth at that
    // scale it is a tiny share of it.
    bool blurred = zeroWithinRounding(s.f, t, placementOf(t));
    const double size = std::fabs(here.value);
    // Where f with its argument uncertain by the doubles looked at (kResolveLooks of them on either
    // side, each at most twice the step at t) keeps its value within a share of its size, none of
    // them moves it that far: its bound holds the change of f there, and the rounding of each of
    // their values besides (no larger than that bound, which holds the rounding at t).
    if (!blurred) {
        const Value across = s.f(t, 2.0 * kResolveLooks * placementOf(t));
        if (across && 2.0 * kBlurred * across->bound < size) {
            if (s.target.slopes.empty()) return false;
            const Value slope = s.target.slopes[0](t, 0.0);
            return slope && std::fabs(slope->value) * placementOf(t) >= size;
        }
    }
    for (const double towards : {-HUGE_VAL, HUGE_VAL}) {
        double side = t;
        for (int j = 0; j < kResolveLooks && !blurred; ++j) {
            side = std::nextafter(side, towards);
            const Value there = s.f(side, 0.0);
            blurred = there && kBlurred * std::fabs(there->value - here.value) >= size;
        }
    }
    // Or the slope of f carries it across its own size within one double (the values along the
    // doubles alias into a slow wave that the changes above do not show).
    if (!blurred && !s.target.slopes.empty()) {
        const Value slope = s.target.slopes[0](t, 0.0);
        blurred = slope && std::fabs(slope->value) * placementOf(t) >= size;
    }
    return blurred;
}

// Whether the doubles at sample k lie farther apart than the curve's own scale (see blurred), asked
// once per sample.
bool unresolvable(Search& s, int32_t k) {
    if (s.resolved[k] != Resolved::NotAsked) return s.resolved[k] == Resolved::No;
    const Value& here = s.v[k];
    const bool no = here && !precise_formula::withinRounding(*here) && blurred(s, s.t[k], *here);
    s.resolved[k] = no ? Resolved::No : Resolved::Yes;
    s.blurSeen = s.blurSeen || no;
    return no;
}

bool resolves(const Search& s, const Function& bendingOf, double t, double h);
bool resolvesBySlope(const Search& s, double t, double h);
const Function& sizeOf(const Search& s, size_t k);
constexpr double kResolvedAway = 16.0;

// Whether the curve c is blurred at t as f is in `blurred`: its value moves by half its own size or
// more to one of the nearest doubles on either side (csec(x-10) at 1E+29, where one double spans
// 1E+13 radians). Where one of two curves is, their difference is the doubles' own there, and no
// intersection can be placed; where they coincide (cos(x-2*pi) and cos(x)), neither is.
bool curveBlurred(const Function& c, double t) {
    const Value here = c(t, 0.0);
    if (!here || here->value == 0.0 || !std::isfinite(here->value)) return false;
    for (const double towards : {-HUGE_VAL, HUGE_VAL}) {
        double side = t;
        for (int j = 0; j < kResolveLooks; ++j) {
            side = std::nextafter(side, towards);
            const Value there = c(side, 0.0);
            if (there && kBlurred * std::fabs(there->value - here->value) >= std::fabs(here->value)) return true;
        }
    }
    return false;
}

// Doubles this many times finer than those at a sample must still fail to resolve the curve there
// for the sample to give no point: where they fail narrowly (sin((x+x)+x) near 6E+14, its doubles
// a sixteenth of a period apart, where the slope is small), a point beside the sample may be placed.
constexpr double kFinerDoubles = 64.0;

// Whether a point can be placed at the sample t (see placeable), even with doubles kFinerDoubles
// times finer. Where the bending of f is not among the derivatives that split the segments (the
// search of inflections has the slope of f alone), by the slope's change to the neighbouring doubles
// in its stead (see resolvesBySlope). Where one of the curves of an intersection is blurred at t,
// none (see curveBlurred).
bool placeableAtSample(const Search& s, double t) {
    if (std::any_of(s.target.edgesOf.begin(), s.target.edgesOf.end(),
                    [&](const Function& c) { return curveBlurred(c, t); }))
        return false;
    if (s.target.slopes.empty()) return true;
    const double step = placementOf(t), h = step / kFinerDoubles, away = kResolvedAway * step;
    const auto resolvedAt = [&](double x) {
        return s.target.slopes.size() >= 2 ? resolves(s, sizeOf(s, 1), x, h) : resolvesBySlope(s, x, h);
    };
    return resolvedAt(t) || (resolvedAt(t - away) && resolvedAt(t + away));
}

// Whether a and b lie on the same side of 0, neither 0: the doubles between them are no finer than
// at the one nearer 0.
bool sameSide(double a, double b) {
    return (a < 0.0 && b < 0.0) || (a > 0.0 && b > 0.0);
}

// Whether the sample k gives no point to a closer look: the doubles there blur the curve
// (unresolvable), or f is zero within rounding there (not exactly 0) and no point can be placed at
// the sample (see placeableAtSample). sin(x+1) at 2E+26 is zero within the rounding of x+1 and one double
// there spans 3E+10 radians: the look at such samples (the stretch of noise around each, its sides,
// its least |f|) is long and places nothing. A look spans neighbouring samples, and the doubles
// between them are finest at the one nearer 0: it is passed over only where every sample it spans
// is vague and all lie on one side of 0 (the segment of sin(x+1) on -100..1E+20 from -100 to 1E+16
// holds roots the doubles place, at 7.151848E+11 and beyond). Asked once per sample.
bool vague(Search& s, int32_t k) {
    if (unresolvable(s, k)) return true;
    if (s.placeableAt[k] == Resolved::NotAsked) {
        const Value& here = s.v[k];
        // The sign a sample keeps where f looks discontinuous (see sampleSign) plays no part: where
        // the doubles blur the curve every sample looks so (the slope of sin(x+1) at -1E+26).
        const bool no = here && here->value != 0.0 && precise_formula::withinRounding(*here) &&
                        !placeableAtSample(s, s.t[k]);
        s.placeableAt[k] = no ? Resolved::No : Resolved::Yes;
        s.blurSeen = s.blurSeen || no;
    }
    return s.placeableAt[k] == Resolved::No;
}

// The derivative k of f (Target::slopes, 0 the slope) read for its size (Target::slopeSizes).
const Function& sizeOf(const Search& s, size_t k) {
    const std::vector<Function>& sizes = s.target.slopeSizes;
    return k < sizes.size() && sizes[k] ? sizes[k] : s.target.slopes[k];
}

// Whether the doubles at t resolve f there, a point there lying within h of t (one double, or a
// float step at a range end): its slope at t must outweigh the change of the slope across h on
// either side, which the bending bounds (read at t and at t -+ h): |f'(t)| > h max |f''|. Then f'
// keeps its sign from t - h to t + h, f is monotone there and departs from its line through t by
// less than the line moves: a sign change there is the curve's one zero. Where the bending wins,
// the curve may turn between neighbouring doubles. The evaluator's rounding of f plays no part: it
// may be wide where the doubles resolve the curve (sin((x+x)+x) near 3E+14, 67 doubles a period).
// A stationary place (f' = 0) and one whose slope or bending is unknown (ABS) are left as they are.
// The bending is f'' (`bendingOf`, read for its size). Only sizes are compared: the slope is read
// for its size as well (see sizeOf).
bool resolves(const Search& s, const Function& bendingOf, double t, double h) {
    const Value slope = sizeOf(s, 0)(t, 0.0);
    if (!slope || !std::isfinite(slope->value) || slope->value == 0.0) return true;
    double bending = 0.0;
    bool known = false;
    // Where h is a share of one double (see placeableAtSample), t -+ h round to t itself: the
    // bending at a place is read once.
    const double sides[] = {t - h, t, t + h};
    for (size_t j = 0; j < 3; ++j) {
        const double at = sides[j];
        const auto same = [&](double earlier) { return std::bit_cast<uint64_t>(earlier) == std::bit_cast<uint64_t>(at); };
        if (std::any_of(sides, sides + j, same)) continue;
        const Value b = bendingOf(at, 0.0);
        if (!b || !std::isfinite(b->value)) continue;
        bending = std::max(bending, std::fabs(b->value));
        known = true;
    }
    return !known || h * bending < std::fabs(slope->value);
}

// A slope that carries f across one double this many times as far as f moves to either neighbouring
// double is the doubles' own (a smooth curve moves there by its slope within a share of a double).
constexpr double kCarriedOver = 4.0;

// Whether the doubles at t resolve f there as `resolves` asks, where the bending of f is not to be
// had: the slope of f carries it across h (a share of one double, see kFinerDoubles) no more than
// kCarriedOver times as far as f moves to either neighbouring double. Where the doubles resolve the curve its move there departs
// from the slope's by less than the slope's own; sin(x+1) at 2E+22, one double spanning 4E+6
// radians, moves by at most 2 where its slope carries it millions.
bool resolvesBySlope(const Search& s, double t, double h) {
    const Value slope = sizeOf(s, 0)(t, 0.0);
    if (!slope || !std::isfinite(slope->value) || slope->value == 0.0) return true;
    const Value here = s.f(t, 0.0);
    if (!here) return true;
    // The move to the first neighbour may already outweigh the slope's: the other can only add to it.
    const double carried = std::fabs(slope->value) * h;
    double moved = 0.0;
    for (const double at : {std::nextafter(t, -HUGE_VAL), std::nextafter(t, HUGE_VAL)}) {
        const Value there = s.f(at, 0.0);
        if (!there) return true;
        moved = std::max(moved, std::fabs(there->value - here->value));
        if (carried <= kCarriedOver * moved) return true;
    }
    return false;
}

// Doubles away from a point at which the doubles are asked again whether they resolve the curve: a
// multiple zero flattens the slope within a few doubles of itself only (kResolvedAway, above).

// Whether the slope and the bending have values at t itself (the bending beside t alone, where t
// has none, may be another turn's: the doubles beside exp(tan(x)) near 1E+19 read tan anywhere).
bool derivativesAt(const Search& s, const Function& bendingOf, double t) {
    for (const Function* g : {&s.target.slopes[0], &bendingOf}) {
        const Value v = (*g)(t, 0.0);
        if (!v || !std::isfinite(v->value)) return false;
    }
    return true;
}

// Whether f's own values at the doubles beside t leave it a place the doubles resolve, where its
// slope or bending has no value there to tell (beyond the float range: exp(tan(x+pi)) near 1.6E+29,
// read there as 3E+32 within a rounding of 1E+65, its slope 2E+36 and its bending past 1E+40, where
// one double spans 1E+13 radians). Near a zero a resolved curve either passes through it across t
// (one neighbour nearer 0, the other farther) or turns towards 0 at t (a touch, or a cusp such as
// |x+1|^0.06 at -1, both neighbours farther from 0): it never leaps away from 0 at t alone. Where f
// at t lies more than kBlurred times as far from 0 as at both neighbouring doubles, the doubles read
// it anywhere there. A neighbour without a value (t at an edge of the domain) tells nothing.
bool resolvedByNeighbours(const Function& f, double t) {
    const Value here = f(t, 0.0), below = f(std::nextafter(t, -HUGE_VAL), 0.0),
                above = f(std::nextafter(t, HUGE_VAL), 0.0);
    if (!here || !below || !above) return true;
    return std::fabs(here->value) <= kBlurred * std::max(std::fabs(below->value), std::fabs(above->value));
}

// Doubles away from t at which the slope is read for slopeSteadyAcross, on either side.
constexpr double kSteadyLooks[] = {1.0, 16.0, 256.0};

// Whether the slope of f stays within half its size at t over the doubles beside it, up to 256 of
// them away, as `resolves` asks of the bending where that has no value at t: its text, divided by a
// high power of a divisor, has none there by the evaluator's smallest divisor (the fourth derivative
// of sin(5*x)/((x-0.955)*(x-0.72)) within 0.46 of a pole, where its inflection 0.3110312 lies), while
// the slope has one. Where the doubles read the curve anywhere (exp(tan(x+pi)) near 1E+29) its slope
// leaps from one double to the next.
bool slopeSteadyAcross(const Search& s, double t) {
    const Function& slope = s.target.slopes[0];
    const Value here = slope(t, 0.0);
    if (!here || !std::isfinite(here->value) || here->value == 0.0) return false;
    const double step = placementOf(t);
    for (const double away : kSteadyLooks)
        for (const double side : {-1.0, 1.0}) {
            const Value there = slope(t + side * away * step, 0.0);
            if (!there || !(std::fabs(there->value - here->value) < 0.5 * std::fabs(here->value)))
                return false;
        }
    return true;
}

// Whether a point can be placed at t, within h of it: the doubles resolve f at t, or at
// kResolvedAway steps h on both sides of it. Where the curve turns between neighbouring doubles
// (sin(x) near 1E+30, where one double spans 1.4E+14 radians; a curve of period 2 pi near 3E+18, its
// doubles 512 apart) they resolve it nowhere, and its sign changes along the doubles are their
// aliasing: no point can be placed. Beside a multiple zero (cos(u)^4 at pi/2) the slope is flat at
// the zero alone: the doubles a few steps away resolve the curve. Where the slope or the bending has
// no value at t, f's values at the neighbouring doubles must allow a point as well (see
// resolvedByNeighbours). A range end stands for a point
// within one float step of it: the curve must be resolved at that step (a curve of period 8 pi at
// 8E+14, whose float step holds millions of turns, has no stationary end there).
bool placeable(const Search& s, double t, double h) {
    if (s.target.slopes.empty()) return true;
    const Function& bending = s.target.slopes.size() >= 2 ? s.target.slopes[1] : s.target.bending;
    if (!bending) return true;
    if (!derivativesAt(s, bending, t) && !resolvedByNeighbours(s.f, t) && !slopeSteadyAcross(s, t))
        return false;
    const Function& bendingSize = s.target.slopes.size() >= 2 ? sizeOf(s, 1) : bending;
    if (resolves(s, bendingSize, t, h)) return true;
    const double away = kResolvedAway * h;
    return resolves(s, bendingSize, t - away, h) && resolves(s, bendingSize, t + away, h);
}

// Whether f in 50 digits (`exact`) is 0 at the double t and at neither neighbouring double that
// has a value there: a zero that lies on t itself. Where the 50 digits underflow to 0 along a
// stretch ((1E+14)^(-1E+14)), the neighbours are 0 too, and there is none. Asked only where double
// reads f there (`here`) as 0 itself: where its rounding bound is vast (exp(tan(x)) near 1E+19), a
// 50-digit value within a share of that bound is no 0.
bool aloneOnDouble(const Exact& exact, double t, const Estimate& here) {
    if (here.value != 0.0) return false;
    const std::optional<precise_formula::Fifty> e = exact(t);
    if (!e || !exactlyZero(*e, here)) return false;
    for (const double towards : {-HUGE_VAL, HUGE_VAL}) {
        const std::optional<precise_formula::Fifty> beside = exact(std::nextafter(t, towards));
        if (beside && *beside == 0) return false;
    }
    return true;
}

// Whether f is 0 in 50 digits at the double t itself (where they can be had): a zero that lies on a
// double, whatever the doubles beside it resolve (x^1E+30 - x at 1, which leaps from 0 to beyond
// every double within one double of 1). The root search, which has f in 50 digits for this alone
// (Target::exactOnDouble), asks that it lie on t alone.
bool zeroInFiftyAt(const Search& s, double t, const Value& here) {
    if (!here) return false;
    if (!s.target.exact) {
        // Exactly 0 in double at t and at both neighbouring doubles: 0 in 50 digits at all three, so
        // the zero is not t's alone.
        if (exactlyZeroInDouble(here) && exactlyZeroInDouble(s.f(std::nextafter(t, -HUGE_VAL), 0.0)) &&
            exactlyZeroInDouble(s.f(std::nextafter(t, HUGE_VAL), 0.0)))
            return false;
        return s.target.exactOnDouble && aloneOnDouble(s.target.exactOnDouble, t, *here);
    }
    const std::optional<precise_formula::Fifty> e = s.target.exact(t);
    return e && exactlyZero(*e, *here);
}

// Whether f is known to be 0 nowhere across a zero placed at t (found at `at`, uncertain by
// `error`), however double reads it there: exp(tan(x)) is above 0 wherever it has a value, however
// wide the rounding of tan's vast argument; u^(100-u) for u > 0 underflows in 50 digits too; csech(x)
// and csec(x) are never 0, the evaluator's 0 of csech beyond its limit and the sign changes of both
// across their poles aside. One pass over the formula's signs: less than the evaluation of f.
bool zeroFreeAcross(const Search& s, double t, double at, double error) {
    return s.target.zeroFree && s.target.zeroFree(std::min(t, at) - error, std::max(t, at) + error);
}

double edgeBetween(const Function& g, double a, double& b);

// ==== Limits at the edges of the domain ====

// Whether the samples from segment i towards `dir` (+1 up the samples, -1 down) reach the segment
// that holds 0 over samples where f has no value or is zero within rounding: a zero that double reads
// beside such places may be f's limit at 0, an edge of its domain, anywhere in there. The run of
// such samples around 0 is found once for the search.
bool reachesZero(Search& s, int32_t i, int dir) {
    if (!s.aroundZero) {
        Search::AroundZero& a = s.aroundZero.emplace(Search::AroundZero{-1, 0, 0});
        const auto holds = [&](int32_t j) { return std::min(s.t[j], s.t[j + 1]) <= 0.0 && 0.0 <= std::max(s.t[j], s.t[j + 1]); };
        int32_t z = 0;
        while (z < s.last && !holds(z)) ++z;
        if (z == s.last) return false;
        const auto unclear = [&](int32_t k) { return !s.v[k] || s.s[k] == 0; };
        a.segment = z;
        a.from = z + 1;
        while (a.from > 0 && unclear(a.from - 1)) --a.from;
        a.to = z;
        while (a.to < s.last && unclear(a.to + 1)) ++a.to;
    }
    const Search::AroundZero& a = *s.aroundZero;
    if (a.segment < 0) return false;
    if (dir > 0) return i <= a.segment && i + 1 >= a.from;
    return i >= a.segment && i <= a.to;
}

// The segment that holds the place p, looked for from segment i towards `dir`.
int32_t segmentOf(const Search& s, int32_t i, double p, int dir) {
    const auto holds = [&](int32_t j) { return std::min(s.t[j], s.t[j + 1]) <= p && p <= std::max(s.t[j], s.t[j + 1]); };
    while (!holds(i) && i + dir >= 0 && i + dir < s.last) i += dir;
    return i;
}

// Where the signs of f's parts in mathematics keep f from 0 over lo..hi, the place beyond it where
// they let a limit 0 in over the stretch grown to there, from lo..hi's side: the edge of
// the domain where f has the limit 0 (atan(x^(-0.997)*x), which is x^0.003, at 0, while double reads
// it only down to 6.6E-310, below which x^(-0.997) overflows; sech(x^(-0.997)) there; exp(csech(x))
// at 0 from below). The sets tell the running variable's sign alone, so that the one such place is
// 0 itself, taken with lo..hi's side of it only (exp(1/x) from above keeps clear of 0 up to 0; its
// limit 0 below 0 is the other side's).
std::optional<double> limitPlace(const Search& s, double lo, double hi) {
    if (!(hi < 0.0 || lo > 0.0)) return std::nullopt;
    if (hi < 0.0 ? s.target.zeroFree(lo, 0.0) : s.target.zeroFree(0.0, hi)) return std::nullopt;
    return 0.0;
}

// The size from which on a value lies beyond the float range: no curve's own value.
const double kBeyondFloats = static_cast<double>(std::numeric_limits<float>::max());

// Whether a zero reaching to `edge` lies beside a pole of f towards `up` (the places growing, or
// falling): f has no value in double at the double beyond the edge, inside the range, but has one in
// mathematics there, beyond the float range. exp(tan(x)) just above pi/2 underflows to 0, and just
// below it is e^(1.6E+16); exp(1/x) beside 0 likewise. The place is a pole, however its other side
// falls to 0. Where f has no value there in mathematics ((csech(7/x))^0.5 below 0, atanh(y) for y
// beyond 1), the edge is the domain's.
bool besidePole(const Search& s, double edge, bool up) {
    if (!s.target.unbounded) return false;
    const double beyond = std::nextafter(edge, up ? HUGE_VAL : -HUGE_VAL);
    const double lo = std::min(s.t[0], s.t[s.last]), hi = std::max(s.t[0], s.t[s.last]);
    if (!(beyond >= lo && beyond <= hi) || s.f(beyond, 0.0)) return false;
    const std::optional<precise_formula::Fifty> there = s.target.unbounded(precise_formula::Fifty(beyond));
    return there && abs(*there) >= kBeyondFloats;
}

// Whether a zero over lo..hi lies beside a pole of f on either side.
bool besidePoles(const Search& s, double lo, double hi) {
    return besidePole(s, hi, true) || besidePole(s, lo, false);
}

// One step of a golden-section search in 50 digits: the bracket a..b, with its inner points
// x1 < x2 at the golden ratio `ratio` and their readings r1 and r2, narrows to the side of x1 where
// `towardsFirst` (else to that of x2) and reads its one new inner point with `read`.
template <class Reading, class Read>
void goldenStep(precise_formula::Fifty& a, precise_formula::Fifty& b, precise_formula::Fifty& x1,
                precise_formula::Fifty& x2, Reading& r1, Reading& r2, bool towardsFirst,
                const precise_formula::Fifty& ratio, Read&& read) {
    if (towardsFirst) {
        b = x2;
        x2 = x1;
        r2 = r1;
        x1 = b - ratio * (b - a);
        r1 = read(x1);
    } else {
        a = x1;
        x1 = x2;
        r1 = r2;
        x2 = a + ratio * (b - a);
        r2 = read(x2);
    }
}

// The places at which f is read in mathematics between the doubles on either side of a touch, and
// the golden sections that close in on the largest |f| among them: 60 steps narrow a bracket of an
// eighth of a double to 1E-13 of it, where any pole that falls to 0 on one side has left the float
// range on the other.
constexpr int kPoleLooks = 16;
constexpr int kPoleSteps = 60;

// How far f at a double beside t may stray from what f and its slope at t make of it, as a share of
// the step the slope takes there, for the curve to be smooth across the two: a pole between them
// throws one of them far off (to the other sign, or beyond the floats).
constexpr double kSmoothAcross = 0.5;

// Whether the doubles beside t resolve f: f at each is what f and its slope at t make of it, within
// the rounding of the three values and kSmoothAcross of the slope's step, each value known better
// than that step. No pole lies between them
// then, and the looks in 50 digits are left out (tan(x) over -5000000..5 reads millions of places
// where the doubles lie 1E-9 apart).
bool smoothAcrossDoubles(const Search& s, double t, double below, double above) {
    if (!s.f || s.target.slopes.empty() || !s.target.slopes[0]) return false;
    const Value here = s.f(t, 0.0), slope = s.target.slopes[0](t, 0.0);
    if (!here || !slope || !std::isfinite(here->value) || !std::isfinite(slope->value)) return false;
    for (const double x : {below, above}) {
        const Value there = s.f(x, 0.0);
        if (!there || !std::isfinite(there->value)) return false;
        const double step = slope->value * (x - t);
        // Values that double knows no better than the slope's step tell nothing of the curve there
        // (exp(tan(2*x)) near 1.2E+15, its argument's rounding a sixth of tan's period).
        if (!(here->bound <= std::fabs(step) && there->bound <= std::fabs(step))) return false;
        const double allowed =
            kSmoothAcross * std::fabs(step) + here->bound + there->bound + std::fabs(x - t) * slope->bound;
        if (!(std::fabs(there->value - (here->value + step)) <= allowed)) return false;
    }
    return true;
}

// Whether f grows beyond the float range, in mathematics, between the doubles beside t: the least
// |f| that the doubles find there is then the side of a pole that falls to 0, no touch (exp(tan(2*x))
// near 1.2E+15, where one double spans a sixth of tan's period, is 4E-11 at a double 0.02 from a
// pole of tan). The largest |f| among the looks is followed by golden sections towards the pole
// beside it.
bool poleBesideDouble(const Search& s, double t) {
    if (!s.target.unbounded) return false;
    const double below = std::nextafter(t, -HUGE_VAL), above = std::nextafter(t, HUGE_VAL);
    if (s.target.poles && !s.target.poles(below, above)) return false;
    if (smoothAcrossDoubles(s, t, below, above)) return false;
    using precise_formula::Fifty;
    const Fifty lo(below), hi(above);
    const Fifty step = (hi - lo) / kPoleLooks;
    const Fifty beyond(kBeyondFloats);
    // |f| at x; 0 where f has no value in mathematics there (no pole is found through it).
    const auto size = [&](const Fifty& x) -> Fifty {
        const std::optional<Fifty> v = s.target.unbounded(x);
        return v ? Fifty(abs(*v)) : Fifty(0);
    };
    int largest = 0;
    Fifty most(0);
    for (int j = 0; j <= kPoleLooks; ++j) {
        const Fifty v = size(lo + step * j);
        if (v >= beyond) return true;
        if (v > most) {
            most = v;
            largest = j;
        }
    }
    Fifty a = lo + step * std::max(largest - 1, 0), b = lo + step * std::min(largest + 1, kPoleLooks);
    const Fifty ratio("0.6180339887498948482045868343656381177203");
    Fifty x1 = b - ratio * (b - a), x2 = a + ratio * (b - a);
    Fifty s1 = size(x1), s2 = size(x2);
    for (int k = 0; k < kPoleSteps; ++k) {
        if (s1 >= beyond || s2 >= beyond) return true;
        goldenStep(a, b, x1, x2, s1, s2, s1 >= s2, ratio, size);
    }
    return s1 >= beyond || s2 >= beyond;
}

// The distances from a limit's place at which f is read in mathematics, as powers of ten: from
// 1E-30 to 1E-30000000, within the range of 50 digits' exponents.
constexpr int kLimitLooks[] = {30, 300, 3000, 30000, 300000, 3000000, 30000000};
// A value below this is 0 for a limit: x^0.003 is 1E-90000 at the last look.
const precise_formula::Fifty kLimitZero("1e-40");

// Whether f comes to 0 at p from the side `side` (+1 above, -1 below) as mathematics has it, read at
// distances from p that no double reaches (x^0.003, which double reads as atan(x^(-0.997)*x) down
// to 6.6E-310 only, is 1E-90000 at 1E-30000000): f has a value at each look and comes below
// kLimitZero at the last. x/x, 1 beside 0 and no value at 0, comes to no 0; x/int(x*x), without a
// value beside 0, neither.
bool limitZero(Search& s, double p, int side) {
    if (!s.target.unbounded) return false;
    // Asked of every zero beside the run of samples around 0: read once.
    std::optional<bool>& known = s.zeroLimit[side > 0];
    if (p == 0.0 && known) return *known;
    static const std::vector<precise_formula::Fifty> distances = [] {
        std::vector<precise_formula::Fifty> d;
        for (const int k : kLimitLooks) d.push_back(pow(precise_formula::Fifty(10), -k));
        return d;
    }();
    bool comes = true;
    // The last look first: most limits that are no 0 show it there.
    for (size_t j = distances.size(); j-- > 0 && comes;) {
        const std::optional<precise_formula::Fifty> v = s.target.unbounded(precise_formula::Fifty(p) + side * distances[j]);
        comes = v && (j + 1 < distances.size() || abs(*v) < kLimitZero);
    }
    if (p == 0.0) known = comes;
    return comes;
}

// Whether f, where it has values in mathematics beyond the limit's place p towards `up` (the places
// growing, or falling) inside the range, comes to 0 there too: a limit 0 from one side only is a jump
// or a pole where the other side has values (actan(0.001/x) is pi below 0, exp(1/x) grows without
// bound above it), and an edge of the domain where it has none ((csech(7/x))^0.5 below 0) or where
// the range ends there.
bool limitFromBeyond(Search& s, double p, bool up) {
    const double beyond = std::nextafter(p, up ? HUGE_VAL : -HUGE_VAL);
    const double lo = std::min(s.t[0], s.t[s.last]), hi = std::max(s.t[0], s.t[s.last]);
    if (!(beyond >= lo && beyond <= hi)) return true;
    const int side = up ? 1 : -1;
    const precise_formula::Fifty first = precise_formula::Fifty(p) + side * pow(precise_formula::Fifty(10), -kLimitLooks[0]);
    return !s.target.unbounded(first) || limitZero(s, p, side);
}

// Keeps a point placed at t, its argument uncertain by `error` (one double unless told). None where
// the doubles cannot place it (an end of the range stands for the zero within one float step of it,
// but the doubles there must resolve the curve as anywhere else), unless it lies on a double. The
// doubles are asked at `found` where the point was found before it was placed at t (the middle of
// a stretch of rounding noise around it), at t itself where not told. A root is none where f is 0
// nowhere across it, unless f comes to 0 as a limit at an edge of its domain next to it (over the
// samples beside it where f has no value or is zero within rounding), where it is placed; and none
// beside a pole or a jump.
// `limitOnly`: a place where f is not zero within rounding, kept only as such a limit.
// `touch`: where a touch was found (its least |f| on the doubles); none beside a pole between the
// doubles there (see poleBesideDouble), asked last, of a point that is kept otherwise.
void keep(Search& s, double t, int32_t segment, int left, int right, double error = 0.0, bool end = false,
          std::optional<double> found = std::nullopt, bool limitOnly = false,
          std::optional<double> touch = std::nullopt) {
    const double at = found.value_or(t);
    const double reach = std::max(error, placementOf(t));
    const double lo = std::min(t, at) - reach, hi = std::max(t, at) + reach;
    std::optional<double> limit;
    int towards = 0;
    const bool zeroFree = zeroFreeAcross(s, t, at, reach);
    if (limitOnly && !zeroFree) return;
    if (zeroFree) {
        // Towards 0 over the samples: up where 0 lies above the stretch and the samples grow.
        towards = (hi < 0.0) == s.ascending ? 1 : -1;
        if (reachesZero(s, segment, towards)) limit = limitPlace(s, lo, hi);
        if (!limit) return;
    }
    const Value e = s.f(t, 0.0);
    const Value there = found ? s.f(at, 0.0) : e;
    if (!end && aliased(s, at, there) && !zeroInFiftyAt(s, at, there)) return;
    if (!placeable(s, at, end ? std::max(error, placementOf(at)) : placementOf(at)) && !zeroInFiftyAt(s, at, there))
        return;
    if (limit) {
        // The limit's side is the zero's own: towards dir from the zero, the zero lies on the other.
        const bool up = (towards > 0) == s.ascending;
        if (!limitZero(s, *limit, up ? -1 : 1) || !limitFromBeyond(s, *limit, up)) return;
        const int32_t i = segmentOf(s, segment, *limit, towards);
        const bool rangeEnd = *limit == s.t[0] || *limit == s.t[s.last];
        s.found.push_back({*limit, i, left, right, std::numeric_limits<double>::infinity(), placementOf(*limit),
                           rangeEnd});
        return;
    }
    // A place where f is 0 itself is a root, however steeply f leaves it (x^1E+30-1 at 1, beyond
    // which it overflows within one double); one where double keeps f from underflow beside a pole
    // is that pole's side.
    if (s.target.zeroFree && !(e && e->value == 0.0) && besidePoles(s, lo, hi)) return;
    if (touch && poleBesideDouble(s, *touch)) return;
    const double residual = e ? std::fabs(e->value) : std::numeric_limits<double>::infinity();
    s.found.push_back({t + 0.0, segment, left, right, residual, std::max(error, placementOf(t)), end});
}

// ==== Placement ====

// What a caller already knows of f around a place to be centred: that f is zero within rounding
// at the place itself, and that it is not at the ends of the bracket (places a bisection met with
// a clear sign).
struct Known {
    bool zeroAtPlace = false;
    bool signAtLo = false;
    bool signAtHi = false;
    // The ends may lie far from the stretch (a false position keeps one end where it was): its
    // edges are looked for outwards from the place first.
    bool farEnds = false;
};

// Where the caller carries half the stretch's width as the placed zero's uncertainty, the stretch's
// edges are placed to this share 2^-kEdgeShare of its width, not to neighbouring doubles: the middle
// then moves by at most that share of the width, a millionth of the uncertainty the zero carries
// (sin(100*x)*exp(-x^2) near -100, whose extrema lie in stretches of 2^35 doubles, needs 15 fewer
// halvings at each edge). A stretch of fewer than 2^kEdgeShare doubles has its edges at neighbours.
constexpr int kEdgeShare = 20;

// Where f is zero within rounding over a stretch around t (a multiple zero, or a simple one whose
// values there are rounding noise), the middle of that stretch, looked for between lo and hi: the
// zero lies there, whatever sign the noise gives each point of the stretch. `halfWidth`, where
// given, receives half the stretch's width: how far the zero may lie from the middle (0 where there
// is no stretch); the caller that keeps it as the zero's uncertainty asks for `coarseEdges` (see
// kEdgeShare). Where the place prints as it is (`printedPlace`) and the stretch is the noise of
// values below the normal doubles (f and its rounding at t both there, the rounding not 0: the far
// tails of exp(-x^2), whose values are kept from underflow), the edges of a stretch of
// 2^kEdgeShare doubles or more stop as soon as every middle their brackets still allow prints the
// same seven digits: finer edges would not move them (sin(100*x)*exp(-x^2) near -100, whose
// stretches span 2^35 doubles, prints its places to 1E-4 of their 5E-4). Such a stretch is one
// piece (the noise of a smooth value scaled below the least normal double), so that the middle of
// coarser edges lies in it as well. Elsewhere (a stretch of a constant 0, or the noise of aliased
// values far out, which may have holes) the edges go on to the share.
// `known` spares the evaluations whose answers the caller has.
double centred(const Function& f, double t, double lo, double hi, double* halfWidth = nullptr,
               const Known& known = {}, bool coarseEdges = false, bool printedPlace = false) {
    const auto zero = [&](double x) { return zeroWithinRounding(f, x); };
    if (halfWidth) *halfWidth = 0.0;
    if (!known.zeroAtPlace && !zero(t)) return t;
    // Each edge is halved over the doubles from t (zero) towards its end of the bracket (not zero,
    // unless f is zero there too, which is then the edge): each halving takes the middle code of
    // the two places, as `halve` does, until they are neighbours or, with coarseEdges, until they
    // lie within the share of the stretch met so far. The wider bracket is halved first.
    struct Edge {
        int64_t in, out;  // the codes of the last place zero and of the first place not
        bool done;
    };
    const int64_t at = codeOf(t);
    const bool loZero = !known.signAtLo && zero(lo), hiZero = !known.signAtHi && zero(hi);
    Edge edges[2] = {{loZero ? codeOf(lo) : at, codeOf(lo), loZero}, {hiZero ? codeOf(hi) : at, codeOf(hi), hiZero}};
    // Where the ends may lie far, each edge is first looked for outwards from t, a step of doubles
    // doubling each time: a stretch of w doubles has its edges bracketed in about log2(w) looks,
    // however far the bracket's ends lie.
    for (Edge& e : edges) {
        if (e.done || !known.farEnds) continue;
        for (uint64_t step = 1;; step *= 2) {
            const uint64_t room = e.in < e.out ? codesFrom(e.in, e.out) : codesFrom(e.out, e.in);
            if (step >= room) break;
            const int64_t c = e.in < e.out ? codeAbove(e.in, step) : codeAbove(e.out, room - step);
            if (!zero(fromCode(c))) {
                e.out = c;
                break;
            }
            e.in = c;
        }
    }
    const auto width = [](const Edge& e) { return e.in < e.out ? codesFrom(e.in, e.out) : codesFrom(e.out, e.in); };
    const bool printedEdges = printedPlace && coarseEdges && [&] {
        const Value e = f(t, 0.0);
        constexpr double normal = std::numeric_limits<double>::min();
        return e && e->bound > 0.0 && e->bound < normal && std::fabs(e->value) < normal;
    }();
    // Whether the middle prints the same wherever within its bracket each edge ends: the middle grows
    // with either edge, so the lowest and the highest middle decide.
    const auto printedDecided = [&] {
        const auto [leftLo, leftHi] = std::minmax({fromCode(edges[0].in), fromCode(edges[0].out)});
        const auto [rightLo, rightHi] = std::minmax({fromCode(edges[1].in), fromCode(edges[1].out)});
        return formatDoubleNumber(leftLo + (rightLo - leftLo) / 2.0) ==
               formatDoubleNumber(leftHi + (rightHi - leftHi) / 2.0);
    };
    for (int k = 0; k < 2 * kDoubleHalvings; ++k) {
        const int64_t a = edges[0].in, b = edges[1].in;
        const uint64_t reach = coarseEdges ? (a < b ? codesFrom(a, b) : codesFrom(b, a)) >> kEdgeShare : 0;
        for (Edge& e : edges) e.done = e.done || width(e) <= std::max<uint64_t>(1, reach);
        if (edges[0].done && edges[1].done) break;
        if (printedEdges && reach > 0 && printedDecided()) break;
        Edge& e = edges[0].done || (!edges[1].done && width(edges[1]) > width(edges[0])) ? edges[1] : edges[0];
        const int64_t m = codeAbove(std::min(e.in, e.out), width(e) / 2);
        (zero(fromCode(m)) ? e.in : e.out) = m;
    }
    const double left = fromCode(edges[0].in), right = fromCode(edges[1].in);
    const double centre = left + (right - left) / 2.0;
    if (!zero(centre)) return t;
    if (halfWidth) *halfWidth = std::fabs(right - left) / 2.0;
    return centre;
}

// The looks beside a zero for the sign of f: the first a share 2^-44 of the span away (past the
// rounding of the argument, which holds 2^-52 of it, at the scale of the samples), each next one
// four times farther, up to the span's far end.
constexpr double kFirstLook = 0x1p-44;
constexpr double kLookGrowth = 4.0;

// The sign of f beside t, looked at from close by outwards towards `towards`: the first place where
// it is no longer zero within rounding (0 when none, or no value), which `where` receives.
int beside(const Function& f, double t, double towards, double* where = nullptr) {
    const double span = towards - t;
    for (double share = kFirstLook; share <= 1.0; share *= kLookGrowth) {
        const double s = share >= 1.0 ? towards : t + span * share;
        if (s == t) continue;
        const Value e = f(s, 0.0);
        if (!e) return 0;
        if (const int sign = signOf(*e); sign != 0) {
            if (where) *where = s;
            return sign;
        }
    }
    return 0;
}

// The last double with a value between a (with a value) and b (without), by bisection; b receives
// the first double without.
double edgeBetween(const Function& g, double a, double& b) {
    const double last =
        domain_edge::lastWithValue(a, b, [&g](double x) { return static_cast<bool>(g(x, 0.0)); });
    if (last != b) b = std::nextafter(last, b);
    return last;
}

// The sign of f just beside the zero sample k towards direction dir (+1 or -1): the first point at
// which it is no longer zero within rounding, looking from close by outwards to the neighbouring
// sample, whose own sign is read at the end. Where the neighbour has no value, the looks reach to
// the last double with one between them (x^3-x at the sample 0 with neighbours at -2E+26 and
// 2E+26, beyond where it has values) and read its sign at the end. 0 when it stays zero or has no
// value.
int sideSign(const Search& s, int32_t k, int dir, double* where = nullptr) {
    const int32_t n = k + dir;
    if (n < 0 || n > s.last) return 0;
    const double t = s.t[k];
    double far = s.t[n];
    if (!s.v[n]) {
        double outside = far;
        far = edgeBetween(s.f, t, outside);
        if (far == t) return 0;
    }
    const double span = far - t;
    double lastInDoubt = t;
    for (double share = kFirstLook; share < 1.0; share *= kLookGrowth) {
        const double at = t + span * share;
        if (at == t) continue;
        const Value e = s.f(at, 0.0);
        if (!e) return 0;
        if (const int sign = signOf(*e); sign != 0) {
            if (where) *where = at;
            return sign;
        }
        lastInDoubt = at;
    }
    const Value e = s.v[n] ? s.v[n] : s.f(far, 0.0);
    if (!e) return 0;
    if (where) *where = far;
    const int farSign = signOf(*e);
    // The looks met no sign before the neighbour. Where the rounding noise beside the zero ends
    // inside the last step of the looks, f may cross 0 again between there and the neighbour
    // (x*exp(-x)*sin(3*x) beside 744.7, rounding noise up to 745.13, where exp(-x) falls below the
    // least double, then a root at 745.6047 before the next sample): the place where the noise ends,
    // by halving, tells a sign of its own.
    if (farSign == 0) return farSign;
    double inDoubt = lastInDoubt, signed_ = far;
    int sign = farSign;
    for (int k = 0; k < kDoubleHalvings; ++k) {
        const double middle = inDoubt + (signed_ - inDoubt) / 2.0;
        if (middle == inDoubt || middle == signed_) break;
        const Value m = s.f(middle, 0.0);
        if (!m) return farSign;
        const int here = signOf(*m);
        if (here == 0) {
            inDoubt = middle;
        } else {
            signed_ = middle;
            sign = here;
        }
    }
    if (sign == farSign) return farSign;
    if (where) *where = signed_;
    return sign;
}

// Whether a zero at t in the stretch lo..hi where f is zero within rounding, with the signs `left`
// and `right` beside it, may stand: below the normal doubles a touch (signs alike) is one only
// where the 50 digits find it (see touchInFifty), else the noise is that of the doubles' range
// (-3*exp(-x)*cos(x)^2 at 762.8, read as -1E-323 within a bound of 1.5E-323 for -1.1E-331).
bool zeroInNoiseHolds(const Search& s, double t, double lo, double hi, int left, int right) {
    return s.target.exact || left != right || left == 0 || touchInFifty(s, t, lo, hi);
}

// Whether a zero sample k at an end of the range, with the sign `inside` beside it, may stand: below
// the normal doubles only where the 50 digits do not give the end that sign too (0-3*exp(-x)*cos(x)
// at the end 808, 3E-351 with + before it, read as the least doubles all the way).
bool endSampleHolds(const Search& s, int32_t k, int inside) {
    if (s.target.exact || (k != 0 && k != s.last) || inside == 0 || !belowNormalNoise(s, s.t[k])) return true;
    return exactSign(s, s.t[k]) != inside;
}

// The sample k where f is zero within rounding, listed once (in segment i): placed at the middle of
// the stretch around it where f stays zero within rounding (up to the places on either side where
// its sign shows), uncertain by half its width: a multiple zero on a sample lies anywhere in that
// stretch (where it may stand, see zeroInNoiseHolds and endSampleHolds).
void zeroSample(Search& s, int32_t k, int32_t i) {
    if (s.zeroAt.contains(k)) return;
    s.zeroAt.insert(k);
    double lo = s.t[k], hi = s.t[k], halfWidth = 0.0;
    const int left = k > 0 ? sideSign(s, k, -1, &lo) : 0, right = k < s.last ? sideSign(s, k, 1, &hi) : 0;
    if (!zeroInNoiseHolds(s, s.t[k], lo, hi, left, right) || !endSampleHolds(s, k, left + right)) return;
    const double at = centred(s.f, s.t[k], lo, hi, &halfWidth);
    keep(s, at, i, left, right, halfWidth);
}

// A place between lo and hi where f has no value while the curve has one on either side and f
// changes sign across it (a corner of the curve, whose slope has none there): the least or greatest
// value of the curve between lo and hi, as the signs tell. The curve must have values around it and
// be continuous there: across a pole or a hole of the curve it is no extremum.
void corner(Search& s, double lo, double hi, int32_t i, int sa, int sb) {
    const double sign = sa < 0 ? 1.0 : -1.0;  // - then +: a least value
    double width = 0.0;
    bool holed = false;
    const auto size = [&](double x) -> std::optional<double> {
        const Value c = s.curve(x, 0.0);
        if (!c) return std::nullopt;
        return sign * c->value;
    };
    const std::optional<double> at = golden(size, lo, hi, &width, &holed);
    if (!at || holed) return;
    // Placed to neighbouring doubles: the corner's own value is met where it is a double.
    const double placed = leastOverDoubles(size, lo, hi);
    const std::optional<double> there = size(placed), found = size(*at);
    const double best = there && found && *there <= *found ? placed : *at;
    if (continuousAt(s.curve, best, best == placed ? 0.0 : width, true))
        keep(s, best, i, sa, sb, best == placed ? 0.0 : width);
}

// A bracket this many times wider than the stretch of noise of the zero met inside it may hold other
// crossings (see keepBisected).
constexpr double kWideBracket = 1024.0;

// A sign change bisected in segment i: a zero centred in its stretch of rounding noise, or where f
// broke off, a corner (extrema).
void keepBisected(Search& s, const Bisected& b, int32_t i, int sa, int sb) {
    s.broken = s.broken || b.end != Bisected::End::Zero;
    if (b.end == Bisected::End::Zero) {
        double halfWidth = 0.0;
        const double at = centred(s.f, b.at, b.lo, b.hi, &halfWidth, {b.zeroMet, b.loMet, b.hiMet, b.farEnds},
                                  true, s.options.printsPlace);
        // Where the bisection met f zero within rounding before its bracket closed, far wider than
        // the zero's own stretch of noise, the bracket may hold more crossings than the one met (a
        // segment of cos(10000*x) holds three turns, and its slope's crossing met at 8 pi/10000 goes
        // from + to -, against the signs at the ends): the zero's own sides are read beside it, and
        // where they show a crossing, it is theirs (a place met a few doubles beside a zero in the
        // subnormal doubles reads one sign on both sides).
        int left = sa, right = sb;
        if (b.zeroMet && std::fabs(b.hi - b.lo) > kWideBracket * std::max(halfWidth, placementOf(at))) {
            const double before = s.ascending ? b.lo : b.hi, after = s.ascending ? b.hi : b.lo;
            const int sl = beside(s.f, at, before), sr = beside(s.f, at, after);
            if (sl != 0 && sr == -sl) left = sl, right = sr;
        }
        keep(s, at, i, left, right, halfWidth);
    } else if (b.end == Bisected::End::Gap && s.options.gaps) {
        corner(s, b.lo, b.hi, i, sa, sb);
    }
}

// Bisection of a sign change of f in 50 digits over the doubles between a (sign sa) and b.
double exactCrossing(const Search& s, double a, int sa, double b) {
    const Halved h = halve([&s](double t) { return std::optional<int>(exactSign(s, t)); }, a, b, sa,
                           Until::NeighbouringDoubles);
    return h.end == Halved::End::Zero ? h.at : h.lo;
}

// Where the root search (which has f in 50 digits at a double, Target::exactOnDouble) reads f at a
// touch t below the normal doubles as rounding noise, and the 50 digits change sign between lo and
// hi, the least |f| is the noise beside a crossing (x*exp(-x)*sin(3*x) beside its root 744.5575,
// where exp(-x) is the least double): that crossing, bisected in 50 digits, with the signs on its
// two sides. Nothing otherwise.
std::optional<Found> tinyCrossing(const Search& s, double t, double lo, double hi) {
    if (s.target.exact || !s.target.exactOnDouble) return std::nullopt;
    const Value here = s.f(t, 0.0);
    if (!here || !precise_formula::withinRounding(*here) ||
        !(std::fabs(here->value) < std::numeric_limits<double>::min()))
        return std::nullopt;
    const int left = exactSign(s, lo), right = exactSign(s, hi);
    if (left == 0 || right == 0 || left == right) return std::nullopt;
    const double at = exactCrossing(s, lo, left, hi);
    return Found{at, 0, left, right, 0.0, placementOf(at)};
}

// A bracket around a sample where |f| is least is sampled this many times finer: a pair of zeros a
// sixteenth of a segment apart shows its change of sign there.
constexpr int kCloserParts = 32;
// A touch placed by golden section is met on the doubles within this many widths of its last bracket.
constexpr double kTouchReach = 2.0;
// Where the bound at a touch has no end, |f| there must lie below this share of its size at both ends
// of the bracket (see placeTouch).
constexpr double kTouchDip = 0.5;

// |f| at x as the 50 digits at a double have it (Target::exactOnDouble), as a double that orders
// sizes as they are ordered however far below the doubles they lie: its binade and its share of it.
std::optional<double> keptSizeOf(const Search& s, double x) {
    const std::optional<precise_formula::Fifty> e = sizeInFifty(s.target.exactOnDouble, x);
    if (!e) return std::nullopt;
    if (*e == 0) return -std::numeric_limits<double>::max();
    int binade = 0;
    const precise_formula::Fifty share = frexp(*e, &binade);
    return binade + static_cast<double>(2 * share - 1);
}

// Whether the 50-digit size of f at `at` is below its sizes at `before` and `after` (or as small as
// the latter, where `orAfter`): all three read below the normal doubles, where double keeps too few
// of their digits to tell.
bool leastKeptSize(const Search& s, double at, double before, double after, bool orAfter = false) {
    const std::optional<double> h = keptSizeOf(s, at), f1 = keptSizeOf(s, before), f2 = keptSizeOf(s, after);
    return h && f1 && f2 && *h < *f1 && (orAfter ? *h <= *f2 : *h < *f2);
}

// The touch between lo and hi (a place where |f| is least among the finer samples around it, f of
// sign `sign` there), placed where |f| is least and kept where f is zero within rounding there and
// the curve continuous; `segmentOf` tells the segment of a place.
template <class SegmentOf>
void placeTouch(Search& s, double lo, double hi, int sign, SegmentOf&& segmentOf) {
    // The touch is placed within the last bracket of the search: its argument is uncertain by the
    // bracket's width.
    double width = 0.0;
    const auto size = [&s](double x) { return sizeOf(s.f, x); };
    std::optional<double> at = golden(size, lo, hi, &width);
    if (!at) return;
    // Where |f| lies below the normal doubles there, double keeps too few of its digits to tell where
    // it is least (sin(x)^2*exp(-690) reads the least double over some 1E-11 beside pi): the sizes
    // the 50 digits give tell.
    if (s.target.exactOnDouble && belowNormalNoise(s, *at))
        if (const std::optional<double> kept =
                golden([&s](double x) { return keptSizeOf(s, x); }, lo, hi, &width))
            at = kept;
    // Below the normal doubles, where double keeps the sign of f there and not its size, f is zero
    // within rounding where the 50 digits find it so.
    const auto zeroAt = [&](double x, double u) {
        return zeroWithinRounding(s.f, x, u) ||
               (belowNormalNoise(s, x) && zeroWithinPlacementInFifty(s, x, u));
    };
    double uncertainty = std::max(placementOf(*at), width);
    // A bound without end (the place's uncertainty reaching a pole or a hole) tells nothing of a
    // zero: f must be zero within rounding at a double itself, or dip there below a share of its
    // size at both ends of the bracket (x/(-sec(x)), 1.6E-6 at the edges of its holes at pi/2, where
    // it comes to 0). 0.3*sin(x)/x+0.5*tan(x)*log(x+1), least at 0.3 beside its hole at 0 and 0.301
    // at the samples around it, was listed as a root there.
    const auto endless = [&](double x, double u) {
        const Value e = s.f(x, u);
        return e && !std::isfinite(e->bound);
    };
    const auto dips = [&](double x) {
        const std::optional<double> here = size(x), below = size(lo), above = size(hi);
        return here && below && above && *here < kTouchDip * std::min(*below, *above);
    };
    bool onDouble = false;
    if (!zeroAt(*at, uncertainty) || endless(*at, uncertainty)) {
        // A zero approached as a small power of the distance (|x+1|^0.06) is met only at the
        // double where it lies: the least |f| over the doubles of the last bracket.
        const double from = std::max(std::min(lo, hi), *at - kTouchReach * width);
        const double to = std::min(std::max(lo, hi), *at + kTouchReach * width);
        const double exact = leastOverDoubles(size, from, to);
        if (zeroWithinRounding(s.f, exact)) {
            at = exact;
            uncertainty = placementOf(exact);
            onDouble = true;
        }
    }
    const bool zero = onDouble || (zeroAt(*at, uncertainty) && (!endless(*at, uncertainty) || dips(*at)));
    if (!zero || !continuousAt(s.curve, *at, uncertainty)) return;
    if (!s.f(*at, 0.0)) return;
    if (const std::optional<Found> crossing = tinyCrossing(s, *at, lo, hi)) {
        keep(s, crossing->at, segmentOf(crossing->at), crossing->left, crossing->right);
        return;
    }
    if (!touchInFifty(s, *at, lo, hi)) return;
    const double placed = centred(s.f, *at, lo, hi);
    keep(s, placed, segmentOf(placed), sign, sign, placed == *at ? uncertainty : 0.0, false, std::nullopt,
         false, *at);
}

// How many of the places `placed` (in increasing order) lie between a and b, both included.
ptrdiff_t placedBetween(const std::vector<double>& placed, double a, double b) {
    return std::upper_bound(placed.begin(), placed.end(), std::max(a, b)) -
           std::lower_bound(placed.begin(), placed.end(), std::min(a, b));
}

// Whether the finer samples `w` at `at` agree one for one with the points the segments' search
// placed there (`placed`, in increasing order): every change of sign between neighbouring finer
// samples holds exactly one of them, every other stretch none, and every finer sample has a value
// with a clear sign. Then each change of sign is the point placed in it, and a bisection of it
// would place that point again; where the curve changes faster than the finer samples resolve
// (tan(x) over segments of hundreds of periods), some change of sign holds another number of them.
bool placedOneForOne(const std::vector<double>& at, const std::vector<Value>& w, const std::vector<double>& placed) {
    for (size_t j = 0; j + 1 < at.size(); ++j) {
        if (!w[j] || !w[j + 1]) return false;
        const int sa = signOf(*w[j]), sb = signOf(*w[j + 1]);
        if (sa == 0 || sb == 0) return false;
        if (placedBetween(placed, at[j], at[j + 1]) != (sa != sb ? 1 : 0)) return false;
    }
    return true;
}

// The samples `from` and `to` around the sample k where |f| is least among its neighbours, looked
// at closer: the bracket is sampled finer, every change of sign there bisected and every smallest
// |f| placed as a touch. Where the finer samples agree one for one with the points the segments'
// search placed (`placed`), their changes of sign are those points and are not bisected again,
// nor is a smallest |f| beside one of them placed again as a touch.
void lookCloser(Search& s, int32_t from, int32_t to, int32_t k, const std::vector<double>& placed) {
    std::vector<double> at(kCloserParts + 1);
    std::vector<Value> w(kCloserParts + 1);
    for (int j = 0; j <= kCloserParts; ++j) {
        at[j] = j == kCloserParts ? s.t[to] : s.t[from] + (s.t[to] - s.t[from]) * j / kCloserParts;
        w[j] = s.f(at[j], 0.0);
    }
    // The segment before sample k holds what lies before it in the running order.
    const bool ascending = s.t[to] > s.t[from];
    const auto segmentOf = [&](double x) {
        const bool before = ascending ? x < s.t[k] : x > s.t[k];
        return before && from < k ? k - 1 : std::min(k, s.last - 1);
    };
    const bool alreadyPlaced = placedOneForOne(at, w, placed);
    for (int j = 0; j < kCloserParts; ++j) {
        if (!w[j] || !w[j + 1]) continue;
        const int sa = signOf(*w[j]), sb = signOf(*w[j + 1]);
        if (sa == 0 || sb == 0 || sa == sb || alreadyPlaced) continue;
        const Bisected b = bisect(s.f, s.target.sampled, s.curve, at[j], at[j + 1], sa, s.target.fiftySign);
        if (b.end == Bisected::End::Zero) {
            const double placed = centred(s.f, b.at, b.lo, b.hi, nullptr, {b.zeroMet, b.loMet, b.hiMet});
            keep(s, placed, segmentOf(placed), sa, sb);
        }
    }
    for (int j = 1; j < kCloserParts; ++j) {
        if (!w[j - 1] || !w[j] || !w[j + 1]) continue;
        const double here = std::fabs(w[j]->value);
        if (!(here < std::fabs(w[j - 1]->value) && here <= std::fabs(w[j + 1]->value))) continue;
        const bool crossing = signOf(*w[j - 1]) != signOf(*w[j]) || signOf(*w[j + 1]) != signOf(*w[j]);
        if (crossing && alreadyPlaced) continue;
        placeTouch(s, at[j - 1], at[j + 1], w[j]->value < 0.0 ? -1 : 1, segmentOf);
    }
}

// The zero of f within one float step of the end t, if it has one: where it changes sign or is zero
// within rounding between t - step and t + step (the rounding of f there, not the summed bounds of
// its terms over the whole step).
std::optional<double> zeroNearEnd(const Function& f, double t, double step) {
    const double places[] = {t - step, t, t + step};
    int signs[3] = {0, 0, 0};
    for (int j = 0; j < 3; ++j) {
        const Value e = f(places[j], 0.0);
        if (!e) continue;
        signs[j] = signOf(*e);
        if (signs[j] == 0) return places[j];
    }
    for (const int j : {0, 1}) {
        if (signs[j] != 0 && signs[j + 1] != 0 && signs[j] != signs[j + 1]) {
            const Bisected b = bisect(f, {}, f, places[j], places[j + 1], signs[j]);
            return b.end == Bisected::End::Gap ? t : b.at;
        }
    }
    // No change of sign: a touch within the step, where |f| is least, placed to a double (a touch at
    // a place no double holds, such as 2 pi, leaves f a little off 0 at the nearest one).
    const double least = leastOverDoubles([&f](double x) { return sizeOf(f, x); }, t - step, t + step);
    if (zeroWithinRounding(f, least, placementOf(least))) return least;
    return std::nullopt;
}

// ==== Where to look inside a segment: the pieces its derivatives leave ====

// A place where a function of the chain changes sign or breaks off, found between two places: a
// zero (lo == hi), or a stretch lo..hi (in the order searched) without a value, first met at
// `gapAt`.
struct Break {
    double lo, hi;
    std::optional<double> gapAt;
};

// The function of the chain at `level` k (0: f, then its derivatives).
const Function& level(const Search& s, size_t k) {
    return k == 0 ? s.f : s.target.slopes[k - 1];
}

// The sign of the function at `level` k at t, as learnt before where it was (by the bits of t: 0 and
// -0 apart).
std::optional<int> knownSign(const Search& s, size_t k, double t) {
    return s.learnt.signs[s.from + k].at(std::bit_cast<uint64_t>(t), [&] { return signAt(level(s, k), t); });
}

// The halving of a split (Until::ShareOfBracket) in fewer steps: false position on g's values,
// ending at the same share of the bracket and on the same sign change. Where a value is missing at
// an end, or its sign is not the end's, halving alone. `oneCrossing` as for falsePosition.
Halved narrowed(const Function& g, double a, double b, int sa, bool oneCrossing) {
    const Value va = g(a, 0.0), vb = g(b, 0.0);
    if (!va || !vb || signOf(*va) != sa || signOf(*vb) != -sa)
        return halve([&g](double t) { return signAt(g, t); }, a, b, sa, Until::ShareOfBracket);
    return falsePosition(
        [&g](double t, double, double) -> std::optional<Reading> {
            const Value v = g(t, 0.0);
            if (!v) return std::nullopt;
            return Reading{signOf(*v), leadOf(*v)};
        },
        a, b, sa, leadOf(*va), leadOf(*vb), Until::ShareOfBracket, oneCrossing);
}

// Where a derivative g changes sign between p (sign sp) and q, to split the segment there: narrowed
// down to a share of the segment, since the split only has to fall between the zeros of the
// function above, not on its own zero to the last double. `oneCrossing` as for falsePosition.
Bisected splitAt(const Function& g, double p, double q, int sp, bool oneCrossing) {
    const Halved h = narrowed(g, p, q, sp, oneCrossing);
    Bisected r;
    r.end = h.end == Halved::End::Gap ? Bisected::End::Gap : Bisected::End::Zero;
    r.at = h.end == Halved::End::Bracket ? h.lo + (h.hi - h.lo) / 2.0 : h.at;
    if (h.end == Halved::End::Gap) {
        r.lo = h.lo;
        r.hi = h.hi;
    }
    return r;
}

// splitAt for the function at `level` k, as learnt before where it was. `oneCrossing`: the stretch
// split turns slowly, so that each piece between the splits of the next deeper derivative holds one
// sign change of this one.
Bisected knownSplit(const Search& s, size_t k, double p, double q, int sp, bool oneCrossing) {
    return s.learnt.splits.at(s.from + k, p, q, sp, oneCrossing,
                              [&] { return splitAt(level(s, k), p, q, sp, oneCrossing); });
}

// The stretch without a value of g around `at` (which has none), between lo and hi (which have
// one): its two edges, each the last double with a value.
std::optional<Break> gapAround(const Function& g, double lo, double hi, double at) {
    if (!g(lo, 0.0) || !g(hi, 0.0)) return std::nullopt;
    double outLo = at, outHi = at;
    const double edgeLo = edgeBetween(g, lo, outLo), edgeHi = edgeBetween(g, hi, outHi);
    // The middle of the stretch stands for it: across a pole, where the functions above have
    // their own (narrower) stretches without a value.
    const double centre = edgeLo + (edgeHi - edgeLo) / 2.0;
    return Break{edgeLo, edgeHi, g(centre, 0.0) ? at : centre};
}

// Goes over the pieces between a and b that the breaks `inner` of the next deeper function leave
// for the function g at `level` k, in order: `piece(p, sign at p, q, sign at q)` for each piece
// where g has values at both ends, `zero(z)` for a break where g itself is zero within rounding,
// `gap(break)` for a stretch where g has no value (it lies inside a stretch where the deeper
// function has none). With `passOn`, a stretch of the deeper function where g has values is passed
// on as well: the function above may break off inside it.
template <class Piece, class Zero, class Gap>
void walk(const Search& s, size_t k, const std::vector<Break>& inner, double a, double b, Piece&& piece,
          Zero&& zero, Gap&& gap, bool passOn = false) {
    const Function& g = level(s, k);
    std::optional<int> sp = knownSign(s, k, a);
    double p = a;
    // A derivative without a value at an end of the stretch where f has one (beside a pole, where
    // its texts divide by the pole's distance in higher powers): its piece reaches the last double
    // with a value (the slope of x^3/(x-0.1)*(x+0.8)+sin(x) turns between its roots 0 and 0.09237449
    // beside the pole).
    bool fromEdge = false;
    if (!sp && k > 0 && g(b, 0.0)) {
        double outside = a;
        const double edge = edgeBetween(g, b, outside);
        if (edge != b && (a < b ? edge > a : edge < a)) {
            p = edge;
            sp = knownSign(s, k, edge);
            fromEdge = true;
        }
    }
    const auto to = [&](double q) {
        std::optional<int> sq = knownSign(s, k, q);
        double end = q;
        if (!sq && sp && k > 0 && q == b && q != p) {
            double outside = q;
            end = edgeBetween(g, p, outside);
            if (end != p) sq = knownSign(s, k, end);
        }
        if (sp && sq && end != p) piece(p, *sp, end, *sq);
        p = q;
        sp = sq;
    };
    for (const Break& br : inner) {
        if (br.lo == p || (fromEdge && (a < b ? br.hi <= p : br.hi >= p))) continue;
        to(br.lo);
        if (sp && *sp == 0 && br.lo != b) zero(br.lo);
        if (!br.gapAt) continue;
        // Inside a stretch where the deeper function has no value, g may break off as well.
        if (!g(*br.gapAt, 0.0)) {
            if (const std::optional<Break> own = gapAround(g, br.lo, br.hi, *br.gapAt)) {
                to(own->lo);
                gap(*own);
                p = own->hi;
                sp = knownSign(s, k, p);
            }
        } else if (passOn) {
            gap(br);
        }
        if (br.hi != p) to(br.hi);
    }
    if (b != p) to(b);
}

// The curve's own scale is read from the energies of a function g of the chain and its next three
// derivatives (see waveRateOf), else as sqrt(|g''| / |g|) of g and its second derivative (see
// scalePair): for a wave of angular frequency w it is w at every place between its zeros. Over a
// piece of kTurnStep of that scale the deepest derivative of a wave changes sign at most once (its
// zeros lie pi apart).
constexpr double kTurnStep = 1.0;
// A stretch across fewer than this many of the curve's scales (less than pi) is left to the splits
// alone: the deepest derivative of a wave changes sign at most once over it.
constexpr double kFastTurns = 3.0;
// The most turns (radians of the curve's scale) a stretch is cut for: where the curve turns more
// often between two samples (tan(x) over segments of 500 radians, sin(x) near 1E+30) the samples are
// too coarse for the search to follow it, and it is searched from the signs its splits show.
constexpr double kMostTurnSteps = 512.0;

// The functions g and g'' whose ratio gives the curve's scale (see kTurnStep): for roots f and f''
// (f'' the deepest derivative made), for extrema f' and f'''; for the inflections of an explicit
// curve, whose bending f'' is split by f''' alone, the curve f (the search's continuity) and its
// bending. None where the chain is shorter. f itself is read as the samples read it (the same
// values, in fewer steps).
std::optional<std::pair<const Function*, const Function*>> scalePair(const Search& s) {
    const size_t deepest = s.target.slopes.size();
    if (deepest == 2 && s.target.sampled) return std::make_pair(&s.target.sampled, &level(s, deepest));
    if (deepest >= 2) return std::make_pair(&level(s, deepest - 2), &level(s, deepest));
    if (deepest == 1 && s.from == 2 && s.target.curve) return std::make_pair(&s.target.curve, &level(s, 0));
    return std::nullopt;
}

// The rate at t at which the curve turns (see kTurnStep), from g and g'' (`pair`); nothing where it
// cannot be read (either has no value, or g or g'' is 0 there).
// `known`, where given, is g's value at t, read before. `bendsAway`, where given, is cleared unless
// g and g'' have the same sign at t, neither zero within rounding (see turnCuts).
std::optional<double> pairRateOf(const std::pair<const Function*, const Function*>& pair, double t,
                                 const Value* known, bool* bendsAway) {
    const Value g = known ? *known : (*pair.first)(t, 0.0), d = (*pair.second)(t, 0.0);
    if (bendsAway && *bendsAway) *bendsAway = g && d && signOf(*g) != 0 && signOf(*g) == signOf(*d);
    if (!g || !d) return std::nullopt;
    const double rate = std::sqrt(std::fabs(d->value) / std::fabs(g->value));
    if (!(rate > 0.0) || !std::isfinite(rate)) return std::nullopt;
    return rate;
}

// The rate at t at which the curve turns (see kTurnStep), from the energies of its wave g, g', g'',
// g''' (Target::wave): for g = A exp(-d t) sin(w t + c) the energy low = g'^2 - g g'' is
// w^2 A^2 exp(-2 d t), high = g''^2 - g' g''' is (d^2 + w^2) times low, and cross = g' g'' - g g'''
// (the slope of low) is -2 d times low, so that (low high - cross^2 / 4) / low^2 is w^2 at every
// phase: the rate of the oscillating part, its decay apart. Where g or g'' alone read it (see
// pairRateOf), the decay moves their ratio from 0 to without bound within each turn. Nothing where a
// value is missing, or where low, high or their difference is not above its rounding: there the
// curve bends away from 0 as an exponential does (2*(x+2)*0.0142^x, whose difference is 0), or its
// turn is lost in the rounding. `known` and `bendsAway` as for pairRateOf, of g and g''.
std::optional<double> waveRateOf(const std::array<Function, 4>& wave, double t, const Value* known,
                                 bool* bendsAway) {
    std::array<Estimate, 4> g;
    double largest = 0.0;
    // The deepest first: one Taylor jet of the curve at t then serves the derivatives above it.
    for (size_t k = g.size(); k-- > 0;) {
        const Value v = k == 0 && known ? *known : wave[k](t, 0.0);
        if (!v) {
            if (bendsAway) *bendsAway = false;
            return std::nullopt;
        }
        g[k] = *v;
        largest = std::max(largest, std::fabs(v->value));
    }
    if (bendsAway && *bendsAway) *bendsAway = signOf(g[0]) != 0 && signOf(g[0]) == signOf(g[2]);
    if (!(largest > 0.0) || !std::isfinite(largest)) return std::nullopt;
    // The rate does not change with the wave's size: scaled by a power of two (exactly) so that the
    // products neither overflow nor underflow.
    const int shift = -std::ilogb(largest);
    for (Estimate& e : g) {
        e.value = std::ldexp(e.value, shift);
        e.bound = std::ldexp(e.bound, shift);
    }
    // Sums and products with the bounds of their rounding (draw/estimate_arithmetic.h).
    const Estimate low = g[1] * g[1] + -(g[0] * g[2]);
    const Estimate high = g[2] * g[2] + -(g[1] * g[3]);
    const Estimate cross = g[1] * g[2] + -(g[0] * g[3]);
    if (!(low.value > 0.0) || precise_formula::withinRounding(low) || !(high.value > 0.0) ||
        precise_formula::withinRounding(high))
        return std::nullopt;
    const Estimate turning = low * high + -(cross * cross * Estimate{0.25, 0.0});
    if (!(turning.value > 0.0) || precise_formula::withinRounding(turning)) return std::nullopt;
    const double rate = std::sqrt(turning.value) / low.value;
    if (!(rate > 0.0) || !std::isfinite(rate)) return std::nullopt;
    return rate;
}

// How the curve's turn rate is read: from its wave where the chain gives it (Target::wave), else
// from g and g'' (scalePair); neither where the chain is too short.
struct TurnReading {
    const std::array<Function, 4>* wave = nullptr;
    std::optional<std::pair<const Function*, const Function*>> pair;
    explicit operator bool() const { return wave || pair; }
};

TurnReading turnReadingOf(const Search& s) {
    if (s.target.wave[0]) return {&s.target.wave, std::nullopt};
    return {nullptr, scalePair(s)};
}

// The reading of the stretch from a: from g and g'' where the wave's deepest function has no value
// at a (x^2*sin(1/x), whose fourth derivative the differentiator does not make, and whose jet cannot
// vouch for it below 0.46), as where the chain is too short.
TurnReading turnReadingFrom(const Search& s, double a) {
    const TurnReading reading = turnReadingOf(s);
    if (reading.wave && !(*reading.wave)[3](a, 0.0)) return {nullptr, scalePair(s)};
    return reading;
}

// The rate at t at which the curve turns, as `reading` reads it (see waveRateOf and pairRateOf).
std::optional<double> turnRateOf(const TurnReading& reading, double t, const Value* known = nullptr,
                                 bool* bendsAway = nullptr) {
    if (reading.wave) return waveRateOf(*reading.wave, t, known, bendsAway);
    return pairRateOf(*reading.pair, t, known, bendsAway);
}

// The scale read at the ends of each step of the cuts must agree within this factor: a wave's moves
// little from one turn to the next (x^2*sin(1/x) from 0.05 on, its scale read from g and g''), while
// next to a simple pole (csec(x^3)) it shrinks by some 3.4 within one step, and cuts at it would
// crowd there.
constexpr double kSteadyScale = 2.0;
// Cuts that keep crowding past this many times the turns read across the stretch crowd towards a
// zero of a high order (each touch of sin(5000*x)^2, where the reading grows without bound, some
// 50 cuts on each side of it before the doubles end), not along the wave.
constexpr double kCrowdedTurns = 4.0;

// Whether the signs of f's formula let a pole lie between p and q (Target::poles).
bool mayHoldPole(const Search& s, double p, double q) {
    if (!s.target.poles) return true;
    // Most formulas have no pole anywhere: one reading of the whole range answers for every stretch.
    if (!s.polesInRange)
        s.polesInRange = s.target.poles(std::min(s.t[0], s.t[s.last]), std::max(s.t[0], s.t[s.last]));
    if (!*s.polesInRange) return false;
    const double lo = std::min(p, q), hi = std::max(p, q);
    if (!(lo < hi)) return s.target.poles(lo, hi);
    // Over a stretch the signs tell by the running variable's sign there alone (Target::poles): a
    // curve with a pole in its range asks of each segment (see mayHideZeros), one reading each.
    const size_t signs = (lo < 0.0 ? 1u : 0u) | (lo <= 0.0 && hi >= 0.0 ? 2u : 0u) | (hi > 0.0 ? 4u : 0u);
    std::optional<bool>& known = s.polesBySigns[signs];
    if (!known) known = s.target.poles(lo, hi);
    return *known;
}

// How many times (in radians of the curve's scale) the curve turns across the stretch a..b, read at
// its ends and its middle (the middle one of the three readings, the lesser of two where one cannot
// be read): 0 where it turns too slowly to need cuts (the splits alone part its zeros), too often for
// the samples (see kMostTurnSteps), or its scale cannot be read there, or the curve bends away from 0
// at all the readings.
// `atA` and `atB`, where given, are the values of g (see scalePair) at a and b, read before: those
// ends are then read first.
// `slow`, where given, is told whether every reading found the curve turning too slowly to need
// cuts: a stretch that holds one change of sign of f between the places where its derivatives split
// it (none where a reading was missing). `fast`, where given, is told whether a reading found the
// curve turning too fast for the samples. `given`, where given, is read in place of the chain's own
// reading.
double turnsAcross(const Search& s, double a, double b, const Value* atA = nullptr,
                   const Value* atB = nullptr, bool byWave = true, bool* slow = nullptr, bool* fast = nullptr,
                   const std::optional<TurnReading>& given = std::nullopt) {
    if (slow) *slow = false;
    if (fast) *fast = false;
    const TurnReading reading = given ? *given : byWave ? turnReadingOf(s) : turnReadingFrom(s, a);
    if (!reading) return 0.0;
    // Each reading decides as soon as it can: where the curve turns slowly (most stretches) or too
    // often, the readings left cannot change that. Whether its scale is steady is read step by step
    // as it is cut (see turnCuts). The ends whose g is known cost
    // one evaluation; else the middle first.
    const double width = std::fabs(b - a), m = a + (b - a) / 2.0;
    const std::array<std::pair<double, const Value*>, 3> order =
        atA && atB ? std::array<std::pair<double, const Value*>, 3>{{{a, atA}, {b, atB}, {m, nullptr}}}
                   : std::array<std::pair<double, const Value*>, 3>{{{m, nullptr}, {a, atA}, {b, atB}}};
    bool bendsAway = true;
    // A pole beside one of the places reads the curve there far faster or slower than it turns (the
    // wave of cos(9*x)/(x+0.235) reads 0.5 at -0.5 against 9 at both ends): the middle one of the
    // three readings counts, the lesser of two where one cannot be read, and two that agree decide at
    // once. Where the signs of the formula let no pole lie across the stretch or beside it (within its
    // width: the pole of sin(11*x)+1/(x-0.219) sways the reading at 0, an end of the segment before
    // it), or where g lies below the normal doubles at both ends (read before: values kept from
    // underflow, whose readings are noise), the least counts, each reading deciding as soon as it
    // can, and a missing one in the middle (or among noise) leaves the stretch uncut.
    const double tooFast = kSteadyScale * kMostTurnSteps * kTurnStep;
    const bool noisy = atA && atB && belowNormalDouble(*atA) && belowNormalDouble(*atB);
    std::optional<bool> poles;
    const auto leastCounts = [&] {
        if (noisy) return true;
        if (!poles) poles = mayHoldPole(s, a - (b - a), b + (b - a));
        return !*poles;
    };
    double least = HUGE_VAL, most = 0.0;
    // Where the least counts: whether the stretch is known to need no cuts, and the readings go on
    // only to tell whether it turns slowly at all of them.
    bool slowSoFar = false;
    std::array<double, 3> rates{};
    size_t read = 0;
    for (const auto& [t, known] : order) {
        const std::optional<double> rate = turnRateOf(reading, t, known, &bendsAway);
        if (!rate) {
            if (slowSoFar) return 0.0;
            // A wave without its deepest function at a is read as turnCuts reads it.
            if (byWave && !given && reading.wave && !turnReadingFrom(s, a).wave)
                return turnsAcross(s, a, b, atA, atB, false, slow);
            // An end at a zero of a high order of the wave (sin(x)^3 at 0, where the curve, its
            // slope and its bending are all 0) reads no rate there, and beside it a rate that grows
            // without bound: where the least counts, such an end is left to the other readings.
            if (leastCounts() && (noisy || t == m)) return 0.0;
            continue;
        }
        if (*rate * width > tooFast && leastCounts() && !noisy && t != m) {
            if (fast) *fast = true;
            continue;
        }
        rates[read++] = *rate;
        least = std::min(least, *rate);
        most = std::max(most, *rate);
        if (most * width > tooFast) {
            if (fast) *fast = true;
            if (leastCounts()) return 0.0;
        }
        if (leastCounts()) {
            if (!(least * width > kFastTurns)) {
                if (!slow || most * width > kFastTurns) return 0.0;
                slowSoFar = true;
            }
        } else if (read == 2 && (least * width > tooFast || (!slow && !(most * width > kFastTurns)))) {
            return 0.0;
        }
    }
    if (slowSoFar) {
        *slow = true;
        return 0.0;
    }
    if (read == 0) return 0.0;
    if (slow) *slow = read == 3 && !(most * width > kFastTurns);
    const double rate = read == 3 && !leastCounts() ? rates[0] + rates[1] + rates[2] - least - most : least;
    if (rate * width > tooFast) return 0.0;
    // Where g'' has g's sign at all three, the curve bends away from 0 there as an exponential does
    // (see turnCuts): its scale is no turn. 2*(x+2)*0.0142^x over 175..19005 reads a steady scale of
    // 4 in every segment, some 400 steps of cuts each that turnCuts read only to drop them. Its wave
    // (see waveRateOf) reads no turn there at all, while a decaying wave's g'' has g's sign over a
    // share of each turn that three readings may all fall in: the cuts read enough to tell.
    if (bendsAway && !reading.wave) return 0.0;
    const double turns = rate * width;
    return turns > kFastTurns && turns <= kMostTurnSteps * kTurnStep ? turns : 0.0;
}

// The places where the stretch a..b is cut so that the deepest derivative made changes sign at most
// once between neighbouring cuts, in the order from a to b, where the curve turns many times across
// it (`turns`, see turnsAcross); none where the curve bends away from 0 at every reading or the cuts
// would crowd past what turnsAcross allows. cos(90000*x) at
// 4999 steps over -3..2 turns 90 radians within a segment, where every derivative changes sign as
// often as the curve: cut at each radian, each of its 29 zeros there lies in a piece of its own.
// Each cut lies a step of the curve's scale on, read at both ends of the step: where the scale read
// at the far end is shorter, the step is taken again at that scale. The scale may change along the
// stretch (x^2*sin(1/x) from 0.05 to 0.0975 turns at 454 down to 119 radians per unit, its three
// extrema and three inflections there each in a piece of its own), step by step within kSteadyScale.
std::vector<double> turnCuts(const Search& s, double a, double b, double turns,
                             const std::optional<TurnReading>& given = std::nullopt) {
    const TurnReading reading = given ? *given : turnReadingFrom(s, a);
    const double width = std::fabs(b - a), least = turns / width;
    // The scale read at the far end of each step must stay within kSteadyScale of that at its near
    // end, both ways: else the curve is no steady wave there. Beside a pole (of csec(x^3), or of
    // sin(7*x)/(x+0.5)) the readings grow without bound, or fall, within a step, and cuts at them
    // would crowd there; the wave's own scale goes on on either side of it.
    const auto steady = [](double rate, double before) {
        return rate <= kSteadyScale * before && rate * kSteadyScale >= before;
    };
    // Whether every reading found g'' of g's own sign, neither zero within rounding: the curve bends
    // away from 0 there, as a power or an exponential does, where a wave bends towards it at least
    // once in each turn. Its scale is then no turn, and cuts at it would part nothing the splits
    // have not.
    bool bendsAway = true;
    const auto turnRate = [&reading, &bendsAway](double t) {
        return turnRateOf(reading, t, nullptr, &bendsAway);
    };
    const double direction = b > a ? 1.0 : -1.0;
    std::vector<double> cuts;
    cuts.reserve(static_cast<size_t>(turns / kTurnStep) + 1);
    double x = a, rate = turnRate(a).value_or(least);
    // Whether the cuts crowded past what turnsAcross allows, or past kCrowdedTurns times the turns it
    // read across the stretch: the rest of the stretch is then cut at the least scale the stretch
    // was read at.
    const double mostCuts =
        std::min(kSteadyScale * kMostTurnSteps, kCrowdedTurns * std::max(turns, kFastTurns) / kTurnStep);
    bool crowded = false;
    while (true) {
        if (crowded) {
            const double next = x + direction * kTurnStep / least;
            if (!(direction > 0.0 ? next < b : next > b)) break;
            cuts.push_back(next);
            x = next;
            continue;
        }
        double next = x + direction * kTurnStep / rate;
        std::optional<double> there = turnRate(next);
        if (there && *there > rate) {
            // The curve turns faster ahead: the step at the scale read there (its own far end read
            // again only where that scale is shorter still).
            next = x + direction * kTurnStep / *there;
            if (const std::optional<double> again = turnRate(next); again && *again > *there)
                next = x + direction * kTurnStep / *again;
            there = turnRate(next);
        }
        // A scale not steady with the one before (see `steady`) is a pole's, not the wave's: the step
        // is taken at the scale before, which holds on past the pole.
        if (there && !steady(*there, rate)) {
            there.reset();
            next = x + direction * kTurnStep / rate;
        }
        if (!(direction > 0.0 ? next < b : next > b)) break;
        // As many cuts as turnsAcross lets a stretch have at its fastest reading: a scale that keeps
        // shrinking step by step (towards a zero of a high order of the wave, sin(x)^5 at pi, where
        // its reading grows without bound, or where the curve's turns crowd beyond what the doubles
        // follow) is given up there, and the rest of the stretch is cut at its least reading (the
        // other inflections of -0.2*sin(x)^5*(2+sin(x)) beside pi at 3 steps over -5..4).
        if (static_cast<double>(cuts.size()) >= mostCuts) {
            crowded = true;
            continue;
        }
        cuts.push_back(next);
        x = next;
        rate = there.value_or(rate);
    }
    // Cuts that crowded towards a zero of a high order bent away at every reading on the way to it
    // (sin(x)^7*exp(-x^2) before pi, where its slope and the slope's bending both grow as powers of
    // the distance): the rest of the stretch beyond it, where the curve turns, keeps its cuts.
    if (bendsAway && !crowded) return {};
    return cuts;
}

// Up to this many segments, each may hide zeros whatever its samples show: so few samples tell
// nothing of the turns between them (cos(x)^2 over 0..10 in three steps falls at every sample past
// three touches of 0), and the derivatives of so few segments cost next to nothing.
constexpr int32_t kFewSegments = 8;
// Over so few segments each derivative that splits them is read at this many places spread over the
// range, not only where the deeper ones break: the deepest one stands for a whole segment of a fifth
// of the range, across which it may change sign twice (the bending's slope of x^3/(x-0.4)^3 at -0.728
// and -0.072, between the inflections -0.4 and 0, over -1.1..5.1 in five steps), and one above it
// may change sign at a pole where the one below it does not (the bending of 3*x^6-3*tan(x) at pi/2,
// whose slope runs to the same side of 0 on both sides of it).
constexpr int32_t kFewSegmentsLooks = 64;
// The looks lie this share of their spacing past the even shares of the stretch: off the round
// places (0, the range's own decimals) where zeros of a high order often lie, and the derivatives'
// with them, whose signs there tell nothing of their changes beside them (the bending of
// 0.5*atan(x)^5*(x+0.01), zero at 0, changes sign at -0.006666551 as well).
constexpr double kLookShift = 0.3819660112501051;

// The breaks `deeper` of the next deeper function between a and b, with the places where the function
// at `level` k is read besides, where the range has few segments (see kFewSegmentsLooks), in order
// from a to b: each look a break of no width. A look where its sign is not clear, or inside a deeper
// break, is passed over.
std::vector<Break> withLooks(const Search& s, size_t k, std::vector<Break> deeper, double a, double b) {
    if (s.last > kFewSegments || !s.looking) return deeper;
    const double range = std::fabs(s.t[s.last] - s.t[0]);
    const double parts = std::floor(kFewSegmentsLooks * std::fabs(b - a) / range);
    if (parts < 2.0) return deeper;
    const auto within = [](double x, const Break& br) {
        return std::min(br.lo, br.hi) <= x && x <= std::max(br.lo, br.hi);
    };
    const size_t count = deeper.size();
    double last = a;
    for (double j = 0.0; j < parts; ++j) {
        const double x = a + (b - a) * ((j + kLookShift) / parts);
        if (x == last || x == b || std::any_of(deeper.begin(), deeper.begin() + count, [&](const Break& br) {
                return within(x, br);
            }))
            continue;
        const std::optional<int> sign = knownSign(s, k, x);
        if (!sign || *sign == 0) continue;
        deeper.push_back({x, x, std::nullopt});
        last = x;
    }
    const bool up = a < b;
    std::stable_sort(deeper.begin(), deeper.end(), [up](const Break& x, const Break& y) {
        const double px = std::min(x.lo, x.hi), py = std::min(y.lo, y.hi);
        return up ? px < py : px > py;
    });
    return deeper;
}

// Where the function at `level` k (1 or deeper) changes sign or breaks off between a and b, in the
// order from a to b. Each deeper function splits the range first, so that this one is monotone on
// every piece and changes sign at most once there; the deepest one made is taken as monotone over
// the whole range (where the curve turns many times within it, it is cut first: see searchCut), or
// over a few segments between its looks (see withLooks).
// `calm` tells, where asked, whether the stretch turns slowly (see searchBetween): its splits are
// then made with steps for one crossing (see falsePosition). Asked only where a split is made.
template <class Calm>
std::vector<Break> breaksOf(const Search& s, size_t k, double a, double b, Calm&& calm) {
    if (k == 0 || k > s.target.slopes.size()) return {};
    const Function& g = level(s, k);
    std::vector<Break> found;
    walk(
        s, k, withLooks(s, k, breaksOf(s, k + 1, a, b, calm), a, b), a, b,
        [&](double p, int sp, double q, int sq) {
            if (sp == 0 || sq == 0 || sp == sq) return;
            const Bisected r = knownSplit(s, k, p, q, sp, calm());
            if (r.end == Bisected::End::Gap) {
                if (const std::optional<Break> gap = gapAround(g, r.lo, r.hi, r.at)) found.push_back(*gap);
            } else {
                found.push_back({r.at, r.at, std::nullopt});
            }
        },
        [&](double z) {
            found.push_back({z, z, std::nullopt});
        },
        [&](const Break& gap) { found.push_back(gap); }, true);
    return found;
}

// ==== Candidates ====

// How many changes of a segment away from 0 count as close: a value that near may hide a pair of
// zeros inside the segment.
constexpr double kReach = 2.0;
// Whether the slope of f at the samples of segment i leaves room for a turn or a pole inside: it has
// no value at one, or opposite signs (f turns inside: the slope of 3*x^6-3*tan(x) falls towards its
// double pole at 3 pi/2 from both sides, its samples 0.03 and 0.05 from it far above 0), or the
// segment's secant lies outside the two slopes by more than their rounding (a curve whose slope
// keeps its sign and is monotone has its secant between them; x^2*tan(x)+sqr(x+0.1)*x^4 rises to its
// pole at 5 pi/2 and from below it again, its secant some half of either slope).
bool slopeLeavesRoom(const Search& s, int32_t i) {
    const Function& g = level(s, 1);
    const Value da = g(s.t[i], 0.0), db = g(s.t[i + 1], 0.0);
    if (!da || !db) return true;
    const int sa = signOf(*da), sb = signOf(*db);
    if (sa != sb || sa == 0) return true;
    const double width = s.t[i + 1] - s.t[i];
    const double secant = (s.v[i + 1]->value - s.v[i]->value) / width;
    const double secantBound = (s.v[i + 1]->bound + s.v[i]->bound) / std::fabs(width);
    const double lo = std::min(da->value - da->bound, db->value - db->bound);
    const double hi = std::max(da->value + da->bound, db->value + db->bound);
    return secant + secantBound < lo || secant - secantBound > hi;
}

// Whether the samples leave room for zeros of f inside segment i that its end signs do not show (a
// pair, or one beside a pole or a gap): f has a value at one end only, is zero at an end, comes
// within twice the change of a neighbouring segment of 0, or the segment's change goes against that
// of both its neighbours (a turn of f, or a pole, inside it). Where the formula's signs let a pole
// lie inside, f may run to either side of 0 there however far from it its samples lie: for roots and
// extrema its slope at the two samples tells (slopeLeavesRoom; the inflections' would be the third
// derivative, a jet of the fourth order at every sample of tan(x), whose signs allow a pole
// everywhere), and so does a divisor of its formula that changes sign across the segment. Elsewhere
// the signs at the samples decide, and the derivatives are not evaluated.
bool mayHideZeros(const Search& s, int32_t i) {
    if (s.last <= kFewSegments) return true;
    if (!s.v[i] || !s.v[i + 1] || s.s[i] == 0 || s.s[i + 1] == 0) return true;
    if (s.from < 2 && s.target.poles && !s.target.slopes.empty() && mayHoldPole(s, s.t[i], s.t[i + 1]) &&
        slopeLeavesRoom(s, i))
        return true;
    // A divisor of the formula that changes sign across the segment holds a pole there, however
    // little its samples and their slopes show of it (see searchBesideDivisorPole). The poles of
    // its functions (tan's at every pi) are asked for only inside the segments split: asked at
    // every segment they would cost half as much as the search itself.
    if (s.target.poleAt && mayHoldPole(s, s.t[i], s.t[i + 1]) &&
        s.target.poleAt(std::min(s.t[i], s.t[i + 1]), std::max(s.t[i], s.t[i + 1]), false))
        return true;
    const double here = s.v[i + 1]->value - s.v[i]->value;
    double most = std::fabs(here);
    bool against = true, neighbour = false;
    for (const int32_t k : {i - 1, i + 1}) {
        if (k < 0 || k + 1 > s.last || !s.v[k] || !s.v[k + 1]) continue;
        const double change = s.v[k + 1]->value - s.v[k]->value;
        most = std::max(most, std::fabs(change));
        neighbour = true;
        against = against && (change < 0.0) != (here < 0.0);
    }
    const double nearest = std::min(std::fabs(s.v[i]->value), std::fabs(s.v[i + 1]->value));
    return nearest <= kReach * most || (neighbour && against);
}

// A stretch between lo and hi where f has no value, met between samples with values (in segment i):
// its edges are zeros where f is zero within rounding there; across it, a corner.
void gapOfF(Search& s, int32_t i, const Break& gap) {
    for (const double e : {gap.lo, gap.hi}) {
        if (!s.options.ends) break;
        double outside = *gap.gapAt;
        edgeBetween(s.f, e, outside);
        const double error = std::fabs(outside - e);
        if (zeroWithinRounding(s.f, e, error)) keep(s, e, i, 0, 0, error);
    }
    if (!s.options.gaps) return;
    const std::optional<int> sl = signAt(s.f, gap.lo), sr = signAt(s.f, gap.hi);
    if (sl && sr && *sl != 0 && *sr != 0 && *sl != *sr) corner(s, gap.lo, gap.hi, i, *sl, *sr);
}

// Where |f| is least at a cut of its slope, f keeping one sign from the cut before to the cut after
// it, f may touch 0 there: placed as a touch found between the samples is (see placeTouch). Its
// samples need not show the least |f| there (-3*exp(-x)*cos(x)^2 at 3pi/2 over 0..10 in seven steps).
void touchesAtCuts(Search& s, int32_t i, const std::vector<Break>& cuts, double a, double b) {
    for (size_t j = 0; j < cuts.size(); ++j) {
        const Break& cut = cuts[j];
        if (cut.gapAt || cut.lo != cut.hi) continue;
        const double before = j > 0 ? cuts[j - 1].hi : a, after = j + 1 < cuts.size() ? cuts[j + 1].lo : b;
        const std::optional<int> sign = knownSign(s, 0, cut.lo);
        if (!sign || *sign == 0 || knownSign(s, 0, before) != sign || knownSign(s, 0, after) != sign)
            continue;
        const Value here = s.f(cut.lo, 0.0), first = s.f(before, 0.0), last = s.f(after, 0.0);
        if (!here || !first || !last) continue;
        // Below the normal doubles, over few segments (see kFewSegments), the sizes the 50 digits
        // give tell which is least (x^1000, whose slope's cut beside 0 lies where double has only
        // its sign). Over many, the cuts of a wave there are too many to weigh each in 50 digits.
        if (s.last <= kFewSegments && belowNormalNoise(s, cut.lo) && belowNormalNoise(s, before) &&
            belowNormalNoise(s, after)) {
            if (!leastKeptSize(s, cut.lo, before, after)) continue;
        } else if (!(std::fabs(here->value) < std::fabs(first->value)) ||
                   !(std::fabs(here->value) < std::fabs(last->value))) {
            continue;
        }
        placeTouch(s, before, after, *sign, [i](double) { return i; });
    }
}

// Whether the curve turns too slowly across a..b in segment i to need cuts at its own scale (see
// turnsAcross), so that the stretch holds one change of sign of f between the places where its
// derivatives split it: not read where f lies below the normal doubles at the segment's samples
// (rounding noise, or values kept from underflow). `atA` and `atB` as for turnsAcross.
bool slowAcross(const Search& s, int32_t i, double a, double b, const Value* atA, const Value* atB) {
    const auto normal = [&](int32_t k) { return s.v[k] && !belowNormalDouble(s.v[k]); };
    bool slow = false;
    if (normal(i) && normal(i + 1)) turnsAcross(s, a, b, atA, atB, true, &slow);
    return slow;
}

// A pole between p and q, where f' has the sign `slope` at both and, as far as the splits tell,
// across the piece (the pieces between the cuts of f', or of a stretch cut at the curve's scale)
// while f moves against it somewhere there, beyond the rounding of its values: f cannot do that where
// it is continuous and monotone, so a pole lies inside (f' keeps its sign across the poles of
// csec(x) and of sin(7*x)/(x+0.5), whose values run to one side of 0 without bound and come back
// from the other), or a jump, or a turn of f that the splits missed. The middle of the piece is
// read, and the piece halved towards the half across which f moves against its slope, until f has
// no value at the middle: the stretch around it where f has none. Nothing where f moves with its
// slope across both halves, or the halving ends on neighbouring doubles with values (a jump, or a
// turn).
std::optional<Break> poleAgainstSlope(const Search& s, double p, double q, int slope, Estimate atP,
                                      Estimate atQ) {
    const auto against = [&](double from, const Estimate& a, double to, const Estimate& b) {
        const double change = b.value - a.value;
        if (!(std::fabs(change) > a.bound + b.bound)) return false;
        const double rise = to > from ? change : -change;
        return slope > 0 ? rise < 0.0 : rise > 0.0;
    };
    const double lo = p, hi = q;
    while (true) {
        const double middle = p + (q - p) / 2.0;
        if (middle == p || middle == q) return std::nullopt;
        const Value m = s.f(middle, 0.0);
        if (!m) return gapAround(s.f, lo, hi, middle);
        if (against(p, atP, middle, *m)) {
            q = middle;
            atQ = *m;
        } else if (against(middle, *m, q, atQ)) {
            p = middle;
            atP = *m;
        } else {
            return std::nullopt;
        }
    }
}

void searchBetween(Search& s, int32_t i, double a, int sa, double b, int sb, std::optional<bool> split);

// How deep the searches of the sides of a pole, or of the parts of a piece its slope could not split,
// may lie inside one another: each finds what a pole hid beside it, and a curve whose signs at the
// doubles are noise (where each side would be parted again and again) is left at that depth.
constexpr int kNestedSides = 2;

// Searches a..b (signs sa, sb) within segment i as a side of a pole or a part of a piece (see
// kNestedSides).
void searchSide(Search& s, int32_t i, double a, int sa, double b, int sb) {
    ++s.nested;
    searchBetween(s, i, a, sa, b, sb, true);
    --s.nested;
}

// Each side of `pole` (a stretch where f has no value, or a jump) between p (sign sp) and q (sign
// sq), searched on its own.
void searchSides(Search& s, int32_t i, double p, int sp, double q, int sq, const Break& pole) {
    const std::optional<int> below = knownSign(s, 0, pole.lo), above = knownSign(s, 0, pole.hi);
    if (below && *below != 0 && pole.lo != p) searchSide(s, i, p, sp, pole.lo, *below);
    if (above && *above != 0 && pole.hi != q) searchSide(s, i, pole.hi, *above, q, sq);
}

// Where f keeps the sign sp from p to q (sq = sp) and f' the sign `slope` across them, the pole
// between them that f's move against its slope shows (see poleAgainstSlope), each side of it searched
// on its own. Whether there was one.
bool searchBesidePole(Search& s, int32_t i, double p, int sp, double q, int sq, int slope) {
    if (slope == 0) return false;
    const Value vp = s.f(p, 0.0), vq = s.f(q, 0.0);
    if (!vp || !vq) return false;
    const std::optional<Break> pole = poleAgainstSlope(s, p, q, slope, *vp, *vq);
    if (!pole) return false;
    gapOfF(s, i, *pole);
    searchSides(s, i, p, sp, q, sq, *pole);
    return true;
}

// The stretch without a value of f around a place between p and q where a divisor of the curve's
// formula (or the cosine of tan's argument, ...) changes sign (Target::poleAt), met in segment i
// (see gapOfF); where f has values up to the pole on both sides (tan beside pi/2), the two
// neighbouring doubles across it.
std::optional<Break> divisorPoleIn(Search& s, int32_t i, double p, double q) {
    if (!s.target.poleAt) return std::nullopt;
    const std::optional<double> at = s.target.poleAt(std::min(p, q), std::max(p, q), true);
    if (!at) return std::nullopt;
    if (s.f(*at, 0.0)) {
        const double next = std::nextafter(*at, HUGE_VAL);
        if (!s.f(next, 0.0)) return std::nullopt;
        return p < q ? Break{*at, next, std::nullopt} : Break{next, *at, std::nullopt};
    }
    const std::optional<Break> pole = gapAround(s.f, p, q, *at);
    if (pole) gapOfF(s, i, *pole);
    return pole;
}

// Where a divisor of the curve's formula changes sign between p and q (Target::poleAt), a pole lies
// there however little f shows of it at p and q (sin(x)^3/(x+3)+0.5*x^5, where the pole's share of
// the change of f across a segment of 0.24 is some 0.2 %, and its root lies 2.3E-5 beside it): each
// side of it searched on its own. Whether one was.
bool searchBesideDivisorPole(Search& s, int32_t i, double p, int sp, double q, int sq) {
    const std::optional<Break> pole = divisorPoleIn(s, i, p, q);
    if (!pole) return false;
    searchSides(s, i, p, sp, q, sq, *pole);
    return true;
}

// Where a sign change of f between p (sign sp) and q (sign sq) was bisected to a zero at z, and a
// divisor of the curve's formula changes sign inside the piece as well (Target::poleAt), the piece
// held more than one crossing: the parts beside the zero and on either side of the pole, each
// searched on its own (x^3/(x-0.1)*(x+0.8)+sin(x), whose root 0.09237449 lies beside its pole, with
// a root at 0 in the same piece). Whether there was such a pole.
bool searchBesideZeroAndDivisorPole(Search& s, int32_t i, double p, int sp, double q, int sq, double z) {
    const std::optional<Break> pole = divisorPoleIn(s, i, p, q);
    if (!pole) return false;
    // Each part runs from p towards q (a look beside the zero may have stepped past the pole).
    const auto part = [&](double x, int sx, double y, int sy) {
        if (x != y && sx != 0 && sy != 0 && (x < y) == (p < q)) searchSide(s, i, x, sx, y, sy);
    };
    const auto signAtEdge = [&](double e) { return knownSign(s, 0, e).value_or(0); };
    // The zero's own stretch of rounding noise stays out of the parts beside it.
    double towardsP = z, towardsQ = z;
    const int sideP = beside(s.f, z, p, &towardsP), sideQ = beside(s.f, z, q, &towardsQ);
    if ((z < pole->lo) == (p < q)) {
        part(p, sp, towardsP, sideP);
        part(towardsQ, sideQ, pole->lo, signAtEdge(pole->lo));
        part(pole->hi, signAtEdge(pole->hi), q, sq);
    } else {
        part(p, sp, pole->lo, signAtEdge(pole->lo));
        part(pole->hi, signAtEdge(pole->hi), towardsP, sideP);
        part(towardsQ, sideQ, q, sq);
    }
    return true;
}

// Shares of a piece at which f is read where its derivatives have no value to split it (see
// searchInsideUnsplit).
constexpr double kInsideLooks[] = {0.5, 0.25, 0.75};

// Where f keeps the sign sp from p to q (sq = sp) and its slope has no value inside to tell whether
// it turns there (beside a pole, whose distance the derivatives' texts divide by in high powers,
// below the evaluator's smallest divisor: the slope of x*cos(5*x)/(x+0.958)^3 has none within 0.1 of
// its pole, where its root -0.9424778 lies), f itself read at the middle and the quarters: the first
// place where it has the other sign, or none, parts the piece, and each side is searched on its own.
// Whether one did.
bool searchInsideUnsplit(Search& s, int32_t i, double p, int sp, double q, int sq) {
    for (const double share : kInsideLooks) {
        const double x = p + (q - p) * share;
        const Value v = s.f(x, 0.0);
        if (!v) {
            const std::optional<Break> gap = gapAround(s.f, p, q, x);
            if (!gap) return false;
            gapOfF(s, i, *gap);
            searchSides(s, i, p, sp, q, sq, *gap);
            return true;
        }
        if (signOf(*v) == -sp) {
            searchSide(s, i, p, sp, x, -sp);
            searchSide(s, i, x, -sp, q, sq);
            return true;
        }
    }
    return false;
}

// Searches f between a (sign sa) and b (sign sb) within segment i: split where its derivatives
// change sign or break off, every piece where f changes sign bisected; a place where f breaks off
// is an edge of its domain (a zero where f is zero there, for roots) or, for extrema, a corner
// where the signs on either side differ.
// `split`, where given, tells whether the stretch may hide zeros (else the samples of segment i tell).
void searchBetween(Search& s, int32_t i, double a, int sa, double b, int sb, std::optional<bool> split = {}) {
    // A stretch that turns slowly at every reading of its turn rate (or a piece of one cut at the
    // curve's own scale) holds one sign change of f between the places where its derivatives split
    // it: its bisection may step by false position. Elsewhere a piece may hold many, and halving
    // decides which it places. Where f lies below the normal doubles at the segment's samples
    // (rounding noise, or values kept from underflow) its values lead no step, and the rate is not
    // read.
    // Where g of the curve's scale is f itself (see scalePair), its values at the samples are known.
    const bool known = s.target.slopes.size() == 2 && a == s.t[i] && b == s.t[i + 1];
    const Value* atA = known ? &s.v[i] : nullptr;
    const Value* atB = known ? &s.v[i + 1] : nullptr;
    // Read at the first bisection: most segments hold none.
    std::optional<bool> calm;
    const auto isCalm = [&] {
        if (!calm) calm = s.cutting || slowAcross(s, i, a, b, atA, atB);
        return *calm;
    };
    if (s.target.slopes.empty() || !split.value_or(mayHideZeros(s, i))) {
        if (!s.target.slopes.empty() && !s.cutting) s.unsplit.push_back({i, a, sa, b, sb});
        if (sa != sb) {
            const bool calmHere = !s.target.slopes.empty() && isCalm();
            keepBisected(s, bisect(s.f, s.target.sampled, s.curve, a, b, sa, s.target.fiftySign, calmHere), i, sa,
                         sb);
        }
        return;
    }
    // Where the curve turns too often across the stretch for its samples to follow (tan(x) over
    // segments of 500), it is searched from the signs its splits show (see kMostTurnSteps), and no
    // piece of it is looked into for a pole.
    bool tooFast = false, turnsSlowly = false;
    if (!s.cutting) {
        bool fast = false;
        double turns = turnsAcross(s, a, b, atA, atB, true, nullptr, &fast);
        // Beside a touch of 0, where f and f' are both 0, f's own reading of its scale grows without
        // bound (-sin(x)^2*exp(-x) reads 1125 at 37.7, a thousandth from 12 pi, where it turns at 2):
        // the slope's wave reads it there, as it does for the cuts (see searchCut).
        if (fast && s.from == 0 && s.target.slopeWave[3])
            turns = turnsAcross(s, a, b, nullptr, nullptr, true, nullptr, nullptr,
                                TurnReading{&s.target.slopeWave, std::nullopt});
        if (turns > 0.0) s.turning.push_back({i, a, sa, b, sb, turns});
        tooFast = fast && turns == 0.0;
        turnsSlowly = !fast && turns == 0.0;
    }
    s.looking = turnsSlowly;
    std::vector<double> zerosAtCuts;
    bool besidePole = false;
    const std::vector<Break> cuts = breaksOf(s, 1, a, b, isCalm);
    s.broken = false;
    walk(
        s, 0, cuts, a, b,
        [&](double p, int sp, double q, int sq) {
            if (p == a) sp = sa;
            if (q == b) sq = sb;
            if (sp != 0 && sq != 0 && sp != sq) {
                const bool calmHere = isCalm();
                const Bisected r =
                    bisect(s.f, s.target.sampled, s.curve, p, q, sp, s.target.fiftySign, calmHere);
                keepBisected(s, r, i, sp, sq);
                if (r.end == Bisected::End::Zero && !tooFast && s.nested < kNestedSides &&
                    mayHoldPole(s, p, q) && searchBesideZeroAndDivisorPole(s, i, p, sp, q, sq, r.at))
                    besidePole = true;
                // A sign change that was a pole or a jump, not a zero: either side of it may hold
                // more (sin(3*x)/((x-1.229)*(x-0.847)), whose bending changes sign at both poles and
                // at the inflection between them).
                if (r.end != Bisected::End::Zero && !tooFast && s.nested < kNestedSides &&
                    mayHoldPole(s, p, q)) {
                    const std::optional<Break> pole =
                        r.end == Bisected::End::Gap ? gapAround(s.f, p, q, r.at)
                                                    : std::optional<Break>(Break{r.lo, r.hi, std::nullopt});
                    if (pole) {
                        besidePole = true;
                        searchSides(s, i, p, sp, q, sq, *pole);
                    }
                }
            } else if (sp != 0 && sp == sq && !tooFast && s.nested < kNestedSides && mayHoldPole(s, p, q)) {
                // f' keeps one sign between its cuts: read at the middle.
                if (const std::optional<int> slope = knownSign(s, 1, p + (q - p) / 2.0)) {
                    if (searchBesidePole(s, i, p, sp, q, sq, *slope)) {
                        besidePole = true;
                    } else if (p == s.t[i] && q == s.t[i + 1] && slopeLeavesRoom(s, i) &&
                               searchInsideUnsplit(s, i, p, sp, q, sq)) {
                        // Where the slope at the samples leaves room for a pole inside, the cuts
                        // may have missed f' changing sign at it and back: the slope of
                        // tan(x)+0.5*sin(2*x)*x^4 rises to its double pole at -3 pi/2 from below 0
                        // and falls back below it, its bending positive at both samples. f is
                        // read at the middle and quarters as where the slope has no value.
                        besidePole = true;
                    } else if (searchBesideDivisorPole(s, i, p, sp, q, sq)) {
                        besidePole = true;
                    }
                } else if (searchInsideUnsplit(s, i, p, sp, q, sq) ||
                           searchBesideDivisorPole(s, i, p, sp, q, sq)) {
                    besidePole = true;
                }
            }
        },
        [&](double z) { zerosAtCuts.push_back(z); }, [&](const Break& gap) { gapOfF(s, i, gap); });
    // The searches beside a pole set their own state: the stretch breaks off there.
    if (besidePole) s.broken = true;
    // A zero of f where its slope turns: a touch (roots and intersections) or a crossing. The cut
    // lies where the slope's sign changes to a share of the piece, anywhere in the stretch where f
    // is zero within rounding: the zero is placed at the middle of that stretch, as a zero sample
    // is (1-cos(x/10) at 0, not at the cut 1.2E-10 from it), where the doubles resolve the curve at
    // the cut.
    for (const double z : zerosAtCuts) {
        double left = z, right = z;
        const int sl = beside(s.f, z, a, &left), sr = beside(s.f, z, b, &right);
        if (sl == 0 || sr == 0 || (sl == sr && !s.options.touches)) continue;
        if (!continuousAt(s.curve, z, 0.0) || !zeroInNoiseHolds(s, z, left, right, sl, sr)) continue;
        double halfWidth = 0.0;
        const double placed = centred(s.f, z, left, right, &halfWidth, {true, true, true});
        keep(s, placed, i, sl, sr, halfWidth, false, z);
    }
    if (s.options.touches) touchesAtCuts(s, i, cuts, a, b);
    // Where the curve or a derivative breaks off inside the segment (x/(-sec(x)) has no value in
    // double within some doubles of pi/2, where it crosses 0), or a sign change was no zero, the
    // splits tell nothing of the curve there.
    const bool whole =
        !s.cutting && a == s.t[i] && b == s.t[i + 1] && !s.broken &&
        std::none_of(cuts.begin(), cuts.end(), [](const Break& c) { return c.gapAt.has_value(); });
    if (whole)
        s.split[i] = !calm ? Search::Split::Whole : *calm ? Search::Split::Calm : Search::Split::NotCalm;
}

// Whether segment i was searched whole with its splits over a curve that turns slowly across it
// (see searchBetween): its splits parted every zero of f there, and the search placed each.
bool searchedWhole(Search& s, int32_t i) {
    if (i < 0 || i >= s.last) return false;
    Search::Split& split = s.split[i];
    if (split == Search::Split::Whole) {
        const bool known = s.target.slopes.size() == 2;
        split = slowAcross(s, i, s.t[i], s.t[i + 1], known ? &s.v[i] : nullptr, known ? &s.v[i + 1] : nullptr)
                    ? Search::Split::Calm
                    : Search::Split::NotCalm;
    }
    return split == Search::Split::Calm;
}

std::vector<double> powersOfTwoBetween(double lo, double hi);
void searchOver(Search& s, int32_t i, const std::vector<double>& at);

// Whether the curve is resolved over the whole piece a..b (0 < a < b or a < b < 0) as the doubles
// must resolve it at a point (see resolves), the piece standing for its middle: |f'| there
// outweighs half the piece's width times the greatest bending at its middle and ends. Then f' keeps
// its sign over the piece, which holds one zero of f at most. Where the bending is not to be had,
// by the slope's change from the middle to either end, less than its own size. A piece where the
// curve turns (sin(x)-0.5 from 1 to 2, its maximum at pi/2) is resolved too where f keeps its sign
// over it: |f| at the middle outweighs half the width times the greatest slope that the slope there
// and the bending allow, and f has that sign at both ends. It holds no zero of f. Not where the
// slope or the bending is unknown there.
// The values at the cuts of a walk out from 0, each read once (a cut ends two pieces): f and the
// function whose size there bounds the bending (f'', or f' where there is no f'').
struct AtCuts {
    const Search& s;
    std::map<double, Value> f, bending;
    const Value& valueOf(double at) {
        const auto [it, added] = f.try_emplace(at);
        if (added) it->second = s.f(at, 0.0);
        return it->second;
    }
    const Value& bendingOf(double at) {
        const auto [it, added] = bending.try_emplace(at);
        if (added) it->second = s.target.slopes[std::min<size_t>(1, s.target.slopes.size() - 1)](at, 0.0);
        return it->second;
    }
};

bool resolvedOver(AtCuts& cuts, double a, double b) {
    const Search& s = cuts.s;
    if (s.target.slopes.empty()) return false;
    // A piece whose ends are zero within rounding (neither 0 nor below the normal doubles, where the
    // rounding is the underflow's) is none the doubles resolve: the rounding of the argument holds
    // the curve's turns (csec(exp(ctan(1E+20+x))) beside 0, 1E+20+x being 1E+20 there).
    for (const double at : {a, b}) {
        const Value& v = cuts.valueOf(at);
        if (!v) return false;
        if (std::fabs(v->value) >= std::numeric_limits<double>::min() && precise_formula::withinRounding(*v))
            return false;
    }
    const double m = a + (b - a) / 2.0, h = (b - a) / 2.0;
    const Value slope = s.target.slopes[0](m, 0.0);
    if (!slope || !std::isfinite(slope->value)) return false;
    const bool bending = s.target.slopes.size() >= 2;
    // How far the slope may depart from its value at the middle over the piece.
    double most = 0.0;
    for (const double at : {a, m, b}) {
        if (!bending && at == m) continue;
        const Value there = at == m ? s.target.slopes[1](at, 0.0) : cuts.bendingOf(at);
        if (!there || !std::isfinite(there->value)) return false;
        most = std::max(most, bending ? h * std::fabs(there->value) : std::fabs(there->value - slope->value));
    }
    if (slope->value != 0.0 && most < std::fabs(slope->value)) return true;
    const Value middle = s.f(m, 0.0);
    if (!middle || precise_formula::withinRounding(*middle)) return false;
    const int sign = signOf(*middle);
    if (signOf(*cuts.valueOf(a)) != sign || signOf(*cuts.valueOf(b)) != sign) return false;
    return h * (std::fabs(slope->value) + most) < std::fabs(middle->value);
}

// How many times (radians of the curve's scale, see kTurnStep) the curve turns across a..b, from g
// and g'' (see scalePair) read at its ends and its middle: the greatest of the rates sqrt(|g''/g|) at
// each and sqrt(|change of g''| / |change of g|) between each two. For a wave c + A sin(w x) the
// latter is w whatever its offset c, which the former takes for a slow turn (the inflections of
// actan(x+sin(x)) far below 0, whose curve lies near pi and bends by 1/x^2). Nothing where g or g''
// has no value at one of them, or g is 0 there.
std::optional<double> walkedTurns(const Search& s, double a, double b) {
    const auto pair = scalePair(s);
    if (!pair) return std::nullopt;
    const std::array<double, 3> at{a, a + (b - a) / 2.0, b};
    std::array<double, 3> g{}, d{};
    double most = 0.0;
    for (size_t j = 0; j < at.size(); ++j) {
        const Value gj = (*pair->first)(at[j], 0.0), dj = (*pair->second)(at[j], 0.0);
        if (!gj || !dj || gj->value == 0.0) return std::nullopt;
        g[j] = gj->value;
        d[j] = dj->value;
        most = std::max(most, std::sqrt(std::fabs(d[j]) / std::fabs(g[j])));
    }
    for (size_t j = 0; j < at.size(); ++j)
        for (size_t k = j + 1; k < at.size(); ++k)
            if (g[j] != g[k]) most = std::max(most, std::sqrt(std::fabs(d[j] - d[k]) / std::fabs(g[j] - g[k])));
    if (!std::isfinite(most)) return std::nullopt;
    return most * (b - a);
}

// The turns (radians of the curve's scale) the walk out from 0 follows beyond the pieces it lists,
// where only a count past a limit is asked (Options::countPast): sin(x) against 0.5 passes 50
// intersections by x = -161, csec(x-10) against tan(0.1*x) by -324, each within a few hundred; a
// curve that meets the other rarely is given up after as many as the search of sixteen segments
// would follow (see kMostTurnSteps).
constexpr double kCountedTurns = 16.0 * kMostTurnSteps;

bool sameZero(const Search& s, const Found& x, const Found& y);

// How many zeros the search has found so far, each once (as `merged` joins them).
size_t distinctFound(const Search& s) {
    std::vector<Found> found = s.found;
    std::sort(found.begin(), found.end(), [](const Found& x, const Found& y) { return x.at < y.at; });
    size_t n = 0;
    for (size_t k = 0; k < found.size(); ++k)
        if (k == 0 || !sameZero(s, found[k - 1], found[k])) ++n;
    return n;
}

// Searches f over the places `at` of the walk out from 0 (in any order) inside segment i.
void searchWalked(Search& s, int32_t i, std::vector<double> at) {
    std::sort(at.begin(), at.end());
    if (s.t[i] > s.t[i + 1]) std::reverse(at.begin(), at.end());
    searchOver(s, i, at);
}

// One side of the walk out from 0: the places kept, from the cut nearest 0 outwards, each with
// whether the piece from the place before it is resolved over its whole width; and the first cut
// not reached.
struct WalkedSide {
    std::vector<double> places;
    std::vector<bool> resolved;
    size_t next = 0;
};

// The walk over the cuts `side` (the powers of two on one side of 0, from the one nearest 0
// outwards). A piece (a binade) is kept where the curve is resolved over its whole width (see
// resolvedOver), and where it turns fewer than kFastTurns times across it (see walkedTurns): there
// the derivative splits part every zero, as over a segment that narrow (sin(x+1) from -4 to -2, its
// minimum at -pi/2-1 where its slope is no steadier than its bending). A wider binade would need cuts
// at the curve's scale and each beyond it twice as many, its points millions before the doubles stop
// resolving them: the list stops before it.
WalkedSide walkedSide(AtCuts& at, const std::vector<double>& side) {
    WalkedSide w;
    if (side.empty()) return w;
    w.places.push_back(side[0]);
    w.resolved.push_back(true);
    size_t k = 1;
    for (; k < side.size(); ++k) {
        const double a = std::min(side[k - 1], side[k]), b = std::max(side[k - 1], side[k]);
        const bool resolved = resolvedOver(at, a, b);
        if (!resolved) {
            const std::optional<double> turns = walkedTurns(at.s, a, b);
            if (!turns || !(*turns < kFastTurns)) break;
        }
        w.places.push_back(side[k]);
        w.resolved.push_back(resolved);
    }
    w.next = k;
    return w;
}

// The pieces of a binade the counting walk searches before it counts again: the count stops the walk
// within the binade where it passes the limit, at the cost of one count per this many pieces.
constexpr size_t kPiecesPerCount = 8;

// Goes on with the walk of one side (`side`, walked as far as `w`) where only a count past a limit
// is asked (Options::countPast): each binade cut into pieces across which the curve turns fewer than
// kFastTurns times, as those the list keeps, and searched at once, until more zeros than the limit
// are found or the turns followed (`turns`, shared by both sides) pass kCountedTurns. Whether the
// count was passed.
bool countedSide(Search& s, int32_t i, AtCuts& at, const std::vector<double>& side, const WalkedSide& w,
                 double& turns) {
    if (w.places.empty()) return false;
    // The piece before each run of pieces is searched with it again, so that a zero on the cut between
    // them is an inner place of the search (a duplicate is one zero for the count, as in the list).
    double before = w.places.size() >= 2 ? w.places[w.places.size() - 2] : w.places.back();
    for (size_t k = w.next; k < side.size(); ++k) {
        const double p = side[k - 1], q = side[k];
        std::vector<double> cuts{p};
        if (!resolvedOver(at, std::min(p, q), std::max(p, q))) {
            const std::optional<double> across = walkedTurns(s, std::min(p, q), std::max(p, q));
            if (!across) return false;
            turns += *across;
            if (turns > kCountedTurns) return false;
            const double pieces = std::floor(*across / kFastTurns) + 1.0;
            for (double j = 1.0; j < pieces; ++j) cuts.push_back(p + (q - p) * (j / pieces));
        }
        cuts.push_back(q);
        for (size_t from = 0; from + 1 < cuts.size(); from += kPiecesPerCount) {
            const size_t to = std::min(from + kPiecesPerCount, cuts.size() - 1);
            std::vector<double> places{before};
            places.insert(places.end(), cuts.begin() + static_cast<ptrdiff_t>(from),
                          cuts.begin() + static_cast<ptrdiff_t>(to) + 1);
            before = places[places.size() - 2];
            searchWalked(s, i, places);
            if (distinctFound(s) > static_cast<size_t>(s.options.countPast)) return true;
        }
    }
    return false;
}

// The segment i across 0 (or from 0) whose samples off 0 give no point (sin(x+1) on -1E+30..2E+30,
// its samples beside 0 at -1E+26 and 2E+26): the doubles grow finer towards 0, and around it they
// resolve the curve again (its root at -1). The segment is searched as an island is, in pieces of one
// binade (cut at the powers of two), outwards from 0 on either side as far as walkedSide keeps them:
// farther out a binade spans many turns of the curve (sin(x+1) from 2^40 to 2^41 spans 1E+11), and
// one zero found there of all it holds would stand for none of them. Where a count past a limit is
// asked, the walk goes on counting (see countedSide).
void resolvedAcrossZero(Search& s, int32_t i) {
    const double lo = std::min(s.t[i], s.t[i + 1]), hi = std::max(s.t[i], s.t[i + 1]);
    const std::vector<double> cuts = powersOfTwoBetween(lo, hi);
    const auto above = std::find_if(cuts.begin(), cuts.end(), [](double p) { return p > 0.0; });
    // Either side's cuts, from the one nearest 0 outwards.
    const std::vector<double> below(std::make_reverse_iterator(above), cuts.rend()), beyond(above, cuts.end());
    AtCuts at{s, {}, {}};
    const WalkedSide negative = lo < 0.0 ? walkedSide(at, below) : WalkedSide{};
    const WalkedSide positive = hi > 0.0 ? walkedSide(at, beyond) : WalkedSide{};
    // The run of places from the lowest up, with whether the piece up to the next is resolved over
    // its whole width (the one across 0, between the cuts nearest it, is taken as resolved).
    std::vector<double> run;
    std::vector<bool> resolved;
    if (lo == 0.0) {
        run.push_back(lo);
        resolved.push_back(true);
    }
    for (size_t j = negative.places.size(); j-- > 0;) {
        run.push_back(negative.places[j]);
        resolved.push_back(j == 0 || negative.resolved[j]);
    }
    for (size_t j = 0; j < positive.places.size(); ++j) {
        run.push_back(positive.places[j]);
        resolved.push_back(j + 1 >= positive.places.size() || positive.resolved[j + 1]);
    }
    if (hi == 0.0) run.push_back(hi);
    if (run.size() < 2) return;
    // Each resolved piece of the run holds one zero of f at most: a cut between two of them whose
    // ends all have one sign (not 0) borders no zero, and is left out (the hundreds of binades next to
    // 0 are).
    std::vector<std::optional<int>> sign(run.size());
    for (size_t j = 0; j < run.size(); ++j) {
        const Value& v = at.valueOf(run[j]);
        if (v) sign[j] = signOf(*v);
    }
    std::vector<double> places;
    for (size_t j = 0; j < run.size(); ++j) {
        const bool inner = j > 0 && j + 1 < run.size();
        if (inner && resolved[j - 1] && resolved[j] && sign[j] && *sign[j] != 0 && sign[j - 1] == sign[j] &&
            sign[j + 1] == sign[j])
            continue;
        places.push_back(run[j]);
    }
    searchWalked(s, i, places);
    if (s.options.countPast <= 0 || distinctFound(s) > static_cast<size_t>(s.options.countPast)) return;
    double turns = 0.0;
    if (lo < 0.0 && countedSide(s, i, at, below, negative, turns)) return;
    if (hi > 0.0) countedSide(s, i, at, beyond, positive, turns);
}

// Whether no point can be placed in the segment i: the doubles at both its samples cannot place one,
// or both samples are vague on the same side of 0.
bool blurredSegment(Search& s, int32_t i) {
    if (unresolvable(s, i) && unresolvable(s, i + 1)) return true;
    return sameSide(s.t[i], s.t[i + 1]) && vague(s, i) && vague(s, i + 1);
}

// The segment i with values at both ends.
void segment(Search& s, int32_t i) {
    // A segment across 0 or from it, its samples off 0 giving no point: searched outwards from 0.
    if (!sameSide(s.t[i], s.t[i + 1])) {
        const bool fromZero = s.t[i] == 0.0 || s.t[i + 1] == 0.0;
        if ((s.t[i] == 0.0 || vague(s, i)) && (s.t[i + 1] == 0.0 || vague(s, i + 1))) {
            resolvedAcrossZero(s, i);
            // From 0, the sample at 0 is searched below as any other.
            if (!fromZero) return;
        }
    }
    // Only a segment that may hold a zero is asked whether the doubles can place one there.
    const bool changes = s.s[i] != s.s[i + 1] || s.s[i] == 0;
    if (!changes && !mayHideZeros(s, i)) return;
    const auto blurredThere = [&] { return blurredSegment(s, i); };
    double a = s.t[i], b = s.t[i + 1];
    int sa = s.s[i], sb = s.s[i + 1];
    // The ends must lie apart in the range's direction (a range may run downwards).
    const bool ascending = s.t[i] < s.t[i + 1];
    if (!changes && !s.blurSeen) {
        // Signs alike and not 0 at both ends: most such segments hold no zero, so the search
        // comes first and the doubles are asked only about a segment where it placed one. Once a
        // sample was found blurred (where many are, the searches there are long and vain), they
        // are asked first again.
        if (!(ascending ? a < b : b < a)) return;
        const size_t before = s.found.size();
        searchBetween(s, i, a, sa, b, sb);
        if (s.found.size() > before && blurredThere()) s.found.resize(before);
        return;
    }
    if (blurredThere()) return;
    if (sa == 0) {
        zeroSample(s, i, i);
        sa = sideSign(s, i, 1, &a);
    }
    if (sb == 0) {
        zeroSample(s, i + 1, i);
        sb = sideSign(s, i + 1, -1, &b);
    }
    // The sides looked at from zero samples must not have passed each other.
    if (sa == 0 || sb == 0 || !(ascending ? a < b : b < a)) return;
    searchBetween(s, i, a, sa, b, sb);
}

// The edge of g's domain (f, or another function whose edges count) from `inside` (with a value)
// towards `outside` (without), in segment i: a zero where f is zero within rounding there, the edge
// lying within one double.
double edgeOf(Search& s, const Function& g, int32_t i, double inside, double outside) {
    const double at = edgeBetween(g, inside, outside);
    const double error = std::fabs(outside - at);
    if (!s.options.ends) return at;
    // Where f is not zero within rounding at the edge, it may still come to 0 as a limit beyond it.
    if (zeroWithinRounding(s.f, at, error))
        keep(s, at, i, 0, 0, error);
    else if (s.target.zeroFree && &g == &s.f)
        keep(s, at, i, 0, 0, error, false, std::nullopt, true);
    return at;
}

// f searched by its signs between `inside` (sign sInside, 0 where it is zero there) and the edge
// `at` of its domain, in segment i: a root beside a pole or a domain edge.
void searchToEdge(Search& s, int32_t i, double inside, int sInside, double at) {
    if (at == inside) return;
    double from = inside;
    if (sInside == 0) sInside = beside(s.f, inside, at, &from);
    const std::optional<int> sEdge = signAt(s.f, at);
    if (sInside == 0 || !sEdge || *sEdge == 0 || from == at) return;
    // Searched in the order of the samples, so that the signs a point takes on its two sides are
    // those before and after it (a search from sample i + 1 towards sample i runs backwards).
    if ((at < from) == (s.t[i] < s.t[i + 1]))
        searchBetween(s, i, at, *sEdge, from, sInside);
    else
        searchBetween(s, i, from, sInside, at, *sEdge);
}

void island(Search& s, int32_t i, double from, double to);

// The segment i where g (f, or another function whose edges count) has a value at one end only.
void edge(Search& s, const Function& g, int32_t i) {
    const bool fromLeft = static_cast<bool>(g(s.t[i], 0.0));
    const int32_t k = fromLeft ? i : i + 1;
    // None where the doubles at the sample cannot place a point: the edge found there is theirs.
    if (&g == &s.f && unresolvable(s, k)) return;
    const double far = s.t[fromLeft ? i + 1 : i];
    const double at = edgeOf(s, g, i, s.t[k], far);
    if (&g != &s.f) return;
    // A zero sample whose neighbour has no value: the search between them starts beside it.
    if (s.s[k] == 0) zeroSample(s, k, i);
    searchToEdge(s, i, s.t[k], s.s[k], at);
    // Past the edge, before the sample without a value, f may have values again (between two poles).
    island(s, i, std::nextafter(at, far), far);
}

// The powers of two, of either sign, strictly between lo and hi (lo < hi), in increasing order.
std::vector<double> powersOfTwoBetween(double lo, double hi) {
    constexpr int kLeast = std::numeric_limits<double>::min_exponent - std::numeric_limits<double>::digits;
    // The powers p with from < p < to (0 <= from < to), in increasing order.
    const auto powers = [](double from, double to) {
        std::vector<double> found;
        for (int k = from > 0.0 ? std::ilogb(from) : kLeast;; ++k) {
            const double p = std::ldexp(1.0, k);
            if (!(p < to)) break;
            if (p > from) found.push_back(p);
        }
        return found;
    };
    std::vector<double> cuts;
    if (lo < 0.0) {
        for (const double p : powers(std::max(-hi, 0.0), -lo)) cuts.push_back(-p);
        std::reverse(cuts.begin(), cuts.end());
    }
    if (hi > 0.0)
        for (const double p : powers(std::max(lo, 0.0), hi)) cuts.push_back(p);
    return cuts;
}

// The inner places of `at` where f is zero within rounding (sign 0), each placed as a zero sample is:
// centred on the stretch between the doubles beside it where f has a sign.
void keepZeroPlaces(Search& s, int32_t i, const std::vector<double>& at,
                    const std::vector<std::optional<int>>& sign) {
    for (size_t j = 1; j + 1 < at.size(); ++j) {
        if (sign[j] != 0) continue;
        double lo = at[j], hi = at[j], halfWidth = 0.0;
        const int left = beside(s.f, at[j], at[j - 1], &lo), right = beside(s.f, at[j], at[j + 1], &hi);
        if (!zeroInNoiseHolds(s, at[j], lo, hi, left, right)) continue;
        keep(s, centred(s.f, at[j], lo, hi, &halfWidth), i, left, right, halfWidth);
    }
}

// The ends of the piece between places j and j + 1 with f's sign at each: a place where f is zero
// within rounding is replaced by the first place beside it, toward the other end, where f has a sign.
struct PieceEnds {
    double a, b;
    int sa, sb;
};
std::optional<PieceEnds> pieceEnds(const Function& f, const std::vector<double>& at,
                                   const std::vector<std::optional<int>>& sign, size_t j) {
    if (!sign[j] || !sign[j + 1]) return std::nullopt;
    PieceEnds e{at[j], at[j + 1], 0, 0};
    e.sa = *sign[j] != 0 ? *sign[j] : beside(f, at[j], at[j + 1], &e.a);
    e.sb = *sign[j + 1] != 0 ? *sign[j + 1] : beside(f, at[j + 1], at[j], &e.b);
    // The sides looked at from zero places must not have passed each other.
    if (e.sa == 0 || e.sb == 0 || !(at[j] < at[j + 1] ? e.a < e.b : e.b < e.a)) return std::nullopt;
    return e;
}

// Searches f over the places `at` (in the order of the samples, inside segment i): an inner place
// where f is zero within rounding (and continuous) is placed as a zero sample is, and every piece
// between neighbouring places is searched from the signs at its ends (or beside them).
void searchOver(Search& s, int32_t i, const std::vector<double>& at) {
    const size_t n = at.size();
    std::vector<std::optional<int>> sign(n);
    for (size_t j = 0; j < n; ++j) {
        const Value v = s.f(at[j], 0.0);
        if (!v) continue;
        sign[j] = signOf(*v);
        // A jump or a pole whose rounding holds 0 keeps its sign.
        if (*sign[j] == 0 && v->value != 0.0 && !continuousAt(s.curve, at[j], 0.0))
            sign[j] = v->value < 0.0 ? -1 : 1;
    }
    keepZeroPlaces(s, i, at, sign);
    for (size_t j = 0; j + 1 < n; ++j) {
        const std::optional<PieceEnds> ends = pieceEnds(s.f, at, sign, j);
        if (ends) searchBetween(s, i, ends->a, ends->sa, ends->b, ends->sb);
    }
}

// The stretch from `from` to `to` in segment i, where f has no value at either end, may hold a
// stretch where it has values: x^3-x on -1E+30..2E+30, whose samples around its roots lie at -1E+26
// and 2E+26, where its value lies beyond the float range; 1/(x-0.1)+1/x between its poles, where a
// sample lies on the pole at 0.1 and the search from the sample before it ends at the pole at 0.
// Such a stretch is looked for at the middle of the doubles between the ends (near 0 across 0, near
// their geometric middle elsewhere: it spans most of the doubles of the segment), else at their
// middle by size (the island between the poles at 0 and 0.1 holds that, and not the doubles' middle
// beside 0). From there its edges are found, each a zero where f is zero within rounding there, and
// the stretch is searched in pieces of one binade (cut at the powers of two), whose derivative splits
// resolve the curve's own scale however far its edges lie.
void island(Search& s, int32_t i, double from, double to) {
    double m = middle(from, to);
    if (m == from || m == to) return;
    Value here = s.f(m, 0.0);
    if (!here) {
        m = from + (to - from) / 2.0;
        if (m == from || m == to) return;
        here = s.f(m, 0.0);
    }
    // None where the doubles there cannot place a point.
    if (!here || (!precise_formula::withinRounding(*here) && blurred(s, m, *here))) return;
    const double first = edgeOf(s, s.f, i, m, from), second = edgeOf(s, s.f, i, m, to);
    const double lo = std::min(first, second), hi = std::max(first, second);
    std::vector<double> places{lo};
    for (const double cut : powersOfTwoBetween(lo, hi)) places.push_back(cut);
    places.push_back(hi);
    if (s.t[i] > s.t[i + 1]) std::reverse(places.begin(), places.end());
    searchOver(s, i, places);
}

// The segment i where another function whose domain edges count (a curve of an intersection) has a
// value at one end only.
void edgeOfOther(Search& s, const Function& g, int32_t i) {
    const bool a = static_cast<bool>(g(s.t[i], 0.0)), b = static_cast<bool>(g(s.t[i + 1], 0.0));
    if (a != b) edge(s, g, i);
}

// A run of samples from i on where f has no value, between samples where it has values of opposite
// signs and the curve has values all along: a corner.
void gapFrom(Search& s, int32_t i) {
    if (i == 0 || !s.v[i - 1] || s.v[i]) return;
    int32_t k = i;
    while (k <= s.last && !s.v[k]) ++k;
    if (k > s.last) return;
    for (int32_t j = i - 1; j <= k; ++j)
        if (!s.curve(s.t[j], 0.0)) return;
    const int sa = signOf(*s.v[i - 1]), sb = signOf(*s.v[k]);
    if (sa != 0 && sb != 0 && sa != sb) corner(s, s.t[i - 1], s.t[k], i - 1, sa, sb);
}

// Whether the samples k - 1, k and k + 1 lie below the normal doubles with one sign where the 50
// digits at a double can weigh them (Target::exactOnDouble): where the curve touches 0 between them,
// double keeps their signs and not their sizes (x^200 beside 0 reads the least double for 1E-600 at
// 1E-3, and sin(x)^200*exp(x) beside 2*pi some 530 of them, growing with exp(x) alone), and cannot
// tell which is least.
bool alikeBelowNormal(const Search& s, int32_t k) {
    if (!s.target.exactOnDouble) return false;
    const Value& here = s.v[k];
    for (const int32_t j : {k - 1, k, k + 1}) {
        const Value& v = s.v[j];
        if (!belowNormalDouble(v) || v->value == 0.0 || (v->value < 0.0) != (here->value < 0.0)) return false;
    }
    return true;
}

// The touch between the samples k - 1 and k + 1 where double reads them alike (see
// alikeBelowNormal): a touch turns f towards 0 and away, so that |f| falls at the lower sample and
// grows at the upper one, as the slope's signs tell (read as the splits read them, with the exponents
// kept apart). The sizes the 50 digits give then tell which is least; the touch is placed with them
// (see placeTouch), the finer samples reading alike in double as these do.
void touchBelowNormal(Search& s, int32_t k) {
    if (s.target.slopes.empty() || !s.target.slopes[0]) return;
    const int sign = s.v[k]->value < 0.0 ? -1 : 1;
    const bool ascending = s.t[k + 1] > s.t[k];
    const std::optional<int> lower = knownSign(s, 1, s.t[ascending ? k - 1 : k + 1]),
                             upper = knownSign(s, 1, s.t[ascending ? k + 1 : k - 1]);
    if (!lower || !upper || *lower != -sign || *upper != sign) return;
    if (!leastKeptSize(s, s.t[k], s.t[k - 1], s.t[k + 1], true)) return;
    placeTouch(s, s.t[k - 1], s.t[k + 1], sign,
               [&](double x) { return (ascending ? x < s.t[k] : x > s.t[k]) ? k - 1 : k; });
}

// The places around a sample where |f| is smallest among its neighbours: looked at closer.
void touches(Search& s) {
    std::vector<double> placed;
    placed.reserve(s.found.size());
    for (const Found& z : s.found) placed.push_back(z.at);
    std::sort(placed.begin(), placed.end());
    for (int32_t k = 0; k <= s.last; ++k) {
        if (!s.v[k]) continue;
        const bool left = k > 0 && s.v[k - 1], right = k < s.last && s.v[k + 1];
        if (!left && !right) continue;
        const double here = std::fabs(s.v[k]->value);
        const bool least = (!left || here < std::fabs(s.v[k - 1]->value)) &&
                           (!right || here <= std::fabs(s.v[k + 1]->value));
        const bool alike = left && right && alikeBelowNormal(s, k);
        if (!least && !alike) continue;
        if (unresolvable(s, k)) continue;
        const int32_t from = left ? k - 1 : k, to = right ? k + 1 : k;
        if (sameSide(s.t[from], s.t[to]) && vague(s, from) && vague(s, k) && vague(s, to)) continue;
        // Where the segments on either side were searched whole with their splits over a curve
        // that turns slowly there, every zero in them is placed already, touches at their cuts
        // included: the finer samples would find none.
        if ((!left || searchedWhole(s, k - 1)) && (!right || searchedWhole(s, k))) continue;
        // Where double's sizes show the least, the finer samples look for the touch first.
        if (least) {
            const size_t before = s.found.size();
            lookCloser(s, left ? k - 1 : k, right ? k + 1 : k, k, placed);
            if (s.found.size() > before) continue;
        }
        if (alike) touchBelowNormal(s, k);
    }
}

// Halvings that place an edge of the domain between two neighbouring doubles to the precision of 50
// digits.
constexpr int kFiftyEdgeHalvings = 120;

// The sign inside the range beside a stationary end is read beyond the reach of its one-step
// allowance: this many float steps in.
constexpr double kInwardSteps = 2.0;

// The looks at the slope beside an edge of the curve's domain, as distances from the edge (placed in
// 50 digits to far below them): a slope that falls towards 0 as a power of the distance falls by a
// share at each look, however small the power; one that comes to another value does not.
const precise_formula::Fifty kEdgeLooks[] = {precise_formula::Fifty("1e-20"), precise_formula::Fifty("1e-30"),
                                              precise_formula::Fifty("1e-40")};
// The share below which the slope must fall from each look to the next: a power of 0.005 of the
// distance falls by 0.89 over the tenfold powers of ten between the looks.
const precise_formula::Fifty kEdgeFall("0.9");

// The edge of the curve's domain within one float step inside the end k of the range (n the sample
// next to it), where the curve has no value at the end: an end typed as pi stores the float above
// pi, beyond the edge of sqr(sin(x))*sin(x). The edge is a stationary end where the slope, which
// has values inside it, comes to 0 there: the edge is placed in 50 digits by halving between the
// last double with a value and the next (by where the slope has values in mathematics), and the
// slope read at kEdgeLooks from it falls by kEdgeFall at each. The last double with a value, or
// nothing.
std::optional<double> stationaryEdge(Search& s, int32_t k, int32_t n) {
    using precise_formula::Fifty;
    const double end = s.t[k], towards = s.t[n];
    const double in = std::nextafter(end, towards) == towards
                          ? towards
                          : end + (towards > end ? floatStep(end) : -floatStep(end));
    if (!(towards > end ? in <= towards : in >= towards)) return std::nullopt;
    const auto curveHasValue = [&](double x) { return static_cast<bool>(s.curve(x, 0.0)); };
    if (!curveHasValue(in)) return std::nullopt;
    const double last = domain_edge::lastWithValue(in, end, curveHasValue);
    const double beyond = std::nextafter(last, end);
    if (!s.target.unbounded(Fifty(last))) return std::nullopt;
    if (s.target.unbounded(Fifty(beyond))) return std::nullopt;
    const Fifty with = domain_edge::lastWithValueFiner(
        Fifty(last), Fifty(beyond), [&](const Fifty& t) { return static_cast<bool>(s.target.unbounded(t)); },
        kFiftyEdgeHalvings);
    const int inward = towards > end ? 1 : -1;
    std::optional<Fifty> before;
    for (const Fifty& distance : kEdgeLooks) {
        const std::optional<Fifty> slope = s.target.unbounded(with + inward * distance);
        if (!slope) return std::nullopt;
        const Fifty size = abs(*slope);
        if (before && !(size < *before * kEdgeFall)) return std::nullopt;
        before = size;
    }
    return last;
}

// The end k of the range where the slope f has no value in double while the curve has one (the
// slope of x*sqr(x) at 0 divides by sqr(x); r=sqr(sin(a)) at 0 likewise): stationary where f comes
// to 0 there from inside the range as mathematics has it, with the sign mathematics gives f just
// inside, from which the kind follows.
void stationaryWithoutSlope(Search& s, int32_t k) {
    if (!s.target.unbounded) return;
    const int32_t n = k == 0 ? 1 : s.last - 1;
    const int inside = s.t[n] > s.t[k] ? 1 : -1;
    // The end itself, or where the curve has no value there, the edge of its domain within one
    // float step inside (see stationaryEdge).
    double end = s.t[k];
    if (s.curve(end, 0.0)) {
        if (!limitZero(s, end, inside)) return;
    } else {
        const std::optional<double> edge = stationaryEdge(s, k, n);
        if (!edge) return;
        end = *edge;
    }
    const std::optional<precise_formula::Fifty> beside = s.target.unbounded(
        precise_formula::Fifty(end) + inside * pow(precise_formula::Fifty(10), -kLimitLooks[0]));
    if (!beside || beside->sign() == 0) return;
    const int sign = beside->sign();
    s.found.push_back({end, k == 0 ? 0 : s.last - 1, k == 0 ? 0 : sign, k == 0 ? sign : 0,
                       std::numeric_limits<double>::infinity(), floatStep(s.t[k]), true});
}

// Whether the zero that double finds at `zero`, within one float step of the end t, may stand:
// below the normal doubles, where f is had in 50 digits at a double alone, they must change sign
// across the step or find a touch in it (see touchInFifty), else the noise is that of the doubles'
// range (-3*exp(-x)*cos(x) at 808, read as the least double within its rounding).
bool endZeroHolds(const Search& s, double zero, double t, double step) {
    if (s.target.exact || !s.target.exactOnDouble) return true;
    const Value v = s.f(zero, 0.0);
    if (!belowNormalDouble(v) || v->value == 0.0) return true;
    const int below = exactSign(s, t - step), above = exactSign(s, t + step);
    if (below == 0 || above == 0 || below != above) return true;
    return touchInFifty(s, zero, t - step, t + step);
}

// The two ends of the range: a zero within one float step of an end is one at that end. For roots
// an end is listed by itself; for extrema (a stationary end) with the sign of f inside the range,
// from which the kind follows.
void ends(Search& s) {
    if (s.last < 1) return;
    for (const int32_t k : {int32_t{0}, s.last}) {
        if (!s.v[k]) {
            if (s.options.stationaryEnds) stationaryWithoutSlope(s, k);
            continue;
        }
        const double step = floatStep(s.t[k]);
        const std::optional<double> zero = zeroNearEnd(s.f, s.t[k], step);
        if (!zero || !continuousAt(s.curve, s.t[k], step) || !endZeroHolds(s, *zero, s.t[k], step)) continue;
        if (s.options.ends) {
            // Listed at the zero itself, which the end stands for: a closed curve whose ends meet
            // prints the same place at both.
            keep(s, *zero, k == 0 ? 0 : s.last - 1, 0, 0, std::fabs(*zero - s.t[k]), true);
            continue;
        }
        const int32_t n = k == 0 ? 1 : s.last - 1;
        const double inward = s.t[k] + (s.t[n] > s.t[k] ? kInwardSteps * step : -kInwardSteps * step);
        const bool within = s.t[n] > s.t[k] ? inward < s.t[n] : inward > s.t[n];
        const int sign = within ? beside(s.f, inward, s.t[n]) : s.s[n];
        if (sign == 0) continue;
        if (k == 0)
            keep(s, s.t[k], 0, 0, sign, step, true);
        else
            keep(s, s.t[k], s.last - 1, sign, 0, step, true);
    }
}

// The runs of segments where f is zero within rounding at both samples and at the midpoint: double
// cannot tell what lies there. Each is searched in 50 digits: its points are the samples where f is
// 0 and the places where it changes sign; whatever double found inside is dropped when merged. A
// segment whose samples both give no point, on one side of 0 (see vague), holds none the doubles can
// place, and a sample where none can be placed is no point itself: the 50 digits are asked only at
// the samples of the other segments (csec(x-10) against tan(0.1*x) on -1E+30..0, where one double
// spans many of their turns, is decided without them).
// Whether every sample of the stretch from..to with a value lies below the normal doubles: noise
// that comes from the doubles' range (x*exp(-x)*sin(3*x) near 744.5, where exp(-x) is the least
// double), across which neighbouring doubles still resolve the curve.
bool tinyNoise(const Search& s, int32_t from, int32_t to) {
    for (int32_t k = std::min(from, to); k <= std::max(from, to); ++k)
        if (s.v[k] && !(std::fabs(s.v[k]->value) < std::numeric_limits<double>::min())) return false;
    return true;
}

void decideStretches(Search& s) {
    // A sign not asked for: neither the sample nor a segment from it can hold a point.
    constexpr int kUnasked = 2;
    const auto blind = [&](int32_t k) { return sameSide(s.t[k], s.t[k + 1]) && vague(s, k) && vague(s, k + 1); };
    for (const auto& [from, to] : noisyStretches(s.f, s.t, s.v, s.last)) {
        // A search with f in 50 digits at a double alone (roots, extrema, inflections) decides in
        // them only the noise of values below the normal doubles, whose rounding is that of their
        // range, not of the curve (see tinyNoise).
        if (!s.target.exact && !tinyNoise(s, from, to)) continue;
        std::vector<int> signs;
        const int32_t lo = from > 0 && s.v[from - 1] ? from - 1 : from;
        const int32_t hi = to < s.last && s.v[to + 1] ? to + 1 : to;
        for (int32_t k = lo; k <= hi; ++k) {
            const bool asked = !vague(s, k) || (k > lo && !blind(k - 1)) || (k < hi && !blind(k));
            signs.push_back(asked ? exactSign(s, s.t[k]) : kUnasked);
        }
        // A curve that is 0 in 50 digits at every sample of the stretch (x-x) is a root all along:
        // the root search lists it where double does, once.
        if (!s.target.exact && std::all_of(signs.begin(), signs.end(), [](int sign) { return sign == 0; }))
            continue;
        s.stretches.push_back({std::min(s.t[from], s.t[to]), std::max(s.t[from], s.t[to])});
        if (tinyNoise(s, from, to))
            for (int32_t k = lo; k <= hi; ++k)
                if (signs[k - lo] != 0 && signs[k - lo] != kUnasked) s.signedInFifty.push_back(s.t[k]);
        const auto known = [&](int32_t k) { return signs[k - lo] == kUnasked ? 0 : signs[k - lo]; };
        for (int32_t k = lo; k <= hi; ++k) {
            const int here = signs[k - lo];
            const int32_t segment = std::min(k, s.last - 1);
            if (here == 0 && k >= from && k <= to && !vague(s, k)) {
                const int left = k > lo ? known(k - 1) : 0, right = k < hi ? known(k + 1) : 0;
                s.exactFound.push_back({s.t[k], segment, left, right, 0.0, placementOf(s.t[k]), false, true});
            }
            if (k == hi) break;
            const int next = signs[k - lo + 1];
            if (here == kUnasked || next == kUnasked || blind(k)) continue;
            if (here != 0 && next != 0 && here != next) {
                const double at = exactCrossing(s, s.t[k], here, s.t[k + 1]);
                s.exactFound.push_back({at, k, here, next, 0.0, placementOf(at), false, true});
            }
        }
    }
    std::sort(s.signedInFifty.begin(), s.signedInFifty.end());
}

// The stretch u searched again where the curve turns many times across it: cut at the curve's own
// scale (see turnCuts), the cuts read as finer samples are. A cut where f is zero within rounding is
// placed as a zero sample is. Across a piece between cuts, a wave turns at most once (its turns lie pi
// of its scale apart): where f' keeps its sign at both ends, f is monotone there and a change of sign
// of f is its one zero, found by bisection; where f' changes sign, f turns inside and the piece is
// searched with its splits (a pair of zeros beside the turn); else the piece holds no zero.
void searchCut(Search& s, const Search::Stretch& u) {
    std::vector<double> cuts = turnCuts(s, u.a, u.b, u.turns);
    // Where f touches 0 (cos(10*x)^2), its scale read from f grows without bound toward each touch,
    // its cuts crowd there and may be given up: the slope's scale is a wave's, read from its own wave
    // where the chain reaches it (a decaying one: sin(x)^2*exp(-x)), else from f' and f'''.
    if (cuts.empty() && s.from == 0) {
        if (s.target.slopeWave[3])
            cuts = turnCuts(s, u.a, u.b, u.turns, TurnReading{&s.target.slopeWave, std::nullopt});
        else if (s.target.wave[3])
            cuts = turnCuts(s, u.a, u.b, u.turns,
                            TurnReading{nullptr, std::pair{&s.target.wave[1], &s.target.wave[3]}});
    }
    std::vector<double> at{u.a};
    for (const double cut : cuts) at.push_back(cut);
    if (at.size() == 1) return;
    at.push_back(u.b);
    const size_t n = at.size();
    std::vector<std::optional<int>> sign(n);
    for (size_t j = 0; j < n; ++j) {
        const Value v = s.f(at[j], 0.0);
        if (!v) continue;
        sign[j] = j == 0 ? u.sa : j + 1 == n ? u.sb : signOf(*v);
        // A jump or a pole whose rounding holds 0 keeps its sign.
        if (*sign[j] == 0 && v->value != 0.0 && !continuousAt(s.curve, at[j], 0.0))
            sign[j] = v->value < 0.0 ? -1 : 1;
    }
    keepZeroPlaces(s, u.segment, at, sign);
    // The signs of f' at the cuts, read once each.
    std::vector<std::optional<int>> slope(n);
    for (size_t j = 0; j < n; ++j)
        if (sign[j]) slope[j] = knownSign(s, 1, at[j]);
    for (size_t j = 0; j + 1 < n; ++j) {
        // A piece where f breaks off is left to the search of the whole stretch before.
        const std::optional<PieceEnds> ends = pieceEnds(s.f, at, sign, j);
        if (!ends) continue;
        const bool monotone = slope[j] && slope[j + 1] && *slope[j] != 0 && *slope[j] == *slope[j + 1];
        if (ends->sa != ends->sb || !monotone) {
            searchBetween(s, u.segment, ends->a, ends->sa, ends->b, ends->sb, !monotone);
            continue;
        }
        // f of one sign at both ends and f' too: no zero inside, unless a pole lies there (f' keeps
        // its sign across the pole of csc(x)): f then moves against its slope across the piece. Each
        // side of the pole is searched on its own.
        if (s.nested < kNestedSides && mayHoldPole(s, ends->a, ends->b))
            searchBesidePole(s, u.segment, ends->a, ends->sa, ends->b, ends->sb, *slope[j]);
    }
}

// The turns of the curve that the budget of cuts covers in one search: cos(90000*x) over -3..2 turns
// some 450,000 radians. A curve that turns more often over its range (millions of times, hundreds
// of thousands of points) is searched from the signs its splits show, as where it turns too often
// within one segment.
constexpr double kTurnBudget = 0x1p19;

// Where the search met a stretch across which the curve turns many times (see turnsAcross), that
// stretch and every other that the signs at its ends decided are searched again, cut at the curve's
// own scale (a point found twice is merged), within the budget of turns: their sign changes at the
// samples do not tell how many zeros lie between them.
void searchTurns(Search& s) {
    if (s.turning.empty()) return;
    std::vector<Search::Stretch> again = std::move(s.turning);
    double total = 0.0;
    for (const Search::Stretch& t : again) total += t.turns;
    const auto add = [&](Search::Stretch u) {
        u.turns = turnsAcross(s, u.a, u.b);
        total += u.turns;
        if (u.turns > 0.0) again.push_back(u);
    };
    for (const Search::Stretch& u : s.unsplit) add(u);
    // The segments passed over whole (see segment): signs alike and not 0 at both samples, and no
    // room for hidden zeros there.
    for (int32_t i = 0; i < s.last; ++i)
        if (s.v[i] && s.v[i + 1] && s.s[i] == s.s[i + 1] && s.s[i] != 0 && s.t[i] != s.t[i + 1] &&
            !mayHideZeros(s, i))
            add({i, s.t[i], s.s[i], s.t[i + 1], s.s[i + 1]});
    if (total > kTurnBudget) return;
    s.cutting = true;
    for (const Search::Stretch& u : again) {
        const size_t before = s.found.size();
        searchCut(s, u);
        // As for a segment searched first: none where no point can be placed there.
        if (s.found.size() > before && blurredSegment(s, u.segment)) s.found.resize(before);
    }
}

// The hole around 0 inside the range where f has no value in double while the curve has values on
// either side of it (x^2/x, sin(x)^2/x, x^3/x, whose divisor is below the evaluator's smallest
// beside 0): where f comes to 0 from both sides in mathematics, 0 is a root, whether f changes sign
// across the hole or touches 0 there (x^3/x is x^2), and whether a sample falls into the hole or
// the hole lies between two samples. A pole (1/x) or a jump (x/abs(x)) there comes to no 0 and is
// none. The samples nearest 0 with values on either side must be reached over samples without one.
void holeAtZero(Search& s) {
    if (!s.target.unbounded || s.f(0.0, 0.0)) return;
    const auto side = [&](bool below) -> std::optional<int32_t> {
        // From the sample nearest 0 on that side outwards, the first with a value.
        std::optional<int32_t> nearest;
        for (int32_t k = 0; k <= s.last; ++k) {
            const bool onSide = below ? s.t[k] < 0.0 : s.t[k] > 0.0;
            if (onSide && (!nearest || std::fabs(s.t[k]) < std::fabs(s.t[*nearest]))) nearest = k;
        }
        if (!nearest) return std::nullopt;
        const int32_t outwards = (s.t[*nearest] < 0.0) == s.ascending ? -1 : 1;
        for (int32_t k = *nearest; k >= 0 && k <= s.last; k += outwards)
            if (s.v[k]) return k;
        return std::nullopt;
    };
    const std::optional<int32_t> below = side(true), above = side(false);
    if (!below || !above) return;
    if (!limitZero(s, 0.0, -1) || !limitZero(s, 0.0, 1)) return;
    const int32_t first = std::min(*below, *above), second = std::max(*below, *above);
    const int32_t i = segmentOf(s, first, 0.0, 1);
    s.found.push_back({0.0, i, signOf(*s.v[first]), signOf(*s.v[second]),
                       std::numeric_limits<double>::infinity(), placementOf(0.0), false});
}

// Every candidate of the samples, placed and checked: the segments with values at both ends, at
// one end (an edge of f's domain, or of another function's whose edges count), runs without a
// value (a corner), the touches, a hole around 0 and the ends of the range.
void candidates(Search& s) {
    for (int32_t i = 0; i < s.last; ++i) {
        if (s.v[i] && s.v[i + 1]) {
            segment(s, i);
        } else if (s.v[i] || s.v[i + 1]) {
            edge(s, s.f, i);
        } else {
            island(s, i, s.t[i], s.t[i + 1]);
            if (s.options.gaps) gapFrom(s, i);
        }
        if (s.options.ends)
            for (const Function& other : s.target.edgesOf) edgeOfOther(s, other, i);
    }
    searchTurns(s);
    if (s.options.touches) {
        touches(s);
        holeAtZero(s);
    }
    if (s.options.ends || s.options.stationaryEnds) ends(s);
}

// ==== Merge ====

// Looks between two zeros for whether f stays zero within rounding all the way.
constexpr int kSameZeroLooks = 16;

// Whether two zeros next to each other are one: within the uncertainty of either placement, one is
// an end of the range and the other within one float step of it, or f stays zero within rounding
// all the way between them, unless the 50 digits tell them apart: they placed both in a stretch of
// noise, or give f a sign at a sample of such a stretch below the normal doubles between them (its
// noise their range's, not the curve's) while changing sign across the one double placed. The
// bending of exp(-x)*sin(x)^2 is rounding noise from 805.1 to 807.7 and at every look from
// 806.0396, a crossing the 50 digits place, to 807.8117, one double places beside that stretch.
bool sameZero(const Search& s, const Found& x, const Found& y) {
    if (std::fabs(x.at - y.at) <= std::max(x.error, y.error)) return true;
    if ((x.end || y.end) && std::fabs(x.at - y.at) <= floatStep(x.end ? x.at : y.at)) return true;
    if (x.inFifty && y.inFifty) return false;
    const double lo = std::min(x.at, y.at), hi = std::max(x.at, y.at);
    const auto beyond = std::upper_bound(s.signedInFifty.begin(), s.signedInFifty.end(), lo);
    if ((x.inFifty || y.inFifty) && beyond != s.signedInFifty.end() && *beyond < hi) {
        const Found& placed = x.inFifty ? y : x;
        const int below = exactSign(s, placed.at - placed.error);
        const int above = exactSign(s, placed.at + placed.error);
        if (below != 0 && above != 0 && below != above) return false;
    }
    for (int j = 1; j < kSameZeroLooks; ++j) {
        const double at = x.at + (y.at - x.at) * j / kSameZeroLooks;
        if (!zeroWithinRounding(s.f, at, 0.0)) return false;
    }
    return true;
}

bool inStretch(const Search& s, double t) {
    for (const auto& [lo, hi] : s.stretches)
        if (t >= lo && t <= hi) return true;
    return false;
}

// The points found, in the order of the running variable, each once: of several places that are one
// zero, an end of the range, else the one where |f| is least.
std::vector<Zero> merged(Search& s) {
    if (!s.stretches.empty()) {
        // Inside a stretch of noise the 50-digit points stand for whatever double found.
        std::erase_if(s.found, [&](const Found& z) { return inStretch(s, z.at); });
        s.found.insert(s.found.end(), s.exactFound.begin(), s.exactFound.end());
    }
    std::vector<Found>& found = s.found;
    std::stable_sort(found.begin(), found.end(),
                     [&](const Found& x, const Found& y) { return s.ascending ? x.at < y.at : x.at > y.at; });
    std::vector<Zero> zeros;
    for (size_t k = 0; k < found.size();) {
        size_t end = k + 1, best = k;
        int left = found[k].left, right = found[k].right;
        while (end < found.size() && sameZero(s, found[end - 1], found[end])) {
            const Found& c = found[end];
            if ((c.end && !found[best].end) ||
                (c.end == found[best].end && c.residual < found[best].residual))
                best = end;
            right = c.right;
            ++end;
        }
        const Found& b = found[best];
        // A stretch of zeros takes its signs from its own two ends.
        zeros.push_back(
            {b.at, b.segment, end - k > 1 ? left : b.left, end - k > 1 ? right : b.right, b.error, b.end});
        k = end;
    }
    return zeros;
}

// `g`, the function at place `k` of the chain, read through the values learnt lately at the same
// place of the chain (an argument with an error of its own is evaluated each time).
Function recalled(const Function& g, Learnt& learnt, size_t k) {
    if (!g) return g;
    RecentValues* values = &learnt.values.try_emplace(k, kRecentSlots).first->second;
    return [values, &g](double t, double inputError) -> Value {
        if (inputError != 0.0) return g(t, inputError);
        return values->at(t, [&] { return g(t, 0.0); });
    };
}

// The values of the chain's functions read for their size (Target::slopeSizes) are kept by their
// place in the chain this far past it, apart from the chain's own values.
constexpr size_t kSizesApart = 64;

// The zeros of the function at place `from` of a chain (0 when alone), its searches sharing `learnt`
// with the other searches of the chain; the curve whose continuity decides is the chain's function
// at place `curveAt`, where told (else its values are not shared).
std::vector<Zero> searchZeros(const Target& given, const SampleGrid& grid, int32_t last, const Options& options,
                              Learnt& learnt, size_t from, std::optional<size_t> curveAt = std::nullopt) {
    // The functions of the chain read through the values met lately (see RecentValues).
    Target target = given;
    target.f = recalled(given.f, learnt, from);
    for (size_t j = 0; j < target.slopes.size(); ++j)
        target.slopes[j] = recalled(given.slopes[j], learnt, from + 1 + j);
    for (size_t j = 0; j < target.slopeSizes.size(); ++j)
        target.slopeSizes[j] = recalled(given.slopeSizes[j], learnt, kSizesApart + from + 1 + j);
    if (curveAt) target.curve = recalled(given.curve, learnt, *curveAt);
    Search s(target, grid, last, options, learnt, from);
    sample(s, grid);
    if (!options.touches && !options.ends && slopeOfAConstant(s)) return {};
    // Where f is had in 50 digits at a double (Target::exactOnDouble: roots, and the slope and the
    // bending of an explicit curve), its stretches of noise are decided with it as well
    // (x*exp(-x)*sin(3*x) near 744.5, where exp(-x) is the least double and f rounding noise over a
    // whole turn).
    if (target.exact || target.exactOnDouble) decideStretches(s);
    candidates(s);
    return merged(s);
}

}  // namespace

double placement(double t) {
    return placementOf(t);
}

bool zeroWithinRounding(const Function& f, double t, double inputError) {
    const Value e = f(t, inputError);
    return e && precise_formula::withinRounding(*e);
}

// The looks at a limit's value other than 0: the first two distances of a limit 0 (kLimitLooks).
constexpr int kValueLooks = 2;
// Values that agree to this share of the largest are one double's worth apart.
const precise_formula::Fifty kDoubleShare =
    pow(precise_formula::Fifty(2), -std::numeric_limits<double>::digits);

std::optional<double> limitAt(const ExactAt& g, double p) {
    if (!g) return std::nullopt;
    // g at each look, below p and above it: none where one has no value.
    std::vector<precise_formula::Fifty> values;
    for (const int k : kLimitLooks) {
        for (const int side : {-1, 1}) {
            const std::optional<precise_formula::Fifty> v =
                g(precise_formula::Fifty(p) + side * pow(precise_formula::Fifty(10), -k));
            if (!v || !isfinite(*v)) return std::nullopt;
            values.push_back(*v);
        }
    }
    // A limit 0 is read at the last look, as for a root (x is 1E-30 at the first).
    if (abs(values[values.size() - 2]) < kLimitZero && abs(values.back()) < kLimitZero) return 0.0;
    const auto first = values.begin(), last = values.begin() + 2 * kValueLooks;
    precise_formula::Fifty most = 0;
    for (auto v = first; v != last; ++v) most = std::max(most, precise_formula::Fifty(abs(*v)));
    for (auto v = first; v != last; ++v)
        if (abs(*v - *first) > most * kDoubleShare) return std::nullopt;
    return static_cast<double>(*first);
}

double printedPosition(double t, double error) {
    if (std::fabs(t) <= error || static_cast<float>(t) == 0.0f) return 0.0;
    return t + 0.0;
}

namespace {

// A value of f as it prints from its evaluation in double: 0 within rounding, or below what the
// result box's 32-bit numbers hold (a value kept from an underflow only for its sign).
double printedOf(const Estimate& e) {
    if (precise_formula::withinRounding(e) || static_cast<float>(e.value) == 0.0f) return 0.0;
    return e.value;
}

}  // namespace

std::optional<double> printedValue(const Function& f, double t, double error) {
    const Value e = f(t, std::max(error, placement(t)));
    if (!e) return std::nullopt;
    // A value below what the 32-bit numbers hold is no 0 where double tells it from 0: it prints its
    // own digits where double decides them (the abscissa -exp(-51*pi) where the polar curve
    // r=exp(-a) meets the axis); where double cannot (a value below the normal doubles, or kept from
    // underflow only for its sign), nothing is printed.
    if (!precise_formula::withinRounding(*e) && static_cast<float>(e->value) == 0.0f)
        return decidesDigits(*e) ? std::optional<double>(e->value) : std::nullopt;
    return printedOf(*e);
}

namespace {

using precise_formula::Fifty;

// Halvings of a 50-digit bracket: from any stretch of doubles down to the 50 digits' own precision.
constexpr int kFiftyHalvings = 400;
// A crossing's 50-digit bracket narrower than this share of one double places it for printing: the
// place rounds to the double it will round to, its uncertainty stays the one double's, and a value
// read there moves by far less than its seventh digit. Narrowing on to the 50 digits' own precision
// would cost many more evaluations in 50 digits for each point.
constexpr double kBracketBelowDouble = 0x1p-32;

// The sign of g at t where double decides it; 0 where it leaves it in doubt or has no value.
int decidedSign(const Function& g, double t) {
    const Value e = g(t, 0.0);
    if (!e || precise_formula::withinRounding(*e)) return 0;
    return e->value < 0.0 ? -1 : 1;
}

// The threshold below which a 50-digit value of g at t is 0 to its precision (see exactlyZero).
double fiftyZeroBelow(const Function& g, double t) {
    const Value e = g(t, 0.0);
    return kFiftyOverDouble * std::max(e ? e->bound : 0.0, std::numeric_limits<double>::min());
}

// How fast the look for where double decides the sign of g moves away from a point: a few steps
// cover a stretch of doubt many doubles wide, and the 50 digits narrow whatever it overshoots.
// Below kTinyStep (from the least normal double, beside a point at 0) it moves by kTinyGrowth.
constexpr double kDoubtGrowth = 4.0;
constexpr double kTinyStep = 0x1p-200, kTinyGrowth = 0x1p32;
// How much wider than the rounding bound over the slope a stretch of doubt may be (the look's
// overshoot and the bound's own growth along the stretch) and still be the rounding's.
constexpr double kDoubtExcess = 64.0;

// From `at` towards `end`, the first place where double decides the sign of g, the step from
// `first` growing by kDoubtGrowth; `end` itself where there is none before it (nothing where
// double does not decide it there either).
std::optional<double> decidedFrom(const Function& g, double at, double first, double end) {
    const double dir = end < at ? -1.0 : 1.0;
    for (double d = first; std::isfinite(d); d *= d < kTinyStep ? kTinyGrowth : kDoubtGrowth) {
        const double t = at + dir * d;
        if ((dir < 0.0 && t <= end) || (dir > 0.0 && t >= end)) break;
        if (decidedSign(g, t) != 0) return t;
    }
    if (decidedSign(g, end) != 0) return end;
    return std::nullopt;
}

// A stretch of doubt about a place: from `a` below it to `b` above it, the nearest places where
// double decides the sign of g, looked for from one double (`first`) to either side.
struct Doubt {
    double first, a, b;
};

// The stretch of doubt about `at` within lo..hi. None where double decides g's sign one double (the
// least normal one at 0) to either side, which places `at` as closely as double can, nor where no
// place on one side decides it.
std::optional<Doubt> doubtAbout(const Function& g, const ExactAt& exactG, double at, double lo, double hi) {
    if (!g || !exactG || !(lo <= at && at <= hi)) return std::nullopt;
    const double first = std::max(placement(at), std::numeric_limits<double>::min());
    if (decidedSign(g, at - first) != 0 && decidedSign(g, at + first) != 0) return std::nullopt;
    const std::optional<double> a = decidedFrom(g, at, first, lo), b = decidedFrom(g, at, first, hi);
    if (!a || !b) return std::nullopt;
    return Doubt{first, *a, *b};
}

// Places inside a stretch of doubt where the 50 digits look for more than one sign change.
constexpr int kCrossingLooks = 16;

// Whether the 50-digit value of g changes sign once across a..b (from `from`), as far as
// kCrossingLooks evenly spaced places tell: a stretch of doubt across which the curve turns (where
// neighbouring doubles lie farther apart than the curve's own scale) is no place the 50 digits can
// narrow to one point.
bool oneCrossing(const ExactAt& exactG, double a, double b, int from) {
    int changes = 0, last = from;
    for (int j = 1; j <= kCrossingLooks + 1; ++j) {
        const std::optional<Fifty> e =
            j > kCrossingLooks ? exactG(Fifty(b)) : exactG(Fifty(a) + (Fifty(b) - Fifty(a)) * j / (kCrossingLooks + 1));
        if (!e) return false;
        if (e->sign() != 0 && e->sign() != last) {
            ++changes;
            last = e->sign();
        }
    }
    return changes == 1;
}

// The places inside a stretch (shares of its width) where a crossing's 50-digit value is compared
// with the straight line between its values at the ends.
constexpr double kStraightLooks[] = {0.25, 0.5, 0.75};
// How far from that line a value may lie (a share of the line's rise across the stretch), and by
// what factor either way the slope across the doubles beside the crossing may differ from the
// line's, for the curve to be straight at the scale of the stretch.
constexpr double kStraightShare = 1.0 / 16, kStraightSlope = 2.0;

// Whether g, of 50-digit values ea at a and eb at b (of opposite signs), is straight across a..b as
// far as its values at kStraightLooks and its slope `slope` beside the crossing tell: a curve whose
// own scale is far wider than the stretch, which crosses 0 there once. A few evaluations in 50
// digits where oneCrossing asks for many; a curve they do not show straight is left to oneCrossing.
bool straightAcross(const ExactAt& exactG, const Fifty& a, const Fifty& b, const Fifty& ea, const Fifty& eb,
                    const Fifty& slope) {
    const Fifty rise = eb - ea, secant = abs(rise) / (b - a);
    if (!(slope * kStraightSlope >= secant && slope <= secant * kStraightSlope)) return false;
    for (const double share : kStraightLooks) {
        const std::optional<Fifty> e = exactG(a + (b - a) * share);
        if (!e || abs(*e - (ea + rise * share)) > abs(rise) * kStraightShare) return false;
    }
    return true;
}

// How many times farther one side of a touch's stretch of doubt may reach than the other: the look
// for its ends overshoots each by up to kDoubtGrowth, and the bottom of a valley lies off its
// middle by its higher terms.
constexpr double kTouchSkew = 16.0;

// Whether the 50-digit value of g keeps the sign `sign` across a..b and its size falls, then rises,
// as far as kCrossingLooks evenly spaced places and the ends tell: the shape of one touch, least
// inside the stretch. A stretch
// that holds crossings or several turns of the curve is no place the 50 digits can narrow to one
// touch.
bool oneValley(const ExactAt& exactG, const Fifty& a, const Fifty& b, int sign) {
    bool falling = false, rising = false;
    std::optional<Fifty> last;
    for (int j = 0; j <= kCrossingLooks + 1; ++j) {
        const std::optional<Fifty> e = j > kCrossingLooks ? exactG(b) : exactG(a + (b - a) * j / (kCrossingLooks + 1));
        if (!e || (e->sign() != 0 && e->sign() != sign)) return false;
        const Fifty size = abs(*e);
        if (last && size > *last) rising = true;
        if (last && size < *last) {
            if (rising) return false;
            falling = true;
        }
        last = size;
    }
    // A size that only falls (or only rises) is least at an end: a curve that keeps falling towards
    // 0 past the stretch (exp(csech(x)) beside 0, which double sees underflow), no touch.
    return falling && rising;
}

// Where a narrowing of a 50-digit sign change ended: the bracket left (l on the side of the first
// sign), g's values at its ends, and the place it ended on, which `zero` tells g counts 0 at.
struct Narrowed {
    Fifty l, h, atL, atH, place;
    bool zero = false;
};

// Narrows l..h (l below h), across which g changes sign from atL to atH, by Algorithm 748 of
// Alefeld, Potra and Shi (Boost.Math's toms748_solve): where g is smooth each step lands far closer
// than a halving, and no step leaves the bracket. Ends on the middle of the bracket where
// `done(l, h, atL, atH)` holds or the 50 digits cannot halve it, or on a place whose value
// `isZero(place, value)` counts 0. Nothing where g has no value at a place it reads.
template <class Done, class IsZero>
std::optional<Narrowed> narrowedSignChange(const ExactAt& g, Fifty l, Fifty h, Fifty atL, Fifty atH,
                                           Done&& done, IsZero&& isZero) {
    struct NoValue {};
    Narrowed r{l, h, atL, atH, l};
    // Every place the search reads lies inside the bracket and replaces the end of its sign: the
    // last place read of each sign is that end, with its value.
    const int signL = atL.sign();
    std::optional<Fifty> zeroAt;
    const auto value = [&](const Fifty& t) -> Fifty {
        const std::optional<Fifty> e = g(t);
        if (!e) throw NoValue{};
        if (isZero(t, *e)) {
            zeroAt = t;
            return Fifty(0);
        }
        if (e->sign() == signL) {
            r.l = t;
            r.atL = *e;
        } else {
            r.h = t;
            r.atH = *e;
        }
        return *e;
    };
    const auto narrow = [&](const Fifty& a, const Fifty& b) {
        const Fifty middle = (a + b) / 2;
        return middle == a || middle == b || done(r.l, r.h, r.atL, r.atH);
    };
    boost::uintmax_t steps = kFiftyHalvings;
    try {
        boost::math::tools::toms748_solve(value, l, h, atL, atH, narrow, steps);
    } catch (const NoValue&) {
        return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (zeroAt) {
        r.place = *zeroAt;
        r.zero = true;
    } else {
        r.place = (r.l + r.h) / 2;
    }
    return r;
}

// The differences across which narrowedTurn reads the slope's first two derivatives: this share of
// the bracket, far inside it, and far wider than the 50 digits' noise of the slope there.
constexpr double kTurnDifference = 0x1p-20;

// Narrows l..h (l below h), across which the slope g of a curve changes sign from atL to atH, as
// narrowedSignChange does, for a turn: where the curve touches its value there to a high order
// (sin(5000*x)^4 at its minima, whose slope falls as the cube of the distance), interpolation closes
// in on the slope's zero no faster than halving, at several 50-digit evaluations a step. Schroeder's
// step (Newton's for a zero of any order, from g and its first two derivatives, read by differences
// across kTurnDifference of the bracket) lands within about the square of the distance left, and the
// two places read beside the one stepped from bracket the zero that closely: a few steps of three
// evaluations each. A step that leaves the bracket is a halving, and one that did not halve the
// bracket is followed by a halving. Ends as narrowedSignChange does.
template <class Done, class IsZero>
std::optional<Narrowed> narrowedTurn(const ExactAt& g, Fifty l, Fifty h, Fifty atL, Fifty atH, Done&& done,
                                     IsZero&& isZero) {
    Narrowed r{l, h, atL, atH, l};
    const int signL = atL.sign();
    // g at t, the end of its sign moved there where t lies inside the bracket.
    const auto read = [&](const Fifty& t) -> std::optional<Fifty> {
        const std::optional<Fifty> e = g(t);
        if (!e) return std::nullopt;
        if (isZero(t, *e)) {
            r.place = t;
            r.zero = true;
        } else if (t > r.l && t < r.h) {
            (e->sign() == signL ? r.l : r.h) = t;
            (e->sign() == signL ? r.atL : r.atH) = *e;
        }
        return e;
    };
    Fifty x = (l + h) / 2;
    for (int k = 0; k < kFiftyHalvings; ++k) {
        const Fifty width = r.h - r.l, middle = (r.l + r.h) / 2;
        if (middle == r.l || middle == r.h || done(r.l, r.h, r.atL, r.atH)) break;
        if (!(x > r.l && x < r.h)) x = middle;
        const Fifty d = width * kTurnDifference;
        // g at x, above it and below it.
        std::array<Fifty, 3> v;
        const std::array<Fifty, 3> places{x, x + d, x - d};
        for (size_t j = 0; j < places.size(); ++j) {
            const std::optional<Fifty> e = read(places[j]);
            if (!e) return std::nullopt;
            if (r.zero) return r;
            v[j] = *e;
        }
        const Fifty slope = (v[1] - v[2]) / (2 * d), bending = (v[1] - 2 * v[0] + v[2]) / (d * d);
        const Fifty denominator = slope * slope - v[0] * bending;
        const bool halved = (r.h - r.l) * 2 <= width;
        x = halved && denominator != 0 ? x - v[0] * slope / denominator : (r.l + r.h) / 2;
    }
    r.place = (r.l + r.h) / 2;
    return r;
}

}  // namespace

namespace {

// Whether a value of g read with its parts' exponents kept apart lies below the normal doubles: its
// sign is then the one g has there (which reads it so, see PlaneCurve::beyondUnderflow) at the cost
// of one evaluation.
bool belowNormal(const std::optional<Fifty>& w) {
    return w && abs(*w) < Fifty(std::numeric_limits<double>::min());
}

// The last bracket of a crossing beside underflow (see crossingBesideUnderflow) narrowed over the
// doubles from `from` (sign `sign`) to `to`: by false position on the sizes of g with its parts'
// exponents kept apart (`keptApart`, relative to its size at `from`), where it gives them; halved on
// g's signs elsewhere.
Halved besideUnderflow(const Function& g, const Exact& keptApart, double from, double to, int sign) {
    if (!keptApart)
        return halve([&g](double x) { return signAt(g, x); }, from, to, sign, Until::NeighbouringDoubles);
    std::optional<int> scale;
    const auto sized = [&](double x) -> std::optional<Reading> {
        const std::optional<Fifty> w = keptApart(x);
        const std::optional<int> s = belowNormal(w) ? w->sign() : signAt(g, x);
        if (!s) return std::nullopt;
        if (!w || *s == 0 || w->sign() != *s) return Reading{*s, std::nullopt};
        if (!scale) {
            int e = 0;
            frexp(*w, &e);
            scale = e;
        }
        const double v = static_cast<double>(ldexp(*w, -*scale));
        return Reading{*s, std::isfinite(v) && v != 0.0 ? std::optional<Lead>(Lead{v, 0}) : std::nullopt};
    };
    const std::optional<Reading> atFrom = sized(from), atTo = sized(to);
    return falsePosition([&](double x, double, double) { return sized(x); }, from, to, sign,
                         atFrom && atFrom->sign == sign ? atFrom->value : std::nullopt,
                         atTo && atTo->sign == -sign ? atTo->value : std::nullopt,
                         Until::NeighbouringDoubles);
}

// Where g has one decided sign on both sides of `at` although a sign change was placed there: the
// search read values that underflow left without their size (the sum of parts that double keeps
// only for their signs), which g with their exponents kept apart reads apart. The crossing nearest
// `at` within lo..hi, looked for outwards on both sides (the step growing by kDoubtGrowth) and
// narrowed over the doubles (see besideUnderflow); nothing elsewhere, or where there is none. The
// search placed it within `error` of `at` as it reckons: where the signs at that distance show it on
// one side only, it is narrowed there at once, and where they show it on neither, the look outwards
// starts there (the search stops where its bracket prints one place, some millions of doubles wide,
// which the look outwards would cross in a dozen steps on both sides). Where the signs one least
// normal double to either side of a place below it are opposite, the crossing lies between them,
// as closely as g read there places it: the place keeps its spot with that uncertainty, which the
// search may have put on one side of it (the slope of 0.5*x^4/(x-2), placed at half the least
// normal double, its turn at 0).
std::optional<Decided> crossingBesideUnderflow(const Function& g, const Exact& keptApart, double at,
                                               double error, double lo, double hi) {
    const Value here = g(at, 0.0);
    if (!here || !(std::fabs(here->value) < std::numeric_limits<double>::min())) return std::nullopt;
    const double first = std::max(placement(at), std::numeric_limits<double>::min());
    const auto signOfG = [&](double t) {
        if (keptApart)
            if (const std::optional<Fifty> w = keptApart(t); belowNormal(w)) return w->sign();
        return decidedSign(g, t);
    };
    const int sign = signOfG(at - first);
    if (sign == 0) return std::nullopt;
    if (const int above = signOfG(at + first); above != sign) {
        if (above == -sign && placement(at) < first && error < first) return Decided{at, first, std::nullopt};
        return std::nullopt;
    }
    const auto narrowed = [&](double from, double to) -> std::optional<Decided> {
        const Halved h = besideUnderflow(g, keptApart, from, to, sign);
        if (h.end == Halved::End::Gap) return std::nullopt;
        const double place = h.end == Halved::End::Zero ? h.at : h.lo;
        return Decided{place, placement(place), std::nullopt};
    };
    double inner = 0.0, start = first;
    if (error > kDoubtGrowth * first) {
        const double below = std::max(at - error, lo), above = std::min(at + error, hi);
        const bool left = below < at - first && signOfG(below) == -sign,
                   right = above > at + first && signOfG(above) == -sign;
        if (left != right) return left ? narrowed(at - first, below) : narrowed(at + first, above);
        // Farther out than the search thought (its noise beyond the underflow misled it): the look
        // goes on from there.
        if (!left) {
            inner = error;
            start = kDoubtGrowth * error;
        }
    }
    for (double d = start; std::isfinite(d); inner = d, d *= kDoubtGrowth) {
        bool inside = false;
        for (const double dir : {-1.0, 1.0}) {
            const double t = std::clamp(at + dir * d, lo, hi), from = at + dir * inner;
            // This side looked at as far as lo..hi reaches.
            if (dir < 0.0 ? from <= t : from >= t) continue;
            inside = true;
            if (signOfG(t) != -sign) continue;
            return narrowed(from, t);
        }
        if (!inside) break;
    }
    return std::nullopt;
}

}  // namespace

Decided decidedPlace(const Function& g, const ExactAt& exactG, double at, double error, double lo, double hi,
                     const Exact& keptApart) {
    if (const std::optional<Decided> crossing = crossingBesideUnderflow(g, keptApart, at, error, lo, hi)) {
        at = crossing->at;
        error = crossing->error;
    }
    Decided d{at, error, std::nullopt};
    const std::optional<Doubt> doubt = doubtAbout(g, exactG, at, lo, hi);
    if (!doubt) return d;
    const double first = doubt->first, a = doubt->a, b = doubt->b;
    const int sa = decidedSign(g, a), sb = decidedSign(g, b);
    // No sign change across the stretch of doubt: a touch, which this does not place.
    if (sa == sb) return d;
    // The stretch of doubt within the share of the place's printed digit: double decides them.
    if (printedAcross(a, b)) return d;
    // The doubt must come from the rounding of double's evaluation, not from doubles lying farther
    // apart than the curve's own scale: across the neighbouring doubles the 50-digit value moves by
    // less than the rounding bound at the point, and the stretch of doubt is no wider than that
    // bound makes it at the slope there (else double knows nothing of the curve there).
    const Value here = g(at, 0.0);
    const std::optional<Fifty> before = exactG(Fifty(at - first)), after = exactG(Fifty(at + first));
    if (!here || !before || !after || abs(*after - *before) >= here->bound) return d;
    const Fifty slope = abs(*after - *before) / (2 * first);
    if (slope > 0 && Fifty(b - a) > kDoubtExcess * 2 * here->bound / slope) return d;
    // The stretch across which the 50 digits cross 0 once: the stretch of doubt, else where that
    // reaches past neighbouring crossings (its look for where double decides a sign grows fourfold
    // at each step, past the doubles that decide it between them), the part of it within the
    // search's own uncertainty about `at`.
    std::optional<Fifty> ea, eb;
    const auto crossedOnce = [&](double from, double to) {
        ea = exactG(Fifty(from));
        eb = exactG(Fifty(to));
        if (!ea || !eb || ea->sign() == 0 || eb->sign() == 0 || ea->sign() == eb->sign()) return false;
        return straightAcross(exactG, Fifty(from), Fifty(to), *ea, *eb, slope) ||
               oneCrossing(exactG, from, to, ea->sign());
    };
    double from = a, to = b;
    if (!crossedOnce(from, to)) {
        from = std::max(a, at - error);
        to = std::min(b, at + error);
        if (!(from > a || to < b) || !(from < to) || !crossedOnce(from, to)) return d;
    }
    // Where the 50 digits change sign across the doubles beside `at` (the search placed the
    // crossing to the double) the bracket starts there, not across the whole stretch of doubt.
    Fifty l(from), h(to);
    if (before->sign() == ea->sign() && after->sign() == eb->sign()) {
        l = Fifty(at - first);
        h = Fifty(at + first);
        ea = before;
        eb = after;
    }
    // A handful of 50-digit evaluations where halving would take dozens.
    const std::optional<Narrowed> n = narrowedSignChange(
        exactG, l, h, *ea, *eb,
        [](const Fifty& lo, const Fifty& hi, const Fifty&, const Fifty&) {
            return hi - lo <= kBracketBelowDouble * placement(static_cast<double>((lo + hi) / 2));
        },
        [&g](const Fifty& t, const Fifty& e) { return abs(e) <= fiftyZeroBelow(g, static_cast<double>(t)); });
    if (!n) return d;
    const Fifty place = n->place;
    // Where the 50 digits meet 0 the place is uncertain by as far as the slope takes g to the
    // threshold; else by the bracket left.
    Fifty uncertainty = n->h - n->l;
    if (n->zero) {
        const Fifty rate = abs((n->atH - n->atL) / (n->h - n->l));
        if (rate > 0) uncertainty += fiftyZeroBelow(g, static_cast<double>(place)) / rate;
    }
    d.at = static_cast<double>(place);
    d.error = std::max(placement(d.at), static_cast<double>(uncertainty));
    d.exact = place;
    return d;
}

namespace {

// Whether double decides the printed digits of a value: 0 within rounding, or its bound within the
// share of its seventh digit.
bool decidedByDouble(const Estimate& e) {
    return precise_formula::withinRounding(e) || std::fabs(e.value) * kPrintedShare >= e.bound;
}

// How far from the place double found the 50-digit zero of g may lie, in its own uncertainty (or
// one double): farther, the secant has left the crossing double placed.
constexpr double kSecantReach = 4.0;
// The slivers (shares of one double) across which the 50-digit g is asked to change sign around the
// secant's zero, narrowest first: the secant from one double lands far closer than the narrowest
// wherever the curve is smooth at the scale of a double.
constexpr double kSlivers[] = {0x1p-40, 0x1p-24, 0x1p-12};
// Secant steps at most: each squares the share of the distance left where the curve is smooth.
constexpr int kSecantSteps = 4;

}  // namespace

Decided valueDecidingPlace(const Function& f, const ExactAt& exactF, const ExactAt& exactG, const Decided& place) {
    if (place.exact || !f || !exactF || !exactG) return place;
    const Value e = f(place.at, std::max(place.error, placement(place.at)));
    if (!e) return place;
    if (!precise_formula::withinRounding(*e) && decidedByDouble(*e)) return place;
    // A value zero within the rounding of one double is 0 wherever double places the point; one that
    // reaches 0 only across a wide stretch of the place's doubt is not decided by it.
    if (precise_formula::withinRounding(*e)) {
        const Value atOne = f(place.at, placement(place.at));
        if (!atOne || precise_formula::withinRounding(*atOne)) return place;
    }
    const double h = std::max(placement(place.at), std::numeric_limits<double>::min());
    const Fifty t(place.at);
    // Secant steps over one double: a place double leaves uncertain by a wide stretch of rounding
    // noise may lie many doubles from the zero, which the steps close in on as Newton's would.
    Fifty zero = t;
    for (int k = 0; k < kSecantSteps; ++k) {
        const std::optional<Fifty> g0 = exactG(zero), g1 = exactG(zero + h);
        if (!g0 || !g1 || *g1 == *g0) return place;
        const Fifty step = -*g0 * h / (*g1 - *g0);
        zero += step;
        if (abs(zero - t) > kSecantReach * std::max(place.error, h)) return place;
        if (abs(step) <= h * kSlivers[0]) break;
    }
    const std::optional<Fifty> y = exactF(zero);
    if (!y || y->sign() == 0) return place;
    for (const double share : kSlivers) {
        const Fifty w = Fifty(h) * share;
        const std::optional<Fifty> below = exactG(zero - w), above = exactG(zero + w);
        if (!below || !above || below->sign() == 0 || above->sign() == 0 || below->sign() == above->sign())
            continue;
        const std::optional<Fifty> yBelow = exactF(zero - w), yAbove = exactF(zero + w);
        if (!yBelow || !yAbove) return place;
        const Fifty spread = std::max(Fifty(abs(*yBelow - *y)), Fifty(abs(*yAbove - *y)));
        if (spread > abs(*y) * kPrintedShare) return place;
        // The zero lies within the sliver: one double is all the uncertainty of the place left.
        const double at = static_cast<double>(zero);
        return {at, placement(at), zero};
    }
    return place;
}

Decided decidedTouch(const Function& g, const ExactAt& exactG, double at, double error, double lo, double hi) {
    Decided d{at, error, std::nullopt};
    const std::optional<Doubt> doubt = doubtAbout(g, exactG, at, lo, hi);
    if (!doubt) return d;
    const double first = doubt->first, a = doubt->a, b = doubt->b;
    // A sign change across the stretch of doubt is no touch (decidedPlace places it); nor is a
    // stretch that reaches the end of the bracket, or one side of it many times farther than the
    // other: a valley's rounding lies about its bottom, the curve's own turns blurred by the
    // doubles do not.
    const int sign = decidedSign(g, a);
    if (sign != decidedSign(g, b) || a <= lo || b >= hi) return d;
    if (b - at > kTouchSkew * (at - a) || at - a > kTouchSkew * (b - at)) return d;
    const auto decided = [](const Fifty& l, const Fifty& h) {
        return printedAcross(static_cast<double>(l), static_cast<double>(h));
    };
    Fifty l(a), h(b);
    if (decided(l, h)) return d;
    // The doubt must come from the rounding of double's evaluation, not from doubles lying farther
    // apart than the curve's own scale: across the neighbouring doubles the 50-digit value moves by
    // less than the rounding bound at the point.
    const Value here = g(at, 0.0);
    const std::optional<Fifty> before = exactG(Fifty(at - first)), after = exactG(Fifty(at + first));
    if (!here || !before || !after || abs(*after - *before) >= here->bound) return d;
    if (!oneValley(exactG, l, h, sign)) return d;
    // Golden sections on |g| in 50 digits, until the place's digits are decided or both inner
    // places are 0 to the 50 digits' precision (nothing tells them apart further).
    const Fifty zeroBelow = fiftyZeroBelow(g, at);
    const Fifty ratio = (boost::multiprecision::sqrt(Fifty(5)) - 1) / 2;
    const auto sizeAt = [&](const Fifty& t) -> std::optional<Fifty> {
        const std::optional<Fifty> e = exactG(t);
        if (!e) return std::nullopt;
        return Fifty(abs(*e));
    };
    Fifty m1 = h - ratio * (h - l), m2 = l + ratio * (h - l);
    std::optional<Fifty> s1 = sizeAt(m1), s2 = sizeAt(m2);
    for (int k = 0; k < kFiftyHalvings; ++k) {
        if (!s1 || !s2) return d;
        if ((*s1 <= zeroBelow && *s2 <= zeroBelow) || decided(l, h) || m1 >= m2) break;
        goldenStep(l, h, m1, m2, s1, s2, *s1 <= *s2, ratio, sizeAt);
    }
    // The touch lies in the last bracket: uncertain by half its width about its middle.
    const Fifty place = (l + h) / 2;
    d.at = static_cast<double>(place);
    d.error = std::max(placement(d.at), static_cast<double>((h - l) / 2));
    d.exact = place;
    return d;
}

Decided decidedZero(const Function& g, const ExactAt& exactG, double at, double error, double lo, double hi) {
    const Decided crossing = decidedPlace(g, exactG, at, error, lo, hi);
    return crossing.exact ? crossing : decidedTouch(g, exactG, at, error, lo, hi);
}

std::pair<double, double> bracketAround(const SampleGrid& grid, int32_t segment, int32_t last) {
    const double a = grid.at(std::max(segment - 1, 0)), b = grid.at(std::min(segment + 2, last));
    return {std::min(a, b), std::max(a, b)};
}

namespace {

// A value as it prints, and whether the uncertainty of its place leaves its printed digits in
// doubt (printed as double has it).
struct Printed {
    double value = 0.0;
    bool inDoubt = false;
};

// `zeroDecides`: whether a value 0 within rounding prints 0 as it is. Where not (an extremum's
// value, which the rounding may blur: cos(1-x) near 1E+15, its bound close to the curve's size),
// the 50 digits tell, as for a value whose rounding reaches past its seventh digit.
std::optional<Printed> printedOrDoubt(const Function& f, const ExactAt& exactF, const Decided& place,
                                      bool zeroDecides = true) {
    const Value e = f(place.at, std::max(place.error, placement(place.at)));
    if (!e) return std::nullopt;
    const bool zero = precise_formula::withinRounding(*e);
    const bool decided = zeroDecides || !zero || e->value == 0.0 ? decidedByDouble(*e)
                                                                 : std::fabs(e->value) * kPrintedShare >= e->bound;
    if (!exactF || (!place.exact && decided)) return Printed{printedOf(*e)};
    const Fifty t = place.exact ? *place.exact : Fifty(place.at);
    const std::optional<Fifty> y = exactF(t);
    if (!y) return Printed{printedOf(*e)};
    // The value's own uncertainty: the threshold of the 50 digits and how far f goes within the
    // uncertainty of the place.
    Fifty spread = fiftyZeroBelow(f, place.at);
    for (const double side : {-place.error, place.error}) {
        const std::optional<Fifty> there = exactF(t + side);
        if (there) spread = std::max(spread, Fifty(abs(*there - *y)));
    }
    // A value whose doubt is the place's, not the rounding's, is no better in 50 digits: in doubt, as
    // double prints it. A value 0 within the spread of its place prints 0: in doubt where the
    // rounding's 0 does not decide and the 50 digits do not find it 0 either.
    const bool zeroInFifty = abs(*y) <= fiftyZeroBelow(f, place.at);
    if (!place.exact && spread > abs(*y) * kPrintedShare) {
        if (zero && abs(*y) <= spread) return Printed{0.0, !zeroInFifty};
        return Printed{printedOf(*e), true};
    }
    if (abs(*y) <= spread) return Printed{0.0, !zeroDecides && !zeroInFifty};
    const double v = static_cast<double>(*y);
    return Printed{static_cast<float>(v) == 0.0f ? 0.0 : v};
}

// How many times the change of the bending across a place's uncertainty (its slope there times the
// uncertainty) the bending must outweigh for the slope of f to be monotone there: a margin over
// the bound, so that a cusp within the uncertainty (its bending growing as its distance shrinks,
// (x-0.1)^(2/3)) never passes for a smooth turn.
constexpr double kSmoothTurn = 4.0;

// Whether double decides that the slope of f is monotone across at-reach..at+reach: the bending
// has one decided sign at at and at both ends, and outweighs its change across the reach (the
// greatest size of its slope at those three places times the reach, by kSmoothTurn).
bool smoothTurnAcross(const Function& bending, const Function& bendingSlope, double at, double reach) {
    if (!bending || !bendingSlope) return false;
    const int here = decidedSign(bending, at);
    if (here == 0 || decidedSign(bending, at - reach) != here || decidedSign(bending, at + reach) != here)
        return false;
    const Value size = bending(at, 0.0);
    if (!size) return false;
    double change = 0.0;
    for (const double t : {at - reach, at, at + reach}) {
        const Value c = bendingSlope(t, 0.0);
        if (!c || !std::isfinite(c->value)) return false;
        change = std::max(change, std::fabs(c->value));
    }
    return kSmoothTurn * reach * change < std::fabs(size->value);
}

}  // namespace

bool decidesDigits(const Estimate& e) {
    return decidedByDouble(e);
}

std::optional<double> printedValue(const Function& f, const ExactAt& exactF, const Decided& place) {
    const std::optional<Printed> p = printedOrDoubt(f, exactF, place);
    if (!p) return std::nullopt;
    return p->value;
}

std::optional<PrintedExtremum> printedExtremum(const Function& f, const Function& slope,
                                               const Function& bending, const Function& bendingSlope,
                                               const ExactAt& exactF, const ExactAt& exactSlope,
                                               const Decided& place, bool maximum) {
    const double error = std::max(place.error, placement(place.at));
    const double lo = place.at - error, hi = place.at + error;
    // The bending where double decides its sign at the place: where it is the kind's (or in doubt)
    // the kind stands. Where it is the other sign: no point where the kind's sign is decided within
    // the place's uncertainty (the kind is not decided); the bending's kind where it has one sign
    // across the uncertainty and outweighs its own change there (the slope of f is monotone across
    // the uncertainty, a smooth turn); else the kind stands (a cusp, x^(2/3) at 0).
    // At a place below the normal doubles (a turn at 0 its search closed on there) a bending that
    // lies below them too has no sign double decides: the bounds of its products that fell below
    // them underflowed as well (the bending of 3*sin(x)^4*(x-0.001) reads 1.1E-322 within 1.1E-322
    // at 1.1E-308, where it is -4.5E-618).
    // There the 50-digit slope must change sign across the place's uncertainty, and its change
    // tells the kind (-0.2*atan(x)^7*exp(-x^2)-atan(x)^8*cos(x), whose slope touches 0 at 0 without
    // changing sign, has no extremum there).
    const auto bendingDecided = [&] {
        constexpr double normal = std::numeric_limits<double>::min();
        if (!(std::fabs(place.at) < normal)) return true;
        const Value b = bending(place.at, 0.0);
        return b && !(std::fabs(b->value) < normal);
    };
    // Where the 50 digits cannot tell its sign on both sides either (x^90000004, whose slope they
    // hold as 0 there), the bending decides as elsewhere.
    bool undecided = false;
    if (bending && exactSlope && !bendingDecided()) {
        const std::optional<Fifty> below = exactSlope(Fifty(lo)), above = exactSlope(Fifty(hi));
        if (below && above && below->sign() != 0 && above->sign() != 0) {
            if (above->sign() == below->sign()) return std::nullopt;
            maximum = below->sign() > 0;
            undecided = true;
        }
    }
    const int here = bending && !undecided ? decidedSign(bending, place.at) : 0;
    if (here != 0 && (here < 0) != maximum) {
        // Nor where the slope has one decided sign at both ends of the uncertainty: f does not turn
        // there (log(x) beside the sample nearest its edge at 0).
        const int slopeBelow = slope ? decidedSign(slope, lo) : 0;
        if (slopeBelow != 0 && decidedSign(slope, hi) == slopeBelow) return std::nullopt;
        const int below = decidedSign(bending, lo), above = decidedSign(bending, hi);
        if (below == -here || above == -here) return std::nullopt;
        if (smoothTurnAcross(bending, bendingSlope, place.at, error)) maximum = here < 0;
    }
    const std::optional<Printed> p = printedOrDoubt(f, exactF, place, false);
    if (!p) return std::nullopt;
    if (!p->inDoubt || !exactSlope) return PrintedExtremum{p->value, maximum, std::nullopt};
    // The value in doubt: the turn where the 50-digit slope changes sign within the uncertainty,
    // bisected in 50 digits, its kind that change's (a maximum from + to -). None where the slope
    // has one sign at both ends of the uncertainty.
    std::optional<Fifty> ea = exactSlope(Fifty(lo)), eb = exactSlope(Fifty(hi));
    if (!ea || !eb) return std::nullopt;
    const Fifty zeroBelow = fiftyZeroBelow(f, place.at);
    std::optional<Fifty> exactTurn;
    // How far the turn may lie from its place: the narrowed bracket's half width where the 50 digits
    // stopped wider than one double (the slope of 3*x^6*(x+0.01)+x^6*exp(-x^2) around its turn at
    // 0, some 1E-940 across 1E-188, tells nothing more to the value), else one double.
    Fifty turnReach = 0;
    if (ea->sign() != 0 && eb->sign() == -ea->sign()) {
        maximum = ea->sign() > 0;
        // The turn narrowed as a crossing is (see narrowedSignChange), ending where f moves across
        // the bracket (by about its slope's size at the ends times its width) by less than the 50
        // digits tell from 0: no further step changes the value.
        const std::optional<Narrowed> n = narrowedTurn(
            exactSlope, Fifty(lo), Fifty(hi), *ea, *eb,
            [&zeroBelow](const Fifty& l, const Fifty& h, const Fifty& atL, const Fifty& atH) {
                return (abs(atL) + abs(atH)) * (h - l) <= zeroBelow;
            },
            [](const Fifty&, const Fifty& e) { return e.sign() == 0; });
        if (!n) return std::nullopt;
        exactTurn = n->place;
        turnReach = std::max(n->place - n->l, n->h - n->place);
    } else if ((ea->sign() == 0) != (eb->sign() == 0)) {
        // The slope exactly 0 at one end of the uncertainty: the turn is that double itself, where
        // the slope has opposite signs on its two sides (the slope of (2*exp(x))*x^2, exactly 0 at
        // 0, the place left at the least double beside it).
        const double end = ea->sign() == 0 ? lo : hi;
        const std::optional<Fifty> below = exactSlope(Fifty(end - placement(end))),
                                   above = exactSlope(Fifty(end + placement(end)));
        if (!below || !above || below->sign() == 0 || above->sign() != -below->sign()) return std::nullopt;
        maximum = below->sign() > 0;
        exactTurn = Fifty(end);
    } else {
        return std::nullopt;
    }
    const Fifty turn = *exactTurn;
    // The turn is one the doubles resolve: across the doubles beside it the 50-digit slope changes
    // sign once (sec(x*x) near 3E+18, its doubles spanning 1E+21 turns, has none they can place).
    // Where double decides that the slope is monotone across them, its signs at the two ends tell;
    // else the 50 digits look across them.
    const double at = static_cast<double>(turn);
    const double step = std::max(placement(at), std::nextafter(static_cast<double>(turnReach), HUGE_VAL));
    const std::optional<Fifty> before = exactSlope(Fifty(at - step));
    if (!before || before->sign() == 0) return std::nullopt;
    if (smoothTurnAcross(bending, bendingSlope, at, step)) {
        const std::optional<Fifty> after = exactSlope(Fifty(at + step));
        if (!after || after->sign() != -before->sign()) return std::nullopt;
    } else if (!oneCrossing(exactSlope, at - step, at + step, before->sign())) {
        return std::nullopt;
    }
    const std::optional<Fifty> y = exactF(turn);
    if (!y) return std::nullopt;
    if (abs(*y) <= zeroBelow) return PrintedExtremum{0.0, maximum, at};
    const double v = static_cast<double>(*y);
    return PrintedExtremum{static_cast<float>(v) == 0.0f ? 0.0 : v, maximum, at};
}

// Directions of the tangent line that round to the same hundredth of a radian are one (a closed
// curve run again meets its own tangent within that).
constexpr double kDirectionSteps = 100.0;

bool PlacesListed::first(double x, double y, double direction) {
    const std::string place = formatDoubleNumber(x) + "," + formatDoubleNumber(y) + "," +
                              formatDoubleNumber(std::round(direction * kDirectionSteps) / kDirectionSteps);
    return places_.insert(place).second;
}

std::vector<Zero> findZeros(const Target& target, const SampleGrid& grid, int32_t last,
                            const Options& options) {
    if (last < 1 || !target.f) return {};
    Learnt learnt;
    return searchZeros(target, grid, last, options, learnt, 0);
}

namespace {

// How many derivatives split the segments of each search: two (for roots f' and f'', for extrema f''
// and f''', for inflections f''' and f''''), since the pieces where the second one keeps its sign
// hold up to three zeros that the first one's sign changes part.
constexpr size_t kSplittingDerivatives = 2;

// The chain from `from` on, as far as it goes unbroken: what is searched and its derivatives;
// `beyond` (the derivative of the chain's last function) where the chain gives f' alone.
Target targetOf(const Chain& chain, const Chain& sampled, size_t from, const Function& curve,
                const Function& beyond, const RootChecks& rootChecks, const Exact& exactBending,
                const ExactAt& unboundedSlope, const Exact& exactSlope, const Chain& sized) {
    Target target{chain[from], curve, {}, {}, {}, from < sampled.size() ? sampled[from] : Function{}, {}};
    if (from == 0) {
        target.zeroFree = rootChecks.zeroFree;
        target.exactOnDouble = rootChecks.exactOnDouble;
        target.unbounded = rootChecks.unbounded;
    }
    target.poles = rootChecks.poles;
    target.poleAt = rootChecks.poleAt;
    if (from == 1) target.unbounded = unboundedSlope;
    for (size_t k = from + 1; k < chain.size() && k <= from + kSplittingDerivatives && chain[k]; ++k) {
        target.slopes.push_back(chain[k]);
        target.slopeSizes.push_back(k < sized.size() ? sized[k] : Function{});
    }
    if (target.slopes.size() == 1 && chain.size() == from + 2) target.bending = beyond;
    if (from == 1) target.exactOnDouble = exactSlope;
    if (from == 2) target.fiftySign = target.exactOnDouble = exactBending;
    if (from == 0 && chain.size() >= 4 && (chain.size() > 4 || beyond))
        target.slopeWave = {chain[1], chain[2], chain[3], chain.size() > 4 ? chain[4] : beyond};
    // The turn rate is read from f and its derivatives for roots, from the slope and its derivatives
    // for extrema and inflections (see Target::wave).
    const size_t first = std::min<size_t>(from, 1);
    std::array<Function, 4> wave;
    for (size_t k = 0; k < wave.size(); ++k) {
        const size_t at = first + k;
        wave[k] = at < chain.size() ? chain[at] : at == chain.size() ? beyond : Function{};
        if (!wave[k]) return target;
    }
    target.wave = std::move(wave);
    return target;
}

}  // namespace

std::vector<Point> findPoints(const Chain& chain, const SampleGrid& grid, int32_t last, const Wanted& wanted,
                              const Chain& sampled, const Function& beyond, const RootChecks& rootChecks,
                              const Exact& exactBending, const ExactAt& unboundedSlope,
                              const Exact& exactSlope, const Chain& sized) {
    std::vector<Point> points;
    Learnt learnt;
    const auto search = [&](size_t from, const Function& curve, const Options& options) {
        if (last < 1) return std::vector<Zero>{};
        const Target target = targetOf(chain, sampled, from, curve, beyond, rootChecks, exactBending,
                                       unboundedSlope, exactSlope, sized);
        return searchZeros(target, grid, last, options, learnt, from,
                           curve ? std::optional<size_t>(0) : std::nullopt);
    };
    const Function none;
    const Function& f = chain.empty() ? none : chain[0];
    const Function& df = chain.size() > 1 ? chain[1] : none;
    const Function& ddf = chain.size() > 2 ? chain[2] : none;
    if (wanted.roots && f)
        for (const Zero& z : search(0, {}, {.touches = true, .ends = true, .printsPlace = wanted.printsPlace}))
            points.push_back({z.at, z.segment, Kind::Root, z.error, z.end});
    const bool ascending = grid.max >= grid.min;
    if (wanted.extrema && df && f) {
        for (Zero z : search(1, f, {.gaps = true, .stationaryEnds = true, .printsPlace = wanted.printsPlace})) {
            // At an end of the range the slope is zero there (a stationary point) or nothing: the
            // side within the range tells.
            // An end stands for the place within one float step of it where it was found (the edge
            // of the domain beside an end typed as pi).
            const auto stands = [&z](double end) { return z.at == end || (z.end && std::fabs(z.at - end) <= floatStep(end)); };
            const bool atStart = z.left == 0 && stands(static_cast<double>(grid.at(0)));
            const bool atFinish = z.right == 0 && stands(static_cast<double>(grid.at(last)));
            if (atStart) z.left = -z.right;
            if (atFinish) z.right = -z.left;
            // A stationary end stands for the slope's zero within one float step of it and is listed
            // there, as a root at an end is: a closed curve whose ends meet prints the same place at
            // both (x=1+2*cos(u), y=2*sin(u) on pi/2..5*pi/2 has its maximum (1, 2) once, not
            // also at 0.9999999, where the float pi/2 lies). Its uncertainty stays the float step:
            // where the slope is zero within rounding over a stretch, the zero is only somewhere in it.
            if (atStart || atFinish)
                if (const std::optional<double> zero = zeroNearEnd(df, z.at, floatStep(z.at))) z.at = *zero;
            // The slope's signs below and above the point: on a range that runs downwards the one
            // found before it lies above.
            const int below = ascending ? z.left : z.right, above = ascending ? z.right : z.left;
            if (below > 0 && above < 0) points.push_back({z.at, z.segment, Kind::Maximum, z.error, z.end});
            if (below < 0 && above > 0) points.push_back({z.at, z.segment, Kind::Minimum, z.error, z.end});
        }
    }
    if (wanted.inflections && ddf && f) {
        // A change of the bending within one float step of an end lies at that end, which the range
        // box holds only to a float, and an end is no inflection (x=sin(3*u), y=sin(2*u) on
        // -pi..pi turns its bending at u = -pi, inside the float -pi).
        const auto atAnEnd = [&](double t) {
            for (const double end : {static_cast<double>(grid.at(0)), static_cast<double>(grid.at(last))})
                if (std::fabs(t - end) <= floatStep(end)) return true;
            return false;
        };
        for (const Zero& z : search(2, f, {.printsPlace = wanted.printsPlace}))
            if (z.left != 0 && z.right != 0 && z.left != z.right && !atAnEnd(z.at))
                points.push_back({z.at, z.segment, Kind::Inflection, z.error});
    }
    std::stable_sort(points.begin(), points.end(),
                     [&](const Point& x, const Point& y) { return ascending ? x.at < y.at : x.at > y.at; });
    return points;
}

bool coincide(const Function& difference, const Exact& exact, const SampleGrid& grid, int32_t last) {
    if (last < 1) return false;
    std::vector<double> t(static_cast<size_t>(last) + 1);
    std::vector<std::optional<Estimate>> v(t.size());
    for (int32_t k = 0; k <= last; ++k) {
        t[k] = grid.at(k);
        v[k] = difference(t[k], 0.0);
    }
    const std::vector<std::pair<int32_t, int32_t>> runs = noisyStretches(difference, t, v, last);
    if (!exact) {
        constexpr int32_t kStretch = 8;  // segments of noise that count as coinciding curves
        const int32_t needed = std::min(kStretch, last);
        return std::any_of(runs.begin(), runs.end(),
                           [&](const auto& r) { return r.second - r.first >= needed; });
    }
    const auto zeroAt = [&](double x) {
        const std::optional<precise_formula::Fifty> e = exact(x);
        const std::optional<Estimate> d = difference(x, 0.0);
        return e && d && exactlyZero(*e, *d);
    };
    for (const auto& [from, to] : runs) {
        bool all = true;
        for (int32_t k = from; k <= to && all; ++k) {
            all = zeroAt(t[k]) && (k == to || zeroAt(t[k] + (t[k + 1] - t[k]) / 2));
        }
        if (all) return true;
    }
    return false;
}

}  // namespace zero_search
