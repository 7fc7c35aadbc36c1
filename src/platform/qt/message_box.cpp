#include "platform/qt/message_box.h"

#include <QMessageBox>
#include <QPointer>
#include <QString>

namespace platform {

namespace {
// Owners live on the GUI thread only, as the boxes do.
QPointer<QWidget>& currentOwner() {
    static QPointer<QWidget> owner;
    return owner;
}

QMessageBox::Icon toQtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toQtButtons(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::Ok: break;
    }
    return QMessageBox::Ok;
}
}  // namespace

ScopedMessageOwner::ScopedMessageOwner(QWidget* owner) : previous_(currentOwner()) {
    currentOwner() = owner;
}

ScopedMessageOwner::~ScopedMessageOwner() {
    currentOwner() = previous_;
}

QWidget* ScopedMessageOwner::current() {
    return currentOwner();
}

MessageAnswer QtMessageSink::show(const Message& message) {
    QWidget* owner = ScopedMessageOwner::current();
    if (owner == nullptr || !owner->isVisible()) owner = parent_;
    QMessageBox box(toQtIcon(message.icon), QString::fromStdString(message.title),
                    QString::fromStdString(message.text), toQtButtons(message.buttons), owner);
    switch (box.exec()) {
    case QMessageBox::Cancel: return MessageAnswer::Cancel;
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    default: break;
    }
    return message.buttons == MessageButtons::YesNoCancel ? MessageAnswer::Cancel : MessageAnswer::Ok;
}

}  // namespace platform
