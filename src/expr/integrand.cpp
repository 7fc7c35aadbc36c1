#include "expr/integrand.h"

#include "expr/expression.h"

namespace integration {

Integrand::Integrand(const std::string& expression, int32_t mode, const precise_formula::Fixed& fixed)
    : fixed_(fixed) {
    Formula compiler;
    std::string postfix;
    compiled_ = compiler.InfixToPostfix(expression, postfix) == 0;
    if (!compiled_ || (mode != 1 && mode != 2)) return;
    formula_ = precise_formula::PreciseFormula(postfix);
    variable_ = mode == 1 ? precise_formula::Variable::X : precise_formula::Variable::A;
    active_ = true;
}

}  // namespace integration
