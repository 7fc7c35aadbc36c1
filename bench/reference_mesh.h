#pragma once
// The reference mesh of the picture benchmarks: z = sin x cos y over [-10, 10]^2 with its normals,
// as 200 x 200 quads in one GL_QUADS primitive, lit with material preset 4. Replaying it is the
// yardstick that surface drawing is measured against.

#include <cmath>
#include <memory>

#include "model/graph.h"
#include "platform/gl_api.h"
#include "scene/light.h"

namespace bench_mesh {

inline constexpr int kCells = 200;

/// The program's surface graph of the same function, over the same square, in `steps` x `steps`
/// cells, filled with its colour map (fill style 5) and smooth-shaded; not yet sampled.
inline std::shared_ptr<Graph> surfaceGraph(int32_t steps) {
    auto g = std::make_shared<Graph>();
    g->ID = 1;
    g->GraphType = 2;
    g->CoordType = 3;
    g->FunForm = 2;
    g->ExpressX = "x";
    g->ExpressY = "y";
    g->ExpressZ = "sin(x)*cos(y)";
    g->MinU = g->MinV = -10;
    g->MaxU = g->MaxV = 10;
    g->StepU = g->StepV = steps;
    g->Show = 3;
    g->Smoothness = 3;
    g->FillStyle = 5;
    g->Material = 4;
    return g;
}

inline void drawReferenceMesh() {
    const float step = 20.0f / kCells;
    Material material;
    material.SetMaterial(4);
    gl::Begin(GL_QUADS);
    for (int i = 0; i < kCells; ++i) {
        for (int j = 0; j < kCells; ++j) {
            const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (const auto& c : corners) {
                const float x = -10 + (i + c[0]) * step;
                const float y = -10 + (j + c[1]) * step;
                const float z = std::sin(x) * std::cos(y);
                gl::Normal3f(-std::cos(x) * std::cos(y), std::sin(x) * std::sin(y), 1);
                gl::Vertex3f(x, y, z);
            }
        }
    }
    gl::End();
}

}  // namespace bench_mesh
