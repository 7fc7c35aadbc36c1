#pragma once
// The message sink of the running program: a modal QMessageBox.

#include "platform/messages.h"

class QWidget;

namespace platform {

class QtMessageSink : public MessageSink {
public:
    explicit QtMessageSink(QWidget* parent = nullptr) : parent_(parent) {}
    MessageAnswer show(const Message& message) override;
    void setParent(QWidget* parent) { parent_ = parent; }

private:
    QWidget* parent_;
};

}  // namespace platform
