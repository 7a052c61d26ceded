// Where the program's installation files live: the executable's folder, unless
// --home DIR or the environment variable KORVEL_HOME names another one. And
// where the files the program writes live: beside them, or per user when the
// program's folder is an installed, read-only one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace korvel {

std::filesystem::path ResolveProgramFolder(const std::optional<std::string>& homeOption);

// Takes "--home DIR" or "--home=DIR" out of an argument list and returns DIR.
std::optional<std::string> TakeHomeOption(int& argc, char** argv);

// The files and the folder the program writes.
enum class SettingsItem {
    MySetup,       // language/mysetup.ini: the configured port, the first-run marker
    SettingRecord, // Setting.ini: the sticky radio flags
    BatchFlags,    // BatchFun.ini: the batch-edit item flags
    Ports,         // ports/: COM numbers added by links to devices
};

// The file (or folder) of `item` for the program's folder `home`, in the
// settings folder below.
std::filesystem::path SettingsPath(const std::filesystem::path& home, SettingsItem item);

// The folder of the files the program writes. It is the program's folder
// itself (a build tree, a copy of one's own) unless that folder exists and
// cannot be written, or holds the marker file kPerUserMarker (an installed
// copy: even root, who may write anywhere, keeps its settings out of it).
// Then it is $XDG_CONFIG_HOME/KORVEL (default ~/.config/KORVEL), so that two
// users never share settings, seeded with the program folder's copies of the
// files it still lacks. Decided once per program's folder and run, so that
// what start-up reads is what exit writes.
std::filesystem::path SettingsFolder(const std::filesystem::path& home);

// The same decision made afresh (and the seeding done) on every call.
std::filesystem::path ChooseSettingsFolder(const std::filesystem::path& home);

inline constexpr const char* kPerUserMarker = "per-user-settings";

} // namespace korvel
