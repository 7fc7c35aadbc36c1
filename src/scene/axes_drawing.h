#pragma once
// Drawing of the coordinate system SceneAxes (a Axes) into the display list being compiled:
// the 2D background and grids behind the graphs, the axes of every document kind.
// Boxes are in scene axis order and data units (x across, y up, z toward the viewer).

#include <cstdint>

class Axes;

namespace axes_drawing {

/// 2D background: a two-colour rectangle in one of the 19 styles, the optional grey shadow and a
/// thin black frame, 3.1 scene units outside the box at the left and bottom and 3.8 at the right
/// and top. Draws nothing unless ShowBackground is set. The box values are copies.
void drawBackground(const Axes& axes, float minX, float maxX, float minY, float maxY, float minZ, float maxZ);

/// 2D primary grid at the ticks of the 2D axes and secondary grid halfway between them, each only
/// when switched on; always leaves lighting disabled. The box values are copies.
void draw2DGrid(Axes& axes, float minX, float maxX, float minY, float maxY, float minZ, float maxZ);

/// The axes of the current document kind: 2D (1, 4), 2.5D (2, 5), 3D (3, 6) or special graphs
/// (7); any other kind draws nothing. The box is taken by reference because the axes adjust it
/// as the program always has: the 2D axes set minY to 0 when minY equals maxY, the 2.5D axes set
/// the z bounds to 0 and 3, and the 3D line style widens the bounds to include 0.
void drawAxes(Axes& axes, int32_t graphType, float& minX, float& maxX, float& minY, float& maxY, float& minZ,
              float& maxZ);

/// Installs the functions above as the drawing of every Axes.
void install();

// The branches of drawAxes, one per document kind.
void draw2DAxes(Axes& axes, float minX, float maxX, float& minY, float& maxY);
void drawSpecialAxes(const Axes& axes, float minX, float maxX, float minY, float minZ, float maxZ);
void draw3DAxes(const Axes& axes, bool stripDocument, float& minX, float& maxX, float& minY, float& maxY,
                float& minZ, float& maxZ);

}  // namespace axes_drawing
