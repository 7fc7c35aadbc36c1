#include "app/error_guard.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <atomic>
#include <exception>
#include <new>

#include "expr/errors.h"
#include "platform/messages.h"

namespace app {

namespace {
std::atomic<int> reportedErrors{0};
}  // namespace

std::string currentErrorText() {
    try {
        throw;
    } catch (const NumberedError& e) {
        return e.description();
    } catch (const std::bad_alloc&) {
        return "内存不足，操作未能完成。";
    } catch (const std::exception& e) {
        const std::string text = e.what();
        return text.empty() ? std::string("操作未能完成：发生了内部错误。") : text;
    } catch (...) {
        return "操作未能完成：发生了内部错误。";
    }
}

void reportCurrentError() {
    reportError(currentErrorText());
}

void reportError(const std::string& text) {
    ++reportedErrors;
    try {
        platform::showMessage(text, "错误", platform::MessageIcon::Error);
    } catch (...) {
        // Not even the box could be shown (out of memory): the error is still counted, so the
        // command around it puts the document back in order.
    }
}

bool guarded(const std::function<void()>& action) noexcept {
    try {
        action();
        return true;
    } catch (...) {
        reportCurrentError();
        return false;
    }
}

int reportedErrorCount() noexcept {
    return reportedErrors.load();
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportCurrentError();
        return false;
    }
}

QTranslator* installChineseTranslations(QCoreApplication& application) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    auto* translator = new QTranslator(&application);
    // qtbase holds the texts of the standard dialogs and widgets.
    if (translator->load(QLocale(QLocale::Chinese, QLocale::China), "qtbase", "_", folder) &&
        QCoreApplication::installTranslator(translator))
        return translator;
    delete translator;
    return nullptr;
}

}  // namespace app
