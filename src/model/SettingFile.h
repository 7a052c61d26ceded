// Setting.ini: despite its name one binary record of 16 bytes in the program's
// folder. Only the three radio flags are read back at start-up.
#pragma once

#include "model/RadioInfo.h"

#include <array>
#include <cstdint>
#include <filesystem>

namespace korvel {

constexpr std::size_t kSettingRecordSize = 16;

struct SettingRecord {
    RadioFlags Flags;           // offsets 0, 2, 4 (Int16 each)
    std::int16_t LinkFlagA = 0; // offset 12, written, never read
    std::int16_t LinkFlagB = 0; // offset 14, written, never read
    // Offsets 6..11 are written as 0.
};

namespace setting {
constexpr std::size_t RadioFlag0 = 0, RadioFlag1 = 2, RadioFlag2 = 4, Unused = 6, LinkFlagA = 12,
                      LinkFlagB = 14;
}

std::array<std::uint8_t, kSettingRecordSize> PackSettingRecord(const SettingRecord& r);

// The three flags of the file, or all 0 when it is missing, shorter than 16
// bytes or unreadable. A longer file is read by its first 16 bytes.
RadioFlags ReadSettingFile(const std::filesystem::path& path);
// Writes the record whole (atomically); false when it could not be written.
bool WriteSettingFile(const std::filesystem::path& path, const SettingRecord& r);

} // namespace korvel
