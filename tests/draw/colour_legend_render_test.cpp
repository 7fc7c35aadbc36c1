// Offscreen pictures of the colour legend of surfaces through the real scene compilation: the bar
// in the very colours of its map whatever was drawn before it, and two legends side by side.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <QRect>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "model/colormap.h"
#include "render_support.h"

namespace {

class ColourLegendRenderTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped()) return;
        runtime().DocumentKind = 3;
        runtime().ShowLegend = true;
        ShownGraphs().RotPitch = -30;
        ShownGraphs().RotYaw = 45;
    }

    // z = formula over [-3, 3]^2, coloured by the named map.
    static std::shared_ptr<Graph> surface(const std::string& formula, const std::string& map) {
        auto g = std::make_shared<Graph>();
        g->GraphType = 2;
        g->CoordType = 3;
        g->FunForm = 2;
        g->ExpressX = "x";
        g->ExpressY = "y";
        g->ExpressZ = formula;
        g->MinU = g->MinV = -3;
        g->MaxU = g->MaxV = 3;
        g->StepU = g->StepV = 20;
        g->Show = 3;
        g->Smoothness = 3;
        g->Material = 1;
        g->FillStyle = 5;
        g->ColorName = map;
        return g;
    }
    static std::shared_ptr<Graph> vector() {
        auto g = std::make_shared<Graph>();
        g->GraphType = 31;
        g->CoordType = 3;
        g->VecEndX = 2, g->VecEndY = 2, g->VecEndZ = 2;
        g->VecColor = 0xFF0000;
        g->VecWidth = 3;
        g->Material = 3;
        return g;
    }

    // The pixel column and row of an overlay point (0..100 across and up).
    static int column(float x) { return static_cast<int>(std::floor(x / 100.0f * kWidth)); }
    static int row(float y) { return kHeight - 1 - static_cast<int>(std::floor(y / 100.0f * kHeight)); }
    // The overlay height of a row's centre.
    static float overlayY(int pixelRow) {
        return (static_cast<float>(kHeight - 1 - pixelRow) + 0.5f) * 100.0f / kHeight;
    }
};

TEST_F(ColourLegendRenderTest, BarShowsTheColoursOfItsMapWhateverWasDrawnBeforeIt) {
    for (const char* map : {"Grey", "Marine", "Fiery"}) {
        for (const bool vectorLast : {false, true}) {
            SCOPED_TRACE(std::string(map) + (vectorLast ? ", vector drawn last" : ", surface drawn last"));
            ShownGraphs().FunSurfs.Clear();
            if (!vectorLast) add(vector(), false);
            auto g = add(surface("sin(x)*cos(y)", map));
            if (vectorLast) add(vector(), false);
            const QImage image =
                render(QString("legend_bar_%1_%2.png").arg(map, vectorLast ? "vector_last" : "surface_last"));
            // Down the middle of the bar, inside its outline: each row in the map's colour at its
            // height (the bar runs from the bottom stop at 30 to the top stop at 70).
            const int x = column((kLegendBarLeft + kLegendBarRight) / 2);
            int rows = 0;
            for (int y = row(kLegendBarTop) + 2; y <= row(kLegendBarBottom) - 2; ++y, ++rows) {
                const float position =
                    (overlayY(y) - kLegendBarBottom) / (kLegendBarTop - kLegendBarBottom) * 100;
                const ColorFractions want = ColormapColor(*g, position, 0, 100);
                const QRgb got = image.pixel(x, y);
                ASSERT_NEAR(qRed(got), want.red * 255, 3) << "row " << y;
                ASSERT_NEAR(qGreen(got), want.green * 255, 3) << "row " << y;
                ASSERT_NEAR(qBlue(got), want.blue * 255, 3) << "row " << y;
            }
            EXPECT_GT(rows, 150);
        }
    }
}

TEST_F(ColourLegendRenderTest, TwoSurfacesDrawTwoLegendsSideBySide) {
    add(surface("(x^2-y^2)/3", "Rainbow"));
    add(surface("x*y/4", "Earth"));
    const QImage with = render("legend_two_surfaces.png");
    runtime().ShowLegend = false;
    const QImage without = render("legend_two_surfaces_none.png");
    // The columns the legends changed, right of the middle, in runs that bridge the narrow gaps
    // between a bar and its labels and between glyphs: one run per legend, each with its bar
    // (coloured) and its labels (dark), and the runs apart.
    struct Run {
        int first = 0, last = 0;
        int coloured = 0, dark = 0;
    };
    std::vector<Run> runs;
    const int kBridged = column(kLegendLabelX - kLegendBarRight) + 2;
    int lastChanged = -100;
    for (int x = kWidth / 2; x < kWidth; ++x) {
        int coloured = 0, dark = 0;
        for (int y = 0; y < kHeight; ++y) {
            const QRgb c = with.pixel(x, y);
            if (c == without.pixel(x, y)) continue;
            const int low = std::min({qRed(c), qGreen(c), qBlue(c)});
            const int high = std::max({qRed(c), qGreen(c), qBlue(c)});
            if (high < 80) ++dark;
            if (high - low > 60) ++coloured;
        }
        if (coloured + dark == 0) continue;
        if (x > lastChanged + kBridged + 1) runs.push_back({x, x});
        runs.back().last = x;
        runs.back().coloured += coloured;
        runs.back().dark += dark;
        lastChanged = x;
    }
    ASSERT_EQ(runs.size(), 2u) << "the legends' columns should form two separate runs";
    for (const Run& r : runs) {
        SCOPED_TRACE(std::to_string(r.first) + ".." + std::to_string(r.last));
        EXPECT_GT(r.coloured, 500);  // a bar, 3 % of the width and 40 % of the height
        EXPECT_GT(r.dark, 60);       // its labels
    }
    // The first graph's legend keeps the standard place.
    EXPECT_NEAR(runs[1].first, column(kLegendBarLeft), 1);
    EXPECT_TRUE(messages.messages().empty());
}

}  // namespace
