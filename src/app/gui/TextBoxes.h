// Behaviour shared by the text boxes and lists of the dialogs and editors.
#pragma once

#include <QObject>

class QWidget;
class QLineEdit;

namespace korvel::gui {

// Takes the right-click context menu away from a text box (RidTextMenu) and
// gives it back (RestoreTextMenu).
void RidTextMenu(QWidget* box);
void RestoreTextMenu(QWidget* box);

// Enter in the watched list or text box moves the focus on as Tab does and is
// not passed on.
class EnterAsTab : public QObject {
public:
    explicit EnterAsTab(QObject* parent) : QObject(parent) {}
    // Installs one filter, owned by `owner`, on each widget.
    static void Install(QObject* owner, std::initializer_list<QWidget*> widgets);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace korvel::gui
