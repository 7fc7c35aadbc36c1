// The drawing area's picture read from its own framebuffer: exactly the area, pixel for pixel, the
// frame that was asked for, and a null picture (no crash) where there is nothing to read.
#include "app/window_capture.h"

#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "app/draw_area.h"
#include "model/graph.h"
#include "model/graph_set.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/gl_api.h"
#include "platform/messages.h"

namespace {

// A drawing area on screen with a list that draws in window pixels: a red pixel in the top-right
// corner, a blue one in the bottom-left corner and a black horizontal line across the middle row.
class MarkedArea {
public:
    MarkedArea(int width, int height) : width_(width), height_(height) {
        area.resize(width, height);
        area.show();
        ready_ = QTest::qWaitForWindowExposed(&area) && area.isValid();
        if (!ready_) return;
        area.grabFramebuffer();  // sets the context up
        ready_ = area.glReady() && area.beginCompile();
        if (!ready_) return;
        list_ = gl::GenLists(1);
        gl::NewList(list_, GL_COMPILE);
        gl::Disable(GL_LIGHTING);
        gl::Disable(GL_DEPTH_TEST);
        gl::MatrixMode(GL_PROJECTION);
        gl::LoadIdentity();
        gl::Ortho(0, width, 0, height, -1, 1);  // y counts up from the bottom row
        gl::MatrixMode(GL_MODELVIEW);
        gl::LoadIdentity();
        gl::PointSize(1);
        gl::Begin(GL_POINTS);
        gl::Color3f(1, 0, 0);
        gl::Vertex2f(width - 0.5f, height - 0.5f);
        gl::Color3f(0, 0, 1);
        gl::Vertex2f(0.5f, 0.5f);
        gl::End();
        gl::Color3f(0, 0, 0);
        gl::Begin(GL_LINES);
        gl::Vertex2f(-2, height / 2 + 0.5f);  // past both edges: the ends are clipped
        gl::Vertex2f(width + 2.0f, height / 2 + 0.5f);
        gl::End();
        gl::EndList();
        area.doneCurrent();
        const GLuint list = list_;
        area.frameLists = [list] { return FrameLists::Compiled(list); };
    }
    bool ready() const { return ready_; }
    int lineRow() const { return height_ - 1 - height_ / 2; }  // the middle row, counted from the top

    DrawArea area;

private:
    int width_, height_;
    bool ready_ = false;
    GLuint list_ = 0;
};

TEST(WindowCapture, ThePictureIsExactlyTheAreaPixelForPixel) {
    // Every remainder of the width modulo 4: no column is lost or read from outside the area.
    for (const int width : {640, 641, 642, 643}) {
        SCOPED_TRACE(width);
        MarkedArea marked(width, 241);
        ASSERT_TRUE(marked.ready());
        const QImage picture = CapturePictureBox(&marked.area);
        ASSERT_EQ(picture.width(), width);
        ASSERT_EQ(picture.height(), 241);
        EXPECT_FALSE(picture.hasAlphaChannel());
        EXPECT_EQ(QColor(picture.pixel(width - 1, 0)), QColor(255, 0, 0));
        EXPECT_EQ(QColor(picture.pixel(0, 240)), QColor(0, 0, 255));
        EXPECT_EQ(QColor(picture.pixel(width - 2, 0)), QColor(Qt::white));
        EXPECT_EQ(QColor(picture.pixel(width / 3, 0)), QColor(Qt::white));  // the background
        for (const int x : {0, width / 2, width - 1})
            EXPECT_EQ(QColor(picture.pixel(x, marked.lineRow())), QColor(Qt::black)) << "column " << x;
        EXPECT_EQ(QColor(picture.pixel(width / 2, marked.lineRow() - 1)), QColor(Qt::white));
    }
}

TEST(WindowCapture, ARectangleIsClippedToTheArea) {
    MarkedArea marked(200, 100);
    ASSERT_TRUE(marked.ready());
    const QImage corner = CaptureWindow(&marked.area, 190, 0, 10, 4);
    ASSERT_EQ(corner.size(), QSize(10, 4));
    EXPECT_EQ(QColor(corner.pixel(9, 0)), QColor(255, 0, 0));
    // Reaching past the right and bottom edges gives only the pixels inside the area.
    const QImage overhang = CaptureWindow(&marked.area, 195, 90, 50, 50);
    ASSERT_EQ(overhang.size(), QSize(5, 10));
    const QImage fromAbove = CaptureWindow(&marked.area, -5, -5, 10, 10);
    ASSERT_EQ(fromAbove.size(), QSize(5, 5));
    // Nothing of the area inside the rectangle: no picture.
    struct Rect {
        int left, top, width, height;
    };
    for (const Rect& r : {Rect{200, 0, 10, 10}, Rect{0, 100, 10, 10}, Rect{0, 0, 0, 10}, Rect{0, 0, 10, -1},
                          Rect{2147483600, 0, 2147483647, 1}, Rect{-2147483647 - 1, 0, 5, 5}}) {
        EXPECT_TRUE(CaptureWindow(&marked.area, r.left, r.top, r.width, r.height).isNull())
            << r.left << "," << r.top << " " << r.width << "x" << r.height;
    }
}

TEST(WindowCapture, TakesTheFrameThatDisplayAskedFor) {
    resetSharedObjects();
    runtime() = RuntimeSettings{};
    auto graph = std::make_shared<Graph>();
    graph->Animation = true;
    ShownGraphs().FunSurfs.Add(graph, "1");

    DrawArea area;
    area.resize(40, 30);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    area.grabFramebuffer();
    ASSERT_TRUE(area.beginCompile());
    // Frame lists that fill the area with green and with blue.
    const GLuint first = gl::GenLists(2);
    for (GLuint i = 0; i < 2; ++i) {
        gl::NewList(first + i, GL_COMPILE);
        gl::ClearColor(0, i == 0 ? 1.0f : 0.0f, i == 1 ? 1.0f : 0.0f, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT);
        gl::ClearColor(1, 1, 1, 1);
        gl::EndList();
    }
    area.doneCurrent();
    area.frameLists = [first] { return FrameLists::Compiled(0, first, 2); };

    runtime().CurrentFrame = 1;
    area.Display(2);
    const QImage second = CapturePictureBox(&area);
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(QColor(second.pixel(20, 15)), QColor(0, 0, 255));
    area.Display(1);
    EXPECT_EQ(QColor(CapturePictureBox(&area).pixel(20, 15)), QColor(0, 255, 0));
    resetSharedObjects();
}

TEST(WindowCapture, NoPictureWithoutAContextOrWithoutOpenGl) {
    platform::ScopedMessageRecorder messages;
    {
        DrawArea neverShown;  // no context was ever made: grabbing it would crash
        neverShown.resize(100, 50);
        EXPECT_TRUE(CapturePictureBox(&neverShown).isNull());
        EXPECT_TRUE(CaptureWindow(&neverShown, 0, 0, 10, 10).isNull());
    }
    const auto savedProbe = DrawArea::openGlProbe;
    DrawArea::openGlProbe = [] { return false; };
    {
        DrawArea withoutOpenGl;
        withoutOpenGl.resize(100, 50);
        withoutOpenGl.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&withoutOpenGl));
        EXPECT_TRUE(CapturePictureBox(&withoutOpenGl).isNull());
    }
    DrawArea::openGlProbe = savedProbe;
    QWidget plain;
    plain.resize(100, 50);
    EXPECT_TRUE(CapturePictureBox(&plain).isNull());
    EXPECT_TRUE(CapturePictureBox(nullptr).isNull());
}

}  // namespace
