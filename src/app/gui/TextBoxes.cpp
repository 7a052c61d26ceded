/*
 * Keeps editor text boxes and editable lists to a per-box character rule, and makes Enter move the
 * focus, by event filters installed on the widgets. GuardTextBox first switches off drops, input
 * methods and the context menu on the line edit, then installs a TextBoxGuard that vets key
 * presses and input-method commits. Text that the rule rewrites is sent again as a corrected
 * event, with a flag set so that the filter lets its own event through. EnterAsTab is a lighter
 * filter that only turns Return and Enter into a Tab-like focus move, and both filters share
 * FocusNext.
 */
#include "app/gui/TextBoxes.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWidget>

namespace korvel::gui {

void RidTextMenu(QWidget* box) {
    box->setContextMenuPolicy(Qt::NoContextMenu);
}
void RestoreTextMenu(QWidget* box) {
    box->setContextMenuPolicy(Qt::DefaultContextMenu);
}

void EnterAsTab::Install(QObject* owner, std::initializer_list<QWidget*> widgets) {
    // One filter object serves all the listed widgets, and parenting it to owner ties its lifetime
    // to owner rather than to any of the widgets.
    auto* filter = new EnterAsTab(owner);
    for (QWidget* w : widgets)
        w->installEventFilter(filter);
}

void EnterAsTab::FocusNext(QWidget* w) {
    // The dialog's focus chain, as the Tab key would take it. The parts of
    // the widget itself (the text box inside an editable list) hand the
    // focus back to it, so they do not count.
    auto isNext = [w](QWidget* c) {
        return c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus) &&
               !w->isAncestorOf(c);
    };
    QWidget* next = w->nextInFocusChain();
    // The walk stops when it comes round to w again, so a chain with no other focusable control
    // ends with next equal to w, and the focus is set back on w itself.
    while (next && next != w && !isNext(next))
        next = next->nextInFocusChain();
    if (next) next->setFocus(Qt::TabFocusReason);
}

bool EnterAsTab::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if (auto* w = qobject_cast<QWidget*>(watched)) FocusNext(w);
    // Every Return or Enter press is swallowed, even when watched is not a widget and no focus
    // moves.
    return true;
}

namespace {

class TextBoxGuard : public QObject {
public:
    TextBoxGuard(QObject* parent, CharRule rule, EnterKey enter)
        : QObject(parent), rule_(rule), enter_(enter) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Without this flag the resent event would be filtered again and could be rewritten and
        // resent once more.
        if (resending_) return false; // the corrected event on its way in
        switch (event->type()) {
        case QEvent::KeyPress:
            return onKey(watched, static_cast<QKeyEvent*>(event));
        case QEvent::InputMethod:
            return onInputMethod(watched, static_cast<QInputMethodEvent*>(event));
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            // The drag events are ignored and consumed, so the box never takes a drop and never
            // inserts dropped text.
            event->ignore();
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            // X11 pastes its selection on a middle click.
            return static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton;
        case QEvent::ContextMenu:
            return true;
        default:
            return false;
        }
    }

private:
    bool onKey(QObject* watched, QKeyEvent* key) {
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (enter_ == EnterKey::PassOn) return false;
            if (auto* w = qobject_cast<QWidget*>(watched)) EnterAsTab::FocusNext(w);
            return true;
        }
        // The standard key sequences are checked first, so a platform binding without Ctrl, Alt or
        // Meta (Shift+Insert where it means Paste) is caught as well.
        if (key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Copy) ||
            key->matches(QKeySequence::Paste))
            return true;
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
            // A shortcut, not a typed character (Ctrl+A still selects all).
            const int k = key->key();
            // With a modifier held, only X, C and V are eaten, and any other combination passes so
            // that the box's own shortcuts keep working.
            return k == Qt::Key_X || k == Qt::Key_C || k == Qt::Key_V;
        }
        const QString text = key->text();
        if (text.isEmpty()) return false; // movement and editing keys
        QString taken;
        // Worked case: a rule that maps 'a' to 'A' turns the text "a" into "A", which differs, so
        // the original is eaten and a new press carrying "A" is sent. If the rule gives 0 for any
        // character, the whole press is dropped; a character above 127 drops it too, and a control
        // character lets the whole press through unchanged.
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u > 127) return true;
            if (u < 0x20 || u == 0x7F) return false; // Backspace and the like
            const char mapped = rule_(static_cast<char>(u));
            if (mapped == 0) return true;
            taken += QLatin1Char(mapped);
        }
        // Unchanged text lets the original event through instead of resending a copy.
        if (taken == text) return false;
        // The resent event keeps the original key code and modifiers; only its text is the mapped
        // one.
        resend(watched, new QKeyEvent(QEvent::KeyPress, key->key(), key->modifiers(), taken));
        return true;
    }

    bool onInputMethod(QObject* watched, QInputMethodEvent* im) {
        const QString commit = im->commitString();
        const std::u32string typed = commit.toStdU32String();
        // The commit goes to FilterEnteredText as UTF-32 and comes back as UTF-8, which
        // fromStdString reads.
        const QString taken = QString::fromStdString(FilterEnteredText(typed, rule_));
        // The event passes only when the commit is kept as it is and nothing is being composed, so
        // a pending pre-edit string alone is enough to replace the event.
        if (taken == commit && im->preeditString().isEmpty()) return false;
        // Whatever was being composed goes; only what the box takes arrives.
        auto* corrected = new QInputMethodEvent;
        // The replacement range of the original is kept, so the commit lands where the input
        // method meant it to. The new event carries no pre-edit, which ends any composition.
        corrected->setCommitString(taken, im->replacementStart(), im->replacementLength());
        resend(watched, corrected);
        return true;
    }

    void resend(QObject* watched, QEvent* event) {
        // The flag is set only around the synchronous sendEvent, so the filter passes just this
        // one event. The event is owned here and is deleted once the box has handled it.
        resending_ = true;
        QCoreApplication::sendEvent(watched, event);
        resending_ = false;
        delete event;
    }

    CharRule rule_;
    EnterKey enter_;
    // True only while resend is inside sendEvent.
    bool resending_ = false;
};

void prepareBox(QLineEdit* box) {
    box->setAcceptDrops(false);
    // With input methods off, the box gets plain key presses, which onKey can vet one character at
    // a time.
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    RidTextMenu(box);
}

} // namespace

void GuardTextBox(QLineEdit* box, CharRule rule, EnterKey enter, int maxLength) {
    prepareBox(box);
    if (maxLength > 0) box->setMaxLength(maxLength);
    // The guard is parented to the box, so it goes when the box goes.
    box->installEventFilter(new TextBoxGuard(box, rule, enter));
}

void GuardTextBox(QComboBox* list, CharRule rule, EnterKey enter) {
    QLineEdit* edit = list->lineEdit();
    // A list that is not editable has no text box and stays unguarded.
    if (!edit) return;
    prepareBox(edit);
    list->setAttribute(Qt::WA_InputMethodEnabled, false);
    // One guard, parented to the list, watches both the list and its text box, so its single
    // resending_ flag covers an event resent to either of them.
    auto* guard = new TextBoxGuard(list, rule, enter);
    list->installEventFilter(guard);
    edit->installEventFilter(guard);
}

} // namespace korvel::gui
