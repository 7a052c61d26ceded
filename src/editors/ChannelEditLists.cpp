/*
 * Builds the pick-only lists for the channel edit dialog and the grid's list editors from the
 * option texts of ChannelFieldText. DialogList reads the channel's record and cuts the option
 * texts down to the entries this channel may choose. It then lets showValue select the entry for
 * the stored value, or append a marked entry for a value the list lacks. GridColumnEntries gives
 * the grid's fixed column lists in the order they are offered.
 */
#include "editors/ChannelEditLists.h"

#include "editors/ChannelFieldText.h"
#include "editors/ChannelWindowTexts.h"
#include "editors/ToneList.h"

#include <algorithm>

namespace korvel {
namespace {

// Keeps at most `count` leading entries; a shorter list comes back whole, so a count above its
// size changes nothing.
std::vector<std::string> firstEntries(std::vector<std::string> entries, std::size_t count) {
    if (entries.size() > count) entries.resize(count);
    return entries;
}

// Entry i of the list shows stored value i. A value the list has no entry for
// gets the marked entry: the field's own text for it, else the number.
ShownList showValue(std::vector<std::string> entries, int value, const std::string& valueText) {
    ShownList list;
    list.entries = std::move(entries);
    if (value >= 0 && value < static_cast<int>(list.entries.size())) {
        list.shown = value;
        return list;
    }
    list.entries.push_back(MarkedText(valueText.empty() ? std::to_string(value) : valueText));
    list.shown = static_cast<int>(list.entries.size()) - 1;
    list.keepsStoredValue = true;
    return list;
}

} // namespace

ShownList DialogList(const ProgramState& s, ChannelDialogList list, int slot) {
    const Language lang = s.LanguageIndex;
    const ChannelRecord& r = s.Config.channel(slot);
    // The decode tone decides both which SpUnmute texts are used and whether the Repeater lock-out
    // is offered.
    const bool hasDecodeTone = !IsNoTone(FieldText(r.DecodeTone));
    const auto valueText = [&](int fieldCode, int value) {
        return ChannelValueText(s, fieldCode, value, slot);
    };

    switch (list) {
    case ChannelDialogList::OptSignal:
        // Only None and DTMF are offered; a stored 2 falls outside them and shows as a marked
        // entry with the text FleetSync, at index 2.
        return showValue(firstEntries(ChannelOptionTexts(kFieldOptSignal, lang), 2), r.OptSignal,
                         valueText(kFieldOptSignal, r.OptSignal));
    case ChannelDialogList::SpUnmute:
        // Without option signalling only the first SpUnmute text is offered, so a stored 1 or 2
        // shows marked; with it, all three are offered.
        return showValue(firstEntries(ChannelOptionTexts(kFieldSpUnmute, lang, hasDecodeTone),
                                      r.OptSignal != 0 ? 3 : 1),
                         r.SpUnmute, valueText(kFieldSpUnmute, r.SpUnmute));
    case ChannelDialogList::TxPower:
        return showValue(ChannelOptionTexts(kFieldTxPower, lang), r.TxPower,
                         valueText(kFieldTxPower, r.TxPower));
    case ChannelDialogList::Spacing:
        return showValue(ChannelOptionTexts(kFieldSpacing, lang), r.ChannelSpacing,
                         valueText(kFieldSpacing, r.ChannelSpacing));
    case ChannelDialogList::BusyLockout:
        // Off and Carrier without a decode tone, with Repeater added when there is one; Option
        // Signalling (3) is never offered, so it always shows marked.
        return showValue(
            firstEntries(ChannelOptionTexts(kFieldBusyLockout, lang), hasDecodeTone ? 3 : 2),
            r.BusyLockout, valueText(kFieldBusyLockout, r.BusyLockout));
    case ChannelDialogList::PttId:
        return showValue(ChannelOptionTexts(kFieldPttId, lang), r.PttId,
                         valueText(kFieldPttId, r.PttId));
    case ChannelDialogList::AutodialMemory:
        // Shown as the memory number (value + 1); only memory 1 is offered.
        return showValue({"1"}, r.AutodialMemory, std::to_string(r.AutodialMemory + 1));
    case ChannelDialogList::SignalRelation:
        // The empty value text makes an out-of-range value show as its number; a stored 5 shows a
        // marked "5".
        return showValue(dialog_text::SignalRelationEntries(lang), r.SignalRelation, {});
    case ChannelDialogList::Call1:
        return showValue(dialog_text::CallEntries(lang), r.Call1, {});
    case ChannelDialogList::Call2:
        return showValue(dialog_text::CallEntries(lang), r.Call2, {});
    }
    // Reached only for a value outside the enumerators, giving an empty list.
    return {};
}

std::vector<std::string> GridColumnEntries(const ProgramState& s, int column) {
    const Language lang = s.LanguageIndex;
    switch (column) {
    case kFieldTxPower:
    case kFieldOptSignal:
    case kFieldSpacing:
        return ChannelOptionTexts(column, lang);
    case kFieldScanAddText: {
        // Stored 1 = Add, 0 = Del; the list offers Add first.
        std::vector<std::string> entries = ChannelOptionTexts(column, lang);
        std::reverse(entries.begin(), entries.end());
        return entries;
    }
    case kFieldPttId: {
        std::vector<std::string> entries;
        // The PTT ID column takes its own grid texts instead of ChannelOptionTexts, each item
        // evaluated for the current language.
        for (const TextItem& item : grid_text::kPttIdColumnEntries)
            entries.emplace_back(item(lang));
        return entries;
    }
    // The frequency and tone columns, and any other code, have no list here.
    default:
        return {};
    }
}

} // namespace korvel
