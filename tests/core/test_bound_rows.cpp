// The rows behind the editor windows: showing a stored value never writes,
// unoffered values show marked, the user's change stores with its
// consequences, and the shared list helpers and text-box rules.
#include "editor_fixture.h"
#include "editors/ChannelTable.h"
#include "editors/KeyAssignmForm.h"
#include "editors/ModShowOptFun.h"
#include "editors/OptFeaturesForm.h"
#include "editors/ScanInfoForm.h"
#include "editors/ShownList.h"
#include "editors/TextRules.h"

#include <gtest/gtest.h>

namespace korvel {
namespace {

using test::EditorFixture;

// Any index outside the list, such as 3 or -1, falls back to entry 0. An empty list gives an empty
// text, and MatchListIndex gives -1.
TEST(ListHelpers, EntryAtAndMatchFallBackToTheFirstEntry) {
    const std::vector<std::string> list{"Off", "1:4", "1:8"};
    struct Case {
        int index;
        std::string expected;
    };
    for (const Case& c : {Case{0, "Off"}, Case{2, "1:8"}, Case{3, "Off"}, Case{-1, "Off"}})
        EXPECT_EQ(ListEntryAt(list, c.index), c.expected) << c.index;
    EXPECT_EQ(MatchListEntry(list, "1:8"), "1:8");
    EXPECT_EQ(MatchListEntry(list, "1:16"), "Off");
    EXPECT_EQ(ListEntryAt({}, 0), "");
    EXPECT_EQ(MatchListEntry({}, "x"), "");
    EXPECT_EQ(MatchListIndex({}, "x"), -1);
}

// When the stored value matches an entry, shown points at that entry and nothing is added.
// Otherwise a bracketed entry is appended, using the given text ("Off") or else the number
// ("[9]"), and shown points at it.
TEST(ListHelpers, AStoredValueNoEntryStandsForIsKeptAsAMarkedEntry) {
    const std::vector<ListEntry> entries{{"5", 5}, {"6", 6}};
    const ShownList offered = ShowStoredValue(entries, 6);
    EXPECT_EQ(offered.shown, 1);
    EXPECT_FALSE(offered.keepsStoredValue);
    const ShownList kept = ShowStoredValue(entries, 0, "Off");
    EXPECT_EQ(kept.entries, (std::vector<std::string>{"5", "6", "[Off]"}));
    EXPECT_EQ(kept.shown, 2);
    int value = -1;
    // valueAt returns false for the appended entry, so picking it stores nothing and the odd
    // stored value survives.
    EXPECT_FALSE(kept.valueAt(2, value)); // the marked entry stands for "keep"
    EXPECT_TRUE(kept.valueAt(0, value));
    EXPECT_EQ(value, 5);
    EXPECT_EQ(ShowStoredValue(entries, 9).entries.back(), "[9]");
}

// DTMF boxes turn a to d into upper case and drop e, f and x, keeping digits, * and #. Frequency
// boxes keep only ASCII digits and the point. The printable rule keeps ASCII printable characters
// only, so tab, newline and CJK text are dropped.
TEST(TextRules, EachBoxTakesItsOwnCharacters) {
    struct Case {
        CharRule rule;
        std::u32string in;
        std::string out;
    };
    const Case cases[] = {
        {DtmfCodeChar, U"a*#x0D", "A*#0D"},
        {DtmfCodeChar, U"bcdefABCDE", "BCDABCD"},
        {FreqEntryChar, U"440.5 MHz", "440.5"},
        {FreqEntryChar, U"４４０．５", ""}, // full-width forms are not digits here
        {AnyPrintableChar, U"A中文 b\t\n", "A b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilterEnteredText(c.in, c.rule), c.out);
}

// The text each row shows for the stored values of a document.
std::string shown(const ProgramState& s, const BoundRows& rows, std::string_view control,
                  Language l = Language::English) {
    const BoundRow* r = FindRow(rows, control);
    // A missing control is reported, but an empty text is still returned so the case loop goes on.
    EXPECT_NE(r, nullptr) << control;
    return r ? RowShownText(s, *r, l) : std::string();
}

TEST(FeatureRows, ShowingNeverWritesAndMarksWhatIsNotOffered) {
    EditorFixture f;
    ProgramState& s = f.s;
    // These values lie outside or between the list entries. Each row must either map them to a
    // shown entry or show them bracketed.
    s.Config.Options.TotTime = -2;
    s.Config.Options.TotWarning = 0;
    s.Config.Options.VoxDelay = 28;
    s.Config.Options.VoicePrompt = 3;
    s.Config.Options.CallResponse = 9;
    s.Config.Options.Beep = 2;
    s.Extra.AlertUnlocked = 0;
    s.Config.Keys = {kKeyNone, 14, 16, 15};
    s.Config.Scan.PriorityMode = 7;
    s.Config.Scan.RevertChannel = 2;
    // PriorityChannel 256 and 255 are stored values that the scan rows show as empty or as
    // "[None]", as the cases below check.
    s.Config.Scan.PriorityChannel = {256, 255, 255, 255, 255, 255, 255, 255};
    AddChannel(s, 33, "435");
    AddChannel(s, 34, "435");
    // Whole copies of both structures prove that showing a row in either language writes nothing
    // back.
    const RadioConfig before = s.Config;
    const ExtraOptions extraBefore = s.Extra;
    struct Case {
        const BoundRows& rows;
        const char* control;
        const char* english;
        const char* chinese;
    };
    const Case cases[] = {
        {OptFeaturesRows(), "Combo1(0)", "Off", "关"}, // below one step is off
        {OptFeaturesRows(), "Combo1(1)", "[0]", "[0]"},
        {OptFeaturesRows(), "Combo3(1)", "[3.1]", "[3.1]"},
        {OptFeaturesRows(), "Combo1(4)", "[Russian]", "[俄文]"},
        {OptFeaturesRows(), "Combo4", "[9]", "[9]"},
        {OptFeaturesRows(), "Check1(1)", "[2]", "[2]"},
        {OptFeaturesRows(), "Check1(4)", "On", "开"}, // Alert Locked: AlertUnlocked 0
        {KeyAssignmRows(), "Combo1(0)", "None", "无"},
        {KeyAssignmRows(), "Combo1(1)", "[Light]", "[照明灯]"},
        {KeyAssignmRows(), "Combo1(2)", "[16]", "[16]"},
        {KeyAssignmRows(), "Combo1(3)", "[Alert Key]", "[报警键]"},
        {ScanInfoRows(), "Combo1(0)", "[7]", "[7]"},
        {ScanInfoRows(), "Combo1(4)", "[Priority]", "[优先]"},
        {ScanInfoRows(), "Combo1(7)", "", ""},           // group 1 has no channel
        {ScanInfoRows(), "Combo1(9)", "[None]", "[无]"}, // group 3 has 1 and 2
        {ScanInfoRows(), "Combo1(8)", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shown(s, c.rows, c.control), c.english) << c.control;
        EXPECT_EQ(shown(s, c.rows, c.control, Language::Chinese), c.chinese) << c.control;
    }
    EXPECT_TRUE(s.Config == before);
    EXPECT_TRUE(s.Extra == extraBefore);
}

TEST(FeatureRows, UsersPickStoresTheValueOfTheEntry) {
    EditorFixture f;
    ProgramState& s = f.s;
    s.Config.Options.TotWarning = 0;
    const BoundRow& warning = *FindRow(OptFeaturesRows(), "Combo1(1)");
    const ShownList list = ShowListRow(s, warning, Language::English);
    // Picking the marked entry returns false and leaves 0 stored. Index 3 stands for 8 and returns
    // true.
    EXPECT_FALSE(StoreListPick(s, warning, list, list.shown)); // the marked entry keeps 0
    EXPECT_EQ(s.Config.Options.TotWarning, 0);
    EXPECT_TRUE(StoreListPick(s, warning, list, 3));
    EXPECT_EQ(s.Config.Options.TotWarning, 8);
    // The same index picked again from a freshly shown list returns false, because 8 is already
    // stored and nothing changes.
    EXPECT_FALSE(StoreListPick(s, warning, ShowListRow(s, warning, Language::English), 3));
}

TEST(FeatureRows, AlertLockTakesTheAlertKeyOffTheKeys) {
    EditorFixture f;
    ProgramState& s = f.s;
    s.Extra.AlertUnlocked = 1;
    s.Config.Keys = {15, 15, 1, 15};
    // While the alert is unlocked, purging changes nothing and returns false.
    EXPECT_FALSE(PurgeAlertKeys(s)); // unlocked: the keys may call the alert
    // Checking Alert Locked stores AlertUnlocked 0. It also clears every key that holds 15, the
    // value shown as "[Alert Key]", to 0, while key value 1 stays.
    EXPECT_TRUE(StoreCheck(s, *FindRow(OptFeaturesRows(), "Check1(4)"), true));
    EXPECT_EQ(s.Extra.AlertUnlocked, 0);
    EXPECT_EQ(s.Config.Keys, (KeyAssignment{0, 0, 1, 0}));
}

TEST(FeatureRows, PriorityModeKeepsTheRevertChoiceTheModeOffers) {
    struct Case {
        int fromMode, revert;
        const char* picked;
        int revertAfter;
    };
    const Case cases[] = {
        {1, 3, "None", 1},                        // the same talk-back choice
        {0, 0, "Selected", 2},                    // "Selected" becomes "Priority"
        {0, 1, "Fixd", 1},                        // Fixd offers every code
        {2, 3, "Fixd", 3},     {1, 9, "Fixd", 0}, // a damaged revert: the first entry
    };
    // The row is found once, but each case gets a fresh fixture so one case's stored revert code
    // cannot leak into the next.
    const BoundRow& mode = *FindRow(ScanInfoRows(), "Combo1(0)");
    for (const Case& c : cases) {
        EditorFixture f;
        f.s.Config.Scan.PriorityMode = static_cast<i16>(c.fromMode);
        f.s.Config.Scan.RevertChannel = static_cast<i16>(c.revert);
        const ShownList list = ShowListRow(f.s, mode, Language::English);
        const int index = MatchListIndex(list.entries, c.picked);
        StoreListPick(f.s, mode, list, index);
        EXPECT_EQ(f.s.Config.Scan.RevertChannel, c.revertAfter)
            << c.picked << " from " << c.fromMode;
        // The revert row must afterwards show a text that starts like the text for the expected
        // revert code.
        EXPECT_EQ(
            RowShownText(f.s, *FindRow(ScanInfoRows(), "Combo1(4)"), Language::English).front(),
            RevertText(c.revertAfter, Language::English).front());
    }
}

TEST(FeatureRows, BandExtensionOffLowersTransmitFrequencies) {
    // Fixture 2 is the UHF band, whose transmit maximum is 480 MHz.
    EditorFixture f(2);
    f.s.Extra.BandExtension = 1;
    AddChannel(f.s, 1, "500.00000");
    EXPECT_EQ(FieldText(f.s.Config.channel(1).TxFreq), "50000000");
    // Turning band extension off brings a stored transmit frequency of 500 MHz down to 480 MHz,
    // shown as "48000000".
    StoreCheck(f.s, *FindRow(OptFeaturesRows(), "Check6"), false);
    EXPECT_EQ(FieldText(f.s.Config.channel(1).TxFreq), "48000000");
    EXPECT_EQ(f.s.Extra.BandExtension, 0);
}

TEST(FeatureRows, CodeBoxesStoreTheirTextPaddedToSixteen) {
    EditorFixture f;
    const BoundRow& eot = *FindRow(OptFeaturesRows(), "Text1(1)");
    // The 3 typed characters are stored followed by 13 spaces to fill 16 bytes. The row shows them
    // without the padding.
    EXPECT_TRUE(StoreText(f.s, eot, "12#"));
    EXPECT_EQ(f.s.Config.Options.EotCode.raw(), "12#" + std::string(13, ' '));
    EXPECT_EQ(RowShownText(f.s, eot, Language::English), "12#");
    EXPECT_EQ(eot.charRule, DtmfCodeChar);
    EXPECT_EQ(eot.maxLength, 16);
}

} // namespace
} // namespace korvel
