#pragma once
// Graph::DrawSurface: the drawing of every surface-like graph (GraphType 2 surface, 6 3D table,
// 12 surface animation, 13 colour-map plot, 21 and 22 surfaces of revolution, 45 extruded surface,
// 46 double integral, 47 triple integral) into the display list being compiled.
//
// One call runs these steps in order:
//   1. prologue: cell sizes of the graph's box; with ShowTangent or ShowNormal the partial
//      derivatives zx, zy of the z formula, compiled with z (a failure ends the call);
//   2. integral solids (46, 47)                          -> SurfaceSteps::solids; without IntShowSur
//                                                            the call ends here;
//   3. the grid to draw (3D tables, revolution and extrusion grids, partial-derivative surfaces
//      are shared into Vert3D; implicit surfaces draw their iso-surface and end);
//   4. polygon mode from Show; texture (ShowTex)          -> SurfaceSteps::texture; blending
//      (ShowTrans);
//   5. cell and vertex normals (surface_normals.h);
//   6. shading model from Smoothness;
//   7. the colour-map plot (13), which ends the call;
//   8. the cells, one GL_QUADS each, coloured by FillStyle;
//   9. texture and blending off;
//  10. overlays                                          -> SurfaceSteps::overlays.
//
// Every way out (a return of any step, an exception) leaves OpenGL as the call found it in the
// switches it touches: texturing and blending it turned on are off, lighting the colour-map plot
// turned off is on, and the polygon mode and shading model are GL_FILL and GL_SMOOTH, so a mesh
// drawn as outlines never turns the axes or the next graph into outlines.

#include <GL/gl.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "draw/graph_drawing.h"
#include "model/color.h"
#include "surface/surface_grid.h"
#include "surface/surface_normals.h"

namespace surface {

/// What the steps of one DrawSurface call share. Built by the prologue and handed to the
/// pluggable steps; valid only during the call.
struct SurfaceStepState {
    explicit SurfaceStepState(GraphDrawCall& drawCall) : call(drawCall), g(drawCall.g) {}
    SurfaceStepState(const SurfaceStepState&) = delete;
    SurfaceStepState& operator=(const SurfaceStepState&) = delete;

    GraphDrawCall& call;  ///< evaluator, frame, formula texts of the Draw call
    Graph& g;             ///< the graph being drawn

    /// The grid the mesh is drawn from (after step 3): Anim3D at the call's frame for GraphType 12,
    /// Vert3D otherwise. Empty (no cells) before step 3 and for implicit surfaces.
    const SurfaceGrid* grid = nullptr;
    /// Cell and vertex normals of `grid` (after step 5); null before.
    const SurfaceNormals* normals = nullptr;

    /// The graph's box extents BoxMax - BoxMin. The mesh replaces a range of exactly 0 by 1e-6
    /// before its cells (it then keeps that value for the rest of the call).
    float rangeX = 0.0f, rangeY = 0.0f, rangeZ = 0.0f;
    /// FirstColor (high end) and SecondColor (low end) as fractions.
    ColorFractions c1, c2;

    /// Postfix texts of z (ExpressZ) and of its partial derivatives by x and y. Compiled only when
    /// ShowTangent or ShowNormal is set; empty otherwise.
    std::string postfixZ, postfixZx, postfixZy;

    /// The texture bound for the mesh, when the texture step found one.
    std::optional<GLuint> texture;
};

/// The steps that other parts of the surface drawing plug in (the FamilyDrawers pattern). Each
/// is optional; an empty step draws nothing and finds no texture.
struct SurfaceSteps {
    /// Step 2, GraphType 46 and 47 only: the integral solids, before the grid is chosen
    /// (`grid` and `normals` are still null).
    std::function<void(SurfaceStepState&)> solids;
    /// Step 4, only while ShowTex is set: the texture of the graph (its TexName), loaded or taken
    /// from a cache, or nothing when it cannot be loaded. The frame binds it to GL_TEXTURE_2D and
    /// enables texturing for the mesh; without one the mesh is untextured and its vertex colours
    /// still follow TexMode.
    std::function<std::optional<GLuint>(SurfaceStepState&)> texture;
    /// Step 10, after the mesh (not for colour-map plots or implicit surfaces): tangent planes,
    /// normal lines, projections, contour lines, slope arrows. Runs under the polygon mode and
    /// shading model of the mesh; `grid` and `normals` describe the mesh just drawn.
    std::function<void(SurfaceStepState&)> overlays;
};

/// The installed steps (all empty until installed).
SurfaceSteps& surfaceSteps();

/// Draws one surface-like graph: the whole of DrawSurface for the prepared Draw call (the frame of
/// Draw has pushed the matrix, taken the box, set the material).
void DrawSurface(GraphDrawCall& call);

}  // namespace surface
