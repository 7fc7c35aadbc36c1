#pragma once
// Scene scale and offset of a box, for scenes framed by a box of their own (an animation framed
// by the union of its frames).

#include <cstdint>

#include "model/box.h"
#include "model/runtime.h"

class GraphSet;

/// The scale of each scene axis for the box, by AspectMode and AspectRatios of the run-time
/// settings, the way the shown set scales its own box: AspectMode 1 makes every axis span 10
/// scene units, 2 gives every axis the scale of the longest, 3 follows the custom ratios. A flat z
/// range counts as 1; a scale that comes out 0, negative or not finite becomes 1.
AxisTriple sceneScaleForBox(const Box& box);

/// Offset that centres the range min..max on the origin at the given scale: the centre divided
/// by the scale (the centre itself when the scale is 0 or not finite).
float centreOffset(float min, float max, float scale);

/// The union of the boxes of frames 0..lastFrame of the shown set: the box that frames a whole
/// animation. Every graph must hold those frames (the scene compiler samples again first).
Box animationBox(GraphSet& shown, int32_t lastFrame);
