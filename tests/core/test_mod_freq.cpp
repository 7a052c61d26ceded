// Frequencies: stored ↔ display texts, band limits, the range warning.
#include "editors/ModFreq.h"

#include "editor_fixture.h"

#include <gtest/gtest.h>

using namespace korvel;
using korvel::test::EditorFixture;

TEST(ModFreq, StoredToDisplay) {
    // The fixture's argument is the band; band 2 accepts 400–520 MHz, as the clamp cases below
    // show.
    EditorFixture f(2);
    const struct {
        const char* stored;
        const char* shown;
    } cases[] = {
        {"43512500", "435.12500"}, {"40000000", "400.00000"}, {"435225  ", "435.22500"},
        {"435225", "435.22500"},   {"400", "400.00000"},      {"", ""},
        {"FFFFFFFF", ""},
    };
    // Stored texts hold MHz with five decimals and no point. A shorter text, blank-padded or not,
    // reads as if zeros followed, so "400" shows as 400.00000. Empty and "FFFFFFFF" both mean no
    // frequency and show as "".
    for (const auto& c : cases)
        EXPECT_EQ(FreqToDisplay(f.s, c.stored), c.shown) << c.stored;
    // Valid or empty stored texts never raise a notice.
    EXPECT_TRUE(f.notifier.shown.empty());
}

TEST(ModFreq, DamagedStoredTextShowsNotIsNumericAndBandMin) {
    EditorFixture f(0);
    // A non-digit in the stored text gives the band's lower limit, 136 for band 0, without
    // decimals, and exactly one NotIsNumeric notice.
    EXPECT_EQ(FreqToDisplay(f.s, "43X12500"), "136");
    EXPECT_EQ(f.notifier.count(Msg::NotIsNumeric), 1);
}

TEST(ModFreq, FieldTextOfARecord) {
    EditorFixture f(2);
    FixedText<8> t;
    t.set("435225"); // blank-filled as the area plans store it
    // A FixedText<8> field converts like the plain string it holds, trailing blanks included.
    EXPECT_EQ(FreqToDisplay(f.s, t), "435.22500");
    t.set(""); // NUL + blanks: no frequency
    EXPECT_EQ(FreqToDisplay(f.s, t), "");
}

TEST(ModFreq, DisplayToStored) {
    EditorFixture f(2);
    const struct {
        const char* shown;
        const char* stored;
    } cases[] = {
        {"435.12500", "43512500"},
        {"400.00000", "40000000"},
        {"435.225", "435225"},
        {"435", "435"},
        {"", ""},
        {"abc", "400"},
        {" 435.12500 ", "43512500"},
    };
    // An entry with exactly five decimals loses its point. With fewer decimals the digits stay as
    // typed: "435.225" becomes "435225". A text that is no number becomes the band minimum, and
    // blanks around the entry are ignored.
    for (const auto& c : cases)
        EXPECT_EQ(FreqFromDisplay(f.s, c.shown), c.stored) << c.shown;
}

TEST(ModFreq, RoundTripOfEveryTenHertzStepOnASample) {
    EditorFixture f(2);
    // Every seventh step of 0.00001 MHz across 435–436 MHz gives 14286 samples. Each must store as
    // eight characters and show back unchanged.
    for (int tens = 0; tens < 100000; tens += 7) {
        const double mhz = 435 + tens / 100000.0;
        const std::string shown = FormatFreq(mhz);
        const std::string stored = FreqFromDisplay(f.s, shown);
        ASSERT_EQ(stored.size(), 8u) << shown;
        EXPECT_EQ(FreqToDisplay(f.s, stored), shown);
    }
}

TEST(ModFreq, ClampByBandFieldAndExtension) {
    struct Case {
        int band;
        short extension;
        double in;
        int field;
        double out;
    };
    // Band 2 field 1 spans 400–520. Field 2 stops at 480 unless BandExtension is set, when it
    // reaches 520. Band 0 clamps to 136–174 in both fields. Band 1 keeps 255.5, but with the
    // extension field 1 caps at 260.
    const Case cases[] = {
        {2, 0, 400, 1, 400},       {2, 0, 399.99999, 1, 400}, {2, 0, 520, 1, 520},
        {2, 0, 520.00001, 1, 520}, {2, 0, 520, 2, 480},       {2, 1, 520, 2, 520},
        {2, 1, 530, 2, 520},       {2, 0, 480, 2, 480},       {0, 0, 180, 1, 174},
        {0, 1, 180, 2, 174},       {0, 0, 100, 2, 136},       {1, 0, 255.5, 1, 255.5},
        {1, 1, 300, 1, 260},
    };
    for (const Case& c : cases) {
        EditorFixture f(c.band);
        f.s.Extra.BandExtension = c.extension;
        EXPECT_DOUBLE_EQ(ClampFreq(f.s, c.in, c.field), c.out)
            << "band " << c.band << " ext " << c.extension << " f " << c.in << " field " << c.field;
    }
}

TEST(ModFreq, NormaliseEntryWarnsOnlyWhenChangedWarnedAndNotSuppressed) {
    struct Case {
        int band;
        const char* text;
        int field;
        bool warn;
        bool warningsOff;
        const char* out;
        int warnings;
    };
    // A warning needs three things: the clamp or parse changed the value, warn is set, and
    // FreqWarningsOff is clear. Reformatting alone, as "435.125" to "435.12500", is no change. An
    // empty entry becomes the minimum and warns.
    const Case cases[] = {
        {2, "400", 1, true, false, "400.00000", 0},
        {2, "399.99999", 1, true, false, "400.00000", 1},
        {2, "520", 1, true, false, "520.00000", 0},
        {2, "520", 2, true, false, "480.00000", 1},
        {2, "435.125", 2, true, false, "435.12500", 0},
        {0, "abc", 1, true, false, "136.00000", 1},
        {0, "abc", 1, true, true, "136.00000", 0},
        {0, "abc", 1, false, false, "136.00000", 0},
        {2, "600", 1, false, false, "520.00000", 0},
        {2, "600", 1, true, true, "520.00000", 0},
        {2, "", 1, true, false, "400.00000", 1},
    };
    for (const Case& c : cases) {
        EditorFixture f(c.band);
        f.s.FreqWarningsOff = c.warningsOff;
        EXPECT_EQ(NormaliseFreqEntry(f.s, c.text, c.field, c.warn), c.out) << c.text;
        EXPECT_EQ(f.notifier.count(Msg::OutOfRange), c.warnings) << c.text;
    }
}

TEST(ModFreq, FormatClampedNeverWarns) {
    EditorFixture f(2);
    // These clamp the same way as NormaliseFreqEntry, but the notifier stays empty even when the
    // value changes.
    EXPECT_EQ(FormatClampedFreq(f.s, "500", 2), "480.00000");
    EXPECT_EQ(FormatClampedFreq(f.s, "500", 1), "500.00000");
    EXPECT_EQ(FormatClampedFreq(f.s, "abc", 1), "400.00000");
    EXPECT_TRUE(f.notifier.shown.empty());
}
