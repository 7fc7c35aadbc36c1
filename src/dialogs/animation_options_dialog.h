#pragma once
// AnimationOptionsDialog "动画选项": the number of animation steps and the speed of the player. The main
// window keeps one of these: the animation commands and the document reader read and write its two boxes
// while it is hidden, so it lives ("is loaded") from its first use until it is shown and closed.

#include <QDialog>

#include "dialogs/settings_models.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
struct RuntimeSettings;

class AnimationOptionsDialog : public QDialog {
    Q_OBJECT
public:
    /// Creates the dialog and runs its Load: the boxes show the settings' frame count and rate. OK
    /// checks both boxes, stores them into the settings, sets the interval of `animationTimer`
    /// (may be null) and closes; a refused box keeps the dialog open. Cancel only closes.
    AnimationOptionsDialog(RuntimeSettings& settings, QTimer* animationTimer, QWidget* owner = nullptr);

    dialogs::AnimationOptionsModel model;

    /// The Load event: the model and the boxes show the settings.
    void Load();
    void showModel();
    void readControls();

    QLabel* frameCountLabel = nullptr;  ///< "动画的帧数"
    QLineEdit* text1 = nullptr;         ///< the frame count
    QLabel* frameRateLabel = nullptr;   ///< "动画的速度（帧/秒）"
    QLineEdit* Text2 = nullptr;         ///< frames per second
    QPushButton* Command1 = nullptr;    ///< "确  定"
    QPushButton* Command2 = nullptr;    ///< "取  消"

private:
    RuntimeSettings& settings_;
    QTimer* animationTimer_ = nullptr;
};
