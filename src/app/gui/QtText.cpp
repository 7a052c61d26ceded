/*
 * Converts twips to pixels and back at the primary screen's logical dots per inch, or at 96 when
 * there is no screen or it reads zero or less.
 */
#include "app/gui/QtText.h"

#include <QGuiApplication>
#include <QScreen>

namespace korvel::gui {
namespace {
double dotsPerInch() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    return dpi > 0 ? dpi : 96.0;
}
} // namespace

int TwipsToPixels(int twips) {
    // At 96 dpi, 1440 twips give 96 pixels.
    return qRound(twips * dotsPerInch() / 1440.0);
}
int PixelsToTwips(int pixels) {
    return qRound(pixels * 1440.0 / dotsPerInch());
}

} // namespace korvel::gui
