// The rules of the port window: ports are shown as "COM" and a number, only
// the number is stored, and the selection follows the remembered number.
#pragma once

#include "link/ComPorts.h"

#include <optional>
#include <string_view>

namespace korvel {

// The fixed list COM1 .. COM255, used when the full-range flag is set.
PortList FullRangePorts();

// The index of the entry to select in the list: the port of `remembered`,
// else the first; nothing for an empty list.
std::optional<std::size_t> PortSelection(const PortList& ports, int remembered);

// The port number chosen with OK: the selected entry's number; 0 with no
// selection or with an entry that is not "COM" and a number. `store` tells
// whether the number is written to the settings file (not in the last case).
struct PortOk {
    int comPort = 0;
    bool store = false;
};
PortOk PortChosen(std::optional<std::string_view> selectedEntry);

} // namespace korvel
