// The road of new animations through the real main window: the Animation menu command, the dialog
// filled with formulas in t and a t range and confirmed, then the animated graph last in both
// sets, its checked row, one display list per frame, and the graph moving between the first and
// the last frame. Also the options dialog behind the commands: loaded hidden when they read it,
// and holding the frame count of a document just opened. Screenshots of each dialog and of the
// first and last frame are saved as test artifacts.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/command_table.h"
#include "app/document_commands.h"
#include "app/draw_area.h"
#include "app/main_window.h"
#include "app/scene_bridge.h"
#include "app/window_support.h"
#include "dialogs/animation_options_dialog.h"
#include "dialogs/function_25d_dialog.h"
#include "dialogs/function_2d_dialog.h"
#include "dialogs/function_3d_dialog.h"
#include "dialogs/point_dialogs.h"
#include "model/graph.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/messages.h"
#include "scene/camera.h"
#include "scene/light.h"
#include "support/artifacts.h"

namespace {

using testing_support::differingPixels;
using testing_support::pick;
using testing_support::typeInto;
using testing_support::whenModal;

using testing_support::artifactPath;

// A main window on screen with its scene, in a fresh program state; closed without questions.
class ShownWindow {
public:
    // The shared objects, runtime settings, camera and light live outside the window, so values
    // from an earlier test would leak in. They are reset before the window is shown, and
    // newDocument then switches to the wanted kind. The short wait lets queued events run before
    // the test looks at the scene.
    explicit ShownWindow(int documentKind) {
        resetSharedObjects();
        runtime() = RuntimeSettings{};
        SceneCamera() = Camera{};
        SceneLight() = Light{};
        // The result is stored instead of asserted because a fatal gtest assertion cannot be used
        // in a constructor. A test must check ready itself before it goes on.
        ready = testing_support::showWithEmptyDocument(window, 1280, 800);
        window.newDocument(documentKind);
        QTest::qWait(50);
    }
    // This body runs while window is still alive, so the graphs are emptied first, the window
    // closes next, and the scene is detached before the shared state is reset. The members are
    // destroyed after that.
    ~ShownWindow() {
        DocumentGraphs().FunSurfs.Clear();  // close without the save question
        window.close();
        app::detachScene();
        resetSharedObjects();
        runtime() = RuntimeSettings{};
    }
    // Declared before window, so the temporary folders exist when the window is built and are
    // still there when it is destroyed.
    testing_support::TemporaryUserFolders folders;
    MainWindow window;
    bool ready = false;
};

// One row per graph family. The command and fill produce the graph; graphType, rowText and space
// say how it must come out; drawnPixels sets how strict the picture checks are.
struct AnimationCase {
    const char* name;  // also the artifact names
    int documentKind;
    const char* command;
    // Called while the dialog is open. It gets the base class, so a row that needs a combo box
    // casts to the concrete dialog that its command opens.
    std::function<void(QDialog&)> fill;  // types into the shown dialog
    int32_t graphType;
    const char* rowText;
    bool space;       // view angles 0, -30, 45
    int drawnPixels;  // at least this many pixels are the graph's in frame 1
};

class AnimationCommandsWindow : public testing::TestWithParam<AnimationCase> {};

// The picture without a graph is taken first, then the menu action runs the dialog to its end,
// then the model, the list row and the view angles are checked, and last the frames are drawn by
// setting the current frame by hand. The player's timer takes no part.
TEST_P(AnimationCommandsWindow, MenuDialogOkThenCheckedRowAndFramesThatMove) {
    const AnimationCase& c = GetParam();
    // Declared before the window, so it is destroyed later and still exists while the window
    // closes.
    platform::ScopedMessageRecorder messages;
    ShownWindow shown(c.documentKind);
    MainWindow& window = shown.window;
    ASSERT_TRUE(shown.ready);
    auto* area = qobject_cast<::DrawArea*>(window.picDraw);
    ASSERT_NE(area, nullptr);
    // Taken while the document is empty. It is the background that frame 1 is compared with below,
    // so it must be grabbed before the command runs.
    const QImage without = area->grabFramebuffer();

    bool dialogSeen = false;
    // Has to be set up before trigger(), because the command runs the dialog and the test cannot
    // act again until the dialog is closed. The flag proves that the callback ran, so a command
    // that opens nothing fails here and not in a later check.
    whenModal([&](QDialog* dialog) {
        dialogSeen = true;
        c.fill(*dialog);
        // Grabbed before the click, because confirming closes the dialog; the picture then shows
        // the filled boxes.
        dialog->grab().save(artifactPath(QString("animation_%1_dialog.png").arg(c.name)));
        QTest::mouseClick(dialog->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    });
    QAction* command = window.menuItem(c.command);
    ASSERT_NE(command, nullptr);
    ASSERT_TRUE(command->isEnabled());
    command->trigger();
    ASSERT_TRUE(dialogSeen);
    QTest::qWait(100);

    for (const auto& m : messages.messages()) ADD_FAILURE() << "message: " << m.text;
    // Graphs count from 1, so Item(1) is the first and Item(Count()) the last. The rows of List1
    // count from 0, which is why the same graph is row 0 below.
    ASSERT_EQ(DocumentGraphs().FunSurfs.Count(), 1);
    const auto& graph = DocumentGraphs().FunSurfs.Item(1);
    // Both sets must refer to the same graph, placed last among the shown ones. The shown set is
    // not required to hold one graph, so its own count is used to find the end.
    EXPECT_EQ(ShownGraphs().FunSurfs.Item(ShownGraphs().FunSurfs.Count()), graph);
    EXPECT_EQ(graph->GraphType, c.graphType);
    EXPECT_TRUE(graph->Animation);
    ASSERT_EQ(window.List1->count(), 1);
    EXPECT_EQ(window.List1->item(0)->text().toStdString(), c.rowText);
    EXPECT_TRUE(window.isRowChecked(0));
    // A space case must end at 0, -30, 45 and the flat curve at 0, 0, 0. The window was built from
    // reset state, so the angles belong to this document.
    EXPECT_EQ(ShownGraphs().RotRoll, 0.0f);
    EXPECT_EQ(ShownGraphs().RotPitch, c.space ? -30.0f : 0.0f);
    EXPECT_EQ(ShownGraphs().RotYaw, c.space ? 45.0f : 0.0f);

    // One list per frame, frames 1 to AnimationFrameCount + 1.
    ASSERT_TRUE(area->glReady());
    // A count of N means N steps through the t range, which gives N + 1 pictures with both ends
    // included: a count of 10 makes 11 lists.
    EXPECT_EQ(area->frameLists().FrameCount, runtime().AnimationFrameCount + 1);
    // OpenGL does not use 0 as the name of a display list, so 0 would mean that no lists were
    // made.
    EXPECT_NE(area->frameLists().FirstFrameList, 0u);

    // The frame number is set directly and a redraw is asked for, so the two grabs do not depend
    // on timing. CurrentFrame must be set before redrawScene for the grab to show that frame.
    runtime().CurrentFrame = 1;
    app::redrawScene(window);
    const QImage first = area->grabFramebuffer();
    runtime().CurrentFrame = runtime().AnimationFrameCount + 1;
    app::redrawScene(window);
    const QImage last = area->grabFramebuffer();
    first.save(artifactPath(QString("animation_%1_first_frame.png").arg(c.name)));
    last.save(artifactPath(QString("animation_%1_last_frame.png").arg(c.name)));
    // The threshold fits the size of the graph: a single point has to change more than 20 pixels,
    // a surface more than 2000.
    EXPECT_GT(differingPixels(first, without), c.drawnPixels) << "the graph is not in frame 1";
    // Half the threshold is enough, since a graph that moved may partly cover its old place. For
    // the 2D curve that means more than 150 changed pixels.
    EXPECT_GT(differingPixels(first, last), c.drawnPixels / 2) << "the last frame shows the first";
    runtime().CurrentFrame = 1;
    // The streamed text is evaluated only when the check fails, and then the list has an entry, so
    // front() is not called on an empty list.
    EXPECT_TRUE(messages.messages().empty()) << messages.messages().front().text;
}

// The last argument names each instance after its row. Such names must be unique and made of
// letters, digits and underscores, which also keeps them usable in the screenshot file names.
INSTANTIATE_TEST_SUITE_P(Families, AnimationCommandsWindow,
                         testing::Values(AnimationCase{"point_3d", 3, "mnuAniPoint",
                                                       [](QDialog& d) {
                                                           // With t running from 0 to 3 the point goes from (2,
                                                           // 0, 0) to about (-1.98, 0.28, 3), far enough for
                                                           // the first and last frames to differ even though
                                                           // the point covers few pixels.
                                                           typeInto(d, "Text2", "2*cos(t)");
                                                           typeInto(d, "Text3", "2*sin(t)");
                                                           typeInto(d, "Text4", "t");
                                                           typeInto(d, "Text5", "0");
                                                           typeInto(d, "Text6", "3");
                                                           pick(static_cast<PointAnimationDialog&>(d).Combo2,
                                                                6);
                                                       },
                                                       8, "点动画   x=2*cos(t), y=2*sin(t), z=t", true, 20},
                                         AnimationCase{"curve_2d", 1, "mnuAniCur2DCart",
                                                       [](QDialog& d) {
                                                           // Adding t inside the sine moves the curve to the
                                                           // left as t grows, by 3 units between the first and
                                                           // last frame.
                                                           typeInto(d, "Text2", "sin(x+t)");
                                                           // The boxes for the t range differ between the
                                                           // dialogs: Text7 and Text8 here, Text5 and Text6 for
                                                           // the point, Text4 and Text8 for the strip, Text11
                                                           // and Text12 in the 3D dialog. A new row has to
                                                           // follow its own dialog.
                                                           typeInto(d, "Text7", "0");
                                                           typeInto(d, "Text8", "3");
                                                       },
                                                       9, "二维曲线动画  y=sin(x+t)", false, 300},
                                         AnimationCase{"strip_25d", 2, "mnuAni25DCurCart",
                                                       [](QDialog& d) {
                                                           typeInto(d, "Text2", "sin(x+t)");
                                                           typeInto(d, "Text4", "0");
                                                           typeInto(d, "Text8", "3");
                                                       },
                                                       10, "二维半带形图动画  y=sin(x+t)", true, 2000},
                                         AnimationCase{"curve_3d", 3, "mnuAniSurCyl",
                                                       [](QDialog& d) {
                                                           // These two picks make the command give a curve of
                                                           // type 11. The legend test below runs the same
                                                           // command without them and gets a surface.
                                                           auto& f6 = static_cast<Function3DDialog&>(d);
                                                           pick(f6.Combo2, 0);
                                                           pick(f6.Combo3, 1);
                                                           typeInto(d, "Text2", "u");
                                                           typeInto(d, "Text3", "2");
                                                           // At the end u = 2pi the height is 0.5 * 6.28 / 3,
                                                           // about 1.05, in the first frame and 2 * 6.28 / 3,
                                                           // about 4.19, in the last, so the coil stretches.
                                                           typeInto(d, "Text4", "t*u/3");
                                                           typeInto(d, "Text5", "-2pi");
                                                           typeInto(d, "Text6", "2pi");
                                                           typeInto(d, "Text7", "200");
                                                           typeInto(d, "Text11", "0.5");
                                                           typeInto(d, "Text12", "2");
                                                       },
                                                       11, "三维曲线动画  a=u, r=2, z=t*u/3", true, 300},
                                         AnimationCase{"surface_3d", 3, "mnuAniSurCart",
                                                       [](QDialog& d) {
                                                           // Ranges for x and y are not typed, so the surface
                                                           // uses what the dialog offers; just the formula and
                                                           // the t range are set.
                                                           typeInto(d, "Text2", "sin(x+t)*cos(y)");
                                                           typeInto(d, "Text11", "0");
                                                           typeInto(d, "Text12", "3");
                                                       },
                                                       12, "三维曲面动画  z=sin(x+t)*cos(y)", true, 2000}),
                         [](const testing::TestParamInfo<AnimationCase>& info) { return info.param.name; });

// The commands read the options boxes: an unloaded dialog is loaded hidden from the settings and
// stays loaded; the timer takes the speed; the document reader's values reach the dialogs.
TEST(AnimationSettingsWindow, OptionsDialogIsLoadedHiddenAndHoldsTheCountOfADocumentJustOpened) {
    platform::ScopedMessageRecorder messages;
    ShownWindow shown(1);
    MainWindow& window = shown.window;
    ASSERT_TRUE(shown.ready);
    // Start-up loads no options dialog->
    ASSERT_FALSE(window.animationOptionsLoaded());
    // Set while the options dialog is still unloaded. Loading it later must take over 15 and 7,
    // not write its own values back over them.
    runtime().AnimationFrameCount = 15;
    runtime().AnimationFrameRate = 7;
    QString stepsShown;
    // Reads the frame count shown by the dialog and then leaves through Command2, so no graph is
    // added; the count of 0 below relies on that.
    whenModal([&](QDialog* dialog) {
        stepsShown = static_cast<Function2DDialog&>(*dialog).Text9->text();
        dialog->findChild<QPushButton*>("Command2")->click();
    });
    window.runCommand("mnuAniCur2DCart");
    EXPECT_EQ(stepsShown, "15");
    ASSERT_TRUE(window.animationOptionsLoaded());
    EXPECT_FALSE(window.AnimationOptions().isVisible());
    EXPECT_EQ(window.AnimationOptions().text1->text(), "15");
    EXPECT_EQ(runtime().AnimationFrameCount, 15);
    EXPECT_EQ(runtime().AnimationFrameRate, 7);
    // The interval is 1000 ms divided by the rate and rounded: 1000 / 7 = 142.86 gives 143. The
    // timer gets its speed but is not started.
    EXPECT_EQ(window.Timer1->interval(), 143);
    EXPECT_FALSE(window.Timer1->isActive());
    EXPECT_EQ(DocumentGraphs().FunSurfs.Count(), 0);

    // An animated document of 24 frames: the next command's dialog shows 24 and the count stays.
    QTemporaryDir folder;
    app::DocumentCommands* commands = app::installDocumentCommands(window);
    // Built by hand and put into the window with its row, so the saved document holds an animated
    // graph without a trip through the dialog.
    auto graph = std::make_shared<Graph>();
    graph->GraphType = 9;
    graph->FunForm = 2;
    graph->CoordType = 1;
    graph->ExpressZ = "sin(x+t)";
    graph->Animation = true;
    testing_support::addGraphWithCheckedRow(window, graph, "二维曲线动画  y=sin(x+t)");
    runtime().AnimationFrameCount = 24;
    runtime().AnimationFrameRate = 12;
    const QString path = folder.path() + "/animated.orv";
    // Stands in for the save dialog and answers with the path at once. The path is captured by
    // copy, so the callback does not depend on the local variable.
    commands->saveAsDialog = [path] { return std::make_pair(path, 1); };
    window.runCommand("mnuFileSaveAs");
    ASSERT_TRUE(window.SaveSucceeded);
    // Both settings are changed after the save, so the 24 and 12 seen later can come only from the
    // opened file.
    runtime().AnimationFrameCount = 10;
    runtime().AnimationFrameRate = 10;
    window.OpenDocument(path);
    ASSERT_EQ(runtime().AnimationFrameCount, 24);

    whenModal([&](QDialog* dialog) {
        stepsShown = static_cast<Function2DDialog&>(*dialog).Text9->text();
        dialog->findChild<QPushButton*>("Command2")->click();
    });
    window.runCommand("mnuAniCur2DCart");
    EXPECT_EQ(stepsShown, "24");
    EXPECT_EQ(runtime().AnimationFrameCount, 24);
    EXPECT_EQ(runtime().AnimationFrameRate, 12);
    // 1000 / 12 = 83.33 is rounded to 83. It is checked after the second command, which must bring
    // the document's speed to the timer.
    EXPECT_EQ(window.Timer1->interval(), 83);
    for (const auto& m : messages.messages()) ADD_FAILURE() << "message: " << m.text;
}

// The frame rule of implicit surface animations on the real window: the box shows 10 afterwards,
// and the animation already shown is compiled with eleven frames like the new one.
TEST(AnimationSettingsWindow, ImplicitSurfaceAnimationBringsTheSceneToElevenFrames) {
    platform::ScopedMessageRecorder messages;
    ShownWindow shown(3);
    MainWindow& window = shown.window;
    ASSERT_TRUE(shown.ready);
    // Asking for the options dialog loads it. The count is given through its box, as a user would,
    // and must reach the runtime settings by way of the next command.
    window.AnimationOptions().text1->setText("20");

    // Arms the callback, then runs the command that opens the dialog. Both calls below use the
    // same menu command; what fill picks and types decides whether the surface is explicit or
    // implicit.
    auto create = [&](const char* name, std::function<void(QDialog&)> fill) {
        whenModal([&, name, fill](QDialog* dialog) {
            fill(*dialog);
            dialog->grab().save(artifactPath(QString("animation_%1_dialog.png").arg(name)));
            QTest::mouseClick(dialog->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        });
        window.runCommand("mnuAniSurCart");
        QTest::qWait(50);
    };
    create("explicit_20_frames", [](QDialog& d) { typeInto(d, "Text2", "sin(x+t)*cos(y)"); });
    ASSERT_EQ(runtime().AnimationFrameCount, 20);
    EXPECT_TRUE(messages.messages().empty());
    // Kept across the second command, so the check further down looks at this same graph after it
    // was sampled again.
    const auto explicitSurface = DocumentGraphs().FunSurfs.Item(1);
    // The upper bound of this dimension follows the frame count, 20 now and 10 after the implicit
    // surface is added.
    EXPECT_EQ(explicitSurface->Anim3D.upperBound(2), 20);

    create("implicit_frames", [](QDialog& d) {
        pick(static_cast<Function3DDialog&>(d).Combo3, 2);
        // The zero set is a sphere of radius sqrt(1 + t), which grows from 1 at t = 0 to 2 at t =
        // 3. That gives a clear difference between the first and last frames.
        typeInto(d, "Text2", "x^2+y^2+z^2-1-t");
        typeInto(d, "Text11", "0");
        typeInto(d, "Text12", "3");
    });
    // One message for the whole test so far: the explicit surface gave none, and cutting the count
    // from 20 to 10 gives exactly one.
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text, "隐函数曲面动画最多只能有10帧，动画的帧数已改为10。");
    EXPECT_EQ(runtime().AnimationFrameCount, 10);
    EXPECT_EQ(window.AnimationOptions().text1->text(), "10");
    ASSERT_EQ(DocumentGraphs().FunSurfs.Count(), 2);
    EXPECT_EQ(window.List1->item(1)->text().toStdString(), "三维曲面动画  x^2+y^2+z^2-1-t=0");
    // The surface shown before was sampled again with the new count.
    EXPECT_EQ(explicitSurface->Anim3D.upperBound(2), 10);
    auto* area = qobject_cast<::DrawArea*>(window.picDraw);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->frameLists().FrameCount, 11);
    // Both graphs are in the first and the last frame, which differ.
    runtime().CurrentFrame = 11;
    app::redrawScene(window);
    const QImage last = area->grabFramebuffer();
    runtime().CurrentFrame = 1;
    app::redrawScene(window);
    const QImage first = area->grabFramebuffer();
    first.save(artifactPath("animation_implicit_frames_first_frame.png"));
    last.save(artifactPath("animation_implicit_frames_last_frame.png"));
    EXPECT_GT(differingPixels(first, last), 2000);
    // Unchecking the second row takes the implicit surface off the picture. The frame is 11 again
    // and the explicit surface stays, so the pixels that change against the earlier grab show
    // where the sphere was.
    window.setRowChecked(1, false);
    runtime().CurrentFrame = 11;
    app::redrawScene(window);
    EXPECT_GT(differingPixels(last, area->grabFramebuffer()), 2000)
        << "the implicit surface is not in frame 11";
    runtime().CurrentFrame = 1;
}

// The colour-map legend of a surface animation shows the map, as a still surface's does: the bar
// (82..85 % across, 30..70 % up the drawing area) holds the map's green and its red, not one colour.
TEST(AnimationSettingsWindow, SurfaceAnimationLegendShowsTheColourMap) {
    platform::ScopedMessageRecorder messages;
    ShownWindow shown(3);
    MainWindow& window = shown.window;
    ASSERT_TRUE(shown.ready);
    whenModal([&](QDialog* dialog) {
        typeInto(*dialog, "Text2", "r*t/3");
        QTest::mouseClick(dialog->findChild<QPushButton*>("Command1"), Qt::LeftButton);
    });
    window.runCommand("mnuAniSurCyl");
    QTest::qWait(50);
    ASSERT_EQ(DocumentGraphs().FunSurfs.Count(), 1);
    // These asserts come before the pixel checks, so a different fill style or a hidden legend is
    // reported as such and not as a missing colour.
    ASSERT_EQ(DocumentGraphs().FunSurfs.Item(1)->FillStyle, 5);
    ASSERT_TRUE(runtime().ShowLegend);
    auto* area = qobject_cast<::DrawArea*>(window.picDraw);
    ASSERT_NE(area, nullptr);
    runtime().CurrentFrame = 1;
    app::redrawScene(window);
    const QImage frame = area->grabFramebuffer();
    frame.save(artifactPath("animation_surface_legend.png"));
    int green = 0, red = 0;
    // 83.5 % of the width is the middle of the bar, for example x = 835 in a picture 1000 pixels
    // wide.
    const int x = frame.width() * 835 / 1000;
    // One column is scanned from 31 % to 69 %, a little inside the ends of the bar. The range is
    // symmetric about the middle, so it does not matter that image rows count downward.
    for (int y = frame.height() * 31 / 100; y < frame.height() * 69 / 100; ++y) {
        const QRgb c = frame.pixel(x, y);
        // The conditional binds looser than the comparisons, so the line adds 1 or 0. A pixel of
        // 60, 220, 60 counts as green; a yellow of 255, 255, 0 does not, because its red is too
        // high.
        green += qGreen(c) > 180 && qRed(c) < 120 && qBlue(c) < 120 ? 1 : 0;
        red += qRed(c) > 200 && qGreen(c) < 140 && qBlue(c) < 100 ? 1 : 0;
    }
    EXPECT_GT(green, 3) << "no green in the legend bar";
    EXPECT_GT(red, 3) << "no red in the legend bar";
    for (const auto& m : messages.messages()) ADD_FAILURE() << "message: " << m.text;
}

// Toolbar1 buttons 22 to 31 reach the commands by name: each opens its family's dialog->
TEST(AnimationSettingsWindow, ToolbarButtonsOpenTheirCommandsDialogs) {
    struct Button {
        int index, documentKind;
        const char* dialogClass;
    } buttons[] = {
        {22, 1, "PointAnimationDialog"}, {23, 1, "Function2DDialog"},  {24, 1, "Function2DDialog"},
        {26, 2, "Function25DDialog"},    {27, 2, "Function25DDialog"}, {29, 3, "Function3DDialog"},
        {30, 3, "Function3DDialog"},     {31, 3, "Function3DDialog"},  {22, 3, "PointAnimationDialog"},
    };
    platform::ScopedMessageRecorder messages;
    ShownWindow shown(1);
    ASSERT_TRUE(shown.ready);
    for (const Button& b : buttons) {
        SCOPED_TRACE(testing::Message() << "button " << b.index << " in kind " << b.documentKind);
        // The same window is reused, so a new document of the row's kind is made first. Button 22
        // appears twice to try it in kinds 1 and 3.
        shown.window.newDocument(b.documentKind);
        QAction* button = shown.window.toolbarButton(app::Toolbar::Toolbar1, b.index);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isEnabled());
        // Starts empty for every row. If the click opens no dialog it stays empty, and the class
        // name comparison fails.
        QString opened;
        whenModal([&](QDialog* dialog) {
            opened = dialog->metaObject()->className();
            dialog->findChild<QPushButton*>("Command2")->click();
        });
        shown.window.toolbarButtonClick(app::Toolbar::Toolbar1, b.index);
        EXPECT_EQ(opened.toStdString(), b.dialogClass);
        EXPECT_EQ(DocumentGraphs().FunSurfs.Count(), 0);
    }
    EXPECT_TRUE(messages.messages().empty());
}

}  // namespace
