// The model window's effect: a new model name or band rebuilds the document
// for that band; the model code itself never changes here.
#pragma once

#include "model/ProgramState.h"

#include <string>

namespace korvel {

// True when the chosen name or band differs from the open document's.
bool ModelChoiceChanges(const ProgramState& s, const std::string& modelName,
                        const std::string& bandText);

// ModelName and BandText take the choice, the record's model follows
// (CurrentModel, space-filled, and the band code), the band limits are set again.
// The caller then builds the new document (and keeps range warnings off meanwhile).
void ApplyModelChoice(ProgramState& s, const std::string& modelName, const std::string& bandText);

} // namespace korvel
