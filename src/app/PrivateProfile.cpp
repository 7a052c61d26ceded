/*
 * Reads and rewrites INI text by splitting it into lines that remember their CR LF ends and the
 * byte-order mark, then treating each line as a section header, a key line or anything else.
 * ProfileValue scans the lines and returns the first matching key inside any matching section.
 * SetProfileValue edits or inserts one line in the same list and joins it back, so untouched lines
 * come out unchanged. The file functions wrap these with a whole-file read and an atomic write.
 */
#include "app/PrivateProfile.h"

#include "model/AsciiText.h"
#include "model/FileBytes.h"

#include <algorithm>
#include <vector>

namespace korvel {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Only ASCII A to Z are folded, so other bytes, UTF-8 included, must match exactly.
bool sameName(std::string_view a, std::string_view b) {
    const auto lower = [](char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

// One line of the file without its line end; `crlf` remembers whether it had a CR.
struct Line {
    std::string text;
    bool crlf = false;
};

struct ProfileLines {
    bool byteOrderMark = false;
    std::vector<Line> lines;
};

// A final line without a newline still becomes a line, while a trailing newline adds no empty
// line: "a\r\nb" gives "a" with crlf and "b" without.
ProfileLines splitLines(std::string_view text) {
    ProfileLines p;
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        p.byteOrderMark = true;
        text.remove_prefix(kByteOrderMark.size());
    }
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        Line l{std::string(text.substr(0, end))};
        if (!l.text.empty() && l.text.back() == '\r') {
            l.text.pop_back();
            l.crlf = true;
        }
        p.lines.push_back(std::move(l));
        // When no newline is left, end equals the size, and the minimum keeps the removal inside
        // the text.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return p;
}

// "[name]" → name; nothing for any other line.
std::optional<std::string_view> sectionOf(std::string_view line) {
    const std::string_view t = TrimAsciiSpace(line);
    if (t.size() < 2 || t.front() != '[') return std::nullopt;
    const auto close = t.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    // Text after the first ']' is ignored, so "[Main] ; note" names Main.
    return TrimAsciiSpace(t.substr(1, close - 1));
}

// "key = value" → key; nothing for comments and lines without "=".
std::optional<std::string_view> keyOf(std::string_view line) {
    const std::string_view t = TrimAsciiSpace(line);
    if (t.empty() || t.front() == ';' || t.front() == '#') return std::nullopt;
    const auto eq = t.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    return TrimAsciiSpace(t.substr(0, eq));
}

// The value of a key line: blanks and one pair of matching quotes removed.
std::string valueOf(std::string_view line) {
    // Called only on lines that keyOf accepted, so an '=' is present. The value starts after the
    // first '=', so any later '=' belongs to the value.
    std::string_view value = TrimAsciiSpace(line.substr(line.find('=') + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

} // namespace

std::optional<std::string> ProfileValue(std::string_view iniText, std::string_view section,
                                        std::string_view key) {
    bool inSection = false;
    for (const auto& l : splitLines(iniText).lines) {
        if (auto s = sectionOf(l.text)) {
            // Each header decides anew, so a section that appears twice is searched in both parts.
            inSection = sameName(*s, section);
            continue;
        }
        if (!inSection) continue;
        if (auto k = keyOf(l.text); k && sameName(*k, key)) return valueOf(l.text);
    }
    return std::nullopt;
}

std::optional<std::string> ReadProfileString(const std::filesystem::path& file,
                                             std::string_view section, std::string_view key) {
    const auto text = ReadWholeFile(file);
    if (!text) return std::nullopt;
    return ProfileValue(*text, section, key);
}

std::string SetProfileValue(std::string_view iniText, std::string_view section,
                            std::string_view key, std::string_view value) {
    ProfileLines profile = splitLines(iniText);
    auto& lines = profile.lines;
    // The file's own line ends are kept; a new file gets CR LF like the installation's.
    const bool crlf = lines.empty() ? true : lines.front().crlf;

    bool inSection = false;
    std::optional<std::size_t> sectionEnd; // index after the last line of the section
    bool done = false;
    for (std::size_t i = 0; i < lines.size() && !done; ++i) {
        if (auto s = sectionOf(lines[i].text)) {
            // Stops at the next header after the section, so only its first appearance is searched
            // or extended.
            if (inSection) break;
            inSection = sameName(*s, section);
            if (inSection) sectionEnd = i + 1;
            continue;
        }
        if (!inSection) continue;
        // Blank lines do not move the end, so a new key goes after the section's last key or
        // comment line and before the blank lines that follow it.
        if (!TrimAsciiSpace(lines[i].text).empty()) sectionEnd = i + 1;
        if (auto k = keyOf(lines[i].text); k && sameName(*k, key)) {
            // The key keeps its spelling from the file and the line keeps its own line end. The
            // blanks around '=' and any quotes around the old value are not kept.
            lines[i].text = std::string(*k) + "=" + std::string(value);
            done = true;
        }
    }
    if (!done) {
        Line entry{std::string(key) + "=" + std::string(value), crlf};
        if (sectionEnd) {
            // For "[A]\r\nx=1\r\n\r\n[B]\r\n" with y=2, sectionEnd is 2, so the text becomes
            // "[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\n".
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*sectionEnd), entry);
        } else {
            // A missing section is added, with its key, at the end of the file, using the line end
            // chosen above.
            lines.push_back({"[" + std::string(section) + "]", crlf});
            lines.push_back(entry);
        }
    }

    std::string out(profile.byteOrderMark ? kByteOrderMark : std::string_view());
    for (const auto& l : lines)
        out += l.text + (l.crlf ? "\r\n" : "\n");
    return out;
}

bool WriteProfileString(const std::filesystem::path& file, std::string_view section,
                        std::string_view key, std::string_view value, std::string* why) {
    std::string text;
    std::string reason;
    if (!ReadFileIfAny(file, text, &reason)) {
        // A file that cannot be read is never rewritten: its other lines would be lost.
        if (why) *why = "cannot read it: " + reason;
        return false;
    }
    const std::string out = SetProfileValue(text, section, key, value);
    // The byte view points into out, which lives until the write returns.
    const auto* p = reinterpret_cast<const std::uint8_t*>(out.data());
    return WriteFileAtomically(file, ConstBytes(p, out.size()), why);
}

} // namespace korvel
