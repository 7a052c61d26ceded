// The pick-only lists of the channel grid and the channel edit dialog: which
// entries they offer for a channel and which entry shows its stored value.
//
// A stored value that a list does not offer (option signalling FleetSync, a
// lock-out of Option Signalling, a Repeater lock-out on a channel without
// decode tone, a damaged number) is shown by the marked entry of ShownList.h,
// so merely showing a channel never changes it.
#pragma once

#include "editors/ShownList.h"
#include "model/ProgramState.h"

#include <string>
#include <vector>

namespace korvel {

// The dialog's pick-only lists (Combo2(2) .. Combo2(11)).
enum class ChannelDialogList {
    OptSignal,      // Combo2(2): None, DTMF
    SpUnmute,       // Combo2(3): the first SpUnmute text, all three with option signalling
    TxPower,        // Combo2(4)
    Spacing,        // Combo2(5)
    BusyLockout,    // Combo2(6): Off, Carrier, and Repeater with a decode tone
    PttId,          // Combo2(7)
    AutodialMemory, // Combo2(8): "1"
    SignalRelation, // Combo2(9): And, Or
    Call1,          // Combo2(10): Off, 1 .. 16
    Call2,          // Combo2(11)
};

// The list for the channel in table slot `slot` (1..ChannelCount), in the
// current language, with the entry that shows the channel's stored value.
ShownList DialogList(const ProgramState& s, ChannelDialogList list, int slot);

// The entries of the grid's list editor of a column (5 TX power, 6 scan add,
// 7 option signalling, 8 PTT ID, 9 channel spacing) in the current language,
// in the order the list offers them; empty for other columns.
std::vector<std::string> GridColumnEntries(const ProgramState& s, int column);

} // namespace korvel
