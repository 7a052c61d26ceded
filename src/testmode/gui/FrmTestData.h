// The test-data window: the radio's factory tuning values as hexadecimal
// numbers, one box per value. It edits a copy of the values of its own, which
// Load fills from a .ted file and Save writes to one; OK hands the copy to
// the program, Cancel drops it.
#pragma once

#include "model/ProgramState.h"
#include "testmode/TestDataForm.h"

#include <QDialog>

#include <array>

class QLineEdit;
class QPushButton;

namespace korvel::gui {

class FrmTestData : public QDialog {
    Q_OBJECT
public:
    FrmTestData(ProgramState& state, QWidget* parent);

    // The window's copy of the 16 test values.
    const TestValues& windowCopy() const { return copy_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The boxes show the copy (each through the box rule).
    void showCopy();
    // The copy takes the boxes' values (entries 14 and 15 keep theirs).
    void readBoxes();
    void onLoad();
    void onSave();
    void onOk();

    ProgramState& state_;
    TestValues copy_;
    std::array<QLineEdit*, kTestDataRows> boxes_{};
    QPushButton* load_;
    QPushButton* save_;
};

} // namespace korvel::gui
