// Offscreen pictures of the 2D families through the real scene compilation, one per family: an
// implicit circle, a Cartesian and a polar inequality, a table with all three parts, a point,
// contour and vector-field plots in a special document, a contour plot whose corners hold rounding
// noise, a differential equation with its curves and a limit. Each picture is saved under the test
// artifacts; the checks count the colours it must show.
#include <algorithm>
#include <cmath>

#include "render_support.h"

namespace {

constexpr int32_t kInkRed = 0x0000FF, kInkGreen = 0x00C000, kInkBlue = 0xFF0000;

bool red(int r, int g, int b) {
    return r > 180 && g < 110 && b < 110;
}
bool green(int r, int g, int b) {
    return g > 140 && r < 110 && b < 110;
}
bool blue(int r, int g, int b) {
    return b > 180 && r < 110 && g < 110;
}

std::shared_ptr<Graph> plane(int32_t form, const std::string& f, float minU, float maxU, float minV,
                             float maxV, int32_t coordType = 1) {
    auto g = std::make_shared<Graph>();
    g->GraphType = 0;
    g->CoordType = coordType;
    g->FunForm = form;
    g->ExpressZ = f;
    g->MinU = minU, g->MaxU = maxU, g->StepU = 10;
    g->MinV = minV, g->MaxV = maxV, g->StepV = 10;
    g->LineWidth = 2;
    return g;
}

TEST_F(RenderTest, ImplicitCircle) {
    // Drawn in the line colour the dialog sets, not in the second colour.
    auto g = plane(1, "x^2+y^2-1", -2, 2, -2, 2);
    g->LineColor = kInkBlue;
    g->SecondColor = kInkRed;
    add(g);
    const QImage image = render("family_implicit_circle.png");
    EXPECT_GT(count(image, blue), 400);
    EXPECT_EQ(count(image, red), 0);
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(RenderTest, CartesianAndPolarInequalities) {
    auto below = plane(4, "y-x", -3, 3, -3, 3);
    below->LineColor = kInkRed;
    add(below);
    const QImage cartesian = render("family_inequality_cartesian.png");
    EXPECT_GT(count(cartesian, red), 5000);

    resetSharedObjects();
    SceneAxes().Show = true;
    auto disc = plane(4, "r-1.5", 0, 6.3f, 0, 2, 2);
    disc->LineColor = kInkGreen;
    add(disc);
    const QImage polar = render("family_inequality_polar.png");
    EXPECT_GT(count(polar, green), 5000);
    EXPECT_TRUE(messages.messages().empty());
}

// The picture of the shown graphs at `pixelsPerUnit` pixels to a unit on both axes, centred on
// their box: the still scene, or the animation's frame on show at `animationStep` (above 0).
class ScaledRenderTest : public RenderTest {
protected:
    QImage renderAtScale(const QString& name, float pixelsPerUnit, int32_t animationStep = 0) {
        const auto scale = [pixelsPerUnit](Camera& camera) {
            const AxisTriple s = runtime().SceneScale;
            camera.VolWidth = camera.ScreenWidth / (pixelsPerUnit * s.x);
            camera.VolHeight = camera.ScreenHeight / (pixelsPerUnit * s.y);
        };
        return renderView(name, scale, animationStep);
    }
};

// Checks a picture of the unit disc drawn in green at 60 pixels to a unit around the middle of the
// picture (away from the legend): the disc is 120 pixels wide, no pixel within 0.9 of its centre
// shows the white background, and no green lies between 1.1 and 1.5 from it.
void expectSolidUnitDisc(const QImage& image) {
    const int reach = 90;  // 1.5 units around the middle
    const int mx = image.width() / 2, my = image.height() / 2;
    const auto isGreen = [&](int x, int y) {
        const QRgb c = image.pixel(x, y);
        return green(qRed(c), qGreen(c), qBlue(c));
    };
    int left = mx + reach, right = -1, top = my + reach, bottom = -1;
    for (int y = my - reach; y <= my + reach; ++y)
        for (int x = mx - reach; x <= mx + reach; ++x) {
            if (!isGreen(x, y)) continue;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    ASSERT_GE(right, 0) << "no disc drawn";
    EXPECT_NEAR(right - left, 120, 5);
    EXPECT_NEAR(bottom - top, 120, 5);
    const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
    int background = 0, outside = 0;
    for (int y = my - reach; y <= my + reach; ++y)
        for (int x = mx - reach; x <= mx + reach; ++x) {
            const QRgb c = image.pixel(x, y);
            const double r = std::hypot(x - cx, y - cy) / 60.0;
            if (r < 0.9 && qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200) ++background;
            if (r > 1.1 && r < 1.5 && isGreen(x, y)) ++outside;
        }
    EXPECT_EQ(background, 0);
    EXPECT_EQ(outside, 0);
}

TEST_F(ScaledRenderTest, InequalityRegionsAreSolidWhenZoomedIn) {
    // At 60 pixels to a unit the nodes of the region lie 3 pixels apart.
    auto disc = plane(4, "x^2+y^2-1", -1.5f, 1.5f, -1.5f, 1.5f);
    disc->LineColor = kInkGreen;
    add(disc);
    {
        SCOPED_TRACE("still");
        expectSolidUnitDisc(renderAtScale("family_inequality_zoomed.png", 60));
    }

    ShownGraphs().FunSurfs.Clear();
    auto polar = plane(4, "r-1", 0, 6.3f, 0, 1.5f, 2);
    polar->LineColor = kInkGreen;
    add(polar);
    {
        SCOPED_TRACE("polar");
        expectSolidUnitDisc(renderAtScale("family_inequality_polar_zoomed.png", 60));
    }

    // The last of the frames t = 0, 0.5, 1 of a growing disc x^2 + y^2 < t.
    ShownGraphs().FunSurfs.Clear();
    runtime().AnimationFrameCount = 2;
    auto growing = plane(4, "x^2+y^2-t", -1.5f, 1.5f, -1.5f, 1.5f);
    growing->GraphType = 9, growing->Animation = true, growing->MinT = 0, growing->MaxT = 1;
    growing->LineColor = kInkGreen;
    add(growing);
    {
        SCOPED_TRACE("animation frame");
        expectSolidUnitDisc(renderAtScale("family_inequality_frame_zoomed.png", 60, 3));
    }
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(RenderTest, TableWithEveryPart) {
    auto g = std::make_shared<Graph>();
    g->GraphType = 4;
    const float points[][2] = {{-3, 1}, {-2, -1}, {-1, 2}, {0, 0.5f}, {1, 2.5f}, {2, -0.5f}, {3, 1}};
    g->StepV = 6;
    for (int i = 0; i <= 6; ++i) {
        auto p = g->VertTab3D.get(0, i);
        p->x = points[i][0];
        p->y = points[i][1];
    }
    g->LineColor = kInkRed, g->LineWidth = 2;
    g->SmoothCurveColor = kInkGreen, g->SmoothCurveWidth = 2;
    g->ScatterColor = kInkBlue, g->ScatterSize = 3, g->Symbol = 1;
    add(g, false);
    const QImage image = render("family_table.png");
    EXPECT_GT(count(image, red), 200);
    EXPECT_GT(count(image, green), 200);
    EXPECT_GT(count(image, blue), 200);
}

TEST_F(RenderTest, PointGraph) {
    auto g = std::make_shared<Graph>();
    g->GraphType = 7, g->CoordType = 1;
    g->ExpressX = "0", g->ExpressY = "1.5", g->ExpressZ = "2";
    g->PointColor = kInkRed, g->PointSize = 3;
    add(g);
    const QImage image = render("family_point.png", 1.5f);
    EXPECT_GT(count(image, red), 100);
}

TEST_F(RenderTest, ContourAndVectorFieldInASpecialDocument) {
    runtime().DocumentKind = 7;
    const auto surface = [](int32_t type, int32_t steps) {
        auto g = std::make_shared<Graph>();
        g->GraphType = type, g->CoordType = 3, g->FunForm = 2;
        g->ExpressX = "x", g->ExpressY = "y", g->ExpressZ = "x^2/4+y^2";
        g->MinU = -3, g->MaxU = 3, g->StepU = steps;
        g->MinV = -2, g->MaxV = 2, g->StepV = steps;
        return g;
    };
    auto contour = surface(14, 40);
    contour->ContourLevel = 8, contour->FillStyle = 1, contour->FirstColor = kInkRed,
    contour->SecondColor = kInkBlue;
    contour->LineWidth = 2;
    add(contour);
    auto field = surface(15, 12);
    field->SecondColor = kInkGreen;
    add(field);
    const QImage image = render("family_contour_vector_field.png", 1.8f);
    EXPECT_GT(count(image, blue), 100);   // the low levels
    EXPECT_GT(count(image, red), 100);    // the high levels
    EXPECT_GT(count(image, green), 300);  // the arrows
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(RenderTest, ContourPlotDrawsNoLevelLineOutOfRoundingNoise) {
    // z = x exp(-x^2 - y^2) in 12 levels on 40 x 40 steps over -3..3: its values in the corners are
    // below 0.0007 in size, far from every level but 0, and level 0 is the line x = 0 alone. The
    // nodes of the left corners, about -1e-8, are not level 0 and draw nothing there.
    runtime().DocumentKind = 7;
    SceneAxes().Show = false;
    auto g = std::make_shared<Graph>();
    g->GraphType = 14, g->CoordType = 3, g->FunForm = 2;
    g->ExpressX = "x", g->ExpressY = "y", g->ExpressZ = "x*exp(-x^2-y^2)";
    g->MinU = -3, g->MaxU = 3, g->StepU = 40;
    g->MinV = -3, g->MaxV = 3, g->StepV = 40;
    g->ContourLevel = 12, g->FillStyle = 1, g->FirstColor = kInkRed, g->SecondColor = kInkBlue;
    g->LineWidth = 1;
    add(g);
    const QImage image = render("family_contour_rounding_noise.png", 1.0f);
    // The view spans the box's largest extent in scene units (each axis scaled to the same length)
    // over the picture's height, centred; the level lines of a special document are not scaled.
    const Box box = *ShownGraphs().GetBox(0);
    const AxisTriple scale = runtime().SceneScale;
    const float extent = std::max({(box.MaxX - box.MinX) / scale.x, (box.MaxY - box.MinY) / scale.y,
                                   (box.MaxZ - box.MinZ) / scale.z});
    const float perUnit = kHeight / extent;
    const auto inkIn = [&](float x0, float x1, float y0, float y1) {
        int n = 0;
        for (int py = int(kHeight / 2 - perUnit * y1); py < int(kHeight / 2 - perUnit * y0); ++py)
            for (int px = int(kWidth / 2 + perUnit * x0); px < int(kWidth / 2 + perUnit * x1); ++px) {
                const QRgb c = image.pixel(px, py);
                n += qRed(c) < 200 || qGreen(c) < 200 || qBlue(c) < 200;
            }
        return n;
    };
    EXPECT_GT(inkIn(-3, 3, -3, 3), 2000);
    ASSERT_GT(perUnit, 20.0f);
    const float corners[][4] = {
        {-3, -1.6f, 1.6f, 3}, {-3, -1.6f, -3, -1.6f}, {1.6f, 3, 1.6f, 3}, {1.6f, 3, -3, -1.6f}};
    for (const auto& c : corners) EXPECT_EQ(inkIn(c[0], c[1], c[2], c[3]), 0) << c[0] << ", " << c[2];
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(RenderTest, DifferentialEquationWithCurves) {
    auto g = std::make_shared<Graph>();
    g->GraphType = 36, g->CoordType = 1;
    g->ExpressZ = "y-x";
    g->MinU = -3, g->MaxU = 3, g->StepU = 12;
    g->MinV = -3, g->MaxV = 3, g->StepV = 12;
    g->ODEShowSlopeField = true, g->ODEColor = kInkGreen, g->ODEWidth = 1;
    g->ODEShowIsoclines = true, g->ODEIsoColor = kInkRed, g->ODEIsoWidth = 2;
    g->ODEInitNum = 3;
    for (int32_t p = 0; p < 3; ++p) {
        g->ODEInitX.set(p, 0.0f);
        g->ODEInitY.set(p, 0.5f + 0.5f * static_cast<float>(p));
    }
    add(g);
    const QImage image = render("family_differential_equation.png");
    EXPECT_GT(count(image, green), 300);
    EXPECT_GT(count(image, red), 300);
}

TEST_F(RenderTest, LimitOfSinXOverX) {
    auto g = std::make_shared<Graph>();
    g->GraphType = 37, g->CoordType = 1, g->FunForm = 2;
    g->ExpressZ = "sin(x)/x";
    g->MinV = -6, g->MaxV = 6, g->StepV = 24;
    g->LimitX0 = 1.5f, g->LimitShowL = true, g->LimitShowP = true;
    add(g);
    const QImage image = render("family_limit.png");
    EXPECT_GT(count(image, [](int r, int g, int b) { return b > 180 && r < 110 && g < 110; }), 200);
    EXPECT_GT(count(image, red), 60);  // the sample markers
    // The vertical line at x0, one pixel wide and smoothed: a light green.
    EXPECT_GT(count(image, [](int r, int g, int b) { return g > 180 && g > r + 60 && g > b + 60; }), 50);
}

}  // namespace
