#pragma once
// Texts of the tick labels of the coordinate system. Every number is written with "." as the
// decimal separator and "," between groups of three digits, whatever the process locale is.

#include <cstdint>
#include <string>

namespace axis_labels {

/// Label of a 2D tick value: the fewest decimals (0 to 4) that show the value to 0.00001,
/// e.g. "0.2", "1.5", "10", "0.0001", "1,000".
std::string tickLabel2D(float value);

/// Label of the i-th multiple of pi on the 2D x axis: "pi", "2pi", ...; "-pi", "-2pi", ... when
/// negative is set.
std::string piLabel(int32_t multiple, bool negative);

/// Label of a 2.5D or 3D tick value: exactly one decimal, e.g. "-5.0", "0.0", "2.5", "1,200.0".
std::string tickLabel3D(double value);

/// Shortest decimal text of a whole number, e.g. "-3", "0", "12" (the frame of special documents).
std::string wholeNumber(int64_t value);

/// Writes value with exactly `decimals` digits after the point, a leading "0" before the point
/// for magnitudes below 1, "," between thousands, and no "-" when the text would read as zero.
std::string fixedDecimals(double value, int decimals);

}  // namespace axis_labels
