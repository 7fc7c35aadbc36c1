// Implicit curves and inequality regions of the 2D function family: both evaluate the graph's
// formula here, at every call, in Cartesian (x, y) or polar (a, r) form, with the frame time t of a
// curve animation.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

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

// The plane point of angle a and radius r, the sine and cosine taken in double precision.
void polarPoint(float angle, float radius, float& x, float& y) {
    x = static_cast<float>(radius * std::cos(static_cast<double>(angle)));
    y = static_cast<float>(radius * std::sin(static_cast<double>(angle)));
}

// The nodes of an inequality: the first variable (x or a) along `outer`, the second (y or r) along
// `inner`. Node k of an axis owns the cell between edge(k) and edge(k + 1), half a step to either
// side of it; neighbouring cells compute their common edge by the same call, so they meet exactly.
struct InequalityLattice {
    InequalityAxis outer, inner;
    float density;

    float first(int32_t i) const { return outer.at(i) / density; }
    float second(int32_t j) const { return inner.at(j) / density; }
    float firstEdge(int32_t k) const { return edge(outer, k); }
    float secondEdge(int32_t k) const { return edge(inner, k); }

private:
    float edge(const InequalityAxis& axis, int32_t k) const {
        return static_cast<float>((static_cast<double>(axis.first) + (k - 0.5) * axis.step) / density);
    }
};

// Widest angle one flat piece of a polar cell spans (a little more than the angle step of the dense
// lattice, whose cells stay whole), so that the outer rim of the region follows its arc.
constexpr double kMaxPieceAngle = 1.0 / 16.0;
// Most pieces one polar cell is cut into, whatever its angle: a bound on the work for absurd ranges.
constexpr int32_t kMaxPolarPieces = 128;

// Fills the cells of the inside nodes in `color`, one quad (a run of flat pieces in polar form) for
// each run of inside nodes along the second variable, so the region is solid at any scale. A polar
// run is the ring sector between its radii and its angle edges; it does not cross the pole (the
// cells of a node at r = 0 make up the small disc around it).
void fillInequalityCells(const InequalityLattice& lattice, const std::vector<uint8_t>& inside, bool polar,
                         const ColorFractions& color) {
    PrimitiveBatch quads(GL_QUADS, false);
    quads.color(color);
    const int32_t rows = lattice.outer.count, columns = lattice.inner.count;
    for (int32_t i = 0; i < rows; ++i) {
        const uint8_t* row = inside.data() + static_cast<size_t>(i) * columns;
        for (int32_t j = 0; j < columns;) {
            if (!row[j]) {
                ++j;
                continue;
            }
            const int32_t start = j;
            while (j < columns && row[j]) ++j;
            const float low = lattice.firstEdge(i), high = lattice.firstEdge(i + 1);
            float nearEdge = lattice.secondEdge(start), farEdge = lattice.secondEdge(j);
            quads.begin();
            if (!polar) {
                planeVertex(low, nearEdge);
                planeVertex(high, nearEdge);
                planeVertex(high, farEdge);
                planeVertex(low, farEdge);
                continue;
            }
            if (lattice.second(start) >= 0.0f) nearEdge = std::max(nearEdge, 0.0f);
            if (lattice.second(j - 1) < 0.0f) farEdge = std::min(farEdge, 0.0f);
            const double turn = static_cast<double>(high) - static_cast<double>(low);
            const int32_t pieces = static_cast<int32_t>(
                std::clamp(std::ceil(turn / kMaxPieceAngle), 1.0, static_cast<double>(kMaxPolarPieces)));
            float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            polarPoint(low, nearEdge, x0, y0);
            polarPoint(low, farEdge, x1, y1);
            for (int32_t k = 1; k <= pieces; ++k) {
                const float angle =
                    k == pieces ? high : static_cast<float>(low + turn * k / static_cast<double>(pieces));
                float x2 = 0, y2 = 0, x3 = 0, y3 = 0;
                polarPoint(angle, nearEdge, x2, y2);
                polarPoint(angle, farEdge, x3, y3);
                planeVertex(x0, y0);
                planeVertex(x2, y2);
                planeVertex(x3, y3);
                planeVertex(x1, y1);
                x0 = x2, y0 = y2, x1 = x3, y1 = y3;
            }
        }
    }
}

}  // namespace

float frameTime(const Graph& g, int32_t frame) {
    if (g.GraphType != 9) return 0.0f;
    return evenlySpaced(g.MinT, g.MaxT, frame, g.StepT());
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
    const InequalityLattice lattice{outer, inner, density};
    std::vector<uint8_t> inside(static_cast<size_t>(outer.count) * static_cast<size_t>(inner.count));
    for (int32_t i = 0; i < outer.count; ++i) {
        const float first = lattice.first(i);
        for (int32_t j = 0; j < inner.count; ++j) {
            float value = 0.0f;
            inside[static_cast<size_t>(i) * inner.count + j] =
                valueAt(postfix, polar, first, lattice.second(j), t, value) && value < 0.0f;
        }
    }

    // The cells of the inside nodes first, so that the points drawn over them at the same depth
    // only widen the edge where a cell is narrower than a point.
    fillInequalityCells(lattice, inside, polar, call.lineColor);

    // The points go into one primitive; it is ended before the state above is put back.
    PrimitiveBatch points(GL_POINTS, true);
    for (int32_t i = 0; i < outer.count; ++i) {
        const float first = lattice.first(i);
        for (int32_t j = 0; j < inner.count; ++j) {
            if (!inside[static_cast<size_t>(i) * inner.count + j]) continue;
            const float second = lattice.second(j);
            if (!polar) {
                points.style(call.lineColor, 3.0f);
                points.begin();
                planeVertex(first, second);
                continue;
            }
            // Polar: a the angle, r the radius; the points carry the size in force.
            float x = 0.0f, y = 0.0f;
            polarPoint(first, second, x, y);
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
