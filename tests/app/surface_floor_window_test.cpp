// The projections of a surface onto the floor below it, made through the 3D function dialog of the
// real main window: the colour-map projection fills the floor as the contour option draws its lines
// there, and the surface's colours run over its own heights.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "app/draw_area.h"
#include "app/main_window.h"
#include "app/scene_bridge.h"
#include "app/window_support.h"
#include "dialogs/function_3d_dialog.h"
#include "model/colormap.h"
#include "model/graph.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/messages.h"
#include "support/artifacts.h"

namespace {

using testing_support::artifactPath;
using testing_support::typeInto;

Function3DDialog* openDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<Function3DDialog*>(w); dialog && dialog->isVisible()) return dialog;
    return nullptr;
}

struct FloorPicture {
    QImage image;
    float lowest = 0, highest = 0;  ///< the sampled heights
    Box colours;                    ///< the box the colours ran over
};

// z = sin(x)cos(y) drawn through Draw > 3D with the dialog's defaults and one option ticked ("添加色谱图"
// or "添加等值线图"), then seen in the ISO view.
FloorPicture drawThroughTheDialog(bool colourMap, const char* name) {
    testing_support::TemporaryUserFolders folders;
    platform::ScopedMessageRecorder messages;
    resetSharedObjects();
    runtime() = RuntimeSettings{};
    MainWindow window;
    FloorPicture result;
    if (!testing_support::showWithEmptyDocument(window, 1000, 700)) {
        ADD_FAILURE() << "window not shown";
        return result;
    }
    window.newDocument(3);
    QTest::qWait(50);

    bool dialogSeen = false;
    QTimer::singleShot(100, [&] {
        Function3DDialog* dialog = openDialog();
        if (!dialog) return;
        dialogSeen = true;
        typeInto(*dialog, "Text2", "sin(x)*cos(y)");
        (colourMap ? dialog->Check1 : dialog->Check2)->setChecked(true);
        QTest::mouseClick(dialog->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    });
    window.menuItem("mnuDraw3DCart")->trigger();
    EXPECT_TRUE(dialogSeen);
    QTest::qWait(100);
    window.runCommand("mnuViewISO");
    QTest::qWait(100);
    for (const auto& m : messages.messages()) ADD_FAILURE() << "message: " << m.text;

    if (DocumentGraphs().FunSurfs.Count() == 1) {
        Graph& graph = *DocumentGraphs().FunSurfs.Item(1);
        EXPECT_EQ(graph.ShowColormap, colourMap);
        EXPECT_EQ(graph.ShowContour, !colourMap);
        result.lowest = 1e9f, result.highest = -1e9f;
        for (int32_t u = 0; u <= graph.StepU; ++u)
            for (int32_t v = 0; v <= graph.StepV; ++v) {
                result.lowest = std::min(result.lowest, graph.Vert3D.point(u, v).y);
                result.highest = std::max(result.highest, graph.Vert3D.point(u, v).y);
            }
        result.colours = ColourBox(graph, 0);
    } else {
        ADD_FAILURE() << "no graph made";
    }
    auto* area = qobject_cast<::DrawArea*>(window.picDraw);
    if (area && area->glReady()) result.image = area->grabFramebuffer();
    result.image.save(artifactPath(name));

    DocumentGraphs().FunSurfs.Clear();  // close without the save prompt
    window.close();
    app::detachScene();
    resetSharedObjects();
    runtime() = RuntimeSettings{};
    return result;
}

bool colourful(QRgb c) {
    return std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)}) > 60;
}

TEST(SurfaceFloorWindow, ColourMapOptionOfTheDialogFillsTheFloor) {
    const FloorPicture colourMap = drawThroughTheDialog(true, "surface_floor_colour_map.png");
    const FloorPicture contours = drawThroughTheDialog(false, "surface_floor_contours.png");
    ASSERT_FALSE(colourMap.image.isNull());
    ASSERT_EQ(colourMap.image.size(), contours.image.size());
    // Both options lower the floor alike, so the two pictures differ on the floor alone: coloured
    // cells in one, black lines on white in the other.
    int floorCells = 0;
    for (int y = 0; y < colourMap.image.height(); ++y)
        for (int x = 0; x < colourMap.image.width(); ++x) {
            const QRgb c = colourMap.image.pixel(x, y);
            floorCells += c != contours.image.pixel(x, y) && colourful(c);
        }
    EXPECT_GT(floorCells, 10000);
    // The colours run over the surface's own heights, whichever floor lies below it.
    for (const FloorPicture* p : {&colourMap, &contours}) {
        EXPECT_NEAR(p->lowest, -1.0f, 0.01f);
        EXPECT_FLOAT_EQ(p->colours.MinY, p->lowest);
        EXPECT_FLOAT_EQ(p->colours.MaxY, p->highest);
    }
}

}  // namespace
