// DrawSurface: the frame of the surface drawing, its prologue, the display switches and the
// order of the steps.
#include "surface/surface_drawing.h"

#include <GL/gl.h>

#include <algorithm>

#include "expr/derivative.h"
#include "platform/gl_api.h"
#include "surface/surface_steps.h"

namespace surface {

namespace {

// Storage kept between calls, so that a call allocates nothing large once one has run before.
struct Workspace {
    SurfaceGrid grid;
    SurfaceNormals normals;
};

Workspace& workspace() {
    static Workspace shared;
    return shared;
}

// Step 1.5: the partial derivatives of z by x and y and the three compiled texts. False when a
// derivative or a compile failed (the user has seen the failing step's message).
bool compileDerivatives(SurfaceStepState& s) {
    std::string zx, zy;
    if (!differentiation::differentiateText(s.call.exprZ, zx, "x")) return false;
    if (!differentiation::differentiateText(s.call.exprZ, zy, "y")) return false;
    Formula& compiler = s.call.evaluator;
    if (compiler.InfixToPostfix(zx, s.postfixZx) != 0) return false;
    if (compiler.InfixToPostfix(zy, s.postfixZy) != 0) return false;
    return compiler.InfixToPostfix(s.call.exprZ, s.postfixZ) == 0;
}

void setPolygonMode(const Graph& g) {
    switch (g.Show) {
        case 1: gl::PolygonMode(GL_FRONT_AND_BACK, GL_POINT); break;
        case 2: gl::PolygonMode(GL_FRONT_AND_BACK, GL_LINE); break;
        case 3: gl::PolygonMode(GL_FRONT_AND_BACK, GL_FILL); break;
        default: break;
    }
}

void setShadeModel(const Graph& g) {
    if (g.Smoothness == 1)
        gl::ShadeModel(GL_FLAT);
    else if (g.Smoothness == 2 || g.Smoothness == 3)
        gl::ShadeModel(GL_SMOOTH);
}

float cellSize(float range, int32_t steps) {
    return steps >= 1 ? range / static_cast<float>(steps) : 0.0f;
}

}  // namespace

SurfaceStateGuard::~SurfaceStateGuard() {
    if (textureOn) gl::Disable(GL_TEXTURE_2D);
    if (blendOn) gl::Disable(GL_BLEND);
    if (enableFlagsSaved) gl::PopAttrib();
    gl::PolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    gl::ShadeModel(GL_SMOOTH);
}

SurfaceSteps& surfaceSteps() {
    static SurfaceSteps steps;
    return steps;
}

void DrawSurface(GraphDrawCall& call) {
    Graph& g = call.g;
    Workspace& work = workspace();
    work.grid.clear();
    work.normals.compute(work.grid, {});
    SurfaceStateGuard guard;
    SurfaceStepState s(call);
    const SurfaceSteps& steps = surfaceSteps();

    // 1. Prologue.
    s.c2 = call.secondColor;
    s.c1 = call.firstColor;
    s.rangeX = g.BoxMaxX - g.BoxMinX;
    s.rangeY = g.BoxMaxY - g.BoxMinY;
    s.rangeZ = g.BoxMaxZ - g.BoxMinZ;
    NormalSettings normalSettings;
    normalSettings.tolerance = {seamTolerance(cellSize(s.rangeX, g.StepU)),
                                seamTolerance(cellSize(s.rangeY, g.StepV)),
                                seamTolerance(cellSize(s.rangeZ, std::max(g.StepU, g.StepV)))};
    normalSettings.flatten = g.GraphType == 13;
    normalSettings.flatY = g.BoxMinY;
    if ((g.ShowTangent || g.ShowNormal) && !compileDerivatives(s)) return;

    // 2. Integral solids; the surface follows only with IntShowSur.
    if (g.GraphType == 46 || g.GraphType == 47) {
        if (steps.solids) steps.solids(s);
        if (!g.IntShowSur) return;
    }

    // 3. The grid. An implicit surface is its iso-surface alone: its Vert3D holds no samples.
    s.grid = &work.grid;
    s.normals = &work.normals;
    if ((g.GraphType == 2 || g.GraphType == 12) && g.FunForm == 1) {
        setPolygonMode(g);
        setShadeModel(g);
        drawImplicitSurface(s);
        return;
    }
    chooseGrid(g);

    // 4. Display switches.
    setPolygonMode(g);
    if (g.ShowTex && steps.texture) {
        s.texture = steps.texture(s);
        if (s.texture) {
            gl::BindTexture(GL_TEXTURE_2D, *s.texture);
            gl::Enable(GL_TEXTURE_2D);
            guard.textureOn = true;
        }
    }
    if (g.ShowTrans) {
        gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        gl::Enable(GL_BLEND);
        guard.blendOn = true;
    }

    // 5. Normals of the drawn grid (of the drawn frame only, for an animation).
    viewDrawnGrid(g, call.frame, work.grid);
    if (g.StepU >= 1 && g.StepV >= 1) work.normals.compute(work.grid, normalSettings);

    // 6. Shading model.
    setShadeModel(g);

    // 7. Colour-map plot.
    if (g.GraphType == 13) {
        drawColormapPlot(s, guard);
        return;
    }

    // 8. Cells.
    emitMesh(s);

    // 9. Texture and blending off.
    if (g.ShowTex) {
        gl::Disable(GL_TEXTURE_2D);
        guard.textureOn = false;
    }
    if (g.ShowTrans) {
        gl::Disable(GL_BLEND);
        guard.blendOn = false;
    }

    // 10. Overlays.
    if (steps.overlays) steps.overlays(s);
}

}  // namespace surface
