#pragma once
// A formula evaluated in double precision together with a bound of the rounding error of that
// double evaluation (and of the error of its argument, where the caller gives one). The searches of
// the 2D analysis use it to tell a zero from rounding noise: where the value lies within the bound,
// the mathematics cannot be told from 0. A value that underflows keeps its sign: it is no zero.

#include <optional>
#include <string>
#include <vector>

namespace precise_formula {

/// A value in double precision and the bound of the difference between it and the exact value of
/// the formula at the argument given (within the argument's error).
struct Estimate {
    double value = 0.0;
    double bound = 0.0;
};

/// Whether the exact value may be 0: the value is 0, or the bound reaches past 0. A value that lies
/// exactly at its bound from 0 is no zero: so is the smallest double kept for a value that
/// underflowed, whose exact value lies strictly between 0 and it.
inline bool withinRounding(const Estimate& e) {
    return e.value == 0.0 || (e.value < 0.0 ? -e.value : e.value) < e.bound;
}

/// The bound of rounding the value v to a double (a library function included).
double roundingOf(double v);

/// The variables of a formula by their postfix names.
enum class Variable { U, X, A };

/// Values of the variables that stand fixed while the running one goes: the frame parameter t of
/// an animation and the index n of a series' term. Every other variable is 0.
struct Fixed {
    double t = 0.0;
    double n = 0.0;
};

class PreciseFormula {
public:
    PreciseFormula() = default;
    /// Reads postfix text as the compiler writes it (tokens each followed by a blank).
    explicit PreciseFormula(const std::string& postfix);

    bool empty() const { return tokens_.empty(); }

    /// The formula at t of variable v (every other variable 0), in radians. `inputError` is the
    /// uncertainty of t itself, carried into the bound. Nothing where the evaluator reports a
    /// fault or the text holds what it cannot read (a random number among them).
    std::optional<Estimate> at(double t, Variable v, double inputError = 0.0, const Fixed& fixed = {}) const;

    /// The formula at t of variable v in double precision alone, without the bound and without
    /// the float range at the end (a value beyond it is still a value here): NaN where the
    /// evaluator reports a domain fault, where a value is not finite, or where `at` has nothing.
    double value(double t, Variable v) const;

private:
    enum class Kind { Number, Variable, Binary, Negate, Apply };
    struct Token {
        Kind kind;
        int code = 0;
        double number = 0.0;
    };
    std::vector<Token> tokens_;
    bool readable_ = false;
};

}  // namespace precise_formula
