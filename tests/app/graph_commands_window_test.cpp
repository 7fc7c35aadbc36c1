// The road of a new 2D graph through the real main window: Draw > 2D Cartesian, type "sin(x)" into
// the dialog, OK; then one new graph in both sets with its checked row, its curve in the picture and
// its analysis in the result box. Screenshots of the dialog and of the result are saved as test
// artifacts.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/draw_area.h"
#include "app/main_window.h"
#include "app/scene_bridge.h"
#include "app/window_support.h"
#include "dialogs/function_2d_dialog.h"
#include "model/graph.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/messages.h"
#include "support/artifacts.h"

namespace {

using testing_support::differingPixels;

using testing_support::artifactPath;

Function2DDialog* openFunctionDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<Function2DDialog*>(w); dialog && dialog->isVisible()) return dialog;
    return nullptr;
}

TEST(GraphCommandsWindow, Draw2DCartesianSinX) {
    testing_support::TemporaryUserFolders folders;
    platform::ScopedMessageRecorder messages;
    MainWindow window;
    ASSERT_TRUE(testing_support::showWithEmptyDocument(window, 1280, 800));
    QTest::qWait(50);
    const int32_t graphsBefore = DocumentGraphs().FunSurfs.Count();
    const int32_t counterBefore = runtime().GraphIDCounter;

    bool dialogSeen = false;
    QTimer::singleShot(100, [&] {
        Function2DDialog* dialog = openFunctionDialog();
        if (!dialog) return;
        dialogSeen = true;
        QTest::keyClicks(dialog->Text2, "sin(x)");
        dialog->grab().save(artifactPath("draw_2d_cartesian_dialog.png"));
        QTest::mouseClick(dialog->Command1, Qt::LeftButton);
    });
    window.menuItem("mnuDraw2DCart")->trigger();
    ASSERT_TRUE(dialogSeen);
    QTest::qWait(100);

    ASSERT_EQ(DocumentGraphs().FunSurfs.Count(), graphsBefore + 1);
    const auto& graph = DocumentGraphs().FunSurfs.Item(graphsBefore + 1);
    EXPECT_EQ(graph->ID, counterBefore + 1);
    EXPECT_EQ(graph->ExpressZ, "sin(x)");
    EXPECT_EQ(ShownGraphs().FunSurfs.Item(ShownGraphs().FunSurfs.Count()), graph);
    ASSERT_EQ(window.List1->count(), graphsBefore + 1);
    EXPECT_EQ(window.List1->item(graphsBefore)->text(), "二维曲线  y=sin(x)");
    EXPECT_TRUE(window.isRowChecked(graphsBefore));

    // The analysis of the new curve heads the result box.
    EXPECT_TRUE(window.Result->toPlainText().startsWith("函数 y=sin(x)"))
        << window.Result->toPlainText().left(80).toStdString();

    // The curve is in the picture, in its colour (blue) also where the window shows the view: the
    // view is opaque everywhere, so composing it into the window keeps every colour.
    auto* area = qobject_cast<::DrawArea*>(window.picDraw);
    ASSERT_NE(area, nullptr);
    ASSERT_TRUE(area->glReady());
    EXPECT_TRUE(window.grab().save(artifactPath("draw_2d_cartesian_result.png")));
    const QImage shown = window.grab(QRect(area->mapTo(&window, QPoint(0, 0)), area->size())).toImage();
    int bluish = 0, yellowish = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            bluish += c.blue() > c.red() + 60;
            yellowish += c.red() > c.blue() + 60;
        }
    }
    EXPECT_GT(bluish, 300);
    EXPECT_EQ(yellowish, 0);

    // Hiding the graph takes a wave's worth of pixels away; showing it again brings them back.
    const QImage withCurve = area->grabFramebuffer();
    window.setRowChecked(graphsBefore, false);
    EXPECT_GT(differingPixels(withCurve, area->grabFramebuffer()), 300);
    window.setRowChecked(graphsBefore, true);
    EXPECT_EQ(differingPixels(withCurve, area->grabFramebuffer()), 0);
    EXPECT_TRUE(messages.messages().empty());

    DocumentGraphs().FunSurfs.Clear();  // close without the save prompt
    window.close();
    app::detachScene();
}

TEST(GraphCommandsWindow, RootsOfANewCurveShowTheirExactPlaces) {
    // x^3 - 3x over the dialog's default range (-3..3, 200 steps) with "显示方程的根": the roots
    // -+sqrt 3 lie between samples, and the result box shows them to the seven digits it prints.
    resetSharedObjects();
    runtime() = RuntimeSettings{};
    testing_support::TemporaryUserFolders folders;
    platform::ScopedMessageRecorder messages;
    MainWindow window;
    ASSERT_TRUE(testing_support::showWithEmptyDocument(window, 1280, 800));
    QTest::qWait(50);

    bool dialogSeen = false;
    QTimer::singleShot(100, [&] {
        Function2DDialog* dialog = openFunctionDialog();
        if (!dialog) return;
        dialogSeen = true;
        QTest::keyClicks(dialog->Text2, "x^3-3x");
        dialog->Check9->setChecked(true);
        QTest::mouseClick(dialog->Command1, Qt::LeftButton);
    });
    window.menuItem("mnuDraw2DCart")->trigger();
    ASSERT_TRUE(dialogSeen);
    QTest::qWait(100);

    EXPECT_TRUE(window.grab().save(artifactPath("draw_2d_roots_result.png")));
    const QStringList lines = window.Result->toPlainText().split('\n');
    EXPECT_TRUE(lines.contains("    根: x=-1.732051,y=0")) << window.Result->toPlainText().toStdString();
    EXPECT_TRUE(lines.contains("    根: x=1.732051,y=0")) << window.Result->toPlainText().toStdString();
    for (const auto& m : messages.messages()) ADD_FAILURE() << m.title << ": " << m.text;

    resetSharedObjects();  // close without the save prompt
    window.close();
    app::detachScene();
}

}  // namespace
