// Function Setup: the radio-wide settings that are not tied to a channel
// (time-out timer, squelch, voice prompt, battery save, squelch tails, alert
// lock, band extension, VOX), each written into the document as it changes.
// The window also holds, never shown, the controls of the further optional
// features, loaded like the others.
#pragma once

#include "editors/gui/EditorWindow.h"

namespace korvel::gui {

class FrmOptFeatures : public EditorWindow {
    Q_OBJECT
public:
    explicit FrmOptFeatures(ProgramState& state, QWidget* parent = nullptr);

protected:
    void showState() override;
    void afterUserStore(const BoundRow& row) override;
};

} // namespace korvel::gui
