// The language window: the user picks the language shown for the rest of the
// run. It only changes LanguageIndex; the main window applies the change when
// it becomes active again.
#pragma once

#include "model/ProgramState.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace korvel::gui {

class FrmSetLanguage : public QDialog {
    Q_OBJECT
public:
    FrmSetLanguage(ProgramState& state, QWidget* parent);

private:
    void onOk();

    ProgramState& state_;
    QLabel* label_;
    QComboBox* combo_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace korvel::gui
