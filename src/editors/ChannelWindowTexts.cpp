/*
 * Builds the channel window texts that depend on a language or a count rather than being
 * constants: the grid caption with its row number, and the dialog's channel, call and
 * signal-relation list entries.
 */
#include "editors/ChannelWindowTexts.h"

namespace korvel {

// The closing bracket is added here, so row 5 in English gives "Channel Information[Channel - 5]".
std::string grid_text::Caption(Language lang, int row) {
    std::string caption(kCaptionPrefix(lang));
    caption += ' ';
    caption += std::to_string(row);
    caption += ']';
    return caption;
}

std::vector<std::string> dialog_text::ChannelEntries() {
    std::vector<std::string> entries;
    for (int position = 1; position <= grid_text::kRows; ++position)
        entries.push_back(std::to_string(position));
    return entries;
}

std::vector<std::string> dialog_text::CallEntries(Language lang) {
    std::vector<std::string> entries{std::string(kCallOff(lang))};
    for (const std::string& position : ChannelEntries())
        entries.push_back(position);
    return entries;
}

std::vector<std::string> dialog_text::SignalRelationEntries(Language lang) {
    std::vector<std::string> entries;
    for (const TextItem& item : kSignalRelationEntries)
        entries.emplace_back(item(lang));
    return entries;
}

} // namespace korvel
