// Rules of the optional features that reach beyond their own block.
#pragma once

#include "model/ProgramState.h"

namespace korvel {

// The function code of "Alert Key" on the programmable keys.
constexpr int kAlertKeyFunction = 15;

// While the alert is locked (AlertUnlocked = 0) no programmable key may call
// it: every key holding "Alert Key" becomes "None" (0). Returns whether a key
// changed. Does nothing while the alert is unlocked.
bool PurgeAlertKeys(ProgramState& s);

} // namespace korvel
