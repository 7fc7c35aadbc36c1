#include "expr/calculator.h"

#include <exception>

#include "expr/expression.h"
#include "expr/globals.h"
#include "expr/number_text.h"
#include "expr/text_cleanup.h"
#include "platform/messages.h"

namespace {

// The calculator is the one place that wants domain failures shown; every way out of the command
// must switch that off again, or later sampling would start showing boxes.
class ShowEvalErrorsWhileComputing {
public:
    ShowEvalErrorsWhileComputing() { ShowEvalErrors = true; }
    ~ShowEvalErrorsWhileComputing() { ShowEvalErrors = false; }
    ShowEvalErrorsWhileComputing(const ShowEvalErrorsWhileComputing&) = delete;
    ShowEvalErrorsWhileComputing& operator=(const ShowEvalErrorsWhileComputing&) = delete;
};

}  // namespace

CalculatorOutcome computeCalculatorExpression(const std::string& typed) {
    // The result stays empty unless the computation gives a value.
    CalculatorOutcome outcome;
    ShowEvalErrorsWhileComputing showErrors;
    try {
        std::string text = typed;
        std::string cleaned;
        if (!formula_text::CheckExpressionText(text, cleaned)) {
            platform::showMessage("非法表达式。", "错误", platform::MessageIcon::Warning);
            return outcome;
        }
        outcome.expressionText = cleaned;

        Formula formula;
        std::string postfix;
        if (formula.InfixToPostfix(cleaned, postfix) != 0) return outcome;  // the compiler showed its box

        float value = 0.0f;
        const float u = 1.0f, v = 1.0f, others = 0.0f;
        if (!formula.DoEvaluate(postfix, true, value, u, v, others, others, others, others, others, others,
                                others, 0)) {
            return outcome;  // the evaluator showed why
        }
        outcome.resultText = formatStandardNumber(value);
    } catch (const std::exception&) {
        // Text from the compiler never makes the evaluator throw; what is left (no memory) ends the
        // command with the result box cleared.
        outcome.resultText.clear();
    }
    return outcome;
}
