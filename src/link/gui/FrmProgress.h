// The progress window of a read or a write: modal for the user (it offers no
// command), while the link goes on behind it. It closes only when the
// operation ends.
#pragma once

#include "app/Messages.h"

#include <QDialog>

class QLabel;
class QProgressBar;

namespace korvel::gui {

class FrmProgress : public QDialog {
    Q_OBJECT
public:
    FrmProgress(bool writing, Language lang, QWidget* parent);
    void SetProgress(int percent);
    int percent() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* label1_;
    QProgressBar* bar_;
    QLabel* label2_;
};

} // namespace korvel::gui
