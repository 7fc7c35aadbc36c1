#include "dialogs/model_dialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <exception>

#include "dialogs/settings_widgets.h"
#include "platform/messages.h"

namespace dialogs {

bool runGuarded(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        platform::showMessage(error.what(), "错误", platform::MessageIcon::Error);
    } catch (...) {
        platform::showMessage("未知错误", "错误", platform::MessageIcon::Error);
    }
    return false;
}

void tabsOverOkCancel(QDialog* dialog, QTabWidget* tabs, QPushButton*& ok, QPushButton*& cancel,
                      std::function<void()> confirm, const char* okName, const char* cancelName) {
    QHBoxLayout* row = okCancelRow(dialog, ok, cancel, okName, cancelName);
    QObject::connect(ok, &QPushButton::clicked, dialog,
                     [confirm = std::move(confirm)] { runGuarded(confirm); });
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* column = new QVBoxLayout(dialog);
    column->addWidget(tabs);
    column->addLayout(row);
}

ModelDialog::ModelDialog(const char* name, QWidget* owner) : QDialog(owner) {
    makeFixedDialog(this, name);
}

QBoxLayout* ModelDialog::buttons(bool column) {
    Command1 = named(new QPushButton(QStringLiteral("确  定")), "Command1");
    Command2 = named(new QPushButton(QStringLiteral("取  消")), "Command2");
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, [this] {
        if (react([] {})) accept();
    });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    QBoxLayout* row = column ? static_cast<QBoxLayout*>(new QVBoxLayout) : new QHBoxLayout;
    if (column) {
        row->addWidget(Command1);
        row->addWidget(Command2);
        row->addStretch();
    } else {
        row->addStretch();
        row->addWidget(Command1);
        row->addSpacing(24);
        row->addWidget(Command2);
        row->addStretch();
    }
    return row;
}

void ModelDialog::finish() {
    showModel();
    setFixedSize(sizeHint());
}

void ModelDialog::bindSwatch(ColorSwatch* swatch, std::function<int32_t&()> value) {
    connect(swatch, &ColorSwatch::clicked, this, [this, swatch, value] {
        // A cancelled colour dialog leaves the swatch as it was.
        if (const auto chosen = chooseColor_(swatch->color(), this)) {
            value() = *chosen;
            swatch->setColor(*chosen);
        }
    });
}

bool ModelDialog::react(const std::function<void()>& change) {
    return runGuarded([this, &change] {
        readControls();
        change();
        showModel();
    });
}

}  // namespace dialogs
