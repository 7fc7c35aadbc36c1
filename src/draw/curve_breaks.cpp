// Where a sampled 2D curve breaks off (a pole, a jump): the segments across such a place are not
// drawn, and no root, extremum, inflection or intersection is looked for in them.
#include <cmath>
#include <vector>

#include "draw/curve_analysis.h"
#include "draw/draw_support.h"
#include "draw/graph_drawing.h"
#include "expr/text_cleanup.h"

using namespace draw_support;

namespace curve_2d {
namespace {

// The curve's formulas, compiled quietly: a text that does not compile has shown its box when it
// was sampled, and then has no breaks.
class CurveFormulas {
public:
    CurveFormulas(const Graph& g, const std::string& y, const std::string& z) : g_(g) {
        evaluator_.ShowSyntaxErrors = false;
        compiled_ = z_.compile(evaluator_, z);
        if (g.FunForm == 3) compiled_ = compiled_ && y_.compile(evaluator_, y);
    }

    bool compiled() const { return compiled_; }

    curve_analysis::PlanePoint at(float t) {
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

private:
    enum class Variable { U, X, A };

    static float value(CompiledFormula& formula, float t, Variable v) {
        FormulaVariables variables;
        (v == Variable::U ? variables.U : v == Variable::X ? variables.X : variables.A) = t;
        float r = UndefinedValue;
        if (!formula.evaluate(variables, r)) return UndefinedValue;
        return std::isfinite(r) ? r : UndefinedValue;
    }

    static curve_analysis::PlanePoint polar(float angle, float radius) {
        if (undefined(angle) || undefined(radius)) return {UndefinedValue, UndefinedValue};
        return {static_cast<float>(radius * std::cos(static_cast<double>(angle))),
                static_cast<float>(radius * std::sin(static_cast<double>(angle)))};
    }

    const Graph& g_;
    Formula evaluator_;
    CompiledFormula y_, z_;
    bool compiled_ = false;
};

std::vector<bool> breaksOf(const Graph& g, const PointGrid2& grid, const std::string& y,
                           const std::string& z) {
    const int32_t segments = rowSegments(grid, g.StepV);
    if (segments <= 0) return {};
    CurveFormulas formulas(g, y, z);
    if (!formulas.compiled()) return {};
    std::vector<GraphPoint> samples;
    for (int32_t i = 0; i <= segments; ++i) samples.push_back(grid.point(0, i));
    const float step =
        static_cast<float>(static_cast<double>(g.MaxV - g.MinV) / static_cast<double>(g.StepV));
    return curve_analysis::findBreaks(samples, g.MinV, step, [&](float t) { return formulas.at(t); });
}

}  // namespace

void findCurveBreaks(GraphDrawCall& call) {
    const Graph& g = call.g;
    call.curveBreaks.clear();
    call.secondCurveBreaks.clear();
    // A curve animation's frames and a series' partial sums are not one formula of the running
    // variable: they are drawn as sampled.
    if (g.GraphType != 0 && g.GraphType != 20 && g.GraphType != 23) return;
    if (g.FunForm != 2 && g.FunForm != 3) return;
    call.curveBreaks = breaksOf(g, g.Vert3D, call.exprY, call.exprZ);
    if (g.GraphType == 20 && g.FunForm == 2 && g.CoordType == 1)
        call.secondCurveBreaks =
            breaksOf(g, g.SecondCurvePoints, "", formula_text::InsertMultiplySigns(g.Exp2));
}

}  // namespace curve_2d
