// Behaviour shared by the text boxes and lists of the dialogs and editors.
#pragma once

#include "editors/TextRules.h"

#include <QObject>

class QComboBox;
class QLineEdit;
class QWidget;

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
    // Moves the focus from `from` to the next control as Tab would.
    static void FocusNext(QWidget* from);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// What Enter does in a guarded box: move on as Tab (dialogs and editor
// windows), or reach the box's own handler (the grid's cell editors).
enum class EnterKey { MovesFocus, PassOn };

// The rules of every editor text box, whichever way text arrives: typed keys,
// input-method commits, drag and drop and the X11 middle-click paste.
// Ctrl+X, Ctrl+C and Ctrl+V (and their other bindings) are dropped, as are
// characters above 127; printable characters go through the box's rule (which
// may drop them or turn them into others, "a" into "A"); nothing can be
// dropped onto the box, the middle button pastes nothing and there is no
// context menu. Input methods are switched off for the box, since it takes
// nothing they could compose. `maxLength` 0 leaves the box's own limit.
void GuardTextBox(QLineEdit* box, CharRule rule, EnterKey enter = EnterKey::MovesFocus,
                  int maxLength = 0);
// The same for a list that accepts typing: the list itself receives the keys
// and input-method events, its text box the mouse and the drops.
void GuardTextBox(QComboBox* list, CharRule rule, EnterKey enter = EnterKey::MovesFocus);

} // namespace korvel::gui
