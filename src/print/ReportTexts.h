// The value texts of the report that no row table holds: the radio
// information as its window shows it, and the stored one-byte texts as the
// windows decode them.
#pragma once

#include "app/LanguageTables.h"
#include "model/RadioInfo.h"

#include <string>
#include <string_view>
#include <vector>

namespace korvel {

// A stored text of one byte per character, as the windows show it (each byte
// the character of that code, Latin-1), in UTF-8.
std::string Latin1ToUtf8(std::string_view bytes);

// One row of the radio information as the report prints it: caption and the
// text its box shows.
struct InfoRowText {
    std::string caption;
    std::string value;
};
// The fourteen rows of the embedded-information window, hidden ones included,
// in the report's order: area code, manufacture code, user code, radio type,
// frequency, serial number, production date, maintenance date, version,
// maintenance reason, dealer code, stock date, sell date, seller. A band code
// outside the band list shows the first band, as the window's list does.
std::vector<InfoRowText> RadioInfoRows(const RadioInfo& info, Language lang);

} // namespace korvel
