#include "document/number_text.h"

#include <charconv>
#include <cmath>

namespace document {

std::string formatSingle(float value) {
    if (!std::isfinite(value)) return {};
    if (value == 0.0f) return "0";
    char buffer[48];
    // %.7G semantics: fixed form for decimal exponents -4..6, trailing zeros dropped.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    if (error != std::errc()) return {};
    std::string text(buffer, end);
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

std::string formatLong(int32_t value) {
    return std::to_string(value);
}

}  // namespace document
