/*
 * Packs the program's sticky flags into one fixed-size byte record and reads it back. The record
 * is built from the setting_layout offsets, and only the three radio flags come back on reading.
 */
#include "app/SettingRecord.h"

#include "model/ModFreFile.h"

#include <fstream>

namespace korvel {

using namespace setting_layout;

SettingBytes PackSettingRecord(const SettingRecord& r) {
    // The record starts zeroed, so bytes 6 to 11, which no field covers, are always written as 0.
    SettingBytes b{};
    putLe16(b, kRadioFlag0, r.RadioFlag0);
    putLe16(b, kRadioFlag1, r.RadioFlag1);
    putLe16(b, kRadioFlag2, r.RadioFlag2);
    putLe16(b, kLinkFlagA, r.LinkFlagA);
    putLe16(b, kLinkFlagB, r.LinkFlagB);
    return b;
}

SettingRecord ReadSettingFile(const std::filesystem::path& file) {
    SettingRecord r;
    std::ifstream in(file, std::ios::binary);
    SettingBytes b{};
    // A file shorter than the record makes read fail, so a missing, short or unreadable file gives
    // the all-zero default record.
    if (!in.read(reinterpret_cast<char*>(b.data()), static_cast<std::streamsize>(b.size())))
        return r;
    r.RadioFlag0 = le16(b, kRadioFlag0);
    r.RadioFlag1 = le16(b, kRadioFlag1);
    r.RadioFlag2 = le16(b, kRadioFlag2);
    return r;
}

bool WriteSettingFile(const std::filesystem::path& file, const SettingRecord& r) {
    // LinkFlagA and LinkFlagB are packed here even though ReadSettingFile never restores them.
    const SettingBytes b = PackSettingRecord(r);
    return WriteFileAtomically(file, b);
}

} // namespace korvel
