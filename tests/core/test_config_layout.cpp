// The stored record checked against the offsets of the data file, with
// fixtures written byte by byte (never by our own writer).
#include "model/ConfigLayout.h"

#include <gtest/gtest.h>

#include <random>

using namespace korvel;

namespace {

// Builds a zero-filled record image by hand, so the layout tests do not depend on PackConfig. w16
// and w32 store little-endian, and txt copies characters with no terminator or padding, leaving
// the remaining bytes 0.
struct Fixture {
    ConfigBytes b{};
    void w16(std::size_t at, int v) {
        b[at] = static_cast<std::uint8_t>(v & 0xFF);
        // A negative value is stored in two's complement. -3 becomes FD FF, which must read back
        // as -3 if the word is signed.
        b[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
    }
    void w32(std::size_t at, std::int64_t v) {
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
    }
    void txt(std::size_t at, const std::string& s) {
        for (std::size_t i = 0; i < s.size(); ++i)
            b[at + i] = static_cast<std::uint8_t>(s[i]);
    }
};

} // namespace

// Channel records are 62 bytes long and start after the 2-byte count, with channel(1) at offset 2,
// so channel(2) sits at 64. Inside a record: number +0, FreDataOK +2, RxFreq 8 chars +4, TxFreq 8
// chars +12, SpareOption0 +20, TxFromRx +22, tones 4 chars at +24 and +28, then 15 words from +32
// to the record's end at +62.
TEST(ConfigLayout, ChannelFieldsAtTheirOffsets) {
    Fixture f;
    f.w16(0, 2);                    // ChannelCount
    const std::size_t ch2 = 2 + 62; // Channels[2]
    f.w16(ch2 + 0, 7);
    f.w16(ch2 + 2, 1);
    f.txt(ch2 + 4, "43512500");
    f.txt(ch2 + 12, "FFFFFFFF");
    f.w16(ch2 + 20, -3);
    f.w16(ch2 + 22, 1);
    f.txt(ch2 + 24, "0100");
    f.txt(ch2 + 28, "8374");
    // Each of the 15 words gets a different value, 100 to 114, so two swapped fields show up as a
    // mismatch.
    for (int i = 0; i < 15; ++i)
        f.w16(ch2 + 32 + 2 * i, 100 + i);

    const RadioConfig c = UnpackConfig(f.b);
    EXPECT_EQ(c.ChannelCount, 2);
    const ChannelRecord& r = c.channel(2);
    EXPECT_EQ(r.ChannelNumber, 7);
    EXPECT_EQ(r.FreDataOK, 1);
    EXPECT_EQ(r.RxFreq.raw(), "43512500");
    EXPECT_EQ(r.TxFreq.raw(), "FFFFFFFF");
    EXPECT_EQ(r.SpareOption0, -3);
    EXPECT_EQ(r.TxFromRx, 1);
    EXPECT_EQ(r.DecodeTone.raw(), "0100");
    EXPECT_EQ(r.EncodeTone.raw(), "8374");
    const i16 words[] = {r.SpUnmute,       r.TxPower,        r.ChannelSpacing, r.BusyLockout,
                         r.PttId,          r.AutodialMemory, r.SpareOption1,   r.ScanAdd,
                         r.SpareOption2,   r.Reverse,        r.TalkAround,     r.OptSignal,
                         r.SignalRelation, r.Call1,          r.Call2};
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ(words[i], 100 + i) << "word " << i;
}

// Settings follow the channels: a 5-char model code at 994 and a band word at 999. Options start
// at 1001 with 11 words, a 16-char BotCode at +22, EotCode at +38 and 13 words from +54, ending at
// 1081. Then come four key words, the scan block at 1089, DTMF at 1117 and FleetSync at 1227.
TEST(ConfigLayout, SettingsAtTheirOffsets) {
    Fixture f;
    f.txt(994, "T640B");
    f.w16(999, 1);
    for (int i = 0; i < 11; ++i)
        f.w16(1001 + 2 * i, 10 + i);
    f.txt(1001 + 22, "12345");
    f.txt(1001 + 38, "EOT");
    for (int i = 0; i < 13; ++i)
        f.w16(1001 + 54 + 2 * i, 30 + i);
    f.w16(1081, 255);
    f.w16(1083, 1);
    f.w16(1085, 4);
    f.w16(1087, 5);
    f.w16(1089, 1);
    for (int g = 0; g < 8; ++g)
        f.w16(1089 + 2 + 2 * g, 200 + g);
    f.w16(1089 + 18, 2);
    f.w16(1089 + 26, 9);
    f.w16(1117 + 0, 3);
    f.txt(1117 + 12, "000");
    f.w16(1117 + 22, 255);
    f.txt(1117 + 32, "STUN");
    f.w16(1117 + 44, 2);
    f.txt(1117 + 46, "BOT");
    f.txt(1117 + 62, "EOTX");
    f.txt(1117 + 78, "9999");
    f.txt(1117 + 94, "8888");
    f.w16(1227, 12);
    // FleetSync mixes 2- and 4-byte fields: word, long, word, long, long. -10 at 1239 reading back
    // checks that the 4-byte fields are signed.
    f.w32(1229, 123456);
    f.w16(1233, 1);
    f.w32(1235, 400);
    f.w32(1239, -10);
    f.w16(1243, 1);
    f.w16(1245, 2);
    f.w16(1247 + 18, 5);
    f.txt(1247 + 18 + 2, "*123#");
    f.w16(1535, 1);
    f.w16(1537 + 22 * 15, 16);
    f.txt(1537 + 22 * 15 + 2, "40000000");
    f.txt(1537 + 22 * 15 + 10, "41000000");
    f.w16(1537 + 22 * 15 + 18, -1);
    f.w16(1537 + 22 * 15 + 20, 77);
    f.txt(1889, "LINE ONE");
    f.txt(1921, "LINE TWO");
    f.w16(1953, 8);
    f.w16(1955 + 8 * 7, 8);
    f.w16(1955 + 8 * 7 + 2, 255);
    // 70000 does not fit in 16 bits, so this checks the entry's 4-byte field. Eight 8-byte fleet
    // entries from 1955 end at 1955 + 64 = 2019, the last byte of the record.
    f.w32(1955 + 8 * 7 + 4, 70000);

    const RadioConfig c = UnpackConfig(f.b);
    EXPECT_EQ(c.Model.ModelCode.raw(), "T640B");
    EXPECT_EQ(c.Model.BandCode, 1);
    EXPECT_EQ(c.Options.TotTime, 10);
    EXPECT_EQ(c.Options.PttIdMode, 20);
    EXPECT_EQ(FieldText(c.Options.BotCode), "12345");
    EXPECT_EQ(FieldText(c.Options.EotCode), "EOT");
    EXPECT_EQ(c.Options.VoxFunction, 30);
    EXPECT_EQ(c.Options.NoSignalTailElimination, 37);
    EXPECT_EQ(c.Options.ResetAllowed, 42);
    EXPECT_EQ(c.Keys, (KeyAssignment{255, 1, 4, 5}));
    EXPECT_EQ(c.Scan.PriorityMode, 1);
    EXPECT_EQ(c.Scan.PriorityChannel[0], 200);
    EXPECT_EQ(c.Scan.PriorityChannel[7], 207);
    EXPECT_EQ(c.Scan.LookBackTimeA, 2);
    EXPECT_EQ(c.Scan.TxDwellTime, 9);
    EXPECT_EQ(c.Dtmf.DtmfSpeed, 3);
    EXPECT_EQ(FieldText(c.Dtmf.SelfId), "000");
    EXPECT_EQ(c.Dtmf.GroupCode, 255);
    EXPECT_EQ(FieldText(c.Dtmf.DecodeStunCode), "STUN");
    EXPECT_EQ(c.Dtmf.DtmfPttId, 2);
    EXPECT_EQ(FieldText(c.Dtmf.DtmfBotCode), "BOT");
    EXPECT_EQ(FieldText(c.Dtmf.DtmfEotCode), "EOTX");
    EXPECT_EQ(FieldText(c.Dtmf.StunCode), "9999");
    EXPECT_EQ(FieldText(c.Dtmf.KillCode), "8888");
    EXPECT_EQ(c.FleetSync, (FleetSyncSettings{12, 123456, 1, 400, -10, 1}));
    EXPECT_EQ(c.AutodialCount, 2);
    EXPECT_EQ(c.AutodialList[1].Number, 5);
    EXPECT_EQ(FieldText(c.AutodialList[1].Code), "*123#");
    EXPECT_EQ(c.TestFrequencyCount, 1);
    EXPECT_EQ(c.TestFrequencies[15].Channel, 16);
    EXPECT_EQ(c.TestFrequencies[15].RxFreq.raw(), "40000000");
    EXPECT_EQ(c.TestFrequencies[15].TxFreq.raw(), "41000000");
    EXPECT_EQ(c.TestFrequencies[15].Spare1, -1);
    EXPECT_EQ(c.TestFrequencies[15].Spare2, 77);
    EXPECT_EQ(FieldText(c.EmbeddedMessage1), "LINE ONE");
    EXPECT_EQ(FieldText(c.EmbeddedMessage2), "LINE TWO");
    EXPECT_EQ(c.FleetCount, 8);
    EXPECT_EQ(c.FleetList[7], (FleetEntry{8, 255, 70000}));
}

TEST(ConfigLayout, ArbitraryRecordsRoundTripByteForByte) {
    // The fixed seed makes the 200 random images repeat between runs. An exact round trip shows
    // that every byte, spares included, is carried through the unpacked record.
    std::mt19937 rng(2019);
    for (int round = 0; round < 200; ++round) {
        ConfigBytes in{};
        for (auto& byte : in)
            byte = static_cast<std::uint8_t>(rng());
        EXPECT_EQ(PackConfig(UnpackConfig(in)), in) << "round " << round;
    }
}

// The sidecar is six bytes read as three little-endian words, so 0x34 then 0x12 gives 0x1234.
TEST(ConfigLayout, SidecarIsThreeLittleEndianWords) {
    const SidecarBytes raw{1, 0, 0, 0, 0x34, 0x12};
    const ExtraOptions x = UnpackExtraOptions(raw);
    EXPECT_EQ(x.AlertUnlocked, 1);
    EXPECT_EQ(x.FunctionUnlocked, 0);
    EXPECT_EQ(x.BandExtension, 0x1234);
    EXPECT_EQ(PackExtraOptions(x), raw);
}

// Trailing spaces are trimmed first, then the text is cut at the first NUL. Leading spaces stay,
// and "X\0 " gives "X".
TEST(FieldText, TrimsSpacesThenCutsAtNul) {
    struct Case {
        std::string stored, value;
    } cases[] = {{"ABC     ", "ABC"},
                 {std::string("AB\0CD   ", 8), "AB"},
                 {std::string("\0       ", 8), ""},
                 {"  lead  ", "  lead"},
                 {std::string("X\0 ", 3), "X"}};
    for (const auto& c : cases)
        EXPECT_EQ(FieldText(c.stored), c.value);
}
