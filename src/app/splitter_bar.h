#pragma once
// A splitter of the main window: a borderless bar that reports presses, moves and releases with the
// pointer position relative to itself; the window moves it and lays out the panes.

#include <QFrame>

class SplitterBar : public QFrame {
    Q_OBJECT
public:
    /// `vertical` bars move left and right (west-east pointer), the others up and down.
    SplitterBar(bool vertical, QWidget* parent);

    bool isVertical() const { return vertical_; }
    /// Paints the bar in the button-shadow colour while dragged, the button-face colour otherwise.
    void setDragLook(bool dragging);

signals:
    void pressed(QPoint position);
    void moved(QPoint position);
    void released(QPoint position);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool vertical_;
};
