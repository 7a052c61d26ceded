// The embedded-message window: two lines of up to 32 characters that the
// radio shows, edited straight into the open configuration.
#pragma once

#include "app/gui/ChildWindows.h"
#include "model/ProgramState.h"

#include <QWidget>

class QLineEdit;
class QPushButton;

namespace korvel::gui {

class FrmEmbMsg : public QWidget, public CommitsPendingEdit {
    Q_OBJECT
public:
    FrmEmbMsg(ProgramState& state, QWidget* parent = nullptr);
    ~FrmEmbMsg() override;

    void commitPendingEdit() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void store(int line);

    ProgramState& state_;
    QLineEdit* text_[2];
    QPushButton* close_;
    QPushButton* help_;
};

} // namespace korvel::gui
