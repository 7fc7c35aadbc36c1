#pragma once
// Postfix text turned into a list of instructions, so that evaluating a formula at many points
// splits and recognises its tokens once. Running a program gives exactly what reading the text
// token by token gives, including the numbered errors at the token where they arise.
//
// The machine keeps the top of the stack in an accumulator, and an operator whose operands are
// numbers or variables takes them straight from the instruction: "XX 2 ^ YY 2 ^ + XX SIN *" runs
// as three instructions (sum of the squares of X and Y, sine of X, multiply) and the end.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "expr/operations.h"

namespace formula {

/// Instructions. The first 30 apply the function of the same number to the accumulator. Each
/// binary operator comes in eight forms (in the order + - * / ^), by where its operands are. The
/// number of an operator is already rounded to 32 bits (one out of range makes an Overflow).
enum class OpCode : uint8_t {
    AddStack = FunctionCount,  // stack below, accumulator
    SubtractStack,
    MultiplyStack,
    DivideStack,
    PowerStack,
    AddNumber,  // accumulator, the instruction's number
    SubtractNumber,
    MultiplyNumber,
    DivideNumber,
    PowerNumber,
    AddVariable,  // accumulator, a variable
    SubtractVariable,
    MultiplyVariable,
    DivideVariable,
    PowerVariable,
    AddVariables,  // a new value from two variables (the accumulator is pushed first)
    SubtractVariables,
    MultiplyVariables,
    DivideVariables,
    PowerVariables,
    AddVariableNumber,  // a new value from a variable and the number
    SubtractVariableNumber,
    MultiplyVariableNumber,
    DivideVariableNumber,
    PowerVariableNumber,
    AddNumberVariable,  // a new value from the number and a variable
    SubtractNumberVariable,
    MultiplyNumberVariable,
    DivideNumberVariable,
    PowerNumberVariable,
    AddSquaredVariable,  // accumulator, the square of a variable ("XX 2 ^ +")
    SubtractSquaredVariable,
    MultiplySquaredVariable,
    DivideSquaredVariable,
    PowerSquaredVariable,
    AddSquaredVariables,  // a new value from the squares of two variables ("XX 2 ^ YY 2 ^ +")
    SubtractSquaredVariables,
    MultiplySquaredVariables,
    DivideSquaredVariables,
    PowerSquaredVariables,
    Square,          // the accumulator to the power 2 (a "^" with the number 2)
    SquareVariable,  // a new value: a variable to the power 2
    LoadNumber,      // pushes the accumulator, then loads the instruction's number
    LoadVariable,    // pushes the accumulator, then loads a variable
    LoadN,           // pushes the accumulator, then loads N
    Negate,
    BadToken,        // index: into badTokens; raises the bad-token error
    StackUnderflow,  // raises the empty-stack error of Pop
    Overflow,        // an operand beyond the 32-bit range: the arithmetic overflow
    Finish,          // the end: the accumulator is the value
    FinishSingle,    // the same, where the accumulator is known to hold a finite 32-bit value
    FinishEmpty,     // the end of a program that leaves no value
    // 40 codes, in the order of the operators from AddStack to PowerSquaredVariables: the operator as
    // the last instruction, whose value (within the float range) is the value of the formula
    AddStackAndFinish,
    // 30 codes, in the order of Function: push the accumulator, then load the function of a variable
    FunctionOfVariable = AddStackAndFinish + 40,
    // 30 codes, in the order of Function: the function of the accumulator where it is known to hold a
    // finite 32-bit value (the result of + - * /, ABS or INT, or its negation), which needs no test
    FunctionOfSingle = FunctionOfVariable + FunctionCount,
    SquareOfSingle = FunctionOfSingle + FunctionCount,  // Square of such a value
};
inline constexpr int OpCodeCount = static_cast<int>(OpCode::SquareOfSingle) + 1;

struct Instruction {
    OpCode op;
    uint8_t left = 0;   // variable index (0..8) of the left operand, or of the only one
    uint8_t right = 0;  // variable index of the right operand
    uint32_t index = 0;
    double number = 0.0;
    const void* handler = nullptr;  // where the evaluator runs this instruction; set by the evaluator
    float operand = 0;              // the number of an operator, as the 32-bit float it is rounded to
};

struct CompiledProgram {
    std::vector<Instruction> code;
    std::vector<std::string> badTokens;
    int32_t stackSlots = 0;  // stack entries the program needs below the accumulator
};

/// Translates postfix text. Never fails: unknown tokens and missing operands become instructions
/// that raise their numbered error when evaluation reaches them; nothing after them is kept.
/// Every program ends in BadToken, StackUnderflow, Overflow, Finish, FinishSingle, FinishEmpty or an
/// operator that finishes (AddStackAndFinish and the 39 after it).
CompiledProgram compilePostfix(std::string_view postfix);

}  // namespace formula
