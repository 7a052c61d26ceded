// The port window: the serial ports present, each as "COM" and its number with
// the device beside it; OK stores the chosen number. While it is open the list
// is refreshed every second, so a port plugged in or removed shows at once.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTimer;

namespace korvel::gui {

class frmMain;

class FrmComSet : public QDialog {
    Q_OBJECT
public:
    explicit FrmComSet(frmMain& main);

    // The refresh of one timer tick (tests call it instead of waiting).
    void ReShowComPort();

protected:
    void done(int result) override;

private:
    // Fills the list; returns the first port's number (0 when there is none).
    int listPorts();
    void selectRemembered();
    void onOk();

    frmMain& main_;
    int remembered_ = 0;
    bool filling_ = false;
    QLabel* label_;
    QComboBox* combo_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QTimer* timer_; // ReShowComPortTimer
};

} // namespace korvel::gui
