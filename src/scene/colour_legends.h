#pragma once
// The places of the colour legends of a 3D scene in the legend overlay (0..100 across): the first
// legend lies at the standard place on the right, and each further one to the left of the one
// before it, far enough that its labels end before that one's bar. A legend that repeats one
// already placed (same fill style, colours and range) is not drawn again.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class Graph;

namespace colour_legends {

/// One graph's legend as the scene asks for it: the graph and the box in mathematical axis order
/// (x range, y range, height range) that Graph::DrawLegend receives.
struct Request {
    Graph* graph = nullptr;
    float minX = 0, maxX = 0, minY = 0, maxY = 0, minZ = 0, maxZ = 0;
};

/// Where a request's legend goes: drawn or not (it repeats an earlier legend), and how far left of
/// the standard place, in overlay units.
struct Place {
    bool drawn = true;
    float shift = 0.0f;
    int32_t labelPixels = 0;  ///< the width of the legend's widest label in pixels
    /// The widest labels (pixels) of the drawn legends from the second up to this one: the shift
    /// follows from them at any width of the area (shiftFor).
    std::vector<int32_t> movedLabels;
};

/// How far left of the standard place, in overlay units, a legend goes in an area `screenWidth`
/// pixels wide: each drawn legend from the second up to it moves it by the room between a bar and
/// its labels, its widest label (`movedLabels`, pixels) and a gap.
float shiftFor(const std::vector<int32_t>& movedLabels, float screenWidth);

/// The places of the requests, in their order. A graph without a legend keeps the standard place
/// and takes no room. labelWidth gives a label's width in pixels; screenWidth is the width of the
/// drawing area in pixels (the overlay's 100 units).
std::vector<Place> arrange(const std::vector<Request>& requests,
                           const std::function<int(const std::string&)>& labelWidth, float screenWidth);

}  // namespace colour_legends
