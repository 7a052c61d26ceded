// What channel editing keeps for the whole run beside the configuration: the
// channel clipboard, the batch item flags, the area plan settings, and the
// message and window interfaces the front end plugs in. ProgramState holds one
// of these as `Editor`.
#pragma once

#include "model/RadioConfig.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace korvel {

class EditorNotifier;
class ChannelViews;

// One byte per batch item, 1 = the item takes part (see BatchItem in BatchSettings.h).
constexpr int kBatchItemCount = 20;
using BatchItemFlags = std::array<std::uint8_t, kBatchItemCount>;

// Which area plan new documents get. Read once from the program's folder
// (AreaPlan.ini, see ModAreaPlan.h) the first time a new document needs it.
struct AreaPlanSettings {
    std::string ProgramAreaCode;
    std::vector<std::string> AreaCodeList; // area number = position + 1; entry 1 has no plan
};

struct EditorState {
    // Channel clipboard: empty while curCopyUFre.FreDataOK is 0. Copy and cut
    // set ClipboardFilled; paste acts only once it is set.
    ChannelRecord curCopyUFre{};
    bool ClipboardFilled = false;

    BatchItemFlags BatchFlags{}; // filled by LoadBatchSettings at start-up

    bool AreaSettingsLoaded = false;
    AreaPlanSettings AreaSettings;

    // Not owned; null means "no one listens" (messages are dropped, no window is open).
    EditorNotifier* Notifier = nullptr;
    ChannelViews* Views = nullptr;
};

} // namespace korvel
