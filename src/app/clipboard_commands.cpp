#include "app/clipboard_commands.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>
#include <optional>
#include <string>

#include "app/document_host.h"
#include "app/main_window.h"
#include "app/scene_bridge.h"
#include "document/clipboard.h"

namespace app {

namespace {

class WindowPasteHost : public document::PasteHost {
public:
    explicit WindowPasteHost(MainWindow& window) : window_(window) {}
    void sampleGraph(Graph& graph) override { app::sampleGraph(graph); }
    void addGraphRow(const std::string& caption) override {
        window_.addGraphRow(QString::fromStdString(caption));
    }
    std::optional<bool> highlightedRowChecked() const override {
        const int row = window_.highlightedRow();
        if (row < 0) return std::nullopt;
        return window_.isRowChecked(row);
    }
    // The graph is in the shown set already: the check only brings the picture up to date.
    void checkLastRow() override { window_.setRowChecked(window_.List1->count() - 1, true); }

private:
    MainWindow& window_;
};

// Copies the highlighted graph; true when its record is on the clipboard.
bool copyHighlightedGraph(MainWindow& window) {
    const document::DocumentState state = programDocumentState();
    const auto copied = document::copyGraphText(state, window.highlightedRow());
    if (!copied) return false;
    QGuiApplication::clipboard()->setText(QString::fromStdString(copied->text));
    window.CopiedCount = 1;
    return copied->record;
}

}  // namespace

void installClipboardCommands(MainWindow& window) {
    window.setCommandHandler("mnuEditCopy", [&window] { copyHighlightedGraph(window); });
    // Cut deletes only a graph whose record it has put on the clipboard: a graph that could not be
    // copied (nothing shown, no highlighted row, a family without a record) stays.
    window.setCommandHandler("mnuEditCut", [&window] {
        if (copyHighlightedGraph(window)) window.runCommand("mnuEditDelete");
    });
    // A graph pasted under an unchecked row gets no check of its own, so the change is noted here.
    window.setCommandHandler("mnuEditPaste", [&window] {
        window.runNotingChanges([&window] {
            document::DocumentState state = programDocumentState();
            WindowPasteHost host(window);
            const std::string text = QGuiApplication::clipboard()->text().toStdString();
            document::pasteGraphText(text, window.CopiedCount, state, host);
        });
    });
}

}  // namespace app
