// The channel value layer's messages ("Frequency is out of range." …) shown
// as message boxes through the dialog service.
#pragma once

#include "editors/EditorNotifier.h"
#include "model/ProgramState.h"

class QWidget;

namespace korvel::gui {

class MessageNotifier : public EditorNotifier {
public:
    MessageNotifier(const ProgramState& state, QWidget* parent) : state_(state), parent_(parent) {}
    void Notify(Msg id) override;

private:
    const ProgramState& state_;
    QWidget* parent_;
};

} // namespace korvel::gui
