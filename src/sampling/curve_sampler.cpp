// Sampling of the graphs that rest on one 2D curve: the curve itself, the strip, the curve
// intersection, step and stem plots, limits, and the surfaces of revolution and extrusion built
// from the sampled curve.

#include <cmath>

#include "sampling/sample_grid.h"
#include "sampling/sample_math.h"
#include "sampling/sampler.h"

namespace {

// Sweeps the sampled curve (row 0 of Vert3D) through kRevolutionSteps + 1 positions into grid
// (step j, sample i): place(p, x0, y0, j) sets the point of sample (x0, y0) at step j. A sample with
// an undefined coordinate gives undefined points at every step.
template <class Place>
void sweepCurve(const Graph& g, PointGrid2& grid, Place place) {
    for (int32_t i = 0; i <= g.StepV; ++i) {
        const GraphPoint& source = g.Vert3D.point(0, i);
        const float x0 = source.x;
        const float y0 = source.y;
        const bool undefined = isUndefined(x0) || isUndefined(y0);
        for (int32_t j = 0; j <= kRevolutionSteps; ++j) {
            GraphPoint& p = grid.point(j, i);
            if (undefined) {
                p.x = p.y = p.z = UndefinedValue;
            } else {
                place(p, x0, y0, j);
            }
        }
    }
}

}  // namespace

bool GraphSampler::sampleCurve2D() {
    const int32_t form = g_.FunForm;
    const int32_t coords = g_.CoordType;
    const bool explicitForm = form == 2 && (coords == 1 || coords == 2);
    const bool parametricForm = form == 3 && (coords == 1 || coords == 2);
    const bool secondCurve = g_.GraphType == 20 && form == 2 && coords == 1;

    const SampleGrid grid = SampleGrid::ofCurve(g_);
    for (int32_t i = 0; i <= g_.StepV; ++i) {
        const float w = grid.at(i);
        GraphPoint& p = g_.Vert3D.point(0, i);
        if (explicitForm && coords == 1) {
            // y = f(x): the abscissa is stored before the evaluation.
            p.z = 0;
            p.x = w;
            FormulaVariables vars;
            vars.X = w;
            if (!evaluate(postfixZ_, vars, p.y)) return false;
        } else if (explicitForm) {
            // r = f(a)
            FormulaVariables vars;
            vars.A = w;
            float r = 0;
            if (!evaluate(postfixZ_, vars, r)) return false;
            polarToPlane(w, r, p.x, p.y, /*angleFromFormula=*/false);
            p.z = 0;
        } else if (parametricForm && coords == 1) {
            // x = ExpressY(u), y = ExpressZ(u); ExpressX(u) rides along in z.
            FormulaVariables vars;
            vars.U = w;
            if (!evaluate(postfixX_, vars, p.z)) return false;
            if (!evaluate(postfixY_, vars, p.x)) return false;
            if (!evaluate(postfixZ_, vars, p.y)) return false;
        } else if (parametricForm) {
            // angle = ExpressY(u), radius = ExpressZ(u); ExpressX(u) in z.
            FormulaVariables vars;
            vars.U = w;
            float a = 0, r = 0;
            if (!evaluate(postfixY_, vars, a)) return false;
            if (!evaluate(postfixZ_, vars, r)) return false;
            polarToPlane(a, r, p.x, p.y);
            if (!evaluate(postfixX_, vars, p.z)) return false;
        }

        if (secondCurve) {
            GraphPoint& q = g_.SecondCurvePoints.point(0, i);
            q.x = w;
            FormulaVariables vars;
            vars.X = w;
            if (!evaluate(postfixExp2_, vars, q.y)) return false;
            q.z = 0;
        }
    }

    if (form == 2 || form == 3) {
        const ViewLimits& limits = settings_.ViewVolume;
        for (int32_t i = 0; i <= g_.StepV; ++i) {
            applyViewVolume(g_.Vert3D.point(0, i), AxisOrder::Plane, limits);
            if (g_.GraphType == 20)
                applyViewVolume(g_.SecondCurvePoints.point(0, i), AxisOrder::Plane, limits);
        }
    }

    if (g_.GraphType == 21 || g_.GraphType == 22) sampleRevolution();
    if (g_.GraphType == 45) sampleExtrusion();
    return true;
}

void GraphSampler::sampleRevolution() {
    const int32_t plane = g_.CoordPlane;
    if (plane < 0 || plane > 2) return;
    const bool aboutFirstAxis = g_.GraphType == 21;
    const float da = stepWidth(g_.RotStart, g_.RotEnd, kRevolutionSteps);

    sweepCurve(g_, g_.RevolutionGrid, [&](GraphPoint& p, float x0, float y0, int32_t j) {
        const double theta = runningValue(g_.RotStart, j, da);
        const double c = std::cos(theta);
        const double s = std::sin(theta);
        const auto times = [](float value, double factor) {
            return static_cast<float>(static_cast<double>(value) * factor);
        };
        // The curve's abscissa lies along the first axis of its plane and its value along the
        // second; 21 turns it about the first axis, 22 about the second (stored in 3D axes).
        if (aboutFirstAxis) {
            switch (plane) {
                case 0:
                    p.x = times(y0, c);
                    p.y = times(y0, s);
                    p.z = x0;
                    break;
                case 1:
                    p.x = times(y0, s);
                    p.y = times(y0, c);
                    p.z = x0;
                    break;
                default:
                    p.x = x0;
                    p.y = times(y0, c);
                    p.z = times(y0, s);
                    break;
            }
        } else {
            switch (plane) {
                case 0:
                    p.x = y0;
                    p.y = times(x0, c);
                    p.z = times(x0, s);
                    break;
                case 1:
                    p.x = times(x0, c);
                    p.y = y0;
                    p.z = times(x0, s);
                    break;
                default:
                    p.x = times(x0, s);
                    p.y = y0;
                    p.z = times(x0, c);
                    break;
            }
        }
    });
}

void GraphSampler::sampleExtrusion() {
    const int32_t plane = g_.CoordPlane;
    if (plane < 0 || plane > 2) return;
    const float dz = static_cast<float>(static_cast<double>(g_.ExtrudElong) / kRevolutionSteps);

    sweepCurve(g_, g_.ExtrusionGrid, [&](GraphPoint& p, float x0, float y0, int32_t j) {
        // The curve moves along the mathematical axis that its plane leaves out.
        const float s = runningValue(g_.ExtrudZ, j, dz);
        switch (plane) {
            case 0:
                p.x = y0;
                p.y = s;
                p.z = x0;
                break;
            case 1:
                p.x = s;
                p.y = y0;
                p.z = x0;
                break;
            default:
                p.x = x0;
                p.y = y0;
                p.z = s;
                break;
        }
    });
}
