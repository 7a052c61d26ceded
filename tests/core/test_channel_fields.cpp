// Channel fields as display texts: ChannelValueText and the side effects of
// SetChannelFieldFromText.
#include "editors/ChannelFieldText.h"
#include "editors/ChannelTable.h"

#include "editor_fixture.h"

#include <gtest/gtest.h>

using namespace korvel;
using korvel::test::EditorFixture;

namespace {

// EditorFixture's 2 is the same band argument that the table tests give, where band 2 limits TX to
// 480 MHz. SetUp requires position 1 to land in table slot 1, so r() is that channel. set() writes
// through SetChannelFieldFromText, so it reads text in the current language. decode() and encode()
// return the raw tone code.
struct ChannelFields : ::testing::Test {
    EditorFixture f{2};
    ChannelRecord& r() { return f.s.Config.channel(1); }
    void SetUp() override { ASSERT_EQ(AddChannel(f.s, 1, "435.12500"), 1); }
    void set(int field, const char* value) { SetChannelFieldFromText(f.s, r(), field, value); }
    std::string decode() { return FieldText(r().DecodeTone); }
    std::string encode() { return FieldText(r().EncodeTone); }
};

} // namespace

// ChannelValueText takes field, stored value and table slot. A value outside a field's options,
// such as TxPower 2, BusyLockout 4 or OptSignal -1, gives an empty text. Field 10 shows the
// Carrier texts here because the fixture channel has no decode tone. Field 12 turns the stored 0
// to 15 into "1" to "16".
TEST_F(ChannelFields, OptionTextsInBothLanguages) {
    struct Case {
        int field, value;
        const char* english;
        const char* chinese;
    };
    const Case cases[] = {
        {5, 0, "Low", "低"},
        {5, 1, "High", "高"},
        {6, 1, "Add", "添加"},
        {6, 0, "Del", "删除"},
        {7, 0, "None", "无"},
        {7, 2, "FleetSync", "FleetSync"},
        {8, 3, "Both", "两个"},
        {8, 0, "Off", "关"},
        {9, 0, "12.5K(Narrow)", "12.5K(窄带)"},
        {9, 1, "25K(Wide)", "25K(宽带)"},
        {10, 0, "Carrier", "BUSY"},
        {10, 1, "Carrier + Opt.Sig.", "载波+可选信令"},
        {10, 2, "Carrier or Opt.Sig", "载波或可选信令"},
        {11, 2, "Repeater", "Repeater"},
        {11, 3, "Option Signalling", "可选信令"},
        {12, 0, "1", "1"},
        {12, 15, "16", "16"},
        {5, 2, "", ""},
        {11, 4, "", ""},
        {7, -1, "", ""},
    };
    // The language is set before each call so that both texts of a case are checked from the same
    // stored value.
    for (const Case& c : cases) {
        f.s.LanguageIndex = Language::English;
        EXPECT_EQ(ChannelValueText(f.s, c.field, c.value, 1), c.english)
            << c.field << "/" << c.value;
        f.s.LanguageIndex = Language::Chinese;
        EXPECT_EQ(ChannelValueText(f.s, c.field, c.value, 1), c.chinese)
            << c.field << "/" << c.value;
    }
}

// A decode tone switches the SpUnmute texts to QT/DQT. Slot 0 means no channel, so there is no
// decode tone to read and "Carrier" comes back. The text overload for field 3 turns a raw tone
// code into its display text, and "FFFF" gives the none text of the current language.
TEST_F(ChannelFields, SpUnmuteTextsFollowTheDecodeTone) {
    r().DecodeTone.set("0100");
    EXPECT_EQ(ChannelValueText(f.s, 10, 0, 1), "QT/DQT");
    EXPECT_EQ(ChannelValueText(f.s, 10, 1, 1), "QT/DQT + Opt.Sig.");
    EXPECT_EQ(ChannelValueText(f.s, 10, 2, 1), "QT/DQT or Opt.Sig");
    EXPECT_EQ(ChannelValueText(f.s, 10, 0, 0), "Carrier") << "no channel: no decode tone";
    f.s.LanguageIndex = Language::Chinese;
    EXPECT_EQ(ChannelValueText(f.s, 10, 0, 1), "REPEAT");
    EXPECT_EQ(ChannelValueText(f.s, 10, 2, 1), "QT/DQT或可选信令");
    EXPECT_EQ(ChannelValueText(f.s, 3, "0201"), "D023N");
    EXPECT_EQ(ChannelValueText(f.s, 3, "FFFF"), "无");
}

// An empty RX is ignored. An empty TX stores "FFFFFFFF", marks TX as following RX, and also clears
// the encode tone and Reverse, so the display cell goes blank. An explicit TX sets TxFromRx to 0.
TEST_F(ChannelFields, FrequencyFields) {
    set(1, "436.00000");
    EXPECT_EQ(r().RxFreq.raw(), "43600000");
    set(1, "");
    EXPECT_EQ(r().RxFreq.raw(), "43600000") << "an empty RX never empties the field";
    set(2, "440.00000");
    EXPECT_EQ(r().TxFreq.raw(), "44000000");
    EXPECT_EQ(r().TxFromRx, 0);
    r().EncodeTone.set("0100");
    r().Reverse = 1;
    set(2, "");
    EXPECT_EQ(r().TxFreq.raw(), "FFFFFFFF");
    EXPECT_EQ(r().TxFromRx, 1);
    EXPECT_EQ(encode(), "FFFF");
    EXPECT_EQ(r().Reverse, 0);
    EXPECT_EQ(ChannelFieldDisplay(f.s, r(), 2), "");
}

// The copy happens only while the encode tone is still "FFFF". Setting the decode tone back to
// none, or to a second tone, leaves encode alone, and text that matches no tone changes nothing.
TEST_F(ChannelFields, FirstDecodeToneIsCopiedToAnEmptyEncodeTone) {
    set(3, "D023N");
    EXPECT_EQ(decode(), "0201");
    EXPECT_EQ(encode(), "0201");
    set(3, "None");
    EXPECT_EQ(decode(), "FFFF");
    EXPECT_EQ(encode(), "0201") << "setting the decode tone back to none keeps the encode tone";
    set(3, "67.0");
    EXPECT_EQ(decode(), "0100");
    EXPECT_EQ(encode(), "0201") << "the encode tone is not empty";
    set(3, "abc");
    EXPECT_EQ(decode(), "0100") << "an unrecognised text keeps the tone";
}

// The copy works the other way too. "67" stores a different code from "67.0" in the decode test,
// so the exact text decides the tone.
TEST_F(ChannelFields, FirstEncodeToneIsCopiedToAnEmptyDecodeTone) {
    set(4, "88.5");
    EXPECT_EQ(encode(), "0108");
    EXPECT_EQ(decode(), "0108");
    set(4, "67");
    EXPECT_EQ(encode(), "829E");
    EXPECT_EQ(decode(), "0108");
}

// BusyLockout 2 ("Repeater") falls to 1 ("Carrier") whenever an edit leaves the decode tone at
// none. That happens with a decode tone cleared, with an encode edit that copies nothing, and with
// an option-signalling edit made while decode is none.
TEST_F(ChannelFields, RepeaterNeedsADecodeTone) {
    r().DecodeTone.set("0100");
    r().BusyLockout = 2;
    set(3, "None");
    EXPECT_EQ(r().BusyLockout, 1);

    r().DecodeTone.set("FFFF");
    r().EncodeTone.set("0100");
    r().BusyLockout = 2;
    set(4, "None"); // encode was set: no copy, decode stays none
    EXPECT_EQ(r().BusyLockout, 1);

    r().BusyLockout = 2;
    set(7, "DTMF");
    EXPECT_EQ(r().OptSignal, 1);
    EXPECT_EQ(r().BusyLockout, 1);
}

// Setting option signalling to none resets the values offered only with it: BusyLockout 3 and
// SpUnmute 2 both return to 0.
TEST_F(ChannelFields, OptionSignallingNoneResetsWhatDependsOnIt) {
    r().OptSignal = 2;
    r().BusyLockout = 3;
    r().SpUnmute = 2;
    set(7, "None");
    EXPECT_EQ(r().OptSignal, 0);
    EXPECT_EQ(r().BusyLockout, 0);
    EXPECT_EQ(r().SpUnmute, 0);
    set(7, "FleetSync");
    EXPECT_EQ(r().OptSignal, 2);
    set(7, "whatever");
    EXPECT_EQ(r().OptSignal, 2) << "an unknown text leaves the field";
}

// Unknown text falls back per field. TxPower and spacing go to 1, ScanAdd and PttId go to 0, and
// SpUnmute, BusyLockout and AutodialMemory keep their value. "Option Signalling" without option
// signalling is refused. AutodialMemory "3" stores 2 because the text counts from one. Fields 13
// to 20 take the plain number, and field 15 also writes ScanAdd.
TEST_F(ChannelFields, OptionTextsAndTheirFallbacks) {
    struct Case {
        int field;
        const char* text;
        i16 ChannelRecord::*member;
        i16 before, after;
    };
    const Case cases[] = {
        {5, "Low", &ChannelRecord::TxPower, 1, 0},
        {5, "xyz", &ChannelRecord::TxPower, 0, 1},
        {6, "Add", &ChannelRecord::ScanAdd, 0, 1},
        {6, "xyz", &ChannelRecord::ScanAdd, 1, 0},
        {8, "EOT", &ChannelRecord::PttId, 0, 2},
        {8, "Both", &ChannelRecord::PttId, 0, 3},
        {8, "xyz", &ChannelRecord::PttId, 3, 0},
        {9, "12.5K(Narrow)", &ChannelRecord::ChannelSpacing, 1, 0},
        {9, "xyz", &ChannelRecord::ChannelSpacing, 0, 1},
        {10, "Carrier or Opt.Sig", &ChannelRecord::SpUnmute, 0, 2},
        {10, "QT/DQT", &ChannelRecord::SpUnmute, 2, 2}, // not a text of this decode state
        {11, "Repeater", &ChannelRecord::BusyLockout, 0, 2},
        {11, "Carrier", &ChannelRecord::BusyLockout, 0, 1},
        {11, "Option Signalling", &ChannelRecord::BusyLockout, 1, 1},
        {11, "xyz", &ChannelRecord::BusyLockout, 1, 1},
        {12, "3", &ChannelRecord::AutodialMemory, 0, 2},
        {12, "x", &ChannelRecord::AutodialMemory, 5, 5},
        {13, "7", &ChannelRecord::SpareOption1, 0, 7},
        {14, "-2", &ChannelRecord::SpareOption2, 0, -2},
        {15, "0", &ChannelRecord::ScanAdd, 1, 0},
        {16, "1", &ChannelRecord::Reverse, 0, 1},
        {17, "1", &ChannelRecord::TalkAround, 0, 1},
        {18, "1", &ChannelRecord::SignalRelation, 0, 1},
        {19, "4", &ChannelRecord::Call1, 0, 4},
        {20, "16", &ChannelRecord::Call2, 0, 16},
    };
    for (const Case& c : cases) {
        // Each case sets its starting value first, since several cases share a member.
        r().*c.member = c.before;
        set(c.field, c.text);
        EXPECT_EQ(r().*c.member, c.after) << "field " << c.field << " '" << c.text << "'";
    }
}

// In Chinese, only the Chinese texts match. set(3, "D023N") gives a decode tone first, so the
// QT/DQT text for SpUnmute is one the list offers. English "Low" matches nothing, and TxPower
// takes the unknown-text fallback of 1.
TEST_F(ChannelFields, ChineseTextsAreRecognisedInChinese) {
    f.s.LanguageIndex = Language::Chinese;
    set(5, "低");
    EXPECT_EQ(r().TxPower, 0);
    set(3, "D023N");
    set(7, "无");
    EXPECT_EQ(r().OptSignal, 0);
    set(10, "QT/DQT或可选信令");
    EXPECT_EQ(r().SpUnmute, 2);
    set(3, "无");
    EXPECT_EQ(decode(), "FFFF");
    set(5, "Low");
    EXPECT_EQ(r().TxPower, 1) << "an English text is no text of the Chinese list";
}
