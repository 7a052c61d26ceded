// The Key Setting window as data: the function codes of the two programmable
// side keys, short and long press, and the names of the functions.
#pragma once

#include "editors/BoundRows.h"

#include <string>
#include <vector>

namespace korvel {

namespace key_assignm {
inline constexpr TextItem kCaption{"Key Setting", "键设定"};
inline constexpr int kFunctionCount = 16;
inline constexpr int kKeyLists = 4;
} // namespace key_assignm

// The name of function `code` (0..15) in a language; empty for any other code.
std::string KeyFunctionName(int code, Language lang);
// The hidden master list: all sixteen function names in code order.
std::vector<std::string> KeyFunctionNames(Language lang);
// What the key lists offer, in list order: codes 0-7, 11, 12, 13.
const std::vector<int>& OfferedKeyFunctions();

// The four key lists Combo1(0) … Combo1(3): PF1, PF2, PF1_1s, PF2_1s. A key
// holding 255 (no assignment) shows "None"; a code the lists do not offer
// shows marked with its name ("[Light]"), or its number past the names.
const BoundRows& KeyAssignmRows();

} // namespace korvel
