// Implicit surfaces f = 0: the iso-surface of the sampled value lattice. The polygoniser takes at
// most nodes 0..50 per axis; a still lattice sampled on more steps (it holds up to 0..100) is
// thinned to 51 evenly spread nodes on that axis so that the surface still reaches the lattice's
// far end. A frame of an implicit surface animation is copied out of the frame lattices into a
// 0..50 lattice kept between calls.
#include <algorithm>
#include <array>
#include <cmath>

#include "sampling/iso_surface.h"
#include "surface/surface_steps.h"

namespace surface {

namespace {

constexpr int32_t kNodes = isoSurface::kMaxNodeIndex;

// The 0..50 lattice the polygoniser reads when the graph's own cannot be passed as it is.
struct Lattice {
    FixedFloatGrid<3> x{{kNodes, kNodes, kNodes}};
    FixedFloatGrid<3> y{{kNodes, kNodes, kNodes}};
    FixedFloatGrid<3> z{{kNodes, kNodes, kNodes}};
    FixedFloatGrid<3> value{{kNodes, kNodes, kNodes}};
};

Lattice& lattice() {
    static Lattice shared;
    return shared;
}

// Node k of an axis thinned from `count` steps to 50: round(k * count / 50), halves to even.
struct AxisNodes {
    int32_t count = 0;  // steps drawn on this axis
    std::array<int32_t, kNodes + 1> node{};
};

AxisNodes thin(int32_t count) {
    AxisNodes axis;
    axis.count = std::min(count, kNodes);
    for (int32_t k = 0; k <= axis.count; ++k)
        axis.node[static_cast<std::size_t>(k)] =
            count > kNodes ? static_cast<int32_t>(std::nearbyint(static_cast<double>(k) * count / kNodes))
                           : k;
    return axis;
}

}  // namespace

void drawImplicitSurface(SurfaceStepState& s) {
    Graph& g = s.g;
    if (g.GraphType == 12) {
        const int32_t frame = s.call.frame;
        if (frame < 0 || frame > kImplicitFramesFrameUpper) return;  // frames above 10 have no lattice
        const int32_t nu = std::min(g.StepU, kImplicitFramesNodeUpper);
        const int32_t nv = std::min(g.StepV, kImplicitFramesNodeUpper);
        const int32_t nw = std::min(g.StepW, kImplicitFramesNodeUpper);
        if (nu < 0 || nv < 0 || nw < 0) return;
        Lattice& l = lattice();
        for (int32_t u = 0; u <= nu; ++u)
            for (int32_t v = 0; v <= nv; ++v)
                for (int32_t w = 0; w <= nw; ++w) {
                    l.x.at(u, v, w) = g.ImplicitFramesX.value(u, v, w, frame);
                    l.y.at(u, v, w) = g.ImplicitFramesY.value(u, v, w, frame);
                    l.z.at(u, v, w) = g.ImplicitFramesZ.value(u, v, w, frame);
                    l.value.at(u, v, w) = g.ImplicitFramesValue.value(u, v, w, frame);
                }
        isoSurface::DrawIsoSurface(nu, nv, nw, l.x, l.y, l.z, l.value, 0.0f, 0.0f, 0.0f, g.SecondColor);
        return;
    }

    const int32_t cu = std::min(g.StepU, kImplicitGridUpper);
    const int32_t cv = std::min(g.StepV, kImplicitGridUpper);
    const int32_t cw = std::min(g.StepW, kImplicitGridUpper);
    if (cu < 0 || cv < 0 || cw < 0) return;
    if (cu <= kNodes && cv <= kNodes && cw <= kNodes) {
        isoSurface::DrawIsoSurface(cu, cv, cw, g.ImplicitGridX, g.ImplicitGridY, g.ImplicitGridZ,
                                   g.ImplicitGridValue, 0.0f, 0.0f, 0.0f, g.SecondColor);
        return;
    }
    const AxisNodes au = thin(cu), av = thin(cv), aw = thin(cw);
    Lattice& l = lattice();
    for (int32_t u = 0; u <= au.count; ++u)
        for (int32_t v = 0; v <= av.count; ++v)
            for (int32_t w = 0; w <= aw.count; ++w) {
                const int32_t i = au.node[static_cast<std::size_t>(u)];
                const int32_t j = av.node[static_cast<std::size_t>(v)];
                const int32_t k = aw.node[static_cast<std::size_t>(w)];
                l.x.at(u, v, w) = g.ImplicitGridX.value(i, j, k);
                l.y.at(u, v, w) = g.ImplicitGridY.value(i, j, k);
                l.z.at(u, v, w) = g.ImplicitGridZ.value(i, j, k);
                l.value.at(u, v, w) = g.ImplicitGridValue.value(i, j, k);
            }
    isoSurface::DrawIsoSurface(au.count, av.count, aw.count, l.x, l.y, l.z, l.value, 0.0f, 0.0f, 0.0f,
                               g.SecondColor);
}

}  // namespace surface
