#pragma once
// Placing controls of the fixed-layout dialogs, whose places are given in twips (15 per pixel).

class QWidget;

namespace app {

/// Gives `widget` the place left, top, width, height (twips) inside its parent.
void placeTwips(QWidget* widget, int left, int top, int width, int height);

}  // namespace app
