#pragma once
// Errors that the graph model raises to its callers when an internal object is misused: an index
// outside the bounds of an indexed property or point grid, a grid position that holds no point, a
// collection key that is missing or taken twice. They are the program's one numbered-error type
// (code and text); the model never shows them itself.

#include <cstdint>

#include "expr/errors.h"

/// The numbered errors of the model, under the name its code uses for them.
using ModelError = NumberedError;

namespace model_error {
/// An index lies outside the bounds of an array, or the array has not been dimensioned yet.
inline constexpr int32_t kSubscriptOutOfRange = 9;
/// A grid position that should hold a point object holds none.
inline constexpr int32_t kMissingObject = 91;
/// A collection was asked for a key it does not hold.
inline constexpr int32_t kInvalidArgument = 5;
/// A collection was given a key it already holds.
inline constexpr int32_t kDuplicateKey = 457;
/// An array was dimensioned larger than memory can hold.
inline constexpr int32_t kOutOfMemory = 7;

[[noreturn]] void throwSubscriptOutOfRange();
[[noreturn]] void throwMissingObject();
[[noreturn]] void throwOutOfMemory();
}  // namespace model_error
