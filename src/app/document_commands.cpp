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

const char* const kDocumentFilter = "(*.orv)";
const char* const kSaveAsDocumentFilter = "*.orv (*.orv)";
const char* const kSaveAsPictureFilter = "*.bmp (*.bmp)";

std::string toPath(const QString& name) {
    return name.toStdString();
}

// The suffix a name typed without one gets under a filter: "bmp" for pictures, else "orv".
QString suffixOfFilter(const QString& filter) {
    return filter == kSaveAsPictureFilter ? "bmp" : "orv";
}

// A save dialog that finishes a name typed without an extension with the suffix of the chosen
// filter, and asks before replacing an existing file under that final name. Qt's own dialog is
// used everywhere, so the suffix is added before its replace question is asked.
class SaveDialog : public QFileDialog {
public:
    SaveDialog(QWidget* owner, const QString& title, const QStringList& filters) : QFileDialog(owner, title) {
        setObjectName("saveDialog");
        setOption(QFileDialog::DontUseNativeDialog);
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
        setNameFilters(filters);
    }
    void accept() override {
        // The suffix follows the filter chosen last, however it was chosen.
        setDefaultSuffix(suffixOfFilter(selectedNameFilter()));
        QFileDialog::accept();
    }
};

// Runs a save dialog; returns the path ("" when cancelled) and the filter chosen.
std::pair<QString, QString> runSaveDialog(QWidget* owner, const QString& title, const QStringList& filters) {
    SaveDialog dialog(owner, title, filters);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return {dialog.selectedFiles().first(), dialog.selectedNameFilter()};
}

}  // namespace

DocumentCommands::DocumentCommands(MainWindow& window) : window_(window), windowHost_(window) {}

void DocumentCommands::install() {
    window_.setCommandHandler("mnuFileOpen", [this] { mnuFileOpen_Click(); });
    window_.setCommandHandler("mnuFileSave", [this] { mnuFileSave_Click(); });
    window_.setCommandHandler("mnuFileSaveAs", [this] { mnuFileSaveAs_Click(); });
    for (const SampleEntry& entry : sampleEntries()) {
        if (!entry.isItem()) continue;
        const char* literal = entry.path;
        window_.setCommandHandler(entry.name, [this, literal] { openSample(literal); });
    }
    window_.setDocumentOpener([this](const QString& path) { return OpenDocument(path); });
}

void DocumentCommands::mnuFileOpen_Click() {
    auto current = programDocumentState();
    if (document::FileOpen(current, *this)) window_.DocumentChanged = false;
}

void DocumentCommands::mnuFileSave_Click() {
    auto current = programDocumentState();
    window_.SaveSucceeded = document::FileSave(current, *this);
}

void DocumentCommands::mnuFileSaveAs_Click() {
    auto current = programDocumentState();
    window_.SaveSucceeded = document::FileSaveAs(current, *this);
}

bool DocumentCommands::OpenDocument(const QString& path) {
    auto current = programDocumentState();
    if (!document::OpenDocument(toPath(path), current, *this)) return false;
    // The rows the reader checked are what the file holds, no change of the user's.
    window_.DocumentChanged = false;
    return true;
}

void DocumentCommands::openSample(const char* pathLiteral) {
    auto current = programDocumentState();
    if (!document::offerToSaveGraphs(hasUnsavedChanges(current), current, *this)) return;
    const QString folder = applicationFolder ? applicationFolder() : QCoreApplication::applicationDirPath();
    if (document::OpenDocument(sampleFilePath(toPath(folder), pathLiteral), current, *this))
        window_.DocumentChanged = false;
}

bool DocumentCommands::hasUnsavedChanges(const document::DocumentState&) const {
    return window_.hasUnsavedGraphs();
}

void DocumentCommands::documentSaved() {
    window_.DocumentChanged = false;
}

std::string DocumentCommands::askOpenFileName() {
    if (openDialog) return toPath(openDialog());
    return toPath(QFileDialog::getOpenFileName(&window_, "打开文件", QString(), kDocumentFilter, nullptr,
                                               QFileDialog::DontUseNativeDialog));
}

std::string DocumentCommands::askSaveFileName() {
    if (saveDialog) return toPath(saveDialog());
    return toPath(runSaveDialog(&window_, "保存", {kDocumentFilter}).first);
}

document::FileCommandHost::SaveAsChoice DocumentCommands::askSaveAsFileName() {
    if (saveAsDialog) {
        const auto [name, filter] = saveAsDialog();
        return {toPath(name), filter};
    }
    const auto [name, filter] =
        runSaveDialog(&window_, "另存为", {kSaveAsDocumentFilter, kSaveAsPictureFilter});
    return {toPath(name), filter == kSaveAsPictureFilter ? 2 : 1};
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

DocumentCommands* installDocumentCommands(MainWindow& window) {
    // The window owns the commands through a child object, so they live exactly as long as it.
    struct Holder : QObject {
        explicit Holder(MainWindow& w) : QObject(&w), commands(w) {}
        DocumentCommands commands;
    };
    auto* holder = new Holder(window);
    holder->commands.install();
    return &holder->commands;
}

}  // namespace app
