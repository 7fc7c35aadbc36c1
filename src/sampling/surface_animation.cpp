// Surface animations (GraphType 12): every frame of an explicit or parametric surface into Anim3D,
// and for the implicit form (Cartesian only) the value grids of every frame, from which drawing
// polygonises the frame it shows.

#include <algorithm>
#include <array>

#include "sampling/space_math.h"
#include "sampling/space_sampling.h"

namespace {

using namespace space_math;

// Node (u, v) of frame time t of an explicit or parametric surface; false when an evaluation failed.
bool animatedPoint(const SpaceSamplingInput& in, float u, float v, float t, GraphPoint& p) {
    const Graph& g = in.graph;
    const int32_t coords = g.CoordType;
    if (coords < 3 || coords > 5) return true;
    Vars vars;
    vars.T = t;
    if (g.FunForm == 3) {
        vars.U = u;
        vars.V = v;
        return parametricSpacePoint(in, vars, p);
    }
    // Explicit: only ExpressZ, with u and v bound to the form's two variables.
    if (coords == 3) {
        p.z = u;
        p.x = v;
        vars.X = u;
        vars.Y = v;
        return evaluate(in.postfixZ, vars, p.y);
    }
    if (coords == 4) {
        storeCylindricalBase(p, u, v, false, false);
        vars.A = u;
        vars.R = v;
        return evaluate(in.postfixZ, vars, p.y);
    }
    vars.A = u;
    vars.B = v;
    float rho = 0;
    if (!evaluate(in.postfixZ, vars, rho)) return false;
    storeSpherical(p, u, v, rho, false, false);
    return true;
}

}  // namespace

bool sampleSurfaceAnimation(const SpaceSamplingInput& in) {
    Graph& g = in.graph;
    const int32_t form = g.FunForm;
    const int32_t frames = in.settings.AnimationFrameCount;
    float du = in.du, dv = in.dv;
    const bool implicitForm = form == 1 && g.CoordType == 3;
    int32_t implicitFrames = frames;

    if (implicitForm) {
        // The frame value grids hold 51 nodes per axis and 11 frames: larger counts are lowered (the
        // frames beyond the eleventh keep no surface), and Anim3D follows the new counts.
        std::vector<std::string> notes;
        if (limitImplicitCounts(g, kImplicitFramesNodeUpper, notes)) {
            g.Anim3D.dimension(g.StepU, g.StepV, frames);
            g.Anim3D.fillWithNewPoints();
            du = stepWidth(g.MinU, g.MaxU, g.StepU);
            dv = stepWidth(g.MinV, g.MaxV, g.StepV);
        }
        if (frames > kImplicitFramesFrameUpper) {
            implicitFrames = kImplicitFramesFrameUpper;
            notes.push_back("动画步数 " + std::to_string(frames) + " 超出隐函数动画的范围，只计算前 " +
                            std::to_string(kImplicitFramesFrameUpper + 1) + " 帧。");
        }
        reportNotes(notes);
        const std::array<int32_t, 4> nodes{g.StepU, g.StepV, g.StepW, implicitFrames};
        for (FixedFloatGrid<4>* grid :
             {&g.ImplicitFramesX, &g.ImplicitFramesY, &g.ImplicitFramesZ, &g.ImplicitFramesValue})
            grid->useNodes(nodes);
    }

    for (int32_t i = 0; i <= g.StepU; ++i) {
        const float u = runningValue(g.MinU, i, du);
        for (int32_t j = 0; j <= g.StepV; ++j) {
            const float v = runningValue(g.MinV, j, dv);
            for (int32_t k = 0; k <= frames; ++k) {
                const float t = frameParameter(g, k, frames);
                GraphPoint& p = g.Anim3D.point(i, j, k);
                if (form == 2 || form == 3) {
                    if (!animatedPoint(in, u, v, t, p)) return false;
                } else if (implicitForm && k <= implicitFrames) {
                    const float dw = stepWidth(g.MinW, g.MaxW, g.StepW);
                    for (int32_t l = 0; l <= g.StepW; ++l) {
                        const float w = runningValue(g.MinW, l, dw);
                        Vars vars;
                        vars.X = u;
                        vars.Y = v;
                        vars.Z = w;
                        vars.T = t;
                        float value = 0;
                        if (!evaluate(in.postfixX, vars, value)) continue;
                        g.ImplicitFramesX.at(i, j, l, k) = v;
                        g.ImplicitFramesY.at(i, j, l, k) = w;
                        g.ImplicitFramesZ.at(i, j, l, k) = u;
                        g.ImplicitFramesValue.at(i, j, l, k) = value;
                    }
                }
                applyViewVolume(p, AxisOrder::Space, in.settings.ViewVolume);
            }
        }
    }
    return true;
}
