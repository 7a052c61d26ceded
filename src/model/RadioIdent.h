// What a radio says about itself in its identification reply.
#pragma once

#include <cstdint>
#include <string>

namespace korvel {

struct RadioIdent {
    std::string ModelCode; // five characters, e.g. T640A
    std::int16_t BandCode = 0;
    std::string Firmware; // four characters, e.g. V300
    std::int16_t Stunned = 0;
    std::int16_t Killed = 0;
    friend bool operator==(const RadioIdent&, const RadioIdent&) = default;
};

} // namespace korvel
