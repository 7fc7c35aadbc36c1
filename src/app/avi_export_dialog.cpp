/*
 * Builds the window for choosing animation frames and hands the video work to the exporter it was
 * given. The constructor creates the widgets and ties each button to a member function. The three
 * list buttons share one path: lists() copies both list boxes into an AviFrameLists, a method of
 * that object changes the copy, and showChosen() writes the chosen side back to List2. The other
 * two buttons call exporter_ directly, so the exporter must outlive the dialog.
 */
#include "app/avi_export_dialog.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

#include "app/main_window.h"
#include "app/pane_layout.h"
#include "app/twips_placement.h"
#include "platform/qt/message_box.h"

namespace {

using app::placeTwips;

QListWidget* frameList(QWidget* parent, const char* name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

QLabel* label(QWidget* parent, const char* name, const QString& caption) {
    auto* text = new QLabel(caption, parent);
    text->setObjectName(name);
    return text;
}

// The selected row of a list box: its current row when that row is selected, else -1.
int32_t selectedRow(const QListWidget& list) {
    // Qt keeps the current row and the selection apart, so a row can be current without being
    // selected; currentItem() is null when no row is current.
    const QListWidgetItem* item = list.currentItem();
    return item && item->isSelected() ? list.currentRow() : -1;
}

// Copies the texts in row order, so an index from selectedRow() on the same list points at the
// matching element. An empty list gives an empty vector.
std::vector<std::string> rowsOf(const QListWidget& list) {
    std::vector<std::string> rows;
    rows.reserve(static_cast<size_t>(list.count()));
    for (int row = 0; row < list.count(); ++row) rows.push_back(list.item(row)->text().toStdString());
    return rows;
}

}  // namespace

AviExportDialog::AviExportDialog(app::AviExport& exporter)
    : QDialog(&exporter.window()), exporter_(exporter) {
    setObjectName("AviExportDialog");
    setWindowTitle("保存动画到AVI文件");
    // A fixed dialog border, no minimise or maximise button, no taskbar entry; a tool window of the
    // main window, so it stays above it while open.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // Closing deletes the object, so a pointer to it kept elsewhere is dead after that, and the
    // next dialog starts with placed_ false again.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(static_cast<int>(app::twipsToPixels(4650)), static_cast<int>(app::twipsToPixels(3885)));

    Label1 = label(this, "Label1", "动画帧");
    placeTwips(Label1, 180, 180, 1515, 255);
    List1 = frameList(this, "List1");
    placeTwips(List1, 180, 480, 1635, 2205);

    Command1 = new QPushButton(">", this);
    Command1->setObjectName("Command1");
    Command1->setToolTip("Select a frame");
    placeTwips(Command1, 2040, 840, 555, 315);
    Command2 = new QPushButton(">>", this);
    Command2->setObjectName("Command2");
    Command2->setToolTip("Select all frames");
    placeTwips(Command2, 2040, 1440, 555, 315);
    Command3 = new QPushButton("删除", this);
    Command3->setObjectName("Command3");
    Command3->setToolTip("Delete the selected frame");
    placeTwips(Command3, 2040, 2040, 555, 315);

    Label2 = label(this, "Label2", "选定的帧");
    placeTwips(Label2, 2760, 180, 1635, 195);
    List2 = frameList(this, "List2");
    placeTwips(List2, 2760, 480, 1695, 2205);

    Label3 = label(this, "Label3", "速度");
    placeTwips(Label3, 180, 2940, 495, 195);
    Text1 = new QLineEdit("5", this);
    Text1->setObjectName("Text1");
    placeTwips(Text1, 780, 2880, 795, 330);
    Label4 = label(this, "Label4", "帧/秒");
    placeTwips(Label4, 1620, 2940, 1275, 255);

    Command4 = new QPushButton("生成帧", this);
    Command4->setObjectName("Command4");
    placeTwips(Command4, 300, 3420, 1875, 315);
    Command5 = new QPushButton("保存动画", this);
    Command5->setObjectName("Command5");
    placeTwips(Command5, 2460, 3420, 1755, 315);

    // Every click runs inside the main window's guard, its messages shown over this dialog.
    const std::pair<QPushButton*, void (AviExportDialog::*)()> clicks[] = {
        {Command1, &AviExportDialog::Command1_Click}, {Command2, &AviExportDialog::Command2_Click},
        {Command3, &AviExportDialog::Command3_Click}, {Command4, &AviExportDialog::Command4_Click},
        {Command5, &AviExportDialog::Command5_Click},
    };
    for (const auto& [button, handler] : clicks) {
        // Push buttons in a QDialog are auto-default unless told otherwise, so without this Enter
        // pressed in Text1 would click one of them.
        button->setAutoDefault(false);
        // A plain copy, since C++17 does not let a lambda capture a structured binding.
        const auto run = handler;
        connect(button, &QPushButton::clicked, this, [this, run] {
            const platform::ScopedMessageOwner messagesOverThis(this);
            exporter_.window().runGuarded([this, run] { (this->*run)(); });
        });
    }
}

app::AviFrameLists AviExportDialog::lists() const {
    app::AviFrameLists lists;
    lists.frames = rowsOf(*List1);
    lists.selectedFrame = selectedRow(*List1);
    lists.chosen = rowsOf(*List2);
    lists.selectedChosen = selectedRow(*List2);
    return lists;
}

void AviExportDialog::showChosen(const app::AviFrameLists& lists) {
    List2->clear();
    for (const std::string& row : lists.chosen) List2->addItem(QString::fromStdString(row));
    // The index is checked against the refilled list: with three rows, 0 to 2 are selected, while
    // 3 or -1 clears the current row.
    if (lists.selectedChosen >= 0 && lists.selectedChosen < List2->count()) {
        List2->setCurrentRow(lists.selectedChosen);
    } else {
        List2->setCurrentRow(-1);
    }
}

void AviExportDialog::Command1_Click() {
    app::AviFrameLists now = lists();
    now.addSelectedFrame();
    showChosen(now);
}

void AviExportDialog::Command2_Click() {
    app::AviFrameLists now = lists();
    now.addAllFrames();
    showChosen(now);
}

void AviExportDialog::Command3_Click() {
    app::AviFrameLists now = lists();
    now.deleteSelectedChosen();
    showChosen(now);
}

void AviExportDialog::Command4_Click() {
    exporter_.generate();
}

void AviExportDialog::Command5_Click() {
    exporter_.save(*this);
}

void AviExportDialog::showDialog() {
    // Placed once per object, so a later call leaves the dialog where the user has dragged it.
    if (!placed_) {
        placed_ = true;
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            // move() takes the top left corner, so half the size is taken off the centre: a 310 by
            // 260 dialog starts 155 left of it and 130 above.
            move(area.center() - QPoint(width() / 2, height() / 2));
        }
    }
    show();
    // show() changes nothing on a dialog that is already visible; these two calls bring it forward
    // and ask for the focus.
    raise();
    activateWindow();
}
