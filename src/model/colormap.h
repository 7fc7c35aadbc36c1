#pragma once
// Colour maps of a graph: the five named presets, the colour of a value read off the graph's colour
// stops (ColorNum, ColorPos, ColorR, ColorG, ColorB), and the tick scale and labels of the colour
// legend. Plain arithmetic, no OpenGL: surfaces, strips and the legend drawing call these.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/box.h"
#include "model/color.h"

class Graph;

/// One stop of a colour map: position in percent of the value range (0..100), colour 0..255.
struct ColormapStop {
    float position;
    int32_t red, green, blue;
};

/// A named colour map; the name is in upper case.
struct ColormapPreset {
    std::string_view name;
    std::span<const ColormapStop> stops;
};

/// The five presets, in the order names are compared: RAINBOW, EARTH, FIERY, MARINE, GREY.
std::span<const ColormapPreset> ColormapPresets();

/// Which spellings of a preset name are accepted.
enum class PresetSpelling {
    Bare,      ///< "rainbow", "Rainbow", "RAINBOW" (any letter case)
    BareOrAt,  ///< also with one leading "@": "@Rainbow"
};

/// Writes the stops of the preset called `name` (compared in upper case, as a whole text) into the
/// graph: ColorNum becomes the preset's stop count, stops 0..count-1 its stops, and the stops above
/// keep their values. True when a preset matched; any other name changes nothing.
bool ApplyColormapPreset(Graph& graph, const std::string& name, PresetSpelling spelling);

/// Loads the preset called `name`, bare or with a leading "@", into the graph's stops; any other
/// name keeps the graph's own stops.
void LoadColormap(Graph& graph, const std::string& name);

/// The colour (fractions 0..1 for stop colours 0..255) of `value` on the graph's colour map, at
/// the position (value - minimum) / range x 100 percent. `range` is the extent (maximum - minimum);
/// a range of zero (every value the same) puts every value at the middle of the map, 50 percent.
/// An empty ColorName first becomes "Rainbow" and stays; a preset name reloads its stops on every
/// call. Between two stops the colour is interpolated linearly; within 0.0001 of the last stop it
/// is the last stop. Below the first stop, or at a position that is not a number, the first stop;
/// above the last stop, the last stop; a zero-width segment gives its first stop. A map of fewer
/// than two stops is read as the rainbow map (the graph's stops are not changed), and at most 31
/// stops are read whatever ColorNum says.
ColorFractions ColormapColor(Graph& graph, float value, float minimum, float range);

/// ColormapColor of a map already made ready: the colour of `value` on the graph's stops as they
/// are, without the name's preset being loaded again. For many values of one graph after one
/// ColormapColor call, while nothing changes the graph's colour map.
ColorFractions PreparedColormapColor(const Graph& graph, float value, float minimum, float range);

/// Prepares the graph's colour map as ColormapColor does (an empty ColorName becomes "Rainbow", a
/// preset name loads its stops) and gives the positions of the stops that lookups read: the graph's
/// stops 0..ColorNum-1 (at most 31), or the rainbow's when the graph holds fewer than two.
std::vector<float> ColormapStopPositions(Graph& graph);

/// x rounded up to a whole number, except that x comes back unchanged when its fraction
/// (x - floor(x)) is below 0.0000001: 2.3 gives 3, -2.5 gives -2, 0.00000005 stays.
float RoundUp(float x);

/// Tick values of a scale: first + k x step for k = 0..count; last is the highest tick.
struct TickScale {
    float step = 0.0f;
    float first = 0.0f;
    float last = 0.0f;
    int16_t count = 0;
};

/// Chooses round tick values between `minimum` and `maximum`: the step is 0.2, 0.5 or 1 times a
/// power of ten, so that there are 5 to 10 steps. When the range is empty (minimum equals maximum),
/// `minimum` is set to 0 in the caller's variable and the scale runs from 0 to maximum. A range that
/// is then not positive and finite leaves `scale` alone and gives false.
/// Examples: 0..1.5 gives step 0.2, ticks 0..1.4, count 7; 0..100 gives step 20, count 5.
bool NiceScale(float& minimum, float maximum, TickScale& scale);

/// The number of decimals a legend label shows for v (0 to 4): the fewest d for which v x 10^d lies
/// within 0.00001 of a whole number, else 4 (0.2 shows one decimal, 0.05 two, 0.0005 four).
int LegendLabelDecimals(float v);

/// The legend label of v: LegendLabelDecimals(v) decimals, "." as separator, "0" before the point,
/// "-" before negative values, no digit grouping ("0.2", "1", "-3", "0.0005").
std::string LegendLabel(float v);

/// The colour legend in the overlay (0..100 across and up): the bar from kLegendBarLeft to
/// kLegendBarRight between kLegendBarBottom and kLegendBarTop, the labels from kLegendLabelX on.
inline constexpr float kLegendBarLeft = 82.0f;
inline constexpr float kLegendBarRight = 85.0f;
inline constexpr float kLegendBarBottom = 30.0f;
inline constexpr float kLegendBarTop = 70.0f;
inline constexpr float kLegendLabelX = 86.0f;

/// A value range lo..hi.
struct ValueRange {
    float lo = 0.0f;
    float hi = 0.0f;
};

/// Whether graphs of the type have a colour legend: surfaces (2), 3D tables (6), surface animations
/// (12), colour-map (13) and contour plots (14).
bool HasColourLegend(int32_t graphType);

/// The range a graph's colour legend labels, from the box it is given in mathematical axis order
/// (x range, y range, height range): fill style 1 shades from left to right and labels the y range,
/// 2 from front to back and labels the x range, 3 and 5 by height and label the height range.
/// Nothing for a graph without a legend: one whose type has none (HasColourLegend), or whose fill
/// style is not 1, 2, 3 or 5.
std::optional<ValueRange> ColourLegendRange(const Graph& graph, float minX, float maxX, float minY,
                                            float maxY, float minZ, float maxZ);

/// The tick values of a legend over lo..hi (NiceScale's first + k x step); none when hi - lo is
/// not positive and finite, except that a range of zero (lo equal to hi, finite) has the one value
/// lo, which the colours of every value show then.
std::vector<float> LegendTickValues(float lo, float hi);

/// Where the tick of value v lies along a legend over lo..hi, as a share of the bar's height from
/// its bottom: (v - lo) / (hi - lo); the middle, 0.5, for a range of zero.
float LegendTickShare(float v, float lo, float hi);

/// The graph's own box of the frame (GetBox of that frame for an animated graph, else of frame 0),
/// with the floor that a surface's projections add 3 below its lowest point taken away again, as
/// the drawing does: the box whose ranges the graph's colours run over.
Box ColourBox(Graph& graph, int32_t frame);
