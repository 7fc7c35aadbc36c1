// Edit > Copy as picture and File > Print in the main window: the drawing area's picture, exactly
// its size, on the clipboard or on one printed page at its size on screen; no file left anywhere.
#include "app/picture_commands.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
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
}

TEST_F(PictureCommandsTest, WithoutAPrinterPrintingEndsSilently) {
    app::setPrinterFactory([this]() -> std::unique_ptr<QPrinter> {
        ++printersMade;
        return nullptr;
    });
    const QString appFolder = QCoreApplication::applicationDirPath();
    const QStringList before = folderListing(appFolder);
    ASSERT_TRUE(window->runCommand("mnuFilePrint"));
    EXPECT_EQ(printersMade, 1);
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ(folderListing(appFolder), before);
    // A printer that cannot start (its output folder is missing) is just as quiet.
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

}  // namespace
