// The channel table operations: edits, creation and removal, the clipboard,
// the group priority channels and the window refreshes.
#include "editors/ChannelTable.h"

#include "editors/ChannelFieldText.h"

#include "editor_fixture.h"

#include <gtest/gtest.h>

using namespace korvel;
using korvel::test::EditorFixture;

namespace {

// This lists channel numbers in table-slot order, which is the order that removal and paste
// change.
std::vector<int> numbers(const RadioConfig& c) {
    std::vector<int> out;
    for (int slot = 1; slot <= ChannelsInUse(c); ++slot)
        out.push_back(c.channel(slot).ChannelNumber);
    return out;
}

// An ASSERT inside a void helper returns only from the helper, and the calling test goes on.
void addChannels(ProgramState& s, std::initializer_list<int> list) {
    for (int n : list)
        ASSERT_NE(AddChannel(s, n, "435.00000"), 0) << n;
}

} // namespace

// Editing RX at an empty position creates the record. TX copies RX and is marked as following it,
// both tones are "FFFF", TxPower, spacing and ScanAdd are 1, and every other option is 0.
// "435.125" is stored padded to eight digits. Group 1's priority becomes the new position 3, and
// no message is shown.
TEST(ChannelTable, EnteringAnRxFrequencyCreatesAChannelWithTheDefaults) {
    EditorFixture f(2);
    ApplyChannelEdit(f.s, 1, 3, kFieldRxFreq, "435.125", true);
    ASSERT_EQ(f.s.Config.ChannelCount, 1);
    const ChannelRecord& r = f.s.Config.channel(1);
    EXPECT_EQ(r.ChannelNumber, 3);
    EXPECT_EQ(r.FreDataOK, 1);
    EXPECT_EQ(r.RxFreq.raw(), "43512500");
    EXPECT_EQ(r.TxFreq.raw(), "43512500");
    EXPECT_EQ(r.TxFromRx, 1);
    EXPECT_EQ(r.DecodeTone.raw(), "FFFF");
    EXPECT_EQ(r.EncodeTone.raw(), "FFFF");
    EXPECT_EQ(r.TxPower, 1);
    EXPECT_EQ(r.ChannelSpacing, 1);
    EXPECT_EQ(r.ScanAdd, 1);
    EXPECT_EQ(r.SpareOption0 | r.SpUnmute | r.BusyLockout | r.PttId | r.AutodialMemory |
                  r.SpareOption1 | r.SpareOption2 | r.Reverse | r.TalkAround | r.OptSignal |
                  r.SignalRelation | r.Call1 | r.Call2,
              0);
    EXPECT_EQ(f.s.Config.Scan.PriorityChannel[0], 3) << "AddChannelAt repairs the priority";
    EXPECT_TRUE(f.notifier.shown.empty());
}

// With band 2, RX 500 is accepted unwarned but the copied TX is held at 480 MHz.
TEST(ChannelTable, NewChannelTxIsClampedWithTheTransmitRule) {
    EditorFixture f(2);
    ApplyChannelEdit(f.s, 1, 1, kFieldRxFreq, "500", true);
    EXPECT_EQ(f.s.Config.channel(1).RxFreq.raw(), "50000000");
    EXPECT_EQ(f.s.Config.channel(1).TxFreq.raw(), "48000000");
    EXPECT_EQ(f.notifier.count(Msg::OutOfRange), 0) << "500 is a valid RX on this band";
}

// A value out of range, or text that is not a number, is stored as the nearest band limit with one
// OutOfRange message. For example, band 2 RX 399.99999 becomes 40000000, and band 0 RX "abc"
// becomes 13600000.
TEST(ChannelTable, OutOfRangeAndNonNumericEntriesLandOnTheLimitWithOneWarning) {
    const struct {
        int band;
        int field;
        const char* text;
        const char* stored;
    } cases[] = {
        {2, kFieldRxFreq, "399.99999", "40000000"},
        {2, kFieldTxFreq, "520", "48000000"},
        {0, kFieldRxFreq, "abc", "13600000"},
        {0, kFieldTxFreq, "999", "17400000"},
    };
    for (const auto& c : cases) {
        EditorFixture f(c.band);
        AddChannel(f.s, 1, c.band == 0 ? "150.00000" : "435.00000");
        ApplyChannelEdit(f.s, 1, 1, c.field, c.text, true);
        const ChannelRecord& r = f.s.Config.channel(1);
        EXPECT_EQ((c.field == kFieldRxFreq ? r.RxFreq : r.TxFreq).raw(), c.stored) << c.text;
        EXPECT_EQ(f.notifier.count(Msg::OutOfRange), 1) << c.text;
    }
}

// Position 17, groups 0 and 9, an empty RX and a non-RX edit of an empty position all add nothing.
// Group 2 position 1 becomes channel number 17, so numbers run 16 per group.
TEST(ChannelTable, EditsOfEmptyPositionsAndOutsideTheGroupsAreIgnored) {
    EditorFixture f(2);
    ApplyChannelEdit(f.s, 1, 5, kFieldTxPower, "Low", true);
    ApplyChannelEdit(f.s, 1, 5, kFieldRxFreq, "", true);
    ApplyChannelEdit(f.s, 1, 17, kFieldRxFreq, "435", true);
    ApplyChannelEdit(f.s, 0, 1, kFieldRxFreq, "435", true);
    ApplyChannelEdit(f.s, 9, 1, kFieldRxFreq, "435", true);
    EXPECT_EQ(f.s.Config.ChannelCount, 0);
    ApplyChannelEdit(f.s, 2, 1, kFieldRxFreq, "435", true);
    EXPECT_EQ(numbers(f.s.Config), std::vector<int>{17});
}

// Clearing RX deletes the record and shifts later slots down. The lost priority 2 goes to 3, the
// group's last channel in table order.
TEST(ChannelTable, ClearingRxRemovesTheChannelAndClosesTheGap) {
    EditorFixture f(2);
    addChannels(f.s, {1, 2, 3});
    f.s.Config.Scan.PriorityChannel[0] = 2;
    ApplyChannelEdit(f.s, 1, 2, kFieldRxFreq, "", true);
    EXPECT_EQ(numbers(f.s.Config), (std::vector<int>{1, 3}));
    EXPECT_EQ(f.s.Config.Scan.PriorityChannel[0], 3) << "the group's last channel in table order";
}

// The integer overload of ApplyChannelEdit writes number fields without text parsing.
TEST(ChannelTable, NumberFieldsByInteger) {
    EditorFixture f(2);
    addChannels(f.s, {4});
    ApplyChannelEdit(f.s, 1, 4, kFieldTalkAround, 1, true);
    ApplyChannelEdit(f.s, 1, 4, kFieldCall2, 7, true);
    EXPECT_EQ(f.s.Config.channel(1).TalkAround, 1);
    EXPECT_EQ(f.s.Config.channel(1).Call2, 7);
}

// With no window open, no refresh is recorded. Once the grid or dialog is open, the three later
// edits record exactly the two calls listed, in that order.
TEST(ChannelTable, RefreshesOnlyTheOpenWindows) {
    EditorFixture f(2);
    ApplyChannelEdit(f.s, 1, 1, kFieldRxFreq, "435", true);
    EXPECT_TRUE(f.views.calls.empty());

    f.views.grid = true;
    ApplyChannelEdit(f.s, 1, 1, kFieldTxPower, "Low", true);
    ApplyChannelEdit(f.s, 1, 1, kFieldTxPower, "High", false);
    f.views.dialog = true;
    ApplyChannelEdit(f.s, 1, 1, kFieldTxPower, "Low", false);
    EXPECT_EQ(f.views.calls, (std::vector<std::string>{"row 1/1", "dialog follows grid"}));
}

// AddChannel returns the slot it filled, 1 to 16, and 0 when the table is full or the number is
// already in use. An RX edit on a full table adds nothing either.
TEST(ChannelTable, AFullTableTakesNoSeventeenthEntry) {
    EditorFixture f(2);
    for (int n = 1; n <= 16; ++n)
        ASSERT_EQ(AddChannel(f.s, n + 16, "435"), n);
    EXPECT_EQ(AddChannel(f.s, 1, "435"), 0);
    ApplyChannelEdit(f.s, 1, 1, kFieldRxFreq, "435", true);
    EXPECT_EQ(f.s.Config.ChannelCount, 16);
    EXPECT_EQ(AddChannel(f.s, 17, "436"), 0) << "a number in use is not added twice";
}

// Unknown numbers, slot 0 and a slot past the count change nothing. After 5 goes, 6 and 7 move to
// slots 1 and 2, so RemoveChannelAt(2) removes 7.
TEST(ChannelTable, RemoveByNumberAndBySlot) {
    EditorFixture f(2);
    addChannels(f.s, {5, 6, 7});
    RemoveChannel(f.s, 9);
    RemoveChannelAt(f.s, 0);
    RemoveChannelAt(f.s, 4);
    EXPECT_EQ(numbers(f.s.Config), (std::vector<int>{5, 6, 7}));
    RemoveChannel(f.s, 5);
    RemoveChannelAt(f.s, 2);
    EXPECT_EQ(numbers(f.s.Config), (std::vector<int>{6}));
}

// Paste returns false only before any copy. Pasting onto an existing number overwrites its content
// but keeps the number, and pasting onto a new number appends it at the table's end. Copying an
// empty row stores a record with FreDataOK 0, and pasting that record removes the target channel.
TEST(ChannelTable, CopyAndPaste) {
    EditorFixture f(2);
    addChannels(f.s, {1, 2});
    f.s.Config.channel(1).DecodeTone.set("0100");

    EXPECT_FALSE(PasteChannel(f.s, 2)) << "paste before any copy does nothing";
    EXPECT_EQ(f.s.Config.ChannelCount, 2);

    CopyChannel(f.s, 1);
    EXPECT_TRUE(f.s.Editor.ClipboardFilled);
    EXPECT_TRUE(PasteChannel(f.s, 2));
    EXPECT_EQ(f.s.Config.channel(2).DecodeTone.raw(), "0100");
    EXPECT_EQ(f.s.Config.channel(2).ChannelNumber, 2);

    EXPECT_TRUE(PasteChannel(f.s, 9));
    EXPECT_EQ(numbers(f.s.Config), (std::vector<int>{1, 2, 9}));
    EXPECT_EQ(f.s.Config.channel(3).DecodeTone.raw(), "0100");

    CopyChannel(f.s, 4); // an empty row
    EXPECT_EQ(f.s.Editor.curCopyUFre.FreDataOK, 0);
    EXPECT_TRUE(PasteChannel(f.s, 2));
    EXPECT_EQ(numbers(f.s.Config), (std::vector<int>{1, 9})) << "pasting nothing clears the target";
}

// Cut removes the channel, keeps its record, and repairs the group priority to the last remaining
// channel. A cut of an empty row empties the clipboard and still repairs the stale priority 12 to
// 5.
TEST(ChannelTable, CutRemovesAndKeepsTheRecord) {
    EditorFixture f(2);
    addChannels(f.s, {1, 2});
    f.s.Config.Scan.PriorityChannel[0] = 2;
    CutChannel(f.s, 2);
    EXPECT_EQ(numbers(f.s.Config), std::vector<int>{1});
    EXPECT_EQ(f.s.Editor.curCopyUFre.ChannelNumber, 2);
    EXPECT_EQ(f.s.Config.Scan.PriorityChannel[0], 1);
    PasteChannel(f.s, 5);
    EXPECT_EQ(numbers(f.s.Config), (std::vector<int>{1, 5}));

    f.s.Config.Scan.PriorityChannel[0] = 12;
    CutChannel(f.s, 8); // nothing there: empty clipboard, priority repaired
    EXPECT_EQ(f.s.Editor.curCopyUFre.FreDataOK, 0);
    EXPECT_EQ(f.s.Config.Scan.PriorityChannel[0], 5);
}

// Paste still reports true when the table is full, though the new number is never added.
TEST(ChannelTable, PasteOnAFullTableDropsTheNewEntry) {
    EditorFixture f(2);
    for (int n = 1; n <= 16; ++n)
        AddChannel(f.s, n, "435");
    CopyChannel(f.s, 1);
    EXPECT_TRUE(PasteChannel(f.s, 40));
    EXPECT_EQ(f.s.Config.ChannelCount, 16);
    EXPECT_EQ(FindChannel(f.s.Config, 40), 0);
}

// Positions come from channel numbers: 17 and 20 are group 2 positions 1 and 4, and 2 is group 1
// position 2. In the last case, 0 counts as no position, and 17, last in table order, gives 1. An
// empty group gets 255.
TEST(ChannelTable, RepairGroupPriorityPerGroup) {
    struct Case {
        std::vector<int> channels;
        i16 before[3];
        i16 after[3];
    };
    const Case cases[] = {
        {{1, 5, 3}, {5, 255, 255}, {5, 255, 255}}, // still there
        {{1, 5, 3}, {9, 255, 255}, {3, 255, 255}}, // last of the group in table order
        {{}, {4, 4, 4}, {255, 255, 255}},          // no channel left
        {{17, 20, 2}, {255, 255, 1}, {2, 4, 255}}, // groups 1 and 2, group 3 empty
        {{20, 17}, {255, 4, 255}, {255, 4, 255}},  // group 2 keeps 4
        {{20, 17}, {255, 0, 255}, {255, 1, 255}},  // 0 is no position
    };
    for (const Case& c : cases) {
        EditorFixture f(2);
        for (int n : c.channels)
            AddChannel(f.s, n, "435");
        for (int g = 0; g < 3; ++g)
            f.s.Config.Scan.PriorityChannel[g] = c.before[g];
        RepairGroupPriority(f.s);
        for (int g = 0; g < 3; ++g)
            EXPECT_EQ(f.s.Config.Scan.PriorityChannel[g], c.after[g]) << "group " << g + 1;
    }
}

// With the scan window open, a lost priority goes to the first remaining channel in table order,
// not the last. Removing 5 from {5, 2, 9} gives 2. Each removal records one "scan" refresh.
TEST(ChannelTable, WithTheScanWindowOpenAGroupTakesItsFirstChannelAndTheWindowShowsIt) {
    struct Case {
        std::vector<int> channels; // group 1 positions before the removal
        int removed;
        i16 priority;
        i16 expected;
    };
    const Case cases[] = {
        {{5, 2, 9}, 9, 5, 5}, // the priority channel still exists
        {{5, 2, 9}, 5, 5, 2}, // gone: the first remaining channel, not the last record
        {{4}, 4, 4, 255},     // the group's last channel went: none
        {{3, 7}, 7, 256, 3},  // none as a radio gives it back
    };
    for (const Case& c : cases) {
        EditorFixture f(2);
        for (int position : c.channels)
            AddChannel(f.s, position, "435");
        f.views.scan = true;
        f.s.Config.Scan.PriorityChannel[0] = c.priority;
        RemoveChannel(f.s, c.removed);
        EXPECT_EQ(f.s.Config.Scan.PriorityChannel[0], c.expected) << c.removed;
        EXPECT_EQ(f.views.calls, std::vector<std::string>{"scan"});
    }
}

// This gives the sorted positions in one group. 19 is group 2 position 3, 33 is group 3 position
// 1, and group 4 has nothing.
TEST(ChannelTable, GroupChannelListIsSortedPositions) {
    EditorFixture f(2);
    addChannels(f.s, {12, 3, 19, 7, 16, 33});
    EXPECT_EQ(FillGroupChannelList(f.s.Config, 1), (std::vector<int>{3, 7, 12, 16}));
    EXPECT_EQ(FillGroupChannelList(f.s.Config, 2), std::vector<int>{3});
    EXPECT_EQ(FillGroupChannelList(f.s.Config, 3), std::vector<int>{1});
    EXPECT_TRUE(FillGroupChannelList(f.s.Config, 4).empty());
}

// Switching the band extension off lowers only a TX above 480 MHz to 480. RX, a TX already in
// range and an empty TX stay as they are. No message is shown, and the grid and dialog refresh in
// the order listed.
TEST(ChannelTable, SwitchingTheBandExtensionOffLowersOnlyTransmitFrequencies) {
    EditorFixture f(2);
    f.s.Extra.BandExtension = 1;
    AddChannel(f.s, 1, "510.00000");
    AddChannel(f.s, 2, "470.00000");
    AddChannel(f.s, 3, "515.00000");
    SetChannelFieldFromText(f.s, f.s.Config.channel(3), kFieldTxFreq, "");
    ASSERT_EQ(f.s.Config.channel(1).TxFreq.raw(), "51000000");
    f.views.grid = f.views.dialog = true;

    f.s.Extra.BandExtension = 0;
    ReclampTxFrequencies(f.s);
    EXPECT_EQ(f.s.Config.channel(1).TxFreq.raw(), "48000000");
    EXPECT_EQ(f.s.Config.channel(1).RxFreq.raw(), "51000000");
    EXPECT_EQ(f.s.Config.channel(2).TxFreq.raw(), "47000000");
    EXPECT_EQ(f.s.Config.channel(3).TxFreq.raw(), "FFFFFFFF");
    EXPECT_TRUE(f.notifier.shown.empty());
    EXPECT_EQ(f.views.calls, (std::vector<std::string>{"all", "dialog follows grid"}));
}
