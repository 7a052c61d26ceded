// The embedded-message window: two lines of up to 32 characters that the
// radio shows, edited straight into the open configuration.
#pragma once

#include "editors/gui/EditorWindow.h"

namespace korvel::gui {

class FrmEmbMsg : public EditorWindow {
    Q_OBJECT
public:
    explicit FrmEmbMsg(ProgramState& state, QWidget* parent = nullptr);
};

} // namespace korvel::gui
