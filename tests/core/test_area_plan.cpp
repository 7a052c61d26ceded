// Area frequency plans: the allocation rule, the channels each area gets, and
// the settings that choose the area of new documents.
#include "editors/ModAreaPlan.h"

#include "app/NewDocument.h"
#include "editors/ChannelTable.h"
#include "editors/ModFreq.h"
#include "editors/ToneList.h"

#include "editor_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

using namespace korvel;
using korvel::test::EditorFixture;

namespace {

// Holds one planned channel as its receive frequency text and tone text; the defaulted equality
// lets EXPECT_EQ compare both at once, and an empty rx in a case row marks a channel that is not
// checked.
struct PlanChannel {
    std::string rx;
    std::string tone;
    bool operator==(const PlanChannel&) const = default;
};

// Lets gtest print a mismatching PlanChannel as "rx tone" in its failure message.
std::ostream& operator<<(std::ostream& os, const PlanChannel& c) {
    return os << c.rx << " " << c.tone;
}

// The channels 1 … 16 after applying the area's plan on an empty table.
std::vector<PlanChannel> planChannels(int band, int area) {
    // A new fixture per call starts from an empty channel table, so no earlier plan can leak into
    // the result.
    EditorFixture f(band);
    const AreaPlanSettings settings = DefaultAreaPlanSettings();
    // The plan is built for all kAreaCount areas with the recording notifier, and the next check
    // requires that building it showed no message.
    const AreaPlan plan = BuildAreaPlan(band, kAreaCount, &f.notifier);
    EXPECT_TRUE(f.notifier.shown.empty());
    // Areas are counted from 1, so area 2 applies AreaCodeList[1], while the whole list still goes
    // in for the lookup.
    ApplyAreaPlan(f.s, plan, settings.AreaCodeList, settings.AreaCodeList[area - 1]);
    std::vector<PlanChannel> out;
    // Channels are read by number, not by slot; FindChannel gives 0 for an absent number, the loop
    // stops there, and the caller's size assertion then fails.
    for (int n = 1; n <= 16; ++n) {
        const int slot = FindChannel(f.s.Config, n);
        if (slot == 0) break;
        const ChannelRecord& r = f.s.Config.channel(slot);
        // Plan channels transmit on their receive frequency with one tone both ways, so only RX
        // and the decode tone are recorded.
        EXPECT_EQ(r.RxFreq, r.TxFreq);
        EXPECT_EQ(r.DecodeTone, r.EncodeTone);
        // FreqToDisplay gives five-decimal MHz text; the tone is shown as its English list text,
        // such as "67.0" or "D043N".
        out.push_back({FreqToDisplay(f.s, r.RxFreq),
                       ToneToDisplay(FieldText(r.DecodeTone), Language::English)});
    }
    return out;
}

} // namespace

// Each row checks the first channels in order and, unless its last entry is empty, channel 16.
TEST(AreaPlan, ChannelListsOfAreas) {
    const struct {
        int band, area;
        std::vector<PlanChannel> first; // the first channels in order
        PlanChannel last;               // channel 16
    } cases[] = {
        {2,
         2,
         {{"435.22500", "67.0"},
          {"437.22500", "88.5"},
          {"439.22500", "114.8"},
          {"441.22500", "151.4"},
          {"443.22500", "177.3"},
          {"445.22500", "D043N"}},
         {"465.22500", "D523N"}},
        {0,
         2,
         {{"143.22500", "67.0"}, {"144.22500", "88.5"}, {"145.22500", "114.8"}},
         {"158.22500", "D274N"}},
        {2, 3, {{"435.72500", "69.3"}}, {"465.72500", "D526N"}},
        {2, 10, {{"435.72500", "67.0"}}, {}},
        {0, 10, {{"143.47500", "67.0"}}, {}},
    };
    for (const auto& c : cases) {
        const auto channels = planChannels(c.band, c.area);
        // Every area must yield exactly 16 channels; a shorter list stops this row before
        // indexing.
        ASSERT_EQ(channels.size(), 16u) << "band " << c.band << " area " << c.area;
        for (std::size_t i = 0; i < c.first.size(); ++i)
            EXPECT_EQ(channels[i], c.first[i])
                << "band " << c.band << " area " << c.area << " channel " << i + 1;
        // The rows for area 10 leave last as {}, so their channel 16 is not compared.
        if (!c.last.rx.empty()) {
            EXPECT_EQ(channels[15], c.last);
        }
    }
}

// Channel i lies at 435.225 + 2·i MHz, so channel 16 (i = 15) is at 465.225, the last entry of the
// band 2 area 2 row above.
TEST(AreaPlan, Area2IsTwoMegahertzApartOnUhf) {
    const auto channels = planChannels(2, 2);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(channels[i].rx, FormatFreq(435.225 + 2 * i)) << i;
}

// PlanAssignment records the owning area of each combination and 0 for a free one; counting
// non-zero owners must find 59 distinct areas holding 16 combinations each, on both planned bands.
TEST(AreaPlan, EveryAreaGetsSixteenCombinationsAndNoneIsShared) {
    for (int band : {0, 2}) {
        const AreaPlan plan = BuildAreaPlan(band, kAreaCount);
        ASSERT_TRUE(plan.HasPlan);
        std::map<int, int> perArea;
        for (i16 owner : plan.PlanAssignment)
            if (owner != 0) ++perArea[owner];
        EXPECT_EQ(perArea.size(), 59u);
        for (const auto& [area, count] : perArea)
            EXPECT_EQ(count, 16) << "area " << area;
    }
}

// Each band's plan has 128 tones; the VHF and UHF lists agree up to index 62 and differ from 63
// on.
TEST(AreaPlan, PlanTonesAreStandardListEntries) {
    const AreaPlan vhf = BuildAreaPlan(0, 1);
    const AreaPlan uhf = BuildAreaPlan(2, 1);
    EXPECT_EQ(vhf.PlanTones[32], "177.3");
    EXPECT_EQ(vhf.PlanTones[33], "D343N");
    EXPECT_EQ(vhf.PlanTones[63], "D534N");
    EXPECT_EQ(vhf.PlanTones[64], "D017N");
    EXPECT_EQ(vhf.PlanTones[127], "D332N");
    EXPECT_EQ(uhf.PlanTones[63], "D152N");
    EXPECT_EQ(uhf.PlanTones[64], "D172N");
    EXPECT_EQ(uhf.PlanTones[127], "D612N");
    for (const AreaPlan* plan : {&vhf, &uhf}) {
        // A set of 128 entries shows no tone repeats, and each must convert back to a non-empty
        // tone code.
        const std::set<std::string> unique(plan->PlanTones.begin(), plan->PlanTones.end());
        EXPECT_EQ(unique.size(), 128u);
        for (const auto& t : plan->PlanTones)
            EXPECT_FALSE(ToneFromDisplay(t, Language::English).empty());
    }
    // These four codes never appear in the UHF plan.
    for (const char* unused : {"D155N", "D156N", "D162N", "D165N"})
        EXPECT_EQ(std::count(uhf.PlanTones.begin(), uhf.PlanTones.end(), unused), 0);
    // Index 63 is the last frequency of each plan, which the allocation test below relies on when
    // 64 is refused.
    EXPECT_DOUBLE_EQ(uhf.PlanFrequencies[63], 466.725);
    EXPECT_DOUBLE_EQ(vhf.PlanFrequencies[63], 158.975);
}

// owner takes a frequency index and a tone index. Area 3 asks for (0, 0), which area 2 holds, and
// gets frequency 1. Once frequencies 0 … 3 at tone 0 are taken, area 6 asking for (3, 0) gets
// frequency 0 of the next tone.
TEST(AreaPlan, AllocationMovesToTheNextFrequencyOfTheBlockThenTheTone) {
    AreaPlan plan = BuildAreaPlan(2, 1);
    ASSERT_TRUE(AllocatePlanCombination(plan, 2, 0, 0));
    ASSERT_TRUE(AllocatePlanCombination(plan, 3, 0, 0));
    EXPECT_EQ(plan.owner(1, 0), 3);
    // Frequencies 0 … 3 at tone 0 all taken: the tone moves within its block.
    ASSERT_TRUE(AllocatePlanCombination(plan, 4, 2, 0));
    ASSERT_TRUE(AllocatePlanCombination(plan, 5, 3, 0));
    ASSERT_TRUE(AllocatePlanCombination(plan, 6, 3, 0));
    EXPECT_EQ(plan.owner(0, 1), 6);
    // Frequency index 64 lies past the plan's last frequency, so the request is refused.
    EXPECT_FALSE(AllocatePlanCombination(plan, 7, 64, 0)) << "outside the plan";
}

// With every combination owned by area 9 nothing is free, so allocation returns false.
TEST(AreaPlan, AFullPlanReportsAndDropsTheRequest) {
    AreaPlan plan = BuildAreaPlan(2, 1);
    std::fill(plan.PlanAssignment.begin(), plan.PlanAssignment.end(), i16{9});
    EXPECT_FALSE(AllocatePlanCombination(plan, 2, 5, 5));
    test::RecordingNotifier notifier;
    // Asking for 600 areas runs the plan out and must show PlanAllocationFailed at least once.
    BuildAreaPlan(2, 600, &notifier); // more areas than the plan can hold
    EXPECT_GT(notifier.count(Msg::PlanAllocationFailed), 0);
}

// Band 1 has no plan, yet applying it still removes channel 17. Channels 1, 2 and 3 stay, with
// channel 3 moving up into slot 3.
TEST(AreaPlan, TheMiddleBandHasNoPlan) {
    EditorFixture f(1);
    for (int n : {1, 2, 17, 3})
        AddChannel(f.s, n, "223.50000");
    const AreaPlanSettings settings = DefaultAreaPlanSettings();
    const AreaPlan plan = BuildAreaPlan(1, kAreaCount);
    EXPECT_FALSE(plan.HasPlan);
    ApplyAreaPlan(f.s, plan, settings.AreaCodeList, "A002");
    ASSERT_EQ(f.s.Config.ChannelCount, 3) << "numbers above 16 are still removed";
    EXPECT_EQ(f.s.Config.channel(3).ChannelNumber, 3);
    // The kept frequency is stored unchanged as eight digits without a dot.
    EXPECT_EQ(f.s.Config.channel(1).RxFreq.raw(), "22350000");
}

// The first code leaves the table as it is, including channel 20. A code matching no list entry
// exactly, here one differing only in case, empties it.
TEST(AreaPlan, FirstAreaKeepsTheTemplateAndAnUnknownCodeEmptiesTheTable) {
    EditorFixture f(2);
    for (int n : {1, 20})
        AddChannel(f.s, n, "446");
    const AreaPlanSettings settings = DefaultAreaPlanSettings();
    const AreaPlan plan = BuildAreaPlan(2, kAreaCount);
    ApplyAreaPlan(f.s, plan, settings.AreaCodeList, "A001");
    EXPECT_EQ(f.s.Config.ChannelCount, 2);
    ApplyAreaPlan(f.s, plan, settings.AreaCodeList, "a002"); // case counts
    EXPECT_EQ(f.s.Config.ChannelCount, 0);
}

// The existing channel 2 gets the area 2 frequency and tone, keeps its spacing and power, and
// comes back with PTT ID, optional signal, call 1 and TX-from-RX all zero. The OR below is 0 only
// if all four are.
TEST(AreaPlan, ExistingChannelsKeepTheirOtherFields) {
    EditorFixture f(2);
    AddChannel(f.s, 2, "446");
    ChannelRecord& old = f.s.Config.channel(1);
    old.ChannelSpacing = 0;
    old.TxPower = 0;
    old.PttId = 3;
    old.OptSignal = 1;
    old.Call1 = 4;
    old.TxFromRx = 1;
    const AreaPlanSettings settings = DefaultAreaPlanSettings();
    ApplyAreaPlan(f.s, BuildAreaPlan(2, kAreaCount), settings.AreaCodeList, "A002");
    const ChannelRecord& r = f.s.Config.channel(FindChannel(f.s.Config, 2));
    // "437225" fills six of the eight characters, and the remaining two are blanks.
    EXPECT_EQ(r.RxFreq.raw(), "437225  ") << "ordinary notation, blank-filled";
    EXPECT_EQ(r.DecodeTone.raw(), "0108");
    EXPECT_EQ(r.ChannelSpacing, 0);
    EXPECT_EQ(r.TxPower, 0);
    EXPECT_EQ(r.PttId | r.OptSignal | r.Call1 | r.TxFromRx, 0);
    // Channel 1 did not exist, so it is created with the defaults checked below.
    const ChannelRecord& fresh = f.s.Config.channel(FindChannel(f.s.Config, 1));
    EXPECT_EQ(fresh.TxPower, 1);
    EXPECT_EQ(fresh.ChannelSpacing, 1);
    EXPECT_EQ(fresh.ScanAdd, 1);
    EXPECT_EQ(fresh.TxFromRx, 0);
}

// Sixteen channels numbered 20 … 35 fill every slot, and afterwards slots 1 … 16 hold channels 1 …
// 16, so all the high numbers made room for the plan.
TEST(AreaPlan, ATableFilledWithHighNumbersStillGetsThePlanAndNeverOverflows) {
    EditorFixture f(2);
    for (int n = 20; n < 36; ++n)
        AddChannel(f.s, n, "446");
    ASSERT_EQ(f.s.Config.ChannelCount, 16);
    const AreaPlanSettings settings = DefaultAreaPlanSettings();
    ApplyAreaPlan(f.s, BuildAreaPlan(2, kAreaCount), settings.AreaCodeList, "A002");
    ASSERT_EQ(f.s.Config.ChannelCount, 16);
    for (int n = 1; n <= 16; ++n)
        EXPECT_EQ(f.s.Config.channel(n).ChannelNumber, n);
}

// A count of 40 is over the 16 slots; the only demand is that the count ends at 16 or less.
TEST(AreaPlan, ACorruptCountNeverWritesPastTheTable) {
    EditorFixture f(2);
    f.s.Config.ChannelCount = 40; // from a damaged file
    for (int i = 1; i <= 16; ++i)
        f.s.Config.channel(i).ChannelNumber = 0;
    const AreaPlanSettings settings = DefaultAreaPlanSettings();
    ApplyAreaPlan(f.s, BuildAreaPlan(2, kAreaCount), settings.AreaCodeList, "A002");
    EXPECT_LE(f.s.Config.ChannelCount, 16);
}

// The defaults are 60 four-character codes, A001 … A060, and the program area code is the second
// one.
TEST(AreaPlanSettings, DefaultsAndTheSettingsFile) {
    const AreaPlanSettings d = DefaultAreaPlanSettings();
    ASSERT_EQ(d.AreaCodeList.size(), 60u);
    EXPECT_EQ(d.AreaCodeList.front(), "A001");
    EXPECT_EQ(d.AreaCodeList.back(), "A060");
    EXPECT_EQ(d.ProgramAreaCode, d.AreaCodeList[1]);
    for (const auto& code : d.AreaCodeList)
        EXPECT_EQ(code.size(), 4u);

    // A fixed folder under the system temp folder, removed at the end of the test.
    const auto dir = std::filesystem::temp_directory_path() / "korvel_area_settings";
    std::filesystem::create_directories(dir);
    EXPECT_EQ(LoadAreaPlanSettings(dir).AreaCodeList, d.AreaCodeList) << "no file: defaults";
    {
        std::ofstream out(dir / "AreaPlan.ini");
        // AreaCode keys count from 1, so AreaCode7 sets index 6 and the empty AreaCode8 leaves
        // index 7 at its default.
        out << "[areaplan]\nProgramAreaCode = DE07\nAreaCode7=DE07\nAreaCode8=\n";
    }
    const AreaPlanSettings read = LoadAreaPlanSettings(dir);
    EXPECT_EQ(read.ProgramAreaCode, "DE07");
    EXPECT_EQ(read.AreaCodeList[6], "DE07");
    EXPECT_EQ(read.AreaCodeList[7], "A008") << "an empty value keeps the default";
    std::filesystem::remove_all(dir);
}

// The AreaPlan.ini shipped in KORVEL_HOME_DIR must agree with DefaultAreaPlanSettings.
TEST(AreaPlanSettings, TheShippedFileHoldsTheBuiltInValues) {
    const AreaPlanSettings shipped = LoadAreaPlanSettings(KORVEL_HOME_DIR);
    const AreaPlanSettings builtIn = DefaultAreaPlanSettings();
    ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(KORVEL_HOME_DIR) / "AreaPlan.ini"));
    EXPECT_EQ(shipped.ProgramAreaCode, builtIn.ProgramAreaCode);
    EXPECT_EQ(shipped.AreaCodeList, builtIn.AreaCodeList);
}

// A new document on a planned band gets the 16 channels of the configured area, whose first
// frequency field reads 143225 or 435225, and it counts as unchanged.
TEST(AreaPlan, NewDocumentsGetTheConfiguredPlan) {
    for (int band : {0, 2}) {
        ProgramState s;
        s.HomeDir = KORVEL_HOME_DIR;
        NewDocumentForBand(s, band);
        ASSERT_EQ(s.Config.ChannelCount, 16) << band;
        EXPECT_EQ(FieldText(s.Config.channel(1).RxFreq), band == 0 ? "143225" : "435225");
        EXPECT_TRUE(IsUnchanged(s)) << "the plan is part of the new document's saved copy";
    }
    ProgramState s;
    s.HomeDir = KORVEL_HOME_DIR;
    // With AreaSettingsLoaded set, the settings already in the state are used, so A001 keeps the
    // template channel at 44600625.
    s.Editor.AreaSettingsLoaded = true;
    s.Editor.AreaSettings = DefaultAreaPlanSettings();
    s.Editor.AreaSettings.ProgramAreaCode = "A001";
    NewDocumentForBand(s, 2);
    EXPECT_EQ(FieldText(s.Config.channel(1).RxFreq), "44600625") << "area 1: the template";
}

// ChangeModelAndBand returns false when model and band are the same. A new band resets the limits
// to 136/174 and band code 0, rebuilds channel 1 from the band 0 plan, turns frequency warnings
// back on and shows nothing.
TEST(AreaPlan, ChangingTheBandBuildsTheNewBandsDocumentQuietly) {
    ProgramState s;
    s.HomeDir = KORVEL_HOME_DIR;
    test::RecordingNotifier notifier;
    s.Editor.Notifier = &notifier;
    NewDocumentForBand(s, 2);
    EXPECT_FALSE(ChangeModelAndBand(s, s.ModelName, s.BandText));
    ASSERT_TRUE(ChangeModelAndBand(s, s.ModelName, "136 - 174 MHz"));
    EXPECT_EQ(s.BandMin, 136);
    EXPECT_EQ(s.BandMax, 174);
    EXPECT_EQ(s.Config.Model.BandCode, 0);
    EXPECT_EQ(FieldText(s.Config.channel(1).RxFreq), "143225");
    EXPECT_FALSE(s.FreqWarningsOff);
    EXPECT_TRUE(notifier.shown.empty());
}
