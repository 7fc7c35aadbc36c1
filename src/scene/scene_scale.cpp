#include "scene/scene_scale.h"

#include <cmath>

#include "model/graph_set.h"

AxisTriple sceneScaleForBox(const Cls1& box) {
    const RuntimeSettings& rt = runtime();
    float rz = box.MaxZ - box.MinZ;
    if (rz == 0.0f) rz = 1.0f;
    const AxisTriple s = sceneScalesForRanges(box.MaxX - box.MinX, box.MaxY - box.MinY, rz, rt.AspectMode,
                                              rt.AspectRatios, rt.DocumentKind == 1);
    return {drawableScale(s.x), drawableScale(s.y), drawableScale(s.z)};
}

float centreOffset(float min, float max, float scale) {
    const float centre = (max + min) / 2;
    if (scale == 0.0f || !std::isfinite(scale)) return centre;
    return centre / scale;
}
