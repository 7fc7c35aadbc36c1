#include "expr/compiled_program.h"

#include <memory>

#include "expr/errors.h"
#include "expr/number_text.h"

namespace formula {

namespace {

int variableIndex(std::string_view token) {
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

CompiledProgram compilePostfix(std::string_view postfix) {
    CompiledProgram program;
    int32_t depth = 0;
    const auto push = [&](Instruction instruction) {
        program.code.push_back(instruction);
        ++depth;
        if (depth > program.maxDepth) program.maxDepth = depth;
    };
    // Operators take their operands from the stack; with too few the evaluation stops there.
    const auto operate = [&](Instruction instruction, int32_t operands) {
        if (depth < operands) {
            program.code.push_back({OpCode::StackUnderflow});
            return false;
        }
        program.code.push_back(instruction);
        depth -= operands - 1;
        return true;
    };

    std::size_t start = 0;
    // Tokens end at a blank; text after the last blank is not part of the formula.
    for (std::size_t blank = postfix.find(' '); blank != std::string_view::npos;
         start = blank + 1, blank = postfix.find(' ', start)) {
        const std::string_view token = postfix.substr(start, blank - start);
        if (token.empty() || isNumberStart(token[0])) {
            push({OpCode::PushNumber, 0, 0, scanNumber(token, DecimalComma::Yes).value});
            continue;
        }
        if (token.size() == 1) {
            OpCode op = OpCode::BadToken;
            switch (token[0]) {
                case '+': op = OpCode::Add; break;
                case '-': op = OpCode::Subtract; break;
                case '*': op = OpCode::Multiply; break;
                case '/': op = OpCode::Divide; break;
                case '^': op = OpCode::Power; break;
                default: break;
            }
            if (op != OpCode::BadToken) {
                if (!operate({op}, 2)) break;
                continue;
            }
        }
        if (const int f = findFunction(token); f >= 0) {
            if (!operate({OpCode::Apply, static_cast<uint8_t>(f)}, 1)) break;
            continue;
        }
        if (const int v = variableIndex(token); v >= 0) {
            push({OpCode::PushVariable, static_cast<uint8_t>(v)});
            continue;
        }
        if (token == "NN") {
            push({OpCode::PushN});
            continue;
        }
        if (token == "(-)") {
            if (!operate({OpCode::Negate}, 1)) break;
            continue;
        }
        program.code.push_back({OpCode::BadToken, 0, static_cast<uint32_t>(program.badTokens.size())});
        program.badTokens.emplace_back(token);
        break;
    }
    return program;
}

RunResult runProgram(const CompiledProgram& program, const VariableValues& variables, bool degree) {
    constexpr int32_t SmallStack = 64;
    double smallStack[SmallStack];
    std::unique_ptr<double[]> largeStack;
    double* stack = smallStack;
    if (program.maxDepth > SmallStack) {
        largeStack = std::make_unique<double[]>(static_cast<std::size_t>(program.maxDepth));
        stack = largeStack.get();
    }
    int32_t top = 0;  // number of values on the stack
    RunResult result;
    Fault& fault = result.fault;
    float a = 0.0f, b = 0.0f;
    // Takes the two operands of a binary operator as 32-bit floats (b on top).
    const auto takeTwo = [&]() { return toSingle(stack[--top], b) && toSingle(stack[--top], a); };

    for (const Instruction& in : program.code) {
        switch (in.op) {
            case OpCode::PushNumber: stack[top++] = in.value; break;
            case OpCode::PushVariable: stack[top++] = variables.values[in.arg]; break;
            case OpCode::PushN: stack[top++] = variables.n; break;
            case OpCode::Add:
                if (!takeTwo()) return {false, Fault::Overflow};
                stack[top++] = add(a, b, fault);
                break;
            case OpCode::Subtract:
                if (!takeTwo()) return {false, Fault::Overflow};
                stack[top++] = subtract(a, b, fault);
                break;
            case OpCode::Multiply:
                if (!takeTwo()) return {false, Fault::Overflow};
                stack[top++] = multiply(a, b, fault);
                break;
            case OpCode::Divide:
                if (!takeTwo()) return {false, Fault::Overflow};
                stack[top++] = divide(a, b, fault);
                break;
            case OpCode::Power:
                if (!takeTwo()) return {false, Fault::Overflow};
                stack[top++] = power(a, b, fault);
                break;
            case OpCode::Negate: stack[top - 1] = -stack[top - 1]; break;
            case OpCode::Apply:
                if (!toSingle(stack[top - 1], a)) return {false, Fault::Overflow};
                stack[top - 1] = applyFunction(static_cast<Function>(in.arg), a, degree, fault);
                break;
            case OpCode::BadToken:
                throw NumberedError(BadTokenErrorCode,
                                    "Bad token in Evaluate: " + program.badTokens[in.index]);
            case OpCode::StackUnderflow:
                throw NumberedError(PopEmptyStackErrorCode, "Pop method invoked on empty stack");
        }
        if (fault != Fault::None) return {false, fault};
    }
    if (top == 0) return result;
    if (!toSingle(stack[top - 1], result.value)) return {false, Fault::Overflow};
    result.hasValue = true;
    return result;
}

}  // namespace formula
