/*
 * Builds the dialog's controls and moves values between them and the model, which does the
 * checking and storing. Load runs camera and limits to model to widgets; the OK button runs
 * widgets to model and then lets the model apply itself to the camera and limits. Both objects are
 * held by reference, so they must outlive the dialog.
 */
#include "dialogs/view_settings_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/settings_widgets.h"
#include "model/runtime.h"
#include "scene/camera.h"

using dialogs::named;

ViewSettingsDialog::ViewSettingsDialog(Camera& camera, ViewLimits& volume, QWidget* owner)
    : QDialog(owner), camera_(camera), volume_(volume) {
    dialogs::makeSettingsDialog(this, "ViewSettingsDialog", QStringLiteral("视图设置"));

    auto* projection = new QGroupBox(QStringLiteral("投影类型"));
    Option1 = named(new QRadioButton(QStringLiteral("正交投影")), "Option1");
    Option2 = named(new QRadioButton(QStringLiteral("透视投影")), "Option2");
    auto* options = new QVBoxLayout(projection);
    options->addWidget(Option1);
    options->addWidget(Option2);

    auto* limits = new QGroupBox(QStringLiteral("视域"));
    auto* grid = new QGridLayout(limits);
    const char* const names[] = {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6"};
    const char* const labels[] = {"最小 x", "最大 x", "最小 y", "最大 y", "最小 z", "最大 z"};
    // Addresses of the member pointers, so the loop can fill the members themselves; boundBoxes()
    // later reads them in this same order.
    QLineEdit** boxes[] = {&Text1, &Text2, &Text3, &Text4, &Text5, &Text6};
    for (int i = 0; i < 6; ++i) {
        *boxes[i] = named(new QLineEdit, names[i]);
        (*boxes[i])->setMinimumWidth(80);
        // One axis per row: minimum, then maximum.
        const int row = i / 2;
        // Label and box take two grid columns per limit: i = 3 gives row 1 and column 2, so the
        // label sits in column 2 and its box in column 3.
        const int column = (i % 2) * 2;
        grid->addWidget(new QLabel(QString::fromUtf8(labels[i])), row, column);
        grid->addWidget(*boxes[i], row, column + 1);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(projection);
    layout->addWidget(limits);
    layout->addLayout(dialogs::okCancelRow(this, Command1, Command2));

    connect(Command1, &QPushButton::clicked, this, [this] {
        // The model checks its own texts, not the widgets, so what the user typed has to be copied
        // in first.
        readControls();
        const bool accepted = model.accept(camera_, volume_);
        // The boxes checked before a refused one show their cleaned texts.
        showModel();
        if (accepted) accept();
    });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    // Needs every control above to exist, since showModel dereferences them. The size is fixed
    // afterwards because boxes hidden by showModel take no room in the layout.
    Load();
    setFixedSize(sizeHint());
}

void ViewSettingsDialog::Load() {
    model.load(camera_, volume_);
    showModel();
}

void ViewSettingsDialog::showModel() {
    // Exclusive radio buttons cannot be cleared one by one: a projection type other than 1 and 2
    // selects neither.
    Option1->setAutoExclusive(false);
    Option2->setAutoExclusive(false);
    Option1->setChecked(model.orthographic);
    Option2->setChecked(model.perspective);
    // Restored only after both states are set, so that a click on one option clears the other
    // again.
    Option1->setAutoExclusive(true);
    Option2->setAutoExclusive(true);
    const std::array<QLineEdit*, 6> boxes = boundBoxes();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        dialogs::showText(boxes[i], model.bounds[i].text);
        boxes[i]->setVisible(model.boundVisible[i]);
    }
}

void ViewSettingsDialog::readControls() {
    model.orthographic = Option1->isChecked();
    model.perspective = Option2->isChecked();
    const std::array<QLineEdit*, 6> boxes = boundBoxes();
    for (std::size_t i = 0; i < boxes.size(); ++i) model.bounds[i].text = dialogs::textOf(boxes[i]);
}
