#pragma once
// The arithmetic of formula evaluation, shared by every way of running postfix text so that all of
// them give bit-identical results. Operands are 32-bit floats; functions and powers are computed in
// 64-bit; a value that leaves the range of a 32-bit float is an overflow.

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "platform/random.h"

namespace formula {

/// Why a value could not be computed. Reported faults have a message; Silent ones give
/// UndefinedValue without a message; Overflow is an arithmetic error, never shown.
enum class Fault : uint8_t {
    None,
    DivideByZero,
    NegativeBase,
    LogDomain,
    SqrDomain,
    Illegal,
    Silent,
    Overflow
};

/// The message of a reported fault (empty for None, Silent and Overflow).
std::string_view faultMessage(Fault fault);

/// The 30 functions of the formula language, in the order of the names below.
enum class Function : uint8_t {
    Sin,
    Cos,
    Tan,
    Sec,
    Csec,
    Ctan,
    Log,
    Exp,
    Sqr,
    Abs,
    Int,
    Rnd,
    Atan,
    Asin,
    Acos,
    Asec,
    Acsec,
    Actan,
    Sinh,
    Cosh,
    Tanh,
    Ctanh,
    Sech,
    Csech,
    Asinh,
    Acosh,
    Atanh,
    Asech,
    Acsech,
    Actanh
};
inline constexpr int FunctionCount = 30;
/// Postfix token of each function (capitals), indexed by Function.
inline constexpr std::string_view FunctionNames[FunctionCount] = {
    "SIN",  "COS",   "TAN",  "SEC",   "CSEC",  "CTAN",  "LOG",   "EXP",   "SQR",    "ABS",
    "INT",  "RND",   "ATAN", "ASIN",  "ACOS",  "ASEC",  "ACSEC", "ACTAN", "SINH",   "COSH",
    "TANH", "CTANH", "SECH", "CSECH", "ASINH", "ACOSH", "ATANH", "ASECH", "ACSECH", "ACTANH"};

/// The function whose token is `name` (exact, capitals), or -1.
int findFunction(std::string_view name);

/// Doubles from this magnitude on round to infinity as 32-bit floats.
inline constexpr double SingleOverflowLimit = 0x1.ffffffp+127;

/// Converts a stack value to a 32-bit float; false (overflow) when it lies beyond the float range
/// or is not a number.
inline bool toSingle(double value, float& out) {
    if (!(std::fabs(value) < SingleOverflowLimit)) return false;
    out = static_cast<float>(value);
    return true;
}

/// A tested quantity as a 32-bit float, saturating instead of overflowing (only its comparison
/// with a small bound matters).
inline float testAsSingle(double value) {
    if (value >= SingleOverflowLimit) return std::numeric_limits<float>::infinity();
    if (value <= -SingleOverflowLimit) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

inline float add(float a, float b, Fault& fault) {
    const float r = a + b;
    if (std::isinf(r)) fault = Fault::Overflow;
    return r;
}
inline float subtract(float a, float b, Fault& fault) {
    const float r = a - b;
    if (std::isinf(r)) fault = Fault::Overflow;
    return r;
}
inline float multiply(float a, float b, Fault& fault) {
    const float r = a * b;
    if (std::isinf(r)) fault = Fault::Overflow;
    return r;
}
/// a / b; a divisor below 0.000001 in magnitude is a division by zero.
inline float divide(float a, float b, Fault& fault) {
    if (std::fabs(b) < 0.000001f) {
        fault = Fault::DivideByZero;
        return 0.0f;
    }
    const float r = a / b;
    if (std::isinf(r)) fault = Fault::Overflow;
    return r;
}

/// a to the power b in 64-bit. An exponent below 0.000001 in magnitude gives 1; a negative base
/// needs a whole exponent; 0 to a negative power is a division by zero. Exponents 2, 3 and 4 are
/// multiplied out (x*x is exact in 64-bit, so it equals the library's pow).
inline double power(float a, float b, Fault& fault) {
    if (std::fabs(static_cast<double>(b)) < 0.000001) return 1.0;
    if (!(a >= 0.0f || b == std::floor(b))) {
        fault = Fault::NegativeBase;
        return 0.0;
    }
    if (a == 0.0f && b < 0.0f) {
        fault = Fault::DivideByZero;
        return 0.0;
    }
    const double x = a;
    double r;
    if (b == 2.0f) {
        r = x * x;
    } else if (b == 3.0f) {
        r = x * x * x;
    } else if (b == 4.0f) {
        const double square = x * x;
        r = square * square;
    } else {
        r = std::pow(x, static_cast<double>(b));
    }
    if (std::isinf(r)) fault = Fault::Overflow;
    return r;
}

/// e^x in 64-bit; beyond the double range it is an overflow.
inline double checkedExp(double x, Fault& fault) {
    const double r = std::exp(x);
    if (std::isinf(r)) fault = Fault::Overflow;
    return r;
}

/// The argument of a trigonometric function in degree mode, converted to radians with 3.1416.
inline float degreesToRadians(float x) {
    return static_cast<float>(static_cast<double>(x) * 3.1416 / 180.0);
}

/// Whether a function reads its argument in degrees in degree mode.
inline bool takesDegrees(Function f) {
    return f <= Function::Ctan;
}

/// Applies a function to a 32-bit argument. `degree` selects degree mode for the six trigonometric
/// functions. Results are 64-bit; ABS, INT and RND give 32-bit values.
double applyFunction(Function f, float x, bool degree, Fault& fault);

}  // namespace formula
