// The configuration of one radio: 16 members in the order of the data file.
// The in-memory layout is free; the stored layout lives in ConfigLayout.
#pragma once

#include "model/ByteField.h"

#include <array>
#include <cstdint>
#include <string>

namespace korvel {

using i16 = std::int16_t;
using i32 = std::int32_t;

// These are the array capacities. Counts are clamped to them by the lookups and by IsUnchanged.
constexpr int kMaxChannels = 16;
constexpr int kMaxAutodial = 16;
constexpr int kMaxTestFrequencies = 16;
constexpr int kMaxFleets = 8;

// ChannelNumber is the channel's own number, which FindChannel searches for; it does not depend on
// the slot. The defaulted == compares every field, spares included.
struct ChannelRecord {
    i16 ChannelNumber = 0;
    i16 FreDataOK = 0;
    // These frequency texts are the 8-digit form that FrequencyTextToHz reads.
    FixedText<8> RxFreq;
    FixedText<8> TxFreq;
    i16 SpareOption0 = 0;
    i16 TxFromRx = 0;
    // These tone codes are the 4-hex-digit texts that ToneTextToValue reads.
    FixedText<4> DecodeTone;
    FixedText<4> EncodeTone;
    i16 SpUnmute = 0;
    i16 TxPower = 0;
    i16 ChannelSpacing = 0;
    i16 BusyLockout = 0;
    i16 PttId = 0;
    i16 AutodialMemory = 0;
    i16 SpareOption1 = 0;
    i16 ScanAdd = 0;
    i16 SpareOption2 = 0;
    i16 Reverse = 0;
    i16 TalkAround = 0;
    i16 OptSignal = 0;
    i16 SignalRelation = 0;
    i16 Call1 = 0;
    i16 Call2 = 0;

    friend bool operator==(const ChannelRecord&, const ChannelRecord&) = default;
};

struct ModelInfo {
    FixedText<5> ModelCode;
    // BandCode indexes kBandTexts through BandTextOf and BandCodeOf.
    i16 BandCode = 0;
    friend bool operator==(const ModelInfo&, const ModelInfo&) = default;
};

struct OptionalFeatures {
    i16 TotTime = 0, TotWarning = 0, SquelchLevel = 0, MicSensitivity = 0, VoicePrompt = 0,
        BatterySave = 0, Beep = 0, ScramblerActivation = 0, ScramblerBackup = 0, PttIdType = 0,
        PttIdMode = 0;
    FixedText<16> BotCode;
    FixedText<16> EotCode;
    i16 VoxFunction = 0, VoxLevel = 0, VoxDelay = 0, CancelOperation = 0, VoxProceedTone = 0,
        FrequencyShow = 0, CloneMode = 0, NoSignalTailElimination = 0, TailEliminationType = 0,
        CallResponse = 0, Compander = 0, MicNoiseReduction = 0, ResetAllowed = 0;
    friend bool operator==(const OptionalFeatures&, const OptionalFeatures&) = default;
};

// This marks a key with no function assigned; the defaults use it for three of the four keys.
constexpr i16 kKeyNone = 255;

struct KeyAssignment {
    i16 KeyPf1 = 0, KeyPf2 = 0, KeyPf1Long = 0, KeyPf2Long = 0;
    friend bool operator==(const KeyAssignment&, const KeyAssignment&) = default;
};

struct ScanSettings {
    i16 PriorityMode = 0;
    std::array<i16, 8> PriorityChannel{}; // [0] is group 1; 255 = none
    i16 LookBackTimeA = 0, LookBackTimeB = 0, RevertChannel = 0, DropoutDelayTime = 0,
        TxDwellTime = 0;
    friend bool operator==(const ScanSettings&, const ScanSettings&) = default;
};

// The defaulted == compares stored text byte for byte; IsUnchanged compares the DTMF BOT and EOT
// codes by FieldText first.
struct DtmfSettings {
    i16 DtmfSpeed = 0, FirstDigitTime = 0, FirstDigitDelay = 0, StarHashTone = 0,
        DCodeAssignment = 0, DtmfSideTone = 0;
    FixedText<10> SelfId;
    i16 GroupCode = 0, AutoResetTimer = 0, CallAlert = 0, DecodingResponse = 0,
        ClearToTranspond = 0;
    FixedText<10> DecodeStunCode;
    i16 StunType = 0, DtmfPttId = 0;
    FixedText<16> DtmfBotCode;
    FixedText<16> DtmfEotCode;
    FixedText<16> StunCode;
    FixedText<16> KillCode;
    friend bool operator==(const DtmfSettings&, const DtmfSettings&) = default;
};

struct FleetSyncSettings {
    i16 OwnFleet = 0;
    i32 OwnId = 0;
    i16 BaudRate = 0;
    i32 TxModulationDelay = 0;
    i32 MessageModeTimer = 0;
    i16 PttIdSideTone = 0;
    friend bool operator==(const FleetSyncSettings&, const FleetSyncSettings&) = default;
};

struct AutodialEntry {
    i16 Number = 0;
    FixedText<16> Code;
    friend bool operator==(const AutodialEntry&, const AutodialEntry&) = default;
};

// Entries are found by Channel through FindTestFrequency, not by slot.
struct TestFrequencyEntry {
    i16 Channel = 0;
    FixedText<8> RxFreq;
    FixedText<8> TxFreq;
    i16 Spare1 = 0, Spare2 = 0;
    friend bool operator==(const TestFrequencyEntry&, const TestFrequencyEntry&) = default;
};

struct FleetEntry {
    i16 Number = 0;
    i16 Fleet = 0;
    i32 Id = 0;
    friend bool operator==(const FleetEntry&, const FleetEntry&) = default;
};

// Lists are 1-based in the rules ("slot 1 to count"); the arrays are 0-based,
// so slot i lives at index i - 1. Use the slot() helpers to keep that in one place.
struct RadioConfig {
    // Each count says how many leading slots are in use. Records past the count stay in the arrays
    // and are ignored by the lookups, but the defaulted == still compares them.
    i16 ChannelCount = 0;
    std::array<ChannelRecord, kMaxChannels> Channels{};
    ModelInfo Model;
    OptionalFeatures Options;
    KeyAssignment Keys;
    ScanSettings Scan;
    DtmfSettings Dtmf;
    FleetSyncSettings FleetSync;
    i16 AutodialCount = 0;
    std::array<AutodialEntry, kMaxAutodial> AutodialList{};
    i16 TestFrequencyCount = 0;
    std::array<TestFrequencyEntry, kMaxTestFrequencies> TestFrequencies{};
    FixedText<32> EmbeddedMessage1;
    FixedText<32> EmbeddedMessage2;
    i16 FleetCount = 0;
    std::array<FleetEntry, kMaxFleets> FleetList{};

    // Slots are 1-based and at() is used, so slot 0 or any slot above 16 throws std::out_of_range.
    ChannelRecord& channel(int slot) { return Channels.at(static_cast<std::size_t>(slot - 1)); }
    const ChannelRecord& channel(int slot) const {
        return Channels.at(static_cast<std::size_t>(slot - 1));
    }

    friend bool operator==(const RadioConfig&, const RadioConfig&) = default;
};

// These flags travel in the .NVD sidecar, not in the data file.
struct ExtraOptions {
    i16 AlertUnlocked = 0;
    i16 FunctionUnlocked = 0;
    i16 BandExtension = 0;
    friend bool operator==(const ExtraOptions&, const ExtraOptions&) = default;
};

// The factory test values (16 signed 16-bit entries).
using TestValues = std::array<i16, 16>;

// Lookups by the entry's own number: the slot (1..count) or 0 when none.
int FindChannel(const RadioConfig& c, int number);
int FindAutodial(const RadioConfig& c, int number);
int FindFleet(const RadioConfig& c, int number);
int FindTestFrequency(const RadioConfig& c, int channel);

// Bands and models.
inline constexpr const char* kBandTexts[3] = {"136 - 174 MHz", "200 - 260 MHz", "400 - 480 MHz"};
std::string BandTextOf(int bandCode);
i16 BandCodeOf(std::string_view bandText);
std::string ModelNameOf(std::string_view modelCode);

} // namespace korvel
