/*
 * Splits postfix text at its blanks and sorts each piece by the first test it passes, with Bad for
 * whatever passes none. Number and Bad tokens only view the caller's text, which must outlive
 * them.
 */
#include "expr/postfix_token.h"

#include "expr/number_text.h"
#include "expr/operations.h"

namespace formula {
namespace {

int variableIndex(std::string_view token) {
    // The order fixes the codes: PreciseFormula takes XX as 2, AA as 5 and TT as 8.
    static constexpr std::string_view names[9] = {"UU", "VV", "XX", "YY", "ZZ", "AA", "RR", "BB", "TT"};
    for (int k = 0; k < 9; ++k) {
        if (names[k] == token) return k;
    }
    return -1;
}

bool isNumberStart(char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == ',';
}

}  // namespace

PostfixToken recognisePostfixToken(std::string_view token) {
    using Kind = PostfixTokenKind;
    // Testing for empty first keeps token[0] valid; two blanks in a row therefore yield a Number.
    if (token.empty() || isNumberStart(token[0])) {
        return {Kind::Number, 0, scanNumber(token, DecimalComma::Yes).value, token};
    }
    if (token.size() == 1) {
        // The position becomes the code, so "/" gives 3.
        const auto op = std::string_view("+-*/^").find(token[0]);
        if (op != std::string_view::npos) return {Kind::Binary, static_cast<uint8_t>(op), 0.0, {}};
    }
    if (const int f = findFunction(token); f >= 0) return {Kind::Apply, static_cast<uint8_t>(f), 0.0, {}};
    if (const int v = variableIndex(token); v >= 0) return {Kind::Variable, static_cast<uint8_t>(v), 0.0, {}};
    if (token == "NN") return {Kind::N, 0, 0.0, {}};
    if (token == "(-)") return {Kind::Negate, 0, 0.0, {}};
    return {Kind::Bad, 0, 0.0, token};
}

std::vector<PostfixToken> postfixTokens(std::string_view postfix) {
    std::vector<PostfixToken> tokens;
    std::size_t start = 0;
    // A token counts only once its blank is found: "XX 2 ^ " gives three tokens, "XX 2" just XX.
    for (std::size_t blank = postfix.find(' '); blank != std::string_view::npos;
         start = blank + 1, blank = postfix.find(' ', start)) {
        tokens.push_back(recognisePostfixToken(postfix.substr(start, blank - start)));
    }
    return tokens;
}

}  // namespace formula
