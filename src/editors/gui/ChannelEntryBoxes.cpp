#include "editors/gui/ChannelEntryBoxes.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

namespace korvel::gui {

void FreqKeyFilter::Install(QLineEdit* box) {
    box->setAcceptDrops(false);
    box->installEventFilter(new FreqKeyFilter(box));
}

bool FreqKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Cut) || key->matches(QKeySequence::Copy) ||
            key->matches(QKeySequence::Paste))
            return true;
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
            // A shortcut, not a typed character (Ctrl+A still selects all).
            const int k = key->key();
            return k == Qt::Key_X || k == Qt::Key_C || k == Qt::Key_V;
        }
        const QString text = key->text();
        if (text.isEmpty()) return false; // movement and editing keys
        for (const QChar c : text) {
            if (c.unicode() > 127) return true;
            if (c.isPrint() && !(c.isDigit() || c == QLatin1Char('.'))) return true;
        }
        return false;
    }
    case QEvent::MouseButtonRelease:
        // X11 pastes the selection on a middle click.
        return static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton;
    default:
        return QObject::eventFilter(watched, event);
    }
}

void MakeToneTypingList(QComboBox* list) {
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setCompleter(nullptr); // "67" must stay "67", not complete to "67.0"
    QLineEdit* edit = list->lineEdit();
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        if (text.size() > kToneTextLength) edit->setText(text.left(kToneTextLength));
    });
}

} // namespace korvel::gui
