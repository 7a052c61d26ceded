// The ini reader and writer fed any file text. Properties: reading never
// fails on any text; a key written into any text reads back as written; every
// other key keeps the value it had; writing the same key twice changes
// nothing more (a fixed point); and through a file, what WriteProfileString
// leaves reads back the same.
#include "FuzzSupport.h"

#include "app/PrivateProfile.h"
#include "model/AsciiText.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

using namespace korvel;
namespace fs = std::filesystem;

namespace {

bool sameName(std::string_view a, std::string_view b) {
    const auto lower = [](char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

bool oneLine(std::string_view t) {
    return t.find_first_of("\r\n") == std::string_view::npos;
}

// Names and values a program writes: one line, no blanks around them, a
// section name without "]", a key without "=" that does not look like a
// comment or a section, and a value not wrapped in quotes (they come off when
// read).
bool writable(std::string_view section, std::string_view key, std::string_view value) {
    const auto trimmed = [](std::string_view t) { return TrimAsciiSpace(t) == t; };
    if (section.empty() || !oneLine(section) || !trimmed(section) ||
        section.find(']') != std::string_view::npos)
        return false;
    if (key.empty() || !oneLine(key) || !trimmed(key) || key.find('=') != std::string_view::npos ||
        key.front() == ';' || key.front() == '#' || key.front() == '[')
        return false;
    if (!oneLine(value) || !trimmed(value)) return false;
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& folder = fuzz::ScratchFolder();
    FuzzedDataProvider in(data, size);
    const std::string section = in.ConsumeRandomLengthString(16);
    const std::string key = in.ConsumeRandomLengthString(16);
    const std::string value = in.ConsumeRandomLengthString(32);
    const std::string probeSection = in.ConsumeRandomLengthString(16);
    const std::string probeKey = in.ConsumeRandomLengthString(16);
    const std::string text = in.ConsumeRemainingBytesAsString();

    const auto probeBefore = ProfileValue(text, probeSection, probeKey);
    ProfileValue(text, section, key);
    if (!writable(section, key, value)) return 0;

    const std::string written = SetProfileValue(text, section, key, value);
    FUZZ_CHECK(ProfileValue(written, section, key) == value);
    if (!(sameName(probeSection, section) && sameName(probeKey, key)))
        FUZZ_CHECK(ProfileValue(written, probeSection, probeKey) == probeBefore);
    FUZZ_CHECK(SetProfileValue(written, section, key, value) == written);

    // The same through a file.
    const fs::path file = folder / "a.ini";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    std::string why;
    FUZZ_CHECK(WriteProfileString(file, section, key, value, &why));
    FUZZ_CHECK(ReadProfileString(file, section, key) == value);
    return 0;
}
