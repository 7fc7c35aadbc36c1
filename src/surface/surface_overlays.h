#pragma once
// What DrawSurface draws over a surface after its mesh, in this order and each under its own switch:
//   - tangent planes (ShowTangent): a blue 1 x 1 square of the tangent plane at each listed point;
//   - normal lines (ShowNormal): a green segment along the normal (p, q, -1) at each listed point;
//   - colour-map projection (ShowColormap): the drawn grid laid flat 3 units below its lowest
//     height, coloured by height and lit with the surface's own vertex normals;
//   - contour lines (ShowContour): black level lines of the height in that plane;
//   - slope arrows (ShowVector): at each interior grid point an arrow in that plane along the
//     height's grid gradient, with a disc of radius 0.04 at its tip.

#include <cstdint>

#include "surface/surface_drawing.h"

namespace surface {

/// Most tangent or normal points a graph can list (TangentX(1..50)); larger counts use 50.
inline constexpr int32_t kMaxOverlayPoints = 50;

/// How the contour work grid takes the nodes along one index of `steps` steps: every `stride`-th
/// node, `nodes` of them, so that the tracer's node limit is never passed (stride 1 up to 498
/// steps; above, ceil(steps / 498)).
struct ContourSampling {
    int32_t stride = 1;
    int32_t nodes = 0;
};
ContourSampling contourSampling(int32_t steps);

/// The overlays step of DrawSurface (SurfaceSteps::overlays). Reads the grid and normals of the
/// mesh just drawn (for a surface animation, its drawn frame) and the compiled z, zx, zy.
void drawOverlays(SurfaceStepState& s);

}  // namespace surface
