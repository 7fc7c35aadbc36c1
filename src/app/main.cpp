// Program entry: OpenGL surface format, the Qt application, message boxes, the main window.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QSurfaceFormat>
#include <memory>

#include "platform/qt/message_box.h"

int main(int argc, char** argv) {
    // Fixed-function OpenGL needs a compatibility context; ask for it before any widget exists.
    QSurfaceFormat format;
    format.setVersion(2, 1);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setDepthBufferSize(24);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    QSurfaceFormat::setDefaultFormat(format);

    QApplication app(argc, argv);
    QApplication::setApplicationName("Orvanta");
    platform::installMessageSink(std::make_shared<platform::QtMessageSink>());

    // The main window comes with the window layer; until then a plain placeholder.
    QMainWindow window;
    window.setWindowTitle("Orvanta");
    auto* label = new QLabel("Orvanta: the main window is not built yet.");
    label->setAlignment(Qt::AlignCenter);
    window.setCentralWidget(label);
    window.resize(800, 600);
    window.show();
    return app.exec();
}
