// The packets of the programming protocol: builders, frame cutting and the
// recognisers, with frames written byte by byte.
#include "link/Packets.h"

#include <gtest/gtest.h>

using namespace korvel;
using namespace korvel::link;

namespace {

// The reply frame is 0x57, the address high byte, the address low byte, the length, then `length`
// fill bytes. For example, address 0x1E0 gives 57 01 E0 10 followed by 16 bytes, 20 in all.
ByteVector blockReply(int address, int length = 16, std::uint8_t fill = 0xAB) {
    ByteVector f = {0x57, static_cast<std::uint8_t>(address >> 8),
                    static_cast<std::uint8_t>(address & 0xFF), static_cast<std::uint8_t>(length)};
    f.resize(4 + static_cast<std::size_t>(length), fill);
    return f;
}

// readAt puts the step in the second field and 0 in the third; writeAt does the reverse. Both use
// length 16.
RecogniserState readAt(std::int16_t step, int address = 0) {
    return {CommMode::Read, step, 0, address, 16};
}
RecogniserState writeAt(std::int16_t step, int address = 0) {
    return {CommMode::Write, 0, step, address, 16};
}

} // namespace

// Each packet's `expect` is the length of the reply it waits for. A read request waits for a
// 4-byte header plus the requested length: 0x10 gives 20, 8 gives 12.
TEST(PacketBuilders, BytesAndExpectedReplyLengths) {
    struct Case {
        const char* name;
        Packet packet;
        ByteVector bytes;
        std::size_t expect;
    };
    RadioImage image{};
    // Each image byte holds its own offset's low byte, so a written block shows where it was taken
    // from. WritePacket(0x210) carries 0x10 through 0x1F after its header.
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<std::uint8_t>(i & 0xFF);
    const Case cases[] = {
        {"entry", EntryPacket(), {0x50, 0x52, 0x4F, 0x47, 0x52, 0x41, 0x4D}, 1},
        {"identify", IdentifyRequestPacket(), {0x02}, 14},
        {"ack", AcknowledgePacket(), {0x06}, 1},
        {"read 0", ReadRequestPacket(0), {0x52, 0x00, 0x00, 0x10}, 20},
        {"read 3F0", ReadRequestPacket(0x3F0), {0x52, 0x03, 0xF0, 0x10}, 20},
        {"read 8 bytes", ReadRequestPacket(0x20, 8), {0x52, 0x00, 0x20, 0x08}, 12},
        {"mark 1", SegmentMarkPacket(1), {0x85, 0x01, 0x06}, 1},
        {"mark 2", SegmentMarkPacket(2), {0x85, 0x02, 0x06}, 1},
        {"end", EndPacket(), {0x45}, 1},
        {"password", PasswordBlockReadPacket(), {0x52, 0x01, 0xE0, 0x10}, 20},
        {"reset", ResetAllowedBlockReadPacket(), {0x52, 0x01, 0x40, 0x10}, 20},
        {"test read", TestDataBlockReadPacket(), {0x52, 0x01, 0xF0, 0x10}, 20},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.packet.bytes, c.bytes) << c.name;
        EXPECT_EQ(c.packet.expect, c.expect) << c.name;
    }

    const Packet w = WritePacket(0x210, image);
    ASSERT_EQ(w.bytes.size(), 20u);
    EXPECT_EQ(w.expect, 1u);
    EXPECT_EQ((ByteVector{w.bytes.begin(), w.bytes.begin() + 5}),
              (ByteVector{0x57, 0x02, 0x10, 0x10, 0x10}));
    EXPECT_EQ(w.bytes[19], 0x1F);

    // TestDataBlockWritePacket writes the given 16 bytes to address 0x1F0, so the last byte of the
    // packet is the block's 16.
    const std::array<std::uint8_t, 16> block = {1, 2,  3,  4,  5,  6,  7,  8,
                                                9, 10, 11, 12, 13, 14, 15, 16};
    const Packet t = TestDataBlockWritePacket(block);
    EXPECT_EQ((ByteVector{t.bytes.begin(), t.bytes.begin() + 4}),
              (ByteVector{0x57, 0x01, 0xF0, 0x10}));
    EXPECT_EQ(t.bytes.size(), 20u);
    EXPECT_EQ(t.bytes[19], 16);
    EXPECT_EQ(t.expect, 1u);
}

// After onSend(14), bytes are gathered until 14 have arrived: one ACK plus 13 bytes makes a frame,
// and the 15th byte is dropped. Nothing stays pending afterwards.
TEST(FrameCutter, FirstNBytesOfWhatArrived) {
    FrameCutter c;
    c.setEnabled(true);
    c.onSend(14);
    EXPECT_FALSE(c.feed(ByteVector{0x06}).has_value()); // a lone ACK is no frame at 14
    ByteVector rest(13, 0x50);
    rest.push_back(0x77); // one byte too many: dropped
    const auto frame = c.feed(rest);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->size(), 14u);
    EXPECT_EQ((*frame)[0], 0x06);
    EXPECT_EQ(c.pending(), 0u);

    // With a 1-byte reply expected, three ACKs give one frame of a single 0x06.
    c.onSend(1);
    const auto ack = c.feed(ByteVector{0x06, 0x06, 0x06});
    ASSERT_TRUE(ack.has_value());
    EXPECT_EQ(*ack, ByteVector{0x06});
}

// Nineteen bytes wait without completing a 20-byte frame. The next onSend clears them, so the
// following 10 + 10 bytes form the frame.
TEST(FrameCutter, ChunksAddUpAndASendDiscardsWhatIsPending) {
    FrameCutter c;
    c.setEnabled(true);
    c.onSend(20);
    for (int i = 0; i < 19; ++i)
        EXPECT_FALSE(c.feed(ByteVector{0x57}).has_value());
    c.onSend(20); // a late reply before the next packet is thrown away
    EXPECT_EQ(c.pending(), 0u);
    EXPECT_FALSE(c.feed(ByteVector(10, 1)).has_value());
    EXPECT_TRUE(c.feed(ByteVector(10, 2)).has_value());
}

// Bytes fed while reception is disabled are not kept, so enabling it starts with nothing pending.
TEST(FrameCutter, NothingIsKeptWhileReceptionIsDisabled) {
    FrameCutter c;
    c.onSend(1);
    EXPECT_FALSE(c.feed(ByteVector{0x06}).has_value()); // disabled from the start
    c.setEnabled(true);
    EXPECT_EQ(c.pending(), 0u);
    EXPECT_TRUE(c.feed(ByteVector{0x06}).has_value());
}

// A single 0x06 is an acknowledgement and 0x15 is not. A 14-byte frame starting with 0x50 is an
// identification, but 13 or 15 bytes are not.
TEST(Recognisers, AcknowledgeAndIdentification) {
    EXPECT_EQ(Recognise(ByteVector{0x06}, readAt(1)), Reply::Acknowledge);
    EXPECT_EQ(Recognise(ByteVector{0x15}, readAt(1)), Reply::None);
    ByteVector p(14, 0);
    p[0] = 0x50;
    // An identification reply even when the PC asked for something else.
    EXPECT_EQ(Recognise(p, readAt(step::BlockSent, 0x100)), Reply::Identification);
    EXPECT_EQ(Recognise(ByteVector(p.begin(), p.end() - 1), readAt(2)), Reply::None);
    ByteVector longer = p;
    longer.push_back(0);
    EXPECT_EQ(Recognise(longer, readAt(2)), Reply::None);
}

// A data block needs length 16 and the state's address. Address 0x1F0 is a test block in read step
// 4 or in a radio-information read. 0x1E0 is a password block only at step 32 of a read or write,
// and a plain data block in a radio-information read at 0x1E0. 0x140 is a reset block only at
// write step 36.
TEST(Recognisers, BlockReplies) {
    struct Case {
        const char* name;
        ByteVector frame;
        RecogniserState state;
        Reply expected;
    };
    const Case cases[] = {
        {"data block at the current address", blockReply(0x100), readAt(4, 0x100),
         Reply::DataBlock},
        {"data block for another address", blockReply(0x110), readAt(4, 0x100), Reply::None},
        {"length byte 8", blockReply(0x100, 8), readAt(4, 0x100), Reply::None},
        {"short frame", ByteVector{0x57, 0x01, 0x00}, readAt(4, 0x100), Reply::None},
        {"test block in the read's block step", blockReply(0x1F0), readAt(4, 0x1F0),
         Reply::TestDataBlock},
        {"test block outside the block step", blockReply(0x1F0), readAt(5, 0x1F0),
         Reply::DataBlock},
        {"test block in a radio-information read",
         blockReply(0x1F0),
         {CommMode::RadioInfo, 2, 0, 0x1A0, 16},
         Reply::TestDataBlock},
        {"password block in the password step", blockReply(0x1E0), readAt(32),
         Reply::PasswordBlock},
        {"password block in a write", blockReply(0x1E0), writeAt(32), Reply::PasswordBlock},
        {"password block elsewhere", blockReply(0x1E0), readAt(33), Reply::None},
        {"password block of a radio-information read",
         blockReply(0x1E0),
         {CommMode::RadioInfo, 32, 0, 0x1E0, 16},
         Reply::DataBlock},
        {"reset block in the write's reset step", blockReply(0x140), writeAt(36),
         Reply::ResetAllowedBlock},
        {"reset block in a read", blockReply(0x140), readAt(36), Reply::None},
        {"data block at -16", blockReply(0xFFF0), readAt(33, -16), Reply::DataBlock},
    };
    // Replies are compared by name, so a failing case prints readable names.
    for (const auto& c : cases)
        EXPECT_STREQ(ReplyName(Recognise(c.frame, c.state)), ReplyName(c.expected)) << c.name;
}

// The reply holds 0x50, a five-character model, the band byte, 0x33, a four-character firmware, a
// flags byte and one more byte. A flags byte of 0xC1 sets both Stunned and Killed, while 0x40 sets
// only Stunned.
TEST(Identification, DecodedAndMirroredExceptTheBandByte) {
    const ByteVector reply = {0x50, 'T', '6', '4', '0', 'B',  1,
                              0x33, 'V', '2', '0', '0', 0xC1, 0x99};
    RadioImage image{};
    image.fill(0xEE);
    const RadioIdent id = DecodeIdentification(reply, image);
    EXPECT_EQ(id.ModelCode, "T640B");
    EXPECT_EQ(id.BandCode, 1);
    EXPECT_EQ(id.Firmware, "V200");
    EXPECT_EQ(id.Stunned, 1);
    EXPECT_EQ(id.Killed, 1);
    // The first 12 reply bytes are copied to image 416..427, but the band byte keeps its old 0xEE.
    // Image byte 428 is untouched, so the flags and the last byte are not copied.
    const ByteVector mirrored(image.begin() + 416, image.begin() + 428);
    EXPECT_EQ(mirrored,
              (ByteVector{0x50, 'T', '6', '4', '0', 'B', 0xEE, 0x33, 'V', '2', '0', '0'}));
    EXPECT_EQ(image[428], 0xEE);

    ByteVector plain = reply;
    plain[12] = 0x40;
    EXPECT_EQ(DecodeIdentification(plain, image).Killed, 0);
    EXPECT_EQ(DecodeIdentification(plain, image).Stunned, 1);
}

TEST(StoreBlock, CopiesTheDataBytesInsideTheImage) {
    RadioImage image{};
    // 0x3F8 is 1016, so only data bytes for 1016..1023 land in the image, and byte 1015 stays 0.
    ByteVector f = blockReply(0x3F8, 16, 0x42);
    StoreBlock(f, 0x3F8, image);
    EXPECT_EQ(image[0x3F7], 0);
    EXPECT_EQ(image[0x3F8], 0x42);
    EXPECT_EQ(image[0x3FF], 0x42); // the 8 bytes beyond 1023 are skipped
}

TEST(RadioPassword, UpToTheFirstNulOrFF) {
    // The password bytes go from frame index 16, which is data bytes 12..15 of the block at 0x1E0,
    // that is image 492..495.
    auto frame = [](std::initializer_list<std::uint8_t> pw) {
        ByteVector f = blockReply(0x1E0, 16, 0x00);
        std::size_t i = 16;
        for (auto b : pw)
            f[i++] = b;
        return f;
    };
    EXPECT_EQ(RadioPasswordOf(frame({0xFF, 0xFF, 0xFF, 0xFF})), "");
    EXPECT_EQ(RadioPasswordOf(frame({0x00, 0x00, 0x00, 0x00})), "");
    EXPECT_EQ(RadioPasswordOf(frame({'a', 'B', 0xFF, 0xFF})), "aB");
    EXPECT_EQ(RadioPasswordOf(frame({'1', '2', '3', '4'})), "1234");
    // The password stops at the first 0x00 even when later bytes are printable, so "1", NUL, "34"
    // reads as "1".
    EXPECT_EQ(RadioPasswordOf(frame({'1', 0x00, '3', '4'})), "1");
}

// TraceHex prints bytes as spaced hex but shows "**" for any data byte that falls on image
// 492..495. It finds those bytes from the block header, wherever the frame starts: after stray
// bytes, at a block starting at 0x1E4, or in a write packet. A 12-byte block at 0x1E0 ends at 491
// and a read request carries no data, so neither hides anything.
TEST(TraceHex, TheRadiosPasswordNeverShows) {
    // The password "4321" at image 492..495: bytes 12..15 of the block at 0x01E0.
    ByteVector passwordBlock = blockReply(0x1E0, 16, 0x20);
    std::copy_n("4321", 4, passwordBlock.begin() + 16);
    const std::string hidden = "** ** ** **";
    ByteVector afterGarbage = {0x13, 0x57};
    afterGarbage.insert(afterGarbage.end(), passwordBlock.begin(), passwordBlock.end());
    // 0x1E4 is 484, so data bytes 8..11, frame indexes 12..15, are 492..495.
    ByteVector startingInside = blockReply(0x1E4, 16, 0x20); // data 8..11 are 492..495
    std::copy_n("4321", 4, startingInside.begin() + 12);
    RadioImage image{};
    std::copy_n("4321", 4, image.begin() + 492);
    struct Case {
        const char* name;
        ByteVector bytes;
        std::string shown;
    };
    const Case cases[] = {
        {"the password block reply", passwordBlock,
         "57 01 E0 10 20 20 20 20 20 20 20 20 20 20 20 20 " + hidden},
        {"after stray bytes", afterGarbage,
         "13 57 57 01 E0 10 20 20 20 20 20 20 20 20 20 20 20 20 " + hidden},
        {"a block that starts inside it", startingInside,
         "57 01 E4 10 20 20 20 20 20 20 20 20 " + hidden + " 20 20 20 20"},
        {"a write packet of that block", WritePacket(0x1E0, image).bytes,
         "57 01 E0 10 00 00 00 00 00 00 00 00 00 00 00 00 " + hidden},
        {"a block elsewhere", blockReply(0x1D0, 16, 0x34),
         "57 01 D0 10 34 34 34 34 34 34 34 34 34 34 34 34 34 34 34 34"},
        {"a short block that ends before it", blockReply(0x1E0, 12, 0x34),
         "57 01 E0 0C 34 34 34 34 34 34 34 34 34 34 34 34"},
        {"the read request", PasswordBlockReadPacket().bytes, "52 01 E0 10"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TraceHex(c.bytes), c.shown) << c.name;

    // In pieces: what came before is read for the header but not shown again.
    const ByteVector head(passwordBlock.begin(), passwordBlock.begin() + 18);
    const ByteVector tail(passwordBlock.begin() + 18, passwordBlock.end());
    EXPECT_EQ(TraceHex(tail, head), "** **");
    // Even a lone 0x57 given as earlier context is enough for the header to be read across the
    // split.
    const ByteVector justW(passwordBlock.begin(), passwordBlock.begin() + 1);
    const ByteVector rest(passwordBlock.begin() + 1, passwordBlock.end());
    EXPECT_EQ(TraceHex(rest, justW), "01 E0 10 20 20 20 20 20 20 20 20 20 20 20 20 " + hidden);
}
