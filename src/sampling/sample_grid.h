#pragma once
// Where the samples of a 2D curve lie along its running variable. The sampler, the break finder,
// the searches for roots, extrema, inflections and intersections and every overlay that needs the
// running value of a sample ask this one type, so that they all agree to the last bit.

#include <cstdint>

#include "model/graph.h"
#include "sampling/sample_math.h"

struct SampleGrid {
    float min = 0.0f;
    float max = 0.0f;
    int32_t steps = 0;

    /// The running value of sample k (0..steps): min + k (max - min) / steps computed in double
    /// and rounded once to a 32-bit float; the last sample is max exactly.
    float at(int64_t k) const { return steps > 0 && k == steps ? max : evenlySpaced(min, max, k, steps); }

    /// The grid of a 2D curve: MinV..MaxV in StepV steps.
    static SampleGrid ofCurve(const Graph& g) { return {g.MinV, g.MaxV, g.StepV}; }
    /// The grid of the mirrored curve f(-x): -MaxV..-MinV in StepV steps.
    static SampleGrid ofMirror(const Graph& g) { return {-g.MaxV, -g.MinV, g.StepV}; }
};
