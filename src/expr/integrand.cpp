#include "expr/integrand.h"

#include <algorithm>

#include "expr/expression.h"

namespace integration {

Integrand::Integrand(const std::string& expression, int32_t mode, const precise_formula::Fixed& fixed)
    : fixed_(fixed) {
    Formula compiler;
    std::string postfix;
    compiled_ = compiler.InfixToPostfix(expression, postfix) == 0;
    if (!compiled_ || (mode != 1 && mode != 2)) return;
    formula_ = precise_formula::PreciseFormula(postfix);
    // The time of an evaluation grows with the number of tokens (each followed by a blank).
    const long tokens = std::max<long>(1, std::count(postfix.begin(), postfix.end(), ' '));
    evaluationLimit_ = kOperationLimit / (tokens + 6);
    variable_ = mode == 1 ? precise_formula::Variable::X : precise_formula::Variable::A;
    active_ = true;
}

}  // namespace integration
