#pragma once
// A file written as a whole new content: the bytes go into a temporary file in the target's folder,
// which replaces the target only once everything is written and flushed. Until then, and after a
// failure, the target is untouched and no partial file stays behind.

#include <string>
#include <string_view>

namespace platform {

class ReplacingFile {
public:
    ReplacingFile() = default;
    /// Abandons a file that was not committed.
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    /// Creates the temporary file beside `path`; on failure false with a short reason in `error`.
    bool open(const std::string& path, std::string* error);
    /// Appends bytes; false (and the file abandoned) on failure.
    bool write(std::string_view bytes, std::string* error);
    /// Flushes, closes and renames the temporary file over the target.
    bool commit(std::string* error);
    /// Removes the temporary file; the target stays as it was.
    void abandon();

private:
    bool fail(const char* what, std::string* error);

    int fd_ = -1;
    std::string path_;
    std::string tempPath_;
};

}  // namespace platform
