/*
 * Builds the window that edits one Light and moves values between its controls, the dialog's model
 * and that light. Data runs from the light through the model to the controls in Load, and back
 * through readControls and the model's apply when OK is clicked. The light is held by reference,
 * so it must outlive the dialog. The four-box getters pair a frame's boxes with the model's arrays
 * by position, and they return usable pointers once the constructor has created the boxes.
 */
#include "dialogs/light_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/settings_widgets.h"
#include "scene/light.h"

using dialogs::named;

namespace {

// A frame of four labelled boxes side by side.
QGroupBox* boxFrame(const QString& title, const std::array<const char*, 4>& labels,
                    const std::array<QLineEdit*, 4>& boxes) {
    auto* frame = new QGroupBox(title);
    auto* grid = new QGridLayout(frame);
    for (int i = 0; i < 4; ++i) {
        // Label i sits in column 2i with its box in the next one, so the third pair (i = 2) takes
        // columns 4 and 5.
        grid->addWidget(new QLabel(QString::fromUtf8(labels[static_cast<std::size_t>(i)])), 0, 2 * i);
        QLineEdit* box = boxes[static_cast<std::size_t>(i)];
        box->setMinimumWidth(64);
        grid->addWidget(box, 0, 2 * i + 1);
    }
    return frame;
}

}  // namespace

LightDialog::LightDialog(Light& light, QWidget* owner) : QDialog(owner), light_(light) {
    dialogs::makeSettingsDialog(this, "LightDialog", QStringLiteral("光照属性"));

    Check1 = named(new QCheckBox(QStringLiteral("使用光照")), "Check1");
    Check2 = named(new QCheckBox(QStringLiteral("双面光照")), "Check2");
    Check3 = named(new QCheckBox(QStringLiteral("全局环境光")), "Check3");
    auto* checks = new QHBoxLayout;
    checks->addWidget(Check1);
    checks->addWidget(Check2);
    checks->addWidget(Check3);
    checks->addStretch();

    const char* const boxNames[] = {"Text1",  "Text2",  "Text3",  "Text4",  "Text5",  "Text6",
                                    "Text7",  "Text8",  "Text9",  "Text10", "Text11", "Text12",
                                    "Text13", "Text14", "Text15", "Text16"};
    QLineEdit** boxes[] = {&Text1, &Text2,  &Text3,  &Text4,  &Text5,  &Text6,  &Text7,  &Text8,
                           &Text9, &Text10, &Text11, &Text12, &Text13, &Text14, &Text15, &Text16};
    // Fills the members through their addresses, so both tables must list the boxes in the same
    // order. It has to run before boxFrame and Load, which use the pointers.
    for (std::size_t i = 0; i < 16; ++i) *boxes[i] = named(new QLineEdit, boxNames[i]);

    const std::array<const char*, 4> xyzw = {"X", "Y", "Z", "W"};
    const std::array<const char*, 4> rgba = {"R", "G", "B", "A"};
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(checks);
    layout->addWidget(boxFrame(QStringLiteral("光的位置"), xyzw, positionBoxes()));
    layout->addWidget(boxFrame(QStringLiteral("散射光的颜色"), rgba, diffuseBoxes()));
    layout->addWidget(boxFrame(QStringLiteral("环境光的颜色"), rgba, ambientBoxes()));
    layout->addWidget(boxFrame(QStringLiteral("镜面光的颜色"), rgba, specularBoxes()));
    layout->addLayout(dialogs::okCancelRow(this, Command1, Command2));

    // apply is given the light but no controls, so the typed values must be copied into the model
    // first.
    connect(Command1, &QPushButton::clicked, this, [this] {
        readControls();
        model.apply(light_);
        accept();
    });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    Load();
    setFixedSize(sizeHint());
}

void LightDialog::Load() {
    model.load(light_);
    showModel();
}

void LightDialog::showModel() {
    Check1->setChecked(model.useLight);
    Check2->setChecked(model.twoSided);
    Check3->setChecked(model.globalAmbient);
    // Box i shows value i. For the position, index 3 is W and lands in Text16, not Text4.
    auto show = [](const std::array<QLineEdit*, 4>& boxes, const std::array<dialogs::DecimalBox, 4>& values) {
        for (std::size_t i = 0; i < 4; ++i) dialogs::showText(boxes[i], values[i].text);
    };
    show(positionBoxes(), model.position);
    show(diffuseBoxes(), model.diffuse);
    show(ambientBoxes(), model.ambient);
    show(specularBoxes(), model.specular);
}

void LightDialog::readControls() {
    model.useLight = Check1->isChecked();
    model.twoSided = Check2->isChecked();
    model.globalAmbient = Check3->isChecked();
    auto read = [](const std::array<QLineEdit*, 4>& boxes, std::array<dialogs::DecimalBox, 4>& values) {
        // Just the text is stored; no number is parsed at this point.
        for (std::size_t i = 0; i < 4; ++i) values[i].text = dialogs::textOf(boxes[i]);
    };
    read(positionBoxes(), model.position);
    read(diffuseBoxes(), model.diffuse);
    read(ambientBoxes(), model.ambient);
    read(specularBoxes(), model.specular);
}
