/*
 * Turns field values into tokens and appends them to text_ in call order, so the caller's order of
 * calls is the record's layout. An empty token still adds its blank, so it keeps a place between
 * its neighbours.
 */
#include "document/record_writer.h"

#include <cmath>

#include "document/number_text.h"
#include "document/tokens.h"
#include "expr/text_cleanup.h"

namespace document {

void RecordWriter::addLong(int32_t value) {
    addToken(formatLong(value));
}

void RecordWriter::addSingle(float value) {
    // A value that is not finite has no number text and becomes an empty token.
    std::string text = formatSingle(value);
    addToken(formula_text::CleanExpressionText(text));
}

// Unlike addSingle, this form skips CleanExpressionText and never gives an empty token.
void RecordWriter::addPlainSingle(float value) {
    addToken(std::isfinite(value) ? formatSingle(value) : "0");
}

void RecordWriter::addBoolean(bool value) {
    addToken(value ? "1" : "0");
}

void RecordWriter::addMarkedText(std::string_view text) {
    // The blank after the closing mark ends the name like any other token.
    text_.push_back('@');
    text_ += normaliseMarkedText(text);
    text_ += "@ ";
}

void RecordWriter::addExpression(std::string_view text) {
    addToken(expressionToToken(text));
}

void RecordWriter::addToken(std::string_view token) {
    text_ += token;
    text_.push_back(' ');
}

}  // namespace document
