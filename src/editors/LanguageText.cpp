#include "editors/LanguageText.h"

#include "app/PrivateProfile.h"

namespace korvel {
namespace {

// The profile reader's buffer holds 255 characters with the terminating NUL.
constexpr std::size_t kMaxTextBytes = 254;

// Cuts a UTF-8 text to at most `limit` bytes without splitting a character.
std::string cutUtf8(std::string text, std::size_t limit) {
    if (text.size() <= limit) return text;
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
    return text;
}

} // namespace

std::string_view LanguageFileName(Language lang) {
    return lang == Language::Chinese ? "chinese.ini" : "english.ini";
}

std::string_view LanguageSection(int number) {
    if (number < 9000) return "OTHER";
    if (number < 10000) return "Msg";
    if (number < 30000) return "CHBatch";
    return "Others";
}

std::string GetLanguageText(const ProgramState& s, int number) {
    return GetLanguageText(s.HomeDir, s.LanguageIndex, number);
}

std::string GetLanguageText(const std::filesystem::path& home, Language lang, int number) {
    const auto file = home / "language" / LanguageFileName(lang);
    auto value = ReadProfileString(file, LanguageSection(number), std::to_string(number));
    return value ? cutUtf8(std::move(*value), kMaxTextBytes) : std::string();
}

} // namespace korvel
