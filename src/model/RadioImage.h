// The program's copy of the radio's 1024-byte programming memory and its map.
// Every address the codec, the link and the virtual radio use is named here.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace korvel {

constexpr std::size_t kImageSize = 1024;
using RadioImage = std::array<std::uint8_t, kImageSize>;

namespace img {

constexpr std::size_t BlockSize = 16;

// Channel n (1..16) has its block at n * 16.
constexpr std::size_t ChannelBlocks = 16;
constexpr int MaxChannelNumber = 16;
constexpr std::size_t channelBlock(int n) {
    return static_cast<std::size_t>(n) * BlockSize;
}
// Offsets inside a channel block.
namespace ch {
constexpr std::size_t RxFreq = 0, TxFreq = 4, DecodeTone = 8, EncodeTone = 10, Flags = 12,
                      Signalling = 13, Calls = 14;
}

// Bitmaps of 16 bytes: channel n is bit (n - 1) mod 8 of byte (n - 1) div 8.
constexpr std::size_t ChannelPresent = 272;
constexpr std::size_t ScanAdd = 288;

// Optional features, one byte each.
constexpr std::size_t TotTime = 304, TotWarning = 305, VoicePrompt = 306, CallResponse = 307,
                      SquelchLevel = 308, BatterySave = 309, Beep = 310, CancelOperation = 311,
                      FrequencyShow = 312, VoxFunction = 313, VoxLevel = 314, VoxDelay = 315,
                      VoxProceedTone = 316, Compander = 317, CloneMode = 318,
                      NoSignalTailElimination = 319;
// Scan.
constexpr std::size_t PriorityMode = 320, LookBackTimeA = 322, LookBackTimeB = 323,
                      RevertChannel = 324, DropoutDelayTime = 325, TxDwellTime = 326;
// Further option bytes (328, 329 and 332 are the ExtraOptions flags).
constexpr std::size_t MicNoiseReduction = 327, AlertUnlocked = 328, FunctionUnlocked = 329,
                      TailEliminationType = 330, ResetAllowed = 331, BandExtension = 332;
// Keys.
constexpr std::size_t KeyPf1 = 336, KeyPf2 = 337, KeyPf1Long = 338, KeyPf2Long = 339;
// PriorityChannel[1..8], each stored as the value minus 1.
constexpr std::size_t PriorityChannel = 344;
// Embedded message lines, 32 characters each, 0xFF after the text.
constexpr std::size_t EmbeddedMessage1 = 352, EmbeddedMessage2 = 384, MessageLength = 32;

// Identification block: the radio's 'P', model code, band code, one copied
// byte and the firmware version (mirrored from the identification reply).
constexpr std::size_t IdentBlock = 416;
constexpr std::size_t IdentModelCode = 417, IdentModelLength = 5, IdentBandCode = 422,
                      IdentFirmware = 424;

// Radio information (read by the radio-information read only).
constexpr std::size_t RadioFlags = 432, InfoModelCode = 433, InfoModelLength = 5,
                      InfoBandCode = 438, AreaCode = 440, AreaCodeLength = 4, SerialNumber = 448,
                      ProductionDate = 464, ManufactureCode = 480, UserCode = 488;
// The radio's programming password, 4 characters (end at 0x00 or 0xFF).
constexpr std::size_t Password = 492, PasswordLength = 4;
// The factory test-data block; its reply never lands in the image.
constexpr std::size_t TestDataBlock = 496;

// Autodial memory m (1..16) at 512 + (m - 1) * 16, a digit string of 16.
constexpr std::size_t Autodial = 512;
constexpr std::size_t autodialBlock(int m) {
    return Autodial + static_cast<std::size_t>(m - 1) * BlockSize;
}
// DTMF digit strings (16 digits; SelfId 10) and the nine DTMF option bytes.
constexpr std::size_t StunCode = 768, KillCode = 784, DtmfBotCode = 864, DtmfEotCode = 880,
                      SelfId = 912, SelfIdLength = 10, DigitStringLength = 16;
constexpr std::size_t DtmfSpeed = 896, FirstDigitDelay = 897, DCodeAssignment = 898,
                      AutoResetTimer = 899, DtmfSideTone = 900, FirstDigitTime = 901,
                      StarHashTone = 902, DecodingResponse = 903, GroupCode = 904;

// Ranges of the link: the lower half (0..511) is filled with 0xFF before every
// operation; 0..927 is transferred; the write never sends 432..511.
constexpr std::size_t LowerHalfEnd = 512;
constexpr std::size_t TransferEnd = 928;

} // namespace img

// The image of a program that has read no radio yet. Its upper half starts as
// erased memory (0xFF), so autodial memories that a configuration does not hold
// go out empty in a write, not as memories full of the digit 0.
inline RadioImage FreshRadioImage() {
    RadioImage image{};
    std::fill(image.begin() + img::LowerHalfEnd, image.end(), std::uint8_t{0xFF});
    return image;
}

} // namespace korvel
