// Drags in the real drawing area: presses, moves and releases sent to picDraw reach the view logic
// through the window's commands, and the camera and the trackball move by the drag formulas.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QMouseEvent>
#include <QOpenGLWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "app/draw_area.h"
#include "app/main_window.h"
#include "app/scene_bridge.h"
#include "app/window_support.h"
#include "dialogs/axes_2d_dialog.h"
#include "model/graph.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/messages.h"
#include "scene/camera.h"
#include "support/artifacts.h"

namespace {

// A move with the left button held, as the window system sends it.
void dragTo(QWidget* area, QPoint to) {
    QMouseEvent move(QEvent::MouseMove, QPointF(to), area->mapToGlobal(QPointF(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &move);
}

void drag(QWidget* area, QPoint from, QPoint to) {
    QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, from);
    dragTo(area, to);
    QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, to);
}

std::shared_ptr<Graph> sinCurve() {
    auto curve = std::make_shared<Graph>();
    curve->GraphType = 0;
    curve->CoordType = 1;
    curve->FunForm = 2;
    curve->ExpressZ = "sin(x)";
    curve->MinV = -3;
    curve->MaxV = 3;
    curve->StepV = 200;
    curve->Show2DCurve = true;
    return curve;
}

class ViewMouseWindow : public ::testing::Test {
protected:
    void SetUp() override {
        SceneCamera() = Camera{};
        ASSERT_TRUE(testing_support::showWithEmptyDocument(window, 1024, 720));
        QTest::qWait(50);
        // A drawing area whose fractions fall on whole pixels.
        window.picDraw->resize(w, h);
        testing_support::addGraphWithCheckedRow(window, sinCurve(), "二维曲线  y=sin(x)");
    }
    void TearDown() override {
        DocumentGraphs().FunSurfs.Clear();  // close without the save prompt
        window.close();
        app::detachScene();
        ShownGraphs().FunSurfs.Clear();
        runtime() = RuntimeSettings{};
    }
    testing_support::TemporaryUserFolders folders;
    platform::ScopedMessageRecorder messages;
    MainWindow window;
    QWidget* area() { return window.picDraw; }
    const int w = 500, h = 400;
};

TEST_F(ViewMouseWindow, ZoomAndPanDragsMoveTheCameraAndOnlyThePressCompilesWithoutAMode) {
    int before = window.sceneCompileCount;
    drag(area(), QPoint(250, 200), QPoint(300, 260));
    EXPECT_EQ(window.sceneCompileCount, before + 1);

    Camera& camera = SceneCamera();
    ASSERT_TRUE(window.runCommand("mnuViewZoom"));
    const float height = camera.VolHeight;
    drag(area(), QPoint(250, 200), QPoint(250, 200 - h / 4));
    EXPECT_FLOAT_EQ(camera.VolHeight, height * 0.75f);
    drag(area(), QPoint(250, 200), QPoint(250, 200 + h / 4));
    EXPECT_FLOAT_EQ(camera.VolHeight, height * 0.75f * 1.25f);

    ASSERT_TRUE(window.runCommand("mnuViewMove"));
    const float refX = camera.RefPos->x;
    before = window.sceneCompileCount;
    drag(area(), QPoint(100, 200), QPoint(100 + w / 2, 200));
    EXPECT_FLOAT_EQ(camera.RefPos->x, refX - camera.VolWidth / 2);
    // Press, one step, release.
    EXPECT_EQ(window.sceneCompileCount, before + 3);
}

TEST_F(ViewMouseWindow, RotationDragsAfterTheFrontViewTurnTheCompilersTrackball) {
    messages.answerWith(platform::MessageAnswer::No);
    ASSERT_TRUE(window.runCommand("mnuFileNew3D"));
    window.picDraw->resize(w, h);
    ASSERT_TRUE(window.runCommand("mnuViewFront"));
    EXPECT_FALSE(app::useTrackballMatrix());
    struct Row {
        const char* command;
        QPoint from, to;
        std::array<float, 4> quat;
    };
    const Row rows[] = {
        {"mnuViewRotX", QPoint(200, 200), QPoint(300, 200), {0, 0, 0.4f, 0.916515f}},
        {"mnuViewRotY", QPoint(250, 240), QPoint(250, 160), {0.4f, 0, 0, 0.916515f}},
    };
    for (const Row& row : rows) {
        ASSERT_TRUE(window.runCommand("mnuViewFront"));
        ASSERT_TRUE(window.runCommand(row.command));
        drag(area(), row.from, row.to);
        const std::array<float, 4> quat = app::trackballQuat();
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(quat[i], row.quat[i], 1e-5f) << row.command << " " << i;
        EXPECT_TRUE(app::useTrackballMatrix());
    }
    // File > New 2D leaves no turn behind.
    ASSERT_TRUE(window.runCommand("mnuFileNew2D"));
    EXPECT_FALSE(app::useTrackballMatrix());
}

// Pixels of the drawing area that are not white, and the picture saved to be looked at.
int drawnPixels(QWidget* widget, const QString& name) {
    auto* area = qobject_cast<::DrawArea*>(widget);
    if (!area || !area->glReady()) return 0;
    const QImage picture = area->grabFramebuffer();
    picture.save(testing_support::artifactPath(name));
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) count += QColor(picture.pixel(x, y)) != QColor(Qt::white);
    return count;
}

TEST_F(ViewMouseWindow, TheOnePassPictureOfADragShowsTheSameScene) {
    ASSERT_TRUE(window.runCommand("mnuViewFit"));
    const int still = drawnPixels(area(), "view_still.png");
    EXPECT_GT(still, 1000);
    ASSERT_TRUE(window.runCommand("mnuViewMove"));
    QTest::mousePress(area(), Qt::LeftButton, Qt::NoModifier, QPoint(250, 200));
    dragTo(area(), QPoint(250, 201));  // a one-pixel pan: the same picture, drawn in one pass
    const int dragging = drawnPixels(area(), "view_drag_one_pass.png");
    QTest::mouseRelease(area(), Qt::LeftButton, Qt::NoModifier, QPoint(250, 201));
    // Without the anti-aliasing passes the edges have fewer blended pixels, but the curve, the
    // axes and the legend are all there.
    EXPECT_GT(dragging, still / 2);
    EXPECT_LT(dragging, still * 2);
}

// A zoom drag in 3D with a step every 150 ms, as a hand moves the mouse: the picture on the screen
// (read back from the display server) grows with every step, not only when the button is let go.
TEST_F(ViewMouseWindow, TimedZoomStepsIn3DShowOnTheScreenAsTheMouseMoves) {
    messages.answerWith(platform::MessageAnswer::No);
    ASSERT_TRUE(window.runCommand("mnuFileNew3D"));
    window.picDraw->resize(w, h);
    auto saddle = std::make_shared<Graph>();
    saddle->GraphType = 2;
    saddle->CoordType = 3;
    saddle->FunForm = 2;
    saddle->ExpressX = "x";
    saddle->ExpressY = "y";
    saddle->ExpressZ = "x*y";
    saddle->MinU = saddle->MinV = -2;
    saddle->MaxU = saddle->MaxV = 2;
    saddle->StepU = saddle->StepV = 20;
    ASSERT_TRUE(saddle->GetPoints());
    testing_support::addGraphWithCheckedRow(window, saddle, "三维曲面  z=x*y");
    ASSERT_TRUE(window.runCommand("mnuViewFit"));
    ASSERT_TRUE(window.runCommand("mnuViewZoom"));
    QTest::qWait(300);
    auto drawnOnScreen = [&] {
        const QImage screen = window.screen()->grabWindow(window.winId()).toImage();
        const QRect r(window.picDraw->mapTo(&window, QPoint(0, 0)), window.picDraw->size());
        int count = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                count += QColor(screen.pixel(x, y)) != QColor(Qt::white);
        return count;
    };
    auto post = [&](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
        QCoreApplication::postEvent(
            area(), new QMouseEvent(type, at, area()->mapToGlobal(at), button, held, Qt::NoModifier));
    };
    // The display server may show a picture some time after it was swapped on a busy machine:
    // each reading waits (up to 10 s) for the screen to show what is expected.
    auto screenShows = [&](auto expected) {
        int count = drawnOnScreen();
        for (int waited = 0; !expected(count) && waited < 10000; waited += 50) {
            QTest::qWait(50);
            count = drawnOnScreen();
        }
        return count;
    };
    messages.clear();  // the new document's save question is not the drag's
    post(QEvent::MouseButtonPress, QPointF(250, 300), Qt::LeftButton, Qt::LeftButton);
    QTest::qWait(300);
    int previous = screenShows([](int count) { return count > 1000; });
    ASSERT_GT(previous, 1000);
    auto* drawingArea = qobject_cast<QOpenGLWidget*>(area());
    ASSERT_NE(drawingArea, nullptr);
    for (int step = 1; step <= 4; ++step) {
        QSignalSpy painted(drawingArea, &QOpenGLWidget::frameSwapped);
        post(QEvent::MouseMove, QPointF(250, 300 - 25 * step), Qt::NoButton, Qt::LeftButton);
        // A busy machine may take longer than the step: the step's own picture is waited for.
        ASSERT_TRUE(painted.wait(10000));
        const int now = screenShows([previous](int count) { return count > previous; });
        EXPECT_GT(now, previous) << "step " << step;
        if (now <= previous) {
            // What the screen showed, and whatever the program said meanwhile (a paint that failed
            // clears the area and reports its error as a message), tell a slow screen from a fault.
            window.screen()->grabWindow(window.winId()).save(
                testing_support::artifactPath(QString("timed_zoom_step_%1.png").arg(step)));
            for (const platform::Message& message : messages.messages())
                ADD_FAILURE() << "message during the drag: " << message.title << ": " << message.text;
        }
        previous = now;
    }
    post(QEvent::MouseButtonRelease, QPointF(250, 200), Qt::LeftButton, Qt::NoButton);
    QTest::qWait(300);
}

TEST_F(ViewMouseWindow, AxesCommandOpensThe2DDialogAndCompilesAfterOk) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<Axes2DDialog*>(widget); dialog && dialog->isVisible()) {
                seen = true;
                dialog->Check4->setChecked(true);
                dialog->Command1->click();
            }
    });
    const int before = window.sceneCompileCount;
    ASSERT_TRUE(window.runCommand("mnuGraphAxis"));
    EXPECT_TRUE(seen);
    EXPECT_TRUE(SceneAxes().ShowBackground);
    EXPECT_EQ(window.sceneCompileCount, before + 1);
    EXPECT_FALSE(runtime().AxisDialogResult);
    SceneAxes().ShowBackground = false;
}

}  // namespace
