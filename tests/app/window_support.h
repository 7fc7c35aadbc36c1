#pragma once
// Helpers of the window tests: user folders in a temporary place (start-up registers the document
// type there), a recorder for the shell, a graph added the way creation commands add one, and a
// user's hand in the dialogs (a list item picked, a box typed into).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <QApplication>
#include <QByteArray>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QList>
#include <QListWidget>
#include <QPair>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/document_commands.h"
#include "app/draw_area.h"
#include "app/main_window.h"
#include "app/scene_bridge.h"
#include "model/graph.h"
#include "model/graph_set.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/qt/shell.h"

namespace testing_support {

/// Starts `window` as a user meets it: the picture and the document commands attached (the
/// application folder at the samples' parent, where the gallery finds them), 640 x 480 on screen,
/// an empty document loaded. The drawing area; nullptr when the window did not show or the area has
/// no OpenGL context.
inline ::DrawArea* startDocumentWindow(MainWindow& window) {
    app::attachScene(window);
    app::DocumentCommands* commands = app::installDocumentCommands(window);
    commands->applicationFolder = [] { return QFileInfo(ORVANTA_SAMPLES_DIR).path(); };
    window.resize(640, 480);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return nullptr;
    window.Load("");
    auto* area = qobject_cast<::DrawArea*>(window.picDraw);
    return area && area->isValid() ? area : nullptr;
}

/// Points HOME and the XDG folders at a temporary folder for its lifetime.
class TemporaryUserFolders {
public:
    TemporaryUserFolders() {
        saved_[0] = qgetenv("HOME");
        saved_[1] = qgetenv("XDG_CONFIG_HOME");
        saved_[2] = qgetenv("XDG_DATA_HOME");
        qputenv("HOME", dir_.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (dir_.path() + "/config").toUtf8());
        qputenv("XDG_DATA_HOME", (dir_.path() + "/data").toUtf8());
    }
    ~TemporaryUserFolders() {
        const char* names[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"};
        for (int i = 0; i < 3; ++i) {
            if (saved_[i].isNull()) {
                qunsetenv(names[i]);
            } else {
                qputenv(names[i], saved_[i]);
            }
        }
    }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    QByteArray saved_[3];
};

/// Records what the shell is asked to open, for its lifetime.
class ShellRecorder {
public:
    ShellRecorder() {
        previous_ = platform::installShellOpener([this](const QUrl& url, const QString& verb) {
            opened.append({url, verb});
            return true;
        });
    }
    ~ShellRecorder() { platform::installShellOpener(previous_); }
    QList<QPair<QUrl, QString>> opened;

private:
    platform::ShellOpener previous_;
};

/// Attaches the picture to `window`, shows it at width x height and opens an empty document (what
/// start-up does); false when the window did not come up.
[[nodiscard]] inline bool showWithEmptyDocument(MainWindow& window, int width, int height) {
    app::attachScene(window);
    window.resize(width, height);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return false;
    window.Load("");
    return true;
}

/// What a creation command leaves: the graph under the next ID in the document, its row appended;
/// checking the row shows it (sampled, then the picture compiled). Returns the graph.
inline std::shared_ptr<Graph> addGraphWithCheckedRow(MainWindow& window, std::shared_ptr<Graph> graph,
                                                     const QString& caption) {
    graph->ID = ++runtime().GraphIDCounter;
    DocumentGraphs().FunSurfs.Add(graph, std::to_string(graph->ID));
    window.addGraphRow(caption);
    window.setRowChecked(window.List1->count() - 1, true);
    return graph;
}

/// A shown explicit curve y = z over -10..10 in 200 steps, drawn in red one pixel wide.
inline std::shared_ptr<Graph> redExplicitCurve(const std::string& z) {
    auto curve = std::make_shared<Graph>();
    curve->GraphType = 0;
    curve->FunForm = 2;
    curve->CoordType = 1;
    curve->ExpressZ = z;
    curve->LineColor = 255;
    curve->LineWidth = 1;
    curve->Show2DCurve = true;
    curve->MinV = -10;
    curve->MaxV = 10;
    curve->StepV = 200;
    return curve;
}

/// Holds the desktop clipboard for one test. Every test process of a run shares one X display and
/// so one clipboard: tests that put something there and read it back take turns through a lock
/// file named after the display.
class ClipboardLock {
public:
    ClipboardLock() {
        QString display = qEnvironmentVariable("DISPLAY");
        display.replace(QRegularExpression("[^0-9A-Za-z.]"), "_");
        const QString path = QDir::tempPath() + "/orvanta-test-clipboard-" + display + ".lock";
        fd_ = ::open(path.toLocal8Bit().constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd_ >= 0) ::flock(fd_, LOCK_EX);
        refreshServerTime();
    }
    ~ClipboardLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    ClipboardLock(const ClipboardLock&) = delete;
    ClipboardLock& operator=(const ClipboardLock&) = delete;

private:
    // X refuses a clipboard claim stamped earlier than the last claim. After waiting for the lock
    // this process's notion of the server time may be far behind the previous holder's claim, so
    // it is brought up to date: a property change on a window of ours comes back with the time.
    static void refreshServerTime() {
        QWidget probe;
        probe.winId();
        probe.setWindowTitle("clipboard time");
        QTest::qWait(30);
    }

    int fd_ = -1;
};

/// How many pixels two pictures differ in; pictures of different sizes differ in every pixel.
inline int differingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return a.width() * a.height();
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

/// Runs the event loop until `done` holds or `milliseconds` have passed; whether it holds. (QTRY_*
/// macros report a timeout to QTest, not to GoogleTest.)
template <typename Done>
bool waitUntil(Done done, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > milliseconds) return false;
        QTest::qWait(10);
    }
    return true;
}

/// Runs `action` on the application's modal dialog as soon as there is one (for at most five
/// seconds), from that dialog's event loop; a dialog the action left open is cancelled, so a failed
/// expectation never leaves the command waiting for its dialog.
inline void whenModal(std::function<void(QDialog*)> action) {
    auto* timer = new QTimer;
    auto waited = std::make_shared<int>(0);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, action] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog && ++*waited < 250) return;
        timer->stop();
        timer->deleteLater();
        if (!dialog) return;
        action(dialog);
        if (dialog->isVisible()) dialog->reject();
    });
    timer->start();
}

// Chooses a list item as a user does: the list shows it and raises its reaction.
inline void pick(QComboBox* list, int index) {
    list->setCurrentIndex(index);
    emit list->activated(index);
}

// Types into the dialog's box of that object name, as the keyboard does.
inline void typeInto(QDialog& dialog, const char* box, const char* text) {
    auto* edit = dialog.findChild<QLineEdit*>(box);
    ASSERT_NE(edit, nullptr) << box;
    edit->clear();
    QTest::keyClicks(edit, QString::fromUtf8(text));
}

// The formulas (ExpressZ) of the document's graphs, in order.
inline std::vector<std::string> documentFormulas() {
    std::vector<std::string> formulas;
    for (const auto& [key, graph] : DocumentGraphs().FunSurfs) formulas.push_back(graph->ExpressZ);
    return formulas;
}

}  // namespace testing_support
