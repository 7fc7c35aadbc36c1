#pragma once
// Numbers as the document file writes them. Locale-free: "." is the decimal separator whatever
// the process locale says.

#include <cstdint>
#include <string>

namespace document {

/// A 32-bit float with at most seven significant digits, no trailing zeros, a zero before the
/// point below one ("0.5", "-0.25", "2"), and exponent form "1E-05", "1.234568E+07" when the
/// decimal exponent is below -4 or at least 7. Negative zero gives "0"; a value that is not
/// finite gives the empty text.
std::string formatSingle(float value);

/// The decimal text of a 32-bit integer ("-12", "0").
std::string formatLong(int32_t value);

}  // namespace document
