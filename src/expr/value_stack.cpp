/*
 * Keeps values last in, first out in a vector that grows but never shrinks; count_ marks the live
 * part, and slots above it may hold old values.
 */
#include "expr/value_stack.h"

#include <utility>

#include "expr/errors.h"

void ValueStack::Push(StackValue value) {
    ++count_;
    if (capacity_ < count_) {
        capacity_ += 10;
        storage_.resize(static_cast<std::size_t>(capacity_));
    }
    storage_[static_cast<std::size_t>(count_ - 1)] = std::move(value);
}

StackValue ValueStack::Pop() {
    if (count_ <= 0) throw NumberedError(PopEmptyStackErrorCode, "Pop method invoked on empty stack");
    // Popped slots keep their value until a push overwrites them, hence a copy.
    StackValue top = storage_[static_cast<std::size_t>(count_ - 1)];
    --count_;
    return top;
}

const StackValue& ValueStack::GetPopValue() const {
    if (count_ <= 0)
        throw NumberedError(PeekEmptyStackErrorCode, "GetPopValue method invoked on empty stack");
    // The reference points into storage_, so use it before the next Push, which may move the
    // slots.
    return storage_[static_cast<std::size_t>(count_ - 1)];
}
