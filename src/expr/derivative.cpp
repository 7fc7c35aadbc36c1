#include "expr/derivative.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <unordered_map>
#include <vector>

#include "expr/errors.h"
#include "expr/expression.h"
#include "expr/globals.h"
#include "expr/number_text.h"
#include "expr/operations.h"
#include "expr/text_cleanup.h"

namespace differentiation {
namespace {

// One piece of a rule's result: the derivative or a copy of an operand, or a fixed token.
// For functions and the negation the argument G is the operand just before the token, held in the
// same place as the right operand B of a binary operator.
struct Piece {
    enum Kind { DerivLeft, DerivRight, CopyLeft, CopyRight, Token } kind;
    int16_t rank = 0;
    const char* text = "";
};

constexpr Piece dA{Piece::DerivLeft};
constexpr Piece dB{Piece::DerivRight};
constexpr Piece A{Piece::CopyLeft};
constexpr Piece B{Piece::CopyRight};
constexpr Piece dG = dB;
constexpr Piece G = B;
constexpr Piece op(const char* text) {
    const char c = text[0];
    const int16_t rank = (c == '+' || c == '-') ? RankAddSub : (c == '^' ? RankPower : RankMulDiv);
    return {Piece::Token, rank, text};
}
constexpr Piece fn(const char* name) {
    return {Piece::Token, RankFunction, name};
}
constexpr Piece num(const char* text) {
    return {Piece::Token, RankOperand, text};
}
constexpr Piece neg{Piece::Token, RankFunction, "最小"};

using Template = std::vector<Piece>;

// Binary operator rules (the power rule with a number exponent is handled apart).
const std::unordered_map<std::string, Template>& binaryRules() {
    static const std::unordered_map<std::string, Template> rules = {
        {"+", {dA, dB, op("+")}},
        {"-", {dA, dB, op("-")}},
        {"*", {dA, B, op("*"), A, dB, op("*"), op("+"), B, num("0"), op("^"), op("/")}},
        {"/", {dA, B, op("*"), A, dB, op("*"), op("-"), B, num("2"), op("^"), op("/")}},
        {"^", {dB, A, fn("Log"), op("*"), dA, B, op("*"), A, op("/"), op("+"), A, B, op("^"), op("*")}},
    };
    return rules;
}

// The quotient by a divisor without a variable: (u/c)' = u'/c. The general rule's c^2 (and the
// c^4 of a second derivative) would fall below the evaluator's smallest divisor for a small c and
// lose every value of the derivative.
const Template& constantDivisorRule() {
    static const Template rule = {dA, B, op("/")};
    return rule;
}

// Rules for functions and the negation; G is the argument, dG its derivative.
const std::unordered_map<std::string, Template>& unaryRules() {
    static const std::unordered_map<std::string, Template> rules = {
        {"最小", {dG, neg}},
        {"sqr", {dG, num("1"), num("2"), op("/"), G, fn("sqr"), op("/"), op("*")}},
        {"exp", {dG, G, fn("exp"), op("*")}},
        {"log", {dG, G, op("/")}},
        {"sin", {dG, G, fn("cos"), op("*")}},
        {"cos", {dG, neg, G, fn("sin"), op("*")}},
        {"tan", {dG, G, fn("sec"), num("2"), op("^"), op("*")}},
        {"ctan", {dG, neg, G, fn("csec"), num("2"), op("^"), op("*")}},
        {"sec", {dG, G, fn("tan"), op("*"), G, fn("sec"), op("*")}},
        {"csec", {dG, neg, G, fn("ctan"), op("*"), G, fn("csec"), op("*")}},
        {"asin", {dG, num("1"), G, num("2"), op("^"), op("-"), num("0.5"), op("^"), op("/")}},
        {"acos", {dG, neg, num("1"), G, num("2"), op("^"), op("-"), num("0.5"), op("^"), op("/")}},
        {"atan", {dG, num("1"), G, num("2"), op("^"), op("+"), op("/")}},
        {"actan", {dG, neg, num("1"), G, num("2"), op("^"), op("+"), op("/")}},
        {"sinh", {dG, G, fn("cosh"), op("*")}},
        {"cosh", {dG, G, fn("sinh"), op("*")}},
        {"tanh", {dG, G, fn("cosh"), num("2"), op("^"), op("/")}},
        {"ctanh", {dG, neg, G, fn("sinh"), num("2"), op("^"), op("/")}},
        {"asinh", {dG, num("1"), G, num("2"), op("^"), op("+"), num("0.5"), op("^"), op("/")}},
        {"acosh", {dG, num("-1"), G, num("2"), op("^"), op("+"), num("0.5"), op("^"), op("/")}},
        {"atanh", {dG, num("1"), G, num("2"), op("^"), op("-"), op("/")}},
        {"actanh", {dG, num("1"), G, num("2"), op("^"), op("-"), op("/")}},
        // sech' = -tanh*sech, csch' = -coth*csch, asech' = -1/(x*sqrt(1-x^2)) on its domain
        // 0 < x <= 1, acsch' = -1/(|x|*sqrt(1+x^2)) with |x|*sqrt(1+x^2) = (x^2*(1+x^2))^0.5.
        {"sech", {dG, neg, G, fn("tanh"), op("*"), G, fn("sech"), op("*")}},
        {"csech", {dG, neg, G, fn("ctanh"), op("*"), G, fn("csech"), op("*")}},
        {"asech",
         {dG, neg, G, num("1"), G, num("2"), op("^"), op("-"), num("0.5"), op("^"), op("*"), op("/")}},
        {"acsech",
         {dG, neg, G, num("2"), op("^"), num("1"), G, num("2"), op("^"), op("+"), op("*"), num("0.5"),
          op("^"), op("/")}},
    };
    return rules;
}

// Whether a token is a number (as the parser and the rules write them) and its value.
bool readsAsNumber(const std::string& token, double& value) {
    std::string normalized;
    int points = 0;
    int digits = 0;
    for (size_t i = 0; i < token.size(); ++i) {
        const char c = token[i];
        if (c == '-' && i == 0) {
            normalized += c;
        } else if (c >= '0' && c <= '9') {
            normalized += c;
            ++digits;
        } else if (c == '.' || c == ',') {
            if (digits == 0) normalized += '0';
            normalized += '.';
            ++points;
        } else {
            return false;
        }
    }
    if (digits == 0 || points > 1) return false;
    auto result = std::from_chars(normalized.data(), normalized.data() + normalized.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Beyond double range: huge when a non-zero digit stands before the point, else tiny.
        const size_t point = normalized.find('.');
        const bool huge = normalized.substr(0, point).find_first_of("123456789") != std::string::npos;
        value = huge ? HUGE_VAL : 0.0;
        return true;
    }
    return result.ec == std::errc();
}

bool isVariable(const std::string& token) {
    return token == "x" || token == "y" || token == "a" || token == "r" || token == "u";
}

// The value of a formula text without variables, evaluated as every formula is (single precision);
// nullopt when it does not compile or has no finite value there.
std::optional<float> constantValue(const std::string& text) {
    Formula evaluator;
    evaluator.ShowSyntaxErrors = false;
    std::string postfix;
    if (evaluator.InfixToPostfix(text, postfix) != 0) return std::nullopt;
    const bool showErrors = ShowEvalErrors;
    ShowEvalErrors = false;  // a constant without a value is not the user's error here
    float value = 0.0f;
    bool evaluated = false;
    try {
        evaluated = evaluator.DoEvaluate(postfix, false, value, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    } catch (const NumberedError&) {
        evaluated = false;
    }
    ShowEvalErrors = showErrors;
    if (!evaluated || value == UndefinedValue || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The formula as the compiler reads it (blanks skipped, implied products, a number's trailing
// point, a sign binding to what follows it), written back as infix text that InfixToPolish reads
// into the same structure: a sign as «(0-operand)», a function's argument in parentheses, and
// parentheses where an operand binds less tightly than its operator (on the right: not more
// tightly, as both read equal operators from the left). nullopt when the compiler refuses the text.
std::optional<std::string> compilerReading(const std::string& formula) {
    Formula compiler;
    compiler.ShowSyntaxErrors = false;
    std::string postfix;
    if (compiler.InfixToPostfix(formula, postfix) != 0) return std::nullopt;
    struct Operand {
        std::string text;
        int binding;  // 1 "+" "-", 2 "*" "/", 3 "^", 4 a function call, 5 an operand or a group
    };
    constexpr int kGroup = 5;
    std::vector<Operand> stack;
    auto parenthesised = [](Operand& operand) {
        operand.text.insert(0, 1, '(');
        operand.text += ')';
    };
    std::istringstream tokens(postfix);
    std::string token;
    while (tokens >> token) {
        const char c = token[0];
        if (token.size() == 1 && (c == '+' || c == '-' || c == '*' || c == '/' || c == '^')) {
            if (stack.size() < 2) return std::nullopt;
            Operand right = std::move(stack.back());
            stack.pop_back();
            Operand& left = stack.back();
            const int binding = c == '^' ? 3 : (c == '*' || c == '/') ? 2 : 1;
            if (left.binding < binding) parenthesised(left);
            if (right.binding <= binding) parenthesised(right);
            left.text += c;
            left.text += right.text;
            left.binding = binding;
        } else if (token == "(-)") {
            if (stack.empty()) return std::nullopt;
            // The right operand of a subtraction: a sum or difference keeps its own parentheses.
            if (stack.back().binding <= 1) parenthesised(stack.back());
            stack.back().text.insert(0, "(0-");
            stack.back().text += ')';
            stack.back().binding = kGroup;
        } else if (formula::findFunction(token) >= 0) {
            if (stack.empty()) return std::nullopt;
            stack.back().text.insert(0, token + "(");
            stack.back().text += ')';
            stack.back().binding = 4;
        } else if ((c >= '0' && c <= '9') || c == '.' || c == ',') {
            for (char& d : token)
                if (d == ',') d = '.';
            stack.push_back({token, kGroup});
        } else {
            // A variable, which the compiler writes twice ("XX").
            stack.push_back({token.substr(0, 1), kGroup});
        }
    }
    if (stack.size() != 1) return std::nullopt;
    return std::move(stack.front().text);
}

class Differentiator {
public:
    Differentiator(const clsPolish& list, const std::string* partialName, Numbers numbers)
        : list_(list), partialName_(partialName), numbers_(numbers) {}

    // Appends the derivative of the operand list_[begin .. end] to out_.
    void derive(int32_t begin, int32_t end, int depth) {
        if (depth > kMaxNestingDepth) throw TokenListOverflow("formula nests too deeply");
        const std::string& token = list_.GetData(end);

        auto binary = binaryRules().find(token);
        if (binary != binaryRules().end()) {
            Range right{OperandStart(list_, end - 1, begin), end - 1};
            Range left{OperandStart(list_, right.first - 1, begin), right.first - 1};
            if (token == "^") {
                double exponent = 0.0;
                if (numberExponent(right, exponent)) {
                    const float v = static_cast<float>(exponent);
                    if (numbers_ == Numbers::Exact ? exponent == 0.0 : v == 0.0f) return zero();
                    // An exponent too large for single precision keeps the general rule below.
                    if (std::isfinite(v)) {
                        if (numbers_ == Numbers::Exact) return exactPower(left, right, exponent, depth);
                        return numberPower(left, v, depth);
                    }
                }
            }
            if (token == "/" && holdsNoVariable(right))
                return emit(constantDivisorRule(), left, right, depth);
            return emit(binary->second, left, right, depth);
        }
        auto unary = unaryRules().find(token);
        if (unary != unaryRules().end()) {
            Range argument{OperandStart(list_, end - 1, begin), end - 1};
            return emit(unary->second, Range{0, -1}, argument, depth);
        }
        const bool isTheVariable = partialName_ == nullptr ? isVariable(token)
                                                           : (token == *partialName_ || token == "a" ||
                                                              token == "r" || token == "u");
        out_.append(RankOperand, isTheVariable ? "1" : "0");
    }

    clsPolish take() { return std::move(out_); }

private:
    struct Range {
        int32_t first;
        int32_t last;
    };

    void zero() { out_.append(RankOperand, "0"); }

    // Whether every operand of the range is a number (pi reads as one): it holds no variable.
    bool holdsNoVariable(Range range) const {
        for (int32_t i = range.first; i <= range.last; ++i) {
            if (list_.GetRank(i) != RankOperand) continue;
            double ignored = 0.0;
            if (!readsAsNumber(list_.GetData(i), ignored)) return false;
        }
        return true;
    }

    // Whether an exponent is a number, and its value: one number token, or any exponent that holds
    // no variable («x^(0-1)», «x^(2+1)», «x^-2»), evaluated as the formula would be.
    bool numberExponent(Range exponent, double& value) const {
        if (exponent.first == exponent.last) return readsAsNumber(list_.GetData(exponent.last), value);
        if (!holdsNoVariable(exponent)) return false;
        const auto constant =
            constantValue(PolishToInfix(SliceTokenList(list_, exponent.first, exponent.last)));
        if (!constant) return false;
        value = *constant;
        return true;
    }

    void emit(const Template& rule, Range left, Range right, int depth) {
        for (const Piece& piece : rule) {
            switch (piece.kind) {
                case Piece::DerivLeft: derive(left.first, left.last, depth + 1); break;
                case Piece::DerivRight: derive(right.first, right.last, depth + 1); break;
                case Piece::CopyLeft: out_.appendRange(list_, left.first, left.last); break;
                case Piece::CopyRight: out_.appendRange(list_, right.first, right.last); break;
                case Piece::Token: out_.append(piece.rank, piece.text); break;
            }
        }
    }

    // A power with a number exponent v: dA v * A (v-1) ^ *, both numbers in single precision.
    void numberPower(Range base, float v, int depth) {
        const float w = v - 1.0f;
        derive(base.first, base.last, depth + 1);
        out_.append(RankOperand, formatPlainDecimal(v, 7));
        out_.append(RankMulDiv, "*");
        out_.appendRange(list_, base.first, base.last);
        out_.append(RankOperand, formatPlainDecimal(w, 7));
        out_.append(RankPower, "^");
        out_.append(RankMulDiv, "*");
    }

    // The power rule as numberPower's, its exponent v and v - 1 exact: a whole exponent that double
    // holds exactly as two whole numbers, any other as the exponent's own tokens and those tokens
    // minus 1 (pi stays pi, 0.1 one tenth, for every reader of the text).
    // Kept out of derive(): its texts would otherwise widen every frame of that recursion, which
    // runs as deep as formulas nest.
    [[gnu::noinline]] void exactPower(Range base, Range exponent, double v, int depth) {
        derive(base.first, base.last, depth + 1);
        // A whole number written as one: its text is the one the value writes back.
        const bool whole = exponent.first == exponent.last && v == std::floor(v) && std::fabs(v) <= kWholeInDouble &&
                           list_.GetData(exponent.last) == std::to_string(static_cast<int64_t>(v));
        if (whole) {
            out_.append(RankOperand, std::to_string(static_cast<int64_t>(v)));
        } else {
            out_.appendRange(list_, exponent.first, exponent.last);
        }
        out_.append(RankMulDiv, "*");
        out_.appendRange(list_, base.first, base.last);
        if (whole) {
            out_.append(RankOperand, std::to_string(static_cast<int64_t>(v) - 1));
        } else {
            out_.appendRange(list_, exponent.first, exponent.last);
            out_.append(RankOperand, "1");
            out_.append(RankAddSub, "-");
        }
        out_.append(RankPower, "^");
        out_.append(RankMulDiv, "*");
    }

    // The largest whole number below which double holds every whole number exactly.
    static constexpr double kWholeInDouble = 0x1p53;

    const clsPolish& list_;
    const std::string* partialName_;
    Numbers numbers_;
    clsPolish out_;
};

clsPolish deriveList(const clsPolish& list, const std::string* partialName, Numbers numbers) {
    clsPolish zeroList;
    zeroList.append(RankOperand, "0");
    if (list.ElementCount() == 0) return zeroList;
    Differentiator differentiator(list, partialName, numbers);
    try {
        differentiator.derive(0, list.ElementCount() - 1, 1);
    } catch (const std::out_of_range&) {
        return zeroList;  // an operator without its operands: no derivative to build
    }
    return differentiator.take();
}

}  // namespace

clsPolish Derive(const clsPolish& list, Numbers numbers) {
    return deriveList(list, nullptr, numbers);
}

clsPolish DerivePartial(const clsPolish& list, const std::string& name, Numbers numbers) {
    return deriveList(list, &name, numbers);
}

bool differentiateText(const std::string& formula, std::string& derivative, const std::string& partialName,
                       Numbers numbers) {
    derivative.assign(1, '0');  // also the result of every refusal
    // The empty or blank text, and a text the compiler refuses (its compile reports that), have
    // the derivative "0".
    if (formula.find_first_not_of(" \t\r\n") == std::string::npos) return true;
    const std::optional<std::string> reading = compilerReading(formula_text::InsertMultiplySigns(formula));
    if (!reading) return true;
    std::string errorText;
    bool success = true;
    const clsPolish list = InfixToPolish(*reading, errorText, success);
    if (!success) return false;  // the parser has shown its message
    if (list.ElementCount() == 0) {
        // The formula compiles, so a derivative of "0" would be wrong: say it cannot be made.
        ShowDerivativeRefusal(formula);
        return false;
    }
    try {
        const clsPolish result =
            partialName.empty() ? Derive(list, numbers) : DerivePartial(list, partialName, numbers);
        derivative = formula_text::MergeSigns(PolishToInfix(result));
    } catch (const TokenListOverflow&) {
        ShowDerivativeRefusal(TooComplexText);
        return false;
    }
    return true;
}

}  // namespace differentiation
