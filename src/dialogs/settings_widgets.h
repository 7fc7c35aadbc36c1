#pragma once
// Small widget helpers shared by the settings dialogs (light, view settings, animation options).

#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <string>

namespace dialogs {

/// Gives a control its name (the name tests and the window find it by) and returns it.
template <typename T>
T* named(T* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

inline std::string textOf(const QLineEdit* box) {
    return box->text().toStdString();
}

inline void showText(QLineEdit* box, const std::string& text) {
    box->setText(QString::fromStdString(text));
}

/// The "确  定" and "取  消" buttons (Command1, Command2) centred in a row; OK is the default button.
inline QHBoxLayout* okCancelRow(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel) {
    ok = named(new QPushButton(QStringLiteral("确  定"), dialog), "Command1");
    cancel = named(new QPushButton(QStringLiteral("取  消"), dialog), "Command2");
    ok->setDefault(true);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addSpacing(24);
    row->addWidget(cancel);
    row->addStretch();
    return row;
}

/// Window decoration of a small modal settings dialog: a title and a close button only.
inline void makeSettingsDialog(QDialog* dialog, const char* name, const QString& caption) {
    dialog->setObjectName(QString::fromLatin1(name));
    dialog->setWindowTitle(caption);
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    dialog->setModal(true);
}

}  // namespace dialogs
