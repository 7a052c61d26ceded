// Version management: several versions of the program installed side by side,
// each in a folder named after its version (V300, V200 ...), with Version.ini
// in the folder above them saying which program version goes with which radio
// firmware version.
#pragma once

#include "app/Messages.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

struct VersionPair {
    std::string program;  // e.g. V300
    std::string firmware; // e.g. V200
    friend bool operator==(const VersionPair&, const VersionPair&) = default;
};
struct VersionTable {
    std::vector<VersionPair> pairs;
};

// The folder above the program's folder (where Version.ini and the sibling
// version folders live).
std::filesystem::path VersionBaseFolder(const std::filesystem::path& programFolder);

// Reads <base>/Version.ini: section "Version" key "FirmVersionCount" = n, then
// keys "Firm0" .. "Firm<n-1>" of section "Firm", each 8 characters: program
// version then firmware version. A missing file or key gives an empty table.
VersionTable LoadVersionTable(const std::filesystem::path& programFolder);
// The same from the text of a Version.ini.
VersionTable ParseVersionTable(std::string_view iniText);

// True when some pair has exactly this program version and firmware version.
bool VersionMatches(const VersionTable& t, std::string_view program, std::string_view firmware);

// "V300" -> "V3.00": the first two characters, ".", the last two.
std::string DottedVersion(std::string_view version);

// A text of the language file by number (section "Msg"); empty when absent.
using LanguageTextFn = std::function<std::string(int number)>;
// The language-file numbers of the version texts.
constexpr int kTextFirmwareVersion = 9060, kTextProgramVersion = 9061, kTextSwitchQuestion = 9062,
              kTextNoVersion = 9063;
// One language-file text, or the built-in text of `fallback` when the file
// lacks it (or no lookup is given).
std::string VersionText(int number, Msg fallback, Language lang, const LanguageTextFn& lookup);

// The Yes/No question when the program version P and the firmware version F do
// not match: text 9062; text 9060, a blank and F dotted; text 9061, a blank and
// P dotted; lines separated by CR LF.
std::string VersionQuestion(std::string_view program, std::string_view firmware, Language lang,
                            const LanguageTextFn& lookup);

// Starting another program (a real process in the front ends, a fake in tests).
// The program is started directly, never through a shell, with no arguments.
class ProcessStarter {
public:
    virtual ~ProcessStarter() = default;
    // True when the program was started; otherwise `why` says why not.
    virtual bool start(const std::filesystem::path& program, std::string& why) = 0;
};

struct SwitchOutcome {
    enum class Kind {
        Started,     // the caller ends this program at once, asking nothing
        NoVersion,   // no pair names the firmware: show `message`, keep running
        NameRefused, // Version.ini names something that is not a letter and 3 digits
        StartFailed, // the target is missing or cannot be started
    } kind = Kind::NoVersion;
    std::filesystem::path target;
    Message message; // what to show unless Started
};

// Finds the first pair of firmware F; target = <base>/<program version>/<the
// running program's file name>. Only a version of one letter and three digits
// is accepted, so Version.ini cannot make it start anything outside a sibling
// version folder. The caller closes the serial port before and, when Started,
// ends the process after.
SwitchOutcome SwitchToVersion(const VersionTable& t, std::string_view firmware,
                              const std::filesystem::path& runningProgram, ProcessStarter& starter,
                              Language lang, const LanguageTextFn& lookup);

} // namespace korvel
