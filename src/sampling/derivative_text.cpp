#include "sampling/derivative_text.h"

#include "expr/derivative.h"
#include "expr/polish.h"
#include "expr/text_cleanup.h"
#include "platform/messages.h"

bool derivativeFormulaText(const std::string& text, std::string& derivative, const std::string& partialName) {
    derivative = "0";
    std::string errorText;  // a text the reader cannot read differentiates to "0"
    bool success = true;
    const clsPolish list = Der::InfixToPolish(text, errorText, success);
    if (!success) return false;  // the reader has shown its box
    try {
        const clsPolish result =
            partialName.empty() ? Der::Derive(list) : Der::DerivePartial(list, partialName);
        derivative = Module1::MergeSigns(Der::PolishToInfix(result));
    } catch (const TokenListOverflow&) {
        // The derivative outgrows the token list: refused like a formula the chain cannot follow.
        platform::showMessage("无法求导： 表达式太复杂。", "错误", platform::MessageIcon::Warning);
        return false;
    }
    return true;
}
