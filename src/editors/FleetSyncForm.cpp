/*
 * Builds the FleetSync window's rows once and edits the fleet list held in RadioConfig. Most rows
 * bind controls to FleetSyncSettings through BindField and kFleetSyncBlock. The own-fleet and
 * own-ID rows have their own get and set, so each can clear or fill the other. The grid functions
 * share one encoding: a cell holds its number minus the column's offset, with 255 for an empty
 * cell and 0 for All. Rows are located through FindFleet, which yields a 1-based slot into
 * FleetList or 0. FleetCellChar and FleetCellTextAllowed filter typing, and CommitFleetCell writes
 * the result.
 */
#include "editors/FleetSyncForm.h"

#include <algorithm>

namespace korvel {
namespace {

using namespace fleet_sync;

// The blank entry of the own-ID list stands for "no FleetSync identity".
inline constexpr int kNoIdentity = -1;
const std::string kBlank = " ";

bool isDigits(std::string_view t) {
    return !t.empty() &&
           std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Both languages' All texts are accepted, whatever the current language.
bool isAll(std::string_view t) {
    return t == "A" || t == kAllText.english || t == kAllText.chinese;
}

// Selects the FleetSync block for BindField. The auto& parameter lets it serve both const and
// non-const states.
constexpr auto kFleetSyncBlock = [](auto& s) -> auto& {
    return s.Config.FleetSync;
};

BoundRow fleetRow(int id, TextItem caption) {
    return RowHead(id, "Combo1(" + std::to_string(id) + ")", "Label1(" + std::to_string(id) + ")",
                   caption);
}

BoundRows buildRows() {
    BoundRows rows;
    BoundRow fleet = fleetRow(OwnFleet, {"Fleet(Own)", "队列（自身）"});
    fleet.entries = [](const ProgramState&, Language) {
        // The blank entry carries 255 (kNoOwnFleet), the same value OwnFleet holds without a
        // fleet, so get needs no mapping. It is followed by 250 numbered entries for 100..349.
        std::vector<ListEntry> e{{kBlank, kNoOwnFleet}};
        for (const ListEntry& n : NumberEntries(kFirstFleet, 1, kLastFleet - kFirstFleet + 1, 1))
            e.push_back(n);
        return e;
    };
    fleet.get = [](const ProgramState& s) { return int{s.Config.FleetSync.OwnFleet}; };
    // Keeps the pair consistent: choosing no fleet zeroes the ID, and choosing a fleet while the
    // ID is 0 sets it to 1. An ID that is already set is kept.
    fleet.set = [](ProgramState& s, int v) {
        FleetSyncSettings& f = s.Config.FleetSync;
        f.OwnFleet = static_cast<i16>(v);
        if (v == kNoOwnFleet)
            f.OwnId = 0;
        else if (f.OwnId == 0)
            f.OwnId = 1; // the first ID, 1000
    };
    // A stored value that no entry offers is shown as its number; for example, 300 shows as 399.
    fleet.unofferedText = [](int v, Language) { return std::to_string(v + kFleetOffset); };
    rows.push_back(fleet);

    BoundRow id = fleetRow(OwnId, {"ID(Own)", "ID（自身）"});
    id.entries = [](const ProgramState&, Language) {
        // Unlike the fleet list, the blank entry here carries -1, because 0 is a storable ID. get
        // maps the no-identity state to -1.
        std::vector<ListEntry> e{{kBlank, kNoIdentity}};
        for (const ListEntry& n : NumberEntries(kFirstId, 1, kLastId - kFirstId + 1, 1))
            e.push_back(n);
        return e;
    };
    // An ID of 0 is "none" only without a fleet; beside a fleet it is no
    // valid ID and shows marked.
    id.get = [](const ProgramState& s) {
        const FleetSyncSettings& f = s.Config.FleetSync;
        return f.OwnFleet == kNoOwnFleet && f.OwnId == 0 ? kNoIdentity : int{f.OwnId};
    };
    // Picking the blank entry clears both fields. Picking a number keeps the current fleet unless
    // there is none.
    id.set = [](ProgramState& s, int v) {
        FleetSyncSettings& f = s.Config.FleetSync;
        if (v == kNoIdentity) {
            f.OwnFleet = kNoOwnFleet;
            f.OwnId = 0;
            return;
        }
        f.OwnId = v;
        if (f.OwnFleet == kNoOwnFleet) f.OwnFleet = 1; // the first fleet, 100
    };
    id.unofferedText = [](int v, Language) { return std::to_string(v + kIdOffset); };
    rows.push_back(id);

    BoundRow baud = fleetRow(BaudRate, {"FleetSync Baud Rate[bps]", "队列同步波特率[bps]"});
    baud.entries = [](const ProgramState&, Language) { return NumberEntries(1200, 1200, 2, 0); };
    BindField(baud, kFleetSyncBlock, &FleetSyncSettings::BaudRate);
    rows.push_back(baud);

    BoundRow delay = fleetRow(TxModulationDelay,
                              {"Data TX Modulation Delay Time[ms]", "数据发射调制延迟时间[毫秒]"});
    delay.entries = [](const ProgramState&, Language) {
        // Entries run from 0 to 6000 ms, 6001 in all.
        return NumberEntries(0, 1, kMaxDelay + 1, 0);
    };
    BindField(delay, kFleetSyncBlock, &FleetSyncSettings::TxModulationDelay);
    rows.push_back(delay);

    BoundRow timer = fleetRow(MessageModeTimer, {"Message Mode Timer[s]", "信息模式定时器[秒]"});
    timer.entries = [](const ProgramState&, Language l) {
        // Value 0 is shown as the Off text of the current language, followed by 1..300 seconds.
        std::vector<ListEntry> e{{std::string(kSwitchOff(l)), 0}};
        for (const ListEntry& n : NumberEntries(1, 1, kMaxMessageTimer, 1))
            e.push_back(n);
        return e;
    };
    BindField(timer, kFleetSyncBlock, &FleetSyncSettings::MessageModeTimer);
    rows.push_back(timer);

    // The check box has no label control, so its caption is the box's own text.
    BoundRow side = RowHead(PttIdSideTone, "Check1", {},
                            TextItem{"PTT ID Side Tone", "PTT ID 侧音"}, RowKind::Check);
    BindField(side, kFleetSyncBlock, &FleetSyncSettings::PttIdSideTone);
    rows.push_back(side);
    return rows;
}

int offsetOf(int column) {
    return column == FleetColumn ? kFleetOffset : kIdOffset;
}

} // namespace

const BoundRows& FleetSyncRows() {
    // Built on the first call and shared afterwards; the row lambdas capture nothing.
    static const BoundRows rows = buildRows();
    return rows;
}

// Returns 0 to refuse the character.
char FleetCellChar(char c) {
    if (c >= '0' && c <= '9') return c;
    if (c == 'A' || c == 'a') return 'A';
    return 0;
}

bool FleetCellTextAllowed(std::string_view text, int column) {
    if (text.empty() || isAll(text)) return true;
    // Only the length limits a number here, and the range is applied on commit. For example, "999"
    // passes in the fleet column and is later stored as 250 (shown 349).
    const std::size_t digits = column == FleetColumn ? 3 : 4;
    return isDigits(text) && text.size() <= digits;
}

std::string FleetCellText(const RadioConfig& c, int row, int column, Language lang) {
    const int slot = FindFleet(c, row);
    // Slot 0 means the row has no entry, so the cell is blank.
    if (slot == 0) return {};
    const FleetEntry& e = c.FleetList[static_cast<std::size_t>(slot - 1)];
    const int value = column == FleetColumn ? int{e.Fleet} : int{e.Id};
    if (value == kNoValue) return {};
    if (value == kAllValue) return std::string(kAllText(lang));
    const int number = value + offsetOf(column);
    const bool inRange = column == FleetColumn ? number >= kFirstFleet && number <= kLastFleet
                                               : number >= kFirstId && number <= kLastId;
    // A stored fleet of 260 gives 359, which is outside 100..349, so it is shown marked.
    return inRange ? std::to_string(number) : MarkedText(std::to_string(number));
}

bool CommitFleetCell(RadioConfig& c, int row, int column, std::string_view typed) {
    if (row < 1 || row > kFleetRows || (column != FleetColumn && column != IdColumn)) return false;
    // A full copy, so the return value can compare the whole configuration before and after the
    // edit.
    const RadioConfig before = c;
    // The stored count is clamped so that it cannot index past the eight-entry list.
    const int count = std::clamp<int>(c.FleetCount, 0, kMaxFleets);
    const int slot = FindFleet(c, row);
    if (typed.empty()) {
        if (slot == 0) return false;
        // Later entries shift down one slot. Removing an entry always reports a change.
        for (int i = slot; i < count; ++i)
            c.FleetList[static_cast<std::size_t>(i - 1)] = c.FleetList[static_cast<std::size_t>(i)];
        c.FleetCount = static_cast<i16>(count - 1);
        return true;
    }
    int value = kAllValue;
    if (!isAll(typed)) {
        // Up to four digits are taken in either column. The number is clamped into range before
        // the offset is subtracted: fleet "50" stores 1, fleet "999" stores 250, and ID "12"
        // stores 1.
        if (!isDigits(typed) || typed.size() > 4) return false;
        const int number = std::stoi(std::string(typed));
        value = column == FleetColumn ? std::clamp(number, kFirstFleet, kLastFleet) - kFleetOffset
                                      : std::clamp(number, kFirstId, kLastId) - kIdOffset;
    }
    FleetEntry* e = nullptr;
    if (slot > 0) {
        e = &c.FleetList[static_cast<std::size_t>(slot - 1)];
    } else {
        // A new entry goes after the last one, not in row order. When eight entries already exist,
        // the cell is refused.
        if (count >= kMaxFleets) return false;
        e = &c.FleetList[static_cast<std::size_t>(count)];
        *e = FleetEntry{static_cast<i16>(row), kNoValue, kNoValue};
        c.FleetCount = static_cast<i16>(count + 1);
    }
    if (column == FleetColumn) {
        e->Fleet = static_cast<i16>(value);
        // A freshly appended entry has both cells at 255, so setting one makes the other All. The
        // other cell of an existing entry keeps its value.
        if (e->Id == kNoValue) e->Id = kAllValue;
    } else {
        e->Id = value;
        if (e->Fleet == kNoValue) e->Fleet = kAllValue;
    }
    // Retyping the value already stored returns false.
    return !(before == c);
}

} // namespace korvel
