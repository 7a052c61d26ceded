/*
 * Builds the texts and names the File menu's flows need: the file name of a path, the overwrite
 * question, a save path with ".dat" added, the failure lines shown under a failed load or save,
 * and the recent-files list. The failure lines are built apart from their message and joined by
 * WithFailureLine, which adds nothing when the line is empty. Sizes in those lines pass through
 * GroupedNumber.
 */
#include "app/FileCommands.h"

#include "model/ConfigLayout.h"

#include <algorithm>
#include <filesystem>

namespace korvel {

// Both "/" and "\" count as separators, whichever comes last. A path with neither is its own file
// name, and a path ending in a separator gives an empty name.
std::string FileNameOf(std::string_view path) {
    const auto slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string OverwriteQuestion(std::string_view documentPath, Language lang) {
    return "\"" + FileNameOf(documentPath) + "\"" + std::string(MessageText(Msg::Overwrite, lang));
}

// Only the file name is checked, so a dot in a folder name does not count as an extension:
// "a.b/radio1" → "a.b/radio1.dat" and "radio1." → "radio1.dat". An empty name takes the first
// branch before back() is read.
std::string WithDataExtension(std::string path) {
    const std::string name = FileNameOf(path);
    if (name.find('.') == std::string::npos || name.back() == '.') {
        if (!path.empty() && path.back() == '.') path.pop_back();
        path += ".dat";
    }
    return path;
}

// Commas are inserted from the right in steps of three, so earlier positions stay valid. For
// "5242880" (7 digits), i=4 gives "5242,880", i=1 gives "5,242,880", and i=-2 ends the loop.
std::string GroupedNumber(unsigned long long n) {
    std::string digits = std::to_string(n);
    for (auto i = static_cast<std::ptrdiff_t>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<std::size_t>(i), ",");
    return digits;
}

std::string LoadFailureLine(const LoadResult& r, const std::string& path, Language lang) {
    std::string why;
    switch (r.message) {
    // The line compares the record size with the file's actual size. If that size cannot be read,
    // the result's own detail is used instead.
    case Msg::FileVersionError: {
        std::error_code ec;
        const auto size = std::filesystem::file_size(path, ec);
        why = ec ? r.detail
                 : FormatMessage({Msg::DataFileSizeDetail,
                                  {GroupedNumber(layout::kRecordSize), GroupedNumber(size)}},
                                 lang);
        break;
    }
    case Msg::ModelError:
        why = MessageText(Msg::DataFileModelDetail, lang);
        break;
    default:
        why = r.detail;
        break;
    }
    // An empty reason gives an empty line, so WithFailureLine leaves the message alone.
    return why.empty() ? std::string() : path + ": " + why;
}

std::string SaveFailureLine(const SaveResult& r, const std::string& path) {
    return r.detail.empty() ? std::string() : path + ": " + r.detail;
}

std::string WithFailureLine(std::string_view message, const std::string& line) {
    std::string text(message);
    if (!line.empty()) text += "\r\n" + line;
    return text;
}

// Every older copy of the path is removed before it goes to the front. With keep 3 and {b,a,c},
// adding a gives {a,b,c}; keep 0 always leaves the list empty.
void AddRecentFile(std::vector<std::string>& recent, const std::string& path, std::size_t keep) {
    recent.erase(std::remove(recent.begin(), recent.end(), path), recent.end());
    recent.insert(recent.begin(), path);
    if (recent.size() > keep) recent.resize(keep);
}

} // namespace korvel
