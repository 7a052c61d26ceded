// The channel value layer's messages (the range warning, "Not IsNumeric") as
// message boxes of the dialog service, over the window that is active.
#pragma once

#include "editors/EditorNotifier.h"
#include "model/ProgramState.h"

#include <QString>

#include <exception>

class QWidget;

namespace korvel::gui {

class EditorMessageBoxes : public EditorNotifier {
public:
    explicit EditorMessageBoxes(const ProgramState& state) : state_(state) {}
    void Notify(Msg id) override;

private:
    const ProgramState& state_;
};

// Runs a window routine; an unexpected failure inside it shows the routine's
// name in a plain box ("frmCommChInfo_SetGridData") and the window goes on.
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
