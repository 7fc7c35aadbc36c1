/*
 * Converts between UTF-8 text and the container's bytes, and moves those bytes from and to disk.
 * Reading loads a bounded prefix of a regular file and hands it to the decoder, whose empty result
 * becomes NotADocument, while open and read errors become CannotOpen. Saving takes two calls:
 * encode first, then pass the bytes to the replacing write, which knows nothing of the format.
 */
#include "document/container.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "document/code_page.h"
#include "platform/replacing_file.h"

namespace document {

namespace {

// Needs at + 1 inside the bytes. The casts keep bytes from 0x80 up from turning negative where
// char is signed: 0x34 0x12 gives 0x1234.
unsigned readLe16(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]) | (static_cast<unsigned char>(bytes[at + 1]) << 8);
}

void appendLe16(std::string& bytes, unsigned value) {
    bytes.push_back(static_cast<char>(value & 0xFF));
    bytes.push_back(static_cast<char>((value >> 8) & 0xFF));
}

}  // namespace

std::optional<std::string> decodeContainer(std::string_view bytes, bool* cutShort) {
    if (bytes.size() < 4) return std::nullopt;
    if (readLe16(bytes, 0) != kTextTypeCode) return std::nullopt;
    const std::size_t count = readLe16(bytes, 2);
    // The size check above keeps this subtraction from wrapping. Ten bytes with a count of 9 hold
    // only 6 of text, so the text is cut.
    const bool cut = count > bytes.size() - 4;
    if (cutShort) *cutShort = cut;
    return cp936ToUtf8(bytes.substr(4, cut ? bytes.size() - 4 : count));
}

std::optional<std::string> encodeContainer(std::string_view text, bool* lossy) {
    const std::string encoded = utf8ToCp936(text, lossy);
    // Measured after encoding, since the count is in code-page bytes; 65536 would be stored as 0.
    if (encoded.size() > kMaxContainerText) return std::nullopt;
    std::string bytes;
    bytes.reserve(encoded.size() + 4);
    appendLe16(bytes, kTextTypeCode);
    appendLe16(bytes, static_cast<unsigned>(encoded.size()));
    bytes += encoded;
    return bytes;
}

DocumentFileText readDocumentFile(const std::string& path) {
    DocumentFileText result;
    // Opened without blocking: a FIFO or a device named as a document must not stop the program.
    // Anything but a regular file cannot be opened as a document.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        result.failure = ReadFailure::CannotOpen;
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        result.failure = ReadFailure::CannotOpen;
        return result;
    }
    // Only the header and the counted bytes matter: never read more than that.
    std::string bytes;
    bytes.resize(4 + kMaxContainerText);
    std::size_t got = 0;
    bool readError = false;
    // A read may return fewer bytes than asked, so only 0 means the end of the file.
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            readError = true;
            break;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (readError) {
        result.failure = ReadFailure::CannotOpen;
        return result;
    }
    // Without this the unread zero bytes would pass for text and hide a file cut short.
    bytes.resize(got);
    result.text = decodeContainer(bytes, &result.cutShort);
    if (!result.text) result.failure = ReadFailure::NotADocument;
    return result;
}

bool writeFileReplacing(const std::string& path, std::string_view bytes, std::string* error) {
    platform::ReplacingFile file;
    // The first failing step ends the chain, so commit runs only after a complete write.
    return file.open(path, error) && file.write(bytes, error) && file.commit(error);
}

}  // namespace document
