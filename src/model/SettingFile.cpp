/*
 * Packs the three radio flags and two link flags into the 16-byte Setting.ini record as
 * little-endian 16-bit values, and reads only the flags back.
 */
#include "model/SettingFile.h"

#include "model/FileBytes.h"

namespace korvel {

std::array<std::uint8_t, kSettingRecordSize> PackSettingRecord(const SettingRecord& r) {
    std::array<std::uint8_t, kSettingRecordSize> b{}; // the unused bytes are 0
    putLe16(b, setting::RadioFlag0, r.Flags.RadioFlag0);
    putLe16(b, setting::RadioFlag1, r.Flags.RadioFlag1);
    putLe16(b, setting::RadioFlag2, r.Flags.RadioFlag2);
    putLe16(b, setting::LinkFlagA, r.LinkFlagA);
    putLe16(b, setting::LinkFlagB, r.LinkFlagB);
    return b;
}

RadioFlags ReadSettingFile(const std::filesystem::path& path) {
    std::array<std::uint8_t, kSettingRecordSize> b{};
    // Fewer than 16 bytes read counts as no file, so every flag comes back 0.
    if (ReadFilePrefix(path, b) != b.size()) return {};
    return {le16(b, setting::RadioFlag0), le16(b, setting::RadioFlag1),
            le16(b, setting::RadioFlag2)};
}

bool WriteSettingFile(const std::filesystem::path& path, const SettingRecord& r) {
    return WriteFileAtomically(path, PackSettingRecord(r));
}

} // namespace korvel
