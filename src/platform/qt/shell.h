#pragma once
// The shell's "open" operation: hands a web address or a local file to the desktop, which shows it
// in the user's browser or viewer. Only http and https addresses and local files are accepted, and
// nothing is ever passed through a command interpreter. Tests replace the opener to record calls.

#include <QString>
#include <QUrl>
#include <functional>

namespace platform {

/// The URL `target` stands for: an http(s) address as given, a file: URL or an absolute local path
/// as a local file; an empty URL for anything else (other schemes, relative paths, empty text).
QUrl shellTarget(const QString& target);

/// Opens `target` with the desktop. `verb` is the operation the caller asks for ("Open" or
/// "open"; both open). Returns false when the target was refused or nothing could open it; callers
/// that report nothing may ignore the result.
bool shellOpen(const QString& target, const QString& verb = "Open");

/// Replaces what shellOpen hands accepted URLs to (default: QDesktopServices::openUrl); returns the
/// previous opener. An empty function restores the default.
using ShellOpener = std::function<bool(const QUrl& url, const QString& verb)>;
ShellOpener installShellOpener(ShellOpener opener);

}  // namespace platform
