/*
 * Holds the test-data window's logic apart from its widgets: the fixed row table, the hexadecimal
 * parsing and formatting every box goes through, and the file-dialog filter and extension helpers.
 * TestValueText sends a stored value through the same rule as typed text, so shown values and
 * typed values obey one rule.
 */
#include "testmode/TestDataForm.h"

#include "testmode/TestBlock.h"

#include <cstdint>
#include <cstdio>
#include <optional>

namespace korvel {
namespace {

constexpr int kByteMaximum = 255;
constexpr int kWordMaximum = 1024; // VDV and DTX
constexpr const char* kTedExtension = ".ted";

std::string hexText(int value) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%X", static_cast<unsigned>(value));
    return buf;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The value of a hexadecimal text as a signed 16-bit number (its last four
// digits count, as a 16-bit field holds them); nothing when it is not one.
std::optional<i16> hexValue(std::string_view text) {
    if (text.empty()) return std::nullopt;
    unsigned v = 0;
    for (char c : text) {
        const int d = hexDigit(c);
        if (d < 0) return std::nullopt;
        // Masking after each digit keeps only the last four digits: "12345" reads as 0x2345.
        v = ((v << 4) | static_cast<unsigned>(d)) & 0xFFFFu;
    }
    // Values 0x8000..0xFFFF come out negative; for example "FFFF" is -1, which the box rule then
    // turns into "0".
    return static_cast<i16>(static_cast<std::uint16_t>(v));
}

std::string fileNameOf(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

const std::array<TestDataRow, kTestDataRows>& TestDataRows() {
    static const std::array<TestDataRow, kTestDataRows> rows = {{
        {0, "Freq"},
        {1, "PowerH"},
        {2, "PowerL"},
        {kTestEntryVdv, "VDV", kWordMaximum},
        {4, "CDV"},
        {5, "DDV"},
        {6, "SQH"},
        {7, "SQL"},
        {kTestEntryDtx, "DTX", kWordMaximum},
        {9, "DCX"},
        {10, "DDX"},
        {11, "PGA GAIN"},
        {12, "GAIN TX", kByteMaximum, false},
        {13, "VOICE GAIN TX", kByteMaximum, false},
    }};
    return rows;
}

std::string TestBoxRule(int entry, std::string_view text) {
    const std::optional<i16> v = hexValue(text);
    // Both a non-hexadecimal text and a negative value end here; the empty text also yields
    // nullopt.
    if (!v || *v < 0) return "0";
    if (*v <= kByteMaximum) return hexText(*v);
    if (entry == kTestEntryVdv || entry == kTestEntryDtx)
        return *v > kWordMaximum ? hexText(kWordMaximum) : std::string(text);
    return hexText(kByteMaximum);
}

std::string TestValueText(int entry, i16 value) {
    return TestBoxRule(entry, hexText(static_cast<std::uint16_t>(value)));
}

i16 TestValueOf(std::string_view text) {
    return hexValue(text).value_or(0);
}

std::string TestDataFileFilter(Language lang) {
    return std::string(test_data_form::kFileLabel(lang)) + " (*" + kTedExtension + ")";
}

std::string WithTestDataExtension(std::string path) {
    const std::string name = fileNameOf(path);
    // Only the last path component is checked, so a dot in a folder name does not count. "radio"
    // and "radio." both become "radio.ted", while "radio.bak" is kept as it is.
    if (name.find('.') == std::string::npos || name.back() == '.') {
        if (!path.empty() && path.back() == '.') path.pop_back();
        path += kTedExtension;
    }
    return path;
}

} // namespace korvel
