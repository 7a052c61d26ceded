/*
 * Describes the Scan Info window as bound rows over ScanSettings: the priority mode, four timing
 * lists, the revert channel and one priority-channel list per group. The revert list's entries
 * depend on the stored priority mode through RevertCodesFor. Picking a mode runs
 * afterPriorityModePicked, so the stored revert code is replaced by one the new list offers. Each
 * priority-channel list offers the positions FillGroupChannelList returns for its group.
 * ScanListEnabled ties which lists are usable to the priority mode.
 */
#include "editors/ScanInfoForm.h"

#include "editors/ChannelTable.h"
#include "editors/EntryNumbers.h"

#include <algorithm>

namespace korvel {
namespace {

using namespace scan_info;

constexpr TextList<4> kRevertTexts{
    {"Selected", "Selected+Talk Back", "Priority", "Priority+Talk Back"},
    {"选定", "选定+当前通话", "优先", "优先+当前通话"}};
constexpr TextList<3> kPriorityTexts{{"None", "Fixd", "Selected"}, {"无", "固定", "选定"}};
constexpr TextItem kNoneText{"None", "无"};
// shownPriority displays this value as kNoPriorityChannel.
constexpr i16 kRadioNoPriority = 256; // none as a radio gives it back

// The nine half-second steps 1.0 … 5.0 that the time lists offer.
std::vector<ListEntry> timeEntries() {
    std::vector<ListEntry> e;
    // Code i shows as 1.0 + 0.5 i seconds: code 0 is "1.0" and code 8 is "5.0".
    for (int i = 0; i < 9; ++i)
        e.push_back({FormatFixed(1.0 + 0.5 * i, 1, 1), i});
    return e;
}

BoundRow scanList(int id, TextItem caption, i16 ScanSettings::*field) {
    // Control and label names carry the row id, so id 3 binds "Combo1(3)" and "Label1(3)".
    BoundRow r = RowHead(id, "Combo1(" + std::to_string(id) + ")",
                         "Label1(" + std::to_string(id) + ")", caption);
    BindField(
        r, [](auto& s) -> auto& { return s.Config.Scan; }, field);
    return r;
}

BoundRow timeList(int id, TextItem caption, i16 ScanSettings::*field) {
    BoundRow r = scanList(id, caption, field);
    r.entries = [](const ProgramState&, Language) { return timeEntries(); };
    return r;
}

i16& priorityOf(ProgramState& s, int group) {
    return s.Config.Scan.PriorityChannel[static_cast<std::size_t>(group - 1)];
}

int shownPriority(int stored) {
    return stored == kRadioNoPriority ? kNoPriorityChannel : stored;
}

// After the user picks a priority mode the revert list offers that mode's
// codes; it keeps the stored choice where the mode offers it (Fixd) or the
// same talk-back choice (None, Selected).
void afterPriorityModePicked(ProgramState& s) {
    ScanSettings& sc = s.Config.Scan;
    const std::vector<int> codes = RevertCodesFor(sc.PriorityMode);
    // wanted is an index into the new code list. For Fixd it is the stored code itself; otherwise
    // it is the code's low bit. For example, RevertChannel 1 with mode Selected gives codes {2, 3}
    // and index 1, so 3 is stored.
    const int wanted = sc.PriorityMode == Fixd ? sc.RevertChannel : (sc.RevertChannel & 1);
    // Every mode's code list has at least two entries, so codes is never empty here.
    sc.RevertChannel =
        static_cast<i16>(codes[static_cast<std::size_t>(ListIndexAt(codes.size(), wanted))]);
}

BoundRows buildRows() {
    BoundRows rows;
    BoundRow priority = scanList(Priority, {"Priority", "优先"}, &ScanSettings::PriorityMode);
    priority.entries = [](const ProgramState&, Language l) {
        return IndexedEntries(kPriorityTexts, l);
    };
    priority.afterStore = afterPriorityModePicked;
    rows.push_back(priority);
    rows.push_back(timeList(LookBackA, {"Look Back Time A[s]", "回扫时间A[秒]"},
                            &ScanSettings::LookBackTimeA));
    rows.push_back(timeList(LookBackB, {"Look Back Time B[s]", "回扫时间B[秒]"},
                            &ScanSettings::LookBackTimeB));
    BoundRow revert =
        scanList(Revert, {"Revert Channel", "返回信道"}, &ScanSettings::RevertChannel);
    revert.entries = [](const ProgramState& s, Language l) {
        std::vector<ListEntry> e;
        for (int code : RevertCodesFor(s.Config.Scan.PriorityMode))
            e.push_back({RevertText(code, l), code});
        return e;
    };
    revert.unofferedText = [](int v, Language l) {
        const std::string t = RevertText(v, l);
        return t.empty() ? std::to_string(v) : t;
    };
    rows.push_back(revert);
    rows.push_back(timeList(DropoutDelay, {"Dropout Delay Time[s]", "扫描接收恢复延迟时间[秒]"},
                            &ScanSettings::DropoutDelayTime));
    rows.push_back(timeList(TxDwell, {"TX Dwell Time[s]", "扫描发射恢复延迟时间[秒]"},
                            &ScanSettings::TxDwellTime));

    for (int g = 1; g <= kGroupCount; ++g) {
        BoundRow r;
        // Priority-channel ids run consecutively from FirstPriorityChannel, one per group g = 1 …
        // kGroupCount. Only the first kShownGroups are shown.
        r.id = FirstPriorityChannel + g - 1;
        r.control = "Combo1(" + std::to_string(r.id) + ")";
        r.label = "Label1(" + std::to_string(r.id) + ")";
        r.caption =
            RowText("Priority Channel " + std::to_string(g), "优先信道 " + std::to_string(g));
        r.shown = g <= kShownGroups;
        r.get = [g](const ProgramState& s) {
            return int{s.Config.Scan.PriorityChannel[static_cast<std::size_t>(g - 1)]};
        };
        r.set = [g](ProgramState& s, int v) { priorityOf(s, g) = static_cast<i16>(v); };
        r.entries = [g](const ProgramState& s, Language) {
            std::vector<ListEntry> e;
            // The entries are the group's channel positions, each shown as its number. A stored
            // value not among them shows as None when it is kNoPriorityChannel, otherwise as its
            // number.
            for (int position : FillGroupChannelList(s.Config, g))
                e.push_back({std::to_string(position), position});
            return e;
        };
        r.shownAs = shownPriority;
        r.noEntryValue = kNoPriorityChannel;
        r.unofferedText = [](int v, Language l) {
            return v == kNoPriorityChannel ? std::string(kNoneText(l)) : std::to_string(v);
        };
        rows.push_back(std::move(r));
    }
    return rows;
}

} // namespace

std::vector<int> RevertCodesFor(int priorityMode) {
    switch (priorityMode) {
    case Fixd:
        // Fixd offers all four revert codes and Selected only codes 2 and 3; any other mode gets 0
        // and 1.
        return {0, 1, 2, 3};
    case Selected:
        return {2, 3};
    default:
        return {0, 1};
    }
}

std::string RevertText(int code, Language lang) {
    // Codes outside 0 … 3 give an empty text rather than reading past the table; the revert row
    // then shows the plain number.
    if (code < 0 || code > 3) return {};
    return std::string(kRevertTexts(lang)[static_cast<std::size_t>(code)]);
}

const BoundRows& ScanInfoRows() {
    static const BoundRows rows = buildRows();
    return rows;
}

bool ScanListEnabled(const ProgramState& s, int id) {
    const int mode = s.Config.Scan.PriorityMode;
    // Look-back times are usable only in the Fixd and Selected modes. Priority channels are usable
    // only in Fixd and only when their group has channels to choose from. Every other list is
    // always usable.
    if (id == LookBackA || id == LookBackB) return mode == Fixd || mode == Selected;
    if (id >= FirstPriorityChannel && id < FirstPriorityChannel + kGroupCount)
        return mode == Fixd &&
               !FillGroupChannelList(s.Config, id - FirstPriorityChannel + 1).empty();
    return true;
}

} // namespace korvel
