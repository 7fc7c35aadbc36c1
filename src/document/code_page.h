#pragma once
// Code page 936 (GBK) at the file boundary. Inside the program every text is UTF-8.

#include <string>
#include <string_view>

namespace document {

/// Encodes UTF-8 text in code page 936. A character the code page cannot hold (or a byte that is
/// not valid UTF-8) becomes "?"; `lossy`, when given, tells whether that happened.
std::string utf8ToCp936(std::string_view text, bool* lossy = nullptr);

/// Decodes code-page-936 bytes to UTF-8. A byte sequence that is not valid GBK becomes U+FFFD.
std::string cp936ToUtf8(std::string_view bytes);

}  // namespace document
