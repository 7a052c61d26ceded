// Numbered texts of the language files.
#include "editors/LanguageText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace korvel;
namespace fs = std::filesystem;

namespace {

// Only HomeDir and LanguageIndex are set, so lookups read the language files shipped with the
// program.
ProgramState shippedHome(Language lang) {
    ProgramState s;
    s.HomeDir = KORVEL_HOME_DIR;
    s.LanguageIndex = lang;
    return s;
}

// Every number the batch window and version management read.
std::vector<int> numbersInUse() {
    // The twenty listed numbers and the four runs below make 63 numbers; the runs skip
    // 29014–29015, 29031–29039 and 29047–29049.
    std::vector<int> n = {9060,  9061,  9062,  9063,  15030, 15031, 15032, 15034, 15035, 15037,
                          15038, 15039, 15040, 15042, 15043, 15044, 15046, 15050, 15051, 29099};
    for (int i = 29000; i <= 29013; ++i)
        n.push_back(i);
    for (int i = 29016; i <= 29030; ++i)
        n.push_back(i);
    for (int i = 29040; i <= 29046; ++i)
        n.push_back(i);
    for (int i = 29050; i <= 29056; ++i)
        n.push_back(i);
    return n;
}

} // namespace

TEST(LanguageText, SectionsByNumber) {
    const struct {
        int number;
        const char* section;
    } cases[] = {{0, "OTHER"},       {8999, "OTHER"},    {9000, "Msg"},     {9999, "Msg"},
                 {10000, "CHBatch"}, {29999, "CHBatch"}, {30000, "Others"}, {-5, "OTHER"}};
    // Each range is tested at both ends. Below 9000 is OTHER, negatives included; 9000–9999 is
    // Msg; 10000–29999 is CHBatch; from 30000 it is Others.
    for (const auto& c : cases)
        EXPECT_EQ(LanguageSection(c.number), c.section) << c.number;
    EXPECT_EQ(LanguageFileName(Language::English), "english.ini");
    EXPECT_EQ(LanguageFileName(Language::Chinese), "chinese.ini");
}

TEST(LanguageText, ShippedFilesHoldEveryNumberInBothLanguages) {
    const ProgramState en = shippedHome(Language::English);
    const ProgramState zh = shippedHome(Language::Chinese);
    for (int n : numbersInUse()) {
        // An empty text counts as missing, because an absent key also yields "", so each number
        // must have a value in both files.
        const std::string e = GetLanguageText(en, n), c = GetLanguageText(zh, n);
        EXPECT_FALSE(e.empty()) << n;
        EXPECT_FALSE(c.empty()) << n;
    }
    EXPECT_EQ(GetLanguageText(en, 29000), "Batch Channel Edit");
    EXPECT_EQ(GetLanguageText(zh, 29000), "信道批量编辑");
    EXPECT_EQ(GetLanguageText(zh, 29005), "设定编辑项目(&S)");
    EXPECT_EQ(GetLanguageText(en, 15042), "12.5K(Narrow)");
    EXPECT_EQ(GetLanguageText(en, 29009), "Channel=(GroupID-1)*16+ChannelID");
}

TEST(LanguageText, MissingFileOrKeyGivesAnEmptyText) {
    ProgramState s = shippedHome(Language::English);
    // 29098 has no entry, and 12 would fall in OTHER; a home without language files also gives ""
    // rather than failing.
    EXPECT_EQ(GetLanguageText(s, 29098), "");
    EXPECT_EQ(GetLanguageText(s, 12), "");
    s.HomeDir = fs::temp_directory_path() / "korvel_no_such_home";
    EXPECT_EQ(GetLanguageText(s, 29000), "");
}

TEST(LanguageText, ProfileRules) {
    const fs::path home = fs::temp_directory_path() / "korvel_language_rules";
    fs::create_directories(home / "language");
    const std::string longChinese(100, 'x'); // 100 bytes of ASCII, then 3-byte characters
    std::string tail;
    // 100 ASCII bytes plus 60 three-byte characters make 280 bytes, above the 254-byte limit, so
    // the value must be cut.
    for (int i = 0; i < 60; ++i)
        tail += "频";
    {
        std::ofstream out(home / "language" / "english.ini", std::ios::binary);
        // The file starts with a UTF-8 byte order mark and a comment line and uses CRLF endings.
        // It holds a lower-case section name, blanks and quotes around a value, a repeated key, an
        // empty value and a CHBatch number under [OTHER].
        out << "\xEF\xBB\xBF; comment\r\n"
            << "[msg]\r\n9060 = \"Quoted text\" \r\n"
            << "[CHBatch]\r\n29000=first\r\n29000=second\r\n15030=\r\n"
            << "29001=" << longChinese << tail << "\r\n"
            << "[OTHER]\r\n29002=wrong section\r\n";
    }
    ProgramState s;
    s.HomeDir = home;
    EXPECT_EQ(GetLanguageText(s, 9060), "Quoted text") << "section case, blanks and quotes";
    // Of two lines with the same key the first wins.
    EXPECT_EQ(GetLanguageText(s, 29000), "first");
    EXPECT_EQ(GetLanguageText(s, 15030), "");
    // By its number 29002 belongs to CHBatch, so the copy under [OTHER] is never found.
    EXPECT_EQ(GetLanguageText(s, 29002), "");
    const std::string cut = GetLanguageText(s, 29001);
    EXPECT_LE(cut.size(), 254u);
    // 254 − 100 leaves 154 bytes, room for 51 whole characters (153 bytes); a 52nd would need 156,
    // so the text ends at 253 bytes.
    EXPECT_EQ(cut.size(), 100u + 3 * 51) << "cut at 254 bytes without splitting a character";
    fs::remove_all(home);
}
