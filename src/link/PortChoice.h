// The rules of the port window: ports are shown as "COM" and a number, only
// the number is stored, and the selection follows the remembered number.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

// A serial port present on the machine: the number shown and stored ("COM3")
// and the system's device behind it ("/dev/ttyUSB0").
struct PortInfo {
    int number = 0;
    std::string device;
};

// "COM3" for 3.
std::string PortEntryText(int number);

// The number of an entry: the text after its first three characters when that
// is a whole number; nothing otherwise ("COMX" has none).
std::optional<int> PortNumberOfEntry(std::string_view entry);

// The fixed list COM1 .. COM255 used when the full-range flag is set.
std::vector<int> FullRangePorts();

// The index of the entry to select in a list of port numbers: the one of
// `remembered`, else the first; nothing for an empty list.
std::optional<std::size_t> PortSelection(const std::vector<int>& ports, int remembered);

// The port number chosen with OK: the selected entry's number, 0 with no
// selection or an entry that is not numeric. `store` tells whether the number
// is written to the settings file (not for a non-numeric entry).
struct PortOk {
    int comPort = 0;
    bool store = false;
};
PortOk PortChosen(std::optional<std::string_view> selectedEntry);

} // namespace korvel
