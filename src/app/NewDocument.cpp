#include "app/NewDocument.h"

namespace korvel {

ResetHooks StandardResetHooks() {
    ResetHooks hooks;
    return hooks;
}

void NewDocumentForBand(ProgramState& s, int bandCode) {
    s.BandText = BandTextOf(bandCode);
    SetBandLimits(s);
    const bool warningsWere = s.FreqWarningsOff;
    s.FreqWarningsOff = true;
    ResetToDefaults(s, StandardResetHooks());
    s.FreqWarningsOff = warningsWere;
}

} // namespace korvel
