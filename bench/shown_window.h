#pragma once
// The main window an application benchmark drives: 640 x 480, shown until the system exposes it,
// with a new 2D document loaded and every question answered "No" (opening over shown graphs asks
// whether to save them first). One is made in main() after the application and kept for the run.

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QWindow>

#include "app/document_commands.h"
#include "app/draw_area.h"
#include "app/main_window.h"
#include "app/scene_bridge.h"
#include "model/graph_set.h"
#include "model/shared_objects.h"
#include "platform/messages.h"

namespace bench_app {

// The user's folders pointed at a temporary one while it lives: the registration of the document
// type writes into them. Made before the application.
class TemporaryUserFolders {
public:
    TemporaryUserFolders() {
        qputenv("HOME", home_.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (home_.path() + "/config").toUtf8());
        qputenv("XDG_DATA_HOME", (home_.path() + "/data").toUtf8());
    }

private:
    QTemporaryDir home_;
};

struct ShownWindow {
    platform::ScopedMessageRecorder messages;
    MainWindow window;
    // The File menu's commands (open, save), installed only where a benchmark opens documents.
    app::DocumentCommands* commands = nullptr;
    ::DrawArea* area = nullptr;

    explicit ShownWindow(bool withDocumentCommands = false) {
        app::attachScene(window);
        if (withDocumentCommands) {
            commands = app::installDocumentCommands(window);
            commands->applicationFolder = [] { return QFileInfo(ORVANTA_SAMPLES_DIR).path(); };
        }
        window.resize(640, 480);
        window.show();
        for (int wait = 0; wait < 500; ++wait) {
            if (window.windowHandle() && window.windowHandle()->isExposed()) break;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            QThread::msleep(10);
        }
        window.Load("");
        area = qobject_cast<::DrawArea*>(window.picDraw);
        messages.answerWith(platform::MessageAnswer::No);
    }
    ~ShownWindow() {
        DocumentGraphs().FunSurfs.Clear();  // close without the save question
        window.close();
        app::detachScene();
    }
    ShownWindow(const ShownWindow&) = delete;
    ShownWindow& operator=(const ShownWindow&) = delete;

    bool ready() const { return area && area->isValid(); }
};

// The window of the run (made in main()).
inline ShownWindow*& window() {
    static ShownWindow* made = nullptr;
    return made;
}

}  // namespace bench_app
