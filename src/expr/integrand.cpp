#include "expr/integrand.h"

#include <algorithm>

#include "expr/expression.h"

namespace integration {

namespace {

// The evaluator's steps that the integrals of this thread have taken since a SharedTime began
// (-1: no scope).
thread_local long sharedSteps = -1;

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
    // The cost of an evaluation grows with the number of tokens (each followed by a blank).
    const long tokens = std::max<long>(1, std::count(postfix.begin(), postfix.end(), ' '));
    stepsPerEvaluation_ = tokens + 6;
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
      evaluations_(other.evaluations_) {}

Integrand::~Integrand() {
    if (handsOn_ && sharedSteps >= 0) sharedSteps = std::max(sharedSteps, evaluations_ * stepsPerEvaluation_);
}

}  // namespace integration
