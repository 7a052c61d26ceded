#include "app/gui/TextBoxes.h"

#include <QKeyEvent>
#include <QWidget>

namespace korvel::gui {

void RidTextMenu(QWidget* box) {
    box->setContextMenuPolicy(Qt::NoContextMenu);
}
void RestoreTextMenu(QWidget* box) {
    box->setContextMenuPolicy(Qt::DefaultContextMenu);
}

void EnterAsTab::Install(QObject* owner, std::initializer_list<QWidget*> widgets) {
    auto* filter = new EnterAsTab(owner);
    for (QWidget* w : widgets)
        w->installEventFilter(filter);
}

bool EnterAsTab::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    if (auto* w = qobject_cast<QWidget*>(watched)) {
        // The dialog's focus chain, as the Tab key would take it. The parts of
        // the widget itself (the text box inside an editable list) hand the
        // focus back to it, so they do not count.
        auto isNext = [w](QWidget* c) {
            return c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus) &&
                   !w->isAncestorOf(c);
        };
        QWidget* next = w->nextInFocusChain();
        while (next && next != w && !isNext(next))
            next = next->nextInFocusChain();
        if (next) next->setFocus(Qt::TabFocusReason);
    }
    return true;
}

} // namespace korvel::gui
