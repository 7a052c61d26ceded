/*
 * Reads whole numbers and switches from settings text with std::from_chars, which ignores the
 * locale; ParseBoolean falls back to ParseInteger.
 */
#include "app/NumberText.h"

#include "model/AsciiText.h"

#include <cctype>
#include <charconv>

namespace korvel {
namespace {

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

// std::from_chars never consults the locale.
std::optional<std::int32_t> ParseInteger(std::string_view text) {
    text = TrimAsciiSpace(text);
    // from_chars accepts a leading minus but not a plus, so one plus is dropped first: " +7" gives
    // 7.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int32_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Gives nothing for blank text, a value beyond 32 bits such as "3000000000", or trailing
    // characters as in "7x".
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<bool> ParseBoolean(std::string_view text) {
    text = TrimAsciiSpace(text);
    if (equalsNoCase(text, "true")) return true;
    if (equalsNoCase(text, "false")) return false;
    // Any nonzero whole number is true, so "-1" and "2" are true and "0" is false.
    if (auto n = ParseInteger(text)) return *n != 0;
    return std::nullopt;
}

} // namespace korvel
