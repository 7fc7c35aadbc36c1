#include "sampling/count_limits.h"

#include <algorithm>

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

// Rows of samples that an animated family stores per frame, each as long as its sampled axis (0 for
// a still family and for the point animation, whose frames hold one point each).
int64_t frameRows(int32_t graphType) {
    switch (graphType) {
        case 9:
        case 11:
        case 12: return 1;
        case 10: return 2;  // the strip's two edges
        default: return 0;
    }
}

void addNote(std::vector<std::string>& notes, const char* what, int64_t from, int64_t to) {
    notes.push_back(std::string(what) + " " + std::to_string(from) + " 超出允许的范围，已改为 " +
                    std::to_string(to) + "。");
}

// Zero becomes 1 silently (the counts' documented default rule); a negative count becomes 1 and a
// count above most becomes most, with a note.
int32_t limitStepCount(int32_t value, int32_t most, const char* what, std::vector<std::string>& notes) {
    if (value == 0) return 1;
    const int32_t limited = std::clamp(value, 1, std::max(most, 1));
    if (limited != value) addNote(notes, what, value, limited);
    return limited;
}

// Largest step count whose samples, times the given number of samples per step, fit one array.
int32_t stepsWithinBudget(int64_t pointsPerSample) {
    const int64_t samples = kMaxArrayPoints / std::max<int64_t>(pointsPerSample, 1);
    return static_cast<int32_t>(std::clamp<int64_t>(samples - 1, 1, INT32_MAX));
}

constexpr const char* kStepULabel = "u 方向步数";
constexpr const char* kStepVLabel = "v 方向步数";

}  // namespace

SampleCounts limitSampleCounts(int32_t graphType, const SampleCounts& requested,
                               std::vector<std::string>& notes) {
    SampleCounts c = requested;
    c.frames = limitStepCount(c.frames, kMaxAnimationFrames, "动画步数", notes);
    const int64_t frames = c.frames + int64_t{1};
    const int64_t rows = frameRows(graphType);

    switch (roleOf(graphType)) {
        case CountRole::CurveAlongV: {
            int32_t most = kMaxCurveSteps;
            if (rows > 0) most = std::min(most, stepsWithinBudget(rows * frames));
            c.stepV = limitStepCount(c.stepV, most, kStepVLabel, notes);
            c.stepU =
                limitStepCount(c.stepU, std::min(kMaxGridSteps, stepsWithinBudget(c.stepV + int64_t{1})),
                               kStepULabel, notes);
            break;
        }
        case CountRole::CurveAlongU: {
            int32_t most = kMaxCurveSteps;
            if (rows > 0) most = std::min(most, stepsWithinBudget(rows * frames));
            c.stepU = limitStepCount(c.stepU, most, kStepULabel, notes);
            c.stepV =
                limitStepCount(c.stepV, std::min(kMaxGridSteps, stepsWithinBudget(c.stepU + int64_t{1})),
                               kStepVLabel, notes);
            break;
        }
        case CountRole::Grid: {
            // The contour tracer holds kContourMaxNodes nodes per index.
            const int32_t most = graphType == 14 ? kContourMaxNodes - 1 : kMaxGridSteps;
            c.stepU = limitStepCount(c.stepU, most, kStepULabel, notes);
            c.stepV = limitStepCount(c.stepV, most, kStepVLabel, notes);
            if (rows > 0) {
                // Every frame holds the whole grid: lower v, then u, until all frames fit one array.
                const int32_t mostV = stepsWithinBudget((c.stepU + int64_t{1}) * frames);
                if (c.stepV > mostV) {
                    addNote(notes, kStepVLabel, c.stepV, mostV);
                    c.stepV = mostV;
                }
                const int32_t mostU = stepsWithinBudget((c.stepV + int64_t{1}) * frames);
                if (c.stepU > mostU) {
                    addNote(notes, kStepULabel, c.stepU, mostU);
                    c.stepU = mostU;
                }
            }
            break;
        }
    }

    if (graphType == 36) {
        const int32_t limited = std::clamp(c.odeInitNum, 0, kMaxODEInitialPoints);
        if (limited != c.odeInitNum) addNote(notes, "初始点个数", c.odeInitNum, limited);
        c.odeInitNum = limited;
    }
    if (graphType == 38) {
        const int64_t terms = int64_t{c.seriesN2} - c.seriesN1 + 1;
        if (terms > kMaxSeriesTerms) {
            const int32_t lastIndex = static_cast<int32_t>(c.seriesN1 + kMaxSeriesTerms - 1);
            addNote(notes, "级数的末项序号", c.seriesN2, lastIndex);
            c.seriesN2 = lastIndex;
        }
    }
    return c;
}
