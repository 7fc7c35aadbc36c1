/*
 * Turns text into a URL of an accepted kind and hands it to the installed opener, or to
 * QDesktopServices when none is set; refused text becomes an empty URL and reaches neither.
 */
#include "platform/qt/shell.h"

#include <QDesktopServices>
#include <QDir>

namespace platform {

namespace {
ShellOpener& currentOpener() {
    static ShellOpener opener;
    return opener;
}
}  // namespace

QUrl shellTarget(const QString& target) {
    const QString text = target.trimmed();
    if (text.isEmpty()) return {};
    if (text.startsWith("http://", Qt::CaseInsensitive) || text.startsWith("https://", Qt::CaseInsensitive)) {
        const QUrl url(text, QUrl::TolerantMode);
        return url.isValid() && !url.host().isEmpty() ? url : QUrl();
    }
    if (text.startsWith("file:", Qt::CaseInsensitive)) {
        const QUrl url(text, QUrl::StrictMode);
        return url.isValid() && url.isLocalFile() ? url : QUrl();
    }
    if (QDir::isAbsolutePath(text)) return QUrl::fromLocalFile(text);
    return {};
}

bool shellOpen(const QString& target, const QString& verb) {
    const QUrl url = shellTarget(target);
    if (url.isEmpty()) return false;
    // The verb reaches an installed opener only; the desktop default is not told of it.
    if (currentOpener()) return currentOpener()(url, verb);
    return QDesktopServices::openUrl(url);
}

ShellOpener installShellOpener(ShellOpener opener) {
    ShellOpener previous = std::move(currentOpener());
    currentOpener() = std::move(opener);
    return previous;
}

}  // namespace platform
