// CTCSS/DCS tones: the tone selection list and the conversions between a
// stored tone code and its display text.
//
// A tone is stored as 4 upper-case hexadecimal digits (a ToneCode):
//   "FFFF"        no tone                      → the none text ("None" / "无")
//   0100 + k      CTCSS table entry k (0..49)  → "67.0" … "254.1"
//   0200 + k      DCS code k, normal polarity  → "D017N" … "D765N"
//   0300 + k      DCS code k, inverted         → "D017I" … "D765I"
//   8000 + t      non-standard CTCSS of t tenths of a hertz → t / 10 as "#0.0"
#pragma once

#include "app/Messages.h"

#include <string>
#include <string_view>
#include <vector>

namespace korvel {

inline constexpr std::string_view kNoTone = "FFFF";

constexpr int kCtcssCount = 50;
constexpr int kDcsCount = 116;
// ToneList: entry 0 the none text, then 50 CTCSS, 116 DCS normal, 116 DCS inverted.
constexpr int kToneListSize = 1 + kCtcssCount + 2 * kDcsCount; // 283
constexpr int kToneListCtcssFirst = 1;
constexpr int kToneListDcsNormalFirst = kToneListCtcssFirst + kCtcssCount;     // 51
constexpr int kToneListDcsInvertedFirst = kToneListDcsNormalFirst + kDcsCount; // 167

// The none text of a language: "None" / "无".
std::string_view NoneText(Language lang);

// Entry i (0..282) of the tone list; entry 0 is the none text of the
// language, the others are the same in both languages. Empty outside the list.
std::string ToneListEntry(int index, Language lang);
// The whole list, for the decode and encode drop-down lists.
std::vector<std::string> ToneList(Language lang);

// The ToneCode of list entry i ("FFFF" for entry 0); empty outside the list.
std::string ToneCodeOfListEntry(int index);

// Tone list sections for ToneListIndex.
enum class ToneSection { Ctcss = 0, DcsNormal = 1, DcsInverted = 2 };

// The 0-based position of the text within the section, compared as exact
// text ("67.0" is CTCSS 0, "67" is not in the list). When no entry is equal:
// a numeric text gives its value × 10 rounded (the tone in tenths of a hertz),
// anything else 0.
int ToneListIndex(ToneSection section, std::string_view text);

// Stored code → display text, by the table above. A code that names no entry
// of its section (damaged data such as "02FF" or "01A0", or non-hex digits) is
// shown as the stored text itself, so nothing is hidden.
std::string ToneToDisplay(std::string_view code, Language lang);

// Display text → code. The none text gives "FFFF". A text ending in "N" or "I"
// is a DCS code (an unknown one gives D017N/D017I, i.e. "0200"/"0300"). A
// numeric text is a CTCSS tone: below 50.0 Hz it becomes 67.0 ("0100"), above
// 260.0 Hz 254.1 ("0131"), a text of the list its standard code ("67.0" →
// "0100"), any other value a non-standard code ("67" → "829E"). Anything else
// (an empty text included) gives an empty result, meaning "no change".
std::string ToneFromDisplay(std::string_view text, Language lang);

// True when the stored code means "no tone".
bool IsNoTone(std::string_view code);

} // namespace korvel
