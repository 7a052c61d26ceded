/*
 * Strips access-key marks from captions and maps the language window's names to and from Language
 * values, reading the name table in the current language.
 */
#include "app/LanguageTables.h"

namespace korvel {

std::string WithoutAccessKeys(std::string_view caption) {
    std::string out;
    out.reserve(caption.size());
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // A lone "&" is dropped, a trailing one as well; "Save && Exit" becomes "Save & Exit".
        if (caption[i] == '&') {
            // "&&" stands for one "&" shown.
            if (i + 1 < caption.size() && caption[i + 1] == '&') out += caption[++i];
            continue;
        }
        out += caption[i];
    }
    return out;
}

std::vector<std::string> OfferedLanguageNames(Language current, Language system) {
    const auto& names = kLanguageNames(current);
    if (system == Language::English) return {std::string(names[0])};
    return {std::string(names[0]), std::string(names[1])};
}

// Only the names in the current language match, so "英语" gives nothing while the current language
// is English.
std::optional<Language> LanguageOfName(std::string_view name, Language current) {
    const auto& names = kLanguageNames(current);
    if (name == names[0]) return Language::English;
    if (name == names[1]) return Language::Chinese;
    return std::nullopt;
}

} // namespace korvel
