#pragma once
// Helpers shared by the model tests: standing in for sampling by filling grids with known points, and
// checking the numbered errors the model raises.

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

#include "model/errors.h"
#include "model/graph.h"

namespace model_test {

/// Runs the action and expects the ModelError with the given code.
inline void expectModelError(const std::function<void()>& action, int32_t code) {
    try {
        action();
        ADD_FAILURE() << "no error raised";
    } catch (const ModelError& error) {
        EXPECT_EQ(error.code(), code) << error.what();
    }
}

inline void expectSubscriptError(const std::function<void()>& action) {
    expectModelError(action, model_error::kSubscriptOutOfRange);
}

/// Sets a point's coordinates.
inline void place(GraphPoint& p, float x, float y, float z) {
    p.x = x;
    p.y = y;
    p.z = z;
}

struct XYZ {
    float x, y, z;
};

/// Dimensions a 2D grid (0..upperU, 0..upperV) with fresh points, as sampling does.
template <class Grid>
void dimensionWithPoints(Grid& grid, int32_t upperU, int32_t upperV) {
    grid.dimension(upperU, upperV);
    grid.fillWithNewPoints();
}

/// A sampled 2D curve: Vert3D (0..1, 0..n-1) with row 0 holding the given samples.
inline void sampleCurve(Graph& g, std::initializer_list<XYZ> samples) {
    g.StepU = 1;
    g.StepV = static_cast<int32_t>(samples.size()) - 1;
    dimensionWithPoints(g.Vert3D, 1, g.StepV);
    int32_t i = 0;
    for (const XYZ& s : samples) place(g.Vert3D.point(0, i++), s.x, s.y, s.z);
}

}  // namespace model_test
