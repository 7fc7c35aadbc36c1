// Screenshots of the started program, saved as test artifacts (build/test_artifacts) to be looked at.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QTest>

#include "app/main_window.h"
#include "app/window_support.h"
#include "platform/messages.h"

namespace {
QString artifactPath(const QString& name) {
    const QString dir = QCoreApplication::applicationDirPath() + "/../test_artifacts";
    QDir().mkpath(dir);
    return QDir(dir).absoluteFilePath(name);
}
}  // namespace

TEST(Screenshot, StartedWindow) {
    testing_support::TemporaryUserFolders folders;
    platform::ScopedMessageRecorder messages;
    frmF1 window;
    window.resize(1280, 800);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.Load("");
    QTest::qWait(50);
    const QPixmap shot = window.grab();
    ASSERT_FALSE(shot.isNull());
    EXPECT_TRUE(shot.save(artifactPath("main_window_2d.png")));
}
