// The radio's side of the programming protocol, in memory: given the bytes the
// PC sends, it returns the bytes a radio answers. It keeps a 1024-byte memory,
// reports a model, band, firmware version and stunned/killed state, guards its
// memory with a password block, and offers hooks to make it misbehave.
//
// The engine tests use it as a scripted in-process radio; korvel-radio puts it
// behind a pseudo-terminal.
#pragma once

#include "link/Packets.h"
#include "model/RadioImage.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace korvel::link {

struct VirtualRadioOptions {
    std::string model = "T640A"; // five characters in the identification reply
    int band = 2;                // 0, 1, 2 (see BandTextOf)
    std::string firmware = "V300";
    bool stunned = false;
    bool killed = false;
    std::string password; // programming password put into memory at construction; empty = none
    std::uint8_t identByte7 = 0;  // not interpreted by the PC; mirrored into image 423
    std::uint8_t identByte13 = 0; // not interpreted
};

// One request of the PC, as the radio parsed it.
enum class RequestKind { Entry, Identify, Acknowledge, Read, Write, SegmentMark, End };
struct Request {
    RequestKind kind = RequestKind::Entry;
    int address = 0;       // Read, Write
    int length = 0;        // Read, Write; the mark number for SegmentMark
    std::size_t index = 0; // 1 for the first request the radio received
};
const char* RequestKindName(RequestKind k);

// What to do with the reply to one request.
enum class Fault {
    None,     // answer normally
    Drop,     // no answer at all
    Garble,   // answer with every byte changed (no recogniser accepts it)
    Truncate, // answer without its last byte
    Extra,    // answer followed by three stray bytes
};
using FaultHook = std::function<Fault(const Request&)>;

class VirtualRadio {
public:
    explicit VirtualRadio(VirtualRadioOptions options = {});

    // The radio's memory. At construction: 0xFF everywhere, with the
    // identification block (416..431) and the radio information (432..491)
    // filled from the options and the defaults below.
    RadioImage& memory() { return memory_; }
    const RadioImage& memory() const { return memory_; }

    // Changing the options later changes the identification reply (model,
    // band, firmware, stunned, killed); the memory keeps what it holds.
    VirtualRadioOptions& options() { return options_; }
    // The programming password (up to 4 characters, image 492..495); empty = none.
    void setPassword(const std::string& password);
    std::string password() const;

    // Bytes from the PC in any chunks; returns the reply bytes of every request
    // that became complete (empty when none or when a fault suppressed it).
    ByteVector receive(ConstBytes fromPc);
    // The line has been quiet for a while: a half-received request is dropped,
    // as a radio's own byte timeout would.
    void lineIdle() { pending_.clear(); }

    // In programming mode between the entry packet and the end packet.
    bool programming() const { return programming_; }
    const std::vector<Request>& requests() const { return requests_; }

    // Fault injection. `silent` ignores everything; `noEndAck` leaves the end
    // packet unanswered; `fault` decides per request.
    bool silent = false;
    bool noEndAck = false;
    FaultHook fault;

private:
    // Parses one request at the start of pending_; returns false when more
    // bytes are needed.
    bool takeRequest(ByteVector& reply);
    void answer(const Request& r, ByteVector bytes, ByteVector& reply);
    ByteVector identificationReply() const;

    VirtualRadioOptions options_;
    RadioImage memory_{};
    ByteVector pending_;
    bool programming_ = false;
    std::vector<Request> requests_;
};

// Radio-information defaults of a new virtual radio.
namespace virtual_radio {
constexpr const char* SerialNumber = "2024061500000042";
constexpr const char* ProductionDate = "2024-06-15";
constexpr const char* ManufactureCode = "06-1-E-1";
constexpr const char* UserCode = "001A";
constexpr const char* AreaCode = "0086";
} // namespace virtual_radio

} // namespace korvel::link
