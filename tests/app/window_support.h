#pragma once
// Helpers of the window tests: user folders in a temporary place (start-up registers the document
// type there), and a recorder for the shell.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QTemporaryDir>
#include <QUrl>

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

}  // namespace testing_support
