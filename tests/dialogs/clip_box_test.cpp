// The clip box the dialogs derive for a graph with "裁剪" checked, by family, and when an edited
// graph's box counts as the derived one.
#include "dialogs/clip_box.h"

#include <gtest/gtest.h>

#include "model/runtime.h"

namespace {

using dialogs::ClipBox;

class ClipBoxRules : public testing::Test {
protected:
    void SetUp() override {
        runtime() = RuntimeSettings{};
        // A lopsided volume, so that a bound taken from the wrong name shows.
        runtime().ViewVolume = ViewLimits{-1, 1, -2, 2, -3, 3};
    }
    void TearDown() override { runtime() = RuntimeSettings{}; }
};

void shape(Graph& g, int32_t graphType, int32_t coordType, int32_t funForm) {
    g.GraphType = graphType;
    g.CoordType = coordType;
    g.FunForm = funForm;
    g.MinU = 5, g.MaxU = -4;  // a range that runs backwards
    g.MinV = -6, g.MaxV = 7;
    g.MinW = -8, g.MaxW = 9;
    g.ClipMinZ = -0.5f, g.ClipMaxZ = 0.25f;  // a strip's y row
}

TEST_F(ClipBoxRules, EachFamilyGetsItsBox) {
    struct Case {
        const char* name;
        int32_t graphType, coordType, funForm;
        ClipBox box;
    } cases[] = {
        {"2D explicit Cartesian curve: its x range, own y row", 0, 1, 2, {-3, 3, -6, 7, -0.5f, 0.25f}},
        {"2D polar curve: the volume, own y row", 9, 2, 2, {-3, 3, -1, 1, -0.5f, 0.25f}},
        {"2D parametric curve: the volume, own y row", 0, 1, 3, {-3, 3, -1, 1, -0.5f, 0.25f}},
        {"2D implicit curve: the volume", 0, 1, 1, {-3, 3, -1, 1, -2, 2}},
        {"explicit Cartesian strip: x range, own y row", 3, 1, 2, {-3, 3, -6, 7, -0.5f, 0.25f}},
        {"parametric strip animation: volume, own y row", 10, 1, 3, {-3, 3, -1, 1, -0.5f, 0.25f}},
        {"polar strip: volume, own y row", 3, 2, 2, {-3, 3, -1, 1, -0.5f, 0.25f}},
        {"explicit Cartesian surface: u, v ranges and z row", 2, 3, 2, {-4, 5, -6, 7, -8, 9}},
        {"explicit Cartesian surface animation", 12, 3, 2, {-4, 5, -6, 7, -8, 9}},
        {"implicit Cartesian surface: u, v and w", 2, 3, 1, {-4, 5, -6, 7, -8, 9}},
        {"parametric surface: volume, z row", 2, 3, 3, {-1, 1, -2, 2, -8, 9}},
        {"cylindrical explicit surface: volume", 2, 4, 2, {-1, 1, -2, 2, -3, 3}},
        {"spherical implicit surface: volume", 12, 5, 1, {-1, 1, -2, 2, -3, 3}},
        {"explicit Cartesian space curve: volume, z row", 1, 3, 2, {-1, 1, -2, 2, -8, 9}},
        {"parametric space curve animation: volume, z row", 11, 3, 3, {-1, 1, -2, 2, -8, 9}},
    };
    for (const Case& c : cases) {
        Graph g;
        shape(g, c.graphType, c.coordType, c.funForm);
        EXPECT_EQ(dialogs::enclosingClipBox(g), c.box) << c.name;
    }
}

TEST_F(ClipBoxRules, AnEditedBoxFollowsOnlyWhileItIsTheDerivedOne) {
    Graph surface;
    shape(surface, 2, 3, 2);
    dialogs::setClipBox(surface, dialogs::enclosingClipBox(surface));
    EXPECT_TRUE(dialogs::clipBoxIsEnclosing(surface));
    surface.ClipMaxZ = 1;  // a bound set elsewhere
    EXPECT_FALSE(dialogs::clipBoxIsEnclosing(surface));

    // A strip's z bounds are its own y row: any y row still follows, a moved x bound does not.
    Graph strip;
    shape(strip, 3, 1, 2);
    dialogs::setClipBox(strip, dialogs::enclosingClipBox(strip));
    strip.ClipMinZ = -100;
    EXPECT_TRUE(dialogs::clipBoxIsEnclosing(strip));
    strip.ClipMinY = 0;
    EXPECT_FALSE(dialogs::clipBoxIsEnclosing(strip));
}

}  // namespace
