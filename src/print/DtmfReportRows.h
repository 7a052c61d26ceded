// The DTMF section's rows: the captions of the DTMF window's encode tab and
// the texts its controls show, then the sixteen rows of the autodial grid.
#pragma once

#include "app/LanguageTables.h"
#include "model/ProgramState.h"

#include <string>
#include <utility>
#include <vector>

namespace korvel {

namespace dtmf_report {
// The DTMF window's caption.
inline constexpr TextItem kCaption{"DTMF", "DTMF(双音多频)"};
} // namespace dtmf_report

struct DtmfReport {
    // Caption and shown text: speed, first digit delay, D code, * and # tone,
    // first digit time, call code (a box without a field, always empty), side
    // tone, BOT code, EOT code.
    std::vector<std::pair<std::string, std::string>> settings;
    // Grid row number "1" … "16" and the code that row shows (empty when the
    // row has no autodial entry).
    std::vector<std::pair<std::string, std::string>> autodial;
};

// A stored value that a list does not offer shows as the marked entry the
// other windows show ("[7]"); codes show "*" and "#" for the stored "E" and "F".
DtmfReport DtmfReportRows(const ProgramState& s, Language lang);

} // namespace korvel
