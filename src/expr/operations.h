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

/// Why a value could not be computed: a domain failure (the formula has no value there) or an
/// Overflow (a value beyond the range of a 32-bit float, or of a 64-bit float inside a function).
/// Every fault has a message, which only the calculator shows.
enum class Fault : uint8_t {
    None,
    DivideByZero,
    NegativeBase,
    LogDomain,
    SqrDomain,
    Illegal,
    Overflow
};

/// The message of a fault (empty for None).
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
[[gnu::always_inline]] inline double power(float a, float b, Fault& fault) {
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

/// The number pi in double precision.
inline constexpr double kPiDouble = 3.14159265358979323846;

/// Whether a function reads its argument in degrees in degree mode.
inline bool takesDegrees(Function f) {
    return f <= Function::Ctan;
}

/// Beyond this magnitude e^x overflows a 64-bit float, while tanh, ctanh, sech and csech have long
/// reached their limits (+-1 and 0).
inline constexpr double HyperbolicLimitArgument = 709.0;

namespace detail {

inline double sign(double x) {
    return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0);
}

// Cold: the compiler lays the failures out of the way of the values.
[[gnu::cold]] inline double fail(Fault& fault, Fault why) {
    fault = why;
    return 0.0;
}

// 1 / d for the divisor d of SEC, CSEC and CTAN; below 0.0000001 it counts as 0.
inline double reciprocal(double d, Fault& fault) {
    if (std::fabs(d) < 0.0000001) return fail(fault, Fault::DivideByZero);
    return 1.0 / d;
}

}  // namespace detail

/// Applies a function, in radians, to a 32-bit argument given as the 64-bit value it converts to
/// (`x` must hold a value of a 32-bit float exactly). Results are 64-bit; ABS, INT and RND give
/// 32-bit values. Always inlined: the evaluator calls it with a constant function, which leaves only
/// that function's code.
[[gnu::always_inline]] inline double applyFunctionToSingle(Function f, double x, Fault& fault) {
    switch (f) {
        case Function::Sin: return std::sin(x);
        case Function::Cos: return std::cos(x);
        case Function::Tan: return std::tan(x);
        case Function::Sec: return detail::reciprocal(std::cos(x), fault);
        case Function::Csec: return detail::reciprocal(std::sin(x), fault);
        case Function::Ctan: return detail::reciprocal(std::tan(x), fault);
        case Function::Log:
            if (x <= 0.0) return detail::fail(fault, Fault::LogDomain);
            return std::log(x);
        case Function::Exp: return checkedExp(x, fault);
        case Function::Sqr:
            if (x < 0.0) return detail::fail(fault, Fault::SqrDomain);
            return std::sqrt(x);
        case Function::Abs: return std::fabs(x);
        case Function::Int: return std::floor(x);
        case Function::Rnd: return platform::nextRandom();
        case Function::Atan: return std::atan(x);
        case Function::Asin: {
            if (x == 1.0) return kPiDouble / 2.0;
            if (x == -1.0) return -kPiDouble / 2.0;
            const double q = 1.0 - x * x;
            if (testAsSingle(q) < 0) return detail::fail(fault, Fault::Illegal);
            return std::atan(x / std::sqrt(q));
        }
        case Function::Acos: {
            if (x == 1.0) return 0.0;
            if (x == -1.0) return kPiDouble;
            const double q = 1.0 - x * x;
            if (testAsSingle(q) < 0) return detail::fail(fault, Fault::Illegal);
            return std::atan(-x / std::sqrt(q)) + 2.0 * std::atan(1.0);
        }
        case Function::Asec:
        case Function::Acsec: {
            // Defined for |x| > 1 only; the inverse of sec and csc through acos and asin of 1/x.
            const float q = testAsSingle(x * x - 1.0);
            if (std::fabs(q) < 0.0000001 || q < 0) return detail::fail(fault, Fault::Illegal);
            return f == Function::Asec ? std::acos(1.0 / x) : std::asin(1.0 / x);
        }
        case Function::Actan: return 2.0 * std::atan(1.0) - std::atan(x);
        case Function::Sinh: {
            const double ep = checkedExp(x, fault), em = checkedExp(-x, fault);
            return (ep - em) / 2.0;
        }
        case Function::Cosh: {
            const double ep = checkedExp(x, fault), em = checkedExp(-x, fault);
            return (ep + em) / 2.0;
        }
        // tanh, ctanh, sech and csech take their limits where e^x would overflow; below that, e^x
        // and e^-x cannot overflow.
        case Function::Tanh: {
            if (std::fabs(x) > HyperbolicLimitArgument) return detail::sign(x);
            const double ep = std::exp(x), em = std::exp(-x);
            return (ep - em) / (em + ep);
        }
        case Function::Ctanh: {
            if (std::fabs(x) > HyperbolicLimitArgument) return detail::sign(x);
            const double ep = std::exp(x), em = std::exp(-x);
            if (std::fabs(ep - em) < 0.0000001) return detail::fail(fault, Fault::DivideByZero);
            return (ep + em) / (ep - em);
        }
        case Function::Sech: {
            if (std::fabs(x) > HyperbolicLimitArgument) return 0.0;
            const double ep = std::exp(x), em = std::exp(-x);
            return 2.0 / (em + ep);
        }
        case Function::Csech: {
            if (std::fabs(x) > HyperbolicLimitArgument) return 0.0;
            const double ep = std::exp(x), em = std::exp(-x);
            if (std::fabs(ep - em) < 0.0000001) return detail::fail(fault, Fault::DivideByZero);
            return 2.0 / (ep - em);
        }
        // The inverse hyperbolic functions: a zero divisor of their formula is a division by zero,
        // any other argument outside their limits is illegal.
        case Function::Asinh: {
            const double s = x + std::sqrt(x * x + 1.0);
            if (s <= 0.00001) return detail::fail(fault, Fault::Illegal);
            return std::log(s);
        }
        case Function::Acosh: {
            const double q = x * x - 1.0;
            if (testAsSingle(q) < 0) return detail::fail(fault, Fault::Illegal);
            const double s = x + std::sqrt(q);
            if (s <= 0.00001) return detail::fail(fault, Fault::Illegal);
            return std::log(s);
        }
        case Function::Atanh: {
            if (x == 1.0) return detail::fail(fault, Fault::DivideByZero);
            const double q = (x + 1.0) / (1.0 - x);
            if (testAsSingle(q) <= 0.00001) return detail::fail(fault, Fault::Illegal);
            return std::log(q) / 2.0;
        }
        case Function::Asech: {
            if (x == 0.0) return detail::fail(fault, Fault::DivideByZero);
            const double r = 1.0 - x * x;
            if (testAsSingle(r) < 0) return detail::fail(fault, Fault::Illegal);
            const double q = (std::sqrt(r) + 1.0) / x;
            if (q <= 0.00001) return detail::fail(fault, Fault::Illegal);
            return std::log(q);
        }
        case Function::Acsech: {
            if (x == 0.0) return detail::fail(fault, Fault::DivideByZero);
            const double q = (detail::sign(x) * std::sqrt(x * x + 1.0) + 1.0) / x;
            if (q <= 0.00001) return detail::fail(fault, Fault::Illegal);
            return std::log(q);
        }
        case Function::Actanh: {
            if (x == 1.0) return detail::fail(fault, Fault::DivideByZero);
            const double q = (x + 1.0) / (x - 1.0);
            if (testAsSingle(q) <= 0.00001) return detail::fail(fault, Fault::Illegal);
            return std::log(q) / 2.0;
        }
    }
    return 0.0;
}

/// Applies one of the six trigonometric functions to an angle in degrees. The angle is first
/// reduced to the nearest multiple of 90 degrees and a rest of at most 45 degrees, in degrees and
/// exactly, and only the rest is converted to radians: multiples of 90 give exact values (sin 180
/// is 0, cos 90 is 0), and tan 90, sec 90, csec 180 and ctan 0 are divisions by zero.
[[gnu::noinline]] double applyFunctionInDegrees(Function f, float degrees, Fault& fault);

/// Applies a function to a 32-bit argument. `degree` selects degree mode for the six trigonometric
/// functions.
[[gnu::always_inline]] inline double applyFunction(Function f, float argument, bool degree, Fault& fault) {
    if (degree && takesDegrees(f)) [[unlikely]]
        return applyFunctionInDegrees(f, argument, fault);
    return applyFunctionToSingle(f, argument, fault);
}

}  // namespace formula
