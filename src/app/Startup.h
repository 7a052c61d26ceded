// The start-up steps that decide values (language, port, settings files);
// the program's entry runs them in their fixed order around the splash window.
#pragma once

#include "app/Messages.h"
#include "link/ComPorts.h"
#include "link/ModVersion.h"
#include "model/ModInitV.h"
#include "model/ProgramState.h"
#include "model/SettingFile.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace korvel {

// The language of a locale name such as "zh_CN.UTF-8": Chinese for Chinese
// (PRC), English for every other locale.
Language LanguageOfLocale(std::string_view localeName);

// Steps 2 and 4: range warnings on, the language, and the start-up model and band.
void StartLanguageAndModel(ProgramState& s, Language systemLanguage);

// The table file dec.tbl of the program's folder: true when its first 107
// bytes can be read (a longer file is read as far as the table goes). The
// table itself has no further use.
constexpr std::size_t kDecTableSize = 107;
bool ReadDecTable(const std::filesystem::path& home);

// language/mysetup.ini of the settings folder of the program's folder `home`
// (the program's folder itself unless that is read-only; ProgramFolder.h).
std::filesystem::path MySetupPath(const std::filesystem::path& home);
constexpr const char* kMySetupSection = "language";

// Steps 6 to 8: read "IsFirstRun" and "comPort", replace a port that is not
// present by the first one present for this run (0 when none; unless the
// full-range flag is set), and write "0" to "IsFirstRun" when it was true.
// "comPort" keeps the user's own choice: a port that is merely unplugged at
// start-up is used again once it is back, and only the port window changes
// the key. It is written only when it held no number (missing or
// non-numeric), with the port chosen for the run. A missing or non-numeric
// "IsFirstRun" counts as false. A file that exists but cannot be read (a FIFO or
// device included) counts as holding neither key and is not written at all:
// `unreadable` then says so (Msg::SettingsFileUnreadable).
struct PortSetting {
    int comPort = 0;
    bool wasFirstRun = false;
    Message unreadable;
};
PortSetting CheckPortSetting(const std::filesystem::path& home, const PortList& present,
                             bool fullRange);

// Writes "comPort" (the port window does this when the user picks a port).
bool WriteComPort(const std::filesystem::path& home, int comPort);

// Whether "fleetSync" of mysetup.ini is 1: the main window then shows its
// FleetSync menu entry, which it keeps hidden otherwise.
bool FleetSyncMenuShown(const std::filesystem::path& home);

// Setting.ini of the settings folder of the program's folder `home`.
std::filesystem::path SettingFilePath(const std::filesystem::path& home);

// What start-up leaves for the rest of the run beside the program state.
struct StartupOutcome {
    VersionTable versions; // the version pairs of Version.ini
    int comPort = 0;
    bool fullRange = false; // the port list is COM1..COM255; never set on this platform
};

// The steps that happen on the way (a message to show, the splash window).
struct StartupHooks {
    std::function<void(const Message&)> showMessage;
    std::function<void()> showSplash;
};

// Start-up in its fixed order: the version table, range warnings, language
// and model values, dec.tbl, the port setting, the splash window, the
// test-mode switch, the default configuration (the text tables are constant
// and need no filling), the batch-edit flags, then the radio flags of
// Setting.ini. The program's folder is s.HomeDir.
StartupOutcome RunStartup(ProgramState& s, std::string_view localeName,
                          const PortList& portsPresent, const StartupHooks& hooks,
                          const ResetHooks& reset);

// The record Setting.ini receives at exit.
SettingRecord ExitSettingRecord(const ProgramState& s);

} // namespace korvel
