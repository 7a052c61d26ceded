/*
 * Parses and formats the numbers of the channel editors by scanning characters and calling
 * std::from_chars and std::to_chars, so the C and C++ locale never affects a result. numberLength
 * finds where a number ends and parseNumber converts exactly that text. NumericValue requires the
 * whole trimmed text to be one number, while LeadingValue takes whatever number begins the text.
 * FormatFixed rounds on the 15-digit decimal string from to_chars rather than on the binary value,
 * and PlainNumberText and RoundToWhole both build on it, so all three round the same way.
 */
#include "editors/EntryNumbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>

namespace korvel {
namespace {

// Only space and tab count as blanks, so a newline or other whitespace makes a text non-numeric.
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Length of the longest number at the start of `t` (sign, digits with at most
// one ".", optional exponent); 0 when `t` does not start with one.
std::size_t numberLength(std::string_view t) {
    // At least one digit is needed before or after the point: "-", "." and "+." give 0, "-.5"
    // gives 3 and "5." gives 2.
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < t.size() && isDigit(t[i])) {
        ++i;
        ++digits;
    }
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && isDigit(t[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0) return 0;
    // An exponent counts only when it has at least one digit. In "2e+" and "2ex" the number ends
    // before the "e" (length 1), so LeadingValue still reads 2 and NumericValue rejects the text.
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
        const std::size_t expStart = j;
        while (j < t.size() && isDigit(t[j]))
            ++j;
        if (j > expStart) i = j;
    }
    return i;
}

std::optional<double> parseNumber(std::string_view t) {
    if (!t.empty() && t.front() == '+') t.remove_prefix(1); // from_chars takes "-" only
    double v = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole text must convert. A value too large for a double, such as "1e400", gives an error
    // code or a non-finite value, and so no result.
    if (ec != std::errc() || end != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::string_view trimBlanks(std::string_view t) {
    while (!t.empty() && isBlank(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && isBlank(t.back()))
        t.remove_suffix(1);
    return t;
}

} // namespace

// Blanks are trimmed on both sides before the length check, so " 12 " passes, while "12 3" fails
// because its number ends after two characters.
std::optional<double> NumericValue(std::string_view text) {
    const std::string_view t = trimBlanks(text);
    if (t.empty() || numberLength(t) != t.size()) return std::nullopt;
    return parseNumber(t);
}

// Only leading blanks are skipped and anything after the number is ignored. A prefix that
// overflows a double yields 0 through value_or.
double LeadingValue(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    const std::size_t n = numberLength(text);
    if (n == 0) return 0;
    return parseNumber(text.substr(0, n)).value_or(0);
}

std::string FormatFixed(double value, int minIntDigits, int decimals) {
    if (!std::isfinite(value)) value = 0;
    if (minIntDigits < 1) minIntDigits = 1;
    if (decimals < 0) decimals = 0;

    // 15 significant digits: "d.dddddddddddddde±XX".
    char buf[64];
    // Fourteen decimals in scientific form give 15 significant digits of the absolute value; the
    // sign is added only at the end. For 88.55 the text is "8.85500000000000e+01", which no longer
    // carries the binary 88.5499999….
    const auto [end, ec] =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
    if (ec != std::errc()) return "0";
    const std::string_view sci(buf, static_cast<std::size_t>(end - buf));
    const std::size_t ePos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, ePos))
        if (isDigit(c)) digits.push_back(c);
    int exponent = 0;
    std::string_view expText = sci.substr(ePos + 1);
    if (!expText.empty() && expText.front() == '+') expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);

    // All digits with the point after `intLen` of them.
    std::string all;
    std::size_t intLen = 0;
    // For example, 435.125 with 5 decimals gives digits "435125000000000" and exponent 2. So
    // intLen is 3, keep is 8, and all[8] is '0', giving kept "43512500". A negative exponent
    // prefixes zeros instead: 0.0049 has exponent -3 and becomes "000490…" with one integer digit.
    if (exponent >= 0) {
        all = digits;
        intLen = static_cast<std::size_t>(exponent) + 1;
        if (all.size() < intLen) all.append(intLen - all.size(), '0');
    } else {
        all = std::string(static_cast<std::size_t>(-exponent), '0') + digits;
        intLen = 1;
    }
    const std::size_t keep = intLen + static_cast<std::size_t>(decimals);
    if (all.size() < keep + 1) all.append(keep + 1 - all.size(), '0');
    // Only the first dropped digit decides the rounding. Because the digits are of |value|, this
    // rounds half away from zero. The padding above guarantees that the digit exists.
    const bool roundUp = all[keep] >= '5';
    std::string kept = all.substr(0, keep);
    // The carry runs from the right. A carry out of the first digit prepends "1", so 9.99 with 1
    // decimal gives kept "100", which splits below into "10" and "0".
    if (roundUp) {
        std::size_t i = kept.size();
        while (i > 0) {
            --i;
            if (kept[i] == '9') {
                kept[i] = '0';
            } else {
                ++kept[i];
                break;
            }
            if (i == 0) {
                kept.insert(kept.begin(), '1');
                break;
            }
        }
    }

    // The integer part is what stays before the last `decimals` digits, and it is one digit longer
    // after a carry. Leading zeros are stripped and then refilled to minIntDigits, so 5 with
    // minIntDigits 3 gives "005".
    const std::size_t intDigits = kept.size() - static_cast<std::size_t>(decimals);
    std::string intPart = kept.substr(0, intDigits);
    const std::string fraction = kept.substr(intDigits);
    const std::size_t firstNonZero = intPart.find_first_not_of('0');
    intPart = firstNonZero == std::string::npos ? "" : intPart.substr(firstNonZero);
    if (intPart.size() < static_cast<std::size_t>(minIntDigits))
        intPart.insert(0, static_cast<std::size_t>(minIntDigits) - intPart.size(), '0');

    // A value that rounds to all zeros, such as -0.004 with 2 decimals, gets no minus sign.
    const bool isZero = kept.find_first_not_of('0') == std::string::npos;
    std::string out = (value < 0 && !isZero) ? "-" : "";
    out += intPart;
    if (decimals > 0) out += "." + fraction;
    return out;
}

std::string PlainNumberText(double value) {
    if (!std::isfinite(value) || value == 0) return "0";
    // Enough decimals for 15 significant digits, then no trailing zeros.
    constexpr int kSignificant = 15, kMaxDecimals = 30;
    // decimals = 14 - magnitude keeps 15 significant digits. For example, 435.225 has magnitude 2
    // and gets 12 decimals before the trailing zeros go. Magnitudes of 14 and up get no decimals,
    // and values below 1e-16 are cut at 30 decimals.
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    const int decimals = std::clamp(kSignificant - 1 - magnitude, 0, kMaxDecimals);
    std::string text = FormatFixed(value, 1, decimals);
    // Zeros are stripped only when a point exists, so a whole value with no point keeps its zeros,
    // while "400.000000000000" becomes "400".
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text == "-0" ? "0" : text;
}

long long RoundToWhole(double value) {
    // With 0 decimals the text is only an optional minus and digits. If that text is out of range
    // for long long, from_chars leaves v at 0.
    const std::string text = FormatFixed(value, 1, 0);
    long long v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

} // namespace korvel
