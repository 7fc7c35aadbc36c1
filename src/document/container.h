#pragma once
// The document container: a 16-bit little-endian type code 8 (text), a 16-bit little-endian byte
// count n, then n bytes of text in code page 936. Bytes after the n counted ones are ignored.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace document {

inline constexpr int kTextTypeCode = 8;
/// The most bytes of text the 16-bit count can announce.
inline constexpr std::size_t kMaxContainerText = 65535;

/// The UTF-8 text held by container bytes; nothing when the bytes are shorter than the header or
/// the type code is not 8. When the count reaches beyond the bytes (a file cut short), the text is
/// the bytes there are and `cutShort` (when given) is set; otherwise it is cleared.
std::optional<std::string> decodeContainer(std::string_view bytes, bool* cutShort = nullptr);

/// Container bytes for a UTF-8 text; nothing when its code-page text is longer than the count can
/// say. `lossy` (when given) tells whether a character had no code-page form and became "?".
std::optional<std::string> encodeContainer(std::string_view text, bool* lossy = nullptr);

/// Why reading a document file gave no text.
enum class ReadFailure { None, CannotOpen, NotADocument };

struct DocumentFileText {
    std::optional<std::string> text;  ///< the UTF-8 text, when the file is a container
    /// The file ends before the count of text bytes its header announces: `text` is what it holds.
    bool cutShort = false;
    ReadFailure failure = ReadFailure::None;
};

/// Reads the container at the start of the file, which is opened read-only (never created).
DocumentFileText readDocumentFile(const std::string& path);

/// Writes `bytes` as the whole new content of `path`: into a temporary file in the same folder,
/// then renamed over the old one, so a failure leaves the old file as it was. On failure returns
/// false and puts a short reason into `error`.
bool writeFileReplacing(const std::string& path, std::string_view bytes, std::string* error);

}  // namespace document
