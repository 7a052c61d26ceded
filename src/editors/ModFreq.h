// Frequencies of the channel table: how they are stored, shown, parsed and
// kept inside the radio's band.
//
// A stored frequency is a text of 8 decimal digits in units of 10 Hz (the
// digits of 435.12500 without the point); "FFFFFFFF" means "no transmit
// frequency". Its display form is "000.00000" MHz. Every band has three-digit
// megahertz values, and the conversions rely on that.
//
// Field codes: 1 = receive frequency, 2 = transmit frequency. On the
// "400 - 480 MHz" band a receive frequency may go up to 520 MHz, a transmit
// frequency only with the BandExtension option; otherwise the limits are
// BandMin and BandMax (SetBandLimits in model/ProgramState.h).
#pragma once

#include "model/ProgramState.h"

#include <string>
#include <string_view>

namespace korvel {

constexpr int kFieldRxFreq = 1;
constexpr int kFieldTxFreq = 2;
inline constexpr std::string_view kNoTxFreq = "FFFFFFFF";

// Stored text → display text ("43512500" → "435.12500"). Empty or "FFFFFFFF"
// gives an empty text. A stored text that is not a number (damaged data)
// reports Msg::NotIsNumeric and displays as the plain number text of BandMin
// ("400"); the stored text itself is not changed.
std::string FreqToDisplay(const ProgramState& s, std::string_view stored);
// The same for a record's field (its FieldText: trailing blanks and anything
// from a NUL on do not count).
inline std::string FreqToDisplay(const ProgramState& s, const FixedText<8>& stored) {
    return FreqToDisplay(s, FieldText(stored));
}

// Display text → stored text ("435.12500" → "43512500"): the first three
// characters, then the digits after the point (blanks around the text do not
// count). Empty gives empty; a text that
// is not a number gives the plain number text of BandMin ("400"). Callers pass
// "000.00000" texts, which give exactly 8 digits; the area plans pass shorter
// texts such as "435.225", which give "435225" (the readers take the missing
// digits as zeros).
std::string FreqFromDisplay(const ProgramState& s, std::string_view display);

// The highest frequency allowed for the field code (see above).
double FreqMaximum(const ProgramState& s, int fieldCode);

// The frequency limited to [BandMin, maximum]; both limits inclusive, no rounding.
double ClampFreq(const ProgramState& s, double mhz, int fieldCode);

// ClampFreq, and Msg::OutOfRange when the value was changed, `warn` is set
// and FreqWarningsOff is clear.
double CheckFreq(const ProgramState& s, double mhz, int fieldCode, bool warn);

// An entered frequency made valid: a number goes through CheckFreq and is
// formatted "000.00000"; anything else becomes BandMin formatted "000.00000"
// with the same warning rule ("abc" → "136.00000" on the VHF band).
std::string NormaliseFreqEntry(const ProgramState& s, std::string_view text, int fieldCode,
                               bool warn);
// The same for a frequency that is already a number.
std::string NormaliseFreqValue(const ProgramState& s, double mhz, int fieldCode, bool warn);

// ClampFreq of the leading number of the text (0 when none, so BandMin),
// formatted "000.00000"; never warns.
std::string FormatClampedFreq(const ProgramState& s, std::string_view text, int fieldCode);

// "000.00000" for a frequency in MHz.
std::string FormatFreq(double mhz);

} // namespace korvel
