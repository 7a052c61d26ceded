/*
 * Shows the channel value layer's messages in the current language over the active window, with a
 * warning icon only for the range message, and shows a failed routine's name.
 */
#include "editors/gui/EditorMessageBoxes.h"

#include "app/gui/DialogService.h"

#include <QApplication>

namespace korvel::gui {

void EditorMessageBoxes::Notify(Msg id) {
    const Icon icon = id == Msg::OutOfRange ? Icon::Warning : Icon::None;
    ShowMessage(QApplication::activeWindow(), id, state_.LanguageIndex, icon);
}

void ReportRoutineFailure(QWidget* window, Language lang, const char* routine) {
    ShowText(window, QString::fromLatin1(routine), lang);
}

} // namespace korvel::gui
