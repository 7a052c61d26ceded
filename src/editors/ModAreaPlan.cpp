/*
 * Builds a table that gives each area its own frequency and tone combinations for VHF or UHF, then
 * writes one area's combinations into the channel table. BuildAreaPlan fills the frequency and
 * tone lists. For areas 2 upward, in order, it asks AllocatePlanCombination for one start cell per
 * channel, which searches nearby cells when that one is taken, so earlier areas get their first
 * choices. ApplyAreaPlan finds the program's area code in the code list and rewrites channels 1
 * upward from the cells that area owns. ApplyProgramAreaPlan ties these together using settings
 * read once from AreaPlan.ini and cached in the editor state.
 */
#include "editors/ModAreaPlan.h"

#include "app/PrivateProfile.h"
#include "editors/EditorNotifier.h"
#include "editors/EntryNumbers.h"
#include "editors/ModFreq.h"
#include "editors/ToneList.h"

#include <algorithm>
#include <cstdio>

namespace korvel {
namespace {

constexpr int kFrequenciesPerBlock = kPlanFrequencyCount / kPlanChannelsPerArea; // 4
constexpr int kTonesPerBlock = kPlanToneCount / kPlanChannelsPerArea;            // 8
constexpr int kAllocationRounds = 5;
constexpr int kBlockToneSteps = 9;
constexpr int kToneSteps = 129;

constexpr int kBandVhf = 0;
constexpr int kBandUhf = 2;

// Holds the per-band first frequency and step, plus the DCS ranges that fill the plan tones after
// the CTCSS tones.
struct BandTables {
    double firstMhz;
    double stepMhz;
    // The plan tones after the first 33 CTCSS tones: two runs of normal DCS
    // list positions, [first, first + count).
    int dcsRun1First, dcsRun1Count, dcsRun2First, dcsRun2Count;
};

constexpr int kPlanCtcssTones = 33;
// Either band gets 33 + 31 + 64 = 128 tones. VHF takes DCS positions 64..94 then 0..63, and UHF
// takes 0..30 then 35..98.
constexpr BandTables kVhf{143.225, 0.25, 64, 31, 0, 64};
constexpr BandTables kUhf{435.225, 0.5, 0, 31, 35, 64};

// The table is row-major, with one row of kPlanToneCount tones per frequency; ApplyAreaPlan splits
// the index back with / and %.
std::size_t at(int f, int t) {
    return static_cast<std::size_t>(f * kPlanToneCount + t);
}

bool isFree(const AreaPlan& plan, int f, int t) {
    return plan.owner(f, t) == 0;
}

void fillTables(AreaPlan& plan, const BandTables& b) {
    // Frequency f is first + step·f; for example, UHF f = 3 gives 436.725 MHz.
    for (int f = 0; f < kPlanFrequencyCount; ++f)
        plan.PlanFrequencies[static_cast<std::size_t>(f)] = b.firstMhz + b.stepMhz * f;
    std::size_t t = 0;
    // Tones are stored as English display text, which writePlanChannel converts back with
    // ToneFromDisplay.
    for (int k = 0; k < kPlanCtcssTones; ++k)
        plan.PlanTones[t++] = ToneListEntry(kToneListCtcssFirst + k, Language::English);
    for (int k = b.dcsRun1First; k < b.dcsRun1First + b.dcsRun1Count; ++k)
        plan.PlanTones[t++] = ToneListEntry(kToneListDcsNormalFirst + k, Language::English);
    for (int k = b.dcsRun2First; k < b.dcsRun2First + b.dcsRun2Count; ++k)
        plan.PlanTones[t++] = ToneListEntry(kToneListDcsNormalFirst + k, Language::English);
}

// Takes every channel numbered above 16 out of the table (later entries move up).
void dropChannelsAbove16(RadioConfig& c) {
    int used = std::clamp<int>(c.ChannelCount, 0, kMaxChannels);
    int slot = 1;
    // The slot is not advanced after a removal, so the entry moved into it is checked too.
    while (slot <= used) {
        if (c.channel(slot).ChannelNumber > kMaxChannels) {
            for (int i = slot; i < used; ++i)
                c.channel(i) = c.channel(i + 1);
            --used;
        } else {
            ++slot;
        }
    }
    c.ChannelCount = static_cast<i16>(used);
}

void writePlanChannel(ProgramState& s, int number, double mhz, const std::string& toneText) {
    RadioConfig& c = s.Config;
    // "435.225" gives "435225", blank-filled in the field; the readers take
    // the missing digits as zeros.
    const std::string stored = FreqFromDisplay(s, PlainNumberText(mhz));
    const std::string tone = ToneFromDisplay(toneText, s.LanguageIndex);

    // A channel that already has this number is overwritten in place. Otherwise a new one is
    // appended with fixed defaults, and nothing is written when the table is full.
    ChannelRecord* r = nullptr;
    if (const int slot = FindChannel(c, number)) {
        r = &c.channel(slot);
    } else {
        const int used = std::clamp<int>(c.ChannelCount, 0, kMaxChannels);
        if (used >= kMaxChannels) return; // the table has 16 places
        c.ChannelCount = static_cast<i16>(used + 1);
        r = &c.channel(used + 1);
        *r = ChannelRecord{};
        r->ChannelNumber = static_cast<i16>(number);
        r->FreDataOK = 1;
        r->SpareOption0 = 0;
        r->TxPower = 1;
        r->ScanAdd = 1;
        r->ChannelSpacing = 1;
    }
    // Receive and transmit get the same frequency and tone, and the call and signalling options
    // are cleared.
    r->RxFreq.set(stored);
    r->TxFreq.set(stored);
    r->TxFromRx = 0;
    r->DecodeTone.set(tone);
    r->EncodeTone.set(tone);
    r->PttId = 0;
    r->OptSignal = 0;
    r->SignalRelation = 0;
    r->Call1 = 0;
    r->Call2 = 0;
}

std::string defaultAreaCode(int area) {
    char buf[8];
    // For example, area 7 gives "A007".
    std::snprintf(buf, sizeof buf, "A%03d", area);
    return buf;
}

} // namespace

bool AllocatePlanCombination(AreaPlan& plan, int area, int f, int t) {
    if (f < 0 || f >= kPlanFrequencyCount || t < 0 || t >= kPlanToneCount) return false;
    // Each round first moves f to the next frequency inside its block of 4 (f = 6 in block 4..7
    // goes to 7, and f = 7 wraps to 4). It then tries up to 9 steps inside the block of 8 tones
    // around t, then up to 129 steps over the whole tone list. The loops stop at the first free
    // cell; if the cell is still taken after 5 rounds, allocation fails.
    for (int round = 0; round < kAllocationRounds && !isFree(plan, f, t); ++round) {
        f = (f / kFrequenciesPerBlock) * kFrequenciesPerBlock + (f + 1) % kFrequenciesPerBlock;
        for (int i = 0; i < kBlockToneSteps && !isFree(plan, f, t); ++i)
            t = (t / kTonesPerBlock) * kTonesPerBlock + (t + 1) % kTonesPerBlock;
        for (int i = 0; i < kToneSteps && !isFree(plan, f, t); ++i)
            t = (t + 1) % kPlanToneCount;
    }
    if (!isFree(plan, f, t)) return false;
    // The cell records the area number; 0 means the cell is free.
    plan.PlanAssignment[at(f, t)] = static_cast<i16>(area);
    return true;
}

AreaPlan BuildAreaPlan(int bandCode, int areaCount, EditorNotifier* notifier) {
    AreaPlan plan;
    plan.BandCode = bandCode;
    if (bandCode == kBandVhf) {
        fillTables(plan, kVhf);
    } else if (bandCode == kBandUhf) {
        fillTables(plan, kUhf);
    } else {
        return plan; // no plan: every combination stays free
    }
    plan.HasPlan = true;
    // Area 1 gets no cells because it keeps the template's channels. Later areas allocate after
    // earlier ones and may be pushed aside by them.
    for (int a = 2; a <= areaCount; ++a) {
        // In block j, area a starts at frequency 4j + (a-2)%4 and tone 8j + (a-2)%8. For example,
        // area 3 with j = 2 starts at frequency 9, tone 17. Areas 2 and 6 share start frequencies
        // but differ in tone.
        const int f0 = (a - 2) % kFrequenciesPerBlock;
        const int t0 = (a - 2) % kTonesPerBlock;
        for (int j = 0; j < kPlanChannelsPerArea; ++j) {
            // A channel that finds no cell is reported when a notifier is given and is left out;
            // the plan goes on.
            if (!AllocatePlanCombination(plan, a, kFrequenciesPerBlock * j + f0,
                                         kTonesPerBlock * j + t0) &&
                notifier)
                notifier->Notify(Msg::PlanAllocationFailed);
        }
    }
    return plan;
}

void ApplyAreaPlan(ProgramState& s, const AreaPlan& plan,
                   const std::vector<std::string>& areaCodeList, std::string_view areaCode) {
    const auto it = std::find(areaCodeList.begin(), areaCodeList.end(), areaCode);
    // The area is the 1-based position of the first matching code. An unknown code empties the
    // channel table.
    const int area = it == areaCodeList.end() ? 0 : static_cast<int>(it - areaCodeList.begin()) + 1;
    RadioConfig& c = s.Config;
    if (area == 0) {
        c.ChannelCount = 0;
        return;
    }
    if (area == 1) return; // the template's channels stay

    // Numbers above 16 go first, so a table the template filled up still has
    // room for the plan; the channels that remain are the same either way.
    dropChannelsAbove16(c);
    int number = 0;
    // Cells are read in index order, frequency first then tone, and numbered 1, 2, … up to one
    // area's worth of channels. Channels with numbers the area does not reach keep their old
    // contents.
    for (int i = 0; i < kPlanCombinationCount && number < kPlanChannelsPerArea; ++i) {
        if (plan.PlanAssignment[static_cast<std::size_t>(i)] != area) continue;
        ++number;
        writePlanChannel(s, number,
                         plan.PlanFrequencies[static_cast<std::size_t>(i / kPlanToneCount)],
                         plan.PlanTones[static_cast<std::size_t>(i % kPlanToneCount)]);
    }
}

AreaPlanSettings DefaultAreaPlanSettings() {
    AreaPlanSettings settings;
    for (int a = 1; a <= kAreaCount; ++a)
        settings.AreaCodeList.push_back(defaultAreaCode(a));
    // The second default code becomes the program area, so by default area 2's plan applies. This
    // requires the list to hold at least two codes.
    settings.ProgramAreaCode = settings.AreaCodeList[1];
    return settings;
}

AreaPlanSettings LoadAreaPlanSettings(const std::filesystem::path& programFolder) {
    AreaPlanSettings settings = DefaultAreaPlanSettings();
    const auto file = programFolder / "AreaPlan.ini";
    constexpr std::string_view kSection = "AreaPlan";
    // Each key overrides its default only when it is present and non-empty.
    if (auto code = ReadProfileString(file, kSection, "ProgramAreaCode"); code && !code->empty())
        settings.ProgramAreaCode = *code;
    for (int a = 1; a <= kAreaCount; ++a) {
        auto code = ReadProfileString(file, kSection, "AreaCode" + std::to_string(a));
        if (code && !code->empty()) settings.AreaCodeList[static_cast<std::size_t>(a - 1)] = *code;
    }
    return settings;
}

const AreaPlanSettings& ProgramAreaSettings(ProgramState& s) {
    EditorState& e = s.Editor;
    // The file is read once; later calls use the cached copy until AreaSettingsLoaded is cleared.
    if (!e.AreaSettingsLoaded) {
        e.AreaSettings = LoadAreaPlanSettings(s.HomeDir);
        e.AreaSettingsLoaded = true;
    }
    return e.AreaSettings;
}

void ApplyProgramAreaPlan(ProgramState& s) {
    // The plan is rebuilt on each call from the current band text, with one area per code in the
    // list.
    const AreaPlanSettings settings = ProgramAreaSettings(s);
    const AreaPlan plan = BuildAreaPlan(
        BandCodeOf(s.BandText), static_cast<int>(settings.AreaCodeList.size()), s.Editor.Notifier);
    ApplyAreaPlan(s, plan, settings.AreaCodeList, settings.ProgramAreaCode);
}

} // namespace korvel
