// The codec between the radio memory image and the configuration, checked
// against the addresses of the radio's memory (fixtures set byte by byte).
#include "model/ModCodec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <numeric>
#include <random>
#include <tuple>

using namespace korvel;

namespace {

// Builds a minimal valid channel: a receive frequency, both tones FFFF, power, spacing and scan
// on. The transmit frequency defaults to FFFFFFFF, which the codec treats as no frequency.
ChannelRecord channel(int number, const std::string& rx, const std::string& tx = "FFFFFFFF") {
    ChannelRecord c;
    c.ChannelNumber = static_cast<i16>(number);
    c.FreDataOK = 1;
    c.RxFreq.set(rx);
    c.TxFreq.set(tx);
    c.DecodeTone.set("FFFF");
    c.EncodeTone.set("FFFF");
    c.TxPower = 1;
    c.ChannelSpacing = 1;
    c.ScanAdd = 1;
    return c;
}

} // namespace

namespace korvel {
// gtest finds this through argument-dependent lookup, so it must stay in the namespace of
// EncodeError; it makes failing error comparisons print their fields.
void PrintTo(const EncodeError& e, std::ostream* os) {
    *os << "{where " << static_cast<int>(e.where) << ", number " << e.number << ", field "
        << static_cast<int>(e.field) << ", text \"" << e.text << "\"}";
}
} // namespace korvel

namespace {

// A state whose image looks like one before a write: the lower half 0xFF, the
// upper half what a previous read left (zeros here).
struct CodecFixture : ::testing::Test {
    // Reset in SetUp, which the loop tests call again by hand so that each case starts from the
    // same image.
    ProgramState s;
    void SetUp() override {
        s = ProgramState{};
        std::fill_n(s.Image.begin(), 512, std::uint8_t{0xFF});
        std::fill(s.Image.begin() + 512, s.Image.end(), std::uint8_t{0});
        // 255 is one of the stored forms of no priority channel; the encode tests show it going
        // out as 254.
        s.Config.Scan.PriorityChannel.fill(255);
        s.Config.Dtmf.SelfId.set("000");
        s.Config.EmbeddedMessage1.set("");
        s.Config.EmbeddedMessage2.set("");
    }
    // Channel slots are numbered from 1, so the count is raised first and then names the new slot.
    void add(const ChannelRecord& c) { s.Config.channel(++s.Config.ChannelCount) = c; }
    // Returns ints rather than bytes, so expected vectors can be written as plain numbers and
    // failures print as numbers.
    std::vector<int> bytes(std::size_t at, std::size_t n) const {
        return std::vector<int>(s.Image.begin() + static_cast<std::ptrdiff_t>(at),
                                s.Image.begin() + static_cast<std::ptrdiff_t>(at + n));
    }
    // Encoding returns an error only when a text or number cannot be written; a value here means
    // the fixture data itself was invalid.
    void encode() { ASSERT_FALSE(EncodeConfig(s).has_value()); }
};

using Encode = CodecFixture;
using Decode = CodecFixture;

} // namespace

// ------------------------------------------------------------------ encoding

TEST_F(Encode, FrequencyIsBigEndianHertz) {
    // Frequencies are texts in units of 10 Hz. "43512500" is 435 125 000 Hz, which as a big-endian
    // 32-bit number is 0x19EF7B08, written to channel 1's block at 16.
    add(channel(1, "43512500", "44012500"));
    encode();
    EXPECT_EQ(bytes(16, 4), (std::vector<int>{0x19, 0xEF, 0x7B, 0x08}));
    EXPECT_EQ(bytes(20, 4), (std::vector<int>{0x1A, 0x3B, 0xC6, 0x48})); // 440 125 000 Hz
}

// Short texts are padded on the right with zeros. An empty text or FFFFFFFF means no frequency.
// Trailing blanks and anything after a NUL are ignored, and any other non-digit gives no value.
// "FFFF" is refused: only all eight F's mean no frequency.
TEST(FrequencyText, ConversionsBothWays) {
    struct Case {
        std::string text;
        std::optional<std::uint32_t> hz;
    } cases[] = {
        {"43512500", 435125000u},   {"4351", 435100000u}, // short texts are filled with zeros
        {"", 0xFFFFFFFFu},          {"FFFFFFFF", 0xFFFFFFFFu},
        {"13600000  ", 136000000u}, {std::string("4351\0   ", 8), 435100000u},
        {"43x12500", std::nullopt}, {"-4351250", std::nullopt},
        {"FFFF", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FrequencyTextToHz(c.text), c.hz) << c.text;
    EXPECT_EQ(FrequencyTextFromBytes(435125000u), "43512500");
    EXPECT_EQ(FrequencyTextFromBytes(0xFFFFFFFFu), "FFFFFFFF");
}

// Every 4-byte frequency a radio can hold goes back as it came (less the Hz
// below 10), or, when 8 digits of 10 Hz cannot hold it, as no frequency; it is
// never scaled by ten.
TEST_F(Decode, FrequencyRoundTripKeepsItsScale) {
    struct Case {
        std::uint32_t radio;
        std::string text;      // TxFreq after decoding
        std::uint32_t written; // bytes 20..23 after encoding it again
    } cases[] = {
        {435125000u, "43512500", 435125000u},
        {50000000u, "05000000", 50000000u}, // below 100 MHz: a leading zero
        {99999990u, "09999999", 99999990u},
        {1230u, "00000123", 1230u},
        {0u, "00000000", 0u},
        {7u, "00000000", 0u},
        {100000000u, "10000000", 100000000u},
        {999999999u, "99999999", 999999990u},
        {1000000000u, "FFFFFFFF", 0xFFFFFFFFu}, // 1 GHz and up: no frequency
        {0xFFFFFFFEu, "FFFFFFFF", 0xFFFFFFFFu},
        {0xFFFFFFFFu, "FFFFFFFF", 0xFFFFFFFFu},
    };
    // Channel 1 is marked present at 272 and given a fixed receive frequency so that it survives
    // decoding; only the transmit bytes change from case to case.
    for (const auto& c : cases) {
        SetUp();
        s.Image[272] = 0x01;
        const std::uint8_t rx[4] = {0x19, 0xEF, 0x7B, 0x08};
        std::copy(std::begin(rx), std::end(rx), s.Image.begin() + 16);
        for (int i = 0; i < 4; ++i)
            s.Image[20 + i] = static_cast<std::uint8_t>(c.radio >> (24 - 8 * i));
        DecodeConfig(s);
        ASSERT_EQ(s.Config.ChannelCount, 1);
        EXPECT_EQ(s.Config.channel(1).TxFreq.raw(), c.text) << c.radio;
        // Refills the lower half so the checks below prove that encoding wrote the bytes, rather
        // than leaving the decoded ones in place.
        std::fill_n(s.Image.begin(), 512, std::uint8_t{0xFF});
        encode();
        const std::vector<int> expected{int(c.written >> 24), int(c.written >> 16 & 0xFF),
                                        int(c.written >> 8 & 0xFF), int(c.written & 0xFF)};
        EXPECT_EQ(bytes(20, 4), expected) << c.radio;
        EXPECT_EQ(bytes(16, 4), (std::vector<int>{0x19, 0xEF, 0x7B, 0x08}));
    }
    // A receive frequency the record cannot hold drops its channel, as an empty one does.
    SetUp();
    // 0x40404040 is about 1.08 GHz, more than eight digits of 10 Hz can hold.
    s.Image[272] = 0x01;
    std::fill_n(s.Image.begin() + 16, 4, std::uint8_t{0x40});
    DecodeConfig(s);
    EXPECT_EQ(s.Config.ChannelCount, 0);
}

// The fixed seed keeps the 200 000 random values the same on every run. The listed values sit at
// the 10 Hz and 1 GHz edges.
TEST(FrequencyText, DecodeEncodeIsAFixedPointForEveryValue) {
    std::mt19937 rng(4242);
    std::vector<std::uint32_t> values{0u,         9u,          10u,         99999999u,  999999990u,
                                      999999999u, 1000000000u, 0xFFFFFFFEu, 0xFFFFFFFFu};
    for (int i = 0; i < 200000; ++i)
        values.push_back(static_cast<std::uint32_t>(rng()));
    for (std::uint32_t v : values) {
        const std::string text = FrequencyTextFromBytes(v);
        ASSERT_EQ(text.size(), 8u) << v;
        const auto back = FrequencyTextToHz(text);
        ASSERT_TRUE(back.has_value()) << v;
        // The only loss allowed is the Hz below 10. For example, 999 999 999 reads as 99999999 and
        // goes back as 999 999 990, while anything from 1 000 000 000 up goes back as FFFFFFFF.
        ASSERT_TRUE(*back == v - v % 10 || (*back == 0xFFFFFFFFu && v >= 1000000000u)) << v;
        // Converting the parsed value again must give the same text, so a second decode and encode
        // changes nothing.
        ASSERT_EQ(FrequencyTextFromBytes(*back), text) << v;
    }
}

// Each one-byte setting sits at its own address in both directions: a valid
// byte read from the radio goes back to the same address unchanged.
TEST_F(Decode, OneByteSettingsGoBackToTheirAddresses) {
    struct Case {
        std::size_t address;
        std::uint8_t valid;
    } cases[] = {
        {304, 40},  {305, 10},  {306, 3},   {307, 4},   {308, 9},   {309, 3},   {310, 0},
        {311, 1},   {312, 1},   {313, 1},   {314, 9},   {315, 27},  {316, 1},   {317, 1},
        {318, 1},   {319, 200}, {320, 2},   {322, 201}, {323, 202}, {324, 203}, {325, 204},
        {326, 205}, {327, 2},   {328, 1},   {329, 1},   {330, 3},   {331, 0},   {332, 1},
        {336, 15},  {337, 14},  {338, 255}, {339, 13},  {344, 0},   {345, 16},  {346, 254},
        {347, 3},   {348, 4},   {349, 5},   {350, 6},   {351, 7},   {896, 211}, {897, 212},
        {898, 213}, {899, 214}, {900, 215}, {901, 216}, {902, 217}, {903, 218}, {904, 219},
    };
    // One byte is set per case, so a misplaced field shows up as a wrong value at that address
    // alone.
    for (const auto& c : cases) {
        SetUp();
        s.Image[c.address] = c.valid;
        DecodeConfig(s);
        std::fill_n(s.Image.begin(), 512, std::uint8_t{0xFF});
        // The DTMF bytes lie above 512, outside the refill, so they are set to 0xEE to show that
        // the encoder writes them too.
        std::fill(s.Image.begin() + 896, s.Image.begin() + 905, std::uint8_t{0xEE});
        encode();
        // 254 (none) comes back as 256 and goes out as 255.
        EXPECT_EQ(s.Image[c.address], c.address == 346 ? 255 : c.valid) << "address " << c.address;
    }
}

// Each channel's block starts at 16 times its number. Presence bits for channels 1 to 8 are at 272
// and for 9 to 16 at 273, with the lowest channel in the lowest bit. The scan bits follow the same
// pattern 16 bytes later, at 288 and 289.
TEST_F(Encode, ChannelsOneAndNineSetTheirBits) {
    add(channel(1, "43500000"));
    add(channel(9, "43600000"));
    encode();
    EXPECT_EQ(s.Image[272], 0x01);
    EXPECT_EQ(s.Image[273], 0x01);
    EXPECT_EQ(s.Image[288], 0x01);
    EXPECT_EQ(s.Image[289], 0x01);
    for (std::size_t a = 274; a < 288; ++a)
        EXPECT_EQ(s.Image[a], 0) << a;
    for (std::size_t a = 290; a < 304; ++a)
        EXPECT_EQ(s.Image[a], 0) << a;
    // Channel 9's block at 144.
    EXPECT_EQ(bytes(144, 4), (std::vector<int>{0x19, 0xFC, 0xD5, 0x00})); // 436 000 000 Hz
}

// Channel 16 is the top bit of 273. With ScanAdd at 0 its presence bit is set but its scan bit at
// 289 stays clear.
TEST_F(Encode, ScanAddOffLeavesOnlyThePresentBit) {
    ChannelRecord c = channel(16, "43500000");
    c.ScanAdd = 0;
    add(c);
    encode();
    EXPECT_EQ(s.Image[273], 0x80);
    EXPECT_EQ(s.Image[289], 0x00);
}

// Tone texts are written as raw bytes read as hex pairs, so "0108" becomes 01 08. The two calls
// share byte 14, each stored minus one: Call1 3 goes in the low four bits as 2 and Call2 16 in the
// high four as 15, giving 2 + 240.
TEST_F(Encode, ChannelOptionBytes) {
    ChannelRecord c = channel(2, "43500000");
    c.DecodeTone.set("0108");
    c.EncodeTone.set("8374");
    c.ChannelSpacing = 1;
    c.TalkAround = 1;
    c.Reverse = 0;
    c.TxPower = 1;
    c.BusyLockout = 2;
    c.PttId = 3;
    c.OptSignal = 1;
    c.SignalRelation = 1;
    c.Call1 = 3;
    c.Call2 = 16;
    add(c);
    encode();
    const std::size_t b = 32;
    EXPECT_EQ(bytes(b + 8, 4), (std::vector<int>{0x01, 0x08, 0x83, 0x74}));
    EXPECT_EQ(s.Image[b + 12], 64 + 32 + 4 + 2);
    EXPECT_EQ(s.Image[b + 13], 3 + 4 + 8 + 16 + 32);
    EXPECT_EQ(s.Image[b + 14], (3 - 1) + 16 * (16 - 1));
    EXPECT_EQ(s.Image[b + 15], 0xFF); // not used: keeps the fill
}

// The model code fills 417 to 421 and the band code, taken from the band text, goes to 422. The
// option bytes run from 304 in field order, and key value 255 is written unchanged.
TEST_F(Encode, ModelBandAndOptionBytes) {
    s.CurrentModel = "T640B";
    s.BandText = "200 - 260 MHz";
    OptionalFeatures& o = s.Config.Options;
    o.TotTime = 7, o.TotWarning = 8, o.VoicePrompt = 2, o.CallResponse = 3, o.SquelchLevel = 5,
    o.BatterySave = 1, o.Beep = 1, o.CancelOperation = 1, o.FrequencyShow = 1, o.VoxFunction = 1,
    o.VoxLevel = 6, o.VoxDelay = 20, o.VoxProceedTone = 1, o.Compander = 1, o.CloneMode = 1,
    o.NoSignalTailElimination = 77, o.MicNoiseReduction = 2, o.TailEliminationType = 3,
    o.ResetAllowed = 1;
    s.Extra = {1, 1, 1};
    s.Config.Keys = {3, 255, 7, 15};
    encode();
    EXPECT_EQ(bytes(417, 6), (std::vector<int>{'T', '6', '4', '0', 'B', 1}));
    EXPECT_EQ(bytes(304, 16), (std::vector<int>{7, 8, 2, 3, 5, 1, 1, 1, 1, 1, 6, 20, 1, 1, 1, 77}));
    EXPECT_EQ(bytes(327, 6), (std::vector<int>{2, 1, 1, 3, 1, 1}));
    EXPECT_EQ(bytes(336, 4), (std::vector<int>{3, 255, 7, 15}));
    // The record's model follows the program-wide values.
    EXPECT_EQ(s.Config.Model.ModelCode.raw(), "T640B");
    EXPECT_EQ(s.Config.Model.BandCode, 1);
}

// A model code shorter than five characters is padded with zero bytes, not with blanks or 0xFF.
TEST_F(Encode, ShortModelCodeIsPaddedWithZeros) {
    s.CurrentModel = "T64";
    encode();
    EXPECT_EQ(bytes(417, 5), (std::vector<int>{'T', '6', '4', 0, 0}));
}

// Priority channels are stored minus one: 1 becomes 0, 16 becomes 15, 255 becomes 254 and 256
// becomes 255.
TEST_F(Encode, ScanBytesAndPriorityChannelMinusOne) {
    ScanSettings& sc = s.Config.Scan;
    sc.PriorityMode = 2;
    sc.PriorityChannel = {255, 256, 1, 16, 255, 255, 255, 255};
    sc.LookBackTimeA = 3, sc.LookBackTimeB = 4, sc.RevertChannel = 5, sc.DropoutDelayTime = 6,
    sc.TxDwellTime = 7;
    encode();
    EXPECT_EQ(s.Image[320], 2);
    EXPECT_EQ(s.Image[321], 0xFF); // not used
    EXPECT_EQ(bytes(322, 5), (std::vector<int>{3, 4, 5, 6, 7}));
    EXPECT_EQ(bytes(344, 4), (std::vector<int>{254, 255, 0, 15}));
}

// A message of the full 32 characters takes the whole range. A shorter one has its trailing blanks
// dropped, and the rest of the range is filled with 0xFF.
TEST_F(Encode, EmbeddedMessages) {
    s.Config.EmbeddedMessage1.set(std::string(32, 'M'));
    s.Config.EmbeddedMessage2.set("Hello  ", /*nulAfter=*/true);
    encode();
    EXPECT_EQ(bytes(352, 32), std::vector<int>(32, 'M')); // no 0xFF at all
    std::vector<int> line2 = {'H', 'e', 'l', 'l', 'o'};
    line2.resize(32, 0xFF); // trailing blanks do not reach the radio
    EXPECT_EQ(bytes(384, 32), line2);
}

// Digit strings go out as one nibble value per byte, with A to F as 10 to 15, and unused bytes as
// 0xFF; an empty code fills its whole range with 0xFF.
TEST_F(Encode, DtmfBytesAndDigitStrings) {
    DtmfSettings& d = s.Config.Dtmf;
    d.DtmfSpeed = 1, d.FirstDigitDelay = 2, d.DCodeAssignment = 3, d.AutoResetTimer = 4,
    d.DtmfSideTone = 5, d.FirstDigitTime = 6, d.StarHashTone = 7, d.DecodingResponse = 8,
    d.GroupCode = 255;
    d.DtmfBotCode.set("12A", true);
    d.DtmfEotCode.set("F0", true);
    d.StunCode.set("0123456789ABCDEF");
    d.KillCode.set("");
    d.SelfId.set("9876543210");
    encode();
    EXPECT_EQ(bytes(896, 9), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 255}));
    std::vector<int> bot = {1, 2, 10};
    bot.resize(16, 0xFF);
    EXPECT_EQ(bytes(864, 16), bot);
    std::vector<int> eot = {15, 0};
    eot.resize(16, 0xFF);
    EXPECT_EQ(bytes(880, 16), eot);
    EXPECT_EQ(bytes(768, 16),
              (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(bytes(784, 16), std::vector<int>(16, 0xFF));
    EXPECT_EQ(bytes(912, 10), (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
    EXPECT_EQ(bytes(922, 6), std::vector<int>(6, 0)); // beyond SelfId: untouched
}

// Memory N starts at 512 + 16 × (N − 1), so memory 1 is at 512, memory 3 at 544 and memory 16 at
// 752. Only listed memories are rewritten, so memory 3 keeps the bytes seeded here.
TEST_F(Encode, AutodialListedMemoriesOnlyTheOthersKeepTheLastRead) {
    // The last read left memory 3 in the image.
    for (std::size_t i = 0; i < 16; ++i)
        s.Image[544 + i] = static_cast<std::uint8_t>(i % 10);
    s.Config.AutodialCount = 2;
    s.Config.AutodialList[0] = {1, {}};
    s.Config.AutodialList[0].Code.set("123", true);
    s.Config.AutodialList[1] = {16, {}};
    s.Config.AutodialList[1].Code.set("EF", true); // "*#" as the DTMF window stores them
    encode();
    std::vector<int> m1 = {1, 2, 3};
    m1.resize(16, 0xFF);
    EXPECT_EQ(bytes(512, 16), m1);
    std::vector<int> m16 = {14, 15};
    m16.resize(16, 0xFF);
    EXPECT_EQ(bytes(752, 16), m16);
    EXPECT_EQ(bytes(544, 16), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1, 2, 3, 4, 5}));
}

// Runs on a default ProgramState with no read done. It checks that memories 2 to 16 come out as
// 0xFF and that memory 1 holds its one digit.
TEST(EncodeFreshProgram, MemoriesTheFileLacksGoOutEmpty) {
    // A program that has read no radio: memories 2..16 must not go out as zeros.
    ProgramState fresh;
    fresh.Config.Dtmf.SelfId.set("000");
    fresh.Config.AutodialCount = 1;
    fresh.Config.AutodialList[0] = {1, {}};
    fresh.Config.AutodialList[0].Code.set("5", true);
    ASSERT_FALSE(EncodeConfig(fresh).has_value());
    for (std::size_t a = 528; a < 768; ++a)
        EXPECT_EQ(fresh.Image[a], 0xFF) << a;
    EXPECT_EQ(fresh.Image[512], 5);
}

// The fixture fills 416 and 423 to 511 with 0xFF, so any byte the encoder wrote there would show
// as a change.
TEST_F(Encode, NeverTouchesTheRadioInformationRange) {
    add(channel(1, "43500000"));
    encode();
    for (std::size_t a = 423; a < 512; ++a)
        EXPECT_EQ(s.Image[a], 0xFF) << a;
    EXPECT_EQ(s.Image[416], 0xFF);
}

// ------------------------------------------------------------------ refusals

TEST_F(Encode, TextsThatCannotBeEncodedAreNamedAndChangeNothing) {
    struct Case {
        const char* name;
        std::function<void(RadioConfig&)> spoil;
        EncodeError expected;
    };
    using W = EncodeError::Where;
    // Each case spoils one text or number in a valid two-channel setup. Errors name a channel by
    // its number, not its slot, so slot 2 is reported as channel 5. An empty encode tone, a
    // channel number of 17, an autodial number of 40, a * or # among DTMF digits and a blank in
    // the self ID are all refused.
    const Case cases[] = {
        {"rx non-digit",
         [](RadioConfig& c) { c.channel(2).RxFreq.set("43x12500"); },
         {W::Channel, 5, Msg::FieldRxFreq, "43x12500"}},
        {"tx non-digit",
         [](RadioConfig& c) { c.channel(1).TxFreq.set("4401250Z"); },
         {W::Channel, 1, Msg::FieldTxFreq, "4401250Z"}},
        {"decode tone",
         [](RadioConfig& c) { c.channel(1).DecodeTone.set("01G8"); },
         {W::Channel, 1, Msg::FieldDecodeTone, "01G8"}},
        {"encode tone empty",
         [](RadioConfig& c) { c.channel(2).EncodeTone.set(""); },
         {W::Channel, 5, Msg::FieldEncodeTone, ""}},
        {"channel number",
         [](RadioConfig& c) { c.channel(2).ChannelNumber = 17; },
         {W::Channel, 17, Msg::FieldChannelNumber, "17"}},
        {"autodial digit",
         [](RadioConfig& c) {
             c.AutodialCount = 1;
             c.AutodialList[0].Number = 4;
             c.AutodialList[0].Code.set("12*4", true);
         },
         {W::Autodial, 4, Msg::None, "12*4"}},
        {"autodial number",
         [](RadioConfig& c) {
             c.AutodialCount = 1;
             c.AutodialList[0].Number = 40;
             c.AutodialList[0].Code.set("1", true);
         },
         {W::Autodial, 40, Msg::FieldAutodialNumber, "40"}},
        {"kill code",
         [](RadioConfig& c) { c.Dtmf.KillCode.set("12#", true); },
         {W::Dtmf, 0, Msg::FieldKillCode, "12#"}},
        {"self id",
         [](RadioConfig& c) { c.Dtmf.SelfId.set("12 3"); },
         {W::Dtmf, 0, Msg::FieldSelfId, "12 3"}},
    };
    // A refusal must change nothing: the image and the configuration are compared whole against
    // copies taken before encoding.
    for (const auto& c : cases) {
        SetUp();
        // Clears the channels before adding, so the spoiled channel always sits in slot 2 with
        // number 5.
        s.Config.ChannelCount = 0;
        add(channel(1, "43500000"));
        add(channel(5, "43600000"));
        c.spoil(s.Config);
        const RadioImage before = s.Image;
        const RadioConfig configBefore = s.Config;
        const auto e = EncodeConfig(s);
        ASSERT_TRUE(e.has_value()) << c.name;
        EXPECT_EQ(*e, c.expected) << c.name;
        EXPECT_EQ(s.Image, before) << c.name;
        EXPECT_EQ(s.Config, configBefore) << c.name;
    }
}

// EncodeErrorMessage builds a message value that FormatMessage renders in the chosen language. A
// DTMF error carries number 0 and names only the field.
TEST(EncodeErrorText, NamesTheChannelAndField) {
    const EncodeError e{EncodeError::Where::Channel, 3, Msg::FieldRxFreq, "43x12500"};
    EXPECT_EQ(FormatMessage(EncodeErrorMessage(e), Language::English),
              "Channel 3: the receive frequency \"43x12500\" cannot be written to the radio.\r\n"
              "Correct it and write again.");
    EXPECT_EQ(FormatMessage(EncodeErrorMessage(e), Language::Chinese),
              "信道 3：接收频率“43x12500”无法写入对讲机。\r\n请改正后重新写入。");
    const EncodeError d{EncodeError::Where::Dtmf, 0, Msg::FieldStunCode, "1*"};
    EXPECT_EQ(
        FormatMessage(EncodeErrorMessage(d), Language::English),
        "The stun code \"1*\" cannot be written to the radio.\r\nCorrect it and write again.");
}

// ------------------------------------------------------------------ decoding

TEST_F(Decode, ChannelFromItsBlock) {
    // Channel 3 is the third bit, 0x04, and its block is at 48, which is 3 × 16.
    s.Image[272] = 0x04; // channel 3
    s.Image[288] = 0x04;
    const std::uint8_t block[16] = {0x19, 0xEF, 0x7B, 0x08, 0xFF, 0xFF, 0xFF, 0xFF,
                                    0x02, 0x23, 0x01, 0x0A, 0x77, 0x3F, 0x52, 0xFF};
    std::copy(std::begin(block), std::end(block), s.Image.begin() + 48);
    // Set before decoding to show that decoding leaves fields the image does not carry as they
    // were.
    s.Config.channel(1).SpUnmute = 2; // not carried: keeps its value
    DecodeConfig(s);
    ASSERT_EQ(s.Config.ChannelCount, 1);
    const ChannelRecord& c = s.Config.channel(1);
    EXPECT_EQ(c.ChannelNumber, 3);
    EXPECT_EQ(c.FreDataOK, 1);
    EXPECT_EQ(c.ScanAdd, 1);
    EXPECT_EQ(c.RxFreq.raw(), "43512500");
    EXPECT_EQ(c.TxFreq.raw(), "FFFFFFFF");
    EXPECT_EQ(c.DecodeTone.raw(), "0223");
    EXPECT_EQ(c.EncodeTone.raw(), "010A");
    // 0x77 = 0111 0111: spacing 1, talk-around 1, reverse 1, power 1, busy 3 -> 2.
    EXPECT_EQ(c.ChannelSpacing, 1);
    EXPECT_EQ(c.TalkAround, 1);
    EXPECT_EQ(c.Reverse, 1);
    EXPECT_EQ(c.TxPower, 1);
    EXPECT_EQ(c.BusyLockout, 2);
    // 0x3F: PTT ID 3, signal bit 1, relation 1, both calls present; 0x52: 2 and 5.
    EXPECT_EQ(c.PttId, 3);
    EXPECT_EQ(c.OptSignal, 1);
    EXPECT_EQ(c.SignalRelation, 1);
    // Each call nibble is raised by one on reading: low nibble 2 gives Call1 3 and high nibble 5
    // gives Call2 6.
    EXPECT_EQ(c.Call1, 3);
    EXPECT_EQ(c.Call2, 6);
    EXPECT_EQ(c.SpUnmute, 2);
}

// Channel 1's receive bytes are all 0xFF, so it is dropped and channel 2 moves up into slot 1;
// slots stay packed without gaps.
TEST_F(Decode, ChannelWithoutReceiveFrequencyIsDropped) {
    s.Image[272] = 0x03; // channels 1 and 2
    std::fill_n(s.Image.begin() + 16, 4, std::uint8_t{0xFF});
    const std::uint8_t rx[4] = {0x19, 0xEF, 0x7B, 0x08};
    std::copy(std::begin(rx), std::end(rx), s.Image.begin() + 32);
    DecodeConfig(s);
    ASSERT_EQ(s.Config.ChannelCount, 1);
    EXPECT_EQ(s.Config.channel(1).ChannelNumber, 2);
}

// A byte outside a field's range is not clamped to the nearest limit but replaced by a fixed
// fallback, so TotTime 45 becomes 4, not 40. Priority channel bytes 0 to 16 read as 1 to 17, and
// bytes from 17 up read as 256.
TEST_F(Decode, LimitsOfValuesFromTheRadio) {
    struct Case {
        std::size_t address;
        std::uint8_t radio;
        std::function<int(const ProgramState&)> field;
        int expected;
    };
    const Case cases[] = {
        {304, 45, [](const ProgramState& p) { return p.Config.Options.TotTime; }, 4},
        {304, 40, [](const ProgramState& p) { return p.Config.Options.TotTime; }, 40},
        {305, 11, [](const ProgramState& p) { return p.Config.Options.TotWarning; }, 0},
        {306, 4, [](const ProgramState& p) { return p.Config.Options.VoicePrompt; }, 0},
        {307, 5, [](const ProgramState& p) { return p.Config.Options.CallResponse; }, 0},
        {308, 10, [](const ProgramState& p) { return p.Config.Options.SquelchLevel; }, 4},
        {309, 4, [](const ProgramState& p) { return p.Config.Options.BatterySave; }, 0},
        {310, 2, [](const ProgramState& p) { return p.Config.Options.Beep; }, 1},
        {311, 2, [](const ProgramState& p) { return p.Config.Options.CancelOperation; }, 0},
        {312, 2, [](const ProgramState& p) { return p.Config.Options.FrequencyShow; }, 0},
        {313, 2, [](const ProgramState& p) { return p.Config.Options.VoxFunction; }, 0},
        {314, 10, [](const ProgramState& p) { return p.Config.Options.VoxLevel; }, 4},
        {315, 200, [](const ProgramState& p) { return p.Config.Options.VoxDelay; }, 1},
        {315, 27, [](const ProgramState& p) { return p.Config.Options.VoxDelay; }, 27},
        {316, 2, [](const ProgramState& p) { return p.Config.Options.VoxProceedTone; }, 0},
        {317, 2, [](const ProgramState& p) { return p.Config.Options.Compander; }, 0},
        {318, 2, [](const ProgramState& p) { return p.Config.Options.CloneMode; }, 0},
        {319, 250, [](const ProgramState& p) { return p.Config.Options.NoSignalTailElimination; },
         250},
        {320, 3, [](const ProgramState& p) { return p.Config.Scan.PriorityMode; }, 0},
        {322, 99, [](const ProgramState& p) { return p.Config.Scan.LookBackTimeA; }, 99},
        {327, 3, [](const ProgramState& p) { return p.Config.Options.MicNoiseReduction; }, 1},
        {328, 2, [](const ProgramState& p) { return p.Extra.AlertUnlocked; }, 0},
        {329, 2, [](const ProgramState& p) { return p.Extra.FunctionUnlocked; }, 0},
        {330, 4, [](const ProgramState& p) { return p.Config.Options.TailEliminationType; }, 0},
        {331, 2, [](const ProgramState& p) { return p.Config.Options.ResetAllowed; }, 1},
        {332, 2, [](const ProgramState& p) { return p.Extra.BandExtension; }, 0},
        {336, 16, [](const ProgramState& p) { return p.Config.Keys.KeyPf1; }, 255},
        {337, 254, [](const ProgramState& p) { return p.Config.Keys.KeyPf2; }, 255},
        {338, 15, [](const ProgramState& p) { return p.Config.Keys.KeyPf1Long; }, 15},
        {339, 255, [](const ProgramState& p) { return p.Config.Keys.KeyPf2Long; }, 255},
        {344, 254, [](const ProgramState& p) { return p.Config.Scan.PriorityChannel[0]; }, 256},
        {345, 255, [](const ProgramState& p) { return p.Config.Scan.PriorityChannel[1]; }, 256},
        {346, 17, [](const ProgramState& p) { return p.Config.Scan.PriorityChannel[2]; }, 256},
        {347, 16, [](const ProgramState& p) { return p.Config.Scan.PriorityChannel[3]; }, 17},
        {351, 0, [](const ProgramState& p) { return p.Config.Scan.PriorityChannel[7]; }, 1},
        {904, 200, [](const ProgramState& p) { return p.Config.Dtmf.GroupCode; }, 200},
    };
    // SetUp runs for each case, so only the byte under test differs from the fixture image.
    for (const auto& c : cases) {
        SetUp();
        s.Image[c.address] = c.radio;
        DecodeConfig(s);
        EXPECT_EQ(c.field(s), c.expected) << "address " << c.address << " byte " << int(c.radio);
    }
}

// Both stored forms of no priority channel go out as their value minus one, and both read back as
// 256, so 255 does not survive a round trip.
TEST_F(Decode, PriorityChannelRoundTrips) {
    for (int stored : {255, 256}) {
        SetUp();
        s.Config.Scan.PriorityChannel[0] = static_cast<i16>(stored);
        encode();
        EXPECT_EQ(s.Image[344], stored - 1);
        DecodeConfig(s);
        EXPECT_EQ(s.Config.Scan.PriorityChannel[0], 256) << stored;
    }
}

// Decoded texts are padded to their field width with a NUL and then blanks: "Line one" becomes 8
// characters, a NUL and 23 blanks, 32 in all. A digit string stops at the first byte above 15, so
// 1, 2, 14, 15, 16 reads as "12EF".
TEST_F(Decode, TextsDigitStringsAndModel) {
    const std::string line = "Line one";
    std::copy(line.begin(), line.end(), s.Image.begin() + 352);
    std::fill_n(s.Image.begin() + 384, 32, std::uint8_t{'x'}); // 32 characters, no 0xFF
    const std::uint8_t bot[] = {1, 2, 14, 15, 16, 3};          // stops at 16
    std::copy(std::begin(bot), std::end(bot), s.Image.begin() + 864);
    std::fill_n(s.Image.begin() + 880, 16, std::uint8_t{0xFF});
    std::fill_n(s.Image.begin() + 912, 10, std::uint8_t{7});
    // Autodial: memory 2 has digits, the others are empty.
    std::fill(s.Image.begin() + 512, s.Image.begin() + 768, std::uint8_t{0xFF});
    // A memory counts only when its first byte is not 0xFF; memory 2 starts at 528.
    s.Image[528] = 5;
    s.Image[529] = 0xFF;
    // Decoding takes the model and the band from this radio identity, not from the image.
    s.Ident = {"T640B", 0, "V300", 0, 0};

    DecodeConfig(s);
    EXPECT_EQ(s.Config.EmbeddedMessage1.raw(),
              std::string("Line one") + '\0' + std::string(23, ' '));
    EXPECT_EQ(s.Config.EmbeddedMessage2.raw(), std::string(32, 'x'));
    EXPECT_EQ(s.Config.Dtmf.DtmfBotCode.raw(), std::string("12EF") + '\0' + std::string(11, ' '));
    EXPECT_EQ(s.Config.Dtmf.DtmfEotCode.raw(), std::string(1, '\0') + std::string(15, ' '));
    EXPECT_EQ(s.Config.Dtmf.SelfId.raw(), "7777777777");
    ASSERT_EQ(s.Config.AutodialCount, 1);
    EXPECT_EQ(s.Config.AutodialList[0].Number, 2);
    EXPECT_EQ(FieldText(s.Config.AutodialList[0].Code), "5");
    // The model and band are the radio's, and the program follows them.
    EXPECT_EQ(s.Config.Model.ModelCode.raw(), "T640B");
    EXPECT_EQ(s.Config.Model.BandCode, 0);
    EXPECT_EQ(s.CurrentModel, "T640B");
    EXPECT_EQ(s.BandText, "136 - 174 MHz");
    EXPECT_EQ(s.BandMin, 136);
}

// Flags read from 432 are only ever added: 0x05 sets the first and third, and 0x02 then adds the
// second without clearing the others.
TEST_F(Decode, RadioFlagsAreSticky) {
    s.Image[432] = 0x05;
    DecodeConfig(s);
    EXPECT_EQ(s.Flags, (RadioFlags{1, 0, 1}));
    s.Image[432] = 0x02;
    DecodeConfig(s);
    EXPECT_EQ(s.Flags, (RadioFlags{1, 1, 1}));
}

// The information range holds the flags at 432, model at 433, band at 438, area code at 440,
// serial number at 448, date at 464, manufacture code at 480 and user code at 488. Its texts are
// padded like other decoded texts, with a NUL and then blanks to the field width.
TEST_F(Decode, RadioInformationRange) {
    const auto put = [&](std::size_t at, const std::string& t) {
        std::copy(t.begin(), t.end(), s.Image.begin() + static_cast<std::ptrdiff_t>(at));
    };
    s.Image[432] = 0x01;
    put(433, "T640B");
    s.Image[438] = 1;
    put(440, "86");
    s.Image[442] = 0;
    put(448, "SN12  ");    // then 0xFF: trailing blanks go
    put(464, "2024/6/15"); // then 0xFF
    put(480, "06-1-E-1");  // all 8
    put(488, "A1");
    s.Image[490] = 0x00;
    RadioInfo info;
    RadioFlags flags;
    DecodeRadioInfo(s.Image, info, flags);
    EXPECT_EQ(flags, (RadioFlags{1, 0, 0}));
    EXPECT_EQ(info.InfoModelCode, "T640B");
    EXPECT_EQ(info.InfoBandCode, 1);
    EXPECT_EQ(info.AreaCode, "86");
    EXPECT_EQ(info.SerialNumber.raw(), std::string("SN12") + '\0' + std::string(11, ' '));
    EXPECT_EQ(FieldText(info.ProductionDate), "2024/6/15");
    EXPECT_EQ(info.ManufactureCode.raw(), "06-1-E-1");
    EXPECT_EQ(info.UserCode.raw(), std::string("A1") + '\0' + ' ');
}

// The fixture leaves the serial range all 0xFF, which reads as an empty text.
TEST_F(Decode, EmptySerialNumberRange) {
    RadioInfo info;
    RadioFlags flags;
    DecodeRadioInfo(s.Image, info, flags); // 448..463 all 0xFF
    EXPECT_EQ(FieldText(info.SerialNumber), "");
}

// ------------------------------------------------------------------ round trip

namespace {

// What reaches the radio of a stored text: up to the first NUL, without trailing blanks.
std::string sent(const std::string& stored) {
    // A stored text with no NUL keeps its full length, since find then returns npos and substr
    // takes everything.
    std::string t = stored.substr(0, stored.find('\0'));
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    return t;
}

// Draws n characters at random from the alphabet, to build digit strings and message texts.
std::string digits(std::mt19937& rng, std::size_t n, const char* alphabet) {
    const std::size_t k = std::strlen(alphabet);
    std::string t;
    for (std::size_t i = 0; i < n; ++i)
        t += alphabet[rng() % k];
    return t;
}

// Produces only configurations the encoder accepts, so every round must encode without error.
RadioConfig randomConfig(std::mt19937& rng) {
    auto pick = [&](int lo, int hi) {
        return static_cast<i16>(lo + static_cast<int>(rng() % (hi - lo + 1)));
    };
    RadioConfig c;
    std::vector<int> numbers(16);
    // Shuffling the numbers 1 to 16 gives each channel a distinct number.
    std::iota(numbers.begin(), numbers.end(), 1);
    std::shuffle(numbers.begin(), numbers.end(), rng);
    c.ChannelCount = pick(0, 16);
    for (int slot = 1; slot <= c.ChannelCount; ++slot) {
        ChannelRecord& ch = c.channel(slot);
        ch.ChannelNumber = static_cast<i16>(numbers[static_cast<std::size_t>(slot - 1)]);
        ch.FreDataOK = 1;
        // A first digit of 1 to 4 keeps every frequency between 100 and 500 MHz, below the 1 GHz
        // limit, so no frequency is turned into no frequency.
        ch.RxFreq.set(digits(rng, 1, "1234") + digits(rng, 7, "0123456789"));
        ch.TxFreq.set(rng() % 4 == 0 ? "FFFFFFFF"
                                     : digits(rng, 1, "1234") + digits(rng, 7, "0123456789"));
        ch.DecodeTone.set(rng() % 3 == 0 ? "FFFF" : digits(rng, 4, "0123456789ABCDEF"));
        // The encode tone always gets four hex digits, since an empty encode tone is refused.
        ch.EncodeTone.set(digits(rng, 4, "0123456789ABCDEF"));
        ch.ChannelSpacing = pick(0, 1);
        ch.TalkAround = pick(0, 1);
        ch.Reverse = pick(0, 1);
        ch.TxPower = pick(0, 1);
        ch.BusyLockout = pick(0, 2);
        ch.PttId = pick(0, 3);
        ch.OptSignal = pick(0, 1);
        ch.SignalRelation = pick(0, 1);
        ch.Call1 = pick(0, 16);
        ch.Call2 = pick(0, 16);
        ch.ScanAdd = pick(0, 1);
    }
    OptionalFeatures& o = c.Options;
    o.TotTime = pick(0, 40), o.TotWarning = pick(0, 10), o.VoicePrompt = pick(0, 3),
    o.CallResponse = pick(0, 4), o.SquelchLevel = pick(0, 9), o.BatterySave = pick(0, 3),
    o.Beep = pick(0, 1), o.CancelOperation = pick(0, 1), o.FrequencyShow = pick(0, 1),
    o.VoxFunction = pick(0, 1), o.VoxLevel = pick(0, 9), o.VoxDelay = pick(0, 27),
    o.VoxProceedTone = pick(0, 1), o.Compander = pick(0, 1), o.CloneMode = pick(0, 1),
    o.NoSignalTailElimination = pick(0, 255), o.MicNoiseReduction = pick(0, 2),
    o.TailEliminationType = pick(0, 3), o.ResetAllowed = pick(0, 1);
    c.Keys = {pick(0, 15), pick(0, 15), rng() % 2 ? kKeyNone : pick(0, 15), pick(0, 15)};
    c.Scan.PriorityMode = pick(0, 2);
    for (auto& p : c.Scan.PriorityChannel)
        p = rng() % 3 == 0 ? i16{256} : pick(1, 17);
    c.Scan.LookBackTimeA = pick(0, 255), c.Scan.LookBackTimeB = pick(0, 255),
    c.Scan.RevertChannel = pick(0, 255), c.Scan.DropoutDelayTime = pick(0, 255),
    c.Scan.TxDwellTime = pick(0, 255);
    DtmfSettings& d = c.Dtmf;
    d.DtmfSpeed = pick(0, 255), d.FirstDigitDelay = pick(0, 255), d.DCodeAssignment = pick(0, 255),
    d.AutoResetTimer = pick(0, 255), d.DtmfSideTone = pick(0, 255), d.FirstDigitTime = pick(0, 255),
    d.StarHashTone = pick(0, 255), d.DecodingResponse = pick(0, 255), d.GroupCode = pick(0, 255);
    const char* hexDigits = "0123456789ABCDEF";
    d.DtmfBotCode.set(digits(rng, static_cast<std::size_t>(pick(0, 16)), hexDigits), true);
    d.DtmfEotCode.set(digits(rng, static_cast<std::size_t>(pick(0, 16)), hexDigits), true);
    d.StunCode.set(digits(rng, static_cast<std::size_t>(pick(0, 16)), hexDigits), true);
    d.KillCode.set(digits(rng, static_cast<std::size_t>(pick(0, 16)), hexDigits), true);
    d.SelfId.set(digits(rng, static_cast<std::size_t>(pick(0, 10)), hexDigits), true);
    // Reshuffled so that the autodial numbers are distinct and do not follow the channel numbers.
    std::shuffle(numbers.begin(), numbers.end(), rng);
    c.AutodialCount = pick(0, 16);
    for (int i = 0; i < c.AutodialCount; ++i) {
        auto& a = c.AutodialList[static_cast<std::size_t>(i)];
        a.Number = static_cast<i16>(numbers[static_cast<std::size_t>(i)]);
        // Every code has at least one digit, since a memory whose first byte is 0xFF reads back as
        // empty.
        a.Code.set(digits(rng, static_cast<std::size_t>(pick(1, 16)), hexDigits), true);
    }
    // The trailing ! keeps the first message from ending in a blank and caps it at 32 characters.
    // The second may end in blanks, which is why messages are compared as sent.
    c.EmbeddedMessage1.set(digits(rng, static_cast<std::size_t>(pick(0, 31)), "ABC xyz-019") + "!",
                           true);
    c.EmbeddedMessage2.set(digits(rng, static_cast<std::size_t>(pick(0, 32)), "KORVEL 640"), true);
    return c;
}

} // namespace

TEST(CodecRoundTrip, RandomValidConfigurations) {
    std::mt19937 rng(20240615);
    for (int round = 0; round < 300; ++round) {
        ProgramState s;
        std::fill_n(s.Image.begin(), 512, std::uint8_t{0xFF});
        // The whole image starts as 0xFF, so no memory left from an earlier read can appear in the
        // decoded list.
        std::fill(s.Image.begin() + 512, s.Image.end(), std::uint8_t{0xFF}); // no stale memories
        s.Config = randomConfig(rng);
        s.Extra = {static_cast<i16>(rng() % 2), static_cast<i16>(rng() % 2),
                   static_cast<i16>(rng() % 2)};
        s.CurrentModel = "T640A";
        s.BandText = kBandTexts[rng() % 3];
        const RadioConfig in = s.Config;
        const ExtraOptions extraIn = s.Extra;
        ASSERT_FALSE(EncodeConfig(s).has_value()) << "round " << round;

        ProgramState out;
        out.Image = s.Image;
        // Decoding takes the model and band from the identity, so it is built from the band text
        // the encoder was given.
        out.Ident = {"T640A", BandCodeOf(s.BandText), "V300", 0, 0};
        DecodeConfig(out);
        const RadioConfig& o = out.Config;
        SCOPED_TRACE("round " + std::to_string(round));

        ASSERT_EQ(o.ChannelCount, in.ChannelCount);
        for (int slot = 1; slot <= in.ChannelCount; ++slot) {
            const ChannelRecord& a = in.channel(slot);
            // Slot order is not kept through decoding, so channels are matched by number;
            // FindChannel returns 0 when no channel has that number.
            const int found = FindChannel(o, a.ChannelNumber);
            ASSERT_NE(found, 0);
            const ChannelRecord& b = o.channel(found);
            // Frequencies are compared with FieldText rather than raw, since decoded fields carry
            // NUL and blank padding.
            EXPECT_EQ(FieldText(b.RxFreq), FieldText(a.RxFreq));
            EXPECT_EQ(FieldText(b.TxFreq), FieldText(a.TxFreq));
            EXPECT_EQ(b.DecodeTone, a.DecodeTone);
            EXPECT_EQ(b.EncodeTone, a.EncodeTone);
            EXPECT_EQ(std::tie(b.ChannelSpacing, b.TalkAround, b.Reverse, b.TxPower, b.BusyLockout,
                               b.PttId, b.OptSignal, b.SignalRelation, b.Call1, b.Call2, b.ScanAdd),
                      std::tie(a.ChannelSpacing, a.TalkAround, a.Reverse, a.TxPower, a.BusyLockout,
                               a.PttId, a.OptSignal, a.SignalRelation, a.Call1, a.Call2,
                               a.ScanAdd));
        }
        EXPECT_EQ(FieldText(o.Model.ModelCode), "T640A");
        EXPECT_EQ(o.Model.BandCode, BandCodeOf(s.BandText));
        OptionalFeatures expectedOptions = in.Options;
        EXPECT_EQ(o.Options, expectedOptions);
        EXPECT_EQ(out.Extra, extraIn);
        EXPECT_EQ(o.Keys, in.Keys);
        ScanSettings expectedScan = in.Scan;
        for (auto& p : expectedScan.PriorityChannel)
            if (p > 17) p = 256; // "none" comes back as 256
        EXPECT_EQ(o.Scan, expectedScan);
        const DtmfSettings &da = in.Dtmf, &db = o.Dtmf;
        EXPECT_EQ(std::tie(db.DtmfSpeed, db.FirstDigitDelay, db.DCodeAssignment, db.AutoResetTimer,
                           db.DtmfSideTone, db.FirstDigitTime, db.StarHashTone, db.DecodingResponse,
                           db.GroupCode),
                  std::tie(da.DtmfSpeed, da.FirstDigitDelay, da.DCodeAssignment, da.AutoResetTimer,
                           da.DtmfSideTone, da.FirstDigitTime, da.StarHashTone, da.DecodingResponse,
                           da.GroupCode));
        EXPECT_EQ(db.DtmfBotCode, da.DtmfBotCode);
        EXPECT_EQ(db.DtmfEotCode, da.DtmfEotCode);
        EXPECT_EQ(db.StunCode, da.StunCode);
        EXPECT_EQ(db.KillCode, da.KillCode);
        EXPECT_EQ(db.SelfId, da.SelfId);
        ASSERT_EQ(o.AutodialCount, in.AutodialCount);
        for (int i = 0; i < in.AutodialCount; ++i) {
            const auto& a = in.AutodialList[static_cast<std::size_t>(i)];
            // Autodial memories are matched by number in the same way; found is a position counted
            // from 1.
            const int found = FindAutodial(o, a.Number);
            ASSERT_NE(found, 0);
            EXPECT_EQ(o.AutodialList[static_cast<std::size_t>(found - 1)].Code, a.Code);
        }
        // Messages are compared by what reaches the radio, since trailing blanks are never sent
        // and so cannot come back.
        EXPECT_EQ(sent(o.EmbeddedMessage1.raw()), sent(in.EmbeddedMessage1.raw()));
        EXPECT_EQ(sent(o.EmbeddedMessage2.raw()), sent(in.EmbeddedMessage2.raw()));
    }
}
