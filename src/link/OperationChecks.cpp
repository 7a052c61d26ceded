/*
 * Normalises model codes and typed passwords, decides whether the radio's password lets the
 * program in, and compares the radio's identification with the program's model, band and version,
 * returning the first reason a read or write cannot go on.
 */
#include "link/OperationChecks.h"

namespace korvel {

std::string NormaliseModelCode(std::string_view code) {
    std::string m = FieldText(code);
    // T640B is treated as T640A, so the two codes compare equal.
    if (m == "T640B") m = "T640A";
    return m;
}

std::string NormalisePassword(std::string_view typed) {
    return FieldText(typed);
}

bool PasswordAccepted(std::string_view radioPassword, std::string_view programPassword) {
    // An empty radio password accepts any program password.
    return radioPassword.empty() || radioPassword == programPassword;
}

IdentCheck CheckIdentification(ProgramState& s, const VersionTable& versions, bool writing) {
    // Both codes are rewritten in the state itself before they are compared.
    s.Ident.ModelCode = NormaliseModelCode(s.Ident.ModelCode);
    s.CurrentModel = NormaliseModelCode(s.CurrentModel);

    const bool bandEqual = BandCodeOf(s.BandText) == s.Ident.BandCode;
    const bool modelEqual = s.CurrentModel == s.Ident.ModelCode;
    const bool versionAllowed = VersionMatches(versions, s.CurrentVersion, s.Ident.Firmware);

    // Model is checked before version and version before band; a band difference alone passes a
    // read but stops a write, and only a write is also stopped by Killed or Stunned.
    if (!(bandEqual && modelEqual && versionAllowed)) {
        if (!modelEqual) return IdentCheck::ModelWrong;
        if (!versionAllowed) return IdentCheck::VersionMismatch;
        // Only the band differs.
        if (writing) return IdentCheck::BandDiffers;
    }
    if (writing) {
        if (s.Ident.Killed) return IdentCheck::Killed;
        if (s.Ident.Stunned) return IdentCheck::Stunned;
    }
    return IdentCheck::Pass;
}

} // namespace korvel
