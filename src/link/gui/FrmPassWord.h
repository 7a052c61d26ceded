// The password window: the programming password this program presents to a
// radio, typed masked. It never changes the password stored in a radio.
#pragma once

#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace korvel::gui {

class FrmPassWord : public QDialog {
    Q_OBJECT
public:
    // `password` is the program's password; OK replaces it, Cancel leaves it.
    FrmPassWord(std::string& password, int languageIndex, QWidget* parent);

private:
    std::string& password_;
    QLabel* label_;
    QLineEdit* text_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace korvel::gui
