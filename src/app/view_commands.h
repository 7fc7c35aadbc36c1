#pragma once
// How the user moves the view: the View menu's mode commands, fit and standard views, the view
// toolbar's projection, display-mode and shading buttons, and the steps of a left drag in the
// drawing area (zoom, pan, trackball rotation). The logic works on a ViewState and reaches the
// window, the scene compiler and the graph list only through ViewHost, so it runs the same against
// the main window and a test double. The camera, the shown set and the run-time settings are the
// program's own (SceneCamera, ShownGraphs, runtime).

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class MainWindow;

namespace app {

/// The window's drag state. Positions are logical pixels of the drawing area, y downwards.
struct ViewState {
    bool ZoomMode = false;    ///< a left drag zooms
    bool PanMode = false;     ///< a left drag pans
    bool RotateMode = false;  ///< a left drag turns the scene with the trackball
    float ZoomFactor = 1.0f;  ///< factor of the last zoom step
    float LastX = 0.0f;       ///< pointer position at the last press or drag step
    float LastY = 0.0f;
    int32_t DrawAreaWidth = 1;  ///< drawing area size, refreshed at every move
    int32_t DrawAreaHeight = 1;
    std::array<float, 4> TrackballStep{0, 0, 0, 1};  ///< rotation of the last drag step
    /// Spin flag. Nothing arms a spin: every press, drag step and release clears it.
    bool Spinning = false;
    /// True from the first drag step that compiled a one-pass list until the release.
    bool DraggedFast = false;
};

/// What the view logic uses of the window and the scene.
class ViewHost {
public:
    virtual ~ViewHost() = default;
    /// Compiles the shown set (BuildDisplayLists) and draws the current frame (Display).
    virtual void recompileAndDisplay() = 0;
    /// The rotation the compile turns the scene by while useTrackballMatrix() is set.
    virtual std::array<float, 4>& trackballQuat() = 0;
    virtual bool& useTrackballMatrix() = 0;
    /// While on, compiles record the still scene in one pass without anti-aliasing (drag steps).
    virtual void setFastCompile(bool on) = 0;
    /// Rows of the graph list, its current row (-1 none) and a row's check mark.
    virtual int rowCount() const = 0;
    virtual int currentRow() const = 0;
    virtual bool isRowChecked(int row) const = 0;
};

/// The drag modes and trackball kinds of the View menu.
enum class ViewMode { Pan, Zoom, RotateX, RotateY, RotateZ, Trackball };

/// Mode commands: one mode on, the two others off; the rotations also set TrackballMode (2 X,
/// 3 Y, 4 Z, 1 free). Nothing is compiled or drawn.
void setViewMode(ViewState& state, ViewMode mode);

/// Fit: frames the shown set's box (2.3 times its largest extent; 3D 2.5 times, 5 % of the view
/// width left of centre while the legend is shown), then compiles and draws. Nothing with no
/// graph shown.
void fitView(ViewHost& host);

/// Standard views: roll, pitch and yaw in degrees.
struct StandardView {
    const char* command;  ///< menu item that chooses it
    float roll, pitch, yaw;
};
/// Front (0, 0, 0), right (0, 0, 90), top (0, -90, 0) and ISO (0, -30, 45).
const std::array<StandardView, 4>& standardViews();
/// Sets the shown set's view angles, clears the trackball flag, compiles and draws.
void chooseStandardView(const StandardView& view, ViewHost& host);

/// Projection buttons: ProjectType 1 orthographic or 2 perspective, then compile and draw (a still
/// scene records its projection in its list).
void setProjection(int32_t projectType, ViewHost& host);

/// Display-mode and shading buttons: what a button sets on the selected graph.
struct GraphLookButton {
    const char* command;  ///< button key
    bool shading;         ///< false: Show (display mode), true: Smoothness
    int32_t value;
};
/// Toolbar3 17..19 (Show 1 points, 2 mesh, 3 surface) and 21..23 (Smoothness 1, 2, 3).
const std::array<GraphLookButton, 6>& graphLookButtons();
/// Sets the value on the graph of the checked current row, then compiles and draws. Nothing while
/// no graph is shown; without such a row warns "请先选择一个函数" and changes nothing.
void applyGraphLook(const GraphLookButton& button, ViewHost& host);

/// Mouse buttons as the handlers take them.
enum MouseButtonBits { LeftButton = 1, RightButton = 2, MiddleButton = 4 };

/// Left press: remembers the position and compiles and draws (which also brings camera changes
/// into a still scene). Other buttons: nothing here (the right press opens the popup menu).
void mouseDown(ViewState& state, ViewHost& host, int button, float x, float y);
/// Move: refreshes the area size; with the left button alone held, one zoom, rotate and pan step
/// as the modes ask, each compiling a one-pass list and drawing.
void mouseMove(ViewState& state, ViewHost& host, int buttons, float x, float y, int32_t areaWidth,
               int32_t areaHeight);
/// Release: in zoom or pan mode, or after one-pass drag steps, compiles the full list once and draws.
void mouseUp(ViewState& state, ViewHost& host, int button);

/// The axes command: `showDialog(true)` shows the 2D axes dialog for a 2D document, `false` the
/// 2.5D and 3D one for every other kind; when the dialog was confirmed (AxisDialogResult), compiles
/// and draws and clears AxisDialogResult.
void runAxesCommand(ViewHost& host, const std::function<void(bool twoD)>& showDialog);

/// Hooks the View menu, the view toolbar's own buttons, the axes command and the drawing area's
/// mouse events into the main window. Mouse events run as commands ("picDraw.MouseDown",
/// "picDraw.MouseMove", "picDraw.MouseUp"), so they pass the window's command dispatch.
void installViewCommands(MainWindow& window);

}  // namespace app
