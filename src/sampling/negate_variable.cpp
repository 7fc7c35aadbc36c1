// The formula of the parity curve: the graph's formula with its running variable negated.

#include <string>

#include "model/graph.h"

bool Graph::IsAsciiLetter(const std::string& text) {
    if (text.size() != 1) return false;
    const char c = text[0];
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string Graph::NegateVariable(const std::string& text) const {
    // The running variable of the graph's form; other forms have no parity curve.
    char variable = 0;
    if (CoordType == 1 && FunForm == 2) variable = 'x';
    if (CoordType == 1 && FunForm == 3) variable = 'u';
    if (CoordType == 2 && FunForm == 2) variable = 'a';
    if (CoordType == 2 && FunForm == 3) variable = 'u';
    if (variable == 0) return std::string();

    const std::string negated = std::string("-") + variable;
    if (text.size() < 2) return text == std::string(1, variable) ? negated : text;

    // A variable letter counts only when no letter touches it: the x inside "exp" is part of a name.
    const auto letterAt = [&](size_t i) { return IsAsciiLetter(text.substr(i, 1)); };
    std::string result;
    result.reserve(text.size() * 2);
    for (size_t i = 0; i < text.size(); ++i) {
        const bool isVariable = text[i] == variable;
        const bool letterBefore = i > 0 && letterAt(i - 1);
        const bool letterAfter = i + 1 < text.size() && letterAt(i + 1);
        if (isVariable && !letterBefore && !letterAfter) {
            result += "(" + negated + ")";
        } else {
            result += text[i];
        }
    }
    return result;
}
