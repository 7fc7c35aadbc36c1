#pragma once
// The steps of DrawSurface that live in their own files: the cell emission, the colour-map plot
// and the iso-surface of implicit surfaces. Used by surface_drawing.cpp only.

#include "surface/surface_drawing.h"

namespace surface {

/// Restores on every way out of DrawSurface what the drawing switched: texturing and blending it
/// turned on go off, the enable flags the colour-map plot saved before it turned lighting off are
/// put back as found, and the polygon mode and the shading model go back to GL_FILL and GL_SMOOTH.
class SurfaceStateGuard {
public:
    SurfaceStateGuard() = default;
    SurfaceStateGuard(const SurfaceStateGuard&) = delete;
    SurfaceStateGuard& operator=(const SurfaceStateGuard&) = delete;
    ~SurfaceStateGuard();

    bool textureOn = false;
    bool blendOn = false;
    bool enableFlagsSaved = false;
};

/// Step 8: one GL_QUADS per cell of s.grid with its normals, texture coordinates and colours.
/// Replaces a zero range of s by 1e-6 first.
void emitMesh(SurfaceStepState& s);

/// Step 7: the colour-map plot, flat at the lowest height, lighting off while it draws.
void drawColormapPlot(SurfaceStepState& s, SurfaceStateGuard& guard);

/// Step 3 for implicit surfaces: the iso-surface of the still lattice (GraphType 2) or of the
/// call's frame (GraphType 12) at level 0, in SecondColor.
void drawImplicitSurface(SurfaceStepState& s);

}  // namespace surface
