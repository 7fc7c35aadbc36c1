#pragma once
// Grids and graphs for the surface drawing tests: a point grid filled from a function of (i, j),
// a surface graph holding such a grid, and readers of what the recorder saw.

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "model/graph.h"
#include "platform/gl_recorder.h"

namespace surface_testing {

using PointFunction = std::function<std::array<float, 3>(int32_t i, int32_t j)>;

/// Dimensions the grid to (0..nu, 0..nv) and puts a new point f(i, j) at each position.
inline void fillGrid(PointGrid2& grid, int32_t nu, int32_t nv, const PointFunction& f) {
    grid.dimension(nu, nv);
    for (int32_t i = 0; i <= nu; ++i)
        for (int32_t j = 0; j <= nv; ++j) {
            const auto c = f(i, j);
            grid.at(i, j) = std::make_shared<GraphPoint>();
            grid.at(i, j)->x = c[0];
            grid.at(i, j)->y = c[1];
            grid.at(i, j)->z = c[2];
        }
}

/// An explicit surface (GraphType 2) of nu x nv cells holding the points f(i, j): shown filled,
/// smoothest, in one colour.
inline std::shared_ptr<Graph> surfaceGraph(int32_t nu, int32_t nv, const PointFunction& f) {
    auto g = std::make_shared<Graph>();
    g->GraphType = 2;
    g->CoordType = 3;
    g->FunForm = 2;
    g->StepU = nu;
    g->StepV = nv;
    g->Show = 3;
    g->Smoothness = 3;
    g->FillStyle = 4;
    fillGrid(g->Vert3D, nu, nv, f);
    return g;
}

/// Every quad the recorder saw, in order, as a primitive of its four corners: a GL_QUADS primitive of
/// 4k vertices (one glBegin/glEnd or one array draw) holds k quads.
inline std::vector<gl::RecordedPrimitive> quadsOf(const gl::GlRecorder& recorder) {
    std::vector<gl::RecordedPrimitive> out;
    for (const gl::RecordedPrimitive& p : recorder.primitivesOf(GL_QUADS))
        for (std::size_t k = 0; k + 4 <= p.vertices.size(); k += 4)
            out.push_back({GL_QUADS,
                           {p.vertices.begin() + static_cast<std::ptrdiff_t>(k),
                            p.vertices.begin() + static_cast<std::ptrdiff_t>(k + 4)}});
    return out;
}

/// The flat grid P(i, j) = (j, 0, i).
inline std::array<float, 3> flatGrid(int32_t i, int32_t j) {
    return {static_cast<float>(j), 0.0f, static_cast<float>(i)};
}

}  // namespace surface_testing
