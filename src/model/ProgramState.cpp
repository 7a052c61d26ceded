/*
 * Keeps the working configuration, its saved copy and the program-wide model values in step.
 * ConfigToModel and ModelToConfig move the model code and band between the record and
 * CurrentModel/BandText. SnapshotSaved and RestoreFromSaved copy the whole document state in one
 * direction or the other. IsUnchanged decides whether the working state still matches the saved
 * copy.
 */
#include "model/ProgramState.h"

#include <charconv>

namespace korvel {
namespace {

// from_chars parses a leading decimal number and leaves v at 0 when there is none, so "400" gives
// 400 and "abc" gives 0.
double leadingNumber(std::string_view text) {
    double v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

// Matches a saved list entry with the working one: the same slot when it
// carries the same number, else the slot the lookup finds (0 = none).
template <typename Find>
int matchingSlot(int savedSlot, int workingNumberAtSlot, int savedNumber, Find find) {
    if (workingNumberAtSlot == savedNumber) return savedSlot;
    return find(savedNumber);
}

} // namespace

void SetBandLimits(ProgramState& s) {
    const std::string_view t = s.BandText;
    // For "400 - 480 MHz", characters 0..2 give BandMin 400 and characters 6..8 give BandMax 480.
    // A text of 6 characters or fewer gives BandMax 0.
    s.BandMin = leadingNumber(t.substr(0, std::min<std::size_t>(3, t.size())));
    s.BandMax = t.size() > 6 ? leadingNumber(t.substr(6, 3)) : 0;
}

void ConfigToModel(ProgramState& s) {
    std::string code = s.Config.Model.ModelCode.raw();
    // Leading and trailing spaces are trimmed; an empty or all-space code gives an empty
    // CurrentModel.
    const auto first = code.find_first_not_of(' ');
    const auto last = code.find_last_not_of(' ');
    s.CurrentModel = first == std::string::npos ? "" : code.substr(first, last - first + 1);
    s.BandText = BandTextOf(s.Config.Model.BandCode);
    SetBandLimits(s);
}

void ModelToConfig(ProgramState& s) {
    s.Config.Model.ModelCode.set(s.CurrentModel, /*nulAfter=*/true);
    s.Config.Model.BandCode = BandCodeOf(s.BandText);
}

void SnapshotSaved(ProgramState& s) {
    if (s.TestModeEnabled) s.SavedTestData = s.TestData;
    s.SavedExtraOptions = s.Extra;
    ModelToConfig(s);
    s.SavedConfig = s.Config;
}

void RestoreFromSaved(ProgramState& s) {
    if (s.TestModeEnabled) s.TestData = s.SavedTestData;
    s.Extra = s.SavedExtraOptions;
    s.Config = s.SavedConfig;
    ConfigToModel(s);
}

bool IsUnchanged(const ProgramState& s) {
    const RadioConfig& w = s.Config;
    const RadioConfig& v = s.SavedConfig;

    // Differing counts decide at once, before any entry is compared.
    if (w.ChannelCount != v.ChannelCount) return false;
    for (int i = 1; i <= std::min<int>(v.ChannelCount, kMaxChannels); ++i) {
        const ChannelRecord& saved = v.channel(i);
        // The entry at the same slot is compared when its number matches, otherwise the entry is
        // looked up by number. For example, if saved slot 1 holds channel 5 and working slot 3
        // holds channel 5, slot 3 is compared, so a reordered list still counts as unchanged.
        const int slot = matchingSlot(i, w.channel(i).ChannelNumber, saved.ChannelNumber,
                                      [&](int n) { return FindChannel(w, n); });
        if (slot == 0 || !(w.channel(slot) == saved)) return false;
    }

    if (w.AutodialCount != v.AutodialCount || w.FleetCount != v.FleetCount ||
        w.TestFrequencyCount != v.TestFrequencyCount)
        return false;

    for (int i = 1; i <= std::min<int>(v.AutodialCount, kMaxAutodial); ++i) {
        const auto& saved = v.AutodialList[i - 1];
        const int slot = matchingSlot(i, w.AutodialList[i - 1].Number, saved.Number,
                                      [&](int n) { return FindAutodial(w, n); });
        // The number already matched through the lookup, so only the code is compared here.
        if (slot == 0 || !(w.AutodialList[slot - 1].Code == saved.Code)) return false;
    }
    for (int i = 1; i <= std::min<int>(v.FleetCount, kMaxFleets); ++i) {
        const auto& saved = v.FleetList[i - 1];
        const int slot = matchingSlot(i, w.FleetList[i - 1].Number, saved.Number,
                                      [&](int n) { return FindFleet(w, n); });
        if (slot == 0) return false;
        const auto& cur = w.FleetList[slot - 1];
        if (cur.Fleet != saved.Fleet || cur.Id != saved.Id) return false;
    }
    for (int i = 1; i <= std::min<int>(v.TestFrequencyCount, kMaxTestFrequencies); ++i) {
        const auto& saved = v.TestFrequencies[i - 1];
        const int slot = matchingSlot(i, w.TestFrequencies[i - 1].Channel, saved.Channel,
                                      [&](int n) { return FindTestFrequency(w, n); });
        if (slot == 0) return false;
        const auto& cur = w.TestFrequencies[slot - 1];
        if (!(cur.RxFreq == saved.RxFreq) || !(cur.TxFreq == saved.TxFreq) ||
            cur.Spare1 != saved.Spare1 || cur.Spare2 != saved.Spare2)
            return false;
    }

    if (!(w.Model == v.Model)) return false;
    if (!(w.EmbeddedMessage1 == v.EmbeddedMessage1) || !(w.EmbeddedMessage2 == v.EmbeddedMessage2))
        return false;

    // DTMF: the BOT and EOT codes compare by value, every other field as stored.
    DtmfSettings wd = w.Dtmf, vd = v.Dtmf;
    // BOT and EOT compare through FieldText, so trailing spaces or bytes after a NUL do not count.
    // The saved copies are then copied in so that the defaulted == judges only the remaining
    // fields.
    if (FieldText(wd.DtmfBotCode) != FieldText(vd.DtmfBotCode) ||
        FieldText(wd.DtmfEotCode) != FieldText(vd.DtmfEotCode))
        return false;
    wd.DtmfBotCode = vd.DtmfBotCode;
    wd.DtmfEotCode = vd.DtmfEotCode;
    if (!(wd == vd)) return false;

    if (!(w.FleetSync == v.FleetSync) || !(w.Keys == v.Keys) || !(w.Options == v.Options))
        return false;
    if (!(s.Extra == s.SavedExtraOptions)) return false;
    if (!(w.Scan == v.Scan)) return false;
    // Test data counts only in test mode.
    if (s.TestModeEnabled && s.TestData != s.SavedTestData) return false;
    return true;
}

} // namespace korvel
