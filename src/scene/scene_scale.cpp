#include "scene/scene_scale.h"

#include <algorithm>
#include <cmath>

namespace {
float usable(float scale) {
    return std::isfinite(scale) && scale > 0.0f ? scale : 1.0f;
}
}  // namespace

AxisTriple sceneScaleForBox(const Cls1& box) {
    const RuntimeSettings& rt = runtime();
    const float rx = box.MaxX - box.MinX;
    const float ry = box.MaxY - box.MinY;
    float rz = box.MaxZ - box.MinZ;
    if (rz == 0.0f) rz = 1.0f;
    AxisTriple s{1.0f, 1.0f, 1.0f};
    switch (rt.AspectMode) {
        case 1: s = {rx / 10, ry / 10, rz / 10}; break;
        case 2: {
            const float m = std::max({rx, ry, rz}) / 10;
            s = {m, m, m};
            break;
        }
        case 3: {
            const float a = rt.AspectRatios.x, b = rt.AspectRatios.y, c = rt.AspectRatios.z;
            const float ax = a * rx, by = b * ry, cz = c * rz;
            float m = ax >= by ? ax : by;
            if (rt.DocumentKind != 1 && cz > m) m = cz;
            if (ax == m) {
                s.x = rx / 10;
                s.y = a * s.x / b;
                s.z = a * s.x / c;
            } else if (by == m) {
                s.y = ry / 10;
                s.x = b * s.y / a;
                s.z = b * s.y / c;
            } else {
                s.z = rz / 10;
                s.y = c * s.z / b;
                s.x = c * s.z / a;
            }
            break;
        }
        default: break;
    }
    return {usable(s.x), usable(s.y), usable(s.z)};
}

float centreOffset(float min, float max, float scale) {
    const float centre = (max + min) / 2;
    if (scale == 0.0f || !std::isfinite(scale)) return centre;
    return centre / scale;
}
