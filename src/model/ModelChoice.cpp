/*
 * Compares a model-window choice with the open document and applies it to the program-wide values
 * and the record's model.
 */
#include "model/ModelChoice.h"

namespace korvel {

bool ModelChoiceChanges(const ProgramState& s, const std::string& modelName,
                        const std::string& bandText) {
    return modelName != s.ModelName || bandText != s.BandText;
}

void ApplyModelChoice(ProgramState& s, const std::string& modelName, const std::string& bandText) {
    s.ModelName = modelName;
    s.BandText = bandText;
    // Unlike ModelToConfig, this set passes no nulAfter flag.
    s.Config.Model.ModelCode.set(s.CurrentModel);
    s.Config.Model.BandCode = BandCodeOf(s.BandText);
    SetBandLimits(s);
}

} // namespace korvel
