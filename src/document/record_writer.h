#pragma once
// Builds a text record: every value is appended as its token followed by one blank.

#include <cstdint>
#include <string>
#include <string_view>

namespace document {

class RecordWriter {
public:
    /// A Long: its decimal text.
    void addLong(int32_t value);
    /// A Single in its cleaned form: its decimal text, or an empty token when it is not finite.
    void addSingle(float value);
    /// A Single written as is: its decimal text, "0" when it is not finite.
    void addPlainSingle(float value);
    /// A Boolean: "1" or "0".
    void addBoolean(bool value);
    /// A name between "@" marks; the name is first brought into the form that reads back exactly.
    void addMarkedText(std::string_view text);
    /// An expression as one token (blanks written as TABs; an empty text gives an empty token).
    void addExpression(std::string_view text);
    /// A literal token (a tag or a mark) as it is.
    void addToken(std::string_view token);

    const std::string& text() const { return text_; }
    std::string take() { return std::move(text_); }

private:
    std::string text_;
};

}  // namespace document
