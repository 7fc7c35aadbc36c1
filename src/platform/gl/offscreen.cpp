/*
 * Sets up a windowless OpenGL context and framebuffer, sends gl:: calls there through its own
 * backend, and reads the pixels back. The constructor returns at the first step that fails,
 * leaving valid_ false, and the destructor releases whatever was reached.
 */
#include "platform/gl/offscreen.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QSurfaceFormat>

namespace gl {

// A request for 0 x -5 becomes 1 x 1.
OffscreenTarget::OffscreenTarget(int width, int height)
    : width_(width > 0 ? width : 1), height_(height > 0 ? height : 1) {
    QSurfaceFormat format;
    format.setVersion(2, 1);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setDepthBufferSize(24);
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    format.setAlphaBufferSize(8);
    surface_ = std::make_unique<QOffscreenSurface>();
    surface_->setFormat(format);
    surface_->create();
    context_ = std::make_unique<QOpenGLContext>();
    context_->setFormat(format);
    if (!surface_->isValid() || !context_->create() || !context_->makeCurrent(surface_.get())) return;
    QOpenGLFramebufferObjectFormat targetFormat;
    targetFormat.setAttachment(QOpenGLFramebufferObject::Depth);
    targetFormat.setInternalTextureFormat(GL_RGBA8);
    framebuffer_ = std::make_unique<QOpenGLFramebufferObject>(width_, height_, targetFormat);
    if (!framebuffer_->isValid() || !framebuffer_->bind()) return;
    ::glViewport(0, 0, width_, height_);
    // Installed last, so a failed set-up leaves the earlier backend in place.
    previous_ = installBackend(&backend_);
    valid_ = true;
}

OffscreenTarget::~OffscreenTarget() {
    // The lists, textures and framebuffer can be deleted only while their context is current.
    if (context_ && context_->makeCurrent(surface_.get())) {
        backend_.releaseResources();
        framebuffer_.reset();
        context_->doneCurrent();
    }
    // Skipped when another backend has been installed since, so that one stays in use.
    if (valid_ && gl::backend() == &backend_) installBackend(previous_);
}

void OffscreenTarget::makeCurrent() {
    if (!context_) return;
    context_->makeCurrent(surface_.get());
    if (framebuffer_) framebuffer_->bind();
}

QImage OffscreenTarget::image() {
    if (!valid_) return {};
    makeCurrent();
    ::glFinish();
    // The argument true flips OpenGL's bottom-up rows into QImage's top-down order.
    return framebuffer_->toImage(true).convertToFormat(QImage::Format_RGB32);
}

}  // namespace gl
