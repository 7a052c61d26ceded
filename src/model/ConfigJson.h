// The configuration as JSON: members in record order, lists as arrays of
// objects keyed by field name, text fields with their exact stored bytes.
#pragma once

#include "model/RadioConfig.h"

#include <nlohmann/json.hpp>

namespace korvel {

using Json = nlohmann::ordered_json;

// With `allSlots` false, lists hold slots 1..count only.
Json ConfigToJson(const RadioConfig& c, const ExtraOptions& x, bool allSlots);

// A stored text as a JSON string: each byte becomes the character with that
// code (so NULs, trailing spaces and bytes above 127 survive).
std::string StoredTextToUtf8(std::string_view stored);

} // namespace korvel
