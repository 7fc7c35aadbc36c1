/*
 * Builds the window's controls from tables, dispatches commands by name and places the panes. Menu
 * items call runCommand directly, toolbar buttons get there through toolbarButtonClick, and
 * runCommand hands the handler to runGuarded, which repairs the document if an error was reported.
 * The event filter turns pointer moves over the toolbars into status hints and right presses on
 * the list and drawing area into popups. The splitter handlers change two stored edges, in twips,
 * and layoutPanes derives the pane rectangles from them. Menus, toolbars and panes must be built
 * before commands run or a layout is made.
 */
#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <cmath>

#include "app/draw_area.h"
#include "app/error_guard.h"
#include "app/pane_layout.h"
#include "app/plain_text_box.h"
#include "app/splitter_bar.h"
#include "app/toolbar_hints.h"
#include "app/toolbar_icons.h"
#include "expr/globals.h"
#include "model/graph_set.h"
#include "model/shared_objects.h"

namespace {

/// Thickness of every toolbar in pixels: the height of the two top toolbars and the width of the
/// view toolbar, which the layout takes to be equal.
constexpr int kToolbarThickness = 26;

// Toolbar values count from 1 and the member arrays from 0, so Toolbar1 uses slot 0 and Toolbar3
// slot 2. The event filter goes back the other way with slot + 1.
int toolbarSlot(app::Toolbar which) {
    return static_cast<int>(which) - 1;
}

// The families are tried in order, so a system without the first two names still gets the third if
// it is installed.
QFont listFont() {
    QFont font;
    font.setFamilies({"SimSun", "宋体", "WenQuanYi Micro Hei"});
    font.setPointSize(9);
    return font;
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    // Evaluation errors stay silent until the expression calculator asks for them.
    ShowEvalErrors = false;
    setObjectName("MainWindow");
    setWindowTitle("Orvanta");
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    // Each timeout is one tick of the animation player, run like any other command.
    connect(Timer1, &QTimer::timeout, this, [this] { runCommand("Timer1_Timer"); });
    buildMenus();
    buildToolbars();
    buildPanes();
    registerCommands();
    // Comes last, so that a layout caused by the new size finds all the controls in place.
    resize(1024, 720);
}

// Nothing needs deleting here: the controls and the timer are children of the window, and Qt
// destroys them with it.
MainWindow::~MainWindow() = default;

// ---------------------------------------------------------------------------------------------
// Construction

void MainWindow::buildMenus() {
    // The table's order matters: a parent has to come before its children, because at() throws for
    // a menu that has not been made yet. A separator is an entry without a name and must have a
    // parent to go into.
    for (const app::MenuEntry& entry : app::menuEntries()) {
        QMenu* parentMenu = entry.parent ? menus_.at(entry.parent) : nullptr;
        if (entry.name == nullptr) {
            parentMenu->addSeparator();
            continue;
        }
        // The table does not mark submenus, so an entry counts as one when another entry names it
        // as parent. Names are compared as text, not as pointers, since equal literals may have
        // different addresses.
        const bool hasChildren = [&] {
            for (const app::MenuEntry& other : app::menuEntries()) {
                if (other.parent && std::string(other.parent) == entry.name) return true;
            }
            return false;
        }();
        const QString caption = QString::fromUtf8(entry.caption);
        // An entry without a parent becomes a menu even if it has no children. Past this block
        // parentMenu is therefore never null.
        if (entry.popup || hasChildren || parentMenu == nullptr) {
            auto* submenu = new QMenu(caption, this);
            submenu->setObjectName(entry.name);
            submenu->menuAction()->setObjectName(entry.name);
            menus_[entry.name] = submenu;
            // The submenu's own action is stored among the items, so menuItem finds it and a whole
            // submenu can be enabled or disabled like a single command.
            menuItems_[entry.name] = submenu->menuAction();
            // Popups belong to no menu bar or parent menu; the event filter opens them at the
            // pointer.
            if (entry.popup) continue;
            if (parentMenu) {
                parentMenu->addMenu(submenu);
            } else {
                menuBar()->addMenu(submenu);
            }
            continue;
        }
        QAction* action = parentMenu->addAction(caption);
        action->setObjectName(entry.name);
        if (entry.shortcut) action->setShortcut(QKeySequence(QString::fromUtf8(entry.shortcut)));
        const std::string name = entry.name;
        // The lambda keeps its own copy of the name and looks the handler up at each trigger, so
        // handlers may be registered or replaced after the menus are built.
        connect(action, &QAction::triggered, this, [this, name] { runCommand(name); });
        menuItems_[name] = action;
    }
    // at() makes a table that lacks either popup fail here, at construction, instead of leaving a
    // null menu for the first right press.
    FunEdit = menus_.at("FunEdit");
    GraphEdit = menus_.at("GraphEdit");
}

void MainWindow::buildToolbars() {
    const app::Toolbar all[] = {app::Toolbar::Toolbar1, app::Toolbar::Toolbar2, app::Toolbar::Toolbar3};
    for (app::Toolbar which : all) {
        const int slot = toolbarSlot(which);
        auto* bar = new QToolBar(this);
        bar->setObjectName(QString("Toolbar%1").arg(slot + 1));
        bar->setMovable(false);
        bar->setFloatable(false);
        bar->setIconSize(QSize(16, 16));
        bar->setContextMenuPolicy(Qt::PreventContextMenu);
        for (const app::ToolbarButton& button : app::toolbarButtons(which)) {
            QAction* action = nullptr;
            if (button.isSeparator()) {
                action = bar->addSeparator();
            } else {
                action = bar->addAction(app::toolbarIcon(button.key), QString::fromUtf8(button.tooltip));
                action->setToolTip(QString::fromUtf8(button.tooltip));
                const int index = button.index;
                connect(action, &QAction::triggered, this,
                        [this, which, index] { toolbarButtonClick(which, index); });
            }
            if (button.key) action->setObjectName(button.key);
            // Separators are stored too, because toolbar positions count them. Leaving them out
            // would shift the positions of the buttons behind them.
            toolbarActions_[slot].push_back(action);
        }
        if (which == app::Toolbar::Toolbar3) {
            bar->setOrientation(Qt::Vertical);
            bar->setFixedWidth(kToolbarThickness);
            addToolBar(Qt::RightToolBarArea, bar);
        } else {
            bar->setFixedHeight(kToolbarThickness);
            // The break starts a new row, which puts Toolbar2 below Toolbar1 instead of beside it.
            if (which == app::Toolbar::Toolbar2) addToolBarBreak(Qt::TopToolBarArea);
            addToolBar(Qt::TopToolBarArea, bar);
        }
        // Hints follow the pointer over the toolbar and over its buttons.
        bar->setMouseTracking(true);
        // A button is a widget of its own and receives the moves above it, so the filter goes on
        // the bar and on its buttons. Without mouse tracking, moves would arrive only while a
        // mouse button is held down.
        bar->installEventFilter(this);
        for (QAction* action : toolbarActions_[slot]) {
            if (QWidget* widget = bar->widgetForAction(action)) {
                widget->setMouseTracking(true);
                widget->installEventFilter(this);
            }
        }
        toolbars_[slot] = bar;
    }
}

// The panes get no Qt layout: they are plain children of one central widget, and layoutPanes sets
// their geometry.
void MainWindow::buildPanes() {
    panes_ = new QWidget(this);
    panes_->setObjectName("panes");
    setCentralWidget(panes_);

    List1 = new QListWidget(panes_);
    List1->setObjectName("List1");
    List1->setFont(listFont());
    QPalette white = List1->palette();
    white.setColor(QPalette::Base, Qt::white);
    List1->setPalette(white);
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    // The list's mouse events go to its viewport, so a filter on List1 itself would not see the
    // right press.
    List1->viewport()->installEventFilter(this);
    // Qt emits itemChanged for changes made by code as well as by clicks, so code that edits rows
    // reaches listItemChanged too unless it blocks the list's signals.
    connect(List1, &QListWidget::itemChanged, this, &MainWindow::listItemChanged);

    Result = new PlainTextBox(panes_);
    Result->setObjectName("Result");
    Result->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The bar is shown at all times, which is why minimumResultHeight can always add its height.
    Result->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Result->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    picDraw = new ::DrawArea(panes_);
    picDraw->setObjectName("picDraw");
    picDraw->setContextMenuPolicy(Qt::PreventContextMenu);
    picDraw->installEventFilter(this);

    Splitter = new SplitterBar(true, panes_);
    Splitter->setObjectName("Splitter");
    Splitter2 = new SplitterBar(false, panes_);
    Splitter2->setObjectName("Splitter2");
    for (SplitterBar* bar : {Splitter, Splitter2}) {
        connect(bar, &SplitterBar::pressed, this, [this, bar](QPoint) { splitterPressed(bar); });
        connect(bar, &SplitterBar::moved, this, [this, bar](QPoint p) { splitterMoved(bar, p); });
        connect(bar, &SplitterBar::released, this, [this, bar](QPoint) { splitterReleased(bar); });
    }
    splitterLeft_ = app::kSplitterStartLeft;

    StatusPanel1 = new QLabel(this);
    StatusPanel1->setObjectName("StatusPanel1");
    statusBar()->setObjectName("StatusBar1");
    statusBar()->addWidget(StatusPanel1, 1);
    statusBar()->setSizeGripEnabled(true);
}

// ---------------------------------------------------------------------------------------------
// Lookup

QAction* MainWindow::menuItem(const std::string& name) const {
    // find() is used because operator[] would add a null entry for an unknown name.
    const auto it = menuItems_.find(name);
    return it == menuItems_.end() ? nullptr : it->second;
}

QMenu* MainWindow::menu(const std::string& name) const {
    const auto it = menus_.find(name);
    return it == menus_.end() ? nullptr : it->second;
}

QToolBar* MainWindow::toolbar(app::Toolbar which) const {
    return toolbars_[toolbarSlot(which)];
}

QAction* MainWindow::toolbarButton(app::Toolbar which, int index) const {
    const std::vector<QAction*>& actions = toolbarActions_[toolbarSlot(which)];
    // Positions run from 1 to the number of actions: 1 gives actions[0], while 0 or size + 1 gives
    // nullptr.
    if (index < 1 || index > static_cast<int>(actions.size())) return nullptr;
    return actions[static_cast<size_t>(index - 1)];
}

// ---------------------------------------------------------------------------------------------
// Command dispatch

bool MainWindow::runCommand(const std::string& name) {
    const auto it = commands_.find(name);
    // An unknown name and an empty handler both give false. True means only that a handler was
    // run, even if it reported an error.
    if (it == commands_.end() || !it->second) return false;
    // Copy: a handler may replace itself while it runs.
    const std::function<void()> handler = it->second;
    runGuarded(handler);
    return true;
}

bool MainWindow::runGuarded(const std::function<void()>& action) {
    // The addresses serve only to tell old graphs from new ones afterwards; they do not keep a
    // graph alive.
    std::vector<const Graph*> before;
    for (const auto& [key, graph] : DocumentGraphs().FunSurfs) before.push_back(graph.get());
    // Errors are detected by counting, so those caught by a guard further in are noticed as well:
    // 4 before and 5 after means a failure. When runs are nested, the outer one therefore also
    // restores, using its own earlier snapshot.
    const int errorsBefore = app::reportedErrorCount();
    app::guarded(action);
    if (app::reportedErrorCount() == errorsBefore) return true;
    // Putting things back must not fail in turn; if it does, the box has been shown already.
    try {
        restoreAfterError(before);
    } catch (...) {
    }
    return false;
}

void MainWindow::setCommandHandler(const std::string& name, std::function<void()> handler) {
    commands_[name] = std::move(handler);
}

void MainWindow::toolbarButtonClick(app::Toolbar which, int index) {
    // The click runs its command and nothing else; enabled states are the only gate.
    if (const char* command = app::toolbarCommand(which, index)) runCommand(command);
}

void MainWindow::applyCommandSet(int kind) {
    // A control is given either by toolbar and position or by menu name. One that is not found is
    // skipped, and controls absent from the table keep their state.
    for (const app::KindControl& control : app::kindControls()) {
        QAction* action =
            control.toolbar ? toolbarButton(*control.toolbar, control.position) : menuItem(control.name);
        if (action) action->setEnabled(app::enabledInKind(control, kind));
    }
}

// The names and positions here must exist in the command tables, since the lookups are used
// without a null check. Positions 33 to 43 are eleven buttons, matching the eleven menu names.
void MainWindow::enablePlayerCommands(bool enabled) {
    for (const char* name :
         {"mnuAniStartb", "mnuAniPause", "mnuAniStop", "mnuAniFirst", "mnuAniPre", "mnuAniNext", "mnuAniLast",
          "mnuAniNormal", "mnuAniRev", "mnuAniRepeat", "mnuAniRevRepeat"}) {
        menuItem(name)->setEnabled(enabled);
    }
    for (int index = 33; index <= 43; ++index)
        toolbarButton(app::Toolbar::Toolbar1, index)->setEnabled(enabled);
}

void MainWindow::SetCommands2D() {
    applyCommandSet(app::Kind2D);
}
void MainWindow::SetCommands25D() {
    applyCommandSet(app::Kind25D);
}
void MainWindow::SetCommands3D() {
    applyCommandSet(app::Kind3D);
}
void MainWindow::SetCommandsSpe() {
    applyCommandSet(app::KindSpecial);
}

// ---------------------------------------------------------------------------------------------
// Toolbar hints

QRectF MainWindow::clientTwips(const QWidget* widget) const {
    // The client area starts below the menu bar.
    QRect r = widget->geometry();
    // geometry() is relative to the parent widget, so a deeper child is first mapped to the
    // window. The menu bar's height is then taken off: with a 22 pixel menu bar, a toolbar at y =
    // 22 gets top 0.
    if (widget->parentWidget() != this) r.moveTopLeft(widget->parentWidget()->mapTo(this, r.topLeft()));
    const int top = menuBar()->isVisible() ? menuBar()->height() : 0;
    return QRectF(app::pixelsToTwips(r.x()), app::pixelsToTwips(r.y() - top), app::pixelsToTwips(r.width()),
                  app::pixelsToTwips(r.height()));
}

void MainWindow::toolbarMouseMove(app::Toolbar which, float x, float y) {
    auto placementOf = [](const QRectF& r) {
        return app::Placement{static_cast<float>(r.x()), static_cast<float>(r.y()),
                              static_cast<float>(r.width()), static_cast<float>(r.height())};
    };
    QToolBar* bar = toolbar(which);
    const app::Placement self = placementOf(clientTwips(bar));
    const app::Placement first = placementOf(clientTwips(toolbar(app::Toolbar::Toolbar1)));
    // Button placements are read afresh at every move, so the hints follow any re-layout.
    std::vector<app::Placement> buttons;
    for (QAction* action : toolbarActions_[toolbarSlot(which)]) {
        QWidget* widget = bar->widgetForAction(action);
        if (widget == nullptr || !widget->isVisible()) {
            // An empty rectangle holds the place of a hidden button, so the later ones keep their
            // positions in the list.
            buttons.push_back(app::Placement{0, 0, 0, 0});
            continue;
        }
        const QRect r = widget->geometry();
        buttons.push_back(app::Placement{static_cast<float>(app::pixelsToTwips(r.x())),
                                         static_cast<float>(app::pixelsToTwips(r.y())),
                                         static_cast<float>(app::pixelsToTwips(r.width())),
                                         static_cast<float>(app::pixelsToTwips(r.height()))});
    }
    // Without a hint for this point the status text stays as it was.
    if (auto hint = app::toolbarHint(which, x, y, first, self, buttons)) {
        StatusPanel1->setText(QString::fromStdString(*hint));
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        auto* widget = qobject_cast<QWidget*>(watched);
        for (int slot = 0; slot < 3 && widget; ++slot) {
            QToolBar* bar = toolbars_[slot];
            // Only the bar itself or a direct child of it matches; the null check covers events
            // that come before the toolbar is stored.
            if (bar == nullptr || (widget != bar && widget->parentWidget() != bar)) continue;
            const QPointF local = static_cast<QMouseEvent*>(event)->position();
            // Moves over a button are relative to that button, while the hints expect bar
            // coordinates: with a button at x = 52 and the pointer 5 pixels into it, the result is
            // 57.
            const QPointF onBar = widget == bar ? local : QPointF(widget->mapTo(bar, local.toPoint()));
            toolbarMouseMove(static_cast<app::Toolbar>(slot + 1),
                             static_cast<float>(app::pixelsToTwips(onBar.x())),
                             static_cast<float>(app::pixelsToTwips(onBar.y())));
            break;
        }
    }
    if (event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A right press on the list highlights the row under the pointer (or, below the rows,
        // none), so the popup's items act on the row the user pointed at.
        if (watched == List1->viewport() && mouse->button() == Qt::RightButton) {
            highlightRowAt(mouse->position().toPoint());
            FunEdit->popup(mouse->globalPosition().toPoint());
            // Returning true ends the event here, so the list does not handle the press a second
            // time. Toolbar moves, by contrast, are passed on below.
            return true;
        }
        if (watched == picDraw && mouse->button() == Qt::RightButton) {
            GraphEdit->popup(mouse->globalPosition().toPoint());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------
// Layout and splitters

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    layoutPanes();
}

int MainWindow::minimumResultHeight() const {
    // Three lines of text, the document's margins, the frame and the horizontal scroll bar.
    const int lines = 3 * Result->fontMetrics().lineSpacing();
    // The margin may be fractional and applies at top and bottom, so it is rounded up before
    // doubling; otherwise the third line could be cut off.
    const int margins = 2 * static_cast<int>(std::ceil(Result->document()->documentMargin()));
    return lines + margins + 2 * Result->frameWidth() + Result->horizontalScrollBar()->sizeHint().height();
}

void MainWindow::layoutPanes() {
    // A resize can arrive before buildPanes has run, when there is nothing to place.
    if (panes_ == nullptr) return;
    const QRectF client =
        QRectF(0, 0, app::pixelsToTwips(width()),
               app::pixelsToTwips(height() - (menuBar()->isVisible() ? menuBar()->height() : 0)));
    app::LayoutInput in;
    in.W = client.width();
    in.H = client.height();
    in.h = app::pixelsToTwips(toolbar(app::Toolbar::Toolbar1)->height());
    in.s = statusBar()->isVisible() ? app::pixelsToTwips(statusBar()->height()) : 0;
    in.L = splitterLeft_;
    in.T = splitter2Top_;
    in.splitterWidth = app::pixelsToTwips(Splitter->width());
    in.splitter2Height = app::pixelsToTwips(Splitter2->height());
    in.resultHeight = app::pixelsToTwips(Result->height());
    in.minResultHeight = app::pixelsToTwips(minimumResultHeight());
    // After the window shrank, the splitter rises so that the result box keeps its three lines.
    splitter2Top_ = static_cast<int>(app::effectiveSplitter2Top(in));
    // The corrected edge is both stored and passed on, so the layout uses the same value from
    // which the next drag will start.
    in.T = splitter2Top_;
    const app::PaneLayout layout = app::layoutPanes(in);

    // The panes live in the central widget; move the client-area rectangles into its coordinates.
    const QRectF origin = clientTwips(panes_);
    auto apply = [&](QWidget* widget, const app::LayoutStep& step) {
        if (!step.applied) return;
        const double left = step.rect.left - origin.x();
        const double top = step.rect.top - origin.y();
        const int x = static_cast<int>(app::twipsToPixels(left));
        const int y = static_cast<int>(app::twipsToPixels(top));
        // The right and bottom edges are converted, not the width and height, so that panes
        // sharing an edge meet without a gap. If left and width come to 10.6 and 20.6 pixels, the
        // edges are 10 and 31 and the width 21; converting the width alone would give 20.
        const int right = static_cast<int>(app::twipsToPixels(left + step.rect.width));
        const int bottom = static_cast<int>(app::twipsToPixels(top + step.rect.height));
        // In a very small window an edge can cross the opposite one, and the size is then held at
        // 0.
        widget->setGeometry(x, y, std::max(0, right - x), std::max(0, bottom - y));
    };
    apply(Splitter, layout.splitter);
    apply(Splitter2, layout.splitter2);
    apply(picDraw, layout.picDraw);
    apply(Result, layout.result);
    apply(List1, layout.list1);
    // The splitters go above the panes, so that a dragged bar stays visible while the panes keep
    // their old places.
    Splitter->raise();
    Splitter2->raise();
    // The drawing area takes its new size and draws the current frame.
    picDraw->update();
}

void MainWindow::splitterPressed(SplitterBar* bar) {
    SplitterDragging = true;
    bar->setDragLook(true);
}

void MainWindow::splitterMoved(SplitterBar* bar, QPoint position) {
    // Moves that do not follow a press are ignored, so the pointer merely passing over a bar
    // changes nothing.
    if (!SplitterDragging) return;
    // The edge follows the pointer; nothing else moves until the release.
    if (bar->isVertical()) {
        // The position is an offset from the bar's present corner, so it is added to both the
        // stored edge and the bar. With the bar at x = 200 and position 7, the bar goes to 207 and
        // the edge grows by 7 pixels in twips. No limit applies until the release.
        splitterLeft_ += static_cast<int>(app::pixelsToTwips(position.x()));
        bar->move(bar->x() + position.x(), bar->y());
    } else {
        splitter2Top_ += static_cast<int>(app::pixelsToTwips(position.y()));
        bar->move(bar->x(), bar->y() + position.y());
    }
}

void MainWindow::splitterReleased(SplitterBar* bar) {
    const double W = app::pixelsToTwips(width());
    // The height leaves out the menu bar, as in layoutPanes, so the limits and the layout measure
    // from the same origin.
    const double H = app::pixelsToTwips(height() - (menuBar()->isVisible() ? menuBar()->height() : 0));
    const double h = app::pixelsToTwips(toolbar(app::Toolbar::Toolbar1)->height());
    SplitterDragging = false;
    bar->setDragLook(false);
    if (bar->isVertical()) {
        // The drag may have gone past the limits, so the edge is brought back between the least
        // left position and a limit that depends on the window's width.
        splitterLeft_ = static_cast<int>(
            app::clampSplitterEdge(splitterLeft_, app::kSplitterMinLeft, app::splitterUpperLimit(W)));
    } else {
        splitter2Top_ = static_cast<int>(
            app::clampSplitterEdge(splitter2Top_, app::kSplitter2MinTop, app::splitter2UpperLimit(H, h)));
    }
    // Only now do the panes follow. This also moves the bar itself from where the pointer left it
    // to the limited edge, and Splitter2 may be corrected once more for the result box's minimum
    // height.
    layoutPanes();
}
