/*
 * Helpers over the configuration: reading stored fixed-width text, finding a list entry by its own
 * number, and mapping between band codes, band texts and model names.
 */
#include "model/RadioConfig.h"

namespace korvel {

// Trailing spaces are removed first, then the text is cut at the first NUL. So "AB\0C  " gives
// "AB", but "AB \0" keeps its space and gives "AB ".
std::string FieldText(std::string_view stored) {
    std::size_t end = stored.size();
    while (end > 0 && stored[end - 1] == ' ')
        --end;
    std::string_view v = stored.substr(0, end);
    if (auto nul = v.find('\0'); nul != std::string_view::npos) v = v.substr(0, nul);
    return std::string(v);
}

namespace {
template <typename List, typename Key>
int findSlot(const List& list, int count, int number, Key key) {
    // The count is clamped to the array size, and a count of zero or less finds nothing. With
    // duplicate numbers, the lowest slot wins.
    const int n = std::min<int>(count, static_cast<int>(list.size()));
    for (int slot = 1; slot <= n; ++slot)
        if (key(list[static_cast<std::size_t>(slot - 1)]) == number) return slot;
    return 0;
}
} // namespace

int FindChannel(const RadioConfig& c, int number) {
    return findSlot(c.Channels, c.ChannelCount, number,
                    [](const ChannelRecord& r) { return r.ChannelNumber; });
}
int FindAutodial(const RadioConfig& c, int number) {
    return findSlot(c.AutodialList, c.AutodialCount, number,
                    [](const AutodialEntry& r) { return r.Number; });
}
int FindFleet(const RadioConfig& c, int number) {
    return findSlot(c.FleetList, c.FleetCount, number,
                    [](const FleetEntry& r) { return r.Number; });
}
int FindTestFrequency(const RadioConfig& c, int channel) {
    return findSlot(c.TestFrequencies, c.TestFrequencyCount, channel,
                    [](const TestFrequencyEntry& r) { return r.Channel; });
}

// Every code other than 0 or 1, negatives included, maps to the third band text.
std::string BandTextOf(int bandCode) {
    if (bandCode == 0) return kBandTexts[0];
    if (bandCode == 1) return kBandTexts[1];
    return kBandTexts[2];
}

// An unknown text gives 0, the first band.
i16 BandCodeOf(std::string_view bandText) {
    for (i16 i = 0; i < 3; ++i)
        if (bandText == kBandTexts[i]) return i;
    return 0;
}

// T640A and T640B share one name. Any other code comes back trimmed by FieldText.
std::string ModelNameOf(std::string_view modelCode) {
    const std::string code = FieldText(modelCode);
    if (code == "T640A" || code == "T640B") return "KORVEL";
    if (code == "H640R") return "HX640R";
    return code;
}

} // namespace korvel
