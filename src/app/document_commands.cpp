#include "app/document_commands.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QOpenGLWidget>

#include "app/main_window.h"
#include "app/sample_gallery.h"
#include "model/graph_set.h"
#include "platform/messages.h"
#include "platform/qt/registry.h"
#include "scene/view_bitmap.h"

namespace app {

namespace {

const char* const kDocumentFilter = "(*.orv) (*.orv)";
const char* const kSaveAsDocumentFilter = "*.orv (*.orv)";
const char* const kSaveAsPictureFilter = "*.bmp (*.bmp)";

std::string toPath(const QString& name) {
    return name.toStdString();
}

}  // namespace

DocumentCommands::DocumentCommands(frmF1& window) : window_(window), windowHost_(window) {}

void DocumentCommands::install() {
    window_.setCommandHandler("mnuFileOpen", [this] { mnuFileOpen_Click(); });
    window_.setCommandHandler("mnuFileSave", [this] { mnuFileSave_Click(); });
    window_.setCommandHandler("mnuFileSaveAs", [this] { mnuFileSaveAs_Click(); });
    for (const SampleEntry& entry : sampleEntries()) {
        if (!entry.isItem()) continue;
        const char* literal = entry.path;
        window_.setCommandHandler(entry.name, [this, literal] { openSample(literal); });
    }
    window_.setDocumentOpener([this](const QString& path) { OpenDocument(path); });
}

void DocumentCommands::mnuFileOpen_Click() {
    auto current = programDocumentState();
    document::FileOpen(current, *this);
}

void DocumentCommands::mnuFileSave_Click() {
    auto current = programDocumentState();
    window_.SaveSucceeded = document::FileSave(current, *this);
}

void DocumentCommands::mnuFileSaveAs_Click() {
    auto current = programDocumentState();
    window_.SaveSucceeded = document::FileSaveAs(current, *this);
}

void DocumentCommands::OpenDocument(const QString& path) {
    auto current = programDocumentState();
    document::OpenDocument(toPath(path), current, *this);
}

void DocumentCommands::openSample(const char* pathLiteral) {
    auto current = programDocumentState();
    if (!document::offerToSaveGraphs(current.shownGraphs.FunSurfs.Count() > 0, current, *this)) return;
    const QString folder = applicationFolder ? applicationFolder() : QCoreApplication::applicationDirPath();
    document::OpenDocument(sampleFilePath(toPath(folder), pathLiteral), current, *this);
}

std::string DocumentCommands::askOpenFileName() {
    if (openDialog) return toPath(openDialog());
    return toPath(QFileDialog::getOpenFileName(&window_, "打开文件", QString(), kDocumentFilter));
}

std::string DocumentCommands::askSaveFileName() {
    if (saveDialog) return toPath(saveDialog());
    return toPath(QFileDialog::getSaveFileName(&window_, "保存", QString(), kDocumentFilter));
}

document::FileCommandHost::SaveAsChoice DocumentCommands::askSaveAsFileName() {
    if (saveAsDialog) {
        const auto [name, filter] = saveAsDialog();
        return {toPath(name), filter};
    }
    QString selected = kSaveAsDocumentFilter;
    const QString name =
        QFileDialog::getSaveFileName(&window_, "另存为", QString(),
                                     QString(kSaveAsDocumentFilter) + ";;" + kSaveAsPictureFilter, &selected);
    return {toPath(name), selected == kSaveAsPictureFilter ? 2 : 1};
}

void DocumentCommands::refreshDocumentAssociation() {
    platform::refreshDocumentTypeCommand(QCoreApplication::applicationDirPath());
}

void DocumentCommands::turnMouseModesOff() {
    window_.RotateMode = false;
    window_.ZoomMode = false;
    window_.PanMode = false;
}

void DocumentCommands::redrawView() {
    if (window_.picDraw) window_.picDraw->repaint();
}

int DocumentCommands::viewWidth() const {
    return window_.picDraw ? window_.picDraw->width() : 0;
}

int DocumentCommands::viewHeight() const {
    return window_.picDraw ? window_.picDraw->height() : 0;
}

bool DocumentCommands::saveViewAsBitmap(const std::string& path, int32_t lastColumn, int32_t rows) {
    // The picture is read from the drawing area's own OpenGL buffer; without a context there is
    // nothing to read.
    auto* view = qobject_cast<QOpenGLWidget*>(window_.picDraw);
    if (!view || !view->isValid()) {
        platform::showMessage("无法保存图片：绘图区没有可读取的图像。", "错误", platform::MessageIcon::Error);
        return false;
    }
    view->makeCurrent();
    const bool saved = SaveViewAsBmp(path, lastColumn, rows);
    view->doneCurrent();
    return saved;
}

DocumentCommands* installDocumentCommands(frmF1& window) {
    // The window owns the commands through a child object, so they live exactly as long as it.
    struct Holder : QObject {
        explicit Holder(frmF1& w) : QObject(&w), commands(w) {}
        DocumentCommands commands;
    };
    auto* holder = new Holder(window);
    holder->commands.install();
    return &holder->commands;
}

}  // namespace app
