/*
 * Keeps string values in one JSON file and uses them, together with desktop files, to tie ".orv"
 * documents to the program. Reads load the whole store, and writes load it, change one value and
 * replace the file, so nothing is cached between calls. A key path is one flat member name of the
 * top JSON object, not a chain of nested ones. Registration looks for another owner in the store
 * and in the installed MIME globs before it writes keys, MIME package and desktop entry;
 * refreshing rewrites just the command and icon of our own class.
 */
#include "platform/qt/registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>
#include <QTextStream>

namespace platform {

namespace {

// An absolute value of the variable wins; otherwise the fallback is joined to HOME, so
// HOME=/home/u with ".config" gives /home/u/.config. An empty result means no usable folder, and
// callers must check for it before appending a path.
QString folderFromEnvironment(const char* variable, const char* fallbackUnderHome) {
    const QString value = qEnvironmentVariable(variable);
    // The XDG base-directory rules ignore relative paths in these variables.
    if (!value.isEmpty() && QDir::isAbsolutePath(value)) return QDir::cleanPath(value);
    const QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty() || !QDir::isAbsolutePath(home)) return QString();
    return QDir::cleanPath(home + "/" + fallbackUnderHome);
}

// Keys are compared without regard to case; the store keeps the spelling of the first write.
QString normalisedKey(const QString& keyPath) {
    QString key = keyPath;
    // Slashes are turned first, so the trims below look for one separator: "/orvfile/DefaultIcon/"
    // becomes "orvfile\DefaultIcon".
    key.replace('/', '\\');
    while (key.startsWith('\\')) key.remove(0, 1);
    while (key.endsWith('\\')) key.chop(1);
    return key;
}

QJsonObject readStore() {
    const QString path = registryStorePath();
    if (path.isEmpty()) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    return doc.isObject() ? doc.object() : QJsonObject();
}

bool writeFileAtomically(const QString& path, const QByteArray& content) {
    if (path.isEmpty()) return false;
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    // QSaveFile collects the bytes in a temporary file and puts it in place at commit, so a failed
    // write leaves the previous content readable.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(content) != content.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// Writes the file only when its content differs; true when the file holds `content` afterwards.
bool ensureFileContent(const QString& path, const QByteArray& content, bool* changed) {
    *changed = false;
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == content) return true;
    existing.close();
    if (!writeFileAtomically(path, content)) return false;
    *changed = true;
    return true;
}

// Compares member by member because QJsonObject lookups are case-sensitive. Returns the stored
// spelling, which store.value and store.insert need; an empty result means no match.
QString findStoreKey(const QJsonObject& store, const QString& keyPath) {
    const QString wanted = normalisedKey(keyPath);
    for (auto it = store.begin(); it != store.end(); ++it) {
        if (it.key().compare(wanted, Qt::CaseInsensitive) == 0) return it.key();
    }
    return QString();
}

// Data folders searched for MIME types: the user's own first, then $XDG_DATA_DIRS.
QStringList mimeDataFolders() {
    QStringList folders;
    const QString user = userDataFolder();
    if (!user.isEmpty()) folders << user;
    QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
    if (dirs.isEmpty()) dirs = "/usr/local/share:/usr/share";
    for (const QString& dir : dirs.split(':', Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(dir)) folders << QDir::cleanPath(dir);
    }
    return folders;
}

// True when a MIME type other than ours claims the "*.orv" pattern in a compiled glob list.
bool otherTypeClaimsOrv() {
    for (const QString& folder : mimeDataFolders()) {
        QFile globs(folder + "/mime/globs2");
        if (!globs.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
        QTextStream in(&globs);
        while (!in.atEnd()) {
            // Lines read "weight:type:pattern[:flags]".
            const QStringList parts = in.readLine().split(':');
            if (parts.size() < 3 || parts[0].startsWith('#')) continue;
            // Our own type may be listed from an earlier registration:
            // "50:application/x-orvanta:*.orv" has the pattern but also our type, so it does not
            // count.
            if (parts[2].compare("*.orv", Qt::CaseInsensitive) == 0 && parts[1] != kDocumentMimeType)
                return true;
        }
    }
    return false;
}

// A desktop entry's Exec value quotes the program path, as desktop entries require.
QString quotedExecArgument(const QString& path) {
    QString quoted = path;
    // Backslashes go first, or the ones added by the later replacements would be escaped again.
    // Two levels of escaping apply, the entry's string value and the quoted argument, so one
    // backslash becomes four and a quote gets two in front. A percent sign is doubled to keep it
    // from starting a field code.
    quoted.replace('\\', "\\\\\\\\");
    quoted.replace('"', "\\\\\"");
    quoted.replace('`', "\\\\`");
    quoted.replace('$', "\\\\$");
    quoted.replace('%', "%%");
    return '"' + quoted + '"';
}

// Blocks the caller until the tool ends or ten seconds pass. A tool that is not installed is
// skipped silently, and no result is reported, so the registration flags do not depend on it.
void runTool(const QString& program, const QStringList& arguments) {
    const QString found = QStandardPaths::findExecutable(program);
    if (found.isEmpty()) return;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(found, arguments);
    process.waitForFinished(10000);
}

// The type and pattern are spelled out here and must stay in step with kDocumentMimeType and the
// pattern in otherTypeClaimsOrv, or our own entry would be taken for another program's.
QByteArray mimePackage() {
    return QByteArray(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"application/x-orvanta\">\n"
        "    <comment>Orvanta document</comment>\n"
        "    <glob pattern=\"*.orv\"/>\n"
        "  </mime-type>\n"
        "</mime-info>\n");
}

QByteArray desktopEntry(const QString& appFolder, bool withMimeType) {
    QString text;
    text += "[Desktop Entry]\n";
    text += "Type=Application\n";
    text += "Name=Orvanta\n";
    text += "Comment=Formulas as curves, surfaces and animations\n";
    // %f is added outside the quoting, so it stays a field code that the desktop replaces with the
    // file.
    text += "Exec=" + quotedExecArgument(appFolder + "/orvanta") + " %f\n";
    text += "Icon=" + appFolder + "/orvanta.svg\n";
    text += "Terminal=false\n";
    text += "Categories=Education;Science;Math;\n";
    if (withMimeType) text += QString("MimeType=") + kDocumentMimeType + ";\n";
    return text.toUtf8();
}

}  // namespace

QString userConfigFolder() {
    return folderFromEnvironment("XDG_CONFIG_HOME", ".config");
}
QString userDataFolder() {
    return folderFromEnvironment("XDG_DATA_HOME", ".local/share");
}

QString registryStorePath() {
    const QString config = userConfigFolder();
    return config.isEmpty() ? QString() : config + "/orvanta/registry.json";
}

bool setRegistryString(const QString& keyPath, const QString& valueName, const QString& text) {
    const QString key = normalisedKey(keyPath);
    if (key.isEmpty()) return false;
    QJsonObject store = readStore();
    // An existing spelling is reused; otherwise writing "ORVFILE" beside "orvfile" would create a
    // second member for the same key.
    QString storeKey = findStoreKey(store, key);
    if (storeKey.isEmpty()) storeKey = key;
    QJsonObject values = store.value(storeKey).toObject();
    values.insert(valueName, text);
    store.insert(storeKey, values);
    return writeFileAtomically(registryStorePath(), QJsonDocument(store).toJson(QJsonDocument::Indented));
}

bool getRegistryString(const QString& keyPath, const QString& valueName, QString& text) {
    const QJsonObject store = readStore();
    const QString storeKey = findStoreKey(store, keyPath);
    if (storeKey.isEmpty()) return false;
    const QJsonValue value = store.value(storeKey).toObject().value(valueName);
    if (!value.isString()) return false;
    text = value.toString();
    return true;
}

QString TrimAtNull(const QString& text) {
    const qsizetype end = text.indexOf(QChar(u'\0'));
    return end < 0 ? text : text.left(end);
}

bool SetRegString(const QString& key, const QString& valueName, const QString& text) {
    return setRegistryString(key, valueName, text);
}

bool GetRegString(const QString& key, const QString& valueName, QString& text) {
    QString value;
    if (!getRegistryString(key, valueName, value)) return false;
    text = TrimAtNull(value);
    return true;
}

DocumentTypeRegistration registerDocumentType(const QString& appFolder) {
    DocumentTypeRegistration done;
    // Both folders are needed; without them nothing is written and each flag stays false.
    if (registryStorePath().isEmpty() || userDataFolder().isEmpty()) return done;

    // ".orv" already naming another program's class stays as it is, and so do its desktop files.
    QString currentClass;
    if (getRegistryString(".orv", "", currentClass) && !currentClass.isEmpty() &&
        currentClass.compare(kDocumentClass, Qt::CaseInsensitive) != 0) {
        done.foreignTypeKept = true;
        return done;
    }
    // A foreign MIME claim stops less than a foreign class does: the class keys and the desktop
    // entry are still written, but the ".orv" key, the MIME package and the entry's MimeType line
    // are left out.
    const bool foreignMime = otherTypeClaimsOrv();
    done.foreignTypeKept = foreignMime;

    bool written = true;
    // The setter stands before && so that a failed write does not keep the later ones from being
    // tried.
    if (!foreignMime) written = setRegistryString(".orv", "", kDocumentClass) && written;
    written = setRegistryString(kDocumentClass, "", "Orvanta") && written;
    written = setRegistryString(QString(kDocumentClass) + "\\DefaultIcon", "", appFolder + "/orvanta.svg") &&
              written;
    written = setRegistryString(QString(kDocumentClass) + "\\Shell\\Open\\command", "",
                                appFolder + "/orvanta %1") &&
              written;
    done.storeWritten = written;

    const QString data = userDataFolder();
    if (!foreignMime) {
        bool changed = false;
        done.mimeTypeInstalled =
            ensureFileContent(data + "/mime/packages/orvanta.xml", mimePackage(), &changed);
        // The tool also runs when the package is unchanged but the cache is absent, which covers a
        // database that was never built.
        if (changed || !QFile::exists(data + "/mime/mime.cache"))
            runTool("update-mime-database", {data + "/mime"});
    }
    bool changed = false;
    done.desktopEntryWritten = ensureFileContent(data + "/applications/" + kDesktopEntryName,
                                                 desktopEntry(appFolder, !foreignMime), &changed);
    if (changed) runTool("update-desktop-database", {data + "/applications"});
    return done;
}

bool refreshDocumentTypeCommand(const QString& appFolder) {
    QString documentClass;
    if (!GetRegString(".orv", "", documentClass)) return false;
    // Another program's class (or none) keeps its own command and icon.
    if (documentClass.compare(kDocumentClass, Qt::CaseInsensitive) != 0) return false;
    // The lower-case parts reach the same member as the "Shell\Open\command" that registration
    // wrote, since lookups ignore case. Both results are taken before they are combined, so a
    // failed command write does not skip the icon.
    const bool command =
        SetRegString(documentClass + "\\shell\\open\\command", "", appFolder + "/orvanta %1");
    const bool icon = SetRegString(documentClass + "\\DefaultIcon", "", appFolder + "/orvanta.svg");
    return command && icon;
}

}  // namespace platform
