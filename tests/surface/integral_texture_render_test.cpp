// Offscreen pictures of the integral solids and of textured surfaces through the real scene
// compilation, saved as test artifacts (integral_*.png, texture_*.png) to be looked at. The checks
// count the colours each picture must show.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "draw/render_support.h"
#include "model/graph.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "scene/axes_drawing.h"
#include "scene/light.h"

namespace {

class IntegralTextureRenderTest : public RenderTest {
protected:
    // The picture of the shown graphs in a 3D document from the usual angle, or from `pitch` and
    // `yaw` (saved under `name`).
    QImage render3D(const QString& name, float pitch = -30.0f, float yaw = 45.0f) {
        runtime().DocumentKind = 3;
        ShownGraphs().RotPitch = pitch;
        ShownGraphs().RotYaw = yaw;
        SceneAxes().SetDefault();
        SceneAxes().Show = true;
        SceneLight().Position.set(0, 100.0f);
        SceneLight().Position.set(1, 100.0f);
        return RenderTest::render(name, 2.0f);
    }

    // An integral graph as the creation dialogs leave it: p over MinV..MaxV (first index), q over
    // MinU..MaxU (second index), columns and surface shown.
    static std::shared_ptr<Graph> integral(int32_t type, int32_t coords, const std::string& f, float p0,
                                           float p1, float q0, float q1, int32_t steps) {
        auto g = std::make_shared<Graph>();
        g->GraphType = type;
        g->CoordType = coords;
        g->FunForm = 2;
        g->ExpressZ = f;
        g->MinV = p0;
        g->MaxV = p1;
        g->MinU = q0;
        g->MaxU = q1;
        g->StepU = g->StepV = steps;
        g->IntShowBar = true;
        g->IntShowSur = true;
        g->Show = 3;
        g->Smoothness = 3;
        g->FillStyle = 3;
        g->FirstColor = 0xFF8000;   // blue high
        g->SecondColor = 0x00C0FF;  // orange low
        g->Material = 0;
        return g;
    }

    static bool red(int r, int g, int b) { return r > 120 && g < 60 && b < 60; }
    static bool green(int r, int g, int b) { return g > 120 && r < 60 && b < 60; }
};

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

TEST_F(IntegralTextureRenderTest, DoubleIntegralColumnsAboveAndBelowThePlane) {
    // sin x cos y over the square, x bound by -2.5 < y < 2.5: red and green columns under the surface.
    auto g = integral(46, 1, "sin(x)*cos(y)", -3, 3, -3, 3, 16);
    g->IntMin1 = "-2.5";
    g->IntMax1 = "2.5";
    add(g);
    const QImage both = render3D("integral_double_columns_surface.png");
    EXPECT_GT(count(both, red), 200);
    EXPECT_GT(count(both, green), 200);
    g->IntShowSur = false;
    const QImage columns = render3D("integral_double_columns.png");
    EXPECT_GT(count(columns, red), 2000);
    EXPECT_GT(count(columns, green), 2000);
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(IntegralTextureRenderTest, DoubleIntegralOverATriangleAndAPolarRegion) {
    auto cart = integral(46, 1, "4-x^2/2-y^2/2", 0, 2, 0, 2, 30);
    cart->IntMin1 = "0";
    cart->IntMax1 = "x";
    cart->IntShowSur = false;
    add(cart);
    const QImage triangle = render3D("integral_double_triangle.png");
    EXPECT_GT(count(triangle, red), 500);
    EXPECT_EQ(count(triangle, green), 0);

    ShownGraphs().FunSurfs.Clear();
    auto polar = integral(46, 2, "4-r^2", 0, kTwoPi, 0, 2, 36);
    polar->IntMin1 = "0";
    polar->IntMax1 = "1+cos(a)/2";
    add(polar);
    const QImage cardioid = render3D("integral_double_polar.png");
    EXPECT_GT(count(cardioid, red), 2000);
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(IntegralTextureRenderTest, TripleIntegralRegionsInEveryCoordinateSystem) {
    struct Case {
        const char* file;
        int32_t coords;
        float p1, q1;
        int32_t steps;
        const char *lower, *upper, *bottom, *top;
    };
    const Case cases[] = {
        {"integral_triple_cartesian.png", 3, 2, 2, 30, "0", "2-x", "0", "4-x^2-y^2"},
        {"integral_triple_cylindrical.png", 4, kTwoPi, 2, 36, "0", "2", "r^2/2", "4-r^2/2"},
        {"integral_triple_spherical.png", 5, kTwoPi, std::numbers::pi_v<float> / 2, 36, "0", "1.0472", "0",
         "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ShownGraphs().FunSurfs.Clear();
        auto g = integral(47, c.coords, "", 0, c.p1, 0, c.q1, c.steps);
        g->IntMin1 = c.lower;
        g->IntMax1 = c.upper;
        g->IntMin2 = c.bottom;
        g->IntMax2 = c.top;
        add(g);
        const QImage image = render3D(c.file);
        EXPECT_GT(count(image, red), 500);
    }
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(IntegralTextureRenderTest, PolarSolidIsClosedAtItsPole) {
    // The dome 4 - r^2 over the disc r <= 2 seen from above, its pole in the middle of the picture
    // and its outline about 115 pixels around it: the surface covers the pole, so neither the white
    // background nor the red faces of the columns show through a hole there.
    auto dome = integral(46, 2, "4-r^2", 0, kTwoPi, 0, 2, 36);
    dome->IntMin1 = "0";
    dome->IntMax1 = "2";
    add(dome);
    render3D("integral_polar_dome.png");
    const QImage top = render3D("integral_polar_dome_top.png", -90.0f, 0.0f);
    const int mx = top.width() / 2, my = top.height() / 2;
    int shown = 0, holes = 0;
    for (int y = my - 40; y <= my + 40; ++y)
        for (int x = mx - 40; x <= mx + 40; ++x) {
            if (std::hypot(x - mx, y - my) > 40) continue;
            const QRgb c = top.pixel(x, y);
            const int r = qRed(c), g = qGreen(c), b = qBlue(c);
            const bool background = r > 200 && g > 200 && b > 200;
            if (background || red(r, g, b)) {
                ++holes;
            } else {
                ++shown;
            }
        }
    EXPECT_EQ(holes, 0);
    EXPECT_GT(shown, 4000);
    EXPECT_TRUE(messages.messages().empty());
}

// A 64 x 64 checkerboard of yellow and blue squares of 16 pixels, saved as `file`.
QString checkerboard(const QTemporaryDir& folder, const QString& file) {
    QImage picture(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            picture.setPixel(x, y, ((x / 16 + y / 16) % 2) ? qRgb(255, 220, 0) : qRgb(0, 40, 220));
    const QString path = folder.filePath(file);
    EXPECT_TRUE(picture.save(path, nullptr, 95));
    return path;
}

TEST_F(IntegralTextureRenderTest, TexturedSurfacesOverWhiteAndWithTheirColoursSeenThrough) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto yellow = [](int r, int g, int b) { return r > 140 && g > 120 && b < 90; };
    const auto blue = [](int r, int g, int b) { return b > 120 && b > r + 60 && b > g + 40; };
    struct Case {
        const char* file;
        const char* picture;
        int32_t texMode;
        bool seeThrough;
    };
    const Case cases[] = {
        {"texture_mode1.png", "checker.bmp", 1, false},
        {"texture_mode1_transparent.png", "checker.jpg", 1, true},
        {"texture_mode2_transparent.png", "checker.bmp", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        ShownGraphs().FunSurfs.Clear();
        auto g = std::make_shared<Graph>();
        g->GraphType = 2;
        g->CoordType = 3;
        g->FunForm = 2;
        g->ExpressX = "x";
        g->ExpressY = "y";
        g->ExpressZ = "sin(x)*cos(y)";
        g->MinU = g->MinV = -3;
        g->MaxU = g->MaxV = 3;
        g->StepU = g->StepV = 30;
        g->Show = 3;
        g->Smoothness = 3;
        g->FillStyle = 4;
        g->SecondColor = 0xFFFFFF;
        g->Material = 0;
        g->ShowTex = true;
        g->TexMode = c.texMode;
        g->TexName = checkerboard(folder, c.picture).toStdString();
        g->ShowTrans = c.seeThrough;
        g->TransAlpha = 0.5f;
        add(g);
        const QImage image = render3D(c.file);
        EXPECT_GT(count(image, yellow), 3000);
        EXPECT_GT(count(image, blue), 3000);
    }
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(IntegralTextureRenderTest, IntegralSurfaceWearsItsTextureAboveItsColumns) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    auto g = integral(46, 1, "4-x^2/2-y^2/2", -2, 2, -2, 2, 20);
    g->IntMin1 = "-2";
    g->IntMax1 = "2";
    g->ShowTex = true;
    g->TexMode = 2;
    g->FillStyle = 4;
    g->SecondColor = 0xFFFFFF;
    g->ShowTrans = true;
    g->TransAlpha = 0.6f;
    g->TexName = checkerboard(folder, "checker.jpg").toStdString();
    add(g);
    const QImage image = render3D("integral_double_textured.png");
    EXPECT_GT(count(image, red), 200);
    EXPECT_GT(count(image, [](int r, int g, int b) { return b > 120 && b > r + 60 && b > g + 40; }), 1000);
    EXPECT_TRUE(messages.messages().empty());
}

}  // namespace
