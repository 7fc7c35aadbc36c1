// Offscreen pictures of the space families through the real scene compilation: a helix with
// tangent lines and normal planes in a 3D document, and 2.5D strips (y = sin x with a gradient
// and with a colour map, a closed circle). They are saved as test artifacts for a look; the
// checks count the colours each picture must show.
#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <vector>

#include "model/graph.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "render_support.h"
#include "scene/axes_drawing.h"
#include "scene/light.h"

namespace {

class SpaceRenderTest : public RenderTest {
protected:
    // Compiles the shown graphs in a document of the given kind, seen from the usual angle of a
    // new 2.5D or 3D document, and returns the picture (saved under `name`).
    QImage render(int32_t documentKind, const QString& name) {
        runtime().DocumentKind = documentKind;
        ShownGraphs().RotPitch = -30.0f;
        ShownGraphs().RotYaw = 45.0f;
        SceneAxes().SetDefault();
        SceneAxes().Show = true;
        SceneLight().Position.set(0, 100.0f);
        SceneLight().Position.set(1, 100.0f);
        return RenderTest::render(name, 2.0f);
    }
};

TEST_F(SpaceRenderTest, HelixWithTangentLinesAndNormalPlanes) {
    auto g = std::make_shared<Graph>();
    g->GraphType = 1;
    g->CoordType = 3;
    g->FunForm = 3;
    g->ExpressX = "cos(u)";
    g->ExpressY = "sin(u)";
    g->ExpressZ = "u/2";
    g->MinU = 0;
    g->MaxU = 12.566371f;
    g->StepU = 200;
    g->SecondColor = 0x000000;  // black
    g->ShowTangent = true;
    g->TangentNum = 3;
    g->TangentX.set(1, 1.0f);
    g->TangentX.set(2, 4.0f);
    g->TangentX.set(3, 9.0f);
    g->ShowNormal = true;
    g->NormalNum = 2;
    g->NormalX.set(1, 2.5f);
    g->NormalX.set(2, 7.0f);
    add(g);
    const QImage image = render(3, "space_curve_helix.png");
    EXPECT_GT(count(image, [](int r, int g, int b) { return r < 80 && g < 80 && b < 80; }), 150);  // curve
    EXPECT_GT(count(image, [](int r, int g, int b) { return r < 100 && g > 180 && b < 100; }),
              50);  // tangents
    EXPECT_GT(count(image, [](int r, int g, int b) { return r < 100 && g < 100 && b > 180; }),
              500);  // planes
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(SpaceRenderTest, SineStripWithGradientAndColourMap) {
    auto g = std::make_shared<Graph>();
    g->GraphType = 3;
    g->CoordType = 1;
    g->FunForm = 2;
    g->ExpressZ = "sin(x)";
    g->MinV = -6.2831855f;
    g->MaxV = 6.2831855f;
    g->StepV = 120;
    g->StepU = 1;
    g->Show = 3;
    g->Smoothness = 3;
    g->FillStyle = 1;
    g->SecondColor = 0xFF0000;  // blue on the left
    g->FirstColor = 0x0000FF;   // red on the right
    g->Material = 13;           // a dark grey ambient, so the vertex colours show
    add(g);
    const QImage gradient = render(2, "strip_sine_gradient.png");
    const int reddish = count(gradient, [](int r, int g, int b) { return r > 120 && r > b + 60 && g < 90; });
    const int bluish = count(gradient, [](int r, int g, int b) { return b > 120 && b > r + 60 && g < 90; });
    EXPECT_GT(reddish, 1000);
    EXPECT_GT(bluish, 1000);

    g->FillStyle = 5;
    g->ColorName = "Rainbow";
    const QImage colormap = render(2, "strip_sine_colormap.png");
    // The rainbow map runs from violet through blue, green and yellow to red: green and yellow
    // bands appear that no blue-to-red gradient has.
    EXPECT_GT(count(colormap, [](int r, int g, int b) { return g > 150 && r < 120 && b < 120; }), 300);
    EXPECT_GT(count(colormap, [](int r, int g, int b) { return r > 150 && g > 150 && b < 90; }), 300);
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(SpaceRenderTest, ClosedCircleStrip) {
    auto g = std::make_shared<Graph>();
    g->GraphType = 3;
    g->CoordType = 1;
    g->FunForm = 3;
    g->ExpressX = "0";
    g->ExpressY = "2*cos(u)";
    g->ExpressZ = "2*sin(u)";
    g->MinV = 0;
    g->MaxV = 6.2831855f;
    g->StepV = 72;
    g->StepU = 1;
    g->Show = 3;
    g->Smoothness = 3;
    g->FillStyle = 4;
    g->SecondColor = 0x00A0FF;  // orange
    g->Material = 13;           // a dark grey ambient, so the vertex colours show
    add(g);
    const QImage image = render(2, "strip_circle_closed.png");
    EXPECT_GT(count(image, [](int r, int g, int b) { return r > 120 && g > 40 && g < r && b < 60; }), 2000);
    EXPECT_TRUE(messages.messages().empty());
}

}  // namespace
