// The OK and Cancel buttons at the foot of the small dialogs (language, model,
// port, password).
#pragma once

#include "app/Messages.h"

#include <QString>

class QDialog;
class QGridLayout;
class QPushButton;

namespace korvel::gui {

struct OkCancelButtons {
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};

// Right: both buttons at the right; Apart: OK at the left, Cancel at the right.
enum class ButtonPlacement { Right, Apart };

// Adds "OK" and "Cancel" in `lang` as row `row` of `grid`, across its two
// columns, with the object names the windows have always had. OK is the
// dialog's default button: Enter in its list or text box presses it, so a
// keyboard user finishes the dialog as with a click (with the focus on one
// of the buttons, Enter presses that one). Cancel rejects `dialog`; the
// caller connects OK.
OkCancelButtons AddOkCancelRow(QDialog* dialog, QGridLayout* grid, int row, Language lang,
                               const QString& okName, const QString& cancelName,
                               ButtonPlacement placement = ButtonPlacement::Right);

} // namespace korvel::gui
