#pragma once
// Small widget helpers shared by every dialog: control names, pick lists, the OK/Cancel row and
// the window decoration. The dialogs' models hold plain values; these move them in and out of Qt.

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <string>
#include <vector>

#include "dialogs/dialog_fields.h"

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

/// A new drop-down list named `name` holding `items` in order (Qt chooses the first item; the
/// dialog's showModel sets the choice with showItem or showList).
inline QComboBox* pickList(const char* name, const std::vector<std::string>& items) {
    auto* list = named(new QComboBox, name);
    for (const std::string& item : items) list->addItem(QString::fromStdString(item));
    return list;
}

/// A pick list whose text can also be typed; a typed text adds no item (the dialog's list rule reads
/// it).
inline QComboBox* typedPickList(const char* name, const std::vector<std::string>& items) {
    QComboBox* list = pickList(name, items);
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    return list;
}

/// Replaces the items of `list` by `items`.
inline void setItems(QComboBox* list, const std::vector<std::string>& items) {
    list->clear();
    for (const std::string& item : items) list->addItem(QString::fromStdString(item));
}

/// Chooses the item at `position`; a position outside the list chooses none (empty box).
inline void showItem(QComboBox* list, int position) {
    list->setCurrentIndex(position >= 0 && position < list->count() ? position : -1);
}

/// Shows a list state: its item when one is chosen, else the text in the box (an editable list
/// shows any text; a plain one shows no item).
inline void showList(QComboBox* list, const ListState& state) {
    showItem(list, state.item);
    if (state.item < 0 && list->isEditable()) list->setEditText(QString::fromStdString(state.text));
}

/// What a list shows now: its current item and the text in its box.
inline ListState listStateOf(const QComboBox* list) {
    return ListState{list->currentIndex(), list->currentText().toStdString()};
}

/// The item position a list stands for by the one list reader (readList), or -1.
inline int shownItem(const QComboBox* list, ListReading reading) {
    std::vector<std::string> items;
    items.reserve(static_cast<std::size_t>(list->count()));
    for (int i = 0; i < list->count(); ++i) items.push_back(list->itemText(i).toStdString());
    return readList(items, listStateOf(list), reading);
}

/// The "确  定" and "取  消" buttons (Command1, Command2) centred in a row; OK is the default button.
inline QHBoxLayout* okCancelRow(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel,
                                const char* okName = "Command1", const char* cancelName = "Command2") {
    ok = named(new QPushButton(QStringLiteral("确  定"), dialog), okName);
    cancel = named(new QPushButton(QStringLiteral("取  消"), dialog), cancelName);
    ok->setDefault(true);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addSpacing(24);
    row->addWidget(cancel);
    row->addStretch();
    return row;
}

/// Window decoration of a modal dialog of fixed size: its name, a title bar and a close button only.
inline void makeFixedDialog(QDialog* dialog, const char* name) {
    dialog->setObjectName(QString::fromLatin1(name));
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    dialog->setModal(true);
}

/// Window decoration of a small modal settings dialog: a title and a close button only.
inline void makeSettingsDialog(QDialog* dialog, const char* name, const QString& caption) {
    makeFixedDialog(dialog, name);
    dialog->setWindowTitle(caption);
}

}  // namespace dialogs
