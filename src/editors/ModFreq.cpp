/*
 * Converts channel frequencies between the stored 8-digit text and the "000.00000" display form,
 * and keeps entered values inside the limits FreqMaximum picks for each field code. The two text
 * conversions only move the decimal point after the third character. The Check and Normalise
 * functions clamp through ClampFreq and raise Msg::OutOfRange through notify, and only when the
 * caller asks for warnings and FreqWarningsOff is clear.
 */
#include "editors/ModFreq.h"

#include "editors/EditorNotifier.h"
#include "editors/EntryNumbers.h"

namespace korvel {
namespace {

constexpr double kExtendedMaximum = 520.0;
constexpr std::string_view kExtendableBand = "400 - 480 MHz";

void notify(const ProgramState& s, Msg id) {
    if (s.Editor.Notifier) s.Editor.Notifier->Notify(id);
}

void warnOutOfRange(const ProgramState& s, bool warn) {
    if (warn && !s.FreqWarningsOff) notify(s, Msg::OutOfRange);
}

} // namespace

std::string FormatFreq(double mhz) {
    return FormatFixed(mhz, 3, 5);
}

std::string FreqToDisplay(const ProgramState& s, std::string_view stored) {
    if (stored.empty() || stored == kNoTxFreq) return {};
    if (!IsNumericText(stored)) {
        notify(s, Msg::NotIsNumeric);
        return PlainNumberText(s.BandMin);
    }
    // Three megahertz digits, then the fraction.
    std::string dotted(stored.substr(0, 3));
    dotted += '.';
    // A stored text of three or fewer characters, such as "435", becomes "435." and reads as
    // 435.0.
    if (stored.size() > 3) dotted += stored.substr(3);
    return FormatFreq(LeadingValue(dotted));
}

std::string FreqFromDisplay(const ProgramState& s, std::string_view display) {
    while (!display.empty() && display.front() == ' ')
        display.remove_prefix(1);
    while (!display.empty() && display.back() == ' ')
        display.remove_suffix(1);
    if (display.empty()) return {};
    const bool numeric = IsNumericText(display);
    const std::string n = numeric ? std::string(display) : PlainNumberText(s.BandMin);
    const std::size_t point = n.find('.');
    // A number without a point comes back trimmed and otherwise unchanged; so does the BandMin
    // fallback when its text has no point.
    if (point == std::string::npos) return n;
    // The megahertz digits, then what follows the point.
    const std::size_t fractionLength = n.size() - (point + 1);
    std::string out = n.substr(0, 3);
    // The fraction is taken from the end of the trimmed entry: "435.225" has its point at 3 and a
    // fraction length of 3, giving "435" + "225".
    if (fractionLength <= display.size()) out += display.substr(display.size() - fractionLength);
    return out;
}

double FreqMaximum(const ProgramState& s, int fieldCode) {
    if (s.BandText == kExtendableBand && (fieldCode == kFieldRxFreq || s.Extra.BandExtension == 1))
        return kExtendedMaximum;
    return s.BandMax;
}

double ClampFreq(const ProgramState& s, double mhz, int fieldCode) {
    if (mhz < s.BandMin) return s.BandMin;
    const double maximum = FreqMaximum(s, fieldCode);
    if (mhz > maximum) return maximum;
    return mhz;
}

double CheckFreq(const ProgramState& s, double mhz, int fieldCode, bool warn) {
    const double clamped = ClampFreq(s, mhz, fieldCode);
    // The comparison is exact, so a value inside the limits, both bounds included, never warns.
    if (clamped != mhz) warnOutOfRange(s, warn);
    return clamped;
}

std::string NormaliseFreqValue(const ProgramState& s, double mhz, int fieldCode, bool warn) {
    return FormatFreq(CheckFreq(s, mhz, fieldCode, warn));
}

std::string NormaliseFreqEntry(const ProgramState& s, std::string_view text, int fieldCode,
                               bool warn) {
    if (const auto v = NumericValue(text)) return NormaliseFreqValue(s, *v, fieldCode, warn);
    // A text that is not a number warns under the same rule as a clamped one.
    warnOutOfRange(s, warn);
    return FormatFreq(s.BandMin);
}

std::string FormatClampedFreq(const ProgramState& s, std::string_view text, int fieldCode) {
    return FormatFreq(ClampFreq(s, LeadingValue(text), fieldCode));
}

} // namespace korvel
