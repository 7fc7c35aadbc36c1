#pragma once
// The program's multi-line text box (the result box `Result` is one). A paste that brings no data
// (the clipboard or the mouse selection is empty: nothing was copied since log-in, or the program
// that copied last has exited) changes nothing, where Qt's own text box would crash on it.

#include <QPlainTextEdit>

class QMimeData;

class PlainTextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit PlainTextBox(QWidget* parent = nullptr) : QPlainTextEdit(parent) {}

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    /// Every paste (Ctrl+V, the context menu, the middle button, a drop) comes here.
    void insertFromMimeData(const QMimeData* source) override;
};
