/*
 * Binds the configuration's two 32-byte embedded message lines to two text rows, Text1(0) and
 * Text1(1). Reading cuts a line at its first NUL, storing puts a NUL after a shorter text, and
 * typed keys are limited to plain ASCII.
 */
#include "editors/EmbeddedMessage.h"

namespace korvel {

std::string ShownMessageLine(const FixedText<32>& line) {
    const std::string raw = line.raw();
    // With no NUL, find gives npos and all 32 bytes are kept, trailing blanks included.
    return raw.substr(0, raw.find('\0'));
}

void StoreMessageLine(FixedText<32>& line, std::string_view typed) {
    line.set(typed, /*nulAfter=*/true);
}

bool MessageKeyAccepted(unsigned code) {
    constexpr unsigned kCtrlC = 3, kCtrlV = 22, kCtrlX = 24, kEnter = 13;
    if (code == kCtrlC || code == kCtrlV || code == kCtrlX || code == kEnter) return false;
    return code <= 127;
}

char MessageLineChar(char c) {
    // The unsigned char cast makes bytes above 127 arrive as codes over 127, so they are refused.
    return MessageKeyAccepted(static_cast<unsigned char>(c)) ? c : 0;
}

const BoundRows& EmbeddedMessageRows() {
    static const BoundRows rows = [] {
        BoundRows out;
        for (int i = 0; i < 2; ++i) {
            FixedText<32> RadioConfig::*line =
                i == 0 ? &RadioConfig::EmbeddedMessage1 : &RadioConfig::EmbeddedMessage2;
            BoundRow r;
            r.id = i;
            r.control = "Text1(" + std::to_string(i) + ")";
            r.kind = RowKind::Text;
            r.getText = [line](const ProgramState& s) { return ShownMessageLine(s.Config.*line); };
            r.setText = [line](ProgramState& s, std::string_view t) {
                StoreMessageLine(s.Config.*line, t);
            };
            r.charRule = MessageLineChar;
            r.maxLength = static_cast<int>(kMessageLineLength);
            out.push_back(std::move(r));
        }
        return out;
    }();
    return rows;
}

} // namespace korvel
