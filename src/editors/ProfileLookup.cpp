/*
 * Scans an INI file line by line for one key inside one section and returns the first match. While
 * scanning, it tracks whether the current line lies inside the wanted section.
 */
#include "editors/ProfileLookup.h"

#include <algorithm>
#include <fstream>

namespace korvel {
namespace {

std::string_view trim(std::string_view t) {
    // Carriage returns count as blanks. Lines from files with CRLF endings, which getline leaves
    // ending in '\r', therefore still match.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!t.empty() && blank(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && blank(t.back()))
        t.remove_suffix(1);
    return t;
}

bool sameName(std::string_view a, std::string_view b) {
    const auto lower = [](char c) {
        // Only ASCII letters are folded; all other bytes must match exactly.
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace

std::optional<std::string> LookupProfileValue(const std::filesystem::path& file,
                                              std::string_view section, std::string_view key) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string line;
    bool inSection = false;
    bool first = true;
    while (std::getline(in, line)) {
        std::string_view l = line;
        // The byte-order mark is removed from the first line only.
        if (first && l.substr(0, 3) == "\xEF\xBB\xBF") l.remove_prefix(3);
        first = false;
        l = trim(l);
        if (l.empty() || l.front() == ';') continue;
        if (l.front() == '[') {
            const std::size_t close = l.find(']');
            // A header without a closing bracket ends the current section instead of opening one.
            inSection =
                close != std::string_view::npos && sameName(trim(l.substr(1, close - 1)), section);
            continue;
        }
        if (!inSection) continue;
        const std::size_t eq = l.find('=');
        if (eq == std::string_view::npos || !sameName(trim(l.substr(0, eq)), key)) continue;
        std::string_view value = trim(l.substr(eq + 1));
        // Quotes are removed only in matching pairs: 'x' gives x, while "x' stays as written.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return std::string(value);
    }
    return std::nullopt;
}

} // namespace korvel
