#pragma once
// Fills a 2D curve's sample arrays the way the sampler lays them out, computed here from the
// formulas with the evaluator and the derivative chain, so the drawing tests stand on their own:
// the curve (Vert3D row 0), the second curve of an intersection graph, the mirror curve, and the
// first- and second-derivative curves.

#include <cmath>
#include <string>

#include "expr/derivative.h"
#include "expr/expression.h"
#include "expr/globals.h"
#include "expr/text_cleanup.h"
#include "model/graph.h"
#include "sampling/sample_grid.h"

namespace test_samples {

class CurveSampler {
public:
    explicit CurveSampler(Graph& g) : g_(g) {}

    void run() {
        const SampleGrid along = SampleGrid::ofCurve(g_), mirror = SampleGrid::ofMirror(g_);
        const std::string x = formula_text::InsertMultiplySigns(g_.ExpressX);
        const std::string y = formula_text::InsertMultiplySigns(g_.ExpressY);
        const std::string z = formula_text::InsertMultiplySigns(g_.ExpressZ);
        const std::string dx = derivative(x), dy = derivative(y), dz = derivative(z);
        const std::string ddx = derivative(dx), ddy = derivative(dy), ddz = derivative(dz);
        for (PointGrid2* grid : {&g_.Vert3D, &g_.FirstDerivativePoints, &g_.SecondDerivativePoints,
                                 &g_.MirrorCurvePoints, &g_.SecondCurvePoints}) {
            grid->dimension(0, g_.StepV);
            grid->fillWithNewPoints();
        }
        const std::string exp2 = formula_text::InsertMultiplySigns(g_.Exp2);
        for (int32_t i = 0; i <= g_.StepV; ++i) {
            const float w = along.at(i);
            place(g_.Vert3D.point(0, i), w, x, y, z, true);
            place(g_.FirstDerivativePoints.point(0, i), w, dx, dy, dz, true);
            place(g_.SecondDerivativePoints.point(0, i), w, ddx, ddy, ddz, false);
            const float t = mirror.at(i);
            GraphPoint& m = g_.MirrorCurvePoints.point(0, i);
            place(m, -t, x, y, z, true);  // f at -t, drawn at t
            if (g_.FunForm == 2 && g_.CoordType == 1) m.x = t;
            if (g_.GraphType == 20) {
                GraphPoint& q = g_.SecondCurvePoints.point(0, i);
                q.x = w;
                q.y = at(exp2, w, Variable::X);
            }
        }
    }

private:
    enum class Variable { X, A, U };

    static std::string derivative(const std::string& text) {
        if (text == "u" || text == "U") return text;  // the parameter is its own derivative here
        std::string d;
        differentiation::differentiateText(text, d);
        return d;
    }

    float at(const std::string& text, float w, Variable v) {
        std::string postfix;
        if (evaluator_.InfixToPostfix(text, postfix) != 0) return UndefinedValue;
        float r = 0;
        evaluator_.DoEvaluate(postfix, false, r, v == Variable::U ? w : 0, 0, v == Variable::X ? w : 0, 0, 0,
                              v == Variable::A ? w : 0, 0, 0, 0, 0);
        return r;
    }

    static void polar(float angle, float radius, GraphPoint& p) {
        if (radius == UndefinedValue || angle == UndefinedValue) {
            p.x = p.y = UndefinedValue;
            return;
        }
        p.x = static_cast<float>(radius * std::cos(static_cast<double>(angle)));
        p.y = static_cast<float>(radius * std::sin(static_cast<double>(angle)));
    }

    // The point at w of a curve (or its derivative curve) from the texts of its three components;
    // a parametric curve carries its x text's value in z when withZ is set.
    void place(GraphPoint& p, float w, const std::string& x, const std::string& y, const std::string& z,
               bool withZ) {
        p.z = 0;
        if (g_.FunForm == 2 && g_.CoordType == 1) {
            p.x = w;
            p.y = at(z, w, Variable::X);
        } else if (g_.FunForm == 2) {
            polar(w, at(z, w, Variable::A), p);
        } else if (g_.CoordType == 1) {
            p.x = at(y, w, Variable::U);
            p.y = at(z, w, Variable::U);
            p.z = withZ ? at(x, w, Variable::U) : 0;
        } else {
            polar(at(y, w, Variable::U), at(z, w, Variable::U), p);
        }
    }

    Graph& g_;
    Formula evaluator_;
};

/// Fills the sample arrays of a 2D explicit or parametric curve.
inline void sampleCurve(Graph& g) {
    CurveSampler(g).run();
}

}  // namespace test_samples
