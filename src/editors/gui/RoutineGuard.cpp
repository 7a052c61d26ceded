/*
 * Reports a failed routine by showing its name through ShowText in the given language.
 */
#include "editors/gui/RoutineGuard.h"

#include "app/gui/DialogService.h"

#include <QString>

namespace korvel::gui {

void ReportRoutineFailure(QWidget* window, Language lang, const char* routine) {
    ShowText(window, QString::fromLatin1(routine), lang);
}

} // namespace korvel::gui
