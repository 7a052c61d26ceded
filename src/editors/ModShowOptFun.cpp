/*
 * Clears the alert function from the four programmable key slots while the alert is locked, and
 * reports whether any slot changed.
 */
#include "editors/ModShowOptFun.h"

namespace korvel {

bool PurgeAlertKeys(ProgramState& s) {
    if (s.Extra.AlertUnlocked != 0) return false;
    bool changed = false;
    KeyAssignment& k = s.Config.Keys;
    for (i16* key : {&k.KeyPf1, &k.KeyPf2, &k.KeyPf1Long, &k.KeyPf2Long}) {
        if (*key == kAlertKeyFunction) {
            *key = 0;
            changed = true;
        }
    }
    return changed;
}

} // namespace korvel
