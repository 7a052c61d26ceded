#include "app/FileCommands.h"

namespace korvel {

std::string FileNameOf(std::string_view path) {
    const auto slash = path.find_last_of("/\\");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string OverwriteQuestion(std::string_view documentPath, Language lang) {
    return "\"" + FileNameOf(documentPath) + "\"" + std::string(MessageText(Msg::Overwrite, lang));
}

std::string WithDataExtension(std::string path) {
    const std::string name = FileNameOf(path);
    if (name.find('.') == std::string::npos || name.back() == '.') {
        if (!path.empty() && path.back() == '.') path.pop_back();
        path += ".dat";
    }
    return path;
}

} // namespace korvel
