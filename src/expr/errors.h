#pragma once
// The numbered errors that the formula classes raise to their callers (never show themselves).

#include <cstdint>
#include <stdexcept>
#include <string>

/// Codes of the numbered errors.
inline constexpr int32_t BadTokenErrorCode = -2147220502;       ///< "Bad token in Evaluate: " + token
inline constexpr int32_t PopEmptyStackErrorCode = -2147220493;  ///< "Pop method invoked on empty stack"
inline constexpr int32_t PeekEmptyStackErrorCode =
    -2147220492;  ///< "GetPopValue method invoked on empty stack"

/// One exception type for every numbered error: the code and the description text.
class NumberedError : public std::runtime_error {
public:
    NumberedError(int32_t code, const std::string& description)
        : std::runtime_error(description), code_(code), description_(description) {}

    int32_t code() const noexcept { return code_; }
    const std::string& description() const noexcept { return description_; }

private:
    int32_t code_;
    std::string description_;
};
