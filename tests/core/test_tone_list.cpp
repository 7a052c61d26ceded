// CTCSS/DCS tones: the 283-entry list and the code ↔ text conversions.
#include "editors/ToneList.h"

#include <gtest/gtest.h>

#include <set>

using namespace korvel;

TEST(ToneList, LayoutOfTheList) {
    const auto en = ToneList(Language::English);
    const auto zh = ToneList(Language::Chinese);
    // The list holds 283 entries: "None" at 0, 50 CTCSS frequencies at 1 to 50, 116 normal DCS
    // codes at 51 to 166, and the same 116 inverted at 167 to 282. Only entry 0 differs between
    // the languages.
    ASSERT_EQ(en.size(), 283u);
    EXPECT_EQ(en[0], "None");
    EXPECT_EQ(zh[0], "无");
    const struct {
        int index;
        const char* text;
    } entries[] = {{1, "67.0"},    {9, "88.5"},    {33, "177.3"},     {50, "254.1"},
                   {51, "D017N"},  {52, "D023N"},  {166, "D765N"},    {167, "D017I"},
                   {168, "D023I"}, {282, "D765I"}, {51 + 64, "D343N"}};
    for (const auto& e : entries)
        EXPECT_EQ(en[e.index], e.text) << e.index;
    for (int i = 1; i < 283; ++i)
        EXPECT_EQ(en[i], zh[i]);
    EXPECT_EQ(std::set<std::string>(en.begin(), en.end()).size(), 283u) << "entries are unique";
    // An index outside 0..282 gives empty text.
    EXPECT_EQ(ToneListEntry(283, Language::English), "");
    EXPECT_EQ(ToneListEntry(-1, Language::English), "");
}

TEST(ToneList, EveryEntryConvertsToItsOwnCodeAndBack) {
    for (Language lang : {Language::English, Language::Chinese}) {
        // Each entry must go from text to code and back to the same text, in both languages.
        for (int i = 0; i < kToneListSize; ++i) {
            const std::string text = ToneListEntry(i, lang);
            const std::string code = ToneCodeOfListEntry(i);
            EXPECT_EQ(ToneFromDisplay(text, lang), code) << text;
            EXPECT_EQ(ToneToDisplay(code, lang), text) << code;
        }
    }
}

TEST(ToneList, CodeToDisplay) {
    // Code 01xx indexes the CTCSS section, and 02xx and 03xx index the normal and inverted DCS
    // sections. A code with the top bit set holds tenths of a hertz in its low 15 bits: 0x829E has
    // 0x029E = 670, shown as "67.0". A code past its section's end, non-hex text and short text
    // are shown as stored.
    const struct {
        const char* code;
        const char* shown;
    } cases[] = {
        {"FFFF", "None"},  {"0100", "67.0"},  {"0131", "254.1"}, {"0200", "D017N"},
        {"0201", "D023N"}, {"0273", "D765N"}, {"0300", "D017I"}, {"0373", "D765I"},
        {"829E", "67.0"},  {"8374", "88.4"},  {"8A28", "260.0"}, {"8000", "0.0"},
        {"0000", "67.0"},  {"0431", "254.1"}, // other high bytes read as CTCSS
        {"02FF", "02FF"},  {"0274", "0274"},  // beyond the DCS table: shown as stored
        {"0132", "0132"},  {"01FF", "01FF"},  // beyond the CTCSS table
        {"XYZW", "XYZW"},  {"", ""},          {"010", "010"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToneToDisplay(c.code, Language::English), c.shown) << c.code;
    EXPECT_EQ(ToneToDisplay("FFFF", Language::Chinese), "无");
}

TEST(ToneList, DisplayToCode) {
    // Text matching a list entry gives that entry's code. Other numbers from 50 to 260 give a
    // top-bit code in tenths, so 88.45 gives 0x8375 (885), and numbers outside that range give the
    // first or last CTCSS code. An unknown or lower-case DCS text gives 0200. Text that is none of
    // these, including the other language's "none" text, gives an empty code.
    const struct {
        const char* text;
        const char* code;
    } cases[] = {
        {"67.0", "0100"},  {"67", "829E"},    {"40", "0100"},    {"300", "0131"},
        {"49.9", "0100"},  {"260.1", "0131"}, {"260", "8A28"},   {"50", "81F4"},
        {"254.1", "0131"}, {"100", "83E8"},   {"88.45", "8375"}, {"D023N", "0201"},
        {"D023I", "0301"}, {"D999N", "0200"}, {"d023n", "0200"}, {"D765I", "0373"},
        {"None", "FFFF"},  {"", ""},          {"abc", ""},       {"无", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToneFromDisplay(c.text, Language::English), c.code) << c.text;
    EXPECT_EQ(ToneFromDisplay("无", Language::Chinese), "FFFF");
    EXPECT_EQ(ToneFromDisplay("None", Language::Chinese), "") << "the other language's none text";
}

TEST(ToneList, IndexWithinASection) {
    // Indices count from the start of each section. Text from another section gives 0, as does
    // "x", and "67", which is not a list entry, gives 670.
    EXPECT_EQ(ToneListIndex(ToneSection::Ctcss, "67.0"), 0);
    EXPECT_EQ(ToneListIndex(ToneSection::Ctcss, "254.1"), 49);
    EXPECT_EQ(ToneListIndex(ToneSection::Ctcss, "67"), 670);
    EXPECT_EQ(ToneListIndex(ToneSection::Ctcss, "x"), 0);
    EXPECT_EQ(ToneListIndex(ToneSection::DcsNormal, "D017N"), 0);
    EXPECT_EQ(ToneListIndex(ToneSection::DcsNormal, "D765N"), 115);
    EXPECT_EQ(ToneListIndex(ToneSection::DcsNormal, "D765I"), 0);
    EXPECT_EQ(ToneListIndex(ToneSection::DcsInverted, "D765I"), 115);
}
