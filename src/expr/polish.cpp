/*
 * Turns infix formula text into a postfix token list and back, and cuts operands out of such
 * lists. Reading uses two lists: a work stack for tokens still waiting, and the output, which
 * receives them once their rank allows. Each pushed token except a leading sign is followed by a
 * reduction that compares the top of the stack with what lies below it. The finished list is
 * checked for shape and depth before it is returned. The operand helpers rely on that postfix
 * order and find boundaries by counting backwards from an operator.
 */
#include "expr/polish.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "expr/number_text.h"
#include "platform/messages.h"

// Index may equal the element count, which appends. A full list throws TokenListOverflow rather
// than out_of_range, so that InfixToPolish can catch it and report the formula as too complex.
void clsPolish::Push(int32_t Index, int16_t Rank, const std::string& Data) {
    if (Index < 0 || Index > ElementCount()) throw std::out_of_range("clsPolish::Push: index out of range");
    if (ElementCount() >= kMaxElements) throw TokenListOverflow("token list is full");
    elements_.insert(elements_.begin() + Index, Element{Rank, Data});
}

void clsPolish::Kill(int32_t Index, int32_t Num) {
    // Comparing Num with the room left avoids the sum Index + Num, which could overflow. An Index
    // past the end makes that room negative, so it is refused even with Num 0.
    if (Index < 0 || Num < 0 || Num > ElementCount() - Index) {
        throw std::out_of_range("clsPolish::Kill: range out of list");
    }
    elements_.erase(elements_.begin() + Index, elements_.begin() + Index + Num);
}

// Both ends are inclusive, so 1 to 3 copies three tokens. first > last means an empty range and
// returns before the bounds are looked at. source must be a different list, because a vector
// cannot insert a range of its own elements.
void clsPolish::appendRange(const clsPolish& source, int32_t first, int32_t last) {
    if (first > last) return;
    if (first < 0 || last >= source.ElementCount()) {
        throw std::out_of_range("clsPolish::appendRange: range out of list");
    }
    if (static_cast<int64_t>(ElementCount()) + (last - first + 1) > kMaxElements) {
        throw TokenListOverflow("token list is full");
    }
    elements_.insert(elements_.end(), source.elements_.begin() + first, source.elements_.begin() + last + 1);
}

const clsPolish::Element& clsPolish::at(int32_t index) const {
    if (index < 0 || index >= ElementCount()) throw std::out_of_range("clsPolish: index out of range");
    return elements_[static_cast<size_t>(index)];
}

namespace differentiation {
namespace {

// Upper case, because the words are looked up after the whole text has been raised; the tokens
// themselves are stored in lower case.
const std::array<const char*, 25> kFunctionNames = {
    "EXP",   "SQR",   "LOG",   "SIN",   "COS",   "TAN",    "CTAN",  "SEC",   "CSEC",
    "ASIN",  "ACOS",  "ATAN",  "ACTAN", "SINH",  "COSH",   "TANH",  "CTANH", "SECH",
    "CSECH", "ASINH", "ACOSH", "ATANH", "ASECH", "ACSECH", "ACTANH"};

// "#" counts as an operator because it is the end mark InfixToPolish appends, which stops the scan
// of a word at the end of the text.
bool isOperatorChar(char c) {
    return c == '+' || c == '-' || c == '*' || c == '/' || c == '^' || c == '(' || c == ')' || c == '#';
}

// Only ASCII letters change and the length stays the same, so positions in the result are also
// byte positions in the text the user typed.
std::string toUpperAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

std::string toLowerAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// Reads the number at the start of a word the way a numeric literal is read from text: leading
// digits, one decimal point, an optional exponent, blanks skipped, stopping at the first character
// that does not fit. "," counts as the decimal point, as it does for the compiler and evaluator,
// so that «1,5» means the same number in a formula and in its derivative.
double readNumberWord(const std::string& word) {
    std::string withoutBlanks;
    for (char c : word) {
        if (c != ' ' && c != '\t') withoutBlanks += c;
    }
    return scanNumber(withoutBlanks, DecimalComma::Yes).value;
}

enum class ListShape { WellFormed, Malformed, TooDeep };

// Checks that a finished list is one complete postfix formula and not nested beyond the limit.
ListShape checkShape(const clsPolish& list) {
    std::vector<int> depths;  // depth of each complete operand on the evaluation stack
    for (int32_t i = 0; i < list.ElementCount(); ++i) {
        int16_t rank = list.GetRank(i);
        if (rank == RankOperand) {
            depths.push_back(1);
        } else if (rank == RankFunction) {
            if (depths.empty()) return ListShape::Malformed;
            // A function adds a level to its argument without changing the number of operands.
            ++depths.back();
        } else if (rank >= RankAddSub && rank <= RankPower) {
            if (depths.size() < 2) return ListShape::Malformed;
            int right = depths.back();
            depths.pop_back();
            // The result is one level deeper than its deeper operand: x 2 ^ 3 + gives 2 after "^"
            // and 3 after "+".
            depths.back() = std::max(depths.back(), right) + 1;
        } else {
            return ListShape::Malformed;  // a parenthesis left over from reading
        }
        if (depths.back() > kMaxNestingDepth) return ListShape::TooDeep;
    }
    // More than one operand left over means an operator is missing between them; none means the
    // list was empty.
    return depths.size() == 1 ? ListShape::WellFormed : ListShape::Malformed;
}

}  // namespace

void ShowDerivativeRefusal(const std::string& what) {
    platform::showMessage("无法求导： " + what, "错误", platform::MessageIcon::Warning);
}

// Expects the token just pushed on top and moves the entries beneath it to the output while their
// rank is at least as high. Equal ranks move too, which makes operators group to the left: when
// "+" arrives in a-b+c, first b and then "-" go out, giving a b - before c is read.
void ReducePolish(clsPolish& workStack, clsPolish& output) {
    while (workStack.ElementCount() >= 2) {
        int32_t top = workStack.ElementCount() - 1;
        int16_t topRank = workStack.GetRank(top);
        int16_t belowRank = workStack.GetRank(top - 1);
        // By now everything between the parentheses has gone to the output, so the pair is dropped
        // without being written: postfix needs no parentheses.
        if (topRank == RankCloseParen && belowRank == RankOpenParen) {
            workStack.Kill(top - 1, 2);
            return;
        }
        // An open parenthesis shields what lies below it until its partner arrives, and an
        // operator of lower rank must wait for the tighter one above it.
        if (belowRank == RankOpenParen || belowRank < topRank) return;
        output.append(belowRank, workStack.GetData(top - 1));
        workStack.Kill(top - 1, 1);
    }
}

// Failures come back in two ways, both with an empty list. A syntax error sets errorText and
// leaves success true; an unsupported word, a number that is not finite or an overly complex
// formula shows a message and sets success to false. A caller has to look at both, and errorText
// is not cleared when reading succeeds.
clsPolish InfixToPolish(const std::string& text, std::string& errorText, bool& success) {
    success = true;
    if (std::count(text.begin(), text.end(), '(') != std::count(text.begin(), text.end(), ')')) {
        errorText = "Closing parenthesis without matching open parenthesis";
        return {};
    }
    if (text.find("--") != std::string::npos) {
        errorText = "Double -- exist.";
        return {};
    }

    // The end mark lets the loops below read source[i] without a length test.
    const std::string source = toUpperAscii(text) + "#";
    clsPolish work;
    clsPolish output;
    bool expectingOperand = true;
    auto refuse = [&](const std::string& message) {
        errorText = message;
        return clsPolish{};
    };

    try {
        size_t i = 0;
        while (true) {
            const char c = source[i];
            const std::string position = std::to_string(i + 1);
            if (expectingOperand) {
                if (c == '#') return refuse("Expression is illegal.");
                if (c == '+') {
                    // A unary plus changes nothing; the compiler drops it too.
                    ++i;
                    continue;
                }
                if (c == '-') {
                    // A sign is a subtraction from zero that negates only the operand after it.
                    // Operators already on the work stack stay there, so «x^-2» is x^(0-2) and
                    // «a*-b» is a*(0-b), as the compiler reads them.
                    output.append(RankOperand, "0");
                    // The rank of "*" places the sign between the other operators: -a^2 becomes 0
                    // a 2 ^ -, while -a+b becomes 0 a - b +. No reduction follows, since it could
                    // write out a waiting "*" or "^" that still lacks its right operand.
                    work.append(RankMulDiv, "-");
                    ++i;
                    continue;
                }
                if (c == '*' || c == '/' || c == '^' || c == ')') {
                    return refuse("Lack of parameter at " + position);
                }
                if (c == '(') {
                    work.append(RankOpenParen, "(");
                    ReducePolish(work, output);
                    ++i;
                    continue;
                }
                // The word has at least one character, because every operator character has been
                // handled above; word[0] therefore exists.
                size_t end = i;
                while (!isOperatorChar(source[end])) ++end;
                const std::string word = source.substr(i, end - i);
                i = end;
                const char first = word[0];
                if ((first >= '0' && first <= '9') || first == '.') {
                    double value = readNumberWord(word);
                    if (!std::isfinite(value)) {
                        ShowDerivativeRefusal(word);
                        success = false;
                        return {};
                    }
                    work.append(RankOperand, formatPlainDecimal(value, 15));
                    expectingOperand = false;
                } else if (word == "X" || word == "Y" || word == "A" || word == "R" || word == "U") {
                    work.append(RankOperand, toLowerAscii(word));
                    expectingOperand = false;
                } else if (std::find(kFunctionNames.begin(), kFunctionNames.end(), word) !=
                           kFunctionNames.end()) {
                    // expectingOperand stays true, since the argument must still follow; a formula
                    // ending here is refused at the end mark.
                    work.append(RankFunction, toLowerAscii(word));
                } else if (word == "PI") {
                    work.append(RankOperand, "3.1415926");
                    expectingOperand = false;
                } else if (first == ',') {
                    work.append(RankOperand, word);
                    expectingOperand = false;
                } else {
                    ShowDerivativeRefusal(word);
                    success = false;
                    return {};
                }
                ReducePolish(work, output);
                continue;
            }

            // The end is accepted only after a complete operand, so «x+» is refused in the branch
            // above instead.
            if (c == '#') break;
            if (c == '+' || c == '-') {
                work.append(RankAddSub, std::string(1, c));
            } else if (c == '*' || c == '/') {
                work.append(RankMulDiv, std::string(1, c));
            } else if (c == '^') {
                work.append(RankPower, "^");
            } else if (c == ')') {
                // expectingOperand stays false, as a closed group is a complete operand. Another
                // "(" directly after it is an illegal symbol: «(a)(b)» is refused at position 4.
                work.append(RankCloseParen, ")");
                ReducePolish(work, output);
                ++i;
                continue;
            } else {
                return refuse("Illegal symbol  " + position);
            }
            expectingOperand = true;
            ReducePolish(work, output);
            ++i;
        }
        // What still waits goes out from the top down, tighter operators first: for a+b*c the
        // stack holds + * c, and the output a b becomes a b c * +.
        for (int32_t k = work.ElementCount() - 1; k >= 0; --k) {
            output.append(work.GetRank(k), work.GetData(k));
        }
    } catch (const TokenListOverflow&) {
        ShowDerivativeRefusal(TooComplexText);
        success = false;
        return {};
    }

    // The count of parentheses at the start says nothing about their order. «x)*(y» passes it, but
    // leaves parentheses in the output, which the shape check rejects.
    switch (checkShape(output)) {
        case ListShape::WellFormed: return output;
        case ListShape::Malformed: return refuse("Expression is illegal.");
        case ListShape::TooDeep: break;
    }
    ShowDerivativeRefusal(TooComplexText);
    success = false;
    return {};
}

// Rebuilds the text on a stack of partial formulas, adding parentheses around an operand only
// where rank or an open sum calls for them. The list must be one complete postfix formula.
std::string PolishToInfix(const clsPolish& list) {
    struct Entry {
        int16_t rank;
        std::string text;
        // The text holds a "+" or "-" outside parentheses. A sign's subtraction «0-b» has the rank
        // of "*", so it stays unbracketed as the left operand of "*" and "/" («0-b*c» has the
        // value of (0-b)*c); but after a "-" such a text must be bracketed whatever its rank, or
        // «a-0-b*c» would read back as (a-0)-b*c.
        bool openSum;
    };
    std::vector<Entry> stack;
    for (int32_t i = 0; i < list.ElementCount(); ++i) {
        const int16_t rank = list.GetRank(i);
        const std::string& token = list.GetData(i);
        if (rank == RankOperand) {
            stack.push_back({rank, token, false});
        } else if (rank == RankFunction) {
            if (stack.empty()) throw std::out_of_range("PolishToInfix: function without argument");
            Entry& top = stack.back();
            const std::string name = token == NegationToken ? std::string("-") : token;
            top = {RankFunction, name + "(" + top.text + ")", false};
        } else {
            if (stack.size() < 2) throw std::out_of_range("PolishToInfix: operator without operands");
            Entry right = std::move(stack.back());
            stack.pop_back();
            Entry& left = stack.back();
            // Equal rank needs brackets on the right but not on the left, because reading groups
            // to the left: a b c - - becomes a-(b-c), while a b - c - becomes a-b-c.
            if (right.rank <= rank || (token == "-" && right.openSum)) {
                right.text = "(" + right.text + ")";
            }
            bool leftOpen = left.openSum;
            if (left.rank < rank) {
                left.text = "(" + left.text + ")";
                leftOpen = false;
            }
            left.text += token;
            left.text += right.text;
            left.rank = rank;
            // The right operand's open sum need not be carried on: under "*", "/" or "^" its rank
            // is low enough that it was bracketed above, and "+" or "-" sets the flag anyway.
            left.openSum = token == "+" || token == "-" || leftOpen;
        }
    }
    if (stack.empty()) throw std::out_of_range("PolishToInfix: empty list");
    return stack.back().text;
}

clsPolish SliceTokenList(const clsPolish& list, int32_t first, int32_t last) {
    clsPolish slice;
    slice.appendRange(list, first, last);
    return slice;
}

// Walks back from the last token of an operand to its first. need counts the operands still
// missing: an operand supplies one, a binary operator fills one place but asks for two, and a
// function changes nothing. In a b c * + the operand ending at index 3 starts at 1, as need runs
// 2, 1, 0. Reaching lowest or the front of the list first throws.
int32_t OperandStart(const clsPolish& list, int32_t end, int32_t lowest) {
    int need = 1;
    for (int32_t i = end; i >= lowest && i >= 0; --i) {
        int16_t rank = list.GetRank(i);
        if (rank == RankOperand) {
            --need;
        } else if (rank != RankFunction) {
            ++need;
        }
        if (need == 0) return i;
    }
    throw std::out_of_range("token list: incomplete operand");
}

// position is the index of an operator or function. which 1 gives the operand directly before it,
// the right one or a function's argument; any other value gives the left one, which only a binary
// operator has. For "+" at index 4 of a b c * + these are b c * and a.
clsPolish GetOperand(const clsPolish& list, int32_t position, int16_t which) {
    const int32_t start = OperandStart(list, position - 1);
    if (which == 1) return SliceTokenList(list, start, position - 1);
    const int32_t leftStart = OperandStart(list, start - 1);
    return SliceTokenList(list, leftStart, start - 1);
}

}  // namespace differentiation
