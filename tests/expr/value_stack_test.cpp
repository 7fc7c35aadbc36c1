/*
 * Checks that ValueStack returns values last first with their types intact, and that reading an
 * empty stack raises a NumberedError.
 */
#include "expr/value_stack.h"

#include <gtest/gtest.h>

#include <string>

#include "expr/errors.h"

namespace {

TEST(ValueStackTest, PushesAndPopsValuesOfAnyTypeLastFirst) {
    ValueStack stack;
    EXPECT_EQ(stack.StackSize(), 0);
    for (int k = 0; k < 25; ++k) stack.Push(static_cast<int32_t>(k));  // beyond two growth steps
    stack.Push(std::string("("));
    stack.Push(2.5);
    stack.Push(1.5f);
    EXPECT_EQ(stack.StackSize(), 28);
    // GetPopValue reads the top without removing it, so the Pop after it gives the same 1.5.
    // std::get throws when the held type differs, which makes these lines check the type too.
    EXPECT_EQ(std::get<float>(stack.GetPopValue()), 1.5f);
    EXPECT_EQ(std::get<float>(stack.Pop()), 1.5f);
    EXPECT_EQ(std::get<double>(stack.Pop()), 2.5);
    EXPECT_EQ(std::get<std::string>(stack.Pop()), "(");
    for (int k = 24; k >= 0; --k) EXPECT_EQ(std::get<int32_t>(stack.Pop()), k);
    EXPECT_EQ(stack.StackSize(), 0);
}

TEST(ValueStackTest, EmptyStackRaisesNumberedErrors) {
    ValueStack stack;
    try {
        stack.Pop();
        // FAIL returns from the test instead of throwing, so the handler below cannot swallow it.
        FAIL() << "Pop on an empty stack did not throw";
    } catch (const NumberedError& e) {
        EXPECT_EQ(e.code(), -2147220493);
        EXPECT_EQ(e.description(), "Pop method invoked on empty stack");
    }
    try {
        stack.GetPopValue();
        FAIL() << "GetPopValue on an empty stack did not throw";
    } catch (const NumberedError& e) {
        EXPECT_EQ(e.code(), -2147220492);
        EXPECT_EQ(e.description(), "GetPopValue method invoked on empty stack");
    }
    stack.Push(static_cast<int16_t>(1));
    stack.Pop();
    // A stack that has been emptied must fail like a new one, and the refused Pop must leave the
    // size at 0.
    EXPECT_THROW(stack.Pop(), NumberedError);
    EXPECT_EQ(stack.StackSize(), 0);
}

}  // namespace
