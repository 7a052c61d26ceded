// IsUnchanged: what counts as an unsaved change.
#include "model/ProgramState.h"

#include <gtest/gtest.h>

#include <functional>

using namespace korvel;

namespace {

// The saved document has 3 channels numbered 2, 4 and 6, plus two autodial entries, one fleet, one
// test frequency and a BOT code. SnapshotSaved records all of it as the saved state, so the fresh
// result compares as unchanged.
ProgramState savedDocument() {
    ProgramState s;
    RadioConfig& c = s.Config;
    c.ChannelCount = 3;
    for (int i = 1; i <= 3; ++i) {
        c.channel(i).ChannelNumber = static_cast<i16>(i * 2);
        c.channel(i).FreDataOK = 1;
        c.channel(i).RxFreq.set("4351250" + std::to_string(i));
    }
    c.AutodialCount = 2;
    c.AutodialList[0] = {1, {}};
    c.AutodialList[0].Code.set("123");
    c.AutodialList[1] = {2, {}};
    c.AutodialList[1].Code.set("456");
    c.FleetCount = 1;
    c.FleetList[0] = {1, 10, 20};
    c.TestFrequencyCount = 1;
    c.TestFrequencies[0].Channel = 1;
    c.TestFrequencies[0].RxFreq.set("40000000");
    // The second argument stores a NUL after "12", which the by-value test below removes again.
    c.Dtmf.DtmfBotCode.set("12", true);
    SnapshotSaved(s);
    return s;
}

} // namespace

TEST(IsUnchanged, FreshSnapshotIsUnchanged) {
    EXPECT_TRUE(IsUnchanged(savedDocument()));
}

TEST(IsUnchanged, EachKindOfEditIsAChange) {
    const std::pair<const char*, std::function<void(ProgramState&)>> edits[] = {
        {"channel field", [](ProgramState& s) { s.Config.channel(2).TxPower = 1; }},
        {"channel count", [](ProgramState& s) { s.Config.ChannelCount = 2; }},
        {"channel renumbered", [](ProgramState& s) { s.Config.channel(1).ChannelNumber = 9; }},
        {"spare option", [](ProgramState& s) { s.Config.channel(3).SpareOption2 = 1; }},
        {"autodial code", [](ProgramState& s) { s.Config.AutodialList[1].Code.set("457"); }},
        {"fleet id", [](ProgramState& s) { s.Config.FleetList[0].Id = 21; }},
        {"test frequency", [](ProgramState& s) { s.Config.TestFrequencies[0].Spare2 = 1; }},
        {"band code", [](ProgramState& s) { s.Config.Model.BandCode = 1; }},
        {"message line 2", [](ProgramState& s) { s.Config.EmbeddedMessage2.set("X"); }},
        {"dtmf self id", [](ProgramState& s) { s.Config.Dtmf.SelfId.set("001"); }},
        {"fleetsync", [](ProgramState& s) { s.Config.FleetSync.BaudRate = 1; }},
        {"KeyPf1Long", [](ProgramState& s) { s.Config.Keys.KeyPf1Long = 3; }},
        {"option", [](ProgramState& s) { s.Config.Options.VoxDelay = 1; }},
        {"extra option", [](ProgramState& s) { s.Extra.BandExtension = 1; }},
        {"scan priority", [](ProgramState& s) { s.Config.Scan.PriorityChannel[7] = 1; }},
    };
    // Each edit starts from a fresh saved document, so every name reports one change alone.
    for (const auto& [name, edit] : edits) {
        ProgramState s = savedDocument();
        edit(s);
        EXPECT_FALSE(IsUnchanged(s)) << name;
    }
}

TEST(IsUnchanged, SlotOrderAndStaleSlotsDoNotCount) {
    ProgramState s = savedDocument();
    // Swapping channel and autodial slots leaves the same entries, and slot order does not count
    // as a change.
    std::swap(s.Config.Channels[0], s.Config.Channels[2]);
    std::swap(s.Config.AutodialList[0], s.Config.AutodialList[1]);
    // Slot 6 is past ChannelCount 3, so its contents do not count.
    s.Config.Channels[5].TxPower = 7; // beyond the count
    EXPECT_TRUE(IsUnchanged(s));
}

TEST(IsUnchanged, DtmfBotEotCompareByValue) {
    ProgramState s = savedDocument();
    // Only the NUL after the BOT text differs from the saved bytes, and BOT/EOT codes compare by
    // value.
    s.Config.Dtmf.DtmfBotCode.set("12"); // no NUL after it now: same value
    EXPECT_TRUE(IsUnchanged(s));
    s.Config.Dtmf.StunCode.set("", false);
    // An empty Stun code against 16 spaces counts as a change, because this field compares its
    // stored bytes.
    s.SavedConfig.Dtmf.StunCode.setRaw(std::string(16, ' ')); // other text fields compare as stored
    EXPECT_FALSE(IsUnchanged(s));
}

TEST(IsUnchanged, TestDataCountsOnlyInTestMode) {
    ProgramState s = savedDocument();
    // TestData differences count only once TestModeEnabled is set.
    s.TestData[3] = 9;
    EXPECT_TRUE(IsUnchanged(s));
    s.TestModeEnabled = true;
    EXPECT_FALSE(IsUnchanged(s));
}

// The model field is 5 bytes. "T640AB" is cut to 5, "T640" gets one NUL, and "T64" gets a NUL
// followed by a space.
TEST(ModelToConfig, StoresCodeWithOneNulWhenShorter) {
    struct Case {
        std::string model, stored;
    } cases[] = {{"T640A", "T640A"},
                 {"T640", std::string("T640\0", 5)},
                 {"T64", std::string("T64\0 ", 5)},
                 {"T640AB", "T640A"}};
    for (const auto& c : cases) {
        ProgramState s;
        s.CurrentModel = c.model;
        ModelToConfig(s);
        EXPECT_EQ(s.Config.Model.ModelCode.raw(), c.stored) << c.model;
    }
}

TEST(ConfigToModel, TrimsModelAndDerivesBand) {
    ProgramState s;
    // Spaces around the stored code are trimmed. Band code 7 has no band of its own and gives the
    // 400 - 480 MHz text and a BandMax of 480.
    s.Config.Model.ModelCode.setRaw(" T64 ");
    s.Config.Model.BandCode = 7;
    ConfigToModel(s);
    EXPECT_EQ(s.CurrentModel, "T64");
    EXPECT_EQ(s.BandText, "400 - 480 MHz");
    EXPECT_EQ(s.BandMax, 480);
}

TEST(Bands, CodesTextsAndModelNames) {
    EXPECT_EQ(BandTextOf(0), "136 - 174 MHz");
    EXPECT_EQ(BandTextOf(1), "200 - 260 MHz");
    EXPECT_EQ(BandTextOf(5), "400 - 480 MHz");
    // Codes with no band of their own, 5 and -1, give the 400 - 480 MHz text.
    EXPECT_EQ(BandTextOf(-1), "400 - 480 MHz");
    EXPECT_EQ(BandCodeOf("200 - 260 MHz"), 1);
    EXPECT_EQ(BandCodeOf("400 - 480 MHz"), 2);
    // BandCodeOf needs the exact text: "400-480 MHz" without spaces gives 0, not 2.
    EXPECT_EQ(BandCodeOf("400-480 MHz"), 0);
    EXPECT_EQ(ModelNameOf("T640B   "), "KORVEL");
    // ModelNameOf ignores trailing spaces and anything after a NUL, but is case-sensitive: "t640a"
    // is returned as it is.
    EXPECT_EQ(ModelNameOf(std::string("T640A\0zz", 8)), "KORVEL");
    EXPECT_EQ(ModelNameOf("H640R"), "HX640R");
    EXPECT_EQ(ModelNameOf("XYZ12"), "XYZ12");
    EXPECT_EQ(ModelNameOf("t640a"), "t640a");
}
