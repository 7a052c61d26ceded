// The factory test-mode switch: on when the marker file TestData.ini in the
// program's folder holds the marker text.
#pragma once

#include "model/ProgramState.h"

namespace korvel {

constexpr std::string_view kTestModeMarkerFile = "TestData.ini";

// Clears both sets of test values and sets TestModeEnabled from the marker
// file: its first 128 bytes, cut before the first NUL, without trailing spaces,
// must equal the marker text.
void CheckTestMode(ProgramState& s);

} // namespace korvel
