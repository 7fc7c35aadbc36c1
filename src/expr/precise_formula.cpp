#include "expr/precise_formula.h"

#include <boost/math/constants/constants.hpp>
#include <boost/math/special_functions/acosh.hpp>
#include <boost/math/special_functions/asinh.hpp>
#include <boost/math/special_functions/atanh.hpp>
#include <boost/math/special_functions/log1p.hpp>
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>
#include <utility>

#include "expr/domain_edge.h"
#include "expr/number_text.h"
#include "expr/open_table.h"
#include "expr/operations.h"
#include "expr/postfix_token.h"

namespace precise_formula {
namespace {

constexpr double kRounding = 0x1p-51;

// The sines, cosines, tangents, secants, cosecants and cotangents of arguments of 2^27 or more
// (see kLongReduction) that the evaluations in double have taken on this thread.
thread_local uint64_t longReductionCount = 0;

}  // namespace

uint64_t longReductions() {
    return longReductionCount;
}

// The error of rounding the value v: the unit roundoff of doubles (2^-53), doubled for the library
// functions (correct within one unit of the last place) and doubled again for the second-order
// terms the bound leaves out. Below the normal doubles the spacing of the doubles is fixed: one
// smallest double more.
double roundingOf(double v) {
    const double size = std::fabs(v);
    return kRounding * size + (size != 0.0 && size < std::numeric_limits<double>::min()
                                   ? std::numeric_limits<double>::denorm_min()
                                   : 0.0);
}

namespace {

// The slots of T and N among the variables (UU, VV, XX, YY, ZZ, AA, RR, BB, TT, then N).
constexpr int kTSlot = 8;
constexpr int kNSlot = 9;

int variableSlot(Variable v) {
    return v == Variable::U ? 0 : v == Variable::X ? 2 : 5;
}

// ---- The evaluator's rules, for every arithmetic (they look at the value itself) ----

// As the evaluator: a divisor below `smallest` (kSmallestDivisor, or its power for the square of a
// divisor in a derivative's text) in magnitude is a fault.
template <class R>
bool divisorTooSmall(const R& b, double smallest) {
    using std::fabs;
    return fabs(b) < smallest;
}

// As the evaluator's power: a tiny exponent gives 1, a negative base needs a whole exponent, 0 has
// no negative power.
enum class PowerRule { One, NoValue, Compute };

template <class R>
PowerRule powerRule(const R& a, const R& b) {
    using std::fabs;
    using std::floor;
    if (fabs(b) < 0.000001) return PowerRule::One;
    if (!(a >= 0 || b == floor(b))) return PowerRule::NoValue;
    if (a == 0 && b < 0) return PowerRule::NoValue;
    return PowerRule::Compute;
}

// A function's value at x in double, to the accuracy of the library's functions. Whether x has a
// value (the fault) is decided by the evaluator's own code; where the evaluator's formula cancels
// (e^x - e^-x near 0, x + sqrt(x^2+1) for negative x, pi/2 - atan(x) for large x, the arcsine's
// and the inverse hyperbolic functions' quotients near their edges), the value is taken from a form
// that does not, so that a result is off by no more than its rounding.
[[gnu::always_inline]] inline double accurateFunction(formula::Function f, double x, formula::Fault& fault) {
    using F = formula::Function;
    if (formula::takesDegrees(f) && std::fabs(x) >= 0x1p27) ++longReductionCount;
    const double evaluators = formula::applyFunctionToSingle(f, x, fault);
    if (fault != formula::Fault::None) return evaluators;
    constexpr double pi = formula::kPiDouble;
    // Near |x| = 1 the arcsecant and arccosecant read sqrt(x^2 - 1) with |x| - 1 exact; farther out
    // acos(1/x) and asin(1/x) are well conditioned (and x^2 cannot overflow there).
    const auto beyondOne = [x] {
        const double size = std::fabs(x);
        return std::sqrt((size - 1.0) * (size + 1.0));
    };
    switch (f) {
        case F::Asin: return std::asin(x);
        case F::Acos: return std::acos(x);
        case F::Asec:
            if (std::fabs(x) >= 2.0) return std::acos(1.0 / x);
            return x > 0.0 ? std::atan(beyondOne()) : pi - std::atan(beyondOne());
        case F::Acsec:
            if (std::fabs(x) >= 2.0) return std::asin(1.0 / x);
            return x > 0.0 ? std::atan(1.0 / beyondOne()) : -std::atan(1.0 / beyondOne());
        // pi/2 - atan(x), which lies in (0, pi).
        case F::Actan:
            if (x == 0.0) return pi / 2.0;
            return x > 0.0 ? std::atan(1.0 / x) : pi + std::atan(1.0 / x);
        case F::Sinh: return std::sinh(x);
        case F::Cosh: return std::cosh(x);
        case F::Tanh: return std::tanh(x);
        case F::Ctanh: return 1.0 / std::tanh(x);
        // Beyond the evaluator's limit its value (0) is kept.
        case F::Sech: return std::fabs(x) > formula::HyperbolicLimitArgument ? evaluators : 1.0 / std::cosh(x);
        case F::Csech: return std::fabs(x) > formula::HyperbolicLimitArgument ? evaluators : 1.0 / std::sinh(x);
        case F::Asinh: return std::asinh(x);
        case F::Acosh: return std::acosh(x);
        case F::Atanh: return std::atanh(x);
        // acosh(1/x) for 0 < x <= 1; near 1 as log1p(d + sqrt(d (d + 2))) with d = 1/x - 1 = (1 - x)/x,
        // where 1 - x is exact.
        case F::Asech: {
            if (x <= 0.5) return std::acosh(1.0 / x);
            const double d = (1.0 - x) / x;
            return std::log1p(d + std::sqrt(d * (d + 2.0)));
        }
        case F::Acsech: return std::asinh(1.0 / x);
        // atanh(1/x) for |x| > 1, odd: log1p(2 / (|x| - 1)) / 2, where |x| - 1 is exact near 1.
        case F::Actanh: {
            const double r = std::log1p(2.0 / (std::fabs(x) - 1.0)) / 2.0;
            return x > 0.0 ? r : -r;
        }
        default: return evaluators;
    }
}

// A function's value at a (in double), or nothing where the evaluator reports a fault or the value
// is not finite: whether an argument has a value is decided here.
std::optional<double> functionInDouble(formula::Function f, double a) {
    formula::Fault fault = formula::Fault::None;
    const double value = accurateFunction(f, a, fault);
    if (fault != formula::Fault::None || !std::isfinite(value)) return std::nullopt;
    return value;
}

// a^b in double. The first power is a itself, as pow gives it (its result, exact in double, is
// returned exactly): the differentiator writes u^1 into every derivative of a square.
double raised(double a, double b) { return b == 1.0 ? a : std::pow(a, b); }

// ---- Plain double ----

struct PlainDouble {
    using Number = double;
    static double number(double value, bool, const Fifty&) { return value; }
    template <class Constant>
    static std::optional<double> constant(const Constant& c) { return c.plain; }
    static double pi() { return formula::kPiDouble; }
    static double exactly(double v) { return v; }
    static double centre(double v) { return v; }
    static double negate(double v) { return -v; }
    static std::optional<double> finite(double r) {
        if (!std::isfinite(r)) return std::nullopt;
        return r;
    }
    static std::optional<double> apply(formula::Function f, double a) { return functionInDouble(f, a); }
    static std::optional<double> add(double a, double b) { return finite(a + b); }
    static std::optional<double> subtract(double a, double b) { return finite(a - b); }
    static std::optional<double> multiply(double a, double b) { return finite(a * b); }
    static std::optional<double> divide(double a, double b) { return finite(a / b); }
    static std::optional<double> powerOne() { return 1.0; }
    static std::optional<double> power(double a, double b) {
        return finite(b == 2.0 ? a * a : raised(a, b));
    }
    // No float range at the end: a value beyond it is still a value here.
    static std::optional<double> finish(double v) { return v; }
};

// ---- Double with its rounding bound ----

// The rounding of a result whose sign is exact (a product, a quotient, a power of values that are
// not 0): below the normal doubles it is half a step of the doubles, less than the value itself.
double signKeepingRoundingOf(double v) {
    const double size = std::fabs(v);
    constexpr double smallest = std::numeric_limits<double>::denorm_min();
    return kRounding * size +
           (size != 0.0 && size < std::numeric_limits<double>::min() ? std::min(smallest, size / 2.0) : 0.0);
}

// A result that underflows to 0 although no operand is 0 is no zero: it keeps the sign of the exact
// value as the smallest double of that sign, with no rounding of its own (the exact value lies
// strictly between 0 and it, so that it is never zero within rounding by that step).
double keptFromUnderflow(bool negative) {
    return negative ? -std::numeric_limits<double>::denorm_min() : std::numeric_limits<double>::denorm_min();
}

// No default values: the evaluation's scratch space of them is left as it is until written.
struct Bounded {
    double v;
    double e;
};

// Below this argument e^x is less than half the least double (ln 2^-1075 is -745.13...) and rounds
// to 0: the exponential underflows without the library's slow path for it, which the far tails of
// exp(-x^2) met at every evaluation.
constexpr double kExpUnderflows = -746.0;

// From this size on the library reduces an argument of sine or cosine by the long way (hundreds of
// bits of pi), which costs more than the rest of the function: the sine and cosine of such an
// argument are taken together, in one reduction (sincos gives each bit for bit as sin and cos do).
constexpr double kLongReduction = 0x1p27;
// The arguments of that size met last on this thread, with their sine and cosine: the bound of a
// sine's or cosine's rounding evaluates it on both sides of its argument, and a derivative's text
// asks both functions of each argument.
constexpr size_t kRecentTurns = 8;

// The sine and cosine of a (|a| >= kLongReduction, finite), reduced once for both.
std::pair<double, double> sineAndCosine(double a) {
    struct Turn {
        uint64_t key = 0;
        double sine = 0.0, cosine = 0.0;
    };
    thread_local std::array<Turn, kRecentTurns> recent{};
    thread_local size_t next = 0;
    const uint64_t key = std::bit_cast<uint64_t>(a);
    for (const Turn& t : recent)
        if (t.key == key && key != 0) return {t.sine, t.cosine};
    Turn& t = recent[next];
    next = (next + 1) % kRecentTurns;
    t.key = key;
    ::sincos(a, &t.sine, &t.cosine);
    return {t.sine, t.cosine};
}

// A function applied in double. Only the exponential comes to 0 by underflow (the others that can
// are built on it and stay above 0 or round to it from a value of their own): it keeps its sign.
double applied(formula::Function f, double a, formula::Fault& fault, bool* kept = nullptr) {
    if (f == formula::Function::Exp && a < kExpUnderflows) {
        if (kept) *kept = true;
        return keptFromUnderflow(false);
    }
    if ((f == formula::Function::Sin || f == formula::Function::Cos) && std::fabs(a) >= kLongReduction &&
        std::isfinite(a)) {
        if (kept) *kept = false;
        const auto [sine, cosine] = sineAndCosine(a);
        return f == formula::Function::Sin ? sine : cosine;
    }
    const double value = accurateFunction(f, a, fault);
    const bool underflowed = value == 0.0 && f == formula::Function::Exp;
    if (kept) *kept = underflowed;
    return underflowed ? keptFromUnderflow(false) : value;
}

// The error of f(a) that comes from the error of a, whatever f is: the largest change of f within
// a +- e. Where a side has no value, an edge of f's domain lies within the error. At a closed edge
// (the 0 of a square root, the ends of an arcsine's domain) the values up to the edge count, the
// value at the last double with one included. At an open edge (the 0 of a logarithm, a pole, where
// f has no bound) nothing is known of f(a): nothing is returned.
std::optional<double> carried(formula::Function f, const Bounded& a, double fa) {
    if (a.e == 0.0) return 0.0;
    const auto hasValue = [f](double x) {
        formula::Fault fault = formula::Fault::None;
        const double value = applied(f, x, fault);
        return fault == formula::Fault::None && std::isfinite(value);
    };
    double most = 0.0;
    for (const double side : {a.v - a.e, a.v + a.e}) {
        formula::Fault fault = formula::Fault::None;
        double value = applied(f, side, fault);
        if (fault == formula::Fault::LogDomain || fault == formula::Fault::DivideByZero) return std::nullopt;
        if (fault != formula::Fault::None || !std::isfinite(value)) {
            fault = formula::Fault::None;
            value = applied(f, domain_edge::lastWithValue(a.v, side, hasValue), fault);
        }
        most = std::max(most, std::fabs(value - fa));
    }
    return most;
}

struct BoundedDouble {
    using Number = Bounded;
    // The number as written, read into the nearest double: a number the double holds exactly (a
    // whole number, 100000000000000000000, 0.5) carries no rounding.
    static Bounded number(double value, bool exactInDouble, const Fifty&) {
        return {value, exactInDouble ? 0.0 : roundingOf(value)};
    }
    template <class Constant>
    static std::optional<Bounded> constant(const Constant& c) {
        if (!c.bounded) return std::nullopt;
        return Bounded{c.bounded->value, c.bounded->bound};
    }
    static Bounded pi() { return {formula::kPiDouble, roundingOf(formula::kPiDouble)}; }
    static Bounded exactly(double v) { return {v, 0.0}; }
    static double centre(const Bounded& a) { return a.v; }
    static Bounded negate(Bounded a) { return {-a.v, a.e}; }
    static std::optional<Bounded> apply(formula::Function f, const Bounded& a) {
        formula::Fault fault = formula::Fault::None;
        bool kept = false;
        const double value = applied(f, a.v, fault, &kept);
        if (fault != formula::Fault::None || !std::isfinite(value)) return std::nullopt;
        const std::optional<double> fromArgument = carried(f, a, value);
        if (!fromArgument) return std::nullopt;
        return Bounded{value, *fromArgument + (kept ? 0.0 : roundingOf(value))};
    }
    // A sum or difference: the errors add, and the rounding of the result.
    static std::optional<Bounded> sum(double v, const Bounded& a, const Bounded& b) {
        if (!std::isfinite(v)) return std::nullopt;
        return Bounded{v, a.e + b.e + roundingOf(v)};
    }
    static std::optional<Bounded> add(const Bounded& a, const Bounded& b) { return sum(a.v + b.v, a, b); }
    static std::optional<Bounded> subtract(const Bounded& a, const Bounded& b) {
        return sum(a.v - b.v, a, b);
    }
    // A product, quotient or power of values that are not 0 has their sign exactly: its rounding
    // below the normal doubles (half a step) never reaches past 0. A result kept from underflow
    // has no rounding of its own.
    [[gnu::always_inline]] static std::optional<Bounded> signed_(Bounded r, bool kept) {
        if (!std::isfinite(r.v)) return std::nullopt;
        if (!kept) r.e += signKeepingRoundingOf(r.v);
        return r;
    }
    [[gnu::always_inline]] static std::optional<Bounded> multiply(const Bounded& a, const Bounded& b) {
        Bounded r{a.v * b.v, 0.0};
        const bool kept = r.v == 0.0 && a.v != 0.0 && b.v != 0.0;
        if (kept) r.v = keptFromUnderflow((a.v < 0.0) != (b.v < 0.0));
        r.e = std::fabs(a.v) * b.e + std::fabs(b.v) * a.e + a.e * b.e;
        return signed_(r, kept);
    }
    [[gnu::always_inline]] static std::optional<Bounded> divide(const Bounded& a, const Bounded& b) {
        Bounded r{a.v / b.v, 0.0};
        const bool kept = r.v == 0.0 && a.v != 0.0;
        if (kept) r.v = keptFromUnderflow((a.v < 0.0) != (b.v < 0.0));
        r.e = b.e < std::fabs(b.v) ? (a.e + std::fabs(r.v) * b.e) / (std::fabs(b.v) - b.e)
                                   : std::numeric_limits<double>::infinity();
        return signed_(r, kept);
    }
    static std::optional<Bounded> powerOne() { return signed_({1.0, 0.0}, false); }
    // Below this size a power times the logarithm of any double base (at most 745 in size) stays
    // finite.
    static constexpr double kLogFree = 0x1p1013;
    static std::optional<Bounded> power(const Bounded& a, const Bounded& b) {
        Bounded r{b.v == 2.0 ? a.v * a.v : raised(a.v, b.v), 0.0};
        const bool kept = r.v == 0.0 && a.v != 0.0;
        if (kept) r.v = keptFromUnderflow(a.v < 0.0 && std::fmod(b.v, 2.0) != 0.0);
        const double slope = a.v == 0.0 ? (b.v >= 1.0 ? 0.0 : std::numeric_limits<double>::infinity())
                                        : std::fabs(b.v * r.v / a.v);
        // An exact exponent (a number typed) adds nothing for its own error; the logarithm is
        // only taken where the product could overflow, which the bound keeps as it comes.
        const bool noExponentError = b.e == 0.0 && std::fabs(r.v) < kLogFree;
        r.e = slope * a.e + (a.v > 0.0 && !noExponentError ? std::fabs(r.v * std::log(a.v)) * b.e : 0.0);
        if (a.e > 0.0 && a.v != 0.0) {
            // Far from linear within the error (a small base): the change itself.
            double lo = raised(std::fabs(a.v) + a.e, b.v);
            if (lo == 0.0) lo = keptFromUnderflow(false);
            r.e = std::max(r.e, std::fabs(lo - std::fabs(r.v)));
        }
        return signed_(r, kept);
    }
    // Within the float range; the last rounding (the value left on the stack), relative only: each
    // step has added its own.
    static std::optional<Bounded> finish(const Bounded& r) {
        if (!(std::fabs(r.v) < formula::SingleOverflowLimit)) return std::nullopt;
        return Bounded{r.v, r.e + kRounding * std::fabs(r.v)};
    }
};

// ---- Double with a bound no smaller than BoundedDouble's, for the sign alone ----

// The same values as BoundedDouble, and every bound at least as large. The change of a sine or
// cosine within the error of its argument is bounded by that error (their slope is at most 1) and
// by 2, with the rounding of the argument's two sides and of the two values added generously,
// instead of evaluated on both sides. Every other step of the bound is non-decreasing in the bounds
// of its operands: the sums, products, quotients and powers, and the change of a function that is
// monotone on either side of its least value and whose domain has no open edge (where a larger
// error could reach past the edge and leave no value). Once a bound is larger, a function of
// another kind (tan, log, sech ...) leaves the sign in doubt, and `at` decides it.
struct SignBoundedDouble : BoundedDouble {
    mutable bool larger = false;  // a bound was made larger than BoundedDouble's
    mutable bool doubt = false;   // and then met a function whose change may shrink with it

    static bool growsWithError(formula::Function f) {
        using F = formula::Function;
        switch (f) {
            case F::Exp: case F::Atan: case F::Actan: case F::Sinh: case F::Cosh: case F::Tanh:
            case F::Asinh: case F::Int: case F::Abs: case F::Sqr: case F::Asin: case F::Acos:
                return true;
            default: return false;
        }
    }

    std::optional<Bounded> apply(formula::Function f, const Bounded& a) const {
        if (a.e > 0.0 && (f == formula::Function::Sin || f == formula::Function::Cos)) {
            formula::Fault fault = formula::Fault::None;
            const double value = applied(f, a.v, fault);
            if (fault != formula::Fault::None || !std::isfinite(value)) return std::nullopt;
            larger = true;
            const double change =
                std::min((a.e + 0x1p-50 * (std::fabs(a.v) + a.e) + 0x1p-48) * (1.0 + 0x1p-40), 2.0);
            return Bounded{value, change + roundingOf(value)};
        }
        if (larger && !growsWithError(f)) {
            doubt = true;
            return std::nullopt;
        }
        return BoundedDouble::apply(f, a);
    }
};

// ---- Either of the two, noting where a part was kept from underflow ----

// A part kept from underflow holds its sign, not its size (a subnormal double that double rounds to
// carries its rounding in its bound; one kept from underflow carries none): exp(-x-10) at 800 is
// kept as the least double, and exp(-x-10)*exp(x-100) then reads some 1E-20 for e^-110 (1.7E-48),
// its bound blind to it; two such parts cancel to 0 with no rounding (the slope of exp(-x-110)*sin(x)
// near 782). Parts made from one part below the normal doubles keep their ratios (each is that part
// times a number of its own, rounded as the subnormal doubles round), but two that fell below them
// apart from each other, one of them kept, are two sizes not told: 4*exp(-x^2)-9*exp(-x^2-1) read
// -2E-323 for +9E-696 at 40. `fell` counts the parts that fell below the normal doubles from
// operands among them, `kept` tells whether any part was kept from underflow, so that such results
// are read again with the exponents kept apart (see sizeLost).
// A product or quotient that rounds to the least double, or is kept as it from underflow, carries
// no bound of that rounding (half a step, below every double), and its ratio to the part kept is
// lost as well: where such parts then meet others below the normal doubles of the other sign, their
// sum may take either sign (the slope of x^2*exp(-x)*sin(x) at 752, where exp(-x)*sin(x) and
// exp(-x)*cos(x) round to the least double: read -7.4E-321 with a bound of 1.5E-323 for +7.5E-322).
// `rough` and `cancelled` tell those two.
template <class Base>
struct Watched : Base {
    mutable int fell = 0;
    mutable bool kept = false;
    mutable bool rough = false;
    mutable bool cancelled = false;
    // A sum, product, quotient or power of finite parts left the doubles' range by its size: no
    // fault of the formula's rules (those are checked before the step), only of the exponent's range.
    mutable bool overflowed = false;

    static bool normal(double v) { return std::fabs(v) >= std::numeric_limits<double>::min(); }
    static bool least(const Bounded& r) { return std::fabs(r.v) == std::numeric_limits<double>::denorm_min(); }
    // Whether r lies below the normal doubles (each step asks; the rest is asked only then).
    static bool below(const std::optional<Bounded>& r) { return r && r->v != 0.0 && !normal(r->v); }
    static bool below(const Bounded& r) { return r.v != 0.0 && !normal(r.v); }
    // Whether a product or quotient that double rounded to the least double lay more than a
    // rounding of double away from it: `scaled` is the step again on its operands scaled by 2^537
    // each (a divisor down), 1 for the least double itself. The operands of such a result keep the
    // scaled sizes among the normal doubles.
    static bool roundedToLeast(double scaled) { return scaled != 1.0; }
    // A result below the normal doubles, made from operands among them where `fresh`, kept from
    // underflow where `lost`.
    void note(bool fresh, bool lost) const {
        if (fresh) ++fell;
        kept = kept || lost;
    }
    template <class Constant>
    std::optional<Bounded> constant(const Constant& c) const {
        std::optional<Bounded> r = Base::constant(c);
        if (below(r)) note(true, least(*r));
        return r;
    }
    std::optional<Bounded> apply(formula::Function f, const Bounded& a) const {
        std::optional<Bounded> r = Base::apply(f, a);
        // The least double is also the library's own value of e^x just above -745.13.
        if (below(r))
            note(normal(a.v) || a.v == 0.0,
                 f == formula::Function::Exp && least(*r) && (a.v < kExpUnderflows || std::exp(a.v) == 0.0));
        return r;
    }
    // Inlined as the steps it watches are (products and quotients fill a derivative's text).
    [[gnu::always_inline]] std::optional<Bounded> add(const Bounded& a, const Bounded& b) const {
        if (below(a) && below(b) && (a.v < 0.0) != (b.v < 0.0)) cancelled = true;
        std::optional<Bounded> r = Base::add(a, b);
        if (!r) overflowed = true;
        return r;
    }
    [[gnu::always_inline]] std::optional<Bounded> subtract(const Bounded& a, const Bounded& b) const {
        if (below(a) && below(b) && (a.v < 0.0) == (b.v < 0.0)) cancelled = true;
        std::optional<Bounded> r = Base::subtract(a, b);
        if (!r) overflowed = true;
        return r;
    }
    [[gnu::always_inline]] std::optional<Bounded> multiply(const Bounded& a, const Bounded& b) const {
        std::optional<Bounded> r = Base::multiply(a, b);
        if (!r) overflowed = true;
        if (below(r)) {
            const bool underflowed = a.v * b.v == 0.0;
            note(normal(a.v) && normal(b.v), underflowed);
            if (least(*r))
                rough = rough || underflowed ||
                        roundedToLeast(std::fabs(a.v) * 0x1p537 * (std::fabs(b.v) * 0x1p537));
        }
        return r;
    }
    [[gnu::always_inline]] std::optional<Bounded> divide(const Bounded& a, const Bounded& b) const {
        std::optional<Bounded> r = Base::divide(a, b);
        if (!r) overflowed = true;
        if (below(r)) {
            const bool underflowed = a.v / b.v == 0.0;
            note(normal(a.v) && normal(b.v), underflowed);
            if (least(*r))
                rough = rough || underflowed ||
                        roundedToLeast(std::fabs(a.v) * 0x1p537 / (std::fabs(b.v) * 0x1p-537));
        }
        return r;
    }
    std::optional<Bounded> power(const Bounded& a, const Bounded& b) const {
        std::optional<Bounded> r = Base::power(a, b);
        if (!r) overflowed = true;
        if (below(r)) note(normal(a.v), least(*r));
        return r;
    }
};

// ---- Double with an exponent of its own, for the sign of a value that underflows in double ----

// A value m * 2^scale with its bound e * 2^scale. The mantissa m lies within a few dozen binades
// of 1 (ScaledDouble::kMantissaRoom; a value 0 has its bound there instead, or is 0 with no bound),
// so that the products and quotients of values far below the doubles' range (exp(-x^2) at x = 100
// is some 1E-4343) keep their digits and their rounding, which double loses to underflow.
struct Scaled {
    Bounded b;
    int64_t scale;
};

// The widest exponent kept: beyond it the exponential's reduction of its argument (whose error grows
// with the exponent) is no longer within a double's rounding, and no formula of doubles comes there.
constexpr int64_t kWidestScale = int64_t{1} << 40;
// Below this argument e^x leaves the normal doubles (e^-708.4 is the least of them): the exponential
// is then taken as 2^k e^r here, not by the library.
constexpr double kExpLeavesDoubles = -700.0;
// ln 2 in two doubles: the double nearest it and the double nearest the rest (ln 2 - hi - lo is
// some 6E-34), so that x - k ln 2 keeps its digits for every k up to kWidestScale.
constexpr double kLn2Hi = 0x1.62e42fefa39efp-1, kLn2Lo = 0x1.abc9e3b39803fp-56;
// The error of that reduction, of its two roundings and of the rest of ln 2, for any k it takes.
constexpr double kReductionError = 0x1p-50;

// The same steps as BoundedDouble on the mantissas, the exponents kept apart: each result its
// rounding as BoundedDouble has it. The evaluator's rules (a small divisor, a power's base) read the
// value as double holds it. Where a step cannot be taken so (a function other than the exponential,
// the square root and the absolute value of a part beyond the doubles, a power of one with an
// exponent that is not a small whole number), `failed` is set and the result decides nothing.
struct ScaledDouble {
    using Number = Scaled;
    mutable bool failed = false;
    // How far from 1 a mantissa may lie (in binades) before it is brought back: the steps of a
    // formula move it by a few binades each, and bringing it back at every step cost as much as the
    // step. Products and quotients of two such stay far inside the doubles' range; a power first
    // brings its base's mantissa into [1, 2).
    static constexpr int kMantissaRoom = 64;

    // v * 2^scale rounded once, as std::scalbn rounds it: one product where 2^scale is a normal
    // double (every step of this arithmetic scales its parts, and the library's call costs several
    // times the product).
    static double scaled(double v, int64_t scale) {
        constexpr int64_t kBias = 1023;
        if (scale >= 1 - kBias && scale <= kBias)
            return v * std::bit_cast<double>(static_cast<uint64_t>(scale + kBias) << 52);
        return std::scalbn(v, static_cast<int>(std::clamp<int64_t>(scale, -2200, 2200)));
    }
    // The exponent of a finite v other than 0, as std::ilogb gives it: read from its bits where v
    // is a normal double.
    static int exponentOf(double v) {
        const int biased = static_cast<int>((std::bit_cast<uint64_t>(v) >> 52) & 0x7ff);
        return biased != 0 ? biased - 1023 : std::ilogb(v);
    }

    // x * 2^scale with its mantissa brought within `room` binades of 1 (see kMantissaRoom).
    Scaled normal(Bounded x, int64_t scale, int room = kMantissaRoom) const {
        const double lead = x.v != 0.0 ? x.v : x.e;
        if (lead != 0.0 && std::isfinite(lead)) {
            const int k = exponentOf(lead);
            if (k >= -room && k <= room) {
                if (scale > kWidestScale || scale < -kWidestScale) failed = true;
                return {x, scale};
            }
            x.v = scaled(x.v, -k);
            // A bound far below the value may round on the way down: one smallest double more.
            x.e = scaled(x.e, -k) + (k > 0 && x.e != 0.0 ? std::numeric_limits<double>::denorm_min() : 0.0);
            scale += k;
        }
        if (scale > kWidestScale || scale < -kWidestScale) failed = true;
        return {x, scale};
    }
    std::optional<Scaled> normalOf(const std::optional<Bounded>& x, int64_t scale) const {
        if (!x) return std::nullopt;
        return normal(*x, scale);
    }
    std::optional<Scaled> fail() const {
        failed = true;
        return std::nullopt;
    }

    // The value in double where it lies among the normal doubles or is 0 (its bound rounded up):
    // nothing for a value below or beyond them.
    static std::optional<Bounded> folded(const Scaled& x) {
        if (x.b.v == 0.0 && x.b.e == 0.0) return Bounded{0.0, 0.0};
        const double v = scaled(x.b.v, x.scale);
        if (!std::isfinite(v) || (x.b.v != 0.0 && !(std::fabs(v) >= std::numeric_limits<double>::min())))
            return std::nullopt;
        double e = scaled(x.b.e, x.scale);
        if (x.b.e != 0.0 && e < std::numeric_limits<double>::min()) e += std::numeric_limits<double>::min();
        return Bounded{v, e};
    }
    // x at the exponent `scale` (no smaller than its own): a part shifted below the doubles rounds by
    // less than one smallest double, in the value and in the bound.
    static Bounded aligned(const Scaled& x, int64_t scale) {
        if (x.scale == scale) return x.b;
        return {scaled(x.b.v, x.scale - scale),
                scaled(x.b.e, x.scale - scale) + 2.0 * std::numeric_limits<double>::denorm_min()};
    }
    static bool isZero(const Scaled& x) { return x.b.v == 0.0 && x.b.e == 0.0; }
    // Whether the bound decides the sign: a value not 0 that its rounding does not reach past.
    static bool decided(const Scaled& x) { return x.b.v != 0.0 && std::fabs(x.b.v) > x.b.e; }

    Scaled number(double value, bool exactInDouble, const Fifty& f) const {
        return normal(BoundedDouble::number(value, exactInDouble, f), 0);
    }
    template <class Constant>
    std::optional<Scaled> constant(const Constant& c) const {
        if (!c.bounded) return std::nullopt;
        // A part kept from underflow in double has lost its size.
        const double v = c.bounded->value;
        if (v != 0.0 && std::fabs(v) < std::numeric_limits<double>::min()) return fail();
        return normal({v, c.bounded->bound}, 0);
    }
    Scaled pi() const { return normal(BoundedDouble::pi(), 0); }
    Scaled exactly(double v) const { return normal({v, 0.0}, 0); }
    static double centre(const Scaled& a) {
        const double v = scaled(a.b.v, a.scale);
        if (v == 0.0 && a.b.v != 0.0) return keptFromUnderflow(a.b.v < 0.0);
        return v;
    }
    static Scaled negate(Scaled a) {
        a.b.v = -a.b.v;
        return a;
    }

    std::optional<Scaled> apply(formula::Function f, const Scaled& a) const {
        using F = formula::Function;
        const std::optional<Bounded> x = folded(a);
        if (f == F::Exp && x && x->v <= kExpLeavesDoubles && x->v > -static_cast<double>(kWidestScale)) {
            // 2^k e^r with r = x - k ln 2: e^r changes by a factor e^(+-error) within the argument's
            // error and the reduction's.
            const double k = std::nearbyint(x->v / kLn2Hi);
            const double r = std::fma(-k, kLn2Lo, std::fma(-k, kLn2Hi, x->v));
            const double m = std::exp(r);
            const double bound = m * std::expm1(x->e + kReductionError) * (1.0 + kRounding) + roundingOf(m);
            return normal({m, bound}, static_cast<int64_t>(k));
        }
        if (!x) {
            if (f == F::Abs) return normal({std::fabs(a.b.v), a.b.e}, a.scale);
            if (f == F::Sqr && a.b.v > 0.0) {
                // sqrt(m 2^s) with s made even.
                Bounded m = a.b;
                int64_t s = a.scale;
                if (s % 2 != 0) {
                    m = {m.v * 2.0, m.e * 2.0};
                    s -= 1;
                }
                return normalOf(BoundedDouble::apply(f, m), s / 2);
            }
            return fail();
        }
        const std::optional<Bounded> r = BoundedDouble::apply(f, *x);
        if (r && r->v != 0.0 && std::fabs(r->v) < std::numeric_limits<double>::min()) return fail();
        return normalOf(r, 0);
    }
    std::optional<Scaled> add(const Scaled& a, const Scaled& b) const {
        const int64_t s = isZero(a) ? b.scale : isZero(b) ? a.scale : std::max(a.scale, b.scale);
        return normalOf(BoundedDouble::add(aligned(a, s), aligned(b, s)), s);
    }
    std::optional<Scaled> subtract(const Scaled& a, const Scaled& b) const {
        const int64_t s = isZero(a) ? b.scale : isZero(b) ? a.scale : std::max(a.scale, b.scale);
        return normalOf(BoundedDouble::subtract(aligned(a, s), aligned(b, s)), s);
    }
    std::optional<Scaled> multiply(const Scaled& a, const Scaled& b) const {
        return normalOf(BoundedDouble::multiply(a.b, b.b), a.scale + b.scale);
    }
    std::optional<Scaled> divide(const Scaled& a, const Scaled& b) const {
        return normalOf(BoundedDouble::divide(a.b, b.b), a.scale - b.scale);
    }
    std::optional<Scaled> powerOne() const { return normalOf(BoundedDouble::powerOne(), 0); }
    // Where no part leaves the doubles, BoundedDouble's power; else a whole exponent, exact and
    // small enough that the mantissa's power stays a double, multiplies the exponent.
    static constexpr double kWholePowers = 512.0;
    std::optional<Scaled> power(const Scaled& a, const Scaled& b) const {
        const std::optional<Bounded> exponent = folded(b);
        if (!exponent) return fail();
        if (const std::optional<Bounded> base = folded(a)) {
            // A power that leaves the doubles' range (exp(400)^2) is taken from the mantissa below.
            const std::optional<Bounded> r = BoundedDouble::power(*base, *exponent);
            if (r && (r->v == 0.0 || std::fabs(r->v) >= std::numeric_limits<double>::min()))
                return normal(*r, 0);
        }
        const double n = exponent->v;
        if (exponent->e != 0.0 || n != std::floor(n) || std::fabs(n) > kWholePowers) return fail();
        const Scaled base = normal(a.b, a.scale, 0);
        return normalOf(BoundedDouble::power(base.b, *exponent), base.scale * static_cast<int64_t>(n));
    }
    // Within the float range, and the last rounding, as BoundedDouble's.
    std::optional<Scaled> finish(const Scaled& r) const {
        if (!(std::fabs(scaled(r.b.v, r.scale)) < formula::SingleOverflowLimit)) return std::nullopt;
        return Scaled{{r.b.v, r.b.e + kRounding * std::fabs(r.b.v)}, r.scale};
    }
};

// ---- 50 digits ----

// The asinh of x without the cancellation of x + sqrt(x^2+1) for negative x, nor of its logarithm
// near 1 for small x.
Fifty asinhOf(const Fifty& x) { return boost::math::asinh(x); }

// pi/2 - atan(x) without its cancellation for large x.
Fifty arcCotangentOf(const Fifty& x) {
    if (x == 0) return boost::math::constants::half_pi<Fifty>();
    const Fifty r = atan(1 / x);
    return x > 0 ? r : Fifty(boost::math::constants::pi<Fifty>() + r);
}

// Boost.Math's functions report an argument outside their domain (or a pole) by a NaN or an
// infinity, not by throwing: an argument that double rounds into the domain may lie just outside it
// in 50 digits (asech of 1 + 1E-20, which is 1 in double), and finite() then gives it none.
using NoThrow = boost::math::policies::policy<
    boost::math::policies::domain_error<boost::math::policies::ignore_error>,
    boost::math::policies::pole_error<boost::math::policies::ignore_error>,
    boost::math::policies::overflow_error<boost::math::policies::ignore_error>,
    boost::math::policies::evaluation_error<boost::math::policies::ignore_error>>;

// The mathematical function in 50 digits, for an argument the evaluator gives a value.
Fifty functionInFifty(formula::Function f, const Fifty& x) {
    using F = formula::Function;
    switch (f) {
        case F::Sin: return sin(x);
        case F::Cos: return cos(x);
        case F::Tan: return tan(x);
        case F::Sec: return 1 / cos(x);
        case F::Csec: return 1 / sin(x);
        case F::Ctan: return cos(x) / sin(x);
        case F::Log: return log(x);
        case F::Exp: return exp(x);
        case F::Sqr: return sqrt(x);
        case F::Abs: return abs(x);
        case F::Int: return floor(x);
        case F::Atan: return atan(x);
        case F::Asin: return asin(x);
        case F::Acos: return acos(x);
        case F::Asec: {
            // acos(1/x) and asin(1/x) through sqrt(x^2 - 1), exact in |x| - 1 near |x| = 1.
            const Fifty r = atan(sqrt((abs(x) - 1) * (abs(x) + 1)));
            return x > 0 ? r : Fifty(boost::math::constants::pi<Fifty>() - r);
        }
        case F::Acsec: {
            const Fifty r = atan(1 / sqrt((abs(x) - 1) * (abs(x) + 1)));
            return x > 0 ? r : Fifty(-r);
        }
        case F::Actan: return arcCotangentOf(x);
        case F::Sinh: return sinh(x);
        case F::Cosh: return cosh(x);
        case F::Tanh: return tanh(x);
        case F::Ctanh: return 1 / tanh(x);
        case F::Sech: return 1 / cosh(x);
        case F::Csech: return 1 / sinh(x);
        case F::Asinh: return asinhOf(x);
        // Double has a value where the argument rounds to 1: the 50 digits may hold it just below 1
        // (cos(0.0000000000001)), where acosh is 0 at the edge of its domain.
        case F::Acosh: return x < 1 ? Fifty(0) : Fifty(boost::math::acosh(x, NoThrow()));
        case F::Atanh: return boost::math::atanh(x, NoThrow());
        case F::Asech: {
            // acosh(1/x) as log1p(d + sqrt(d (d + 2))) with d = 1/x - 1, without the cancellation of
            // 1 - x^2 near 1.
            const Fifty d = (1 - x) / x;
            return boost::math::log1p(Fifty(d + sqrt(d * (d + 2))), NoThrow());
        }
        case F::Acsech: return asinhOf(1 / x);
        case F::Actanh: return boost::math::atanh(Fifty(1 / x), NoThrow());
        case F::Rnd: break;  // never read (see the constructor)
    }
    return 0;
}

// What both 50-digit arithmetics read alike: numbers from their decimal text, pi as pi.
struct FiftyReading {
    using Number = Fifty;
    static Fifty number(double, bool, const Fifty& value) { return value; }
    template <class Constant>
    static const std::optional<Fifty>& constant(const Constant& c) { return c.fifty; }
    static Fifty pi() { return boost::math::constants::pi<Fifty>(); }
    static Fifty exactly(double v) { return Fifty(v); }
    static const Fifty& centre(const Fifty& v) { return v; }
    static Fifty negate(const Fifty& v) { return -v; }
};

// The 50-digit 1, against which the operands of a derivative's text are compared: the
// differentiator writes 0*x, 100*1, x^1 and divisions by u^0 into every derivative, and an operation
// on 0 or 1 gives its answer exactly without the arithmetic of 50 digits.
const Fifty& fiftyOne() {
    static const Fifty one(1);
    return one;
}

struct FiftyDigits : FiftyReading {
    // The values of the double evaluation's range: beyond it the double evaluation has none.
    static std::optional<Fifty> finite(Fifty r) {
        static const Fifty largest(std::numeric_limits<double>::max());
        if (!(abs(r) <= largest)) return std::nullopt;
        return r;
    }
    static std::optional<Fifty> apply(formula::Function f, const Fifty& a) {
        if (!functionInDouble(f, static_cast<double>(a))) return std::nullopt;
        return finite(functionInFifty(f, a));
    }
    // Every operand is finite (each result passed finite()): a sum with 0, a product with 0 or 1 and
    // a quotient by 1 are exact as they stand.
    static std::optional<Fifty> add(const Fifty& a, const Fifty& b) {
        if (a.is_zero()) return b;
        if (b.is_zero()) return a;
        return finite(a + b);
    }
    static std::optional<Fifty> subtract(const Fifty& a, const Fifty& b) {
        if (b.is_zero()) return a;
        if (a.is_zero()) return Fifty(-b);
        return finite(a - b);
    }
    static std::optional<Fifty> multiply(const Fifty& a, const Fifty& b) {
        if (a.is_zero() || b.is_zero()) return Fifty(0);
        if (b == fiftyOne()) return a;
        if (a == fiftyOne()) return b;
        return finite(a * b);
    }
    static std::optional<Fifty> divide(const Fifty& a, const Fifty& b) {
        if (b == fiftyOne()) return a;
        return finite(a / b);
    }
    static std::optional<Fifty> powerOne() { return fiftyOne(); }
    static std::optional<Fifty> power(const Fifty& a, const Fifty& b) {
        if (b == fiftyOne()) return a;
        if (a >= 0) return finite(pow(a, b));
        // A negative base with a whole exponent (the rule has seen to it).
        const Fifty size = pow(Fifty(-a), b);
        return finite(fmod(b, Fifty(2)) != 0 ? Fifty(-size) : size);
    }
    static std::optional<Fifty> finish(const Fifty& v) {
        if (!(abs(v) < formula::SingleOverflowLimit)) return std::nullopt;
        return v;
    }
};

// The formula in 50 digits as mathematics has it, for its limits at places where the evaluator has
// no value: no float or double range (a value beyond them, or below, is kept, and one beyond the 50
// digits' own range is infinite), no smallest divisor (the caller runs without it) and the functions
// on their own domains. An argument outside a function's domain, a division by 0 or a result that is
// no number has no value.
struct FiftyUnbounded : FiftyReading {
    using FiftyReading::number;
    static std::optional<Fifty> number(Fifty r) {
        if ((boost::multiprecision::isnan)(r)) return std::nullopt;
        return r;
    }
    static std::optional<Fifty> apply(formula::Function f, const Fifty& a) {
        if (f == formula::Function::Acosh && a < 1) return std::nullopt;
        return number(functionInFifty(f, a));
    }
    static std::optional<Fifty> add(const Fifty& a, const Fifty& b) { return number(a + b); }
    static std::optional<Fifty> subtract(const Fifty& a, const Fifty& b) { return number(a - b); }
    static std::optional<Fifty> multiply(const Fifty& a, const Fifty& b) { return number(a * b); }
    static std::optional<Fifty> divide(const Fifty& a, const Fifty& b) {
        if (b == 0) return std::nullopt;
        return number(a / b);
    }
    static std::optional<Fifty> powerOne() { return Fifty(1); }
    static std::optional<Fifty> power(const Fifty& a, const Fifty& b) {
        if (a >= 0) return number(pow(a, b));
        const Fifty size = pow(Fifty(-a), b);
        return number(fmod(b, Fifty(2)) != 0 ? Fifty(-size) : size);
    }
    static std::optional<Fifty> finish(const Fifty& v) { return number(v); }
};

// ---- The signs a formula can take over an interval of its variable ----

// The signs a part of the formula can take at the arguments of an interval, as a set of kBelow,
// kZero and kAbove, in mathematics, not in its rounding: a value that underflows (exp(-800),
// (1E+14)^(-1E+14)) keeps the sign it has. kZero stands for 0 itself and for the values that come
// as near 0 as one likes, at a place where the part has no value included (x/sec(x) beside pi/2,
// whose limit 0 is a root as a continuous curve's): the limits of a part that grows without bound
// (`unbounded`: a pole of tan, a divisor that may come to 0) are 0 where they divide or lie in a
// negative exponent. Where the part's value is known (a number, a part without the variable, a fixed
// variable) it is kept: the exponent of a negative base decides the sign of the power. Arguments
// where a part has no value leave the set; a part with no value anywhere has none. No default
// values, as Bounded.
struct Signs {
    uint8_t set;
    bool unbounded;  // whether the part may grow without bound over the interval
    bool known;      // whether `number` holds the part's value
    double number;
};

constexpr uint8_t kBelow = 1, kZero = 2, kAbove = 4, kAnySign = kBelow | kZero | kAbove;

uint8_t signBit(int sign) { return sign < 0 ? kBelow : sign > 0 ? kAbove : kZero; }
uint8_t signSetOf(double v) { return signBit(v < 0.0 ? -1 : v > 0.0 ? 1 : 0); }
uint8_t withZero(bool zero) { return zero ? kZero : uint8_t{0}; }
Signs knownSigns(double v) { return {signSetOf(v), false, true, v}; }

// The set of a op b over every sign a can take paired with every sign b can take, `op` giving the
// set of one pair of signs (-1, 0, 1).
template <class Op>
uint8_t pairwise(uint8_t a, uint8_t b, Op op) {
    uint8_t r = 0;
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j)
            if ((a & signBit(i)) && (b & signBit(j))) r |= op(i, j);
    return r;
}

std::optional<Signs> signsOf(uint8_t set, bool unbounded) {
    if (set == 0) return std::nullopt;
    return Signs{set, unbounded, false, 0.0};
}

struct SignSets {
    using Number = Signs;
    static Signs number(double value, bool, const Fifty&) { return knownSigns(value); }
    // A part without the variable has the sign of its value where the rounding leaves no doubt (a
    // value kept from underflow has its sign with no rounding); else any.
    template <class Constant>
    static std::optional<Signs> constant(const Constant& c) {
        if (!c.bounded || !c.plain) return std::nullopt;
        const Estimate& e = *c.bounded;
        if (e.value == 0.0 && e.bound == 0.0) return knownSigns(0.0);
        return Signs{withinRounding(e) ? kAnySign : signSetOf(e.value), false, true, *c.plain};
    }
    static Signs pi() { return knownSigns(formula::kPiDouble); }
    static Signs exactly(double v) { return knownSigns(v); }
    // The evaluator's rules look at a value (a divisor too small, the base and exponent of a
    // power): a part whose value is not known shows them 1, which passes each, and the sets below
    // leave out the arguments without a value themselves.
    static double centre(const Signs& a) { return a.known ? a.number : 1.0; }
    static Signs negate(const Signs& a) {
        const uint8_t set = static_cast<uint8_t>((a.set & kZero) | ((a.set & kBelow) ? kAbove : 0) |
                                                 ((a.set & kAbove) ? kBelow : 0));
        return {set, a.unbounded, a.known, -a.number};
    }
    // Two parts of one sign, one of them away from 0, are away from 0 together.
    static std::optional<Signs> add(const Signs& a, const Signs& b) {
        return signsOf(pairwise(a.set, b.set,
                                [](int i, int j) {
                                    return i == 0 ? signBit(j) : j == 0 || i == j ? signBit(i) : kAnySign;
                                }),
                       a.unbounded || b.unbounded);
    }
    static std::optional<Signs> subtract(const Signs& a, const Signs& b) { return add(a, negate(b)); }
    static std::optional<Signs> multiply(const Signs& a, const Signs& b) {
        return signsOf(pairwise(a.set, b.set, [](int i, int j) { return signBit(i * j); }),
                       a.unbounded || b.unbounded);
    }
    // No divisor 0; one that comes near 0 leaves the quotient unbounded, and one without bound
    // takes it near 0.
    static std::optional<Signs> divide(const Signs& a, const Signs& b) {
        const uint8_t divisors = b.set & static_cast<uint8_t>(~kZero);
        if (divisors == 0) return std::nullopt;
        return signsOf(pairwise(a.set, divisors, [](int i, int j) { return signBit(i * j); }) | withZero(b.unbounded),
                       a.unbounded || (b.set & kZero));
    }
    static std::optional<Signs> powerOne() { return knownSigns(1.0); }
    // A positive base has a positive power; a negative one a whole exponent (the rule), its parity
    // giving the sign where the exponent is known; 0 a positive power 0 (an exponent too small has
    // given 1 by the rule, a negative one no value). The power comes near 0 where the base does
    // under a positive exponent, where it grows without bound under a negative one, and where the
    // exponent may grow without bound.
    static std::optional<Signs> power(const Signs& a, const Signs& b) {
        uint8_t set = 0;
        const bool nearZero = (a.set & kZero) != 0;
        if (a.set & kAbove) set |= kAbove;
        if (a.set & kBelow) {
            if (!b.known)
                set |= kBelow | kAbove;
            else if (b.number == std::floor(b.number))
                set |= std::fmod(b.number, 2.0) != 0.0 ? kBelow : kAbove;
        }
        if (b.known) {
            if (nearZero && b.number > 0.0) set |= kZero;
            if (a.unbounded && b.number < 0.0) set |= kZero;
            return signsOf(set, (a.unbounded && b.number > 0.0) || (nearZero && b.number < 0.0));
        }
        if (nearZero || a.unbounded || b.unbounded) set |= kZero;
        return signsOf(set, nearZero || a.unbounded || b.unbounded);
    }
    static std::optional<Signs> apply(formula::Function f, const Signs& a) {
        using F = formula::Function;
        const uint8_t nonZero = a.set & static_cast<uint8_t>(~kZero);
        const bool nearZero = (a.set & kZero) != 0, below = (a.set & kBelow) != 0, above = (a.set & kAbove) != 0;
        switch (f) {
            // Above 0 at every argument (the evaluator's 0 of sech beyond its limit is its
            // underflow); near 0 only toward an unbounded argument.
            case F::Exp: return signsOf(kAbove | withZero(a.unbounded && below), a.unbounded && above);
            case F::Cosh: return signsOf(kAbove, a.unbounded);
            case F::Sech: return signsOf(kAbove | withZero(a.unbounded), false);
            case F::Actan: return signsOf(kAbove | withZero(a.unbounded && above), false);
            // The sign of the argument, near 0 where it is.
            case F::Sinh: case F::Asinh: return signsOf(a.set, a.unbounded);
            case F::Tanh: case F::Atan: case F::Asin: return signsOf(a.set, false);
            case F::Atanh: return signsOf(a.set, true);
            // The sign of the argument, which is not 0: a reciprocal of one of those, near 0 toward
            // an unbounded argument.
            case F::Csech: case F::Acsech: return signsOf(nonZero | withZero(nonZero && a.unbounded), nearZero);
            case F::Actanh: return signsOf(nonZero | withZero(nonZero && a.unbounded), true);
            case F::Acsec: return signsOf(nonZero | withZero(nonZero && a.unbounded), false);
            case F::Ctanh: return signsOf(nonZero, nearZero);
            // Never near 0, with poles.
            case F::Sec: case F::Csec: return signsOf(kBelow | kAbove, true);
            // 0 or above.
            case F::Acos: case F::Asec: return signsOf(kZero | kAbove, false);
            case F::Acosh: return signsOf(kZero | kAbove, a.unbounded);
            case F::Asech: return signsOf(kZero | kAbove, true);
            case F::Abs: return signsOf(withZero(nearZero) | (nonZero ? kAbove : 0), a.unbounded);
            case F::Sqr: return signsOf(a.set & (kZero | kAbove), a.unbounded);
            case F::Log: return signsOf(above ? kAnySign : 0, true);
            // Toward 0 or below: the sign of the argument, or 0.
            case F::Int: return signsOf(a.set | withZero(nonZero != 0), a.unbounded);
            case F::Sin: case F::Cos: return signsOf(kAnySign, false);
            default: return signsOf(kAnySign, true);
        }
    }
    static std::optional<Signs> finish(const Signs& v) { return v; }
};

// ---- Taylor jets: a formula and its derivatives in one pass ----

// The coefficients of a truncated Taylor series (f, f', f''/2, f'''/6, ...) at the argument, each a
// double with the bound of its difference from the exact coefficient, and whether the part depends
// on the running variable at all (a part without it has the value alone). No default values, as
// Bounded.
template <int N>
struct JetOf {
    Bounded c[N];
    bool variable;
};

// The rounding of one step of the coefficients' arithmetic: relative as roundingOf, and one smallest
// double more at every size (an underflow to 0 loses at most that).
double jetRoundingOf(double v) {
    return kRounding * std::fabs(v) + std::numeric_limits<double>::denorm_min();
}

Bounded jetSum(const Bounded& a, const Bounded& b) {
    const double v = a.v + b.v;
    return {v, a.e + b.e + jetRoundingOf(v)};
}

Bounded jetDifference(const Bounded& a, const Bounded& b) {
    const double v = a.v - b.v;
    return {v, a.e + b.e + jetRoundingOf(v)};
}

Bounded jetProduct(const Bounded& a, const Bounded& b) {
    const double v = a.v * b.v;
    return {v, std::fabs(a.v) * b.e + std::fabs(b.v) * a.e + a.e * b.e + jetRoundingOf(v)};
}

// a times a whole number k (exact in double).
Bounded jetTimes(const Bounded& a, double k) {
    const double v = a.v * k;
    return {v, a.e * k + jetRoundingOf(v)};
}

// a over a whole number k > 0.
Bounded jetOver(const Bounded& a, double k) {
    const double v = a.v / k;
    return {v, a.e / k + jetRoundingOf(v)};
}

// a over b, where b is away from 0 by more than its bound, or its exact value is known to lie at
// least `least` from 0 on the side of its value (1 + u^2 is 1 or more whatever the bound of u):
// nothing elsewhere.
std::optional<Bounded> jetQuotient(const Bounded& a, const Bounded& b, double least = 0.0) {
    const double size = std::fabs(b.v);
    if (b.e < size && size - b.e >= least) {
        const double v = a.v / b.v;
        return Bounded{v, (a.e + std::fabs(v) * b.e) / (size - b.e) + jetRoundingOf(v)};
    }
    if (!(least > 0.0) || !(size >= least)) return std::nullopt;
    // |a/b - a.v/b.v| <= |a - a.v| / |b| + |a.v| |1/b - 1/b.v|, where |b| lies from `least` to
    // size + b.e.
    const double v = a.v / b.v;
    const double change = std::max(1.0 / least - 1.0 / size, b.e / (size * (size + b.e)));
    return Bounded{v, a.e / least + std::fabs(a.v) * change + jetRoundingOf(v)};
}

// The arithmetic of jets, for the derivatives the searches read. It keeps the evaluator's rules (the
// value, coefficient 0, is BoundedDouble's, and has none where it has none), and it sets `fragile`
// where the derivatives' own texts, as the differentiator writes them, might have no value although
// the jet has one: a divisor of those texts near the evaluator's smallest divisor (they divide by
// the divisor squared, then that squared, ...), a function whose derivative has no recurrence here,
// a part so large that a product in those texts might overflow. A fragile jet is not read.
// Fragility is kept per order: `fragileFrom` is the lowest order whose jet is fragile, so that one
// jet of a high order also answers, exactly as a jet of each lower order would, for those orders.
// Every coefficient below that order is computed as that lower jet computes it.
template <int N>
struct JetArithmetic {
    using Jet = JetOf<N>;
    using Number = Jet;
    static constexpr int order = N - 1;  // the highest coefficient computed
    mutable int fragileFrom = N;         // N: no order is fragile

    // The jets of order k and above are fragile (0: every jet, whatever its order).
    void fragileAt(int k) const { fragileFrom = std::min(fragileFrom, k); }

    // Beyond this size a coefficient may overflow when the derivative texts multiply two or three
    // such parts together.
    static constexpr double kLargest = 1e100;
    // How far a divisor of the derivative texts must stay from the evaluator's smallest divisor
    // (0.000001), which applies to the double value of the divisor's power: a share for its rounding.
    static constexpr double kDivisorRoom = 4e-6;

    static Jet constantJet(const Bounded& v) {
        Jet r{};
        r.c[0] = v;
        r.variable = false;
        return r;
    }
    Jet number(double value, bool exactInDouble, const Fifty& fifty) const {
        return constantJet(BoundedDouble::number(value, exactInDouble, fifty));
    }
    template <class Constant>
    std::optional<Jet> constant(const Constant& c) const {
        const std::optional<Bounded> b = BoundedDouble::constant(c);
        if (!b) return std::nullopt;
        return constantJet(*b);
    }
    Jet pi() const { return constantJet(BoundedDouble::pi()); }
    Jet exactly(double v) const { return constantJet({v, 0.0}); }
    static double centre(const Jet& a) { return a.c[0].v; }
    Jet negate(Jet a) const {
        for (int k = 0; k <= (a.variable ? order : 0); ++k) a.c[k].v = -a.c[k].v;
        return a;
    }

    // The result of a step: nothing where the value has none; fragile where a coefficient is not
    // finite or too large (the jet keeps its value, which its evaluation decides).
    std::optional<Jet> checked(Jet r) const {
        if (!r.variable) return r;
        for (int k = 0; k <= order; ++k)
            if (!(std::fabs(r.c[k].v) <= kLargest) || !(r.c[k].e <= kLargest)) fragileAt(k);
        return r;
    }
    // The lowest order k whose texts lack room for a divisor d: where |d|^(2^k), the largest power
    // of d the texts of the derivatives up to order k divide by, comes near the smallest divisor or
    // overflows. N where every order up to this jet's has room. The powers move away from 1 as k
    // grows, so that every order above the first without room has none either.
    int divisorRoomEnds(double d) const {
        double power = std::fabs(d);
        for (int k = 0; k <= order; ++k) {
            if (!(power >= kDivisorRoom && power <= 1e300)) return k;
            power *= power;
        }
        return N;
    }

    std::optional<Jet> add(const Jet& a, const Jet& b) const {
        const std::optional<Bounded> v = BoundedDouble::add(a.c[0], b.c[0]);
        if (!v) return std::nullopt;
        Jet r{};
        r.c[0] = *v;
        r.variable = a.variable || b.variable;
        if (r.variable)
            for (int k = 1; k <= order; ++k) r.c[k] = jetSum(part(a, k), part(b, k));
        return checked(r);
    }
    std::optional<Jet> subtract(const Jet& a, const Jet& b) const {
        const std::optional<Bounded> v = BoundedDouble::subtract(a.c[0], b.c[0]);
        if (!v) return std::nullopt;
        Jet r{};
        r.c[0] = *v;
        r.variable = a.variable || b.variable;
        if (r.variable)
            for (int k = 1; k <= order; ++k) r.c[k] = jetDifference(part(a, k), part(b, k));
        return checked(r);
    }
    // Coefficient k of a, 0 above the value of a part without the variable.
    static Bounded part(const Jet& a, int k) { return k == 0 || a.variable ? a.c[k] : Bounded{0.0, 0.0}; }

    // The coefficients 1..order of the product of a and b (Cauchy's product).
    void productInto(const Jet& a, const Jet& b, Jet& r) const {
        for (int k = 1; k <= order; ++k) {
            Bounded s = jetProduct(part(a, 0), part(b, k));
            for (int i = 1; i <= k; ++i) s = jetSum(s, jetProduct(part(a, i), part(b, k - i)));
            r.c[k] = s;
        }
    }
    std::optional<Jet> multiply(const Jet& a, const Jet& b) const {
        const std::optional<Bounded> v = BoundedDouble::multiply(a.c[0], b.c[0]);
        if (!v) return std::nullopt;
        Jet r{};
        r.c[0] = *v;
        r.variable = a.variable || b.variable;
        if (r.variable) productInto(a, b, r);
        return checked(r);
    }
    // q = a / b: q_k = (a_k - sum_{j=1..k} b_j q_{k-j}) / b_0, q_0 the quotient's value.
    // `least`: how far from 0 b's exact value is known to lie (see jetQuotient).
    void quotientInto(const Jet& a, const Jet& b, Jet& q, double least = 0.0) const {
        for (int k = 1; k <= order; ++k) {
            Bounded s = part(a, k);
            for (int j = 1; j <= k; ++j) s = jetDifference(s, jetProduct(part(b, j), q.c[k - j]));
            const std::optional<Bounded> c = jetQuotient(s, b.c[0], least);
            if (!c) {
                fragileAt(k);
                q.c[k] = {0.0, 0.0};
            } else {
                q.c[k] = *c;
            }
        }
    }
    std::optional<Jet> divide(const Jet& a, const Jet& b) const {
        const std::optional<Bounded> v = BoundedDouble::divide(a.c[0], b.c[0]);
        if (!v) return std::nullopt;
        Jet r{};
        r.c[0] = *v;
        r.variable = a.variable || b.variable;
        if (!r.variable) return r;
        // A divisor with the variable: the texts divide by its square, the square of that, ...
        if (b.variable) fragileAt(divisorRoomEnds(b.c[0].v));
        quotientInto(a, b, r);
        return checked(r);
    }
    std::optional<Jet> powerOne() const {
        const std::optional<Bounded> one = BoundedDouble::powerOne();
        if (!one) return std::nullopt;
        return constantJet(*one);
    }
    // a^b with b a number: a whole exponent up to kMostMultiplied multiplied out (a may be 0), any
    // other by p = a^b: a p' = b a' p, for a away from 0. With b a function of the variable:
    // exp(b log a), for a > 0 (the texts divide by a and take its logarithm).
    static constexpr double kMostMultiplied = 16.0;
    std::optional<Jet> power(const Jet& a, const Jet& b) const {
        const std::optional<Bounded> v = BoundedDouble::power(a.c[0], b.c[0]);
        if (!v) return std::nullopt;
        Jet r{};
        r.c[0] = *v;
        r.variable = a.variable || b.variable;
        if (!r.variable) return r;
        const double p = b.c[0].v;
        if (!b.variable) {
            if (b.c[0].e == 0.0 && p >= 1.0 && p <= kMostMultiplied && p == std::floor(p)) {
                // By squaring: the values of the product (the power's own value is BoundedDouble's).
                Jet result = constantJet({1.0, 0.0}), base = a;
                for (int n = static_cast<int>(p);;) {
                    if (n & 1) {
                        Jet next{};
                        next.variable = result.variable || base.variable;
                        next.c[0] = jetProduct(result.c[0], base.c[0]);
                        productInto(result, base, next);
                        result = next;
                    }
                    n >>= 1;
                    if (n == 0) break;
                    Jet square{};
                    square.variable = base.variable;
                    square.c[0] = jetProduct(base.c[0], base.c[0]);
                    productInto(base, base, square);
                    base = square;
                }
                for (int k = 1; k <= order; ++k) r.c[k] = result.c[k];
                return checked(r);
            }
            if (!(std::fabs(a.c[0].v) > a.c[0].e)) {
                fragileAt(0);
                return r;
            }
            fragileAt(divisorRoomEnds(a.c[0].v));
            for (int k = 1; k <= order; ++k) {
                Bounded s{0.0, 0.0};
                for (int j = 1; j <= k; ++j) {
                    // (b j - (k - j)) a_j p_{k-j}
                    const Bounded factor = jetDifference(jetTimes(b.c[0], j), {static_cast<double>(k - j), 0.0});
                    s = jetSum(s, jetProduct(factor, jetProduct(a.c[j], r.c[k - j])));
                }
                const std::optional<Bounded> c = jetQuotient(jetOver(s, k), a.c[0]);
                if (!c) {
                    fragileAt(k);
                    return r;
                }
                r.c[k] = *c;
            }
            return checked(r);
        }
        if (!(a.c[0].v > a.c[0].e)) {
            fragileAt(0);
            return r;
        }
        fragileAt(divisorRoomEnds(a.c[0].v));
        const std::optional<Jet> log = apply(formula::Function::Log, a);
        if (!log) {
            fragileAt(0);
            return r;
        }
        Jet exponent{};
        exponent.variable = true;
        exponent.c[0] = jetProduct(b.c[0], log->c[0]);
        productInto(b, *log, exponent);
        integrate(exponent, r, r);
        return checked(r);
    }

    // f_k = (1/k) sum_{j=1..k} j u_j g_{k-j} for k = 1..order: f' = u' g. g may be f itself or a jet
    // filled in alongside (each g_{k-j} is read after it is made).
    void integrate(const Jet& u, const Jet& g, Jet& f) const {
        for (int k = 1; k <= order; ++k) f.c[k] = integrated(u, g, k);
    }
    static Bounded integrated(const Jet& u, const Jet& g, int k) {
        // A jet of the value alone has no coefficient to integrate (k runs from 1 to its order, 0).
        if constexpr (N < 2) {
            return g.c[0];
        } else {
            Bounded s = jetTimes(u.c[1], 1.0);
            s = jetProduct(s, g.c[k - 1]);
            for (int j = 2; j <= k; ++j) s = jetSum(s, jetProduct(jetTimes(u.c[j], j), g.c[k - j]));
            return jetOver(s, k);
        }
    }

    std::optional<Jet> apply(formula::Function f, const Jet& u) const {
        using F = formula::Function;
        Jet r{};
        r.variable = u.variable;
        // The value, as the sign-bounded evaluation takes it: a sine's or cosine's change within the
        // error of its argument bounded by that error.
        // A sine and a cosine of the argument are both read: made at once.
        double sine = 0.0, cosine = 0.0;
        const bool circular = (f == F::Sin || f == F::Cos) && std::isfinite(u.c[0].v);
        if (circular) ::sincos(u.c[0].v, &sine, &cosine);
        const auto value = [&](F g) -> std::optional<Bounded> {
            if (circular && (g == F::Sin || g == F::Cos)) {
                const double v = g == F::Sin ? sine : cosine;
                if (u.c[0].e == 0.0) return Bounded{v, roundingOf(v)};
                const double change =
                    std::min((u.c[0].e + 0x1p-50 * (std::fabs(u.c[0].v) + u.c[0].e) + 0x1p-48) * (1.0 + 0x1p-40), 2.0);
                return Bounded{v, change + roundingOf(v)};
            }
            return BoundedDouble::apply(g, u.c[0]);
        };
        const std::optional<Bounded> v = value(f);
        if (!v) return std::nullopt;
        r.c[0] = *v;
        if (!u.variable) return r;
        switch (f) {
            case F::Sin:
            case F::Cos:
            case F::Sinh:
            case F::Cosh: {
                // The pair: s' = u' c, c' = -u' s (sine, cosine) or +u' s (sinh, cosh).
                const bool trigonometric = f == F::Sin || f == F::Cos;
                const F first = trigonometric ? F::Sin : F::Sinh, second = trigonometric ? F::Cos : F::Cosh;
                const std::optional<Bounded> other = value(f == first ? second : first);
                if (!other) {
                    fragileAt(0);
                    return r;
                }
                Jet s{}, c{};
                s.variable = c.variable = true;
                s.c[0] = f == first ? *v : *other;
                c.c[0] = f == first ? *other : *v;
                for (int k = 1; k <= order; ++k) {
                    s.c[k] = integrated(u, c, k);
                    const Bounded dc = integrated(u, s, k);
                    c.c[k] = trigonometric ? Bounded{-dc.v, dc.e} : dc;
                }
                const Jet& own = f == first ? s : c;
                for (int k = 1; k <= order; ++k) r.c[k] = own.c[k];
                return checked(r);
            }
            case F::Exp:
                integrate(u, r, r);
                return checked(r);
            case F::Tan: {
                // t' = u' (1 + t^2); the texts read sec(u), which has no value where cos(u) is
                // below 0.0000001.
                if (!(std::fabs(std::cos(u.c[0].v)) >= 1e-5)) {
                    fragileAt(0);
                    return r;
                }
                Jet w{};
                w.variable = true;
                for (int k = 1; k <= order; ++k) {
                    // w_{k-1} = [k-1 == 0] + sum_{i=0..k-1} t_i t_{k-1-i}
                    Bounded s = jetProduct(r.c[0], r.c[k - 1]);
                    for (int i = 1; i < k; ++i) s = jetSum(s, jetProduct(r.c[i], r.c[k - 1 - i]));
                    w.c[k - 1] = k == 1 ? jetSum(s, {1.0, 0.0}) : s;
                    r.c[k] = integrated(u, w, k);
                }
                return checked(r);
            }
            case F::Log:
            case F::Sqr: {
                // log: l' = u'/u; sqr: s' = u'/(2 s). The texts divide by u or by sqr(u).
                const Bounded& divisor = f == F::Log ? u.c[0] : r.c[0];
                if (!(std::fabs(divisor.v) > divisor.e)) {
                    fragileAt(0);
                    return r;
                }
                fragileAt(divisorRoomEnds(divisor.v));
                if (f == F::Log) {
                    // k u_0 l_k = k u_k - sum_{j=1..k-1} j l_j u_{k-j}
                    for (int k = 1; k <= order; ++k) {
                        Bounded s = jetTimes(u.c[k], k);
                        for (int j = 1; j < k; ++j) s = jetDifference(s, jetProduct(jetTimes(r.c[j], j), u.c[k - j]));
                        const std::optional<Bounded> c = jetQuotient(jetOver(s, k), u.c[0]);
                        if (!c) {
                            fragileAt(k);
                            return r;
                        }
                        r.c[k] = *c;
                    }
                } else {
                    // 2 s_0 s_k = u_k - sum_{j=1..k-1} s_j s_{k-j}
                    for (int k = 1; k <= order; ++k) {
                        Bounded s = u.c[k];
                        for (int j = 1; j < k; ++j) s = jetDifference(s, jetProduct(r.c[j], r.c[k - j]));
                        const std::optional<Bounded> c = jetQuotient(s, jetTimes(r.c[0], 2.0));
                        if (!c) {
                            fragileAt(k);
                            return r;
                        }
                        r.c[k] = *c;
                    }
                }
                return checked(r);
            }
            case F::Atan: {
                // a' = u' / (1 + u^2): the texts divide by 1 + u^2 and its powers.
                if (!(std::fabs(u.c[0].v) <= 1e15)) {
                    fragileAt(0);
                    return r;
                }
                Jet w{};
                w.variable = true;
                w.c[0] = jetSum(jetProduct(u.c[0], u.c[0]), {1.0, 0.0});
                productInto(u, u, w);
                Jet g{};
                g.variable = true;
                // 1 + u^2 is 1 or more, however wide the bound of u (sin of a vast argument).
                const std::optional<Bounded> g0 = jetQuotient({1.0, 0.0}, w.c[0], 1.0);
                if (!g0) {
                    fragileAt(0);
                    return r;
                }
                g.c[0] = *g0;
                quotientInto(constantJet({1.0, 0.0}), w, g, 1.0);
                integrate(u, g, r);
                return checked(r);
            }
            default:
                // No recurrence here: the derivative texts decide.
                fragileAt(0);
                return r;
        }
    }
    std::optional<Jet> finish(const Jet& r) const { return r; }
};

// The scratch space of an evaluation: its stack, then the values kept for reuse. It lives in place
// unless it outgrows the array, and then in a buffer of the thread kept from call to call, so that
// an evaluation allocates nothing (an evaluation never starts another one on its thread).
template <class T>
class Scratch {
public:
    Scratch(size_t depth, size_t slots) {
        if (depth + slots > kInline) {
            thread_local std::vector<T> buffer;
            if (buffer.size() < depth + slots) buffer.resize(depth + slots);
            data_ = buffer.data();
        }
        slots_ = data_ + depth;
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    size_t size() const { return size_; }
    void push(const T& v) { data_[size_++] = v; }
    T pop() { return data_[--size_]; }
    T& top() { return data_[size_ - 1]; }
    T& slot(int k) { return slots_[k]; }

private:
    static constexpr size_t kInline = 64;
    T inline_[kInline];
    T* data_ = inline_;
    T* slots_ = nullptr;
    size_t size_ = 0;
};

// The decimal text of a number token in 50 digits: "," is a decimal point as ".".
Fifty fiftyOf(std::string_view text) {
    const std::size_t length = scanNumber(text, DecimalComma::Yes).length;
    std::string decimal(text.substr(0, length));
    for (char& c : decimal) {
        if (c == ',') c = '.';
        if (c == 'D' || c == 'd') c = 'e';
    }
    if (decimal.empty() || decimal == ".") return Fifty(0);
    if (decimal.front() == '.') decimal.insert(decimal.begin(), '0');
    if (decimal.back() == '.') decimal.pop_back();
    return Fifty(decimal);
}

}  // namespace

PreciseFormula::PreciseFormula(const std::string& postfix, bool derivative) : derivative_(derivative) {
    readable_ = true;
    for (const formula::PostfixToken& token : formula::postfixTokens(postfix)) {
        switch (token.kind) {
            case formula::PostfixTokenKind::Number:
                if (token.text == kPiText) {
                    tokens_.push_back({Kind::Pi});
                } else {
                    const Fifty written = fiftyOf(token.text);
                    const bool exactInDouble =
                        (std::fabs(token.number) < 0x1p53 && token.number == std::floor(token.number)) ||
                        Fifty(token.number) == written;
                    tokens_.push_back({Kind::Number, 0, token.number, static_cast<int>(fiftyNumbers_.size()),
                                       exactInDouble});
                    fiftyNumbers_.push_back(written);
                }
                break;
            case formula::PostfixTokenKind::Binary: tokens_.push_back({Kind::Binary, token.code}); break;
            case formula::PostfixTokenKind::Negate: tokens_.push_back({Kind::Negate}); break;
            case formula::PostfixTokenKind::Variable: tokens_.push_back({Kind::Variable, token.code}); break;
            // N is never the running variable: it stands at the index given, or 0.
            case formula::PostfixTokenKind::N: tokens_.push_back({Kind::Variable, kNSlot}); break;
            case formula::PostfixTokenKind::Apply:
                // A random number has no exact value to compare with.
                if (token.code != static_cast<int>(formula::Function::Rnd)) {
                    tokens_.push_back({Kind::Apply, token.code});
                    break;
                }
                [[fallthrough]];
            case formula::PostfixTokenKind::Bad: readable_ = false; return;
        }
    }
    depth_ = tokens_.size();
    if (derivative) squaredDivisors();
    shareRepeatedParts();
    if (std::none_of(tokens_.begin(), tokens_.end(),
                     [](const Token& t) { return t.kind == Kind::Variable; })) {
        Whole whole;
        whole.at = at(0.0, Variable::X, 0.0, {});
        whole.forSign = atForSign(0.0, Variable::X, 0.0, {}, &whole.forSignFromAt);
        whole_ = whole;
    }
}

void PreciseFormula::squaredDivisors() {
    // Each part of the text with the smallest size it may have as a divisor: kSmallestDivisor, or
    // for a square w^2 the square of w's own (w^2^2 divides where w is no smaller than the evaluator's
    // smallest divisor). A number is kept for the exponent it may be.
    struct Part {
        double smallest = kSmallestDivisor;
        std::optional<double> number;
    };
    std::vector<Part> parts;
    for (Token& token : tokens_) {
        Part part;
        switch (token.kind) {
            case Kind::Number: part.number = token.number; break;
            case Kind::Negate:
            case Kind::Apply:
                if (parts.empty()) return;
                parts.pop_back();
                break;
            case Kind::Binary: {
                if (parts.size() < 2) return;
                const Part b = parts.back();
                parts.pop_back();
                const Part a = parts.back();
                parts.pop_back();
                if (token.code == 3) token.smallest = b.smallest;
                if (token.code == 4 && b.number == 2.0) part.smallest = a.smallest * a.smallest;
                break;
            }
            default: break;
        }
        parts.push_back(part);
    }
}

template <class Arithmetic>
std::optional<typename Arithmetic::Number> PreciseFormula::run(const Arithmetic& arithmetic,
                                                               const typename Arithmetic::Number& argument,
                                                               Variable v, const Fixed& fixed,
                                                               bool smallDivisors) const {
    if (!readable_ || tokens_.empty()) return std::nullopt;
    const std::optional<typename Arithmetic::Number> r =
        evaluate(arithmetic, tokens_, depth_, slots_, argument, v, fixed, smallDivisors);
    if (!r) return std::nullopt;
    return arithmetic.finish(*r);
}

template <class Arithmetic>
std::optional<typename Arithmetic::Number> PreciseFormula::evaluate(const Arithmetic& arithmetic,
                                                                    const std::vector<Token>& program,
                                                                    size_t depth, size_t slots,
                                                                    const typename Arithmetic::Number& argument,
                                                                    Variable v, const Fixed& fixed,
                                                                    bool smallDivisors) const {
    using Number = typename Arithmetic::Number;
    static const Fifty noNumber;
    Scratch<Number> stack(depth, slots);
    const int running = variableSlot(v);
    for (const Token& token : program) {
        switch (token.kind) {
            case Kind::Number:
                stack.push(arithmetic.number(token.number, token.exactInDouble,
                                             token.fifty >= 0 ? fiftyNumbers_[token.fifty] : noNumber));
                break;
            case Kind::Store: stack.slot(token.code) = stack.top(); break;
            case Kind::One: {
                std::optional<Number> one = arithmetic.powerOne();
                if (!one) return std::nullopt;
                stack.push(*one);
                break;
            }
            case Kind::Reuse: stack.push(stack.slot(token.code)); break;
            case Kind::Constant: {
                std::optional<Number> c = arithmetic.constant(constants_[token.code]);
                if (!c) return std::nullopt;
                stack.push(*c);
                break;
            }
            case Kind::Pi: stack.push(arithmetic.pi()); break;
            case Kind::Variable:
                stack.push(token.code == running  ? argument
                           : token.code == kTSlot ? arithmetic.exactly(fixed.t)
                           : token.code == kNSlot ? arithmetic.exactly(fixed.n)
                                                  : arithmetic.exactly(0.0));
                break;
            case Kind::Negate:
                if (stack.size() == 0) return std::nullopt;
                stack.top() = arithmetic.negate(stack.top());
                break;
            case Kind::Apply: {
                if (stack.size() == 0) return std::nullopt;
                std::optional<Number> r =
                    arithmetic.apply(static_cast<formula::Function>(token.code), stack.top());
                if (!r) return std::nullopt;
                stack.top() = std::move(*r);
                break;
            }
            case Kind::Binary: {
                if (stack.size() < 2) return std::nullopt;
                const Number b = stack.pop();
                const Number& a = stack.top();
                std::optional<Number> r;
                switch (token.code) {
                    case 0: r = arithmetic.add(a, b); break;
                    case 1: r = arithmetic.subtract(a, b); break;
                    case 2: r = arithmetic.multiply(a, b); break;
                    case 3:
                        if (!smallDivisors && divisorTooSmall(arithmetic.centre(b), token.smallest))
                            return std::nullopt;
                        r = arithmetic.divide(a, b);
                        break;
                    default:
                        switch (powerRule(arithmetic.centre(a), arithmetic.centre(b))) {
                            case PowerRule::One: r = arithmetic.powerOne(); break;
                            case PowerRule::NoValue: return std::nullopt;
                            case PowerRule::Compute: r = arithmetic.power(a, b); break;
                        }
                        break;
                }
                if (!r) return std::nullopt;
                stack.top() = std::move(*r);
                break;
            }
        }
    }
    if (stack.size() != 1) return std::nullopt;
    return stack.top();
}

// The formula as a tree, each part known by what it is made of: a part that comes again (the
// differentiator writes sin(3*x) and exp(0-x) dozens of times into a second derivative) is kept in a
// slot where it is first evaluated and read from there after. The values are those of evaluating it
// again: every part is a function of the argument alone. A text that is no single formula is left
// as it is (its evaluation has no value).
void PreciseFormula::shareRepeatedParts() {
    const size_t count = tokens_.size();
    struct Node {
        int first = -1, second = -1;  // the operands, by token index
        int part = -1;                // the part it is, equal for equal parts
        int start = 0;                // the token its text starts with
        bool constant = true;         // no variable in it
    };
    std::vector<Node> nodes(count);
    // Numbers are the same part when they are the same in double and in 50 digits.
    std::vector<int> numbers;
    const auto numberPart = [&](int k) {
        for (const int j : numbers)
            if (std::bit_cast<uint64_t>(tokens_[j].number) == std::bit_cast<uint64_t>(tokens_[k].number) &&
                fiftyNumbers_[tokens_[j].fifty] == fiftyNumbers_[tokens_[k].fifty])
                return j;
        numbers.push_back(k);
        return k;
    };
    std::map<std::tuple<Kind, int, int, int, int>, int> parts;
    std::vector<int> uses;
    std::vector<int> open;
    for (size_t k = 0; k < count; ++k) {
        const Token& token = tokens_[k];
        Node& node = nodes[k];
        int number = -1;
        node.start = static_cast<int>(k);
        switch (token.kind) {
            case Kind::Number: number = numberPart(static_cast<int>(k)); break;
            case Kind::Pi: break;
            case Kind::Variable: node.constant = false; break;
            case Kind::Negate:
            case Kind::Apply:
                if (open.empty()) return;
                node.first = open.back();
                open.pop_back();
                node.start = nodes[node.first].start;
                node.constant = nodes[node.first].constant;
                break;
            case Kind::Binary:
                if (open.size() < 2) return;
                node.second = open.back();
                open.pop_back();
                node.first = open.back();
                open.pop_back();
                node.start = nodes[node.first].start;
                node.constant = nodes[node.first].constant && nodes[node.second].constant;
                break;
            case Kind::Store:
            case Kind::Reuse:
            case Kind::Constant:
            case Kind::One: return;
        }
        open.push_back(static_cast<int>(k));
        const auto key = std::make_tuple(token.kind, token.code, number,
                                         node.first < 0 ? -1 : nodes[node.first].part,
                                         node.second < 0 ? -1 : nodes[node.second].part);
        const auto [it, added] = parts.try_emplace(key, static_cast<int>(uses.size()));
        if (added) uses.push_back(0);
        node.part = it->second;
        ++uses[node.part];
    }
    if (open.size() != 1) return;

    // Written again in postfix order, the operands of each part before it: where a part that comes
    // again is met the second time, its slot is read instead.
    std::vector<Token> program;
    std::vector<int> slotOf(uses.size(), -1);
    const auto isPowerOfZero = [&](int k) {
        const Node& node = nodes[k];
        return tokens_[k].kind == Kind::Binary && tokens_[k].code == 4 &&
               tokens_[node.second].kind == Kind::Number && tokens_[node.second].number == 0.0;
    };
    // Whether the part at k cannot fail where it is met: a variable, a number, or a part evaluated
    // before (it had a value there, or the evaluation has ended).
    const auto hasValueHere = [&](int k, const std::vector<int>& slots) {
        const Kind kind = tokens_[k].kind;
        return kind == Kind::Variable || kind == Kind::Number || kind == Kind::Pi ||
               (nodes[k].first >= 0 && !nodes[k].constant && slots[nodes[k].part] >= 0);
    };
    size_t slots = 0;
    struct Visit {
        int node;
        bool operandsDone;
    };
    std::vector<Visit> pending{{open.back(), false}};
    while (!pending.empty()) {
        const Visit visit = pending.back();
        pending.pop_back();
        const Node& node = nodes[visit.node];
        const int slot = slotOf[node.part];
        if (!visit.operandsDone) {
            if (node.constant && node.first >= 0) {
                // Evaluated here in each arithmetic, once: it has no argument.
                const std::vector<Token> part(tokens_.begin() + node.start, tokens_.begin() + visit.node + 1);
                Constant c;
                c.plain = evaluate(PlainDouble{}, part, part.size(), 0, 0.0, Variable::X, {});
                if (const std::optional<Bounded> b =
                        evaluate(BoundedDouble{}, part, part.size(), 0, Bounded{0.0, 0.0}, Variable::X, {}))
                    c.bounded = Estimate{b->v, b->e};
                c.fifty = evaluate(FiftyDigits{}, part, part.size(), 0, Fifty(0), Variable::X, {});
                program.push_back({Kind::Constant, static_cast<int>(constants_.size())});
                constants_.push_back(std::move(c));
                continue;
            }
            if (slot >= 0) {
                program.push_back({Kind::Reuse, slot});
                continue;
            }
            if (isPowerOfZero(visit.node) && hasValueHere(node.first, slotOf)) {
                // The evaluator's rule for a tiny exponent: 1 in every arithmetic, whatever the
                // base, and the base has a value (the differentiator writes u^0 for many a u).
                program.push_back({Kind::One});
                continue;
            }
            pending.push_back({visit.node, true});
            if (node.second >= 0) pending.push_back({node.second, false});
            if (node.first >= 0) pending.push_back({node.first, false});
            continue;
        }
        program.push_back(tokens_[visit.node]);
        if (uses[node.part] > 1 && node.first >= 0) {
            slotOf[node.part] = static_cast<int>(slots++);
            program.push_back({Kind::Store, slotOf[node.part]});
        }
    }
    size_t size = 0, most = 0;
    for (const Token& token : program) {
        if (token.kind == Kind::Binary) --size;
        if (token.kind == Kind::Number || token.kind == Kind::Pi || token.kind == Kind::Variable ||
            token.kind == Kind::Reuse || token.kind == Kind::Constant || token.kind == Kind::One)
            most = std::max(most, ++size);
    }
    tokens_ = std::move(program);
    depth_ = most;
    slots_ = slots;
}


namespace {

// Whether a part kept from underflow only for its sign left the value among the normal doubles,
// its size lost, or made it 0 exactly, or met another part that fell below them apart from it, or
// parts made from it lost their ratios to it and then met with opposite signs (see Watched). A value
// below the normal doubles made from one such part keeps its sign as it is otherwise: reading every
// one of them again would cost the searches beyond the underflow of exp(-x^2) several times over.
template <class Arithmetic>
bool sizeLost(const Arithmetic& arithmetic, const Estimate& e) {
    if (!arithmetic.kept) return false;
    return arithmetic.fell > 1 || (arithmetic.rough && arithmetic.cancelled) ||
           std::fabs(e.value) >= std::numeric_limits<double>::min() || (e.value == 0.0 && e.bound == 0.0);
}

// A value with its exponent kept apart, as double holds it: rounded to the nearest double (a
// subnormal double keeps what digits it can, one step of them more in the bound). Where its bound
// decides its sign, no zero: at its bound from 0 where that rounding would reach past 0 (its size
// within twice the value), the smallest double of its sign where it rounds to 0 (kept from
// underflow). Where it does not, in doubt as it was.
Estimate fromScaled(const Scaled& w) {
    // 0 with no rounding on the way (0 times a part kept from underflow) is 0 exactly.
    if (ScaledDouble::isZero(w)) return {0.0, 0.0};
    const bool decided = ScaledDouble::decided(w);
    const double v = ScaledDouble::scaled(w.b.v, w.scale);
    const Estimate::KeptApart apart = decided && std::fabs(v) < std::numeric_limits<double>::min()
                                          ? Estimate::KeptApart{w.b.v, w.scale}
                                          : Estimate::KeptApart{};
    if (decided && v == 0.0) return {keptFromUnderflow(w.b.v < 0.0), 0.0, apart};
    double bound = ScaledDouble::scaled(w.b.e, w.scale);
    if (std::fabs(v) < std::numeric_limits<double>::min() || bound < std::numeric_limits<double>::min())
        bound += std::numeric_limits<double>::denorm_min();
    if (decided) return {v, std::min(bound, std::fabs(v)), apart};
    if (v != 0.0 && !(std::fabs(v) < bound)) bound = std::nextafter(std::fabs(v), HUGE_VAL);
    return {v, bound};
}

}  // namespace

std::optional<Estimate> PreciseFormula::at(double t, Variable variable, double inputError,
                                           const Fixed& fixed) const {
    if (whole_) return whole_->at;
    const Watched<BoundedDouble> arithmetic;
    const std::optional<Bounded> r = run(arithmetic, Bounded{t, inputError}, variable, fixed);
    if (!r) {
        // A derivative's text whose part left the doubles by its size: read with the exponents
        // kept apart (see derivativeOf).
        if (derivative_ && arithmetic.overflowed) return beyondUnderflow(t, variable, inputError, fixed);
        return std::nullopt;
    }
    const Estimate e{r->v, r->e};
    if (sizeLost(arithmetic, e)) {
        if (const std::optional<Estimate> w = beyondUnderflow(t, variable, inputError, fixed)) return w;
        return e;
    }
    // A sign in doubt by the steps of the subnormal doubles, where no part was kept from underflow
    // (4*exp(-x^2)-9*exp(-x^2-1) near 27.25, where both parts are a few such steps): the exponents
    // kept apart may tell. Beyond the underflow, where parts made from one kept part are in doubt,
    // double's doubt stands (see sizeLost).
    if (withinRounding(e) && e.bound < kUnderflowDoubt && !arithmetic.kept) {
        const std::optional<Estimate> w = beyondUnderflow(t, variable, inputError, fixed);
        if (w && !withinRounding(*w)) return w;
    }
    return e;
}

std::optional<Estimate> PreciseFormula::beyondUnderflow(double t, Variable variable, double inputError,
                                                        const Fixed& fixed) const {
    const ScaledDouble scaled;
    const std::optional<Scaled> w = run(scaled, scaled.normal({t, inputError}, 0), variable, fixed);
    if (!w || scaled.failed || std::isnan(w->b.e)) return std::nullopt;
    return fromScaled(*w);
}

std::optional<Fifty> PreciseFormula::beyondUnderflowInFifty(double t, Variable variable,
                                                            const Fixed& fixed) const {
    const ScaledDouble scaled;
    const std::optional<Scaled> w = run(scaled, scaled.normal({t, 0.0}, 0), variable, fixed);
    if (!w || scaled.failed || std::isnan(w->b.e)) return std::nullopt;
    if (ScaledDouble::isZero(*w)) return Fifty(0);
    // The 50 digits' exponent holds some 2^31 binades: an exponent beyond that is left to `exact`.
    constexpr int64_t kFiftyScale = int64_t{1} << 30;
    if (!ScaledDouble::decided(*w) || w->scale < -kFiftyScale || w->scale > kFiftyScale) return std::nullopt;
    return ldexp(Fifty(w->b.v), static_cast<int>(w->scale));
}

std::optional<Estimate> PreciseFormula::atForSign(double t, Variable variable, double inputError,
                                                  const Fixed& fixed, bool* fromAt) const {
    if (whole_) {
        if (fromAt) *fromAt = whole_->forSignFromAt;
        return whole_->forSign;
    }
    if (fromAt) *fromAt = false;
    const auto atItself = [&] {
        if (fromAt) *fromAt = true;
        return at(t, variable, inputError, fixed);
    };
    const Watched<SignBoundedDouble> arithmetic;
    const std::optional<Bounded> r = run(arithmetic, Bounded{t, inputError}, variable, fixed);
    // The same places without a value; where the larger bound reaches past 0, the sign is `at`'s.
    if (arithmetic.doubt) return atItself();
    if (!r) {
        // A derivative's part that left the doubles by its size does so in `at` too (the same
        // values): `at`'s value, read with the exponents kept apart without its own pass in double.
        if (!derivative_ || !arithmetic.overflowed) return std::nullopt;
        if (fromAt) *fromAt = true;
        return beyondUnderflow(t, variable, inputError, fixed);
    }
    const Estimate e{r->v, r->e};
    // Where the size was lost here, it is in `at` too (the same values, a bound no smaller): `at`
    // reads the value again with the exponents kept apart, as done here without its own pass.
    if (sizeLost(arithmetic, e))
        if (const std::optional<Estimate> w = beyondUnderflow(t, variable, inputError, fixed)) return w;
    if (!std::isfinite(e.bound) || withinRounding(e) || sizeLost(arithmetic, e)) return atItself();
    return e;
}

double PreciseFormula::value(double t, Variable variable, const Fixed& fixed) const {
    return run(PlainDouble{}, t, variable, fixed).value_or(std::numeric_limits<double>::quiet_NaN());
}

double PreciseFormula::valueWithSmallDivisors(double t, Variable variable, const Fixed& fixed) const {
    return run(PlainDouble{}, t, variable, fixed, true).value_or(std::numeric_limits<double>::quiet_NaN());
}

std::optional<Fifty> PreciseFormula::exact(const Fifty& t, Variable variable, const Fixed& fixed) const {
    return run(FiftyDigits{}, t, variable, fixed);
}

bool PreciseFormula::zeroFreeOver(double lo, double hi, Variable variable, const Fixed& fixed) const {
    if (!(lo <= hi)) std::swap(lo, hi);
    if (!(lo <= hi)) return false;  // NaN
    const auto bit = [](bool in, uint8_t b) { return in ? b : uint8_t{0}; };
    const Signs argument{static_cast<uint8_t>(bit(lo < 0.0, kBelow) | bit(lo <= 0.0 && hi >= 0.0, kZero) |
                                              bit(hi > 0.0, kAbove)),
                         false, lo == hi, lo};
    // No value anywhere there (a negative base's square root, the logarithm of a negative part):
    // no 0 either.
    const std::optional<Signs> r = run(SignSets{}, argument, variable, fixed);
    return readable() && (!r || !(r->set & kZero));
}

namespace {

// Whether f has poles inside its domain: tan and sec divide by the cosine of their argument, csec and
// ctan by its sine, ctanh and csech by its sinh.
bool hasPoles(formula::Function f) {
    using F = formula::Function;
    return f == F::Tan || f == F::Sec || f == F::Csec || f == F::Ctan || f == F::Ctanh || f == F::Csech;
}

// Double as PlainDouble takes it, each divisor recorded in the order the evaluation meets it.
// A function with poles records the divisor it stands for (see hasPoles): the cosine, the sine, or
// the argument itself, whose sign is its sinh's.
struct DivisorsRecorded : PlainDouble {
    std::vector<double>* divisors = nullptr;
    bool functions = true;
    std::optional<double> divide(double a, double b) const {
        divisors->push_back(b);
        return PlainDouble::divide(a, b);
    }
    std::optional<double> apply(formula::Function f, double a) const {
        using F = formula::Function;
        if (functions && hasPoles(f))
            divisors->push_back(f == F::Tan || f == F::Sec     ? std::cos(a)
                                : f == F::Csec || f == F::Ctan ? std::sin(a)
                                                               : a);
        return PlainDouble::apply(f, a);
    }
};

}  // namespace

std::optional<double> PreciseFormula::poleBetween(double lo, double hi, Variable variable, const Fixed& fixed,
                                                  bool ofFunctions) const {
    // Most formulas divide by nothing: no evaluation for them.
    if (std::none_of(tokens_.begin(), tokens_.end(), [ofFunctions](const Token& token) {
            if (token.kind == Kind::Binary) return token.code == 3;
            return ofFunctions && token.kind == Kind::Apply &&
                   hasPoles(static_cast<formula::Function>(token.code));
        }))
        return std::nullopt;
    std::vector<double> atLo, atHi, here;
    const auto divisorsAt = [&](double t, std::vector<double>& out, bool smallDivisors) {
        out.clear();
        DivisorsRecorded recording;
        recording.divisors = &out;
        recording.functions = ofFunctions;
        return run(recording, t, variable, fixed, smallDivisors).has_value();
    };
    // The ends are read past the evaluator's smallest divisor: an end may lie beside another pole,
    // where a derivative searched still has a value (the slope of x^2/(x-0.78)-2/(x-0.29)^2 at
    // 0.290001, whose second term divides by 1E-12 there).
    if (!divisorsAt(lo, atLo, true) || !divisorsAt(hi, atHi, true) || atLo.size() != atHi.size())
        return std::nullopt;
    for (size_t k = 0; k < atLo.size(); ++k) {
        if (!(atLo[k] < 0.0 && atHi[k] > 0.0) && !(atLo[k] > 0.0 && atHi[k] < 0.0)) continue;
        double a = lo, b = hi;
        const bool negativeAtA = atLo[k] < 0.0;
        while (true) {
            // Halved as values, not as their difference, where that leaves the doubles.
            const double m = std::isfinite(b - a) ? a + (b - a) / 2.0 : a / 2.0 + b / 2.0;
            // Values up to the pole on both sides (tan beside pi/2): the last double before it.
            if (m == a || m == b) return a;
            if (!divisorsAt(m, here, false)) return m;
            // The same divisions met in the same order, else this divisor is lost to the bisection.
            if (here.size() != atLo.size() || here[k] == 0.0 || std::isnan(here[k])) break;
            ((here[k] < 0.0) == negativeAtA ? a : b) = m;
        }
    }
    return std::nullopt;
}

bool PreciseFormula::unboundedOver(double lo, double hi, Variable variable, const Fixed& fixed) const {
    if (!(lo <= hi)) std::swap(lo, hi);
    if (!(lo <= hi) || !readable()) return true;
    const auto bit = [](bool in, uint8_t b) { return in ? b : uint8_t{0}; };
    const Signs argument{static_cast<uint8_t>(bit(lo < 0.0, kBelow) | bit(lo <= 0.0 && hi >= 0.0, kZero) |
                                              bit(hi > 0.0, kAbove)),
                         false, lo == hi, lo};
    // No value anywhere there: nothing grows.
    const std::optional<Signs> r = run(SignSets{}, argument, variable, fixed);
    return r && r->unbounded;
}

std::optional<Fifty> PreciseFormula::unbounded(const Fifty& t, Variable variable, const Fixed& fixed) const {
    return run(FiftyUnbounded{}, t, variable, fixed, true);
}

// ---- Many points at once (plain double) ----

namespace {

// Each lane of a row of values through f, as PlainDouble applies it: a lane where f reports a fault
// or has no finite value becomes NaN. F is known here, so that the function's switch folds away.
template <formula::Function F>
void applyEach(double* a, size_t count) {
    for (size_t l = 0; l < count; ++l) {
        formula::Fault fault = formula::Fault::None;
        const double r = accurateFunction(F, a[l], fault);
        a[l] = fault == formula::Fault::None && std::isfinite(r) ? r : std::numeric_limits<double>::quiet_NaN();
    }
}

template <size_t... I>
void applyEachOf(formula::Function f, double* a, size_t count, std::index_sequence<I...>) {
    using Apply = void (*)(double*, size_t);
    static constexpr Apply table[] = {&applyEach<static_cast<formula::Function>(I)>...};
    table[static_cast<size_t>(f)](a, count);
}

// A result that is no finite double fails its lane.
double finiteOrNaN(double r) {
    return std::isfinite(r) ? r : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

void PreciseFormula::values(const double* t, double* out, size_t count, Variable v, const Fixed& fixed) const {
    constexpr double none = std::numeric_limits<double>::quiet_NaN();
    const auto fail = [&] { std::fill(out, out + count, none); };
    if (!readable_ || tokens_.empty()) return fail();
    // A lane that fails holds NaN from there on. Every step below gives NaN for a NaN operand (the
    // rules of a power too, which would give 1 for some), so that a lane that `value` leaves without
    // a value ends as NaN, and every other lane takes exactly the steps `value` takes.
    constexpr size_t kLanes = 128;
    thread_local std::vector<double> scratch;
    const size_t rows = depth_ + slots_;
    if (scratch.size() < rows * kLanes) scratch.resize(rows * kLanes);
    double* const stack = scratch.data();
    double* const slots = stack + depth_ * kLanes;
    const int running = variableSlot(v);
    for (size_t first = 0; first < count; first += kLanes) {
        const size_t n = std::min(kLanes, count - first);
        const double* const x = t + first;
        size_t size = 0;
        const auto row = [&](size_t k) { return stack + k * kLanes; };
        const auto pushFilled = [&](double value) {
            double* r = row(size++);
            std::fill(r, r + n, value);
        };
        for (const Token& token : tokens_) {
            switch (token.kind) {
                case Kind::Number: pushFilled(token.number); break;
                case Kind::Pi: pushFilled(formula::kPiDouble); break;
                case Kind::One: pushFilled(1.0); break;
                case Kind::Constant:
                    if (!constants_[token.code].plain) return fail();
                    pushFilled(*constants_[token.code].plain);
                    break;
                case Kind::Variable:
                    if (token.code == running) {
                        std::copy(x, x + n, row(size++));
                    } else {
                        pushFilled(token.code == kTSlot ? fixed.t : token.code == kNSlot ? fixed.n : 0.0);
                    }
                    break;
                case Kind::Store: std::copy(row(size - 1), row(size - 1) + n, slots + token.code * kLanes); break;
                case Kind::Reuse: std::copy(slots + token.code * kLanes, slots + token.code * kLanes + n, row(size++)); break;
                case Kind::Negate: {
                    if (size == 0) return fail();
                    double* a = row(size - 1);
                    for (size_t l = 0; l < n; ++l) a[l] = -a[l];
                    break;
                }
                case Kind::Apply:
                    if (size == 0) return fail();
                    applyEachOf(static_cast<formula::Function>(token.code), row(size - 1), n,
                                std::make_index_sequence<formula::FunctionCount>{});
                    break;
                case Kind::Binary: {
                    if (size < 2) return fail();
                    const double* b = row(--size);
                    double* a = row(size - 1);
                    switch (token.code) {
                        case 0: for (size_t l = 0; l < n; ++l) a[l] = finiteOrNaN(a[l] + b[l]); break;
                        case 1: for (size_t l = 0; l < n; ++l) a[l] = finiteOrNaN(a[l] - b[l]); break;
                        case 2: for (size_t l = 0; l < n; ++l) a[l] = finiteOrNaN(a[l] * b[l]); break;
                        case 3:
                            for (size_t l = 0; l < n; ++l)
                                a[l] = divisorTooSmall(b[l], token.smallest) ? none : finiteOrNaN(a[l] / b[l]);
                            break;
                        default:
                            // A square throughout (x^2): the rules allow it for every base.
                            if (std::all_of(b, b + n, [](double e) { return e == 2.0; })) {
                                for (size_t l = 0; l < n; ++l) a[l] = finiteOrNaN(a[l] * a[l]);
                                break;
                            }
                            for (size_t l = 0; l < n; ++l) {
                                if (std::isnan(a[l]) || std::isnan(b[l])) {
                                    a[l] = none;
                                    continue;
                                }
                                switch (powerRule(a[l], b[l])) {
                                    case PowerRule::One: a[l] = 1.0; break;
                                    case PowerRule::NoValue: a[l] = none; break;
                                    case PowerRule::Compute:
                                        a[l] = finiteOrNaN(b[l] == 2.0 ? a[l] * a[l] : raised(a[l], b[l]));
                                        break;
                                }
                            }
                            break;
                    }
                    break;
                }
            }
        }
        if (size != 1) return fail();
        std::copy(row(0), row(0) + n, out + first);
    }
}

std::optional<float> nearestFloat(const PreciseFormula& constant) {
    const double v = constant.value(0.0, Variable::X);
    if (!(std::fabs(v) < formula::SingleOverflowLimit)) return std::nullopt;
    return static_cast<float>(v);
}

// ---- Taylor jets and the derivatives for their signs ----

template <int N>
std::optional<Derivatives> PreciseFormula::jetDerivatives(double t, Variable variable, double inputError,
                                                          const Fixed& fixed) const {
    using Jet = JetOf<N>;
    constexpr int order = N - 1;
    // Another variable in the formula (y, r, the frame parameter t): the differentiator reads some
    // of them as the running one and divides by others as by a function of it; its texts decide.
    const int running = variableSlot(variable);
    for (const Token& token : tokens_)
        if (token.kind == Kind::Variable && token.code != running) return std::nullopt;
    JetArithmetic<N> arithmetic;
    Jet seed = JetArithmetic<N>::constantJet({t, inputError});
    seed.variable = true;
    for (int k = 1; k <= order; ++k) seed.c[k] = {k == 1 ? 1.0 : 0.0, 0.0};
    const std::optional<Jet> r = run(arithmetic, seed, variable, fixed);
    if (!r) return std::nullopt;
    Derivatives d;
    d.trusted = arithmetic.fragileFrom - 1;
    double factorial = 1.0;
    for (int k = 0; k <= order; ++k) {
        if (k > 0) factorial *= k;
        const Bounded c = JetArithmetic<N>::part(*r, k);
        const double v = c.v * factorial;
        d.at[k] = {v, c.e * factorial + jetRoundingOf(v)};
    }
    // The value as `at` gives it: within the float range, with the last rounding.
    const std::optional<Bounded> value = BoundedDouble::finish(r->c[0]);
    if (!value) return std::nullopt;
    d.at[0] = {value->v, value->e};
    return d;
}

bool PreciseFormula::hasJets(Variable variable) const {
    if (!readable()) return false;
    using F = formula::Function;
    const int running = variableSlot(variable);
    bool holdsIt = false;
    for (const Token& token : tokens_) {
        if (token.kind == Kind::Variable) {
            if (token.code != running) return false;
            holdsIt = true;
        }
        if (token.kind != Kind::Apply) continue;
        switch (static_cast<F>(token.code)) {
            case F::Sin: case F::Cos: case F::Tan: case F::Exp: case F::Log: case F::Sqr: case F::Atan:
            case F::Sinh: case F::Cosh:
                break;
            default: return false;
        }
    }
    return holdsIt;
}

std::optional<Derivatives> PreciseFormula::derivatives(double t, Variable variable, int order, double inputError,
                                                       const Fixed& fixed) const {
    std::optional<Derivatives> d = jet(t, variable, order, inputError, fixed);
    if (d && d->trusted < order) return std::nullopt;
    return d;
}

std::optional<Derivatives> PreciseFormula::jet(double t, Variable variable, int order, double inputError,
                                               const Fixed& fixed) const {
    switch (order) {
        case 0: return jetDerivatives<1>(t, variable, inputError, fixed);
        case 1: return jetDerivatives<2>(t, variable, inputError, fixed);
        case 2: return jetDerivatives<3>(t, variable, inputError, fixed);
        case 3: return jetDerivatives<4>(t, variable, inputError, fixed);
        case 4: return jetDerivatives<5>(t, variable, inputError, fixed);
        default: return std::nullopt;
    }
}

SampleJets::SampleJets(PreciseFormula f, Variable v, const std::vector<double>& places, int order)
    : f_(std::move(f)), variable_(v), order_(std::clamp(order, 0, kJetOrder)) {
    size_t size = 16;
    while (size < 2 * places.size()) size *= 2;
    slots_.resize(size);
    entries_.reserve(places.size());
    for (const double t : places) {
        floats_ = floats_ && static_cast<double>(static_cast<float>(t)) == t;
        const uint64_t key = std::bit_cast<uint64_t>(t);
        Slot& slot = slots_[slotOf(key)];
        if (slot.entry >= 0) continue;  // a place met before
        slot = {key, static_cast<int32_t>(entries_.size())};
        entries_.push_back({t, false, std::nullopt});
    }
}

size_t SampleJets::slotOf(uint64_t key) const {
    return open_table::slotOf(slots_, key, [](const Slot& slot) { return slot.entry < 0; });
}

const std::optional<Derivatives>* SampleJets::find(double t) const {
    // The searches ask far more places between the samples than at them: where every place is a
    // float (the samples of a curve are), a place that is none is turned away before the table.
    if (slots_.empty() || (floats_ && static_cast<double>(static_cast<float>(t)) != t)) return nullptr;
    const Slot& slot = slots_[slotOf(std::bit_cast<uint64_t>(t))];
    if (slot.entry < 0) return nullptr;
    Entry& e = entries_[static_cast<size_t>(slot.entry)];
    if (!e.made) {
        e.jet = f_.jet(e.t, variable_, order_);
        e.made = true;
    }
    return &e.jet;
}

const std::optional<Derivatives>& DerivativeSigns::keptJet(int order, double t, double inputError,
                                                           const Fixed& fixed) const {
    // One jet per place, to the order asked: the searches ask the deepest derivative first at the
    // ends of their pieces, and one order alone where they halve a piece.
    if (!last_ || last_->t != t || std::signbit(last_->t) != std::signbit(t) ||
        last_->inputError != inputError || last_->frame != fixed.t || last_->index != fixed.n ||
        last_->order < order)
        last_ = Last{t, inputError, fixed.t, fixed.n, order, f_.jet(t, variable_, order, inputError, fixed)};
    return last_->jet;
}

const Derivatives* DerivativeSigns::jetFor(size_t order, double t, double inputError,
                                           const Fixed& fixed) const {
    // An uncertain argument (the checks at a placed point) is the texts' to judge.
    if (!jets_ || order == 0 || order > texts_.size() || order > static_cast<size_t>(kJetOrder) ||
        inputError != 0.0)
        return nullptr;
    const int wanted = static_cast<int>(order);
    const Derivatives* jet = nullptr;
    // At a sample, the jet the searches over the same samples share.
    if (samples_ && wanted <= samples_->order() && fixed.t == 0.0 && fixed.n == 0.0) {
        if (const std::optional<Derivatives>* shared = samples_->find(t)) {
            if (!*shared) return nullptr;
            jet = &**shared;
        }
    }
    if (!jet) {
        const std::optional<Derivatives>& kept = keptJet(wanted, t, inputError, fixed);
        if (!kept) return nullptr;
        jet = &*kept;
    }
    // A jet of a higher order answers for this one as far as it vouches for it.
    return jet->trusted < wanted ? nullptr : jet;
}

std::optional<Estimate> DerivativeSigns::fromJet(size_t order, double t, double inputError,
                                                 const Fixed& fixed, double margin) const {
    const Derivatives* jet = jetFor(order, t, inputError, fixed);
    if (!jet) return std::nullopt;
    const Estimate& e = jet->at[order];
    // A clear sign, by the margin asked, within the float range that the text's evaluation keeps.
    if (withinRounding({e.value, e.bound * margin}) ||
        !(std::fabs(e.value) + e.bound < 0.5 * formula::SingleOverflowLimit))
        return std::nullopt;
    return e;
}

std::optional<Estimate> DerivativeSigns::jetValue(size_t order, double t, double inputError,
                                                  const Fixed& fixed) const {
    if (order > static_cast<size_t>(kJetOrder)) return std::nullopt;
    const int wanted = static_cast<int>(order);
    // A jet with an uncertain argument is read once (fromJet leaves such places to the texts).
    if (!jets_ || inputError != 0.0) {
        const std::optional<Derivatives> d = f_.derivatives(t, variable_, wanted, inputError, fixed);
        if (!d) return std::nullopt;
        return d->at[order];
    }
    const std::optional<Derivatives>& jet = keptJet(wanted, t, inputError, fixed);
    if (!jet || jet->trusted < wanted) return std::nullopt;
    return jet->at[order];
}

std::optional<Estimate> DerivativeSigns::textForSign(size_t order, double t, double inputError,
                                                     const Fixed& fixed) const {
    bool fromAt = false;
    std::optional<Estimate> e = texts_[order - 1].atForSign(t, variable_, inputError, fixed, &fromAt);
    if (fromAt) lastText_ = LastText{std::bit_cast<uint64_t>(t), inputError, fixed.t, fixed.n, order, e};
    return e;
}

std::optional<Estimate> DerivativeSigns::at(size_t order, double t, double inputError, const Fixed& fixed) const {
    if (order == 0 || order > texts_.size()) return std::nullopt;
    if (const std::optional<Estimate> e = fromJet(order, t, inputError, fixed)) return e;
    return textForSign(order, t, inputError, fixed);
}

std::optional<Estimate> DerivativeSigns::sizeAt(size_t order, double t, double inputError,
                                                const Fixed& fixed) const {
    if (order == 0 || order > texts_.size()) return std::nullopt;
    // The jet's value, its sign in doubt or not, within the float range that the text's evaluation
    // keeps; 0 (an underflow, perhaps) and the rest are the text's, as `at` reads them.
    if (const Derivatives* jet = jetFor(order, t, inputError, fixed)) {
        const Estimate& e = jet->at[order];
        if (e.value != 0.0 && std::fabs(e.value) < 0.5 * formula::SingleOverflowLimit) return e;
    }
    return at(order, t, inputError, fixed);
}

std::optional<Estimate> DerivativeSigns::withBoundForSign(size_t order, double t, double inputError,
                                                          const Fixed& fixed) const {
    if (order == 0 || order > texts_.size()) return std::nullopt;
    if (const std::optional<Estimate> e = fromJet(order, t, inputError, fixed, kPlacingMargin)) return e;
    return textForSign(order, t, inputError, fixed);
}

std::optional<Estimate> DerivativeSigns::withBound(size_t order, double t, double inputError,
                                                   const Fixed& fixed) const {
    if (order == 0 || order > texts_.size()) return std::nullopt;
    if (const std::optional<Estimate> e = fromJet(order, t, inputError, fixed, kPlacingMargin)) return e;
    if (lastText_ && lastText_->t == std::bit_cast<uint64_t>(t) && lastText_->inputError == inputError &&
        lastText_->frame == fixed.t && lastText_->index == fixed.n && lastText_->order == order)
        return lastText_->value;
    std::optional<Estimate> e = texts_[order - 1].at(t, variable_, inputError, fixed);
    lastText_ = LastText{std::bit_cast<uint64_t>(t), inputError, fixed.t, fixed.n, order, e};
    return e;
}

}  // namespace precise_formula

