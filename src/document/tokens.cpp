#include "document/tokens.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace document {

std::size_t firstCharLength(std::string_view text) {
    if (text.empty()) return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 1;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
    } else {
        return 1;  // ASCII, or a byte that begins no character
    }
    if (text.size() < length) return 1;
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const unsigned char min = i == 1 ? low : 0x80;
        const unsigned char max = i == 1 ? high : 0xBF;
        if (byte < min || byte > max) return 1;
    }
    return length;
}

std::string PopFirstChar(std::string& text) {
    const std::size_t length = firstCharLength(text);
    std::string first = text.substr(0, length);
    text.erase(0, length);
    return first;
}

std::string_view PopFirstChar(std::string_view& text) {
    const std::size_t length = firstCharLength(text);
    const std::string_view first = text.substr(0, length);
    text.remove_prefix(length);
    return first;
}

std::vector<std::string> splitTokens(std::string_view text) {
    // Equivalent to popping one character at a time: a blank closes the current token (even an
    // empty one); the end of the text closes a non-empty current token.
    std::vector<std::string> tokens;
    std::string current;
    for (char c : text) {
        if (c == ' ') {
            tokens.push_back(std::move(current));
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty()) tokens.push_back(std::move(current));
    return tokens;
}

const std::string& TokenList::at(std::size_t position) const {
    static const std::string empty;
    return position < tokens_.size() ? tokens_[position] : empty;
}

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Length of the longest beginning of `token` that forms a number, sign included; 0 when none.
// `mantissaStart` receives the position after the sign.
std::size_t numberPrefixLength(std::string_view token, std::size_t& mantissaStart) {
    std::size_t i = 0;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
    mantissaStart = i;
    bool digits = false;
    bool point = false;
    while (i < token.size()) {
        if (isDigit(token[i])) {
            digits = true;
        } else if (token[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
        ++i;
    }
    if (!digits) return 0;  // a sign or "." alone is not a number
    if (i < token.size() && (token[i] == 'E' || token[i] == 'e')) {
        std::size_t j = i + 1;
        if (j < token.size() && (token[j] == '+' || token[j] == '-')) ++j;
        if (j < token.size() && isDigit(token[j])) {
            while (j < token.size() && isDigit(token[j])) ++j;
            i = j;
        }
    }
    return i;
}

// Rough decimal exponent of a number text without sign (position of its first significant digit
// plus its exponent), enough to tell an overflow from an underflow.
long long decimalMagnitude(const std::string& text) {
    const auto e = text.find_first_of("Ee");
    const std::string mantissa = text.substr(0, e);
    long long exponent = 0;
    if (e != std::string::npos) {
        std::size_t i = e + 1;
        const bool negative = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        for (; i < text.size() && exponent < 1000000000LL; ++i) exponent = exponent * 10 + (text[i] - '0');
        if (negative) exponent = -exponent;
    }
    const auto point = mantissa.find('.');
    const std::size_t integerDigits = point == std::string::npos ? mantissa.size() : point;
    const auto firstSignificant = mantissa.find_first_of("123456789");
    if (firstSignificant == std::string::npos) return -1;  // zero
    long long position = firstSignificant < integerDigits
                             ? static_cast<long long>(integerDigits - firstSignificant)
                             : -static_cast<long long>(firstSignificant - integerDigits - 1);
    return position + exponent;
}

template <typename Real>
Real parseNumber(std::string_view token) {
    std::size_t start = 0;
    const std::size_t length = numberPrefixLength(token, start);
    if (length == 0) return Real(0);
    const bool negative = token[0] == '-';
    std::string_view mantissa = token.substr(start, length - start);
    // from_chars does not take a "+" after "E" in every library; drop it.
    std::string text(mantissa);
    if (auto e = text.find_first_of("Ee");
        e != std::string::npos && e + 1 < text.size() && text[e + 1] == '+')
        text.erase(e + 1, 1);
    Real value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        value = decimalMagnitude(text) > 0 ? std::numeric_limits<Real>::infinity() : Real(0);
    } else if (error != std::errc()) {
        value = 0;
    }
    (void)end;
    return negative ? -value : value;
}

}  // namespace

double leadingNumber(std::string_view token) {
    return parseNumber<double>(token);
}

int32_t readLong(std::string_view token) {
    const double value = leadingNumber(token);
    constexpr double lowest = std::numeric_limits<int32_t>::min();
    constexpr double highest = std::numeric_limits<int32_t>::max();
    if (!(value >= lowest)) return std::numeric_limits<int32_t>::min();
    if (value >= highest) return std::numeric_limits<int32_t>::max();
    // Halves go to the even neighbour.
    double whole = std::floor(value);
    const double fraction = value - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    if (whole > highest) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(whole);
}

float readSingle(std::string_view token) {
    return parseNumber<float>(token);
}

bool readBoolean(std::string_view token) {
    return token == "1" || token == "True";
}

bool readBooleanOne(std::string_view token) {
    return token == "1";
}

MarkedText readMarkedText(const TokenList& tokens, std::size_t position) {
    MarkedText result;
    const std::string& first = tokens.at(position);
    if (first.empty() || first.front() != '@') {
        result.next = position;  // not a name: the token belongs to the next field
        return result;
    }
    if (first.size() >= 2 && first.back() == '@') {
        result.set = true;
        result.text = first.substr(1, first.size() - 2);
        result.next = position + 1;
        return result;
    }
    std::string text = first.substr(1);
    for (int j = 1; j <= kMaxMarkedTextTail; ++j) {
        const std::string& part = tokens.at(position + j);
        text.push_back(' ');
        if (!part.empty() && part.back() == '@') {
            text.append(part, 0, part.size() - 1);
            result.set = true;
            result.text = std::move(text);
            result.next = position + j + 1;
            return result;
        }
        text.append(part);
        // Beyond the end every token is empty and none can close the name.
        if (tokens.pastEnd(position + j)) break;
    }
    result.next = position + 1;
    return result;
}

std::string expressionToToken(std::string_view expression) {
    std::string token(expression);
    for (char& c : token)
        if (c == ' ') c = '\t';
    return token;
}

std::string expressionFromToken(std::string_view token) {
    std::string expression(token);
    for (char& c : expression)
        if (c == '\t') c = ' ';
    return expression;
}

std::string normaliseMarkedText(std::string_view name) {
    // Cut before the 101st blank: the reader joins at most 101 tokens.
    std::string text(name);
    int blanks = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == ' ' && ++blanks > kMaxMarkedTextTail) {
            text.resize(i);
            break;
        }
    }
    if (blanks == 0) return text;
    // A part other than the last that ends with "@" would close the name early: drop those marks.
    std::string result;
    std::size_t start = 0;
    while (true) {
        const std::size_t blank = text.find(' ', start);
        if (blank == std::string::npos) {
            result.append(text, start, std::string::npos);
            break;
        }
        std::string part = text.substr(start, blank - start);
        while (!part.empty() && part.back() == '@') part.pop_back();
        result += part;
        result.push_back(' ');
        start = blank + 1;
    }
    return result;
}

}  // namespace document
