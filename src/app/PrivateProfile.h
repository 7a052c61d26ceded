// A private-profile (INI) file read and written by section and key: the
// language files, the area plan settings, mysetup.ini and Version.ini.
//
// Reading: "[Section]" lines and "key=value" lines; lines starting with ";" or
// "#" are comments; section and key names match without regard to (ASCII)
// case; the first matching key wins; blanks around the value and one pair of
// matching quotes (" or ') around it are removed. A UTF-8 byte-order mark at
// the start is skipped. Values are bytes as stored, so UTF-8 texts pass whole.
//
// Writing a key rewrites only that key's line (or adds it, and its section
// when missing); every other line of the file, comments, unknown keys, line
// ends and a byte-order mark included, stays as it was.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace korvel {

// The value of key in [section] in the text of a profile file; nothing when
// the section or the key is missing.
std::optional<std::string> ProfileValue(std::string_view iniText, std::string_view section,
                                        std::string_view key);

// The same read from a file; nothing also when the file cannot be read.
std::optional<std::string> ReadProfileString(const std::filesystem::path& file,
                                             std::string_view section, std::string_view key);

// The text of a profile file with key in [section] set to value (see above).
std::string SetProfileValue(std::string_view iniText, std::string_view section,
                            std::string_view key, std::string_view value);

// Sets key in [section] to value in the file (a missing file is made). A file
// that exists but cannot be read (a FIFO or device included) is left alone,
// as is any file on failure; `why` (when given) receives the reason.
bool WriteProfileString(const std::filesystem::path& file, std::string_view section,
                        std::string_view key, std::string_view value, std::string* why = nullptr);

} // namespace korvel
