#pragma once
// The sample gallery: the submenus, separators and items of the "演示" menu, each item with the
// path of the sample document it opens. The window builds the menu from these entries (they join
// menuEntries() under mnuDemo) and every item opens its document through the document reader.

#include <string>
#include <vector>

namespace app {

/// One entry of the gallery menu, in menu order.
struct SampleEntry {
    const char* parent;   ///< the menu that holds the entry (`mnuDemo` or one of its submenus)
    const char* name;     ///< object name; nullptr for a separator
    const char* caption;  ///< UTF-8 caption; nullptr for a separator
    const char* path;     ///< the document path relative to the application folder, with "\"
                          ///< separators ("\samples\2D\ellipse.orv"); nullptr for a submenu or separator
    bool isItem() const { return path != nullptr; }
    bool isSeparator() const { return name == nullptr; }
};

/// Every entry below `mnuDemo`: 22 submenus, 2 separators and 86 items, parents before children.
const std::vector<SampleEntry>& sampleEntries();

/// The gallery item named `name`, or nullptr (also for a submenu or a separator).
const SampleEntry* findSampleItem(const std::string& name);

/// The file an item's path literal names under `applicationFolder` (given without a trailing
/// separator): the folder followed by the literal with each "\" turned into "/"; letters and blanks
/// are kept as written.
std::string sampleFilePath(const std::string& applicationFolder, const char* pathLiteral);

}  // namespace app
