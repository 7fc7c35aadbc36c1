// Offscreen pictures of the surface overlays through the real scene compilation: tangent planes
// and normal lines on a paraboloid, the three projections under a wave, and contour lines around a
// hole, each saved as a test artifact (surface_overlay_*.png) to be looked at.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../draw/render_support.h"
#include "model/graph.h"

namespace {

class SurfaceOverlayRenderTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped()) return;
        runtime().DocumentKind = 3;
        ShownGraphs().RotPitch = -30;
        ShownGraphs().RotYaw = 45;
        SceneAxes().Show = false;
        gl::Enable(GL_NORMALIZE);
    }

    // z = formula over [-range, range]^2 in `steps` steps, shown alone, coloured by height from
    // blue-grey (low) to orange (high).
    static std::shared_ptr<Graph> surface(const std::string& formula, float range, int32_t steps) {
        ShownGraphs().FunSurfs.Clear();
        auto g = std::make_shared<Graph>();
        g->GraphType = 2;
        g->CoordType = 3;
        g->FunForm = 2;
        g->ExpressX = "x";
        g->ExpressY = "y";
        g->ExpressZ = formula;
        g->MinU = g->MinV = -range;
        g->MaxU = g->MaxV = range;
        g->StepU = g->StepV = steps;
        g->FirstColor = 0x2080FF;
        g->SecondColor = 0xA08060;
        g->Material = 0;
        g->Show = 3;
        g->Smoothness = 3;
        g->FillStyle = 3;
        g->LineWidth = 1;
        return g;
    }

    static bool blue(int r, int g, int b) { return b > 120 && r < 90 && g < 90; }
    static bool green(int r, int g, int b) { return g > 120 && r < 90 && b < 90; }
    static bool black(int r, int g, int b) { return r < 50 && g < 50 && b < 50; }
    static bool drawn(int r, int g, int b) { return r != 255 || g != 255 || b != 255; }
};

TEST_F(SurfaceOverlayRenderTest, TangentPlanesAndNormalLinesOnAParaboloid) {
    auto g = surface("x^2+y^2", 2, 20);
    g->ShowTangent = g->ShowNormal = true;
    g->TangentNum = 3;
    g->NormalNum = 4;
    const float points[4][2] = {{0, 0}, {1, 1}, {-1, 1.5f}, {1.5f, -1}};
    for (int32_t k = 1; k <= 4; ++k) {
        g->TangentX.at(k) = g->NormalX.at(k) = points[k - 1][0];
        g->TangentY.at(k) = g->NormalY.at(k) = points[k - 1][1];
    }
    add(g);
    const QImage image = render("surface_overlay_tangents_normals.png", 1.6f);
    g->ShowTangent = g->ShowNormal = false;
    const QImage plain = render("surface_overlay_tangents_normals_off.png", 1.6f);
    EXPECT_GT(count(image, blue), 200);
    // The lines are lit with the normal the mesh left, so they show dark rather than green: count
    // what they change.
    int changed = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) changed += image.pixel(x, y) != plain.pixel(x, y);
    EXPECT_GT(changed, count(image, blue) + 300);
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(SurfaceOverlayRenderTest, ProjectionContoursAndArrowsUnderAWave) {
    struct Case {
        const char* name;
        bool colormap, contour, vector;
    };
    int contoursDrawn = 0;
    for (const Case& c : {Case{"surface_overlay_none.png", false, false, false},
                          Case{"surface_overlay_contours.png", false, true, false},
                          Case{"surface_overlay_projection.png", true, false, false},
                          Case{"surface_overlay_arrows.png", false, false, true},
                          Case{"surface_overlay_all.png", true, true, true}}) {
        SCOPED_TRACE(c.name);
        auto g = surface("sin(x)*cos(y)", 3, 30);
        g->ShowColormap = c.colormap;
        g->ShowContour = c.contour;
        g->ShowVector = c.vector;
        g->ContourLevel = 10;
        g->FillStyle = 5;
        add(g);
        const int drawn = count(render(QString::fromLatin1(c.name), 1.8f), SurfaceOverlayRenderTest::drawn);
        if (c.contour && !c.colormap) contoursDrawn = drawn;
        // The projection fills the plane the contour lines lie in.
        if (c.colormap) {
            EXPECT_GT(drawn, contoursDrawn + 10000);
        }
    }
    // Without the mesh (Smoothness 0) and the legend the contour lines and arrows are all there is.
    for (const Case& c : {Case{"surface_overlay_contours_alone.png", false, true, false},
                          Case{"surface_overlay_arrows_alone.png", false, false, true}}) {
        SCOPED_TRACE(c.name);
        auto g = surface("sin(x)*cos(y)", 3, 30);
        g->Smoothness = 0;
        runtime().ShowLegend = false;  // its labels are black too
        g->ShowContour = c.contour;
        g->ShowVector = c.vector;
        g->ContourLevel = 10;
        add(g);
        const QImage image = render(QString::fromLatin1(c.name), 1.8f);
        EXPECT_GT(count(image, SurfaceOverlayRenderTest::drawn), 1500);
    }
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(SurfaceOverlayRenderTest, ContoursAroundAHoleAndAFramesProjection) {
    // log(x^2 + y^2) has no value at the origin, a node of the even grid.
    auto g = surface("log(x^2+y^2)", 2, 20);
    g->ShowContour = g->ShowColormap = true;
    g->ContourLevel = 8;
    add(g);
    const QImage hole = render("surface_overlay_contour_hole.png", 1.4f);
    EXPECT_GT(count(hole, black), 300);

    // A surface animation projects the frame it draws.
    ShownGraphs().FunSurfs.Clear();
    auto a = surface("sin(x+t)*cos(y)", 3, 24);
    a->GraphType = 12;
    a->Animation = true;
    a->MinT = 0;
    a->MaxT = 3;
    runtime().AnimationFrameCount = 3;
    a->ShowColormap = true;
    a->FillStyle = 5;
    add(a);
    // The animated scene shows the list of the frame on show.
    Camera camera;
    int32_t height = kHeight;
    camera.SetScreen(kWidth, height);
    SceneCompiler compiler(ShownGraphs(), SceneAxes(), camera);
    compiler.pumpEvents = nullptr;
    compiler.BuildDisplayLists();
    const std::shared_ptr<Box> b = ShownGraphs().GetBox(2);
    const AxisTriple s = runtime().SceneScale, o = runtime().SceneOffset;
    float x0 = b->MinX - s.x * o.x, y0 = b->MinY - s.y * o.y, z0 = b->MinZ - s.z * o.z;
    float x1 = b->MaxX - s.x * o.x, y1 = b->MaxY - s.y * o.y, z1 = b->MaxZ - s.z * o.z;
    camera.ZoomAll(x0, y0, z0, x1, y1, z1);
    camera.Zoom(1.1f);
    compiler.BuildDisplayLists();
    scene::Display(3, compiler.lists, true, SceneLight(), camera);
    const QImage frame = target->image();
    compiler.releaseLists();
    EXPECT_TRUE(frame.save(testing_support::artifactPath("surface_overlay_animation_frame.png")));
    EXPECT_GT(count(frame, drawn), 10000);
    EXPECT_TRUE(messages.messages().empty());
}

}  // namespace
