// Implicit curves and inequality regions of the 2D function family: both evaluate the graph's
// formula here, at every call, in Cartesian (x, y) or polar (a, r) form, with the frame time t of a
// curve animation.
#include <GL/gl.h>

#include <cmath>
#include <limits>

#include "draw/draw_support.h"
#include "draw/families_2d.h"
#include "draw/segment_batch.h"
#include "model/shared_objects.h"
#include "sampling/contour.h"
#include "sampling/sample_math.h"

using namespace draw_support;

namespace families_2d {
namespace {

// Nodes along each variable of the implicit grid: steps 0..90.
constexpr int32_t kImplicitSteps = 90;

// Compiles the formula of the call; false (after the compiler's syntax-error box) when it fails.
bool compileFormula(GraphDrawCall& call, CompiledFormula& postfix) {
    return postfix.compile(call.evaluator, call.exprZ);
}

// Evaluates the compiled formula at (first, second): x and y in Cartesian form, a and r in polar
// form. False when the point has no value.
bool valueAt(CompiledFormula& postfix, bool polar, float first, float second, float t, float& value) {
    FormulaVariables variables;
    if (polar) {
        variables.A = first;
        variables.R = second;
    } else {
        variables.X = first;
        variables.Y = second;
    }
    variables.T = t;
    if (!postfix.evaluate(variables, value)) return false;
    return !undefined(value);
}

// The point state of the inequality: no lighting, smoothed points blended over the picture; put
// back on every way out.
class PointState {
public:
    PointState() {
        gl::PushAttrib(GL_ENABLE_BIT);
        gl::Disable(GL_LIGHTING);
        gl::Enable(GL_POINT_SMOOTH);
        gl::Enable(GL_BLEND);
        gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        gl::Hint(GL_POINT_SMOOTH_HINT, GL_NICEST);
    }
    ~PointState() { gl::PopAttrib(); }
    PointState(const PointState&) = delete;
    PointState& operator=(const PointState&) = delete;
};

}  // namespace

float frameTime(const Graph& g, int32_t frame) {
    if (g.GraphType != 9) return 0.0f;
    return frameParameter(g.MinT, g.MaxT, frame, g.StepT());
}

InequalityAxis inequalityAxis(float low, float high, float density) {
    InequalityAxis axis;
    const float first = low * density;
    const float last = high * density;
    if (!std::isfinite(first) || !std::isfinite(last) || first > last) return axis;
    // The values first, first + 1, ... up to last; an integer index keeps every value distinct
    // however large the counter grows.
    const double span = static_cast<double>(last) - static_cast<double>(first);
    if (span >= kMaxInequalityPoints) {
        axis.first = first;
        axis.step = static_cast<float>(span / (kMaxInequalityPoints - 1));
        axis.count = kMaxInequalityPoints;
        return axis;
    }
    int32_t count = static_cast<int32_t>(std::floor(span)) + 1;
    while (count > 1 && first + static_cast<float>(count - 1) > last) --count;
    while (count < kMaxInequalityPoints && first + static_cast<float>(count) <= last) ++count;
    axis.first = first;
    axis.step = 1.0f;
    axis.count = count;
    return axis;
}

void drawImplicit(GraphDrawCall& call) {
    Graph& g = call.g;
    const float t = frameTime(g, call.frame);
    CompiledFormula postfix;
    if (!compileFormula(call, postfix)) return;

    g.StepU = kImplicitSteps;
    g.StepV = kImplicitSteps;
    const float du = (g.MaxU - g.MinU) / static_cast<float>(kImplicitSteps);
    const float dv = (g.MaxV - g.MinV) / static_cast<float>(kImplicitSteps);
    CContour tracer;
    if (g.CoordType != 1 && g.CoordType != 2) return;
    const bool polar = g.CoordType == 2;

    // A node without a value holds a hole (NaN), which crosses no edge: no line runs along the
    // border of a region where the formula has no value.
    FloatGrid2& grid = call.valueGrid();
    const float hole = std::numeric_limits<float>::quiet_NaN();
    for (int32_t i = 0; i <= kImplicitSteps; ++i) {
        const float first = g.MinU + static_cast<float>(i) * du;
        for (int32_t j = 0; j <= kImplicitSteps; ++j) {
            const float second = g.MinV + static_cast<float>(j) * dv;
            float value = 0.0f;
            grid.at(i + 1, j + 1) = valueAt(postfix, polar, first, second, t, value) ? value : hole;
        }
    }

    // One step below the first node, which the tracer finds at index 1, so that the lines pass
    // through the sampled positions.
    const int32_t m = g.StepV + 1, n = g.StepU + 1;
    const float x0 = g.MinV - dv, y0 = g.MinU - du, z = g.BoxMinZ, dx = dv, dy = du;
    // The curve is drawn in the line colour the dialog sets and the legend shows.
    if (polar) {
        tracer.ContourTwo(m, n, dx, dy, grid, x0, y0, z, g.FillStyle, g.FirstColor, g.LineColor, g.LineWidth);
    } else {
        tracer.ContourOne(m, n, dx, dy, grid, x0, y0, z, g.FillStyle, g.FirstColor, g.LineColor, g.LineWidth);
    }
}

void drawInequality(GraphDrawCall& call) {
    Graph& g = call.g;
    const float area = static_cast<float>((g.MaxV - g.MinV) * (g.MaxU - g.MinU));
    const float density = area > 300.0f ? 3.0f : 20.0f;
    const float t = frameTime(g, call.frame);
    CompiledFormula postfix;
    if (!compileFormula(call, postfix)) return;

    const PointState state;
    g.BoxMinX = g.BoxMinY = g.BoxMinZ = 1e9f;
    g.BoxMaxX = g.BoxMaxY = g.BoxMaxZ = -1e9f;
    if (g.CoordType != 1 && g.CoordType != 2) return;
    const bool polar = g.CoordType == 2;

    const InequalityAxis outer = inequalityAxis(g.MinU, g.MaxU, density);
    const InequalityAxis inner = inequalityAxis(g.MinV, g.MaxV, density);
    // The points go into one primitive; it is ended before the state above is put back.
    PrimitiveBatch points(GL_POINTS, true);
    for (int32_t i = 0; i < outer.count; ++i) {
        const float first = outer.at(i) / density;
        for (int32_t j = 0; j < inner.count; ++j) {
            const float second = inner.at(j) / density;
            float value = 0.0f;
            if (!valueAt(postfix, polar, first, second, t, value) || !(value < 0.0f)) continue;
            if (!polar) {
                points.style(call.lineColor, 3.0f);
                points.begin();
                planeVertex(first, second);
                continue;
            }
            // Polar: a the angle, r the radius; the points carry the size in force.
            const float x = static_cast<float>(second * std::cos(static_cast<double>(first)));
            const float y = static_cast<float>(second * std::sin(static_cast<double>(first)));
            points.color(call.lineColor);
            points.begin();
            planeVertex(x, y);
            if (g.BoxMinX > x) g.BoxMinX = x;
            if (g.BoxMaxX < x) g.BoxMaxX = x;
            if (g.BoxMinY > y) g.BoxMinY = y;
            if (g.BoxMaxY < y) g.BoxMaxY = y;
        }
    }

    points.settle();
    if (!polar) return;
    if (g.BoxMinX > 0.0f) g.BoxMinX = 0.0f;
    if (g.BoxMaxX < 0.0f) g.BoxMaxX = 0.0f;
    if (g.BoxMinY > 0.0f) g.BoxMinY = 0.0f;
    if (g.BoxMaxY < 0.0f) g.BoxMaxY = 0.0f;
    Box& sector = *PolarSectorBox();
    sector.MinX = g.BoxMinX;
    sector.MaxX = g.BoxMaxX;
    sector.MinY = g.BoxMinY;
    sector.MaxY = g.BoxMaxY;
    sector.MinZ = 0.0f;
    sector.MaxZ = 0.0f;
}

}  // namespace families_2d
