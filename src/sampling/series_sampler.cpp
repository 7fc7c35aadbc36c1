// Sampling of a series graph: S(x) = a0 + sum over n = SeriesN1..SeriesN2 of the term a(n, x).

#include "sampling/sample_math.h"
#include "sampling/sampler.h"

bool GraphSampler::sampleSeries() {
    const int64_t first = g_.SeriesN1;
    const int64_t last = g_.SeriesN2;  // the frame has limited the number of terms

    for (int32_t i = 0; i <= g_.StepV; ++i) {
        const float x = runningValue(g_.MinV, i, dv_);
        GraphPoint& p = g_.Vert3D.point(0, i);
        p.z = 0;
        p.x = x;

        float sum = 0;
        bool undefined = false;
        FormulaVariables vars;
        vars.X = x;
        // A 64-bit counter: a last index of 2147483647 must not wrap around.
        for (int64_t n = first; n <= last; ++n) {
            vars.N = static_cast<int32_t>(n);
            float term = 0;
            if (!evaluate(postfixZ_, vars, term)) return false;
            if (isUndefined(term)) {
                // A term without value leaves the sum without value at this abscissa.
                undefined = true;
                break;
            }
            sum = sum + term;
        }
        p.y = undefined ? UndefinedValue : sum + g_.SeriesA0;
    }

    const ViewLimits& limits = settings_.ViewVolume;
    for (int32_t i = 0; i <= g_.StepV; ++i) applyViewVolume(g_.Vert3D.point(0, i), AxisOrder::Plane, limits);
    return true;
}
