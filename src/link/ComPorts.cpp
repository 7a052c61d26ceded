/*
 * Turns serial device paths into the program's COM numbers and builds the sorted port list it
 * offers. ComNumberOfDevice numbers a /dev name by its family prefix. ReadPortsFolder turns each
 * COM<n> entry of a folder into a device path, either through a link or through a file's first
 * line, and keeps only entries that lead to character devices. BuildPortList merges the system
 * devices with those folder entries, and a folder entry takes the number's place. FindPort,
 * PortPresent, FirstPort and CheckStartupPort then answer questions against that list.
 */
#include "link/ComPorts.h"

#include "model/AsciiText.h"
#include "model/FileBytes.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>

namespace korvel {
namespace fs = std::filesystem;

namespace {

// The three families of serial devices and the first COM number of each.
struct DeviceFamily {
    std::string_view prefix;
    int firstNumber;
};
constexpr std::array kFamilies{
    DeviceFamily{"ttyS", 1},
    DeviceFamily{"ttyUSB", 33},
    DeviceFamily{"ttyACM", 65},
};
constexpr int kDevicesPerFamily = 32;

// A run of decimal digits without sign or leading "+"; nothing otherwise.
std::optional<int> parseDigits(std::string_view text) {
    // The three-digit cap keeps the value at 999 or below, so from_chars cannot overflow an int.
    // Empty text is rejected here.
    if (text.empty() || text.size() > 3) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Trailing characters leave end short of the text's end, so "12a" yields nothing rather than
    // 12.
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The first line of a small file; nothing when it cannot be read (a FIFO or
// device is refused by the reader, never waited on) or is over 4096 bytes.
std::optional<std::string> firstLine(const fs::path& file) {
    constexpr std::size_t kLongest = 4096;
    // The buffer is one byte longer than the limit. If no newline falls within the first 4097
    // bytes, the line measures 4097 and is refused below, while a 4096-byte line that ends in a
    // newline still passes.
    std::array<std::uint8_t, kLongest + 1> head{};
    const auto got = ReadFilePrefix(file, head);
    if (!got) return std::nullopt;
    std::string_view line(reinterpret_cast<const char*>(head.data()), *got);
    // With no newline, find returns npos and substr keeps everything that was read.
    line = line.substr(0, line.find('\n'));
    if (line.size() > kLongest) return std::nullopt;
    return std::string(TrimAsciiSpace(line));
}

} // namespace

// For example, "/dev/ttyUSB2" matches ttyUSB with n = 2 and gives 33 + 2 = 35. "/dev/ttyS32" gives
// 0 because n is not below 32, and a name outside /dev/ gives 0 as well.
int ComNumberOfDevice(std::string_view devicePath) {
    std::string_view name = devicePath;
    constexpr std::string_view kDev = "/dev/";
    if (name.substr(0, kDev.size()) != kDev) return 0;
    name.remove_prefix(kDev.size());
    for (const DeviceFamily& f : kFamilies) {
        if (name.substr(0, f.prefix.size()) != f.prefix) continue;
        const auto n = parseDigits(name.substr(f.prefix.size()));
        if (!n || *n >= kDevicesPerFamily) return 0;
        // "ttyS01" is not a kernel name; insist on the plain form.
        if (name.size() > f.prefix.size() + 1 && name[f.prefix.size()] == '0') return 0;
        return f.firstNumber + *n;
    }
    return 0;
}

// For example, "com9" gives 9. "COM0" and "COM256" fall outside 1..255, and "COM1000" has too many
// digits for parseDigits. Text shorter than four characters is refused before any index is read.
std::optional<int> ParseComName(std::string_view text) {
    if (text.size() < 4) return std::nullopt;
    // Only ASCII a..z are folded to upper case; every other byte passes through unchanged.
    const auto upper = [](char c) { return static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c); };
    if (upper(text[0]) != 'C' || upper(text[1]) != 'O' || upper(text[2]) != 'M')
        return std::nullopt;
    const auto n = parseDigits(text.substr(3));
    if (!n || *n < kFirstComNumber || *n > kLastComNumber) return std::nullopt;
    return n;
}

std::string ComName(int number) {
    return "COM" + std::to_string(number);
}

// Every filesystem call uses an error_code overload, so a missing or unreadable folder gives an
// empty list rather than an exception. An entry that is neither a link nor a regular file is
// dropped without a reason.
std::vector<PortFolderEntry> ReadPortsFolder(const fs::path& folder,
                                             std::vector<std::string>* skipped) {
    std::vector<PortFolderEntry> entries;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return entries;
    auto skip = [&](const fs::path& p, const std::string& why) {
        if (skipped) skipped->push_back(p.string() + ": " + why);
    };
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
        const fs::path path = e.path();
        const auto number = ParseComName(path.filename().string());
        if (!number) continue; // other files (a README, an editor's backup) are not ports
        PortFolderEntry entry;
        entry.Number = *number;
        std::error_code sec;
        // symlink_status does not follow the link, so a link is recognised as a link even when it
        // points at a regular file. The link path itself is stored as the path to open.
        if (fs::is_symlink(e.symlink_status(sec))) {
            entry.Device = path.string();
        } else if (fs::is_regular_file(e.symlink_status(sec))) {
            const auto line = firstLine(path);
            if (!line || line->empty()) {
                skip(path, "the first line names no device");
                continue;
            }
            // A relative path from the file is refused rather than being resolved against the
            // program's working folder.
            if (fs::path(*line).is_relative()) {
                skip(path, "the device path " + *line + " is not absolute");
                continue;
            }
            entry.Device = *line;
        } else {
            continue;
        }
        // Only a character device is a port: never open a plain file or a
        // folder as one, whatever a link or a file points at.
        if (!fs::is_character_file(entry.Device, sec)) {
            // exists tells a dangling link or missing device apart from a path that leads to
            // something other than a device.
            skip(path, fs::exists(entry.Device, sec) ? "it does not lead to a device"
                                                     : "the device it leads to is not there");
            continue;
        }
        // canonical resolves every link in the path. If it fails, the error code is set and the
        // Target falls back to the Device path.
        entry.Target = fs::canonical(entry.Device, sec).string();
        if (sec) entry.Target = entry.Device;
        entries.push_back(std::move(entry));
    }
    // Directory iteration order is unspecified, which is why the result is ordered by number here.
    std::sort(
        entries.begin(), entries.end(),
        [](const PortFolderEntry& a, const PortFolderEntry& b) { return a.Number < b.Number; });
    return entries;
}

// The map keyed by number gives the ascending, one-per-number order that PortList promises. The
// folder loop runs second, so for example a folder entry COM33 replaces the system's /dev/ttyUSB0
// (also 33).
PortList BuildPortList(const std::vector<SystemPort>& system,
                       const std::vector<PortFolderEntry>& folder) {
    std::map<int, SerialPortEntry> byNumber;
    for (const SystemPort& p : system) {
        const int n = ComNumberOfDevice(p.Device);
        // Devices outside the three families have no number and are left out.
        if (n == 0) continue;
        byNumber[n] = SerialPortEntry{n, p.Device, p.Description};
    }
    for (const PortFolderEntry& f : folder) {
        std::string description = "ports/" + ComName(f.Number);
        if (!f.Target.empty()) description += " -> " + f.Target;
        byNumber[f.Number] = SerialPortEntry{f.Number, f.Device, std::move(description)};
    }
    PortList list;
    list.reserve(byNumber.size());
    for (auto& [n, entry] : byNumber)
        list.push_back(std::move(entry));
    return list;
}

// The linear search returns a pointer into ports, which stays valid only while that vector is not
// changed.
const SerialPortEntry* FindPort(const PortList& ports, int number) {
    const auto it = std::find_if(ports.begin(), ports.end(),
                                 [number](const SerialPortEntry& p) { return p.Number == number; });
    return it == ports.end() ? nullptr : &*it;
}

bool PortPresent(const PortList& ports, int number) {
    return FindPort(ports, number) != nullptr;
}

int FirstPort(const PortList& ports) {
    // 0 is the "no port" value, returned for an empty list.
    return ports.empty() ? 0 : ports.front().Number;
}

// For example, stored port 5 with ports {33, 65} gives 33, the same case with an empty list gives
// 0, and with fullRange set 5 is kept.
int CheckStartupPort(int storedPort, bool fullRange, const PortList& ports) {
    if (fullRange || PortPresent(ports, storedPort)) return storedPort;
    return FirstPort(ports);
}

} // namespace korvel
