// The DTMF and FleetSync windows as data: the code texts, the rows and what
// they show without a window, the autodial memories and the fleet list as
// the user changes them, each against the stored bytes.
#include "editors/DtmfForm.h"
#include "editors/DtmfText.h"
#include "editors/FleetSyncForm.h"
#include "model/ModInitV.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace korvel {
namespace {

// A new document's values (no template: the folder has none).
ProgramState newDocument() {
    ProgramState s;
    s.HomeDir = "/nonexistent";
    ResetToDefaults(s);
    return s;
}

// Looks up the row bound to the control name and returns the text it shows in language l. A
// missing control fails the check with its name, and the helper then returns an empty string so
// the calling case can go on.
std::string shown(const ProgramState& s, const BoundRows& rows, std::string_view control,
                  Language l = Language::English) {
    const BoundRow* r = FindRow(rows, control);
    EXPECT_NE(r, nullptr) << control;
    return r ? RowShownText(s, *r, l) : std::string();
}

// Each pair is checked both ways: * encodes to E and # to F, every other symbol passes unchanged,
// and decoding gives back the typed text. An empty text stays empty.
TEST(DtmfText, StarAndHashAreStoredAsEAndF) {
    struct Case {
        std::string shown, stored;
    };
    for (const Case& c : {Case{"1A*#", "1AEF"}, Case{"", ""}, Case{"**##", "EEFF"},
                          Case{"0123456789ABCD", "0123456789ABCD"}}) {
        EXPECT_EQ(EncodeDtmfText(c.shown), c.stored);
        EXPECT_EQ(DecodeDtmfText(c.stored), c.shown);
    }
    // A stored field shows its value: trailing blanks off, cut at the NUL.
    EXPECT_EQ(ShownDtmfCode(std::string("12EF\0           ", 16)), "12*#");
    // With all sixteen symbols filled there is no NUL and no blank to cut at, so the whole field
    // shows, its E and F as * and #.
    EXPECT_EQ(ShownDtmfCode("0123456789ABCDEF"), "0123456789ABCD*#");
}

// Each row is read in English and in Chinese. Numbers look the same in both, while Off, On and the
// words of Combo1(4) and Combo3 are translated. Text1(0) and Text1(3) show empty.
TEST(DtmfRows, ANewDocumentShowsTheDefaults) {
    const ProgramState s = newDocument();
    const BoundRows& rows = DtmfRows();
    struct Case {
        const char* control;
        const char* english;
        const char* chinese;
    };
    const Case cases[] = {
        {"Combo1(0)", "100", "100"},
        {"Combo1(2)", "1000", "1000"},
        {"Combo1(4)", "D Code", "D 码"},
        {"Combo1(3)", "Off", "关"},
        {"Combo1(1)", "Off", "关"},
        {"Check1", "On", "开"},
        {"Text1(0)", "", ""},
        {"Text1(1)", "000", "000"},
        {"Combo2(0)", "Off", "关"},
        {"Combo2(1)", "10", "10"},
        {"Combo2(3)", "Off", "关"},
        {"Combo1(6)", "Off", "关"},
        {"Combo2(2)", "Off", "关"},
        {"Check2", "Off", "关"},
        {"Combo3", "TX Inhibit", "发射抑制"},
        {"Text1(3)", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shown(s, rows, c.control), c.english) << c.control;
        EXPECT_EQ(shown(s, rows, c.control, Language::Chinese), c.chinese) << c.control;
    }
}

// For each list row, the entry at the picked position must carry the expected text. Storing it
// must write the expected value into the row's DtmfSettings field, and the row must then show that
// text again.
TEST(DtmfRows, ListsStoreTheirFieldAndOfferedEntriesOnly) {
    struct Case {
        const char* control;
        int pick; // list position
        const char* text;
        i16 DtmfSettings::*field;
        int stored;
    };
    // Every row but the group code stores the list position (speed 9 shows 500, delay 25 shows
    // 2500). The group code maps its entries to symbol values instead: Off 255, A 10, D 13, # 15,
    // * 14.
    const Case cases[] = {
        {"Combo1(0)", 9, "500", &DtmfSettings::DtmfSpeed, 9},
        {"Combo1(2)", 0, "Off", &DtmfSettings::FirstDigitDelay, 0},
        {"Combo1(2)", 25, "2500", &DtmfSettings::FirstDigitDelay, 25},
        {"Combo1(4)", 16, "16s", &DtmfSettings::DCodeAssignment, 16},
        {"Combo1(3)", 3, "1000", &DtmfSettings::StarHashTone, 3},
        {"Combo1(1)", 2, "500", &DtmfSettings::FirstDigitTime, 2},
        {"Combo2(0)", 0, "Off", &DtmfSettings::GroupCode, 255},
        {"Combo2(0)", 1, "A", &DtmfSettings::GroupCode, 10},
        {"Combo2(0)", 4, "D", &DtmfSettings::GroupCode, 13},
        {"Combo2(0)", 5, "#", &DtmfSettings::GroupCode, 15},
        {"Combo2(0)", 6, "*", &DtmfSettings::GroupCode, 14},
        {"Combo2(1)", 15, "15", &DtmfSettings::AutoResetTimer, 15},
        {"Combo2(3)", 3, "Beep Tone & Response", &DtmfSettings::DecodingResponse, 3},
        {"Combo1(6)", 3, "Both", &DtmfSettings::DtmfPttId, 3},
        {"Combo2(2)", 2, "Continuous", &DtmfSettings::CallAlert, 2},
        {"Combo3", 1, "TX/RX Inhibit", &DtmfSettings::StunType, 1},
    };
    for (const Case& c : cases) {
        ProgramState s = newDocument();
        // A new document already holds 255 (Off) for the group code. Starting each case at 12
        // makes the Off pick an actual change of the field.
        s.Config.Dtmf.GroupCode = 12;
        const BoundRow& row = *FindRow(DtmfRows(), c.control);
        const ShownList list = ShowListRow(s, row, Language::English);
        // The ASSERT ends this case before indexing past a list shorter than expected.
        ASSERT_LT(c.pick, static_cast<int>(list.entries.size())) << c.control;
        EXPECT_EQ(list.entries[static_cast<std::size_t>(c.pick)], c.text) << c.control;
        StoreListPick(s, row, list, c.pick);
        EXPECT_EQ(s.Config.Dtmf.*c.field, c.stored) << c.control << " " << c.text;
        EXPECT_EQ(shown(s, DtmfRows(), c.control), c.text);
    }
}

// Every field gets a value that its list or box does not offer. Each row then shows that value in
// brackets, and showing it rewrites nothing.
TEST(DtmfRows, ValuesTheListsDoNotOfferShowMarkedAndStay) {
    ProgramState s = newDocument();
    DtmfSettings& d = s.Config.Dtmf;
    d.DtmfSpeed = 12;
    d.FirstDigitDelay = 30;
    d.GroupCode = 5;
    d.DecodingResponse = 7;
    d.DtmfPttId = 4;
    d.StunType = -1;
    d.DtmfSideTone = 2;
    const RadioConfig before = s.Config;
    struct Case {
        const char* control;
        const char* text;
    };
    // Most rows bracket the raw stored number, but the first digit delay brackets its shown scale:
    // 30 stored shows [3000], just as 25 showed 2500 above. A stun type of -1 and a side tone of 2
    // are bracketed too.
    for (const Case& c : {Case{"Combo1(0)", "[12]"}, Case{"Combo1(2)", "[3000]"},
                          Case{"Combo2(0)", "[5]"}, Case{"Combo2(3)", "[7]"},
                          Case{"Combo1(6)", "[4]"}, Case{"Combo3", "[-1]"}, Case{"Check1", "[2]"}})
        EXPECT_EQ(shown(s, DtmfRows(), c.control), c.text) << c.control;
    // An unoffered group code shows as its two hexadecimal digits, with E read as *, so 0x1E shows
    // [1*].
    d.GroupCode = 0x1E;
    EXPECT_EQ(shown(s, DtmfRows(), "Combo2(0)"), "[1*]");
    d.GroupCode = 5;
    // Leaving a list on its marked entry keeps the stored value.
    const BoundRow& group = *FindRow(DtmfRows(), "Combo2(0)");
    // list.shown is the position of the bracketed entry. Storing that position returns false and
    // leaves the whole configuration equal to the copy taken before.
    const ShownList list = ShowListRow(s, group, Language::English);
    EXPECT_FALSE(StoreListPick(s, group, list, list.shown));
    EXPECT_TRUE(s.Config == before);
}

// The four code boxes each filter input through DtmfCodeChar and take up to 16 symbols. A typed
// code is stored with E and F and padded with blanks to the field size, without a NUL. An empty
// entry stores a field that reads as empty.
TEST(DtmfRows, CodeBoxesShowStarAndHashAndStoreEAndF) {
    ProgramState s = newDocument();
    struct Case {
        const char* control;
        FixedText<16> DtmfSettings::*field;
    };
    for (const Case& c :
         {Case{"Text1(0)", &DtmfSettings::DtmfBotCode},
          Case{"Text1(2)", &DtmfSettings::DtmfEotCode}, Case{"Text1(4)", &DtmfSettings::StunCode},
          Case{"Text1(5)", &DtmfSettings::KillCode}}) {
        const BoundRow& row = *FindRow(DtmfRows(), c.control);
        EXPECT_EQ(row.charRule, &DtmfCodeChar);
        EXPECT_EQ(row.maxLength, 16);
        StoreText(s, row, "1A*#");
        EXPECT_EQ((s.Config.Dtmf.*c.field).raw(), "1AEF" + std::string(12, ' ')) << c.control;
        EXPECT_EQ(RowShownText(s, row, Language::English), "1A*#");
        StoreText(s, row, "");
        EXPECT_EQ(FieldText(s.Config.Dtmf.*c.field), "");
    }
    // The hidden stun code of the stun group: as typed, NUL after a shorter code.
    const BoundRow& stun = *FindRow(DtmfRows(), "Text2");
    // The 10-byte field gets the three digits, then a NUL, then six blanks. Ten digits fill it
    // with no NUL.
    StoreText(s, stun, "123");
    EXPECT_EQ(s.Config.Dtmf.DecodeStunCode.raw(), std::string("123\0      ", 10));
    StoreText(s, stun, "0123456789");
    EXPECT_EQ(s.Config.Dtmf.DecodeStunCode.raw(), "0123456789");
    // The call code box holds no field.
    const RadioConfig before = s.Config;
    StoreText(s, *FindRow(DtmfRows(), "Text1(3)"), "123");
    EXPECT_TRUE(s.Config == before);
}

// A self ID is accepted only with three to ten characters, all of them digits. Two digits, an
// empty text, eleven digits and a letter are each refused.
TEST(DtmfRows, SelfIdTakesThreeToTenDigits) {
    struct Case {
        const char* text;
        bool ok;
    };
    for (const Case& c : {Case{"12", false}, Case{"", false}, Case{"123", true},
                          Case{"0123456789", true}, Case{"01234567890", false}, Case{"12A", false}})
        EXPECT_EQ(SelfIdAcceptable(c.text), c.ok) << c.text;
    // SelfIdChar keeps only digits from typed text, so 1a2*3# becomes 123.
    EXPECT_EQ(FilterEnteredText(U"1a2*3#", SelfIdChar), "123");
    ProgramState s = newDocument();
    // A stored ID with blanks around it shows trimmed.
    s.Config.Dtmf.SelfId.set(" 42 ", true);
    EXPECT_EQ(shown(s, DtmfRows(), "Text1(1)"), "42");
}

// The report lists the rows of DtmfPrintedRows in their order, each as caption=shown text. The
// stored begin code 1E prints as 1*, and the call code, which holds no field, prints empty.
TEST(DtmfRows, ThePrintedReportReadsTheEncodeRows) {
    ProgramState s = newDocument();
    s.Config.Dtmf.DtmfBotCode.set("1E");
    std::vector<std::string> lines;
    for (const BoundRow* r : DtmfPrintedRows())
        lines.push_back(r->caption(Language::English) + "=" +
                        RowShownText(s, *r, Language::English));
    EXPECT_EQ(lines, (std::vector<std::string>{"DTMF Speed[ms]=100", "First Digit Delay[ms]=1000",
                                               "D Code Assignment=D Code", "* and # Tone[ms]=Off",
                                               "First Digit Time[ms]=Off",
                                               "Call Code=", "DTMF Side Tone=On",
                                               "Begin of TX code=1*", "End of TX code="}));
}

// Autodial rows are numbered 1 to 16. A typed code adds a memory with that number at the end of
// the list, encoded with E and F and ended by a NUL and blanks inside the 16-byte field.
TEST(Autodial, TypedCodesCreateChangeAndRemoveMemories) {
    RadioConfig c = newDocument().Config;
    EXPECT_TRUE(SetAutodialEntry(c, 5, "1234"));
    ASSERT_EQ(c.AutodialCount, 1);
    EXPECT_EQ(c.AutodialList[0].Number, 5);
    EXPECT_EQ(c.AutodialList[0].Code.raw(), std::string("1234\0           ", 16));
    // Rows 2 and 9 land after row 5, so the list keeps the order of entry, not the order of row
    // numbers.
    EXPECT_TRUE(SetAutodialEntry(c, 2, "*#"));
    EXPECT_TRUE(SetAutodialEntry(c, 9, "0123456789ABCD*#"));
    EXPECT_EQ(c.AutodialList[1].Code.raw(), std::string("EF\0             ", 16));
    EXPECT_EQ(c.AutodialList[2].Code.raw(), "0123456789ABCDEF"); // 16 symbols: no NUL
    // AutodialCellText finds a memory by its row number and shows it decoded. A row without a
    // memory shows empty.
    EXPECT_EQ(AutodialCellText(c, 2), "*#");
    EXPECT_EQ(AutodialCellText(c, 3), "");
    // A changed code stays in its place; a cleared one goes and the list packs.
    EXPECT_TRUE(SetAutodialEntry(c, 2, "7"));
    EXPECT_EQ(c.AutodialList[1].Number, 2);
    // Clearing row 5 removes the first entry. Rows 2 and 9 move up to positions 0 and 1, and the
    // count drops to 2.
    EXPECT_TRUE(SetAutodialEntry(c, 5, ""));
    ASSERT_EQ(c.AutodialCount, 2);
    EXPECT_EQ(c.AutodialList[0].Number, 2);
    EXPECT_EQ(c.AutodialList[1].Number, 9);
    EXPECT_EQ(AutodialCellText(c, 5), "");
    // An empty row left empty, and rows outside the grid, store nothing.
    const RadioConfig before = c;
    EXPECT_FALSE(SetAutodialEntry(c, 4, ""));
    EXPECT_FALSE(SetAutodialEntry(c, 17, "1"));
    EXPECT_FALSE(SetAutodialEntry(c, 0, "1"));
    // Typing row 2's current code 7 again counts as no change and returns false.
    EXPECT_FALSE(SetAutodialEntry(c, 2, "7"));
    EXPECT_TRUE(c == before);
}

// The rows are filled from 16 down to 1, so the list starts with row 16. Retyping each row then
// finds its existing memory instead of adding one: the count stays 16 and row 16 keeps the first
// place.
TEST(Autodial, EverySixteenRowsOwnOneMemoryAtMost) {
    RadioConfig c = newDocument().Config;
    for (int n = 16; n >= 1; --n)
        SetAutodialEntry(c, n, std::to_string(n));
    EXPECT_EQ(c.AutodialCount, 16);
    for (int n = 1; n <= 16; ++n)
        SetAutodialEntry(c, n, "1");
    EXPECT_EQ(c.AutodialCount, 16);
    EXPECT_EQ(c.AutodialList[0].Number, 16);
}

// Own fleet and own ID show 99 and 999 above their stored values (150 stores 51, 2000 stores
// 1001), and fleet 255 with ID 0 shows blank. Picking one of the two while the other is blank or 0
// sets the other to its first entry, stored as 1. A blank pick clears both.
TEST(FleetSyncRows, OwnFleetAndIdGoTogether) {
    struct Case {
        const char* name;
        const char* control;
        const char* entry;
        int fleetBefore, idBefore;
        int fleetAfter, idAfter;
    };
    const Case cases[] = {
        {"fleet while blank gives the first ID", "Combo1(0)", "150", 255, 0, 51, 1},
        {"ID while blank gives the first fleet", "Combo1(1)", "2000", 255, 0, 1, 1001},
        {"fleet keeps the ID", "Combo1(0)", "349", 51, 77, 250, 77},
        {"ID keeps the fleet", "Combo1(1)", "4999", 51, 77, 51, 4000},
        {"blank fleet clears both", "Combo1(0)", " ", 51, 77, 255, 0},
        {"blank ID clears both", "Combo1(1)", " ", 51, 77, 255, 0},
        {"fleet beside an ID of 0 gives the first ID", "Combo1(0)", "100", 3, 0, 1, 1},
    };
    for (const Case& c : cases) {
        ProgramState s = newDocument();
        s.Config.FleetSync.OwnFleet = static_cast<i16>(c.fleetBefore);
        s.Config.FleetSync.OwnId = c.idBefore;
        const BoundRow& row = *FindRow(FleetSyncRows(), c.control);
        const ShownList list = ShowListRow(s, row, Language::English);
        // Entries are found by their text, so the case does not depend on where the blank entry
        // sits in the list.
        const auto it = std::find(list.entries.begin(), list.entries.end(), c.entry);
        ASSERT_NE(it, list.entries.end()) << c.name;
        StoreListPick(s, row, list, static_cast<int>(it - list.entries.begin()));
        EXPECT_EQ(s.Config.FleetSync.OwnFleet, c.fleetAfter) << c.name;
        EXPECT_EQ(s.Config.FleetSync.OwnId, c.idAfter) << c.name;
    }
}

// A new document shows both own fleet and own ID blank. The delay list offers every value from 0
// to 6000, one entry each. Combo1(4) offers 301 entries, starting with Off (关 in Chinese).
TEST(FleetSyncRows, ListsOfferExactlyTheirRangeAndMarkTheRest) {
    ProgramState s = newDocument();
    const BoundRows& rows = FleetSyncRows();
    EXPECT_EQ(shown(s, rows, "Combo1(0)"), " ");
    EXPECT_EQ(shown(s, rows, "Combo1(1)"), " ");
    EXPECT_EQ(shown(s, rows, "Combo1(2)"), "1200");
    EXPECT_EQ(shown(s, rows, "Combo1(3)"), "400");
    EXPECT_EQ(shown(s, rows, "Combo1(4)"), "10");
    EXPECT_EQ(shown(s, rows, "Check1"), "On");
    const ShownList delay = ShowListRow(s, *FindRow(rows, "Combo1(3)"), Language::English);
    EXPECT_EQ(delay.entries.size(), 6001u);
    EXPECT_EQ(delay.entries.front(), "0");
    EXPECT_EQ(delay.entries.back(), "6000");
    EXPECT_EQ(ShowListRow(s, *FindRow(rows, "Combo1(4)"), Language::Chinese).entries.front(), "关");
    EXPECT_EQ(ShowListRow(s, *FindRow(rows, "Combo1(4)"), Language::English).entries.size(), 301u);

    FleetSyncSettings& f = s.Config.FleetSync;
    // Every field is set beyond what its list offers. Fleet 253 shows [352] by the same +99, and
    // ID 0 beside a fleet shows [999], that is 999 above 0. The other three show their raw values.
    f = {253, 0, 2, 6001, 301, 1};
    const RadioConfig before = s.Config;
    EXPECT_EQ(shown(s, rows, "Combo1(0)"), "[352]");
    EXPECT_EQ(shown(s, rows, "Combo1(1)"), "[999]"); // no ID beside a fleet
    EXPECT_EQ(shown(s, rows, "Combo1(2)"), "[2]");
    EXPECT_EQ(shown(s, rows, "Combo1(3)"), "[6001]");
    EXPECT_EQ(shown(s, rows, "Combo1(4)"), "[301]");
    // Showing the bracketed values writes nothing back.
    EXPECT_TRUE(s.Config == before);
}

// Each step types into one cell of the fleet list and reads both cells of that row back. A number
// below the column's range is raised to its lowest value (fleet 50 shows 100), and one above it is
// lowered to its highest (ID 5000 shows 4999). The other cell of a new row shows All.
TEST(FleetList, CellsClampFillTheOtherWithAllAndClearTheirEntry) {
    using namespace fleet_sync;
    struct Step {
        int row, column;
        const char* typed;
        const char* fleetShown;
        const char* idShown;
    };
    RadioConfig c = newDocument().Config;
    const Step steps[] = {
        {3, FleetColumn, "50", "100", "All"},   {3, IdColumn, "5000", "100", "4999"},
        {3, FleetColumn, "200", "200", "4999"}, {3, FleetColumn, "A", "All", "4999"},
        {5, IdColumn, "1", "All", "1000"},      {5, IdColumn, "All", "All", "All"},
        {7, FleetColumn, "349", "349", "All"},
    };
    for (const Step& st : steps) {
        CommitFleetCell(c, st.row, st.column, st.typed);
        EXPECT_EQ(FleetCellText(c, st.row, FleetColumn, Language::English), st.fleetShown)
            << st.row << " " << st.typed;
        EXPECT_EQ(FleetCellText(c, st.row, IdColumn, Language::English), st.idShown)
            << st.row << " " << st.typed;
    }
    // Rows 3, 5 and 7 hold entries. Row 3's fleet, All, is stored as 0, and its ID 4999 is stored
    // as 4000, which is 999 below the shown value.
    ASSERT_EQ(c.FleetCount, 3);
    EXPECT_EQ(c.FleetList[0].Number, 3);
    EXPECT_EQ(c.FleetList[0].Fleet, 0);
    EXPECT_EQ(c.FleetList[0].Id, 4000);
    EXPECT_EQ(FleetCellText(c, 5, FleetColumn, Language::Chinese), "所有");
    // Clearing a cell removes the row's entry; the later ones move up.
    EXPECT_TRUE(CommitFleetCell(c, 3, IdColumn, ""));
    ASSERT_EQ(c.FleetCount, 2);
    EXPECT_EQ(c.FleetList[0].Number, 5);
    EXPECT_EQ(c.FleetList[1].Number, 7);
    EXPECT_EQ(FleetCellText(c, 3, FleetColumn, Language::English), "");
    // Clearing row 3 again returns false, and so does typing 100 into row 9.
    EXPECT_FALSE(CommitFleetCell(c, 3, FleetColumn, ""));
    EXPECT_FALSE(CommitFleetCell(c, 9, FleetColumn, "100"));
    // A stored value out of range shows marked and stays when the other cell changes.
    c.FleetList[1].Fleet = 300;
    EXPECT_EQ(FleetCellText(c, 7, FleetColumn, Language::English), "[399]");
    CommitFleetCell(c, 7, IdColumn, "1234");
    EXPECT_EQ(c.FleetList[1].Fleet, 300);
    EXPECT_EQ(c.FleetList[1].Id, 235);
}

// A cell accepts an empty text, All in either language, A for All, or a number of up to three
// digits in the fleet column and up to four in the ID column. Letters mixed with digits, All with
// more after it, and AA are refused.
TEST(FleetList, CellBoxTakesAllOrANumberOfItsColumn) {
    using namespace fleet_sync;
    struct Case {
        const char* text;
        int column;
        bool ok;
    };
    const Case cases[] = {
        {"", FleetColumn, true},   {"A", FleetColumn, true},   {"All", IdColumn, true},
        {"所有", IdColumn, true},  {"A1", FleetColumn, false}, {"1A", IdColumn, false},
        {"All5", IdColumn, false}, {"123", FleetColumn, true}, {"1234", FleetColumn, false},
        {"1234", IdColumn, true},  {"12345", IdColumn, false}, {"AA", IdColumn, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FleetCellTextAllowed(c.text, c.column), c.ok) << c.text << " " << c.column;
    // FleetCellChar uppercases a, keeps digits and A, and drops b and #, so a1b#A becomes A1A.
    EXPECT_EQ(FilterEnteredText(U"a1b#A", FleetCellChar), "A1A");
}

} // namespace
} // namespace korvel
