// The frame cutter and the reply recognisers fed any serial input in any
// chunks, between sends of any expected length. Properties: a frame is exactly
// the first N bytes that arrived since the last send while reception was on
// (N the expected length), nothing else; a recognised reply has the shape its
// name promises; decoding an identification reply touches only image
// 416..427 (not 422); storing a block touches only the block's own addresses.
#include "FuzzSupport.h"

#include "link/Packets.h"

#include <fuzzer/FuzzedDataProvider.h>

using namespace korvel;
using namespace korvel::link;

namespace {

// What the cutter should do, written the plain way.
struct Expected {
    // Reception starts off, so chunks fed before any setEnabled(true) are dropped, and the cutter
    // must drop them too.
    bool enabled = false;
    // Before any send a frame is one byte long, and the cutter must agree, since each feed is
    // compared with this model.
    std::size_t length = 1;
    // Bytes received since the last send, last switch-off or last cut frame. A cut clears it
    // whole, so bytes past the first N in the same chunk are discarded, not kept for the next
    // frame.
    ByteVector buffer;
};

// Recognises the frame under `st`, checks the reply against its shape, then decodes it into a
// patterned image and checks which addresses changed.
void checkReply(const ByteVector& f, const RecogniserState& st) {
    const Reply r = Recognise(f, st);
    // Byte 3 of a block frame is its payload length, so with f[3] = 16 the frame must be exactly
    // BlockHeader + 16 bytes.
    const bool block = f.size() >= wire::BlockHeader && f[0] == wire::Block &&
                       f.size() == f[3] + wire::BlockHeader;
    switch (r) {
    case Reply::None:
        break;
    case Reply::Acknowledge:
        FUZZ_CHECK(f.size() == 1 && f[0] == wire::Ack);
        break;
    case Reply::Identification:
        FUZZ_CHECK(f.size() == wire::IdentReplyLength && f[0] == wire::IdentReply);
        break;
    case Reply::TestDataBlock:
    case Reply::PasswordBlock:
    case Reply::ResetAllowedBlock: {
        // Each special block reply must carry its own fixed address in bytes 1 and 2, big endian.
        const std::uint16_t address = r == Reply::TestDataBlock   ? wire::TestDataBlock
                                      : r == Reply::PasswordBlock ? wire::PasswordBlock
                                                                  : wire::ResetAllowedBlock;
        FUZZ_CHECK(block && f.size() >= wire::BlockReplyLength && be16(f, 1) == address);
        break;
    }
    case Reply::DataBlock:
        // A data block must come back at the address being read, high byte first.
        FUZZ_CHECK(block && f[1] == AddressHigh(st.blockAddress) &&
                   f[2] == AddressLow(st.blockAddress));
        break;
    }

    RadioImage image{};
    // The pattern a*7+3 gives neighbouring addresses different values, so a stray write of a byte
    // unlike the pattern shows up in the comparison.
    for (std::size_t a = 0; a < image.size(); ++a)
        image[a] = static_cast<std::uint8_t>(a * 7 + 3);
    const RadioImage before = image;
    if (r == Reply::Identification) {
        const RadioIdent id = DecodeIdentification(f, image);
        FUZZ_CHECK(id.ModelCode.size() == wire::IdModelLength);
        FUZZ_CHECK(id.Firmware.size() == wire::IdFirmwareLength);
        for (std::size_t a = 0; a < image.size(); ++a)
            if (a < img::IdentBlock || a >= img::IdentBlock + 12 || a == img::IdentBandCode)
                FUZZ_CHECK(image[a] == before[a]);
    } else if (r != Reply::None && r != Reply::Acknowledge) {
        StoreBlock(f, st.blockAddress, image);
        for (std::size_t a = 0; a < image.size(); ++a) {
            // Signed so that a block address below the image, down to -32 here, gives a negative
            // offset instead of wrapping.
            const long offset = static_cast<long>(a) - st.blockAddress;
            if (offset < 0 || offset >= static_cast<long>(f[3]))
                FUZZ_CHECK(image[a] == before[a]);
            else
                FUZZ_CHECK(image[a] == f[wire::BlockHeader + static_cast<std::size_t>(offset)]);
        }
    }
    FUZZ_CHECK(RadioPasswordOf(f).size() <= wire::PasswordLength);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    FrameCutter cutter;
    Expected plain;
    // Each round picks one step from the input: 0 sends, 1 switches reception, 2 and 3 feed a
    // chunk, so feeding is twice as likely.
    while (in.remaining_bytes() > 0) {
        switch (in.ConsumeIntegralInRange(0, 3)) {
        case 0: {
            // With length 0 the model never cuts a frame, so chunks only accumulate.
            const auto length = in.ConsumeIntegralInRange<std::size_t>(0, 40);
            cutter.onSend(length);
            plain.length = length;
            plain.buffer.clear();
            break;
        }
        case 1: {
            const bool on = in.ConsumeBool();
            cutter.setEnabled(on);
            plain.enabled = on;
            if (!on) plain.buffer.clear();
            break;
        }
        default: {
            const ByteVector chunk =
                in.ConsumeBytes<std::uint8_t>(in.ConsumeIntegralInRange(0, 48));
            const auto frame = cutter.feed(chunk);
            std::optional<ByteVector> expected;
            if (plain.enabled) {
                plain.buffer.insert(plain.buffer.end(), chunk.begin(), chunk.end());
                // With length 4, chunks of 3 then 5 bytes give nothing, then the first 4 of the 8,
                // leaving 0 pending.
                if (plain.length > 0 && plain.buffer.size() >= plain.length) {
                    expected = ByteVector(plain.buffer.begin(),
                                          plain.buffer.begin() +
                                              static_cast<std::ptrdiff_t>(plain.length));
                    plain.buffer.clear();
                }
            }
            FUZZ_CHECK(frame == expected);
            FUZZ_CHECK(cutter.pending() == plain.buffer.size());
            // Only a cut frame goes on to the reply checks, with a recogniser state drawn from
            // further input that may point outside the image.
            if (!frame) break;
            RecogniserState st;
            st.mode = static_cast<CommMode>(in.ConsumeIntegralInRange(0, 3));
            st.readStep = in.ConsumeIntegral<std::int16_t>();
            st.writeStep = in.ConsumeIntegral<std::int16_t>();
            st.blockAddress = in.ConsumeIntegralInRange(-32, 1100);
            st.blockLength = in.ConsumeIntegralInRange(0, 255);
            checkReply(*frame, st);
            break;
        }
        }
    }
    return 0;
}
