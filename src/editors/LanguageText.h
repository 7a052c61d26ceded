// Numbered texts of the current language, read from the language files
// language/english.ini and language/chinese.ini in the program's folder (UTF-8
// text). Used by the batch window (15030 … 15051, 29000 … 29099) and by
// version management (9060 … 9063).
#pragma once

#include "model/ProgramState.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace korvel {

// "english.ini" or "chinese.ini".
std::string_view LanguageFileName(Language lang);

// The section a text number lives in: below 9000 "OTHER", 9000 … 9999 "Msg",
// 10000 … 29999 "CHBatch", 30000 and above "Others".
std::string_view LanguageSection(int number);

// The text stored for the number in the current language's file (key = the
// number's decimal text), at most 254 bytes (never cut inside a character);
// empty when the file or the key is missing.
std::string GetLanguageText(const ProgramState& s, int number);
// The same from the language file of `lang` in the program's folder `home`.
std::string GetLanguageText(const std::filesystem::path& home, Language lang, int number);

} // namespace korvel
