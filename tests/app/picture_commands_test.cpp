// Edit > Copy as picture and File > Print in the main window: the drawing area's picture, exactly
// its size, on the clipboard or on one printed page at its size on screen; no file left anywhere.
#include "app/picture_commands.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTransform>
#include <memory>
#include <utility>

#include "app/document_commands.h"
#include "app/draw_area.h"
#include "app/main_window.h"
#include "app/scene_bridge.h"
#include "app/window_capture.h"
#include "app/window_support.h"
#include "model/graph.h"
#include "model/runtime.h"
#include "model/shared_objects.h"
#include "platform/messages.h"
#include "support/artifacts.h"

namespace {

// The names and sizes of the files in a folder, to see that a command left it as it was.
QStringList folderListing(const QString& path) {
    QStringList listing;
    for (const QFileInfo& info : QDir(path).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot |
                                                          QDir::Hidden | QDir::System))
        listing << info.fileName() + ":" + QString::number(info.size());
    return listing;
}

// The page streams of a PDF file, inflated.
QList<QByteArray> pageContents(const QByteArray& pdf) {
    QList<QByteArray> contents;
    static const QRegularExpression streamStart("/FlateDecode\\s*>>\\s*stream\\r?\\n");
    for (auto match = streamStart.globalMatch(QString::fromLatin1(pdf)); match.hasNext();) {
        const qsizetype start = match.next().capturedEnd();
        const qsizetype end = pdf.indexOf("endstream", start);
        if (end < 0) break;
        // qUncompress wants the inflated size first (a guess is enough: it grows its buffer).
        QByteArray packed = QByteArray("\x00\x10\x00\x00", 4) + pdf.mid(start, end - start);
        const QByteArray inflated = qUncompress(packed);
        if (inflated.contains(" Do")) contents << inflated;
    }
    return contents;
}

// Where the images of a page content land, in PDF points from the bottom-left of the page: the
// unit square of each "Do" mapped by the transformation in force ("q", "Q" and "cm" followed).
QList<QRectF> placedImages(const QByteArray& content) {
    QList<QRectF> placed;
    QList<QTransform> saved;
    QTransform current;
    QList<double> operands;
    for (const QByteArray& token : content.simplified().split(' ')) {
        bool number = false;
        const double value = token.toDouble(&number);
        if (number) {
            operands << value;
            continue;
        }
        if (token == "q") saved << current;
        if (token == "Q" && !saved.isEmpty()) current = saved.takeLast();
        if (token == "cm" && operands.size() >= 6) {
            const double* m = operands.constData() + operands.size() - 6;
            current = QTransform(m[0], m[1], m[2], m[3], m[4], m[5]) * current;
        }
        if (token == "Do") placed << current.mapRect(QRectF(0, 0, 1, 1));
        if (!token.startsWith('/')) operands.clear();
    }
    return placed;
}

class PictureCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetSharedObjects();
        runtime() = RuntimeSettings{};
        window = std::make_unique<MainWindow>();
        app::attachScene(*window);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->Load("");
        auto curve = std::make_shared<Graph>();
        curve->GraphType = 0;
        curve->CoordType = 1;
        curve->FunForm = 2;
        curve->ExpressZ = "x^2/4-2";
        curve->MinV = -4;
        curve->MaxV = 4;
        curve->StepV = 100;
        curve->Show2DCurve = true;
        curve->LineColor = 255;
        curve->LineWidth = 2;
        testing_support::addGraphWithCheckedRow(*window, curve, "二维曲线  y=x^2/4-2");
    }
    void TearDown() override {
        app::setPrinterFactory(nullptr);
        DocumentGraphs().FunSurfs.Clear();  // close without the save prompt
        if (window) window->close();
        window.reset();
        app::detachScene();
        resetSharedObjects();
    }
    // Gives the drawing area an exact size (the panes keep it until the window is resized).
    void sizeArea(int width, int height) {
        window->picDraw->resize(width, height);
        QTest::qWait(20);
    }
    // A factory printing into a PDF file at `dpi`; counts how often it was asked.
    app::PrinterFactory pdfFactory(const QString& path, int dpi) {
        return [this, path, dpi] {
            ++printersMade;
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(path);
            printer->setResolution(dpi);
            return printer;
        };
    }

    testing_support::ClipboardLock clipboardLock;
    testing_support::TemporaryUserFolders folders;
    platform::ScopedMessageRecorder messages;
    std::unique_ptr<MainWindow> window;
    int printersMade = 0;
};

TEST_F(PictureCommandsTest, CopyPutsTheWholeAreaOnTheClipboardAndWritesNoFile) {
    const QString appFolder = QCoreApplication::applicationDirPath();
    const QStringList before = folderListing(appFolder);
    // The menu item, the drawing area's popup item and the toolbar button run the same command.
    const char* entries[] = {"mnuEditCopyAs", "mnuGraphCopyAs", "barCopyAs", "mnuEditCopyAs"};
    int entry = 0;
    for (const int width : {640, 641, 642, 643}) {
        SCOPED_TRACE(width);
        sizeArea(width, 333);
        QGuiApplication::clipboard()->setText("before");
        int clipboardChanges = 0;
        const auto counter = QObject::connect(QGuiApplication::clipboard(), &QClipboard::changed,
                                              [&clipboardChanges] { ++clipboardChanges; });
        if (std::string(entries[entry]) == "barCopyAs") {
            window->toolbarButtonClick(app::Toolbar::Toolbar1, 15);
        } else {
            ASSERT_TRUE(window->runCommand(entries[entry]));
        }
        QObject::disconnect(counter);
        EXPECT_EQ(clipboardChanges, 2);  // cleared, then the picture
        ++entry;
        const QImage copied = QGuiApplication::clipboard()->image();
        ASSERT_EQ(copied.size(), QSize(width, 333));
        EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());  // the text went with the clear
        // The very pixels of the frame: the white background and the red curve.
        const QImage frame = CapturePictureBox(window->picDraw);
        EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), frame);
        EXPECT_EQ(QColor(copied.pixel(width - 1, 0)), QColor(Qt::white));
        int red = 0;  // the curve, smoothed at its edges
        for (int y = 0; y < copied.height(); ++y)
            for (int x = 0; x < copied.width(); ++x) {
                const QColor c(copied.pixel(x, y));
                red += c.red() > 200 && c.green() < 120 && c.blue() < 120;
            }
        EXPECT_GT(red, 300);
        copied.save(testing_support::artifactPath(QString("copied_picture_%1.png").arg(width)));
    }
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(folderListing(appFolder), before);
}

TEST_F(PictureCommandsTest, SaveAsBitmapWritesTheSamePixelsAsTheCapture) {
    app::DocumentCommands* commands = app::installDocumentCommands(*window);
    QTemporaryDir folder;
    for (const int width : {640, 641, 642, 643}) {
        SCOPED_TRACE(width);
        sizeArea(width, 201);
        const QString path = folder.filePath(QString("view%1.bmp").arg(width));
        commands->saveAsDialog = [path] { return std::pair<QString, int>{path, 2}; };
        ASSERT_TRUE(window->runCommand("mnuFileSaveAs"));
        const QImage saved(path);
        ASSERT_EQ(saved.size(), QSize(width, 201));
        EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), CapturePictureBox(window->picDraw));
    }
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(PictureCommandsTest, PrintWritesOnePageWithThePictureAndNoMessage) {
    sizeArea(640, 480);
    const QString pdf = testing_support::artifactPath("printed_page.pdf");
    QFile::remove(pdf);
    app::setPrinterFactory(pdfFactory(pdf, 600));
    window->toolbarButtonClick(app::Toolbar::Toolbar1, 11);  // barPrint
    EXPECT_EQ(printersMade, 1);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString bytes = QString::fromLatin1(file.readAll());
    EXPECT_EQ(bytes.count(QRegularExpression("/Type\\s*/Page[^s]")), 1);
    // The picture itself, every pixel of the area, is on the page.
    EXPECT_TRUE(bytes.contains(QRegularExpression("/Width 640\\b"))) << "no 640-pixel image";
    EXPECT_TRUE(bytes.contains(QRegularExpression("/Height 480\\b")));
    EXPECT_TRUE(messages.messages().empty());
    // It fits the page, so it keeps its size on screen: 15 twips a pixel, 480 x 360 points.
    const QList<QRectF> images = placedImages(pageContents(bytes.toLatin1()).value(0));
    ASSERT_EQ(images.size(), 1);
    EXPECT_NEAR(images[0].width(), 480, 0.01);
    EXPECT_NEAR(images[0].height(), 360, 0.01);
}

TEST_F(PictureCommandsTest, APictureWiderThanThePageIsPrintedWholeOnIt) {
    // 1400 pixels are 21000 twips, 14.6 inches: far wider than an A4 page, which takes the
    // picture shrunk to its printable width, in the picture's own proportions.
    sizeArea(1400, 500);
    const QString pdf = testing_support::artifactPath("printed_wide_page.pdf");
    QFile::remove(pdf);
    QRectF printable, paper;
    app::setPrinterFactory([&] {
        auto printer = pdfFactory(pdf, 600)();
        printer->setPageSize(QPageSize(QPageSize::A4));
        printer->setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        printable = printer->pageLayout().paintRect(QPageLayout::Point);
        paper = printer->pageLayout().fullRect(QPageLayout::Point);
        return printer;
    });
    ASSERT_TRUE(window->runCommand("mnuFilePrint"));
    EXPECT_TRUE(messages.messages().empty());
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> pages = pageContents(file.readAll());
    ASSERT_EQ(pages.size(), 1);
    const QList<QRectF> images = placedImages(pages[0]);
    ASSERT_EQ(images.size(), 1);
    // From the top of the page down, in points: the printable area of A4 less 10 mm margins (the
    // page layout gives it in whole points).
    const QRectF image(images[0].left(), paper.height() - images[0].bottom(), images[0].width(),
                       images[0].height());
    EXPECT_NEAR(printable.width(), 595.28 - 2 * 28.35, 1.0);
    EXPECT_NEAR(image.left(), printable.left(), 1.0);
    EXPECT_NEAR(image.top(), printable.top(), 1.0);
    EXPECT_NEAR(image.width(), printable.width(), 1.0);
    EXPECT_NEAR(image.height(), image.width() * 500 / 1400, 0.12);  // a printer pixel
    EXPECT_LE(image.right(), printable.right() + 1.0);
    EXPECT_LE(image.bottom(), printable.bottom() + 1.0);
}

TEST_F(PictureCommandsTest, WithoutAPrinterPrintingSaysSo) {
    app::setPrinterFactory([this]() -> std::unique_ptr<QPrinter> {
        ++printersMade;
        return nullptr;
    });
    const QString appFolder = QCoreApplication::applicationDirPath();
    const QStringList before = folderListing(appFolder);
    ASSERT_TRUE(window->runCommand("mnuFilePrint"));
    EXPECT_EQ(printersMade, 1);
    ASSERT_EQ(messages.messages().size(), 1u);
    EXPECT_EQ(messages.messages()[0].text, "无法打印：没有可用的打印机。");
    EXPECT_EQ(messages.messages()[0].title, "注意");
    EXPECT_EQ(messages.messages()[0].icon, platform::MessageIcon::Warning);
    EXPECT_EQ(folderListing(appFolder), before);
    // A printer that cannot start (its output folder is missing) ends the command without a word.
    messages.clear();
    QTemporaryDir folder;
    app::setPrinterFactory(pdfFactory(folder.filePath("missing/page.pdf"), 300));
    ASSERT_TRUE(window->runCommand("mnuFilePrint"));
    EXPECT_EQ(printersMade, 2);
    EXPECT_FALSE(QFile::exists(folder.filePath("missing/page.pdf")));
    EXPECT_TRUE(messages.messages().empty());
}

TEST(PictureCommands, WithoutAPictureCopyReportsAndPrintIsSilent) {
    testing_support::TemporaryUserFolders folders;
    platform::ScopedMessageRecorder messages;
    resetSharedObjects();
    runtime() = RuntimeSettings{};
    const auto savedProbe = DrawArea::openGlProbe;
    DrawArea::openGlProbe = [] { return false; };
    {
        MainWindow window;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        messages.clear();  // "ChoosePixelFormat failed" from the drawing area
        // The clipboard is shared with every program on the display: count our own changes only
        // (they are signalled at once; other programs' only when events are processed).
        int clipboardChanges = 0;
        const auto counter = QObject::connect(QGuiApplication::clipboard(), &QClipboard::changed,
                                              [&clipboardChanges] { ++clipboardChanges; });
        ASSERT_TRUE(window.runCommand("mnuEditCopyAs"));
        QObject::disconnect(counter);
        EXPECT_EQ(clipboardChanges, 0);  // nothing was cleared or replaced
        ASSERT_EQ(messages.messages().size(), 1u);
        EXPECT_EQ(messages.messages()[0].text, "无法复制图片：绘图区没有可读取的图像。");
        EXPECT_EQ(messages.messages()[0].title, "错误");
        EXPECT_EQ(messages.messages()[0].icon, platform::MessageIcon::Error);

        messages.clear();
        int printersMade = 0;
        app::setPrinterFactory([&printersMade]() -> std::unique_ptr<QPrinter> {
            ++printersMade;
            return nullptr;
        });
        ASSERT_TRUE(window.runCommand("mnuFilePrint"));
        EXPECT_EQ(printersMade, 0);  // it ended before asking for a printer
        EXPECT_TRUE(messages.messages().empty());
        app::setPrinterFactory(nullptr);
    }
    DrawArea::openGlProbe = savedProbe;
    resetSharedObjects();
}

TEST(PictureCommands, PrintedPictureKeepsItsSizeOnScreen) {
    struct Row {
        QSize screen;
        int dpiX, dpiY;
        QRect printed;
    };
    const Row rows[] = {
        {{640, 480}, 600, 600, {0, 0, 4000, 3000}},
        {{641, 480}, 1200, 1200, {0, 0, 8012, 6000}},  // 8012.5 to even
        {{640, 480}, 600, 300, {0, 0, 4000, 1500}},
        {{96, 96}, 96, 96, {0, 0, 96, 96}},  // 15 twips a pixel is 96 pixels an inch
        {{1, 3}, 48, 48, {0, 0, 0, 2}},      // 0.5 and 1.5, halves to even
        {{0, 0}, 600, 600, {0, 0, 0, 0}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(app::printedPictureRect(row.screen, row.dpiX, row.dpiY), row.printed)
            << row.screen.width() << "x" << row.screen.height() << " at " << row.dpiX;
    }
}

TEST(PictureCommands, APictureLargerThanThePrintableAreaIsShrunkToIt) {
    struct Row {
        const char* name;
        QRect printed;
        QSize printable;
        QRect fitted;
    };
    const Row rows[] = {
        {"fits: printed size kept", {0, 0, 4000, 3000}, {4500, 6500}, {0, 0, 4000, 3000}},
        {"exactly as wide", {0, 0, 4500, 3000}, {4500, 6500}, {0, 0, 4500, 3000}},
        {"too wide", {0, 0, 7500, 3125}, {4500, 6500}, {0, 0, 4500, 1875}},
        {"too tall", {0, 0, 3000, 9000}, {4500, 6000}, {0, 0, 2000, 6000}},
        {"both, the height limits", {0, 0, 6000, 9000}, {4500, 6000}, {0, 0, 4000, 6000}},
        {"half a pixel to even", {0, 0, 4, 5}, {2, 10}, {0, 0, 2, 2}},
        {"no printable area", {0, 0, 40, 30}, {0, 0}, {0, 0, 0, 0}},
    };
    for (const Row& row : rows)
        EXPECT_EQ(app::fitPictureToPage(row.printed, row.printable), row.fitted) << row.name;
}

}  // namespace
