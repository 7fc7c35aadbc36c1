/*
 * Supplies the numbers that the axis, grid and label drawing works from. The mapping, document
 * kind and aspect mode are read from the runtime object at each call, while the label view is one
 * static value that ScopedLabelView swaps in and out. For 2D ticks, tickSteps2D comes first and
 * its result goes to tickCounts2D, which turns the bounds into counts limited to kMaxTicks.
 */
#include "scene/axes_common.h"

#include <algorithm>
#include <cmath>

#include "model/axes.h"
#include "model/runtime.h"

namespace axes_detail {

SceneMapping currentMapping() {
    const auto& rt = runtime();
    SceneMapping m;
    m.sx = rt.SceneScale.x;
    m.sy = rt.SceneScale.y;
    m.sz = rt.SceneScale.z;
    m.ox = rt.SceneOffset.x;
    m.oy = rt.SceneOffset.y;
    m.oz = rt.SceneOffset.z;
    return m;
}

namespace {
LabelView& labelView() {
    static LabelView view;
    return view;
}
}  // namespace

const LabelView& currentLabelView() {
    return labelView();
}

// The old view is copied in the initializer, before the body overwrites it, so nested scopes
// restore correctly as long as they end in reverse order.
ScopedLabelView::ScopedLabelView(const LabelView& view) : previous_(labelView()) {
    labelView() = view;
}

ScopedLabelView::~ScopedLabelView() {
    labelView() = previous_;
}

std::vector<bool> thinnedLabels(int32_t last, double spacing, double extent, int32_t anchor) {
    if (last < 0) return {};
    std::vector<bool> keep(static_cast<size_t>(last) + 1, true);
    if (!(spacing > 0) || !std::isfinite(spacing) || !(extent > 0)) return keep;
    // The least step of the 1, 2, 5 series whose labels hold their extent; past the last label
    // only the ends and the anchor stay.
    int64_t k = 1;
    bool found = false;
    for (int64_t decade = 1; !found && decade <= 10 * static_cast<int64_t>(last) + 10; decade *= 10) {
        for (const int64_t f : {1, 2, 5}) {
            k = f * decade;
            if (static_cast<double>(k) * spacing >= extent) {
                found = true;
                break;
            }
        }
    }
    // Without a usable anchor, steps are counted from label 0. With last 10, spacing 1, extent 1.5
    // and anchor 3, k is 2, so 1, 5, 7 and 9 are candidates; 1 and 9 then drop out for standing 1
    // from an end, leaving 0, 3, 5, 7 and 10.
    const int64_t from = anchor >= 0 && anchor <= last ? anchor : 0;
    std::vector<int32_t> fixed = {0, last};
    if (anchor >= 0 && anchor <= last) fixed.push_back(anchor);
    for (int32_t i = 0; i <= last; ++i) {
        const bool isFixed = std::find(fixed.begin(), fixed.end(), i) != fixed.end();
        if (isFixed) continue;
        bool kept = ((i - from) % k + k) % k == 0;
        for (const int32_t f : fixed)
            if (kept && std::abs(i - f) * spacing < extent) kept = false;
        keep[static_cast<size_t>(i)] = kept;
    }
    return keep;
}

int32_t currentDocumentKind() {
    return runtime().DocumentKind;
}
int32_t currentAspectMode() {
    return runtime().AspectMode;
}

float ceilingOf(float v) {
    return Axes::Ceiling(v);
}

int32_t clampTickCount(float count) {
    if (!std::isfinite(count) || count <= 0.0f) return 0;
    // The limits are tested before the cast, because converting a float outside the int32_t range
    // is undefined.
    if (count >= static_cast<float>(kMaxTicks)) return kMaxTicks;
    return static_cast<int32_t>(count);
}

void splitColor(int32_t colour, float& red, float& green, float& blue) {
    const ColorFractions c = Axes::SplitColor(colour);
    red = c.red;
    green = c.green;
    blue = c.blue;
}

namespace {
bool usableStep(float step) {
    return std::isfinite(step) && step > 0.0f;
}
}  // namespace

Steps2D tickSteps2D(Axes& axes, float minX, float maxX, float& minY, float& maxY, int32_t aspectMode) {
    Steps2D s;
    float lower = 0, upper = 0;
    int32_t k = 0;
    float copyMinX = minX, copyMaxX = maxX;
    axes.Coord(copyMinX, copyMaxX, s.stepX, lower, upper, k);
    axes.Coord(minY, maxY, s.stepY, lower, upper, k);
    if (aspectMode == 2) {
        // With x from 0 to 3 and a y step of 2, 4 >= 3 holds, so the x step becomes 3, the larger
        // bound rounded up.
        if (2.0f * s.stepY >= maxX - minX) {
            s.stepX = ceilingOf(std::max(std::fabs(minX), maxX));
        } else if (2.0f * s.stepX >= maxY - minY) {
            s.stepY = ceilingOf(std::max(std::fabs(minY), maxY));
        }
    }
    // Checked after the widening, so a replaced step of 0 is caught too.
    s.validX = usableStep(s.stepX);
    s.validY = usableStep(s.stepY);
    return s;
}

Counts2D tickCounts2D(const Steps2D& steps, bool showPi, float minX, float maxX, float minY, float maxY) {
    Counts2D n;
    if (showPi) {
        n.xNeg = clampTickCount(ceilingOf(std::fabs(minX) / kPi));
        n.xPos = clampTickCount(ceilingOf(std::fabs(maxX) / kPi));
    } else if (steps.validX) {
        // The sign of a bound is ignored and the quotient rounded up: a minX of -7 with step 2
        // gives 3.5 and so 4 ticks.
        n.xNeg = clampTickCount(ceilingOf(std::fabs(minX) / steps.stepX));
        n.xPos = clampTickCount(ceilingOf(std::fabs(maxX) / steps.stepX));
    }
    if (steps.validY) {
        n.yNeg = clampTickCount(ceilingOf(std::fabs(minY) / steps.stepY));
        n.yPos = clampTickCount(ceilingOf(std::fabs(maxY) / steps.stepY));
    }
    return n;
}

}  // namespace axes_detail
