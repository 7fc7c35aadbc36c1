#pragma once
// The Animation menu's player commands and the tick of the main window's timer Timer1, carried out
// with the plain player model (animation_player.h) on the window's timer and drawing area.

class MainWindow;

namespace app {

/// Registers the eleven player commands and "Timer1_Timer", the command each timeout of Timer1 runs.
void installPlayerCommands(MainWindow& window);

}  // namespace app
