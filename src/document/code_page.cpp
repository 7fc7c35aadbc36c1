#include "document/code_page.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace document {

namespace {

class Converter {
public:
    Converter(const char* to, const char* from) {
        handle_ = iconv_open(to, from);
        if (handle_ == reinterpret_cast<iconv_t>(-1)) {
            // Older glibc spells the code page GBK only.
            const bool toGbk = std::string_view(to) == "CP936";
            handle_ = iconv_open(toGbk ? "GBK" : to, toGbk ? from : "GBK");
        }
        if (handle_ == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("code page 936 is not available");
    }
    ~Converter() { iconv_close(handle_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts `input`; at a sequence that cannot be converted, appends `replacement` and skips
    // `skip(rest)` bytes of input.
    template <typename Skip>
    std::string run(std::string_view input, std::string_view replacement, Skip skip, bool* lossy) {
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        std::string output;
        char buffer[4096];
        char* in = const_cast<char*>(input.data());
        size_t inLeft = input.size();
        while (inLeft > 0) {
            char* out = buffer;
            size_t outLeft = sizeof buffer;
            const size_t result = iconv(handle_, &in, &inLeft, &out, &outLeft);
            output.append(buffer, out);
            if (result == static_cast<size_t>(-1) && errno != E2BIG) {
                // EILSEQ or an incomplete sequence at the end: replace it and go on.
                output += replacement;
                if (lossy) *lossy = true;
                const size_t n = std::min(inLeft, skip(std::string_view(in, inLeft)));
                in += n;
                inLeft -= n;
                iconv(handle_, nullptr, nullptr, nullptr, nullptr);
            }
        }
        return output;
    }

private:
    iconv_t handle_;
};

// Bytes of the UTF-8 sequence that starts `rest` (1 for a stray byte).
size_t utf8SequenceLength(std::string_view rest) {
    const auto lead = static_cast<unsigned char>(rest[0]);
    size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 1;
    for (size_t i = 1; i < length; ++i)
        if (i >= rest.size() || (static_cast<unsigned char>(rest[i]) & 0xC0) != 0x80) return i;
    return length;
}

// Bytes 00..7F mean the same characters in UTF-8 and in code page 936, so a text made of them
// alone needs no conversion (large table files are mostly such text).
bool isAscii(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

}  // namespace

std::string utf8ToCp936(std::string_view text, bool* lossy) {
    if (lossy) *lossy = false;
    if (isAscii(text)) return std::string(text);
    thread_local Converter converter("CP936", "UTF-8");
    return converter.run(text, "?", utf8SequenceLength, lossy);
}

std::string cp936ToUtf8(std::string_view bytes) {
    if (isAscii(bytes)) return std::string(bytes);
    thread_local Converter converter("UTF-8", "CP936");
    return converter.run(
        bytes, "\xEF\xBF\xBD", [](std::string_view) { return size_t{1}; }, nullptr);
}

}  // namespace document
