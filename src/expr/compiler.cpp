// The compiler from infix formula text to postfix text.

#include <algorithm>
#include <string>

#include "expr/expression.h"
#include "expr/operations.h"
#include "expr/value_stack.h"
#include "platform/messages.h"

namespace {

// What the compiler expects next.
enum class Expect {
    Start,     // nothing read yet, or only "(": no binary operator, no ")"
    Operand,   // after a value or ")": no number, a "(" or a name gets an implied "*"
    Open,      // after "(" or a binary "*", "/", "^": no binary operator, no second sign
    Sign,      // after a "+" or "-": no further sign, no binary operator
    Function,  // after a function name: no number (it would read as "sin 2"), no ")"
};

// Serves for a missing operand too: "*x", "x*)" and "x+" all end with this message.
const char* const TwoOperators = "同一行中不能出现两个一元运算符。";
const char* const Unbalanced = "括号不匹配。";
const char* const MissingOperator = "缺少运算符。";
const char* const TwoPoints = "有多个小数点。";
const char* const IllegalCharacter = "存在非法字符。";
const char* const UndefinedCharacter = "遇到没定义的字符。";
const char* const MissingClose = "缺少收括号";

// A comma counts as a decimal point, so "1,5" is one number and "1,2,3" has too many points.
bool isNumberCharacter(char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == ',';
}

char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Throws if the entry is not text; the compiler pushes nothing but strings on its stack.
const std::string& textOf(const StackValue& value) {
    return std::get<std::string>(value);
}

}  // namespace

// Ranks how tightly a stacked operator holds its operands. The sign sits between "*" and "^", so
// "-x^2" becomes "XX 2 ^ (-)", the negated square. "(" falls through to 0, below every level given
// to popDownTo, which therefore stops there.
int32_t Formula::GetPrecedence(const std::string& token) {
    if (token == "+" || token == "-") return 1;
    if (token == "*" || token == "/") return 2;
    if (token == "(-)") return 3;
    if (token == "^") return 4;
    if (formula::findFunction(token) >= 0) return 5;
    return 0;
}

bool Formula::IsLetter(char character) {
    const char c = upper(character);
    return (c >= 'A' && c <= 'Z') || c == '_';
}

// Operands go straight to sBuffer, while operators wait on a stack until a weaker or equal one, a
// ")" or the end releases them: "1+2*x" gives "1 2 XX * + ". Tokens are appended, so the caller
// must pass an empty buffer; after an error it holds those written so far. Returns 0 on success,
// else the reported position. Blank text succeeds and writes nothing.
int32_t Formula::InfixToPostfix(const std::string& sExpression, std::string& sBuffer) {
    ValueStack operators;
    int32_t openParentheses = 0;
    Expect state = Expect::Start;
    std::size_t errorPosition = 1;  // reported with a syntax error

    const auto write = [&](const std::string& token) {
        sBuffer += token;
        sBuffer += ' ';
    };
    // Pops and writes every operator of at least precedence `level`.
    const auto popDownTo = [&](int32_t level) {
        while (operators.StackSize() > 0 && GetPrecedence(textOf(operators.GetPopValue())) >= level) {
            write(textOf(operators.Pop()));
        }
    };
    // The clamp keeps a failure from returning 0, which means success: errorPosition is 0 when a
    // number such as "1" or a name opens the text.
    const auto fail = [&](const std::string& message) -> int32_t {
        const std::size_t position = std::clamp<std::size_t>(errorPosition, 1, INT32_MAX);
        lastSyntaxError_ = message;
        if (ShowSyntaxErrors)
            platform::showMessage("字符 " + std::to_string(position) + ":  " + message, "语法错误",
                                  platform::MessageIcon::Error);
        return static_cast<int32_t>(position);
    };
    // Ranks like a typed "*", so "1/2x" gives "1 2 / XX *", half of x.
    const auto impliedMultiplication = [&]() {
        popDownTo(2);
        operators.Push(std::string("*"));
    };

    const std::string& text = sExpression;
    const std::size_t length = text.size();
    std::size_t i = 0;
    // Every character before an error is ASCII (anything else is an error at once), so byte
    // positions are character positions.
    while (i < length) {
        const char c = text[i];
        const std::size_t position = i + 1;
        if (c == '(') {
            if (state == Expect::Operand) impliedMultiplication();
            operators.Push(std::string("("));
            ++openParentheses;
            errorPosition = position;
            // Leading parentheses keep Start, so "((" ends with the missing-close message, while
            // "x*(" ends as a missing operand.
            if (state != Expect::Start) state = Expect::Open;
            ++i;
        } else if (c == ')') {
            if (state != Expect::Operand) return fail(TwoOperators);
            // A count above 0 means a "(" is on the stack, so the loop below cannot run past the
            // bottom.
            if (openParentheses == 0) return fail(Unbalanced);
            while (textOf(operators.GetPopValue()) != "(") write(textOf(operators.Pop()));
            operators.Pop();
            --openParentheses;
            errorPosition = position;
            ++i;
        } else if (c == '+' || c == '-' || c == '*' || c == '/' || c == '^') {
            const std::string op(1, c);
            if (state == Expect::Operand) {
                // Popping equal precedence groups from the left, for "^" as well: "2^3^2" is
                // (2^3)^2. A waiting function is released too, so "sin x^2" squares the sine.
                popDownTo(GetPrecedence(op));
                operators.Push(op);
                state = (c == '+' || c == '-') ? Expect::Sign : Expect::Open;
            } else {
                if (state == Expect::Sign || (c != '+' && c != '-')) return fail(TwoOperators);
                // A prefix operator is pushed without popping, as its operand is still to come. A
                // plus sign writes nothing but still forbids a second sign: "x*-y" passes, "x+-y"
                // does not.
                if (c == '-') operators.Push(std::string("(-)"));
                state = Expect::Sign;
            }
            errorPosition = position;
            ++i;
        } else if (isNumberCharacter(c)) {
            // Only names and "(" get an implied "*": "2x" is a product, "x2" and "1 2" are errors.
            if (state == Expect::Operand) return fail(MissingOperator);
            std::size_t end = i;
            bool point = false;
            for (; end < length && isNumberCharacter(text[end]); ++end) {
                if (text[end] == '.' || text[end] == ',') {
                    if (point) return fail(TwoPoints);
                    point = true;
                }
            }
            errorPosition = end - 1;  // the run's last position minus 1
            const std::string number = text.substr(i, end - i);
            if (number == "." || number == ",") return fail(IllegalCharacter);
            if (state == Expect::Function) return fail(Unbalanced);
            write(number);
            state = Expect::Operand;
            i = end;
        } else if (static_cast<unsigned char>(c) <= 32) {
            ++i;
        } else {
            if (!IsLetter(c)) return fail(UndefinedCharacter);
            // The longest run of letters is one name, so "x y" is a product but "xy" is an unknown
            // name.
            std::size_t end = i;
            while (end < length && IsLetter(text[end])) ++end;
            errorPosition = i;  // the name's first position minus 1
            if (state == Expect::Operand) impliedMultiplication();
            const std::string name = text.substr(i, end - i);
            std::string key = name;
            std::transform(key.begin(), key.end(), key.begin(), upper);
            if (formula::findFunction(key) >= 0) {
                operators.Push(key);
                state = Expect::Function;
            } else if (key == "PI") {
                write("3.1415926");
                state = Expect::Operand;
            } else if (key.size() == 1 &&
                       std::string_view("UVXYZARBTN").find(key[0]) != std::string_view::npos) {
                // Variables leave as a doubled capital, x as "XX".
                write(key + key);
                state = Expect::Operand;
            } else {
                return fail("没有定义的字符: '" + name + "'");
            }
            i = end;
        }
    }
    errorPosition = length;
    if (state == Expect::Open || state == Expect::Sign || state == Expect::Function)
        return fail(TwoOperators);
    // Must precede the final pops, which would otherwise write "(" into the postfix text.
    if (openParentheses > 0) return fail(MissingClose);
    while (operators.StackSize() > 0) write(textOf(operators.Pop()));
    return 0;
}
