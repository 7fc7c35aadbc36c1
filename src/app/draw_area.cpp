/*
 * Hosts the OpenGL view: it sets up the context, replays the compiled lists on each paint and
 * hands mouse events on as signals. glReady_ gates the work: initializeGL sets it, releaseGl
 * clears it, and the drawing entry points do nothing useful while it is false. Drawing goes
 * through one program-wide gl backend, so each entry point installs this area's own before using
 * it. A failed paint drops the lists, leaves a white picture and queues its error for later.
 */
#include "app/draw_area.h"

#include <QMouseEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QSurfaceFormat>

#include "app/error_guard.h"
#include "model/runtime.h"
#include "platform/gl_api.h"
#include "platform/messages.h"
#include "scene/camera.h"
#include "scene/text.h"
#include "scene/view_bitmap.h"

namespace {

// Tries the default surface format on an offscreen surface, so the answer is known before the
// widget is shown. The surface is declared before the context and therefore outlives it.
bool canMakeContext() {
    QOffscreenSurface surface;
    surface.setFormat(QSurfaceFormat::defaultFormat());
    surface.create();
    QOpenGLContext context;
    context.setFormat(QSurfaceFormat::defaultFormat());
    if (!surface.isValid() || !context.create()) return false;
    const bool current = context.makeCurrent(&surface);
    if (current) context.doneCurrent();
    return current;
}

}  // namespace

std::function<bool()> DrawArea::openGlProbe = canMakeContext;

void setProgramSurfaceFormat() {
    QSurfaceFormat format;
    format.setVersion(2, 1);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setDepthBufferSize(24);
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    QSurfaceFormat::setDefaultFormat(format);
}

DrawArea::DrawArea(QWidget* parent) : QOpenGLWidget(parent) {
    setMouseTracking(true);  // moves without a button still refresh the main window's state
    // An empty probe skips the check. A failed one sets glFailed_, which makes initializeGL return
    // at once.
    if (openGlProbe && !openGlProbe()) reportNoOpenGl();
}

DrawArea::~DrawArea() {
    releaseGl();
    // The context goes with the base class, when this object is no longer a DrawArea: its last
    // signal must not reach releaseGl.
    if (QOpenGLContext* current = context()) disconnect(current, nullptr, this, nullptr);
}

void DrawArea::reportNoOpenGl() {
    // Both the constructor and initializeGL can get here; the flag keeps it to one message.
    if (glFailed_) return;
    glFailed_ = true;
    platform::showMessage("ChoosePixelFormat failed", "Orvanta", platform::MessageIcon::Error);
}

void DrawArea::releaseGl() {
    if (!glReady_) return;
    // The resources belong to this context, so it must be current while they are released.
    makeCurrent();
    backend_.releaseResources();
    // Uninstalls only its own backend; one that another owner installed since stays in place.
    if (gl::backend() == &backend_) gl::installBackend(nullptr);
    doneCurrent();
    glReady_ = false;
}

void DrawArea::initializeGL() {
    if (glFailed_) return;
    QOpenGLContext* context = this->context();
    const QSurfaceFormat format = context ? context->format() : QSurfaceFormat();
    // Fixed-function drawing needs a compatibility context (or an old one without profiles).
    if (!context || !context->isValid() || context->isOpenGLES() ||
        (format.profile() == QSurfaceFormat::CoreProfile && format.version() >= qMakePair(3, 2))) {
        reportNoOpenGl();
        return;
    }
    // Qt may destroy the context and call initializeGL again with a new one, for example after a
    // move to another top-level window. Releasing on this signal clears glReady_ in time for that.
    connect(context, &QOpenGLContext::aboutToBeDestroyed, this, &DrawArea::releaseGl, Qt::UniqueConnection);
    gl::installBackend(&backend_);
    gl::ClearColor(1, 1, 1, 1);
    gl::Enable(GL_DITHER);
    gl::DepthFunc(GL_LEQUAL);
    gl::ClearDepth(1.0);
    gl::Enable(GL_DEPTH_TEST);
    gl_text::CreateOutlineFont(OutlineFontBase, "Arial", -6, 400, 0, 0);
    gl_text::CreateOutlineFont(BoldOutlineFontBase, "Arial", -8, 700, 0, 0);
    gl_text::CreateBitmapFont();
    // Set only after the fonts exist, and before the signal, so a listener can already call
    // beginCompile.
    glReady_ = true;
    emit glInitialized();
}

void DrawArea::resizeGL(int width, int height) {
    if (!glReady_) return;
    gl::installBackend(&backend_);
    // Qt passes logical sizes and the camera gets device pixels, rounded to nearest: a height of
    // 603 at ratio 1.25 is 753.75 and becomes 754.
    const qreal ratio = devicePixelRatioF();
    int32_t pixelsHigh = static_cast<int32_t>(height * ratio + 0.5);
    SceneCamera().SetScreen(static_cast<int32_t>(width * ratio + 0.5), pixelsHigh);
}

void DrawArea::paintGL() {
    // A requested frame is used for one paint only; later repaints fall back to the runtime's
    // current frame.
    const int32_t frame = requestedFrame_.value_or(runtime().CurrentFrame);
    requestedFrame_.reset();
    if (!glReady_) return;
    gl::installBackend(&backend_);
    try {
        scene::Display(frame, frameLists ? frameLists() : FrameLists{});
    } catch (...) {
        // A message box must not open inside a paint: the error is shown once the paint is over.
        const std::string text = app::currentErrorText();
        // A second failure here is swallowed, so that it neither leaves the paint nor replaces the
        // first error's text.
        try {
            if (dropLists) dropLists();
        } catch (...) {
        }
        gl::ClearColor(1, 1, 1, 1);
        gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // Further failed paints add no more boxes until the queued one has started. With this as
        // the receiver, Qt discards the call if the area is destroyed first.
        if (!paintErrorPending_) {
            paintErrorPending_ = true;
            QMetaObject::invokeMethod(
                this,
                [this, text] {
                    paintErrorPending_ = false;
                    app::reportError(text);
                },
                Qt::QueuedConnection);
        }
    }
    // Smoothed lines blend their coverage into the alpha channel too; the view is opaque, and a
    // picture with holes in its alpha would be composed into the window with wrong colours.
    GLfloat clearColor[4] = {1, 1, 1, 1};
    gl::GetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
    // With only alpha writable, the clear sets every pixel's alpha to 1 and leaves the colours
    // alone. The mask and clear colour are put back afterwards for the next frame.
    gl::ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    gl::ClearColor(clearColor[0], clearColor[1], clearColor[2], 1);
    gl::Clear(GL_COLOR_BUFFER_BIT);
    gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl::ClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
}

void DrawArea::Display(int32_t lngAnimStep) {
    if (!glReady_) return;
    // Requests made before the repaint overwrite each other: after Display(3) and Display(4), only
    // frame 4 is painted.
    requestedFrame_ = lngAnimStep;
    update();
}

bool DrawArea::beginCompile() {
    if (!glReady_) return false;
    makeCurrent();
    gl::installBackend(&backend_);
    return true;
}

bool DrawArea::saveViewAsBmp(const std::string& path) {
    if (!glReady_) return SaveViewAsBmp(path, -1, 0);  // no picture: reported as a failure
    makeCurrent();
    gl::installBackend(&backend_);
    const qreal ratio = devicePixelRatioF();
    // The first size is the last column's index, the second a row count: 800 by 600 at ratio 1
    // passes 799 and 600.
    const bool saved = SaveViewAsBmp(path, static_cast<int32_t>(width() * ratio + 0.5) - 1,
                                     static_cast<int32_t>(height() * ratio + 0.5));
    doneCurrent();
    return saved;
}

void DrawArea::mousePressEvent(QMouseEvent* event) {
    // Directly connected slots run inside the emit, so the guard catches what they throw before it
    // reaches Qt.
    app::guarded([&] { emit mousePressed(event); });
}
void DrawArea::mouseMoveEvent(QMouseEvent* event) {
    app::guarded([&] { emit mouseMoved(event); });
}
void DrawArea::mouseReleaseEvent(QMouseEvent* event) {
    app::guarded([&] { emit mouseReleased(event); });
}
