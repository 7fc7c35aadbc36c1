/*
 * Shows a packed colour as the frame's background and reports left clicks. The swatch opens no
 * chooser itself: whoever handles clicked() obtains a colour and hands it back through setColor.
 */
#include "dialogs/color_swatch.h"

#include <QColorDialog>
#include <QMouseEvent>

namespace {

QColor fromPacked(int32_t packed) {
    return QColor(packed & 0xFF, (packed >> 8) & 0xFF, (packed >> 16) & 0xFF);
}

// Red 255, green 128, blue 0 gives 255 + 32768 = 33023.
int32_t toPacked(const QColor& color) {
    return color.red() + 256 * color.green() + 65536 * color.blue();
}

}  // namespace

std::optional<int32_t> chooseColorWithDialog(int32_t current, QWidget* parent) {
    const QColor chosen = QColorDialog::getColor(fromPacked(current), parent);
    if (!chosen.isValid()) return std::nullopt;
    return toPacked(chosen);
}

ColorSwatch::ColorSwatch(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::Box);
    setFixedSize(48, 20);
    // The Window colour that setColor puts in the palette is painted only with auto fill on.
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
    setColor(0);
}

void ColorSwatch::setColor(int32_t packed) {
    color_ = packed;
    QPalette p = palette();
    p.setColor(QPalette::Window, fromPacked(packed));
    setPalette(p);
}

void ColorSwatch::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && isEnabled()) emit clicked();
    QFrame::mousePressEvent(event);
}
