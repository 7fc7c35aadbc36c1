#pragma once
// The computation behind the expression calculator window: one typed formula, evaluated in degree
// mode with U = V = 1 and every other variable 0, with domain failures shown as message boxes.

#include <optional>
#include <string>

/// What the calculator's compute command leaves in its two boxes. An empty optional means the box
/// keeps what it showed before.
struct CalculatorOutcome {
    std::optional<std::string>
        expressionText;                     ///< the cleaned expression, once it passed the character check
    std::optional<std::string> resultText;  ///< the value as the result box shows it (" 3", " .5", "-2")
};

/// Runs the compute command on the text of the expression box. Characters outside the formula
/// alphabet show "非法表达式。" (title "错误"); syntax errors and reported domain failures show the
/// compiler's and the evaluator's boxes; an arithmetic overflow stops silently. ShowEvalErrors is
/// set while it runs and clear again on every way out.
CalculatorOutcome computeCalculatorExpression(const std::string& typed);
