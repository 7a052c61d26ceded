// A private-profile (INI) file read and written by section and key, as the
// installation's settings files are. Writing a key rewrites only that key's
// line (or adds it, and its section when missing); every other line of the
// file, comments and unknown keys included, stays as it was.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace korvel {

// The value of key in [section], surrounding blanks removed; nothing when the
// file, the section or the key is missing. Section and key match without
// regard to case, as the settings files have always been read.
std::optional<std::string> ReadProfileString(const std::filesystem::path& file,
                                             const std::string& section, const std::string& key);

// Sets key in [section] to value. On failure `why` (when given) receives the
// reason and the file is left as it was.
bool WriteProfileString(const std::filesystem::path& file, const std::string& section,
                        const std::string& key, const std::string& value,
                        std::string* why = nullptr);

} // namespace korvel
