/*
 * Builds a small modal dialog with a title, a version line, a clickable home page address and a
 * confirm button. The constructor creates and places the widgets by coordinates in twips and
 * registers the dialog as event filter on the address label. A left click there travels through
 * the filter to the handler that opens the page, while the button ends the dialog. The separator
 * is painted straight onto the dialog, not held by a widget.
 */
#include "app/about_box.h"

#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "app/pane_layout.h"
#include "app/twips_placement.h"
#include "app/web_pages.h"
#include "platform/qt/shell.h"

namespace {
using app::placeTwips;

// Qt tries the families in list order, so a later name serves only where the earlier ones are not
// installed. The size is a double because callers pass fractions: 15.75 points is 21 pixels at 96
// dpi.
QFont fontWithFallbacks(const QStringList& families, double points, bool bold = false) {
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}
}  // namespace

AboutBox::AboutBox(QWidget* owner) : QDialog(owner) {
    setObjectName("AboutBox");
    setWindowTitle("关于 Orvanta");
    // CustomizeWindowHint drops the default title bar buttons, so the title and the close button
    // have to be asked for by name.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    setFixedSize(static_cast<int>(app::twipsToPixels(4470)), static_cast<int>(app::twipsToPixels(1980)));
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    lblTitle = new QLabel("Orvanta", this);
    lblTitle->setObjectName("lblTitle");
    lblTitle->setFont(fontWithFallbacks({"SimSun", "宋体", "WenQuanYi Micro Hei"}, 15.75, true));
    placeTwips(lblTitle, 360, 300, 3285, 360);

    Label2 = new QLabel("版本 3.9.1", this);
    Label2->setObjectName("Label2");
    Label2->setFont(fontWithFallbacks({"Arial", "Liberation Sans"}, 9));
    placeTwips(Label2, 2820, 780, 1095, 255);

    Label1 = new QLabel(app::kHomePageAddress, this);
    Label1->setObjectName("Label1");
    QFont linkFont = fontWithFallbacks({"Arial", "Liberation Sans"}, 8.25);
    linkFont.setUnderline(true);
    Label1->setFont(linkFont);
    // Starts from a copy of the label's own palette, so only the text colour changes and the white
    // background stays.
    QPalette link = Label1->palette();
    link.setColor(QPalette::WindowText, palette().color(QPalette::Highlight));
    Label1->setPalette(link);
    Label1->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal, so the dialog watches the label's events itself.
    Label1->installEventFilter(this);
    // The address is wider than the designed label in most fonts; let it show whole.
    placeTwips(Label1, 120, 1380, 2900, 255);

    cmdOK = new QPushButton("确  定", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    placeTwips(cmdOK, 3060, 1500, 1260, 345);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    // Esc closes through QDialog::reject, the same as the button.
}

void AboutBox::Label1_Click() {
    platform::shellOpen(app::kHomePageAddress, "Open");
}

bool AboutBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Label1 && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) Label1_Click();
        // Consumes the release for the other mouse buttons too, though only the left one opens the
        // page.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void AboutBox::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // The two lines between the version and the link: a white one 2 pixels wide from 60 twips and a
    // grey one 1 pixel wide from 90 twips, both at 1260 twips.
    QPainter painter(this);
    const int y = static_cast<int>(app::twipsToPixels(1260));
    painter.setPen(QPen(Qt::white, 2));
    painter.drawLine(static_cast<int>(app::twipsToPixels(60)), y, static_cast<int>(app::twipsToPixels(4380)),
                     y);
    // The grey line shares its y with the white one and must come second, or the wider white pen
    // would cover it.
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    painter.drawLine(static_cast<int>(app::twipsToPixels(90)), y, static_cast<int>(app::twipsToPixels(4380)),
                     y);
}
