#include "platform/qt/file_dialog.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <filesystem>
#include <system_error>
#include <utility>

namespace platform {

namespace {

constexpr QChar kNul = QChar(u'\0');

// The flags that would put a hook procedure or a dialog template of the caller into the dialog.
constexpr uint32_t kCallerOnlyFlags = OFN_ENABLEHOOK | OFN_ENABLETEMPLATE;

QString padded(const QString& text, int length) {
    return text + QString(length - text.size(), kNul);
}

QString nulText() {
    return QString(1, kNul);
}

// A chosen file's title: its name without the folder.
QString titleOfPath(const QString& path) {
    if (path.isEmpty() || path.endsWith('/')) return QString();
    return path.mid(path.lastIndexOf('/') + 1);
}

void configureDialog(QFileDialog& dialog, const FileDialogRequest& request) {
    dialog.setObjectName("cFileDlg");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setWindowTitle(textBeforeNull(request.title));
    if (request.kind == FileDialogKind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, (request.flags & OFN_OVERWRITEPROMPT) == 0);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        if (request.flags & OFN_ALLOWMULTISELECT) {
            dialog.setFileMode(QFileDialog::ExistingFiles);
        } else if (request.flags & OFN_FILEMUSTEXIST) {
            dialog.setFileMode(QFileDialog::ExistingFile);
        } else {
            dialog.setFileMode(QFileDialog::AnyFile);
        }
    }
    const QStringList filters = qtNameFilters(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
            dialog.selectNameFilter(filters.at(request.filterIndex - 1));
    }
    dialog.setDefaultSuffix(textBeforeNull(request.defaultExt));
    // The start folder may also be a file's path (what a confirmed dialog leaves behind): the
    // dialog then opens in that file's folder.
    const QString start = textBeforeNull(request.initialDir);
    if (!start.isEmpty()) {
        const QFileInfo info(start);
        if (info.isDir()) {
            dialog.setDirectory(info.absoluteFilePath());
        } else if (QFileInfo(info.absolutePath()).isDir()) {
            dialog.setDirectory(info.absolutePath());
        }
    }
    const QString file = textBeforeNull(request.file);
    if (!file.isEmpty()) dialog.selectFile(file);
}

FileDialogReply replyOf(const QFileDialog& dialog, const FileDialogRequest& request) {
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return {};
    QString buffer;
    if (chosen.size() == 1) {
        buffer = chosen.front();
    } else {
        // Several files: the folder, then each name, NUL-separated.
        buffer = QFileInfo(chosen.front()).absolutePath();
        for (const QString& path : chosen) buffer += kNul + QFileInfo(path).fileName();
        buffer += kNul;
    }
    const QString title = titleOfPath(chosen.front());
    // A choice that does not fit the buffers fails, as the record's buffers cannot take it.
    if (buffer.size() >= request.maxFile || title.size() >= request.maxFileTitle) return {};
    FileDialogReply reply;
    reply.confirmed = true;
    reply.file = padded(buffer, request.maxFile);
    reply.fileTitle = padded(title, request.maxFileTitle);
    // There is no read-only box to come back checked.
    reply.flags = request.flags & ~OFN_READONLY;
    const QString defaultExt = textBeforeNull(request.defaultExt);
    if (!defaultExt.isEmpty() &&
        QFileInfo(chosen.front()).suffix().compare(defaultExt, Qt::CaseInsensitive) != 0)
        reply.flags |= OFN_EXTENSIONDIFFERENT;
    const QStringList filters = qtNameFilters(request.filter);
    const qsizetype index = filters.indexOf(dialog.selectedNameFilter());
    reply.filterIndex = index < 0 ? 0 : static_cast<int32_t>(index + 1);
    return reply;
}

FileDialogReply runQtFileDialog(const FileDialogRequest& request) {
    QFileDialog dialog(request.owner);
    configureDialog(dialog, request);
    if (dialog.exec() != QDialog::Accepted) return {};
    return replyOf(dialog, request);
}

FileDialogChooser& chooser() {
    static FileDialogChooser installed = runQtFileDialog;
    return installed;
}

}  // namespace

FileDialogChooser installFileDialogChooser(FileDialogChooser replacement) {
    FileDialogChooser previous = std::move(chooser());
    chooser() = replacement ? std::move(replacement) : FileDialogChooser(runQtFileDialog);
    return previous;
}

QString textBeforeNull(const QString& text) {
    const qsizetype end = text.indexOf(kNul);
    return end < 0 ? text : text.left(end);
}

QString trimAtNull(const QString& text) {
    const QString before = textBeforeNull(text);
    return before.isEmpty() ? text : before;
}

QString dialogFilterText(const QString& filter) {
    QString text = filter;
    text.replace(QChar(u'|'), kNul);
    text.replace(QChar(u':'), kNul);
    return text + kNul + kNul;
}

QString filterEntry(const QString& dialogFilter, int32_t index) {
    if (dialogFilter == nulText() || index < 1) return QString();
    qsizetype position = 0;
    for (;;) {
        const qsizetype nameEnd = dialogFilter.indexOf(kNul, position);
        // No name left, or the empty name of the closing NULs: past the last entry.
        if (nameEnd <= position) return QString();
        const qsizetype patternEnd = dialogFilter.indexOf(kNul, nameEnd + 1);
        if (index == 1)
            return patternEnd < 0 ? dialogFilter.mid(position)
                                  : dialogFilter.mid(position, patternEnd - position);
        if (patternEnd < 0) return QString();
        position = patternEnd + 1;
        --index;
    }
}

QStringList qtNameFilters(const QString& dialogFilter) {
    QStringList filters;
    for (int32_t index = 1;; ++index) {
        const QString entry = filterEntry(dialogFilter, index);
        if (entry.isEmpty()) break;
        const qsizetype split = entry.indexOf(kNul);
        const QString name = split < 0 ? entry : entry.left(split);
        QString patterns = split < 0 ? QString() : entry.mid(split + 1);
        patterns.replace(QChar(u';'), QChar(u' '));
        patterns = patterns.simplified();
        if (patterns.isEmpty()) patterns = "*";
        filters.append(name + " (" + patterns + ")");
    }
    return filters;
}

QString specialFolderPath(int32_t number) {
    QStandardPaths::StandardLocation location;
    switch (number) {
        case 0:
        case 16: location = QStandardPaths::DesktopLocation; break;
        case 5: location = QStandardPaths::DocumentsLocation; break;
        case 13: location = QStandardPaths::MusicLocation; break;
        case 14: location = QStandardPaths::MoviesLocation; break;
        case 26: location = QStandardPaths::GenericConfigLocation; break;
        case 28: location = QStandardPaths::GenericDataLocation; break;
        case 32: location = QStandardPaths::GenericCacheLocation; break;
        case 39: location = QStandardPaths::PicturesLocation; break;
        case 40: location = QStandardPaths::HomeLocation; break;
        default: return QString();
    }
    const QString path = QStandardPaths::writableLocation(location);
    if (path.isEmpty() || !QFileInfo(path).isDir()) return QString();
    return path;
}

cFileDlg::cFileDlg() {
    // OwnerHwnd, FileMustExist, MultiSelect, HideReadOnly and OverwritePrompt start with their
    // member initialisers.
    DlgTitle = "Orvanta";
    InitDirectory = GetSpecialFolder(kSpecialFolderDocuments);
}

void cFileDlg::InitDirectorySpecial(int32_t SpecialDirectory) {
    InitDirectory = GetSpecialFolder(SpecialDirectory);
}

bool cFileDlg::ShowOpenFileDialog(QString& filename, QString& FileTitle) {
    return show(FileDialogKind::Open, filename, FileTitle);
}

bool cFileDlg::ShowOpenFileDialog(QString& filename) {
    QString title;
    return show(FileDialogKind::Open, filename, title);
}

bool cFileDlg::ShowOpenFileDialogWithPreview(QString& filename, QString& FileTitle) {
    return show(FileDialogKind::OpenWithPreview, filename, FileTitle);
}

bool cFileDlg::ShowOpenFileDialogWithPreview(QString& filename) {
    QString title;
    return show(FileDialogKind::OpenWithPreview, filename, title);
}

bool cFileDlg::ShowSaveFileDialog(QString& filename, QString& FileTitle) {
    return show(FileDialogKind::Save, filename, FileTitle);
}

bool cFileDlg::ShowSaveFileDialog(QString& filename) {
    QString title;
    return show(FileDialogKind::Save, filename, title);
}

bool cFileDlg::ExistFile(const QString& sSpec) const {
    const QString path = textBeforeNull(sSpec);
    if (path.isEmpty()) return false;
    std::error_code error;
    (void)std::filesystem::file_size(std::filesystem::path(QFile::encodeName(path).toStdString()), error);
    return !error;
}

QString cFileDlg::FileTitleOf(const QString& sFile) const {
    return titleOfPath(textBeforeNull(sFile));
}

QString cFileDlg::GetFilterEntry(const QString& dialogFilter, int32_t index) {
    return filterEntry(dialogFilter, index);
}

QString cFileDlg::TrimAtNull(const QString& text) {
    return trimAtNull(text);
}

QString cFileDlg::GetSpecialFolder(int32_t number) const {
    return specialFolderPath(number);
}

bool cFileDlg::show(FileDialogKind kind, QString& filename, QString& FileTitle) {
    const bool open = kind != FileDialogKind::Save;
    uint32_t flags = Flags & ~kCallerOnlyFlags;
    if (open) {
        if (FileMustExist) flags |= OFN_FILEMUSTEXIST;
        if (MultiSelect) flags |= OFN_ALLOWMULTISELECT;
        if (HideReadOnly) flags |= OFN_HIDEREADONLY;
        if (readOnly_) flags |= OFN_READONLY;
    } else {
        if (OverwritePrompt) flags |= OFN_OVERWRITEPROMPT;
        flags |= OFN_HIDEREADONLY;
    }

    FileDialogRequest request;
    request.kind = kind;
    request.owner = OwnerHwnd;
    request.filter = dialogFilterText(Filter);
    request.filterIndex = FilterIndex;
    request.initialDir = InitDirectory;
    request.title = DlgTitle;
    request.flags = flags;
    request.defaultExt = DefaultExt;

    FileDialogReply reply;
    // A name or title that does not fit its buffer cannot be passed in: the dialog fails.
    if (filename.size() < request.maxFile && FileTitle.size() < request.maxFileTitle) {
        request.file = padded(filename, request.maxFile);
        request.fileTitle = padded(FileTitle, request.maxFileTitle);
        const FileDialogChooser& choose = chooser();
        reply = choose(request);
    }

    if (!reply.confirmed) {
        filename = nulText();
        FileTitle = nulText();
        Filter = nulText();
        Flags = 0;
        FilterIndex = open ? -1 : 0;
        return false;
    }
    filename = textBeforeNull(reply.file);
    FileTitle = textBeforeNull(reply.fileTitle);
    Flags = reply.flags;
    FilterIndex = reply.filterIndex;
    Filter = GetFilterEntry(request.filter, FilterIndex);
    if (open && (reply.flags & OFN_READONLY)) readOnly_ = true;
    InitDirectory = reply.file;
    return true;
}

namespace detail {
void configureFileDialog(QFileDialog& dialog, const FileDialogRequest& request) {
    configureDialog(dialog, request);
}
FileDialogReply fileDialogReply(const QFileDialog& dialog, const FileDialogRequest& request) {
    return replyOf(dialog, request);
}
}  // namespace detail

}  // namespace platform
