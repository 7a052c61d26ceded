// The serial ports as the program shows and stores them: "COM" followed by a
// number. On Linux the number comes from the device name by a fixed rule
// (/dev/ttyS<n> is COM<n+1>, /dev/ttyUSB<n> is COM<n+33>, /dev/ttyACM<n> is
// COM<n+65>), and the folder "ports" of the program's folder can add or
// replace numbers: an entry named COM<n> that is a symbolic link to a device,
// or a small file whose first line is a device path.
//
// This unit holds the rules only; the driver finds the devices present and
// hands them in here.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

// Port numbers run from 1 to 255 ("COM1" .. "COM255"); 0 means no port.
inline constexpr int kFirstComNumber = 1;
inline constexpr int kLastComNumber = 255;

struct SerialPortEntry {
    int Number = 0;          // the COM number
    std::string Device;      // the path opened, e.g. /dev/ttyUSB0 or <home>/ports/COM9
    std::string Description; // what the system says about it, for the port lists
};
using PortList = std::vector<SerialPortEntry>; // ascending by Number, one entry per number

// The COM number of a system device by the fixed rule, or 0 when the name
// follows none of the three patterns (or n is above 31).
int ComNumberOfDevice(std::string_view devicePath);

// "COM12" (any letter case) → 12; nothing when the text is not "COM" and a
// number in 1..255.
std::optional<int> ParseComName(std::string_view text);
// "COM" + number.
std::string ComName(int number);

// One entry of the folder "ports".
struct PortFolderEntry {
    int Number = 0;
    std::string Device; // the path to open: the link itself, or the device named by the file
    std::string Target; // the device the entry leads to
};

// Reads the folder "ports" (missing folder: no entries). Entries are used only
// when they lead to a character device that exists: a dangling link (a
// virtual radio that has gone) or a file naming anything but a device is left
// out, and the reason goes to `skipped` when given.
std::vector<PortFolderEntry> ReadPortsFolder(const std::filesystem::path& folder,
                                             std::vector<std::string>* skipped = nullptr);

// The port list: the system's devices numbered by the fixed rule, then the
// folder entries added or put in place of the same number.
struct SystemPort {
    std::string Device;
    std::string Description;
};
PortList BuildPortList(const std::vector<SystemPort>& system,
                       const std::vector<PortFolderEntry>& folder);

// "Port present" and "First port".
bool PortPresent(const PortList& ports, int number);
int FirstPort(const PortList& ports);
const SerialPortEntry* FindPort(const PortList& ports, int number);

// The start-up check: unless the full-range flag is set, a stored port that is
// not present gives way to the first port present (or 0 when there is none).
// The full-range flag is never set on Linux; it is kept so the rule reads whole.
int CheckStartupPort(int storedPort, bool fullRange, const PortList& ports);

} // namespace korvel
