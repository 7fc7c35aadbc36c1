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
        if (2.0f * s.stepY >= maxX - minX) {
            s.stepX = ceilingOf(std::max(std::fabs(minX), maxX));
        } else if (2.0f * s.stepX >= maxY - minY) {
            s.stepY = ceilingOf(std::max(std::fabs(minY), maxY));
        }
    }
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
