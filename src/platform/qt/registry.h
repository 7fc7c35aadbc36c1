#pragma once
// The registry as the program sees it: string values under keys below the classes root, kept in a
// small store of our own in the user's config folder ($XDG_CONFIG_HOME/orvanta/registry.json).
// Key paths use "\" between their parts and compare without regard to case, as registry keys do.
//
// The document-type association is also made real for Linux desktops: a user-level shared-mime-info
// type for "*.orv" and a desktop entry that opens the program with the file, both under the user's
// data folder ($XDG_DATA_HOME). Nothing is ever written outside the user's own folders, and a file
// type that already belongs to another program is left as it is.

#include <QString>

namespace platform {

/// The user's config and data folders ($XDG_CONFIG_HOME or ~/.config, $XDG_DATA_HOME or
/// ~/.local/share); empty when neither the variable nor HOME is set.
QString userConfigFolder();
QString userDataFolder();

/// The store file of the registry layer (empty when there is no user config folder).
QString registryStorePath();

/// Writes `text` as the string value `valueName` ("" for the default value) of the key `keyPath`,
/// creating the key. True when the store was written.
bool setRegistryString(const QString& keyPath, const QString& valueName, const QString& text);

/// Reads the string value `valueName` of `keyPath` into `text`. True when the value exists; `text`
/// is left unchanged otherwise.
bool getRegistryString(const QString& keyPath, const QString& valueName, QString& text);

/// The text up to its first NUL character; the whole text when it holds none.
QString TrimAtNull(const QString& text);

/// Writes `text` as the string value `valueName` of the key `key` (a key path standing for an open
/// key). True when the store was written; false (and nothing raised) otherwise.
bool SetRegString(const QString& key, const QString& valueName, const QString& text);

/// Reads the string value `valueName` of the key `key` into `text`, cut at its first NUL. True when
/// a string value was read; a missing value, a value of another type or a failed read leave `text`
/// as it was and give false.
bool GetRegString(const QString& key, const QString& valueName, QString& text);

/// What registering the document type did.
struct DocumentTypeRegistration {
    bool storeWritten = false;         ///< the association keys were written into the store
    bool mimeTypeInstalled = false;    ///< the user-level MIME type for *.orv is in place
    bool desktopEntryWritten = false;  ///< the desktop entry is in place
    bool foreignTypeKept = false;      ///< ".orv" belongs to another program and was left alone
};

/// The document type's class name, MIME type and desktop entry file name.
inline constexpr const char* kDocumentClass = "orvfile";
inline constexpr const char* kDocumentMimeType = "application/x-orvanta";
inline constexpr const char* kDesktopEntryName = "orvanta.desktop";

/// Registers the document type for the program in `appFolder` (no trailing separator; the
/// executable is appFolder + "/orvanta"): ".orv" = "orvfile", "orvfile" = "Orvanta", its
/// "DefaultIcon" and its "Shell\Open\command" in the store, plus the MIME type and the desktop
/// entry. Files whose content is already right are not rewritten.
DocumentTypeRegistration registerDocumentType(const QString& appFolder);

/// Points the open command and the icon of the class registered for ".orv" at `appFolder` again,
/// as saving a document does: one GetRegString of ".orv", then SetRegString of the class's open
/// command and icon. Only our own class is touched. True when both values were written.
bool refreshDocumentTypeCommand(const QString& appFolder);

}  // namespace platform
