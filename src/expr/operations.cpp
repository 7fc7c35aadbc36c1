#include "expr/operations.h"

namespace formula {

std::string_view faultMessage(Fault fault) {
    switch (fault) {
        case Fault::DivideByZero: return "除数为0。";
        case Fault::NegativeBase: return "A^B, 如果A为负，B必须为整数。";
        case Fault::LogDomain: return "LOG函数的参数必须大于0。";
        case Fault::SqrDomain: return "SQR函数的参数必须大于0。";
        case Fault::Illegal: return "表达式非法。";
        default: return {};
    }
}

int findFunction(std::string_view name) {
    for (int k = 0; k < FunctionCount; ++k) {
        if (FunctionNames[k] == name) return k;
    }
    return -1;
}

namespace {

double sign(double x) {
    return x > 0 ? 1.0 : (x < 0 ? -1.0 : 0.0);
}

double fail(Fault& fault, Fault why) {
    fault = why;
    return 0.0;
}

}  // namespace

double applyFunction(Function f, float argument, bool degree, Fault& fault) {
    const float xs = (degree && takesDegrees(f)) ? degreesToRadians(argument) : argument;
    const double x = xs;
    switch (f) {
        case Function::Sin: return std::sin(x);
        case Function::Cos: return std::cos(x);
        case Function::Tan: return std::tan(x);
        case Function::Sec: {
            const double c = std::cos(x);
            if (std::fabs(c) < 0.0000001) return fail(fault, Fault::DivideByZero);
            return 1.0 / c;
        }
        case Function::Csec: {
            const double s = std::sin(x);
            if (std::fabs(s) < 0.0000001) return fail(fault, Fault::DivideByZero);
            return 1.0 / s;
        }
        case Function::Ctan: {
            const double t = std::tan(x);
            if (std::fabs(t) < 0.0000001) return fail(fault, Fault::DivideByZero);
            return 1.0 / t;
        }
        case Function::Log:
            if (x <= 0.00001) return fail(fault, Fault::LogDomain);
            return std::log(x);
        case Function::Exp: return checkedExp(x, fault);
        case Function::Sqr:
            if (x < 0.0000001) return fail(fault, Fault::SqrDomain);
            return std::sqrt(x);
        case Function::Abs: return std::fabs(xs);
        case Function::Int: return std::floor(xs);
        case Function::Rnd: return platform::nextRandom();
        case Function::Atan: return std::atan(x);
        case Function::Asin: {
            if (xs == 1.0f) return 1.5708;
            if (xs == -1.0f) return -1.5708;
            const double q = 1.0 - x * x;
            if (testAsSingle(q) < 0) return fail(fault, Fault::Illegal);
            return std::atan(x / std::sqrt(q));
        }
        case Function::Acos: {
            if (xs == 1.0f) return 0.0;
            if (xs == -1.0f) return 3.1416;
            const double q = 1.0 - x * x;
            if (testAsSingle(q) < 0) return fail(fault, Fault::Illegal);
            return std::atan(-x / std::sqrt(q)) + 2.0 * std::atan(1.0);
        }
        case Function::Asec:
        case Function::Acsec: {
            // Defined for |x| > 1 only; the inverse of sec and csc through acos and asin of 1/x.
            const float q = testAsSingle(x * x - 1.0);
            if (std::fabs(q) < 0.0000001 || q < 0) return fail(fault, Fault::Illegal);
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
        case Function::Tanh: {
            const double ep = checkedExp(x, fault), em = checkedExp(-x, fault);
            return (ep - em) / (em + ep);
        }
        case Function::Ctanh: {
            const double ep = checkedExp(x, fault), em = checkedExp(-x, fault);
            if (fault != Fault::None) return 0.0;
            if (std::fabs(ep - em) < 0.0000001) return fail(fault, Fault::Silent);
            return (ep + em) / (ep - em);
        }
        case Function::Sech: {
            const double ep = checkedExp(x, fault), em = checkedExp(-x, fault);
            return 2.0 / (em + ep);
        }
        case Function::Csech: {
            const double ep = checkedExp(x, fault), em = checkedExp(-x, fault);
            if (fault != Fault::None) return 0.0;
            if (std::fabs(ep - em) < 0.0000001) return fail(fault, Fault::Silent);
            return 2.0 / (ep - em);
        }
        case Function::Asinh: {
            const double s = x + std::sqrt(x * x + 1.0);
            if (s <= 0.00001) return fail(fault, Fault::Silent);
            return std::log(s);
        }
        case Function::Acosh: {
            const double q = x * x - 1.0;
            if (testAsSingle(q) < 0) return fail(fault, Fault::Silent);
            const double s = x + std::sqrt(q);
            if (s <= 0.00001) return fail(fault, Fault::Silent);
            return std::log(s);
        }
        case Function::Atanh: {
            if (xs == 1.0f) return fail(fault, Fault::Silent);
            const double q = (x + 1.0) / (1.0 - x);
            if (testAsSingle(q) <= 0.00001) return fail(fault, Fault::Silent);
            return std::log(q) / 2.0;
        }
        case Function::Asech: {
            if (xs == 0.0f) return fail(fault, Fault::Silent);
            const double r = 1.0 - x * x;
            if (testAsSingle(r) < 0) return fail(fault, Fault::Silent);
            const double q = (std::sqrt(r) + 1.0) / x;
            if (q <= 0.00001) return fail(fault, Fault::Silent);
            return std::log(q);
        }
        case Function::Acsech: {
            if (xs == 0.0f) return fail(fault, Fault::Silent);
            const double q = (sign(x) * std::sqrt(x * x + 1.0) + 1.0) / x;
            if (q <= 0.00001) return fail(fault, Fault::Silent);
            return std::log(q);
        }
        case Function::Actanh: {
            if (xs == 1.0f) return fail(fault, Fault::Silent);
            const double q = (x + 1.0) / (x - 1.0);
            if (testAsSingle(q) <= 0.00001) return fail(fault, Fault::Silent);
            return std::log(q) / 2.0;
        }
    }
    return 0.0;
}

}  // namespace formula
