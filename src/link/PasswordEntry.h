// The programming password as the password window takes it.
#pragma once

#include <string>
#include <string_view>

namespace korvel {

// The typed text with trailing blanks and anything from the first NUL on removed.
std::string PasswordFromEntry(std::string_view typed);

} // namespace korvel
