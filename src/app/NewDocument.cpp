#include "app/NewDocument.h"

#include <utility>

namespace korvel {

ResetHooks StandardResetHooks(DateSource dates) {
    ResetHooks hooks;
    hooks.resetRadioInfo = [dates = std::move(dates)](ProgramState& s) {
        ResetRadioInfo(s.Info, dates);
    };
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
