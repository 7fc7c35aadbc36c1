#pragma once
// The About box `AboutBox`: the product's name and version and a link to the home page. A fixed white
// dialog laid out in twips (15 per pixel); OK, Enter and Esc close it; the link opens the home page
// through the shell and leaves the box open.

#include <QDialog>

class QLabel;
class QPushButton;

class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* owner = nullptr);

    QLabel* lblTitle = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label1 = nullptr;  ///< the link
    QPushButton* cmdOK = nullptr;

    /// The Click of the link: asks the shell to open the home page with the verb "Open".
    void Label1_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};
