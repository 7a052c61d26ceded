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
    // The line has been quiet for a while after some bytes (a radio's own
    // byte timeout: half a request is forgotten).
    virtual void OnLineIdle() {}
};

// How long the line must be quiet before the radio forgets half a request:
// far longer than the gap between the bytes of one packet, far shorter than
// the PC's 1.5 s reply timeout after which it sends something new.
inline constexpr std::chrono::milliseconds kLineIdleTime{100};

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
