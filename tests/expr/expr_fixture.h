#pragma once
// Shared set-up of the formula tests: messages recorded, ShowEvalErrors clear, a fixed random source.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "expr/globals.h"
#include "platform/messages.h"
#include "platform/random.h"

class ExprTest : public ::testing::Test {
protected:
    void SetUp() override {
        ShowEvalErrors = false;
        platform::seedRandom(12345);
    }
    void TearDown() override { ShowEvalErrors = false; }

    platform::ScopedMessageRecorder recorder;
};

inline uint32_t bitsOf(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
