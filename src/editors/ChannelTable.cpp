/*
 * Keeps the channel table consistent while editors add, change, remove and paste channels; the
 * table is a 1-based array of records with ChannelCount entries in use. Lookups go by channel
 * number through FindChannel. A channel number is derived from group and position, and a group's
 * priority channel is stored as a position within that group. Every add or removal except
 * AddChannel and PasteChannel ends in RepairGroupPriority. ApplyChannelEdit and
 * ReclampTxFrequencies then ask the open windows, through EditorState::Views, to show the channels
 * again.
 */
#include "editors/ChannelTable.h"

#include "editors/ChannelFieldText.h"
#include "editors/ChannelViews.h"
#include "editors/EntryNumbers.h"
#include "editors/ModFreq.h"
#include "editors/ToneList.h"

#include <algorithm>
#include <string>

namespace korvel {
namespace {

bool validPosition(int group, int position) {
    return group >= 1 && group <= kGroupCount && position >= 1 && position <= kGroupSize;
}

// Example: group 2 covers numbers 17 to 32.
bool inGroup(int number, int group) {
    return number >= (group - 1) * kGroupSize + 1 && number <= group * kGroupSize;
}

// Example: number 17 gives position 1 and number 32 gives position 16.
int positionInGroup(int number) {
    return ((number - 1) % kGroupSize) + 1;
}

// With no views set, nothing is refreshed.
void refreshAfterEdit(ProgramState& s, int group, int position, bool refreshGrid) {
    ChannelViews* views = s.Editor.Views;
    if (!views) return;
    if (refreshGrid && views->GridOpen()) views->ReshowGridRow(group, position);
    if (views->EditDialogOpen()) views->ReshowEditDialog(true);
}

// Appends a record as a new entry; 0 when the table is full.
int append(RadioConfig& c, const ChannelRecord& r) {
    // ChannelCount is clamped first, so a damaged count is replaced by the used count plus one;
    // with 3 in use the new entry takes slot 4 and ChannelCount becomes 4.
    const int used = ChannelsInUse(c);
    if (used >= kMaxChannels || c.ChannelCount >= kMaxChannels) return 0;
    c.ChannelCount = static_cast<i16>(used + 1);
    c.channel(used + 1) = r;
    return used + 1;
}

} // namespace

// Example: group 1, position 5 gives 5, and group 2, position 1 gives 17; there is no range check
// here.
int ChannelNumberOf(int group, int position) {
    return (group - 1) * kGroupSize + position;
}

int ChannelsInUse(const RadioConfig& c) {
    return std::clamp<int>(c.ChannelCount, 0, kMaxChannels);
}

ChannelRecord NewChannelRecord(const ProgramState& s, int number, std::string_view rxText) {
    // Value-initialisation zeroes every field that is not set below.
    ChannelRecord r{};
    r.ChannelNumber = static_cast<i16>(number);
    r.FreDataOK = 1;
    r.RxFreq.set(FreqFromDisplay(s, rxText));
    // TX starts as the RX text limited to the transmit range by FormatClampedFreq, then goes
    // through the same conversion as RX.
    r.TxFreq.set(FreqFromDisplay(s, FormatClampedFreq(s, rxText, kFieldTxFreq)));
    r.SpareOption0 = 0;
    r.TxFromRx = 1;
    r.DecodeTone.set(kNoTone);
    r.EncodeTone.set(kNoTone);
    r.TxPower = 1;
    r.ScanAdd = 1;
    r.ChannelSpacing = 1;
    return r;
}

int AddChannel(ProgramState& s, int number, std::string_view rxText) {
    // A number already in the table is never added a second time.
    if (FindChannel(s.Config, number) != 0) return 0;
    return append(s.Config, NewChannelRecord(s, number, rxText));
}

int AddChannelAt(ProgramState& s, int group, int position, std::string_view rxText) {
    const int slot = AddChannel(s, ChannelNumberOf(group, position), rxText);
    // Runs even when the add failed and returned 0.
    RepairGroupPriority(s);
    return slot;
}

void RemoveChannelAt(ProgramState& s, int slot) {
    RadioConfig& c = s.Config;
    const int used = ChannelsInUse(c);
    if (slot < 1 || slot > used) return;
    // Each later entry moves up one slot; the old last slot keeps its copy but lies beyond the new
    // ChannelCount.
    for (int i = slot; i < used; ++i)
        c.channel(i) = c.channel(i + 1);
    c.ChannelCount = static_cast<i16>(used - 1);
    RepairGroupPriority(s);
}

void RemoveChannel(ProgramState& s, int number) {
    if (const int slot = FindChannel(s.Config, number)) RemoveChannelAt(s, slot);
}

void ApplyChannelEdit(ProgramState& s, int group, int position, int fieldCode,
                      std::string_view value, bool refreshGrid) {
    if (!validPosition(group, position)) return;
    std::string v(value);
    if ((fieldCode == kFieldRxFreq || fieldCode == kFieldTxFreq) && !v.empty())
        v = NormaliseFreqEntry(s, v, fieldCode, /*warn=*/true);

    const int number = ChannelNumberOf(group, position);
    if (const int slot = FindChannel(s.Config, number)) {
        if (fieldCode == kFieldRxFreq && v.empty())
            RemoveChannelAt(s, slot);
        else
            SetChannelFieldFromText(s, s.Config.channel(slot), fieldCode, v);
    } else if (fieldCode == kFieldRxFreq && !v.empty()) {
        AddChannelAt(s, group, position, v);
    }
    // Runs after every call with a valid position, even when nothing changed.
    refreshAfterEdit(s, group, position, refreshGrid);
}

void ApplyChannelEdit(ProgramState& s, int group, int position, int fieldCode, int value,
                      bool refreshGrid) {
    // The number is passed as decimal text, which SetChannelFieldFromText parses back for codes 13
    // to 20.
    ApplyChannelEdit(s, group, position, fieldCode, std::to_string(value), refreshGrid);
}

void CopyChannel(ProgramState& s, int number) {
    EditorState& e = s.Editor;
    const int slot = FindChannel(s.Config, number);
    // A record whose FreDataOK is not 1 is copied as an empty clipboard, just like a missing
    // channel.
    if (slot != 0 && s.Config.channel(slot).FreDataOK == 1)
        e.curCopyUFre = s.Config.channel(slot);
    else
        e.curCopyUFre.FreDataOK = 0;
    e.ClipboardFilled = true;
}

void CutChannel(ProgramState& s, int number) {
    CopyChannel(s, number);
    if (FindChannel(s.Config, number) != 0) {
        RemoveChannel(s, number);
    } else {
        // CopyChannel has already cleared this; here only the priority repair remains.
        s.Editor.curCopyUFre.FreDataOK = 0;
        RepairGroupPriority(s);
    }
}

bool PasteChannel(ProgramState& s, int number) {
    const EditorState& e = s.Editor;
    if (!e.ClipboardFilled) return false;
    if (e.curCopyUFre.FreDataOK == 0) {
        // Pasting an empty row empties the target.
        RemoveChannel(s, number);
        return true;
    }
    int slot = FindChannel(s.Config, number);
    if (slot != 0)
        s.Config.channel(slot) = e.curCopyUFre;
    else
        slot = append(s.Config, e.curCopyUFre);
    // The pasted record keeps every field except its number, which becomes the target's; slot 0
    // means the table was full and nothing was pasted.
    if (slot != 0) s.Config.channel(slot).ChannelNumber = static_cast<i16>(number);
    return true;
}

void RepairGroupPriority(ProgramState& s) {
    // With the scan window open, its lists decide: the priority becomes the group's first listed
    // position, and the window rebuilds.
    if (ChannelViews* views = s.Editor.Views; views && views->ScanWindowOpen()) {
        ReselectPriorityChannels(s);
        views->ReshowScanWindow();
        return;
    }
    RadioConfig& c = s.Config;
    const int used = ChannelsInUse(c);
    for (int g = 1; g <= kGroupCount; ++g) {
        i16& priority = c.Scan.PriorityChannel[static_cast<std::size_t>(g - 1)];
        if (priority >= 1 && priority <= kGroupSize &&
            FindChannel(c, ChannelNumberOf(g, priority)) != 0)
            continue;
        // The loop ends on the group's last entry in table order; entries for numbers 7 and then 3
        // give position 3.
        i16 replacement = kNoPriorityChannel;
        for (int slot = 1; slot <= used; ++slot) {
            const int number = c.channel(slot).ChannelNumber;
            if (inGroup(number, g)) replacement = static_cast<i16>(positionInGroup(number));
        }
        priority = replacement;
    }
}

void ReselectPriorityChannels(ProgramState& s) {
    for (int g = 1; g <= kGroupCount; ++g) {
        const std::vector<int> positions = FillGroupChannelList(s.Config, g);
        i16& priority = s.Config.Scan.PriorityChannel[static_cast<std::size_t>(g - 1)];
        // Example: positions {2, 5} with a stored priority of 9 give 2, while a stored 5 stays.
        if (positions.empty())
            priority = kNoPriorityChannel;
        else if (std::find(positions.begin(), positions.end(), priority) == positions.end())
            priority = static_cast<i16>(positions.front());
    }
}

std::vector<int> FillGroupChannelList(const RadioConfig& c, int group) {
    std::vector<int> positions;
    for (int slot = 1; slot <= ChannelsInUse(c); ++slot) {
        const int number = c.channel(slot).ChannelNumber;
        if (inGroup(number, group)) positions.push_back(positionInGroup(number));
    }
    // Sorted so that the list, and the front() fallback, follow position order instead of table
    // order.
    std::sort(positions.begin(), positions.end());
    return positions;
}

void ReclampTxFrequencies(ProgramState& s) {
    RadioConfig& c = s.Config;
    for (int slot = 1; slot <= ChannelsInUse(c); ++slot) {
        ChannelRecord& r = c.channel(slot);
        const std::string shown = FreqToDisplay(s, r.TxFreq);
        // A TX value that does not display as a number counts as none and is left as it is.
        if (!IsNumericText(shown)) continue; // no TX frequency
        r.TxFreq.set(FreqFromDisplay(s, FormatClampedFreq(s, shown, kFieldTxFreq)));
    }
    if (ChannelViews* views = s.Editor.Views) {
        if (views->GridOpen()) views->ReshowAllChannels();
        if (views->EditDialogOpen()) views->ReshowEditDialog(true);
    }
}

} // namespace korvel
