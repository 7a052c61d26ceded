// The one place that knows every step a new document takes beyond the record's
// own defaults (area plan, radio information, bookkeeping). The GUI and the CLI
// both build new documents through it.
#pragma once

#include "model/ModInitV.h"

#include <string>

namespace korvel {

// The hooks of ResetToDefaults: step 9 resets the radio information (dates
// from `dates`), step 12 applies the area plan of the program
// (ApplyProgramAreaPlan, editors/ModAreaPlan.h).
ResetHooks StandardResetHooks(DateSource dates = SystemDateSource());

// A new document for the band: BandText follows the code, then ResetToDefaults.
void NewDocumentForBand(ProgramState& s, int bandCode);

// The model window's OK. Returns false, changing nothing, when the model name
// and band text are the ones in use. Otherwise, with range warnings off:
// ModelName and BandText take the new values, the record's model code becomes
// CurrentModel (blank-filled) and its band code the new band's, the band limits
// follow, and ResetToDefaults builds the new document (the band's template
// and area plan). The main window closes its child windows before and opens
// the channel grid after this call.
bool ChangeModelAndBand(ProgramState& s, const std::string& modelName, const std::string& bandText);

} // namespace korvel
