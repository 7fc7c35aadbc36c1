#include "expr/integration.h"

#include <cmath>

#include "expr/expression.h"
#include "expr/globals.h"

namespace NIModule {

namespace {

constexpr int MaximumPasses = 15;

// The value of compiled postfix text at one point, as EvaluateAt gives it.
float valueAt(Cls6& evaluator, const std::string& postfix, float value, int32_t mode) {
    float result = 0.0f;
    bool evaluated = false;
    if (mode == 1) {
        evaluated = evaluator.DoEvaluate(postfix, false, result, 0, 0, value, 0, 0, 0, 0, 0, 0, 0);
    } else if (mode == 2) {
        evaluated = evaluator.DoEvaluate(postfix, false, result, 0, 0, 0, 0, 0, value, 0, 0, 0, 0);
    }
    return evaluated ? result : 0.0f;
}

// A point without a value is a gap in the curve: it adds nothing to the area.
float sample(float value) {
    return value == UndefinedValue ? 0.0f : value;
}

}  // namespace

float EvaluateAt(const std::string& expression, float value, int32_t mode) {
    Cls6 evaluator;
    std::string postfix;
    if (evaluator.InfixToPostfix(expression, postfix) != 0) return 0.0f;
    return valueAt(evaluator, postfix, value, mode);
}

float Integrate(float lower, float upper, float tolerance, const std::string& expression, int32_t mode) {
    const float fa = sample(EvaluateAt(expression, lower, mode));
    const float fb = sample(EvaluateAt(expression, upper, mode));

    // The midpoints all evaluate the same text: compile it once (a syntax error is shown once
    // more, as for the first midpoint, and every midpoint then counts 0).
    Cls6 evaluator;
    std::string postfix;
    const bool compiled = evaluator.InfixToPostfix(expression, postfix) == 0;

    int32_t n = 1;  // new midpoints in this pass
    float h = upper - lower;
    float trapezoid = (fb + fa) * h / 2.0f;
    float refined = trapezoid;
    for (int pass = 1; pass <= MaximumPasses; ++pass) {
        float sum = 0.0f;
        if (compiled) {
            for (int32_t i = 0; i < n; ++i) {
                const float x =
                    static_cast<float>((i + 0.5) * static_cast<double>(h) + static_cast<double>(lower));
                sum += sample(valueAt(evaluator, postfix, x, mode));
            }
        }
        refined = (h * sum + trapezoid) / 2.0f;
        const float error = std::fabs(trapezoid - refined);
        n *= 2;
        h /= 2.0f;
        trapezoid = refined;
        if (!(error >= tolerance)) break;
    }
    return refined;
}

}  // namespace NIModule
