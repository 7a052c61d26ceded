/*
 * Builds a new document through ResetToDefaults with the standard hooks, either for a band code or
 * after a model and band change. Range warnings stay off for the whole reset.
 */
#include "app/NewDocument.h"

#include "editors/ModAreaPlan.h"

#include <utility>

namespace korvel {
namespace {

// Range warnings are off while a new document is built.
class WarningsOff {
public:
    // Remembers the flag as it was and turns warnings off. The destructor puts the old value back
    // on every exit, a thrown exception included.
    explicit WarningsOff(ProgramState& s) : s_(s), were_(s.FreqWarningsOff) {
        s_.FreqWarningsOff = true;
    }
    ~WarningsOff() { s_.FreqWarningsOff = were_; }
    WarningsOff(const WarningsOff&) = delete;
    WarningsOff& operator=(const WarningsOff&) = delete;

private:
    ProgramState& s_;
    bool were_;
};

} // namespace

ResetHooks StandardResetHooks(DateSource dates) {
    ResetHooks hooks;
    hooks.applyAreaPlan = [](ProgramState& s) { ApplyProgramAreaPlan(s); };
    hooks.resetRadioInfo = [dates = std::move(dates)](ProgramState& s) {
        ResetRadioInfo(s.Info, dates);
    };
    return hooks;
}

void NewDocumentForBand(ProgramState& s, int bandCode) {
    s.BandText = BandTextOf(bandCode);
    SetBandLimits(s);
    const WarningsOff quiet(s);
    ResetToDefaults(s, StandardResetHooks());
}

bool ChangeModelAndBand(ProgramState& s, const std::string& modelName,
                        const std::string& bandText) {
    if (modelName == s.ModelName && bandText == s.BandText) return false;
    const WarningsOff quiet(s);
    s.ModelName = modelName;
    s.BandText = bandText;
    // The record's codes are updated before the limits and the reset run, so both start from the
    // new model and band.
    s.Config.Model.ModelCode.set(s.CurrentModel);
    s.Config.Model.BandCode = BandCodeOf(s.BandText);
    SetBandLimits(s);
    ResetToDefaults(s, StandardResetHooks());
    return true;
}

} // namespace korvel
