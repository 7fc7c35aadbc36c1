#include "draw/curve_formulas.h"

#include <cmath>

#include "draw/draw_support.h"
#include "expr/derivative.h"
#include "platform/messages.h"

using namespace draw_support;

namespace curve_2d {

std::optional<std::string> quietDerivative(const std::string& text) {
    // The boxes a refused derivative would show go to a recorder that is dropped.
    const platform::ScopedMessageRecorder quiet;
    std::string derivative;
    if (!differentiation::differentiateText(text, derivative)) return std::nullopt;
    return derivative;
}

CurveFormulas::CurveFormulas(const Graph& g, const std::string& y, const std::string& z) : g_(g), zText_(z) {
    evaluator_.ShowSyntaxErrors = false;
    compiled_ = z_.compile(evaluator_, z);
    if (g.FunForm == 3) compiled_ = compiled_ && y_.compile(evaluator_, y);
}

curve_analysis::PlanePoint CurveFormulas::at(float t) {
    curve_analysis::PlanePoint p;
    if (g_.FunForm == 3) {
        const float first = value(y_, t, Variable::U);
        const float second = value(z_, t, Variable::U);
        if (g_.CoordType == 2) return polar(first, second);
        p.x = first;
        p.y = second;
        return p;
    }
    if (g_.CoordType == 2) return polar(t, value(z_, t, Variable::A));
    p.x = t;
    p.y = value(z_, t, Variable::X);
    return p;
}

bool CurveFormulas::hasOrdinateSlope() {
    if (!slopeMade_) {
        slopeMade_ = false;
        if (compiled_ && g_.CoordType == 1 && (g_.FunForm == 2 || g_.FunForm == 3)) {
            const std::optional<std::string> d = quietDerivative(zText_);
            slopeMade_ = d && slope_.compile(evaluator_, *d);
        }
    }
    return *slopeMade_;
}

float CurveFormulas::ordinateSlope(float t) {
    if (!hasOrdinateSlope()) return UndefinedValue;
    return value(slope_, t, running());
}

float CurveFormulas::value(CompiledFormula& formula, float t, Variable v) {
    FormulaVariables variables;
    (v == Variable::U ? variables.U : v == Variable::X ? variables.X : variables.A) = t;
    float r = UndefinedValue;
    if (!formula.evaluate(variables, r)) return UndefinedValue;
    return std::isfinite(r) ? r : UndefinedValue;
}

curve_analysis::PlanePoint CurveFormulas::polar(float angle, float radius) {
    if (undefined(angle) || undefined(radius)) return {UndefinedValue, UndefinedValue};
    return {static_cast<float>(radius * std::cos(static_cast<double>(angle))),
            static_cast<float>(radius * std::sin(static_cast<double>(angle)))};
}

}  // namespace curve_2d
