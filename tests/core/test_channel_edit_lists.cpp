// The pick lists of the channel windows: the entries each offers by the
// channel's state, and how a stored value a list does not offer is shown.
#include "editors/ChannelEditLists.h"
#include "editors/ChannelTable.h"
#include "editors/ChannelWindowTexts.h"

#include <gtest/gtest.h>

using namespace korvel;

namespace {

using Entries = std::vector<std::string>;

// Every test starts from one channel at position 1 of group 1, created through the RX-frequency
// field with the defaults that creation fills in. slot is that channel's table index, and
// channel() reads the record through it on each call.
class ChannelEditLists : public ::testing::Test {
protected:
    ChannelEditLists() {
        ApplyChannelEdit(s, 1, 1, 1, "435.12500", false);
        slot = FindChannel(s.Config, 1);
    }
    ChannelRecord& channel() { return s.Config.channel(slot); }

    ProgramState s;
    int slot = 0;
};

TEST_F(ChannelEditLists, NewChannelShowsItsDefaultsInEveryList) {
    struct Case {
        ChannelDialogList list;
        Entries entries;
        int shown;
    };
    // With no decode tone and no option signalling, SpUnmute offers only "Carrier" and BusyLockout
    // has no "Repeater". The shown index follows the stored default: a new channel keeps TxPower
    // and ChannelSpacing at 1, so "High" and "25K(Wide)" are picked.
    const Case cases[] = {
        {ChannelDialogList::OptSignal, {"None", "DTMF"}, 0},
        {ChannelDialogList::SpUnmute, {"Carrier"}, 0},
        {ChannelDialogList::TxPower, {"Low", "High"}, 1},
        {ChannelDialogList::Spacing, {"12.5K(Narrow)", "25K(Wide)"}, 1},
        {ChannelDialogList::BusyLockout, {"Off", "Carrier"}, 0},
        {ChannelDialogList::PttId, {"Off", "BOT", "EOT", "Both"}, 0},
        {ChannelDialogList::AutodialMemory, {"1"}, 0},
        {ChannelDialogList::SignalRelation, {"And", "Or"}, 0},
    };
    // Streaming the enum as an int names the failing list. A new channel's values are all offered,
    // so no list may carry a kept entry.
    for (const Case& c : cases) {
        const ShownList l = DialogList(s, c.list, slot);
        EXPECT_EQ(l.entries, c.entries) << static_cast<int>(c.list);
        EXPECT_EQ(l.shown, c.shown) << static_cast<int>(c.list);
        EXPECT_FALSE(l.keepsStoredValue);
    }
    // Call1 offers "Off" followed by the numbers 1 to 16, which makes 17 entries.
    const ShownList call = DialogList(s, ChannelDialogList::Call1, slot);
    ASSERT_EQ(call.entries.size(), 17u);
    EXPECT_EQ(call.entries.front(), "Off");
    EXPECT_EQ(call.entries.back(), "16");
}

// Field 3 sets the decode tone and field 7 sets the option signalling. A DQT decode tone adds
// "Repeater" to the lockout list and turns the SpUnmute texts from Carrier to QT/DQT. Adding DTMF
// then brings in the two combined QT/DQT entries.
TEST_F(ChannelEditLists, LockoutAndSpUnmuteFollowDecodeToneAndOptionSignalling) {
    ApplyChannelEdit(s, 1, 1, 3, "D023N", false);
    EXPECT_EQ(DialogList(s, ChannelDialogList::BusyLockout, slot).entries,
              (Entries{"Off", "Carrier", "Repeater"}));
    EXPECT_EQ(DialogList(s, ChannelDialogList::SpUnmute, slot).entries, (Entries{"QT/DQT"}));

    ApplyChannelEdit(s, 1, 1, 7, "DTMF", false);
    EXPECT_EQ(DialogList(s, ChannelDialogList::SpUnmute, slot).entries,
              (Entries{"QT/DQT", "QT/DQT + Opt.Sig.", "QT/DQT or Opt.Sig"}));
}

TEST_F(ChannelEditLists, UnofferedStoredValuesGetOneMarkedEntryAndStayStored) {
    struct Case {
        ChannelDialogList list;
        i16 ChannelRecord::*field;
        i16 value;
        std::string marked;
    };
    // The marked entry uses the option's name where the code has one, such as "[FleetSync]" or
    // "[Repeater]", and otherwise the bare number. AutodialMemory 4 shows "[5]" because that list
    // counts from one. Call2 17 lies one past the last offered "16".
    const Case cases[] = {
        {ChannelDialogList::OptSignal, &ChannelRecord::OptSignal, 2, "[FleetSync]"},
        {ChannelDialogList::BusyLockout, &ChannelRecord::BusyLockout, 2, "[Repeater]"},
        {ChannelDialogList::BusyLockout, &ChannelRecord::BusyLockout, 3, "[Option Signalling]"},
        {ChannelDialogList::PttId, &ChannelRecord::PttId, 7, "[7]"},
        {ChannelDialogList::TxPower, &ChannelRecord::TxPower, -1, "[-1]"},
        {ChannelDialogList::AutodialMemory, &ChannelRecord::AutodialMemory, 4, "[5]"},
        {ChannelDialogList::SignalRelation, &ChannelRecord::SignalRelation, 2, "[2]"},
        {ChannelDialogList::Call2, &ChannelRecord::Call2, 17, "[17]"},
    };
    for (const Case& c : cases) {
        channel().*c.field = c.value;
        // The copy taken before the call lets the test prove that building a list never writes the
        // stored value back.
        const RadioConfig before = s.Config;
        const ShownList l = DialogList(s, c.list, slot);
        EXPECT_TRUE(l.keepsStoredValue) << c.marked;
        ASSERT_FALSE(l.entries.empty());
        EXPECT_EQ(l.entries.back(), c.marked);
        // The kept entry is always the last one and is the one shown. isKeptEntry is true only
        // there, never on an offered entry such as index 0.
        EXPECT_EQ(l.shown, static_cast<int>(l.entries.size()) - 1);
        EXPECT_TRUE(l.isKeptEntry(l.shown));
        EXPECT_FALSE(l.isKeptEntry(0));
        EXPECT_EQ(s.Config, before);
        // Cases share fields, such as both BusyLockout rows. Resetting to 0 lets each case start
        // from the default.
        channel().*c.field = 0;
    }
}

// The entry texts switch with LanguageIndex. An unoffered stored value is still bracketed in
// Chinese, and FleetSync keeps its English name.
TEST_F(ChannelEditLists, ListsFollowTheLanguage) {
    s.LanguageIndex = Language::Chinese;
    EXPECT_EQ(DialogList(s, ChannelDialogList::TxPower, slot).entries, (Entries{"低", "高"}));
    EXPECT_EQ(DialogList(s, ChannelDialogList::Call1, slot).entries.front(), "关");
    EXPECT_EQ(DialogList(s, ChannelDialogList::SignalRelation, slot).entries,
              (Entries{"与", "或"}));
    channel().OptSignal = 2;
    EXPECT_EQ(DialogList(s, ChannelDialogList::OptSignal, slot).entries,
              (Entries{"无", "DTMF", "[FleetSync]"}));
}

// The grid's pick lists are looked up by column number. Column 4 has none, and column 7 offers
// FleetSync plainly, while the dialog list only shows it as a kept entry.
TEST(GridColumnEntries, OfferTheColumnsListsInTheirOrder) {
    ProgramState s;
    EXPECT_EQ(GridColumnEntries(s, 5), (Entries{"Low", "High"}));
    EXPECT_EQ(GridColumnEntries(s, 6), (Entries{"Add", "Del"}));
    EXPECT_EQ(GridColumnEntries(s, 7), (Entries{"None", "DTMF", "FleetSync"}));
    EXPECT_EQ(GridColumnEntries(s, 8), (Entries{"Off", "On"}));
    EXPECT_EQ(GridColumnEntries(s, 9), (Entries{"12.5K(Narrow)", "25K(Wide)"}));
    EXPECT_TRUE(GridColumnEntries(s, 4).empty());
    s.LanguageIndex = Language::Chinese;
    EXPECT_EQ(GridColumnEntries(s, 6), (Entries{"添加", "删除"}));
    EXPECT_EQ(GridColumnEntries(s, 8), (Entries{"关", "开"}));
}

// The caption puts the row number after the localized channel word, so rows 7 and 16 read
// differently in each language.
TEST(ChannelWindowTexts, GridCaptionNamesTheRow) {
    EXPECT_EQ(grid_text::Caption(Language::English, 7), "Channel Information[Channel - 7]");
    EXPECT_EQ(grid_text::Caption(Language::Chinese, 16), "信道信息[信道 - 16]");
}

} // namespace
