/*
 * Plays the radio's end of the programming link in memory. receive appends the PC's bytes to
 * pending_, which persists between calls so a request may arrive in pieces, and calls takeRequest
 * until the buffer is empty or a request is still incomplete. takeRequest parses one request from
 * the front of pending_, updates memory_ or programming_, and hands the reply to answer. answer
 * records the request in requests_, applies the fault hook and appends the reply. Only the entry
 * packet switches programming_ on and only the end packet switches it off; outside programming
 * mode every other byte is discarded.
 */
#include "link/VirtualRadio.h"

#include <algorithm>
#include <cstring>

namespace korvel::link {
namespace {

// Writes exactly `width` bytes from `at`: the text, cut at `width`, then `filler` for the rest;
// for example "V3" with width 4 and filler 0 gives 'V', '3', 0, 0.
void putText(RadioImage& m, std::size_t at, std::size_t width, const std::string& text,
             std::uint8_t filler) {
    for (std::size_t i = 0; i < width; ++i)
        m[at + i] = i < text.size() ? static_cast<std::uint8_t>(text[i]) : filler;
}

// Number of leading bytes of wire::EntryText that make up the entry packet.
constexpr std::size_t kEntryLength = 7;

} // namespace

// Name used in traces; "?" covers a value outside the enumerators.
const char* RequestKindName(RequestKind k) {
    switch (k) {
    case RequestKind::Entry:
        return "entry";
    case RequestKind::Identify:
        return "identify";
    case RequestKind::Acknowledge:
        return "acknowledge";
    case RequestKind::Read:
        return "read";
    case RequestKind::Write:
        return "write";
    case RequestKind::SegmentMark:
        return "segment mark";
    case RequestKind::End:
        return "end";
    }
    return "?";
}

VirtualRadio::VirtualRadio(VirtualRadioOptions options) : options_(std::move(options)) {
    // Filled first so that every byte not written below reads 0xFF.
    memory_.fill(0xFF);
    // The identification block as the radio keeps it.
    memory_[img::IdentBlock] = wire::IdentReply;
    // The identification copy of the model is padded with 0, while the radio-information copy
    // below is padded with 0xFF.
    putText(memory_, img::IdentModelCode, img::IdentModelLength, options_.model, 0);
    memory_[img::IdentBandCode] = static_cast<std::uint8_t>(options_.band);
    putText(memory_, img::IdentFirmware, 4, options_.firmware, 0);
    // What it reports about itself.
    memory_[img::RadioFlags] = 0;
    putText(memory_, img::InfoModelCode, img::InfoModelLength, options_.model, 0xFF);
    memory_[img::InfoBandCode] = static_cast<std::uint8_t>(options_.band);
    putText(memory_, img::AreaCode, img::AreaCodeLength, virtual_radio::AreaCode, 0xFF);
    putText(memory_, img::SerialNumber, 16, virtual_radio::SerialNumber, 0xFF);
    putText(memory_, img::ProductionDate, 16, virtual_radio::ProductionDate, 0xFF);
    putText(memory_, img::ManufactureCode, 8, virtual_radio::ManufactureCode, 0xFF);
    putText(memory_, img::UserCode, 4, virtual_radio::UserCode, 0xFF);
    // With no password the block stays 0xFF, which password() reads as empty.
    if (!options_.password.empty()) setPassword(options_.password);
}

void VirtualRadio::setPassword(const std::string& password) {
    // Text longer than PasswordLength is cut and a shorter one is padded with 0xFF; for example
    // "ab" gives 'a', 'b', 0xFF, 0xFF.
    putText(memory_, img::Password, img::PasswordLength, password.substr(0, img::PasswordLength),
            0xFF);
}

std::string VirtualRadio::password() const {
    std::string pw;
    for (std::size_t i = 0; i < img::PasswordLength; ++i) {
        const std::uint8_t b = memory_[img::Password + i];
        // The first 0x00 or 0xFF ends the password, so an unset block yields an empty string.
        if (b == 0x00 || b == 0xFF) break;
        pw += static_cast<char>(b);
    }
    return pw;
}

ByteVector VirtualRadio::receive(ConstBytes fromPc) {
    ByteVector reply;
    // Bytes are discarded rather than buffered, so nothing sent while silent is answered later.
    if (silent) return reply;
    pending_.insert(pending_.end(), fromPc.begin(), fromPc.end());
    // A partial request stays in pending_ for the next receive, or until lineIdle clears it.
    while (!pending_.empty() && takeRequest(reply)) {
    }
    return reply;
}

// Built from options_ on every call, not from memory_, so later changes to the options show here
// while the identification block in memory keeps its old contents.
ByteVector VirtualRadio::identificationReply() const {
    ByteVector r(wire::IdentReplyLength, 0);
    r[0] = wire::IdentReply;
    for (std::size_t i = 0; i < wire::IdModelLength; ++i)
        r[wire::IdModel + i] =
            i < options_.model.size() ? static_cast<std::uint8_t>(options_.model[i]) : 0;
    r[wire::IdBand] = static_cast<std::uint8_t>(options_.band);
    r[wire::IdCopied] = options_.identByte7;
    for (std::size_t i = 0; i < wire::IdFirmwareLength; ++i)
        r[wire::IdFirmware + i] =
            i < options_.firmware.size() ? static_cast<std::uint8_t>(options_.firmware[i]) : 0;
    r[wire::IdStatus] = static_cast<std::uint8_t>((options_.stunned ? wire::StatusStunned : 0) |
                                                  (options_.killed ? wire::StatusKilled : 0));
    r[13] = options_.identByte13;
    return r;
}

void VirtualRadio::answer(const Request& r, ByteVector bytes, ByteVector& reply) {
    // Recorded before the fault is decided, so a dropped reply still appears in requests().
    requests_.push_back(r);
    const Fault f = fault ? fault(r) : Fault::None;
    switch (f) {
    case Fault::None:
        break;
    case Fault::Drop:
        return;
    case Fault::Garble:
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(b ^ 0xA5);
        break;
    case Fault::Truncate:
        // An empty reply stays empty.
        if (!bytes.empty()) bytes.pop_back();
        break;
    case Fault::Extra:
        bytes.insert(bytes.end(), {0x13, 0x37, 0x00});
        break;
    }
    reply.insert(reply.end(), bytes.begin(), bytes.end());
}

bool VirtualRadio::takeRequest(ByteVector& reply) {
    const char* entry = wire::EntryText;
    // Evaluated before answer appends the request, so it gives the 1-based position the request
    // will take.
    auto nextIndex = [this] { return requests_.size() + 1; };
    auto consume = [this](std::size_t n) {
        pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(n));
    };
    // receive only calls this with pending_ non-empty.
    const std::uint8_t head = pending_[0];

    // The entry packet is understood in any state (the PC sends it again on a retry).
    if (head == static_cast<std::uint8_t>(entry[0])) {
        const std::size_t have = std::min(pending_.size(), kEntryLength);
        // Only the bytes already received are compared: a matching prefix shorter than the packet
        // returns false and waits for more bytes, while a mismatch falls through to the other
        // cases.
        if (std::memcmp(pending_.data(), entry, have) == 0) {
            if (have < kEntryLength) return false;
            consume(kEntryLength);
            programming_ = true;
            answer({RequestKind::Entry, 0, 0, nextIndex()}, {wire::Ack}, reply);
            return true;
        }
    }
    // Returning true makes receive carry on with the next byte.
    if (!programming_) {
        consume(1); // noise before the entry packet
        return true;
    }

    switch (head) {
    case wire::IdentifyRequest:
        consume(1);
        answer({RequestKind::Identify, 0, 0, nextIndex()}, identificationReply(), reply);
        return true;
    case wire::Ack:
        consume(1);
        answer({RequestKind::Acknowledge, 0, 0, nextIndex()}, {wire::Ack}, reply);
        return true;
    case wire::ReadRequest: {
        // The header is the request code, the high and low address bytes and the length. The reply
        // repeats it with the Block code, followed by the data; addresses past the end of memory
        // read 0xFF, so address 1022 with length 4 gives two memory bytes and then two 0xFF.
        if (pending_.size() < wire::BlockHeader) return false;
        const int address = pending_[1] << 8 | pending_[2];
        const int length = pending_[3];
        consume(wire::BlockHeader);
        ByteVector bytes = {wire::Block, AddressHigh(address), AddressLow(address),
                            static_cast<std::uint8_t>(length)};
        for (int i = 0; i < length; ++i) {
            const auto at = static_cast<std::size_t>(address + i);
            bytes.push_back(at < memory_.size() ? memory_[at] : 0xFF);
        }
        answer({RequestKind::Read, address, length, nextIndex()}, bytes, reply);
        return true;
    }
    case wire::Block: {
        if (pending_.size() < wire::BlockHeader) return false;
        const int address = pending_[1] << 8 | pending_[2];
        const std::size_t length = pending_[3];
        // Nothing is written until the whole payload is there; bytes addressed past the end of
        // memory are skipped but still acknowledged.
        if (pending_.size() < wire::BlockHeader + length) return false;
        for (std::size_t i = 0; i < length; ++i) {
            const auto at = static_cast<std::size_t>(address) + i;
            if (at < memory_.size()) memory_[at] = pending_[wire::BlockHeader + i];
        }
        consume(wire::BlockHeader + length);
        answer({RequestKind::Write, address, static_cast<int>(length), nextIndex()}, {wire::Ack},
               reply);
        return true;
    }
    case wire::SegmentMark: {
        // Three bytes; the second is the mark number, stored in the request's length, and the
        // third is consumed unread.
        if (pending_.size() < 3) return false;
        const int n = pending_[1];
        consume(3);
        answer({RequestKind::SegmentMark, 0, n, nextIndex()}, {wire::Ack}, reply);
        return true;
    }
    case wire::End:
        consume(1);
        programming_ = false;
        if (noEndAck) {
            // Recorded directly, bypassing the fault hook, and no reply is produced.
            requests_.push_back({RequestKind::End, 0, 0, nextIndex()});
            return true;
        }
        answer({RequestKind::End, 0, 0, nextIndex()}, {wire::Ack}, reply);
        return true;
    default:
        consume(1); // a byte that starts no request
        return true;
    }
}

} // namespace korvel::link
