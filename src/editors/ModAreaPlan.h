// Area frequency plans: every new document receives the channels of the area
// the program is set up for (ProgramAreaCode).
//
// For the VHF and UHF bands a plan has 64 frequencies and 128 tones. Each area
// except the first owns 16 of the 64 × 128 combinations, handed out by a fixed
// rule under which no two areas share one; applying the plan writes the area's
// combinations into channels 1 … 16. The first area keeps the template's
// channels; an area code that is not in the list empties the channel table.
// The 200 - 260 MHz band has no plan.
//
// The settings (ProgramAreaCode and the 60 codes of AreaCodeList) come from
// AreaPlan.ini in the program's folder when it is there, else from the
// built-in defaults: areas "A001" … "A060", program area "A002".
//   [AreaPlan]
//   ProgramAreaCode=A002
//   AreaCode1=A001          ; area 1, no plan
//   AreaCode2=A002          ; … up to AreaCode60
#pragma once

#include "model/ProgramState.h"

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

class EditorNotifier;

constexpr int kAreaCount = 60;
constexpr int kPlanFrequencyCount = 64;
constexpr int kPlanToneCount = 128;
constexpr int kPlanCombinationCount = kPlanFrequencyCount * kPlanToneCount; // 8192
constexpr int kPlanChannelsPerArea = 16;

struct AreaPlan {
    int BandCode = 0;
    bool HasPlan = false;                                      // false on 200 - 260 MHz
    std::array<double, kPlanFrequencyCount> PlanFrequencies{}; // MHz
    std::array<std::string, kPlanToneCount> PlanTones{};       // ToneList texts
    // The area number owning combination (f, t) at f × 128 + t; 0 = free.
    std::vector<i16> PlanAssignment = std::vector<i16>(kPlanCombinationCount, 0);

    i16 owner(int f, int t) const {
        return PlanAssignment[static_cast<std::size_t>(f * kPlanToneCount + t)];
    }
};

// The plan of a band for areas 1 … areaCount: frequencies and tones from the
// band's tables, then for each area a = 2 … areaCount the 16 requests
// (4j + (a−2) mod 4, 8j + (a−2) mod 8), j = 0 … 15, through
// AllocatePlanCombination. A request that finds no free combination reports
// Msg::PlanAllocationFailed (never with 60 areas) and is dropped.
AreaPlan BuildAreaPlan(int bandCode, int areaCount, EditorNotifier* notifier = nullptr);

// Gives combination (f, t) to the area, or, when it is taken, the first free
// one found by up to 5 rounds of: next frequency of f's block of 4, then up to
// 9 steps to the next tone of t's block of 8, then up to 129 steps to the next
// tone. False when nothing free was found.
bool AllocatePlanCombination(AreaPlan& plan, int area, int f, int t);

// Writes the plan of the area with this code into the channel table (see the
// top of this file). For an area with a plan, channels numbered above 16 are
// removed and channel c = 1 … 16 receives the area's c-th combination in
// ascending (frequency, tone) order: RX and TX the frequency, decode and
// encode the tone, PTT ID, option signalling, signal relation and the calls
// 0; an existing channel keeps its other fields, a new one gets high power,
// wide spacing, scan add and 0 elsewhere. No range check, priority repair or
// window refresh runs here.
void ApplyAreaPlan(ProgramState& s, const AreaPlan& plan,
                   const std::vector<std::string>& areaCodeList, std::string_view areaCode);

// The built-in settings.
AreaPlanSettings DefaultAreaPlanSettings();
// The settings from AreaPlan.ini in the folder; every key that is missing or
// empty keeps its built-in value.
AreaPlanSettings LoadAreaPlanSettings(const std::filesystem::path& programFolder);
// The settings of the run: loaded from the program's folder on first use and
// kept in EditorState (they do not change during a run).
const AreaPlanSettings& ProgramAreaSettings(ProgramState& s);

// Step 12 of a new document: BuildAreaPlan for the band of BandText, then
// ApplyAreaPlan with ProgramAreaCode.
void ApplyProgramAreaPlan(ProgramState& s);

} // namespace korvel
