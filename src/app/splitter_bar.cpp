/*
 * Turns mouse events on the bar into signals and leaves all movement to the receiver.
 */
#include "app/splitter_bar.h"

#include <QMouseEvent>

SplitterBar::SplitterBar(bool vertical, QWidget* parent) : QFrame(parent), vertical_(vertical) {
    setFrameShape(QFrame::NoFrame);
    setCursor(vertical ? Qt::SizeHorCursor : Qt::SizeVerCursor);
    // Without this fill the Window colour that setDragLook chooses would not be painted.
    setAutoFillBackground(true);
    setDragLook(false);
}

void SplitterBar::setDragLook(bool dragging) {
    QPalette look = palette();
    // Only the Window role changes, so Button and Dark stay available for switching back.
    look.setColor(QPalette::Window, palette().color(dragging ? QPalette::Dark : QPalette::Button));
    setPalette(look);
}

void SplitterBar::mousePressEvent(QMouseEvent* event) {
    emit pressed(event->position().toPoint());
}
void SplitterBar::mouseMoveEvent(QMouseEvent* event) {
    emit moved(event->position().toPoint());
}
void SplitterBar::mouseReleaseEvent(QMouseEvent* event) {
    emit released(event->position().toPoint());
}
