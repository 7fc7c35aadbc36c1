#include "app/picture_commands.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>

#include "app/main_window.h"
#include "app/pane_layout.h"
#include "app/window_capture.h"
#include "platform/messages.h"

namespace app {

namespace {

constexpr double kTwipsPerInch = 1440.0;

std::unique_ptr<QPrinter> defaultPrinter() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) return nullptr;
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

PrinterFactory& printerFactory() {
    static PrinterFactory factory = defaultPrinter;
    return factory;
}

int twipsToPrinterPixels(double twips, int dpi) {
    return static_cast<int>(std::nearbyint(twips * dpi / kTwipsPerInch));
}

// Edit > Copy as picture: the clipboard holds the drawing area's picture and nothing else.
void copyAsPicture(MainWindow& window) {
    const QImage picture = CapturePictureBox(window.picDraw);
    if (picture.isNull()) {
        platform::showMessage("无法复制图片：绘图区没有可读取的图像。", "错误", platform::MessageIcon::Error);
        return;
    }
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setImage(picture);
}

// File > Print: the picture on the default printer, at its size on screen, with no dialog. Every
// failure after the repaint (no printer, no picture, a printer that will not start) ends the
// command without a word.
void printPicture(MainWindow& window) {
    if (!window.picDraw) return;
    window.picDraw->repaint();
    const QImage picture = CapturePictureBox(window.picDraw);
    if (picture.isNull()) return;
    const PrinterFactory& factory = printerFactory();
    std::unique_ptr<QPrinter> printer = factory ? factory() : nullptr;
    if (!printer || !printer->isValid()) return;
    QPainter painter;
    if (!painter.begin(printer.get())) return;
    // The size on screen is the area's size in window pixels; the picture may hold more device
    // pixels on a scaled screen.
    const QRect target =
        printedPictureRect(window.picDraw->size(), printer->logicalDpiX(), printer->logicalDpiY());
    painter.drawImage(target, picture);
    painter.end();  // ends the job and sends the page
}

}  // namespace

PrinterFactory setPrinterFactory(PrinterFactory factory) {
    PrinterFactory previous = std::move(printerFactory());
    printerFactory() = factory ? std::move(factory) : PrinterFactory(defaultPrinter);
    return previous;
}

QRect printedPictureRect(QSize screenPixels, int dpiX, int dpiY) {
    const int width = twipsToPrinterPixels(pixelsToTwips(screenPixels.width()), dpiX);
    const int height = twipsToPrinterPixels(pixelsToTwips(screenPixels.height()), dpiY);
    return QRect(0, 0, width, height);
}

void installPictureCommands(MainWindow& window) {
    window.setCommandHandler("mnuEditCopyAs", [&window] { copyAsPicture(window); });
    window.setCommandHandler("mnuFilePrint", [&window] { printPicture(window); });
}

}  // namespace app
