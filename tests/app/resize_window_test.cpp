// The picture follows the drawing area's size at once: after each resize of the window and each drag
// of the divider between the list and the picture, with no view command in between, the square face
// of a 3D box seen from the front is square on the screen, and the picture that Copy as picture takes
// is the one on the screen. Fitting in a tall narrow area keeps the box, its labels and its legend
// inside the area.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <string>
#include <vector>

#include "app/draw_area.h"
#include "app/main_window.h"
#include "app/scene_bridge.h"
#include "app/splitter_bar.h"
#include "app/window_capture.h"
#include "app/window_support.h"
#include "dialogs/function_3d_dialog.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/messages.h"
#include "support/artifacts.h"

namespace {

using testing_support::artifactPath;
using testing_support::differingPixels;
using testing_support::pick;
using testing_support::typeInto;
using testing_support::waitUntil;

// The extent, in pixels, of the rows and columns holding more than `least` pixels that pass `in`
// (with a negative `least`: more than a third of the fullest row or column).
struct Extent {
    int wide = -1, high = -1;
    int left = -1, right = -1, top = -1, bottom = -1;
};
template <typename Test>
Extent extentOf(const QImage& picture, Test in, int least) {
    std::vector<int> inRow(picture.height(), 0), inColumn(picture.width(), 0);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            if (!in(picture.pixelColor(x, y))) continue;
            ++inRow[y];
            ++inColumn[x];
        }
    const auto span = [least](const std::vector<int>& counts, int& first, int& last) {
        const int fullest = counts.empty() ? 0 : *std::max_element(counts.begin(), counts.end());
        const int bound = least >= 0 ? least : fullest / 3;
        for (int k = 0; k < static_cast<int>(counts.size()); ++k)
            if (counts[k] > bound) {
                if (first < 0) first = k;
                last = k;
            }
    };
    Extent e;
    span(inColumn, e.left, e.right);
    span(inRow, e.top, e.bottom);
    e.wide = e.right - e.left;
    e.high = e.bottom - e.top;
    return e;
}

// The surface's colours, down to the pale violet of its lowest heights; not the grey box or white.
bool coloured(const QColor& c) {
    return c.hsvSaturation() >= 40;
}
bool notWhite(const QColor& c) {
    return c.red() < 235 || c.green() < 235 || c.blue() < 235;
}

class ResizeWindow : public ::testing::Test {
protected:
    void SetUp() override {
        resetSharedObjects();
        runtime() = RuntimeSettings{};
        ASSERT_TRUE(testing_support::showWithEmptyDocument(window, 1100, 640));
        area = qobject_cast<::DrawArea*>(window.picDraw);
        ASSERT_TRUE(area && area->isValid());
    }
    void TearDown() override {
        DocumentGraphs().FunSurfs.Clear();  // close without the save prompt
        window.close();
        app::detachScene();
        resetSharedObjects();
        runtime() = RuntimeSettings{};
    }

    // A new 3D document with one graph from the surface dialog, filled by `fill`.
    template <typename Fill>
    void drawSurface(Fill fill) {
        window.newDocument(3);
        QTest::qWait(50);
        bool dialogSeen = false;
        QTimer::singleShot(100, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<Function3DDialog*>(w);
                if (!dialog || !dialog->isVisible()) continue;
                dialogSeen = true;
                fill(*dialog);
                QTest::mouseClick(dialog->findChild<QPushButton*>("Command1"), Qt::LeftButton);
            }
        });
        window.menuItem("mnuDraw3DCart")->trigger();
        ASSERT_TRUE(dialogSeen);
        QTest::qWait(100);
    }

    // The area as the screen shows it, read back from the display server.
    QImage screenOfArea() const {
        const QPoint at = area->mapTo(&window, QPoint(0, 0));
        return window.screen()
            ->grabWindow(window.winId(), at.x(), at.y(), area->width(), area->height())
            .toImage();
    }

    // Waits until the screen shows the area's latest frame (the window system composes it a little
    // later), then returns what Copy as picture takes of it.
    QImage pictureOnScreen(const std::string& name) {
        QImage copied;
        QImage screen;
        for (int attempt = 0; attempt < 50; ++attempt) {
            QTest::qWait(40);
            copied = CapturePictureBox(area).convertToFormat(QImage::Format_RGB32);
            screen = screenOfArea().convertToFormat(QImage::Format_RGB32);
            if (differingPixels(copied, screen) == 0) break;
        }
        copied.save(artifactPath(("resize_" + name + ".png").c_str()));
        EXPECT_EQ(differingPixels(copied, screen), 0) << name << ": the copied picture is the one on screen";
        if (differingPixels(copied, screen) != 0)
            screen.save(artifactPath(("resize_" + name + "_screen.png").c_str()));
        return copied;
    }

    // The face of the box, filled by the surface, is square within 2 %.
    void expectSquareFace(const std::string& name) {
        SCOPED_TRACE(name);
        const QImage picture = pictureOnScreen(name);
        // The colour legend stands in the right fifth of the area; the blue labels are small beside
        // the face.
        const Extent face =
            extentOf(picture.copy(0, 0, picture.width() * 4 / 5, picture.height()), coloured, -1);
        ASSERT_GT(face.wide, 60) << "the face is drawn";
        EXPECT_NEAR(face.wide, face.high, std::max(2.0, 0.02 * face.high)) << "the face is square";
    }

    // Drags the divider between the list and the picture by dx pixels and lets it go.
    void dragDivider(int dx) {
        SplitterBar* bar = window.Splitter;
        const QPointF start(2, 40);
        const auto send = [bar](QEvent::Type type, QPointF at, Qt::MouseButton button,
                                Qt::MouseButtons buttons) {
            QMouseEvent event(type, at, bar->mapToGlobal(at), button, buttons, Qt::NoModifier);
            QApplication::sendEvent(bar, &event);
        };
        send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, start + QPointF(dx, 0), Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, start + QPointF(dx, 0), Qt::LeftButton, Qt::NoButton);
    }

    MainWindow window;
    ::DrawArea* area = nullptr;
    testing_support::TemporaryUserFolders folders;
    platform::ScopedMessageRecorder messages;
};

// The plane x = 0 over -3..3 in y and z fills the box's front face (scene x and y).
void fillFrontFace(Function3DDialog& dialog) {
    pick(dialog.Combo3, 1);  // parametric
    typeInto(dialog, "Text2", "0");
    typeInto(dialog, "Text3", "u");
    typeInto(dialog, "Text4", "v");
    typeInto(dialog, "Text5", "-3");
    typeInto(dialog, "Text6", "3");
    typeInto(dialog, "Text8", "-3");
    typeInto(dialog, "Text9", "3");
}

TEST_F(ResizeWindow, TheFrontFaceStaysSquareAndTheCopyIsTheScreenAfterEachResizeAndDividerDrag) {
    drawSurface(fillFrontFace);
    window.runCommand("mnuViewFront");
    expectSquareFace("front_view");
    const QSize sizes[] = {{1260, 560}, {700, 1000}, {1000, 700}, {1100, 640}};
    for (const QSize& size : sizes) {
        const QSize before = area->size();
        window.resize(size);
        ASSERT_TRUE(waitUntil([&] { return area->size() != before; }, 5000));
        expectSquareFace("window_" + std::to_string(size.width()) + "x" + std::to_string(size.height()));
    }
    for (const int dx : {-300, 400, -150}) {
        const QSize before = area->size();
        dragDivider(dx);
        ASSERT_TRUE(waitUntil([&] { return area->size() != before; }, 5000));
        expectSquareFace("divider_" + std::to_string(dx));
    }
    for (const auto& m : messages.messages()) ADD_FAILURE() << "message: " << m.text;
}

// After "合适大小" in a tall narrow area, what is drawn (the box, its labels, the 2D legend) keeps
// clear of the area's left and right edges, also when the area narrows afterwards.
TEST_F(ResizeWindow, FittingInATallNarrowAreaKeepsLabelsAndLegendInside) {
    window.resize(720, 1000);
    QTest::qWait(100);
    const auto expectInside = [this](const std::string& name) {
        SCOPED_TRACE(name);
        const QImage picture = pictureOnScreen(name);
        const Extent drawn = extentOf(picture, notWhite, 0);
        ASSERT_GE(drawn.left, 0) << "something is drawn";
        EXPECT_GT(drawn.left, 2) << "nothing touches the left edge";
        EXPECT_LT(drawn.right, picture.width() - 3) << "nothing touches the right edge";
    };
    drawSurface([](Function3DDialog& dialog) { typeInto(dialog, "Text2", "sin(x)*cos(y)"); });
    window.runCommand("mnuViewISO");
    window.runCommand("mnuViewFit");
    expectInside("fit_3d");

    // A 2D curve whose legend caption is long, in a new document (the 3D one is not saved).
    messages.clear();
    messages.answerWith(platform::MessageAnswer::No);
    window.newDocument(1);
    QTest::qWait(50);
    auto curve = testing_support::redExplicitCurve("sin(x)*exp(-x/5)+cos(3*x)/4");
    testing_support::addGraphWithCheckedRow(window, curve, "y=sin(x)*exp(-x/5)+cos(3*x)/4");
    window.runCommand("mnuViewFit");
    expectInside("fit_2d");
    // Narrower still, with no command in between: the legend follows the area's width.
    const QSize before = area->size();
    window.resize(640, 1000);
    ASSERT_TRUE(waitUntil([&] { return area->size() != before; }, 5000));
    expectInside("fit_2d_narrower");
    for (const auto& m : messages.messages())
        if (m.text != "是否保存文件？") ADD_FAILURE() << "message: " << m.text;
}

}  // namespace
