#include "scene/colour_legends.h"

#include <algorithm>
#include <array>
#include <optional>

#include "model/colormap.h"
#include "model/graph.h"

namespace colour_legends {

namespace {

// The room between a legend's last label and the bar of the legend to its right, in overlay units.
constexpr float kGap = 2.0f;

struct Shown {
    Graph* graph;
    ValueRange range;
};

// The colours of the bar from bottom to top: the stops of the map (position and colour), or the
// two colours of a gradient.
std::vector<std::array<float, 4>> barColours(Graph& g, const ValueRange& r) {
    std::vector<std::array<float, 4>> colours;
    if (g.FillStyle == 5) {
        const float range = r.hi - r.lo;
        for (const float position : ColormapStopPositions(g)) {
            const ColorFractions c = ColormapColor(g, r.lo + position / 100.0f * range, r.lo, range);
            colours.push_back({position, c.red, c.green, c.blue});
        }
    } else {
        const ColorFractions low = SplitColor(g.SecondColor), high = SplitColor(g.FirstColor);
        colours.push_back({0, low.red, low.green, low.blue});
        colours.push_back({100, high.red, high.green, high.blue});
    }
    return colours;
}

bool sameLegend(const Shown& a, const Shown& b) {
    return a.graph->FillStyle == b.graph->FillStyle && a.range.lo == b.range.lo && a.range.hi == b.range.hi &&
           barColours(*a.graph, a.range) == barColours(*b.graph, b.range);
}

// The widest of the legend's labels, in pixels.
int32_t widestLabel(const ValueRange& r, const std::function<int(const std::string&)>& labelWidth) {
    int widest = 0;
    for (const float v : LegendTickValues(r.lo, r.hi)) widest = std::max(widest, labelWidth(LegendLabel(v)));
    return widest;
}

}  // namespace

float shiftFor(const std::vector<int32_t>& movedLabels, float screenWidth) {
    float shift = 0.0f;
    for (const int32_t pixels : movedLabels) {
        // Left of the legend before: the moved legend's labels, which start at the label column,
        // end a gap before that legend's bar.
        const float labels = screenWidth > 0.0f ? 100.0f * static_cast<float>(pixels) / screenWidth : 0.0f;
        shift += (kLegendLabelX - kLegendBarLeft) + labels + kGap;
    }
    return shift;
}

std::vector<Place> arrange(const std::vector<Request>& requests,
                           const std::function<int(const std::string&)>& labelWidth, float screenWidth) {
    std::vector<Place> places(requests.size());
    std::vector<Shown> shown;
    std::vector<int32_t> movedLabels;
    for (size_t i = 0; i < requests.size(); ++i) {
        const Request& q = requests[i];
        if (!q.graph) continue;
        const std::optional<ValueRange> range =
            ColourLegendRange(*q.graph, q.minX, q.maxX, q.minY, q.maxY, q.minZ, q.maxZ);
        if (!range) continue;
        const Shown legend{q.graph, *range};
        if (std::any_of(shown.begin(), shown.end(), [&](const Shown& s) { return sameLegend(s, legend); })) {
            places[i].drawn = false;
            continue;
        }
        places[i].labelPixels = widestLabel(*range, labelWidth);
        // Each legend after the first stands left of the one before, by its own labels.
        if (!shown.empty()) movedLabels.push_back(places[i].labelPixels);
        places[i].shift = shiftFor(movedLabels, screenWidth);
        places[i].movedLabels = movedLabels;
        shown.push_back(legend);
    }
    return places;
}

}  // namespace colour_legends
