#include "model/ModInitV.h"

#include "editors/EditorNotifier.h"
#include "model/ModFreFile.h"

#include <algorithm>
#include <cctype>

namespace korvel {

std::filesystem::path TemplatePath(const ProgramState& s, const std::string& model, int bandCode) {
    // The model code comes from a file or a radio: keep it from naming any
    // other file than a template in Init/.
    const bool plain = !model.empty() && std::all_of(model.begin(), model.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0;
    });
    if (!plain) return {};
    return s.HomeDir / "Init" / (model + "_" + std::to_string(bandCode) + ".dat");
}

void ResetToDefaults(ProgramState& s, const ResetHooks& hooks) {
    RadioConfig& c = s.Config;

    // 1. An untitled document.
    s.Untitled = true;
    s.DocumentPath = "new.dat";
    if (hooks.resetBookkeeping) hooks.resetBookkeeping(s);

    // 2. No channels.
    c.ChannelCount = 0;

    // 3. Optional features (NoSignalTailElimination and CallResponse keep their values).
    OptionalFeatures& o = c.Options;
    o.TotTime = 4;
    o.TotWarning = 5;
    o.SquelchLevel = 4;
    o.MicSensitivity = 0;
    o.VoicePrompt = 0;
    o.BatterySave = 0;
    o.Beep = 1;
    o.ScramblerActivation = 0;
    o.ScramblerBackup = 0;
    o.PttIdType = 0;
    o.PttIdMode = 0;
    o.BotCode.set("12345", /*nulAfter=*/true);
    o.EotCode.set("");
    o.VoxFunction = 0;
    o.VoxLevel = 3;
    o.VoxDelay = 17;
    o.CancelOperation = 0;
    o.VoxProceedTone = 0;
    o.FrequencyShow = 0;
    o.CloneMode = 0;
    o.TailEliminationType = 0;
    o.Compander = 0;
    o.MicNoiseReduction = 0;
    o.ResetAllowed = 0;

    // 4. Keys.
    c.Keys = {kKeyNone, 1, kKeyNone, kKeyNone};

    // 5. Scan.
    c.Scan.PriorityMode = 0;
    c.Scan.PriorityChannel.fill(255);
    c.Scan.LookBackTimeA = 2;
    c.Scan.LookBackTimeB = 2;
    c.Scan.RevertChannel = 1;
    c.Scan.DropoutDelayTime = 3;
    c.Scan.TxDwellTime = 3;

    // 6. DTMF and the autodial memories.
    DtmfSettings& d = c.Dtmf;
    d.DtmfSpeed = 1;
    d.FirstDigitTime = 0;
    d.FirstDigitDelay = 10;
    d.StarHashTone = 0;
    d.DCodeAssignment = 0;
    d.DtmfSideTone = 1;
    d.SelfId.set("000");
    d.GroupCode = 255;
    d.AutoResetTimer = 10;
    d.CallAlert = 0;
    d.DecodingResponse = 0;
    d.ClearToTranspond = 0;
    d.DecodeStunCode.set("");
    d.StunType = 0;
    d.DtmfPttId = 0;
    d.DtmfBotCode.set("");
    d.DtmfEotCode.set("");
    d.StunCode.set("");
    d.KillCode.set("");
    c.AutodialCount = 0;

    // 7. FleetSync and the fleet list.
    c.FleetSync = {255, 0, 0, 400, 10, 1};
    c.FleetCount = 0;

    // 8. Embedded message.
    c.EmbeddedMessage1.set("");
    c.EmbeddedMessage2.set("");

    // 9. Embedded radio information.
    if (hooks.resetRadioInfo) hooks.resetRadioInfo(s);

    // 10. Option flags.
    s.Extra = {};

    // 11. Template of the model and band, else the settings of the start-up
    // band's template. A template of the wrong size is reported as any load
    // reports it; the document then keeps the defaults set above.
    const auto own = TemplatePath(s, s.CurrentModel, BandCodeOf(s.BandText));
    std::error_code ec;
    const LoadResult loaded =
        !own.empty() && std::filesystem::is_regular_file(own, ec)
            ? LoadPlain(s, own.string())
            : LoadTemplateSettings(s, (s.HomeDir / "Init" / "T640A_2.dat").string());
    if (loaded.message != Msg::None && s.Editor.Notifier) s.Editor.Notifier->Notify(loaded.message);

    // 12. Area frequency plan of the band.
    if (hooks.applyAreaPlan) hooks.applyAreaPlan(s);

    // 13. Voice prompt in the system's language.
    if (c.Options.VoicePrompt > 0)
        c.Options.VoicePrompt = s.SystemLanguage == Language::Chinese ? 1 : 2;

    // 14.
    SnapshotSaved(s);
}

} // namespace korvel
