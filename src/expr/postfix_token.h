#pragma once
// The tokens of postfix text as the compiler writes it (each token followed by a blank), recognised
// once for every reader of that text.

#include <cstdint>
#include <string_view>
#include <vector>

namespace formula {

enum class PostfixTokenKind : uint8_t { Number, Variable, N, Binary, Negate, Apply, Bad };

struct PostfixToken {
    PostfixTokenKind kind;
    uint8_t code =
        0;  ///< variable index (UU VV XX YY ZZ AA RR BB TT), Function, or the operator's position in "+-*/^"
    double number = 0.0;
    std::string_view text;  ///< the token itself, for a number and a Bad one
};

/// One token of postfix text, recognised.
PostfixToken recognisePostfixToken(std::string_view token);

/// The tokens of postfix text; text after the last blank is not part of the formula.
std::vector<PostfixToken> postfixTokens(std::string_view postfix);

}  // namespace formula
