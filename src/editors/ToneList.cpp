/*
 * Builds the 283-entry tone list and converts between list positions, display texts and four-digit
 * hex tone codes. ToneListEntry and ToneCodeOfListEntry map a position to a text or a code by the
 * section its index falls in. ToneToDisplay splits a code into a high and a low byte and picks the
 * section from the high byte. ToneFromDisplay goes the other way, choosing DCS or CTCSS from the
 * text's last letter and reusing ToneListIndex for both.
 */
#include "editors/ToneList.h"

#include "editors/EntryNumbers.h"
#include "model/AsciiText.h"

#include <array>
#include <cstdio>

namespace korvel {
namespace {

// The common 50-tone CTCSS set, ascending.
constexpr std::array<std::string_view, kCtcssCount> kCtcss = {
    "67.0",  "69.3",  "71.9",  "74.4",  "77.0",  "79.7",  "82.5",  "85.4",  "88.5",  "91.5",
    "94.8",  "97.4",  "100.0", "103.5", "107.2", "110.9", "114.8", "118.8", "123.0", "127.3",
    "131.8", "136.5", "141.3", "146.2", "151.4", "156.7", "159.8", "162.2", "165.5", "167.9",
    "171.3", "173.8", "177.3", "179.9", "183.5", "186.2", "189.9", "192.8", "196.6", "199.5",
    "203.5", "206.5", "210.7", "218.1", "225.7", "229.1", "233.6", "241.8", "250.3", "254.1"};

// The 104 common DCS codes plus 017, 050, 055, 135, 217, 254, 305, 345, 425,
// 534, 645 and 765, in ascending order of (octal) code number.
constexpr std::array<std::string_view, kDcsCount> kDcs = {
    "017", "023", "025", "026", "031", "032", "036", "043", "047", "050", "051", "053", "054",
    "055", "065", "071", "072", "073", "074", "114", "115", "116", "122", "125", "131", "132",
    "134", "135", "143", "145", "152", "155", "156", "162", "165", "172", "174", "205", "212",
    "217", "223", "225", "226", "243", "244", "245", "246", "251", "252", "254", "255", "261",
    "263", "265", "266", "271", "274", "305", "306", "311", "315", "325", "331", "332", "343",
    "345", "346", "351", "356", "364", "365", "371", "411", "412", "413", "423", "425", "431",
    "432", "445", "446", "452", "454", "455", "462", "464", "465", "466", "503", "506", "516",
    "523", "526", "532", "534", "546", "565", "606", "612", "624", "627", "631", "632", "645",
    "654", "662", "664", "703", "712", "723", "731", "732", "734", "743", "754", "765"};

// Prefixes "D" and appends the polarity letter: k 0 with 'N' gives "D017N"; callers keep k within
// 0..kDcsCount-1.
std::string dcsText(int k, char suffix) {
    return "D" + std::string(kDcs[k]) + suffix;
}

std::string hexCode(int code) {
    char buf[8];
    // Masking to 16 bits and padding with zeros keeps every result exactly four upper-case digits
    // long: 0x0100 + 5 gives "0105".
    std::snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(code) & 0xFFFFu);
    return buf;
}

// The two bytes of a 4-digit hex code; false when it is not one.
bool splitCode(std::string_view code, int& high, int& low) {
    // Only exactly four hex digits split: "0105" gives high 0x01 and low 0x05, while "105" or
    // "01G5" give false.
    if (code.size() != 4) return false;
    int d[4];
    for (int i = 0; i < 4; ++i)
        if ((d[i] = HexDigitValue(code[static_cast<std::size_t>(i)])) < 0) return false;
    high = d[0] * 16 + d[1];
    low = d[2] * 16 + d[3];
    return true;
}

bool endsWith(std::string_view t, char upper) {
    // Accepts the letter in either case, 'N' or 'n'.
    return !t.empty() && (t.back() == upper || t.back() == upper + ('a' - 'A'));
}

} // namespace

std::string_view NoneText(Language lang) {
    return lang == Language::Chinese ? "无" : "None";
}

std::string ToneListEntry(int index, Language lang) {
    if (index == 0) return std::string(NoneText(lang));
    if (index < 0 || index >= kToneListSize) return {};
    // Index 1 is CTCSS entry 0, "67.0"; index 51 is the first normal DCS code and index 167 the
    // first inverted one.
    if (index < kToneListDcsNormalFirst) return std::string(kCtcss[index - kToneListCtcssFirst]);
    if (index < kToneListDcsInvertedFirst) return dcsText(index - kToneListDcsNormalFirst, 'N');
    return dcsText(index - kToneListDcsInvertedFirst, 'I');
}

std::vector<std::string> ToneList(Language lang) {
    std::vector<std::string> list;
    list.reserve(kToneListSize);
    for (int i = 0; i < kToneListSize; ++i)
        list.push_back(ToneListEntry(i, lang));
    return list;
}

std::string ToneCodeOfListEntry(int index) {
    if (index == 0) return std::string(kNoTone);
    if (index < 0 || index >= kToneListSize) return {};
    // Positions become codes by section offset: index 1 gives "0100", index 52 gives "0201", index
    // 167 gives "0300".
    if (index < kToneListDcsNormalFirst) return hexCode(0x0100 + index - kToneListCtcssFirst);
    if (index < kToneListDcsInvertedFirst) return hexCode(0x0200 + index - kToneListDcsNormalFirst);
    return hexCode(0x0300 + index - kToneListDcsInvertedFirst);
}

int ToneListIndex(ToneSection section, std::string_view text) {
    switch (section) {
    case ToneSection::Ctcss:
        for (int k = 0; k < kCtcssCount; ++k)
            if (text == kCtcss[k]) return k;
        break;
    case ToneSection::DcsNormal:
    case ToneSection::DcsInverted: {
        const char suffix = section == ToneSection::DcsNormal ? 'N' : 'I';
        for (int k = 0; k < kDcsCount; ++k)
            if (text == dcsText(k, suffix)) return k;
        break;
    }
    }
    // With no exact match a numeric text becomes its value in tenths, so "67" gives 670;
    // ToneFromDisplay relies on this to get a non-standard tone out of the same call.
    if (const auto v = NumericValue(text)) return static_cast<int>(RoundToWhole(*v * 10));
    return 0;
}

bool IsNoTone(std::string_view code) {
    return code == kNoTone;
}

std::string ToneToDisplay(std::string_view code, Language lang) {
    if (IsNoTone(code)) return std::string(NoneText(lang));
    int high = 0, low = 0;
    if (!splitCode(code, high, low)) return std::string(code);
    // A high byte of 0x80 or more carries a non-standard tone in the remaining 15 bits: "829E" is
    // (0x82 - 0x80) × 256 + 0x9E = 670 tenths, shown as 67.0.
    if (high >= 0x80) {
        const int tenths = (high - 0x80) * 256 + low;
        return FormatFixed(tenths / 10.0, 1, 1);
    }
    // High bytes 2 and 3 name DCS entries by their low byte; a low byte of 116 or more falls
    // through and the stored code itself is shown.
    if (high == 0x02 && low < kDcsCount) return ToneListEntry(kToneListDcsNormalFirst + low, lang);
    if (high == 0x03 && low < kDcsCount)
        return ToneListEntry(kToneListDcsInvertedFirst + low, lang);
    // Every other high byte below 0x80 reads the low byte as a CTCSS position, so "0131" shows the
    // last entry, 254.1.
    if (high != 0x02 && high != 0x03 && low < kCtcssCount)
        return ToneListEntry(kToneListCtcssFirst + low, lang);
    return std::string(code);
}

std::string ToneFromDisplay(std::string_view text, Language lang) {
    if (text.empty()) return {};
    // The none text is compared in the given language only, so "None" read as Chinese is not taken
    // as no tone.
    if (text == NoneText(lang)) return std::string(kNoTone);
    if (endsWith(text, 'N')) return hexCode(0x0200 + ToneListIndex(ToneSection::DcsNormal, text));
    if (endsWith(text, 'I')) return hexCode(0x0300 + ToneListIndex(ToneSection::DcsInverted, text));
    const auto value = NumericValue(text);
    if (!value) return {};
    constexpr int kLowestTenths = 500, kHighestTenths = 2600;
    const long long tenths = RoundToWhole(*value * 10);
    int k = 0;
    // Out-of-range values clamp to a list entry: 45.0 Hz (450 tenths) gives k 0, "0100"; 300.0 Hz
    // gives k 49, "0131".
    if (tenths < kLowestTenths) {
        k = 0;
    } else if (tenths > kHighestTenths) {
        k = kCtcssCount - 1;
    } else {
        // Inside the range k is a list position 0..49 for a listed text, else the value in tenths
        // (500..2600), which the check below tells apart: "67" gives 670 and so "829E".
        k = ToneListIndex(ToneSection::Ctcss, text);
    }
    // A list position is a standard code; a value in tenths of a hertz is not.
    return hexCode(k < 100 ? 0x0100 + k : 0x8000 + k);
}

} // namespace korvel
