#pragma once
// The message sink of the running program: a modal QMessageBox.

#include "platform/messages.h"

class QWidget;

namespace platform {

/// While one lives, message boxes are shown over `owner` (a window whose own command is running)
/// instead of the main window, so that window is not sent behind the main window by its own
/// messages. Owners nest; the innermost one counts.
class ScopedMessageOwner {
public:
    explicit ScopedMessageOwner(QWidget* owner);
    ~ScopedMessageOwner();
    ScopedMessageOwner(const ScopedMessageOwner&) = delete;
    ScopedMessageOwner& operator=(const ScopedMessageOwner&) = delete;
    /// The innermost owner alive, or nullptr.
    static QWidget* current();

private:
    QWidget* previous_;
};

class QtMessageSink : public MessageSink {
public:
    explicit QtMessageSink(QWidget* parent = nullptr) : parent_(parent) {}
    MessageAnswer show(const Message& message) override;
    void setParent(QWidget* parent) { parent_ = parent; }

private:
    QWidget* parent_;
};

}  // namespace platform
