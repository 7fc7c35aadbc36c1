// The evaluator of postfix text: a small stack machine runs the compiled form of the text.
//
// Evaluating one formula at many points is the hot loop of every sampler, so the fixed cost of a
// call matters as much as the cost of each operation: a sampler keeps each formula compiled
// (CompiledFormula) and runs its program with the variables read in place, where DoEvaluate first
// finds the program by its text (a compare with the text run last); and the machine's handlers
// chain to each other (threaded code) instead of returning to a loop.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>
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
    if (fault == Fault::None) return false;  // nothing on the stack
    if (ShowEvalErrors) {
        platform::showMessage(std::string(faultMessage(fault)), "错误", platform::MessageIcon::Error);
        return false;
    }
    sngResult = UndefinedValue;
    return true;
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

// An operand as a 32-bit float. A stack value beyond the float range rounds to an infinity (to
// nearest: from 0x1.ffffffp+127 on in magnitude, toSingle's bound) and a NaN stays one, so the
// operand is finite exactly where toSingle accepts the value; one that is not is an overflow. A
// variable already is a float, and the number of an operator is rounded when compiled.
static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559);
// The machine reads variable k at k floats from the start of FormulaVariables.
static_assert(std::is_standard_layout_v<FormulaVariables> && offsetof(FormulaVariables, U) == 0 &&
              offsetof(FormulaVariables, V) == 1 * sizeof(float) &&
              offsetof(FormulaVariables, X) == 2 * sizeof(float) &&
              offsetof(FormulaVariables, Y) == 3 * sizeof(float) &&
              offsetof(FormulaVariables, Z) == 4 * sizeof(float) &&
              offsetof(FormulaVariables, A) == 5 * sizeof(float) &&
              offsetof(FormulaVariables, R) == 6 * sizeof(float) &&
              offsetof(FormulaVariables, B) == 7 * sizeof(float) &&
              offsetof(FormulaVariables, T) == 8 * sizeof(float));
// Whether a float is finite, tested on its bits: integer instructions with the constant in the
// instruction, so that no handler keeps float constants in registers.
inline bool finite(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return (bits & 0x7f800000u) != 0x7f800000u;
}

inline float operand(double value) {
    return static_cast<float>(value);
}
inline float operand(float value) {
    return value;
}

// Function f of the accumulator known to hold a 32-bit value exactly: of that value itself,
// without converting it to a float and back, unless degree mode reads it in degrees.
[[gnu::always_inline]] inline double ofSingle(Function f, double acc, bool degree, Fault& fault) {
    if (degree && takesDegrees(f)) [[unlikely]]
        return applyFunctionInDegrees(f, static_cast<float>(acc), fault);
    return applyFunctionToSingle(f, acc, fault);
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

// How a handler ends with the float VALUE, checked finite: it goes to the accumulator and the next
// instruction runs, or it is the value of the formula (an operator that is the last instruction).
#define ORV_CONTINUE(VALUE) \
    acc = VALUE;            \
    ORV_NEXT;
#define ORV_RETURN(VALUE) \
    sngResult = VALUE;    \
    return true;

// The same for the 64-bit value of a power, which may report a fault; as the value of the formula
// it must lie within the float range.
#define ORV_CONTINUE_POWER ORV_APPLY(power(a, b, fault))
#define ORV_RETURN_POWER                                 \
    {                                                    \
        Fault fault = Fault::None;                       \
        const double value = power(a, b, fault);         \
        if (fault != Fault::None) [[unlikely]]           \
            return answerWithoutValue(fault, sngResult); \
        a = operand(value);                              \
        if (!finite(a)) [[unlikely]]                     \
            ORV_OVERFLOW;                                \
        ORV_RETURN(a)                                    \
    }

// + - and * of the operands a and b. An operand that is not finite makes the result infinite or
// NaN, and so does an overflow of the result; both are the overflow fault, so one test of the
// result stands for the three tests of operands and result.
#define ORV_ARITHMETIC(OPERATOR, END)      \
    {                                      \
        const float result = a OPERATOR b; \
        if (!finite(result)) [[unlikely]]  \
            ORV_OVERFLOW;                  \
        END(result)                        \
    }

// a / b, with divide's faults: an operand that is not finite is an overflow, tested before the
// divisor, and a divisor below 0.000001 in magnitude a division by zero. A divisor that is not
// finite would give a finite quotient, so it is tested first; a dividend that is not finite makes
// the quotient infinite or NaN, as an overflow of the quotient does.
#define ORV_DIVIDE(END)                                                                              \
    {                                                                                                \
        if (!finite(b)) [[unlikely]]                                                                 \
            ORV_OVERFLOW;                                                                            \
        if (std::fabs(b) < 0.000001f) [[unlikely]]                                                   \
            return answerWithoutValue(finite(a) ? Fault::DivideByZero : Fault::Overflow, sngResult); \
        const float result = a / b;                                                                  \
        if (!finite(result)) [[unlikely]]                                                            \
            ORV_OVERFLOW;                                                                            \
        END(result)                                                                                  \
    }

// The five operators of one form; A and B are the sources of the operands, BEFORE runs first. The
// labels are FORM followed by the operator and SUFFIX; the handlers end as END and POWER_END say.
#define ORV_OPERATORS(FORM, SUFFIX, END, POWER_END, BEFORE, A, B) \
    FORM##Add##SUFFIX : BEFORE a = operand(A);                    \
    b = operand(B);                                               \
    ORV_ARITHMETIC(+, END)                                        \
    FORM##Subtract##SUFFIX : BEFORE a = operand(A);               \
    b = operand(B);                                               \
    ORV_ARITHMETIC(-, END)                                        \
    FORM##Multiply##SUFFIX : BEFORE a = operand(A);               \
    b = operand(B);                                               \
    ORV_ARITHMETIC(*, END)                                        \
    FORM##Divide##SUFFIX : BEFORE a = operand(A);                 \
    b = operand(B);                                               \
    ORV_DIVIDE(END)                                               \
    FORM##Power##SUFFIX : BEFORE a = operand(A);                  \
    b = operand(B);                                               \
    if (!finite(a) || !finite(b)) [[unlikely]]                    \
        ORV_OVERFLOW;                                             \
    POWER_END

// The operators of one form, and the same as the last instruction, ending the evaluation with their
// value (a push before them is then left out: nothing would read it).
#define ORV_BINARY(FORM, BEFORE, A, B)                                    \
    ORV_OPERATORS(FORM, , ORV_CONTINUE, ORV_CONTINUE_POWER, BEFORE, A, B) \
    ORV_OPERATORS(FORM, AndFinish, ORV_RETURN, ORV_RETURN_POWER, , A, B)

#define ORV_BINARY_LABELS(FORM, SUFFIX)                                                              \
    &&FORM##Add##SUFFIX, &&FORM##Subtract##SUFFIX, &&FORM##Multiply##SUFFIX, &&FORM##Divide##SUFFIX, \
        &&FORM##Power##SUFFIX

// A function of the accumulator, the same function of a variable (pushing the accumulator), and of
// the accumulator known to hold a finite float.
#define ORV_FUNCTION(F)                                        \
    F:                                                         \
    a = operand(acc);                                          \
    if (!finite(a)) [[unlikely]]                               \
        ORV_OVERFLOW;                                          \
    ORV_APPLY(applyFunction(Function::F, a, bolDegree, fault)) \
    F##OfVariable : ORV_PUSH a = ORV_VARIABLE(in->left);       \
    if (!finite(a)) [[unlikely]]                               \
        ORV_OVERFLOW;                                          \
    ORV_APPLY(applyFunction(Function::F, a, bolDegree, fault)) \
    F##OfSingle : ORV_APPLY(ofSingle(Function::F, acc, bolDegree, fault))

// clang-format off
#define ORV_FUNCTION_LABELS(SUFFIX)                                                                  \
    &&Sin##SUFFIX,  &&Cos##SUFFIX,   &&Tan##SUFFIX,   &&Sec##SUFFIX,   &&Csec##SUFFIX,  &&Ctan##SUFFIX,  \
    &&Log##SUFFIX,  &&Exp##SUFFIX,   &&Sqr##SUFFIX,   &&Abs##SUFFIX,   &&Int##SUFFIX,   &&Rnd##SUFFIX,   \
    &&Atan##SUFFIX, &&Asin##SUFFIX,  &&Acos##SUFFIX,  &&Asec##SUFFIX,  &&Acsec##SUFFIX, &&Actan##SUFFIX, \
    &&Sinh##SUFFIX, &&Cosh##SUFFIX,  &&Tanh##SUFFIX,  &&Ctanh##SUFFIX, &&Sech##SUFFIX,  &&Csech##SUFFIX, \
    &&Asinh##SUFFIX, &&Acosh##SUFFIX, &&Atanh##SUFFIX, &&Asech##SUFFIX, &&Acsech##SUFFIX, &&Actanh##SUFFIX
// clang-format on

inline uint32_t quarter(const char* at) {
    uint32_t value;
    std::memcpy(&value, at, 4);
    return value;
}

// Whether `size` bytes at p and q are equal: inline, without calls and, up to 32 bytes, without a
// loop, as the text run last is compared with the incoming one at every evaluation. Longer runs
// are read as two overlapping blocks, the first and the last of them.
inline bool sameBytes(const char* p, const char* q, std::size_t size) {
    if (size >= 16) {
        if (size > 32) {
            for (std::size_t k = 0; k + 16 < size; k += 16) {
                if (!sameSixteen(p + k, q + k)) return false;
            }
            return sameSixteen(p + size - 16, q + size - 16);
        }
        return sameSixteen(p, q) & sameSixteen(p + size - 16, q + size - 16);
    }
    if (size >= 8) return ((word(p) ^ word(q)) | (word(p + size - 8) ^ word(q + size - 8))) == 0;
    if (size >= 4) return ((quarter(p) ^ quarter(q)) | (quarter(p + size - 4) ^ quarter(q + size - 4))) == 0;
    for (std::size_t k = 0; k < size; ++k) {
        if (p[k] != q[k]) return false;
    }
    return true;
}

}  // namespace
}  // namespace formula

formula::Program::Program(std::string_view postfix) : compiled(compilePostfix(postfix)) {
    stack.assign(static_cast<std::size_t>(compiled.stackSlots) + 1, 0.0);
}

formula::Program& Formula::findProgram(const std::string& postfix) {
    // A slot never used holds the empty text with its program, which is right for it.
    const std::size_t size = postfix.size();
    std::size_t found = 0;
    while (found < CacheSize && !(cache_[found].postfix.size() == size &&
                                  formula::sameBytes(cache_[found].postfix.data(), postfix.data(), size)))
        ++found;
    if (found == CacheSize) {
        // Everything is made before the slot changes, so that a failure leaves it as it was.
        CachedProgram fresh{postfix, formula::Program(postfix)};
        found = nextSlot_;
        cache_[found] = std::move(fresh);
        nextSlot_ = (nextSlot_ + 1) % CacheSize;
    }
    CachedProgram& entry = cache_[found];
    last_.text = entry.postfix.data();
    last_.size = size;
    last_.program = &entry.program;
    return entry.program;
}

inline formula::Program& Formula::programOf(const std::string& postfix) {
    const std::size_t size = postfix.size();
    if (size != last_.size || !formula::sameBytes(last_.text, postfix.data(), size)) [[unlikely]]
        return findProgram(postfix);
    return *last_.program;
}

bool Formula::DoEvaluate(const std::string& sExpression, bool bolDegree, float& sngResult, float sngU,
                         float sngV, float sngX, float sngY, float sngZ, float sngA, float sngR, float sngB,
                         float sngT, int32_t lngN) {
    formula::Program& program = programOf(sExpression);
    variables_ = FormulaVariables{sngU, sngV, sngX, sngY, sngZ, sngA, sngR, sngB, sngT, lngN};
    return formula::run(program, variables_, bolDegree, sngResult);
}

bool CompiledFormula::compile(Formula& compiler, const std::string& infix) {
    std::string postfix;
    const bool compiled = compiler.InfixToPostfix(infix, postfix) == 0;
    formula::Program program(postfix);
    text_ = std::move(postfix);
    program_ = std::move(program);
    return compiled;
}

bool formula::run(Program& program, const FormulaVariables& variables, bool bolDegree, float& sngResult) {
    // Indexed by OpCode.
    // clang-format off
    static const void* const handlers[] = {
        ORV_FUNCTION_LABELS(),
        ORV_BINARY_LABELS(Stack,), ORV_BINARY_LABELS(Number,), ORV_BINARY_LABELS(Variable,),
        ORV_BINARY_LABELS(Variables,), ORV_BINARY_LABELS(VariableNumber,), ORV_BINARY_LABELS(NumberVariable,),
        ORV_BINARY_LABELS(SquaredVariable,), ORV_BINARY_LABELS(SquaredVariables,),
        &&Square, &&SquareVariable, &&LoadNumber, &&LoadVariable, &&LoadN, &&Negate,
        &&BadToken, &&StackUnderflow, &&Overflow, &&Finish, &&FinishSingle, &&FinishEmpty,
        ORV_BINARY_LABELS(Stack, AndFinish), ORV_BINARY_LABELS(Number, AndFinish),
        ORV_BINARY_LABELS(Variable, AndFinish), ORV_BINARY_LABELS(Variables, AndFinish),
        ORV_BINARY_LABELS(VariableNumber, AndFinish), ORV_BINARY_LABELS(NumberVariable, AndFinish),
        ORV_BINARY_LABELS(SquaredVariable, AndFinish), ORV_BINARY_LABELS(SquaredVariables, AndFinish),
        ORV_FUNCTION_LABELS(OfVariable), ORV_FUNCTION_LABELS(OfSingle), &&SquareOfSingle};
    // clang-format on
    static_assert(sizeof(handlers) / sizeof(handlers[0]) == OpCodeCount);

    const Instruction* in = program.compiled.code.data();
    if (in->handler == nullptr) [[unlikely]] {
        // The first run: every instruction gets the address of its handler.
        for (Instruction& instruction : program.compiled.code)
            instruction.handler = handlers[static_cast<uint8_t>(instruction.op)];
    }
    // The variable of index k (0..8, from U to T), read in place.
    const char* const variableBytes = reinterpret_cast<const char*>(&variables);
#define ORV_VARIABLE(K) (*reinterpret_cast<const float*>(variableBytes + sizeof(float) * (K)))

    double* top = program.stack.data();  // the next free stack slot
    double acc = 0.0;                    // the top of the stack
    float a = 0.0f, b = 0.0f;
    goto * in->handler;

    ORV_BINARY(Stack, , *--top, acc)
    ORV_BINARY(Number, , acc, in->operand)
    ORV_BINARY(Variable, , acc, ORV_VARIABLE(in->right))
    ORV_BINARY(Variables, ORV_PUSH, ORV_VARIABLE(in->left), ORV_VARIABLE(in->right))
    ORV_BINARY(VariableNumber, ORV_PUSH, ORV_VARIABLE(in->left), in->operand)
    ORV_BINARY(NumberVariable, ORV_PUSH, in->operand, ORV_VARIABLE(in->left))
    ORV_BINARY(SquaredVariable, , acc, squared(ORV_VARIABLE(in->right)))
    ORV_BINARY(SquaredVariables, ORV_PUSH, squared(ORV_VARIABLE(in->left)), squared(ORV_VARIABLE(in->right)))
Square:
    // What power(a, 2) gives, without its tests.
    a = operand(acc);
    if (!finite(a)) [[unlikely]]
        ORV_OVERFLOW;
    acc = squared(a);
    ORV_NEXT;
SquareOfSingle:
    acc = acc * acc;  // what squared() gives for the float the accumulator holds
    ORV_NEXT;
SquareVariable:
    ORV_PUSH
    a = ORV_VARIABLE(in->left);
    if (!finite(a)) [[unlikely]]
        ORV_OVERFLOW;
    acc = squared(a);
    ORV_NEXT;
LoadNumber:
    ORV_PUSH
    acc = in->number;
    ORV_NEXT;
LoadVariable:
    ORV_PUSH
    acc = ORV_VARIABLE(in->left);
    ORV_NEXT;
LoadN:
    ORV_PUSH
    acc = variables.N;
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
    raiseBadToken(program.compiled.badTokens[in->index]);
StackUnderflow:
    raiseStackUnderflow();
Overflow:
    ORV_OVERFLOW;
Finish:
    a = operand(acc);
    if (!finite(a)) [[unlikely]]
        ORV_OVERFLOW;
    sngResult = a;
    return true;
FinishSingle:
    sngResult = static_cast<float>(acc);
    return true;
FinishEmpty:
    return false;  // nothing on the stack
}

#undef ORV_APPLY
#undef ORV_ARITHMETIC
#undef ORV_CONTINUE
#undef ORV_CONTINUE_POWER
#undef ORV_OPERATORS
#undef ORV_RETURN
#undef ORV_RETURN_POWER
#undef ORV_DIVIDE
#undef ORV_BINARY
#undef ORV_BINARY_LABELS
#undef ORV_FUNCTION
#undef ORV_FUNCTION_LABELS
#undef ORV_NEXT
#undef ORV_OVERFLOW
#undef ORV_PUSH
#undef ORV_VARIABLE
