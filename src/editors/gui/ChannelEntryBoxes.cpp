/*
 * Turns a tone pick list into a box the user can type into, with no completion, no new entries
 * from typing, and typed text cut to kToneTextLength characters.
 */
#include "editors/gui/ChannelEntryBoxes.h"

#include <QComboBox>
#include <QLineEdit>

namespace korvel::gui {

void MakeToneTypingList(QComboBox* list) {
    list->setEditable(true);
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setCompleter(nullptr); // "67" must stay "67", not complete to "67.0"
    QLineEdit* edit = list->lineEdit();
    // textEdited fires only for the user's edits, so text set by code is never cut here.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        if (text.size() > kToneTextLength) edit->setText(text.left(kToneTextLength));
    });
}

} // namespace korvel::gui
