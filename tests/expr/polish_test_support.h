#pragma once
// Token lists written the way the tests read best: tokens separated by blanks, "[x 2 ^]" style.

#include <sstream>
#include <string>

#include "expr/polish.h"

namespace polish_test {

/// Builds a list from blank-separated tokens; ranks follow the token kind ("+" "-" 1, "*" "/" 2,
/// "^" 3, names and the negation 4, anything else 5). "-:2" is the rank-2 minus of a sign.
inline clsPolish tokens(const std::string& text) {
    clsPolish list;
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        int16_t rank = differentiation::RankOperand;
        if (token == "-:2") {
            token = "-";
            rank = differentiation::RankMulDiv;
        } else if (token == "+" || token == "-") {
            rank = differentiation::RankAddSub;
        } else if (token == "*" || token == "/") {
            rank = differentiation::RankMulDiv;
        } else if (token == "^") {
            rank = differentiation::RankPower;
        } else if (token == differentiation::NegationToken ||
                   (token.size() > 1 &&
                    token.find_first_not_of("abcdefghijklmnopqrstuvwxyzL") == std::string::npos)) {
            rank = differentiation::RankFunction;
        }
        list.append(rank, token);
    }
    return list;
}

/// The tokens of a list separated by blanks; a rank-2 "-" is written "-:2".
inline std::string text(const clsPolish& list) {
    std::string out;
    for (int32_t i = 0; i < list.ElementCount(); ++i) {
        if (i > 0) out += ' ';
        out += list.GetData(i);
        if (list.GetData(i) == "-" && list.GetRank(i) == differentiation::RankMulDiv) out += ":2";
    }
    return out;
}

/// InfixToPolish of a formula that must parse.
inline clsPolish parse(const std::string& formula) {
    std::string error;
    bool success = false;
    return differentiation::InfixToPolish(formula, error, success);
}

}  // namespace polish_test
