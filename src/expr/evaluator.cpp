// The evaluator of postfix text.

#include <string>

#include "expr/expression.h"
#include "expr/globals.h"
#include "platform/messages.h"

const formula::CompiledProgram& Cls6::programFor(const std::string& postfix) {
    if (cache_[lastHit_].used && cache_[lastHit_].postfix == postfix) return cache_[lastHit_].program;
    for (std::size_t k = 0; k < CacheSize; ++k) {
        if (cache_[k].used && cache_[k].postfix == postfix) {
            lastHit_ = k;
            return cache_[k].program;
        }
    }
    CachedProgram& slot = cache_[nextSlot_];
    slot.program = formula::compilePostfix(postfix);
    slot.postfix = postfix;
    slot.used = true;
    lastHit_ = nextSlot_;
    nextSlot_ = (nextSlot_ + 1) % CacheSize;
    return slot.program;
}

bool Cls6::DoEvaluate(const std::string& sExpression, bool bolDegree, float& sngResult, float sngU,
                      float sngV, float sngX, float sngY, float sngZ, float sngA, float sngR, float sngB,
                      float sngT, int32_t lngN) {
    const formula::VariableValues variables{{sngU, sngV, sngX, sngY, sngZ, sngA, sngR, sngB, sngT}, lngN};
    const formula::RunResult run = formula::runProgram(programFor(sExpression), variables, bolDegree);
    using formula::Fault;
    switch (run.fault) {
        case Fault::None:
            if (!run.hasValue) return false;
            sngResult = run.value;
            return true;
        case Fault::Silent: sngResult = UndefinedValue; return true;
        case Fault::Overflow:
            // An overflow is no domain failure: no box, and the calculator stops without a value.
            if (ShowEvalErrors) return false;
            sngResult = UndefinedValue;
            return true;
        default:
            if (ShowEvalErrors) {
                platform::showMessage(std::string(formula::faultMessage(run.fault)), "错误",
                                      platform::MessageIcon::Error);
                return false;
            }
            sngResult = UndefinedValue;
            return true;
    }
}
