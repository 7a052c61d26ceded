// The shell's core: the start-up rules, the number texts of the settings, the
// main window's tables, the file-menu texts, the port window's rules and the
// embedded-message lines.
#include "app/FileCommands.h"
#include "app/MainTexts.h"
#include "app/NumberText.h"
#include "app/Startup.h"
#include "editors/EmbeddedMessage.h"
#include "link/PortChoice.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <locale>
#include <optional>
#include <set>

using namespace korvel;
using korvel::testing::TempDir;
namespace fs = std::filesystem;

// ---------------------------------------------------------------- start-up rules

TEST(Startup, LanguageOfTheLocale) {
    // Only the simplified mainland forms (zh_CN with any codeset, modifier or '-' separator, and
    // zh_Hans_CN) map to Chinese. zh_TW, zh_HK, bare zh, other locales and the empty name all give
    // English.
    const std::pair<const char*, Language> cases[] = {
        {"zh_CN", Language::Chinese},      {"zh_CN.UTF-8", Language::Chinese},
        {"zh-CN", Language::Chinese},      {"zh_Hans_CN", Language::Chinese},
        {"zh_CN@euro", Language::Chinese}, {"zh_TW", Language::English},
        {"zh_HK", Language::English},      {"zh", Language::English},
        {"en_US", Language::English},      {"C", Language::English},
        {"", Language::English},
    };
    for (const auto& [name, lang] : cases)
        EXPECT_EQ(LanguageOfLocale(name), lang) << name;
}

TEST(Startup, PortSettingOfMySetup) {
    // One port is present: number 3, at /dev/ttyS2.
    const PortList com3{{3, "/dev/ttyS2", ""}};
    struct Case {
        std::string before;
        PortList present;
        int port;
        std::string after;
    };
    // IsFirstRun is always written back as 0. A stored port that is not present is replaced by 3
    // for this run only. An unreadable port with no ports present gives 0, and 0 is written. A
    // missing file is created with comPort alone.
    const Case cases[] = {
        // COM7 is used as COM3 for this run; the file keeps the user's COM7.
        {"[language]\r\nIsFirstRun=1\r\ncomPort=7\r\n", com3, 3,
         "[language]\r\nIsFirstRun=0\r\ncomPort=7\r\n"},
        {"[language]\r\nIsFirstRun=0\r\ncomPort=3\r\n", com3, 3,
         "[language]\r\nIsFirstRun=0\r\ncomPort=3\r\n"},
        {"[language]\r\nIsFirstRun=-1\r\ncomPort=x\r\n",
         {},
         0,
         "[language]\r\nIsFirstRun=0\r\ncomPort=0\r\n"},
        {"", com3, 3, "[language]\r\ncomPort=3\r\n"},
    };
    for (const Case& c : cases) {
        TempDir t;
        // With no file the language folder is still made, because the writer does not create
        // missing folders.
        if (!c.before.empty())
            t.write("language/mysetup.ini", c.before);
        else
            fs::create_directories(t.path() / "language");
        const PortSetting p = CheckPortSetting(t.path(), c.present, false);
        EXPECT_EQ(p.comPort, c.port) << c.before;
        EXPECT_EQ(t.read("language/mysetup.ini"), c.after) << c.before;
    }
}

TEST(Startup, DecTableIsReadWhenItsFirst107BytesAreThere) {
    struct Case {
        std::optional<std::size_t> size; // nothing: no such file
        bool read;
    };
    // 106 and 107 bytes mark the boundary: the table is read only when at least 107 bytes are
    // there.
    for (const Case& c : {Case{std::nullopt, false}, Case{0, false}, Case{106, false},
                          Case{107, true}, Case{108, true}, Case{4096, true}}) {
        SCOPED_TRACE(c.size ? std::to_string(*c.size) + " bytes" : "no file");
        TempDir t;
        if (c.size) t.write("dec.tbl", std::string(*c.size, 'x'));
        EXPECT_EQ(ReadDecTable(t.path()), c.read);
    }
    TempDir folder;
    // A folder named dec.tbl is not read as the table.
    fs::create_directories(folder.path() / "dec.tbl");
    EXPECT_FALSE(ReadDecTable(folder.path()));
    EXPECT_TRUE(ReadDecTable(KORVEL_HOME_DIR)) << "the shipped dec.tbl is 107 bytes";
}

// The exit record puts the three radio flags at offsets 0, 2 and 4 and leaves offsets 6 to 15
// zero.
TEST(Startup, ExitRecordCarriesTheRadioFlags) {
    ProgramState s;
    s.Flags = {1, 0, 1};
    const auto bytes = PackSettingRecord(ExitSettingRecord(s));
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[2], 0);
    EXPECT_EQ(bytes[4], 1);
    for (std::size_t i = 6; i < 16; ++i)
        EXPECT_EQ(bytes[i], 0) << i;
}

// ---------------------------------------------------------------- numbers of the settings

TEST(NumberText, IntegersAndSwitchesIgnoreTheLocale) {
    // A user whose locale groups thousands with "." and writes "," as the
    // decimal separator: the settings still read the same.
    struct Comma : std::numpunct<char> {
        // The facet sets a ',' decimal point and a '.' thousands separator grouped by three, which
        // is the locale the parsers must ignore.
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    // The previous global locale is kept and restored at the end. EXPECT does not leave the test
    // early, so the restore always runs.
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new Comma));
    EXPECT_EQ(ParseInteger(" 7 "), 7);
    EXPECT_EQ(ParseInteger("+12"), 12);
    EXPECT_EQ(ParseInteger("-3"), -3);
    // "1.000" is rejected rather than read as 1000, so the grouping of the locale plays no part.
    EXPECT_EQ(ParseInteger("1.000"), std::nullopt);
    EXPECT_EQ(ParseInteger("7x"), std::nullopt);
    EXPECT_EQ(ParseInteger(""), std::nullopt);
    // A number too large for the result is rejected, not wrapped.
    EXPECT_EQ(ParseInteger("99999999999"), std::nullopt);
    // "True" and "-1" read as true, "0" and "false" read as false, and any other word gives
    // nullopt.
    EXPECT_EQ(ParseBoolean("True"), true);
    EXPECT_EQ(ParseBoolean("-1"), true);
    EXPECT_EQ(ParseBoolean("0"), false);
    EXPECT_EQ(ParseBoolean("false"), false);
    EXPECT_EQ(ParseBoolean("yes"), std::nullopt);
    std::locale::global(previous);
}

// ---------------------------------------------------------------- main window tables

TEST(MainTexts, EveryMenuEntryIsNamedOnceAndHangsOnAMenu) {
    // The set of menus fills as the loop goes, so a child passes only if its parent appears
    // earlier in the table.
    std::set<std::string_view> names, menus;
    for (const MenuEntry& e : MainMenuEntries()) {
        EXPECT_TRUE(names.insert(e.name).second) << e.name;
        if (e.parent.empty()) {
            menus.insert(e.name);
        } else {
            EXPECT_TRUE(menus.count(e.parent)) << e.name << " under " << e.parent;
        }
        if (!e.isSeparator()) {
            EXPECT_FALSE(e.caption.chinese.empty()) << e.name;
        }
    }
    // Every tool button and program window must point at an existing entry. WindowOfMenu must
    // return the very same table element, compared by address.
    for (const ToolButton& b : MainToolButtons())
        EXPECT_NE(FindMenuEntry(b.menu), nullptr) << b.key;
    std::set<std::string_view> units;
    for (const ProgramWindow& w : ProgramWindows()) {
        EXPECT_NE(FindMenuEntry(w.menu), nullptr) << w.unit;
        EXPECT_TRUE(units.insert(w.unit).second) << w.unit;
        EXPECT_EQ(WindowOfMenu(w.menu), &w) << w.menu;
    }
}

TEST(MainTexts, CaptionsWithoutAccessKeys) {
    // A single '&' is removed, "&&" becomes a literal '&', and the Chinese "(&C)" keeps its
    // bracketed letter as "(C)".
    EXPECT_EQ(WithoutAccessKeys("&Channel Information"), "Channel Information");
    EXPECT_EQ(WithoutAccessKeys("信道信息(&C)"), "信道信息(C)");
    EXPECT_EQ(WithoutAccessKeys("Save &As"), "Save As");
    EXPECT_EQ(WithoutAccessKeys("R&&D"), "R&D");
}

TEST(MainTexts, StatusBarAndFilter) {
    ProgramState s;
    s.ModelName = "KORVEL";
    s.BandText = "136 - 174 MHz";
    // The model name is followed directly by the band text in square brackets.
    EXPECT_EQ(ModelPanelText(s), "KORVEL[136 - 174 MHz]");
    EXPECT_EQ(PortPanelText(3, Language::English), "COM3");
    EXPECT_EQ(PortPanelText(12, Language::Chinese), "通信口12");
    EXPECT_EQ(DataFileFilter(Language::English), "Data File (*.dat)");
    EXPECT_EQ(DataFileFilter(Language::Chinese), "数据文件 (*.dat)");
    EXPECT_EQ(AboutVersionText(Language::Chinese, 3, 0, 12), "版本 3.0.12");
}

TEST(LanguageTables, TheLanguageWindowOffers) {
    using V = std::vector<std::string>;
    // The names appear in the language given first; a second entry appears only when the second
    // language is Chinese.
    EXPECT_EQ(OfferedLanguageNames(Language::English, Language::English), V{"English"});
    EXPECT_EQ(OfferedLanguageNames(Language::Chinese, Language::Chinese), (V{"英语", "中文"}));
    EXPECT_EQ(OfferedLanguageNames(Language::English, Language::Chinese),
              (V{"English", "Chinese"}));
    EXPECT_EQ(LanguageOfName("中文", Language::Chinese), Language::Chinese);
    EXPECT_EQ(LanguageOfName("English", Language::English), Language::English);
    // A name is matched only in the language passed with it, so "中文" is not found in English.
    EXPECT_EQ(LanguageOfName("中文", Language::English), std::nullopt);
}

// ---------------------------------------------------------------- file menu

TEST(FileCommands, OverwriteQuestionQuotesTheFileName) {
    // Only the last part of the path is quoted, and both '/' and '\' count as separators.
    EXPECT_EQ(OverwriteQuestion("/home/dealer/radio1.dat", Language::English),
              "\"radio1.dat\"file will be Overwrite,Continue?");
    EXPECT_EQ(OverwriteQuestion("C:\\radios\\radio1.dat", Language::Chinese),
              "\"radio1.dat\"文件将被覆盖，是否继续？");
}

TEST(FileCommands, SaveDialogNamesGetTheExtension) {
    // The extension is added when there is none or when the name ends in a bare dot. ".DAT" in any
    // case is kept, and a dot in a folder name does not count as an extension.
    EXPECT_EQ(WithDataExtension("/a/radio2"), "/a/radio2.dat");
    EXPECT_EQ(WithDataExtension("/a/radio2."), "/a/radio2.dat");
    EXPECT_EQ(WithDataExtension("/a/radio2.dat"), "/a/radio2.dat");
    EXPECT_EQ(WithDataExtension("/a/radio2.DAT"), "/a/radio2.DAT");
    EXPECT_EQ(WithDataExtension("/a.b/radio2"), "/a.b/radio2.dat");
}

// Ten names are added to a list capped at kRecentFileCount. The newest comes first, so only /r/10
// back to /r/3 remain.
TEST(FileCommands, TheRecentListKeepsEightNewestFirstEachOnce) {
    std::vector<std::string> recent;
    for (int i = 1; i <= 10; ++i)
        AddRecentFile(recent, "/r/" + std::to_string(i) + ".dat", kRecentFileCount);
    EXPECT_EQ(recent, (std::vector<std::string>{"/r/10.dat", "/r/9.dat", "/r/8.dat", "/r/7.dat",
                                                "/r/6.dat", "/r/5.dat", "/r/4.dat", "/r/3.dat"}));
    // Adding a name already in the list moves it to the front, without adding a second copy or
    // changing the size.
    AddRecentFile(recent, "/r/5.dat", kRecentFileCount);
    EXPECT_EQ(recent.front(), "/r/5.dat");
    EXPECT_EQ(std::count(recent.begin(), recent.end(), "/r/5.dat"), 1);
    EXPECT_EQ(recent.size(), 8u);
    // The caption starts with "&" and the position as its access key, and each '&' in the path is
    // doubled so it shows as written.
    EXPECT_EQ(RecentFileCaption(3, "/jobs/R&D/a.dat"), "&3 /jobs/R&&D/a.dat");
}

TEST(FileCommands, FailureLinesSayWhy) {
    korvel::testing::TempDir dir;
    // The file is 5,242,880 bytes long, which the version-error lines quote with grouping.
    dir.write("big.dat", std::string(5242880, '\0'));
    const std::string big = dir.file("big.dat");
    struct Case {
        LoadResult result;
        std::string path;
        Language lang;
        std::string line;
    };
    // The version error states the exact size required and the file's actual size, both grouped in
    // thousands. A file error prints its detail after the path, and a file error without detail
    // gives an empty line.
    const Case cases[] = {
        {{false, Msg::FileVersionError, {}, "5242880 bytes long, not 2019"},
         big,
         Language::English,
         big + ": a data file is exactly 2,019 bytes long; this one has 5,242,880"},
        {{false, Msg::FileVersionError, {}, "5242880 bytes long, not 2019"},
         big,
         Language::Chinese,
         big + ": 数据文件的长度必须正好是 2,019 字节；此文件有 5,242,880 字节"},
        {{false, Msg::ModelError, {}, {}},
         "/x/m.dat",
         Language::English,
         "/x/m.dat: the model code is neither T640A nor T640B"},
        {{false, Msg::FileError, {}, "permission denied"},
         "/x/p.dat",
         Language::English,
         "/x/p.dat: permission denied"},
        {{false, Msg::FileError, {}, {}}, "/x/q.dat", Language::English, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadFailureLine(c.result, c.path, c.lang), c.line) << c.path;
    EXPECT_EQ(SaveFailureLine({false, Msg::FileError, "disk full"}, "/x/s.dat"),
              "/x/s.dat: disk full");
    // The message and the failure line are joined with CRLF, and an empty failure line leaves the
    // message unchanged.
    EXPECT_EQ(WithFailureLine("file error.", "/x/s.dat: disk full"),
              "file error.\r\n/x/s.dat: disk full");
    EXPECT_EQ(WithFailureLine("file error.", ""), "file error.");
    // Commas are placed every three digits from the right: 1234567 gives "1,234,567".
    EXPECT_EQ(GroupedNumber(0), "0");
    EXPECT_EQ(GroupedNumber(999), "999");
    EXPECT_EQ(GroupedNumber(1000), "1,000");
    EXPECT_EQ(GroupedNumber(1234567), "1,234,567");
}

// ---------------------------------------------------------------- port window

TEST(PortChoice, SelectionAndChoice) {
    // PortSelection returns the list index of a port number: 5 is at index 1. An unknown number
    // selects index 0, and an empty list selects nothing.
    const PortList ports{{3, "/dev/ttyS2", ""}, {5, "/dev/ttyS4", ""}};
    EXPECT_EQ(PortSelection(ports, 5), 1u);
    EXPECT_EQ(PortSelection(ports, 7), 0u);
    EXPECT_EQ(PortSelection({}, 3), std::nullopt);
    // The number is read after "COM". Text that does not parse gives port 0 with store false, and
    // so does no choice at all.
    EXPECT_EQ(PortChosen("COM12").comPort, 12);
    EXPECT_TRUE(PortChosen("COM123").store);
    EXPECT_EQ(PortChosen("COMX").comPort, 0);
    EXPECT_FALSE(PortChosen("COMX").store);
    EXPECT_EQ(PortChosen(std::nullopt).comPort, 0);
    // The full range offers one entry for each number from 1 to 255.
    const PortList all = FullRangePorts();
    ASSERT_EQ(all.size(), 255u);
    EXPECT_EQ(all.front().Number, 1);
    EXPECT_EQ(all.back().Number, 255);
}

// ---------------------------------------------------------------- embedded message

TEST(EmbeddedMessage, LinesAreStoredAndShown) {
    FixedText<32> line;
    // Five letters, one NUL and 26 spaces fill the 32 bytes. The shown text stops at the NUL.
    StoreMessageLine(line, "HELLO");
    EXPECT_EQ(line.raw(), std::string("HELLO") + '\0' + std::string(26, ' '));
    EXPECT_EQ(ShownMessageLine(line), "HELLO");
    // A line of the full 32 characters has no room for a NUL and is stored as it is.
    StoreMessageLine(line, std::string(32, 'X'));
    EXPECT_EQ(line.raw(), std::string(32, 'X'));
    StoreMessageLine(line, "");
    EXPECT_EQ(ShownMessageLine(line), "");
    // With no NUL, the trailing spaces count as text and are shown.
    line.setRaw("AB" + std::string(30, ' '));
    EXPECT_EQ(ShownMessageLine(line), "AB" + std::string(30, ' '));
}

TEST(EmbeddedMessage, KeysThatReachTheBox) {
    // The listed control codes, 128 and the larger code point are refused. Printable ASCII from 32
    // to 126 and code 8 are accepted.
    for (unsigned dropped : {3u, 22u, 24u, 13u, 128u, 0x4E2Du})
        EXPECT_FALSE(MessageKeyAccepted(dropped)) << dropped;
    for (unsigned kept : {32u, unsigned('A'), unsigned('~'), 8u})
        EXPECT_TRUE(MessageKeyAccepted(kept)) << kept;
}
