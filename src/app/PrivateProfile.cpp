#include "app/PrivateProfile.h"

#include "model/ModFreFile.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <vector>

namespace korvel {
namespace {

std::string trim(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1])))
        --e;
    return std::string(s.substr(b, e - b));
}

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// One line of the file without its line end; `crlf` remembers whether it had a CR.
struct Line {
    std::string text;
    bool crlf = false;
};

std::vector<Line> readLines(const std::filesystem::path& file, bool& existed) {
    std::ifstream in(file, std::ios::binary);
    existed = static_cast<bool>(in);
    std::vector<Line> lines;
    std::string text;
    while (std::getline(in, text)) {
        Line l;
        if (!text.empty() && text.back() == '\r') {
            text.pop_back();
            l.crlf = true;
        }
        l.text = std::move(text);
        lines.push_back(std::move(l));
    }
    return lines;
}

// "[name]" → name; nothing for any other line.
std::optional<std::string> sectionOf(const std::string& line) {
    const std::string t = trim(line);
    if (t.size() < 2 || t.front() != '[') return std::nullopt;
    const auto close = t.find(']');
    if (close == std::string::npos) return std::nullopt;
    return trim(std::string_view(t).substr(1, close - 1));
}

// "key = value" → key; nothing for comments and lines without "=".
std::optional<std::string> keyOf(const std::string& line) {
    const std::string t = trim(line);
    if (t.empty() || t.front() == ';' || t.front() == '#') return std::nullopt;
    const auto eq = t.find('=');
    if (eq == std::string::npos) return std::nullopt;
    return trim(std::string_view(t).substr(0, eq));
}

} // namespace

std::optional<std::string> ReadProfileString(const std::filesystem::path& file,
                                             const std::string& section, const std::string& key) {
    bool existed = false;
    const auto lines = readLines(file, existed);
    bool inSection = false;
    for (const auto& l : lines) {
        if (auto s = sectionOf(l.text)) {
            inSection = sameName(*s, section);
            continue;
        }
        if (!inSection) continue;
        if (auto k = keyOf(l.text); k && sameName(*k, key))
            return trim(std::string_view(l.text).substr(l.text.find('=') + 1));
    }
    return std::nullopt;
}

bool WriteProfileString(const std::filesystem::path& file, const std::string& section,
                        const std::string& key, const std::string& value, std::string* why) {
    bool existed = false;
    auto lines = readLines(file, existed);
    // The file's own line ends are kept; a new file gets CR LF like the installation's.
    const bool crlf = lines.empty() ? true : lines.front().crlf;

    bool inSection = false;
    std::optional<std::size_t> sectionEnd; // index after the last line of the section
    bool done = false;
    for (std::size_t i = 0; i < lines.size() && !done; ++i) {
        if (auto s = sectionOf(lines[i].text)) {
            if (inSection) break;
            inSection = sameName(*s, section);
            if (inSection) sectionEnd = i + 1;
            continue;
        }
        if (!inSection) continue;
        if (!trim(lines[i].text).empty()) sectionEnd = i + 1;
        if (auto k = keyOf(lines[i].text); k && sameName(*k, key)) {
            lines[i].text = *k + "=" + value;
            done = true;
        }
    }
    if (!done) {
        Line entry{key + "=" + value, crlf};
        if (sectionEnd) {
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*sectionEnd), entry);
        } else {
            lines.push_back({"[" + section + "]", crlf});
            lines.push_back(entry);
        }
    }

    std::string out;
    for (const auto& l : lines)
        out += l.text + (l.crlf ? "\r\n" : "\n");
    const auto* p = reinterpret_cast<const std::uint8_t*>(out.data());
    return WriteFileAtomically(file, ConstBytes(p, out.size()), why);
}

} // namespace korvel
