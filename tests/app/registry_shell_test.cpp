// The registry and shell layers: a store in the user's config folder, the desktop association in
// the user's data folder, and a shell that opens only web addresses and local files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <utility>

#include "platform/qt/registry.h"
#include "platform/qt/shell.h"

namespace {

// Points HOME and the XDG folders at a fresh temporary folder for one test.
class UserFolders : public ::testing::Test {
protected:
    // The fixture object is made anew for each test, so every test starts without a store, a
    // desktop entry or a MIME package of its own. The old values are read before the first
    // qputenv; saving them later would keep the temporary paths instead.
    void SetUp() override {
        ASSERT_TRUE(home_.isValid());
        // The position in this list is the index into saved_, so the list in TearDown must keep
        // the same order.
        const char* names[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS"};
        for (int i = 0; i < 4; ++i) saved_[i] = qgetenv(names[i]);
        qputenv("HOME", home_.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (home_.path() + "/config").toUtf8());
        qputenv("XDG_DATA_HOME", (home_.path() + "/data").toUtf8());
        // No folder is created here. The MIME types installed on the machine stay out of the
        // tests, and a test that needs a system type creates the folder itself.
        qputenv("XDG_DATA_DIRS", (home_.path() + "/system").toUtf8());
    }
    void TearDown() override {
        const char* names[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS"};
        for (int i = 0; i < 4; ++i) {
            // qgetenv gives a null array for an unset variable but an empty one for a variable set
            // to nothing, so isNull puts each back in the state it had.
            if (saved_[i].isNull()) {
                qunsetenv(names[i]);
            } else {
                qputenv(names[i], saved_[i]);
            }
        }
    }
    QString path(const QString& relative) const { return home_.path() + "/" + relative; }
    // A file that cannot be opened reads as an empty string, so a check for expected text in it
    // fails instead of crashing.
    static QString read(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Deletes the folder with its contents when the fixture is destroyed, which comes after
    // TearDown has restored the variables.
    QTemporaryDir home_;
    QByteArray saved_[4];
};

}  // namespace

TEST_F(UserFolders, StoreKeepsValuesAndComparesKeysWithoutCase) {
    EXPECT_EQ(platform::registryStorePath(), path("config/orvanta/registry.json"));
    QString text = "unchanged";
    // A failed read must leave the output argument as it was, so callers can put a default in it
    // beforehand.
    EXPECT_FALSE(platform::getRegistryString(".orv", "", text));
    EXPECT_EQ(text, "unchanged");
    ASSERT_TRUE(platform::setRegistryString("orvfile\\Shell\\Open\\command", "", "/a b/orvanta %1"));
    ASSERT_TRUE(platform::setRegistryString("orvfile", "", "Orvanta"));
    ASSERT_TRUE(platform::setRegistryString("orvfile", "名称", "中文 值"));
    // The key was written as "orvfile\\Shell\\Open\\command"; each of its parts is asked for here
    // in a different case.
    EXPECT_TRUE(platform::getRegistryString("ORVFILE\\shell\\open\\COMMAND", "", text));
    EXPECT_EQ(text, "/a b/orvanta %1");
    EXPECT_TRUE(platform::getRegistryString("orvfile", "名称", text));
    EXPECT_EQ(text, "中文 值");
    EXPECT_FALSE(platform::getRegistryString("orvfile", "missing", text));
    EXPECT_EQ(text, "中文 值");
}

TEST_F(UserFolders, RegistersTheDocumentTypeInUserFoldersOnly) {
    // The argument is the program's folder, not the program: "/orvanta" and "/orvanta.svg" are
    // appended to it. The space in "my apps" is there to test the quoting.
    const auto done = platform::registerDocumentType("/opt/my apps/orvanta");
    EXPECT_TRUE(done.storeWritten);
    EXPECT_TRUE(done.mimeTypeInstalled);
    EXPECT_TRUE(done.desktopEntryWritten);
    EXPECT_FALSE(done.foreignTypeKept);
    QString value;
    ASSERT_TRUE(platform::getRegistryString(".orv", "", value));
    EXPECT_EQ(value, "orvfile");
    ASSERT_TRUE(platform::getRegistryString("orvfile", "", value));
    EXPECT_EQ(value, "Orvanta");
    ASSERT_TRUE(platform::getRegistryString("orvfile\\DefaultIcon", "", value));
    EXPECT_EQ(value, "/opt/my apps/orvanta/orvanta.svg");
    ASSERT_TRUE(platform::getRegistryString("orvfile\\Shell\\Open\\command", "", value));
    // The stored command carries no quotes even though the path has a space, unlike the Exec line
    // of the desktop entry below.
    EXPECT_EQ(value, "/opt/my apps/orvanta/orvanta %1");

    const QString mime = read(path("data/mime/packages/orvanta.xml"));
    EXPECT_TRUE(mime.contains("type=\"application/x-orvanta\""));
    EXPECT_TRUE(mime.contains("<glob pattern=\"*.orv\"/>"));
    const QString desktop = read(path("data/applications/orvanta.desktop"));
    // A desktop entry splits Exec at spaces, so the program path has to be quoted, while the field
    // code %f stays outside the quotes.
    EXPECT_TRUE(desktop.contains("Exec=\"/opt/my apps/orvanta/orvanta\" %f\n"));
    EXPECT_TRUE(desktop.contains("MimeType=application/x-orvanta;"));
    // Nothing but the user's folders was touched.
    QDir system(path("system"));
    // SetUp only names this folder, so its mere existence would show that the registration wrote
    // there.
    EXPECT_FALSE(system.exists());

    // Started from another folder, the program points the association there.
    platform::registerDocumentType("/srv/orvanta");
    // By now ".orv" names "orvfile" from the first registration. That counts as our own class, so
    // the new folder is accepted rather than reported as foreign.
    ASSERT_TRUE(platform::refreshDocumentTypeCommand("/srv/orvanta"));
    ASSERT_TRUE(platform::getRegistryString("orvfile\\shell\\open\\command", "", value));
    EXPECT_EQ(value, "/srv/orvanta/orvanta %1");
    EXPECT_TRUE(read(path("data/applications/orvanta.desktop")).contains("Exec=\"/srv/orvanta/orvanta\" %f"));
}

TEST_F(UserFolders, AnotherProgramsFileTypeIsLeftAlone) {
    // ".orv" already names another class: nothing of ours replaces it.
    ASSERT_TRUE(platform::setRegistryString(".orv", "", "otherfile"));
    ASSERT_TRUE(platform::setRegistryString("otherfile\\shell\\open\\command", "", "/usr/bin/other %1"));
    const auto done = platform::registerDocumentType("/opt/orvanta");
    EXPECT_TRUE(done.foreignTypeKept);
    QString value;
    ASSERT_TRUE(platform::getRegistryString(".orv", "", value));
    EXPECT_EQ(value, "otherfile");
    // The refresh goes by the class that ".orv" names; with "otherfile" there it reports false and
    // leaves that class's command as it is.
    EXPECT_FALSE(platform::refreshDocumentTypeCommand("/opt/orvanta"));
    ASSERT_TRUE(platform::getRegistryString("otherfile\\shell\\open\\command", "", value));
    EXPECT_EQ(value, "/usr/bin/other %1");
    EXPECT_FALSE(QFile::exists(path("data/mime/packages/orvanta.xml")));
}

// The store is empty here, so the foreign type can be noticed only through the MIME database in
// the system data folder.
TEST_F(UserFolders, AnInstalledMimeTypeForOrvIsNotReclaimed) {
    QDir().mkpath(path("system/mime"));
    QFile globs(path("system/mime/globs2"));
    ASSERT_TRUE(globs.open(QIODevice::WriteOnly));
    // A globs2 line reads weight:type:pattern, so this one gives *.orv to application/x-other-orv
    // with weight 50. The comment line before it has to be skipped.
    globs.write("# comment\n50:application/x-other-orv:*.orv\n");
    globs.close();
    const auto done = platform::registerDocumentType("/opt/orvanta");
    EXPECT_TRUE(done.foreignTypeKept);
    EXPECT_FALSE(QFile::exists(path("data/mime/packages/orvanta.xml")));
    QString value = "none";
    EXPECT_FALSE(platform::getRegistryString(".orv", "", value));
    // Our own desktop entry exists but claims no type.
    EXPECT_FALSE(read(path("data/applications/orvanta.desktop")).contains("MimeType="));
}

// HOME has to go along with the XDG variables, because the XDG folders default to places below it.
// TearDown brings all of them back.
TEST_F(UserFolders, WithoutAHomeNothingIsWritten) {
    qunsetenv("HOME");
    qunsetenv("XDG_CONFIG_HOME");
    qunsetenv("XDG_DATA_HOME");
    EXPECT_TRUE(platform::registryStorePath().isEmpty());
    const auto done = platform::registerDocumentType("/opt/orvanta");
    EXPECT_FALSE(done.storeWritten);
    EXPECT_FALSE(platform::setRegistryString(".orv", "", "orvfile"));
}

TEST(RegistryRoutines, TrimAtNullCutsAtTheFirstNul) {
    struct Row {
        QString text;
        QString trimmed;
    };
    // The NULs are built from QChar because a plain literal converted to QString would end at the
    // first one. The rows put it at the start, in the middle, and doubled at the end after
    // non-ASCII text.
    const Row rows[] = {
        {"/usr/share/fonts", "/usr/share/fonts"},
        {QString(QChar(u'\0')) + "abc", ""},
        {"abc" + QString(QChar(u'\0')) + "def", "abc"},
        {"中文" + QString(QChar(u'\0')) + QString(QChar(u'\0')), "中文"},
        {"", ""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(platform::TrimAtNull(row.text), row.trimmed) << row.text.toStdString();
}

TEST_F(UserFolders, RegStringsRoundTripAndLeaveTheTextAloneWhenNothingIsRead) {
    ASSERT_TRUE(platform::SetRegString("orvfile\\DefaultIcon", "", "/opt/函数 图形/orvanta.svg"));
    QString text = "before";
    ASSERT_TRUE(platform::GetRegString("ORVFILE\\defaulticon", "", text));
    EXPECT_EQ(text, "/opt/函数 图形/orvanta.svg");
    // A value read back ends at its first NUL.
    ASSERT_TRUE(platform::SetRegString("orvfile", "", "Orvanta" + QString(QChar(u'\0')) + "junk"));
    ASSERT_TRUE(platform::GetRegString("orvfile", "", text));
    EXPECT_EQ(text, "Orvanta");

    // Values that are not strings, as another tool may leave them in the store.
    QString store = read(platform::registryStorePath());
    // The insertion at index 1 relies on the opening brace being the very first character. The
    // inserted text ends in a comma, which is valid JSON only because the keys written above
    // follow it.
    ASSERT_TRUE(store.startsWith('{'));
    store.insert(1, "\"numbers\": {\"\": 42, \"list\": [\"a\"], \"key\": {\"x\": \"y\"}},");
    QFile file(platform::registryStorePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(store.toUtf8());
    file.close();
    // Three values of the wrong kind (number, list, object), then a missing name and a missing
    // key: all must look the same to the caller.
    for (const auto& [key, name] :
         {std::pair{"numbers", ""}, std::pair{"numbers", "list"}, std::pair{"numbers", "key"},
          std::pair{"numbers", "missing"}, std::pair{"no such key", ""}}) {
        // Set again in each round, so that a value overwritten in one case cannot hide in the
        // next.
        text = "kept";
        EXPECT_FALSE(platform::GetRegString(key, name, text)) << key << "/" << name;
        EXPECT_EQ(text, "kept");
    }
    // The store is still readable and writable after that.
    ASSERT_TRUE(platform::GetRegString("orvfile\\DefaultIcon", "", text));
    EXPECT_EQ(text, "/opt/函数 图形/orvanta.svg");
}

// XDG_DATA_HOME stays set: the store's place depends on the configuration folder and HOME alone.
TEST_F(UserFolders, RegStringsFailWithoutAStore) {
    qunsetenv("HOME");
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_FALSE(platform::SetRegString("orvfile", "", "Orvanta"));
    QString text = "kept";
    EXPECT_FALSE(platform::GetRegString("orvfile", "", text));
    EXPECT_EQ(text, "kept");
}

TEST_F(UserFolders, SavingRefreshesOnlyTheCommandAndIconOfOurClass) {
    platform::registerDocumentType("/old/orvanta");
    // This command also contains the old folder, so it would change if the refresh replaced the
    // path wherever it occurs.
    ASSERT_TRUE(platform::setRegistryString("orvfile\\shell\\print\\command", "", "/old/orvanta /p %1"));
    ASSERT_TRUE(platform::setRegistryString("otherfile\\shell\\open\\command", "", "/usr/bin/other %1"));
    ASSERT_TRUE(platform::setRegistryString("otherfile\\DefaultIcon", "", "/usr/share/other.png"));

    EXPECT_TRUE(platform::refreshDocumentTypeCommand("/new/place"));
    struct Row {
        const char* key;
        const char* value;
    };
    // The first two rows must show the new folder; the other five must read as they did before the
    // refresh.
    const Row rows[] = {
        {"orvfile\\shell\\open\\command", "/new/place/orvanta %1"},
        {"orvfile\\DefaultIcon", "/new/place/orvanta.svg"},
        {".orv", "orvfile"},
        {"orvfile", "Orvanta"},
        {"orvfile\\shell\\print\\command", "/old/orvanta /p %1"},
        {"otherfile\\shell\\open\\command", "/usr/bin/other %1"},
        {"otherfile\\DefaultIcon", "/usr/share/other.png"},
    };
    for (const Row& row : rows) {
        QString value;
        ASSERT_TRUE(platform::GetRegString(row.key, "", value)) << row.key;
        EXPECT_EQ(value, QString(row.value)) << row.key;
    }
}

TEST(Shell, AcceptsWebAddressesAndLocalFilesOnly) {
    struct Row {
        const char* target;
        const char* url;  // empty: refused
    };
    const Row rows[] = {
        {"https://orvanta.example.org/support.html", "https://orvanta.example.org/support.html"},
        {"http://example.org/a b", "http://example.org/a%20b"},
        {"/opt/orvanta/help/index.html", "file:///opt/orvanta/help/index.html"},
        {"file:///tmp/x.html", "file:///tmp/x.html"},
        {"javascript:alert(1)", ""},
        {"mailto:someone@example.org", ""},
        {"relative/help.html", ""},
        {"", ""},
        {"https://", ""},
        {"; rm -rf /", ""},
    };
    for (const Row& row : rows) {
        // A refused target is an empty QUrl, which prints as "". FullyEncoded keeps the space
        // visible as %20.
        EXPECT_EQ(platform::shellTarget(row.target).toString(QUrl::FullyEncoded), QString(row.url))
            << row.target;
    }
    QList<QPair<QUrl, QString>> opened;
    // Takes the place of the real opener, so no browser starts, and records what reaches it.
    auto previous = platform::installShellOpener([&](const QUrl& url, const QString& verb) {
        opened.append({url, verb});
        return true;
    });
    EXPECT_FALSE(platform::shellOpen("javascript:alert(1)"));
    EXPECT_TRUE(platform::shellOpen("https://example.org/", "open"));
    // Restored before the assertion below, which leaves the test on failure; the lambda refers to
    // the local list and must not outlive it.
    platform::installShellOpener(previous);
    // Exactly one entry shows that the javascript target was refused before the opener was called,
    // and makes opened[0] valid.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].second, "open");
}
