// Regions of double integrals (GraphType 46: the surface z = f over a plane region between two
// bound curves) and triple integrals (47: the solid between two bounding surfaces over such a
// region). Nodes outside the region are undefined in all three coordinates, so drawing shows only
// the region.
//
// Node i (0..StepU) carries the first variable (x or the angle a) over MinV..MaxV and node j
// (0..StepV) the second (y, r or b) over MinU..MaxU, each spaced by its own node count. A node on a
// bound belongs to the region, in both orientations of the double integral and in the triple one,
// so the solid is closed at its bounds (a polar region from r = 0 keeps its pole). A bound without
// a value at a node leaves the node outside the region. The bound texts are compiled once, when
// they are first needed: at the first outer node for the bound curves, at the first inside node
// for the bounding surfaces of a triple integral.

#include <cmath>

#include "sampling/space_math.h"
#include "sampling/space_sampling.h"

namespace {

using namespace space_math;

// A bound text compiled on first use.
class BoundText {
public:
    explicit BoundText(const std::string& text) : text_(text) {}
    // Evaluates the bound; false when it does not compile (after the syntax-error box) or when the
    // evaluation fails.
    bool evaluate(Formula& compiler, const Vars& vars, float& value) {
        if (!compiled_) {
            if (!postfix_.compile(compiler, text_)) return false;
            compiled_ = true;
        }
        return space_math::evaluate(postfix_, vars, value);
    }

private:
    const std::string& text_;
    CompiledFormula postfix_;
    bool compiled_ = false;
};

void markOutside(GraphPoint& p) {
    p.x = UndefinedValue;
    p.y = UndefinedValue;
    p.z = UndefinedValue;
}

bool sampleDoubleIntegral(const SpaceSamplingInput& in, float dp, float dq) {
    Graph& g = in.graph;
    const int32_t coords = g.CoordType;
    const int32_t direction = g.CoordDir;
    if (direction != 0 && direction != 1) return true;
    const bool polar = coords == 2;
    const bool bounded = coords == 1 || coords == 2;
    BoundText lowerText(g.IntMin1), upperText(g.IntMax1);

    // Outer loop over the variable the bound curves depend on: x (or a) for CoordDir 0, y (or r) for 1.
    const int32_t outerCount = direction == 0 ? g.StepU : g.StepV;
    const int32_t innerCount = direction == 0 ? g.StepV : g.StepU;
    for (int32_t outer = 0; outer <= outerCount; ++outer) {
        float lower = 0, upper = 0;
        bool defined = false;
        if (bounded) {
            Vars vars;
            const float value =
                direction == 0 ? runningValue(g.MinV, outer, dp) : runningValue(g.MinU, outer, dq);
            if (direction == 0) (polar ? vars.A : vars.X) = value;
            if (direction == 1) (polar ? vars.R : vars.Y) = value;
            if (!lowerText.evaluate(in.compiler, vars, lower)) return false;
            if (!upperText.evaluate(in.compiler, vars, upper)) return false;
            defined = !isUndefined(lower) && !isUndefined(upper);
        }
        for (int32_t inner = 0; inner <= innerCount; ++inner) {
            const int32_t i = direction == 0 ? outer : inner;
            const int32_t j = direction == 0 ? inner : outer;
            const float p = runningValue(g.MinV, i, dp);
            const float q = runningValue(g.MinU, j, dq);
            const float innerValue = direction == 0 ? q : p;
            const bool inside = defined && lower <= innerValue && innerValue <= upper;
            GraphPoint& point = g.Vert3D.point(i, j);
            if (!inside) {
                markOutside(point);
            } else if (g.FunForm == 2) {
                Vars vars;
                float height = 0;
                if (polar) {
                    vars.A = p;
                    vars.R = q;
                    if (!evaluate(in.postfixZ, vars, height)) return false;
                    storeCylindrical(point, p, q, height, false, false);
                } else {
                    vars.X = p;
                    vars.Y = q;
                    if (!evaluate(in.postfixZ, vars, height)) return false;
                    point.z = p;
                    point.x = q;
                    point.y = height;
                }
            }
            applyViewVolume(point, AxisOrder::Space, in.settings.ViewVolume);
        }
    }
    return true;
}

bool sampleTripleIntegral(const SpaceSamplingInput& in, float dp, float dq) {
    Graph& g = in.graph;
    const int32_t coords = g.CoordType;
    const bool bounded = coords >= 3 && coords <= 5;
    BoundText lowerText(g.IntMin1), upperText(g.IntMax1);
    BoundText bottomText(g.IntMin2), topText(g.IntMax2);

    for (int32_t i = 0; i <= g.StepU; ++i) {
        const float p = runningValue(g.MinV, i, dp);
        float lower = 0, upper = 0;
        bool defined = false;
        if (bounded) {
            Vars vars;
            (coords == 3 ? vars.X : vars.A) = p;
            if (!lowerText.evaluate(in.compiler, vars, lower)) return false;
            if (!upperText.evaluate(in.compiler, vars, upper)) return false;
            defined = !isUndefined(lower) && !isUndefined(upper);
        }
        for (int32_t j = 0; j <= g.StepV; ++j) {
            const float q = runningValue(g.MinU, j, dq);
            GraphPoint& point = g.Vert3D.point(i, j);
            if (!(defined && lower <= q && q <= upper)) {
                markOutside(point);
            } else if (g.FunForm == 2) {
                Vars vars;
                float bottom = 0, top = 0;
                if (coords == 3) {
                    point.z = p;
                    point.x = q;
                    vars.X = p;
                    vars.Y = q;
                } else if (coords == 4) {
                    storeCylindricalBase(point, p, q, false, false);
                    vars.A = p;
                    vars.R = q;
                } else {
                    vars.A = p;
                    vars.B = q;
                }
                if (!bottomText.evaluate(in.compiler, vars, bottom)) return false;
                if (coords != 5) point.y = bottom;
                if (!topText.evaluate(in.compiler, vars, top)) return false;
                if (coords != 5) {
                    g.UpperGridY.at(i, j) = top;
                } else {
                    storeSpherical(point, p, q, bottom, false, false);
                    GraphPoint upperPoint;
                    storeSpherical(upperPoint, p, q, top, false, false);
                    g.UpperGridX.at(i, j) = upperPoint.x;
                    g.UpperGridY.at(i, j) = upperPoint.y;
                    g.UpperGridZ.at(i, j) = upperPoint.z;
                }
            }
            applyViewVolume(point, AxisOrder::Space, in.settings.ViewVolume);
        }
    }
    return true;
}

}  // namespace

bool sampleIntegralRegion(const SpaceSamplingInput& in) {
    const Graph& g = in.graph;
    // Each variable is spaced by the node count of its own index.
    const float dp = stepWidth(g.MinV, g.MaxV, g.StepU);
    const float dq = stepWidth(g.MinU, g.MaxU, g.StepV);
    return g.GraphType == 46 ? sampleDoubleIntegral(in, dp, dq) : sampleTripleIntegral(in, dp, dq);
}
