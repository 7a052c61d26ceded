// The fields of a channel record as the editors show and enter them.
//
// Field codes (the grid's columns 1..9 are field codes 1..9):
//    1 RxFreq           2 TxFreq          3 DecodeTone      4 EncodeTone
//    5 TxPower          6 ScanAdd (text)  7 OptSignal       8 PttId
//    9 ChannelSpacing  10 SpUnmute       11 BusyLockout    12 AutodialMemory
//   13 SpareOption1    14 SpareOption2   15 ScanAdd (number)
//   16 Reverse         17 TalkAround     18 SignalRelation
//   19 Call1           20 Call2
// Codes 1..12 take display texts of the current language; 13..20 take a
// number (a check-box state or a list index), passed as its decimal text.
#pragma once

#include "editors/ModFreq.h"
#include "model/ProgramState.h"

#include <string>
#include <string_view>
#include <vector>

namespace korvel {

// Field codes 1 and 2 are kFieldRxFreq and kFieldTxFreq (ModFreq.h).
enum ChannelField : int {
    kFieldDecodeTone = 3,
    kFieldEncodeTone = 4,
    kFieldTxPower = 5,
    kFieldScanAddText = 6,
    kFieldOptSignal = 7,
    kFieldPttId = 8,
    kFieldSpacing = 9,
    kFieldSpUnmute = 10,
    kFieldBusyLockout = 11,
    kFieldAutodialMemory = 12,
    kFieldSpareOption1 = 13,
    kFieldSpareOption2 = 14,
    kFieldScanAdd = 15,
    kFieldReverse = 16,
    kFieldTalkAround = 17,
    kFieldSignalRelation = 18,
    kFieldCall1 = 19,
    kFieldCall2 = 20,
};

// BusyLockout values. Repeater needs a decode tone; Option Signalling is
// never chosen in an editor.
enum BusyLockoutValue : i16 {
    kLockoutOff = 0,
    kLockoutCarrier = 1,
    kLockoutRepeater = 2,
    kLockoutOptionSignalling = 3,
};

// The display texts of an option field, indexed by the stored value:
//   5  {"Low", "High"}                  6  {"Del", "Add"}
//   7  {"None", "DTMF", "FleetSync"}    8  {"Off", "BOT", "EOT", "Both"}
//   9  {"12.5K(Narrow)", "25K(Wide)"}
//  10  the three SpUnmute texts for a channel with or without a decode tone
//  11  {"Off", "Carrier", "Repeater", "Option Signalling"}
// and their Chinese forms. Other field codes give an empty list.
std::vector<std::string> ChannelOptionTexts(int fieldCode, Language lang,
                                            bool hasDecodeTone = false);

// The display text of a stored value, for field codes 3 (tone code text,
// passed in `toneCode`) and 5..12 (`value`). `slot` is the channel's table
// slot (1..ChannelCount); it supplies the decode tone that the SpUnmute texts
// depend on (0: no channel, as without a decode tone). A value that the field
// has no text for gives an empty text.
std::string ChannelValueText(const ProgramState& s, int fieldCode, int value, int slot);
std::string ChannelValueText(const ProgramState& s, int fieldCode, std::string_view toneCode);

// The stored value of an option field 5..12 of a record (ScanAdd for 6); 0
// for any other field code.
int OptionColumnValue(const ChannelRecord& r, int fieldCode);

// The display text of any field 1..12 of a record (frequencies via
// FreqToDisplay, tones via ToneToDisplay, options as above; 12 is value + 1).
std::string ChannelFieldDisplay(const ProgramState& s, const ChannelRecord& r, int fieldCode);

// Writes one field from its display text (or, for 13..20, a number), with
// every side effect the editors rely on:
//  2 empty: no TX frequency, TxFromRx 1, no encode tone, Reverse 0.
//  3/4: an unrecognised tone text keeps the tone; a first decode tone is
//       copied to an empty encode tone (and the other way round); a
//       Repeater lock-out without decode tone becomes Carrier.
//  7 "None": a lock-out of Option Signalling becomes Off and an SpUnmute of
//       1 or 2 becomes 0.
// Option texts that match nothing leave the field, except TxPower (→ High),
// ScanAdd (→ Del), PttId (→ Off) and ChannelSpacing (→ wide). Frequencies are
// stored as given (FreqFromDisplay); ApplyChannelEdit checks them first.
void SetChannelFieldFromText(const ProgramState& s, ChannelRecord& r, int fieldCode,
                             std::string_view value);

} // namespace korvel
