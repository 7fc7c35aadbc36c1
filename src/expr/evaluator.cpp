// The evaluator of postfix text: a small stack machine runs the compiled form of the text.
//
// Evaluating one formula at many points is the hot loop of every sampler, so the fixed cost of a
// call matters as much as the cost of each operation: DoEvaluate compares the text with the one
// it ran last and jumps straight into the machine, and the machine's handlers chain to each other
// (threaded code) instead of returning to a loop.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "expr/errors.h"
#include "expr/expression.h"
#include "expr/globals.h"
#include "platform/messages.h"

namespace formula {
namespace {

// The answer of DoEvaluate when a program gave no value.
[[gnu::cold, gnu::noinline]] bool answerWithoutValue(Fault fault, float& sngResult) {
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
                platform::showMessage(std::string(faultMessage(fault)), "错误", platform::MessageIcon::Error);
                return false;
            }
            sngResult = UndefinedValue;
            return true;
    }
}

inline uint64_t word(const char* at) {
    uint64_t value;
    std::memcpy(&value, at, 8);
    return value;
}

inline bool sameSixteen(const char* p, const char* q) {
#ifdef __SSE2__
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
    return _mm_movemask_epi8(_mm_cmpeq_epi8(a, b)) == 0xffff;
#else
    return ((word(p) ^ word(q)) | (word(p + 8) ^ word(q + 8))) == 0;
#endif
}

[[noreturn, gnu::cold, gnu::noinline]] void raiseBadToken(const std::string& token) {
    throw NumberedError(BadTokenErrorCode, "Bad token in Evaluate: " + token);
}

[[noreturn, gnu::cold, gnu::noinline]] void raiseStackUnderflow() {
    throw NumberedError(PopEmptyStackErrorCode, "Pop method invoked on empty stack");
}

// An operand as a 32-bit float; false (overflow) when it is beyond the float range. A variable
// already is a float, and a number of an operator is rounded when compiled.
inline bool single(double value, float& out) {
    return toSingle(value, out);
}
inline bool single(float value, float& out) {
    out = value;
    return std::isfinite(value);
}
struct RoundedNumber {
    double value;
};
inline bool single(RoundedNumber number, float& out) {
    out = static_cast<float>(number.value);
    return true;
}

// The square of a variable, as "^" with the exponent 2 gives it (in 64-bit, exact).
inline double squared(float x) {
    const double value = x;
    return value * value;
}

#define ORV_OVERFLOW return answerWithoutValue(Fault::Overflow, sngResult)

// Each handler ends by jumping to the handler of the next instruction: no loop test, and one
// indirect jump per handler, which the processor predicts far better than one shared jump.
#define ORV_NEXT goto*(++in)->handler

#define ORV_PUSH *top++ = acc;

// Sets the accumulator to EXPR, which may report a fault in `fault`. The fault is local to each
// handler, so that the compiler sees it is None wherever EXPR cannot fail.
#define ORV_APPLY(EXPR)                                  \
    {                                                    \
        Fault fault = Fault::None;                       \
        acc = EXPR;                                      \
        if (fault != Fault::None) [[unlikely]]           \
            return answerWithoutValue(fault, sngResult); \
    }                                                    \
    ORV_NEXT;

// The five operators of one form; A and B are the sources of the operands, BEFORE runs first.
#define ORV_BINARY(FORM, BEFORE, A, B)                                        \
    FORM##Add : BEFORE if (!single(A, a) || !single(B, b)) ORV_OVERFLOW;      \
    ORV_APPLY(add(a, b, fault))                                               \
    FORM##Subtract : BEFORE if (!single(A, a) || !single(B, b)) ORV_OVERFLOW; \
    ORV_APPLY(subtract(a, b, fault))                                          \
    FORM##Multiply : BEFORE if (!single(A, a) || !single(B, b)) ORV_OVERFLOW; \
    ORV_APPLY(multiply(a, b, fault))                                          \
    FORM##Divide : BEFORE if (!single(A, a) || !single(B, b)) ORV_OVERFLOW;   \
    ORV_APPLY(divide(a, b, fault))                                            \
    FORM##Power : BEFORE if (!single(A, a) || !single(B, b)) ORV_OVERFLOW;    \
    ORV_APPLY(power(a, b, fault))

#define ORV_BINARY_LABELS(FORM) &&FORM##Add, &&FORM##Subtract, &&FORM##Multiply, &&FORM##Divide, &&FORM##Power

// A function of the accumulator, and the same function of a variable (pushing the accumulator).
#define ORV_FUNCTION(F)                                                    \
    F:                                                                     \
    if (!single(acc, a)) ORV_OVERFLOW;                                     \
    ORV_APPLY(applyFunction(Function::F, a, bolDegree, fault))             \
    F##OfVariable : ORV_PUSH if (!single(vars[in->left], a)) ORV_OVERFLOW; \
    ORV_APPLY(applyFunction(Function::F, a, bolDegree, fault))

// clang-format off
#define ORV_FUNCTION_LABELS(SUFFIX)                                                                  \
    &&Sin##SUFFIX,  &&Cos##SUFFIX,   &&Tan##SUFFIX,   &&Sec##SUFFIX,   &&Csec##SUFFIX,  &&Ctan##SUFFIX,  \
    &&Log##SUFFIX,  &&Exp##SUFFIX,   &&Sqr##SUFFIX,   &&Abs##SUFFIX,   &&Int##SUFFIX,   &&Rnd##SUFFIX,   \
    &&Atan##SUFFIX, &&Asin##SUFFIX,  &&Acos##SUFFIX,  &&Asec##SUFFIX,  &&Acsec##SUFFIX, &&Actan##SUFFIX, \
    &&Sinh##SUFFIX, &&Cosh##SUFFIX,  &&Tanh##SUFFIX,  &&Ctanh##SUFFIX, &&Sech##SUFFIX,  &&Csech##SUFFIX, \
    &&Asinh##SUFFIX, &&Acosh##SUFFIX, &&Atanh##SUFFIX, &&Asech##SUFFIX, &&Acsech##SUFFIX, &&Actanh##SUFFIX
// clang-format on

// Whether `size` bytes at p and q are equal: inline and without calls, as the text run last is
// compared with the incoming one at every evaluation.
inline bool sameBytes(const char* p, const char* q, std::size_t size) {
    if (size <= 16) {
        if (size < 8) {
            for (std::size_t k = 0; k < size; ++k) {
                if (p[k] != q[k]) return false;
            }
            return true;
        }
        // The first and the last eight, overlapping.
        return word(p) == word(q) && word(p + size - 8) == word(q + size - 8);
    }
    // Sixteen at a time, the last sixteen overlapping the ones before.
    for (std::size_t k = 0; k + 16 < size; k += 16) {
        if (!sameSixteen(p + k, q + k)) return false;
    }
    return sameSixteen(p + size - 16, q + size - 16);
}

}  // namespace
}  // namespace formula

std::size_t Formula::compileIntoCache(const std::string& postfix) {
    // Everything is made before the slot changes, so that a failure leaves it as it was.
    CachedProgram fresh{postfix, formula::compilePostfix(postfix)};
    fresh.stack.assign(static_cast<std::size_t>(fresh.program.stackSlots) + 1, 0.0);
    CachedProgram& slot = cache_[nextSlot_];
    slot = std::move(fresh);
    const std::size_t compiled = nextSlot_;
    nextSlot_ = (nextSlot_ + 1) % CacheSize;
    return compiled;
}

bool Formula::DoEvaluate(const std::string& sExpression, bool bolDegree, float& sngResult, float sngU,
                         float sngV, float sngX, float sngY, float sngZ, float sngA, float sngR, float sngB,
                         float sngT, int32_t lngN) {
    using namespace formula;
    // Indexed by OpCode.
    // clang-format off
    static const void* const handlers[] = {
        ORV_FUNCTION_LABELS(),
        ORV_BINARY_LABELS(Stack), ORV_BINARY_LABELS(Number), ORV_BINARY_LABELS(Variable),
        ORV_BINARY_LABELS(Variables), ORV_BINARY_LABELS(VariableNumber), ORV_BINARY_LABELS(NumberVariable),
        ORV_BINARY_LABELS(SquaredVariable), ORV_BINARY_LABELS(SquaredVariables),
        &&Square, &&SquareVariable, &&LoadNumber, &&LoadVariable, &&LoadN, &&Negate,
        &&BadToken, &&StackUnderflow, &&Overflow, &&Finish, &&FinishSingle, &&FinishEmpty,
        ORV_FUNCTION_LABELS(OfVariable)};
    // clang-format on
    static_assert(sizeof(handlers) / sizeof(handlers[0]) == OpCodeCount);

    // The text run last is found with a compare of its size and bytes; any other goes through the
    // cache (a slot never used holds the empty text with its program, which is right for it), and a
    // program run for the first time gets the addresses of its handlers.
    const std::size_t size = sExpression.size();
    CachedProgram* entry = &cache_[lastHit_];
    if (size != lastSize_ || !sameBytes(entry->postfix.data(), sExpression.data(), size)) [[unlikely]] {
        std::size_t found = 0;
        while (found < CacheSize && !(cache_[found].postfix.size() == size &&
                                      sameBytes(cache_[found].postfix.data(), sExpression.data(), size)))
            ++found;
        if (found == CacheSize) [[unlikely]]
            found = compileIntoCache(sExpression);
        entry = &cache_[found];
        lastHit_ = found;
        lastSize_ = size;
        if (entry->program.code.front().handler == nullptr) {
            for (Instruction& instruction : entry->program.code)
                instruction.handler = handlers[static_cast<uint8_t>(instruction.op)];
        }
    }

    const float vars[9] = {sngU, sngV, sngX, sngY, sngZ, sngA, sngR, sngB, sngT};
    const Instruction* in = entry->program.code.data();
    double* top = entry->stack.data();  // the next free stack slot
    double acc = 0.0;                   // the top of the stack
    float a = 0.0f, b = 0.0f;
    goto * in->handler;

    ORV_BINARY(Stack, , *--top, acc)
    ORV_BINARY(Number, , acc, RoundedNumber{in->number})
    ORV_BINARY(Variable, , acc, vars[in->right])
    ORV_BINARY(Variables, ORV_PUSH, vars[in->left], vars[in->right])
    ORV_BINARY(VariableNumber, ORV_PUSH, vars[in->left], RoundedNumber{in->number})
    ORV_BINARY(NumberVariable, ORV_PUSH, RoundedNumber{in->number}, vars[in->left])
    ORV_BINARY(SquaredVariable, , acc, squared(vars[in->right]))
    ORV_BINARY(SquaredVariables, ORV_PUSH, squared(vars[in->left]), squared(vars[in->right]))
Square:
    // What power(a, 2) gives, without its tests.
    if (!single(acc, a)) ORV_OVERFLOW;
    acc = squared(a);
    ORV_NEXT;
SquareVariable:
    ORV_PUSH
    if (!single(vars[in->left], a)) ORV_OVERFLOW;
    acc = squared(a);
    ORV_NEXT;
LoadNumber:
    ORV_PUSH
    acc = in->number;
    ORV_NEXT;
LoadVariable:
    ORV_PUSH
    acc = vars[in->left];
    ORV_NEXT;
LoadN:
    ORV_PUSH
    acc = lngN;
    ORV_NEXT;
Negate:
    acc = -acc;
    ORV_NEXT;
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
BadToken:
    raiseBadToken(entry->program.badTokens[in->index]);
StackUnderflow:
    raiseStackUnderflow();
Overflow:
    ORV_OVERFLOW;
Finish:
    if (!toSingle(acc, sngResult)) ORV_OVERFLOW;
    return true;
FinishSingle:
    sngResult = static_cast<float>(acc);
    return true;
FinishEmpty:
    return false;  // nothing on the stack
}

#undef ORV_APPLY
#undef ORV_BINARY
#undef ORV_BINARY_LABELS
#undef ORV_FUNCTION
#undef ORV_FUNCTION_LABELS
#undef ORV_NEXT
#undef ORV_OVERFLOW
#undef ORV_PUSH
