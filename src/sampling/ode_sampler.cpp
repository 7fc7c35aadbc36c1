// The differential equation dy/dx = f(x, y) (GraphType 36): the slope field on the u-v grid and
// the Euler curves through the initial points.

#include <algorithm>
#include <cmath>

#include "sampling/sample_math.h"
#include "sampling/sampler.h"

namespace {

// Euler steps on each side of the initial point; the initial point is curve point 20.
constexpr int32_t kHalfSteps = 20;

}  // namespace

void GraphSampler::sampleDifferentialEquation() {
    // The evaluations of this step do not stop sampling: one that yields nothing leaves the slope
    // that the previous one gave (0 before the first), so the same variable carries through.
    float slope = 0;
    if (g_.ODEShowSlopeField) sampleSlopeField(slope);
    if (g_.ODEShowIsoclines) sampleSolutionCurves(slope);
}

void GraphSampler::sampleSlopeField(float& slope) {
    const int32_t u = g_.StepU;
    const int32_t v = g_.StepV;
    FloatGrid2 slopes;
    slopes.dimension(u, v);

    // A slope without value (or beyond the float range) has no direction: its node draws no segment.
    const auto usable = [](float s) { return !isUndefined(s) && std::isfinite(s); };

    double steepest = 0;  // the largest |slope| of the field
    for (int32_t i = 0; i <= u; ++i) {
        for (int32_t j = 0; j <= v; ++j) {
            GraphPoint& node = g_.Vert3D.point(i, j);
            node.x = runningValue(g_.MinU, i, du_);
            node.y = runningValue(g_.MinV, j, dv_);
            FormulaVariables vars;
            vars.X = node.x;
            vars.Y = node.y;
            evaluate(postfixZ_, vars, slope);
            slopes.at(i, j) = slope;
            if (usable(slope)) steepest = std::max(steepest, std::fabs(static_cast<double>(slope)));
        }
    }

    // Every segment runs from its node along (1, s) in data units, scaled by one factor c chosen so
    // that the steepest segment spans exactly one grid step (its length in grid units is 1); with
    // every slope 0 that makes each segment one step du long.
    const double du = du_;
    const double dv = dv_;
    const double alongX = 1.0 / (du * du);  // infinite when du is 0: no room, c becomes 0
    const double alongY = steepest == 0 ? 0.0 : (steepest * steepest) / (dv * dv);
    const double c = 1.0 / std::sqrt(alongX + alongY);

    for (int32_t i = 0; i <= u; ++i) {
        for (int32_t j = 0; j <= v; ++j) {
            const GraphPoint& node = g_.Vert3D.point(i, j);
            const float s = slopes.at(i, j);
            if (!usable(s) || !(c > 0)) {
                g_.SlopeEndX.at(i, j) = node.x;
                g_.SlopeEndY.at(i, j) = node.y;
                continue;
            }
            g_.SlopeEndX.at(i, j) = static_cast<float>(node.x + c);
            g_.SlopeEndY.at(i, j) = static_cast<float>(node.y + c * s);
        }
    }
}

void GraphSampler::sampleSolutionCurves(float& slope) {
    const int32_t count = g_.ODEInitNum;  // the frame keeps it within the initial-point arrays
    const float bound = 2 * std::max(std::fabs(g_.MinV), std::fabs(g_.MaxV));

    for (int32_t m = 0; m < count; ++m) {
        GraphPoint& start = g_.ODECurvePoints.point(kHalfSteps, m);
        start.x = g_.ODEInitX.at(m);
        start.y = g_.ODEInitY.at(m);
        start.z = 0;
    }

    for (int32_t m = 0; m < count; ++m) {
        const float x0 = g_.ODECurvePoints.point(kHalfSteps, m).x;
        const float y0 = g_.ODECurvePoints.point(kHalfSteps, m).y;
        const float backStep = static_cast<float>((x0 - g_.MinU) / kHalfSteps);
        const float forwardStep = static_cast<float>((g_.MaxU - x0) / kHalfSteps);

        // One half of the curve by explicit Euler steps from the initial point. Once a slope has no
        // value, the curve has no value on the rest of that half: there is no y to go on from.
        const auto half = [&](int32_t direction, float step) {
            float x = x0;
            float y = y0;
            bool lost = false;
            for (int32_t k = 1; k <= kHalfSteps; ++k) {
                GraphPoint& p = g_.ODECurvePoints.point(kHalfSteps + direction * k, m);
                if (!lost) {
                    FormulaVariables vars;
                    vars.X = x;
                    vars.Y = y;
                    evaluate(postfixZ_, vars, slope);
                    if (isUndefined(slope)) {
                        lost = true;
                    } else {
                        y = static_cast<float>(direction > 0 ? y + step * slope : y - step * slope);
                    }
                }
                x = static_cast<float>(direction > 0 ? x0 + step * static_cast<float>(k)
                                                     : x0 - step * static_cast<float>(k));
                p.x = x;
                p.y = lost ? UndefinedValue : y;
                p.z = 0;
            }
        };
        half(-1, backStep);
        half(+1, forwardStep);

        // Points beyond twice the y range are hidden; the Euler steps above went on from the values
        // they computed, so a curve that leaves and comes back shows again inside.
        for (int32_t s = 0; s <= kODECurveUpper; ++s) {
            GraphPoint& p = g_.ODECurvePoints.point(s, m);
            if (p.y > bound || p.y < -bound) p.y = UndefinedValue;
        }
    }
}
