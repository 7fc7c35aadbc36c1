#pragma once
// Edit > Copy as picture and File > Print: the drawing area's picture (CapturePictureBox) goes to
// the clipboard, or to the default printer at the size it has on screen, shrunk to the page's
// printable area when it is larger. The picture never leaves memory; no file is written.

#include <QRect>
#include <QSize>
#include <functional>
#include <memory>

class QPrinter;
class MainWindow;

namespace app {

/// Makes the printer File > Print prints on; nullptr when there is none. The default one opens the
/// system's default printer with its current settings.
using PrinterFactory = std::function<std::unique_ptr<QPrinter>()>;

/// Replaces the printer factory (tests print into a PDF file); returns the one it replaces. An
/// empty factory restores the default.
PrinterFactory setPrinterFactory(PrinterFactory factory);

/// The rectangle, in printer pixels from the top-left of the page, that a picture of `screenPixels`
/// takes when printed at the size it has on screen: 15 twips per screen pixel, 1440 twips per inch,
/// at the printer's `dpiX` x `dpiY` (rounded to whole pixels, halves to even).
QRect printedPictureRect(QSize screenPixels, int dpiX, int dpiY);

/// The printed rectangle `printed` (from printedPictureRect, at the top-left of the printable
/// area) shrunk to fit `printable` (the printable area in the same printer pixels), keeping its
/// aspect ratio, when it is wider or taller; a picture that fits keeps its size. Sides are rounded
/// to whole pixels, halves to even, and never exceed the printable area.
QRect fitPictureToPage(QRect printed, QSize printable);

/// Installs the Click handlers of mnuEditCopyAs and mnuFilePrint on the window.
void installPictureCommands(MainWindow& window);

}  // namespace app
