#pragma once
// A drawing target without a window: a compatibility-profile context on an offscreen surface,
// drawing into a framebuffer object with colour (RGBA 8-bit) and depth, with its own RealBackend.
// Tests and benchmarks draw through gl:: into it and read the pixels back. Needs a Qt GUI
// application object and a platform with OpenGL (under Xvfb: the xcb platform).

#include <QImage>
#include <memory>

#include "platform/gl/real_backend.h"

class QOffscreenSurface;
class QOpenGLContext;
class QOpenGLFramebufferObject;

namespace gl {

class OffscreenTarget {
public:
    /// Creates the context and a width x height target, makes it current, sets the viewport to
    /// the whole target and installs the backend. Check valid() before drawing.
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool valid() const { return valid_; }
    /// Makes the context current and the target bound again (after another context was used).
    void makeCurrent();
    /// The picture drawn so far, top row first (as QImage stores it).
    QImage image();
    RealBackend& backend() { return backend_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_;
    int height_;
    bool valid_ = false;
    std::unique_ptr<QOffscreenSurface> surface_;
    std::unique_ptr<QOpenGLContext> context_;
    std::unique_ptr<QOpenGLFramebufferObject> framebuffer_;
    RealBackend backend_;
    Backend* previous_ = nullptr;
};

}  // namespace gl
