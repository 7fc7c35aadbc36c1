#pragma once
// The drawing area DrawArea: an OpenGL widget (compatibility profile, double-buffered RGBA with
// depth) that shows the compiled scene. Painting only replays a display list (Display); mouse
// events are forwarded to the main window as signals.
//
// When no OpenGL context can be made, "ChoosePixelFormat failed" is shown once and the area stays
// empty; the program goes on without pictures.

#include <QOpenGLWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/gl/real_backend.h"
#include "scene/display.h"

class QMouseEvent;

class DrawArea : public QOpenGLWidget {
    Q_OBJECT
public:
    explicit DrawArea(QWidget* parent = nullptr);
    ~DrawArea() override;

    /// True once the context exists and the default state and font lists are set up.
    bool glReady() const { return glReady_; }
    /// False after "ChoosePixelFormat failed": nothing will ever be drawn here.
    bool glAvailable() const { return !glFailed_; }

    /// Shows frame lngAnimStep of the compiled scene at the next repaint (asked for at once).
    void Display(int32_t lngAnimStep);

    /// Makes the area's context current so that display lists can be compiled into it; false
    /// without OpenGL. Pair with doneCurrent().
    bool beginCompile();

    /// The lists to show; the scene compiler's owner sets it. Without one the area stays white.
    std::function<FrameLists()> frameLists;
    /// Called, with the context current, when showing the lists failed: the owner drops them, so
    /// the area stays white instead of failing at every repaint. The error is shown once, after
    /// the paint.
    std::function<void()> dropLists;

    /// Writes the picture on screen to a 24-bit BMP file (see SaveViewAsBmp); false on failure.
    bool saveViewAsBmp(const std::string& path);

    /// Releases what was made in the context (font lists, the accumulation buffer) and stops
    /// drawing: the program is ending. The lists of others must be deleted before.
    void releaseContext() { releaseGl(); }

    /// Probe used at construction to decide whether OpenGL can be had at all (tests replace it).
    static std::function<bool()> openGlProbe;

signals:
    void mousePressed(QMouseEvent* event);
    void mouseMoved(QMouseEvent* event);
    void mouseReleased(QMouseEvent* event);
    /// The context was set up (default state and fonts ready).
    void glInitialized();

protected:
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void reportNoOpenGl();
    void paintFrame(int32_t frame);
    void releaseGl();

    gl::RealBackend backend_;
    bool glReady_ = false;
    bool glFailed_ = false;
    std::optional<int32_t> requestedFrame_;
    bool paintErrorPending_ = false;
};

/// The OpenGL surface format the program asks for before any window exists: version 2.1,
/// compatibility profile, 24-bit depth (at least 16), double buffer, RGBA 8-bit.
void setProgramSurfaceFormat();
