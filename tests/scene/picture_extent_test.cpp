// Placing a picture whose labels hang off lines inside it: the labels take room beyond the
// picture's side only where they reach past it, and counting them at the sides never places the
// picture larger.
#include "scene/picture_extent.h"

#include <gtest/gtest.h>

#include "scene/camera.h"

namespace {

using picture_extent::Extent;
using picture_extent::PixelRect;

// A picture 20 units wide and 10 high around the point looked at, with 30 pixels of labels left of
// the upright line `yAxis` units across and 20 below the level line `xAxis` up, "Y" reaching 9
// pixels over the level 4 and "X" 8 pixels right of the right side.
Extent axesPicture(double yAxis, double xAxis) {
    Extent e;
    e.left = -10;
    e.right = 10;
    e.bottom = -5;
    e.top = 5;
    e.leftPixels = 30;
    e.bottomPixels = 20;
    e.topPixels = 12;
    e.rightPixels = 8;
    e.innerLeft = yAxis;
    e.innerLeftPixels = 30;
    e.innerBottom = xAxis;
    e.innerBottomPixels = 20;
    e.innerTop = 4;
    e.innerTopPixels = 9;
    return e;
}

TEST(PictureExtent, LabelsInsideThePictureTakeRoomOnlyWhereTheyReachPastItsSides) {
    struct Row {
        const char* name;
        double yAxis, xAxis;
        PixelRect region;
        double pixelsPerUnit;  ///< as worked out by hand
    };
    const Row rows[] = {
        // Width 420 - 2 * 10 = 400: the labels 30 pixels left of a line 8 units in from the left
        // side stay inside it at 19.6 pixels a unit, (400 - 8) / 20.
        {"axes well inside, wide area", -2, 0, {0, 420, 0, 1000}, 19.6},
        // At the left side the labels reach 30 pixels past it: (400 - 8 - 30) / 20.
        {"y axis at the left side", -10, 0, {0, 420, 0, 1000}, 18.1},
        // Height 230 - 20 = 210, the x axis at the bottom side: its labels 20 pixels below it
        // against the top side, (210 - 20) / 10 = 19, limit more than against "Y" 9 pixels over
        // the level 4, (210 - 20 - 9) / 9 = 20.1.
        {"x axis at the bottom side, short area", 0, -5, {0, 2000, 0, 230}, 19.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Extent e = axesPicture(row.yAxis, row.xAxis);
        const picture_extent::Placement p = picture_extent::place(e, row.region, 10);
        EXPECT_NEAR(p.pixelsPerUnit, row.pixelsPerUnit, 1e-9);
        const double k = p.pixelsPerUnit;
        // The placed rectangle is the picture's edges at that scale, inside the region's margin.
        EXPECT_NEAR(p.picture.right - p.picture.left, e.rightEdge(k) - e.leftEdge(k), 1e-9);
        EXPECT_NEAR(p.picture.top - p.picture.bottom, e.topEdge(k) - e.bottomEdge(k), 1e-9);
        EXPECT_GE(p.picture.left, row.region.left + 10 - 1e-9);
        EXPECT_LE(p.picture.right, row.region.right - 10 + 1e-9);
        EXPECT_GE(p.picture.bottom, row.region.bottom + 10 - 1e-9);
        EXPECT_LE(p.picture.top, row.region.top - 10 + 1e-9);
        // Counted at the sides the labels leave the picture smaller, never larger.
        const Extent loose = e.labelsAtTheSides();
        EXPECT_LE(picture_extent::place(loose, row.region, 10).pixelsPerUnit, k);
        EXPECT_DOUBLE_EQ(loose.leftEdge(k), -10 * k - 30);
        EXPECT_DOUBLE_EQ(loose.bottomEdge(k), -5 * k - 20);
        EXPECT_DOUBLE_EQ(loose.topEdge(k), 5 * k + 12);
    }
}

// The camera frames the placed picture where the placement put it, its labels included.
TEST(PictureExtent, FitExtentPutsThePictureWherePlaced) {
    Camera camera;
    camera.ScreenWidth = 600;
    camera.ScreenHeight = 400;
    const Extent e = axesPicture(-2, 0);
    const picture_extent::Placement p = picture_extent::place(e, {0, 450, 0, 400}, 16);
    camera.FitExtent(e, p);
    const double k = camera.ScreenWidth / camera.VolWidth;
    EXPECT_NEAR(k, p.pixelsPerUnit, 1e-3);
    // The extent was measured from the old point looked at; the camera moved by dx, dy units.
    const double dx = camera.RefPos->x, dy = camera.RefPos->y;
    EXPECT_NEAR(300 + e.leftEdge(k) - dx * k, p.picture.left, 0.05);
    EXPECT_NEAR(300 + e.rightEdge(k) - dx * k, p.picture.right, 0.05);
    EXPECT_NEAR(200 + e.bottomEdge(k) - dy * k, p.picture.bottom, 0.05);
    EXPECT_NEAR(200 + e.topEdge(k) - dy * k, p.picture.top, 0.05);
}

}  // namespace
