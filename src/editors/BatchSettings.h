// Which fields take part in a batch channel edit (the batch item flags),
// remembered across runs in BatchFun.ini in the settings folder
// (ProgramFolder.h): one binary record of 20 bytes, one byte per item in the order of BatchItem, 1
// = takes part.
#pragma once

#include "model/ProgramState.h"

#include <filesystem>

namespace korvel {

enum class BatchItem : int {
    RxFreq = 0,
    TxFreq = 1,
    DecodeTone = 2,
    EncodeTone = 3,
    TxPower = 4,
    OptSignal = 5, // never offered, never applied
    PttId = 6,
    ChannelSpacing = 7,
    BusyLockout = 8,       // no item box: takes part exactly when the file says so
    ReverseTalkAround = 9, // kept in the file, never applied
    SignalRelation = 10,   // never offered, never applied
    Call1 = 11,            // never offered, never applied
    Call2 = 12,            // never offered, never applied
    ScanAdd = 13,
    Scramble = 14,  // kept in the file, never applied
    TxInhibit = 15, // kept in the file, never applied
    TalkAround = 16,
    Reverse = 17,
    Whisper = 18,   // kept in the file, never applied
    Compander = 19, // kept in the file, never applied
};

// The flags of a first run: items 0-4, 6-8, 13, 16 and 17 take part.
BatchItemFlags DefaultBatchItemFlags();

inline bool BatchItemOn(const ProgramState& s, BatchItem item) {
    return s.Editor.BatchFlags[static_cast<std::size_t>(item)] != 0;
}

std::filesystem::path BatchSettingsPath(const ProgramState& s);

// Start-up: reads BatchFun.ini into EditorState::BatchFlags, or, when the file
// is not there, takes the defaults and creates it. A file shorter than 20
// bytes gives 0 for the missing bytes. Items 5, 10, 11 and 12 are then set to
// 0 in memory (the file keeps its bytes until the next write). Any file
// failure is silent: the flags keep what they held. Returns false then.
bool LoadBatchSettings(ProgramState& s);

// Writes the 20 flags to BatchFun.ini (whole, atomically). Silent on failure;
// returns false then.
bool SaveBatchSettings(const ProgramState& s);

// An item box changed: the item's flag takes the state and the file is written.
void SetBatchItem(ProgramState& s, BatchItem item, bool on);

} // namespace korvel
