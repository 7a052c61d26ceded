// Whole numbers and switches as the settings files hold them, read without
// regard to the user's locale (the frequency and other decimal texts of the
// editors follow the same rule in editors/EntryNumbers.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvel {

// A whole decimal number, surrounding blanks allowed ("  7 " → 7); nothing
// for an empty text, other characters or a value outside 32 bits.
std::optional<std::int32_t> ParseInteger(std::string_view text);

// A boolean setting as the settings files hold it: "1", "-1", "True" are
// true; "0", "False" are false; anything else is nothing.
std::optional<bool> ParseBoolean(std::string_view text);

} // namespace korvel
