// The view commands bound to the main window: its graph list, the scene compiler, the drawing
// area's mouse events and the axes dialogs.
#include <QListWidget>
#include <QMouseEvent>
#include <memory>

#include "app/draw_area.h"
#include "app/main_window.h"
#include "app/scene_bridge.h"
#include "app/view_commands.h"
#include "dialogs/axes_2d_dialog.h"
#include "dialogs/axes_3d_dialog.h"
#include "model/runtime.h"
#include "model/shared_objects.h"

namespace app {

namespace {

// Forwards the view logic's requests to one window. It holds nothing but a reference to that
// window, so a new instance can be built on the stack for each command, and it must not outlive
// the window. The trackball and single-pass switches go to free functions of the scene compiler,
// so changes made through one instance are still there for the next.
class MainWindowViewHost : public ViewHost {
public:
    explicit MainWindowViewHost(MainWindow& window) : window_(window) {}
    void recompileAndDisplay() override { recompileScene(window_); }
    // The `app::` prefix is needed: unqualified, the name would find this member function first
    // and call itself without end. The same holds for useTrackballMatrix below.
    std::array<float, 4>& trackballQuat() override { return app::trackballQuat(); }
    bool& useTrackballMatrix() override { return app::useTrackballMatrix(); }
    void setFastCompile(bool on) override { setSinglePassCompile(on); }
    int rowCount() const override { return window_.List1->count(); }
    int currentRow() const override { return window_.highlightedRow(); }
    bool isRowChecked(int row) const override { return window_.isRowChecked(row); }

private:
    MainWindow& window_;
};

// One mouse event as the handlers take it.
struct MouseInput {
    int button = 0;   ///< the button that changed (press, release)
    int buttons = 0;  ///< the buttons held (move)
    float x = 0, y = 0;
};

// Turns Qt's button flags into MouseButtonBits. A single Qt::MouseButton converts to the flag
// type, so press and move data use the same function. Left and right held together give 1 | 2 = 3;
// a button outside the three adds no bit, so it gives 0 on its own.
int buttonBits(Qt::MouseButtons buttons) {
    int bits = 0;
    if (buttons & Qt::LeftButton) bits |= LeftButton;
    if (buttons & Qt::RightButton) bits |= RightButton;
    if (buttons & Qt::MiddleButton) bits |= MiddleButton;
    return bits;
}

// Copies what the handlers need out of the event. Qt reports no changed button for a move, and a
// release no longer lists the released button among those held, so both fields are kept and each
// handler reads the one that fits its event.
MouseInput inputOf(const QMouseEvent* event) {
    const QPointF at = event->position();
    return MouseInput{buttonBits(event->button()), buttonBits(event->buttons()), static_cast<float>(at.x()),
                      static_cast<float>(at.y())};
}

}  // namespace

// The handlers capture the window by reference and are stored in that same window, so none may be
// copied to a place that outlives it.
void installViewCommands(MainWindow& window) {
    // Turns an action that takes a ViewHost into a handler without arguments. The action is copied
    // into the handler, and the host is built when the command runs and is gone when it returns.
    auto run = [&window](auto action) {
        return [&window, action] {
            MainWindowViewHost host(window);
            action(host);
        };
    };
    const std::pair<const char*, ViewMode> modes[] = {
        {"mnuViewMove", ViewMode::Pan},     {"mnuViewZoom", ViewMode::Zoom},
        {"mnuViewRotX", ViewMode::RotateX}, {"mnuViewRotY", ViewMode::RotateY},
        {"mnuViewRotZ", ViewMode::RotateZ}, {"mnuViewRotate", ViewMode::Trackball},
    };
    for (const auto& [name, mode] : modes) {
        // A plain copy, because a structured binding cannot portably be captured by a lambda
        // before C++20. These handlers skip `run`, since setViewMode changes the drag state and
        // needs no host.
        const ViewMode chosen = mode;
        window.setCommandHandler(name, [&window, chosen] { setViewMode(window.View, chosen); });
    }
    window.setCommandHandler("mnuViewFit", run([](ViewHost& host) { fitView(host); }));
    // Each handler keeps a reference to the table's own element, not a copy, so the table has to
    // live as long as the handlers. The graph look buttons below rely on the same.
    for (const StandardView& view : standardViews())
        window.setCommandHandler(view.command,
                                 run([&view](ViewHost& host) { chooseStandardView(view, host); }));
    window.setCommandHandler("barViewOrtho", run([](ViewHost& host) { setProjection(1, host); }));
    window.setCommandHandler("barViewPer", run([](ViewHost& host) { setProjection(2, host); }));
    for (const GraphLookButton& button : graphLookButtons())
        window.setCommandHandler(button.command, [&window, &button] {
            // These buttons write to a graph and not just to the view, so the whole action runs
            // inside runNotingChanges.
            window.runNotingChanges([&window, &button] {
                MainWindowViewHost host(window);
                applyGraphLook(button, host);
            });
        });

    // Draw > Axes (also the drawing area's popup and Toolbar2's button): the dialog of the kind;
    // the window shows what is compiled once it has closed.
    window.setCommandHandler("mnuDrawAxis", run([&window](ViewHost& host) {
                                 runAxesCommand(host, [&window](bool twoD) {
                                     // OK changes the coordinate system the document holds.
                                     if (twoD) {
                                         Axes2DDialog dialog(SceneAxes(), runtime(), &window);
                                         // Cancelling leaves DocumentChanged as it was, so an
                                         // earlier unsaved change stays noted.
                                         if (dialog.exec() == QDialog::Accepted)
                                             window.DocumentChanged = true;
                                     } else {
                                         Axes3DDialog dialog(SceneAxes(), runtime(), runtime().DocumentKind,
                                                             &window);
                                         if (dialog.exec() == QDialog::Accepted)
                                             window.DocumentChanged = true;
                                     }
                                 });
                                 // Runs after a cancelled dialog too, when runAxesCommand has
                                 // compiled nothing.
                                 redrawScene(window);
                             }));

    // The mouse: each event is kept here and handled by its command.
    auto input = std::make_shared<MouseInput>();
    // Command handlers take no arguments, so the event data reaches them through the shared input.
    // Every handler and forwarder holds its own shared pointer to the one object, which therefore
    // outlives this function.
    window.setCommandHandler("picDraw.MouseDown", run([&window, input](ViewHost& host) {
                                 mouseDown(window.View, host, input->button, input->x, input->y);
                             }));
    // The size is read when the command runs, so a resized area is seen at the next move. Like the
    // pointer position, it is in logical pixels.
    window.setCommandHandler("picDraw.MouseMove", run([&window, input](ViewHost& host) {
                                 mouseMove(window.View, host, input->buttons, input->x, input->y,
                                           window.picDraw->width(), window.picDraw->height());
                             }));
    window.setCommandHandler("picDraw.MouseUp", run([&window, input](ViewHost& host) {
                                 mouseUp(window.View, host, input->button);
                             }));
    // If picDraw is not a DrawArea, no mouse event is connected, though the three commands stay
    // registered.
    if (auto* area = qobject_cast<::DrawArea*>(window.picDraw)) {
        auto forward = [&window, input](const char* command) {
            // The event's values are copied before the command is dispatched, so no handler
            // depends on the event object. The command name is kept as a bare pointer, which is
            // enough for the string literals passed below.
            return [&window, input, command](QMouseEvent* event) {
                *input = inputOf(event);
                window.runCommand(command);
            };
        };
        QObject::connect(area, &::DrawArea::mousePressed, &window, forward("picDraw.MouseDown"));
        QObject::connect(area, &::DrawArea::mouseMoved, &window, forward("picDraw.MouseMove"));
        QObject::connect(area, &::DrawArea::mouseReleased, &window, forward("picDraw.MouseUp"));
    }
}

}  // namespace app
