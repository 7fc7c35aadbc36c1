/*
 * Holds the behaviour the settings dialogs share: an error guard, focus on a refused control,
 * Enter handling and the OK/Cancel logic. ModelDialog's react is the central path: it copies the
 * controls into the model, runs a change and shows the model again, all inside runGuarded. OK
 * takes that path with an empty change, then asks refusedBoxAtOk, and accepts when both pass. A
 * derived constructor must create its controls before it calls finish, because finish calls
 * showModel, which uses them.
 */
#include "dialogs/model_dialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <exception>

#include "dialogs/settings_widgets.h"
#include "platform/messages.h"

namespace dialogs {

// Stops exceptions here because Qt does not support letting them escape from a slot into its event
// loop. Whatever the handler changed before the throw is kept.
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

bool refusedAtOk(QWidget* dialog, const std::string& refusedBox) {
    if (refusedBox.empty()) return false;
    auto* control = dialog->findChild<QWidget*>(QString::fromStdString(refusedBox));
    // An unknown name still counts as a refusal: the dialog stays open, but the focus does not
    // move.
    if (!control) return true;
    // Bring forward every tab page on the way up to the dialog.
    for (QWidget* child = control; child && child != dialog; child = child->parentWidget())
        if (auto* stack = qobject_cast<QStackedWidget*>(child->parentWidget()))
            if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) tabs->setCurrentWidget(child);
    // QTabWidget keeps its pages in an inner QStackedWidget, which is why the loop tests two
    // parent levels. Switching pages first makes the control visible before it gets the focus.
    control->setFocus(Qt::OtherFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(control)) line->selectAll();
    return true;
}

void focusOnOpen(QWidget* dialog, const char* box) {
    if (auto* control = dialog->findChild<QWidget*>(QString::fromUtf8(box))) control->setFocus();
}

namespace {

// Turns Enter in a box into a click of one button; the key goes no further.
class EnterClicksButton : public QObject {
public:
    // The box is the parent, so the filter is deleted together with it.
    EnterClicksButton(QWidget* box, QPushButton* button) : QObject(box), button_(button) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // The key is swallowed even when the button is disabled or gone, so it cannot
                // reach the dialog's default button.
                if (button_ && button_->isEnabled()) button_->click();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QPushButton> button_;
};

}  // namespace

void enterClicks(QWidget* box, QPushButton* button) {
    box->installEventFilter(new EnterClicksButton(box, button));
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
        // If reading the controls fails, the checks are skipped and the dialog stays open.
        if (react([] {}) && !refusedAtOk(this, refusedBoxAtOk())) accept();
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
            // The swatch writes straight to the model, without react. The value function is called
            // at click time and must return a reference to the model's own field, not to a copy.
            value() = *chosen;
            swatch->setColor(*chosen);
        }
    });
}

// When readControls or the change throws, showModel is skipped, so the boxes still hold what the
// user typed.
bool ModelDialog::react(const std::function<void()>& change) {
    return runGuarded([this, &change] {
        readControls();
        change();
        showModel();
    });
}

}  // namespace dialogs
