#include "editors/EmbeddedMessage.h"

namespace korvel {

std::string ShownMessageLine(const FixedText<32>& line) {
    const std::string raw = line.raw();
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

} // namespace korvel
