/*
 * Fills a range of channel numbers from 1 to 16 with generated settings taken from a batch
 * dialog's parameters. ApplyBatch first clamps the range and normalises each taking-part text box
 * the way it would look after leaving it, then optionally removes channels outside the range. Each
 * number in the range is then created or updated: RX as a stepped frequency series, TX as a copy,
 * an offset or a series of its own, tones stepped through or drawn at random from the tone list,
 * and the plain option fields. Open views are then redrawn, and group priority is repaired last.
 */
#include "editors/BatchApply.h"

#include "editors/BatchSettings.h"
#include "editors/ChannelFieldText.h"
#include "editors/ChannelTable.h"
#include "editors/ChannelViews.h"
#include "editors/EntryNumbers.h"
#include "editors/ModFreq.h"
#include "editors/ToneList.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <random>

namespace korvel {
namespace {

// Batch channel numbers run from 1 through this value.
constexpr int kBatchChannels = 16;
constexpr double kMhzPerKhz = 0.001;
// Largest step in kHz that BatchStepLimit lets through.
constexpr double kMaxStepKhz = 1000;

double numberOf(std::string_view text) {
    // Unreadable text counts as 0, so a blank step gives every channel the same value.
    return NumericValue(text).value_or(0);
}

// A frequency series: start ± step (kHz) × k, in MHz.
double series(double startMhz, double stepKhz, bool decrease, int k) {
    // Example: start 146.0 MHz, step 12.5 kHz, k 3 gives a delta of 0.0375, so 146.0375, or
    // 145.9625 when decreasing.
    const double delta = stepKhz * kMhzPerKhz * k;
    return decrease ? startMhz - delta : startMhz + delta;
}

// The tone list entry for channel k of a series, wrapping around the list.
int toneIndex(int start, long long step, bool decrease, int k, bool random,
              const BatchRandom& source) {
    if (random) {
        const double u = source();
        // The clamp keeps the index inside the list even if a supplied source returns 1.0 or a
        // value outside [0, 1).
        const int j = static_cast<int>(std::floor(u * kToneListSize));
        return std::clamp(j, 0, kToneListSize - 1);
    }
    start = std::clamp(start, 0, kToneListSize - 1);
    long long j = decrease ? start - step * k : start + step * k;
    // C++ % keeps the sign, so a negative remainder is moved up into range. Example: start 2, step
    // 1, decreasing, k 5 gives -3, which becomes the third entry from the list's end.
    j %= kToneListSize;
    if (j < 0) j += kToneListSize;
    return static_cast<int>(j);
}

BatchRandom clockSeededRandom() {
    // The engine is held by a shared pointer, so every copy of the returned function advances one
    // common sequence.
    const auto seed = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    auto engine = std::make_shared<std::mt19937_64>(seed);
    return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

void setTxFrom(const ProgramState& s, ChannelRecord& r, double mhz) {
    // The value goes through the same normalising as a typed TX frequency, with warnings turned
    // off.
    r.TxFreq.set(FreqFromDisplay(s, NormaliseFreqValue(s, mhz, kFieldTxFreq, /*warn=*/false)));
}

} // namespace

BatchParams InitialBatchParams(const ProgramState& s) {
    BatchParams p;
    // Both start boxes begin at the band's lowest frequency.
    p.RxStart = FormatFixed(s.BandMin, 1, 5);
    p.TxStart = p.RxStart;
    return p;
}

std::string BatchChannelText(std::string_view text) {
    const auto v = NumericValue(text);
    // Examples: "0" or "abc" give "1", "20" gives "16", "3.7" gives "3".
    if (!v || *v < 1) return "1";
    if (*v > kBatchChannels) return std::to_string(kBatchChannels);
    return std::to_string(static_cast<int>(std::floor(*v)));
}

std::string BatchStepLimit(std::string_view text) {
    const auto v = NumericValue(text);
    // Example: "2500" becomes "1000"; non-numeric text passes unchanged and StepData later turns
    // it into "0".
    if (v && *v > kMaxStepKhz) return PlainNumberText(kMaxStepKhz);
    return std::string(text);
}

std::string StepData(std::string_view text) {
    const auto v = NumericValue(text);
    return v ? PlainNumberText(*v) : "0";
}

std::string DefaultData(std::string_view text, std::string_view fallback) {
    return IsNumericText(text) ? std::string(text) : std::string(fallback);
}

std::string BatchFieldLeave(const ProgramState& s, int index, std::string_view text) {
    // The index is the box: 0 RX start, 1 RX step, 2 TX offset, 3 TX start, 4 TX step, 5 decode
    // step, 6 encode step. Only the two step boxes, not the offset, are capped at 1000.
    switch (index) {
    case 0:
        return NormaliseFreqEntry(s, text, kFieldRxFreq, /*warn=*/false);
    case 3:
        return NormaliseFreqEntry(s, text, kFieldTxFreq, /*warn=*/false);
    case 1:
    case 4:
        return StepData(BatchStepLimit(text));
    case 2:
        return StepData(text);
    case 5:
    case 6:
        return DefaultData(text, "0");
    default:
        return std::string(text);
    }
}

void ApplyBatch(ProgramState& s, BatchParams& p, const BatchRandom& random) {
    const auto on = [&](BatchItem item) { return BatchItemOn(s, item); };

    // 1. Range.
    int first = 1, last = kBatchChannels;
    // Example: first 12, last 5 gives the range 5 to 12; first 0 becomes 1.
    if (!p.AllChannels) {
        first = std::clamp(p.FirstChannel, 1, kBatchChannels);
        last = std::clamp(p.LastChannel, 1, kBatchChannels);
        if (last < first) std::swap(first, last);
    }

    // 2. The fields that take part, as their boxes show them after leaving.
    if (on(BatchItem::RxFreq)) {
        // The normalised texts are written back into p, so the caller sees them as the boxes would
        // show them.
        p.RxStart = BatchFieldLeave(s, 0, p.RxStart);
        p.RxStep = BatchFieldLeave(s, 1, p.RxStep);
    }
    if (on(BatchItem::TxFreq)) {
        if (p.TxMode == BatchTxMode::Offset) p.TxOffset = BatchFieldLeave(s, 2, p.TxOffset);
        if (p.TxMode == BatchTxMode::Start) {
            p.TxStart = BatchFieldLeave(s, 3, p.TxStart);
            p.TxStep = BatchFieldLeave(s, 4, p.TxStep);
        }
    }
    if (on(BatchItem::DecodeTone)) p.DecodeStep = BatchFieldLeave(s, 5, p.DecodeStep);
    if (on(BatchItem::EncodeTone)) p.EncodeStep = BatchFieldLeave(s, 6, p.EncodeStep);
    // A supplied source is used as it is; a clock-seeded one is made only when none is given and a
    // tone item is on.
    BatchRandom source = random;
    if (!source && (on(BatchItem::DecodeTone) || on(BatchItem::EncodeTone)))
        source = clockSeededRandom();

    // 3. Clearing outside the range (numbers above 16 are never removed).
    if (p.ClearOutsideRange) {
        int slot = 1;
        // The count is read again on every pass because each removal shrinks it, and the slot does
        // not advance after a removal.
        while (slot <= ChannelsInUse(s.Config)) {
            const int number = s.Config.channel(slot).ChannelNumber;
            // Example: with the range 5 to 12, channels 3 and 14 are removed, but 20 is kept.
            if ((number < first || number > last) && number <= kBatchChannels)
                RemoveChannelAt(s, slot); // the next entry moved into this slot
            else
                ++slot;
        }
    }

    // 4. The channels of the range.
    const double rxStart = numberOf(p.RxStart), rxStep = numberOf(p.RxStep);
    const double txOffset = numberOf(p.TxOffset);
    const double txStart = numberOf(p.TxStart), txStep = numberOf(p.TxStep);
    // Tone steps count whole list entries, so fractions are rounded.
    const long long decodeStep = RoundToWhole(numberOf(p.DecodeStep));
    const long long encodeStep = RoundToWhole(numberOf(p.EncodeStep));

    for (int n = first; n <= last; ++n) {
        // k counts from the range's first number, so that channel gets the start value itself.
        const int k = n - first;
        int slot = FindChannel(s.Config, n);

        if (on(BatchItem::RxFreq)) {
            const std::string rx = NormaliseFreqValue(s, series(rxStart, rxStep, p.RxDecrease, k),
                                                      kFieldRxFreq, /*warn=*/false);
            // Only the RX item creates channels; with it off, numbers missing from the document
            // are skipped below.
            if (slot == 0)
                slot = AddChannel(s, n, rx);
            else
                s.Config.channel(slot).RxFreq.set(FreqFromDisplay(s, rx));
        }
        if (slot == 0) continue; // no channel here; the next one keeps its own k
        ChannelRecord& r = s.Config.channel(slot);

        if (on(BatchItem::TxFreq)) {
            switch (p.TxMode) {
            case BatchTxMode::Default:
                // A copy of RX kept inside the transmit limits, as a new
                // channel gets it: RX may go higher than the radio may send.
                r.TxFreq.set(FreqFromDisplay(
                    s, FormatClampedFreq(s, FreqToDisplay(s, r.RxFreq), kFieldTxFreq)));
                break;
            case BatchTxMode::Offset: {
                // The offset is added in the display unit to the channel's RX as it now stands.
                // Example: RX 146.0 with offset 0.6 minus gives 145.4; a direction that is neither
                // plus nor minus copies RX.
                double f = LeadingValue(FreqToDisplay(s, r.RxFreq));
                if (p.OffsetDirection == BatchOffsetDirection::Plus) f += txOffset;
                if (p.OffsetDirection == BatchOffsetDirection::Minus) f -= txOffset;
                // The result is formatted and read back, so the value is rounded before it is
                // normalised.
                setTxFrom(s, r, numberOf(FormatFixed(f, 1, 5)));
                break;
            }
            case BatchTxMode::Start:
                // TX uses the same k as RX, so both series advance together.
                setTxFrom(s, r, series(txStart, txStep, p.TxDecrease, k));
                break;
            }
        }
        if (on(BatchItem::DecodeTone)) {
            const int j =
                toneIndex(p.DecodeStart, decodeStep, p.DecodeDecrease, k, p.DecodeRandom, source);
            r.DecodeTone.set(ToneCodeOfListEntry(j));
        }
        if (on(BatchItem::EncodeTone)) {
            if (p.EncodeSameAsDecode) {
                // This copies whatever decode tone the channel holds after the decode step above,
                // whether that step was on or not.
                r.EncodeTone = r.DecodeTone;
            } else {
                const int j = toneIndex(p.EncodeStart, encodeStep, p.EncodeDecrease, k,
                                        p.EncodeRandom, source);
                r.EncodeTone.set(ToneCodeOfListEntry(j));
            }
        }
        if (on(BatchItem::TxPower)) r.TxPower = static_cast<i16>(p.TxPower);
        if (on(BatchItem::ChannelSpacing)) r.ChannelSpacing = static_cast<i16>(p.ChannelSpacing);
        if (on(BatchItem::ScanAdd)) r.ScanAdd = p.ScanAdd ? 1 : 0;
        if (on(BatchItem::TalkAround)) r.TalkAround = p.TalkAround ? 1 : 0;
        if (on(BatchItem::Reverse)) r.Reverse = p.Reverse ? 1 : 0;
        if (on(BatchItem::BusyLockout)) {
            r.BusyLockout = static_cast<i16>(p.BusyLockout);
            // Repeater needs the tone the channel listens with: with Reverse
            // that is the encode tone.
            const auto& tested = r.Reverse == 1 ? r.EncodeTone : r.DecodeTone;
            // Reverse may have just been set above, so this test sees this pass's value. Example:
            // Repeater lockout, no decode tone and Reverse off, so Carrier is used instead.
            if (IsNoTone(FieldText(tested)) && r.BusyLockout == kLockoutRepeater)
                r.BusyLockout = kLockoutCarrier;
        }
        if (on(BatchItem::PttId)) r.PttId = static_cast<i16>(p.PttId);
    }

    // 5. The windows follow, then the priority channels.
    if (ChannelViews* views = s.Editor.Views) {
        if (views->GridOpen()) views->ReshowAllChannels();
        if (views->EditDialogOpen()) views->ReshowEditDialog(true);
    }
    // This runs after every removal and addition, so it sees the final channel set.
    RepairGroupPriority(s);
}

} // namespace korvel
