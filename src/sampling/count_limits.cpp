#include "sampling/count_limits.h"

#include <algorithm>
#include <cmath>

#include "model/graph.h"
#include "sampling/contour.h"

namespace {

// How a family uses its two step counts.
enum class CountRole {
    CurveAlongV,  // one curve sampled along v (row 0 of the u-v arrays)
    CurveAlongU,  // one curve sampled along u (space curves)
    Grid,         // a u-v grid
};

CountRole roleOf(int32_t graphType) {
    switch (graphType) {
        case 0:
        case 3:
        case 9:
        case 10:
        case 20:
        case 21:
        case 22:
        case 23:
        case 37:
        case 38:
        case 45: return CountRole::CurveAlongV;
        case 1:
        case 11: return CountRole::CurveAlongU;
        default: return CountRole::Grid;
    }
}

// Most steps along each sampled axis of a family.
int32_t stepCap(int32_t graphType) {
    switch (roleOf(graphType)) {
        case CountRole::CurveAlongV:
        case CountRole::CurveAlongU: return kMaxCurveSteps;
        case CountRole::Grid: break;
    }
    switch (graphType) {
        case 2:
        case 12:
        case 13:
        case 36:
        case 46:
        case 47: return kMaxSurfaceSteps;
        case 14: return std::min(kMaxSurfaceSteps, kContourMaxNodes - 1);  // the tracer's nodes per index
        case 15: return kMaxVectorFieldSteps;
        default: return kMaxGridSteps;
    }
}

// The labels of the boxes in which the two step counts are typed, empty where the family's dialog
// shows no box for the count.
struct StepLabels {
    std::string u, v;
};

StepLabels stepLabels(const SampleShape& s) {
    const bool polar = s.coordType == 2;
    // Axis names of the 3D coordinate systems, in the order the 3D dialogs name their ranges.
    const char* first = s.coordType == 4 || s.coordType == 5 ? "a" : "x";
    const char* second = s.coordType == 4 ? "r" : s.coordType == 5 ? "b" : "y";
    const std::string steps = "分段 ";
    switch (s.graphType) {
        case 0:
        case 3:
        case 9:
        case 10: return {"", steps + (s.funForm == 3 ? "u" : polar ? "a" : "x")};
        case 20:
        case 23:
        case 37: return {"", "分段 x"};
        case 21:
        case 22:
        case 45: return {"", "分段 u"};
        case 38: return {"", "分段 X"};
        case 1:
        case 11:
            if (s.funForm == 3) return {"分段 u", ""};
            return {steps + first + "[" + second + "]", ""};
        case 2:
        case 12:
            if (s.funForm == 3) return {"分段 u", "分段 v"};
            return {steps + first, steps + second};
        case 13:
        case 14:
        case 15: return {"分段u", "分段v"};
        case 36: return {"分段 x", "分段 y"};
        case 46: return s.coordType == 2 ? StepLabels{"分段 a", "分段 r"} : StepLabels{"分段 x", "分段 y"};
        case 47: return {steps + first, steps + second};
        default: return {"u 方向步数", "v 方向步数"};
    }
}

void addNote(std::vector<std::string>& notes, const std::string& what, int64_t from, int64_t to) {
    if (what.empty()) return;
    notes.push_back(what + " " + std::to_string(from) + " 超出允许的范围，已改为 " + std::to_string(to) +
                    "。");
}

// Zero becomes 1 (the counts' documented default rule); a negative count becomes 1 and a count
// above most becomes most.
int32_t clampSteps(int32_t value, int32_t most) {
    return std::clamp(value, 1, std::max(most, 1));
}

// Largest count c in 1..current for which points(c) <= available (1 when none fits), where
// points grows with c.
template <class Points>
int32_t largestFitting(int32_t current, int64_t available, Points points) {
    if (points(current) <= available) return current;
    int32_t low = 1, high = current;  // points(high) > available
    if (points(low) > available) return 1;
    while (high - low > 1) {
        const int32_t middle = low + (high - low) / 2;
        (points(middle) <= available ? low : high) = middle;
    }
    return low;
}

// Lowers the step counts until the sampling's points fit.
void fitPoints(const SampleShape& shape, SampleCounts& c, int64_t available) {
    const auto with = [&](int32_t u, int32_t v) {
        SampleCounts t = c;
        t.stepU = u;
        t.stepV = v;
        return samplePoints(shape, t);
    };
    if (with(c.stepU, c.stepV) <= available) return;
    switch (roleOf(shape.graphType)) {
        case CountRole::CurveAlongV:
            // The rows past row 0 hold nothing the curve uses: they go first.
            c.stepU = largestFitting(c.stepU, available, [&](int32_t u) { return with(u, c.stepV); });
            c.stepV = largestFitting(c.stepV, available, [&](int32_t v) { return with(c.stepU, v); });
            break;
        case CountRole::CurveAlongU:
            c.stepV = largestFitting(c.stepV, available, [&](int32_t v) { return with(c.stepU, v); });
            c.stepU = largestFitting(c.stepU, available, [&](int32_t u) { return with(u, c.stepV); });
            break;
        case CountRole::Grid: {
            // Both axes shrink in proportion, keeping the grid's shape.
            const double scale =
                std::sqrt(static_cast<double>(available) / static_cast<double>(with(c.stepU, c.stepV)));
            const auto shrink = [&](int32_t steps) {
                return std::clamp(static_cast<int32_t>(std::floor((steps + 1.0) * scale)) - 1, 1, steps);
            };
            c.stepU = shrink(c.stepU);
            c.stepV = shrink(c.stepV);
            // Rounding may leave it a little above: take steps off the longer axis until it fits.
            while (with(c.stepU, c.stepV) > available && (c.stepU > 1 || c.stepV > 1)) {
                if (c.stepU >= c.stepV)
                    c.stepU = largestFitting(c.stepU, available, [&](int32_t u) { return with(u, c.stepV); });
                else
                    c.stepV = largestFitting(c.stepV, available, [&](int32_t v) { return with(c.stepU, v); });
                if (with(c.stepU, c.stepV) > available) {
                    if (c.stepU >= c.stepV && c.stepU > 1)
                        --c.stepU;
                    else if (c.stepV > 1)
                        --c.stepV;
                }
            }
            break;
        }
    }
}

}  // namespace

SampleShape sampleShapeOf(const Graph& g) {
    return SampleShape{g.GraphType, g.CoordType, g.FunForm, g.ShowSurPX, g.ShowSurPY, g.ShowJO};
}

int64_t samplePoints(const SampleShape& s, const SampleCounts& c) {
    const int64_t u = std::max(c.stepU, 0) + int64_t{1};
    const int64_t v = std::max(c.stepV, 0) + int64_t{1};
    const int64_t f = std::max(c.frames, 0) + int64_t{1};
    const int64_t grid = u * v;
    // Vert3D and the two derivative arrays come with every sampling.
    int64_t points = 3 * grid;
    if (s.partialX) points += grid;
    if (s.partialY) points += grid;
    if (s.mirror) points += grid;
    switch (s.graphType) {
        case 1: points += u; break;
        case 8: points += f; break;
        case 9: points += v * f; break;
        case 10: points += 2 * v * f; break;
        case 11: points += u * f; break;
        case 12: points += grid * f; break;
        case 20: points += grid; break;
        case 21:
        case 22:
        case 45: points += (kRevolutionSteps + 1) * v; break;
        case 36:
            points += (kODECurveUpper + 1) * int64_t{std::clamp(c.odeInitNum, 0, kMaxODEInitialPoints)};
            break;
        default: break;
    }
    return points;
}

SampleCounts limitSampleCounts(const SampleShape& shape, const SampleCounts& requested,
                               int64_t pointsAvailable, std::vector<std::string>& notes) {
    const int32_t type = shape.graphType;
    SampleCounts c = requested;
    c.frames = clampSteps(c.frames, kMaxAnimationFrames);
    const int32_t most = stepCap(type);
    switch (roleOf(type)) {
        case CountRole::CurveAlongV:
            c.stepV = clampSteps(c.stepV, most);
            c.stepU = clampSteps(c.stepU, kMaxGridSteps);
            break;
        case CountRole::CurveAlongU:
            c.stepU = clampSteps(c.stepU, most);
            c.stepV = clampSteps(c.stepV, kMaxGridSteps);
            break;
        case CountRole::Grid:
            c.stepU = clampSteps(c.stepU, most);
            c.stepV = clampSteps(c.stepV, most);
            break;
    }
    if (type == 36) c.odeInitNum = std::clamp(c.odeInitNum, 0, kMaxODEInitialPoints);
    // Contour plots and the contour overlay of surfaces trace this many level lines.
    c.contourLevels = std::min(c.contourLevels, kMaxContourLevels);

    fitPoints(shape, c, std::max<int64_t>(pointsAvailable, 0));

    if (type == 38) {
        // Both the terms at one abscissa and the terms at all abscissae together are capped.
        const int64_t terms = int64_t{c.seriesN2} - c.seriesN1 + 1;
        const int64_t mostTerms =
            std::max<int64_t>(1, std::min(kMaxSeriesTerms, kMaxSeriesWork / (c.stepV + int64_t{1})));
        if (terms > mostTerms) c.seriesN2 = static_cast<int32_t>(c.seriesN1 + mostTerms - 1);
    }

    // One note per count that ends up changed; a zero step or frame count becoming 1 is no change
    // worth a word.
    const StepLabels labels = stepLabels(shape);
    const auto note = [&](const std::string& what, int32_t from, int32_t to) {
        if (from != to && !(from == 0 && to == 1)) addNote(notes, what, from, to);
    };
    note("动画步数", requested.frames, c.frames);
    note(labels.u, requested.stepU, c.stepU);
    note(labels.v, requested.stepV, c.stepV);
    if (type == 36 && c.odeInitNum != requested.odeInitNum)
        addNote(notes, "初始点个数", requested.odeInitNum, c.odeInitNum);
    if (c.contourLevels != requested.contourLevels)
        addNote(notes, "等值线条数", requested.contourLevels, c.contourLevels);
    if (type == 38 && c.seriesN2 != requested.seriesN2)
        addNote(notes, "级数的末项序号", requested.seriesN2, c.seriesN2);
    return c;
}

SampleCounts limitSampleCounts(int32_t graphType, const SampleCounts& requested,
                               std::vector<std::string>& notes) {
    SampleShape shape;
    shape.graphType = graphType;
    return limitSampleCounts(shape, requested, kMaxGraphPoints, notes);
}
