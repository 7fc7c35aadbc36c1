/*
 * Edits the animation's frame count and speed as text. Load moves the settings through the model
 * into the two boxes; OK reads the boxes back into the model, whose accept step either stores them
 * and yields a timer interval or refuses them.
 */
#include "dialogs/animation_options_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "dialogs/settings_widgets.h"
#include "model/runtime.h"

using dialogs::named;

AnimationOptionsDialog::AnimationOptionsDialog(RuntimeSettings& settings, QTimer* animationTimer,
                                               QWidget* owner)
    : QDialog(owner), settings_(settings), animationTimer_(animationTimer) {
    dialogs::makeSettingsDialog(this, "AnimationOptionsDialog", QStringLiteral("动画选项"));

    frameCountLabel = new QLabel(QStringLiteral("动画的帧数"));
    frameRateLabel = new QLabel(QStringLiteral("动画的速度（帧/秒）"));
    text1 = named(new QLineEdit, "text1");
    Text2 = named(new QLineEdit, "Text2");
    auto* grid = new QGridLayout;
    grid->addWidget(frameCountLabel, 0, 0);
    grid->addWidget(text1, 0, 1);
    grid->addWidget(frameRateLabel, 1, 0);
    grid->addWidget(Text2, 1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(dialogs::okCancelRow(this, Command1, Command2));

    connect(Command1, &QPushButton::clicked, this, [this] {
        readControls();
        // An empty result is a refusal: leaving here keeps the timer's interval and the dialog
        // open.
        const std::optional<int32_t> interval = model.accept(settings_);
        if (!interval) return;
        if (animationTimer_) animationTimer_->setInterval(*interval);
        accept();
    });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    // Has to follow the creation of both boxes, because showModel writes into them.
    Load();
    setFixedSize(sizeHint().expandedTo(QSize(300, 0)));
}

// Overwrites the model and both boxes, so text typed but not confirmed is lost.
void AnimationOptionsDialog::Load() {
    model.load(settings_);
    showModel();
}

void AnimationOptionsDialog::showModel() {
    dialogs::showText(text1, model.frameCount);
    dialogs::showText(Text2, model.frameRate);
}

void AnimationOptionsDialog::readControls() {
    model.frameCount = dialogs::textOf(text1);
    model.frameRate = dialogs::textOf(Text2);
}
