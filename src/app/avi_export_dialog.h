#pragma once
// The AVI export dialog `AviExportDialog` ("保存动画到AVI文件"): the recorded frames on the left, the frames
// chosen for the video on the right, the three list buttons between them, the speed box, and the
// two steps "生成帧" (record) and "保存动画" (write the video). A fixed dialog laid out in twips;
// modeless, a tool window kept above the main window. Closing it discards it and both lists.

#include <QDialog>

#include "app/avi_export.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class AviExportDialog : public QDialog {
    Q_OBJECT
public:
    explicit AviExportDialog(app::AviExport& exporter);

    QLabel* Label1 = nullptr;
    QListWidget* List1 = nullptr;  ///< the recorded frames
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QLabel* Label2 = nullptr;
    QListWidget* List2 = nullptr;  ///< the chosen frames
    QLabel* Label3 = nullptr;
    QLineEdit* Text1 = nullptr;  ///< frames per second
    QLabel* Label4 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;

    /// The lists as they stand (texts and selected rows).
    app::AviFrameLists lists() const;
    /// Shows `lists`' chosen frames and their selected row in List2.
    void showChosen(const app::AviFrameLists& lists);

    /// The buttons: ">", ">>", "删除", "生成帧", "保存动画".
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();

    /// Shows the dialog, centred on the screen the first time.
    void showDialog();

private:
    app::AviExport& exporter_;
    bool placed_ = false;
};
