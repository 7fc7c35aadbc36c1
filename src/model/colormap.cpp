/*
 * Turns values into colours and lays out the legend that explains them. For a colour, the graph's
 * ColorName is resolved first, which may overwrite the graph's stops; a StopView then reads those
 * stops or the built-in rainbow, and the value's percentage is matched to a segment. Loading and
 * lookup are separate steps, so many values can be coloured after one load. For the legend, graph
 * type and fill style choose the range, and NiceScale chooses round ticks within it.
 */
#include "model/colormap.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "expr/number_text.h"
#include "model/graph.h"

namespace {

// Positions must not fall from one stop to the next: the lookup skips a segment whose end lies
// below its start. These stops also stand in for a graph with fewer than two of its own.
constexpr std::array<ColormapStop, 6> kRainbow{{{0, 153, 102, 255},
                                                {20, 0, 0, 255},
                                                {40, 0, 255, 0},
                                                {60, 255, 255, 0},
                                                {80, 255, 102, 0},
                                                {100, 255, 0, 0}}};
constexpr std::array<ColormapStop, 5> kEarth{
    {{0, 0, 0, 128}, {25, 0, 128, 0}, {50, 255, 255, 0}, {75, 0, 255, 255}, {100, 128, 64, 64}}};
constexpr std::array<ColormapStop, 5> kFiery{
    {{0, 255, 255, 0}, {25, 255, 0, 255}, {50, 0, 255, 255}, {75, 255, 0, 0}, {100, 0, 0, 255}}};
constexpr std::array<ColormapStop, 3> kMarine{{{0, 128, 128, 255}, {50, 0, 100, 100}, {100, 255, 255, 128}}};
constexpr std::array<ColormapStop, 2> kGrey{{{0, 200, 200, 200}, {100, 50, 50, 50}}};

const std::array<ColormapPreset, 5> kPresets{
    {{"RAINBOW", kRainbow}, {"EARTH", kEarth}, {"FIERY", kFiery}, {"MARINE", kMarine}, {"GREY", kGrey}}};

std::string upperCase(const std::string& text) {
    std::string upper = text;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(c < 0x80 ? std::toupper(c) : c); });
    return upper;
}

// The stops a lookup reads: the graph's own (at most 31), or the rainbow's when the graph holds
// fewer than two.
struct StopView {
    const Graph& graph;
    int32_t count;
    bool rainbow;

    // count must stay declared before rainbow, which is initialised from it; the body then
    // replaces count with the rainbow's 6.
    explicit StopView(const Graph& g)
        : graph(g), count(std::min(g.ColorNum, kColorStops)), rainbow(count < 2) {
        if (rainbow) count = static_cast<int32_t>(kRainbow.size());
    }
    float position(int32_t i) const { return rainbow ? kRainbow[i].position : graph.ColorPos.get(i); }
    std::array<double, 3> color(int32_t i) const {
        if (rainbow) return {double(kRainbow[i].red), double(kRainbow[i].green), double(kRainbow[i].blue)};
        return {double(graph.ColorR.get(i)), double(graph.ColorG.get(i)), double(graph.ColorB.get(i))};
    }
};

}  // namespace

std::span<const ColormapPreset> ColormapPresets() {
    return kPresets;
}

bool ApplyColormapPreset(Graph& graph, const std::string& name, PresetSpelling spelling) {
    std::string upper = upperCase(name);
    // Just one sign is removed, so "@@Rainbow" becomes "@RAINBOW" and matches no preset.
    if (spelling == PresetSpelling::BareOrAt && !upper.empty() && upper[0] == '@') upper.erase(0, 1);
    for (const ColormapPreset& preset : kPresets) {
        if (upper != preset.name) continue;
        graph.ColorNum = static_cast<int32_t>(preset.stops.size());
        for (size_t k = 0; k < preset.stops.size(); ++k) {
            const auto index = static_cast<int32_t>(k);
            graph.ColorPos.set(index, preset.stops[k].position);
            graph.ColorR.set(index, preset.stops[k].red);
            graph.ColorG.set(index, preset.stops[k].green);
            graph.ColorB.set(index, preset.stops[k].blue);
        }
        return true;
    }
    return false;
}

void LoadColormap(Graph& graph, const std::string& name) {
    ApplyColormapPreset(graph, name, PresetSpelling::BareOrAt);
}

namespace {
// An unknown name leaves the stops alone, so a graph keeps its own map under a name of its own,
// while under a preset name hand-set stops are overwritten here.
void prepareColormap(Graph& graph) {
    if (graph.ColorName.empty()) graph.ColorName = "Rainbow";
    LoadColormap(graph, graph.ColorName);
}
}  // namespace

std::vector<float> ColormapStopPositions(Graph& graph) {
    prepareColormap(graph);
    const StopView stops(graph);
    std::vector<float> positions;
    for (int32_t i = 0; i < stops.count; ++i) positions.push_back(stops.position(i));
    return positions;
}

ColorFractions ColormapColor(Graph& graph, float value, float minimum, float range) {
    prepareColormap(graph);
    return PreparedColormapColor(graph, value, minimum, range);
}

ColorFractions PreparedColormapColor(const Graph& graph, float value, float minimum, float range) {
    const StopView stops(graph);
    const int32_t last = stops.count - 1;
    // Value 3 with minimum 1 and range 8 gives 25 percent; on the rainbow that is a quarter of the
    // way from stop 20 to stop 40, hence the fractions 0, 0.25 and 0.75.
    const auto p = range == 0.0f ? 50.0f
                                 : static_cast<float>((double(value) - double(minimum)) / double(range) * 100.0);

    std::array<double, 3> color{};
    if (std::isnan(p)) {
        color = stops.color(0);
    } else if (std::fabs(p - stops.position(last)) < 0.0001f) {
        color = stops.color(last);
    } else {
        bool matched = false;
        for (int32_t i = 0; i < last && !matched; ++i) {
            const float from = stops.position(i), to = stops.position(i + 1);
            // Both ends are inclusive and the first match wins, so where two stops below the last
            // position coincide, a value exactly there gets the earlier one's colour.
            if (!(from <= p && p <= to)) continue;
            matched = true;
            const double width = double(to) - double(from);
            const double t = width > 0.0 ? (double(p) - double(from)) / width : 0.0;
            const std::array<double, 3> a = stops.color(i), b = stops.color(i + 1);
            for (size_t c = 0; c < 3; ++c) color[c] = static_cast<float>(a[c] + t * (b[c] - a[c]));
        }
        if (!matched) color = stops.color(p > stops.position(last) ? last : 0);
    }
    return {static_cast<float>(color[0] / 255.0), static_cast<float>(color[1] / 255.0),
            static_cast<float>(color[2] / 255.0)};
}

float RoundUp(float x) {
    const float whole = std::floor(x);
    // Without this test a whole number would move up by one, 5 becoming 6.
    if (x - whole < 0.0000001f) return x;
    return whole + 1.0f;
}

// For 3..33 the range 30 gives e = 1 and mantissa 3, so the step is 5, the first tick 5, the last
// 30 and the count 5.
bool NiceScale(float& minimum, float maximum, TickScale& scale) {
    float range = maximum - minimum;
    if (range == 0.0f) {
        minimum = 0.0f;
        range = maximum;
    }
    // The negated comparison also turns away NaN. minimum may already be 0 by now, as for -4..-4,
    // even though the result is false.
    if (!(range > 0.0f) || !std::isfinite(range)) return false;

    auto e = static_cast<int>(std::floor(static_cast<float>(std::log(double(range)) / std::log(10.0))));
    // e is captured by reference, so a second call after e has moved gives the corrected mantissa.
    auto mantissa = [&] { return static_cast<float>(double(range) / std::pow(10.0, e)); };
    float m = mantissa();
    // The rounded logarithm can land one power of ten off for ranges next to a power of ten.
    if (m < 1.0f) {
        --e;
        m = mantissa();
    } else if (m > 10.0f) {
        ++e;
        m = mantissa();
    }
    double step = 0.0;
    if (m >= 1.0f && m < 2.0f) {
        step = 0.2 * std::pow(10.0, e);
    } else if (m >= 2.0f && m < 5.0f) {
        step = 0.5 * std::pow(10.0, e);
    } else if (m >= 5.0f && m <= 10.0f) {
        step = std::pow(10.0, e);
    } else {
        return false;
    }
    const auto step32 = static_cast<float>(step);
    // A tiny range can give a step that rounds to 0 as a float, which must not reach the divisions
    // below.
    if (!(step32 > 0.0f) || !std::isfinite(step32)) return false;

    TickScale ticks;
    ticks.step = step32;
    ticks.first = RoundUp(minimum / step32) * step32;
    ticks.last = std::floor(maximum / step32) * step32;
    // A finite range spans at most about 50 steps; the test keeps a lost precision out of the cast.
    const float count = std::nearbyint((ticks.last - ticks.first) / step32);
    if (!(std::fabs(count) <= 32767.0f)) return false;
    ticks.count = static_cast<int16_t>(count);
    scale = ticks;
    return true;
}

// 0.25 is tested as 0.25, 2.5 and 25, and the third is whole, giving 2. Four decimals are the
// fallback and are not tested.
int LegendLabelDecimals(float v) {
    // A tick value holds the rounding error of a 32-bit float, so "whole" means within 0.00001 of
    // the nearest whole number, or within two units of the float's last digit for large values
    // (1.4 is 1.39999998 as a float, and 10 times that is 13.9999998; 30.07 is 30.0699997).
    double scaled = v;
    for (int decimals = 0; decimals < 4; ++decimals, scaled *= 10.0) {
        const double tolerance = std::max(0.00001, std::fabs(scaled) * 0x1p-22);
        if (std::fabs(std::nearbyint(scaled) - scaled) < tolerance) return decimals;
    }
    return 4;
}

std::string LegendLabel(float v) {
    return formatFixedDecimals(v, LegendLabelDecimals(v));
}

bool HasColourLegend(int32_t graphType) {
    switch (graphType) {
        case 2:
        case 6:
        case 12:
        case 13:
        case 14: return true;
        default: return false;
    }
}

std::optional<ValueRange> ColourLegendRange(const Graph& graph, float minX, float maxX, float minY,
                                            float maxY, float minZ, float maxZ) {
    if (!HasColourLegend(graph.GraphType)) return std::nullopt;
    switch (graph.FillStyle) {
        case 1: return ValueRange{minY, maxY};
        case 2: return ValueRange{minX, maxX};
        case 3:
        case 5: return ValueRange{minZ, maxZ};
        default: return std::nullopt;  // 4: one colour, nothing to explain; others: no bar
    }
}

std::vector<float> LegendTickValues(float lo, float hi) {
    std::vector<float> values;
    // Handled before NiceScale, which would stretch an empty range to start at 0 instead of
    // keeping the one value.
    if (lo == hi && std::isfinite(lo)) return {lo};
    const float range = hi - lo;
    if (!(range > 0.0f) || !std::isfinite(range)) return values;
    float scaleMinimum = lo;
    TickScale scale;
    if (!NiceScale(scaleMinimum, hi, scale)) return values;
    // Multiplying from first keeps rounding errors from adding up. The count is inclusive: 0..100
    // has count 5 and gives six values, 0 to 100 by 20.
    for (int k = 0; k <= scale.count; ++k) values.push_back(scale.first + static_cast<float>(k) * scale.step);
    return values;
}

float LegendTickShare(float v, float lo, float hi) {
    const float range = hi - lo;
    // The 0.5 matches the 50 percent that the colour lookup uses for a zero range.
    return range == 0.0f ? 0.5f : (v - lo) / range;
}

Box ColourBox(Graph& graph, int32_t frame) {
    // Copied, so raising the floor below leaves the graph's own box as it is.
    Box box = *graph.GetBox(graph.Animation ? frame : 0);
    // The drawing raises the lowered floor back by the 3 units that GetBox added for the overlays.
    if (graph.ShowContour || graph.ShowVector || graph.ShowColormap) box.MinY += 3.0f;
    return box;
}
