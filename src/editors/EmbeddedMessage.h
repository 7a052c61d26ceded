// The two embedded-message lines as their window shows, takes and filters them.
#pragma once

#include "editors/BoundRows.h"
#include "model/RadioConfig.h"

#include <string>
#include <string_view>

namespace korvel {

constexpr std::size_t kMessageLineLength = 32;

// The line as shown: the text up to the first NUL; a full line without NUL is
// shown whole, trailing spaces included.
std::string ShownMessageLine(const FixedText<32>& line);

// Stores a typed line: 32 or more characters are kept (cut at 32) without NUL;
// a shorter one is followed by a NUL and filled with spaces.
void StoreMessageLine(FixedText<32>& line, std::string_view typed);

// Whether a typed character code reaches the box: Ctrl+X, Ctrl+C, Ctrl+V and
// Enter are dropped, and so is any code above 127 (only 7-bit ASCII).
bool MessageKeyAccepted(unsigned code);
// The message boxes' rule for a printable character (CharRule).
char MessageLineChar(char c);

// The two message boxes Text1(0) and Text1(1) of the embedded-message window.
const BoundRows& EmbeddedMessageRows();

} // namespace korvel
