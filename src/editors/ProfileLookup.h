// Reads one value from a private-profile (INI) file, the way the language
// files and the area plan settings are read: "[Section]" lines, "key=value"
// lines, ";" comment lines; section and key names match without regard to
// case; the first matching key wins; blanks around the value and one pair of
// quotes around it are removed. A UTF-8 byte-order mark is skipped.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace korvel {

// The value, or nothing when the file, the section or the key is missing.
std::optional<std::string> LookupProfileValue(const std::filesystem::path& file,
                                              std::string_view section, std::string_view key);

} // namespace korvel
