// The checks a read or write makes on the radio before any data block moves:
// its programming password, and its model, band, firmware version and
// stunned/killed state against the open configuration.
#pragma once

#include "link/ModVersion.h"
#include "model/ProgramState.h"

#include <string>
#include <string_view>

namespace korvel {

// A model code for comparison: trailing blanks and anything from the first NUL
// on removed, and "T640B" counted as "T640A".
std::string NormaliseModelCode(std::string_view code);

// The password as the password window stores it: trailing blanks and anything
// from the first NUL on removed.
std::string NormalisePassword(std::string_view typed);

// A radio without a password accepts any; otherwise the two must be equal
// (case counts).
bool PasswordAccepted(std::string_view radioPassword, std::string_view programPassword);

enum class IdentCheck {
    Pass,
    ModelWrong,      // "Model type is wrong." with both display names
    BandDiffers,     // writes only: "Frequency band is different,Overwrite?"
    VersionMismatch, // ask the version question
    Killed,          // writes only
    Stunned,         // writes only (a killed radio reports only that)
};

// The identification checks of the handshake. They first normalise both model
// codes in place (s.Ident.ModelCode and s.CurrentModel), so a T640B radio and
// a T640A configuration count as the same model for the rest of the run. A
// read of another band passes (the read takes the radio's band).
IdentCheck CheckIdentification(ProgramState& s, const VersionTable& versions, bool writing);

} // namespace korvel
