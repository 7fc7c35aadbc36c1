/*
 * Derives a scene's framing from its box: an animation's frames are merged into one box first, the
 * scales follow from the ranges, and each offset needs its axis scale.
 */
#include "scene/scene_scale.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "model/graph_set.h"

AxisTriple sceneScaleForBox(const Box& box) {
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
    // Range 2..6 at scale 0.5 has centre 4 and gives offset 8.
    return centre / scale;
}

Box animationBox(GraphSet& shown, int32_t lastFrame) {
    Box all;
    // Inverted start bounds let the first frame replace them; a negative lastFrame skips the loop
    // and returns them unchanged.
    all.MinX = all.MinY = all.MinZ = 9999999.0f;
    all.MaxX = all.MaxY = all.MaxZ = -9999999.0f;
    for (int32_t i = 0; i <= lastFrame; ++i) {
        const std::shared_ptr<Box> b = shown.GetBox(i);
        all.MinX = std::min(all.MinX, b->MinX);
        all.MaxX = std::max(all.MaxX, b->MaxX);
        all.MinY = std::min(all.MinY, b->MinY);
        all.MaxY = std::max(all.MaxY, b->MaxY);
        all.MinZ = std::min(all.MinZ, b->MinZ);
        all.MaxZ = std::max(all.MaxZ, b->MaxZ);
    }
    return all;
}
