// Batch channel edit: the Apply engine over its parameter struct, and the
// field rules of the batch window.
#include "editors/BatchApply.h"

#include "editors/BatchSettings.h"
#include "editors/ChannelTable.h"
#include "editors/ModFreq.h"
#include "editors/ToneList.h"

#include "editor_fixture.h"

#include <gtest/gtest.h>

#include <deque>

using namespace korvel;
using korvel::test::EditorFixture;

namespace {

// Band 2 fixture. The parameters start from InitialBatchParams, and all item flags are cleared, so
// each test switches on only the items it names.
struct Batch : ::testing::Test {
    EditorFixture f{2};
    BatchParams p;

    void SetUp() override {
        p = InitialBatchParams(f.s);
        f.s.Editor.BatchFlags = {};
    }
    // Flags are indexed by the BatchItem value; every other item is left off.
    void only(std::initializer_list<BatchItem> items) {
        f.s.Editor.BatchFlags = {};
        for (BatchItem i : items)
            f.s.Editor.BatchFlags[static_cast<std::size_t>(i)] = 1;
    }
    // A missing channel records a failure, and slot 1 is returned instead so the caller never
    // reads slot 0.
    const ChannelRecord& ch(int number) {
        const int slot = FindChannel(f.s.Config, number);
        EXPECT_NE(slot, 0) << "channel " << number;
        return f.s.Config.channel(slot == 0 ? 1 : slot);
    }
    std::string rx(int number) { return FreqToDisplay(f.s, ch(number).RxFreq); }
    std::string tx(int number) { return FreqToDisplay(f.s, ch(number).TxFreq); }
    std::string decode(int number) { return FieldText(ch(number).DecodeTone); }
    std::string encode(int number) { return FieldText(ch(number).EncodeTone); }
    void add(std::initializer_list<int> numbers, const char* rxText = "435.00000") {
        for (int n : numbers)
            ASSERT_NE(AddChannel(f.s, n, rxText), 0);
    }
    // The random source always gives 0.5, so a random item picks the same list entry on every
    // call.
    void apply() {
        ApplyBatch(f.s, p, [] { return 0.5; });
    }
};

// A random source that hands out prepared values.
struct Draws {
    // Values are handed out in call order; the random-tone test checks that all of them were used.
    std::deque<double> values;
    double operator()() {
        const double v = values.front();
        values.pop_front();
        return v;
    }
};

} // namespace

// Channel n gets 400 + 0.0125·(n − 1) MHz, so channel 16 is at 400.18750. Channels created this
// way copy RX to TX, get power 1 and get "FFFF" as decode tone.
TEST_F(Batch, SixteenChannelsAtTwelveAndAHalfKilohertz) {
    only({BatchItem::RxFreq});
    p.RxStart = "400.00000";
    p.RxStep = "12.5";
    apply();
    ASSERT_EQ(f.s.Config.ChannelCount, 16);
    for (int n = 1; n <= 16; ++n) {
        EXPECT_EQ(rx(n), FormatFreq(400 + 0.0125 * (n - 1))) << n;
        EXPECT_EQ(tx(n), rx(n));
        EXPECT_EQ(ch(n).TxPower, 1);
        EXPECT_EQ(decode(n), "FFFF");
    }
    EXPECT_EQ(rx(16), "400.18750");
    EXPECT_TRUE(f.notifier.shown.empty());
}

// 25 kHz down from 400.05 gives 400.05, 400.025 and 400.000; after that the series stays at the
// band minimum of 400, and no message is shown.
TEST_F(Batch, DecreasingSeriesStopsAtBandMinWithoutWarning) {
    only({BatchItem::RxFreq});
    p.RxStart = "400.05";
    p.RxStep = "25";
    p.RxDecrease = true;
    apply();
    EXPECT_EQ(rx(1), "400.05000");
    EXPECT_EQ(rx(2), "400.02500");
    EXPECT_EQ(rx(3), "400.00000");
    EXPECT_EQ(rx(4), "400.00000");
    EXPECT_EQ(rx(16), "400.00000");
    EXPECT_TRUE(f.notifier.shown.empty());
    // The start field is written back in its normalised five-decimal form.
    EXPECT_EQ(p.RxStart, "400.05000") << "the leave handling is written back";
}

// First 5 and last 3 are swapped into 3 … 5. The step of 1000 kHz is 1 MHz, so channels 3, 4 and 5
// get 440, 441 and 442, and only those three are created.
TEST_F(Batch, ReversedRangeAndStepsCountFromTheFirstChannel) {
    only({BatchItem::RxFreq});
    p.AllChannels = false;
    p.FirstChannel = 5;
    p.LastChannel = 3;
    p.RxStart = "440";
    p.RxStep = "1000";
    apply();
    ASSERT_EQ(f.s.Config.ChannelCount, 3);
    EXPECT_EQ(rx(3), "440.00000");
    EXPECT_EQ(rx(4), "441.00000");
    EXPECT_EQ(rx(5), "442.00000");
}

// Step k counts from the first channel even across the missing 2 and 3, so channel 4 has k = 3: TX
// 450 + 0.1·3 = 450.3, and decode entry 1 + 2·3 = 7.
TEST_F(Batch, MissingChannelsAreSkippedAndTheOthersKeepTheirK) {
    add({1, 4});
    only({BatchItem::TxFreq, BatchItem::DecodeTone});
    p.TxMode = BatchTxMode::Start;
    p.TxStart = "450";
    p.TxStep = "100";
    p.DecodeStart = 1;
    p.DecodeStep = "2";
    apply();
    EXPECT_EQ(f.s.Config.ChannelCount, 2) << "no channel is created without item 0";
    EXPECT_EQ(tx(1), "450.00000");
    EXPECT_EQ(tx(4), "450.30000");
    EXPECT_EQ(decode(1), "0100");
    EXPECT_EQ(decode(4), "0106") << "entry 1 + 2 × 3";
    EXPECT_EQ(ch(4).TxFromRx, 1) << "not changed";
}

// The tone list has 283 entries, 0 … 282, with entry 0 meaning none ("FFFF"). Going up from 280 by
// 2 reaches 284, which wraps to 1; going down from 1 by 1 passes 0 to 282.
TEST_F(Batch, ToneSeriesWrapAroundTheList) {
    const struct {
        int start;
        const char* step;
        bool decrease;
        std::vector<const char*> codes; // channels 1, 2, 3 …
    } cases[] = {
        {280, "2", false, {"0371", "0373", "0100", "0102"}}, // 280, 282, 1, 3
        {281, "2", false, {"0372", "FFFF", "0101"}},         // 281, 0 (none), 2
        {1, "1", true, {"0100", "FFFF", "0373", "0372"}},    // 1, 0, 282, 281
        {0, "0", false, {"FFFF", "FFFF"}},
        {5, "abc", false, {"0104", "0104"}}, // a non-numeric step is 0
    };
    for (const auto& c : cases) {
        EditorFixture g(2);
        g.s.Editor.BatchFlags = {};
        g.s.Editor.BatchFlags[static_cast<std::size_t>(BatchItem::DecodeTone)] = 1;
        for (int n = 1; n <= static_cast<int>(c.codes.size()); ++n)
            AddChannel(g.s, n, "435.00000");
        BatchParams q = InitialBatchParams(g.s);
        q.DecodeStart = c.start;
        q.DecodeStep = c.step;
        q.DecodeDecrease = c.decrease;
        ApplyBatch(g.s, q, [] { return 0.0; });
        for (int n = 1; n <= static_cast<int>(c.codes.size()); ++n)
            EXPECT_EQ(FieldText(g.s.Config.channel(n).DecodeTone), c.codes[n - 1])
                << "start " << c.start << " step " << c.step << " channel " << n;
    }
}

// Draws are taken as decode then encode for each channel, and the entry is the draw times 283,
// rounded down. So 0.0 gives 0, 0.999999 gives 282, 0.5 gives 141, 1.5/283 gives 1 and 0.1 gives
// 28.
TEST_F(Batch, RandomTonesComeFromTheInjectedSource) {
    add({1, 2, 3});
    only({BatchItem::DecodeTone, BatchItem::EncodeTone});
    p.DecodeRandom = true;
    p.EncodeSameAsDecode = false;
    p.EncodeRandom = true;
    Draws draws{{0.0, 0.999999, 0.5, 1.5 / 283, 0.9999999999, 0.1}};
    ApplyBatch(f.s, p, std::ref(draws));
    EXPECT_EQ(decode(1), "FFFF") << "the none entry may be drawn";
    EXPECT_EQ(encode(1), "0373");
    EXPECT_EQ(decode(2), ToneCodeOfListEntry(141));
    EXPECT_EQ(encode(2), "0100");
    EXPECT_EQ(decode(3), "0373");
    EXPECT_EQ(encode(3), ToneCodeOfListEntry(28));
    EXPECT_TRUE(draws.values.empty());
}

// The encode tone copies each channel's current decode tone: channel 1 gets 0201, channel 2 its
// untouched "FFFF".
TEST_F(Batch, SameAsDecodeWithItem2OffCopiesTheExistingDecodeTone) {
    add({1, 2});
    f.s.Config.channel(1).DecodeTone.set("0201");
    only({BatchItem::EncodeTone});
    p.EncodeSameAsDecode = true;
    p.EncodeStart = 9; // ignored while the encode tone follows the decode tone
    apply();
    EXPECT_EQ(encode(1), "0201");
    EXPECT_EQ(encode(2), "FFFF");
}

// RX 500 is kept, but TX is clamped to the 480 MHz transmit limit, both when a channel is created
// and in Default mode.
TEST_F(Batch, TransmitDefaultIsReceiveClampedToTheTransmitLimits) {
    only({BatchItem::RxFreq});
    p.RxStart = "500";
    apply();
    EXPECT_EQ(rx(1), "500.00000");
    EXPECT_EQ(tx(1), "480.00000") << "a channel created by item 0 alone";

    only({BatchItem::RxFreq, BatchItem::TxFreq});
    p.TxMode = BatchTxMode::Default;
    p.RxStart = "435.125";
    apply();
    EXPECT_EQ(tx(1), "435.12500") << "inside the limits: a copy of RX";
    p.RxStart = "500";
    apply();
    EXPECT_EQ(rx(1), "500.00000");
    EXPECT_EQ(tx(1), "480.00000") << "the radio may not send above 480 MHz without band extension";
    // Setting BandExtension lifts the 480 clamp, so TX copies RX 500.
    f.s.Extra.BandExtension = 1;
    apply();
    EXPECT_EQ(tx(1), "500.00000") << "with band extension it may";
    EXPECT_TRUE(f.notifier.shown.empty());
}

// Offsets from 435.125: minus 5 gives 430.125, plus 10 gives 445.125, plus 60 would give 495 and
// is clamped to 480. No direction, a non-numeric offset and a sub-display offset all leave TX as
// it was.
TEST_F(Batch, TransmitOffset) {
    const struct {
        BatchOffsetDirection direction;
        const char* offset;
        const char* tx;
    } cases[] = {
        {BatchOffsetDirection::Minus, "5", "430.12500"},
        {BatchOffsetDirection::Plus, "10", "445.12500"},
        {BatchOffsetDirection::Plus, "60", "480.00000"}, // clamped, no warning
        {BatchOffsetDirection::None, "10", "435.12500"},
        {BatchOffsetDirection::Minus, "x", "435.12500"},
        {BatchOffsetDirection::Minus, "0.0000049", "435.12500"},
    };
    for (const auto& c : cases) {
        EditorFixture g(2);
        AddChannel(g.s, 1, "435.12500");
        g.s.Editor.BatchFlags = {};
        g.s.Editor.BatchFlags[static_cast<std::size_t>(BatchItem::TxFreq)] = 1;
        BatchParams q = InitialBatchParams(g.s);
        q.AllChannels = false;
        q.FirstChannel = q.LastChannel = 1;
        q.TxMode = BatchTxMode::Offset;
        q.OffsetDirection = c.direction;
        q.TxOffset = c.offset;
        ApplyBatch(g.s, q);
        EXPECT_EQ(FreqToDisplay(g.s, g.s.Config.channel(1).TxFreq), c.tx) << c.offset;
        EXPECT_TRUE(g.notifier.shown.empty());
    }
}

// Repeater lockout (2) stays only if the deciding tone is set, which is the decode tone normally
// and the encode tone with Reverse. Otherwise the channel gets carrier lockout (1).
TEST_F(Batch, RepeaterLockOutNeedsTheToneThatCounts) {
    const struct {
        const char* decode;
        const char* encode;
        bool reverse;
        i16 lockout;
    } cases[] = {
        {"FFFF", "0100", false, 1}, // no decode tone: carrier
        {"0100", "FFFF", false, 2},
        {"0100", "FFFF", true, 1}, // reverse: the encode tone decides
        {"FFFF", "0100", true, 2},
    };
    for (const auto& c : cases) {
        EditorFixture g(2);
        AddChannel(g.s, 1, "435.00000");
        g.s.Config.channel(1).DecodeTone.set(c.decode);
        g.s.Config.channel(1).EncodeTone.set(c.encode);
        g.s.Editor.BatchFlags = {};
        for (BatchItem i : {BatchItem::BusyLockout, BatchItem::Reverse})
            g.s.Editor.BatchFlags[static_cast<std::size_t>(i)] = 1;
        BatchParams q = InitialBatchParams(g.s);
        q.BusyLockout = 2;
        q.Reverse = c.reverse;
        ApplyBatch(g.s, q);
        EXPECT_EQ(g.s.Config.channel(1).BusyLockout, c.lockout)
            << c.decode << "/" << c.encode << " reverse " << c.reverse;
    }
}

// With only the non-writing items on, the channel still equals a fresh record; the five items
// after that write their parameter values.
TEST_F(Batch, OptionItemsWriteOnlyWhenTheyTakePart) {
    add({1});
    p.TxPower = 0;
    p.PttId = 3;
    p.ChannelSpacing = 0;
    p.ScanAdd = false;
    p.TalkAround = true;
    only({BatchItem::OptSignal, BatchItem::ReverseTalkAround, BatchItem::Scramble,
          BatchItem::Whisper});
    apply();
    EXPECT_EQ(ch(1), NewChannelRecord(f.s, 1, "435.00000")) << "items that never write";

    only({BatchItem::TxPower, BatchItem::PttId, BatchItem::ChannelSpacing, BatchItem::ScanAdd,
          BatchItem::TalkAround});
    apply();
    EXPECT_EQ(ch(1).TxPower, 0);
    EXPECT_EQ(ch(1).PttId, 3);
    EXPECT_EQ(ch(1).ChannelSpacing, 0);
    EXPECT_EQ(ch(1).ScanAdd, 0);
    EXPECT_EQ(ch(1).TalkAround, 1);
}

// With all channels chosen nothing is outside the range. With range 3 … 5, channels 1, 2 and 6 go,
// 20 is kept, and the remaining slots keep their order.
TEST_F(Batch, ClearingOutsideTheRange) {
    add({1, 2, 3, 20, 4, 5, 6});
    only({});
    p.ClearOutsideRange = true;
    apply();
    EXPECT_EQ(f.s.Config.ChannelCount, 7) << "all channels: nothing is outside";

    p.AllChannels = false;
    p.FirstChannel = 3;
    p.LastChannel = 5;
    apply();
    std::vector<int> left;
    for (int slot = 1; slot <= f.s.Config.ChannelCount; ++slot)
        left.push_back(f.s.Config.channel(slot).ChannelNumber);
    EXPECT_EQ(left, (std::vector<int>{3, 20, 4, 5})) << "numbers above 16 are never removed";
}

// With the grid and dialog open, the whole grid is shown again first, then the dialog following
// the grid. The empty priority slot (255) is then set to channel 7, the only channel.
TEST_F(Batch, RefreshesTheOpenWindowsThenRepairsPriorities) {
    add({7});
    f.s.Config.Scan.PriorityChannel[0] = 255;
    f.views.grid = f.views.dialog = true;
    only({BatchItem::TxPower});
    apply();
    EXPECT_EQ(f.views.calls, (std::vector<std::string>{"all", "dialog follows grid"}));
    EXPECT_EQ(f.s.Config.Scan.PriorityChannel[0], 7);
}

// Leaving the fields normalises them: a non-numeric RX start becomes the band minimum, a 2000 step
// is capped at 1000, a TX start of 999 is capped at 480, and a non-numeric or empty step becomes
// "0". Channel 2 then lies 1 MHz above 400.
TEST_F(Batch, LeaveHandlingOfTheFields) {
    only({BatchItem::RxFreq, BatchItem::TxFreq, BatchItem::DecodeTone, BatchItem::EncodeTone});
    p.RxStart = "abc";
    p.RxStep = "2000";
    p.TxMode = BatchTxMode::Start;
    p.TxStart = "999";
    p.TxStep = "x";
    p.DecodeStep = "";
    p.EncodeStep = "7";
    apply();
    EXPECT_EQ(p.RxStart, "400.00000");
    EXPECT_EQ(p.RxStep, "1000");
    EXPECT_EQ(p.TxStart, "480.00000");
    EXPECT_EQ(p.TxStep, "0");
    EXPECT_EQ(p.DecodeStep, "0");
    EXPECT_EQ(p.EncodeStep, "7");
    EXPECT_EQ(rx(2), "401.00000");
}

// Channel text that is empty, non-numeric or 0 becomes 1, anything above 16 becomes 16, and
// decimals are cut. BatchStepLimit caps only numeric steps above 1000.
TEST(BatchFields, WindowFieldRules) {
    const struct {
        const char* in;
        const char* out;
    } channels[] = {{"", "1"}, {"abc", "1"}, {"20", "16"}, {"3.7", "3"}, {"0", "1"}, {"16", "16"}};
    for (const auto& c : channels)
        EXPECT_EQ(BatchChannelText(c.in), c.out) << c.in;
    EXPECT_EQ(BatchStepLimit("2000"), "1000");
    EXPECT_EQ(BatchStepLimit("999.9"), "999.9");
    EXPECT_EQ(BatchStepLimit("x"), "x");
    EXPECT_EQ(StepData("12.50"), "12.5");
    EXPECT_EQ(StepData("abc"), "0");
    EXPECT_EQ(DefaultData("12", "0"), "12");
    EXPECT_EQ(DefaultData("", "0"), "0");

    // On band 0 the start fields default to 136. Leaving field 0 with "abc" gives the minimum,
    // field 3 with 200 gives the 174 maximum, and field 2 is tidied like StepData.
    test::EditorFixture f(0);
    const BatchParams p = InitialBatchParams(f.s);
    EXPECT_EQ(p.RxStart, "136.00000");
    EXPECT_EQ(p.TxStart, "136.00000");
    EXPECT_EQ(p.TxOffset, "0.00000");
    EXPECT_TRUE(p.AllChannels);
    EXPECT_TRUE(p.EncodeSameAsDecode);
    EXPECT_EQ(BatchFieldLeave(f.s, 0, "abc"), "136.00000");
    EXPECT_EQ(BatchFieldLeave(f.s, 3, "200"), "174.00000");
    EXPECT_EQ(BatchFieldLeave(f.s, 2, "1.50"), "1.5");
    EXPECT_TRUE(f.notifier.shown.empty());
}
