#pragma once
// ViewSettingsDialog "视图设置": the projection type of the camera and the limits that sampling keeps values
// within (the view volume).

#include <QDialog>
#include <array>

#include "dialogs/settings_models.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class Camera;
struct ViewLimits;

class ViewSettingsDialog : public QDialog {
    Q_OBJECT
public:
    /// Creates the dialog for the camera and the limits and runs its Load. OK applies the
    /// projection, checks the six boxes and, when they pass, stores the limits and closes; a
    /// refused box keeps the dialog open. Cancel only closes.
    ViewSettingsDialog(Camera& camera, ViewLimits& volume, QWidget* owner = nullptr);

    dialogs::ViewSettingsModel model;

    /// The Load event: the boxes show the limits, the option the projection type.
    void Load();
    void showModel();
    void readControls();

    QRadioButton* Option1 = nullptr;  ///< "正交投影"
    QRadioButton* Option2 = nullptr;  ///< "透视投影"
    /// Frame "视域": minimum and maximum x, y and z.
    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr,
              *Text6 = nullptr;
    QPushButton* Command1 = nullptr;  ///< "确  定"
    QPushButton* Command2 = nullptr;  ///< "取  消"

private:
    std::array<QLineEdit*, 6> boundBoxes() const { return {Text1, Text2, Text3, Text4, Text5, Text6}; }

    Camera& camera_;
    ViewLimits& volume_;
};
