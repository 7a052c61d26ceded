// The codec between the radio memory image and the configuration: encoding
// before a write, decoding after a read, and the radio-information range.
#pragma once

#include "app/Messages.h"
#include "model/ProgramState.h"
#include "model/RadioImage.h"

#include <optional>
#include <string>

namespace korvel {

// A configuration text that cannot be sent to the radio: a non-digit in a
// frequency, a non-hex tone or DTMF digit, a digit string that is too long, or
// a channel or autodial number that has no place in the image.
struct EncodeError {
    enum class Where { Channel, Autodial, Dtmf } where = Where::Channel;
    int number = 0;        // channel number or autodial memory number
    Msg field = Msg::None; // which field, as a message id (FieldRxFreq ...)
    std::string text;      // the offending stored text (FieldText of it)
    friend bool operator==(const EncodeError&, const EncodeError&) = default;
};
// The message that names the field, for the user.
Message EncodeErrorMessage(const EncodeError& e);

// The first text of the configuration that cannot be encoded, in the order the
// encoder meets them; nothing when everything can be encoded.
std::optional<EncodeError> FindUnencodable(const RadioConfig& c);

// Writes the working configuration, its ExtraOptions and the program-wide model
// values into s.Image, in the nine steps of the encoder (ModelToConfig included,
// so the record's ModelInfo follows CurrentModel and BandText). When a text
// cannot be encoded nothing changes (neither the image nor the record) and the
// first such field is returned.
std::optional<EncodeError> EncodeConfig(ProgramState& s);

// Replaces the channels, model, options, keys, scan, DTMF, autodial and
// embedded-message members of the working configuration and ExtraOptions with
// the image content and s.Ident, limiting the values a radio may send out of
// range; then the program-wide model values follow (ConfigToModel) and the
// radio flags pick up bits of address 432.
void DecodeConfig(ProgramState& s);

// Radio flags and RadioInfo from addresses 432..491 of the image.
void DecodeRadioInfo(const RadioImage& image, RadioInfo& info, RadioFlags& flags);

// The single conversions (exposed for tests and tools).
// Frequency text (8 decimal digits, 10 Hz units; empty or FFFFFFFF = none) to
// the 4 big-endian bytes in Hz; nothing when it is not decimal digits.
std::optional<std::uint32_t> FrequencyTextToHz(std::string_view stored);
// The 4 bytes in Hz to a frequency text of always 8 digits (leading zeros
// below 100 MHz), so that encoding it again gives the same bytes (less the
// Hz below 10); "FFFFFFFF" (no frequency) for FF FF FF FF and for any value
// from 1 GHz up, which 8 digits of 10 Hz cannot hold. A receive frequency
// that decodes as "FFFFFFFF" drops its channel.
std::string FrequencyTextFromBytes(std::uint32_t raw);
// Tone code text (4 hexadecimal digits) to its 16-bit value.
std::optional<std::uint16_t> ToneTextToValue(std::string_view stored);

} // namespace korvel
