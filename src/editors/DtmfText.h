// DTMF codes as the user sees them and as the configuration holds them. The
// sixteen DTMF symbols are 0-9, A-D, * and #; the configuration (and the
// radio, one symbol a nibble) holds "*" as "E" and "#" as "F".
#pragma once

#include <string>
#include <string_view>

namespace korvel {

// "*" becomes "E" and "#" becomes "F"; every other character stays.
std::string EncodeDtmfText(std::string_view shown);
// "E" becomes "*" and "F" becomes "#"; every other character stays.
std::string DecodeDtmfText(std::string_view stored);

// A stored code as its box shows it: the field's value (trailing blanks off,
// cut before the first NUL) with "E"/"F" shown as "*"/"#".
std::string ShownDtmfCode(std::string_view stored);

} // namespace korvel
