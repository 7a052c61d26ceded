/*
 * Per-character rules for the text boxes, each returning the character to insert or 0 to drop it,
 * plus a filter that runs whole entered text through one rule after dropping control characters
 * and code points outside printable ASCII.
 */
#include "editors/TextRules.h"

namespace korvel {

char AnyPrintableChar(char c) {
    return c;
}

char FreqEntryChar(char c) {
    return (c >= '0' && c <= '9') || c == '.' ? c : 0;
}

char DigitChar(char c) {
    return c >= '0' && c <= '9' ? c : 0;
}

char HexDigitChar(char c) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) return c;
    // Lower-case hex letters are shifted to upper case: 'b' becomes 'B'.
    if (c >= 'a' && c <= 'f') return static_cast<char>(c - 'a' + 'A');
    return 0;
}

char DtmfCodeChar(char c) {
    if ((c >= '0' && c <= '9') || c == '*' || c == '#' || (c >= 'A' && c <= 'D')) return c;
    if (c >= 'a' && c <= 'd') return static_cast<char>(c - 'a' + 'A');
    return 0;
}

std::string FilterEnteredText(std::u32string_view text, CharRule rule) {
    std::string out;
    for (const char32_t c : text) {
        if (c < 0x20 || c >= 0x7F) continue; // control characters and everything above ASCII
        if (const char taken = rule(static_cast<char>(c))) out += taken;
    }
    return out;
}

} // namespace korvel
