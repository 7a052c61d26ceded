// The operations through which every editor changes the channel table
// (RadioConfig::Channels with ChannelCount): apply one edited field, create and
// remove channels, the channel clipboard, and keeping the scan settings'
// per-group priority channels valid afterwards.
//
// Channel numbers are (group − 1) × 16 + position, group 1..8, position 1..16;
// the windows offer group 1 only. The table holds at most 16 entries in the
// order of creation and at most one entry per channel number; removal closes
// the gap. Table slots are 1-based (1..ChannelCount), as FindChannel returns.
//
// No operation fails towards its caller: out-of-range input is corrected
// (with the range warning where stated), and after a change the open windows
// are told through EditorState::Views.
#pragma once

#include "model/ProgramState.h"

#include <string_view>
#include <vector>

namespace korvel {

constexpr int kGroupCount = 8;
constexpr int kGroupSize = 16;
constexpr i16 kNoPriorityChannel = 255;

int ChannelNumberOf(int group, int position);
// The number of entries in use: ChannelCount limited to 0..16.
int ChannelsInUse(const RadioConfig& c);

// The entry point of every editor. Field codes as in ChannelFieldText.h.
//  1. A non-empty RX or TX value is made valid first (NormaliseFreqEntry with
//     the range warning).
//  2. On an existing channel: an empty RX value removes the channel; anything
//     else is SetChannelFieldFromText.
//  3. On an empty position: an RX value creates the channel (AddChannelAt);
//     any other edit is ignored.
//  4. The grid shows the position again when it is open and `refreshGrid` is
//     set; the edit dialog shows its channel again when it is open.
// Positions outside group 1..8 / position 1..16 are ignored.
void ApplyChannelEdit(ProgramState& s, int group, int position, int fieldCode,
                      std::string_view value, bool refreshGrid);
// The same for the number fields 13..20 (check-box states, list indexes).
void ApplyChannelEdit(ProgramState& s, int group, int position, int fieldCode, int value,
                      bool refreshGrid);

// The record a new channel starts with: RX from the display text, TX the same
// frequency limited to the transmit range (an RX of 500 MHz on the UHF band
// without band extension gives a TX of 480 MHz), no tones, high power, wide
// spacing, in scan, everything else 0.
ChannelRecord NewChannelRecord(const ProgramState& s, int number, std::string_view rxText);

// Appends a new channel (NewChannelRecord) and returns its slot. Returns 0 and
// changes nothing when the table already holds 16 entries or the number is
// already in use. AddChannel leaves the priority channels to its caller;
// AddChannelAt repairs them (RepairGroupPriority).
int AddChannel(ProgramState& s, int number, std::string_view rxText);
int AddChannelAt(ProgramState& s, int group, int position, std::string_view rxText);

// Removes the entry at a slot (later entries move up one place), then
// RepairGroupPriority. A slot outside 1..ChannelCount changes nothing.
void RemoveChannelAt(ProgramState& s, int slot);
// The same for the entry with this channel number; nothing when there is none.
void RemoveChannel(ProgramState& s, int number);

// Channel clipboard (EditorState::curCopyUFre, ClipboardFilled).
// Copy: the channel's record, or an empty clipboard when the position has no
// channel; either way the clipboard counts as filled.
void CopyChannel(ProgramState& s, int number);
// Cut: Copy, then remove the channel (or, without one, RepairGroupPriority).
void CutChannel(ProgramState& s, int number);
// Paste: nothing before the first copy or cut (returns false). An empty
// clipboard removes the target channel. Otherwise the clipboard record
// replaces the target's record or becomes a new entry, and takes the target's
// number. A new entry on a full table is dropped. The priority channels are
// not repaired here.
bool PasteChannel(ProgramState& s, int number);

// Keeps ScanSettings::PriorityChannel valid after channels came or went, per
// group: a priority channel that still exists stays. Otherwise, while the
// scan window is open, it becomes the group's first channel (the entry its
// list then shows, ReselectPriorityChannels) and the window rebuilds its
// lists; while it is closed, the position of the group's last entry in table
// order. A group without channels gets 255 (none) either way.
void RepairGroupPriority(ProgramState& s);
void ReselectPriorityChannels(ProgramState& s);

// The positions (1..16) of the group's channels, ascending, for the scan
// window's priority-channel lists.
std::vector<int> FillGroupChannelList(const RadioConfig& c, int group);

// After BandExtension changed: every TX frequency limited to the transmit
// range again (no warning); channels without TX and all RX frequencies stay.
// The grid and the edit dialog, when open, show the channels again.
void ReclampTxFrequencies(ProgramState& s);

} // namespace korvel
