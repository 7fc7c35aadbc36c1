// The road of new 2.5D and 3D graphs through the real main window: the Draw menu command, the dialog
// filled and confirmed, then the new graph last in both sets, its checked row with the list text of
// its family, and the graph in the picture. Screenshots of each dialog and result are saved as
// test artifacts.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <array>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

#include "app/draw_area.h"
#include "app/main_window.h"
#include "app/scene_bridge.h"
#include "app/window_support.h"
#include "dialogs/function_25d_dialog.h"
#include "dialogs/function_3d_dialog.h"
#include "model/graph.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/messages.h"
#include "scene/camera.h"
#include "support/artifacts.h"

namespace {

using testing_support::differingPixels;
using testing_support::pick;
using testing_support::typeInto;

using testing_support::artifactPath;

template <typename Dialog>
Dialog* openDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<Dialog*>(w); dialog && dialog->isVisible()) return dialog;
    return nullptr;
}

struct SpaceCase {
    const char* name;  // also the artifact names
    int documentKind;
    const char* command;
    std::function<void(QDialog&)> fill;  // types into the shown dialog
    const char* rowText;
    // For the explicit and parametric surfaces: a node of the sampled grid and where it must lie
    // (scene order: x holds the mathematical y, y the height, z the mathematical x).
    std::optional<std::array<float, 5>> node = std::nullopt;  // i, j, x, y, z
};

class SpaceCommandsWindow : public testing::TestWithParam<SpaceCase> {};

TEST_P(SpaceCommandsWindow, MenuDialogOkThenCheckedRowAndGraphInPicture) {
    const SpaceCase& c = GetParam();
    testing_support::TemporaryUserFolders folders;
    platform::ScopedMessageRecorder messages;
    resetSharedObjects();
    runtime() = RuntimeSettings{};
    MainWindow window;
    ASSERT_TRUE(testing_support::showWithEmptyDocument(window, 1280, 800));
    window.newDocument(c.documentKind);
    QTest::qWait(50);
    const int32_t graphsBefore = DocumentGraphs().FunSurfs.Count();

    bool dialogSeen = false;
    QTimer::singleShot(100, [&] {
        QDialog* dialog = c.documentKind == 2 ? static_cast<QDialog*>(openDialog<Function25DDialog>())
                                              : static_cast<QDialog*>(openDialog<Function3DDialog>());
        if (!dialog) return;
        dialogSeen = true;
        c.fill(*dialog);
        QTest::qWait(20);  // lets the layout follow the relabelled boxes before the shot
        dialog->grab().save(artifactPath(QString("space_%1_dialog.png").arg(c.name)));
        QTest::mouseClick(dialog->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    });
    QAction* command = window.menuItem(c.command);
    ASSERT_NE(command, nullptr);
    ASSERT_TRUE(command->isEnabled());
    command->trigger();
    ASSERT_TRUE(dialogSeen);
    QTest::qWait(100);

    for (const auto& m : messages.messages()) ADD_FAILURE() << "message: " << m.text;
    ASSERT_EQ(DocumentGraphs().FunSurfs.Count(), graphsBefore + 1);
    const auto& graph = DocumentGraphs().FunSurfs.Item(graphsBefore + 1);
    EXPECT_EQ(ShownGraphs().FunSurfs.Item(ShownGraphs().FunSurfs.Count()), graph);
    ASSERT_EQ(window.List1->count(), graphsBefore + 1);
    EXPECT_EQ(window.List1->item(graphsBefore)->text().toStdString(), c.rowText);
    EXPECT_TRUE(window.isRowChecked(graphsBefore));
    if (c.node) {
        const auto [i, j, x, y, z] = *c.node;
        const GraphPoint& p = graph->Vert3D.point(static_cast<int32_t>(i), static_cast<int32_t>(j));
        EXPECT_NEAR(p.x, x, 1e-4f);
        EXPECT_NEAR(p.y, y, 1e-4f);
        EXPECT_NEAR(p.z, z, 1e-4f);
    }
    EXPECT_EQ(ShownGraphs().RotPitch, -30.0f);
    EXPECT_EQ(ShownGraphs().RotYaw, 45.0f);

    auto* area = qobject_cast<::DrawArea*>(window.picDraw);
    ASSERT_NE(area, nullptr);
    ASSERT_TRUE(area->glReady());
    EXPECT_TRUE(window.grab().save(artifactPath(QString("space_%1_result.png").arg(c.name))));
    // Hiding the graph takes many pixels away; showing it again brings them back.
    const QImage withGraph = area->grabFramebuffer();
    window.setRowChecked(graphsBefore, false);
    EXPECT_GT(differingPixels(withGraph, area->grabFramebuffer()), 2000);
    window.setRowChecked(graphsBefore, true);
    EXPECT_EQ(differingPixels(withGraph, area->grabFramebuffer()), 0);
    EXPECT_TRUE(messages.messages().empty()) << messages.messages().front().text;

    DocumentGraphs().FunSurfs.Clear();  // close without the save prompt
    window.close();
    app::detachScene();
    resetSharedObjects();
    runtime() = RuntimeSettings{};
}

// The picture, saved under `name`, is of an area that is not square, and the coloured surface in it
// is a square: its pixels fill as many columns as rows (the thin axis lines and the legend on the
// right are left out). The camera's view volume has the area's aspect.
void expectSquareSurface(const QImage& picture, const char* name) {
    SCOPED_TRACE(name);
    picture.save(artifactPath(name));
    ASSERT_GT(std::abs(picture.width() - picture.height()), picture.height() / 10) << "the area is square";
    std::vector<int> inRow(picture.height(), 0), inColumn(picture.width(), 0);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width() * 4 / 5; ++x) {
            if (picture.pixelColor(x, y).hsvSaturation() < 100) continue;
            ++inRow[y];
            ++inColumn[x];
        }
    const auto span = [](const std::vector<int>& counts) {
        int first = -1, last = -1;
        for (int k = 0; k < static_cast<int>(counts.size()); ++k)
            if (counts[k] > 50) {
                if (first < 0) first = k;
                last = k;
            }
        return last - first;
    };
    const int wide = span(inColumn), high = span(inRow);
    ASSERT_GT(wide, 100);
    EXPECT_NEAR(wide, high, 2);
    const Camera& camera = SceneCamera();
    EXPECT_NEAR(camera.VolWidth / camera.VolHeight, camera.ScreenWidth / camera.ScreenHeight, 1e-4f);
}

// The first graph of a new 3D document is framed in the drawing area as an opened document is: the
// square domain -3..3 x -3..3 of z = sin(x)cos(y) seen from the top is a square on the screen of an
// area that is not square, not stretched by the empty document's view of 40 x 40 units; and so it
// stays after the area is resized.
TEST(NewDocumentView, FirstGraphIsFramedToTheDrawingAreasAspect) {
    testing_support::TemporaryUserFolders folders;
    platform::ScopedMessageRecorder messages;
    resetSharedObjects();
    runtime() = RuntimeSettings{};
    MainWindow window;
    ASSERT_TRUE(testing_support::showWithEmptyDocument(window, 1100, 640));
    window.newDocument(3);
    QTest::qWait(50);
    bool dialogSeen = false;
    QTimer::singleShot(100, [&] {
        auto* dialog = openDialog<Function3DDialog>();
        if (!dialog) return;
        dialogSeen = true;
        typeInto(*dialog, "Text2", "sin(x)*cos(y)");
        QTest::mouseClick(dialog->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    });
    window.menuItem("mnuDraw3DCart")->trigger();
    ASSERT_TRUE(dialogSeen);
    QTest::qWait(100);
    window.runCommand("mnuViewTop");
    QTest::qWait(50);
    for (const auto& m : messages.messages()) ADD_FAILURE() << "message: " << m.text;

    auto* area = qobject_cast<::DrawArea*>(window.picDraw);
    ASSERT_NE(area, nullptr);
    expectSquareSurface(area->grabFramebuffer(), "space_first_graph_top_view.png");
    // After a resize to another shape the view keeps the area's aspect, and the picture follows at
    // once: the square stays square with no command in between.
    window.resize(1260, 560);
    QTest::qWait(150);
    expectSquareSurface(area->grabFramebuffer(), "space_first_graph_top_view_resized.png");

    DocumentGraphs().FunSurfs.Clear();  // close without the save prompt
    window.close();
    app::detachScene();
    resetSharedObjects();
    runtime() = RuntimeSettings{};
}

INSTANTIATE_TEST_SUITE_P(
    Families, SpaceCommandsWindow,
    testing::Values(SpaceCase{"explicit_surface", 3, "mnuDraw3DCart",
                              [](QDialog& d) { typeInto(d, "Text2", "sin(x)*cos(y)"); },
                              "三维曲面  z=sin(x)*cos(y)",
                              // x = -2, y = -1.6 on the default 30 x 30 grid over -3..3
                              std::array<float, 5>{5, 7, -1.6f, 0.026551f, -2.0f}},
                    SpaceCase{"parametric_surface", 3, "mnuDraw3DCart",
                              [](QDialog& d) {
                                  pick(static_cast<Function3DDialog&>(d).Combo3, 1);
                                  typeInto(d, "Text2", "2*cos(u)*cos(v)");
                                  typeInto(d, "Text3", "2*sin(u)*cos(v)");
                                  typeInto(d, "Text4", "2*sin(v)");
                              },
                              "三维曲面  x=2*cos(u)*cos(v), y=2*sin(u)*cos(v), z=2*sin(v)",
                              // u = -3, v = 0: (2 cos(-3), 2 sin(-3), 0)
                              std::array<float, 5>{0, 15, -0.28224f, 0.0f, -1.97998f}},
                    SpaceCase{"implicit_surface", 3, "mnuDraw3DCart",
                              [](QDialog& d) {
                                  pick(static_cast<Function3DDialog&>(d).Combo3, 2);
                                  typeInto(d, "Text2", "x^2+y^2+z^2-1");
                              },
                              "三维曲面  x^2+y^2+z^2-1=0"},
                    SpaceCase{"cylindrical_space_curve", 3, "mnuDraw3DCyl",
                              [](QDialog& d) {
                                  auto& f6 = static_cast<Function3DDialog&>(d);
                                  pick(f6.Combo2, 0);
                                  pick(f6.Combo3, 1);
                                  typeInto(d, "Text2", "u");
                                  typeInto(d, "Text3", "2");
                                  typeInto(d, "Text4", "u/3");
                                  typeInto(d, "Text5", "-2pi");
                                  typeInto(d, "Text6", "2pi");
                                  typeInto(d, "Text7", "200");
                              },
                              "三维曲线  a=u, r=2, z=u/3"},
                    SpaceCase{"strip", 2, "mnuDraw25DCart",
                              [](QDialog& d) { typeInto(d, "Text2", "sin(x)"); }, "二维半带形图  y=sin(x)"}),
    [](const testing::TestParamInfo<SpaceCase>& info) { return info.param.name; });

}  // namespace
