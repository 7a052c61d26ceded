/*
 * Implements the row helpers: lookup by id or control name, turning a row's stored value into what
 * its control shows, and storing a user's change. Showing only calls get, entries and the text
 * callbacks. Storing calls set or setText, then afterStore, and compares a copy of the document
 * taken beforehand to tell the caller whether anything changed.
 */
#include "editors/BoundRows.h"

#include <algorithm>
#include <utility>

namespace korvel {

BoundRow RowHead(int id, std::string control, std::string label, RowText caption, RowKind kind,
                 bool shown) {
    BoundRow r;
    r.id = id;
    r.control = std::move(control);
    r.label = std::move(label);
    r.caption = std::move(caption);
    r.kind = kind;
    r.shown = shown;
    return r;
}

// Returns the first row with that id; a later duplicate is never found.
const BoundRow* FindRow(const BoundRows& rows, int id) {
    const auto it =
        std::find_if(rows.begin(), rows.end(), [id](const BoundRow& r) { return r.id == id; });
    return it == rows.end() ? nullptr : &*it;
}

const BoundRow* FindRow(const BoundRows& rows, std::string_view control) {
    const auto it = std::find_if(rows.begin(), rows.end(),
                                 [control](const BoundRow& r) { return r.control == control; });
    return it == rows.end() ? nullptr : &*it;
}

std::vector<const BoundRow*> RowsWithIds(const BoundRows& rows, std::initializer_list<int> ids) {
    std::vector<const BoundRow*> out;
    // Ids without a row are dropped, so the result can be shorter than the list given.
    for (int id : ids)
        if (const BoundRow* r = FindRow(rows, id)) out.push_back(r);
    return out;
}

std::vector<const BoundRow*> AllRows(const BoundRows& rows) {
    std::vector<const BoundRow*> out;
    for (const BoundRow& r : rows)
        out.push_back(&r);
    return out;
}

ShownList ShowListRow(const ProgramState& s, const BoundRow& row, Language lang) {
    // shownAs lets several stored values select one entry; without it, the stored value is matched
    // directly.
    const int stored = row.shownAs ? row.shownAs(row.get(s)) : row.get(s);
    std::vector<ListEntry> entries = row.entries(s, lang);
    // An empty list whose stored value is the no-entry value shows nothing, not even a marked
    // entry.
    if (entries.empty() && row.noEntryValue && stored == *row.noEntryValue) return {};
    const std::string unoffered =
        row.unofferedText ? row.unofferedText(stored, lang) : std::string();
    return ShowStoredValue(entries, stored, unoffered);
}

CheckShown ShowCheckRow(const ProgramState& s, const BoundRow& row) {
    const int stored = row.get(s);
    // tickedValue is tested first, so if it equals clearValue the box shows ticked.
    if (stored == row.tickedValue) return CheckShown::Ticked;
    if (stored == row.clearValue) return CheckShown::Clear;
    return CheckShown::Other;
}

std::string RowShownText(const ProgramState& s, const BoundRow& row, Language lang) {
    switch (row.kind) {
    case RowKind::List: {
        const ShownList list = ShowListRow(s, row, lang);
        // A shown index below 0 means no entry is selected, and the row shows empty text.
        return list.shown < 0 ? std::string() : list.entries[static_cast<std::size_t>(list.shown)];
    }
    case RowKind::Check:
        switch (ShowCheckRow(s, row)) {
        case CheckShown::Ticked:
            return std::string(kSwitchOn(lang));
        case CheckShown::Clear:
            return std::string(kSwitchOff(lang));
        case CheckShown::Other:
            // A value that is neither state prints as its number, marked; for example 2 on a box
            // whose values are 1 and 0.
            return MarkedText(std::to_string(row.get(s)));
        }
        return {};
    case RowKind::Text:
        return row.getText(s);
    }
    return {};
}

namespace {

bool storeValue(ProgramState& s, const BoundRow& row, int value) {
    // The copies are taken before set, so the comparison covers the effects of both set and
    // afterStore.
    const RadioConfig before = s.Config;
    const ExtraOptions extraBefore = s.Extra;
    row.set(s, value);
    if (row.afterStore) row.afterStore(s);
    // Only Config and Extra are compared, so a row that writes elsewhere, such as the batch flags
    // in Editor, returns false even when it changed a value.
    return !(before == s.Config) || !(extraBefore == s.Extra);
}

} // namespace

bool StoreListPick(ProgramState& s, const BoundRow& row, const ShownList& shown, int index) {
    int value = 0;
    // valueAt fails for the marked entry or an index without an entry; nothing is stored then, and
    // afterStore does not run.
    if (!shown.valueAt(index, value)) return false;
    return storeValue(s, row, value);
}

bool StoreCheck(ProgramState& s, const BoundRow& row, bool ticked) {
    return storeValue(s, row, ticked ? row.tickedValue : row.clearValue);
}

bool StoreText(ProgramState& s, const BoundRow& row, std::string_view text) {
    const RadioConfig before = s.Config;
    row.setText(s, text);
    if (row.afterStore) row.afterStore(s);
    // Text rows compare Config only, so a change made to Extra is not reported.
    return !(before == s.Config);
}

RowEntries FixedEntries(std::vector<ListEntry> entries) {
    // The entries are moved into the closure once and copied out on each call, whatever the state
    // or language.
    return [entries = std::move(entries)](const ProgramState&, Language) { return entries; };
}

std::vector<ListEntry> NumberEntries(int first, int step, int count, int value0) {
    std::vector<ListEntry> out;
    // For example, first 5, step 5, count 3, value0 1 gives "5"→1, "10"→2, "15"→3.
    for (int i = 0; i < count; ++i)
        out.push_back({std::to_string(first + step * i), value0 + i});
    return out;
}

std::vector<ListEntry> IndexedEntries(const std::vector<std::string>& texts) {
    std::vector<ListEntry> out;
    for (std::size_t i = 0; i < texts.size(); ++i)
        out.push_back({texts[i], static_cast<int>(i)});
    return out;
}

} // namespace korvel
