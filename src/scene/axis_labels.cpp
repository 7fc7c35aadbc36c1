#include "scene/axis_labels.h"

#include <charconv>
#include <cmath>

namespace axis_labels {

namespace {

// Inserts "," between groups of three digits of the integer part of an unsigned number text.
std::string groupThousands(const std::string& digits) {
    const size_t point = digits.find('.');
    const size_t intLength = point == std::string::npos ? digits.size() : point;
    std::string out;
    out.reserve(digits.size() + intLength / 3);
    for (size_t i = 0; i < intLength; ++i) {
        if (i > 0 && (intLength - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    out.append(digits, intLength, std::string::npos);
    return out;
}

}  // namespace

std::string fixedDecimals(double value, int decimals) {
    if (!std::isfinite(value)) return "0";
    // Halves are rounded away from zero (2.25 reads "2.3"), on the decimal digits of the value.
    const double magnitude = std::fabs(value);
    const double scaled = std::round(magnitude * std::pow(10.0, decimals));
    std::string digits;
    if (scaled < 1e15) {
        digits = std::to_string(static_cast<long long>(scaled));
        if (decimals > 0) {
            if (digits.size() <= static_cast<size_t>(decimals)) {
                digits.insert(0, static_cast<size_t>(decimals) + 1 - digits.size(), '0');
            }
            digits.insert(digits.size() - decimals, ".");
        }
    } else {
        char buffer[400];
        const auto result =
            std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, decimals);
        digits.assign(buffer, result.ptr);
    }
    const bool zero = digits.find_first_of("123456789") == std::string::npos;
    std::string text = groupThousands(digits);
    if (value < 0 && !zero) text.insert(text.begin(), '-');
    return text;
}

std::string tickLabel2D(float value) {
    // The number of decimals is the first that makes value * 10^d whole to within 0.00001. The
    // nearest whole number is compared, not the one below: a product such as 5.9999995 (three
    // steps of 0.2 in single precision) is whole too, and must not be written as "0.6000".
    int decimals = 4;
    float scale = 1.0f;
    for (int d = 0; d <= 3; ++d) {
        const float scaled = value * scale;
        if (std::fabs(std::nearbyint(scaled) - scaled) < 0.00001f) {
            decimals = d;
            break;
        }
        scale *= 10.0f;
    }
    return fixedDecimals(value, decimals);
}

std::string piLabel(int32_t multiple, bool negative) {
    std::string text = multiple == 1 ? std::string("pi") : std::to_string(multiple) + "pi";
    return negative ? "-" + text : text;
}

std::string tickLabel3D(double value) {
    return fixedDecimals(value, 1);
}

std::string wholeNumber(int64_t value) {
    return std::to_string(value);
}

}  // namespace axis_labels
