/*
 * Keeps the batch item flags in Editor.BatchFlags and in the settings file. LoadBatchSettings
 * fills them at start-up from the file or from DefaultBatchItemFlags. Every change is written
 * through SaveBatchSettings, which writes all the bytes at once.
 */
#include "editors/BatchSettings.h"

#include "app/ProgramFolder.h"
#include "model/FileBytes.h"

#include <system_error>

namespace korvel {
namespace {

// Items whose boxes are never shown and that can never take part.
constexpr BatchItem kAlwaysOff[] = {BatchItem::OptSignal, BatchItem::SignalRelation,
                                    BatchItem::Call1, BatchItem::Call2};

} // namespace

BatchItemFlags DefaultBatchItemFlags() {
    // Zero-initialised, so every item not listed below stays off.
    BatchItemFlags flags{};
    for (BatchItem item :
         {BatchItem::RxFreq, BatchItem::TxFreq, BatchItem::DecodeTone, BatchItem::EncodeTone,
          BatchItem::TxPower, BatchItem::PttId, BatchItem::ChannelSpacing, BatchItem::BusyLockout,
          BatchItem::ScanAdd, BatchItem::TalkAround, BatchItem::Reverse})
        flags[static_cast<std::size_t>(item)] = 1;
    return flags;
}

std::filesystem::path BatchSettingsPath(const ProgramState& s) {
    return SettingsPath(s.HomeDir, SettingsItem::BatchFlags);
}

bool LoadBatchSettings(ProgramState& s) {
    const auto path = BatchSettingsPath(s);
    std::error_code ec;
    bool ok = true;
    // An error while checking whether the file exists leaves the flags as they were, instead of
    // writing defaults over the file.
    if (std::filesystem::exists(path, ec)) {
        BatchItemFlags flags{};
        if (ReadFilePrefix(path, flags)) {
            s.Editor.BatchFlags = flags; // bytes past the end of a short file stay 0
        } else {
            ok = false;
        }
    } else if (ec) {
        ok = false;
    } else {
        s.Editor.BatchFlags = DefaultBatchItemFlags();
        ok = SaveBatchSettings(s);
    }
    // Runs on every path, failures included, so the four never-offered items read 0 in memory
    // whatever the file holds.
    for (BatchItem item : kAlwaysOff)
        s.Editor.BatchFlags[static_cast<std::size_t>(item)] = 0;
    return ok;
}

bool SaveBatchSettings(const ProgramState& s) {
    return WriteFileAtomically(BatchSettingsPath(s), s.Editor.BatchFlags);
}

void SetBatchItem(ProgramState& s, BatchItem item, bool on) {
    s.Editor.BatchFlags[static_cast<std::size_t>(item)] = on ? 1 : 0;
    // The save result is dropped; the flag stays set in memory either way.
    SaveBatchSettings(s);
}

} // namespace korvel
