#pragma once
// Numbers to and from text, independent of the process locale (Qt sets it; the C library's
// conversions would then read and write the user's decimal separator).

#include <cstddef>
#include <string>
#include <string_view>

/// Whether "," is read as a decimal point like ".".
enum class DecimalComma { No, Yes };

/// The result of scanning a number at the start of a text.
struct NumberPrefix {
    double value = 0.0;      ///< the number read; 0 when none; +-infinity beyond the range of a double
    std::size_t length = 0;  ///< bytes taken, 0 when no number starts the text
};

/// Reads the number that starts `text`: an optional sign, digits with at most one decimal point,
/// and an optional exponent (E, e, D or d, an optional sign, digits). Reading stops at the first
/// character that cannot continue the number; nothing is skipped. Never throws.
NumberPrefix scanNumber(std::string_view text, DecimalComma comma = DecimalComma::No);

/// The leading numeric part of a typed text, as a box or field shows it: leading blanks, tabs and
/// line breaks are skipped, then scanNumber; 0 when the text does not start with a number.
double leadingNumber(std::string_view text, DecimalComma comma = DecimalComma::No);

/// The text of a 32-bit float as the program shows it: at most seven significant digits, no
/// trailing zeros, "0" before the point below 1, "-" for negative values and nothing for others,
/// "." as separator, and exponent form ("1.234568E+07", "1E-05") when the decimal exponent is
/// below -5 or above 6. Values that are not finite give "1.#INF", "-1.#INF" or "1.#QNAN".
std::string formatNumber(float value);

/// The text of a value computed in double as the result box shows it: its own seven significant
/// digits (0.12837455 shows "0.1283746", where the float nearest to it would show "0.1283745"), in
/// formatNumber's layout.
std::string formatDoubleNumber(double value);

/// The standard conversion of a 32-bit float that the expression calculator shows: formatNumber's
/// digits with a leading blank before values that are not negative and no "0" before the point
/// (" 3", " .5", "-.5", " 1.234568E+07").
std::string formatStandardNumber(float value);

/// Plain decimal text that the compiler reads back: never an exponent form, at most
/// `significantDigits` significant digits (1 to 17), no trailing zeros, "0" before a leading point,
/// "-" for negative values ("2.5", "0.0000001", "-0.5", "100000000000000000000"). Values that are
/// not finite give "0".
std::string formatPlainDecimal(double value, int significantDigits);

/// Fixed-point text with exactly `decimals` decimals (0 to 20; others are clamped): "." as
/// separator whatever the locale, "0" before the point, "-" before negative values (not before a
/// value that shows as zero), no digit grouping ("0.2", "1234.50", "-3"). Values that are not
/// finite give formatNumber's texts.
std::string formatFixedDecimals(double value, int decimals);
