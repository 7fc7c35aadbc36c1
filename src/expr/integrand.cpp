#include "expr/integrand.h"

#include <algorithm>

#include "expr/expression.h"

namespace integration {

namespace {

// The evaluator's steps that the integrals of this thread have taken since a SharedTime began
// (-1: no scope).
thread_local long sharedSteps = -1;

// What a transcendental function (a library call: a sine, a logarithm, a power with an exponent
// that is no small whole number) costs besides its token, in steps of the evaluator: a call takes
// some five times a token of arithmetic with its share of the call.
constexpr long kFunctionSteps = 5;
// What a square root costs besides its token.
constexpr long kRootSteps = 1;

// The steps of one evaluation of the postfix text (tokens each followed by a blank): six for the
// call, one for each token, and more for each function by what its library call costs. Counted
// from the text alone, so that an integral's steps never depend on the clock.
long stepsOf(const std::string& postfix) {
    long steps = 6, tokens = 0;
    std::string previous;
    size_t start = 0;
    while (start < postfix.size()) {
        size_t end = postfix.find(' ', start);
        if (end == std::string::npos) end = postfix.size();
        const std::string token = postfix.substr(start, end - start);
        start = end + 1;
        if (token.empty()) continue;
        ++tokens;
        ++steps;
        // Function names are words of capitals; the variables are two letters (XX, AA, ...).
        const bool word = token.size() >= 3 && std::all_of(token.begin(), token.end(), [](char c) {
            return c >= 'A' && c <= 'Z';
        });
        if (word) {
            if (token == "SQR") {
                steps += kRootSteps;
            } else if (token != "ABS" && token != "INT" && token != "SGN") {
                steps += kFunctionSteps;
            }
        } else if (token == "^" && previous != "2" && previous != "3" && previous != "4") {
            steps += kFunctionSteps;  // the squares, cubes and fourth powers are multiplied out
        }
        previous = token;
    }
    return tokens == 0 ? 7 : steps;
}

}  // namespace

SharedTime::SharedTime() : outermost_(sharedSteps < 0) {
    if (outermost_) sharedSteps = 0;
}

SharedTime::~SharedTime() {
    if (outermost_) sharedSteps = -1;
}

Integrand::Integrand(const std::string& expression, int32_t mode, const precise_formula::Fixed& fixed)
    : fixed_(fixed) {
    Formula compiler;
    std::string postfix;
    compiled_ = compiler.InfixToPostfix(expression, postfix) == 0;
    if (!compiled_ || (mode != 1 && mode != 2)) return;
    formula_ = precise_formula::PreciseFormula(postfix);
    stepsPerEvaluation_ = stepsOf(postfix);
    evaluationLimit_ = kOperationLimit / stepsPerEvaluation_;
    // In a shared scope it starts where the integrands before it ended.
    if (sharedSteps >= 0) {
        evaluations_ = sharedSteps / stepsPerEvaluation_;
        handsOn_ = true;
    }
    variable_ = mode == 1 ? precise_formula::Variable::X : precise_formula::Variable::A;
    active_ = true;
}

Integrand::Integrand(const Integrand& other)
    : formula_(other.formula_),
      variable_(other.variable_),
      fixed_(other.fixed_),
      compiled_(other.compiled_),
      active_(other.active_),
      evaluationLimit_(other.evaluationLimit_),
      stepsPerEvaluation_(other.stepsPerEvaluation_),
      handsOn_(false),
      evaluations_(other.evaluations_),
      reductionSteps_(other.reductionSteps_) {}

Integrand::~Integrand() {
    if (handsOn_ && sharedSteps >= 0) sharedSteps = std::max(sharedSteps, evaluations_ * stepsPerEvaluation_);
}

}  // namespace integration
