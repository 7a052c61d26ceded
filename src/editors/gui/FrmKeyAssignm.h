// Key Setting: the function of each programmable side key, for a short and a
// long press, written into the document as it is picked.
#pragma once

#include "editors/gui/EditorWindow.h"

class QComboBox;

namespace korvel::gui {

class FrmKeyAssignm : public EditorWindow {
    Q_OBJECT
public:
    explicit FrmKeyAssignm(ProgramState& state, QWidget* parent = nullptr);

    // Shows the four keys (the alert lock of Function Setup calls it too).
    void SetShowData() { ShowDocument(); }

private:
    QComboBox* master_ = nullptr; // Combo1(4): all sixteen functions, never shown
};

} // namespace korvel::gui
