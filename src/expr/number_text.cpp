/*
 * Converts between text and numbers with std::from_chars and std::to_chars, which ignore the
 * locale. On the way in, scanNumber rewrites the accepted characters into the one spelling
 * from_chars takes and converts that copy, and leadingNumber only skips blanks before it. On the
 * way out, the formatters let to_chars do the rounding and then rearrange its characters. No state
 * is kept between calls, and conversion errors end as ordinary values or texts, not as exceptions.
 */
#include "expr/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace {

// Accepts the ten ASCII digits alone, whatever the locale, and takes negative char values, for
// which std::isdigit is undefined.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// The sign stays out of `normalized` and is applied at the end, since from_chars rejects a leading
// "+". A decimal comma becomes "." and the exponent letters E, D and d become "e", so "-1,5D3"
// with DecimalComma::Yes is converted as "1.5e3" and gives -1500 with length 6.
NumberPrefix scanNumber(std::string_view text, DecimalComma comma) {
    const auto isPoint = [comma](char c) { return c == '.' || (c == ',' && comma == DecimalComma::Yes); };
    std::size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    // Mantissa: digits with at most one decimal point, at least one digit in all.
    std::string normalized;
    std::size_t digits = 0;
    std::size_t leadingDigits = 0;  // significant digits before the point, for out-of-range results
    bool seenPoint = false;
    bool seenNonZero = false;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (isDigit(c)) {
            ++digits;
            seenNonZero = seenNonZero || c != '0';
            // Leading zeros are left out of the count: "0012.5" counts 2, "0.5" counts 0.
            if (!seenPoint && seenNonZero) ++leadingDigits;
            normalized.push_back(c);
        } else if (isPoint(c) && !seenPoint) {
            seenPoint = true;
            normalized.push_back('.');
        } else {
            break;
        }
    }
    // A sign or point without digits is no number, so the length is 0 even though `pos` has moved
    // on.
    if (digits == 0) return {};
    // Exponent: only when at least one digit follows the letter (and its sign).
    long long exponent = 0;
    if (pos < text.size() && (text[pos] == 'E' || text[pos] == 'e' || text[pos] == 'D' || text[pos] == 'd')) {
        std::size_t at = pos + 1;
        bool negativeExponent = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            negativeExponent = text[at] == '-';
            ++at;
        }
        // `pos` moves past the letter only when a digit follows; "2E+" therefore gives 2 with
        // length 1, and the caller still finds "E+" in the text.
        if (at < text.size() && isDigit(text[at])) {
            for (; at < text.size() && isDigit(text[at]); ++at) {
                // Saturate: anything this large is out of range either way.
                if (exponent < 100000) exponent = exponent * 10 + (text[at] - '0');
            }
            if (negativeExponent) exponent = -exponent;
            normalized += 'e';
            normalized += std::to_string(exponent);
            pos = at;
        }
    }
    NumberPrefix result;
    result.length = pos;
    double value = 0.0;
    const auto [end, error] =
        std::from_chars(normalized.data(), normalized.data() + normalized.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Too large or too small for a double: decide by the decimal magnitude.
        const long long magnitude = static_cast<long long>(leadingDigits) + exponent;
        // from_chars leaves `value` unchanged on this error, so it is set here. "12e400" has
        // magnitude 2 + 400 and becomes infinity; "1e-400" has 1 - 400 and becomes 0.
        value = (seenNonZero && magnitude > 0) ? HUGE_VAL : 0.0;
    } else if (error != std::errc()) {
        value = 0.0;
    }
    result.value = negative ? -value : value;
    return result;
}

double leadingNumber(std::string_view text, DecimalComma comma) {
    std::size_t start = 0;
    while (start < text.size() &&
           (text[start] == ' ' || text[start] == '\t' || text[start] == '\r' || text[start] == '\n')) {
        ++start;
    }
    return scanNumber(text.substr(start), comma).value;
}

// The tests for NaN, infinity and zero come first, as to_chars would write "nan", "inf" and "-0"
// for them.
std::string formatNumber(float value) {
    if (std::isnan(value)) return "1.#QNAN";
    if (std::isinf(value)) return value > 0 ? "1.#INF" : "-1.#INF";
    if (value == 0.0f) return "0";  // also for -0
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    if (error != std::errc()) return "0";
    std::string text(buffer, end);
    const std::size_t e = text.find('e');
    if (e != std::string::npos) text[e] = 'E';
    return text;
}

// Takes formatNumber's steps on the double itself; a cast to float first would round twice, to the
// nearest float and then to seven digits.
std::string formatDoubleNumber(double value) {
    if (std::isnan(value)) return "1.#QNAN";
    if (std::isinf(value)) return value > 0 ? "1.#INF" : "-1.#INF";
    if (value == 0.0) return "0";
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    if (error != std::errc()) return "0";
    std::string text(buffer, end);
    const std::size_t e = text.find('e');
    if (e != std::string::npos) text[e] = 'E';
    return text;
}

std::string formatStandardNumber(float value) {
    std::string text = formatNumber(value);
    const bool negative = text[0] == '-';
    const std::size_t digitsAt = negative ? 1 : 0;
    // Removes only a zero that stands before a point: "-0.5" becomes "-.5", while "0" keeps its
    // digit.
    if (text.compare(digitsAt, 2, "0.") == 0) text.erase(digitsAt, 1);
    return negative ? text : " " + text;
}

// Has to_chars round in scientific form, then takes digits and exponent apart and places the point
// by hand. The value 0.00025 with 3 digits arrives as "2.50e-04", is cut to the digits "25" with
// exponent -4, and gets three zeros after "0.".
std::string formatPlainDecimal(double value, int significantDigits) {
    if (value == 0.0 || !std::isfinite(value)) return "0";
    significantDigits = std::clamp(significantDigits, 1, 17);
    std::array<char, 64> buffer{};
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                std::chars_format::scientific, significantDigits - 1);
    std::string scientific(buffer.data(), result.ptr);
    bool negative = scientific[0] == '-';
    if (negative) scientific.erase(0, 1);
    size_t exponentAt = scientific.find('e');
    int exponent = 0;
    const char* exponentText = scientific.c_str() + exponentAt + 1;
    // from_chars does not accept the "+" that to_chars writes before exponents from 0 up.
    if (*exponentText == '+') ++exponentText;
    std::from_chars(exponentText, scientific.c_str() + scientific.size(), exponent);
    std::string digits;
    for (size_t i = 0; i < exponentAt; ++i) {
        if (scientific[i] != '.') digits += scientific[i];
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string text;
    if (exponent < 0) {
        text = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else if (static_cast<size_t>(exponent) + 1 >= digits.size()) {
        // Puts back the whole-number zeros stripped above: 1200 has the digits "12" and exponent
        // 3, so two zeros follow.
        text = digits + std::string(static_cast<size_t>(exponent) + 1 - digits.size(), '0');
    } else {
        // The whole part has exponent + 1 digits: "12345" with exponent 3 gives "1234.5".
        text = digits.substr(0, static_cast<size_t>(exponent) + 1) + "." +
               digits.substr(static_cast<size_t>(exponent) + 1);
    }
    return negative ? "-" + text : text;
}

std::string formatFixedDecimals(double value, int decimals) {
    if (!std::isfinite(value)) return formatNumber(static_cast<float>(value));
    decimals = std::clamp(decimals, 0, 20);
    // Room for the 309 whole digits of the largest double, the point and 20 decimals.
    std::array<char, 352> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, decimals);
    if (result.ec != std::errc()) return "0";
    std::string text(buffer.data(), result.ptr);
    // A negative value that rounds to zero shows without its sign.
    if (text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos) text.erase(0, 1);
    return text;
}
