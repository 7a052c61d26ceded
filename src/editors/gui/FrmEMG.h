// The embedded-information window: what a radio reported about itself in the
// last radio-information read (model, band, serial number, dates, codes).
// It only displays; the rows for the dealer and the maintenance exist hidden
// for the printed report.
#pragma once

#include "model/ProgramState.h"

#include <QDialog>
#include <QMap>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace korvel::gui {

class FrmEMG : public QDialog {
    Q_OBJECT
public:
    FrmEMG(const ProgramState& state, QWidget* parent);
    // Shows RadioInfo in the controls.
    void ShowByData();

private:
    const ProgramState& state_;
    QMap<QString, QLineEdit*> texts_; // "Text1(6)" …
    QPlainTextEdit* reason_;          // Text1(4): the maintenance reason, several lines
    QComboBox* combo_[2];
    QPushButton* close_;
    QPushButton* help_;
};

} // namespace korvel::gui
