/*
 * Builds and reads pick lists: ShowStoredValue turns the offered entries and a stored value into a
 * ShownList, valueAt turns a picked position back into a stored value, and the index helpers clamp
 * or match positions in plain text lists.
 */
#include "editors/ShownList.h"

#include <algorithm>

namespace korvel {

bool ShownList::valueAt(int index, int& value) const {
    // The marked entry and any position outside the list give false and leave `value` untouched.
    if (index < 0 || index >= static_cast<int>(entries.size()) || isKeptEntry(index)) return false;
    // Without values, position equals value: entry 3 stands for 3.
    value = values.empty() ? index : values[static_cast<std::size_t>(index)];
    return true;
}

std::string MarkedText(const std::string& text) {
    return "[" + text + "]";
}

ShownList ShowStoredValue(const std::vector<ListEntry>& entries, int stored,
                          const std::string& unofferedText) {
    ShownList list;
    for (const ListEntry& e : entries) {
        list.entries.push_back(e.text);
        list.values.push_back(e.value);
    }
    // With duplicate values the first matching entry is the one shown.
    const auto it = std::find(list.values.begin(), list.values.end(), stored);
    if (it != list.values.end()) {
        list.shown = static_cast<int>(it - list.values.begin());
        return list;
    }
    // Entries Low 0 and High 1 with stored 7 and no text gain a third entry "[7]", shown at
    // position 2, while values stays two long.
    list.entries.push_back(
        MarkedText(unofferedText.empty() ? std::to_string(stored) : unofferedText));
    list.shown = static_cast<int>(list.entries.size()) - 1;
    list.keepsStoredValue = true;
    return list;
}

int ListIndexAt(std::size_t entryCount, int index) {
    if (entryCount == 0) return -1;
    return index >= 0 && index < static_cast<int>(entryCount) ? index : 0;
}

int ListIndexAt(const std::vector<std::string>& list, int index) {
    return ListIndexAt(list.size(), index);
}

int MatchListIndex(const std::vector<std::string>& list, const std::string& text) {
    if (list.empty()) return -1;
    const auto it = std::find(list.begin(), list.end(), text);
    return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

std::string ListEntryAt(const std::vector<std::string>& list, int index) {
    const int i = ListIndexAt(list, index);
    return i < 0 ? std::string() : list[static_cast<std::size_t>(i)];
}

std::string MatchListEntry(const std::vector<std::string>& list, const std::string& text) {
    const int i = MatchListIndex(list, text);
    return i < 0 ? std::string() : list[static_cast<std::size_t>(i)];
}

} // namespace korvel
