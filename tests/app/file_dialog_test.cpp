// cFileDlg: start values, the dialog record it builds (filter text, buffers, flags), what a
// confirmed and a cancelled dialog leave in its properties, the filter entries, and the QFileDialog
// that carries it out.
#include "platform/qt/file_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <optional>
#include <vector>

#include "app/window_support.h"

namespace {

using platform::cFileDlg;
using platform::FileDialogKind;
using platform::FileDialogReply;
using platform::FileDialogRequest;

// QString stores its length apart from its characters, so the NULs count in size() and in every
// comparison. The expected texts are joined from pieces because a plain literal with a NUL inside
// would end at it.
QString nul(int count = 1) {
    return QString(count, QChar(u'\0'));
}

// Replaces the chooser for its lifetime: records every request and answers with `reply`.
class RecordingChooser {
public:
    // The installed function captures `this` and reads `reply` anew at each call, so a test may
    // change the answer between two dialogs, but the object must stay at its address while
    // installed. With no argument the answer is an unconfirmed reply, which a dialog treats as
    // cancelled.
    explicit RecordingChooser(FileDialogReply answer = {}) : reply(std::move(answer)) {
        previous_ = platform::installFileDialogChooser([this](const FileDialogRequest& request) {
            requests.push_back(request);
            return reply;
        });
    }
    // Puts back the chooser that was there before. Otherwise the next dialog would call a function
    // whose captured object is gone, and the last test could not reach the real QFileDialog.
    ~RecordingChooser() { platform::installFileDialogChooser(previous_); }
    FileDialogReply reply;
    std::vector<FileDialogRequest> requests;

private:
    platform::FileDialogChooser previous_;
};

// Builds a reply shaped like the filled buffers: 1024 characters for the path and 512 for the
// name, both padded with NULs. "/home/u/film.avi" has 16 characters and gets 1008 NULs; its title
// "film.avi" has 8 and gets 504. A path without a slash is its own title, as lastIndexOf then
// gives -1 and mid starts at 0.
FileDialogReply confirmed(const QString& path, uint32_t flags, int32_t filterIndex) {
    FileDialogReply reply;
    reply.confirmed = true;
    reply.file = path + nul(1024 - path.size());
    reply.fileTitle = path.mid(path.lastIndexOf('/') + 1);
    reply.fileTitle += nul(512 - reply.fileTitle.size());
    reply.flags = flags;
    reply.filterIndex = filterIndex;
    return reply;
}

// gtest builds a new fixture for each test, so a Documents folder made by one test is not there
// for the next. The first test depends on starting without it.
class FileDialogTest : public ::testing::Test {
protected:
    testing_support::TemporaryUserFolders folders;
};

TEST_F(FileDialogTest, StartValuesAndTheDocumentsFolder) {
    // No documents folder yet: the start folder is empty, and the dialog picks one.
    {
        // This object is built before the folder exists and the one below after it, so the pair
        // shows that the constructor looks the folder up each time.
        const cFileDlg dialog;
        EXPECT_EQ(dialog.OwnerHwnd, nullptr);
        EXPECT_TRUE(dialog.FileMustExist);
        EXPECT_FALSE(dialog.MultiSelect);
        EXPECT_FALSE(dialog.ReadOnly());
        EXPECT_TRUE(dialog.HideReadOnly);
        EXPECT_EQ(dialog.Filter, "");
        EXPECT_EQ(dialog.FilterIndex, 0);
        EXPECT_EQ(dialog.InitDirectory, "");
        EXPECT_EQ(dialog.DlgTitle, "Orvanta");
        EXPECT_EQ(dialog.DefaultExt, "");
        EXPECT_EQ(dialog.Flags, 0u);
        EXPECT_TRUE(dialog.OverwritePrompt);
    }
    ASSERT_TRUE(QDir(folders.path()).mkpath("Documents"));
    cFileDlg dialog;
    EXPECT_EQ(dialog.InitDirectory, folders.path() + "/Documents");
    // Other special folders by number; an unknown number or a missing folder gives "".
    dialog.InitDirectorySpecial(40);
    EXPECT_EQ(dialog.InitDirectory, folders.path());
    dialog.InitDirectorySpecial(39);
    EXPECT_EQ(dialog.InitDirectory, "");
    // 5 gives the same folder as the constructor. Asking for it straight after an empty result
    // shows that each call replaces InitDirectory, whatever it held before.
    dialog.InitDirectorySpecial(5);
    EXPECT_EQ(dialog.InitDirectory, folders.path() + "/Documents");
    dialog.InitDirectorySpecial(12345);
    EXPECT_EQ(dialog.InitDirectory, "");
}

TEST_F(FileDialogTest, FilterTextsAndEntries) {
    // Each separator turns into one NUL and two more NULs close the list. Semicolons are kept, as
    // they part the patterns inside a single entry.
    EXPECT_EQ(platform::dialogFilterText("AVI文件|*.avi"), "AVI文件" + nul() + "*.avi" + nul(2));
    // A colon splits like a bar.
    EXPECT_EQ(platform::dialogFilterText("a:*.a|b|*.b;*.c"),
              "a" + nul() + "*.a" + nul() + "b" + nul() + "*.b;*.c" + nul(2));
    // An empty filter still gets the two closing NULs, so the list is well formed with no entries.
    EXPECT_EQ(platform::dialogFilterText(""), nul(2));

    // Two entries, one split by bars and one by a colon. Entries are counted from 1, so the valid
    // indexes here are 1 and 2.
    const QString two = platform::dialogFilterText("位图|*.bmp|全部:*.*");
    struct Case {
        QString text;
        int32_t index;
        QString entry;
    };
    // An entry is a name, a NUL and a pattern, without the NUL that ends it. Whatever gives no
    // full pair at the asked index gives an empty string: index 0, a negative one, one past the
    // end, a list of NULs only, or a name alone.
    const Case cases[] = {
        {two, 1, "位图" + nul() + "*.bmp"},
        {two, 2, "全部" + nul() + "*.*"},
        {two, 3, ""},  // past the last entry
        {two, 0, ""},
        {two, -1, ""},
        {nul(), 1, ""},
        {nul(2), 1, ""},
        {"a" + nul() + "*.a", 1, "a" + nul() + "*.a"},  // no closing NULs: up to the end
        {"a" + nul() + "*.a", 2, ""},
        {"a", 1, ""},  // a name without a pattern
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(platform::filterEntry(c.text, c.index), c.entry);
    }
    // For Qt the pattern moves into brackets behind the name. In the next check semicolons become
    // spaces, and the empty pattern of the last entry becomes *, which matches every file.
    EXPECT_EQ(platform::qtNameFilters(two), (QStringList{"位图 (*.bmp)", "全部 (*.*)"}));
    EXPECT_EQ(platform::qtNameFilters(platform::dialogFilterText("图片|*.bmp;*.jpg|其它|")),
              (QStringList{"图片 (*.bmp *.jpg)", "其它 (*)"}));
    EXPECT_TRUE(platform::qtNameFilters(nul(2)).isEmpty());

    // Both functions cut at the first NUL and agree while text stands before it. They differ on a
    // leading NUL: trimAtNull returns that text whole, here all three characters, and not an empty
    // string.
    EXPECT_EQ(platform::textBeforeNull("ab" + nul() + "cd"), "ab");
    EXPECT_EQ(platform::trimAtNull("ab" + nul() + "cd"), "ab");
    EXPECT_EQ(platform::trimAtNull(nul() + "cd"), nul() + "cd");  // nothing before the NUL
}

TEST_F(FileDialogTest, TheRecordOfEachDialogAndItsFlags) {
    // The default reply is unconfirmed, so every dialog in this test ends as cancelled. Only the
    // recorded requests matter here, and they are built before the answer comes.
    RecordingChooser chooser;
    // Never shown; only its address is compared, to prove that the owner is passed through.
    QWidget owner;
    cFileDlg dialog;
    dialog.OwnerHwnd = &owner;
    dialog.Filter = "AVI文件|*.avi";
    dialog.FilterIndex = 1;
    dialog.InitDirectory = "/tmp";
    dialog.DlgTitle = "指定要保存的AVI文件的名称";
    dialog.DefaultExt = "avi";
    QString name = "untitled.avi";
    QString title;
    dialog.ShowSaveFileDialog(name, title);
    ASSERT_EQ(chooser.requests.size(), 1u);
    // A reference into the chooser's vector: the next dialog may move the elements, so it is used
    // only before the loop below adds more requests.
    const FileDialogRequest& save = chooser.requests.back();
    EXPECT_EQ(save.kind, FileDialogKind::Save);
    EXPECT_EQ(save.owner, &owner);
    EXPECT_EQ(save.filter, "AVI文件" + nul() + "*.avi" + nul(2));
    EXPECT_EQ(save.filterIndex, 1);
    // The name is padded to the full buffer: 12 characters and 1012 NULs make 1024. The empty
    // title below becomes 512 NULs in the same way.
    EXPECT_EQ(save.file, "untitled.avi" + nul(1012));
    EXPECT_EQ(save.maxFile, 1024);
    EXPECT_EQ(save.fileTitle, nul(512));
    EXPECT_EQ(save.maxFileTitle, 512);
    EXPECT_EQ(save.initialDir, "/tmp");
    EXPECT_EQ(save.title, "指定要保存的AVI文件的名称");
    EXPECT_EQ(save.defaultExt, "avi");

    // The flags each kind gives: the properties' own, the caller's without hook and template.
    struct Case {
        FileDialogKind kind;
        bool mustExist, multi, hideReadOnly, overwrite;
        uint32_t extra;
        uint32_t flags;
    };
    // A save ignores FileMustExist and MultiSelect and carries 0x4 even when HideReadOnly is off;
    // only 0x2 follows OverwritePrompt. An open dialog ignores OverwritePrompt and takes 0x1000,
    // 0x200 and 0x4 from the other three. Of the caller's 0x20 | 0x40 | 0x80000 only 0x80000 is
    // left, and a bit given twice is joined by OR, not added.
    const Case cases[] = {
        {FileDialogKind::Save, true, true, false, true, 0, 0x2 | 0x4},
        {FileDialogKind::Save, true, false, true, false, 0, 0x4},
        {FileDialogKind::Save, false, false, false, true, 0x20 | 0x40 | 0x80000, 0x2 | 0x4 | 0x80000},
        {FileDialogKind::Open, true, false, true, true, 0, 0x1000 | 0x4},
        {FileDialogKind::Open, false, true, false, false, 0, 0x200},
        {FileDialogKind::OpenWithPreview, true, true, true, false, 0x60 | 0x8, 0x1000 | 0x200 | 0x4 | 0x8},
        {FileDialogKind::Open, true, false, true, true, 0x1000, 0x1000 | 0x4},  // given twice: once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // A new object for each case, since the cancelled dialog of the case before has reset its
        // own Flags, Filter and FilterIndex.
        cFileDlg d;
        d.FileMustExist = c.mustExist;
        d.MultiSelect = c.multi;
        d.HideReadOnly = c.hideReadOnly;
        d.OverwritePrompt = c.overwrite;
        d.Flags = c.extra;
        QString file = "a.txt";
        if (c.kind == FileDialogKind::Save) {
            d.ShowSaveFileDialog(file);
        } else if (c.kind == FileDialogKind::Open) {
            d.ShowOpenFileDialog(file);
        } else {
            d.ShowOpenFileDialogWithPreview(file);
        }
        ASSERT_FALSE(chooser.requests.empty());
        EXPECT_EQ(chooser.requests.back().kind, c.kind);
        EXPECT_EQ(chooser.requests.back().flags, c.flags);
        EXPECT_EQ(chooser.requests.back().owner, nullptr);
    }

    // A name or title that does not fit its buffer cannot be passed in: the dialog fails unseen.
    const size_t asked = chooser.requests.size();
    // The buffer must keep room for a closing NUL: 1024 characters fill it and are refused, while
    // 1023 pass.
    QString longName(1024, 'x');
    EXPECT_FALSE(dialog.ShowSaveFileDialog(longName));
    QString fits(1023, 'x');
    // The title has the same rule with 512 characters. The name given with it fits, so the title
    // alone causes the failure.
    QString longTitle(512, 't');
    EXPECT_FALSE(dialog.ShowSaveFileDialog(fits, longTitle));
    EXPECT_EQ(chooser.requests.size(), asked);
    // New strings, because the calls take them by reference and may rewrite them.
    QString fitsBoth(1023, 'x');
    QString titleFits(511, 't');
    dialog.ShowSaveFileDialog(fitsBoth, titleFits);
    // The reply is still a cancel, so the return value could not tell this call from the refused
    // ones. The one additional request can.
    EXPECT_EQ(chooser.requests.size(), asked + 1);
    EXPECT_EQ(chooser.requests.back().file, QString(1023, 'x') + nul());
}

TEST_F(FileDialogTest, ConfirmedAndCancelledDialogs) {
    RecordingChooser chooser(confirmed("/home/u/film.avi", 0x2 | 0x4, 1));
    cFileDlg dialog;
    dialog.Filter = "AVI文件|*.avi";
    QString name = "untitled.avi";
    QString title;
    ASSERT_TRUE(dialog.ShowSaveFileDialog(name, title));
    // The NUL padding is gone from the strings handed back to the caller, unlike InitDirectory
    // below, which keeps it.
    EXPECT_EQ(name, "/home/u/film.avi");
    EXPECT_EQ(title, "film.avi");
    EXPECT_EQ(dialog.Flags, 0x6u);
    EXPECT_EQ(dialog.FilterIndex, 1);
    // Filter now holds the chosen entry in its NUL form, no longer the text with bars.
    EXPECT_EQ(dialog.Filter, "AVI文件" + nul() + "*.avi");
    // The start folder becomes the returned buffer: the chosen path itself and its NULs.
    EXPECT_EQ(dialog.InitDirectory, "/home/u/film.avi" + nul(1024 - 16));
    EXPECT_EQ(platform::textBeforeNull(dialog.InitDirectory), "/home/u/film.avi");
    EXPECT_FALSE(dialog.ReadOnly());
    // The next dialog starts there.
    dialog.ShowSaveFileDialog(name, title);
    EXPECT_EQ(platform::textBeforeNull(chooser.requests.back().initialDir), "/home/u/film.avi");
    // The filter now holds one entry: the chosen one.
    EXPECT_EQ(chooser.requests.back().filter, "AVI文件" + nul() + "*.avi" + nul(2));

    // An open dialog that comes back read-only sets ReadOnly for good; a save never does.
    chooser.reply = confirmed("/home/u/a.bmp", 0x1 | 0x1000, 2);
    cFileDlg open;
    open.Filter = "AVI|*.avi|位图|*.bmp";
    QString file;
    ASSERT_TRUE(open.ShowOpenFileDialog(file));
    EXPECT_TRUE(open.ReadOnly());
    // The reply's index 2 picks the second entry of the list that was passed in.
    EXPECT_EQ(open.Filter, "位图" + nul() + "*.bmp");
    EXPECT_EQ(open.FilterIndex, 2);
    // The second reply comes back without 0x1, so ReadOnly can only be true because the first
    // dialog set it.
    chooser.reply.flags = 0x1000;
    ASSERT_TRUE(open.ShowOpenFileDialog(file));
    EXPECT_TRUE(open.ReadOnly());
    EXPECT_EQ(chooser.requests.back().flags & 0x1, 0x1u);  // the box starts checked
    cFileDlg saver;
    chooser.reply.flags = 0x1;
    ASSERT_TRUE(saver.ShowSaveFileDialog(file));
    EXPECT_FALSE(saver.ReadOnly());

    // Cancelled: NUL texts, no flags; the filter index -1 for the open dialogs, 0 for the save.
    chooser.reply = FileDialogReply{};
    for (FileDialogKind kind :
         {FileDialogKind::Save, FileDialogKind::Open, FileDialogKind::OpenWithPreview}) {
        SCOPED_TRACE(static_cast<int>(kind));
        cFileDlg d;
        d.Filter = "AVI文件|*.avi";
        // Flags and FilterIndex start at values a cancel never leaves, so the checks below see a
        // reset and not an untouched property.
        d.Flags = 0x8;
        d.FilterIndex = 1;
        QString f = "keep.avi";
        QString t = "keep";
        const bool result = kind == FileDialogKind::Save   ? d.ShowSaveFileDialog(f, t)
                            : kind == FileDialogKind::Open ? d.ShowOpenFileDialog(f, t)
                                                           : d.ShowOpenFileDialogWithPreview(f, t);
        EXPECT_FALSE(result);
        // A cancel overwrites the caller's strings with a single NUL, which is neither empty nor
        // the old name. Callers have to go by the returned bool and keep a copy of a name they
        // still need.
        EXPECT_EQ(f, nul());
        EXPECT_EQ(t, nul());
        EXPECT_EQ(d.Filter, nul());
        EXPECT_EQ(d.Flags, 0u);
        EXPECT_EQ(d.FilterIndex, kind == FileDialogKind::Save ? 0 : -1);
    }
}

TEST_F(FileDialogTest, ExistFileAndFileTitleOf) {
    QTemporaryDir dir;
    const QString file = dir.filePath("frame.bmp");
    {
        // The inner block closes the file before the checks, so its two bytes are on disk.
        // ExistFile goes by length, which is why something is written at all.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("BM");
    }
    const cFileDlg dialog;
    EXPECT_TRUE(dialog.ExistFile(file));
    // Only the part before the first NUL is looked up, so a padded buffer can be passed as it is.
    EXPECT_TRUE(dialog.ExistFile(file + nul() + "rest"));
    EXPECT_FALSE(dialog.ExistFile(dir.filePath("none.bmp")));
    EXPECT_FALSE(dialog.ExistFile(dir.path()));  // a folder has no length
    EXPECT_FALSE(dialog.ExistFile(""));

    EXPECT_EQ(dialog.FileTitleOf("/home/u/film.avi"), "film.avi");
    EXPECT_EQ(dialog.FileTitleOf("film.avi"), "film.avi");
    // The text is cut at the NUL first and split at the last slash afterwards, so nothing remains
    // here and the x never counts.
    EXPECT_EQ(dialog.FileTitleOf("/home/u/" + nul() + "x"), "");
    EXPECT_EQ(dialog.FileTitleOf("/home/u/"), "");
    EXPECT_EQ(dialog.FileTitleOf(""), "");
}

TEST_F(FileDialogTest, TheQtDialogTakesTheRecordAndGivesTheReply) {
    QTemporaryDir dir;
    FileDialogRequest request;
    request.kind = FileDialogKind::Save;
    request.filter = platform::dialogFilterText("AVI文件|*.avi|全部|*.*");
    request.filterIndex = 2;
    request.file = "untitled.avi" + nul(1012);
    request.fileTitle = nul(512);
    request.initialDir = dir.filePath("old.avi") + nul(100);  // a file's path: its folder
    request.title = "指定要保存的AVI文件的名称";
    request.flags = platform::OFN_HIDEREADONLY;
    request.defaultExt = "avi";
    {
        QFileDialog dialog;
        // The dialog is only configured, not shown, so its settings can be read without an event
        // loop.
        platform::detail::configureFileDialog(dialog, request);
        EXPECT_EQ(dialog.windowTitle(), "指定要保存的AVI文件的名称");
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        // The request has no OFN_OVERWRITEPROMPT, and Qt asks by default, so its question has to
        // be turned off.
        EXPECT_TRUE(dialog.testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_EQ(dialog.nameFilters(), (QStringList{"AVI文件 (*.avi)", "全部 (*.*)"}));
        // Index 2 counts from 1 and selects the second Qt filter.
        EXPECT_EQ(dialog.selectedNameFilter(), "全部 (*.*)");
        EXPECT_EQ(dialog.defaultSuffix(), "avi");
        // Canonical paths on both sides, since the temporary folder may be reached through a
        // symbolic link.
        EXPECT_EQ(QDir(dialog.directory()).canonicalPath(), QDir(dir.path()).canonicalPath());
    }
    // Without either flag an open dialog also accepts a name that does not exist, hence AnyFile.
    for (const auto& [flags, mode] : {std::pair{platform::OFN_FILEMUSTEXIST, QFileDialog::ExistingFile},
                                      std::pair{platform::OFN_ALLOWMULTISELECT, QFileDialog::ExistingFiles},
                                      std::pair{0u, QFileDialog::AnyFile}}) {
        FileDialogRequest open = request;
        open.kind = FileDialogKind::Open;
        open.flags = flags;
        QFileDialog dialog;
        platform::detail::configureFileDialog(dialog, open);
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(dialog.fileMode(), mode);
    }

    // The real dialog, confirmed with a name typed without its extension.
    request.flags = platform::OFN_OVERWRITEPROMPT | platform::OFN_HIDEREADONLY;
    request.filterIndex = 1;
    request.initialDir = dir.path();
    request.file = dir.filePath("film") + nul(10);
    // The dialog call below blocks in its own event loop, so the answer has to come from a timer
    // started before it. The timer has no parent and deletes itself once it has answered.
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // No dialog is up yet: wait for the next tick. Stopping the timer before accept() keeps a
        // later tick from answering a second time.
        if (!dialog) return;
        timer->stop();
        timer->deleteLater();
        // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // cast changes only the access, not the function that runs.
        static_cast<QDialog*>(dialog)->accept();  // QFileDialog's own accept: checks and suffix
    });
    timer->start();
    cFileDlg files;
    files.DefaultExt = "avi";
    files.Filter = "AVI文件|*.avi";
    files.InitDirectory = dir.path();
    QString name = dir.filePath("film");
    ASSERT_TRUE(files.ShowSaveFileDialog(name));
    EXPECT_EQ(name, dir.filePath("film.avi"));
    EXPECT_EQ(files.FilterIndex, 1);
    EXPECT_EQ(files.Filter, "AVI文件" + nul() + "*.avi");
    // Both flags come from the start values of OverwritePrompt and HideReadOnly, which this test
    // leaves alone.
    EXPECT_EQ(files.Flags, platform::OFN_OVERWRITEPROMPT | platform::OFN_HIDEREADONLY);
    // The real dialog gives the same full buffer as the recorded replies: the path and its NULs,
    // 1024 characters in all.
    EXPECT_EQ(files.InitDirectory.size(), 1024);

    // Cancelled.
    auto* cancel = new QTimer;
    cancel->setInterval(20);
    QObject::connect(cancel, &QTimer::timeout, [cancel] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        cancel->stop();
        cancel->deleteLater();
        dialog->reject();
    });
    cancel->start();
    QString again = "x.avi";
    EXPECT_FALSE(files.ShowSaveFileDialog(again));
    EXPECT_EQ(again, nul());
}

}  // namespace
