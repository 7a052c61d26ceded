// The stored form of RadioConfig: one 2019-byte record, members packed one
// after another in declared order, little-endian, no gaps. Every offset of the
// data file and of the 6-byte option sidecar is named here and nowhere else.
#pragma once

#include "model/RadioConfig.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace korvel::layout {

constexpr std::size_t kRecordSize = 2019;
constexpr std::size_t kSidecarSize = 6;

// Top-level member offsets.
constexpr std::size_t ChannelCount = 0;
// Channels start right after the 2-byte ChannelCount. Each entry is 62 bytes: Call2 at 60 plus its
// 2 bytes.
constexpr std::size_t Channels = 2;
constexpr std::size_t ChannelSize = 62;
// Each block's offset is the previous one plus that block's size: ModelInfo 994 = 2 + 16 × 62,
// OptionalFeatures 1001 = 994 + 7, KeyAssignment 1081 = 1001 + 80, ScanSettings 1089 = 1081 + 8.
constexpr std::size_t ModelInfo = 994;
constexpr std::size_t OptionalFeatures = 1001;
constexpr std::size_t KeyAssignment = 1081;
constexpr std::size_t ScanSettings = 1089;
// DtmfSettings 1117 = 1089 + 28, FleetSyncSettings 1227 = 1117 + 110, AutodialCount 1245 = 1227 +
// 18. Changing one size moves every later offset.
constexpr std::size_t DtmfSettings = 1117;
constexpr std::size_t FleetSyncSettings = 1227;
constexpr std::size_t AutodialCount = 1245;
constexpr std::size_t AutodialList = 1247;
constexpr std::size_t AutodialSize = 18;
constexpr std::size_t TestFrequencyCount = 1535;
constexpr std::size_t TestFrequencies = 1537;
constexpr std::size_t TestFrequencySize = 22;
constexpr std::size_t EmbeddedMessage1 = 1889;
constexpr std::size_t EmbeddedMessage2 = 1921;
constexpr std::size_t FleetCount = 1953;
constexpr std::size_t FleetList = 1955;
constexpr std::size_t FleetSize = 8;

// ChannelRecord, relative to the entry.
namespace ch {
// Each text takes the room up to the next offset: RxFreq and TxFreq get 8 bytes, DecodeTone and
// EncodeTone get 4.
constexpr std::size_t ChannelNumber = 0, FreDataOK = 2, RxFreq = 4, TxFreq = 12, SpareOption0 = 20,
                      TxFromRx = 22, DecodeTone = 24, EncodeTone = 28, SpUnmute = 32, TxPower = 34,
                      ChannelSpacing = 36, BusyLockout = 38, PttId = 40, AutodialMemory = 42,
                      SpareOption1 = 44, ScanAdd = 46, SpareOption2 = 48, Reverse = 50,
                      TalkAround = 52, OptSignal = 54, SignalRelation = 56, Call1 = 58, Call2 = 60;
}
namespace model {
// ModelCode is 5 bytes, and BandCode's word ends the 7-byte block.
constexpr std::size_t ModelCode = 0, BandCode = 5;
}
namespace opt {
// TotTime .. PttIdMode are Int16 at 0, 2 .. 20; VoxFunction .. ResetAllowed at 54 .. 78.
constexpr std::size_t FirstWords = 0, BotCode = 22, EotCode = 38, LastWords = 54;
} // namespace opt
namespace keys {
constexpr std::size_t KeyPf1 = 0, KeyPf2 = 2, KeyPf1Long = 4, KeyPf2Long = 6;
}
namespace scan {
// PriorityChannel holds eight words, 2..18.
constexpr std::size_t PriorityMode = 0, PriorityChannel = 2, LookBackTimeA = 18, LookBackTimeB = 20,
                      RevertChannel = 22, DropoutDelayTime = 24, TxDwellTime = 26;
}
namespace dtmf {
constexpr std::size_t DtmfSpeed = 0, FirstDigitTime = 2, FirstDigitDelay = 4, StarHashTone = 6,
                      DCodeAssignment = 8, DtmfSideTone = 10, SelfId = 12, GroupCode = 22,
                      AutoResetTimer = 24, CallAlert = 26, DecodingResponse = 28,
                      ClearToTranspond = 30, DecodeStunCode = 32, StunType = 42, DtmfPttId = 44,
                      DtmfBotCode = 46, DtmfEotCode = 62, StunCode = 78, KillCode = 94;
}
namespace fleetsync {
// OwnId, TxModulationDelay and MessageModeTimer are 4-byte dwords.
constexpr std::size_t OwnFleet = 0, OwnId = 2, BaudRate = 6, TxModulationDelay = 8,
                      MessageModeTimer = 12, PttIdSideTone = 16;
}
namespace autodial {
constexpr std::size_t Number = 0, Code = 2;
}
namespace testfreq {
constexpr std::size_t Channel = 0, RxFreq = 2, TxFreq = 10, Spare1 = 18, Spare2 = 20;
}
namespace fleet {
// Id is a 4-byte dword ending at 8, the FleetSize.
constexpr std::size_t Number = 0, Fleet = 2, Id = 4;
}
namespace sidecar {
// Three words fill the 6-byte sidecar.
constexpr std::size_t AlertUnlocked = 0, FunctionUnlocked = 2, BandExtension = 4;
}

} // namespace korvel::layout

namespace korvel {

using ConfigBytes = std::array<std::uint8_t, layout::kRecordSize>;
using SidecarBytes = std::array<std::uint8_t, layout::kSidecarSize>;

ConfigBytes PackConfig(const RadioConfig& c);
// Reads every field the field list names. The size is checked only by an assertion.
RadioConfig UnpackConfig(ConstBytes record); // record.size() must be kRecordSize

SidecarBytes PackExtraOptions(const ExtraOptions& x);
ExtraOptions UnpackExtraOptions(ConstBytes record); // record.size() must be kSidecarSize

} // namespace korvel
