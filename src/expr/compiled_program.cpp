#include "expr/compiled_program.h"

#include <memory>

#include "expr/errors.h"
#include "expr/postfix_token.h"

namespace formula {

namespace {

using TokenKind = PostfixTokenKind;
using Token = PostfixToken;

constexpr uint8_t PowerPosition = 4;  // "^" in "+-*/^"

OpCode form(OpCode first, uint8_t op) {
    return static_cast<OpCode>(static_cast<uint8_t>(first) + op);
}

bool isValue(const Token* token) {
    return token && (token->kind == TokenKind::Number || token->kind == TokenKind::Variable);
}

bool is(const Token* token, TokenKind kind) {
    return token && token->kind == kind;
}

// Whether tokens[k] .. tokens[k + 2] are "variable 2 ^".
bool isSquaredVariable(const std::vector<Token>& tokens, std::size_t k) {
    return k + 2 < tokens.size() && tokens[k].kind == TokenKind::Variable &&
           tokens[k + 1].kind == TokenKind::Number && tokens[k + 1].number == 2.0 &&
           tokens[k + 2].kind == TokenKind::Binary && tokens[k + 2].code == PowerPosition;
}

// Whether an instruction is one of the binary operators, AddStack to PowerSquaredVariables.
bool isOperator(OpCode op) {
    return static_cast<int>(op) >= static_cast<int>(OpCode::AddStack) &&
           static_cast<int>(op) <= static_cast<int>(OpCode::PowerSquaredVariables);
}

// Whether an instruction leaves a 32-bit float in the accumulator: + - * / of 32-bit operands,
// whose result is never out of range (an infinite one is an overflow fault).
bool givesSingle(OpCode op) {
    return isOperator(op) && (static_cast<int>(op) - static_cast<int>(OpCode::AddStack)) % 5 != PowerPosition;
}

// The operator that does what `op` does and finishes the program with its value.
OpCode finishing(OpCode op) {
    return static_cast<OpCode>(static_cast<int>(OpCode::AddStackAndFinish) + static_cast<int>(op) -
                               static_cast<int>(OpCode::AddStack));
}

// Whether an instruction takes its number as a 32-bit operand.
bool takesNumberOperand(OpCode op) {
    const auto in = [op](OpCode first) {
        return static_cast<int>(op) >= static_cast<int>(first) &&
               static_cast<int>(op) < static_cast<int>(first) + 5;
    };
    return in(OpCode::AddNumber) || in(OpCode::AddVariableNumber) || in(OpCode::AddNumberVariable) ||
           in(finishing(OpCode::AddNumber)) || in(finishing(OpCode::AddVariableNumber)) ||
           in(finishing(OpCode::AddNumberVariable));
}

// Rounds the numbers that operators take to 32 bits once, here, instead of at every evaluation.
// A number beyond the 32-bit range makes its operator overflow whatever the other operand is, so
// that operator becomes the end of the program.
void roundNumberOperands(CompiledProgram& program) {
    for (std::size_t k = 0; k < program.code.size(); ++k) {
        Instruction& in = program.code[k];
        if (!takesNumberOperand(in.op)) continue;
        float single;
        if (toSingle(in.number, single)) {
            in.number = single;
            in.operand = single;
        } else {
            in = {OpCode::Overflow};
            program.code.resize(k + 1);
            return;
        }
    }
}

// Whether a function gives a finite 32-bit value whenever it gives one: ABS and INT of a float.
bool givesFiniteSingle(int function) {
    return function == static_cast<int>(Function::Abs) || function == static_cast<int>(Function::Int);
}

// Follows what the accumulator holds through the program, which has no jumps. Where it is known to
// be a finite 32-bit value (after + - * / with their overflow test, ABS, INT, or the negation of
// such a value), a function or a square of it, and the end, use the forms without the test.
void useKnownSingles(CompiledProgram& program) {
    bool single = false;  // whether the accumulator holds a finite 32-bit value
    for (Instruction& in : program.code) {
        const int code = static_cast<int>(in.op);
        const int ofVariable = static_cast<int>(OpCode::FunctionOfVariable);
        bool singleAfter = false;
        if (code < FunctionCount) {
            singleAfter = givesFiniteSingle(code);
            if (single) in.op = static_cast<OpCode>(static_cast<int>(OpCode::FunctionOfSingle) + code);
        } else if (code >= ofVariable && code < ofVariable + FunctionCount) {
            singleAfter = givesFiniteSingle(code - ofVariable);
        } else if (in.op == OpCode::Square) {
            if (single) in.op = OpCode::SquareOfSingle;
        } else if (in.op == OpCode::Negate) {
            singleAfter = single;
        } else if (in.op == OpCode::Finish) {
            if (single) in.op = OpCode::FinishSingle;
        } else {
            singleAfter = givesSingle(in.op);
        }
        single = singleAfter;
    }
}

CompiledProgram translate(std::string_view postfix) {
    const std::vector<Token> tokens = postfixTokens(postfix);
    const auto at = [&tokens](std::size_t k) { return k < tokens.size() ? &tokens[k] : nullptr; };

    CompiledProgram program;
    int32_t depth = 0;  // values on the stack, the accumulator included
    const auto pushed = [&]() {
        ++depth;
        // The accumulator goes to the stack first, even before the first value.
        if (depth > program.stackSlots) program.stackSlots = depth;
    };
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        const Token& token = tokens[k];
        if (token.kind == TokenKind::Bad) {
            program.code.push_back({OpCode::BadToken, 0, 0, static_cast<uint32_t>(program.badTokens.size())});
            program.badTokens.emplace_back(token.text);
            return program;
        }
        const int32_t operands = token.kind == TokenKind::Binary                                       ? 2
                                 : (token.kind == TokenKind::Negate || token.kind == TokenKind::Apply) ? 1
                                                                                                       : 0;
        if (depth < operands) {
            program.code.push_back({OpCode::StackUnderflow});
            return program;
        }
        const Token* next = at(k + 1);
        const Token* afterNext = at(k + 2);
        switch (token.kind) {
            case TokenKind::Number:
            case TokenKind::Variable: {
                const bool isNumber = token.kind == TokenKind::Number;
                const Token* third = at(k + 3);
                if (isSquaredVariable(tokens, k) && isSquaredVariable(tokens, k + 3) &&
                    is(at(k + 6), TokenKind::Binary)) {
                    // Two squares and their operator, as in sums of squares.
                    program.code.push_back({form(OpCode::AddSquaredVariables, tokens[k + 6].code), token.code,
                                            tokens[k + 3].code});
                    pushed();
                    k += 6;
                } else if (!isNumber && depth >= 1 && next && next->kind == TokenKind::Number &&
                           next->number == 2.0 && afterNext && afterNext->kind == TokenKind::Binary &&
                           afterNext->code == PowerPosition && third && third->kind == TokenKind::Binary) {
                    // The square of a variable as the right operand, as in sums of squares.
                    program.code.push_back(
                        {form(OpCode::AddSquaredVariable, third->code), 0, token.code, 0, 0.0});
                    k += 3;
                } else if (next && next->kind == TokenKind::Binary && depth >= 1) {
                    // A value that an operator takes at once is that operator's right operand.
                    Instruction in{form(isNumber ? OpCode::AddNumber : OpCode::AddVariable, next->code), 0,
                                   token.code, 0, token.number};
                    if (isNumber && next->code == PowerPosition && token.number == 2.0)
                        in.op = OpCode::Square;
                    program.code.push_back(in);
                    ++k;
                } else if (isValue(next) && afterNext && afterNext->kind == TokenKind::Binary &&
                           !(isNumber && next->kind == TokenKind::Number)) {
                    // Two values and their operator make one new value.
                    const uint8_t op = afterNext->code;
                    Instruction in{OpCode::AddVariables, token.code, next->code, 0, 0.0};
                    if (isNumber) {
                        in.op = form(OpCode::AddNumberVariable, op);
                        in.number = token.number;
                        in.left = next->code;
                    } else if (next->kind == TokenKind::Number) {
                        in.op = (op == PowerPosition && next->number == 2.0)
                                    ? OpCode::SquareVariable
                                    : form(OpCode::AddVariableNumber, op);
                        in.number = next->number;
                    } else {
                        in.op = form(OpCode::AddVariables, op);
                    }
                    program.code.push_back(in);
                    pushed();
                    k += 2;
                } else if (!isNumber && next && next->kind == TokenKind::Apply) {
                    // A function of a variable, as in sin(x).
                    program.code.push_back(
                        {static_cast<OpCode>(static_cast<uint8_t>(OpCode::FunctionOfVariable) + next->code),
                         token.code});
                    pushed();
                    ++k;
                } else {
                    program.code.push_back({isNumber ? OpCode::LoadNumber : OpCode::LoadVariable, token.code,
                                            0, 0, token.number});
                    pushed();
                }
                break;
            }
            case TokenKind::N:
                program.code.push_back({OpCode::LoadN});
                pushed();
                break;
            case TokenKind::Binary:
                program.code.push_back({form(OpCode::AddStack, token.code)});
                --depth;
                break;
            case TokenKind::Negate: program.code.push_back({OpCode::Negate}); break;
            case TokenKind::Apply: program.code.push_back({static_cast<OpCode>(token.code)}); break;
            case TokenKind::Bad: break;
        }
    }
    if (depth == 0) {
        program.code.push_back({OpCode::FinishEmpty});
    } else if (isOperator(program.code.back().op)) {
        // The last operator gives the value itself.
        program.code.back().op = finishing(program.code.back().op);
    } else {
        program.code.push_back({OpCode::Finish});
    }
    return program;
}

}  // namespace

CompiledProgram compilePostfix(std::string_view postfix) {
    CompiledProgram program = translate(postfix);
    roundNumberOperands(program);
    useKnownSingles(program);
    return program;
}

}  // namespace formula
