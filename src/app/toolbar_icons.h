#pragma once
// Pictures of the toolbar buttons, drawn by the program: a small tile with a short sign per button.

#include <QIcon>
#include <QString>

namespace app {

/// The picture of the toolbar button with `key` (a plain tile for an unknown key).
QIcon toolbarIcon(const QString& key);

}  // namespace app
