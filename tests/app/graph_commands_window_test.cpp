// The road of a new 2D graph through the real main window: Draw > 2D Cartesian, type "sin(x)" into
// the dialog, OK; then one new graph in both sets with its checked row. Screenshots of the dialog and of the
// result are saved as test artifacts.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/main_window.h"
#include "app/window_support.h"
#include "dialogs/function_2d_dialog.h"
#include "model/graph.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/messages.h"

namespace {

QString artifactPath(const QString& name) {
    const QString dir = QCoreApplication::applicationDirPath() + "/../test_artifacts";
    QDir().mkpath(dir);
    return QDir(dir).absoluteFilePath(name);
}

frmF5* openFunctionDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<frmF5*>(w); dialog && dialog->isVisible()) return dialog;
    return nullptr;
}

TEST(GraphCommandsWindow, Draw2DCartesianSinX) {
    testing_support::TemporaryUserFolders folders;
    platform::ScopedMessageRecorder messages;
    frmF1 window;
    window.resize(1280, 800);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.Load("");
    QTest::qWait(50);
    const int32_t graphsBefore = DocumentGraphs().FunSurfs.Count();
    const int32_t counterBefore = runtime().GraphIDCounter;

    bool dialogSeen = false;
    QTimer::singleShot(100, [&] {
        frmF5* dialog = openFunctionDialog();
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
    EXPECT_TRUE(window.grab().save(artifactPath("draw_2d_cartesian_result.png")));
    EXPECT_TRUE(messages.messages().empty());
}

}  // namespace
