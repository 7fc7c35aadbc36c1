#pragma once
// The formula as a function of the integration variable, evaluated in double precision: the
// quadrature and the decision whether an integral exists read it, never the 32-bit evaluator that
// draws.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "expr/precise_formula.h"

namespace integration {

/// Thrown by an integrand whose evaluations have used up the time an integral may take. Derived
/// from nothing, so that no handler of the quadrature's own faults takes it for one.
struct OutOfTime {};

/// The steps of the formula's evaluator (tokens read, five more for each call of a transcendental
/// function, and six more per evaluation for the call) that one integral may take: about 0.2 s of
/// a release build. An integral that needs more has not settled. The limit counts steps, never the
/// clock: the same integral takes the same steps, and so prints the same value, however busy the
/// processor is and however its parts are shared out among threads.
inline constexpr long kOperationLimit = 100'000'000;

/// The steps one sine, cosine or tangent of an argument of 2^27 or more counts for besides its
/// token: the library's long reduction of the argument (hundreds of bits of pi) costs about as
/// much as eighty steps of the evaluator.
inline constexpr long kLongReductionSteps = 80;

/// While one lives, every integrand made in this thread goes on from the steps that the integrands
/// made before it in the scope have taken, so that the integrals of one result (the pieces of an
/// area between intersections, the terms of a series) share the steps of one integral instead of
/// taking kOperationLimit each. Scopes do not nest: an inner one keeps the outer one's count.
class SharedTime {
public:
    SharedTime();
    ~SharedTime();
    SharedTime(const SharedTime&) = delete;
    SharedTime& operator=(const SharedTime&) = delete;

private:
    bool outermost_ = false;
};

class Integrand {
public:
    /// Compiles the infix text (a syntax error shows the compiler's box once). `mode` 1 reads the
    /// formula over x, 2 over a; any other mode, and a text that does not compile, is 0 everywhere.
    /// The frame parameter t and the index n stand at `fixed`.
    Integrand(const std::string& expression, int32_t mode, const precise_formula::Fixed& fixed = {});

    /// Whether the text compiled.
    bool compiled() const { return compiled_; }

    /// The value at t, or NaN where the formula has none (a domain fault of the evaluator's rules,
    /// or a value that is not finite in double). Throws OutOfTime once the evaluations have used up
    /// the integral's steps (see kOperationLimit).
    double operator()(double t) const {
        charge();
        if (!active_) return 0.0;
        // The interpreter of many points reads one point a little faster than `value` (the same
        // value to the last bit).
        double v = 0.0;
        const uint64_t reductions = precise_formula::longReductions();
        formula_.values(&t, &v, 1, variable_, fixed_);
        chargeReductions(reductions);
        return v;
    }

    /// operator() at each of the `count` points `t` into `out`: the same values, for the cost of
    /// reading the formula once for all of them. Counts `count` evaluations.
    void values(const double* t, double* out, size_t count) const {
        charge(static_cast<long>(count));
        if (!active_) {
            std::fill(out, out + count, 0.0);
            return;
        }
        const uint64_t reductions = precise_formula::longReductions();
        formula_.values(t, out, count, variable_, fixed_);
        chargeReductions(reductions);
    }

    /// The value at t as the mathematics of the formula has it where the evaluator's rule for small
    /// divisors cuts it out (see PreciseFormula::valueWithSmallDivisors); elsewhere as operator().
    double withSmallDivisors(double t) const {
        charge();
        if (!active_) return 0.0;
        const uint64_t reductions = precise_formula::longReductions();
        const double v = formula_.valueWithSmallDivisors(t, variable_, fixed_);
        chargeReductions(reductions);
        return v;
    }

    /// The number of evaluations so far (what an integral cost).
    long evaluations() const { return evaluations_; }
    /// The number of evaluations after which the integrand throws OutOfTime.
    long evaluationLimit() const { return evaluationLimit_; }

    /// An integrand made in a SharedTime scope hands the steps it took on to the next one made there.
    ~Integrand();
    /// A copy counts on from this one's evaluations and hands nothing on when it ends: the copies
    /// that sum parts of a stretch report what they took through absorb().
    Integrand(const Integrand& other);
    Integrand& operator=(const Integrand&) = delete;
    /// Counts `count` evaluations that a copy made for this one.
    void absorb(long count) const { evaluations_ += count; }

private:
    // Counts an evaluation; throws OutOfTime past the limit of evaluations.
    void charge() const {
        if (++evaluations_ > evaluationLimit_) throw OutOfTime{};
    }
    // Counts `count` evaluations at once.
    void charge(long count) const {
        evaluations_ += count;
        if (evaluations_ > evaluationLimit_) throw OutOfTime{};
    }
    // Counts the trigonometric functions of vast arguments that this thread's evaluations took
    // since the count stood at `before`, each as kLongReductionSteps steps of the evaluator.
    void chargeReductions(uint64_t before) const {
        const uint64_t reductions = precise_formula::longReductions() - before;
        if (reductions == 0) return;
        reductionSteps_ += static_cast<long>(reductions) * kLongReductionSteps;
        const long whole = reductionSteps_ / stepsPerEvaluation_;
        reductionSteps_ %= stepsPerEvaluation_;
        charge(whole);
    }

    precise_formula::PreciseFormula formula_;
    precise_formula::Variable variable_ = precise_formula::Variable::X;
    precise_formula::Fixed fixed_;
    bool compiled_ = false;
    bool active_ = false;
    long evaluationLimit_ = kOperationLimit;
    long stepsPerEvaluation_ = 1;  // the steps of one evaluation (see kOperationLimit)
    bool handsOn_ = false;         // whether it passes its steps on in a SharedTime scope
    mutable long evaluations_ = 0;
    mutable long reductionSteps_ = 0;  // steps of long reductions not yet a whole evaluation
};

/// Whether v is a value (not NaN).
inline bool defined(double v) {
    return v == v;
}

}  // namespace integration
