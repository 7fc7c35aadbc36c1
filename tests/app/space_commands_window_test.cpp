// The road of new 2.5D and 3D graphs through the real main window: the Draw menu command, the dialog
// filled and confirmed, then the new graph last in both sets, its checked row with the list text of
// its family, and the graph in the picture. Screenshots of each dialog and result are saved as
// test artifacts.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <array>
#include <functional>
#include <optional>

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
