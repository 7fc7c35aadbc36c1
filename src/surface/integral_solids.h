#pragma once
// The solids of the integral graphs, drawn before their surface: the columns of a double integral
// (GraphType 46) between the plane z = 0 and the integrand, and the columns of a triple-integral
// region (GraphType 47) between its lower and upper bound surfaces. One six-faced GL_QUADS column
// per grid cell whose corners all have values; nothing while IntShowBar is clear.

#include <array>

#include "surface/surface_drawing.h"

namespace surface {

/// A corner normal of a column: (+-1, +-1, +-1) over its length, as 32-bit floats.
struct CornerNormal {
    float x = 0, y = 0, z = 0;
};

/// The eight corner normals of a column, filled anew by each call: rows 0..3 point up and belong to
/// the corners (i, j), (i, j+1), (i+1, j+1), (i+1, j) of the cell's upper level; rows 4..7 point
/// down and belong to the same corners of the lower level.
std::array<CornerNormal, 8> columnCornerNormals();

/// The solids step of DrawSurface for GraphType 46 and 47 (other types draw nothing).
void drawIntegralSolids(SurfaceStepState& s);

}  // namespace surface
