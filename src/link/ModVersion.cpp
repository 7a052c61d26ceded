#include "link/ModVersion.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

namespace korvel {
namespace {

namespace fs = std::filesystem;

// More pairs than any installation holds; a hostile count cannot make start-up spin.
constexpr long kMaxVersionPairs = 1000;

std::string trimmed(std::string_view t) {
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!t.empty() && blank(static_cast<unsigned char>(t.front())))
        t.remove_prefix(1);
    while (!t.empty() && blank(static_cast<unsigned char>(t.back())))
        t.remove_suffix(1);
    return std::string(t);
}

std::string lower(std::string t) {
    std::transform(t.begin(), t.end(), t.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return t;
}

// A private-profile file: "[section]" lines and "key=value" lines. Section and
// key names compare without regard to case; a value loses surrounding blanks
// and one pair of surrounding double quotes. The first occurrence of a key wins.
using IniSections = std::map<std::string, std::map<std::string, std::string>>;

IniSections parseIni(std::string_view text) {
    IniSections ini;
    std::string section;
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        const std::string t = trimmed(line);
        if (t.empty() || t[0] == ';') continue;
        if (t.front() == '[') {
            const auto close = t.find(']');
            section = lower(trimmed(t.substr(1, close == std::string::npos ? t.npos : close - 1)));
            continue;
        }
        const auto eq = t.find('=');
        if (eq == std::string::npos) continue;
        std::string value = trimmed(t.substr(eq + 1));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        ini[section].emplace(lower(trimmed(t.substr(0, eq))), value);
    }
    return ini;
}

std::string iniValue(const IniSections& ini, const std::string& section, const std::string& key) {
    const auto s = ini.find(lower(section));
    if (s == ini.end()) return {};
    const auto k = s->second.find(lower(key));
    return k == s->second.end() ? std::string() : k->second;
}

// A version name of one letter and three digits (V300).
bool plainVersionName(std::string_view v) {
    return v.size() == 4 && std::isalpha(static_cast<unsigned char>(v[0])) &&
           std::all_of(v.begin() + 1, v.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

} // namespace

fs::path VersionBaseFolder(const fs::path& programFolder) {
    fs::path p = programFolder;
    // "bin/" and "bin" name the same folder.
    if (!p.empty() && !p.has_filename()) p = p.parent_path();
    return p.parent_path();
}

VersionTable ParseVersionTable(std::string_view iniText) {
    const IniSections ini = parseIni(iniText);
    VersionTable t;
    const std::string countText = iniValue(ini, "Version", "FirmVersionCount");
    long count = 0;
    const auto [end, ec] =
        std::from_chars(countText.data(), countText.data() + countText.size(), count);
    if (ec != std::errc() || end != countText.data() + countText.size()) return t;
    count = std::clamp(count, 0L, kMaxVersionPairs);
    for (long i = 0; i < count; ++i) {
        const std::string v = iniValue(ini, "Firm", "Firm" + std::to_string(i));
        // The first 4 characters are the program version, the last 4 the firmware.
        t.pairs.push_back({v.substr(0, std::min<std::size_t>(4, v.size())),
                           v.size() > 4 ? v.substr(v.size() - 4) : v});
    }
    return t;
}

VersionTable LoadVersionTable(const fs::path& programFolder) {
    std::ifstream in(VersionBaseFolder(programFolder) / "Version.ini", std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return ParseVersionTable(text.str());
}

bool VersionMatches(const VersionTable& t, std::string_view program, std::string_view firmware) {
    return std::any_of(t.pairs.begin(), t.pairs.end(), [&](const VersionPair& p) {
        return p.program == program && p.firmware == firmware;
    });
}

std::string DottedVersion(std::string_view v) {
    const std::string_view head = v.substr(0, std::min<std::size_t>(2, v.size()));
    const std::string_view tail = v.size() >= 2 ? v.substr(v.size() - 2) : v;
    return std::string(head) + "." + std::string(tail);
}

std::string VersionText(int number, Msg fallback, Language lang, const LanguageTextFn& lookup) {
    if (lookup) {
        std::string t = lookup(number);
        if (!t.empty()) return t;
    }
    return std::string(MessageText(fallback, lang));
}

std::string VersionQuestion(std::string_view program, std::string_view firmware, Language lang,
                            const LanguageTextFn& lookup) {
    return VersionText(kTextSwitchQuestion, Msg::VersionQuestionFirst, lang, lookup) + "\r\n" +
           VersionText(kTextFirmwareVersion, Msg::VersionFirmwareLabel, lang, lookup) + " " +
           DottedVersion(firmware) + "\r\n" +
           VersionText(kTextProgramVersion, Msg::VersionProgramLabel, lang, lookup) + " " +
           DottedVersion(program);
}

SwitchOutcome SwitchToVersion(const VersionTable& t, std::string_view firmware,
                              const fs::path& runningProgram, ProcessStarter& starter,
                              Language lang, const LanguageTextFn& lookup) {
    SwitchOutcome out;
    const auto pair = std::find_if(t.pairs.begin(), t.pairs.end(),
                                   [&](const VersionPair& p) { return p.firmware == firmware; });
    if (pair == t.pairs.end()) {
        out.kind = SwitchOutcome::Kind::NoVersion;
        out.message = {Msg::LanguageFileText,
                       {VersionText(kTextNoVersion, Msg::VersionNoneFound, lang, lookup)}};
        return out;
    }
    if (!plainVersionName(pair->program)) {
        out.kind = SwitchOutcome::Kind::NameRefused;
        out.message = {Msg::VersionNameRefused, {pair->program}};
        return out;
    }
    // <base>/<version>/<the running program's file name>; on this system the
    // program has no ".exe".
    out.target =
        VersionBaseFolder(runningProgram.parent_path()) / pair->program / runningProgram.filename();
    std::string why;
    std::error_code ec;
    if (!fs::is_regular_file(out.target, ec)) {
        why = "it is not installed";
    } else if (starter.start(out.target, why)) {
        out.kind = SwitchOutcome::Kind::Started;
        return out;
    }
    out.kind = SwitchOutcome::Kind::StartFailed;
    out.message = {Msg::VersionStartFailed, {out.target.string(), why}};
    return out;
}

} // namespace korvel
