// What the text boxes of the editors let in. Every box drops characters above
// 127 (a field holds one byte per character and the radio shows only 7-bit
// ASCII); each box then adds its own rule for the printable characters.
#pragma once

#include <string>
#include <string_view>

namespace korvel {

// A box's rule for one printable ASCII character: the character to insert
// (possibly another one: "a" becomes "A"), or 0 when the box drops it.
using CharRule = char (*)(char c);

// Every printable character passes (message lines, tone texts).
char AnyPrintableChar(char c);
// Frequencies: "0".."9" and "." only.
char FreqEntryChar(char c);
// Whole numbers: "0".."9" only.
char DigitChar(char c);
// Hexadecimal numbers: "0".."9" and "A".."F"; "a".."f" become upper case.
char HexDigitChar(char c);
// DTMF codes: "0".."9", "*", "#" and "A".."D"; "a".."d" become upper case.
char DtmfCodeChar(char c);

// Text that arrives whole (an input-method commit, a paste that got past the
// box) as the box takes it: characters above 127 and control characters are
// dropped, every other character goes through the rule.
std::string FilterEnteredText(std::u32string_view text, CharRule rule);

} // namespace korvel
