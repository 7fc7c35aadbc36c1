#pragma once
// File > Open, File > Save and File > Save As, as plain logic over the document state. The window
// supplies the dialogs, the picture and the registry through FileCommandHost, so the commands run
// the same in the program and in tests.

#include <cstdint>
#include <string>

#include "document/document_file.h"

namespace document {

class FileCommandHost : public DocumentHost {
public:
    /// The open dialog ("(*.orv)|*.orv", title "打开文件"); "" when cancelled.
    virtual std::string askOpenFileName() = 0;
    /// The save dialog of File > Save ("(*.orv)|*.orv", title "保存"); "" when cancelled.
    virtual std::string askSaveFileName() = 0;

    struct SaveAsChoice {
        std::string path;     ///< "" when cancelled
        int filterIndex = 1;  ///< 1 documents (*.orv), 2 pictures (*.bmp)
    };
    /// The save dialog of File > Save As ("*.orv|*.orv|*.bmp|*.bmp", title "另存为").
    virtual SaveAsChoice askSaveAsFileName() = 0;

    /// True when the document holds graphs that Save has not written in their present state, so
    /// discarding it asks first. Without a record of changes every document with graphs counts.
    virtual bool hasUnsavedChanges(const DocumentState& state) const;
    /// The document was written to a file (Save, or Save As a document).
    virtual void documentSaved() {}

    /// Points the document type's open command and icon at this program again.
    virtual void refreshDocumentAssociation() {}
    /// Turns the pan, zoom and rotate mouse modes off.
    virtual void turnMouseModesOff() {}
    /// Redraws the view (Save As starts with it).
    virtual void redrawView() {}
    /// Width and height of the drawing area in pixels.
    virtual int viewWidth() const { return 0; }
    virtual int viewHeight() const { return 0; }
    /// Writes columns 0..lastColumn and `rows` rows of the view as a 24-bit BMP file; false on
    /// failure, which it reports itself.
    virtual bool saveViewAsBitmap(const std::string& path, int32_t lastColumn, int32_t rows) {
        (void)path;
        (void)lastColumn;
        (void)rows;
        return false;
    }
};

/// The last column of the view that a bitmap takes for a drawing area `width` pixels wide: width - 1,
/// so the bitmap holds exactly the view's columns.
int32_t bitmapLastColumn(int32_t width);

/// File > Save. Returns SaveSucceeded: true when the document set is empty (nothing to save) or the
/// file was written; false when the dialog was cancelled or the file could not be written (which
/// is reported and leaves the old file untouched).
bool FileSave(DocumentState& state, FileCommandHost& host);

/// File > Save As: the document, or the view as a bitmap. True when a file was written.
bool FileSaveAs(DocumentState& state, FileCommandHost& host);

/// Asks "是否保存图形？" (Yes, No, Cancel) when `hasUnsavedGraphs`; Yes saves. True when the caller may go
/// on: No, or Yes with a save that succeeded. Cancel, and a save that did not succeed, stop it so no
/// graph is lost.
bool offerToSaveGraphs(bool hasUnsavedGraphs, DocumentState& state, FileCommandHost& host);

/// File > Open: offers to save unsaved graphs, asks for a file and opens it. True when a document
/// was read.
bool FileOpen(DocumentState& state, FileCommandHost& host);

}  // namespace document
