// Character rules for the texts of files, images and entries, which are ASCII
// whatever the user's locale: no <cctype>, whose answers follow the locale,
// and no byte of a UTF-8 character is ever taken for a blank.
#pragma once

#include <string_view>

namespace korvel {

inline bool IsAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// The text without its leading and trailing ASCII white space.
inline std::string_view TrimAsciiSpace(std::string_view t) {
    while (!t.empty() && IsAsciiSpace(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && IsAsciiSpace(t.back()))
        t.remove_suffix(1);
    return t;
}

// The value of a hexadecimal digit (either case); -1 for any other character.
inline int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

} // namespace korvel
