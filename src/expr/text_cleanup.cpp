/*
 * Rewrites formula and number text one character at a time, judging each by set membership and at
 * most its direct neighbours. The three check routines share one filter loop and differ in the
 * allowed set and in what an empty text yields; they use up their input string. The other two
 * functions leave their input alone and build a new string.
 */
#include "expr/text_cleanup.h"

#include <string_view>

namespace formula_text {

namespace {

bool in(std::string_view set, char c) {
    return set.find(c) != std::string_view::npos;
}

constexpr std::string_view Letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The shared loop of the check routines: keeps the characters of `allowed`, drops blanks, reads
// "," as "."; stops at any other character.
bool filterCharacters(std::string& text, std::string& cleaned, std::string_view allowed, bool zeroWhenBlank) {
    cleaned.clear();
    // Noted now because text is cleared before the "0" rule is applied. Two or more blanks do not
    // count, so they clean to an empty text.
    const bool blankAtStart = text.empty() || text == " ";
    std::size_t taken = 0;
    for (; taken < text.size(); ++taken) {
        const char c = text[taken];
        // A comma is accepted before the set is consulted, so it passes for every caller.
        if (c == ',') {
            cleaned += '.';
        } else if (c != ' ') {
            if (!in(allowed, c)) {
                // Drops only what was accepted, so the offending character comes first in what
                // remains.
                text.erase(0, taken);
                return false;
            }
            cleaned += c;
        }
    }
    text.clear();
    if (zeroWhenBlank && blankAtStart) cleaned = "0";
    return true;
}

const std::string ExpressionCharacters = std::string("-1234567890.+*/^()") + std::string(Letters);

}  // namespace

std::string InsertMultiplySigns(const std::string& text) {
    // Also keeps text.back() below from being called on an empty string.
    if (text.size() <= 1) return text;
    constexpr std::string_view valueEnds = "1234567890)";
    constexpr std::string_view valueStarts = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ(";
    // Variables A, B, N, R, T, X, Y, Z and the I of PI.
    constexpr std::string_view nameEnds = "abnrtxyziABNRTXYZI";
    constexpr std::string_view numberStarts = "1234567890.,(";
    // What may stand before a one-letter name (so the last letter of a function name does not count).
    constexpr std::string_view beforeName = "1234567890+-*/^()pP";
    std::string result;
    result.reserve(text.size() + text.size() / 2);
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const char c = text[i];
        const char d = text[i + 1];
        result += c;
        const bool valueThenName = in(valueEnds, c) && in(valueStarts, d);
        // For "pi2" the i follows p, so a "*" goes in; in "asin(x)" the n follows i, which
        // beforeName lacks, so the name stays whole.
        const bool nameThenNumber =
            in(nameEnds, c) && in(numberStarts, d) && (i == 0 || in(beforeName, text[i - 1]));
        // Needed because valueStarts holds no digits and nameEnds no bracket.
        const bool groupThenNumber = c == ')' && in("1234567890.,", d);
        if (valueThenName || nameThenNumber || groupThenNumber) result += '*';
    }
    result += text.back();
    return result;
}

std::string MergeSigns(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (i + 1 < text.size() && (text[i] == '+' || text[i] == '-') && text[i + 1] == '-') {
            result += text[i] == '+' ? '-' : '+';
            // Both signs are consumed and the result is not looked at again, so "---" becomes
            // "+-".
            i += 2;
        } else {
            result += text[i];
            ++i;
        }
    }
    return result;
}

bool CheckNumberText(std::string& text, std::string& cleaned) {
    return filterCharacters(text, cleaned, "-1234567890Ee.", true);
}

bool CheckExpressionText(std::string& text, std::string& cleaned) {
    return filterCharacters(text, cleaned, ExpressionCharacters, true);
}

std::string CleanExpressionText(std::string& text) {
    std::string cleaned;
    if (!filterCharacters(text, cleaned, ExpressionCharacters, false)) return std::string();
    return cleaned;
}

}  // namespace formula_text
