#pragma once
// The one way an error leaves code that Qt calls. Every place where Qt calls into the program (the
// command dispatch, the graph list's checks, the drawing area's paint and mouse handlers, the
// timer, and through the application's event delivery everything else, dialog buttons included)
// runs its work through guarded(): an exception that escapes is shown in the error box, with the
// error's own text, title "错误" and the critical icon, and goes no further. Qt is not built to
// carry exceptions through its event loop; one that reached it would end the program.

#include <QApplication>
#include <functional>
#include <string>

class QTranslator;

namespace app {

/// The text the error box shows for the exception being handled; call it inside a catch block.
/// Numbered errors and other standard exceptions give their own text; running out of memory and
/// unknown exceptions get a text of their own.
std::string currentErrorText();

/// Shows `text` in the error box and counts the failure.
void reportError(const std::string& text);
/// reportError(currentErrorText()); call it inside a catch block.
void reportCurrentError();

/// Runs `action`. An exception that leaves it is reported (reportCurrentError) and not rethrown.
/// True when `action` finished without one.
bool guarded(const std::function<void()>& action) noexcept;

/// How many errors have been reported since the program started. A command compares the count
/// before and after it ran to learn that a step inside it failed, even when a guard further in
/// (a dialog button, a list check) has already caught and shown the error.
int reportedErrorCount() noexcept;

/// The program's application object: delivers every event inside the guard, so an exception that
/// escapes an event handler anywhere (a dialog's button, a timer, a window of a later family) is
/// shown and the event loop goes on. The window's own boundaries have their guards as well, which
/// also put the document back in order.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};

/// Loads Qt's own Chinese (zh_CN) texts into the application, so the standard dialogs (file and
/// colour dialogs, the buttons of message boxes, the edit boxes' context menus) speak the
/// program's language. Returns the installed translator (owned by `application`), or nullptr when
/// Qt's translation files are not there; the texts then stay English.
QTranslator* installChineseTranslations(QCoreApplication& application);

}  // namespace app
