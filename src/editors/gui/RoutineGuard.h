// A window routine that meets an unexpected failure shows its own name in a
// plain box ("frmCommChInfo_SetGridData") and returns; the window goes on.
#pragma once

#include "app/Messages.h"

#include <exception>

class QWidget;

namespace korvel::gui {

void ReportRoutineFailure(QWidget* window, Language lang, const char* routine);

template <typename Routine>
void RunRoutine(QWidget* window, Language lang, const char* routine, Routine&& body) {
    try {
        body();
    } catch (const std::exception&) {
        ReportRoutineFailure(window, lang, routine);
    }
}

} // namespace korvel::gui
