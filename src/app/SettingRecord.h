// Setting.ini in the program's folder: despite its name one binary record of
// 16 bytes. Only the three sticky radio flags are read back at start-up; the
// other ten bytes are written at exit and ignored.
#pragma once

#include "model/ByteField.h"

#include <array>
#include <cstdint>
#include <filesystem>

namespace korvel {

struct SettingRecord {
    std::int16_t RadioFlag0 = 0; // set once a radio reports bit 0 of its flag byte, then kept
    std::int16_t RadioFlag1 = 0;
    std::int16_t RadioFlag2 = 0;
    std::int16_t LinkFlagA = 0; // written with the link's flags, never read back
    std::int16_t LinkFlagB = 0;
};

namespace setting_layout {
constexpr std::size_t kSize = 16;
constexpr std::size_t kRadioFlag0 = 0;
constexpr std::size_t kRadioFlag1 = 2;
constexpr std::size_t kRadioFlag2 = 4;
constexpr std::size_t kZeroed = 6; // 6 bytes written as 0
constexpr std::size_t kZeroedSize = 6;
constexpr std::size_t kLinkFlagA = 12;
constexpr std::size_t kLinkFlagB = 14;
} // namespace setting_layout

using SettingBytes = std::array<std::uint8_t, setting_layout::kSize>;

SettingBytes PackSettingRecord(const SettingRecord& r);

// The three radio flags of the file; all 0 when it is missing, shorter than
// one record or unreadable.
SettingRecord ReadSettingFile(const std::filesystem::path& file);
// Writes the record; a failure is reported by the result only (it is ignored at exit).
bool WriteSettingFile(const std::filesystem::path& file, const SettingRecord& r);

} // namespace korvel
