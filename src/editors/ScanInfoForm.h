// The Scan Information window as data: priority mode, look-back times,
// revert channel, resume delays and the priority channel of each group, with
// the rules that tie them together.
#pragma once

#include "editors/BoundRows.h"

#include <vector>

namespace korvel {

namespace scan_info {
inline constexpr TextItem kCaption{"Scan Information", "扫描信息"};
enum PriorityMode : int { None = 0, Fixd = 1, Selected = 2 };
// Store ids: the list index i of Combo1(i).
enum Id : int {
    Priority = 0,
    LookBackA = 2,
    LookBackB = 3,
    Revert = 4,
    DropoutDelay = 5,
    TxDwell = 6,
    FirstPriorityChannel = 7, // group g is 6 + g
};
inline constexpr int kShownGroups = 1; // only group 1's list is shown
} // namespace scan_info

// The revert codes a priority mode offers, in list order: None 0, 1; Fixd
// 0..3; Selected 2, 3. An unknown mode offers what None offers.
std::vector<int> RevertCodesFor(int priorityMode);
// The text of a revert code; empty for a code outside 0..3.
std::string RevertText(int code, Language lang);

// Every list of the window in index order: priority, look-back A and B,
// revert, dropout delay, TX dwell, then the priority channel of groups 1..8
// (only group 1 shown). A priority channel of 255 or 256 (none, as written
// and as a radio gives it back) is none; an empty group shows nothing.
const BoundRows& ScanInfoRows();

// Whether a list can be used in the current state: the look-back times in
// modes Fixd and Selected; a group's priority channel in mode Fixd when the
// group has channels.
bool ScanListEnabled(const ProgramState& s, int id);

} // namespace korvel
