// Screenshots of the started program with a 2D and a 3D document, each holding one graph, saved as
// test artifacts (build/test_artifacts) to be looked at.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QPixmap>
#include <QTest>
#include <memory>
#include <string>

#include "app/draw_area.h"
#include "app/main_window.h"
#include "app/scene_bridge.h"
#include "app/window_support.h"
#include "model/graph.h"
#include "model/graph_set.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/messages.h"
#include "support/artifacts.h"

namespace {

using testing_support::artifactPath;

// Pixels of the drawing area that are not white: the coordinate system and the graphs.
int drawnPixels(MainWindow& window, bool redOnly = false) {
    auto* area = qobject_cast<::DrawArea*>(window.picDraw);
    if (!area || !area->glReady()) return 0;
    const QImage picture = area->grabFramebuffer();
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb c = picture.pixel(x, y);
            count +=
                redOnly ? qRed(c) > 120 && qGreen(c) < 100 && qBlue(c) < 100 : QColor(c) != QColor(Qt::white);
        }
    return count;
}

void shoot(MainWindow& window, const QString& name) {
    QTest::qWait(100);
    const QPixmap shot = window.grab();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(artifactPath(name)));
}

}  // namespace

TEST(Screenshot, StartedProgramWith2DAnd3DDocuments) {
    testing_support::TemporaryUserFolders folders;
    platform::ScopedMessageRecorder messages;
    resetSharedObjects();
    runtime() = RuntimeSettings{};
    MainWindow window;
    ASSERT_TRUE(testing_support::showWithEmptyDocument(window, 1280, 800));
    QTest::qWait(50);
    // An empty document shows an empty (white) picture.
    EXPECT_EQ(drawnPixels(window), 0);

    auto curve = std::make_shared<Graph>();
    curve->GraphType = 0;
    curve->CoordType = 1;
    curve->FunForm = 2;
    curve->ExpressZ = "x^3/10-x";
    curve->MinV = -5;
    curve->MaxV = 5;
    curve->StepV = 200;
    curve->Show2DCurve = true;
    curve->LineColor = 255;  // red
    curve->LineWidth = 2;
    testing_support::addGraphWithCheckedRow(window, curve, "二维曲线  y=x^3/10-x");
    EXPECT_GT(drawnPixels(window), 1000);
    shoot(window, "main_window_2d.png");

    messages.answerWith(platform::MessageAnswer::No);
    ASSERT_TRUE(window.runCommand("mnuFileNew3D"));
    EXPECT_EQ(runtime().DocumentKind, 3);
    auto surface = std::make_shared<Graph>();
    surface->GraphType = 2;
    surface->CoordType = 3;
    surface->FunForm = 2;
    surface->ExpressX = "x";
    surface->ExpressY = "y";
    surface->ExpressZ = "sin(x)*cos(y)";
    surface->MinU = -3;
    surface->MaxU = 3;
    surface->MinV = -3;
    surface->MaxV = 3;
    surface->StepU = 30;
    surface->StepV = 30;
    surface->FillStyle = 4;
    surface->SecondColor = 255;  // red
    testing_support::addGraphWithCheckedRow(window, surface, "三维曲面  z=sin(x)*cos(y)");
    EXPECT_GT(drawnPixels(window), 1000);
    // The red surface covers far more of the picture than the black and blue coordinate system
    // (about 18000 pixels in the empty document's view, which has the drawing area's aspect).
    EXPECT_GT(drawnPixels(window, true), 15000);
    shoot(window, "main_window_3d.png");

    DocumentGraphs().FunSurfs.Clear();  // close without the save prompt
    window.close();
    app::detachScene();
    resetSharedObjects();
}
