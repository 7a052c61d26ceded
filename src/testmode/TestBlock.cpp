/*
 * Converts between the sixteen test values and the radio's 16-byte test-data block. Encoding
 * clamps each of entries 0..13 into its byte or, for entries 3 and 8, into a high-then-low byte
 * pair. Decoding reads the same positions out of a reply frame, past its four header bytes. Both
 * walk the same position table, so the layout matches in both directions.
 */
#include "testmode/TestBlock.h"

#include <algorithm>

namespace korvel {
namespace {

// Block byte of each entry 0..13 (the two-byte entries: their high byte).
constexpr std::array<std::size_t, 14> kByteOf = {0, 1, 2, 3, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15};
constexpr std::size_t kFrameHeader = 4; // 57, address high, address low, length

bool twoBytes(int entry) {
    return entry == kTestEntryVdv || entry == kTestEntryDtx;
}

} // namespace

TestBlock EncodeTestBlock(const TestValues& t) {
    TestBlock b{};
    for (int e = 0; e < 14; ++e) {
        const std::size_t at = kByteOf[static_cast<std::size_t>(e)];
        const int v = t[static_cast<std::size_t>(e)];
        if (twoBytes(e)) {
            // Example: 300 is written as 1 then 44 (1·256 + 44). 40000 is first clamped to 32767,
            // giving 0x7F then 0xFF.
            const int w = std::clamp(v, 0, 32767);
            b[at] = static_cast<std::uint8_t>(w / 256);
            b[at + 1] = static_cast<std::uint8_t>(w % 256);
        } else {
            b[at] = static_cast<std::uint8_t>(std::clamp(v, 0, 255));
        }
    }
    return b;
}

void DecodeTestBlock(ConstBytes frame, TestValues& t) {
    if (frame.size() < kFrameHeader + kTestBlockSize) return;
    auto data = [&](std::size_t k) { return frame[kFrameHeader + k]; };
    for (int e = 0; e < 14; ++e) {
        const std::size_t at = kByteOf[static_cast<std::size_t>(e)];
        if (twoBytes(e)) {
            const int high = data(at), low = data(at + 1);
            // Example: high 0x01 and low 0x2C give 300, while high 0x9A and low 0x2C give 44.
            t[static_cast<std::size_t>(e)] = static_cast<i16>(high < 0x80 ? low + high * 256 : low);
        } else {
            t[static_cast<std::size_t>(e)] = data(at);
        }
    }
    t[14] = 0;
    t[15] = 0;
}

} // namespace korvel
