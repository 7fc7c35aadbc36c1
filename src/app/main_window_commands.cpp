// Start-up, shut-down, help and the popup routes of the main window.
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>

#include "app/about_box.h"
#include "app/avi_export.h"
#include "app/clipboard_commands.h"
#include "app/document_host.h"
#include "app/graph_commands.h"
#include "app/main_window.h"
#include "app/pane_layout.h"
#include "app/picture_commands.h"
#include "app/player_commands.h"
#include "app/scene_bridge.h"
#include "app/splitter_bar.h"
#include "app/web_pages.h"
#include "dialogs/animation_options_dialog.h"
#include "dialogs/calculator_dialog.h"
#include "dialogs/dialog_fields.h"
#include "dialogs/light_dialog.h"
#include "dialogs/settings_widgets.h"
#include "dialogs/view_settings_dialog.h"
#include "document/document_file.h"
#include "expr/globals.h"
#include "model/axes.h"
#include "model/graph.h"
#include "model/graph_set.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/messages.h"
#include "platform/qt/registry.h"
#include "platform/qt/shell.h"
#include "scene/camera.h"
#include "scene/light.h"
#include "scene/trackball.h"

namespace {
QString applicationFolder() {
    return QCoreApplication::applicationDirPath();
}
}  // namespace

void MainWindow::registerCommands() {
    // Items that run another item's Click handler: popups, and the toolbar-only view routes.
    const std::pair<const char*, const char*> routes[] = {
        {"mnuFunCopy", "mnuEditCopy"},       {"mnuFunCut", "mnuEditCut"},
        {"mnuFunDelete", "mnuEditDelete"},   {"mnuGraphPaste", "mnuEditPaste"},
        {"mnuGraphCopyAs", "mnuEditCopyAs"}, {"mnuGraphDelAll", "mnuEditDelAll"},
        {"mnuGraphAxis", "mnuDrawAxis"},     {"mnuGraphLight", "mnuDrawLight"},
    };
    for (const auto& [item, target] : routes) {
        const std::string to = target;
        setCommandHandler(item, [this, to] { runCommand(to); });
    }

    setCommandHandler("mnuFileExit", [this] { close(); });
    setCommandHandler("mnuFileNew2D", [this] { newDocument(app::Kind2D); });
    setCommandHandler("mnuFileNew25D", [this] { newDocument(app::Kind25D); });
    setCommandHandler("mnuFileNew3D", [this] { newDocument(app::Kind3D); });
    setCommandHandler("mnuFileSpe", [this] { newDocument(app::KindSpecial); });
    setCommandHandler("mnuEditDelete", [this] { mnuEditDelete_Click(); });
    setCommandHandler("mnuEditDelAll", [this] { DeleteAllGraphs(); });

    // Help: the help page in the desktop's browser, the web pages, the About box. A desktop that
    // cannot show a page is said so, with the page's path or address.
    setCommandHandler("mnuHelpCon", [this] {
        if (!platform::shellOpen(helpFilePath(), "Open"))
            platform::showMessage(
                "无法打开帮助：没有可以显示帮助页的浏览器。\n" + helpFilePath().toStdString(), "注意",
                platform::MessageIcon::Warning);
    });
    const auto openWebPage = [](const char* address, const char* verb) {
        if (!platform::shellOpen(address, verb))
            platform::showMessage("无法打开网页：没有可以显示网页的浏览器。\n" + std::string(address), "注意",
                                  platform::MessageIcon::Warning);
    };
    setCommandHandler("mnuHelpHome", [openWebPage] { openWebPage(app::kHomePageAddress, "Open"); });
    setCommandHandler("mnuHelpCus", [openWebPage] { openWebPage(app::kSupportPageAddress, "Open"); });
    setCommandHandler("mnuHelpVideo", [openWebPage] { openWebPage(app::kVideoPageAddress, "open"); });
    setCommandHandler("mnuToolCal", [this] {
        CalculatorDialog calculator(this);
        calculator.exec();
    });
    setCommandHandler("mnuHelpAbout", [this] {
        AboutBox about(this);
        about.exec();
    });

    registerSettingsCommands();

    // Creating and editing graphs through their property dialogs.
    app::installGraphCommands(*this);
    app::installClipboardCommands(*this);
    app::installViewCommands(*this);
    app::installPictureCommands(*this);
    app::installPlayerCommands(*this);
    app::installAviExport(*this);
}

void MainWindow::registerSettingsCommands() {
    // Draw > Light: the light takes effect when the next frame is displayed; nothing is compiled.
    setCommandHandler("mnuDrawLight", [this] {
        LightDialog dialog(SceneLight(), this);
        if (dialog.exec() == QDialog::Accepted) DocumentChanged = true;
        redrawAfterDialog();
    });
    // View > Settings: new limits apply to graphs sampled afterwards; nothing is sampled again.
    setCommandHandler("mnuViewSet", [this] {
        ViewSettingsDialog dialog(SceneCamera(), runtime().ViewVolume, this);
        if (dialog.exec() == QDialog::Accepted) DocumentChanged = true;
        redrawAfterDialog();
    });
    setCommandHandler("mnuAniOpt", [this] { mnuAniOpt_Click(); });
}

void MainWindow::mnuAniOpt_Click() {
    // The frame count in force before: the dialog's box, which loads the dialog when needed.
    const int32_t before = dialogs::readIntegerText(dialogs::textOf(AnimationOptions().text1));
    // Shown modally; closing it in any way unloads it, so reading the box again loads it afresh
    // from the settings and gives the count now in force.
    if (AnimationOptions().exec() == QDialog::Accepted) DocumentChanged = true;
    delete animationOptions_;
    animationOptions_ = nullptr;
    const int32_t after = dialogs::readIntegerText(dialogs::textOf(AnimationOptions().text1));
    // A changed speed has already reached the timer; only a changed count needs new frames.
    if (before == after) return;
    // Every shown graph is sampled again with the new count, whatever its family; a formula that
    // fails shows its message and the next graph goes on.
    const GraphSet& shown = ShownGraphs();
    for (int32_t i = 1; i <= shown.FunSurfs.Count(); ++i) app::sampleGraph(*shown.FunSurfs.Item(i));
    // A lowered count must not leave the player past the new last frame.
    RuntimeSettings& settings = runtime();
    const int64_t lastFrame = int64_t{settings.AnimationFrameCount} + 1;
    if (settings.CurrentFrame > lastFrame) settings.CurrentFrame = static_cast<int32_t>(lastFrame);
    app::recompileScene(*this);
}

AnimationOptionsDialog& MainWindow::AnimationOptions() {
    if (!animationOptions_) animationOptions_ = new AnimationOptionsDialog(runtime(), Timer1, this);
    return *animationOptions_;
}

void MainWindow::redrawAfterDialog() {
    update();
    app::redrawScene(*this);
}

void MainWindow::Load(const QString& commandLine) {
    // 1. The animation timer: 100 ms, stopped.
    Timer1->setInterval(100);
    Timer1->stop();

    // 3.-6. Run-time settings start from their fixed values at every start.
    RuntimeSettings& settings = runtime();
    settings.CurrentFrame = 1;
    settings.AnimationFrameCount = 10;
    settings.AnimationFrameRate = 10;
    SceneAxes().Show = true;
    PlayMode = 1;
    settings.AxisDialogResult = false;
    settings.GraphIDCounter = 0;
    settings.TrackballMode = 0;
    settings.SceneScale = AxisTriple{1.0f, 1.0f, 1.0f};
    settings.ShowLegend = true;
    settings.AspectMode = 1;
    settings.AspectRatios = AxisTriple{1.0f, 1.0f, 1.0f};
    settings.ViewVolume = ViewLimits{};

    // 7. The horizontal splitter: the window's inner height less three toolbar heights and 40.
    const double H = app::pixelsToTwips(height() - (menuBar()->isVisible() ? menuBar()->height() : 0));
    const double h = app::pixelsToTwips(toolbar(app::Toolbar::Toolbar1)->height());
    splitter2Top_ = static_cast<int>(app::initialSplitter2Top(H, h));

    // 8. The help page beside the program.
    helpFile_ = applicationFolder() + "/help/index.html";

    // 9.-10. Window-local counters and modes, the shared line break and tab texts.
    settings.EditExistingGraph = false;
    CopiedCount = 0;
    settings.LineBreak = "\r\n";
    settings.TabChar = "\t";
    Splitter->raise();
    Splitter2->raise();
    RotateMode = ZoomMode = PanMode = false;
    app::useTrackballMatrix() = false;
    ZoomFactor = 1.0f;
    trackball::TrackballRotation(app::trackballQuat(), 0, 0, 0, 0);

    // 14. The document-type association, in the user's own folders only.
    platform::registerDocumentType(applicationFolder());

    layoutPanes();

    // 15. The command-line document, or a new 2D document: also when the named document was refused
    //     (missing, a folder, not a document), so the commands are those of the 2D kind.
    bool opened = false;
    if (!commandLine.isEmpty()) runGuarded([&] { opened = OpenDocument(commandLine); });
    if (!opened && DocumentGraphs().FunSurfs.Count() == 0) runCommand("mnuFileNew2D");
    DocumentChanged = false;
}

bool MainWindow::OpenDocument(const QString& path) {
    if (documentOpener_) return documentOpener_(path);
    // Without a document reader nothing can be read: say so, and start an empty 2D document.
    platform::showMessage("此版本尚不能打开文档：\n" + path.toStdString(), "注意",
                          platform::MessageIcon::Warning);
    runCommand("mnuFileNew2D");
    return false;
}

void MainWindow::setDocumentOpener(std::function<bool(const QString&)> opener) {
    documentOpener_ = std::move(opener);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // 1. Offer to save a document with unsaved graphs while every window and the picture are still
    //    there. Cancel, or a save that was cancelled or failed, keeps the program open: the graphs
    //    the user asked to keep are not lost.
    if (hasUnsavedGraphs()) {
        const platform::MessageAnswer answer = platform::showMessage(
            "是否保存图形？", "注意", platform::MessageIcon::Warning, platform::MessageButtons::YesNoCancel);
        if (answer == platform::MessageAnswer::Cancel) {
            event->ignore();
            return;
        }
        if (answer == platform::MessageAnswer::Yes) {
            SaveSucceeded = false;
            runCommand("mnuFileSave");
            if (!SaveSucceeded) {
                event->ignore();
                return;
            }
        }
    }
    // 2. Every other window closes, hidden ones too (menus and tooltips are not windows of ours).
    for (QWidget* window : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = window->windowType();
        if (window != this && type != Qt::Popup && type != Qt::ToolTip) window->close();
    }
    // 3. No spin outlives the window.
    View.Spinning = false;
    Unloading = true;
    Timer1->stop();
    // 4. The display lists and the fonts go while their context is still current.
    app::releaseScene(*this);
    event->accept();
}
