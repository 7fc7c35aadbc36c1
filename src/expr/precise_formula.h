#pragma once
// A formula read from its postfix text and evaluated in finer arithmetic than the 32-bit evaluator
// that draws: one interpreter, written once over its arithmetic, in three instantiations.
//  - `value`: plain double, for the quadrature and everything else that only needs the value;
//  - `at`: double together with a bound of the rounding error of that evaluation (and of the error
//    of its argument, where the caller gives one). The searches of the 2D analysis use it to tell a
//    zero from rounding noise: where the value lies within the bound, the mathematics cannot be told
//    from 0. A value that underflows keeps its sign: it is no zero;
//  - `exact`: 50 significant digits, for the few questions double cannot answer (whether a
//    difference that double sees only as noise is 0, or which sign it has).
// Each instantiation reads every number from its decimal text in its own arithmetic, and reads the
// compiler's token for PI ("3.1415926") as π. The evaluator's rules (which arguments have no value,
// a divisor too small, a power of a negative base, the range) are those of the 32-bit evaluator,
// stated once for all three.

#include <boost/multiprecision/cpp_bin_float.hpp>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace precise_formula {

/// A value in double precision and the bound of the difference between it and the exact value of
/// the formula at the argument given (within the argument's error).
struct Estimate {
    double value = 0.0;
    double bound = 0.0;
    /// Where the value lies below the normal doubles and was read with its exponent kept apart
    /// (PreciseFormula::beyondUnderflow, its sign decided): value * 2^scale is the value read so,
    /// which the searches' steps are led by. Its value 0 elsewhere.
    struct KeptApart {
        double value = 0.0;
        int64_t scale = 0;
    } apart = {};
};

/// A bound below the normal doubles by this factor or more stands for rounding at the scale of the
/// subnormal doubles: a value below the normal doubles with such a bound (or a sign left in doubt by
/// it) is underflow's, and PreciseFormula::beyondUnderflow may tell it.
inline constexpr double kUnderflowDoubt = 0x1p-969;

/// Whether the exact value may be 0: the value is 0, or the bound reaches past 0. A value that lies
/// exactly at its bound from 0 is no zero: so is the smallest double kept for a value that
/// underflowed, whose exact value lies strictly between 0 and it.
inline bool withinRounding(const Estimate& e) {
    return e.value == 0.0 || (e.value < 0.0 ? -e.value : e.value) < e.bound;
}

/// The bound of rounding the value v to a double (a library function included).
double roundingOf(double v);

/// How many trigonometric functions of an argument of 2^27 or more the plain double evaluation has
/// taken on this thread so far. The library reduces such an argument the long way (hundreds of bits
/// of pi), which costs several times a whole evaluation of a short formula: what an evaluation costs
/// is counted from this, never from the clock.
uint64_t longReductions();

/// A number of 50 significant decimal digits (binary, 168 bits).
using Fifty = boost::multiprecision::cpp_bin_float_50;

/// The variables of a formula by their postfix names.
enum class Variable { U, X, A };

/// Values of the variables that stand fixed while the running one goes: the frame parameter t of
/// an animation and the index n of a series' term. Every other variable is 0.
struct Fixed {
    double t = 0.0;
    double n = 0.0;
};

/// The compiler's text for PI in postfix text, which every interpreter here reads as π. A number
/// typed as exactly these digits cannot be told from PI there and is read as π too.
inline constexpr const char* kPiText = "3.1415926";

/// The evaluator's smallest divisor: a divisor below it in magnitude is a fault.
inline constexpr double kSmallestDivisor = 0.000001;

/// The most derivatives one pass of a Taylor jet over a formula computes.
inline constexpr int kJetOrder = 4;

/// A formula's value and its derivatives over the running variable at one place, each with the
/// bound of its rounding: `at[k]` is the k-th derivative, up to the order asked.
struct Derivatives {
    Estimate at[kJetOrder + 1];
    /// The highest order up to which the jet vouches for the derivatives' texts (-1: none); at[k]
    /// above it is not to be read.
    int trusted = -1;
};

class PreciseFormula {
public:
    PreciseFormula() = default;
    /// Reads postfix text as the compiler writes it (tokens each followed by a blank).
    explicit PreciseFormula(const std::string& postfix) : PreciseFormula(postfix, false) {}
    /// Reads the postfix text of a derivative as the differentiator writes it: the quotient rule
    /// divides by the square of the divisor v it differentiates (v^2, then (v^2)^2 in the next
    /// derivative), and the evaluator's smallest divisor applies to v itself, as in the formula that
    /// divides by v. Every other rule holds. (The bending of 1/(x^2+0.01) divides by
    /// (x^2+0.01)^2^2, some 3E-8 at its inflections +-0.0577.) A part of such a text that leaves the
    /// doubles' range by its size (the slope of sin(x)/exp(x) divides by exp(x)^2, beyond the doubles
    /// from x = 354.9 on, where the slope itself is some 1E-155) is read with its exponent kept
    /// apart: the derivative has a value wherever the curve has one and the rules allow it.
    static PreciseFormula derivativeOf(const std::string& postfix) { return PreciseFormula(postfix, true); }

    bool empty() const { return tokens_.empty(); }
    /// Whether the text holds only what these interpreters read (no random number, no bad token).
    bool readable() const { return readable_ && !tokens_.empty(); }

    /// The formula at t of variable v (the fixed ones at `fixed`, every other variable 0), in
    /// radians. `inputError` is the uncertainty of t itself, carried into the bound. Nothing where
    /// the evaluator reports a fault, where a value is not finite in double, where the result lies
    /// beyond the float range, or where the text holds what it cannot read (a random number among
    /// them).
    std::optional<Estimate> at(double t, Variable v, double inputError = 0.0, const Fixed& fixed = {}) const;

    /// The formula at t of variable v for its sign alone: where `at` leaves the sign in doubt (the
    /// value within its bound of 0) or has no value, what `at` gives; elsewhere the same value with
    /// a bound no smaller than that of `at` but cheaper to come by (a sine's or cosine's change
    /// within the error of its argument bounded by that error instead of evaluated). Its sign (by
    /// `withinRounding`) and where it has a value are always those of `at`. `fromAt`, where given,
    /// is told whether the result is `at`'s own.
    std::optional<Estimate> atForSign(double t, Variable v, double inputError = 0.0, const Fixed& fixed = {},
                                      bool* fromAt = nullptr) const;

    /// The formula at t of variable v with the exponent of each part kept apart from its double
    /// mantissa, for a value that double loses to underflow (the parts of the bending of
    /// sin(100*x)*exp(-x^2) near x = 100 are some 1E-4340, and double keeps only their signs): the
    /// value as double holds it with the bound of its rounding (a value whose bound decides its sign
    /// but which rounds to 0 is the smallest double of that sign, no zero). Nothing where `at` has no
    /// value, or where a part leaves the doubles in a way this cannot follow (a function other than
    /// exp, sqr and abs of a part beyond them, such a part raised to a power that is not a small whole
    /// number). `at` reads the formula so where what double keeps of such parts cannot be trusted (a
    /// part kept from underflow whose lost size a result among the normal doubles or an exact 0
    /// depends on, two parts fallen below the normal doubles apart from each other) and where the
    /// steps of the subnormal doubles alone leave its sign in doubt, no part kept.
    std::optional<Estimate> beyondUnderflow(double t, Variable v, double inputError = 0.0,
                                            const Fixed& fixed = {}) const;

    /// beyondUnderflow's reading at t as a 50-digit number, its size kept however far below the
    /// doubles it lies: where its bound decides its sign (or it is exactly 0), nothing elsewhere. Of
    /// double's precision, not 50 digits': for the sign and the size of a value beyond the doubles
    /// at a small share of the cost of `exact`.
    std::optional<Fifty> beyondUnderflowInFifty(double t, Variable v, const Fixed& fixed = {}) const;

    /// The formula at t of variable v in double precision alone, without the bound and without
    /// the float range at the end (a value beyond it is still a value here): NaN where the
    /// evaluator reports a fault, where a value is not finite, or where the text cannot be read.
    double value(double t, Variable v, const Fixed& fixed = {}) const;

    /// As `value`, but a divisor of any size other than 0 divides: the formula's mathematics in the
    /// sliver beside a point that the evaluator's rule for small divisors cuts out (1/x between 0
    /// and 0.000001). Every other rule holds.
    double valueWithSmallDivisors(double t, Variable v, const Fixed& fixed = {}) const;

    /// `value` at each of the `count` points `t` into `out`, bit for bit: the tokens are read once
    /// for many points, so that a rule of many points pays the reading of the text once.
    void values(const double* t, double* out, size_t count, Variable v, const Fixed& fixed = {}) const;

    /// The formula at t of variable v in 50 significant digits, with the rules of `at`: nothing
    /// where `at` has nothing. Whether a function's argument has a value is decided as the double
    /// evaluation decides it at the double nearest that argument; the values themselves are the
    /// mathematical ones in 50 digits (sech(800) is no 0 here). Costs some microseconds per token:
    /// for the rare questions double cannot decide.
    std::optional<Fifty> exact(const Fifty& t, Variable v, const Fixed& fixed = {}) const;

    /// Whether the formula is 0 at no argument from lo to hi of variable v where it has a value (the
    /// fixed ones at `fixed`, every other variable 0), from the signs of its parts in mathematics,
    /// not their rounding: a value that underflows in every arithmetic here (exp(-1E+30),
    /// (1E+14)^(-1E+14)) is no 0, nor is a reciprocal's (csech(x)), nor a formula without a value
    /// there in mathematics ((csech(7/x))^0.5 for x < 0, whose evaluator's csech is 0 beyond its
    /// limit). False where a part may be 0 or that cannot be told, and for a text not read.
    bool zeroFreeOver(double lo, double hi, Variable v, const Fixed& fixed = {}) const;

    /// Whether the formula may grow without bound somewhere from lo to hi of variable v (a pole of
    /// tan, a divisor that may come to 0), from the same signs of its parts; true for a text not read.
    bool unboundedOver(double lo, double hi, Variable v, const Fixed& fixed = {}) const;

    /// A place between lo and hi of variable v beside a pole: where the divisor of one of its
    /// divisions (or of a function with poles: the cosine of tan's argument, ...) has opposite signs
    /// at lo and hi (the formula has a value at both, read past the evaluator's smallest divisor),
    /// that divisor's sign bisected to a place where the formula has no value, or where it has one
    /// up to the pole (tan beside pi/2), to the last double before it. Nothing where no divisor
    /// changes sign. Without `ofFunctions`, the divisions' alone.
    std::optional<double> poleBetween(double lo, double hi, Variable v, const Fixed& fixed = {},
                                      bool ofFunctions = true) const;

    /// The formula at t of variable v in 50 digits as mathematics has it, for its limits where the
    /// evaluator has no value: without the float and double ranges (a value beyond 50 digits' own
    /// range is infinite) and without the smallest divisor; nothing where an argument lies outside a
    /// function's domain, a divisor is 0 or a result is no number (exp(1/x) at 1E-300 is infinite,
    /// x^(-0.997)*x at 1E-1000 is 1E-3, log(x) at -1 has none).
    std::optional<Fifty> unbounded(const Fifty& t, Variable v, const Fixed& fixed = {}) const;

    /// The formula and its derivatives up to `order` (at most kJetOrder) at t of variable v, from
    /// one pass over the formula's text in Taylor jets, each derivative with a bound of its rounding
    /// (t uncertain by `inputError`). Nothing where `at` has nothing, and nothing where the jet cannot
    /// vouch that the derivatives' own texts, as the differentiator writes them, have values too: a
    /// function without a recurrence here (abs, int, asin ...), a divisor or the argument of a
    /// logarithm or square root near the evaluator's smallest divisor, parts that might overflow.
    std::optional<Derivatives> derivatives(double t, Variable v, int order, double inputError = 0.0,
                                           const Fixed& fixed = {}) const;
    /// As `derivatives`, but a jet the texts cannot vouch for at every order up to `order` still
    /// comes back, with the orders it vouches for in Derivatives::trusted: each of them exactly as
    /// `derivatives` gives it at that order. Nothing only where `at` has nothing.
    std::optional<Derivatives> jet(double t, Variable v, int order, double inputError = 0.0,
                                   const Fixed& fixed = {}) const;
    /// Whether `derivatives` can ever give derivatives over variable v: the formula holds v, no other
    /// variable, and only functions with a recurrence there. A formula that cannot is left to the
    /// derivatives' texts at once.
    bool hasJets(Variable v) const;

private:
    PreciseFormula(const std::string& postfix, bool derivative);
    /// Sets the smallest divisor of each division by a square (see derivativeOf).
    void squaredDivisors();

    // Store keeps the value on top of the stack in a slot, Reuse pushes a slot's value: a part of
    // the formula written more than once (as the differentiator writes them) is evaluated once.
    // A Constant stands for a part without a variable (0-1, 3*1, 2*pi), evaluated when the text is
    // read; One for a power to the exponent 0 of a base that has a value wherever it is met.
    enum class Kind { Number, Pi, Variable, Binary, Negate, Apply, Store, Reuse, Constant, One };
    struct Token {
        Kind kind;
        int code = 0;  ///< variable slot, function, operator, for Store and Reuse the slot, for a
                       ///< Constant its index in constants_
        double number = 0.0;
        int fifty = -1;              ///< for a number: its index in fiftyNumbers_
        bool exactInDouble = false;  ///< for a number: the double holds the written number exactly
        double smallest = kSmallestDivisor;  ///< for a division: the smallest divisor that divides
    };
    /// A part without a variable in each arithmetic: nothing where it has no value there.
    struct Constant {
        std::optional<double> plain;
        std::optional<Estimate> bounded;
        std::optional<Fifty> fifty;
    };
    template <class Arithmetic>
    std::optional<typename Arithmetic::Number> run(const Arithmetic& arithmetic,
                                                   const typename Arithmetic::Number& argument, Variable v,
                                                   const Fixed& fixed, bool smallDivisors = false) const;
    /// The value that `program` leaves on the stack (without the float range at the end).
    template <class Arithmetic>
    std::optional<typename Arithmetic::Number> evaluate(const Arithmetic& arithmetic, const std::vector<Token>& program,
                                                        size_t depth, size_t slots,
                                                        const typename Arithmetic::Number& argument, Variable v,
                                                        const Fixed& fixed, bool smallDivisors = false) const;
    void shareRepeatedParts();
    template <int N>
    std::optional<Derivatives> jetDerivatives(double t, Variable v, double inputError, const Fixed& fixed) const;

    std::vector<Token> tokens_;
    std::vector<Fifty> fiftyNumbers_;  ///< each number of the text read in 50 digits
    std::vector<Constant> constants_;  ///< the parts without a variable, evaluated once
    size_t depth_ = 0;                 ///< the most values the stack holds at once
    size_t slots_ = 0;                 ///< the parts kept for reuse
    bool readable_ = false;
    bool derivative_ = false;  ///< the text of a derivative (see derivativeOf)
    // A formula without a variable (the derivatives of a circle's constant radius, 0): `at` and
    // `atForSign` as they read it, made when the text is read, since the searches ask it at every
    // place they look.
    struct Whole {
        std::optional<Estimate> at, forSign;
        bool forSignFromAt = false;
    };
    std::optional<Whole> whole_;
};

/// A constant formula's value (every variable 0) computed in double, π as π, and rounded once to
/// the nearest float: a range end, an integral's limit or a position typed as a formula ("5*pi",
/// "sqr(2)") lies within half a float step of its value. Nothing where the formula has no value or
/// its value lies beyond the float range.
std::optional<float> nearestFloat(const PreciseFormula& constant);

// ---- The derivatives of a formula for their signs ----

/// The Taylor jets of a formula (PreciseFormula::jet, every other variable 0, the argument exact) at
/// the samples of a curve, each computed once, when first asked, to one order: the searches of a
/// curve's extrema and inflections read its slope and its bending at every sample, both from the
/// same jet. Only the samples' places are held (0 and -0 apart); any other place is not found here.
class SampleJets {
public:
    SampleJets(PreciseFormula f, Variable v, const std::vector<double>& places, int order);

    int order() const { return order_; }
    Variable variable() const { return variable_; }
    /// The jet at t where t is one of the places, computed on the first ask (nothing inside where
    /// the formula has no value there); null where t is none of them.
    const std::optional<Derivatives>* find(double t) const;

private:
    struct Slot {
        uint64_t key = 0;
        int32_t entry = -1;  ///< -1: empty
    };
    struct Entry {
        double t = 0.0;
        bool made = false;
        std::optional<Derivatives> jet;
    };
    size_t slotOf(uint64_t key) const;

    PreciseFormula f_;
    Variable variable_ = Variable::X;
    int order_ = 0;
    bool floats_ = true;       ///< whether every place is a float
    std::vector<Slot> slots_;  ///< open addressing, a power of two at least twice the places
    mutable std::vector<Entry> entries_;
};

/// The derivatives f', f'', ... of a formula as the searches of the 2D analysis read them, for their
/// signs: each from one Taylor jet of the formula per place (PreciseFormula::derivatives) where the
/// jet's bound leaves no doubt of its sign, else from the derivative's own text as the
/// differentiator wrote it (PreciseFormula::atForSign): a sign in doubt, a place without a value and
/// every place the jet cannot vouch for are the text's. The searches ask several derivatives at the
/// same place one after another: the last jet is kept.
class DerivativeSigns {
public:
    DerivativeSigns() = default;
    DerivativeSigns(PreciseFormula f, Variable v) : f_(std::move(f)), variable_(v), jets_(f_.hasJets(v)) {}

    /// Appends the text of the next derivative (f' first).
    void append(PreciseFormula derivative) { texts_.push_back(std::move(derivative)); }
    /// Reads the jets at the samples from `jets` (of this same formula and variable), shared with
    /// the other searches over the same samples, up to its order.
    void shareSampleJets(std::shared_ptr<const SampleJets> jets) { samples_ = std::move(jets); }
    /// How many derivatives there are.
    size_t size() const { return texts_.size(); }
    /// The derivative of order `order` (1: f') at t, t uncertain by `inputError`.
    std::optional<Estimate> at(size_t order, double t, double inputError, const Fixed& fixed = {}) const;
    /// The same derivative read for its size alone (whether the doubles resolve the curve at t):
    /// the jet's value wherever the jet vouches for the order, its sign in doubt or not, which
    /// spares the text's evaluation where the jet leaves the sign in doubt; elsewhere as `at`.
    std::optional<Estimate> sizeAt(size_t order, double t, double inputError, const Fixed& fixed = {}) const;
    /// How far from 0, in its bounds, the jet's value of a derivative whose zeros are placed must lie
    /// to be read: closer to a zero the text's own evaluation decides, so that every stretch where
    /// the text cannot tell the sign from rounding is still the text's (the text's bound, summed
    /// over its longer sum of terms, is a few times the jet's at most).
    static constexpr double kPlacingMargin = 16.0;

    /// The same derivative where the search places its zeros: from the jet where its value lies
    /// kPlacingMargin bounds from 0, else with the full bound of the text's evaluation
    /// (PreciseFormula::at). The samples' reading of it (zero_search::Target::sampled) takes the
    /// jet by the same margin, else the text's evaluation for the sign.
    std::optional<Estimate> withBound(size_t order, double t, double inputError, const Fixed& fixed = {}) const;
    /// The samples' reading of `withBound`: the jet by the same margin, else PreciseFormula::atForSign.
    std::optional<Estimate> withBoundForSign(size_t order, double t, double inputError, const Fixed& fixed = {}) const;

    /// The jet's derivative of order `order` at t (t exact) where it tells its sign with `margin`
    /// times its bound; nothing elsewhere.
    std::optional<Estimate> fromJet(size_t order, double t, double inputError, const Fixed& fixed = {},
                                    double margin = 1.0) const;
    /// The formula's derivative of order `order` at t from its jet, for its value, where the jet
    /// vouches for that order (PreciseFormula::derivatives), whatever the margin: the jet is kept
    /// for the place, so that the derivatives below it read there next come from it as well.
    std::optional<Estimate> jetValue(size_t order, double t, double inputError,
                                     const Fixed& fixed = {}) const;

private:
    PreciseFormula f_;
    Variable variable_ = Variable::X;
    bool jets_ = false;
    std::vector<PreciseFormula> texts_;
    std::shared_ptr<const SampleJets> samples_;
    struct Last {
        double t = 0.0, inputError = 0.0, frame = 0.0, index = 0.0;
        int order = 0;
        std::optional<Derivatives> jet;
    };
    mutable std::optional<Last> last_;
    // The last evaluation of a derivative's text by PreciseFormula::at: where the jet leaves a sign
    // in doubt, the samples' reading of it (withBoundForSign) and the placing one (withBound) ask
    // the same text at the same place one after the other.
    struct LastText {
        uint64_t t = 0;
        double inputError = 0.0, frame = 0.0, index = 0.0;
        size_t order = 0;
        std::optional<Estimate> value;
    };
    mutable std::optional<LastText> lastText_;
    std::optional<Estimate> textForSign(size_t order, double t, double inputError, const Fixed& fixed) const;
    // The jet that answers for the derivative of order `order` at t: the samples' shared one, else
    // the one kept (see keptJet); none where the argument is uncertain or the jet cannot vouch for
    // that order.
    const Derivatives* jetFor(size_t order, double t, double inputError, const Fixed& fixed) const;
    // The jet at t to at least `order`, kept in last_ (computed where the one kept is of another
    // place or a lower order): a higher order answers for the lower ones exactly as their own jets.
    const std::optional<Derivatives>& keptJet(int order, double t, double inputError,
                                              const Fixed& fixed) const;
};

}  // namespace precise_formula
