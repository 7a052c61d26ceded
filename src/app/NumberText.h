// Number texts of this program: always written and read with "." as the
// decimal separator, whatever the user's locale says. The user's own locale
// setting is never touched.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvel {

// A whole decimal number, surrounding blanks allowed ("  7 " → 7); nothing
// for an empty text, other characters or a value outside 32 bits.
std::optional<std::int32_t> ParseInteger(std::string_view text);

// A decimal number with an optional "." fraction ("435.125", "-3", ".5");
// a "," is not a decimal separator here and makes the text invalid.
std::optional<double> ParseDecimal(std::string_view text);

// value with exactly `decimals` digits after a "." ("435.12500" for 5).
std::string FormatDecimal(double value, int decimals);

// A boolean setting as the settings files hold it: "1", "-1", "True" are
// true; "0", "False" are false; anything else is nothing.
std::optional<bool> ParseBoolean(std::string_view text);

} // namespace korvel
