#pragma once
// Typing as a user types: each key goes to the widget that has the focus at that moment.
#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <string_view>

namespace testing_support {

/// Sends `keys` one at a time to the focus widget of `window` of that moment: '\t' is Tab, '\n'
/// Enter, any other character its own key. The event loop runs after every key, as it does between
/// a user's keys. False when no widget of the window had the focus.
inline bool typeKeys(QWidget& window, std::string_view keys) {
    for (const char c : keys) {
        QWidget* target = window.focusWidget();
        if (!target) return false;
        if (c == '\t') {
            QTest::keyClick(target, Qt::Key_Tab);
        } else if (c == '\n') {
            QTest::keyClick(target, Qt::Key_Return);
        } else {
            QTest::keyClick(target, c);
        }
        QCoreApplication::processEvents();
    }
    return true;
}

}  // namespace testing_support
