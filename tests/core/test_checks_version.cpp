// The identification and password checks, and version management.
#include "link/ModVersion.h"
#include "link/OperationChecks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace korvel;

namespace {

// Builds a VersionTable from brace-listed pairs so that each test can state its table inline.
VersionTable table(std::initializer_list<VersionPair> pairs) {
    return {pairs};
}

// Records every program it is asked to start, including ones it then fails, so tests can see how
// far SwitchToVersion got; succeed picks the outcome, and a failure reports a fixed reason through
// why.
struct FakeStarter : ProcessStarter {
    bool succeed = true;
    std::vector<std::filesystem::path> started;
    bool start(const std::filesystem::path& program, std::string& why) override {
        started.push_back(program);
        if (!succeed) why = "permission denied";
        return succeed;
    }
};

// Gives each test its own folder under the system temp directory, named after the running test so
// that tests never share files; the folder always holds a V300 subfolder.
struct TempTree {
    std::filesystem::path base;
    TempTree() {
        base = std::filesystem::temp_directory_path() /
               ("korvel_versions_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears anything an earlier run left behind before the folder is created again.
        std::filesystem::remove_all(base);
        std::filesystem::create_directories(base / "V300");
    }
    ~TempTree() { std::filesystem::remove_all(base); }
    // Creates missing parent folders first, so a test can place a file at any depth in one call.
    void file(const std::filesystem::path& p, const std::string& text) {
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
};

} // namespace

// An empty stored password accepts any entry. Otherwise the normalised entry must match exactly,
// with case kept. NormalisePassword drops trailing blanks and everything from the first NUL on, so
// "12\0x" becomes "12".
TEST(PasswordCheck, Cases) {
    EXPECT_TRUE(PasswordAccepted("", "anything"));
    EXPECT_TRUE(PasswordAccepted("ab", NormalisePassword("ab  ")));
    EXPECT_FALSE(PasswordAccepted("ab", NormalisePassword("abc")));
    EXPECT_FALSE(PasswordAccepted("ab", "AB")); // case counts
    EXPECT_FALSE(PasswordAccepted("ab", ""));
    EXPECT_EQ(NormalisePassword(std::string("12\0x", 4)), "12");
}

// The cases fix the order of the checks. A wrong firmware version wins over a band difference, and
// killed wins over stunned. The band, kill and stun checks apply only when writing, so a read
// passes on a stunned or other-band radio. The model codes ending in A and B are accepted for each
// other in both directions.
TEST(IdentificationChecks, Outcomes) {
    const VersionTable versions = table({{"V300", "V300"}});
    struct Case {
        const char* name;
        RadioIdent radio;
        std::string pcModel;
        bool writing;
        IdentCheck expected;
    };
    // The last two numbers of each radio identity decide stunned and killed: 1,0 is stunned and
    // 1,1 is killed.
    const Case cases[] = {
        {"same radio, read", {"T640A", 2, "V300", 0, 0}, "T640A", false, IdentCheck::Pass},
        {"same radio, write", {"T640A", 2, "V300", 0, 0}, "T640A", true, IdentCheck::Pass},
        {"T640B radio and T640A file", {"T640B", 2, "V300", 0, 0}, "T640A", true, IdentCheck::Pass},
        {"T640B file and T640A radio", {"T640A", 2, "V300", 0, 0}, "T640B", true, IdentCheck::Pass},
        {"other model", {"H640R", 2, "V300", 0, 0}, "T640A", false, IdentCheck::ModelWrong},
        {"other band, read", {"T640A", 0, "V300", 0, 0}, "T640A", false, IdentCheck::Pass},
        {"other band, write", {"T640A", 0, "V300", 0, 0}, "T640A", true, IdentCheck::BandDiffers},
        {"other firmware", {"T640A", 2, "V200", 0, 0}, "T640A", false, IdentCheck::VersionMismatch},
        {"other firmware and band",
         {"T640A", 1, "V200", 0, 0},
         "T640A",
         true,
         IdentCheck::VersionMismatch},
        {"killed and stunned", {"T640A", 2, "V300", 1, 1}, "T640A", true, IdentCheck::Killed},
        {"stunned", {"T640A", 2, "V300", 1, 0}, "T640A", true, IdentCheck::Stunned},
        {"stunned radio is read", {"T640A", 2, "V300", 1, 1}, "T640A", false, IdentCheck::Pass},
        {"padded model code",
         {std::string("T640A", 5), 2, "V300", 0, 0},
         "T640A  ",
         true,
         IdentCheck::Pass},
    };
    for (const auto& c : cases) {
        // A fresh state for each case, so that the model rewriting done by one case cannot reach
        // the next.
        ProgramState s;
        s.Ident = c.radio;
        s.CurrentModel = c.pcModel;
        EXPECT_EQ(CheckIdentification(s, versions, c.writing), c.expected) << c.name;
    }
}

// CheckIdentification changes the state it checks: the B model code in both the program and the
// radio identity is rewritten to the A code, even on a read.
TEST(IdentificationChecks, NormalisationStays) {
    ProgramState s;
    s.Ident = {"T640B", 2, "V300", 0, 0};
    s.CurrentModel = "T640B";
    CheckIdentification(s, table({{"V300", "V300"}}), false);
    EXPECT_EQ(s.CurrentModel, "T640A");
    EXPECT_EQ(s.Ident.ModelCode, "T640A");
}

// Keys match regardless of case, values are trimmed of blanks, CRLF line ends are accepted and
// quotes around a value are dropped. Each FirmN value splits into two four-character versions in
// order, so a pair only matches in one direction. A count that is not a number gives an empty
// table, and a huge count is capped at 1000 entries.
TEST(VersionTable, ParsedFromTheIniText) {
    const VersionTable t = ParseVersionTable("[Version]\r\nCurrentVersion=V300\r\n"
                                             "firmversioncount = 2 \r\n[Soft]\r\nVersion0=V300\r\n"
                                             "[Firm]\r\nFirm0=V300V200\r\nFIRM1=\"V200V100\"\r\n");
    ASSERT_EQ(t.pairs.size(), 2u);
    EXPECT_EQ(t.pairs[0], (VersionPair{"V300", "V200"}));
    EXPECT_EQ(t.pairs[1], (VersionPair{"V200", "V100"}));
    EXPECT_TRUE(VersionMatches(t, "V300", "V200"));
    EXPECT_FALSE(VersionMatches(t, "V200", "V300"));
    EXPECT_TRUE(ParseVersionTable("").pairs.empty());
    EXPECT_TRUE(ParseVersionTable("[Version]\nFirmVersionCount=two\n").pairs.empty());
    EXPECT_EQ(ParseVersionTable("[Version]\nFirmVersionCount=99999999\n").pairs.size(), 1000u);
}

// LoadVersionTable reads Version.ini from the parent of the folder it is given. A folder whose
// parent has no such file gives an empty table, not an error.
TEST(VersionTable, LoadedFromTheFolderAboveTheProgram) {
    TempTree tree;
    tree.file(tree.base / "Version.ini", "[Version]\nFirmVersionCount=1\n[Firm]\nFirm0=V300V300\n");
    const VersionTable t = LoadVersionTable(tree.base / "V300");
    ASSERT_EQ(t.pairs.size(), 1u);
    EXPECT_TRUE(VersionMatches(t, "V300", "V300"));
    EXPECT_TRUE(LoadVersionTable(tree.base / "V300" / "nowhere").pairs.empty());
}

// The question is three CRLF-separated lines: the question, then the radio line with the radio's
// version, then the software line with the program's version. Each version is written with a dot
// after its first digit.
TEST(VersionQuestion, ThreeLinesWithDottedVersions) {
    EXPECT_EQ(DottedVersion("V300"), "V3.00");
    // Answers only the three text numbers the question uses, and an empty string for any other.
    const LanguageTextFn file = [](int n) -> std::string {
        switch (n) {
        case 9060:
            return "Radio:";
        case 9061:
            return "Software:";
        case 9062:
            return "Switch?";
        default:
            return {};
        }
    };
    EXPECT_EQ(VersionQuestion("V300", "V200", Language::English, file),
              "Switch?\r\nRadio: V2.00\r\nSoftware: V3.00");
    // Without a language file the built-in texts stand in.
    EXPECT_EQ(VersionQuestion("V300", "V200", Language::English, {}),
              std::string(MessageText(Msg::VersionQuestionFirst, Language::English)) + "\r\n" +
                  std::string(MessageText(Msg::VersionFirmwareLabel, Language::English)) +
                  " V2.00\r\n" +
                  std::string(MessageText(Msg::VersionProgramLabel, Language::English)) + " V3.00");
}

// The radio version is V200 and the program runs from a V200 folder. The pair V300/V200 names
// V300, so the same file name in the sibling V300 folder is started.
TEST(SwitchToVersion, StartsTheSiblingVersionOfTheRunningProgram) {
    TempTree tree;
    tree.file(tree.base / "V300" / "korvel", "#!");
    FakeStarter starter;
    const auto out = SwitchToVersion(table({{"V300", "V200"}}), "V200",
                                     tree.base / "V200" / "korvel", starter, Language::English, {});
    EXPECT_EQ(out.kind, SwitchOutcome::Kind::Started);
    ASSERT_EQ(starter.started.size(), 1u);
    EXPECT_EQ(starter.started[0], tree.base / "V300" / "korvel");
}

// Each refusal below is decided before the starter is called, which the final count of one started
// program confirms.
TEST(SwitchToVersion, RefusalsKeepTheProgramRunning) {
    TempTree tree;
    tree.file(tree.base / "V300" / "korvel", "#!");
    FakeStarter starter;
    const auto program = tree.base / "V200" / "korvel";

    // No table pair matches the radio version, so the message text comes from the language text
    // function.
    auto none =
        SwitchToVersion(table({{"V300", "V200"}}), "V999", program, starter, Language::English,
                        [](int n) { return n == 9063 ? std::string("No such version.") : ""; });
    EXPECT_EQ(none.kind, SwitchOutcome::Kind::NoVersion);
    EXPECT_EQ(FormatMessage(none.message, Language::English), "No such version.");

    // Version names holding path or shell characters are refused, and no path is built for them.
    auto hostile =
        SwitchToVersion(table({{"../x", "V200"}}), "V200", program, starter, Language::English, {});
    EXPECT_EQ(hostile.kind, SwitchOutcome::Kind::NameRefused);
    auto shell =
        SwitchToVersion(table({{"V;rm", "V200"}}), "V200", program, starter, Language::English, {});
    EXPECT_EQ(shell.kind, SwitchOutcome::Kind::NameRefused);

    // No V400 folder exists, so the program file is missing and the message reports it as not
    // installed.
    auto missing =
        SwitchToVersion(table({{"V400", "V200"}}), "V200", program, starter, Language::English, {});
    EXPECT_EQ(missing.kind, SwitchOutcome::Kind::StartFailed);
    EXPECT_NE(FormatMessage(missing.message, Language::English).find("not installed"),
              std::string::npos);

    // Now the starter itself fails, and its reason is passed on in the message.
    starter.succeed = false;
    auto failed =
        SwitchToVersion(table({{"V300", "V200"}}), "V200", program, starter, Language::English, {});
    EXPECT_EQ(failed.kind, SwitchOutcome::Kind::StartFailed);
    EXPECT_NE(FormatMessage(failed.message, Language::English).find("permission denied"),
              std::string::npos);
    EXPECT_EQ(starter.started.size(), 1u); // only the last one got as far as starting
}

// Reads the table installed with the program, so this test depends on the installed files.
TEST(VersionTable, TheInstalledTableServesTheRunningVersion) {
    const VersionTable t = LoadVersionTable(KORVEL_HOME_DIR);
    EXPECT_TRUE(VersionMatches(t, "V300", "V300"));  // T640A files and V300 radios
    EXPECT_FALSE(VersionMatches(t, "V300", "V200")); // T640B files: another version
}
