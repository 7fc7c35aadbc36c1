#pragma once
// The drawing of one graph (Graph::Draw): the frame every family shares and the dispatch by
// GraphType. The frame prepares the colour map, the clip planes, the graph's box, the result box,
// the material and colours, then hands a GraphDrawCall to the family. Families built elsewhere
// (surfaces, vectors, tables, implicit curves, ...) plug into FamilyDrawers; a family without a
// drawer draws nothing.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "expr/expression.h"
#include "model/checked_array.h"
#include "model/color.h"
#include "model/graph.h"

/// Work state of one call of Draw, created afresh for every call.
struct GraphDrawCall {
    GraphDrawCall(Graph& graph, int32_t frame) : g(graph), frame(frame) {}
    GraphDrawCall(const GraphDrawCall&) = delete;
    GraphDrawCall& operator=(const GraphDrawCall&) = delete;

    Graph& g;
    int32_t frame;      ///< animation frame (0 for a still graph)
    Formula evaluator;  ///< compiles and evaluates every formula of the call
    /// ExpressX, ExpressY, ExpressZ with the implied multiplication signs written out.
    std::string exprX, exprY, exprZ;
    /// Intersections of a curve-intersection graph: elements 0..InterCount - 1 in use.
    std::array<GraphPoint, 51> InterPoints{};
    int32_t InterCount = 0;
    /// SplitColor of SecondColor, FirstColor and LineColor.
    ColorFractions secondColor, firstColor, lineColor;
    /// The one marker point of the call (roots, extrema, stems, ...), and the intersection marker.
    GraphPoint marker, interMarker;
    /// Segments of a 2D curve (and of the second curve of an intersection graph) across which the
    /// curve breaks off (curve_2d::findCurveBreaks): not drawn, and no root, extremum, inflection
    /// or intersection lies in them. Empty when none was looked for.
    std::vector<bool> curveBreaks, secondCurveBreaks;
    bool breaksAt(int32_t segment) const {
        return segment >= 0 && static_cast<size_t>(segment) < curveBreaks.size() && curveBreaks[segment];
    }

    /// Draws the call's marker at the point (x, y) of the plane, in the formula's units (divided by
    /// the scene scale here).
    void drawMarkerAt(float x, float y, int32_t size, int32_t color, int32_t symbol);

    /// The value grid of the implicit and contour families (0..499 on both axes, first index
    /// fastest), all 0 on first use.
    FloatGrid2& valueGrid();

    /// Set once the call has enabled the clip planes of its clip box; the frame turns them off
    /// again when the graph is done, so that they cut this graph only.
    bool clipPlanesOn = false;

private:
    FloatGrid2 valueGrid_;
};

/// Drawers of the families that other parts of the picture layer build. Each receives the prepared
/// call; the legend drawer the graph and the ten bounds of Graph::DrawLegend.
struct FamilyDrawers {
    using Family = std::function<void(GraphDrawCall&)>;
    Family implicit2D, inequality2D;        ///< 2D family, FunForm 1 and 4
    Family spaceCurve;                      ///< GraphType 1, 11
    Family surface;                         ///< GraphType 2, 6, 12, 13, 21, 22, 45, 46, 47
    Family strip;                           ///< GraphType 3, 5, 10
    Family table2D, point, pointAnimation;  ///< GraphType 4, 7, 8
    Family contour, vectorField;            ///< GraphType 14, 15
    Family vectors;                         ///< GraphType 31, 32
    Family differentialEquation, limit;     ///< GraphType 36, 37
    std::function<void(Graph&, float, float, float, float, float, float, float, float, float, float)> legend;
};

/// The family drawers the dispatch calls (all empty until installed).
FamilyDrawers& familyDrawers();

namespace graph_drawing {

/// Draws one graph into the display list being recorded, at animation frame `frame` (0 for a
/// still graph). Writes the graph's analysis texts into ResultBox().
void drawGraph(Graph& graph, int32_t frame);

/// Sets and enables the six clip planes of the graph's clip box (ClipMinX..ClipMaxZ in
/// mathematical axes), mapped with the current SceneScale and SceneOffset. They stay on until the
/// call's graph is drawn: drawGraph turns them off on every way out, so no later graph is cut.
void setClipPlanes(GraphDrawCall& call);

/// Installs drawGraph (and the legend drawer of FamilyDrawers) as the drawing of every Graph.
void install();

}  // namespace graph_drawing

// ---- The 2D explicit and parametric branch and its overlays (curve_2d.cpp and the overlay files) ---

namespace draw_support {
class LineBatch;
}

namespace curve_2d {

/// The whole branch for FunForm 2 and 3 of the 2D family.
void drawCurve(GraphDrawCall& call);

/// Marks the segments of the curve (and of the second curve) across which it breaks off, in
/// call.curveBreaks and call.secondCurveBreaks.
void findCurveBreaks(GraphDrawCall& call);
/// Integral and area overlay; false when a formula failed to compile (the branch then ends).
bool drawIntegral(GraphDrawCall& call);
/// Curve-intersection search, list and enclosed area; false when the branch must end.
bool drawIntersections(GraphDrawCall& call);
/// The second curve's segment i (inside the segment pass), added to the pass's segments.
void drawSecondCurveSegment(GraphDrawCall& call, draw_support::LineBatch& lines, int32_t i);
/// The intersection markers, over both curves (drawn once after the last segment: drawing them
/// after every segment gives the same picture).
void drawIntersectionMarkers(GraphDrawCall& call);
/// The mirrored curve f(-x).
void drawParity(GraphDrawCall& call);
/// The derivative pass: derivative curve, extrema, arc length, tangents, normals, inflection
/// points, curvature circles.
void drawDerivativeOverlays(GraphDrawCall& call);

}  // namespace curve_2d
