/*
 * Converts between the program's settings (ProgramState's Config, Extra and Flags) and the byte
 * image of the radio's memory held in s.Image, and reads the radio's information area on its own
 * through DecodeRadioInfo. EncodeConfig runs FindUnencodable first, so every text it converts is
 * known to parse before a byte is written. It then writes channel blocks and their bitmaps, model,
 * autodial memories, messages and DTMF digit strings, and finally the one-byte settings table.
 * DecodeConfig walks the same layout the other way, rebuilding the channel and autodial lists from
 * what the image holds and limiting bytes a radio should not send. Stored texts always pass
 * through encoderText, so NUL padding and trailing blanks never reach the image.
 */
#include "model/ModCodec.h"

#include "model/AsciiText.h"

#include <algorithm>

namespace korvel {
namespace {

// A stored text as the encoder sends it: anything from the first NUL on and the
// trailing blanks removed (so blanks typed before the NUL that ends a shorter
// value do not reach the radio either).
std::string encoderText(std::string_view stored) {
    // When there is no NUL, find returns npos and substr keeps the whole text; "12 \0ab" becomes
    // "12 " and then "12" below.
    stored = stored.substr(0, stored.find('\0'));
    while (!stored.empty() && stored.back() == ' ')
        stored.remove_suffix(1);
    return std::string(stored);
}

// The mask keeps the index inside the 16 characters, so any int maps to a digit: 26 gives 'A'.
char hexDigitChar(int v) {
    return "0123456789ABCDEF"[v & 0xF];
}

// High nibble first: 0x3C gives "3C".
std::string hexByte(std::uint8_t b) {
    return {hexDigitChar(b >> 4), hexDigitChar(b & 0xF)};
}

// Keeps the two's-complement low byte: -1 gives 0xFF, 256 gives 0.
std::uint8_t lowByte(int v) {
    return static_cast<std::uint8_t>(v & 0xFF);
}

// A digit string (DTMF digits 0-9, A-F) of at most `width` digits.
bool digitStringOk(std::string_view stored, std::size_t width) {
    // The width is checked on the trimmed text, so blanks after the digits do not count, and an
    // empty value always passes.
    const std::string t = encoderText(stored);
    return t.size() <= width &&
           std::all_of(t.begin(), t.end(), [](char c) { return HexDigitValue(c) >= 0; });
}

// Writes exactly `width` bytes, each digit's value followed by 0xFF filler: "12" in width 4 gives
// 01 02 FF FF. Callers run digitStringOk first (through FindUnencodable), so every character has a
// digit value.
void putDigitString(RadioImage& image, std::size_t at, std::string_view stored, std::size_t width) {
    const std::string t = encoderText(stored);
    for (std::size_t i = 0; i < width; ++i)
        image[at + i] = i < t.size() ? static_cast<std::uint8_t>(HexDigitValue(t[i])) : 0xFF;
}

// Digits up to the first byte above 15, at most `width`.
std::string digitStringAt(const RadioImage& image, std::size_t at, std::size_t width) {
    // The reverse of putDigitString: the 0xFF filler is above 15 and ends the digits, so 01 02 FF
    // FF reads back as "12".
    std::string digits;
    for (std::size_t i = 0; i < width && image[at + i] <= 15; ++i)
        digits += hexDigitChar(image[at + i]);
    return digits;
}

// Characters up to the first byte in `stops`, at most `width`.
std::string charactersAt(const RadioImage& image, std::size_t at, std::size_t width,
                         bool stopAtNul) {
    std::string text;
    // 0xFF always ends the text; 0x00 ends it only when stopAtNul is set, otherwise the NUL byte
    // becomes part of the text.
    for (std::size_t i = 0; i < width; ++i) {
        const std::uint8_t b = image[at + i];
        if (b == 0xFF || (stopAtNul && b == 0x00)) break;
        text += static_cast<char>(b);
    }
    return text;
}

std::string withoutTrailingBlanks(std::string t) {
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    return t;
}

bool bitSet(const RadioImage& image, std::size_t map, int n) {
    // Numbers count from 1: n = 1 is bit 0 of the first byte, n = 10 is bit 1 of the second byte.
    return (image[map + static_cast<std::size_t>(n - 1) / 8] >> ((n - 1) % 8) & 1) != 0;
}
// Only ever sets a bit; clearing relies on the encoder zeroing both bitmaps before any channel is
// written.
void setBit(RadioImage& image, std::size_t map, int n) {
    image[map + static_cast<std::size_t>(n - 1) / 8] |=
        static_cast<std::uint8_t>(1u << ((n - 1) % 8));
}

// A byte read from the radio above `limit` becomes `replacement`.
i16 limited(std::uint8_t b, int limit, int replacement) {
    // For TotTime (limit 40, replacement 4) a byte of 50 decodes as 4, while 40 stays 40.
    return static_cast<i16>(b > limit ? replacement : b);
}

// A flag that is 0 takes its bit; a flag that is 1 stays 1.
void pickUpRadioFlags(std::uint8_t bits, RadioFlags& f) {
    // Decoding can raise a flag from 0 to 1 but never lower it, so a flag once seen in any image
    // stays set.
    if (f.RadioFlag0 == 0) f.RadioFlag0 = bits & 1;
    if (f.RadioFlag1 == 0) f.RadioFlag1 = bits >> 1 & 1;
    if (f.RadioFlag2 == 0) f.RadioFlag2 = bits >> 2 & 1;
}

void putFrequency(RadioImage& image, std::size_t at, std::uint32_t hz) {
    // Frequencies go big-endian in four bytes, the order be32 reads them back in.
    putBe32(image, at, hz);
}

// --------------------------------------------------------------- one-byte settings

// A setting the image holds in one byte: its address, its field, and the bytes
// a radio may send for it. The encoder sends the field's low byte (less the
// bias); the decoder takes a byte above `highest` as `replacement`, then adds
// the bias back.
struct ByteSetting {
    std::size_t address;
    // Returns a reference, so the same table entry serves the encoder (reading the field) and the
    // decoder (assigning it).
    i16& (*field)(ProgramState&);
    int highest;     // the highest valid byte; 255 takes every byte as read
    int replacement; // what a byte above `highest` decodes to
    int bias = 0;    // the byte holds the value minus this
};

// Each instantiation is a plain function whose address fits the `field` pointer of ByteSetting,
// which lets the table below be constexpr.
template <i16 OptionalFeatures::*M> i16& option(ProgramState& s) {
    return s.Config.Options.*M;
}
template <i16 ExtraOptions::*M> i16& extra(ProgramState& s) {
    return s.Extra.*M;
}
template <i16 ScanSettings::*M> i16& scan(ProgramState& s) {
    return s.Config.Scan.*M;
}
template <std::size_t Group> i16& priorityChannel(ProgramState& s) {
    return s.Config.Scan.PriorityChannel[Group];
}
template <i16 KeyAssignment::*M> i16& key(ProgramState& s) {
    return s.Config.Keys.*M;
}
template <i16 DtmfSettings::*M> i16& dtmf(ProgramState& s) {
    return s.Config.Dtmf.*M;
}

// No byte exceeds 255, so entries with this limit never use their replacement.
constexpr int kAsRead = 255;

using OF = OptionalFeatures;
using SS = ScanSettings;
using KA = KeyAssignment;
using DS = DtmfSettings;
// Encoding and decoding both walk this table in order. For SquelchLevel a byte of 12 decodes to 4.
// For a priority channel of value 3, the byte sent is 2, and 2 + 1 gives 3 back.
constexpr ByteSetting kByteSettings[] = {
    {img::TotTime, option<&OF::TotTime>, 40, 4},
    {img::TotWarning, option<&OF::TotWarning>, 10, 0},
    {img::VoicePrompt, option<&OF::VoicePrompt>, 3, 0},
    {img::CallResponse, option<&OF::CallResponse>, 4, 0},
    {img::SquelchLevel, option<&OF::SquelchLevel>, 9, 4},
    {img::BatterySave, option<&OF::BatterySave>, 3, 0},
    {img::Beep, option<&OF::Beep>, 1, 1},
    {img::CancelOperation, option<&OF::CancelOperation>, 1, 0},
    {img::FrequencyShow, option<&OF::FrequencyShow>, 1, 0},
    {img::VoxFunction, option<&OF::VoxFunction>, 1, 0},
    {img::VoxLevel, option<&OF::VoxLevel>, 9, 4},
    {img::VoxDelay, option<&OF::VoxDelay>, 27, 1},
    {img::VoxProceedTone, option<&OF::VoxProceedTone>, 1, 0},
    {img::Compander, option<&OF::Compander>, 1, 0},
    {img::CloneMode, option<&OF::CloneMode>, 1, 0},
    {img::NoSignalTailElimination, option<&OF::NoSignalTailElimination>, kAsRead, 0},
    {img::PriorityMode, scan<&SS::PriorityMode>, 2, 0},
    {img::LookBackTimeA, scan<&SS::LookBackTimeA>, kAsRead, 0},
    {img::LookBackTimeB, scan<&SS::LookBackTimeB>, kAsRead, 0},
    {img::RevertChannel, scan<&SS::RevertChannel>, kAsRead, 0},
    {img::DropoutDelayTime, scan<&SS::DropoutDelayTime>, kAsRead, 0},
    {img::TxDwellTime, scan<&SS::TxDwellTime>, kAsRead, 0},
    {img::MicNoiseReduction, option<&OF::MicNoiseReduction>, 2, 1},
    {img::AlertUnlocked, extra<&ExtraOptions::AlertUnlocked>, 1, 0},
    {img::FunctionUnlocked, extra<&ExtraOptions::FunctionUnlocked>, 1, 0},
    {img::TailEliminationType, option<&OF::TailEliminationType>, 3, 0},
    {img::ResetAllowed, option<&OF::ResetAllowed>, 1, 1},
    {img::BandExtension, extra<&ExtraOptions::BandExtension>, 1, 0},
    // A key byte of 16..254 is no function (255).
    {img::KeyPf1, key<&KA::KeyPf1>, 15, kKeyNone},
    {img::KeyPf2, key<&KA::KeyPf2>, 15, kKeyNone},
    {img::KeyPf1Long, key<&KA::KeyPf1Long>, 15, kKeyNone},
    {img::KeyPf2Long, key<&KA::KeyPf2Long>, 15, kKeyNone},
    // Priority channels go as their value minus 1, so 255 (none) is sent as 254
    // and comes back, like every byte above 16, as 256.
    {img::PriorityChannel + 0, priorityChannel<0>, 16, 255, 1},
    {img::PriorityChannel + 1, priorityChannel<1>, 16, 255, 1},
    {img::PriorityChannel + 2, priorityChannel<2>, 16, 255, 1},
    {img::PriorityChannel + 3, priorityChannel<3>, 16, 255, 1},
    {img::PriorityChannel + 4, priorityChannel<4>, 16, 255, 1},
    {img::PriorityChannel + 5, priorityChannel<5>, 16, 255, 1},
    {img::PriorityChannel + 6, priorityChannel<6>, 16, 255, 1},
    {img::PriorityChannel + 7, priorityChannel<7>, 16, 255, 1},
    {img::DtmfSpeed, dtmf<&DS::DtmfSpeed>, kAsRead, 0},
    {img::FirstDigitDelay, dtmf<&DS::FirstDigitDelay>, kAsRead, 0},
    {img::DCodeAssignment, dtmf<&DS::DCodeAssignment>, kAsRead, 0},
    {img::AutoResetTimer, dtmf<&DS::AutoResetTimer>, kAsRead, 0},
    {img::DtmfSideTone, dtmf<&DS::DtmfSideTone>, kAsRead, 0},
    {img::FirstDigitTime, dtmf<&DS::FirstDigitTime>, kAsRead, 0},
    {img::StarHashTone, dtmf<&DS::StarHashTone>, kAsRead, 0},
    {img::DecodingResponse, dtmf<&DS::DecodingResponse>, kAsRead, 0},
    {img::GroupCode, dtmf<&DS::GroupCode>, kAsRead, 0},
};

void encodeByteSettings(ProgramState& s) {
    for (const ByteSetting& b : kByteSettings)
        s.Image[b.address] = lowByte(b.field(s) - b.bias);
}

void decodeByteSettings(ProgramState& s) {
    for (const ByteSetting& b : kByteSettings)
        b.field(s) =
            static_cast<i16>(limited(s.Image[b.address], b.highest, b.replacement) + b.bias);
}

// --------------------------------------------------------------- checks

struct FieldCheck {
    // One check of a channel field: the message naming the field, whether it parsed, and the
    // trimmed text shown in the error.
    Msg field;
    bool ok;
    std::string text;
};

// The channel number is checked first because it selects the image block and the bitmap bit. The
// frequencies and tones follow in that order, and the first failing one is reported.
std::optional<EncodeError> checkChannel(const ChannelRecord& ch) {
    const int n = ch.ChannelNumber;
    if (n < 1 || n > img::MaxChannelNumber)
        return EncodeError{EncodeError::Where::Channel, n, Msg::FieldChannelNumber,
                           std::to_string(n)};
    const FieldCheck checks[] = {
        {Msg::FieldRxFreq, FrequencyTextToHz(ch.RxFreq.raw()).has_value(),
         encoderText(ch.RxFreq.raw())},
        {Msg::FieldTxFreq, FrequencyTextToHz(ch.TxFreq.raw()).has_value(),
         encoderText(ch.TxFreq.raw())},
        {Msg::FieldDecodeTone, ToneTextToValue(ch.DecodeTone.raw()).has_value(),
         encoderText(ch.DecodeTone.raw())},
        {Msg::FieldEncodeTone, ToneTextToValue(ch.EncodeTone.raw()).has_value(),
         encoderText(ch.EncodeTone.raw())},
    };
    for (const auto& c : checks)
        if (!c.ok) return EncodeError{EncodeError::Where::Channel, n, c.field, c.text};
    return std::nullopt;
}

int listCount(i16 count, int slots) {
    // Keeps a count from the state inside the list's storage: a negative count gives 0, one above
    // `slots` gives `slots`.
    return std::clamp<int>(count, 0, slots);
}

} // namespace

// --------------------------------------------------------------- conversions

std::optional<std::uint32_t> FrequencyTextToHz(std::string_view stored) {
    // An empty text or "FFFFFFFF" means no frequency and encodes as all ones. Otherwise the digits
    // are left-aligned and padded to 8 tens-of-Hz digits: "14652" becomes "14652000", which is 146
    // 520 000 Hz. Any non-digit or more than 8 characters is refused.
    std::string t = encoderText(stored);
    if (t.empty() || t == "FFFFFFFF") return 0xFFFFFFFFu;
    if (t.size() > 8) return std::nullopt;
    t.append(8 - t.size(), '0');
    std::uint32_t tensOfHz = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return std::nullopt;
        tensOfHz = tensOfHz * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return tensOfHz * 10; // at most 999 999 990, well inside 32 bits
}

std::string FrequencyTextFromBytes(std::uint32_t raw) {
    constexpr std::uint32_t kMostTensOfHz = 99'999'999; // what 8 digits hold
    const std::uint32_t tensOfHz = raw / 10;
    // Dividing by 10 drops the units of Hz: 146 520 005 gives "14652000". From 1 000 000 000 Hz
    // on, the tens no longer fit in 8 digits, and the text says no frequency.
    if (raw == 0xFFFFFFFFu || tensOfHz > kMostTensOfHz) return "FFFFFFFF";
    // Always 8 digits: a shorter text would be filled up with zeros on the
    // right when it is encoded again, and 50 MHz would go back as 500 MHz.
    std::string digits = std::to_string(tensOfHz);
    return std::string(8 - digits.size(), '0') + digits;
}

std::optional<std::uint16_t> ToneTextToValue(std::string_view stored) {
    // Uses exactly the first four characters as hex, most significant first, with no trimming;
    // "0885xyz" gives 0x0885, and fewer than four characters give nothing.
    if (stored.size() < 4) return std::nullopt;
    std::uint16_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const int d = HexDigitValue(stored[i]);
        if (d < 0) return std::nullopt;
        v = static_cast<std::uint16_t>(v << 4 | d);
    }
    return v;
}

Message EncodeErrorMessage(const EncodeError& e) {
    // An autodial error whose field is the memory number uses the general field message; any other
    // autodial error (a bad code, field None) names the memory number; DTMF errors fall through to
    // the general message.
    switch (e.where) {
    case EncodeError::Where::Channel:
        return {Msg::CannotEncodeChannel, {std::to_string(e.number), e.field, e.text}};
    case EncodeError::Where::Autodial:
        if (e.field == Msg::FieldAutodialNumber) return {Msg::CannotEncodeField, {e.field, e.text}};
        return {Msg::CannotEncodeAutodial, {std::to_string(e.number), e.text}};
    case EncodeError::Where::Dtmf:
        break;
    }
    return {Msg::CannotEncodeField, {e.field, e.text}};
}

std::optional<EncodeError> FindUnencodable(const RadioConfig& c) {
    // Checks run in the encoder's order (channels, autodial, DTMF digit strings), and only the
    // first problem found is returned.
    for (int slot = 1; slot <= listCount(c.ChannelCount, kMaxChannels); ++slot)
        if (auto e = checkChannel(c.channel(slot))) return e;

    for (int slot = 1; slot <= listCount(c.AutodialCount, kMaxAutodial); ++slot) {
        const AutodialEntry& a = c.AutodialList[static_cast<std::size_t>(slot - 1)];
        // The memory number is checked because EncodeConfig uses it to pick the autodial block.
        if (a.Number < 1 || a.Number > kMaxAutodial)
            return EncodeError{EncodeError::Where::Autodial, a.Number, Msg::FieldAutodialNumber,
                               std::to_string(a.Number)};
        // The code is limited to the width of the block that putDigitString fills.
        if (!digitStringOk(a.Code.raw(), img::DigitStringLength))
            return EncodeError{EncodeError::Where::Autodial, a.Number, Msg::None,
                               encoderText(a.Code.raw())};
    }

    struct DigitField {
        Msg field;
        std::string stored;
        std::size_t width;
    };
    const DtmfSettings& d = c.Dtmf;
    const DigitField dtmf[] = {
        {Msg::FieldDtmfBotCode, d.DtmfBotCode.raw(), img::DigitStringLength},
        {Msg::FieldDtmfEotCode, d.DtmfEotCode.raw(), img::DigitStringLength},
        {Msg::FieldStunCode, d.StunCode.raw(), img::DigitStringLength},
        {Msg::FieldKillCode, d.KillCode.raw(), img::DigitStringLength},
        {Msg::FieldSelfId, d.SelfId.raw(), img::SelfIdLength},
    };
    for (const auto& f : dtmf)
        if (!digitStringOk(f.stored, f.width))
            return EncodeError{EncodeError::Where::Dtmf, 0, f.field, encoderText(f.stored)};
    return std::nullopt;
}

// --------------------------------------------------------------- encoding

std::optional<EncodeError> EncodeConfig(ProgramState& s) {
    // Returning before anything is written leaves the image untouched on failure, and the
    // dereferenced conversions below rely on this check.
    if (auto e = FindUnencodable(s.Config)) return e;
    RadioImage& image = s.Image;
    RadioConfig& c = s.Config;

    // 1. Both bitmaps start empty.
    std::fill_n(image.begin() + img::ChannelPresent, 32, std::uint8_t{0});

    // 2. Channel blocks and their bits.
    for (int slot = 1; slot <= listCount(c.ChannelCount, kMaxChannels); ++slot) {
        const ChannelRecord& ch = c.channel(slot);
        const int n = ch.ChannelNumber;
        // The block is chosen by the channel's own number, not by its slot in the list.
        const std::size_t at = img::channelBlock(n);
        putFrequency(image, at + img::ch::RxFreq, *FrequencyTextToHz(ch.RxFreq.raw()));
        putFrequency(image, at + img::ch::TxFreq, *FrequencyTextToHz(ch.TxFreq.raw()));
        putBe16(image, at + img::ch::DecodeTone, *ToneTextToValue(ch.DecodeTone.raw()));
        putBe16(image, at + img::ch::EncodeTone, *ToneTextToValue(ch.EncodeTone.raw()));
        // Bit 6 spacing, bit 5 talk-around, bit 4 reverse, bit 2 power, bits 0-1 busy lockout:
        // spacing 1, power 1, lockout 2 gives 64 + 4 + 2 = 0x46.
        image[at + img::ch::Flags] = lowByte(ch.ChannelSpacing * 64 + ch.TalkAround * 32 +
                                             ch.Reverse * 16 + ch.TxPower * 4 + ch.BusyLockout);
        image[at + img::ch::Signalling] =
            lowByte(ch.PttId + ch.OptSignal * 4 + ch.SignalRelation * 8 + (ch.Call1 > 0 ? 16 : 0) +
                    (ch.Call2 > 0 ? 32 : 0));
        image[at + img::ch::Calls] =
            lowByte((ch.Call1 > 0 ? ch.Call1 - 1 : 0) + 16 * (ch.Call2 > 0 ? ch.Call2 - 1 : 0));
        // This set bit is what DecodeConfig uses to find the channel again.
        setBit(image, img::ChannelPresent, n);
        if (ch.ScanAdd == 1) setBit(image, img::ScanAdd, n);
    }

    // 3. Model code and band code.
    ModelToConfig(s);
    // The model code is read after ModelToConfig(s) has run. It fills IdentModelLength bytes,
    // padded with 0 and cut when longer.
    const std::string model = encoderText(c.Model.ModelCode.raw());
    for (std::size_t i = 0; i < img::IdentModelLength; ++i)
        image[img::IdentModelCode + i] = i < model.size() ? static_cast<std::uint8_t>(model[i]) : 0;
    image[img::IdentBandCode] = lowByte(c.Model.BandCode);

    // 4. Autodial memories of the list; the blocks of the others keep their content.
    for (int slot = 1; slot <= listCount(c.AutodialCount, kMaxAutodial); ++slot) {
        const AutodialEntry& a = c.AutodialList[static_cast<std::size_t>(slot - 1)];
        // Only memories in the list are written; other memories' blocks keep whatever the image
        // held.
        putDigitString(image, img::autodialBlock(a.Number), a.Code.raw(), img::DigitStringLength);
    }

    // 5. Embedded messages, 0xFF after the text.
    const std::pair<std::size_t, const FixedText<32>*> lines[] = {
        {img::EmbeddedMessage1, &c.EmbeddedMessage1}, {img::EmbeddedMessage2, &c.EmbeddedMessage2}};
    for (const auto& [at, line] : lines) {
        // Padded with 0xFF, which is where charactersAt stops when decoding.
        const std::string t = encoderText(line->raw());
        for (std::size_t i = 0; i < img::MessageLength; ++i)
            image[at + i] = i < t.size() ? static_cast<std::uint8_t>(t[i]) : 0xFF;
    }

    // 6. DTMF digit strings (the DTMF bytes are one-byte settings, below).
    const DtmfSettings& d = c.Dtmf;
    putDigitString(image, img::DtmfBotCode, d.DtmfBotCode.raw(), img::DigitStringLength);
    putDigitString(image, img::DtmfEotCode, d.DtmfEotCode.raw(), img::DigitStringLength);
    putDigitString(image, img::StunCode, d.StunCode.raw(), img::DigitStringLength);
    putDigitString(image, img::KillCode, d.KillCode.raw(), img::DigitStringLength);
    putDigitString(image, img::SelfId, d.SelfId.raw(), img::SelfIdLength);

    // 7.-9. Keys, option bytes, scan and the DTMF bytes: one byte each.
    encodeByteSettings(s);
    return std::nullopt;
}

// --------------------------------------------------------------- decoding

void DecodeConfig(ProgramState& s) {
    const RadioImage& image = s.Image;
    RadioConfig& c = s.Config;

    // 1. Channels present in the bitmap, in ascending number; one without a
    // receive frequency is dropped.
    c.ChannelCount = 0;
    // Channels are packed into the list in ascending number, and the count grows only for channels
    // that are kept.
    for (int n = 1; n <= img::MaxChannelNumber; ++n) {
        if (!bitSet(image, img::ChannelPresent, n)) continue;
        const std::size_t at = img::channelBlock(n);
        // No receive frequency, or one of 1 GHz and more that the record cannot hold.
        const std::string rx = FrequencyTextFromBytes(be32(image, at + img::ch::RxFreq));
        // Both an all-ones receive frequency and one of 1 GHz or more read back as "FFFFFFFF" and
        // drop the channel.
        if (rx == "FFFFFFFF") continue;
        ChannelRecord& ch = c.channel(++c.ChannelCount);
        ch.ScanAdd = bitSet(image, img::ScanAdd, n) ? 1 : 0;
        ch.FreDataOK = 1;
        ch.ChannelNumber = static_cast<i16>(n);
        ch.RxFreq.set(rx);
        ch.TxFreq.set(FrequencyTextFromBytes(be32(image, at + img::ch::TxFreq)));
        // Each tone's two bytes become four hex digits, the form ToneTextToValue parses when
        // encoding again.
        ch.DecodeTone.setRaw(hexByte(image[at + img::ch::DecodeTone]) +
                             hexByte(image[at + img::ch::DecodeTone + 1]));
        ch.EncodeTone.setRaw(hexByte(image[at + img::ch::EncodeTone]) +
                             hexByte(image[at + img::ch::EncodeTone + 1]));
        const std::uint8_t flags = image[at + img::ch::Flags];
        ch.ChannelSpacing = flags >> 6 & 1;
        ch.TalkAround = flags >> 5 & 1;
        ch.Reverse = flags >> 4 & 1;
        ch.TxPower = limited(flags >> 2 & 1, 1, 1);
        // The two lockout bits can hold 3, which is limited to 2.
        ch.BusyLockout = limited(flags & 3, 2, 2);
        const std::uint8_t sig = image[at + img::ch::Signalling];
        const std::uint8_t calls = image[at + img::ch::Calls];
        ch.PttId = sig & 3;
        ch.OptSignal = sig >> 2 & 1;
        ch.SignalRelation = sig >> 3 & 1;
        // A call is taken from its nibble only when its bit in the signalling byte is set; the
        // stored value minus 1 gets its 1 back.
        ch.Call1 = static_cast<i16>((sig & 0x10) != 0 ? (calls & 0xF) + 1 : 0);
        ch.Call2 = static_cast<i16>((sig & 0x20) != 0 ? (calls >> 4) + 1 : 0);
    }

    // 2. The model and band are the radio's.
    c.Model.ModelCode.set(s.Ident.ModelCode, /*nulAfter=*/true);
    c.Model.BandCode = s.Ident.BandCode;
    // Runs after both the model code and the band code are taken from the radio's identification.
    ConfigToModel(s);

    // 3. Autodial memories that hold at least one digit.
    c.AutodialCount = 0;
    // Memories are packed into the list in ascending order, while Number keeps which memory each
    // entry came from, so the encoder writes it back to the same block.
    for (int m = 1; m <= kMaxAutodial; ++m) {
        const std::string digits =
            digitStringAt(image, img::autodialBlock(m), img::DigitStringLength);
        if (digits.empty()) continue;
        AutodialEntry& a = c.AutodialList[static_cast<std::size_t>(c.AutodialCount++)];
        a.Number = static_cast<i16>(m);
        a.Code.set(digits, /*nulAfter=*/true);
    }

    // 4. Embedded messages up to the first 0xFF.
    c.EmbeddedMessage1.set(charactersAt(image, img::EmbeddedMessage1, img::MessageLength, false),
                           /*nulAfter=*/true);
    // With stopAtNul false, only 0xFF ends a message, so 0x00 bytes inside the message area stay
    // in the text.
    c.EmbeddedMessage2.set(charactersAt(image, img::EmbeddedMessage2, img::MessageLength, false),
                           /*nulAfter=*/true);

    // 5. DTMF digit strings (the DTMF bytes are one-byte settings, below).
    DtmfSettings& d = c.Dtmf;
    d.DtmfBotCode.set(digitStringAt(image, img::DtmfBotCode, img::DigitStringLength), true);
    d.DtmfEotCode.set(digitStringAt(image, img::DtmfEotCode, img::DigitStringLength), true);
    d.StunCode.set(digitStringAt(image, img::StunCode, img::DigitStringLength), true);
    d.KillCode.set(digitStringAt(image, img::KillCode, img::DigitStringLength), true);
    d.SelfId.set(digitStringAt(image, img::SelfId, img::SelfIdLength), true);

    // 6. Keys, options, scan and the DTMF bytes, limited.
    decodeByteSettings(s);

    // 7. The sticky radio flags.
    pickUpRadioFlags(image[img::RadioFlags], s.Flags);
}

void DecodeRadioInfo(const RadioImage& image, RadioInfo& info, RadioFlags& flags) {
    // Uses the same sticky rule as DecodeConfig, so reading the information area can raise but
    // never lower a flag.
    pickUpRadioFlags(image[img::RadioFlags], flags);

    // Information texts end at a NUL or at 0xFF, whichever comes first, within their width.
    info.InfoModelCode = charactersAt(image, img::InfoModelCode, img::InfoModelLength, true);
    info.InfoBandCode = image[img::InfoBandCode];
    info.AreaCode = charactersAt(image, img::AreaCode, img::AreaCodeLength, true);

    auto text = [&](std::size_t at, std::size_t width) {
        // Like charactersAt with stopAtNul, but with the trailing blanks of the fixed-width field
        // removed.
        return withoutTrailingBlanks(charactersAt(image, at, width, true));
    };
    info.SerialNumber.set(text(img::SerialNumber, 16), /*nulAfter=*/true);
    info.ProductionDate.set(text(img::ProductionDate, 16), /*nulAfter=*/true);
    info.ManufactureCode.set(text(img::ManufactureCode, 8), /*nulAfter=*/true);
    info.UserCode.set(text(img::UserCode, 4), /*nulAfter=*/true);
}

} // namespace korvel
