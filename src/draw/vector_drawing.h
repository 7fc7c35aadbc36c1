#pragma once
// Drawing of vector graphs (GraphType 31: one arrow, with optional end spheres, component vectors
// with their box, and projections onto the axes) and vector-operation graphs (GraphType 32: two
// arrows from the origin and the result of one of five operations), with their result texts; and
// the colour legend bar of surface-like graphs.

#include "draw/graph_drawing.h"
#include "model/graph.h"

namespace vector_drawing {

/// Draws a vector or vector-operation graph into the list being recorded and replaces the result
/// box with its texts; other graph types draw nothing. Points are sent in scene units as the axes
/// place them (divided by SceneScale, less SceneOffset); heads and spheres keep their size in scene
/// units. Lines are unlit, heads and spheres lit as the scene is; every enable flag is put back as
/// found. A vector operation 1..5 also writes its box into VectorOperationBox().
void drawVectors(GraphDrawCall& call);

}  // namespace vector_drawing

namespace legend_drawing {

/// The colour legend of a surface, 3D table, surface animation, colour-map plot or contour plot
/// (GraphType 2, 6, 12, 13, 14) in the overlay (0..100 across and up): a bar at x 82..85, y 30..70
/// coloured by the graph's fill style (1-3 its two colours, 5 its colour map), black tick marks,
/// labels and outline drawn unlit on the right. The value range is the box's range of the axis the
/// fill style shades along, in mathematical axis order (1, left to right: minY..maxY; 2, front to
/// back: minX..maxX; 3 and 5, by height: minZ..maxZ). Smooth shading is selected and stays
/// selected; the lighting state is put back. Fill style 4, or one outside 1..5, draws nothing more.
void drawLegend(Graph& graph, float minX, float maxX, float minY, float maxY, float minZ, float maxZ,
                float minC, float maxC, float minV, float maxV);

}  // namespace legend_drawing
