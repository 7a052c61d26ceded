// Conversions between the core's UTF-8 texts and paths and Qt's strings.
#pragma once

#include <QString>

#include <filesystem>
#include <string>
#include <string_view>

namespace korvel::gui {

inline QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
inline std::string U(const QString& s) {
    return s.toStdString();
}
inline QString QPath(const std::filesystem::path& p) {
    return QString::fromStdString(p.string());
}

// Twips (1/1440 inch) to pixels at the screen's logical resolution and back.
int TwipsToPixels(int twips);
int PixelsToTwips(int pixels);

} // namespace korvel::gui
