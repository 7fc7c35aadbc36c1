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

}  // namespace formula
