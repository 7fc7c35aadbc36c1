// The evaluator of postfix text: a small stack machine runs the compiled form of the text.

#include <cstring>
#include <string>

#include "expr/errors.h"
#include "expr/expression.h"
#include "expr/globals.h"
#include "platform/messages.h"

namespace formula {
namespace {

// The outcome of running a program.
struct RunResult {
    bool hasValue = false;  // false: nothing was left on the stack, or a fault stopped it
    Fault fault = Fault::None;
    float value = 0.0f;
};

constexpr RunResult OverflowResult{false, Fault::Overflow, 0.0f};
#define ORV_OVERFLOW return OverflowResult

// The five operators of one form; A and B are the sources of the operands, BEFORE runs first.
#define ORV_BINARY(FIRST, BEFORE, A, B)                              \
    case static_cast<uint8_t>(FIRST) + 0:                            \
        BEFORE if (!toSingle(A, a) || !toSingle(B, b)) ORV_OVERFLOW; \
        acc = add(a, b, fault);                                      \
        break;                                                       \
    case static_cast<uint8_t>(FIRST) + 1:                            \
        BEFORE if (!toSingle(A, a) || !toSingle(B, b)) ORV_OVERFLOW; \
        acc = subtract(a, b, fault);                                 \
        break;                                                       \
    case static_cast<uint8_t>(FIRST) + 2:                            \
        BEFORE if (!toSingle(A, a) || !toSingle(B, b)) ORV_OVERFLOW; \
        acc = multiply(a, b, fault);                                 \
        break;                                                       \
    case static_cast<uint8_t>(FIRST) + 3:                            \
        BEFORE if (!toSingle(A, a) || !toSingle(B, b)) ORV_OVERFLOW; \
        acc = divide(a, b, fault);                                   \
        break;                                                       \
    case static_cast<uint8_t>(FIRST) + 4:                            \
        BEFORE if (!toSingle(A, a) || !toSingle(B, b)) ORV_OVERFLOW; \
        acc = power(a, b, fault);                                    \
        break;

#define ORV_FUNCTION(F)                                     \
    case static_cast<uint8_t>(Function::F):                 \
        if (!toSingle(acc, a)) ORV_OVERFLOW;                \
        acc = applyFunction(Function::F, a, degree, fault); \
        break;

#define ORV_PUSH *top++ = acc;

// The square of a variable, as "^" with the exponent 2 gives it (in 64-bit, exact).
inline double squared(float x) {
    const double value = x;
    return value * value;
}

[[noreturn, gnu::cold, gnu::noinline]] void raiseBadToken(const std::string& token) {
    throw NumberedError(BadTokenErrorCode, "Bad token in Evaluate: " + token);
}

[[noreturn, gnu::cold, gnu::noinline]] void raiseStackUnderflow() {
    throw NumberedError(PopEmptyStackErrorCode, "Pop method invoked on empty stack");
}

// Runs a program. Throws NumberedError at a bad token or a missing operand. Inlined into its one
// caller: the call is a good part of the time of a short formula.
[[gnu::always_inline]] inline RunResult runProgram(const CompiledProgram& program, double* stack,
                                                   const float vars[9], int32_t n, bool degree) {
    double* top = stack;  // the next free stack slot
    double acc = 0.0;     // the top of the stack
    Fault fault = Fault::None;
    float a = 0.0f, b = 0.0f;

    for (const Instruction& in : program.code) {
        switch (static_cast<uint8_t>(in.op)) {
            ORV_BINARY(OpCode::AddStack, , *--top, acc)
            ORV_BINARY(OpCode::AddNumber, , acc, in.number)
            ORV_BINARY(OpCode::AddVariable, , acc, vars[in.right])
            ORV_BINARY(OpCode::AddVariables, ORV_PUSH, vars[in.left], vars[in.right])
            ORV_BINARY(OpCode::AddVariableNumber, ORV_PUSH, vars[in.left], in.number)
            ORV_BINARY(OpCode::AddNumberVariable, ORV_PUSH, in.number, vars[in.left])
            ORV_BINARY(OpCode::AddSquaredVariable, , acc, squared(vars[in.right]))
            case static_cast<uint8_t>(OpCode::Square): {
                // What power(a, 2) gives, without its tests.
                if (!toSingle(acc, a)) ORV_OVERFLOW;
                const double x = a;
                acc = x * x;
                continue;
            }
            case static_cast<uint8_t>(OpCode::SquareVariable): {
                ORV_PUSH
                if (!toSingle(vars[in.left], a)) ORV_OVERFLOW;
                const double x = a;
                acc = x * x;
                continue;
            }
            case static_cast<uint8_t>(OpCode::LoadNumber):
                ORV_PUSH
                acc = in.number;
                continue;  // cannot fail
            case static_cast<uint8_t>(OpCode::LoadVariable):
                ORV_PUSH
                acc = vars[in.left];
                continue;  // cannot fail
            case static_cast<uint8_t>(OpCode::LoadN):
                ORV_PUSH
                acc = n;
                continue;  // cannot fail
            case static_cast<uint8_t>(OpCode::Negate):
                acc = -acc;
                continue;  // cannot fail
                ORV_FUNCTION(Sin)
                ORV_FUNCTION(Cos)
                ORV_FUNCTION(Tan)
                ORV_FUNCTION(Sec)
                ORV_FUNCTION(Csec)
                ORV_FUNCTION(Ctan)
                ORV_FUNCTION(Log)
                ORV_FUNCTION(Exp)
                ORV_FUNCTION(Sqr)
                ORV_FUNCTION(Abs)
                ORV_FUNCTION(Int)
                ORV_FUNCTION(Rnd)
                ORV_FUNCTION(Atan)
                ORV_FUNCTION(Asin)
                ORV_FUNCTION(Acos)
                ORV_FUNCTION(Asec)
                ORV_FUNCTION(Acsec)
                ORV_FUNCTION(Actan)
                ORV_FUNCTION(Sinh)
                ORV_FUNCTION(Cosh)
                ORV_FUNCTION(Tanh)
                ORV_FUNCTION(Ctanh)
                ORV_FUNCTION(Sech)
                ORV_FUNCTION(Csech)
                ORV_FUNCTION(Asinh)
                ORV_FUNCTION(Acosh)
                ORV_FUNCTION(Atanh)
                ORV_FUNCTION(Asech)
                ORV_FUNCTION(Acsech)
                ORV_FUNCTION(Actanh)
            case static_cast<uint8_t>(OpCode::BadToken): raiseBadToken(program.badTokens[in.index]);
            case static_cast<uint8_t>(OpCode::StackUnderflow): raiseStackUnderflow();
            default: __builtin_unreachable();  // the translation writes no other code
        }
        if (fault != Fault::None) return {false, fault};
    }
    RunResult result;
    if (!program.leavesValue) return result;
    if (!toSingle(acc, result.value)) ORV_OVERFLOW;
    result.hasValue = true;
    return result;
}

#undef ORV_BINARY
#undef ORV_FUNCTION
#undef ORV_OVERFLOW
#undef ORV_PUSH

// Whether two texts are equal; for the short texts of formulas faster than a call to memcmp.
inline bool sameText(const std::string& a, const std::string& b) {
    const std::size_t size = a.size();
    if (b.size() != size) return false;
    const char* p = a.data();
    const char* q = b.data();
    if (size < 8) return std::memcmp(p, q, size) == 0;
    const auto word = [](const char* at) {
        uint64_t value;
        std::memcpy(&value, at, 8);
        return value;
    };
    for (std::size_t k = 0; k + 8 < size; k += 8) {
        if (word(p + k) != word(q + k)) return false;
    }
    return word(p + size - 8) == word(q + size - 8);  // the last eight, overlapping the loop's
}

}  // namespace
}  // namespace formula

const formula::CompiledProgram& Cls6::programFor(const std::string& postfix) {
    // A slot never used holds the empty text with its (empty) program, which is right for it.
    const CachedProgram& last = cache_[lastHit_];
    if (formula::sameText(last.postfix, postfix)) return last.program;
    for (std::size_t k = 0; k < CacheSize; ++k) {
        if (cache_[k].postfix == postfix) {
            lastHit_ = k;
            return cache_[k].program;
        }
    }
    CachedProgram& slot = cache_[nextSlot_];
    slot.program = formula::compilePostfix(postfix);
    slot.postfix = postfix;
    lastHit_ = nextSlot_;
    nextSlot_ = (nextSlot_ + 1) % CacheSize;
    return slot.program;
}

// The answer of DoEvaluate when a program gave no value.
bool Cls6::answerWithoutValue(formula::Fault fault, float& sngResult) {
    using formula::Fault;
    switch (fault) {
        case Fault::None: return false;  // nothing on the stack
        case Fault::Silent: sngResult = UndefinedValue; return true;
        case Fault::Overflow:
            // An overflow is no domain failure: no box, and the calculator stops without a value.
            if (ShowEvalErrors) return false;
            sngResult = UndefinedValue;
            return true;
        default:
            if (ShowEvalErrors) {
                platform::showMessage(std::string(formula::faultMessage(fault)), "错误",
                                      platform::MessageIcon::Error);
                return false;
            }
            sngResult = UndefinedValue;
            return true;
    }
}

bool Cls6::DoEvaluate(const std::string& sExpression, bool bolDegree, float& sngResult, float sngU,
                      float sngV, float sngX, float sngY, float sngZ, float sngA, float sngR, float sngB,
                      float sngT, int32_t lngN) {
    const float variables[9] = {sngU, sngV, sngX, sngY, sngZ, sngA, sngR, sngB, sngT};
    const formula::CompiledProgram& program = programFor(sExpression);
    constexpr int32_t SmallStack = 64;
    double smallStack[SmallStack];
    double* stack = smallStack;
    if (program.stackSlots > SmallStack) [[unlikely]] {
        deepStack_.resize(static_cast<std::size_t>(program.stackSlots));
        stack = deepStack_.data();
    }
    const formula::RunResult run = formula::runProgram(program, stack, variables, lngN, bolDegree);
    if (run.hasValue) [[likely]] {
        sngResult = run.value;
        return true;
    }
    return answerWithoutValue(run.fault, sngResult);
}
