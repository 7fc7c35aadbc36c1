#include "app/picture_commands.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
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

// File > Print: the picture on the default printer, at its size on screen (shrunk to the
// printable area when larger), with no dialog. Without a printer the user is told so; the other
// failures after the repaint (no picture, a printer that will not start) end the command without
// a word.
void printPicture(MainWindow& window) {
    if (!window.picDraw) return;
    window.picDraw->repaint();
    const QImage picture = CapturePictureBox(window.picDraw);
    if (picture.isNull()) return;
    const PrinterFactory& factory = printerFactory();
    std::unique_ptr<QPrinter> printer = factory ? factory() : nullptr;
    if (!printer || !printer->isValid()) {
        platform::showMessage("无法打印：没有可用的打印机。", "注意", platform::MessageIcon::Warning);
        return;
    }
    QPainter painter;
    if (!painter.begin(printer.get())) return;
    // The size on screen is the area's size in window pixels; the picture may hold more device
    // pixels on a scaled screen. The painter's origin is the top-left of the printable area.
    const QRect onScreen =
        printedPictureRect(window.picDraw->size(), printer->logicalDpiX(), printer->logicalDpiY());
    const QRect target = fitPictureToPage(onScreen, QSize(printer->width(), printer->height()));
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

QRect fitPictureToPage(QRect printed, QSize printable) {
    const int width = printed.width(), height = printed.height();
    if (width <= printable.width() && height <= printable.height()) return printed;
    if (width <= 0 || height <= 0 || printable.width() <= 0 || printable.height() <= 0)
        return QRect(printed.topLeft(), QSize(0, 0));
    const double scale = std::min(static_cast<double>(printable.width()) / width,
                                  static_cast<double>(printable.height()) / height);
    const int fittedWidth = std::min(printable.width(), static_cast<int>(std::nearbyint(width * scale)));
    const int fittedHeight = std::min(printable.height(), static_cast<int>(std::nearbyint(height * scale)));
    return QRect(printed.topLeft(), QSize(fittedWidth, fittedHeight));
}

void installPictureCommands(MainWindow& window) {
    window.setCommandHandler("mnuEditCopyAs", [&window] { copyAsPicture(window); });
    window.setCommandHandler("mnuFilePrint", [&window] { printPicture(window); });
}

}  // namespace app
