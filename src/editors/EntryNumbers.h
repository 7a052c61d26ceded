// Numbers as the channel editors type, store and show them. "." is always the
// decimal separator, whatever the user's locale says, and no function here
// depends on the C or C++ locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korvel {

// The value of a text that is a number as a whole: blanks around it, an
// optional sign, digits with at most one ".", an optional exponent ("1e3").
// Nothing for an empty text, other characters, or a value too large for a
// double. " 435.125 " and "435225  " are numbers; "435,125" and "abc" are not.
std::optional<double> NumericValue(std::string_view text);
inline bool IsNumericText(std::string_view text) {
    return NumericValue(text).has_value();
}

// The number at the start of a text (after leading blanks), 0 when there is
// none: "435.1 MHz" gives 435.1, "abc" gives 0.
double LeadingValue(std::string_view text);

// The value with at least `minIntDigits` integer digits (zero-filled) and
// exactly `decimals` digits after the ".". Rounding is half away from zero on
// the value's 15-significant-digit decimal form, so binary noise such as
// 435.12499999999997 never decides a digit:
//   FormatFixed(435.125, 3, 5) == "435.12500"    (pattern "000.00000")
//   FormatFixed(88.55, 1, 1)   == "88.6"         (pattern "#0.0")
std::string FormatFixed(double value, int minIntDigits, int decimals);

// The value in ordinary decimal notation (never an exponent) with up to 15
// significant digits and no trailing zeros: 435.225, 400, 0.0000049.
std::string PlainNumberText(double value);

// The value rounded to a whole number, half away from zero, on its
// 15-significant-digit decimal form (670.4999999999999 counts as 670.5).
long long RoundToWhole(double value);

} // namespace korvel
