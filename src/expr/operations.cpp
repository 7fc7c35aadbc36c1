/*
 * Holds the parts of formula arithmetic that are not inlined: fault texts, the lookup of function
 * tokens, and trigonometry in degrees. The degree routine shares the divisor limit and the fault
 * codes of the radian code and hands it every other function.
 */
#include "expr/operations.h"

namespace formula {

std::string_view faultMessage(Fault fault) {
    switch (fault) {
        case Fault::DivideByZero: return "除数为0。";
        case Fault::NegativeBase: return "A^B, 如果A为负，B必须为整数。";
        case Fault::LogDomain: return "LOG函数的参数必须大于0。";
        case Fault::SqrDomain: return "SQR函数的参数不能小于0。";
        case Fault::Illegal: return "表达式非法。";
        case Fault::Overflow: return "结果超出范围。";
        default: return {};
    }
}

// The index found converts directly to Function, because the names stand in the enum's order.
int findFunction(std::string_view name) {
    for (int k = 0; k < FunctionCount; ++k) {
        if (FunctionNames[k] == name) return k;
    }
    return -1;
}

// Writes `fault` only on failure, so the caller clears it beforehand. For 210 degrees, `quarters`
// is 2 and the rest 30, and case 2 turns sin 30 into -0.5.
double applyFunctionInDegrees(Function f, float degrees, Fault& fault) {
    // fmod is exact, and so is the rest: both terms are multiples of the float's last digit.
    const double turn = std::fmod(static_cast<double>(degrees), 360.0);
    // Lies between -4 and 4; the switch folds it to 0 to 3, so -90 degrees (-1) takes case 3.
    const double quarters = std::nearbyint(turn / 90.0);
    const double radians = (turn - 90.0 * quarters) * kPiDouble / 180.0;
    const double s = std::sin(radians), c = std::cos(radians);
    double sine = s, cosine = c;
    switch ((static_cast<int>(quarters) % 4 + 4) % 4) {
        case 1: sine = c, cosine = -s; break;
        case 2: sine = -s, cosine = -c; break;
        case 3: sine = -c, cosine = s; break;
        default: break;
    }
    switch (f) {
        case Function::Sin: return sine;
        case Function::Cos: return cosine;
        case Function::Tan:
            // sin / cos, with SEC's test of the divisor.
            if (std::fabs(cosine) < 0.0000001) return detail::fail(fault, Fault::DivideByZero);
            return sine / cosine;
        case Function::Sec: return detail::reciprocal(cosine, fault);
        case Function::Csec: return detail::reciprocal(sine, fault);
        case Function::Ctan: {
            const double tangent = sine / cosine;  // infinite at 90: ctan 90 is 0
            if (std::fabs(tangent) < 0.0000001) return detail::fail(fault, Fault::DivideByZero);
            return cosine / sine;
        }
        default: return applyFunctionToSingle(f, degrees, fault);
    }
}

}  // namespace formula
