#include "testmode/TestMode.h"

#include "model/FileBytes.h"

#include <array>

#ifndef KORVEL_TEST_MODE_MARKER
#error "KORVEL_TEST_MODE_MARKER must be defined by the build"
#endif

namespace korvel {

std::string_view TestModeMarker() {
    return KORVEL_TEST_MODE_MARKER;
}

bool MarkerFileMatches(const std::filesystem::path& path, std::string_view marker) {
    // A file shorter than the record counts as filled up with NUL bytes.
    std::array<std::uint8_t, kTestModeMarkerRecord> record{};
    if (!ReadFilePrefix(path, record)) return false;
    // The text is cut before the first NUL, then loses its trailing spaces.
    std::string_view text(reinterpret_cast<const char*>(record.data()), record.size());
    text = text.substr(0, text.find('\0'));
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return !marker.empty() && text == marker;
}

void CheckTestMode(ProgramState& s, std::string_view marker) {
    s.TestData.fill(0);
    s.SavedTestData = s.TestData;
    s.TestModeEnabled = MarkerFileMatches(s.HomeDir / kTestModeMarkerFile, marker);
}

} // namespace korvel
