/*
 * Reads the table of program and firmware version pairs from Version.ini in the folder above the
 * program's folder, checks a program/firmware pair against it, builds the version question from
 * language-file texts with built-in fallbacks, and starts the sibling program version that a
 * firmware needs. LoadVersionTable reads the file and hands its text to ParseVersionTable.
 * SwitchToVersion looks up the firmware's pair, accepts only a plain version name, builds the
 * target path and checks that it is a regular file before the ProcessStarter runs it.
 */
#include "link/ModVersion.h"

#include "app/PrivateProfile.h"
#include "model/FileBytes.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace korvel {
namespace {

namespace fs = std::filesystem;

// More pairs than any installation holds; a hostile count cannot make start-up spin.
constexpr long kMaxVersionPairs = 1000;

// A version name of one letter and three digits (V300).
bool plainVersionName(std::string_view v) {
    // Exactly four characters, a letter and then three digits: "V300" passes, while "V3000" (five
    // characters) and "VX00" (a letter where a digit must be) fail.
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
    VersionTable t;
    const std::string countText = ProfileValue(iniText, "Version", "FirmVersionCount").value_or("");
    long count = 0;
    const auto [end, ec] =
        std::from_chars(countText.data(), countText.data() + countText.size(), count);
    // from_chars must consume the whole text, so a missing or empty key, a non-number or trailing
    // characters ("12x") give an empty table.
    if (ec != std::errc() || end != countText.data() + countText.size()) return t;
    // A negative count becomes 0, which gives no pairs.
    count = std::clamp(count, 0L, kMaxVersionPairs);
    for (long i = 0; i < count; ++i) {
        const std::string v =
            ProfileValue(iniText, "Firm", "Firm" + std::to_string(i)).value_or("");
        // The first 4 characters are the program version, the last 4 the firmware.
        t.pairs.push_back({v.substr(0, std::min<std::size_t>(4, v.size())),
                           v.size() > 4 ? v.substr(v.size() - 4) : v});
    }
    return t;
}

VersionTable LoadVersionTable(const fs::path& programFolder) {
    const auto text = ReadWholeFile(VersionBaseFolder(programFolder) / "Version.ini");
    // A file that cannot be read gives an empty table, so VersionMatches is false for any pair.
    return text ? ParseVersionTable(*text) : VersionTable{};
}

bool VersionMatches(const VersionTable& t, std::string_view program, std::string_view firmware) {
    // The comparison is exact and case-sensitive on both halves of the pair.
    return std::any_of(t.pairs.begin(), t.pairs.end(), [&](const VersionPair& p) {
        return p.program == program && p.firmware == firmware;
    });
}

std::string DottedVersion(std::string_view v) {
    // For "V300", head is "V3" and tail is "00", which gives "V3.00"; "V" gives "V.V", and an
    // empty version gives ".".
    const std::string_view head = v.substr(0, std::min<std::size_t>(2, v.size()));
    const std::string_view tail = v.size() >= 2 ? v.substr(v.size() - 2) : v;
    return std::string(head) + "." + std::string(tail);
}

std::string VersionText(int number, Msg fallback, Language lang, const LanguageTextFn& lookup) {
    if (lookup) {
        std::string t = lookup(number);
        // An empty language text counts as absent, so the built-in fallback is used.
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
    // The first pair with this firmware wins; later pairs for the same firmware are never used.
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
    // The error code keeps a filesystem error from throwing; such a target counts as not
    // installed.
    if (!fs::is_regular_file(out.target, ec)) {
        why = "it is not installed";
    } else if (starter.start(out.target, why)) {
        out.kind = SwitchOutcome::Kind::Started;
        return out;
    }
    // Reached both for a missing target and for a start that failed; `why` carries the reason into
    // the message.
    out.kind = SwitchOutcome::Kind::StartFailed;
    out.message = {Msg::VersionStartFailed, {out.target.string(), why}};
    return out;
}

} // namespace korvel
