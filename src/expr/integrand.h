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

/// The steps of the formula's evaluator (tokens read, and six more per evaluation for the call)
/// that one integral may take: about 0.2 s of a release build. An integral that needs more has
/// not settled.
inline constexpr long kOperationLimit = 70'000'000;

/// The processor time one integral may take, whatever its evaluations really cost: the steps above
/// count tokens, while sin of a vast argument costs several times what a small one does, and a
/// busy processor runs every step slower. Seconds of an optimised build; a build with sanitizers or
/// without optimisation runs many times slower and allows as many times more.
#if defined(__SANITIZE_ADDRESS__) || !defined(__OPTIMIZE__)
inline constexpr double kTimeLimit = 4.0;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr double kTimeLimit = 4.0;
#else
inline constexpr double kTimeLimit = 0.25;
#endif
#else
inline constexpr double kTimeLimit = 0.25;
#endif

/// While one lives, every integrand made in this thread counts its time from when it was made, so
/// that the integrals of one result (the pieces of an area between intersections) share the time
/// of one integral instead of taking kTimeLimit each. Scopes do not nest: an inner one keeps the
/// outer one's start.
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
    /// the integral's time (see kOperationLimit).
    double operator()(double t) const {
        charge();
        if (!active_) return 0.0;
        // The interpreter of many points reads one point a little faster than `value` (the same
        // value to the last bit).
        double v = 0.0;
        formula_.values(&t, &v, 1, variable_, fixed_);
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
        formula_.values(t, out, count, variable_, fixed_);
    }

    /// The value at t as the mathematics of the formula has it where the evaluator's rule for small
    /// divisors cuts it out (see PreciseFormula::valueWithSmallDivisors); elsewhere as operator().
    double withSmallDivisors(double t) const {
        charge();
        if (!active_) return 0.0;
        return formula_.valueWithSmallDivisors(t, variable_, fixed_);
    }

    /// The number of evaluations so far (what an integral cost).
    long evaluations() const { return evaluations_; }
    /// The number of evaluations after which the integrand throws OutOfTime.
    long evaluationLimit() const { return evaluationLimit_; }
    /// Whether nine tenths of kTimeLimit have passed: time to finish with what is known.
    bool nearTimeLimit() const;

    /// The processor time this thread has used since the integrand was made, in seconds.
    double timeUsed() const;
    /// A copy for the thread that calls it, which shares nothing with this one: its own count of
    /// evaluations, going on from this one's, and its own time limit, with `used` seconds (this
    /// one's timeUsed()) already spent.
    Integrand onThisThread(double used) const;
    /// Counts `count` evaluations that a copy made (see onThisThread) for this one.
    void absorb(long count) const { evaluations_ += count; }

private:
    // Counts an evaluation; throws OutOfTime past the limit of evaluations, or (looked at every
    // 2^timeShift_ evaluations) past kTimeLimit of processor time since the integrand was made.
    void charge() const {
        if (++evaluations_ > evaluationLimit_) throw OutOfTime{};
        if ((evaluations_ & ((1L << timeShift_) - 1)) == 0 && pastTimeLimit()) throw OutOfTime{};
    }
    // Counts `count` evaluations at once, looking at the time where they pass a multiple of
    // 2^timeShift_.
    void charge(long count) const {
        const long before = evaluations_;
        evaluations_ += count;
        if (evaluations_ > evaluationLimit_) throw OutOfTime{};
        if ((before >> timeShift_) != (evaluations_ >> timeShift_) && pastTimeLimit()) throw OutOfTime{};
    }
    bool pastTimeLimit() const;

    precise_formula::PreciseFormula formula_;
    precise_formula::Variable variable_ = precise_formula::Variable::X;
    precise_formula::Fixed fixed_;
    bool compiled_ = false;
    bool active_ = false;
    long evaluationLimit_ = kOperationLimit;
    // The processor time is a system call (a microsecond or so): it is looked at once per about
    // 2^16 steps of the evaluator (a few hundred microseconds), not at every batch of a rule.
    int timeShift_ = 9;
    mutable long evaluations_ = 0;
    double start_ = 0.0;  // the thread's processor time when the integrand was made, in seconds
};

/// Whether v is a value (not NaN).
inline bool defined(double v) {
    return v == v;
}

}  // namespace integration
