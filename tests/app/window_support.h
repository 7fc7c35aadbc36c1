#pragma once
// Helpers of the window tests: user folders in a temporary place (start-up registers the document
// type there), a recorder for the shell, and a graph added the way creation commands add one.
#include <QByteArray>
#include <QList>
#include <QListWidget>
#include <QPair>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>
#include <string>

#include "app/main_window.h"
#include "model/graph.h"
#include "model/graph_set.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/qt/shell.h"

namespace testing_support {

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

/// What a creation command leaves: the graph under the next ID in the document, its row appended;
/// checking the row shows it (sampled, then the picture compiled). Returns the graph.
inline std::shared_ptr<Cls9> addGraphWithCheckedRow(frmF1& window, std::shared_ptr<Cls9> graph,
                                                    const QString& caption) {
    graph->ID = ++runtime().GraphIDCounter;
    DocumentGraphs().FunSurfs.Add(graph, std::to_string(graph->ID));
    window.addGraphRow(caption);
    window.setRowChecked(window.List1->count() - 1, true);
    return graph;
}

}  // namespace testing_support
