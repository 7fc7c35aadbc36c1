#pragma once
// The main window's commands as data: the menu tree, the three toolbars with their buttons by
// position, and which controls each document kind enables. The window builds its menus and
// toolbars from these tables and dispatches clicks through them, so the tables can be checked
// without a window.

#include <optional>
#include <string>
#include <vector>

namespace app {

/// One entry of the menu tree, in menu order. Top-level menus have no parent; the two popup menus
/// (`FunEdit` of the graph list, `GraphEdit` of the drawing area) are top-level entries marked popup.
struct MenuEntry {
    const char* parent;    ///< name of the menu that holds this entry; nullptr for a top-level menu
    const char* name;      ///< object name (`mnu...`); nullptr for a separator
    const char* caption;   ///< UTF-8 caption; nullptr for a separator
    const char* shortcut;  ///< key sequence in portable text form ("Ctrl+S"), or nullptr
    bool popup = false;    ///< a context menu, not shown in the menu bar
};

/// Every menu, submenu, item and separator of the main window, parents before their children.
const std::vector<MenuEntry>& menuEntries();

/// The entry named `name`, or nullptr.
const MenuEntry* findMenuEntry(const std::string& name);

enum class Toolbar { Toolbar1 = 1, Toolbar2 = 2, Toolbar3 = 3 };

/// One position of a toolbar, counted from 1 with separators included.
struct ToolbarButton {
    int index;
    const char* key;      ///< button key; nullptr for the keyless first separator of Toolbar2
    const char* tooltip;  ///< tooltip text; nullptr for a separator
    const char* hint;     ///< status-bar hint; nullptr for a separator
    const char* command;  ///< name of the command a click runs (a menu item, or the key of a view
                          ///< button without menu item); nullptr for a separator
    bool isSeparator() const { return tooltip == nullptr; }
};

/// The positions of a toolbar in order: 43 for Toolbar1, 34 for Toolbar2, 23 for Toolbar3.
const std::vector<ToolbarButton>& toolbarButtons(Toolbar toolbar);

/// The command a click on `index` runs, or nullptr for a separator or a position outside the toolbar.
const char* toolbarCommand(Toolbar toolbar, int index);

/// Document kinds as the program stores them.
enum DocumentKindValue { Kind2D = 1, Kind25D = 2, Kind3D = 3, KindSpecial = 7 };

/// A control whose enabled state depends on the document kind: a toolbar button by position, or a
/// menu item by name.
struct KindControl {
    std::optional<Toolbar> toolbar;  ///< empty for a menu item
    int position = 0;                ///< toolbar position; 0 for a menu item
    const char* name;                ///< button key or menu item name
    bool on2D, on25D, on3D, onSpecial;
};

/// The controls that the command set of a document kind switches, in the order they are set.
const std::vector<KindControl>& kindControls();

/// Whether `control` is enabled in a document of `kind` (1, 2, 3 or 7; any other kind: false).
bool enabledInKind(const KindControl& control, int kind);

}  // namespace app
