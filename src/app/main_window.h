#pragma once
// The main window `MainWindow`: menus, the three toolbars, the status bar, the graph list `List1`, the
// result box `Result`, the drawing area `picDraw` and the two splitters. Its commands are run by
// name (the menu item's object name), so a toolbar button, a popup item and a menu item reach the
// very same handler. The command tables, hint texts and layout arithmetic live in plain modules
// (command_table, toolbar_hints, pane_layout); this class binds them to widgets.

#include <QMainWindow>
#include <QPoint>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/animation_player.h"
#include "app/command_table.h"
#include "app/view_commands.h"

class QAction;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPlainTextEdit;
class QTimer;
class QToolBar;
class SplitterBar;
class AnimationOptionsDialog;
class Graph;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    /// Creates the window and its controls (the Initialize step); nothing is shown or loaded yet.
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    /// The Load event: start-up values, layout, help path, document-type registration, then the
    /// command-line document (the whole text) or a new 2D document.
    void Load(const QString& commandLine);

    // ---- Controls ----
    QListWidget* List1 = nullptr;
    QPlainTextEdit* Result = nullptr;
    QWidget* picDraw = nullptr;
    SplitterBar* Splitter = nullptr;   ///< vertical, between the left pane and the drawing area
    SplitterBar* Splitter2 = nullptr;  ///< horizontal, between the list and the result box
    QLabel* StatusPanel1 = nullptr;    ///< first panel of the status bar (toolbar hints)
    QTimer* Timer1 = nullptr;          ///< animation timer
    QMenu* FunEdit = nullptr;          ///< popup of the graph list
    QMenu* GraphEdit = nullptr;        ///< popup of the drawing area

    /// The menu item (or submenu entry) with object name `name`, or nullptr.
    QAction* menuItem(const std::string& name) const;
    /// The menu or submenu with object name `name`, or nullptr.
    QMenu* menu(const std::string& name) const;
    QToolBar* toolbar(app::Toolbar which) const;
    /// The action at `index` (from 1, separators included) of a toolbar, or nullptr.
    QAction* toolbarButton(app::Toolbar which, int index) const;

    // ---- Commands ----
    /// Runs the Click handler of the menu item (or view-button command) `name`; commands that have
    /// no handler yet do nothing. Returns false for a name no handler is registered for.
    bool runCommand(const std::string& name);
    /// Registers (or replaces) the handler of a command, for the subsystems that bring them.
    void setCommandHandler(const std::string& name, std::function<void()> handler);
    /// Runs `action` inside the window's guard: an error that escapes it (or that a guard further
    /// in caught) is shown once in the error box, a graph the action had added is taken out again,
    /// and the graph sets and the list's rows are brought back into agreement. Commands, list
    /// checks and timer ticks run through it. True when no error was reported.
    bool runGuarded(const std::function<void()>& action);

    /// ButtonClick of a toolbar: runs the command at that position; separators run nothing.
    void toolbarButtonClick(app::Toolbar which, int index);
    /// MouseMove of a toolbar at (x, y) in twips relative to the toolbar: updates the status hint.
    void toolbarMouseMove(app::Toolbar which, float x, float y);

    /// Command sets of the document kinds: enable and disable controls by kind.
    void SetCommands2D();
    void SetCommands25D();
    void SetCommands3D();
    void SetCommandsSpe();
    void applyCommandSet(int kind);

    /// Enables or disables the eleven player commands (menu items and Toolbar1 positions 33..43).
    void enablePlayerCommands(bool enabled);

    // ---- Graph list and deletion ----
    /// Appends an unchecked row for a graph that entered the document.
    void addGraphRow(const QString& caption);
    /// Checks or unchecks a row from code; like a click, this runs the check handler.
    void setRowChecked(int row, bool checked);
    bool isRowChecked(int row) const;
    /// Checks every row, then runs the check handler once (when a row was unchecked): the scene is
    /// compiled once, however many rows there are.
    void checkAllRows();
    /// The highlighted (selected) row of the list, -1 when none is. Delete, Cut, Copy, Edit and
    /// the popup's items act on it; the list's current row alone is not a choice of the user's (the
    /// list makes row 0 current when it gets the focus back).
    int highlightedRow() const;
    /// Highlights the row at `position` (viewport coordinates) of the list, or clears the
    /// highlight when no row is there. A right press does this before the popup opens.
    void highlightRowAt(QPoint position);
    /// ItemCheck of `List1`: makes the shown set equal to the checked rows (a newly checked graph is
    /// appended and sampled, unless it is a table, vector or vector operation), then recompiles.
    void List1_ItemCheck();
    /// True when a member of the shown set has that ID.
    bool IsGraphShown(int32_t id) const;
    /// Deletes the graph at list position `position` (from 1) from both sets and the list.
    void DeleteGraph(int position);
    /// Deletes every graph, resets GraphIDCounter to 0 and recompiles.
    void DeleteAllGraphs();
    /// Edit > Delete: deletes the highlighted graph; nothing when no row is highlighted.
    void mnuEditDelete_Click();
    /// File > New of a document kind (1, 2, 3 or 7).
    void newDocument(int kind);
    /// How many times the scene was compiled since the window was created.
    int sceneCompileCount = 0;

    /// Resize: lays out the panes and passes the drawing area's size on, then redraws.
    void layoutPanes();

    /// Splitter left edge (Splitter) and top edge (Splitter2), in twips.
    int splitterLeftTwips() const { return splitterLeft_; }
    int splitter2TopTwips() const { return splitter2Top_; }
    bool SplitterDragging = false;

    /// Opens the document at `path` through the document reader installed with setDocumentOpener.
    /// True when the document was replaced by the file's; false when the file was refused.
    bool OpenDocument(const QString& path);
    void setDocumentOpener(std::function<bool(const QString&)> opener);

    // ---- Unsaved changes ----
    /// True when the document has changes Save has not written: set by the commands that change
    /// what Save writes (graphs added, edited, deleted, pasted, checked or unchecked; the axes,
    /// light, view-settings and animation-options dialogs), cleared by New, Open and Save. Turning,
    /// panning and zooming the view are no change.
    bool DocumentChanged = false;
    /// Whether discarding the document asks "是否保存图形？" first: it holds graphs and has changes.
    bool hasUnsavedGraphs() const;
    /// Runs `command` and marks the document changed when the text Save writes is no longer the
    /// same (commands that change a graph's settings through a dialog the user may cancel).
    void runNotingChanges(const std::function<void()>& command);

    /// The path the help command opens: the help page beside the program.
    QString helpFilePath() const { return helpFile_; }

    /// The animation-options dialog AnimationOptionsDialog. Using it loads it when it is not loaded: it is
    /// created hidden and its Load fills the boxes from the settings. It stays loaded, boxes and all, until
    /// it has been shown (Animation > Options) and closed.
    AnimationOptionsDialog& AnimationOptions();
    /// True while AnimationOptionsDialog is loaded.
    bool animationOptionsLoaded() const { return animationOptions_ != nullptr; }

    // ---- Window-local state ----
    /// The animation player: play mode, back-and-forth direction, timer state (player_commands).
    app::AnimationPlayer Player;
    int32_t& PlayMode = Player.PlayMode;
    bool& PlayingBackward = Player.PlayingBackward;
    int CopiedCount = 0;
    /// The mouse modes and drag state of the drawing area (view_commands); the rotation itself is
    /// the scene compiler's (app::trackballQuat).
    app::ViewState View;
    bool& RotateMode = View.RotateMode;
    bool& ZoomMode = View.ZoomMode;
    bool& PanMode = View.PanMode;
    float& ZoomFactor = View.ZoomFactor;
    bool Unloading = false;
    /// Set by File > Save; read by File > New.
    bool SaveSucceeded = false;

protected:
    void resizeEvent(QResizeEvent* event) override;
    /// Closing: the save question first ("是否保存图形？" with 是/否/取消 when the document holds
    /// unsaved graphs; 取消, or a save that did not succeed, keeps the window open), then the other
    /// windows, then the scene's OpenGL resources.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildToolbars();
    void buildPanes();
    void registerCommands();
    /// The three settings dialogs: light, view settings and animation options.
    void registerSettingsCommands();
    /// Animation > Options: the dialog, then new frames for every shown graph when the count changed.
    void mnuAniOpt_Click();
    /// Draws the current frame again once a settings dialog has closed.
    void redrawAfterDialog();
    void listItemChanged(QListWidgetItem* item);
    /// After a failed step: removes the graphs that were not in the document set before it (with
    /// their rows), drops shown graphs that are no longer in the document, gives every graph one
    /// row whose check mark says whether it is shown, and compiles and draws what is left.
    void restoreAfterError(const std::vector<const Graph*>& documentBefore);
    void splitterPressed(SplitterBar* bar);
    void splitterMoved(SplitterBar* bar, QPoint position);
    void splitterReleased(SplitterBar* bar);
    /// Client-area placement of a widget (below the menu bar), in twips.
    QRectF clientTwips(const QWidget* widget) const;

    std::map<std::string, QAction*> menuItems_;
    std::map<std::string, QMenu*> menus_;
    std::map<std::string, std::function<void()>> commands_;
    QToolBar* toolbars_[3] = {nullptr, nullptr, nullptr};
    std::vector<QAction*> toolbarActions_[3];
    QWidget* panes_ = nullptr;  ///< the central widget holding the panes
    int splitterLeft_ = 0;
    int splitter2Top_ = 0;
    /// The least height in pixels at which the result box shows three lines of text.
    int minimumResultHeight() const;
    QString helpFile_;
    std::function<bool(const QString&)> documentOpener_;
    AnimationOptionsDialog* animationOptions_ = nullptr;  ///< owned as a child window while loaded
};
