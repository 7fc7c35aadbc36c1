#include "expr/integrand.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "expr/expression.h"

namespace integration {

namespace {

// The processor time this thread has used, in seconds.
double threadTime() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// The start of the time that the integrals of this thread share, while a SharedTime lives (NaN: none).
thread_local double sharedStart = NAN;

}  // namespace

SharedTime::SharedTime() : outermost_(std::isnan(sharedStart)) {
    if (outermost_) sharedStart = threadTime();
}

SharedTime::~SharedTime() {
    if (outermost_) sharedStart = NAN;
}

Integrand::Integrand(const std::string& expression, int32_t mode, const precise_formula::Fixed& fixed)
    : fixed_(fixed), start_(std::isnan(sharedStart) ? threadTime() : sharedStart) {
    Formula compiler;
    std::string postfix;
    compiled_ = compiler.InfixToPostfix(expression, postfix) == 0;
    if (!compiled_ || (mode != 1 && mode != 2)) return;
    formula_ = precise_formula::PreciseFormula(postfix);
    // The time of an evaluation grows with the number of tokens (each followed by a blank).
    const long tokens = std::max<long>(1, std::count(postfix.begin(), postfix.end(), ' '));
    evaluationLimit_ = kOperationLimit / (tokens + 6);
    timeShift_ = 6;
    while (timeShift_ < 13 && (1L << (timeShift_ + 1)) * (tokens + 6) <= (1L << 16)) ++timeShift_;
    variable_ = mode == 1 ? precise_formula::Variable::X : precise_formula::Variable::A;
    active_ = true;
}

bool Integrand::pastTimeLimit() const {
    return threadTime() - start_ > kTimeLimit;
}

bool Integrand::nearTimeLimit() const {
    return threadTime() - start_ > 0.9 * kTimeLimit;
}

double Integrand::timeUsed() const {
    return threadTime() - start_;
}

Integrand Integrand::onThisThread(double used) const {
    Integrand copy(*this);
    copy.start_ = threadTime() - used;
    return copy;
}

}  // namespace integration
