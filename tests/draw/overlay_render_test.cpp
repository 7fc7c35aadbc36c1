// An offscreen picture of y = x^2 - x with every overlay switched on, through the real scene
// compilation, saved under the test artifacts for a look.
#include <algorithm>

#include "curve_samples.h"
#include "render_support.h"

namespace {

TEST_F(RenderTest, ParabolaWithEveryOverlay) {
    auto g = std::make_shared<Graph>();
    g->ID = 1;
    g->CoordType = 1;
    g->FunForm = 2;
    g->ExpressZ = "x^2-x";
    g->MinV = -1.5f;
    g->MaxV = 2.5f;
    g->StepV = 80;
    g->Show2DCurve = true;
    g->LineColor = 255;  // red
    g->LineWidth = 2;
    g->ShowInverse = true, g->InvColor = 0xC0C0C0, g->InvWidth = 1;
    g->ShowDev = true, g->DevColor = 0x00A000, g->DevWidth = 1;                     // green
    g->ShowInt = true, g->IntColor = 0xFFE0C0, g->IntFrom = 0.2f, g->IntTo = 1.8f;  // light blue
    g->ShowMax = true, g->MaxColor = 0x0000FF, g->MaxSize = 4, g->MaxSymbol = 1;
    g->ShowMin = true, g->MinColor = 0xFF0000, g->MinSize = 4, g->MinSymbol = 3;  // blue square
    g->ShowGuai = true, g->GuaiColor = 0x00FF00, g->GuaiSize = 4, g->GuaiSymbol = 1;
    g->ShowRoot = true, g->RootColor = 0x000000, g->RootSize = 3, g->RootSymbol = 2;
    g->ShowJO = true, g->JOColor = 0xFF00FF, g->JOWidth = 1;  // magenta
    g->ShowLen = true, g->LenFrom = 0, g->LenTo = 1;
    g->ShowQie = true, g->QieColor = 0x008080, g->QieWidth = 2, g->QieNum = 1;
    g->QieX.set(1, 2.0f);
    g->ShowNml = true, g->NmlColor = 0x800080, g->NmlWidth = 2, g->NmlNum = 1;
    g->NmlX.set(1, -1.0f);
    g->ShowCurv = true, g->CurvColor = 0x0080FF, g->CurvWidth = 2, g->CurvNum = 1;  // orange
    g->CurvX.set(1, 0.5f);
    test_samples::sampleCurve(*g);
    ShownGraphs().FunSurfs.Add(g, "1");

    const QImage image = render("parabola_overlays.png");

    int red = 0, magenta = 0, orange = 0, shaded = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            red += qRed(c) > 200 && qGreen(c) < 100 && qBlue(c) < 100;
            magenta += qRed(c) > 200 && qGreen(c) < 100 && qBlue(c) > 200;
            orange += qRed(c) > 200 && qGreen(c) > 100 && qGreen(c) < 160 && qBlue(c) < 60;
            shaded += qRed(c) > 180 && qRed(c) < 215 && qGreen(c) > 210 && qBlue(c) > 245;
        }
    EXPECT_GT(red, 200);
    EXPECT_GT(magenta, 100);
    EXPECT_GT(orange, 10);
    EXPECT_GT(shaded, 200);
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_NE(ResultBox().text().find("曲率圆"), std::string::npos);
}

}  // namespace

// tan x through the sampler: its poles leave gaps instead of upright lines joining the branches,
// and only the roots -pi, 0 and pi get markers.
TEST_F(RenderTest, PolesLeaveGaps) {
    auto g = std::make_shared<Graph>();
    g->CoordType = 1;
    g->FunForm = 2;
    g->ExpressZ = "tan(x)";
    g->MinV = -4;
    g->MaxV = 4;
    g->StepV = 200;
    g->Show2DCurve = true;
    g->LineColor = 255;  // red
    g->LineWidth = 2;
    g->ShowRoot = true, g->RootColor = 0xFF0000, g->RootSize = 4, g->RootSymbol = 3;  // blue squares
    add(g);
    const QImage image = render("tan_poles.png", 1.0f);
    // An upright line through the middle rows: a column red from a tenth above to a tenth below
    // the centre (the branches near the poles lie above or below it).
    int upright = 0;
    for (int x = 0; x < image.width(); ++x) {
        bool red = true;
        for (int y = image.height() * 4 / 10; y < image.height() * 6 / 10 && red; ++y) {
            const QRgb c = image.pixel(x, y);
            red = qRed(c) > 150 && qGreen(c) < 120 && qBlue(c) < 120;
        }
        upright += red;
    }
    EXPECT_EQ(upright, 0);
    EXPECT_GT(count(image, [](int r, int g, int b) { return r < 60 && g < 60 && b > 200; }), 100);
    // The header, three roots and the blank line.
    EXPECT_EQ(std::count(ResultBox().text().begin(), ResultBox().text().end(), '\n'), 5);
}
