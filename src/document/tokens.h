#pragma once
// The token rules shared by the document file and the clipboard text of one graph: how a text is
// cut into blank-separated tokens and how a token becomes a number, a flag or a name again.
// Every routine here is total: no token, however malformed, makes one fail.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace document {

/// Removes the first character of `text` and returns it; an empty text gives "" and stays empty.
/// A character is one whole UTF-8 sequence (1 to 4 bytes); a byte that does not begin a complete,
/// well-formed sequence is taken alone, so every call takes at least one byte of a non-empty text.
std::string PopFirstChar(std::string& text);

/// The same step on a view: `text` loses its first character, returned as a view into the same
/// bytes. Tokenisers loop on this form, which costs no copy of the remaining text.
std::string_view PopFirstChar(std::string_view& text);

/// The byte length of the UTF-8 character at the start of `text` by the rule of PopFirstChar
/// (0 for an empty text).
std::size_t firstCharLength(std::string_view text);

/// Cuts a text at every blank (U+0020 only; TAB, CR and LF are token characters). A leading blank
/// gives an empty first token, two blanks in a row an empty token, and a trailing blank no empty
/// token at the end. An empty text gives no token.
std::vector<std::string> splitTokens(std::string_view text);

/// The tokens of a whole text, read by position. A position past the last token reads as the
/// empty token, so a record cut short reads its missing fields as empty.
class TokenList {
public:
    TokenList() = default;
    explicit TokenList(std::string_view text) : tokens_(splitTokens(text)) {}
    explicit TokenList(std::vector<std::string> tokens) : tokens_(std::move(tokens)) {}

    /// The token at `position` (0-based), or the empty token beyond the end.
    const std::string& at(std::size_t position) const;
    std::size_t size() const { return tokens_.size(); }
    bool pastEnd(std::size_t position) const { return position >= tokens_.size(); }

private:
    std::vector<std::string> tokens_;
};

/// The leading-number rule: the value of the longest beginning of `token` that is a decimal number
/// (optional sign, digits with at most one ".", optional exponent "E"/"e" with optional sign and
/// digits). A token that does not begin with a number reads 0; "," ends the number.
double leadingNumber(std::string_view token);

/// A Long field: the leading number rounded to the nearest integer, halves to the even neighbour;
/// values beyond the 32-bit range are clamped to it.
int32_t readLong(std::string_view token);

/// A Single field: the single-precision value nearest to the leading number (an overflow gives an
/// infinity, an underflow zero).
float readSingle(std::string_view token);

/// A Boolean field: true exactly for "1" and "True" (letter case included).
bool readBoolean(std::string_view token);

/// A flag that only "1" sets ("True" clears it).
bool readBooleanOne(std::string_view token);

/// What the marked-text rule yields at a position.
struct MarkedText {
    bool set = false;      ///< false: the field keeps its value
    std::string text;      ///< the name without its marks (when set)
    std::size_t next = 0;  ///< position of the next field
};

/// Largest number of tokens after the opening one that a marked text may span.
inline constexpr int kMaxMarkedTextTail = 100;

/// Reads a marked text ("@", the text, "@", possibly spread over several tokens) at `position`.
MarkedText readMarkedText(const TokenList& tokens, std::size_t position);

/// Expressions travel as one token: a blank inside one is written as a TAB, which the formula
/// compiler skips and the tokeniser keeps. These turn the stored text into its token and back.
std::string expressionToToken(std::string_view expression);
std::string expressionFromToken(std::string_view token);

/// The form of a name that the marked-text rule reads back exactly: no blank-separated part but the
/// last ends with "@", and at most 100 blanks (the text is cut before the 101st).
std::string normaliseMarkedText(std::string_view name);

}  // namespace document
