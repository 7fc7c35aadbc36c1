#pragma once
// The screenshots of the dialog tests: a dialog shown as it is prepared, one picture per page of its
// tab control SSTab1 (one picture when it has none), saved as test artifacts to be looked at.
#include <gtest/gtest.h>

#include <QDialog>
#include <QString>
#include <QTabWidget>
#include <QTest>

#include "support/artifacts.h"

namespace testing_support {

/// Shows `dialog`, saves every page as "<prefix>_page<N>.png" (N from 1), hides it again and returns
/// the number of pictures saved.
inline int saveEveryPage(QDialog& dialog, const QString& prefix) {
    dialog.show();
    if (!QTest::qWaitForWindowExposed(&dialog)) {
        ADD_FAILURE() << prefix.toStdString() << " was not shown";
        return 0;
    }
    auto* tabs = dialog.findChild<QTabWidget*>("SSTab1");
    const int pages = tabs ? tabs->count() : 1;
    int saved = 0;
    for (int page = 0; page < pages; ++page) {
        if (tabs) tabs->setCurrentIndex(page);
        QTest::qWait(20);
        const QString file = artifactPath(QString("%1_page%2.png").arg(prefix).arg(page + 1));
        const bool written = dialog.grab().save(file);
        EXPECT_TRUE(written) << file.toStdString();
        saved += written ? 1 : 0;
    }
    dialog.hide();
    return saved;
}

}  // namespace testing_support
