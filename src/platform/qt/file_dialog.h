#pragma once
// cFileDlg: the open-file and save-file dialogs as an object. The caller sets the properties, calls
// a show operation with a file name (and title) and gets back the chosen name, title, filter entry
// and flags. The dialog is described by a FileDialogRequest in the form of the classic file-dialog
// record (filter entries separated by NUL characters, a file buffer of 1024 characters, a title
// buffer of 512, flags) and carried out by the installed chooser: QFileDialog by default, a
// recording stand-in in tests.

#include <QString>
#include <cstdint>
#include <functional>

class QFileDialog;
class QWidget;

namespace platform {

// Dialog flags, with the values of the classic file-dialog record.
inline constexpr uint32_t OFN_READONLY = 0x1;
inline constexpr uint32_t OFN_OVERWRITEPROMPT = 0x2;
inline constexpr uint32_t OFN_HIDEREADONLY = 0x4;
inline constexpr uint32_t OFN_ENABLEHOOK = 0x20;
inline constexpr uint32_t OFN_ENABLETEMPLATE = 0x40;
inline constexpr uint32_t OFN_ALLOWMULTISELECT = 0x200;
inline constexpr uint32_t OFN_EXTENSIONDIFFERENT = 0x400;
inline constexpr uint32_t OFN_FILEMUSTEXIST = 0x1000;

/// Room of the file buffer and of the file-title buffer, terminating NUL included.
inline constexpr int kFileBufferLength = 1024;
inline constexpr int kFileTitleBufferLength = 512;

/// The special-folder number of the user's documents folder.
inline constexpr int32_t kSpecialFolderDocuments = 5;

enum class FileDialogKind { Open, OpenWithPreview, Save };

/// One dialog as the show operations describe it.
struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::Open;
    QWidget* owner = nullptr;  ///< nullptr: no owner window
    /// The filter list with every "|" and ":" turned into NUL, then two more NULs.
    QString filter;
    int32_t filterIndex = 0;
    /// The caller's file name followed by NULs to kFileBufferLength characters.
    QString file;
    int32_t maxFile = kFileBufferLength;
    /// The caller's file title followed by NULs to kFileTitleBufferLength characters.
    QString fileTitle;
    int32_t maxFileTitle = kFileTitleBufferLength;
    QString initialDir;
    QString title;
    uint32_t flags = 0;
    QString defaultExt;
};

/// What the dialog gives back. A dialog that was cancelled or failed has confirmed false and the
/// rest is not read.
struct FileDialogReply {
    bool confirmed = false;
    /// The chosen path followed by NULs (several chosen files: the folder, NUL, each name, NUL).
    QString file;
    /// The chosen file's name without its folder, followed by NULs.
    QString fileTitle;
    uint32_t flags = 0;
    int32_t filterIndex = 0;
};

using FileDialogChooser = std::function<FileDialogReply(const FileDialogRequest&)>;

/// Replaces what carries out the file dialogs (default: a QFileDialog); returns the previous
/// chooser. An empty function restores the default.
FileDialogChooser installFileDialogChooser(FileDialogChooser chooser);

/// The text before the first NUL of `text` (the whole text when it holds none).
QString textBeforeNull(const QString& text);

/// The filter text of the dialog record: every "|" and ":" becomes a NUL, and two NULs end it.
QString dialogFilterText(const QString& filter);

/// The filter in Qt's form: one "name (patterns)" per entry, patterns separated by blanks.
QStringList qtNameFilters(const QString& dialogFilter);

/// The entry `index` (from 1) of a dialog filter text as its name, NUL, its pattern; "" for a
/// text of one NUL and for an index outside the entries.
QString filterEntry(const QString& dialogFilter, int32_t index);

/// The path of the special folder `number` (the classic numbering: 0 desktop, 5 documents, 13
/// music, 14 videos, 16 desktop folder, 26 application data, 28 local application data, 32
/// caches, 39 pictures, 40 home); "" when the folder is unknown or does not exist.
QString specialFolderPath(int32_t number);

class cFileDlg {
public:
    /// The start values: no owner, FileMustExist, not MultiSelect, HideReadOnly, the program's
    /// title, OverwritePrompt, the documents folder.
    cFileDlg();

    QWidget* OwnerHwnd = nullptr;  ///< the dialog's owner; nullptr for none
    bool FileMustExist = true;     ///< open dialogs: only existing files are accepted
    bool MultiSelect = false;      ///< open dialogs: several files may be chosen
    bool HideReadOnly = true;      ///< open dialogs: no read-only box
    /// Names and patterns in turn, separated by "|" or ":"; after a confirmed dialog the chosen
    /// entry (name, NUL, pattern).
    QString Filter;
    /// The entry to start with, from 1; after a dialog the entry chosen.
    int32_t FilterIndex = 0;
    /// The folder the dialog opens in; after a confirmed dialog the returned file buffer.
    QString InitDirectory;
    QString DlgTitle;
    /// The extension added to a name typed without one.
    QString DefaultExt;
    /// Further dialog flags; after a dialog the flags it returned.
    uint32_t Flags = 0;
    bool OverwritePrompt = true;  ///< save dialog: ask before replacing a file

    /// Open dialogs: the read-only box was checked when a dialog returned.
    bool ReadOnly() const { return readOnly_; }
    /// Sets InitDirectory to the special folder `SpecialDirectory` ("" when not found).
    void InitDirectorySpecial(int32_t SpecialDirectory);

    /// The open dialog. `filename` and `FileTitle` go in and, after a confirmed dialog, come back
    /// as chosen; true when confirmed. A cancelled or failed dialog gives false, `filename`,
    /// `FileTitle` and Filter one NUL character, Flags 0, FilterIndex -1.
    bool ShowOpenFileDialog(QString& filename, QString& FileTitle);
    bool ShowOpenFileDialog(QString& filename);
    /// The open dialog with a preview of the chosen file (here the open dialog itself).
    bool ShowOpenFileDialogWithPreview(QString& filename, QString& FileTitle);
    bool ShowOpenFileDialogWithPreview(QString& filename);
    /// The save dialog; as ShowOpenFileDialog, except that a cancel leaves FilterIndex 0.
    bool ShowSaveFileDialog(QString& filename, QString& FileTitle);
    bool ShowSaveFileDialog(QString& filename);
    /// True when the length of the file `sSpec` can be read.
    bool ExistFile(const QString& sSpec) const;
    /// The file title of `sFile` (its name without the folder); "" for a text that names no file.
    QString FileTitleOf(const QString& sFile) const;

private:
    static QString GetFilterEntry(const QString& dialogFilter, int32_t index);
    static QString TrimAtNull(const QString& text);
    QString GetSpecialFolder(int32_t number) const;
    bool show(FileDialogKind kind, QString& filename, QString& FileTitle);

    bool readOnly_ = false;
};

/// The part of `text` before its first NUL, or the whole text when that part is empty.
QString trimAtNull(const QString& text);

namespace detail {
/// The default chooser's two halves, apart from running the dialog: the set-up of a QFileDialog
/// from a request, and the reply read from a dialog the user confirmed.
void configureFileDialog(QFileDialog& dialog, const FileDialogRequest& request);
FileDialogReply fileDialogReply(const QFileDialog& dialog, const FileDialogRequest& request);
}  // namespace detail

}  // namespace platform
