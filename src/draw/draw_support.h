#pragma once
// Small helpers shared by the 2D drawing files: the scene mapping of a data point, colours,
// the result-box number text, evaluation of compiled text at a position, and bounded reads of
// the sampled curves.

#include <GL/gl.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "expr/globals.h"
#include "expr/number_text.h"
#include "model/color.h"
#include "model/graph.h"
#include "model/runtime.h"
#include "platform/gl_api.h"

namespace draw_support {

inline bool undefined(float v) {
    return v == UndefinedValue;
}

/// Sends the data point (x, y, z) as x / SceneScale x - SceneOffset x, and so on per axis.
inline void sceneVertex(float x, float y, float z) {
    const RuntimeSettings& rt = runtime();
    gl::Vertex3f(x / rt.SceneScale.x - rt.SceneOffset.x, y / rt.SceneScale.y - rt.SceneOffset.y,
                 z / rt.SceneScale.z - rt.SceneOffset.z);
}
inline void sceneVertex(const GraphPoint& p) {
    sceneVertex(p.x, p.y, p.z);
}
/// The same mapping computed in double precision from the 32-bit values, sent with glVertex3d.
inline void sceneVertexd(const GraphPoint& p) {
    const RuntimeSettings& rt = runtime();
    gl::Vertex3d(double(p.x) / rt.SceneScale.x - rt.SceneOffset.x,
                 double(p.y) / rt.SceneScale.y - rt.SceneOffset.y,
                 double(p.z) / rt.SceneScale.z - rt.SceneOffset.z);
}
/// A point of the plane z = 0 of the data (sent at scene z -SceneOffset z).
inline void planeVertex(float x, float y) {
    sceneVertex(x, y, 0.0f);
}

/// One GL_LINES primitive between two plane points.
inline void planeLine(float x1, float y1, float x2, float y2) {
    gl::Begin(GL_LINES);
    planeVertex(x1, y1);
    planeVertex(x2, y2);
    gl::End();
}

inline void setColor(const ColorFractions& c) {
    gl::Color3d(c.red, c.green, c.blue);
}
inline void setColor(int32_t packed) {
    setColor(SplitColor(packed));
}

/// The number text of the result lines (at most seven significant digits).
inline std::string N(float v) {
    return formatNumber(v);
}

/// The number text of a point that the analysis placed in double: its own seven digits.
inline std::string ND(double v) {
    return formatDoubleNumber(v);
}

/// Whether any coordinate of either point is undefined.
inline bool anyUndefined(const GraphPoint& p, const GraphPoint& q) {
    return undefined(p.x) || undefined(p.y) || undefined(p.z) || undefined(q.x) || undefined(q.y) ||
           undefined(q.z);
}

/// The line state of the 2D drawings: no lighting, smoothed lines blended over the picture. Saves
/// the enable flags it finds; every call is paired with endLines.
inline void beginLines() {
    gl::PushAttrib(GL_ENABLE_BIT);
    gl::Disable(GL_LIGHTING);
    gl::Enable(GL_LINE_SMOOTH);
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl::Hint(GL_LINE_SMOOTH_HINT, GL_NICEST);
}

/// Back to the enable flags beginLines found: lighting stays off where the user turned it off.
inline void endLines() {
    gl::PopAttrib();
}

/// Switches the line state on for its lifetime and back off on every way out, exceptions
/// included, so the next graph is drawn in the state it expects.
class LineState {
public:
    LineState() { beginLines(); }
    ~LineState() { endLines(); }
    LineState(const LineState&) = delete;
    LineState& operator=(const LineState&) = delete;
};

/// Number of segments of row 0 of a sampled grid that can be read for a curve of `steps` steps:
/// the smaller of the two, 0 when the grid has no such row.
inline int32_t rowSegments(const PointGrid2& grid, int32_t steps) {
    if (!grid.dimensioned() || grid.upperBound(0) < 0) return 0;
    const int32_t upper = grid.upperBound(1);
    const int32_t n = steps < upper ? steps : upper;
    return n > 0 ? n : 0;
}

/// The point at the given position of a point grid, or null when the position lies outside the
/// grid or holds no point: a bounded read for counts that need not match the grid.
template <std::size_t Rank, class... I>
const GraphPoint* heldPoint(const PointGrid<Rank>& grid, I... index) {
    static_assert(sizeof...(I) == Rank);
    if (!grid.dimensioned()) return nullptr;
    const std::array<int32_t, Rank> at{static_cast<int32_t>(index)...};
    for (std::size_t axis = 0; axis < Rank; ++axis)
        if (at[axis] < 0 || at[axis] > grid.upperBound(axis)) return nullptr;
    return grid.at(index...).get();
}

}  // namespace draw_support
