#include "document/table_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "document/code_page.h"
#include "document/container.h"
#include "document/tokens.h"

namespace document {

namespace {

constexpr std::string_view kLineBreak = "\r\n";

void appendCount(std::string& out, int32_t count) {
    out += std::to_string(count);
}

// The last `n` UTF-8 characters of `token` (the whole token when it has fewer).
std::string_view lastCharacters(std::string_view token, std::size_t n) {
    // Walk forward once, remembering where each character starts.
    std::vector<std::size_t> starts;
    std::string_view rest = token;
    while (!rest.empty()) {
        starts.push_back(token.size() - rest.size());
        PopFirstChar(rest);
    }
    if (starts.size() <= n) return token;
    return token.substr(starts[starts.size() - n]);
}

}  // namespace

std::string_view tableTag(TableVariant variant) {
    switch (variant) {
        case TableVariant::Flat2D: return "D2";
        case TableVariant::Strip25D: return "D25";
        case TableVariant::Grid3D: return "D3";
    }
    return "D2";
}

std::string tableFileText(TableVariant variant, int32_t rows, int32_t columns, const TableCell& cell) {
    std::string out;
    if (variant == TableVariant::Grid3D) {
        out += "D3\t";
        appendCount(out, rows);
        out += '\t';
        appendCount(out, columns);
        out += kLineBreak;
        if (rows > 0 && columns > 0) {
            const int64_t points = static_cast<int64_t>(rows) * columns;
            out.reserve(out.size() + static_cast<std::size_t>(points) * 16);
            for (int64_t k = 1; k <= points; ++k) {
                const auto row = static_cast<int32_t>(k);
                out += cell(row, 1);
                out += '\t';
                out += cell(row, 2);
                out += '\t';
                out += cell(row, 3);
                out += kLineBreak;
            }
        }
        return out;
    }
    out += tableTag(variant);
    out += ' ';
    appendCount(out, rows);
    out += kLineBreak;
    for (int32_t k = 1; k <= rows; ++k) {
        out += cell(k, 1);
        out += ' ';
        out += cell(k, 2);
        out += kLineBreak;
    }
    return out;
}

std::vector<std::string> splitTableTokens(std::string_view text, std::size_t maxTokens) {
    // Taking the text one character at a time (PopFirstChar) and closing a token at every blank,
    // TAB or line end comes down to cutting the bytes at those four: no byte of a multi-byte
    // UTF-8 character, and no stray byte, is one of them. So the split scans bytes, in runs.
    std::vector<std::string> tokens;
    std::size_t separators = 0;
    for (const char c : text) separators += c == ' ' || c == '\t' || c == '\n' || c == '\r';
    tokens.reserve(std::min(separators + 1, maxTokens));
    std::size_t at = 0;
    const std::size_t size = text.size();
    while (at < size && tokens.size() < maxTokens) {
        std::size_t end = at;
        while (end < size) {
            const char c = text[end];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') break;
            ++end;
        }
        tokens.emplace_back(text.substr(at, end - at));
        if (end == size) break;  // the last line without a line break: its blank closes the token
        // A line ends at CR LF, LF or CR; the joined text holds one blank in its place.
        at = end + (text[end] == '\r' && end + 1 < size && text[end + 1] == '\n' ? 2 : 1);
    }
    return tokens;
}

bool endsWithTableTag(std::string_view token, TableVariant variant) {
    const std::string_view tag = tableTag(variant);
    return lastCharacters(token, tag.size()) == tag;
}

const std::string& TableFileContents::value(TableVariant variant, int64_t point, int coordinate) const {
    static const std::string empty;
    // 0-based positions of the tokens counted from 1 in the file layout.
    const int64_t position =
        variant == TableVariant::Grid3D ? 3 * point + 3 + coordinate : 2 * point + 2 + coordinate;
    if (position < 0 || position >= static_cast<int64_t>(tokens.size())) return empty;
    return tokens[static_cast<std::size_t>(position)];
}

std::optional<TableFileContents> parseTableFile(std::string_view text, TableVariant variant) {
    TableFileContents contents;
    contents.tokens = splitTableTokens(text);
    auto token = [&](std::size_t i) -> std::string_view {
        return i < contents.tokens.size() ? std::string_view(contents.tokens[i]) : std::string_view();
    };
    if (!endsWithTableTag(token(0), variant)) return std::nullopt;
    contents.rows = readLong(token(1));
    contents.columns = variant == TableVariant::Grid3D ? readLong(token(2)) : 1;
    return contents;
}

std::string tableFileBytes(TableVariant variant, std::string_view text) {
    std::string bytes;
    if (variant == TableVariant::Flat2D) {
        bytes = utf8ToCp936(text);
        bytes += kLineBreak;
        return bytes;
    }
    bytes.reserve(text.size() + 4);
    bytes += '"';
    bytes += utf8ToCp936(text);
    bytes += '"';
    bytes += kLineBreak;
    return bytes;
}

TableFileRead readTableFile(const std::string& path) {
    TableFileRead result;
    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused below anyway.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        result.failure = TableFileRead::Failure::CannotOpen;
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        result.failure = TableFileRead::Failure::CannotOpen;
        return result;
    }
    if (static_cast<std::size_t>(info.st_size) > kMaxTableFileBytes) {
        ::close(fd);
        result.failure = TableFileRead::Failure::TooLarge;
        return result;
    }
    // Read at most one byte past the limit, so a file that grew since fstat is still caught.
    std::string bytes(kMaxTableFileBytes + 1 < static_cast<std::size_t>(info.st_size) + 4096
                          ? kMaxTableFileBytes + 1
                          : static_cast<std::size_t>(info.st_size) + 4096,
                      '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN) break;
            ::close(fd);
            result.failure = TableFileRead::Failure::CannotOpen;
            return result;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (got > kMaxTableFileBytes) {
        result.failure = TableFileRead::Failure::TooLarge;
        return result;
    }
    bytes.resize(got);
    result.text = cp936ToUtf8(bytes);
    return result;
}

bool writeTableFile(const std::string& path, TableVariant variant, std::string_view text,
                    std::string* error) {
    return writeFileReplacing(path, tableFileBytes(variant, text), error);
}

}  // namespace document
