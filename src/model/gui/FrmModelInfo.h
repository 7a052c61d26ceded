// The model window: shows the model name and the band of the open document;
// choosing another band (or typing another name) starts a new document for it.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace korvel::gui {

class frmMain;

class FrmModelInfo : public QDialog {
    Q_OBJECT
public:
    explicit FrmModelInfo(frmMain& main);

private:
    void onOk();

    frmMain& main_;
    QLabel* labels_[2];
    QComboBox* combo1_; // model name
    QComboBox* combo2_; // band
    QPushButton* ok_;
    QPushButton* cancel_;
};

} // namespace korvel::gui
