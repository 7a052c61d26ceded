/*
 * Translates between a channel record's stored fields and the texts the editors show and accept,
 * in English or Chinese. An option field maps a stored value to the text at that index of a fixed
 * table, and maps back by exact text match, so a text from the other language matches nothing.
 * ChannelFieldDisplay and ChannelValueText go from record to text. SetChannelFieldFromText goes
 * the other way and keeps dependent fields consistent by copying tones between decode and encode
 * and resetting the lock-out and unmute. The SpUnmute table, and so its lookup, depends on whether
 * the record has a decode tone at that moment.
 */
#include "editors/ChannelFieldText.h"

#include "editors/EntryNumbers.h"
#include "editors/ModFreq.h"
#include "editors/ToneList.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace korvel {
namespace {

using Texts = std::vector<std::string>;

// Both lists of a field share length and order, so a stored value indexes either language.
struct OptionTexts {
    Texts english;
    Texts chinese;
};

const OptionTexts kTxPower{{"Low", "High"}, {"低", "高"}};
const OptionTexts kScanAdd{{"Del", "Add"}, {"删除", "添加"}};
const OptionTexts kOptSignal{{"None", "DTMF", "FleetSync"}, {"无", "DTMF", "FleetSync"}};
const OptionTexts kPttId{{"Off", "BOT", "EOT", "Both"}, {"关", "BOT", "EOT", "两个"}};
const OptionTexts kSpacing{{"12.5K(Narrow)", "25K(Wide)"}, {"12.5K(窄带)", "25K(宽带)"}};
// kSpUnmuteCarrier serves channels without a decode tone and kSpUnmuteTone those with one;
// optionTable and ChannelFieldDisplay choose between them.
const OptionTexts kSpUnmuteCarrier{{"Carrier", "Carrier + Opt.Sig.", "Carrier or Opt.Sig"},
                                   {"BUSY", "载波+可选信令", "载波或可选信令"}};
const OptionTexts kSpUnmuteTone{{"QT/DQT", "QT/DQT + Opt.Sig.", "QT/DQT or Opt.Sig"},
                                {"REPEAT", "QT/DQT +可选信令", "QT/DQT或可选信令"}};
const OptionTexts kBusyLockout{{"Off", "Carrier", "Repeater", "Option Signalling"},
                               {"关", "载波", "Repeater", "可选信令"}};

// Any language other than Chinese gets the English texts.
const Texts& pick(const OptionTexts& t, Language lang) {
    return lang == Language::Chinese ? t.chinese : t.english;
}

// Null for field codes without a fixed table, which callers turn into an empty list or text; only
// SpUnmute looks at hasDecodeTone.
const OptionTexts* optionTable(int fieldCode, bool hasDecodeTone) {
    switch (fieldCode) {
    case kFieldTxPower:
        return &kTxPower;
    case kFieldScanAddText:
        return &kScanAdd;
    case kFieldOptSignal:
        return &kOptSignal;
    case kFieldPttId:
        return &kPttId;
    case kFieldSpacing:
        return &kSpacing;
    case kFieldSpUnmute:
        return hasDecodeTone ? &kSpUnmuteTone : &kSpUnmuteCarrier;
    case kFieldBusyLockout:
        return &kBusyLockout;
    default:
        return nullptr;
    }
}

// The stored value whose text equals `text`, or -1.
int valueOfText(const Texts& texts, std::string_view text) {
    const auto it = std::find(texts.begin(), texts.end(), text);
    // Example: "DTMF" in {None, DTMF, FleetSync} gives 1.
    return it == texts.end() ? -1 : static_cast<int>(it - texts.begin());
}

bool hasDecodeTone(const ChannelRecord& r) {
    return !IsNoTone(FieldText(r.DecodeTone));
}

void setTone(FixedText<4>& field, std::string_view code) {
    field.set(code);
}

// The Repeater lock-out needs a decode tone; without one it falls back to Carrier.
void correctRepeaterLockout(ChannelRecord& r) {
    if (!hasDecodeTone(r) && r.BusyLockout == kLockoutRepeater) r.BusyLockout = kLockoutCarrier;
}

// A whole number from an editor's value, limited to the 16-bit field.
std::optional<i16> wholeNumber(std::string_view value) {
    const auto v = NumericValue(value);
    if (!v) return std::nullopt;
    const long long n = RoundToWhole(*v);
    // Example: a value of 70000 is limited to 32767; a text NumericValue rejects gives nullopt,
    // and callers then leave the field unchanged.
    return static_cast<i16>(
        std::clamp<long long>(n, std::numeric_limits<i16>::min(), std::numeric_limits<i16>::max()));
}

} // namespace

std::vector<std::string> ChannelOptionTexts(int fieldCode, Language lang, bool hasDecode) {
    const OptionTexts* t = optionTable(fieldCode, hasDecode);
    return t ? pick(*t, lang) : Texts{};
}

std::string ChannelValueText(const ProgramState& s, int fieldCode, std::string_view toneCode) {
    // Only the two tone field codes have a text for a tone code; every other code gets an empty
    // text.
    if (fieldCode != kFieldDecodeTone && fieldCode != kFieldEncodeTone) return {};
    return ToneToDisplay(toneCode, s.LanguageIndex);
}

std::string ChannelValueText(const ProgramState& s, int fieldCode, int value, int slot) {
    // The autodial memory is shown 1-based, so a stored 0 gives "1", whatever the slot.
    if (fieldCode == kFieldAutodialMemory) return std::to_string(value + 1);
    bool decode = false;
    // A slot outside the entries in use, such as 0, counts as no decode tone, which selects the
    // carrier SpUnmute texts.
    if (slot >= 1 && slot <= std::min<int>(s.Config.ChannelCount, kMaxChannels))
        decode = hasDecodeTone(s.Config.channel(slot));
    const OptionTexts* t = optionTable(fieldCode, decode);
    if (!t) return {};
    const Texts& texts = pick(*t, s.LanguageIndex);
    // A negative or too large value gives an empty text instead of an index outside the table.
    if (value < 0 || value >= static_cast<int>(texts.size())) return {};
    return texts[static_cast<std::size_t>(value)];
}

int OptionColumnValue(const ChannelRecord& r, int fieldCode) {
    switch (fieldCode) {
    case kFieldTxPower:
        return r.TxPower;
    case kFieldScanAddText:
        return r.ScanAdd;
    case kFieldOptSignal:
        return r.OptSignal;
    case kFieldPttId:
        return r.PttId;
    case kFieldSpacing:
        return r.ChannelSpacing;
    case kFieldSpUnmute:
        return r.SpUnmute;
    case kFieldBusyLockout:
        return r.BusyLockout;
    case kFieldAutodialMemory:
        return r.AutodialMemory;
    default:
        // Codes 1 to 4, 15 (ScanAdd as a number) and every other code without a case here give 0.
        return 0;
    }
}

std::string ChannelFieldDisplay(const ProgramState& s, const ChannelRecord& r, int fieldCode) {
    switch (fieldCode) {
    case kFieldRxFreq:
        return FreqToDisplay(s, r.RxFreq);
    case kFieldTxFreq:
        return FreqToDisplay(s, r.TxFreq);
    case kFieldDecodeTone:
        return ToneToDisplay(FieldText(r.DecodeTone), s.LanguageIndex);
    case kFieldEncodeTone:
        return ToneToDisplay(FieldText(r.EncodeTone), s.LanguageIndex);
    case kFieldTxPower:
        // The option fields pass slot 0 because this record need not be a table entry; SpUnmute,
        // whose texts depend on the decode tone, is looked up below from the record itself.
        return ChannelValueText(s, fieldCode, r.TxPower, 0);
    case kFieldScanAddText:
        return ChannelValueText(s, fieldCode, r.ScanAdd, 0);
    case kFieldOptSignal:
        return ChannelValueText(s, fieldCode, r.OptSignal, 0);
    case kFieldPttId:
        return ChannelValueText(s, fieldCode, r.PttId, 0);
    case kFieldSpacing:
        return ChannelValueText(s, fieldCode, r.ChannelSpacing, 0);
    case kFieldSpUnmute: {
        const Texts& texts =
            pick(hasDecodeTone(r) ? kSpUnmuteTone : kSpUnmuteCarrier, s.LanguageIndex);
        if (r.SpUnmute < 0 || r.SpUnmute >= static_cast<int>(texts.size())) return {};
        return texts[static_cast<std::size_t>(r.SpUnmute)];
    }
    case kFieldBusyLockout:
        return ChannelValueText(s, fieldCode, r.BusyLockout, 0);
    case kFieldAutodialMemory:
        return ChannelValueText(s, fieldCode, r.AutodialMemory, 0);
    default:
        return {};
    }
}

void SetChannelFieldFromText(const ProgramState& s, ChannelRecord& r, int fieldCode,
                             std::string_view v) {
    const Language lang = s.LanguageIndex;
    // Matches against the texts for the record's decode tone as it stands now, so an SpUnmute text
    // must belong to the set currently in use.
    auto textValue = [&](int field) {
        return valueOfText(ChannelOptionTexts(field, lang, hasDecodeTone(r)), v);
    };

    switch (fieldCode) {
    case kFieldRxFreq:
        // A channel always has a receive frequency: removing it is the
        // table's business (ApplyChannelEdit), never an empty field.
        if (!v.empty()) r.RxFreq.set(FreqFromDisplay(s, v));
        break;
    case kFieldTxFreq:
        // Clearing TX means transmitting on the RX frequency, so the encode tone and Reverse are
        // reset with it.
        if (v.empty()) {
            r.TxFreq.set(kNoTxFreq);
            r.TxFromRx = 1;
            setTone(r.EncodeTone, kNoTone);
            r.Reverse = 0;
        } else {
            r.TxFreq.set(FreqFromDisplay(s, v));
            r.TxFromRx = 0;
        }
        break;
    case kFieldDecodeTone: {
        // Taken before the change, so only a first decode tone is copied; replacing an existing
        // decode tone never overwrites the encode tone.
        const bool hadDecode = hasDecodeTone(r);
        // An empty code means the text was not recognised, and the old tone stays.
        if (const std::string code = ToneFromDisplay(v, lang); !code.empty())
            setTone(r.DecodeTone, code);
        // Runs after the tone is set, so removing the decode tone turns a Repeater lock-out into
        // Carrier.
        correctRepeaterLockout(r);
        // A first decode tone also becomes the encode tone when there is none.
        if (IsNoTone(FieldText(r.EncodeTone)) && !hadDecode) r.EncodeTone = r.DecodeTone;
        break;
    }
    case kFieldEncodeTone: {
        const bool hadEncode = !IsNoTone(FieldText(r.EncodeTone));
        if (const std::string code = ToneFromDisplay(v, lang); !code.empty())
            setTone(r.EncodeTone, code);
        // The copy to the decode tone comes before the lock-out check, so the check sees the
        // decode tone this edit may have supplied.
        if (!hasDecodeTone(r) && !hadEncode) r.DecodeTone = r.EncodeTone;
        correctRepeaterLockout(r);
        break;
    }
    case kFieldTxPower:
        // Only the first text gives Low (0); an unmatched text (-1) gives High (1).
        r.TxPower = textValue(fieldCode) == 0 ? 0 : 1;
        break;
    case kFieldScanAddText:
        // Only the second text, Add, stores 1; an unmatched text gives Del (0).
        r.ScanAdd = textValue(fieldCode) == 1 ? 1 : 0;
        break;
    case kFieldOptSignal: {
        const int value = textValue(fieldCode);
        // An unmatched text (-1) leaves OptSignal unchanged, but the Repeater check below still
        // runs; FleetSync (2) can be stored from its text.
        if (value == 0) {
            r.OptSignal = 0;
            // Without option signalling nothing can wait for it.
            if (r.BusyLockout == kLockoutOptionSignalling) r.BusyLockout = kLockoutOff;
            // SpUnmute 1 and 2 are the two texts that involve option signalling.
            if (r.SpUnmute == 1 || r.SpUnmute == 2) r.SpUnmute = 0;
        } else if (value > 0) {
            r.OptSignal = static_cast<i16>(value);
        }
        correctRepeaterLockout(r);
        break;
    }
    case kFieldPttId:
        // An unmatched text (-1) becomes 0, Off.
        r.PttId = static_cast<i16>(std::max(0, textValue(fieldCode)));
        break;
    case kFieldSpacing:
        // An unmatched text gives 1, the wide spacing.
        r.ChannelSpacing = textValue(fieldCode) == 0 ? 0 : 1;
        break;
    case kFieldSpUnmute:
        if (const int value = textValue(fieldCode); value >= 0)
            r.SpUnmute = static_cast<i16>(value);
        break;
    case kFieldBusyLockout:
        // Option Signalling is never chosen from a text.
        if (const int value = textValue(fieldCode); value >= 0 && value <= kLockoutRepeater)
            r.BusyLockout = static_cast<i16>(value);
        break;
    case kFieldAutodialMemory:
        // Entered as the memory number, so "1" stores 0.
        if (const auto n = wholeNumber(v)) r.AutodialMemory = static_cast<i16>(*n - 1);
        break;
    // Codes 13 to 20 take a decimal number; a text that is not a number leaves every field
    // unchanged.
    default: {
        const auto n = wholeNumber(v);
        if (!n) break;
        switch (fieldCode) {
        case kFieldSpareOption1:
            r.SpareOption1 = *n;
            break;
        case kFieldSpareOption2:
            r.SpareOption2 = *n;
            break;
        // Code 15 writes the same ScanAdd field as code 6, by number instead of by text.
        case kFieldScanAdd:
            r.ScanAdd = *n;
            break;
        case kFieldReverse:
            r.Reverse = *n;
            break;
        case kFieldTalkAround:
            r.TalkAround = *n;
            break;
        case kFieldSignalRelation:
            r.SignalRelation = *n;
            break;
        case kFieldCall1:
            r.Call1 = *n;
            break;
        case kFieldCall2:
            r.Call2 = *n;
            break;
        default:
            break;
        }
        break;
    }
    }
}

} // namespace korvel
