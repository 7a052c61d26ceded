// The configuration of a new document (start-up and File > New).
#pragma once

#include "model/ProgramState.h"

#include <functional>
#include <string>

namespace korvel {

// The steps of a new document that belong to other parts of the program.
struct ResetHooks {
    std::function<void(ProgramState&)> resetBookkeeping; // grid and link idle values
    std::function<void(ProgramState&)> resetRadioInfo;   // embedded radio information
    std::function<void(ProgramState&)> applyAreaPlan;    // channels of the area plan
};

// The template file for a model and band in Init/ of the program's folder, or
// an empty path when the model code could reach outside that folder (only
// letters and digits are accepted).
std::filesystem::path TemplatePath(const ProgramState& s, const std::string& model, int bandCode);

// The configuration of a new document. A template of the wrong size is
// reported through s.Editor.Notifier (Msg::FileVersionError, as File > Open
// reports it) and the document is built from the defaults without it.
void ResetToDefaults(ProgramState& s, const ResetHooks& hooks = {});

} // namespace korvel
