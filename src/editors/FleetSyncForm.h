// The FleetSync window as data: the own fleet and ID, baud rate, delay and
// timer lists and the side-tone box as rows, and the eight-entry fleet list as
// its grid shows and the user changes it. A fleet is a number 100..349, held
// as number - 99; an ID a number 1000..4999, held as number - 999.
#pragma once

#include "editors/BoundRows.h"

#include <string>
#include <string_view>

namespace korvel {

namespace fleet_sync {

inline constexpr TextItem kCaption{"FleetSync", "FleetSync(队列同步)"};
inline constexpr TextItem kFleetSyncTab{"FleetSync", "队列同步"};
inline constexpr TextItem kFleetListTab{"Fleet List", "队列表"};
inline constexpr TextItem kNumberHeader{"No.", "编号"};
inline constexpr TextItem kFleetHeader{"Fleet", "队列"};
inline constexpr TextItem kIdHeader{"ID", "ID"};
inline constexpr TextItem kAllText{"All", "所有"};

inline constexpr int kFirstFleet = 100, kLastFleet = 349, kFleetOffset = 99;
inline constexpr int kFirstId = 1000, kLastId = 4999, kIdOffset = 999;
inline constexpr int kNoOwnFleet = 255; // OwnFleet without a fleet (OwnId is then 0)
inline constexpr int kNoValue = 255;    // a fleet-list cell that shows nothing
inline constexpr int kAllValue = 0;     // a fleet-list cell that shows "All"
inline constexpr int kFleetRows = 8;
inline constexpr int kMaxDelay = 6000;       // ms
inline constexpr int kMaxMessageTimer = 300; // s

// Store ids: Combo1(i) is i.
enum Id : int {
    OwnFleet = 0,
    OwnId = 1,
    BaudRate = 2,
    TxModulationDelay = 3,
    MessageModeTimer = 4,
    PttIdSideTone = 10, // Check1
};
// The grid's columns.
enum Column : int { FleetColumn = 1, IdColumn = 2 };

} // namespace fleet_sync

// The lists Combo1(0) … Combo1(4) and the check box. Own fleet and own ID
// go together: both lists offer a blank entry (no FleetSync identity) before
// their numbers; picking a number in one while the other is blank gives the
// other its first number, picking the blank entry in either clears both.
const BoundRows& FleetSyncRows();

// The rule of the fleet-list cell box for one character: digits and "A";
// "a" becomes "A".
char FleetCellChar(char c);
// Whether the cell box of a column may hold `text` (UTF-8), whichever way it
// arrived: nothing, "A", the "All" text of either language, or digits, at most
// 3 in the fleet column and 4 in the ID column. So "A" and "All" take no
// digit after them and a number takes no "A".
bool FleetCellTextAllowed(std::string_view text, int column);

// What a fleet-list cell (row 1..8, column 1 fleet or 2 ID) shows: nothing
// for no entry or 255, "All" for 0, the number, or a stored value outside the
// range as its number in brackets.
std::string FleetCellText(const RadioConfig& c, int row, int column, Language lang);

// The user typed `typed` into a cell and left it (CommitFleetCell):
// - "A" or "All" means all fleets or IDs (0);
// - a number is limited to 100..349 (fleet) or 1000..4999 (ID);
// - empty removes the row's entry (the entries after it move up one place).
// A row without an entry gets one (appended), whose other cell becomes "All";
// the other cell of an existing entry keeps its value unless it was empty.
// Returns whether the configuration changed.
bool CommitFleetCell(RadioConfig& c, int row, int column, std::string_view typed);

} // namespace korvel
