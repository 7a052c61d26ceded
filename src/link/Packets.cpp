/*
 * Builds each request packet together with the length of the one reply it expects, cuts replies
 * out of the serial stream at that length with FrameCutter, names a cut frame with Recognise
 * against the current operation step, and then unpacks it: identification into RadioIdent and the
 * image, block data into the image, the password into a string. FrameCutter::onSend must get a
 * packet's expect before that packet's bytes go out, so that feed returns the reply to that packet
 * alone. TraceHex formats any of these byte runs for a log, with password data masked.
 */
#include "link/Packets.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace korvel::link {

// Only the low 16 bits count: for 0x01E0 (480) the high byte is 0x01 and the low byte is 0xE0.
std::uint8_t AddressHigh(int address) {
    return static_cast<std::uint8_t>((static_cast<unsigned>(address) & 0xFFFF) >> 8);
}
std::uint8_t AddressLow(int address) {
    return static_cast<std::uint8_t>(static_cast<unsigned>(address) & 0xFF);
}

namespace {

// The four-byte header shared by reads and writes; the length goes out in a single byte.
ByteVector blockHeader(std::uint8_t kind, int address, int length) {
    return {kind, AddressHigh(address), AddressLow(address), static_cast<std::uint8_t>(length)};
}

// Matches a 16-byte block reply that echoes exactly this address: at least 20 bytes, with the
// length byte accounting for every byte after the header, so a frame longer or shorter than its
// header says is refused.
bool isBlockReplyFor(ConstBytes frame, std::uint16_t address) {
    return frame.size() >= wire::BlockReplyLength && frame[0] == wire::Block &&
           frame[1] == AddressHigh(address) && frame[2] == AddressLow(address) &&
           frame.size() == static_cast<std::size_t>(frame[3]) + wire::BlockHeader;
}

// Block replies at the test-data address are taken only while a read or write has a block
// outstanding, or at any step of a radio-information operation.
bool waitingForBlock(const RecogniserState& st) {
    switch (st.mode) {
    case CommMode::Read:
        return st.readStep == step::BlockSent;
    case CommMode::Write:
        return st.writeStep == step::BlockSent;
    case CommMode::RadioInfo:
        return true;
    case CommMode::Idle:
        break;
    }
    return false;
}

} // namespace

// The text goes out without its terminating NUL; the radio answers with one byte.
Packet EntryPacket() {
    const char* t = wire::EntryText;
    return {ByteVector(t, t + std::strlen(t)), 1};
}
Packet IdentifyRequestPacket() {
    return {{wire::IdentifyRequest}, wire::IdentReplyLength};
}
Packet AcknowledgePacket() {
    return {{wire::Ack}, 1};
}

Packet ReadRequestPacket(int address, int length) {
    return {blockHeader(wire::ReadRequest, address, length),
            static_cast<std::size_t>(length) + wire::BlockHeader};
}

// Data comes from the image at the block's address; positions outside the image, such as a
// negative start address, are sent as 0xFF.
Packet WritePacket(int address, const RadioImage& image, int length) {
    ByteVector bytes = blockHeader(wire::Block, address, length);
    for (int i = 0; i < length; ++i) {
        const auto at = static_cast<std::size_t>(address + i);
        bytes.push_back(address + i >= 0 && at < image.size() ? image[at] : 0xFF);
    }
    return {bytes, 1};
}

Packet SegmentMarkPacket(int n) {
    return {{wire::SegmentMark, static_cast<std::uint8_t>(n), wire::Ack}, 1};
}
Packet EndPacket() {
    return {{wire::End}, 1};
}

// The fixed block reads of the opening expect 20 bytes whatever the length byte says.
Packet PasswordBlockReadPacket() {
    return {blockHeader(wire::ReadRequest, wire::PasswordBlock, wire::BlockLength),
            wire::BlockReplyLength};
}
Packet ResetAllowedBlockReadPacket() {
    return {blockHeader(wire::ReadRequest, wire::ResetAllowedBlock, wire::BlockLength),
            wire::BlockReplyLength};
}
Packet TestDataBlockReadPacket() {
    return {blockHeader(wire::ReadRequest, wire::TestDataBlock, wire::BlockLength),
            wire::BlockReplyLength};
}
Packet TestDataBlockWritePacket(ConstBytes block16) {
    ByteVector bytes = blockHeader(wire::Block, wire::TestDataBlock, wire::BlockLength);
    bytes.insert(bytes.end(), block16.begin(), block16.end());
    return {bytes, 1};
}

// ------------------------------------------------------------ frame cutter

void FrameCutter::onSend(std::size_t expect) {
    buffer_.clear();
    expected_ = expect;
}

void FrameCutter::setEnabled(bool on) {
    enabled_ = on;
    if (!on) buffer_.clear();
}

std::optional<ByteVector> FrameCutter::feed(ConstBytes bytes) {
    if (!enabled_) return std::nullopt; // read and thrown away
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    // With expected 0 no frame is ever produced; bytes only accumulate until the next onSend.
    if (expected_ == 0 || buffer_.size() < expected_) return std::nullopt;
    ByteVector frame(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(expected_));
    buffer_.clear(); // what came after the expected reply is dropped
    return frame;
}

// ------------------------------------------------------------ recognisers

Reply Recognise(ConstBytes f, const RecogniserState& st) {
    // Ack and identification are matched by length and first byte alone, at any step.
    if (f.size() == 1 && f[0] == wire::Ack) return Reply::Acknowledge;
    if (f.size() == wire::IdentReplyLength && f[0] == wire::IdentReply)
        return Reply::Identification;
    if (isBlockReplyFor(f, wire::TestDataBlock) && waitingForBlock(st)) return Reply::TestDataBlock;
    if (isBlockReplyFor(f, wire::PasswordBlock) &&
        (st.mode == CommMode::Read || st.mode == CommMode::Write) &&
        (st.mode == CommMode::Read ? st.readStep : st.writeStep) == step::PasswordReadSent)
        return Reply::PasswordBlock;
    if (isBlockReplyFor(f, wire::ResetAllowedBlock) && st.mode == CommMode::Write &&
        st.writeStep == step::ResetReadSent)
        return Reply::ResetAllowedBlock;
    if (f.size() >= wire::BlockHeader && f[0] == wire::Block &&
        f[1] == AddressHigh(st.blockAddress) && f[2] == AddressLow(st.blockAddress) &&
        f[3] == st.blockLength && f.size() == static_cast<std::size_t>(f[3]) + wire::BlockHeader)
        return Reply::DataBlock;
    return Reply::None;
}

const char* ReplyName(Reply r) {
    switch (r) {
    case Reply::None:
        return "none";
    case Reply::Acknowledge:
        return "acknowledge";
    case Reply::Identification:
        return "identification";
    case Reply::TestDataBlock:
        return "test-data block";
    case Reply::PasswordBlock:
        return "password block";
    case Reply::ResetAllowedBlock:
        return "reset-allowed block";
    case Reply::DataBlock:
        return "data block";
    }
    // Reached only for a value outside the enum.
    return "?";
}

// The frame must hold all 14 bytes of an identification reply, as one that Recognise named
// Identification does. The status byte at 12 is decoded into flags but not mirrored, since the
// copy covers bytes 0..11.
RadioIdent DecodeIdentification(ConstBytes f, RadioImage& image) {
    RadioIdent id;
    for (std::size_t i = 0; i < wire::IdModelLength; ++i)
        id.ModelCode += static_cast<char>(f[wire::IdModel + i]);
    id.BandCode = f[wire::IdBand];
    for (std::size_t i = 0; i < wire::IdFirmwareLength; ++i)
        id.Firmware += static_cast<char>(f[wire::IdFirmware + i]);
    // Each flag comes from its own status bit, so both can be 1 at once.
    id.Stunned = (f[wire::IdStatus] & wire::StatusStunned) != 0 ? 1 : 0;
    id.Killed = (f[wire::IdStatus] & wire::StatusKilled) != 0 ? 1 : 0;
    // Reply bytes 0..11 land at 416..427, except the band code: 422 keeps what
    // the encoder wrote there.
    for (std::size_t k = 0; k < 12; ++k)
        if (k != wire::IdBand) image[img::IdentBlock + k] = f[k];
    return id;
}

// Frames shorter than a header store nothing. The length is the smaller of the length byte and the
// data actually present, and each byte is placed only if its address lies in the image: a block at
// -16 of length 16 stores nothing, and one at -8 stores its last 8 bytes at 0..7.
void StoreBlock(ConstBytes f, int address, RadioImage& image) {
    if (f.size() < wire::BlockHeader) return;
    const std::size_t length = std::min<std::size_t>(f[3], f.size() - wire::BlockHeader);
    for (std::size_t i = 0; i < length; ++i) {
        const long at = static_cast<long>(address) + static_cast<long>(i);
        if (at >= 0 && at < static_cast<long>(image.size()))
            image[static_cast<std::size_t>(at)] = f[wire::BlockHeader + i];
    }
}

// Reads at most PasswordLength bytes from PasswordFrameByte on, stopping early at 0x00, at 0xFF or
// at the frame's end, so a block filled with 0xFF yields an empty password.
std::string RadioPasswordOf(ConstBytes f) {
    std::string pw;
    for (std::size_t i = 0; i < wire::PasswordLength; ++i) {
        const std::size_t at = wire::PasswordFrameByte + i;
        if (at >= f.size() || f[at] == 0x00 || f[at] == 0xFF) break;
        pw += static_cast<char>(f[at]);
    }
    return pw;
}

// The earlier bytes are joined in front of the new ones so that a block header which arrived in an
// earlier piece still masks data bytes in this one; only the new bytes are formatted.
std::string TraceHex(ConstBytes bytes, ConstBytes before) {
    ByteVector all(before.begin(), before.end());
    all.insert(all.end(), bytes.begin(), bytes.end());
    std::vector<bool> hidden(all.size(), false);
    constexpr int kFirst = static_cast<int>(img::Password);
    constexpr int kLast = kFirst + static_cast<int>(img::PasswordLength) - 1;
    // Any 'W' may start a block header; hiding a few bytes too many in a
    // trace costs nothing.
    for (std::size_t h = 0; h + wire::BlockHeader <= all.size(); ++h) {
        // Worked through: a block at 0x01E0 (480) of length 16 covers 480..495; with a password
        // range of 492..495, a runs over those four addresses and marks h+16..h+19, the block's
        // last four data bytes.
        if (all[h] != wire::Block) continue;
        const int address = all[h + 1] << 8 | all[h + 2];
        const int length = all[h + 3];
        // a starts at the later of the block start and the password start and stops at whichever
        // range ends first, so a block entirely outside the range marks nothing; marks past the
        // collected bytes are skipped.
        for (int a = std::max(address, kFirst); a <= kLast && a < address + length; ++a) {
            const std::size_t at = h + wire::BlockHeader + static_cast<std::size_t>(a - address);
            if (at < all.size()) hidden[at] = true;
        }
    }
    std::string out;
    char buf[4];
    for (std::size_t i = before.size(); i < all.size(); ++i) {
        if (i > before.size()) out += ' ';
        if (hidden[i]) {
            out += "**";
            continue;
        }
        // buf holds two hex digits and the terminating NUL.
        std::snprintf(buf, sizeof buf, "%02X", all[i]);
        out += buf;
    }
    return out;
}

} // namespace korvel::link
