#include "app/window_capture.h"

#include <QOpenGLWidget>
#include <QRect>
#include <algorithm>
#include <cmath>

#include "app/draw_area.h"

namespace {

// The area's size in device pixels, as its framebuffer has it.
QSize devicePixelSize(const QWidget& area) {
    const qreal ratio = area.devicePixelRatioF();
    return QSize(static_cast<int>(std::nearbyint(area.width() * ratio)),
                 static_cast<int>(std::nearbyint(area.height() * ratio)));
}

// The framebuffer of `area` with the frame it was last asked for; null when there is none to read.
QImage grabArea(QWidget* area) {
    auto* view = qobject_cast<QOpenGLWidget*>(area);
    // Grabbing a widget whose context was never made (or was lost) crashes inside Qt.
    if (!view || !view->isValid()) return QImage();
    if (auto* drawing = qobject_cast<DrawArea*>(view)) {
        if (!drawing->glAvailable()) return QImage();
    }
    QImage picture = view->grabFramebuffer();
    if (picture.isNull()) return QImage();
    // A drawing area whose set-up failed draws nothing: its framebuffer holds no picture.
    if (auto* drawing = qobject_cast<DrawArea*>(view); drawing && !drawing->glReady()) return QImage();
    // The view is opaque; the picture goes to places (clipboard, printer) that have no alpha.
    picture = picture.convertToFormat(QImage::Format_RGB32);
    picture.setDevicePixelRatio(1.0);
    return picture;
}

}  // namespace

QImage CaptureWindow(QWidget* area, int32_t left, int32_t top, int32_t width, int32_t height) {
    if (!area || width <= 0 || height <= 0) return QImage();
    // Clipped in 64 bits: left + width may not fit in 32.
    const QSize size = devicePixelSize(*area);
    const int64_t x0 = std::max<int64_t>(left, 0);
    const int64_t y0 = std::max<int64_t>(top, 0);
    const int64_t x1 = std::min<int64_t>(int64_t{left} + width, size.width());
    const int64_t y1 = std::min<int64_t>(int64_t{top} + height, size.height());
    if (x1 <= x0 || y1 <= y0) return QImage();
    const QRect inside(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                       static_cast<int>(y1 - y0));
    const QImage picture = grabArea(area);
    if (picture.isNull()) return QImage();
    // The framebuffer has the area's size; clip to it again should the two ever differ.
    const QRect readable = inside.intersected(picture.rect());
    if (readable.isEmpty()) return QImage();
    return readable == picture.rect() ? picture : picture.copy(readable);
}

QImage CapturePictureBox(QWidget* picDraw) {
    if (!picDraw) return QImage();
    const QSize size = devicePixelSize(*picDraw);
    return CaptureWindow(picDraw, 0, 0, size.width(), size.height());
}
