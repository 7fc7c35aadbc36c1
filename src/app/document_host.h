#pragma once
// What the document reader asks of the main window: clearing the document, the graph-list rows and
// their checks, the commands of the document kind, sampling, the animated start and View > Fit.

#include "document/document_file.h"

class MainWindow;

namespace app {

class WindowDocumentHost : public document::DocumentHost {
public:
    explicit WindowDocumentHost(MainWindow& window) : window_(window) {}
    void deleteAllGraphs(document::DocumentState& state) override;
    void redrawWindow() override;
    void setDocumentKind(int32_t documentKind) override;
    /// Writes the frame count and rate into the boxes of the window's AnimationOptionsDialog, loading it
    /// (hidden) when it is not loaded.
    void showAnimationSettings(int32_t frameCount, int32_t frameRate) override;
    void sampleGraph(Graph& graph) override;
    void addGraphRow(const std::string& caption) override;
    void checkAllRows() override;
    void startAnimatedDocument() override;
    void fitView() override;

private:
    MainWindow& window_;
};

/// The program state the document reader and writers work on.
document::DocumentState programDocumentState();

}  // namespace app
