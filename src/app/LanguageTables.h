// How the program holds its two languages: a text item has one slot per
// language, a text list one block of entries per language, and LanguageIndex
// picks the slot. The tables are constant; switching the language only
// changes which slot is read.
#pragma once

#include "app/Messages.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

// A text in both languages.
struct TextItem {
    std::string_view english;
    std::string_view chinese;
    std::string_view operator()(Language lang) const {
        return lang == Language::Chinese ? chinese : english;
    }
};

// The entries of a list in both languages (entry 1..k of the list is index 0..k-1 here).
template <std::size_t K> struct TextList {
    std::array<std::string_view, K> english;
    std::array<std::string_view, K> chinese;
    const std::array<std::string_view, K>& operator()(Language lang) const {
        return lang == Language::Chinese ? chinese : english;
    }
};

// Shared button captions.
inline constexpr TextItem kOkCaption{"&OK", "确定(&O)"};
inline constexpr TextItem kCancelCaption{"&Cancel", "取消(&C)"};
inline constexpr TextItem kCloseCaption{"&Close", "关闭(&C)"};
inline constexpr TextItem kHelpCaption{"&Help", "帮助(&H)"};

// Further shared texts.
inline constexpr TextItem kModelText{"Model", "机型"};
inline constexpr TextItem kFrequencyText{"Frequency", "频率"};
inline constexpr TextItem kModelInformationText{"Model Information", "机型信息"};
inline constexpr TextItem kSetComText{"Set COM", "通信端口"};
inline constexpr TextItem kComPrefix{"COM", "通信口"};
inline constexpr TextItem kFileNameText{"File Name", "文件名"};

// The language names, each block in its own language.
inline constexpr TextList<2> kLanguageNames{{"English", "Chinese"}, {"英语", "中文"}};

// A caption without its access-key marks: "&Channel Information" → "Channel Information".
std::string WithoutAccessKeys(std::string_view caption);

// The names the language window offers: only English on an English system,
// else English and Chinese; always in the current language.
std::vector<std::string> OfferedLanguageNames(Language current, Language system);

// The language a name of the language window stands for, read in the current
// language; nothing for a name it does not know.
std::optional<Language> LanguageOfName(std::string_view name, Language current);

} // namespace korvel
