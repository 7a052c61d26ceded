/*
 * Supplies the port window's COM1..COM255 list, picks the entry to select from a remembered port
 * number, and turns the entry chosen with OK into a number and whether to store it.
 */
#include "link/PortChoice.h"

#include <algorithm>

namespace korvel {

PortList FullRangePorts() {
    PortList ports;
    for (int n = kFirstComNumber; n <= kLastComNumber; ++n)
        ports.push_back({n, {}, {}});
    return ports;
}

std::optional<std::size_t> PortSelection(const PortList& ports, int remembered) {
    if (ports.empty()) return std::nullopt;
    const auto it = std::find_if(ports.begin(), ports.end(),
                                 [&](const SerialPortEntry& p) { return p.Number == remembered; });
    // A remembered number that is not in the list selects index 0.
    return it == ports.end() ? 0 : static_cast<std::size_t>(it - ports.begin());
}

PortOk PortChosen(std::optional<std::string_view> selectedEntry) {
    if (!selectedEntry) return {0, false};
    if (auto n = ParseComName(*selectedEntry)) return {*n, true};
    return {0, false};
}

} // namespace korvel
