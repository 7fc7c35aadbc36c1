#pragma once
// Where tests put the pictures they save to be looked at: build/test_artifacts.
#include <QCoreApplication>
#include <QDir>
#include <QString>

namespace testing_support {

/// The path of a test artifact named `name`; the folder is created when it is missing.
inline QString artifactPath(const QString& name) {
    const QString dir = QCoreApplication::applicationDirPath() + "/../test_artifacts";
    QDir().mkpath(dir);
    return QDir(dir).absoluteFilePath(name);
}

}  // namespace testing_support
