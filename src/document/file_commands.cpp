/*
 * Runs the open and save commands by asking the host for a path and handing the document state to
 * the reading and writing functions. The bool results form a chain: the answer of FileSave passes
 * through offerToSaveGraphs to FileOpen, which shows its own dialog only after a true.
 * documentSaved is called only once writeDocumentFile has succeeded, so a host that tracks changes
 * keeps them as unsaved after a failed or cancelled save.
 */
#include "document/file_commands.h"

#include "model/graph_set.h"
#include "platform/messages.h"

namespace document {

int32_t bitmapLastColumn(int32_t width) {
    // The BMP writer pads its rows itself, so any width can be written whole.
    return width > 0 ? width - 1 : -1;
}

bool FileCommandHost::hasUnsavedChanges(const DocumentState& state) const {
    return state.documentGraphs.FunSurfs.Count() > 0;
}

bool FileSave(DocumentState& state, FileCommandHost& host) {
    // An empty set counts as success without a dialog, so a caller that offered to save may go on.
    if (state.documentGraphs.FunSurfs.Count() == 0) return true;
    const std::string text = buildDocumentText(state);
    const std::string path = host.askSaveFileName();
    if (path.empty()) {
        // Nothing was saved: callers that offered to save must not go on and discard the graphs.
        host.refreshDocumentAssociation();
        return false;
    }
    if (!writeDocumentFile(path, text)) return false;
    host.documentSaved();
    host.refreshDocumentAssociation();
    return true;
}

bool FileSaveAs(DocumentState& state, FileCommandHost& host) {
    host.redrawView();
    const FileCommandHost::SaveAsChoice choice = host.askSaveAsFileName();
    if (choice.path.empty()) return false;
    // A picture does not hold the graphs, so this path returns without calling documentSaved and
    // the document still counts as unsaved.
    if (choice.filterIndex == 2) {
        // The picture writer reports its own failures.
        return host.saveViewAsBitmap(choice.path, bitmapLastColumn(host.viewWidth()), host.viewHeight());
    }
    if (!writeDocumentFile(choice.path, buildDocumentText(state))) return false;
    host.documentSaved();
    host.refreshDocumentAssociation();
    return true;
}

bool offerToSaveGraphs(bool hasUnsavedGraphs, DocumentState& state, FileCommandHost& host) {
    if (!hasUnsavedGraphs) return true;
    switch (platform::showMessage("是否保存图形？", "注意", platform::MessageIcon::Warning,
                                  platform::MessageButtons::YesNoCancel)) {
        case platform::MessageAnswer::Yes: return FileSave(state, host);
        case platform::MessageAnswer::No: return true;
        // Cancel and any unexpected answer both stop the caller.
        default: return false;
    }
}

bool FileOpen(DocumentState& state, FileCommandHost& host) {
    host.turnMouseModesOff();
    if (!offerToSaveGraphs(host.hasUnsavedChanges(state), state, host)) return false;
    return OpenDocument(host.askOpenFileName(), state, host);
}

}  // namespace document
