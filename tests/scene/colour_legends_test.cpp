// The places of several colour legends side by side in the legend overlay.
#include "scene/colour_legends.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/colormap.h"
#include "model/graph.h"

namespace {

using colour_legends::Place;
using colour_legends::Request;

// Every character of a label 8 pixels wide, on a drawing area 400 pixels across (1 unit = 4 pixels).
int eightPerCharacter(const std::string& text) {
    return 8 * static_cast<int>(text.size());
}
constexpr float kScreen = 400.0f;

std::shared_ptr<Graph> surface(int32_t fillStyle, const std::string& map = "Rainbow") {
    auto g = std::make_shared<Graph>();
    g->GraphType = 2;
    g->FillStyle = fillStyle;
    g->ColorName = map;
    g->FirstColor = 0x0000FF;
    g->SecondColor = 0xFF0000;
    return g;
}

// The legend request of a graph over the height range lo..hi.
Request over(Graph& g, float lo, float hi) {
    return Request{&g, -3, 3, -2, 2, lo, hi};
}

TEST(ColourLegends, EachFurtherLegendStandsLeftOfTheOneBeforeIt) {
    auto first = surface(5), second = surface(5, "Grey"), point = std::make_shared<Graph>(),
         third = surface(3);
    point->GraphType = 7;
    const std::vector<Place> places = colour_legends::arrange(
        {over(*first, -1, 1), over(*point, 0, 0), over(*second, 0, 3), over(*third, -2, 1.5f)},
        eightPerCharacter, kScreen);
    ASSERT_EQ(places.size(), 4u);
    // The first keeps the standard place; a graph without a legend takes no room.
    EXPECT_EQ(places[0].shift, 0.0f);
    EXPECT_TRUE(places[1].drawn);
    EXPECT_EQ(places[1].shift, 0.0f);
    // 0..3 has the labels 0, 0.5 .. 3: the widest, "0.5", is 24 pixels = 6 units; the legend moves
    // by the 4 units from its bar to its labels, those 6 units and a gap of 2.
    EXPECT_FLOAT_EQ(places[2].shift, 12.0f);
    // -2..1.5 has the labels -2 .. 1.5 in steps of 0.5: "-1.5" is 8 units wide.
    EXPECT_FLOAT_EQ(places[3].shift, 12.0f + 4.0f + 8.0f + 2.0f);
    // So each legend's labels end before the bar of the legend to its right.
    EXPECT_LT(kLegendLabelX - places[2].shift + 6.0f, kLegendBarLeft - places[0].shift);
    EXPECT_LT(kLegendLabelX - places[3].shift + 8.0f, kLegendBarLeft - places[2].shift);
}

// After a resize the legends are moved from what each place keeps: the shifts equal those of a
// fresh arrangement at the new width.
TEST(ColourLegends, PlacesKeptFromOneWidthGiveTheShiftsOfAFreshArrangementAtAnother) {
    auto first = surface(5), second = surface(5, "Grey"), third = surface(3);
    const std::vector<Request> requests{over(*first, -1, 1), over(*second, 0, 3), over(*third, -2, 1.5f)};
    const std::vector<Place> kept = colour_legends::arrange(requests, eightPerCharacter, kScreen);
    for (const float width : {200.0f, 270.0f, 400.0f, 1100.0f}) {
        const std::vector<Place> fresh = colour_legends::arrange(requests, eightPerCharacter, width);
        for (size_t i = 0; i < requests.size(); ++i)
            EXPECT_FLOAT_EQ(colour_legends::shiftFor(kept[i].movedLabels, width), fresh[i].shift)
                << width << " legend " << i;
    }
    EXPECT_GT(colour_legends::shiftFor(kept[2].movedLabels, 200.0f), kept[2].shift);
}

TEST(ColourLegends, ALegendThatRepeatsAnEarlierOneIsDrawnOnce) {
    struct Case {
        const char* name;
        std::shared_ptr<Graph> other;
        float lo, hi;
        bool drawn;
    };
    auto same = surface(5);
    auto sameByPreset = surface(5, "@rainbow");  // the same stops under another spelling
    auto otherMap = surface(5, "Earth");
    auto gradient = surface(3);
    auto otherColours = surface(3);
    otherColours->FirstColor = 0x00FF00;
    const Case cases[] = {
        {"same map and range", same, -1, 1, false}, {"same stops", sameByPreset, -1, 1, false},
        {"another range", same, -1, 2, true},       {"another map", otherMap, -1, 1, true},
        {"a gradient", gradient, -1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto first = surface(5);
        const std::vector<Place> places = colour_legends::arrange(
            {over(*first, -1, 1), over(*c.other, c.lo, c.hi)}, eightPerCharacter, kScreen);
        EXPECT_TRUE(places[0].drawn);
        EXPECT_EQ(places[1].drawn, c.drawn);
        EXPECT_EQ(places[1].shift > 0.0f, c.drawn);
    }
    // Two gradients are one legend only in the same two colours.
    auto a = surface(3), b = surface(3);
    EXPECT_FALSE(
        colour_legends::arrange({over(*a, 0, 1), over(*b, 0, 1)}, eightPerCharacter, kScreen)[1].drawn);
    EXPECT_TRUE(
        colour_legends::arrange({over(*a, 0, 1), over(*otherColours, 0, 1)}, eightPerCharacter, kScreen)[1]
            .drawn);
}

}  // namespace
