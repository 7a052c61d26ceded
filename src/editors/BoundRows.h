// The controls of an editor window as rows of data: which control, its
// caption in both languages, what it offers and which stored value it edits.
// A window builds its controls by looping over its rows; the printed report
// reads the same rows to get the same captions and texts without opening any
// window.
//
// Showing a row never writes: a stored value that a list does not offer is
// shown by the marked entry of ShownList.h, a check box whose value is neither
// of its two states is shown part-ticked. Only a user's pick, click or typing
// stores (the Store* functions), and only then do the row's consequences in
// the document (afterStore) run.
#pragma once

#include "app/LanguageTables.h"
#include "editors/ShownList.h"
#include "editors/TextRules.h"
#include "model/ProgramState.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace korvel {

// A text in both languages that a row owns (rows are built at run time).
struct RowText {
    std::string english, chinese;
    RowText() = default;
    RowText(TextItem t) : english(t.english), chinese(t.chinese) {} // NOLINT: implicit on purpose
    RowText(std::string en, std::string zh) : english(std::move(en)), chinese(std::move(zh)) {}
    const std::string& operator()(Language lang) const {
        return lang == Language::Chinese ? chinese : english;
    }
};

enum class RowKind { List, Check, Text };

struct BoundRow {
    int id = 0;          // the window's store id for this control
    std::string control; // object name: "Combo1(0)", "Check1(4)", "Text1(0)"
    std::string label;   // the caption control; empty when the control carries its caption
    RowText caption;
    RowKind kind = RowKind::List;
    bool shown = true; // hidden rows are loaded like the others, for the report

    // List: the entries in list order, in a language.
    std::function<std::vector<ListEntry>(const ProgramState&, Language)> entries;
    // List: the entry value a stored value is shown as, where the list shows
    // several stored values by one entry (a key of 255 shows "None" as 0 does).
    std::function<int(int stored)> shownAs;
    // List: the value that stands for "no entry": a list without entries shows
    // nothing for it (a list with entries shows it marked).
    std::optional<int> noEntryValue;
    // List: the text of a stored value no entry stands for (shown marked); the
    // number when not set or empty.
    std::function<std::string(int value, Language)> unofferedText;
    // List and check box: the stored value.
    std::function<int(const ProgramState&)> get;
    std::function<void(ProgramState&, int)> set;
    // Check box: the stored values of a ticked and of a clear box.
    int tickedValue = 1;
    int clearValue = 0;
    // Text box.
    std::function<std::string(const ProgramState&)> getText;
    std::function<void(ProgramState&, std::string_view)> setText;
    CharRule charRule = AnyPrintableChar;
    int maxLength = 0;
    // What a user's change brings with it in the document beyond the field.
    std::function<void(ProgramState&)> afterStore;
};
using BoundRows = std::vector<BoundRow>;

// What every row has, whatever it binds to.
BoundRow RowHead(int id, std::string control, std::string label, RowText caption,
                 RowKind kind = RowKind::List, bool shown = true);

// A list or check box row that stores one integer field of a block of the
// document; `blockOf` picks the block out of the state, const or not
// (`[](auto& s) -> auto& { return s.Config.Scan; }`).
template <typename BlockOf, typename Block, typename Field>
void BindField(BoundRow& r, BlockOf blockOf, Field Block::*field) {
    static_assert(std::is_integral_v<Field> && sizeof(Field) <= sizeof(int));
    r.get = [blockOf, field](const ProgramState& s) { return static_cast<int>(blockOf(s).*field); };
    r.set = [blockOf, field](ProgramState& s, int v) { blockOf(s).*field = static_cast<Field>(v); };
}

// The row with that id or control name, or nullptr.
const BoundRow* FindRow(const BoundRows& rows, int id);
const BoundRow* FindRow(const BoundRows& rows, std::string_view control);
// The rows with those ids, in the order given (ids without a row are left out).
std::vector<const BoundRow*> RowsWithIds(const BoundRows& rows, std::initializer_list<int> ids);
// All rows, in their order.
std::vector<const BoundRow*> AllRows(const BoundRows& rows);

// A list row as it shows the document.
ShownList ShowListRow(const ProgramState& s, const BoundRow& row, Language lang);

// A check box as it shows the document.
enum class CheckShown { Clear, Ticked, Other };
CheckShown ShowCheckRow(const ProgramState& s, const BoundRow& row);

// The switch texts a check box's state prints as.
inline constexpr TextItem kSwitchOn{"On", "开"};
inline constexpr TextItem kSwitchOff{"Off", "关"};

// What the row's control shows, as one text: a list's shown entry (marked
// when kept), "On"/"Off" for a check box (its number, marked, for any other
// value), a text box's text.
std::string RowShownText(const ProgramState& s, const BoundRow& row, Language lang);

// A user's change. A pick of the marked entry, or of no entry, stores nothing
// and returns false; otherwise the value is stored, afterStore runs, and the
// result says whether the document changed.
bool StoreListPick(ProgramState& s, const BoundRow& row, const ShownList& shown, int index);
bool StoreCheck(ProgramState& s, const BoundRow& row, bool ticked);
bool StoreText(ProgramState& s, const BoundRow& row, std::string_view text);

// A list row's entries (BoundRow::entries).
using RowEntries = std::function<std::vector<ListEntry>(const ProgramState&, Language)>;
// Entries that are the same in every document and language.
RowEntries FixedEntries(std::vector<ListEntry> entries);

// Entries "first", "first + step", … (`count` of them); entry i stands for
// the stored value value0 + i.
std::vector<ListEntry> NumberEntries(int first, int step, int count, int value0 = 0);
// Entries from texts; entry i stands for value i.
std::vector<ListEntry> IndexedEntries(const std::vector<std::string>& texts);
template <std::size_t K>
std::vector<ListEntry> IndexedEntries(const TextList<K>& list, Language l) {
    std::vector<std::string> texts;
    for (std::string_view t : list(l))
        texts.emplace_back(t);
    return IndexedEntries(texts);
}
// The texts of a list in the window's language; entry i stands for value i.
template <std::size_t K> RowEntries TextEntries(TextList<K> list) {
    return [list](const ProgramState&, Language l) { return IndexedEntries(list, l); };
}

} // namespace korvel
