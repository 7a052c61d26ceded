// The virtual radio's serial line: reads what the PC sends on the
// pseudo-terminal, hands it byte by byte to the radio, and sends the radio's
// replies back, charging the wire time of every byte when pacing is on.
#pragma once

#include "WireClock.h"

#include <chrono>
#include <cstdint>
#include <vector>

namespace korvel::radio {

// The radio behind the line.
class LineHandler {
public:
    virtual ~LineHandler() = default;
    // One byte from the PC, once it has crossed the line. Returns the bytes to
    // send back (empty while a packet is incomplete or goes unanswered).
    virtual std::vector<std::uint8_t> OnByte(std::uint8_t byte) = 0;
};

struct LineTiming {
    bool paced = false;                   // charge 9600-baud wire time
    std::chrono::microseconds latency{0}; // the radio's think time before each reply
};

// Runs until SIGTERM or SIGINT (or SIGHUP) arrives. Returns false, with the
// reason in `why`, when the line fails.
bool RunLine(int masterFd, LineHandler& radio, const LineTiming& timing, std::string* why);

// Installs the handlers that end RunLine; call before anything that must be
// undone at exit is set up.
bool InstallStopSignals(std::string* why);

} // namespace korvel::radio
