// The packets of the programming protocol: what the PC sends (each with the
// length of the one reply it expects), how a reply is cut out of the serial
// input, and the recognisers that name a reply.
//
// The protocol is half-duplex request/reply at 9600 8N1 with no framing bytes
// and no checksum: a reply is delimited only by the length the PC expects and
// recognised by its first byte (and, for block replies, by the address and
// length it echoes). Addresses are 16 bits, high byte first.
#pragma once

#include "model/ByteField.h"
#include "model/RadioIdent.h"
#include "model/RadioImage.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvel::link {

using ByteVector = std::vector<std::uint8_t>;

// Bytes on the wire.
namespace wire {
constexpr std::uint8_t Ack = 0x06;
constexpr std::uint8_t IdentifyRequest = 0x02;
constexpr std::uint8_t IdentReply = 0x50;  // 'P'
constexpr std::uint8_t ReadRequest = 0x52; // 'R'
constexpr std::uint8_t Block = 0x57;       // 'W': the PC's write and the radio's block reply
constexpr std::uint8_t SegmentMark = 0x85;
constexpr std::uint8_t End = 0x45; // 'E'
constexpr const char* EntryText = "PROGRAM";
constexpr std::size_t IdentReplyLength = 14;
constexpr std::size_t BlockHeader = 4; // 'W'/'R', address high, address low, length
constexpr std::uint8_t BlockLength = 16;
constexpr std::size_t BlockReplyLength = BlockHeader + BlockLength; // 20
// Offsets in the identification reply.
constexpr std::size_t IdModel = 1, IdModelLength = 5, IdBand = 6, IdCopied = 7, IdFirmware = 8,
                      IdFirmwareLength = 4, IdStatus = 12;
constexpr std::uint8_t StatusStunned = 0x40, StatusKilled = 0x80;
// The fixed block addresses of the opening and of test mode.
constexpr std::uint16_t PasswordBlock = 0x01E0;
constexpr std::uint16_t ResetAllowedBlock = 0x0140;
constexpr std::uint16_t TestDataBlock = 0x01F0;
// Byte of the reset-allowed block reply that the radio keeps (image 331).
constexpr std::size_t ResetAllowedFrameByte = 15;
// Bytes of the password block reply that hold the password (image 492..495).
constexpr std::size_t PasswordFrameByte = 16, PasswordLength = 4;
} // namespace wire

// A packet for the radio and the length of the reply it expects.
struct Packet {
    ByteVector bytes;
    std::size_t expect = 0;
    friend bool operator==(const Packet&, const Packet&) = default;
};

Packet EntryPacket();                                   // "PROGRAM", expects 1
Packet IdentifyRequestPacket();                         // 02, expects 14
Packet AcknowledgePacket();                             // 06, expects 1
Packet ReadRequestPacket(int address, int length = 16); // 52 ah al len, expects len + 4
Packet WritePacket(int address, const RadioImage& image, int length = 16); // expects 1
Packet SegmentMarkPacket(int n);                                           // 85 n 06, expects 1
Packet EndPacket();                                                        // 45, expects 1
Packet PasswordBlockReadPacket();                    // 52 01 E0 10, expects 20
Packet ResetAllowedBlockReadPacket();                // 52 01 40 10, expects 20
Packet TestDataBlockReadPacket();                    // 52 01 F0 10, expects 20
Packet TestDataBlockWritePacket(ConstBytes block16); // 57 01 F0 10 + 16 bytes, expects 1

// Address bytes: high = address div 256, low = address mod 256 (16 bits, so the
// start value -16 of a read reads as FF F0).
std::uint8_t AddressHigh(int address);
std::uint8_t AddressLow(int address);

// Cuts frames out of the serial input. The driver hands over every byte it
// reads; a frame is the first N bytes, N being the expected reply length of
// the last packet sent, and whatever came with them is dropped. Bytes that
// arrive while reception is disabled are read and thrown away.
class FrameCutter {
public:
    // A packet goes out: anything pending is discarded, N becomes `expect`.
    void onSend(std::size_t expect);
    void setEnabled(bool on);
    bool enabled() const { return enabled_; }
    std::size_t expected() const { return expected_; }
    std::size_t pending() const { return buffer_.size(); }
    // Adds arrived bytes; returns a frame once N bytes are there.
    std::optional<ByteVector> feed(ConstBytes bytes);

private:
    bool enabled_ = false;
    std::size_t expected_ = 1;
    ByteVector buffer_;
};

// The operation state the recognisers read.
enum class CommMode : std::int16_t { Idle = 0, Read = 1, Write = 2, RadioInfo = 3 };

// The steps of an operation: what was last sent and is being answered.
namespace step {
constexpr std::int16_t Idle = 0, EntrySent = 1, IdentifySent = 2, HandshakeDone = 3, BlockSent = 4,
                       BlockAcknowledged = 5, PasswordReadSent = 32, IdentAcknowledged = 33,
                       PasswordAcknowledged = 35, ResetReadSent = 36, EndSent = 69;
}

struct RecogniserState {
    CommMode mode = CommMode::Idle;
    std::int16_t readStep = 0;
    std::int16_t writeStep = 0;
    int blockAddress = 0; // the current block address (may be -16)
    int blockLength = 16;
};

// The replies, in the order they are tried; the first that matches wins.
enum class Reply {
    None,
    Acknowledge,
    Identification,
    TestDataBlock,
    PasswordBlock,
    ResetAllowedBlock,
    DataBlock,
};
Reply Recognise(ConstBytes frame, const RecogniserState& st);
const char* ReplyName(Reply r);

// The identification reply decoded, and mirrored into image 416..427 (all but
// 422, which keeps the band code the encoder put there).
RadioIdent DecodeIdentification(ConstBytes frame, RadioImage& image);

// The data bytes of a block reply into the image at `address`; bytes that would
// land beyond the image are skipped.
void StoreBlock(ConstBytes frame, int address, RadioImage& image);

// The radio's programming password from a password block reply: block bytes
// 12..15 up to the first 0x00 or 0xFF; empty = the radio has no password.
std::string RadioPasswordOf(ConstBytes frame);

// Bytes in hex for a trace ("57 01 E0 10 …") with the radio's programming
// password hidden. Wherever the bytes hold a block ('W', address, length,
// data: a block reply or a write packet) that covers image 492..495, those
// data bytes show as "**", whatever the operation and whether or not the
// password is known. A reply may arrive in pieces: `before` is what came
// earlier of it (it is read for block headers, not shown).
std::string TraceHex(ConstBytes bytes, ConstBytes before = {});

} // namespace korvel::link
