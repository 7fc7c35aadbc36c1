#pragma once
// The two space families of the graph drawing: space curves with their tangent lines and normal
// planes (space_curve.cpp), and the lit ribbons of 2.5D curves, tables and strip animations
// (strip.cpp). graph_drawing::install() plugs them into FamilyDrawers.

#include "draw/graph_drawing.h"

namespace space_drawing {

/// GraphType 1 and 11: the sampled curve as smoothed segments in SecondColor (frame call.frame of
/// an animation), then, when ShowTangent or ShowNormal is set, green tangent lines and blue normal
/// planes at the positions TangentX(1..TangentNum) and NormalX(1..NormalNum) (at most 50 each),
/// computed from the formulas at t = 0. A formula that cannot be differentiated or compiled ends
/// the drawing after its message. Leaves lighting on and line smoothing and blending off.
void drawSpaceCurve(GraphDrawCall& call);

/// GraphType 3, 5 and 10: the two-row strip grid (Vert3D, the table VertTab3D shared into Vert3D,
/// or StripFrames at call.frame) as lit quads, in the display mode Show, shaded by Smoothness and
/// coloured by FillStyle. Puts the polygon mode back to GL_FILL and the shade model to GL_SMOOTH
/// on every way out, so later graphs and the axes are drawn filled.
void drawStrip(GraphDrawCall& call);

}  // namespace space_drawing
