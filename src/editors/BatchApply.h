// Batch channel edit: writes the chosen fields into a range of channels in
// one operation. The batch window (FrmCHBatch) fills a BatchParams from its
// controls and calls ApplyBatch; which fields take part comes from the batch
// item flags (BatchSettings.h).
#pragma once

#include "model/ProgramState.h"

#include <functional>
#include <string>
#include <string_view>

namespace korvel {

enum class BatchTxMode { Default, Offset, Start };     // Option3(0) / (1) / (2)
enum class BatchOffsetDirection { None, Plus, Minus }; // Option4 (none selected / (0) / (1))

// The batch window's controls, as values. Texts are what the boxes hold;
// ApplyBatch runs their leave handling and writes the normalised texts back,
// so the window can show them.
struct BatchParams {
    // Range: all channels (1 … 16), or FirstChannel … LastChannel (either order).
    bool AllChannels = true;        // Option1(0); false = Option1(1)
    int FirstChannel = 1;           // Text1(0)
    int LastChannel = 16;           // Text1(1)
    bool ClearOutsideRange = false; // Check4: remove channels 1 … 16 outside the range

    // Item 0, receive frequency: RxStart ± RxStep × k (k = channel − first).
    std::string RxStart;      // Text2(0), MHz
    std::string RxStep = "0"; // Text2(1), kHz
    bool RxDecrease = false;  // Option2(1)

    // Item 1, transmit frequency.
    BatchTxMode TxMode = BatchTxMode::Default;
    std::string TxOffset = "0.00000"; // Text2(2), MHz
    BatchOffsetDirection OffsetDirection = BatchOffsetDirection::Plus;
    std::string TxStart;      // Text2(3), MHz
    std::string TxStep = "0"; // Text2(4), kHz
    bool TxDecrease = false;  // Option5(1)

    // Item 2, decode tone: ToneList index DecodeStart ± DecodeStep × k, wrapping
    // around the 283 entries, or a random entry.
    int DecodeStart = 0;          // Combo1(0)
    std::string DecodeStep = "0"; // Text2(5)
    bool DecodeRandom = false;    // Check3(0)
    bool DecodeDecrease = false;  // Option9(1)

    // Item 3, encode tone: as item 2, or the channel's decode tone.
    int EncodeStart = 0;            // Combo1(1)
    std::string EncodeStep = "0";   // Text2(6)
    bool EncodeRandom = false;      // Check3(1)
    bool EncodeSameAsDecode = true; // Check3(2)
    bool EncodeDecrease = false;    // Option10(1)

    int TxPower = 0;         // item 4, Combo1(2): 0 low, 1 high
    int PttId = 0;           // item 6, Combo1(4): 0 off, 1 BOT, 2 EOT, 3 both
    int ChannelSpacing = 0;  // item 7, Combo1(5): 0 narrow, 1 wide
    int BusyLockout = 0;     // item 8, Combo1(6): 0 off, 1 carrier, 2 repeater
    bool ScanAdd = false;    // item 13, Check1(0)
    bool TalkAround = false; // item 16, Check1(3)
    bool Reverse = false;    // item 17, Check1(4)
};

// The values the window starts with: RxStart and TxStart = BandMin as
// "#0.00000", steps "0", offset "0.00000", all channels, transmit default,
// offset plus, increasing series, encode tone same as decode, every list on
// its first entry.
BatchParams InitialBatchParams(const ProgramState& s);

// A uniform random number in [0, 1) for the random tones.
using BatchRandom = std::function<double()>;

// Apply:
//  1. Range 1 … 16, or first … last (exchanged when last < first).
//  2. The leave handling of the fields of the items that take part.
//  3. With ClearOutsideRange, channels 1 … 16 outside the range are removed.
//  4. For each channel number n of the range, k = n − first: item 0 sets the
//     RX frequency (creating a missing channel with the creation values, its
//     TX clamped to the transmit range); a number still without a channel is
//     skipped (later channels keep their own k). Then TX (default: RX clamped
//     to the transmit limits; offset: RX ± offset; start: a stepped series), decode and
//     encode tones (written directly: the copy and Repeater rules of
//     SetChannelFieldFromText do not run), power, spacing, scan add, talk
//     around, reverse, busy lock-out (Repeater becomes Carrier when the tone
//     that counts is none: the encode tone with Reverse, else the decode
//     tone) and PTT ID. Frequencies are clamped without a warning.
//  5. The grid and the edit dialog, when open, show the channels again;
//     then RepairGroupPriority.
// `random` supplies the random tones; without one a generator seeded from the
// clock is used, once per call.
void ApplyBatch(ProgramState& s, BatchParams& p, const BatchRandom& random = {});

// Field rules of the batch window, shared with ApplyBatch.
// Text1 changed: not a number (or empty) → "1"; above 16 → "16"; at least 1 →
// its integer part; below 1 → "1".
std::string BatchChannelText(std::string_view text);
// Text2(1) / Text2(4) changed: a number above 1000 becomes "1000" (kHz).
std::string BatchStepLimit(std::string_view text);
// StepData: a number in ordinary decimal notation, "0" when not a number.
std::string StepData(std::string_view text);
// DefaultData: the text when it is a number, else the default.
std::string DefaultData(std::string_view text, std::string_view fallback);
// Leave handling of Text2(index), index 0 … 6: 0 and 3 → NormaliseFreqEntry
// (RX resp. TX limits, no warning); 1, 2 and 4 → StepData; 5 and 6 →
// DefaultData(text, "0").
std::string BatchFieldLeave(const ProgramState& s, int index, std::string_view text);

} // namespace korvel
