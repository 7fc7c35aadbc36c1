// Program entry: OpenGL surface format, the guarded Qt application with Qt's Chinese texts,
// message boxes, the main window.
#include <QApplication>
#include <QIcon>
#include <QStringList>
#include <QSurfaceFormat>
#include <memory>

#include "app/document_commands.h"
#include "app/error_guard.h"
#include "app/main_window.h"
#include "app/scene_bridge.h"
#include "platform/qt/message_box.h"

int main(int argc, char** argv) {
    // Fixed-function OpenGL needs a compatibility context; ask for it before any widget exists.
    QSurfaceFormat format;
    format.setVersion(2, 1);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setDepthBufferSize(24);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    QSurfaceFormat::setDefaultFormat(format);

    app::GuardedApplication application(argc, argv);
    QApplication::setApplicationName("Orvanta");
    app::installChineseTranslations(application);
    QApplication::setWindowIcon(QIcon(QApplication::applicationDirPath() + "/orvanta.svg"));
    auto sink = std::make_shared<platform::QtMessageSink>();
    platform::installMessageSink(sink);

    // The command line's whole text names the document to open: the arguments joined by blanks,
    // so a path with blanks arrives whole however it was split.
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    const QString commandLine = arguments.join(' ');

    MainWindow window;
    sink->setParent(&window);
    app::attachScene(window);
    app::installDocumentCommands(window);
    window.showMaximized();
    window.Load(commandLine);
    const int exitCode = application.exec();
    app::detachScene();
    return exitCode;
}
