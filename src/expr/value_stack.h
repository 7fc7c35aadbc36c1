#pragma once
// ValueStack: the stack that the compiler (operator texts) and the evaluator (numbers) work on.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

/// A value of any of the types that the formula machinery puts on a stack. std::monostate marks a
/// slot that was never written.
using StackValue = std::variant<std::monostate, int16_t, int32_t, float, double, std::string>;

class ValueStack {
public:
    /// Number of values on the stack.
    int32_t StackSize() const { return count_; }

    /// Puts a copy of `value` on top. The storage grows by 10 slots whenever it is full.
    void Push(StackValue value);

    /// Removes and returns the top value. Throws NumberedError -2147220493 on an empty stack.
    StackValue Pop();

    /// Returns the top value without removing it. Throws NumberedError -2147220492 on an empty stack.
    const StackValue& GetPopValue() const;

private:
    std::vector<StackValue> storage_;  // slot k of the stack is storage_[k - 1]
    int32_t capacity_ = 0;
    int32_t count_ = 0;
};
