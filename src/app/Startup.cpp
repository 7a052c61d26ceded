#include "app/Startup.h"

#include "app/NewDocument.h"
#include "app/NumberText.h"
#include "app/PrivateProfile.h"
#include "app/ProgramFolder.h"
#include "editors/BatchSettings.h"
#include "model/ModFreFile.h"
#include "testmode/TestMode.h"

#include <algorithm>
#include <array>

namespace korvel {

Language LanguageOfLocale(std::string_view name) {
    // "zh_CN", "zh_CN.UTF-8", "zh-CN", "zh_Hans_CN": Chinese as written in the PRC.
    if (name.size() < 5 || name.substr(0, 2) != "zh") return Language::English;
    const auto cut = name.find_first_of(".@");
    const std::string_view base = name.substr(0, cut);
    const bool prc = base.size() >= 5 && base.substr(base.size() - 2) == "CN" &&
                     (base[base.size() - 3] == '_' || base[base.size() - 3] == '-');
    return prc ? Language::Chinese : Language::English;
}

void StartLanguageAndModel(ProgramState& s, Language systemLanguage) {
    s.FreqWarningsOff = false;
    s.LanguageIndex = systemLanguage;
    s.SystemLanguage = systemLanguage;
    s.CurrentModel = "T640A";
    s.ModelName = ModelNameOf(s.CurrentModel);
    s.BandText = "400 - 480 MHz";
    s.CurrentVersion = "V300";
    SetBandLimits(s);
}

bool ReadDecTable(const std::filesystem::path& home) {
    // The table is its first 107 bytes; whatever follows them is not read.
    std::array<std::uint8_t, kDecTableSize> table{};
    return ReadFilePrefix(home / "dec.tbl", table) == kDecTableSize;
}

std::filesystem::path MySetupPath(const std::filesystem::path& home) {
    return SettingsPath(home, SettingsItem::MySetup);
}

PortSetting CheckPortSetting(const std::filesystem::path& home, const PortList& present,
                             bool fullRange) {
    const auto file = MySetupPath(home);
    PortSetting p;
    std::string text;
    std::string why;
    const bool readable = ReadFileIfAny(file, text, &why);
    std::optional<std::int32_t> stored;
    if (auto first = ProfileValue(text, kMySetupSection, "IsFirstRun"))
        p.wasFirstRun = ParseBoolean(*first).value_or(false);
    if (auto port = ProfileValue(text, kMySetupSection, "comPort")) stored = ParseInteger(*port);
    p.comPort = CheckStartupPort(static_cast<int>(stored.value_or(0)), fullRange, present);
    if (!readable) {
        // Rewriting it would lose every line but the port: report it and leave it alone.
        p.unreadable = Message(Msg::SettingsFileUnreadable, {file.string(), why});
        return p;
    }
    // Write errors are ignored: the run goes on with the values found.
    if (p.wasFirstRun) WriteProfileString(file, kMySetupSection, "IsFirstRun", "0");
    if (!stored) WriteComPort(home, p.comPort);
    return p;
}

bool WriteComPort(const std::filesystem::path& home, int comPort) {
    return WriteProfileString(MySetupPath(home), kMySetupSection, "comPort",
                              std::to_string(comPort));
}

bool FleetSyncMenuShown(const std::filesystem::path& home) {
    const auto value = ReadProfileString(MySetupPath(home), kMySetupSection, "fleetSync");
    return value && ParseInteger(*value).value_or(0) == 1;
}

std::filesystem::path SettingFilePath(const std::filesystem::path& home) {
    return SettingsPath(home, SettingsItem::SettingRecord);
}

StartupOutcome RunStartup(ProgramState& s, std::string_view localeName,
                          const PortList& portsPresent, const StartupHooks& hooks,
                          const ResetHooks& reset) {
    StartupOutcome out;
    out.versions = LoadVersionTable(s.HomeDir);
    // The user's decimal separator is never touched: every number text of this
    // program is written and read with "." by locale-free routines (NumberText.h).
    const Language system = LanguageOfLocale(localeName);
    StartLanguageAndModel(s, system);
    if (!ReadDecTable(s.HomeDir) && hooks.showMessage) hooks.showMessage(Msg::DecTableError);
    // The full-range port list belongs to one old Windows version; never here.
    out.fullRange = false;
    const PortSetting port = CheckPortSetting(s.HomeDir, portsPresent, out.fullRange);
    out.comPort = port.comPort;
    if (port.unreadable.id != Msg::None && hooks.showMessage) hooks.showMessage(port.unreadable);
    if (hooks.showSplash) hooks.showSplash();
    CheckTestMode(s);
    ResetToDefaults(s, reset);
    LoadBatchSettings(s);
    s.Flags = ReadSettingFile(SettingFilePath(s.HomeDir));
    return out;
}

SettingRecord ExitSettingRecord(const ProgramState& s) {
    SettingRecord r;
    r.Flags = s.Flags;
    return r;
}

} // namespace korvel
