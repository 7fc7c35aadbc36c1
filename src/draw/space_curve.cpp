// Space curves (GraphType 1) and their animation (11): the sampled curve as smoothed line
// segments, then the tangent lines and normal planes at chosen parameter values. The overlays are
// computed from the formulas (x(u), y(u), z(u) in mathematical axes) and their symbolic
// derivatives, with t = 0, so they stay put while an animation's frames move the curve.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "draw/draw_support.h"
#include "draw/segment_batch.h"
#include "draw/space_drawing.h"
#include "expr/derivative.h"
#include "sampling/space_sampling.h"

using namespace draw_support;

namespace space_drawing {
namespace {

// Most overlay positions a graph holds (TangentX and NormalX keep positions 1..50).
constexpr int32_t kMostPositions = 50;
// Half the side of a normal plane, in graph units.
constexpr float kHalfPlane = 0.5f;

// The samples of the curve drawn in this call, read only within what sampling dimensioned.
class CurveSamples {
public:
    explicit CurveSamples(const GraphDrawCall& call) : g_(call.g), frame_(call.frame) {
        int32_t upper = -1;
        if (g_.GraphType == 11) {
            const PointGrid2& frames = g_.SpaceCurveFrames;
            if (frames.dimensioned() && frame_ >= 0 && frame_ <= frames.upperBound(1))
                upper = frames.upperBound(0);
        } else if (g_.SpaceCurvePoints.dimensioned()) {
            upper = g_.SpaceCurvePoints.upperBound(0);
        }
        segments_ = std::max(0, std::min(g_.StepU, upper));
    }
    int32_t segments() const { return segments_; }
    const GraphPoint& at(int32_t i) const {
        return g_.GraphType == 11 ? g_.SpaceCurveFrames.point(i, frame_) : g_.SpaceCurvePoints.point(i);
    }

private:
    const Graph& g_;
    int32_t frame_;
    int32_t segments_ = 0;
};

void drawCurve(const GraphDrawCall& call) {
    const CurveSamples curve(call);
    LineBatch lines;
    for (int32_t b = 0; b < curve.segments(); ++b) {
        const GraphPoint& p = curve.at(b);
        const GraphPoint& q = curve.at(b + 1);
        if (anyUndefined(p, q)) continue;
        lines.style(call.secondColor, 1.0f);
        lines.begin();
        sceneVertex(p);
        sceneVertex(q);
    }
}

// A point given in mathematical axes (X, Y, Z) goes to the scene as (Y, Z, X).
void overlayVertex(float x, float y, float z) {
    sceneVertex(y, z, x);
}

// The compiled formulas and derivatives of the curve, and their values at one parameter value.
struct Overlays {
    GraphDrawCall& call;
    CompiledFormula x, y, z, dx, dy, dz;
    // An explicit Cartesian curve z = f(x) lies at (x, 0, f(x)), or at (0, y, f(y)) when its
    // formula runs in y: the position is the value of that variable, dz the derivative by it.
    bool explicitCurve = false;
    bool runsInY = false;

    // The point (X, Y, Z) and the derivative (X', Y', Z') at u; false when any value is undefined.
    bool at(float u, float (&value)[6]) {
        if (explicitCurve) {
            const float px = runsInY ? 0.0f : u, py = runsInY ? u : 0.0f;
            value[0] = px;
            value[1] = py;
            value[3] = runsInY ? 0.0f : 1.0f;
            value[4] = runsInY ? 1.0f : 0.0f;
            value[2] = value[5] = 0.0f;
            FormulaVariables variables;
            variables.X = px;
            variables.Y = py;
            z.evaluate(variables, value[2]);
            dz.evaluate(variables, value[5]);
            return !undefined(value[2]) && !undefined(value[5]);
        }
        CompiledFormula* formulas[6] = {&x, &y, &z, &dx, &dy, &dz};
        FormulaVariables variables;
        variables.U = u;
        bool defined = true;
        for (int k = 0; k < 6; ++k) {
            value[k] = 0.0f;
            formulas[k]->evaluate(variables, value[k]);
            if (undefined(value[k])) defined = false;
        }
        return defined;
    }
};

int32_t positions(int32_t count) {
    return std::clamp(count, 0, kMostPositions);
}

void drawTangents(Overlays& o) {
    const Graph& g = o.call.g;
    for (int32_t k = 1; k <= positions(g.TangentNum); ++k) {
        float v[6];
        if (!o.at(g.TangentX.get(k), v)) continue;
        gl::Color3f(0.0f, 1.0f, 0.0f);
        gl::LineWidth(2.0f);
        gl::Begin(GL_LINES);
        overlayVertex(v[0] - v[3], v[1] - v[4], v[2] - v[5]);
        overlayVertex(v[0] + v[3], v[1] + v[4], v[2] + v[5]);
        gl::End();
    }
}

// The square of side 1 around the point in the X-Y directions, each corner lifted onto the plane
// through the point perpendicular to the tangent. Where Z' is 0 the plane stands vertical and
// has no height over the square: such a position (or one whose heights are not finite) is skipped.
void drawNormalPlanes(Overlays& o) {
    const Graph& g = o.call.g;
    static constexpr float kCorners[4][2] = {{-kHalfPlane, -kHalfPlane},
                                             {-kHalfPlane, kHalfPlane},
                                             {kHalfPlane, kHalfPlane},
                                             {kHalfPlane, -kHalfPlane}};
    for (int32_t k = 1; k <= positions(g.NormalNum); ++k) {
        float v[6];
        if (!o.at(g.NormalX.get(k), v)) continue;
        if (v[5] == 0.0f) continue;
        float height[4];
        bool finite = true;
        for (int c = 0; c < 4; ++c) {
            height[c] = v[2] - (v[3] * kCorners[c][0] + v[4] * kCorners[c][1]) / v[5];
            finite = finite && std::isfinite(height[c]);
        }
        if (!finite) continue;
        gl::Begin(GL_QUADS);
        gl::Color3f(0.0f, 0.0f, 1.0f);
        for (int c = 0; c < 4; ++c) overlayVertex(v[0] + kCorners[c][0], v[1] + kCorners[c][1], height[c]);
        gl::End();
    }
}

void drawBranch(GraphDrawCall& call) {
    Graph& g = call.g;
    drawCurve(call);

    const bool overlays = g.ShowTangent || g.ShowNormal;
    std::string dx, dy, dz;
    Overlays o{call, {}, {}, {}, {}, {}, {}};
    o.explicitCurve = g.FunForm == 2 && g.CoordType == 3;
    Formula& e = call.evaluator;
    if (overlays && o.explicitCurve) {
        // The sampling takes the variable that comes last in the compiled formula.
        std::string postfix;
        if (e.InfixToPostfix(call.exprZ, postfix) != 0) return;
        const auto tokens = space_math::variableTokens(postfix, g.CoordType);
        o.runsInY = !tokens.empty() && tokens.back() == space_math::Running::Second;
    }
    if (overlays) {
        if (!differentiation::differentiateText(call.exprX, dx)) return;
        if (!differentiation::differentiateText(call.exprY, dy)) return;
        if (!differentiation::differentiateText(call.exprZ, dz,
                                                o.explicitCurve ? (o.runsInY ? "y" : "x") : ""))
            return;
        if (!o.dx.compile(e, dx)) return;
        if (!o.dy.compile(e, dy)) return;
        if (!o.dz.compile(e, dz)) return;
    }
    // The formulas are compiled whether or not an overlay needs them, so a formula that no longer
    // compiles is reported at every drawing.
    if (!o.x.compile(e, call.exprX)) return;
    if (!o.y.compile(e, call.exprY)) return;
    if (!o.z.compile(e, call.exprZ)) return;
    if (!overlays) return;

    if (g.ShowTangent) drawTangents(o);
    if (g.ShowNormal) drawNormalPlanes(o);
}

}  // namespace

void drawSpaceCurve(GraphDrawCall& call) {
    // The line state is switched back (lighting on, smoothing and blending off) on every way out.
    const LineState lines;
    drawBranch(call);
}

}  // namespace space_drawing
