#include "testmode/TestMode.h"

#include <fstream>

namespace korvel {

void CheckTestMode(ProgramState& s) {
    s.TestData.fill(0);
    s.SavedTestData.fill(0);
    s.TestModeEnabled = false;
    std::ifstream in(s.HomeDir / std::string(kTestModeMarkerFile), std::ios::binary);
    if (!in) return;
    char head[128] = {};
    in.read(head, sizeof head);
    const std::string text(head, static_cast<std::size_t>(in.gcount()));
    s.TestModeEnabled = FieldText(text) == KORVEL_TEST_MODE_MARKER;
}

} // namespace korvel
