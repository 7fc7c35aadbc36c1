#pragma once
// A formula evaluated in double precision together with a bound of the rounding error that the
// 32-bit evaluator makes on the same formula at the same point. The searches of the 2D analysis
// use it to tell a zero from rounding noise: where the exact value lies within the bound, the
// float value cannot be told from 0.

#include <optional>
#include <string>
#include <vector>

namespace precise_formula {

/// A value in double precision and the bound of the difference between it and the float
/// evaluator's value of the same formula.
struct Estimate {
    double value = 0.0;
    double bound = 0.0;
};

/// Half the spacing of the floats at t: how far the float t may lie from the value it stands for,
/// the input error of a running value that is a float.
double halfUlp(float t);

/// The variables of a formula by their postfix names.
enum class Variable { U, X, A };

class PreciseFormula {
public:
    PreciseFormula() = default;
    /// Reads postfix text as the compiler writes it (tokens each followed by a blank).
    explicit PreciseFormula(const std::string& postfix);

    bool empty() const { return tokens_.empty(); }

    /// The formula at t of variable v (every other variable 0), in radians. `inputError` is the
    /// uncertainty of t itself, carried into the bound. Nothing where the evaluator reports a
    /// fault or the text holds what it cannot read (a random number among them).
    std::optional<Estimate> at(double t, Variable v, double inputError = 0.0) const;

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
