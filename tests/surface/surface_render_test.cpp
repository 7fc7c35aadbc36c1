// Offscreen pictures of sampled surfaces through the real scene compilation: every display mode
// against every shading, every fill style, a see-through surface and a colour-map plot, each
// sheet saved as a test artifact (surface_*.png) to be looked at.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QColor>
#include <QTemporaryDir>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "draw/graph_drawing.h"
#include "draw/result_text.h"
#include "model/drawers.h"
#include "model/graph.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/gl/offscreen.h"
#include "platform/gl/real_backend.h"
#include "platform/gl_api.h"
#include "platform/messages.h"
#include "scene/axes_drawing.h"
#include "scene/camera.h"
#include "scene/display.h"
#include "scene/light.h"
#include "scene/scene_compiler.h"
#include "scene/text.h"
#include "support/artifacts.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// Sends every array draw as the calls one per vertex that it stands for: glBegin/glEnd around each
// quad, and each vertex's texture coordinate, normal, colour and position. The mesh drawn through
// it is the mesh as it was sent before it went out in arrays.
class PerVertexBackend : public gl::RealBackend {
public:
    void EnableClientState(GLenum array) override { arrayOf(array).enabled = true; }
    void DisableClientState(GLenum array) override { arrayOf(array).enabled = false; }
    void VertexPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer) override {
        vertex_.set(size, type, stride, pointer);
    }
    void NormalPointer(GLenum type, GLsizei stride, const GLvoid* pointer) override {
        normal_.set(3, type, stride, pointer);
    }
    void ColorPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer) override {
        color_.set(size, type, stride, pointer);
    }
    void TexCoordPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer) override {
        texCoord_.set(size, type, stride, pointer);
    }
    void DrawArrays(GLenum mode, GLint first, GLsizei count) override {
        ASSERT_EQ(mode, static_cast<GLenum>(GL_QUADS));
        ASSERT_TRUE(vertex_.enabled);
        for (GLsizei k = 0; k < count; ++k) {
            if (k % 4 == 0) ::glBegin(GL_QUADS);
            const GLint at = first + k;
            if (texCoord_.enabled) ::glTexCoord2d(texCoord_.value(at, 0), texCoord_.value(at, 1));
            if (normal_.enabled)
                ::glNormal3d(normal_.value(at, 0), normal_.value(at, 1), normal_.value(at, 2));
            if (color_.enabled && color_.size == 4)
                ::glColor4d(color_.value(at, 0), color_.value(at, 1), color_.value(at, 2),
                            color_.value(at, 3));
            else if (color_.enabled)
                ::glColor3d(color_.value(at, 0), color_.value(at, 1), color_.value(at, 2));
            ::glVertex3d(vertex_.value(at, 0), vertex_.value(at, 1), vertex_.value(at, 2));
            if (k % 4 == 3) ::glEnd();
        }
        ++draws;
    }
    int draws = 0;

private:
    struct Array {
        bool enabled = false;
        GLint size = 0;
        GLenum type = GL_FLOAT;
        GLsizei stride = 0;
        const GLvoid* pointer = nullptr;
        void set(GLint n, GLenum t, GLsizei s, const GLvoid* p) {
            size = n;
            type = t;
            stride = s;
            pointer = p;
        }
        double value(GLint element, GLint component) const {
            const size_t bytes = type == GL_DOUBLE ? sizeof(GLdouble) : sizeof(GLfloat);
            const size_t step = stride != 0 ? static_cast<size_t>(stride) : bytes * static_cast<size_t>(size);
            const auto* start = static_cast<const uint8_t*>(pointer) + step * static_cast<size_t>(element);
            return type == GL_DOUBLE ? reinterpret_cast<const GLdouble*>(start)[component]
                                     : reinterpret_cast<const GLfloat*>(start)[component];
        }
    };
    Array& arrayOf(GLenum array) {
        switch (array) {
            case GL_VERTEX_ARRAY: return vertex_;
            case GL_NORMAL_ARRAY: return normal_;
            case GL_COLOR_ARRAY: return color_;
            default: return texCoord_;
        }
    }
    Array vertex_, normal_, color_, texCoord_;
};

class SurfaceRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime() = RuntimeSettings{};
        resetSharedObjects();
        ResultBox().setText("");
        target = std::make_unique<gl::OffscreenTarget>(kWidth, kHeight);
        if (!target->valid()) GTEST_SKIP() << "no OpenGL context";
        previousDrawer = installGraphDrawer(nullptr);
        graph_drawing::install();
        axes_drawing::install();
        gl::ClearColor(1, 1, 1, 1);
        gl::DepthFunc(GL_LEQUAL);
        gl::ClearDepth(1.0);
        gl::Enable(GL_DEPTH_TEST);
        gl::Enable(GL_NORMALIZE);
        gl_text::CreateOutlineFont(OutlineFontBase, "Arial", -6, 400, 0, 0);
        gl_text::CreateOutlineFont(BoldOutlineFontBase, "Arial", -8, 700, 0, 0);
        gl_text::CreateBitmapFont();
        runtime().DocumentKind = 3;
        ShownGraphs().RotPitch = -30;
        ShownGraphs().RotYaw = 45;
        SceneAxes().Show = false;
        camera = std::make_unique<Camera>();
        int32_t height = kHeight;
        camera->SetScreen(kWidth, height);
        compiler = std::make_unique<SceneCompiler>(ShownGraphs(), SceneAxes(), *camera);
        compiler->pumpEvents = nullptr;
    }
    void TearDown() override {
        if (compiler) compiler->releaseLists();
        compiler.reset();
        installGraphDrawer(previousDrawer);
        installAxesDrawer(nullptr);
        target.reset();
        runtime() = RuntimeSettings{};
        resetSharedObjects();
    }

    // z = sin x cos y over [-3, 3]^2 on 30 x 30 steps, shown alone.
    std::shared_ptr<Graph> showSurface(int32_t graphType = 2) {
        ShownGraphs().FunSurfs.Clear();
        auto g = std::make_shared<Graph>();
        g->ID = 1;
        g->GraphType = graphType;
        g->CoordType = 3;
        g->FunForm = 2;
        g->ExpressX = "x";
        g->ExpressY = "y";
        g->ExpressZ = "sin(x)*cos(y)";
        g->MinU = g->MinV = -3;
        g->MaxU = g->MaxV = 3;
        g->StepU = g->StepV = 30;
        g->FirstColor = 0x0000FF;   // red high
        g->SecondColor = 0xFF8000;  // blue low
        g->Material = 0;
        g->Show = 3;
        g->Smoothness = 3;
        g->FillStyle = 3;
        ShownGraphs().FunSurfs.Add(g, "1");
        return g;
    }

    // Compiles (four jittered passes, or one list per frame of an animation), frames the scene as
    // View > Fit does, and shows it (the frame CurrentFrame of an animation).
    QImage render(const Graph& g) {
        Graph& graph = const_cast<Graph&>(g);
        EXPECT_TRUE(graph.GetPoints());
        compiler->BuildDisplayLists();
        const std::shared_ptr<Box> b = ShownGraphs().GetBox(0);
        const AxisTriple s = runtime().SceneScale, o = runtime().SceneOffset;
        float x0 = b->MinX - s.x * o.x, y0 = b->MinY - s.y * o.y, z0 = b->MinZ - s.z * o.z;
        float x1 = b->MaxX - s.x * o.x, y1 = b->MaxY - s.y * o.y, z1 = b->MaxZ - s.z * o.z;
        camera->ZoomAll(x0, y0, z0, x1, y1, z1);
        camera->Zoom(1.6f);
        compiler->BuildDisplayLists();
        scene::Display(runtime().CurrentFrame, compiler->lists, ShownGraphs().Animation(), SceneLight(), *camera);
        std::vector<uint8_t> rgba(static_cast<size_t>(kWidth) * kHeight * 4);
        gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
        gl::ReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        for (int y = 0; y < kHeight; ++y) {
            const uint8_t* row = rgba.data() + static_cast<size_t>(kHeight - 1 - y) * kWidth * 4;
            for (int x = 0; x < kWidth; ++x)
                image.setPixel(x, y, qRgb(row[4 * x], row[4 * x + 1], row[4 * x + 2]));
        }
        return image;
    }

    static int count(const QImage& image, const std::function<bool(QRgb)>& test) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += test(image.pixel(x, y)) ? 1 : 0;
        return n;
    }
    static bool drawn(QRgb c) { return c != qRgb(255, 255, 255); }

    // The pictures side by side in rows of `columns`, each labelled, saved under `name`.
    static void saveSheet(const std::vector<std::pair<std::string, QImage>>& pictures, int columns,
                          const QString& name) {
        const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
        QImage sheet(columns * kWidth, rows * kHeight, QImage::Format_RGB32);
        sheet.fill(Qt::gray);
        QPainter painter(&sheet);
        for (size_t k = 0; k < pictures.size(); ++k) {
            const int x = static_cast<int>(k % columns) * kWidth, y = static_cast<int>(k / columns) * kHeight;
            painter.drawImage(x, y, pictures[k].second);
            painter.setPen(Qt::black);
            painter.drawText(x + 6, y + 16, QString::fromStdString(pictures[k].first));
            painter.drawRect(x, y, kWidth - 1, kHeight - 1);
        }
        painter.end();
        EXPECT_TRUE(sheet.save(testing_support::artifactPath(name)));
    }

    platform::ScopedMessageRecorder messages;
    std::unique_ptr<gl::OffscreenTarget> target;
    std::shared_ptr<GraphDrawer> previousDrawer;
    std::unique_ptr<Camera> camera;
    std::unique_ptr<SceneCompiler> compiler;
};

TEST_F(SurfaceRenderTest, DisplayModesAgainstShadings) {
    std::vector<std::pair<std::string, QImage>> sheet;
    std::vector<std::vector<int>> pixels(4, std::vector<int>(4, 0));
    for (int32_t show = 1; show <= 3; ++show)
        for (int32_t smooth = 1; smooth <= 3; ++smooth) {
            auto g = showSurface();
            g->Show = show;
            g->Smoothness = smooth;
            const QImage image = render(*g);
            pixels[show][smooth] = count(image, drawn);
            sheet.emplace_back("Show " + std::to_string(show) + " Smoothness " + std::to_string(smooth),
                               image);
        }
    saveSheet(sheet, 3, "surface_show_smoothness.png");
    for (int32_t smooth = 1; smooth <= 3; ++smooth) {
        // Points cover least, outlines more, filled cells most.
        EXPECT_GT(pixels[1][smooth], 300) << smooth;
        EXPECT_LT(pixels[1][smooth], pixels[2][smooth]) << smooth;
        EXPECT_LT(pixels[2][smooth], pixels[3][smooth]) << smooth;
        EXPECT_GT(pixels[3][smooth], 15000) << smooth;
    }
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(SurfaceRenderTest, FillStylesSeeThroughAndColourMapPlot) {
    std::vector<std::pair<std::string, QImage>> sheet;
    std::vector<QImage> byStyle(7);
    for (int32_t style : {1, 2, 3, 4, 5, 0}) {
        auto g = showSurface();
        g->FillStyle = style;
        byStyle[style] = render(*g);
        sheet.emplace_back("FillStyle " + std::to_string(style), byStyle[style]);
    }
    auto see = showSurface();
    see->ShowTrans = true;
    see->TransAlpha = 0.4f;
    const QImage seeThrough = render(*see);
    sheet.emplace_back("ShowTrans 0.4", seeThrough);
    auto plot = showSurface(13);
    plot->FillStyle = 5;
    ShownGraphs().RotPitch = 0;
    ShownGraphs().RotYaw = 0;
    const QImage colourMap = render(*plot);
    sheet.emplace_back("colour-map plot, FillStyle 5", colourMap);
    saveSheet(sheet, 4, "surface_fill_styles.png");

    const auto reddish = [](QRgb c) { return qRed(c) > 150 && qBlue(c) < 100; };
    const auto bluish = [](QRgb c) { return qBlue(c) > 150 && qRed(c) < 100; };
    // The height gradient shows both ends; the single colour only the low one (SecondColor).
    EXPECT_GT(count(byStyle[3], reddish), 500);
    EXPECT_GT(count(byStyle[3], bluish), 500);
    EXPECT_LT(count(byStyle[4], reddish), 50);
    EXPECT_GT(count(byStyle[4], bluish), 5000);
    // No colour computed: black cells, lit only by nothing (colour material tracks the colour).
    EXPECT_GT(count(byStyle[0], [](QRgb c) { return qRed(c) < 60 && qGreen(c) < 60 && qBlue(c) < 60; }),
              5000);
    // The colour map spans its stops: red at the top, blue-violet near the bottom, green between.
    EXPECT_GT(count(byStyle[5], [](QRgb c) { return qGreen(c) > 150 && qRed(c) < 100 && qBlue(c) < 100; }),
              200);
    // The colour-map plot is flat and unlit: pure colours of the map over most of the picture.
    EXPECT_GT(count(colourMap, drawn), 6000);
    EXPECT_GT(count(colourMap, [](QRgb c) { return qRed(c) > 240 && qGreen(c) < 30 && qBlue(c) < 30; }), 100);
}

// z = t sin x cos y with t from -2 to 2 in 20 frames: the middle frame is t = 0 exactly, a flat
// surface, which shows in one colour, the colour map's middle, legend included; not in the whole
// map spread over rounding noise of the frame's parameter.
TEST_F(SurfaceRenderTest, MiddleFrameOfAnAnimatedSurfaceIsFlatAndOfOneColour) {
    runtime().AnimationFrameCount = 20;
    runtime().ShowLegend = true;
    auto g = showSurface(12);
    g->ExpressZ = "t*sin(x)*cos(y)";
    g->Animation = true;
    g->MinT = -2;
    g->MaxT = 2;
    g->FillStyle = 5;
    runtime().CurrentFrame = 11;  // frame 10 of 0..20
    const QImage middle = render(*g);
    EXPECT_TRUE(middle.save(testing_support::artifactPath("surface_animation_middle_frame.png")));
    int raised = 0;
    for (int32_t i = 0; i <= g->StepU; ++i)
        for (int32_t j = 0; j <= g->StepV; ++j) raised += g->Anim3D.point(i, j, 10).y != 0.0f;
    EXPECT_EQ(raised, 0) << "heights of the middle frame that are not 0";

    // The saturated pixels by hue: the map's middle (0.5, 1, 0) has the hue 90 degrees.
    int middleHue = 0, otherHue = 0;
    for (int y = 0; y < middle.height(); ++y)
        for (int x = 0; x < middle.width(); ++x) {
            const QColor c = middle.pixelColor(x, y);
            if (c.hsvSaturation() < 120 || c.value() < 60) continue;
            (std::abs(c.hsvHue() - 90) <= 8 ? middleHue : otherHue) += 1;
        }
    EXPECT_GT(middleHue, 5000);
    EXPECT_LT(otherHue, 20) << "colours of the whole map";
    EXPECT_TRUE(messages.messages().empty());
}

// The mesh goes out a row at a time from arrays that are refilled for the next row while the list is
// still being compiled: the list must hold the values (OpenGL reads client arrays when a draw is
// compiled), and the picture must be the one the same vertices give when sent one call each.
TEST_F(SurfaceRenderTest, MeshFromArraysDrawsThePictureOfOneCallPerVertex) {
    QTemporaryDir folder;
    QImage picture(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            picture.setPixel(x, y, (x / 8 + y / 8) % 2 ? qRgb(250, 200, 0) : qRgb(0, 90, 200));
    const QString texture = folder.filePath("checker.bmp");
    ASSERT_TRUE(picture.save(texture));
    struct Case {
        const char* name;
        std::function<void(Graph&)> dress;
    };
    const std::vector<Case> cases{
        {"filled, smoothest, height gradient", [](Graph&) {}},
        {"filled, flat", [](Graph& g) { g.Smoothness = 1; }},
        {"outlines, smooth", [](Graph& g) { g.Show = 2, g.Smoothness = 2; }},
        {"points", [](Graph& g) { g.Show = 1; }},
        {"colour map", [](Graph& g) { g.FillStyle = 5; }},
        {"see-through", [](Graph& g) { g.ShowTrans = true, g.TransAlpha = 0.4f; }},
        {"textured, tinted",
         [&](Graph& g) { g.ShowTex = true, g.TexMode = 2, g.TexName = texture.toStdString(); }},
        {"textured, own colours, flat",
         [&](Graph& g) {
             g.ShowTex = true, g.TexMode = 1, g.TexName = texture.toStdString(), g.Smoothness = 1;
         }},
    };
    std::vector<std::pair<std::string, QImage>> sheet;
    render(*showSurface());  // the first picture of a context differs from the later ones
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto g = showSurface();
        // 40 x 40 cells: the mesh's array draws are large enough to be kept compiled, so the
        // second compile of render() draws them from the lists the first one left.
        g->StepU = g->StepV = 40;
        c.dress(*g);
        const std::size_t reused = target->backend().arrayLists().reusedDraws();
        const QImage fromArrays = render(*g);
        EXPECT_GT(target->backend().arrayLists().reusedDraws(), reused);
        PerVertexBackend perVertex;
        QImage oneCallEach;
        compiler->releaseLists();
        {
            gl::ScopedBackend use(&perVertex);
            oneCallEach = render(*g);
            compiler->releaseLists();
            perVertex.releaseResources();
        }
        EXPECT_GT(perVertex.draws, 0);
        EXPECT_GT(count(fromArrays, drawn), 3000);
        EXPECT_TRUE(fromArrays == oneCallEach);
        sheet.emplace_back(c.name, fromArrays);
    }
    saveSheet(sheet, 4, "surface_mesh_arrays.png");
    EXPECT_TRUE(messages.messages().empty());
}

}  // namespace
