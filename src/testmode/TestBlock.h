// The radio's factory test-data block (16 bytes at radio address 0x01F0): the
// test values 0..13, entries 3 (VDV) and 8 (DTX) in two bytes high byte first.
#pragma once

#include "model/ByteField.h"
#include "model/RadioConfig.h"

#include <array>
#include <cstdint>

namespace korvel {

constexpr std::size_t kTestBlockSize = 16;
using TestBlock = std::array<std::uint8_t, kTestBlockSize>;

// The two-byte entries and where they sit in the block.
constexpr int kTestEntryVdv = 3, kTestEntryDtx = 8;

// The block sent by a test-mode write. A value the block cannot carry is sent
// as the nearest it can: 0..255 for a one-byte entry, 0..32767 for VDV and DTX.
// Entries 14 and 15 are never sent.
TestBlock EncodeTestBlock(const TestValues& t);

// A test-data block reply (57 01 F0 10 + 16 data bytes) into the test values;
// a two-byte entry whose high byte is 0x80 or more takes only its low byte;
// entries 14 and 15 become 0. A frame shorter than 20 bytes changes nothing.
void DecodeTestBlock(ConstBytes frame, TestValues& t);

} // namespace korvel
