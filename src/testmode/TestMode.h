// The factory test-mode switch: test mode is on when TestData.ini in the
// program's folder holds the marker text (its first 128 bytes, cut before the
// first NUL, trailing spaces removed, compared exactly).
#pragma once

#include "model/ProgramState.h"

#include <filesystem>
#include <string_view>

namespace korvel {

constexpr const char* kTestModeMarkerFile = "TestData.ini";
constexpr std::size_t kTestModeMarkerRecord = 128;

// The marker text, set when the program is built (build option
// KORVEL_TEST_MODE_MARKER); it is not a literal of the logic.
std::string_view TestModeMarker();

// True when the marker file at `path` switches test mode on for `marker`.
bool MarkerFileMatches(const std::filesystem::path& path, std::string_view marker);

// Start-up: both sets of test values to 0, then TestModeEnabled from the marker
// file in s.HomeDir. Any error leaves test mode off; nothing is shown.
void CheckTestMode(ProgramState& s, std::string_view marker = TestModeMarker());

} // namespace korvel
