// The Function Setup window as data: every control it holds (shown or not)
// with its caption, entries and field of OptionalFeatures or ExtraOptions,
// keyed by the window's store ids.
#pragma once

#include "editors/BoundRows.h"

namespace korvel {

namespace opt_features {

inline constexpr TextItem kCaption{"Function Setup", "功能设定"};
inline constexpr TextItem kVoxGroup{"VOX Setting", "声控设置"};
inline constexpr TextItem kModeGroup{"Mode", "模式"};
inline constexpr std::string_view kPttIdGroup = "PTT ID";
inline constexpr std::string_view kCallGroup = "Call";
// The two check boxes that edit nothing (they stand beside fields edited elsewhere).
inline constexpr TextItem kBatterySaveCheck{"Battery Save", "省电"};
inline constexpr TextItem kNoSignalTailCheck{"Eliminate Squelch Tail When No CTCSS/DCS Signaling",
                                             "无信令时尾音消除"};

// Store ids of the controls the window follows up on.
enum Id : int {
    TotTime = 1,
    TotWarning = 2,
    SquelchLevel = 3,
    MicSensitivity = 4,
    VoicePrompt = 5,
    Beep = 7,
    ScramblerActivation = 8,
    ScramblerBackup = 9,
    PttIdType = 10,
    PttIdMode = 11,
    BotCode = 12,
    EotCode = 13,
    VoxFunction = 14,
    VoxLevel = 15,
    VoxDelay = 16,
    CancelOperation = 17,
    VoxProceedTone = 18,
    FrequencyShow = 19,
    CloneMode = 20,
    CallResponse = 22,
    Compander = 23,
    BandExtension = 24,
    AlertLocked = 104,
    FunctionLocked = 105,
    ResetAllowed = 106,
    MicNoiseReduction = 205,
    NoSignalTailElimination = 206,
    BatterySave = 207,
    TailEliminationType = 208,
};

} // namespace opt_features

// Every bound control of the window, visible ones first in the order they
// stand, then the VOX group, then the controls the window never shows.
const BoundRows& OptFeaturesRows();

// The VOX controls other than "VOX Function" are usable only while it is ticked.
bool VoxControlsEnabled(const ProgramState& s);
// Which of the BOT and EOT code boxes are usable for a PTT ID mode (0 BOT, 1 EOT, 2 Both).
struct PttCodeBoxes {
    bool bot = false, eot = false;
};
PttCodeBoxes PttCodeBoxesFor(int pttIdMode);
// The band extension applies only on the 400 - 480 MHz band.
bool BandExtensionOffered(const ProgramState& s);

} // namespace korvel
