// Colour maps: preset loading, the colour of a value on the stops, and the legend's tick scale and
// labels.
#include "model/colormap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/graph.h"

namespace {

// Channels use the same 0..255 scale as the graph's stops but are doubles, so an expected midpoint
// such as 76.5 can be written exactly.
struct Rgb {
    double r, g, b;  // 0..255
};

// ColorFractions holds channels as 0..1, hence the division by 255. The tolerance is far below
// half a channel step (about 0.002), so a lookup that rounded 76.5 to a whole channel would fail.
void expectColor(const ColorFractions& c, Rgb expected, const std::string& what) {
    EXPECT_NEAR(c.red, expected.r / 255.0, 1e-6) << what;
    EXPECT_NEAR(c.green, expected.g / 255.0, 1e-6) << what;
    EXPECT_NEAR(c.blue, expected.b / 255.0, 1e-6) << what;
}

// Writes stops (position, red, green, blue) and ColorNum.
void setStops(Graph& g, const std::vector<ColormapStop>& stops) {
    // The count follows the list, so an empty list gives 0. Stops beyond the list are not touched,
    // and a test that needs a count at odds with its stops has to set ColorNum after this call.
    g.ColorNum = static_cast<int32_t>(stops.size());
    for (size_t k = 0; k < stops.size(); ++k) {
        const auto i = static_cast<int32_t>(k);
        g.ColorPos.set(i, stops[k].position);
        g.ColorR.set(i, stops[k].red);
        g.ColorG.set(i, stops[k].green);
        g.ColorB.set(i, stops[k].blue);
    }
}

TEST(ColormapTest, PresetNamesInAnyCaseBareOrWithAtSign) {
    struct Case {
        const char* name;
        int32_t count;  // 0: no preset, the stops stay
        int32_t red1;   // red of stop 1 after loading
    };
    // Matching ignores case and drops a single leading @. A second @, a leading space or a longer
    // word that merely starts with a preset's name matches nothing.
    const Case cases[] = {
        {"earth", 5, 0},   {"Earth", 5, 0},   {"@EARTH", 5, 0}, {"@rainbow", 6, 0},
        {"fiery", 5, 255}, {"@Marine", 3, 0}, {"GREY", 2, 50},  {"Custom", 0, 0},
        {"@@EARTH", 0, 0}, {" EARTH", 0, 0},  {"EARTHY", 0, 0}, {"", 0, 0},
    };
    for (const Case& c : cases) {
        Graph g;
        // Eight marker stops outnumber the largest preset here (6), so there is always an
        // untouched stop just above the loaded ones. The markers 99 and 7 also differ from every
        // value checked after a load.
        setStops(g, std::vector<ColormapStop>(8, {99, 7, 7, 7}));
        LoadColormap(g, c.name);
        // An unmatched name must leave both the count and the stops alone. The early continue also
        // keeps c.count - 1 below from becoming index -1.
        if (c.count == 0) {
            EXPECT_EQ(g.ColorNum, 8) << c.name;
            EXPECT_EQ(g.ColorPos.get(1), 99.0f) << c.name;
            continue;
        }
        EXPECT_EQ(g.ColorNum, c.count) << c.name;
        EXPECT_EQ(g.ColorPos.get(0), 0.0f) << c.name;
        EXPECT_EQ(g.ColorPos.get(c.count - 1), 100.0f) << c.name;
        EXPECT_EQ(g.ColorR.get(1), c.red1) << c.name;
        // Stops above the preset's count keep their values.
        EXPECT_EQ(g.ColorPos.get(c.count), 99.0f) << c.name;
        EXPECT_EQ(g.ColorB.get(7), 7) << c.name;
    }
    // The drawing frame accepts bare names only.
    Graph g;
    EXPECT_FALSE(ApplyColormapPreset(g, "@grey", PresetSpelling::Bare));
    EXPECT_TRUE(ApplyColormapPreset(g, "grey", PresetSpelling::Bare));
    EXPECT_EQ(g.ColorNum, 2);
}

TEST(ColormapTest, ColourOfAValueOnEachPreset) {
    struct Case {
        const char* name;
        float value;  // on the range 0..1
        Rgb color;
    };
    // Colours are interpolated linearly between neighbouring stops. Grey runs from red 200 at 0 to
    // red 50 at 100, so 0.5 gives 125. Values outside the stops take the nearest end's colour
    // instead of being extrapolated.
    const Case cases[] = {
        {"Rainbow", 0.0f, {153, 102, 255}},     {"Rainbow", 0.1f, {76.5, 51, 255}},
        {"Rainbow", 0.5f, {127.5, 255, 0}},     {"Rainbow", 1.0f, {255, 0, 0}},
        {"Rainbow", 1.0000005f, {255, 0, 0}},  // 100.00005 percent: within the last stop's tolerance
        {"Rainbow", 1.5f, {255, 0, 0}},        // above the last stop
        {"Rainbow", -0.5f, {153, 102, 255}},   // below the first stop
        {"Earth", 0.125f, {0, 64, 64}},         {"@FIERY", 0.875f, {127.5, 0, 127.5}},
        {"marine", 0.75f, {127.5, 177.5, 114}}, {"Grey", 0.5f, {125, 125, 125}},
    };
    for (const Case& c : cases) {
        Graph g;
        g.ColorName = c.name;
        expectColor(ColormapColor(g, c.value, 0.0f, 1.0f), c.color,
                    std::string(c.name) + " " + std::to_string(c.value));
    }
    // The position is taken relative to the minimum and the extent.
    Graph g;
    g.ColorName = "RAINBOW";
    // The last argument is the extent, not the maximum: (-8 + 10) / 20 = 0.1, which gives the same
    // colour as 0.1 on 0..1.
    expectColor(ColormapColor(g, -8.0f, -10.0f, 20.0f), {76.5, 51, 255}, "-8 on -10..10");
}

TEST(ColormapTest, EmptyNameBecomesRainbowAndPresetsReloadOnEveryLookup) {
    Graph g;
    expectColor(ColormapColor(g, 0.0f, 0.0f, 1.0f), {153, 102, 255}, "empty name");
    // The lookup changes the graph it is given: the default name and its six stops are stored
    // there, not just used for this one colour.
    EXPECT_EQ(g.ColorName, "Rainbow");
    EXPECT_EQ(g.ColorNum, 6);

    // A preset name rewrites stops that were changed in between.
    g.ColorR.set(5, 0);
    // Stop 5 is Rainbow's last, at position 100. Without a reload, the red cleared above would
    // make this colour black.
    expectColor(ColormapColor(g, 1.0f, 0.0f, 1.0f), {255, 0, 0}, "reloaded");

    // Any other name keeps the graph's own stops.
    g.ColorName = "Mine";
    // The name has to be a non-preset one before the lookup, or these two stops would be
    // overwritten. At 25 percent the colour is a quarter of (200, 100, 50).
    setStops(g, {{0, 0, 0, 0}, {100, 200, 100, 50}});
    expectColor(ColormapColor(g, 0.25f, 0.0f, 1.0f), {50, 25, 12.5}, "own stops");
    EXPECT_EQ(g.ColorNum, 2);
}

TEST(ColormapTest, StopsFromDocumentsOfAnyShape) {
    struct Case {
        const char* what;
        std::vector<ColormapStop> stops;
        int32_t colorNum;  // written after the stops
        float value;       // on 0..1
        Rgb color;
    };
    // Stops are taken in stored order, without sorting. For {60, 10, 100}, position 55 falls in
    // the segment 10..100 at (55 - 10) / 90 = 0.5, giving 150. Position 5 lies in no segment and
    // takes the first stored stop, the one at 60, though 10 is nearer. Positions may exceed
    // 0..100: from -100 to 300, position 0 is a quarter of the way, giving 10.
    const Case cases[] = {
        {"no stops: rainbow", {}, 0, 0.1f, {76.5, 51, 255}},
        {"one stop: rainbow", {{0, 9, 9, 9}}, 1, 1.0f, {255, 0, 0}},
        {"negative count: rainbow", {}, -4, 0.0f, {153, 102, 255}},
        {"zero-width segment gives its first stop",
         {{0, 10, 20, 30}, {0, 90, 90, 90}, {100, 0, 0, 0}},
         3,
         0.0f,
         {10, 20, 30}},
        {"stops out of order",
         {{60, 0, 0, 0}, {10, 100, 100, 100}, {100, 200, 200, 200}},
         3,
         0.55f,
         {150, 150, 150}},
        {"below every segment",
         {{60, 0, 0, 0}, {10, 100, 100, 100}, {100, 200, 200, 200}},
         3,
         0.05f,
         {0, 0, 0}},
        {"stops beyond 0..100", {{-100, 0, 0, 0}, {300, 40, 40, 40}}, 2, 0.0f, {10, 10, 10}},
        {"colours beyond 0..255", {{0, -255, 0, 0}, {100, 510, 0, 0}}, 2, 0.5f, {127.5, 0, 0}},
    };
    for (const Case& c : cases) {
        Graph g;
        g.ColorName = "Mine";
        setStops(g, c.stops);
        g.ColorNum = c.colorNum;
        expectColor(ColormapColor(g, c.value, 0.0f, 1.0f), c.color, c.what);
        EXPECT_EQ(g.ColorNum, c.colorNum) << c.what;  // a fallback is not written into the graph
    }

    // A count above the 31 stops reads the 31.
    Graph g;
    g.ColorName = "Mine";
    // Red equals the stop's index, so a result of 30 shows that the lookup reached the last stop
    // and went no further.
    for (int32_t i = 0; i < kColorStops; ++i) {
        g.ColorPos.set(i, float(i) * 100.0f / 30.0f);
        g.ColorR.set(i, i);
    }
    g.ColorNum = 1000;
    expectColor(ColormapColor(g, 1.0f, 0.0f, 1.0f), {30, 0, 0}, "count 1000");
}

TEST(ColormapTest, ValuesThatAreNotNumbersAndAZeroRange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        float value, minimum, range;
        Rgb color;
    };
    // A zero range is placed at 50 percent instead of dividing by zero. A value that is not a
    // number falls to the first stop, and so does 1 / infinity = 0, while an infinite value takes
    // the last.
    const Case cases[] = {
        // Every value of a zero range shows the map's middle: green-yellow halfway from 40 to 60.
        {"value at the minimum of a zero range", 2, 2, 0, {127.5, 255, 0}},
        {"value above a zero range", 3, 2, 0, {127.5, 255, 0}},
        {"value below a zero range", 1, 2, 0, {127.5, 255, 0}},
        {"value not a number", nan, 0, 1, {153, 102, 255}},
        {"infinite value", inf, 0, 1, {255, 0, 0}},
        {"infinite range", 1, 0, inf, {153, 102, 255}},
    };
    for (const Case& c : cases) {
        Graph g;
        expectColor(ColormapColor(g, c.value, c.minimum, c.range), c.color, c.what);
    }
}

TEST(ColormapTest, RoundUp) {
    // Rounding goes towards positive infinity, so -2.5 gives -2. A tiny excess over a whole number
    // is tolerated: 0.00000005 comes back unchanged, not even cut to 0, while 0.0000002 already
    // rises to 1. 1e20 must survive although it exceeds the integer types.
    const float cases[][2] = {
        {2.0f, 2.0f},   {2.3f, 3.0f},  {-2.5f, -2.0f},     {0.00000005f, 0.00000005f},
        {-3.0f, -3.0f}, {-0.3f, 0.0f}, {0.0000002f, 1.0f}, {1e20f, 1e20f},
    };
    for (const auto& c : cases) EXPECT_EQ(RoundUp(c[0]), c[1]) << c[0];
}

TEST(ColormapTest, NiceScaleExamples) {
    struct Case {
        float minimum, maximum;
        float newMinimum, step, first, last;
        int16_t count;
    };
    // The first tick is the first multiple of the step inside the range, and count is the number
    // of steps, one less than the number of ticks: 0..1.5 with step 0.2 ends at 1.4 after 7 steps.
    // When both ends are equal, the minimum is moved to 0, so 2..2 is scaled as 0..2.
    const Case cases[] = {
        {0.0f, 1.5f, 0.0f, 0.2f, 0.0f, 1.4f, 7},
        {-3.04f, 3.04f, -3.04f, 1.0f, -3.0f, 3.0f, 6},
        {2.0f, 2.0f, 0.0f, 0.5f, 0.0f, 2.0f, 4},
        {0.0f, 100.0f, 0.0f, 20.0f, 0.0f, 100.0f, 5},
        {0.0f, 0.003f, 0.0f, 0.0005f, 0.0f, 0.003f, 6},
        {0.0f, 1000.0f, 0.0f, 200.0f, 0.0f, 1000.0f, 5},
        // Just below a power of ten the rounded logarithm is one too high.
        {0.0f, std::nextafter(0.1f, 0.0f), 0.0f, 0.01f, 0.0f, 0.1f, 10},
        {0.0f, std::nextafter(1000.0f, 0.0f), 0.0f, 100.0f, 0.0f, 900.0f, 9},
    };
    for (const Case& c : cases) {
        float minimum = c.minimum;
        TickScale scale;
        ASSERT_TRUE(NiceScale(minimum, c.maximum, scale)) << c.minimum << ".." << c.maximum;
        EXPECT_EQ(minimum, c.newMinimum);
        EXPECT_FLOAT_EQ(scale.step, c.step) << c.minimum << ".." << c.maximum;
        // The absolute tolerance is needed because first is often 0, where a comparison by float
        // spacing would reject even a tiny rounding remainder.
        EXPECT_NEAR(scale.first, c.first, 1e-6f) << c.minimum << ".." << c.maximum;
        EXPECT_FLOAT_EQ(scale.last, c.last) << c.minimum << ".." << c.maximum;
        EXPECT_EQ(scale.count, c.count) << c.minimum << ".." << c.maximum;
    }
}

TEST(ColormapTest, NiceScaleLeavesTheOutputsAloneOverAnEmptyOrBrokenRange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float minimum, maximum, newMinimum;
    };
    // The minimum can change even on failure: -2..-2 becomes 0..-2, which is still empty. In the
    // last case both ends are finite, but their difference, 6e38, overflows a float.
    const Case cases[] = {{0, 0, 0},   {5, 5 - 10, 5},         {-2, -2, 0}, {0, inf, 0}, {nan, 1, nan},
                          {1, nan, 1}, {-3e38f, 3e38f, -3e38f}};
    for (const Case& c : cases) {
        float minimum = c.minimum;
        TickScale scale{1.5f, 2.5f, 3.5f, 4};
        EXPECT_FALSE(NiceScale(minimum, c.maximum, scale)) << c.minimum << ".." << c.maximum;
        EXPECT_EQ(scale.step, 1.5f);
        EXPECT_EQ(scale.first, 2.5f);
        EXPECT_EQ(scale.last, 3.5f);
        EXPECT_EQ(scale.count, 4);
        // NaN never equals itself, so EXPECT_EQ would fail even when the minimum was correctly
        // left alone.
        if (std::isnan(c.newMinimum))
            EXPECT_TRUE(std::isnan(minimum));
        else
            EXPECT_EQ(minimum, c.newMinimum);
    }
}

TEST(ColormapTest, LegendLabelsOfTickScales) {
    struct Case {
        float minimum, maximum;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {0.0f, 1.5f, {"0", "0.2", "0.4", "0.6", "0.8", "1", "1.2", "1.4"}},
        {-3.04f, 3.04f, {"-3", "-2", "-1", "0", "1", "2", "3"}},
        {0.0f, 100.0f, {"0", "20", "40", "60", "80", "100"}},
        {-0.3f, 0.0f, {"-0.3", "-0.25", "-0.2", "-0.15", "-0.1", "-0.05", "0"}},
        {0.0f, 0.003f, {"0", "0.0005", "0.001", "0.0015", "0.002", "0.0025", "0.003"}},
        {1000.0f, 3000.0f, {"1000", "1500", "2000", "2500", "3000"}},
    };
    for (const Case& c : cases) {
        float minimum = c.minimum;
        TickScale scale;
        ASSERT_TRUE(NiceScale(minimum, c.maximum, scale));
        std::vector<std::string> labels;
        // The bound is inclusive because count is in steps: 0..100 has 5 steps and 6 labels. Each
        // tick is computed from first, so rounding errors do not add up from tick to tick.
        for (int k = 0; k <= scale.count; ++k)
            labels.push_back(LegendLabel(scale.first + float(k) * scale.step));
        EXPECT_EQ(labels, c.labels) << c.minimum << ".." << c.maximum;
    }
    // Labels beyond the tick scales: whole numbers near a float's rounding, and four decimals at most.
    EXPECT_EQ(LegendLabel(std::nextafter(3.0f, 0.0f)), "3");
    // The nearest float to 30.07 is slightly off, and the label must not show that error.
    EXPECT_EQ(LegendLabel(30.07f), "30.07");
    // The fifth decimal rounds the fourth up; cutting it off would give 0.1234.
    EXPECT_EQ(LegendLabel(0.123456f), "0.1235");
    // Large values are written out in full, without an exponent or digit grouping. A float holds
    // this whole number exactly, so every digit can be checked.
    EXPECT_EQ(LegendLabel(-1234567.0f), "-1234567");
}

}  // namespace
