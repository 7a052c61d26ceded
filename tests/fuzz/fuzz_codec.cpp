// The image decoder fed any memory a radio could send. Property: decode,
// encode, decode is a fixed point. The configuration decoded from the image
// the encoder made is the one decoded from the radio's (embedded messages as
// the encoder sends them), encoding it again gives the same bytes, and every
// channel frequency goes back as the radio held it (less the Hz below 10) or
// as no frequency, never scaled.
#include "FuzzSupport.h"

#include "model/ModCodec.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>

using namespace korvel;

namespace {

// A message as the encoder sends it: up to the first NUL, without trailing blanks.
std::string sent(const FixedText<32>& t) {
    std::string s = t.raw();
    s = s.substr(0, s.find('\0'));
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

RadioConfig withMessagesAsSent(RadioConfig c) {
    c.EmbeddedMessage1.set(sent(c.EmbeddedMessage1));
    c.EmbeddedMessage2.set(sent(c.EmbeddedMessage2));
    return c;
}

// The image as a write finds it before encoding: the lower half erased.
RadioImage beforeWrite(const RadioImage& image) {
    RadioImage out = image;
    std::fill_n(out.begin(), img::LowerHalfEnd, std::uint8_t{0xFF});
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    ProgramState radio;
    radio.Ident.ModelCode = in.ConsumeBool() ? "T640A" : in.ConsumeBytesAsString(5);
    radio.Ident.BandCode = in.ConsumeBool() ? in.ConsumeIntegralInRange<std::int16_t>(0, 2)
                                            : in.ConsumeIntegral<std::int16_t>();
    radio.Ident.Firmware = "V300";
    const auto memory = in.ConsumeRemainingBytes<std::uint8_t>();
    std::copy_n(memory.begin(), std::min(memory.size(), kImageSize), radio.Image.begin());

    DecodeConfig(radio);
    const ProgramState decoded = radio;

    ProgramState writer = decoded;
    writer.Image = beforeWrite(decoded.Image);
    const auto unencodable = EncodeConfig(writer);
    FUZZ_CHECK(!unencodable.has_value()); // what was decoded can always be sent back
    const RadioImage sentImage = writer.Image;

    ProgramState again = decoded;
    again.Image = sentImage;
    DecodeConfig(again);
    FUZZ_CHECK(withMessagesAsSent(again.Config) == withMessagesAsSent(decoded.Config));
    FUZZ_CHECK(again.Extra == decoded.Extra);

    ProgramState writerAgain = again;
    writerAgain.Image = beforeWrite(again.Image);
    FUZZ_CHECK(!EncodeConfig(writerAgain).has_value());
    FUZZ_CHECK(writerAgain.Image == sentImage);

    for (int slot = 1; slot <= decoded.Config.ChannelCount; ++slot) {
        const std::size_t at = img::channelBlock(decoded.Config.channel(slot).ChannelNumber);
        for (std::size_t field : {img::ch::RxFreq, img::ch::TxFreq}) {
            const std::uint32_t was = be32(decoded.Image, at + field);
            const std::uint32_t now = be32(sentImage, at + field);
            FUZZ_CHECK(now == was - was % 10 || (now == 0xFFFFFFFFu && was >= 1000000000u));
        }
    }
    return 0;
}
