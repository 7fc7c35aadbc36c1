// The contour tracer. Crossings live on grid edges: CrossI(i, j) on the edge from node (i, j) to
// (i + 1, j), CrossJ(i, j) on the edge from (i, j) to (i, j + 1). A line starts at a crossed edge on
// the border (open lines) or inside the grid (closed lines) and steps from cell to cell, taking the
// first crossed edge of the cell it enters; every followed edge is marked so that no line is drawn
// twice. Each step marks one fresh edge, so a line ends after at most as many steps as the grid has
// edges; the step cap only guards that bound.

#include "sampling/contour.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/color.h"
#include "model/runtime.h"
#include "platform/gl_api.h"

namespace {

constexpr float kNotCrossed = -2.0f;
constexpr float kOnLine = 1e-7f;
// How far above a level a node lying on it is lifted, as a share of the grid's spread of values.
constexpr float kLiftShare = 1e-12f;

float nodeValue(const FloatGrid2& S0, int32_t i, int32_t j) {
    return S0.at(i, j);
}

}  // namespace

void CContour::CrossTable::reset(int32_t rowCount, int32_t columnCount) {
    rows = rowCount;
    columns = columnCount;
    entries.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), 0.0f);
}

float CContour::CrossTable::get(int32_t i, int32_t j) const {
    if (!inside(i, j)) return kNotCrossed;
    return entries[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(columns) +
                   static_cast<std::size_t>(j - 1)];
}

void CContour::CrossTable::set(int32_t i, int32_t j, float value) {
    if (!inside(i, j)) return;
    entries[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(columns) +
            static_cast<std::size_t>(j - 1)] = value;
}

void CContour::limitCounts(int32_t& m, int32_t& n, const FloatGrid2& S0) const {
    m = std::min({m, kContourMaxNodes, S0.upperBound(0)});
    n = std::min({n, kContourMaxNodes, S0.upperBound(1)});
    if (m < 0) m = 0;
    if (n < 0) n = 0;
}

CContour::ValueRange CContour::valueRange(const FloatGrid2& S0) const {
    // Holes (NaN) fail both comparisons and set nothing.
    ValueRange range;
    for (int32_t i = 1; i <= m_; ++i)
        for (int32_t j = 1; j <= n_; ++j) {
            const float value = nodeValue(S0, i, j);
            if (value > range.highest) range.highest = value;
            if (value < range.lowest) range.lowest = value;
        }
    return range;
}

void CContour::nudge(FloatGrid2& S0, float level, const ValueRange& range, float leastLift) {
    // A node exactly on the level would leave its edges uncrossed and break the line there, so it is
    // lifted just above the level: by a tiny share of the grid's spread, at least to the next float
    // and at least by leastLift. The share keeps every crossing fraction next to the node above 0
    // while moving the line by far less than anything the drawing can show. Nodes near the level
    // but not on it keep their values: a lift of a fixed size would carry values just below the
    // level above it and draw lines where the values never cross.
    const float spread = range.highest > range.lowest ? range.highest - range.lowest : 0.0f;
    const float lifted = std::max({level + spread * kLiftShare, level + leastLift,
                                   std::nextafter(level, std::numeric_limits<float>::infinity())});
    for (int32_t i = 1; i <= m_; ++i)
        for (int32_t j = 1; j <= n_; ++j) {
            float& value = S0.at(i, j);
            if (value == level) value = lifted;
        }
}

void CContour::beginLines(int32_t lngLineWidth) {
    gl::PushAttrib(GL_ENABLE_BIT);
    gl::Disable(GL_LIGHTING);
    gl::Enable(GL_LINE_SMOOTH);
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl::Hint(GL_LINE_SMOOTH_HINT, GL_NICEST);
    gl::LineWidth(static_cast<GLfloat>(lngLineWidth));
}

namespace {
// Puts back the enable flags that beginLines saved, on every way out of a trace.
struct EndLines {
    EndLines() = default;
    EndLines(const EndLines&) = delete;
    EndLines& operator=(const EndLines&) = delete;
    ~EndLines() { gl::PopAttrib(); }
};
}  // namespace

void CContour::setColor(float red, float green, float blue) {
    gl::Color3f(red, green, blue);
}

void CContour::fillTables(const FloatGrid2& S0, float level, bool nearZeroTest) {
    // One spare row and column, as accesses reach one edge beyond the last filled one.
    crossI_.reset(m_ + 1, n_ + 1);
    crossJ_.reset(m_ + 1, n_ + 1);
    const auto fraction = [&](float a, float b) {
        bool crossed;
        if (nearZeroTest) {
            // Values within 1e-7 of zero count as lying on both sides.
            crossed = (a < kOnLine && b > -kOnLine) || (a > -kOnLine && b < kOnLine);
        } else {
            crossed = (a < level && b > level) || (a > level && b < level);
        }
        if (!crossed) return kNotCrossed;
        const float t = (level - a) / (b - a);
        // An edge lying along the level (both ends equal) has no crossing point.
        return std::isfinite(t) ? t : kNotCrossed;
    };
    for (int32_t i = 1; i <= m_ - 1; ++i)
        for (int32_t j = 1; j <= n_; ++j)
            crossI_.set(i, j, fraction(nodeValue(S0, i, j), nodeValue(S0, i + 1, j)));
    for (int32_t i = 1; i <= m_; ++i)
        for (int32_t j = 1; j <= n_ - 1; ++j)
            crossJ_.set(i, j, fraction(nodeValue(S0, i, j), nodeValue(S0, i, j + 1)));
}

void CContour::traceAll() {
    for (int32_t j = 1; j <= n_ - 1; ++j)
        if (crossJ_.get(1, j) > 0) TraceContour(1, j, 1, 0, j);
    for (int32_t i = 1; i <= m_ - 1; ++i)
        if (crossI_.get(i, 1) > 0) TraceContour(i, 1, 0, i, 0);
    for (int32_t j = 1; j <= n_ - 1; ++j)
        if (crossJ_.get(m_, j) > 0) TraceContour(m_, j, 1, m_, j);
    for (int32_t i = 1; i <= m_ - 1; ++i)
        if (crossI_.get(i, n_) > 0) TraceContour(i, n_, 0, i, n_);
    for (int32_t i = 2; i <= m_ - 1; ++i)
        for (int32_t j = 1; j <= n_ - 1; ++j)
            if (crossJ_.get(i, j) > 0) TraceContour(i, j, 1, i - 1, j);
}

void CContour::CrossingPoint(int32_t i, int32_t j, int kind, float& x, float& y) {
    if (kind == 0) {
        x = static_cast<float>(j) * dx_;
        y = (static_cast<float>(i) + crossI_.get(i, j)) * dy_;
        crossI_.set(i, j, kNotCrossed);
    } else {
        x = (static_cast<float>(j) + crossJ_.get(i, j)) * dx_;
        y = static_cast<float>(i) * dy_;
        crossJ_.set(i, j, kNotCrossed);
    }
}

bool CContour::NextCrossing() {
    struct Edge {
        int32_t i, j;
        int kind;
    };
    Edge tries[3];
    if (I0_ < I_) {
        // Moving towards higher i, into the cell (I..I+1, J..J+1).
        tries[0] = {I_, J_, 0};
        tries[1] = {I_, J_ + 1, 0};
        tries[2] = {I_ + 1, J_, 1};
    } else if (J0_ < J_) {
        // Towards higher j, into the same cell.
        tries[0] = {I_, J_, 1};
        tries[1] = {I_ + 1, J_, 1};
        tries[2] = {I_, J_ + 1, 0};
    } else if (X_ <= static_cast<float>(J_) * dx_) {
        // Towards lower j, into the cell (I..I+1, J-1..J).
        tries[0] = {I_ + 1, J_ - 1, 1};
        tries[1] = {I_, J_ - 1, 1};
        tries[2] = {I_, J_ - 1, 0};
    } else {
        // Towards lower i, into the cell (I-1..I, J..J+1).
        tries[0] = {I_ - 1, J_ + 1, 0};
        tries[1] = {I_ - 1, J_, 0};
        tries[2] = {I_ - 1, J_, 1};
    }
    const auto entry = [&](const Edge& e) {
        return e.kind == 0 ? crossI_.get(e.i, e.j) : crossJ_.get(e.i, e.j);
    };
    const Edge* chosen = &tries[2];
    if (entry(tries[0]) > 0)
        chosen = &tries[0];
    else if (entry(tries[1]) > 0)
        chosen = &tries[1];
    else if (entry(tries[2]) == kNotCrossed)
        // The line has no way on: the remaining edge is outside the grid, not crossed or followed.
        return false;

    float x = 0.0f, y = 0.0f;
    CrossingPoint(chosen->i, chosen->j, chosen->kind, x, y);
    I0_ = I_;
    J0_ = J_;
    I_ = chosen->i;
    J_ = chosen->j;
    X_ = x;
    Y_ = y;
    return true;
}

void CContour::TraceContour(int32_t startI, int32_t startJ, int kind, int32_t previousI, int32_t previousJ) {
    I_ = startI;
    J_ = startJ;
    I0_ = previousI;
    J0_ = previousJ;
    // The start edge stays unmarked while the line runs, so a closed line can come back to it.
    float xs, ys;
    if (kind == 0) {
        xs = static_cast<float>(startJ) * dx_;
        ys = (static_cast<float>(startI) + crossI_.get(startI, startJ)) * dy_;
    } else {
        xs = (static_cast<float>(startJ) + crossJ_.get(startI, startJ)) * dx_;
        ys = static_cast<float>(startI) * dy_;
    }
    X_ = xs;
    Y_ = ys;

    const int64_t stepCap = 2 * int64_t{m_ + 1} * int64_t{n_ + 1} + 4;
    for (int64_t step = 0; step < stepCap; ++step) {
        const float px = X_, py = Y_;
        if (!NextCrossing()) break;
        drawSegment(px, py, X_, Y_);
        if (std::fabs(X_ - xs) < kOnLine && std::fabs(Y_ - ys) < kOnLine) break;  // closed
        if (std::fabs(X_ - dx_) < kOnLine || std::fabs(Y_ - dy_) < kOnLine || I_ == m_ || J_ == n_) break;
    }

    if (kind == 0)
        crossI_.set(startI, startJ, kNotCrossed);
    else
        crossJ_.set(startI, startJ, kNotCrossed);
}

void CContour::drawSegment(float x1, float y1, float x2, float y2) const {
    const RuntimeSettings& settings = runtime();
    const AxisTriple s = settings.SceneScale;
    const AxisTriple o = settings.SceneOffset;
    float a[3], b[3];
    const auto map = [&](float x, float y, float* out) {
        const float px = x + x0_;
        const float py = y + y0_;
        switch (settings.DocumentKind) {
            case 1:
                if (method_ == Method::Two) {
                    out[0] = static_cast<float>(px * std::cos(static_cast<double>(py))) / s.x - o.x;
                    out[1] = static_cast<float>(px * std::sin(static_cast<double>(py))) / s.y - o.y;
                } else {
                    out[0] = py / s.x - o.x;
                    out[1] = px / s.y - o.y;
                }
                out[2] = z_ - o.z;
                return true;
            case 7:
                out[0] = py - o.x;
                out[1] = px - o.y;
                out[2] = z_ - o.z;
                return true;
            case 3:
                out[0] = px / s.x - o.x;
                out[1] = (z_ + 0.1f) / s.y - o.y;
                out[2] = py / s.z - o.z;
                return true;
            default: return false;
        }
    };
    if (!map(x1, y1, a) || !map(x2, y2, b)) return;
    gl::Begin(GL_LINES);
    gl::Vertex3f(a[0], a[1], a[2]);
    gl::Vertex3f(b[0], b[1], b[2]);
    gl::End();
}

void CContour::ContourOne(int32_t m, int32_t n, float dx, float dy, FloatGrid2& S0, float x0, float y0,
                          float z, int32_t, int32_t, int32_t lngSecondColor, int32_t lngLineWidth) {
    traceLevelZero(Method::One, m, n, dx, dy, S0, x0, y0, z, lngSecondColor, lngLineWidth);
}

void CContour::ContourTwo(int32_t m, int32_t n, float dx, float dy, FloatGrid2& S0, float x0, float y0,
                          float z, int32_t, int32_t, int32_t lngSecondColor, int32_t lngLineWidth) {
    traceLevelZero(Method::Two, m, n, dx, dy, S0, x0, y0, z, lngSecondColor, lngLineWidth);
}

void CContour::traceLevelZero(Method method, int32_t m, int32_t n, float dx, float dy, FloatGrid2& S0,
                              float x0, float y0, float z, int32_t lngSecondColor, int32_t lngLineWidth) {
    limitCounts(m, n, S0);
    method_ = method;
    m_ = m;
    n_ = n;
    dx_ = dx;
    dy_ = dy;
    x0_ = x0;
    y0_ = y0;
    z_ = z;
    // A node on the level is lifted clear of the band in which the level-0 test counts values as
    // lying on both sides: it counts as above the level.
    nudge(S0, 0.0f, valueRange(S0), 2.0f * kOnLine);
    beginLines(lngLineWidth);
    const EndLines restore;
    const ColorFractions second = SplitColor(lngSecondColor);
    setColor(second.red, second.green, second.blue);
    fillTables(S0, 0.0f, true);
    traceAll();
}

void CContour::forEachLevel(float lowest, float highest, int32_t count, const std::function<void(float)>& use) {
    // Level k is (lowest * (count - k) + highest * k) / count. For any count below 2^29 both products
    // are exact in double precision and the sum is rounded once, so a level that is 0 in exact
    // arithmetic (the middle level of a grid whose values run from -a to a) comes out as exactly 0,
    // and the last level is the maximum itself. A flat grid or a level count below 1 gives the
    // minimum alone; the sequence also ends where a level no longer rises above the one before (a
    // step below the floats' spacing).
    if (!(lowest <= highest)) return;
    use(lowest);
    if (count < 1 || !(highest > lowest)) return;
    const double low = lowest, high = highest, n = count;
    float previous = lowest;
    for (int64_t k = 1; k <= count; ++k) {
        const auto level = static_cast<float>((low * (n - double(k)) + high * double(k)) / n);
        if (!(level > previous)) return;
        use(level);
        previous = level;
    }
}

void CContour::Contour(int32_t m, int32_t n, float dx, float dy, FloatGrid2& S0, float x0, float y0, float z,
                       int32_t lngLevel, int32_t fstFillStyle, int32_t lngFirstColor, int32_t lngSecondColor,
                       int32_t lngLineWidth) {
    limitCounts(m, n, S0);
    method_ = Method::Levels;
    m_ = m;
    n_ = n;
    dx_ = dx;
    dy_ = dy;
    x0_ = x0;
    y0_ = y0;
    z_ = z;

    const ValueRange range = valueRange(S0);
    const float highest = range.highest, lowest = range.lowest;
    forEachLevel(lowest, highest, lngLevel, [&](float level) { nudge(S0, level, range, 0.0f); });

    beginLines(lngLineWidth);
    const EndLines restore;
    const ColorFractions first = SplitColor(lngFirstColor);
    const ColorFractions second = SplitColor(lngSecondColor);
    forEachLevel(lowest, highest, lngLevel, [&](float level) {
        if (fstFillStyle == 4 || !(highest > lowest)) {
            setColor(second.red, second.green, second.blue);
        } else {
            const float share = (level - lowest) / (highest - lowest);
            setColor(second.red + (first.red - second.red) * share,
                     second.green + (first.green - second.green) * share,
                     second.blue + (first.blue - second.blue) * share);
        }
        fillTables(S0, level, false);
        traceAll();
    });
}
