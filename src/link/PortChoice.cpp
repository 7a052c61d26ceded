#include "link/PortChoice.h"

#include "app/NumberText.h"

#include <algorithm>

namespace korvel {

std::string PortEntryText(int number) {
    return "COM" + std::to_string(number);
}

std::optional<int> PortNumberOfEntry(std::string_view entry) {
    if (entry.size() <= 3) return std::nullopt;
    const auto n = ParseInteger(entry.substr(3));
    if (!n || *n < 0 || *n > 32767) return std::nullopt;
    return *n;
}

std::vector<int> FullRangePorts() {
    std::vector<int> ports(255);
    for (int i = 0; i < 255; ++i)
        ports[static_cast<std::size_t>(i)] = i + 1;
    return ports;
}

std::optional<std::size_t> PortSelection(const std::vector<int>& ports, int remembered) {
    if (ports.empty()) return std::nullopt;
    const auto it = std::find(ports.begin(), ports.end(), remembered);
    return it == ports.end() ? 0 : static_cast<std::size_t>(it - ports.begin());
}

PortOk PortChosen(std::optional<std::string_view> selectedEntry) {
    if (!selectedEntry) return {0, false};
    if (auto n = PortNumberOfEntry(*selectedEntry)) return {*n, true};
    return {0, false};
}

} // namespace korvel
