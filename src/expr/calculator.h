#pragma once
// The computation behind the expression calculator window: one typed formula, evaluated in degree
// mode with U = V = 1 and every other variable 0, with domain failures shown as message boxes.

#include <optional>
#include <string>

/// What the calculator's compute command leaves in its two boxes.
struct CalculatorOutcome {
    std::optional<std::string>
        expressionText;      ///< the cleaned expression, once it passed the character check
    std::string resultText;  ///< the value as the result box shows it (" 3", " .5", "-2"); empty
                             ///< after a failed computation, which never leaves an old value standing
};

/// Runs the compute command on the text of the expression box. Every failure says why in a box:
/// characters outside the formula alphabet "非法表达式。" (title "错误"), syntax errors the
/// compiler's box, a formula without a value the evaluator's box (its domain message, or
/// "结果超出范围。" for a value beyond the range of a 32-bit float). ShowEvalErrors is set while it
/// runs and clear again on every way out.
CalculatorOutcome computeCalculatorExpression(const std::string& typed);
