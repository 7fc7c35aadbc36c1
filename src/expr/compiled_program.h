#pragma once
// Postfix text turned into a list of instructions, so that evaluating a formula at many points
// splits and recognises its tokens once. Running a program gives exactly what reading the text
// token by token gives, including the numbered errors at the token where they arise.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "expr/operations.h"

namespace formula {

/// Values of the formula variables U, V, X, Y, Z, A, R, B, T (in this order) and N.
struct VariableValues {
    float values[9] = {};
    int32_t n = 0;
};

enum class OpCode : uint8_t {
    PushNumber,    // value
    PushVariable,  // arg: variable index 0..8
    PushN,
    Add,
    Subtract,
    Multiply,
    Divide,
    Power,
    Negate,
    Apply,          // arg: Function
    BadToken,       // index: into badTokens; raises the bad-token error
    StackUnderflow  // raises the empty-stack error of Pop
};

struct Instruction {
    OpCode op;
    uint8_t arg = 0;
    uint32_t index = 0;
    double value = 0.0;
};

struct CompiledProgram {
    std::vector<Instruction> code;
    std::vector<std::string> badTokens;
    int32_t maxDepth = 0;  // deepest stack the program reaches
};

/// Translates postfix text. Never fails: unknown tokens and missing operands become instructions
/// that raise their numbered error when evaluation reaches them; nothing after them is kept.
CompiledProgram compilePostfix(std::string_view postfix);

/// The outcome of running a program.
struct RunResult {
    bool hasValue = false;  // false: the stack was empty at the end (or a fault stopped it)
    Fault fault = Fault::None;
    float value = 0.0f;
};

/// Runs a program. Throws NumberedError at a bad token or a missing operand.
RunResult runProgram(const CompiledProgram& program, const VariableValues& variables, bool degree);

}  // namespace formula
