#pragma once
// Token lists for symbolic differentiation. A formula is held as (rank, text) tokens in postfix
// order; InfixToPolish reads formula text into such a list and PolishToInfix writes one back.
// This form belongs to the derivative chain alone: its ranks and token texts are unrelated to the
// compiler's postfix text.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

/// Raised when a token list would grow past clsPolish::kMaxElements tokens, or when a formula nests
/// deeper than the derivative chain follows (differentiation::kMaxNestingDepth).
class TokenListOverflow : public std::overflow_error {
public:
    using std::overflow_error::overflow_error;
};

/// A list of (Rank, Data) tokens, indexed from 0. Indices outside the list raise std::out_of_range.
class clsPolish {
public:
    /// The most tokens a list holds; pushing one more raises TokenListOverflow.
    static constexpr int32_t kMaxElements = 32768;

    int32_t ElementCount() const { return static_cast<int32_t>(elements_.size()); }
    /// Empties the list (storage is kept for reuse).
    void Clear() { elements_.clear(); }
    /// Inserts (Rank, Data) at Index (0 .. ElementCount); later tokens move up by one.
    void Push(int32_t Index, int16_t Rank, const std::string& Data);
    /// Removes Num tokens starting at Index; requires Index + Num <= ElementCount.
    void Kill(int32_t Index, int32_t Num);
    int16_t GetRank(int32_t Index) const { return at(Index).Rank; }
    const std::string& GetData(int32_t Index) const { return at(Index).Data; }

    /// Appends a token at the end (Push at ElementCount).
    void append(int16_t rank, const std::string& data) { Push(ElementCount(), rank, data); }
    /// Appends copies of tokens first .. last (inclusive) of source.
    void appendRange(const clsPolish& source, int32_t first, int32_t last);

    bool operator==(const clsPolish& other) const = default;

private:
    struct Element {
        int16_t Rank = 0;
        std::string Data;
        bool operator==(const Element&) const = default;
    };
    const Element& at(int32_t index) const;

    std::vector<Element> elements_;
};

namespace differentiation {

/// Token ranks: they order the parser's work stack and decide parentheses in PolishToInfix.
constexpr int16_t RankCloseParen = 0;  ///< ")" while parsing
constexpr int16_t RankAddSub = 1;      ///< "+", "-"
constexpr int16_t RankMulDiv = 2;      ///< "*", "/", and the "-" of a sign (0 - operand)
constexpr int16_t RankPower = 3;       ///< "^"
constexpr int16_t RankFunction = 4;    ///< function names and the negation token
constexpr int16_t RankOperand = 5;     ///< numbers, variables, pi
constexpr int16_t RankOpenParen = 6;   ///< "(" while parsing

/// The negation token that derivative rules write; PolishToInfix writes it as "-".
inline const std::string NegationToken = "最小";

/// Deepest nesting of operators and functions the derivative chain follows; deeper formulas are
/// refused (the derivative rules recurse once per level).
constexpr int kMaxNestingDepth = 2000;

/// Parses infix formula text into a token list. Three outcomes:
/// - success true and a non-empty list;
/// - success true, an empty list and errorText set: text it cannot read (unbalanced parentheses,
///   "--", a missing operand, a stray symbol); its derivative is then "0";
/// - success false and an empty list, after the message box "无法求导： " + the name (title
///   "错误"): a name without a token (T, Z, B, N, V, ABS, INT, RND, ASEC, ACSEC, ...), or a formula
///   too long or too deeply nested for the chain.
clsPolish InfixToPolish(const std::string& text, std::string& errorText, bool& success);

/// Writes a token list as infix text, with the parentheses its ranks need and no blanks.
/// Raises std::out_of_range for an empty list or an operator without enough operands.
std::string PolishToInfix(const clsPolish& list);

/// One reduction step of the parser: moves entries that bind at least as tightly as the top entry
/// from the work stack to the output, and drops a matched "(" ")" pair.
void ReducePolish(clsPolish& workStack, clsPolish& output);

/// A new list holding copies of tokens first .. last (inclusive); empty when first > last.
clsPolish SliceTokenList(const clsPolish& list, int32_t first, int32_t last);

/// A new list holding the tokens of every argument in order.
template <typename... Lists>
clsPolish JoinTokenLists(const Lists&... lists) {
    clsPolish joined;
    (joined.appendRange(lists, 0, lists.ElementCount() - 1), ...);
    return joined;
}

/// An operand of the operator (or function, or negation) at position: which = 1 gives the operand
/// just before it (right operand, or argument), which = 2 the left operand of a binary operator.
/// Raises std::out_of_range when the list is not well formed there.
clsPolish GetOperand(const clsPolish& list, int32_t position, int16_t which);

/// Start of the operand that ends at position end, never looking below lowest.
/// Raises std::out_of_range when the tokens from lowest to end hold no complete operand.
int32_t OperandStart(const clsPolish& list, int32_t end, int32_t lowest = 0);

/// Shows the one message box of the derivative chain: "无法求导： " + what, title "错误", warning icon.
void ShowDerivativeRefusal(const std::string& what);

/// What that box names for a formula beyond the limits of the chain (token count, nesting depth).
inline const std::string TooComplexText = "表达式太复杂。";

}  // namespace differentiation
