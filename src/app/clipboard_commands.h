#pragma once
// Edit > Copy, Cut and Paste of one graph through the desktop's clipboard. The clipboard text is
// built and read by document/clipboard; this binds it to the main window's list and clipboard.

class MainWindow;

namespace app {

/// Hooks mnuEditCopy, mnuEditCut and mnuEditPaste (and so their popup items and toolbar buttons)
/// into the main window.
void installClipboardCommands(MainWindow& window);

}  // namespace app
