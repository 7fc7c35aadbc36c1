#pragma once
// A file written as a whole new content: the bytes go into a temporary file in the target's folder,
// which replaces the target only once everything is written and flushed. Until then, and after a
// failure, the target is untouched and no partial file stays behind.
//
// The target is the end of the chain of symbolic links the given name starts: the links stay links
// and the file they lead to is replaced. A target the user may not write (or one that no one may
// write, for the superuser) is refused: only the folder would need to be writable for the rename,
// but the user protected the file itself. Temporary files are named ".<name>.XXXXXX" beside the
// target; those that a killed save left behind (not written for more than a minute) are removed by
// the next successful save of the same target.

#include <string>
#include <string_view>

namespace platform {

/// How old (seconds since the last write) a temporary file of a target must be before a successful
/// save of that target removes it as left over.
inline constexpr int kLeftoverAgeSeconds = 60;

/// The common reason of a failed file operation in Chinese (no space, no permission, read-only, not
/// found, ...); other system errors by a generic text with their number.
std::string fileErrorText(int errnum);

/// The end of the chain of symbolic links that `path` starts (relative link texts taken from the
/// link's own folder); `path` itself when it is no link or names no file. Empty, with errno ELOOP,
/// for a chain of more than 40 links.
std::string followLinks(const std::string& path);

class ReplacingFile {
public:
    ReplacingFile() = default;
    /// Abandons a file that was not committed.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    /// Creates the temporary file beside the end of the links `path` leads to; on failure false
    /// with a short reason (Chinese, naming no temporary file) in `error`.
    bool open(const std::string& path, std::string* error);
    /// Appends bytes; false (and the file abandoned) on failure.
    bool write(std::string_view bytes, std::string* error);
    /// Flushes, closes and renames the temporary file over the target, then removes the target's
    /// left-over temporary files.
    bool commit(std::string* error);
    /// Removes the temporary file; the target stays as it was.
    void abandon();

private:
    bool fail(std::string* error);
    void removeLeftovers() const;

    int fd_ = -1;
    std::string path_;
    std::string tempPath_;
};

}  // namespace platform
