// How a pick list shows a stored value: the entries it offers, the stored
// value each entry stands for, and which entry shows the value the document
// holds.
//
// Looking never changes the document: a stored value that no entry stands for
// (a key code the radio knows but the list does not offer, a damaged number)
// is shown by one extra entry at the end, its text in square brackets
// ("[FleetSync]", or the number for a value without a text, "[7]"). That
// entry stands for "keep what is stored": picking it, or leaving the list on
// it, writes nothing.
#pragma once

#include <string>
#include <vector>

namespace korvel {

struct ShownList {
    std::vector<std::string> entries;
    // The stored value of each entry (empty: entry i stands for value i). The
    // marked entry has none.
    std::vector<int> values;
    int shown = -1; // the entry that shows the stored value; -1: none
    // The last entry is the marked one that keeps an unoffered stored value.
    bool keepsStoredValue = false;

    bool isKeptEntry(int index) const {
        return keepsStoredValue && index == static_cast<int>(entries.size()) - 1;
    }
    // The stored value entry `index` stands for; nothing for the marked entry
    // and for an index outside the list.
    bool valueAt(int index, int& value) const;
};

// One entry of a pick list: its text and the stored value it stands for.
struct ListEntry {
    std::string text;
    int value = 0;
    friend bool operator==(const ListEntry&, const ListEntry&) = default;
};

// The list for `stored`: the entry whose value equals it, else the marked
// entry "[<unofferedText>]" (the number when the text is empty).
ShownList ShowStoredValue(const std::vector<ListEntry>& entries, int stored,
                          const std::string& unofferedText = {});

// The text in square brackets that marks a kept, unoffered value.
std::string MarkedText(const std::string& text);

// The entry at `index`, or the first entry when `index` is negative or past
// the end; an empty text for an empty list.
std::string ListEntryAt(const std::vector<std::string>& list, int index);
// The entry equal to `text`, or the first entry when none is; an empty text
// for an empty list.
std::string MatchListEntry(const std::vector<std::string>& list, const std::string& text);
// The same two as positions: -1 for an empty list.
int ListIndexAt(const std::vector<std::string>& list, int index);
int ListIndexAt(std::size_t entryCount, int index);
int MatchListIndex(const std::vector<std::string>& list, const std::string& text);

} // namespace korvel
