#pragma once
// File > Open, File > Save and File > Save As of the main window, and the document reader behind
// the command line and the sample documents. The logic lives in document/file_commands; this class
// gives it the window: the file dialogs, the graph list, the command sets, the view and the
// registry.

#include <QString>
#include <functional>
#include <string>

#include "app/document_host.h"
#include "document/file_commands.h"

class MainWindow;

namespace app {

class DocumentCommands : public document::FileCommandHost {
public:
    explicit DocumentCommands(MainWindow& window);

    /// Registers mnuFileOpen, mnuFileSave and mnuFileSaveAs, the items of the sample gallery and the
    /// window's document opener.
    void install();

    /// The Click handlers. File > Save sets the window's SaveSucceeded (Save As too: a cancelled or
    /// failed Save As leaves it false).
    void mnuFileOpen_Click();
    void mnuFileSave_Click();
    void mnuFileSaveAs_Click();
    /// Reads the document at `path` (an empty path loads nothing). True when the document was
    /// replaced by the file's.
    bool OpenDocument(const QString& path);
    /// Click of a sample-gallery item: opens the sample `pathLiteral` names under the application
    /// folder. While the document has unsaved graphs it first offers to save them ("是否保存图形？"), as
    /// File > Open does, so a click never silently discards them: Cancel, or a save that does not succeed,
    /// opens nothing.
    void openSample(const char* pathLiteral);

    /// The folder the samples are found under (no trailing separator); the program's own folder
    /// unless replaced (tests).
    std::function<QString()> applicationFolder;

    /// Replaces the file dialogs (tests): each returns the chosen path, "" for a cancel; the Save As
    /// dialog also gives the chosen filter entry (1 documents, 2 pictures).
    std::function<QString()> openDialog;
    std::function<QString()> saveDialog;
    std::function<std::pair<QString, int>()> saveAsDialog;

    // FileCommandHost
    bool hasUnsavedChanges(const document::DocumentState& state) const override;
    void documentSaved() override;
    std::string askOpenFileName() override;
    std::string askSaveFileName() override;
    SaveAsChoice askSaveAsFileName() override;
    void refreshDocumentAssociation() override;
    void turnMouseModesOff() override;
    void redrawView() override;
    int viewWidth() const override;
    int viewHeight() const override;
    bool saveViewAsBitmap(const std::string& path, int32_t lastColumn, int32_t rows) override;

    // DocumentHost: the window's own reader host does these.
    void deleteAllGraphs(document::DocumentState& state) override { windowHost_.deleteAllGraphs(state); }
    void redrawWindow() override { windowHost_.redrawWindow(); }
    void setDocumentKind(int32_t documentKind) override { windowHost_.setDocumentKind(documentKind); }
    void showAnimationSettings(int32_t frameCount, int32_t frameRate) override {
        windowHost_.showAnimationSettings(frameCount, frameRate);
    }
    void sampleGraph(Graph& graph) override { windowHost_.sampleGraph(graph); }
    void addGraphRow(const std::string& caption) override { windowHost_.addGraphRow(caption); }
    void checkAllRows() override { windowHost_.checkAllRows(); }
    void startAnimatedDocument() override { windowHost_.startAnimatedDocument(); }
    void fitView() override { windowHost_.fitView(); }

private:
    MainWindow& window_;
    WindowDocumentHost windowHost_;
};

/// Creates the document commands of `window` (owned by the window) and installs them.
DocumentCommands* installDocumentCommands(MainWindow& window);

}  // namespace app
