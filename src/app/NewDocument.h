// The one place that knows every step a new document takes beyond the record's
// own defaults (area plan, radio information, bookkeeping). The GUI and the CLI
// both build new documents through it.
#pragma once

#include "model/ModInitV.h"

namespace korvel {

// `dates` gives today's date for the radio information of a new document.
ResetHooks StandardResetHooks(DateSource dates = SystemDateSource());

// A new document for the band: BandText follows the code, then ResetToDefaults.
void NewDocumentForBand(ProgramState& s, int bandCode);

} // namespace korvel
